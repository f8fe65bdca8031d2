#pragma once

#include "platform/WinControl.h"

namespace Platform {

// A box with a caption that the user checks and unchecks. OnClick runs
// whenever the state changes, by the user or by SetChecked.
class VANTIX_API TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    VANTIX_CLASS_INFO

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

protected:
    void CaptionChanged() override;
    void CreateWidget() override;

private:
    void Toggled(bool checked);

    bool FChecked = false;
};

}  // namespace Platform
