#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Control.h"

namespace Platform {

class TWinControl;

// A key combination: a letter or digit key code ('A'..'Z', '0'..'9') with
// the modifier bits of the classic shortcut value.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// Runs OnExecute when its key is pressed anywhere in the window of a
// control, unless the focused control uses the key itself, as a text field
// uses Ctrl+C and Ctrl+V. Freed with its owner.
class VANTIX_API TKeyShortcut : public TComponent {
public:
    TKeyShortcut(TComponent* AOwner, TWinControl& Window, TShortCut Key);
    ~TKeyShortcut() override;

    TNotifyEvent OnExecute;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};

}  // namespace Platform
