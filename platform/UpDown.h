#pragma once

#include <cstdint>
#include <functional>

#include "platform/WinControl.h"

namespace Platform {

class TEdit;

enum class TUDBtnType : uint8_t { btNext, btPrev };
enum class TUDOrientation : uint8_t { udHorizontal, udVertical };

using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// A pair of arrow buttons stepping an integer Position, a 16-bit value
// within Min..Max.
//
// With an Associate edit, setting Position (by a step or from code) writes
// the number into the edit, whose OnChange runs at once when that changed
// its text. A user step (an arrow, or Up/Down in the edit) runs OnChanging
// before the position moves; when allowed the position moves by Increment
// within Min..Max, wrapping only with Wrap; then OnClick runs. A step of any
// Increment, however large, stops at the bound (or wraps to the other one).
class VANTIX_API TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* AOwner);
    ~TUpDown() override;
    VANTIX_CLASS_INFO

    int32_t Min() const { return FMin; }
    void SetMin(int32_t value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t value);
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t value) { FIncrement = value; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value) { FWrap = value; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value) { FArrowKeys = value; }
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value) { FOrientation = value; }
    TEdit* Associate() const { return FAssociate; }
    void SetAssociate(TEdit* value);

    // What a click on an arrow does.
    void Step(TUDBtnType button);

    TUDChangingEvent OnChanging;
    // Hides the plain click event of controls: an up-down reports the arrow.
    TUDClickEvent OnClick;

protected:
    TAccessibleRole DefaultAccessibleRole() const override { return TAccessibleRole::arSpinButton; }
    void Loaded() override;
    void CreateWidget() override;

private:
    friend class TEdit;
    void ShowInEdit();

    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    int32_t FIncrement = 1;
    bool FWrap = false;
    bool FArrowKeys = true;
    TUDOrientation FOrientation = TUDOrientation::udVertical;
    TEdit* FAssociate = nullptr;
};

}  // namespace Platform
