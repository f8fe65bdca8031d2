// The keyboard paths of the groups that the mouse alone reached: the VGA
// panels, the Internet grid, the Info page's copy buttons, the swatches and
// the collection cells. Each
// group is one tab stop, entered by Tab; the arrow keys, Home and End move
// inside it, Space or Enter takes the colour under the focus, and Insert or
// Ctrl+Enter stores the current colour into the focused cell or the
// reference swatch, as a drop of the current colour does. The VGA panels,
// swatches and cells move their one tab stop with the focus, so a screen
// reader announces each; the grid keeps the focus on its frame and draws a
// cursor of its own while it has it. The copy buttons, which never take the
// focus, get a frame of their own that takes it: no bigger than nothing
// until then, it then stands beneath the button in turn, its ring around it.

#include <string>
#include <vector>

#include "dialog/DialogForm.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "rtl/Exception.h"

namespace Dialog {

using Platform::TPanel;
using Platform::TPoint;
using Platform::TShiftState;

namespace {

constexpr int InternetColumns = 18;
constexpr int InternetCells = 216;

// Where an arrow key, Home or End leads from Index in a grid of Count
// members, Columns to a row, row by row: Home and End to the ends of the
// row, an edge holds. -1 for any other key.
int GridStep(int Index, int Columns, int Count, uint16_t Key)
{
    const int column = Index % Columns;
    switch (Key) {
    case Platform::VK_LEFT: return column > 0 ? Index - 1 : Index;
    case Platform::VK_RIGHT: return column + 1 < Columns && Index + 1 < Count ? Index + 1 : Index;
    case Platform::VK_UP: return Index >= Columns ? Index - Columns : Index;
    case Platform::VK_DOWN: return Index + Columns < Count ? Index + Columns : Index;
    case Platform::VK_HOME: return Index - column;
    case Platform::VK_END: return std::min(Index - column + Columns, Count) - 1;
    default: return -1;
    }
}

// Insert, or Ctrl with Enter: what a drop of the current colour does.
bool StoreKey(uint16_t Key, TShiftState Shift)
{
    return (Key == Platform::VK_INSERT && Shift == 0) ||
           (Key == Platform::VK_RETURN && Shift == Platform::ssCtrl);
}

// Moves the group's one tab stop, and the focus, to another member.
void MoveFocus(TPanel& From, TPanel& To)
{
    if (&From == &To)
        return;
    To.SetTabStop(true);
    To.SetFocus();
    From.SetTabStop(false);
}

template <class A>
int IndexOf(const A& Panels, const TObject* Sender)
{
    for (size_t i = 0; i < Panels.size(); ++i) {
        if (Panels[i] == Sender)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void TfrmVantixDialog::SetUpKeyboard()
{
    auto keyDown = [this](void (TfrmVantixDialog::*handler)(TObject*, uint16_t&, TShiftState)) {
        return [this, handler](TObject* Sender, uint16_t& Key, TShiftState Shift) {
            (this->*handler)(Sender, Key, Shift);
        };
    };
    for (TPanel* panel : FVGAPanels)
        panel->OnKeyDown = keyDown(&TfrmVantixDialog::pnlVGAKeyDown);
    for (TPanel* cell : FCells)
        cell->OnKeyDown = keyDown(&TfrmVantixDialog::pnlCollectionKeyDown);
    for (TPanel* swatch : {pnlReferenceColor, pnlColor})
        swatch->OnKeyDown = keyDown(&TfrmVantixDialog::pnlColorsKeyDown);
    FInternetFrame->OnKeyDown = keyDown(&TfrmVantixDialog::pnlInternetKeyDown);
    FInternetFrame->OnEnter = [this](TObject* Sender) { pnlInternetEnter(Sender); };
    FInternetFrame->OnExit = [this](TObject*) { UpdateInternet(); };
    SetUpCopyFocus();
    for (TPanel* first :
         {FVGAPanels.front(), FInternetFrame, pnlReferenceColor, FCells.front(), FCopyFocus})
        first->SetTabStop(true);
}

void TfrmVantixDialog::SetUpCopyFocus()
{
    const char* rows[] = {"sbtHSB", "sbtRGB", "sbtCMY", "sbtCMYK", "sbtGray", "sbtContrast"};
    for (size_t i = 0; i < FCopyButtons.size(); ++i) {
        FCopyButtons[i] = dynamic_cast<Platform::TSpeedButton*>(&Named(rows[i]));
        if (!FCopyButtons[i])
            throw Rtl::Exception(std::string(rows[i]) + " is no speed button");
    }
    FCopyFocus = new TPanel(this);
    FCopyFocus->SetName("pnlCopy");
    FCopyFocus->SetBevelOuter(Platform::TBevelCut::bvNone);
    FCopyFocus->SetParentColor(true);
    FCopyFocus->SetParent(tshInfo);
    FCopyFocus->SetBounds(FCopyButtons[0]->Left(), FCopyButtons[0]->Top(), 0, 0);
    FCopyFocus->SetAccessibleRole(Platform::TAccessibleRole::arButton);
    FCopyFocus->SetAccessibleName(FCopyButtons[0]->AccessibleName());
    FCopyFocus->OnClick = [this](TObject*) { FCopyButtons[FCopyRow]->Click(); };
    FCopyFocus->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) {
        if (Shift == 0 && MoveCopyFocus(Key))
            Key = 0;
    };
    FCopyFocus->OnEnter = [this](TObject*) {
        // The Gray row may have gone since.
        if (!FCopyButtons[FCopyRow]->Visible())
            FCopyRow = 0;
        PlaceCopyFocus();
    };
    FCopyFocus->OnExit = [this](TObject*) {
        FCopyFocus->SetBounds(FCopyFocus->Left(), FCopyFocus->Top(), 0, 0);
    };
}

bool TfrmVantixDialog::MoveCopyFocus(uint16_t Key)
{
    const int count = static_cast<int>(FCopyButtons.size());
    const int row = static_cast<int>(FCopyRow);
    int to = 0;
    int step = 1;
    switch (Key) {
    case Platform::VK_UP: to = row - 1, step = -1; break;
    case Platform::VK_DOWN: to = row + 1; break;
    case Platform::VK_HOME: to = 0; break;
    case Platform::VK_END: to = count - 1, step = -1; break;
    default: return false;
    }
    // Over a hidden row to the next shown one; at the end, no move.
    while (to >= 0 && to < count && !FCopyButtons[static_cast<size_t>(to)]->Visible())
        to += step;
    if (to >= 0 && to < count)
        FCopyRow = static_cast<size_t>(to);
    PlaceCopyFocus();
    return true;
}

void TfrmVantixDialog::PlaceCopyFocus()
{
    const Platform::TSpeedButton& button = *FCopyButtons[FCopyRow];
    FCopyFocus->SetBounds(button.Left() - 2, button.Top() - 2, button.Width() + 4,
                          button.Height() + 4);
    FCopyFocus->SendToBack();
    FCopyFocus->SetAccessibleName(button.AccessibleName());
}

void TfrmVantixDialog::pnlVGAKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    const int from = IndexOf(FVGAPanels, Sender);
    const int to = GridStep(from, 8, static_cast<int>(FVGAPanels.size()), Key);
    if (from < 0 || to < 0 || Shift != 0)
        return;
    MoveFocus(*FVGAPanels[static_cast<size_t>(from)], *FVGAPanels[static_cast<size_t>(to)]);
    Key = 0;
}

void TfrmVantixDialog::pnlCollectionKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    const int from = IndexOf(FCells, Sender);
    if (from < 0)
        return;
    TPanel& cell = *FCells[static_cast<size_t>(from)];
    if (StoreKey(Key, Shift)) {
        pnlDragDrop(&cell, pnlColor, 0, 0);
        Key = 0;
        return;
    }
    const int to = GridStep(from, CollectionCellCount / 2, CollectionCellCount, Key);
    if (to < 0 || Shift != 0)
        return;
    MoveFocus(cell, *FCells[static_cast<size_t>(to)]);
    Key = 0;
}

void TfrmVantixDialog::pnlColorsKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    const std::vector<TPanel*> swatches{pnlReferenceColor, pnlColor};
    const int from = IndexOf(swatches, Sender);
    if (from < 0)
        return;
    if (StoreKey(Key, Shift)) {
        // Only the reference swatch takes a drop.
        if (Sender == pnlReferenceColor)
            pnlDragDrop(pnlReferenceColor, pnlColor, 0, 0);
        Key = 0;
        return;
    }
    const int to = GridStep(from, 2, 2, Key);
    if (to < 0 || Shift != 0)
        return;
    MoveFocus(*swatches[static_cast<size_t>(from)], *swatches[static_cast<size_t>(to)]);
    Key = 0;
}

void TfrmVantixDialog::pnlInternetKeyDown(TObject*, uint16_t& Key, TShiftState Shift)
{
    if (Shift != 0)
        return;
    if (Key == Platform::VK_SPACE || Key == Platform::VK_RETURN) {
        // What a press on the cell does.
        FInternetCell = FInternetFocus;
        UpdateInternet();
        UpdateColor();
        Key = 0;
        return;
    }
    const int from = FInternetFocus.Y * InternetColumns + FInternetFocus.X;
    const int to = GridStep(from, InternetColumns, InternetCells, Key);
    if (to < 0)
        return;
    FInternetFocus = {to % InternetColumns, to / InternetColumns};
    NameInternetFocus();
    UpdateInternet();
    Key = 0;
}

void TfrmVantixDialog::pnlInternetEnter(TObject*)
{
    // The cursor starts on the selected cell, where there is one.
    if (FInternetCell != NoInternetCell)
        FInternetFocus = FInternetCell;
    NameInternetFocus();
    UpdateInternet();
}

}  // namespace Dialog
