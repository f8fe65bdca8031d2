// The swatches and the 32 collection cells: the current colour is dragged
// onto a cell or the reference swatch; a click makes a cell's colour
// current.

#include "dialog/DialogForm.h"
#include "platform/Panel.h"
#include "rtl/Exception.h"
#include "rtl/Text.h"

namespace Dialog {

using namespace Colors;
using Platform::TPanel;

TPanel& TfrmVantixDialog::CollectionCell(int Index) const
{
    if (Index < 1 || Index > CollectionCellCount)
        throw Rtl::Exception("Collection cell index " + Rtl::IntToStr(Index) +
                             " is out of range 1.." + Rtl::IntToStr(CollectionCellCount));
    return *FCells[static_cast<size_t>(Index - 1)];
}

TColor TfrmVantixDialog::GetCollectedColor(int Index) const
{
    return CollectionCell(Index).Color();
}

void TfrmVantixDialog::SetCollectedColor(int Index, TColor Value)
{
    CollectionCell(Index).SetColor(Value);
    NameCell(Index);
}

void TfrmVantixDialog::pnlDragOver(TObject*, TObject* Source, int, int, Platform::TDragState,
                                   bool& Accept)
{
    // Only the current colour can be dropped.
    Accept = Source == pnlColor;
}

void TfrmVantixDialog::pnlDragDrop(TObject* Sender, TObject* Source, int, int)
{
    // A description may bind the handler to a control that is no panel.
    auto* target = dynamic_cast<TPanel*>(Sender);
    auto* source = dynamic_cast<TPanel*>(Source);
    if (!target || !source)
        return;
    target->SetColor(source->Color());
    for (int n = 1; n <= CollectionCellCount; ++n) {
        if (&CollectionCell(n) == target)
            NameCell(n);
    }
    // Reports the reference colour when the drop was on its swatch, and
    // names it anew.
    UpdateColor();
}

void TfrmVantixDialog::pnlCollectionClick(TObject* Sender)
{
    auto* cell = dynamic_cast<TPanel*>(Sender);
    if (!cell)
        return;
    TakeColor(cell->Color());
}

void TfrmVantixDialog::TakeColor(TColor Color)
{
    SetRGB(ColorToRGB(Color));
    // Where the page holds no colour of its own, GetRGB falls back to FRGB:
    // the colour itself.
    if (pnlColor->Color() != Color) {
        pnlColor->SetColor(Color);
        FRGB = ColorToRGB(Color);
    }
    UpdateColor();
    UpdateInfo();
}

}  // namespace Dialog
