#include "component/Vantix.h"

#include "platform/Button.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "rtl/Text.h"

namespace Vantix {

using namespace Platform;

namespace {

constexpr int UserColorCount = static_cast<int>(std::tuple_size_v<TUserColors>);

const TEnumInfo& DialogPageInfo()
{
    static const TEnumInfo info{{"pageVGA", "pageInternet", "pageHSB", "pageRGB", "pageCMY",
                                 "pageCMYK", "pageGray", "pageWindows", "pageInfo"}};
    return info;
}

TFormStyle FormStyleOf(bool stayOnTop)
{
    return stayOnTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
}

// The sheet whose Tag is the page's ordinal.
TTabSheet* SheetOf(const TfrmVantixDialog& form, TDialogPage page)
{
    const TPageControl& pages = *form.pgcSystems;
    for (int i = 0; i < pages.PageCount(); ++i) {
        if (pages.Pages(i)->Tag() == Dialog::Ordinal(page))
            return pages.Pages(i);
    }
    return nullptr;
}

}  // namespace

TVantixDialog::TVantixDialog(TComponent* AOwner) : TComponent(AOwner)
{
    FUserColors.fill(clSilver);
}

TVantixDialog::~TVantixDialog()
{
    *FAlive = false;
    if (!FForm)
        return;
    // The form outlives this call: cut every way back to this component,
    // then let it go once the event being handled is done.
    FForm->DetachDialog();
    FForm->OnClose = nullptr;
    FForm->btnOk->OnClick = nullptr;
    FForm->btnCancel->OnClick = nullptr;
    if (!FForm->Modal())
        FForm->Hide();
    FForm->Release();
}

const TClassInfo& TVantixDialog::StaticClass()
{
    using C = TVantixDialog;
    static const TClassInfo info{
        "TVantixDialog",
        &TComponent::StaticClass(),
        [](TComponent* owner) -> TComponent* { return new TVantixDialog(owner); },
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
    FAutoApply = Value;
    if (FForm)
        SetButtonCaptions();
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
        ApplyVisiblePages();
}

void TVantixDialog::SetActivePage(TDialogPage Value)
{
    if (Value == FActivePage)
        return;
    FActivePage = Value;
    if (!FForm)
        return;
    const TTabSheet* shown = FForm->pgcSystems->ActivePage();
    ApplyActivePage();
    // Unlike a tab click this passes no page-change handler: show the
    // current colour on the new page, so that its result is that colour.
    if (FForm->pgcSystems->ActivePage() != shown)
        FForm->SetRGB(FForm->FRGB);
}

void TVantixDialog::SetColor(TColor Value)
{
    FColor = Value;
    if (FForm)
        FForm->SetResultColor(Value);
    DoApply(false);
}

void TVantixDialog::SetReferenceColor(TColor Value)
{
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
        FForm->btnHelp->SetVisible(Value);
}

void TVantixDialog::SetAutoHelpContext(bool Value)
{
    if (Value == FAutoHelpContext)
        return;
    FAutoHelpContext = Value;
    if (FForm)
        FForm->FAutoHelp = Value;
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

// Colour in the other models.

Colors::THSBColor TVantixDialog::GetHSBColor() const
{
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

void TVantixDialog::SetRGBHex(const std::string& Value) { SetColor(Colors::RGBHexToColor(Value)); }

std::string TVantixDialog::GetHTMLColor() const { return Colors::ColorToHTML(FColor); }

void TVantixDialog::SetHTMLColor(const std::string& Value) { SetColor(Colors::HTMLToColor(Value)); }

// User colours and the form.

int TVantixDialog::CheckedIndex(int Index)
{
    if (Index < 1 || Index > UserColorCount)
        throw Rtl::Exception("User colour index " + Rtl::IntToStr(Index) +
                             " is out of range 1..32");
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

uintptr_t TVantixDialog::GetHandle() const { return FForm ? FForm->Handle() : 0; }

void TVantixDialog::ApplyVisiblePages()
{
    for (int n = 0; n < Dialog::DialogPageCount; ++n) {
        const auto page = static_cast<TDialogPage>(n);
        if (TTabSheet* sheet = SheetOf(*FForm, page))
            sheet->SetTabVisible(FVisiblePages.Contains(page));
    }
}

void TVantixDialog::ApplyActivePage()
{
    TTabSheet* sheet = SheetOf(*FForm, FActivePage);
    if (sheet && sheet->TabVisible())
        FForm->pgcSystems->SetActivePage(sheet);
}

void TVantixDialog::SetProperties()
{
    if (!FForm)
        return;
    const std::shared_ptr<bool> alive = FAlive;
    FForm->SetFormStyle(FormStyleOf(FStayOnTop));
    FForm->SetHelpContext(FHelpContext);
    FForm->FAutoHelp = FAutoHelpContext;
    FForm->SetCtl3D(FCtl3D);
    FForm->btnHelp->SetVisible(FHelpButton);
    for (int n = 1; n <= UserColorCount; ++n)
        FForm->SetCollectedColor(n, GetUserColor(n));
    FSavedUserColors = FUserColors;
    ApplyVisiblePages();
    ApplyActivePage();
    FForm->pnlReferenceColor->SetColor(FReferenceColor);
    FForm->pnlColor->SetColor(FColor);
    // May report intermediate colours, and so run OnApply.
    FForm->SetResultColor(FColor);
    if (!*alive)
        return;
    FSavedColor = FColor;
    FSavedReferenceColor = FReferenceColor;
    FForm->SetRefColor(FReferenceColor);
    FForm->UpdateInfo();
    FForm->SetCaption(FCaption);
}

void TVantixDialog::GetProperties()
{
    if (!FForm)
        return;
    if (const TTabSheet* sheet = FForm->pgcSystems->ActivePage())
        SetActivePage(static_cast<TDialogPage>(sheet->Tag()));
    for (int n = 1; n <= UserColorCount; ++n)
        SetUserColor(n, FForm->GetCollectedColor(n));
    FColor = FForm->GetResultColor();
    FReferenceColor = FForm->GetRefColor();
}

// Runs.

void TVantixDialog::CreateForm()
{
    if (FForm)
        throw EVantixDialogException("TVantixDialog is already visible.");
    FForm = new TfrmVantixDialog(this);
}

void TVantixDialog::FreeForm()
{
    delete FForm;
    FForm = nullptr;
}

void TVantixDialog::SetButtonCaptions()
{
    FForm->btnOk->SetCaption(FAutoApply ? "O&K" : "&Apply");
    FForm->btnCancel->SetCaption(FAutoApply ? "&Cancel" : "&Close");
}

void TVantixDialog::RestoreSavedValues()
{
    FUserColors = FSavedUserColors;
    FColor = FSavedColor;
    FReferenceColor = FSavedReferenceColor;
}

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
        FForm->btnOk->SetCaption("OK");
        FForm->btnCancel->SetCaption("Cancel");
        SetProperties();
        if (*alive && OnShow)
            OnShow(this);
        if (!*alive)
            return false;
        const bool accepted = FForm->ShowModal() == mrOk;
        if (*alive && OnClose)
            OnClose(this);
        if (!*alive)
            return accepted;
        if (accepted)
            GetProperties();
        else
            RestoreSavedValues();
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
        FForm->SetModalResult(mrNone);
        SetButtonCaptions();
        SetProperties();
        if (!*alive)
            return;
        FForm->OnClose = [this](TObject* Sender, TCloseAction& Action) {
            OnDialogClose(Sender, Action);
        };
        FForm->btnOk->OnClick = [this](TObject* Sender) { OnApplyButton(Sender); };
        FForm->btnCancel->OnClick = [this](TObject* Sender) { OnCloseButton(Sender); };
        if (OnShow)
            OnShow(this);
        if (*alive && FForm)
            FForm->Show();
    } catch (...) {
        if (*alive)
            FreeForm();
        throw;
    }
}

void TVantixDialog::OnApplyButton(TObject*)
{
    const std::shared_ptr<bool> alive = FAlive;
    if (FAutoApply && FForm)
        FForm->SetModalResult(mrOk);
    GetProperties();
    DoApply(true);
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
    if (OnClose)
        OnClose(this);
    if (!*alive || !FForm)
        return;
    if (FForm->ModalResult() != mrOk) {
        RestoreSavedValues();
        DoApply(false);
        if (!*alive || !FForm)
            return;
    }
    FForm->Release();
    FForm = nullptr;
}

// The one-call helper and the package.

std::optional<TColor> PickColor(TColor Color, const std::string& Caption, TDialogPages Pages)
{
    TVantixDialog dialog(nullptr);
    dialog.SetVisiblePages(Pages);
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
    return dialog.Color();
}

void Register() { RegisterComponents("Dravost", {&TVantixDialog::StaticClass()}); }

const TPackageInfo& Package()
{
    static const TPackageInfo package{"TVantixDialog Package", &Register};
    return package;
}

}  // namespace Vantix
