/*
 * Holds the settings and results of a colour dialog and runs it as a form, modally or beside the
 * application. Setters store a value and pass it to the form while FForm is set; a run hands the
 * form a whole set at once and takes its results back through GetProperties. Colour changes in the
 * form arrive at ColorsChanged, which stores them and reaches OnApply by way of Fire and DoApply.
 * A non-null FForm marks a run going on. Event handlers may destroy the component or free the
 * form, so a copy of FAlive is taken before events and tested afterwards.
 */
#include "component/Vantix.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "colors/PaletteFile.h"
#include "component/ColorStore.h"
#include "platform/Types.h"
#include "rtl/Text.h"

namespace Vantix {

using namespace Platform;

namespace {

using Dialog::CollectionCellCount;

// Built on the first call and shared by VisiblePages and ActivePage, so that both properties go by
// the same list of page names.
const TEnumInfo& DialogPageInfo()
{
    static const TEnumInfo info{
        std::vector<std::string>(Dialog::DialogPageNames.begin(), Dialog::DialogPageNames.end())};
    return info;
}

TFormStyle FormStyleOf(bool stayOnTop)
{
    return stayOnTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
}

}  // namespace

TVantixDialog::TVantixDialog(TComponent* AOwner) : TComponent(AOwner)
{
    // The field has no initialiser in the class, so the cells get their first colour here. A
    // palette of 10 entries loaded into a new component leaves cells 11 to 32 silver.
    FUserColors.fill(clSilver);
}

// The flag is cleared before anything else. Runs and handlers further up the stack share ownership
// of it, so they can still read it when this object is gone.
TVantixDialog::~TVantixDialog()
{
    *FAlive = false;
    // The form outlives this call, until the event being handled is done.
    if (FForm)
        AbandonForm();
}

const TClassInfo& TVantixDialog::StaticClass()
{
    using C = TVantixDialog;
    // The defaults named in StoredUnlessDefault repeat the field initialisers of the class; a
    // change to one of them has to be made in both places.
    static const TClassInfo info{
        "TVantixDialog",
        &TComponent::StaticClass(),
        Create<C>,
        {
            BooleanProperty<C>("AutoApply", &C::AutoApply, &C::SetAutoApply),
            BooleanProperty<C>("StayOnTop", &C::StayOnTop, &C::SetStayOnTop),
            SetProperty<C>("VisiblePages", &C::VisiblePages, &C::SetVisiblePages, DialogPageInfo()),
            EnumProperty<C>("ActivePage", &C::ActivePage, &C::SetActivePage, DialogPageInfo()),
            ColorProperty<C>("Color", &C::Color, &C::SetColor),
            ColorProperty<C>("ReferenceColor", &C::ReferenceColor, &C::SetReferenceColor),
            BooleanProperty<C>("Ctl3D", &C::Ctl3D, &C::SetCtl3D),
            BooleanProperty<C>("HelpButton", &C::HelpButton, &C::SetHelpButton),
            BooleanProperty<C>("AutoHelpContext", &C::AutoHelpContext, &C::SetAutoHelpContext),
            IntegerProperty<C>("HelpContext", &C::HelpContext, &C::SetHelpContext),
            StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
            StoredUnlessDefault<C>(
                BooleanProperty<C>("ScreenPicker", &C::ScreenPicker, &C::SetScreenPicker),
                &C::ScreenPicker, false),
            StoredUnlessDefault<C>(
                StringProperty<C>("UserColorsStore", &C::UserColorsStore, &C::SetUserColorsStore),
                &C::UserColorsStore, std::string()),
            StoredUnlessDefault<C>(
                BooleanProperty<C>("ContrastInfo", &C::ContrastInfo, &C::SetContrastInfo),
                &C::ContrastInfo, false),
            StoredUnlessDefault<C>(
                BooleanProperty<C>("VisionPreview", &C::VisionPreview, &C::SetVisionPreview),
                &C::VisionPreview, false),
            StoredUnlessDefault<C>(
                BooleanProperty<C>("ClipboardColors", &C::ClipboardColors, &C::SetClipboardColors),
                &C::ClipboardColors, false),
            EventProperty<C>("OnShow", &C::OnShow),
            EventProperty<C>("OnClose", &C::OnClose),
            EventProperty<C>("OnApply", &C::OnApply),
        }};
    return info;
}

// Properties.

void TVantixDialog::SetAutoApply(bool Value)
{
    if (Value == FAutoApply)
        return;
    // Stored before the form is told, because ModelessButtonMode reads this field.
    FAutoApply = Value;
    if (FForm)
        FForm->SetButtonMode(ModelessButtonMode());
}

void TVantixDialog::SetStayOnTop(bool Value)
{
    if (Value == FStayOnTop)
        return;
    FStayOnTop = Value;
    if (FForm)
        FForm->SetFormStyle(FormStyleOf(Value));
}

void TVantixDialog::SetVisiblePages(TDialogPages Value)
{
    if (Value == FVisiblePages)
        return;
    FVisiblePages = Value;
    if (FForm)
        FForm->ShowPages(Value);
}

void TVantixDialog::SetActivePage(TDialogPage Value)
{
    // An enum value can be cast from any integer, so the range is checked before anything is
    // stored. With nine pages, ordinal 9 is reported as out of range 0..8.
    if (!Dialog::IsDialogPage(Value))
        throw Rtl::Exception("Page ordinal " + Rtl::IntToStr(Dialog::Ordinal(Value)) +
                             " is out of range 0.." + Rtl::IntToStr(Dialog::DialogPageCount - 1));
    if (Value == FActivePage)
        return;
    FActivePage = Value;
    if (FForm)
        FForm->ActivatePage(Value);
}

void TVantixDialog::SetColor(TColor Value)
{
    // Stored before the form is told: if the form reports the same pair of colours back,
    // ColorsChanged finds nothing new and fires no second event.
    FColor = Value;
    if (FForm)
        FForm->SetResultColor(Value);
    Fire([this] { DoApply(false); });
}

void TVantixDialog::SetReferenceColor(TColor Value)
{
    // Unlike SetColor this fires no event of its own.
    FReferenceColor = Value;
    if (FForm)
        FForm->SetRefColor(Value);
}

void TVantixDialog::SetCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    if (FForm)
        FForm->SetCtl3D(Value);
}

void TVantixDialog::SetHelpButton(bool Value)
{
    if (Value == FHelpButton)
        return;
    FHelpButton = Value;
    if (FForm)
        FForm->SetHelpButton(Value);
}

void TVantixDialog::SetContrastInfo(bool Value)
{
    FContrastInfo = Value;
    if (FForm)
        FForm->SetContrastInfo(Value);
}

void TVantixDialog::SetVisionPreview(bool Value)
{
    FVisionPreview = Value;
    if (FForm)
        FForm->SetVisionPreview(Value);
}

void TVantixDialog::SetClipboardColors(bool Value)
{
    FClipboardColors = Value;
    if (FForm)
        FForm->SetClipboardColors(Value);
}

void TVantixDialog::SetAutoHelpContext(bool Value)
{
    if (Value == FAutoHelpContext)
        return;
    FAutoHelpContext = Value;
    if (FForm)
        FForm->SetAutoHelp(Value);
}

void TVantixDialog::SetHelpContext(THelpContext Value)
{
    if (Value == FHelpContext)
        return;
    FHelpContext = Value;
    if (FForm)
        FForm->SetHelpContext(Value);
}

void TVantixDialog::SetCaption(const std::string& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    if (FForm)
        FForm->SetCaption(Value);
}

void TVantixDialog::SetScreenPicker(bool Value)
{
    if (Value == FScreenPicker)
        return;
    FScreenPicker = Value;
    if (FForm)
        FForm->SetScreenPicker(Value);
}

void TVantixDialog::SetUserColorsStore(const std::string& Value)
{
    Detail::CheckStoreKey(Value);
    // Reached only when the check did not raise. The key is read when a run starts and again when
    // its colours are saved, so a key changed in between loads from the old directory and saves to
    // the new one.
    FUserColorsStore = Value;
}

// Colour in the other models.

Colors::THSBColor TVantixDialog::GetHSBColor() const
{
    // Only the TColor is kept; the other models are computed from it on each call. A value read
    // back may therefore differ by rounding from the one that was set.
    return Colors::HSBToHSBColor(Colors::ColorToHSB(FColor));
}

void TVantixDialog::SetHSBColor(const Colors::THSBColor& Value)
{
    SetColor(Colors::HSBToColor(Colors::HSBColorToHSB(Value)));
}

Colors::TRGBColor TVantixDialog::GetRGBColor() const
{
    return Colors::RGBToRGBColor(Colors::ColorToRGB(FColor));
}

void TVantixDialog::SetRGBColor(const Colors::TRGBColor& Value)
{
    SetColor(Colors::RGBToColor(Colors::RGBColorToRGB(Value)));
}

Colors::TCMYColor TVantixDialog::GetCMYColor() const
{
    return Colors::CMYToCMYColor(Colors::ColorToCMY(FColor));
}

void TVantixDialog::SetCMYColor(const Colors::TCMYColor& Value)
{
    SetColor(Colors::CMYToColor(Colors::CMYColorToCMY(Value)));
}

Colors::TCMYKColor TVantixDialog::GetCMYKColor() const
{
    return Colors::CMYKToCMYKColor(Colors::ColorToCMYK(FColor));
}

void TVantixDialog::SetCMYKColor(const Colors::TCMYKColor& Value)
{
    SetColor(Colors::CMYKToColor(Colors::CMYKColorToCMYK(Value)));
}

std::string TVantixDialog::GetRGBHex() const { return Colors::ColorToRGBHex(FColor); }

// The text is converted before SetColor is entered, so a conversion that raises touches neither
// the form nor OnApply.
void TVantixDialog::SetRGBHex(const std::string& Value) { SetColor(Colors::RGBHexToColor(Value)); }

std::string TVantixDialog::GetHTMLColor() const { return Colors::ColorToHTML(FColor); }

void TVantixDialog::SetHTMLColor(const std::string& Value) { SetColor(Colors::HTMLToColor(Value)); }

// User colours and the form.

int TVantixDialog::CheckedIndex(int Index)
{
    // Cells count from 1 and the array from 0: index 1 gives 0, 32 gives 31, while 0 and 33 raise.
    // The result is never negative, which the callers' cast to size_t relies on.
    if (Index < 1 || Index > CollectionCellCount)
        throw Rtl::Exception("User colour index " + Rtl::IntToStr(Index) + " is out of range 1.." +
                             Rtl::IntToStr(CollectionCellCount));
    return Index - 1;
}

TColor TVantixDialog::GetUserColor(int Index) const
{
    return FUserColors[static_cast<size_t>(CheckedIndex(Index))];
}

void TVantixDialog::SetUserColor(int Index, TColor Value)
{
    FUserColors[static_cast<size_t>(CheckedIndex(Index))] = Value;
}

void TVantixDialog::SaveUserColors(const std::string& Path) const
{
    Colors::TColorPalette palette;
    palette.Name = "User colors";
    // Half of the 32 cells, so the palette is laid out as two rows of 16.
    palette.Columns = CollectionCellCount / 2;
    // The order of the entries is what carries the cell number: LoadUserColors goes by position
    // and ignores the names.
    for (size_t i = 0; i < FUserColors.size(); ++i)
        palette.Entries.push_back({Platform::ColorToRGB(FUserColors[i]),
                                   "Cell " + Rtl::IntToStr(static_cast<int64_t>(i) + 1)});
    Detail::ReplaceFile(Path, Colors::PrintPalette(palette));
}

void TVantixDialog::LoadUserColors(const std::string& Path)
{
    // The file is read and parsed completely before the first cell is written, so a failure in
    // either step leaves all cells alone.
    const Colors::TColorPalette palette = Colors::ParsePalette(Detail::ReadTextFile(Path));
    // With 40 entries the first 32 are used; with 5 only cells 1 to 5 change; an empty palette
    // changes nothing.
    const size_t count = std::min(palette.Entries.size(), FUserColors.size());
    for (size_t i = 0; i < count; ++i)
        FUserColors[i] = palette.Entries[i].Color;
}

void TVantixDialog::LoadStore()
{
    const std::string path = Detail::StoreFile(FUserColorsStore);
    if (path.empty())
        return;
    // Only Rtl::Exception is swallowed. Anything else passes on to Execute or Show, which free the
    // form and raise it again.
    try {
        LoadUserColors(path);
    } catch (const Rtl::Exception&) {
        // A missing, damaged or foreign file must not keep the dialog from
        // opening.
    }
}

void TVantixDialog::SaveStore() const
{
    const std::string path = Detail::StoreFile(FUserColorsStore);
    if (path.empty())
        return;
    // The error is not looked at: without the directory the write below raises, and that is caught
    // there.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    try {
        SaveUserColors(path);
    } catch (const Rtl::Exception&) {
        // The run's result stands; the colours stay in the component.
    }
}

uintptr_t TVantixDialog::GetHandle() const { return FForm ? FForm->Handle() : 0; }

// What the form shows when a run starts. A new property the form has to know needs a line here
// besides the one in its setter, since setters reach the form only while it is open.
Dialog::TDialogSettings TVantixDialog::Settings() const
{
    Dialog::TDialogSettings settings;
    settings.FormStyle = FormStyleOf(FStayOnTop);
    settings.HelpContext = FHelpContext;
    settings.AutoHelp = FAutoHelpContext;
    settings.Ctl3D = FCtl3D;
    settings.HelpButton = FHelpButton;
    settings.Cells = FUserColors;
    settings.VisiblePages = FVisiblePages;
    settings.ActivePage = FActivePage;
    settings.ReferenceColor = FReferenceColor;
    settings.Color = FColor;
    settings.Caption = FCaption;
    settings.ScreenPicker = FScreenPicker;
    settings.ContrastInfo = FContrastInfo;
    settings.VisionPreview = FVisionPreview;
    settings.ClipboardColors = FClipboardColors;
    return settings;
}

void TVantixDialog::SetProperties()
{
    // An application may also call this in the middle of a run; the values of that moment then
    // become the ones a cancel brings back.
    if (!FForm)
        return;
    // Saved as the application gave them, before the page rounds the colour
    // or takes a system colour by its low bytes: a cancelled run gives them
    // back unchanged.
    FSavedUserColors = FUserColors;
    FSavedColor = FColor;
    FSavedReferenceColor = FReferenceColor;
    // May report intermediate colours, and so run OnApply.
    FForm->Fill(Settings());
}

void TVantixDialog::GetProperties()
{
    if (!FForm)
        return;
    const Dialog::TDialogResults results = FForm->Results();
    // A form that names no page leaves ActivePage as it was.
    if (results.Page)
        SetActivePage(*results.Page);
    // Assigned directly and not through the setters, so no OnApply fires from here; the callers in
    // this component fire it afterwards, when all the values are in place.
    FUserColors = results.Cells;
    FColor = results.Color;
    FReferenceColor = results.ReferenceColor;
}

void TVantixDialog::ColorsChanged(TColor Current, TColor Reference)
{
    // A report that changes neither colour is dropped. Otherwise both are stored before the event,
    // so that a handler reads the new pair.
    if (Current == FColor && Reference == FReferenceColor)
        return;
    FReferenceColor = Reference;
    FColor = Current;
    Fire([this] { DoApply(false); });
}

void TVantixDialog::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // The last test keeps a null component from matching when no form is open.
    if (Operation == TOperation::opRemove && AComponent == FForm && FForm) {
        FForm = nullptr;
        FModeless = false;
    }
}

template <class F>
void TVantixDialog::Fire(F&& event)
{
    // After a failure in a modal run, the events that still come while the form closes are
    // dropped, and the first exception is the one kept.
    if (FModalError)
        return;
    const std::shared_ptr<bool> alive = FAlive;
    try {
        event();
    } catch (...) {
        // The flag is tested first, since FForm may not be read once the component is destroyed.
        // With either of them gone there is no form left to end here.
        if (!*alive || !FForm)
            throw;
        if (FForm->Modal()) {
            // The cancel result makes ShowModal return; Execute then finds the exception and
            // raises it outside the loop.
            FModalError = std::current_exception();
            FForm->SetModalResult(mrCancel);
            return;
        }
        // FModeless is still false while Show or Execute prepares the form. An exception then
        // passes to their own handlers, which free it.
        if (FModeless)
            AbandonForm();
        throw;
    }
}

void TVantixDialog::AbandonForm()
{
    // The caller must have checked that FForm is set. It is cleared first, so that whatever the
    // following calls set off sees no run. The notification is withdrawn because the form may be
    // destroyed later than this component.
    TfrmVantixDialog* form = std::exchange(FForm, nullptr);
    FModeless = false;
    form->RemoveFreeNotification(this);
    form->DetachDialog();
    if (!form->Modal())
        form->Hide();
    form->Release();
}

// Runs.

void TVantixDialog::CreateForm()
{
    // Callers do this outside their try blocks; inside, the refusal would end in FreeForm and
    // destroy the form of the run already going on.
    if (FForm)
        throw EVantixDialogException("TVantixDialog is already visible.");
    FForm = new TfrmVantixDialog(this);
    // Makes Notification clear FForm when someone else frees the form.
    FForm->FreeNotification(this);
    FForm->SetParentWindow(FParentWindow);
}

void TVantixDialog::FreeForm()
{
    // Cleared before the delete, so that the notification sent by the dying form matches nothing.
    // A form already gone makes this a delete of null, which does nothing.
    delete std::exchange(FForm, nullptr);
    FModeless = false;
}

Dialog::TButtonMode TVantixDialog::ModelessButtonMode() const
{
    return FAutoApply ? Dialog::TButtonMode::bmAutoApply : Dialog::TButtonMode::bmApply;
}

void TVantixDialog::RestoreSavedValues()
{
    // Only the fields change; neither the form nor OnApply hears of it, so the callers report it
    // themselves.
    FUserColors = FSavedUserColors;
    FColor = FSavedColor;
    FReferenceColor = FSavedReferenceColor;
}

// True comes from the apply button and from the end of Execute, also after a cancel; false comes
// from mere colour changes and from a cancelled modeless run, which are reported only with
// AutoApply.
void TVantixDialog::DoApply(bool Flag)
{
    // Silent while a description is read into the component, as every event.
    if (OnApply && (Flag || FAutoApply) && CanFire())
        OnApply(this);
}

bool TVantixDialog::Execute()
{
    CreateForm();
    // An event handler may destroy this component: from then on nothing of
    // it is touched, and its destructor has released the form.
    const std::shared_ptr<bool> alive = FAlive;
    try {
        FForm->SetButtonMode(Dialog::TButtonMode::bmModal);
        // Must come before SetProperties, which copies the user colours both to the form and to
        // the values a cancel restores. A cancel thus returns to the loaded colours.
        LoadStore();
        SetProperties();
        // Filling the form may already have run OnApply, so the component may be gone by now.
        if (*alive && OnShow)
            OnShow(this);
        if (!*alive)
            return false;
        const bool accepted = FForm->ShowModal() == mrOk;
        if (!*alive)
            return accepted;
        // Taken out of the field while it is raised: a value left there would silence every event
        // of the next run.
        if (FModalError)
            std::rethrow_exception(std::exchange(FModalError, nullptr));
        // Called directly, not through Fire: the modal loop is over, so an exception can go
        // straight to the caller. Cells edited in the form reach FUserColors only in GetProperties
        // below.
        if (OnClose)
            OnClose(this);
        if (!*alive)
            return accepted;
        if (accepted) {
            GetProperties();
            SaveStore();
        } else {
            RestoreSavedValues();
        }
        DoApply(true);
        if (*alive)
            FreeForm();
        return accepted;
    } catch (...) {
        if (*alive)
            FreeForm();
        throw;
    }
}

void TVantixDialog::Show()
{
    CreateForm();
    const std::shared_ptr<bool> alive = FAlive;
    try {
        // OnDialogClose keeps the results only for mrOk, so a window closed without any result
        // counts as cancelled.
        FForm->SetModalResult(mrNone);
        FForm->SetButtonMode(ModelessButtonMode());
        LoadStore();
        SetProperties();
        if (!*alive)
            return;
        FForm->OnClose = [this](TObject* Sender, TCloseAction& Action) {
            OnDialogClose(Sender, Action);
        };
        FForm->AttachButtons([this](TObject* Sender) { OnApplyButton(Sender); },
                             [this](TObject* Sender) { OnCloseButton(Sender); });
        if (OnShow)
            OnShow(this);
        // OnShow may have destroyed the component or freed the form, and each needs its own test.
        if (*alive && FForm) {
            FForm->Show();
            // Set last, so that a failure up to here is left to the handler below and not to Fire.
            FModeless = true;
        }
    } catch (...) {
        if (*alive)
            FreeForm();
        throw;
    }
}

void TVantixDialog::OnApplyButton(TObject*)
{
    const std::shared_ptr<bool> alive = FAlive;
    // With AutoApply this button accepts and closes. The result is set before the event, so a
    // handler that closes the form itself also ends the run as accepted.
    if (FAutoApply && FForm)
        FForm->SetModalResult(mrOk);
    // Taken before the event, so that OnApply reads the applied colours.
    GetProperties();
    Fire([this] { DoApply(true); });
    if (*alive && FAutoApply && FForm)
        FForm->Close();
}

void TVantixDialog::OnCloseButton(TObject*)
{
    if (FForm)
        FForm->Close();
}

void TVantixDialog::OnDialogClose(TObject*, TCloseAction&)
{
    if (!FForm)
        return;
    const std::shared_ptr<bool> alive = FAlive;
    Fire([this] {
        if (OnClose)
            OnClose(this);
    });
    if (!*alive || !FForm)
        return;
    // With AutoApply the application has followed each change and must be told of the way back:
    // opened on red, moved to blue and cancelled, OnApply fires once more with red.
    if (FForm->ModalResult() != mrOk) {
        RestoreSavedValues();
        Fire([this] { DoApply(false); });
        if (!*alive || !FForm)
            return;
    } else {
        SaveStore();
    }
    // The form is still inside its own close event, so it is released for later and not deleted as
    // FreeForm would do.
    AbandonForm();
}

// The one-call helper and the package.

std::optional<TColor> PickColor(TColor Color, const std::string& Caption, TDialogPages Pages)
{
    TVantixDialog dialog(nullptr);
    dialog.SetVisiblePages(Pages);
    // The lowest ordinal in the set becomes the active page. An empty set matches nothing and
    // leaves the component's default page.
    for (int n = 0; n < Dialog::DialogPageCount; ++n) {
        if (Pages.Contains(static_cast<TDialogPage>(n))) {
            dialog.SetActivePage(static_cast<TDialogPage>(n));
            break;
        }
    }
    dialog.SetCaption(Caption);
    dialog.SetColor(Color);
    if (!dialog.Execute())
        return std::nullopt;
    // Execute has already freed the form; the colour is read from the component, where
    // GetProperties put it.
    return dialog.Color();
}

void Register() { RegisterComponents("Dravost", {&TVantixDialog::StaticClass()}); }

const TPackageInfo& Package()
{
    static const TPackageInfo package{"TVantixDialog Package", &Register};
    return package;
}

}  // namespace Vantix
