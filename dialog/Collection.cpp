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

constexpr int CollectionCellCount = 32;

TPanel& TfrmVantixDialog::CollectionCell(int Index) const
{
    TPanel* cell = nullptr;
    if (Index >= 1 && Index <= CollectionCellCount)
        cell = dynamic_cast<TPanel*>(FindComponent("pnl" + Rtl::IntToStr(Index)));
    if (!cell)
        throw Rtl::Exception("Collection cell index " + Rtl::IntToStr(Index) +
                             " is out of range 1..32");
    return *cell;
}

TColor TfrmVantixDialog::GetCollectedColor(int Index) const
{
    return CollectionCell(Index).Color();
}

void TfrmVantixDialog::SetCollectedColor(int Index, TColor Color)
{
    CollectionCell(Index).SetColor(Color);
}

void TfrmVantixDialog::pnlDragOver(TObject*, TObject* Source, int, int, Platform::TDragState,
                                   bool& Accept)
{
    // Only the current colour can be dropped.
    Accept = Source == pnlColor;
}

void TfrmVantixDialog::pnlDragDrop(TObject* Sender, TObject* Source, int, int)
{
    dynamic_cast<TPanel&>(*Sender).SetColor(dynamic_cast<TPanel&>(*Source).Color());
    // Reports the reference colour when the drop was on its swatch.
    UpdateColor();
}

void TfrmVantixDialog::pnlCollectionClick(TObject* Sender)
{
    const TColor color = dynamic_cast<TPanel&>(*Sender).Color();
    SetRGB(ColorToRGB(color));
    // Where the page holds no colour of its own, GetRGB falls back to FRGB:
    // the clicked colour itself.
    if (pnlColor->Color() != color) {
        pnlColor->SetColor(color);
        FRGB = ColorToRGB(color);
    }
    UpdateColor();
    UpdateInfo();
}

}  // namespace Dialog
