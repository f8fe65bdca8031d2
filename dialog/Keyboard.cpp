// The keyboard paths of the groups that the mouse alone reached: the VGA
// panels, the Internet grid, the swatches and the collection cells. Each
// group is one tab stop, entered by Tab; the arrow keys, Home and End move
// inside it, Space or Enter takes the colour under the focus, and Insert or
// Ctrl+Enter stores the current colour into the focused cell or the
// reference swatch, as a drop of the current colour does. The VGA panels,
// swatches and cells move their one tab stop with the focus, so a screen
// reader announces each; the grid keeps the focus on its frame and draws a
// cursor of its own while it has it.

#include <vector>

#include "dialog/DialogForm.h"
#include "platform/Panel.h"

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
    for (TPanel* first : {FVGAPanels.front(), FInternetFrame, pnlReferenceColor, FCells.front()})
        first->SetTabStop(true);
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
