#pragma once

#include <cstdint>
#include <functional>

#include "platform/WinControl.h"

namespace Platform {

class TUpDown;

using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A one-line text field.
//
// OnKeyPress sees each typed character (backspace and control characters
// included) before it is inserted; setting Key to 0 discards it, another
// character replaces it. MaxLength limits what the user types, not what a
// program writes. OnChange runs at once after every change of the text,
// typed or written by SetText, and only when the text changed. OnExit runs
// when the focus moves from the field to another control. The Up and Down
// keys step an up-down whose Associate is this field.
class VANTIX_API TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* AOwner);
    ~TEdit() override;
    VANTIX_CLASS_INFO

    int32_t MaxLength() const { return FMaxLength; }
    // 0 means no limit.
    void SetMaxLength(int32_t value) { FMaxLength = std::max(value, 0); }
    void SelectAll();

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void CaptionChanged() override;
    void CreateWidget() override;

private:
    friend class TUpDown;
    friend class EditWidget;
    void TextEdited(const std::string& text);

    int32_t FMaxLength = 0;
    TUpDown* FUpDown = nullptr;
};

}  // namespace Platform
