#pragma once

#include "platform/WinControl.h"

namespace Platform {

// A push button. Enter on its form clicks the Default button, Escape the
// Cancel button.
class VANTIX_API TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    VANTIX_CLASS_INFO

    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }

    // Stores a non-zero ModalResult in the form first, then runs OnClick.
    void Click() override;

protected:
    void CaptionChanged() override;
    void CreateWidget() override;

private:
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

}  // namespace Platform
