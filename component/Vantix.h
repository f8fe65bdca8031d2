#pragma once

// The colour dialog component: an application sets its properties, runs the
// dialog modally (Execute) or beside the application (Show) and reads the
// chosen colour back. Between runs the component holds every setting and
// result; each run builds a fresh form from it.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "colors/Colors.h"
#include "dialog/DialogForm.h"
#include "dialog/DialogLink.h"
#include "dialog/DialogPages.h"
#include "platform/Component.h"
#include "platform/Form.h"
#include "platform/Palette.h"
#include "rtl/Exception.h"

namespace Vantix {

using Colors::TColor;
using Dialog::TDialogPage;
using Dialog::TDialogPages;
using Dialog::TfrmVantixDialog;
using Platform::TNotifyEvent;
using Platform::TObject;

using THelpContext = int32_t;

// The 32 user colours; cell pnl<n> holds entry n - 1.
using TUserColors = Dialog::TCollectionColors;

// The pages a new component shows.
inline constexpr TDialogPages DefaultPages{TDialogPage::pageVGA, TDialogPage::pageHSB,
                                           TDialogPage::pageRGB, TDialogPage::pageCMY,
                                           TDialogPage::pageCMYK};

// Raised when a run is started while one is going on.
class VANTIX_API EVantixDialogException : public Rtl::Exception {
public:
    using Rtl::Exception::Exception;
};

class VANTIX_API TVantixDialog : public Platform::TComponent, private Dialog::TDialogLink {
public:
    explicit TVantixDialog(Platform::TComponent* AOwner);
    // An open form is closed and released; it no longer reaches this
    // component and no event fires.
    ~TVantixDialog() override;

    VANTIX_CLASS_INFO

    // Published properties. Setting one while a form is open passes it on
    // to the form at once; setting the value it already has does nothing,
    // except for Color and ReferenceColor.
    bool AutoApply() const { return FAutoApply; }
    void SetAutoApply(bool Value);
    bool StayOnTop() const { return FStayOnTop; }
    void SetStayOnTop(bool Value);
    TDialogPages VisiblePages() const { return FVisiblePages; }
    void SetVisiblePages(TDialogPages Value);
    TDialogPage ActivePage() const { return FActivePage; }
    // Raises Rtl::Exception for a value outside the nine pages and keeps
    // the page it had.
    void SetActivePage(TDialogPage Value);
    TColor Color() const { return FColor; }
    // Always passes the colour to an open form and calls DoApply(false).
    void SetColor(TColor Value);
    TColor ReferenceColor() const { return FReferenceColor; }
    void SetReferenceColor(TColor Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool HelpButton() const { return FHelpButton; }
    void SetHelpButton(bool Value);
    bool AutoHelpContext() const { return FAutoHelpContext; }
    void SetAutoHelpContext(bool Value);
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext Value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    // Whether the dialog shows a button that picks a colour from anywhere on
    // the screen; where that is not possible the button shows disabled.
    bool ScreenPicker() const { return FScreenPicker; }
    void SetScreenPicker(bool Value);
    // The key under which the user colours are kept between runs, one plain
    // directory name such as the application's; empty (the default) keeps
    // nothing. Each run loads them from $XDG_CONFIG_HOME/<key>/user-colors.gpl
    // (~/.config/<key>/... without it) before the form is filled, and saves
    // them there, creating the directory, when it ends with its results
    // kept: a modal OK, or a modeless close with modal result 1 (O&K, or the
    // window closed after an &Apply). A file missing, truncated or not a
    // palette leaves the user colours as they are; a save that fails keeps
    // the colours in the component only. Neither is reported. A key with
    // '/', "..", control characters, the name "." or more than 255 bytes
    // raises Rtl::Exception and keeps the key it had.
    const std::string& UserColorsStore() const { return FUserColorsStore; }
    void SetUserColorsStore(const std::string& Value);
    // Whether the Info page shows the contrast of the colour against the
    // reference colour: the WCAG ratio with its AA and AAA verdicts for
    // normal text, and the APCA lightness contrast.
    bool ContrastInfo() const { return FContrastInfo; }
    void SetContrastInfo(bool Value);
    // Whether a button beside the dialog's buttons shows the two swatches as
    // seen with protanopia, deuteranopia, tritanopia and achromatopsia in
    // turn. The colours themselves never change.
    bool VisionPreview() const { return FVisionPreview; }
    void SetVisionPreview(bool Value);
    // Whether Ctrl+C copies the current colour as #RRGGBB and Ctrl+V takes
    // one from the clipboard's text (any CSS colour form), outside the
    // dialog's text fields.
    bool ClipboardColors() const { return FClipboardColors; }
    void SetClipboardColors(bool Value);

    // Before a run's form is shown.
    TNotifyEvent OnShow;
    // When a run's form has closed.
    TNotifyEvent OnClose;
    // When the user applies a colour; for every colour change too when
    // AutoApply is set.
    TNotifyEvent OnApply;

    // Color in the other models; the setters go through SetColor.
    Colors::THSBColor GetHSBColor() const;
    void SetHSBColor(const Colors::THSBColor& Value);
    Colors::TRGBColor GetRGBColor() const;
    void SetRGBColor(const Colors::TRGBColor& Value);
    Colors::TCMYColor GetCMYColor() const;
    void SetCMYColor(const Colors::TCMYColor& Value);
    Colors::TCMYKColor GetCMYKColor() const;
    void SetCMYKColor(const Colors::TCMYKColor& Value);
    // RRGGBB and #RRGGBB. Text of the right length with a character that is
    // not a hexadecimal digit raises Rtl::EConvertError and leaves Color as
    // it was; text of another length reads as black.
    std::string GetRGBHex() const;
    void SetRGBHex(const std::string& Value);
    std::string GetHTMLColor() const;
    void SetHTMLColor(const std::string& Value);

    // The user colours of the cells 1 to 32; any other index raises
    // Rtl::Exception naming it. An open form's cells are not touched: they
    // are filled when a run starts and read back when it is accepted.
    TColor GetUserColor(int Index) const;
    void SetUserColor(int Index, TColor Value);
    // The 32 user colours as a palette file in the GIMP format (.gpl) that
    // the painting programs read, entries "Cell 1" to "Cell 32"; a system
    // colour is written as the desktop shows it now. The file is replaced
    // whole or not at all. Raises Rtl::Exception naming the path when it
    // cannot be written.
    void SaveUserColors(const std::string& Path) const;
    // Takes the colours of the first 32 entries of a GIMP palette file into
    // the cells 1, 2, ... in order; the cells after the last entry keep
    // their colours. Raises Colors::EPaletteError naming the line of a
    // malformed file and Rtl::Exception naming the path of one that cannot
    // be read; no colour changes then. Like SetUserColor it leaves an open
    // form's cells alone.
    void LoadUserColors(const std::string& Path);

    // The native window id of the host window that the dialog belongs to: a
    // platform form's Handle(), a QWidget's winId(), or any toolkit's X11
    // window id; 0 (the default) leaves the dialog on its own as a window
    // of the desktop. With one set, a run's window is transient for the
    // host's (the desktop keeps it above it and with it) and centred over a
    // window of this process (over another program's the desktop places it);
    // Execute is application-modal as without a host, so the host is blocked
    // with every other window of the application. Takes effect when a run
    // starts; a runtime setting, not published.
    uintptr_t ParentWindow() const { return FParentWindow; }
    void SetParentWindow(uintptr_t Handle) { FParentWindow = Handle; }

    // The form of the run going on, or null. An application that frees or
    // releases it ends the run as a Close would have, without the events.
    TfrmVantixDialog* GetDialog() const { return FForm; }
    // The native window of the run's form, or 0.
    uintptr_t GetHandle() const;

    // Fills the open form from the properties and saves the colours that
    // a cancelled run restores.
    void SetProperties();
    // Takes the open form's results: active page, user colours, colour and
    // reference colour.
    void GetProperties();

    // Runs the dialog modally; true when the user accepted with OK. Raises
    // EVantixDialogException while a run is going on. An exception from an
    // event handler ends the run: it reaches the caller once the form is
    // freed, and the component is ready for the next run.
    bool Execute();
    // Shows the dialog beside the application and returns at once. Raises
    // EVantixDialogException while a run is going on. An exception from an
    // event handler during the run lets the form go and passes on to the
    // caller of the component, the application's event loop included.
    void Show();

    // Fires OnApply when Flag or AutoApply is set.
    virtual void DoApply(bool Flag);

protected:
    // Learns that the run's form was freed by someone else.
    void Notification(Platform::TComponent* AComponent, Platform::TOperation Operation) override;

private:
    // The open form's colours after each of its changes: stored, and
    // reported by DoApply(false) when either differs.
    void ColorsChanged(TColor Current, TColor Reference) override;

    // Runs an event of the component. An exception from it during a modal
    // run is kept and ends the run, so that it never passes through the
    // toolkit's event loop; Execute raises it. During a modeless run it lets
    // the form go and passes on. A modal run that failed fires no more.
    template <class F>
    void Fire(F&& event);
    // Cuts every way from the form back to this component and releases it.
    void AbandonForm();

    // The handlers a modeless run attaches to its form.
    void OnDialogClose(TObject* Sender, Platform::TCloseAction& Action);
    void OnApplyButton(TObject* Sender);
    void OnCloseButton(TObject* Sender);

    void CreateForm();
    void FreeForm();
    Dialog::TButtonMode ModelessButtonMode() const;
    Dialog::TDialogSettings Settings() const;
    void RestoreSavedValues();
    static int CheckedIndex(int Index);
    // Loads and saves the user colours under UserColorsStore; nothing
    // without a key, and failures are silent.
    void LoadStore();
    void SaveStore() const;

    bool FAutoApply = false;
    bool FStayOnTop = false;
    TDialogPages FVisiblePages = DefaultPages;
    TDialogPage FActivePage = TDialogPage::pageVGA;
    TColor FColor = 0;
    TColor FSavedColor = 0;
    TColor FReferenceColor = Platform::clWhite;
    TColor FSavedReferenceColor = 0;
    TUserColors FUserColors;
    TUserColors FSavedUserColors{};
    bool FCtl3D = true;
    bool FHelpButton = false;
    bool FAutoHelpContext = false;
    THelpContext FHelpContext = 0;
    std::string FCaption = "Color";
    bool FScreenPicker = false;
    std::string FUserColorsStore;
    uintptr_t FParentWindow = 0;
    bool FContrastInfo = false;
    bool FVisionPreview = false;
    bool FClipboardColors = false;
    TfrmVantixDialog* FForm = nullptr;
    // Set while a form shown by Show is open.
    bool FModeless = false;
    // What an event handler raised during the modal loop.
    std::exception_ptr FModalError;
    // False once the component is destroyed; a run holds a copy to notice
    // when an event handler destroyed the component under it.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The one call for the common case: runs a modal dialog on a temporary
// component starting at Color, with that caption and those pages (the first
// of them shown), and returns the chosen colour, or nothing when the user
// cancelled.
VANTIX_API std::optional<TColor> PickColor(TColor Color, const std::string& Caption = "Color",
                                           TDialogPages Pages = DefaultPages);

// The package as a design host installs it (Platform::InstallPackage): the
// description "TVantixDialog Package" and Register.
VANTIX_API const Platform::TPackageInfo& Package();

// Puts TVantixDialog on the palette page "Dravost".
VANTIX_API void Register();

}  // namespace Vantix
