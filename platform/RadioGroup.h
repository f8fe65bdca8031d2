#pragma once

#include <cstdint>

#include "platform/Strings.h"
#include "platform/WinControl.h"

namespace Platform {

// A framed group with a caption and one radio button per item, stacked in
// one column below the caption. ItemIndex is the checked item, -1 for none.
// OnClick runs when the user picks another item or SetItemIndex changes it;
// when a change of Items drops the checked item, ItemIndex moves to the
// last item without OnClick.
class VANTIX_API TRadioGroup : public TWinControl {
public:
    // The buttons stand this far in from the sides of the frame.
    static constexpr int ButtonInset = 8;

    explicit TRadioGroup(TComponent* AOwner);
    VANTIX_CLASS_INFO

    TStrings& Items() { return FItems; }
    int32_t ItemIndex() const { return FItemIndex; }
    // Clamps to -1..Items().Count() - 1.
    void SetItemIndex(int32_t value);

protected:
    void CaptionChanged() override;
    void CreateWidget() override;
    void FontChanged() override;
    void BoundsChanged() override;
    void Loaded() override;

private:
    void ItemsChanged();
    void ClampItemIndex();
    void CheckButton();
    void TabToButton();
    void ArrangeButtons();
    void ButtonToggled(int index, bool checked);

    TStrings FItems;
    int32_t FItemIndex = -1;
};

}  // namespace Platform
