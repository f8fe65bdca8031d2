#pragma once

#include <cstdint>
#include <functional>

#include "platform/Canvas.h"
#include "platform/Strings.h"
#include "platform/WinControl.h"

namespace Platform {

enum class TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed };

// How an item is to be drawn.
enum TOwnerDrawStateFlag : uint16_t {
    odSelected = 0x0001,
    odDisabled = 0x0004,
    odFocused = 0x0010,  // the list has the focus and this is its current item
};
using TOwnerDrawState = uint16_t;

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

// A list of strings in rows ItemHeight pixels high inside a sunken frame two
// pixels wide; at most one item is selected. In the owner-drawn style
// OnDrawItem draws each item on Canvas, which is prepared with the list's
// font and its Color as the brush, or the highlight colours for the
// selected item; Rect is the item's row in client coordinates. Without the
// handler, and in the standard style, an item is its text on that brush.
// Then the list draws the focus rectangle on the current item while it has
// the focus. OnClick runs when the user selects an item.
class VANTIX_API TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;
    VANTIX_CLASS_INFO

    // The strings and the integer stored with each. A changed, added,
    // inserted or deleted string moves only its own row, so the selection
    // stays on its item; deleting the selected item leaves none selected.
    TStrings& Items() { return FItems; }
    const TStrings& Items() const { return FItems; }

    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    // Clamped to 1..255; 16 at first.
    int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int32_t value);
    // When set, the height is cut down to whole rows plus the frame.
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);

    // The selected item, or -1. Setting it selects that item (none for an
    // index outside the items) without running OnClick.
    int ItemIndex() const;
    void SetItemIndex(int value);
    // The first visible item; setting it scrolls as far as the items allow.
    int TopIndex() const;
    void SetTopIndex(int value);

    TCanvas& Canvas() { return FCanvas; }

    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    // The area inside the frame, the scroll bar included.
    TRect ClientRect() const override;

    TDrawItemEvent OnDrawItem;

protected:
    void ColorChanged() override;
    void Loaded() override;
    void CreateWidget() override;

private:
    // Runs when the rows' selection changed.
    void SelectionChanged();
    void ItemsChanged();
    void ApplyIntegralHeight();

    TStrings FItems;
    TCanvas FCanvas;
    TListBoxStyle FStyle = TListBoxStyle::lbStandard;
    int32_t FItemHeight = 16;
    bool FIntegralHeight = false;
    // Set while this object changes the rows or the selection itself.
    bool FSyncing = false;
};

}  // namespace Platform
