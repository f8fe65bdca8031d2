#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/WinControl.h"

namespace Platform {

namespace Detail {
class ModalLoop;
}

enum class TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TPosition : uint8_t { poDesigned, poScreenCenter };
// The stay-on-top style has the ordinal 3 of the classic enumeration.
enum class TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

struct TMessage {
    uint32_t Msg = 0;
    intptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};
constexpr uint32_t WM_SYSCOLORCHANGE = 0x0015;

// A top-level window built from a form description. The size of a form is
// its client area; the window frame is the desktop's.
class VANTIX_API TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;
    VANTIX_CLASS_INFO
    bool AcceptsControls() const override { return true; }

    void SetClientWidth(int32_t value) { SetWidth(value); }
    void SetClientHeight(int32_t value) { SetHeight(value); }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle value);
    int32_t HelpContext() const { return FHelpContext; }
    void SetHelpContext(int32_t value) { FHelpContext = value; }
    int ModalResult() const { return FModalResult; }
    // A non-zero result ends ShowModal.
    void SetModalResult(int value);
    // The native window id.
    uintptr_t Handle() const;
    // The native id of the window this form belongs to, of this process or
    // of another toolkit's, or 0 (the default: a window of its own). Show
    // makes the form's window transient for it (on X11 the desktop learns
    // it for the dialog border style, as for Qt's dialogs) and centres the
    // form over a window of this process, whatever Position says; over
    // another program's window the desktop places it. Takes effect when the
    // form is next shown.
    uintptr_t ParentWindow() const { return FParentWindow; }
    void SetParentWindow(uintptr_t value) { FParentWindow = value; }

    // Shows the form application-modal and runs a local event loop until
    // ModalResult is non-zero; then OnClose runs and the form hides.
    // Closing the window sets ModalResult 2. Returns ModalResult, or 2 when
    // the form was freed during the run. An exception from a handler that
    // leaves the loop passes on with the form hidden and no longer modal.
    int ShowModal();
    bool Modal() const { return FModal; }
    void Show();
    void Hide();
    // Runs OnClose with the action caHide and then hides, releases or
    // keeps the form as the handler chose. On a modal form it sets
    // ModalResult 2 instead, which ends ShowModal.
    void Close();
    // Destroys the form once the event being handled is done; a handler of
    // the form itself may call it.
    void Release();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TCloseEvent OnClose;

    // Runs when the desktop palette or theme changed, on every form.
    virtual void WMSysColorChange(TMessage& Message);

    // Enter (VK_RETURN) clicks the default button, Escape (VK_ESCAPE) the
    // cancel button, unless the focused control used the key. Returns
    // whether a button took the key.
    bool DialogKey(uint16_t key);

protected:
    // Builds the form from its description: controls by class, properties,
    // handlers and fields by name. Runs OnCreate at the end. Raises
    // EDescriptionError naming the line; nothing read is left behind then.
    void ReadDescription(std::string_view text);

    void CaptionChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;
    void Loaded() override;

private:
    friend class TApplication;
    // Gives the control and everything on it its font and colours again.
    void RefreshLook(TControl& control);
    // The first control of the tab order that can take the focus gets it,
    // unless a control of the form has it already.
    void FocusFirstControl();
    void ApplyWindowFlags();
    // Makes the window transient for the parent window and centres it over
    // that window; false when it could not centre it.
    bool PlaceOverParent();
    // Ends the modal state of ShowModal, however it was left.
    void EndModal();

    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TPosition FPosition = TPosition::poDesigned;
    TFormStyle FFormStyle = TFormStyle::fsNormal;
    int32_t FHelpContext = 0;
    uintptr_t FParentWindow = 0;
    int FModalResult = 0;
    bool FModal = false;
    bool FReleasePending = false;
    bool FShown = false;
    Detail::ModalLoop* FLoop = nullptr;
};

}  // namespace Platform
