// The form as a whole: its construction from the description, the controls
// looked up once, and what its component does with it.

#include "dialog/DialogForm.h"

#include <algorithm>
#include <vector>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/Resources.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"
#include "rtl/Exception.h"
#include "rtl/Text.h"

namespace Dialog {

using namespace Platform;

// Builds the dialog form from a named resource, fills the lookup tables the rest of the class
// indexes, and carries settings in and results out for its component. Reading the description must
// come first: Loaded then turns the controls into the arrays of VGA panels, collection cells and
// page sheets, and throws if a required one is absent. Fill pushes a whole settings record into
// the controls, and Results reads the outcome back. FDialog is the link through which UpdateColor
// reports; it is set last here and cleared by DetachDialog, after which the form works on without
// reporting.
TfrmVantixDialog::TfrmVantixDialog(TDialogLink* ADialog) : TForm(&Application())
{
    // Called from this body because a virtual call reaches this class's overrides only once the
    // base constructor is done.
    ReadDescription(FindResource("TFRMVANTIXDIALOG"));
    // Only now: FormCreate has shown the initial colour without a report.
    FDialog = ADialog;
}

namespace {

// Returns the control as a panel or throws, naming both the row and the control so that a wrong
// description can be found. The control must not be null: the error text reads its name.
TPanel& PanelOf(TControl* control, const TPanel& row)
{
    auto* panel = dynamic_cast<TPanel*>(control);
    if (!panel)
        throw Rtl::Exception(row.Name() + " holds " + control->Name() + ", which is no panel");
    return *panel;
}

}  // namespace

// Resolves the controls once, so that later code can index arrays without searching or checking
// for null. A description that lacks a needed control fails here with its name, not later at a
// click.
void TfrmVantixDialog::Loaded()
{
    TForm::Loaded();
    std::vector<TPanel*> panels;
    // The dark row goes first, so its panels take the low indexes in child order; with eight
    // panels in each row, the first light one lands at index 8.
    for (const TPanel* row : {pnlVGADark, pnlVGALight}) {
        for (int i = 0; i < row->ControlCount(); ++i)
            panels.push_back(&PanelOf(row->Controls(i), *row));
    }
    // Must precede the copy, which takes its length from the vector: one panel too many would be
    // written past the end of the array, and one too few would leave an entry that GetRGB and
    // SetRGB still dereference.
    if (panels.size() != FVGAPanels.size())
        throw Rtl::Exception("the VGA rows hold " + Rtl::IntToStr(static_cast<int>(panels.size())) +
                             " panels instead of " +
                             Rtl::IntToStr(static_cast<int>(FVGAPanels.size())));
    std::copy(panels.begin(), panels.end(), FVGAPanels.begin());
    for (int i = 0; i < CollectionCellCount; ++i) {
        // Names count from 1 and the array from 0: pnl1 goes to FCells[0] and pnl32 to FCells[31],
        // the same shift CollectionCell makes.
        const std::string name = "pnl" + Rtl::IntToStr(i + 1);
        // The cast of a null result is null again, so a missing component and one of another class
        // both end in the throw below.
        FCells[static_cast<size_t>(i)] = dynamic_cast<TPanel*>(FindComponent(name));
        if (!FCells[static_cast<size_t>(i)])
            throw Rtl::Exception("the collection cell " + name + " is missing or no panel");
    }
    // Sheets are filed by Tag, not by tab position, so the tabs can be reordered freely. A tag
    // outside the page range is passed over, and of two sheets with the same tag the later one is
    // kept.
    for (int i = 0; i < pgcSystems->PageCount(); ++i) {
        TTabSheet* sheet = pgcSystems->Pages(i);
        if (sheet->Tag() >= 0 && sheet->Tag() < DialogPageCount)
            FSheets[static_cast<size_t>(sheet->Tag())] = sheet;
    }
    FInternetFrame = dynamic_cast<TPanel*>(pntInternet->Parent());
    if (!FInternetFrame)
        throw Rtl::Exception("pntInternet stands on no panel");
    // These two come last, when every table above is complete.
    NameControls();
    SetUpKeyboard();
}

const TClassInfo& TfrmVantixDialog::StaticClass()
{
    // Built at the first call and shared by all forms of the class; it links to the info of TForm
    // as the parent.
    static const TClassInfo info{"TfrmVantixDialog", &TForm::StaticClass(), {}, {}};
    return info;
}

// The name and the member are written once, so they cannot drift apart.
#define VANTIX_METHOD(name) Method(#name, &TfrmVantixDialog::name)
// The name becomes both a string and a member pointer, so an entry for a renamed or removed member
// no longer compiles.
#define VANTIX_FIELD(name) Field(#name, &TfrmVantixDialog::name)

// Pairs handler names with member functions, so that handlers can be bound by name. A handler that
// is to be bound this way needs an entry here.
const TMethodTable& TfrmVantixDialog::MethodTable() const
{
    static const TMethodTable table{
        VANTIX_METHOD(FormCreate),
        VANTIX_METHOD(pgcSystemsChanging),
        VANTIX_METHOD(pgcSystemsChange),
        VANTIX_METHOD(btnHelpClick),
        VANTIX_METHOD(edtPress),
        VANTIX_METHOD(udnClick),
        VANTIX_METHOD(edtHueChange),
        VANTIX_METHOD(edtHueExit),
        VANTIX_METHOD(udnHueChanging),
        VANTIX_METHOD(edtSaturationChange),
        VANTIX_METHOD(edtSaturationExit),
        VANTIX_METHOD(udnSaturationChanging),
        VANTIX_METHOD(edtBrightnessChange),
        VANTIX_METHOD(edtBrightnessExit),
        VANTIX_METHOD(udnBrightnessChanging),
        VANTIX_METHOD(edtRedChange),
        VANTIX_METHOD(edtRedExit),
        VANTIX_METHOD(udnRedChanging),
        VANTIX_METHOD(edtGreenChange),
        VANTIX_METHOD(edtGreenExit),
        VANTIX_METHOD(udnGreenChanging),
        VANTIX_METHOD(edtBlueChange),
        VANTIX_METHOD(edtBlueExit),
        VANTIX_METHOD(udnBlueChanging),
        VANTIX_METHOD(edtCyanChange),
        VANTIX_METHOD(edtCyanExit),
        VANTIX_METHOD(udnCyanChanging),
        VANTIX_METHOD(edtMagentaChange),
        VANTIX_METHOD(edtMagentaExit),
        VANTIX_METHOD(udnMagentaChanging),
        VANTIX_METHOD(edtYellowChange),
        VANTIX_METHOD(edtYellowExit),
        VANTIX_METHOD(udnYellowChanging),
        VANTIX_METHOD(edtKCyanChange),
        VANTIX_METHOD(edtKCyanExit),
        VANTIX_METHOD(udnKCyanChanging),
        VANTIX_METHOD(edtKMagentaChange),
        VANTIX_METHOD(edtKMagentaExit),
        VANTIX_METHOD(udnKMagentaChanging),
        VANTIX_METHOD(edtKYellowChange),
        VANTIX_METHOD(edtKYellowExit),
        VANTIX_METHOD(udnKYellowChanging),
        VANTIX_METHOD(edtKBlackChange),
        VANTIX_METHOD(edtKBlackExit),
        VANTIX_METHOD(udnKBlackChanging),
        VANTIX_METHOD(edtGrayChange),
        VANTIX_METHOD(edtGrayExit),
        VANTIX_METHOD(udnGrayChanging),
        VANTIX_METHOD(pntHuePaint),
        VANTIX_METHOD(pntSaturationPaint),
        VANTIX_METHOD(pntBrightnessPaint),
        VANTIX_METHOD(pntHueMouseDown),
        VANTIX_METHOD(pntSaturationMouseDown),
        VANTIX_METHOD(pntBrightnessMouseDown),
        VANTIX_METHOD(trbHueChange),
        VANTIX_METHOD(trbSaturationChange),
        VANTIX_METHOD(trbBrightnessChange),
        VANTIX_METHOD(pntRGBPaint),
        VANTIX_METHOD(pntRGBMouseDown),
        VANTIX_METHOD(trbRGBChange),
        VANTIX_METHOD(pntCyanPaint),
        VANTIX_METHOD(pntMagentaPaint),
        VANTIX_METHOD(pntYellowPaint),
        VANTIX_METHOD(pntCMYMouseDown),
        VANTIX_METHOD(trbCMYChange),
        VANTIX_METHOD(pntGrayPaint),
        VANTIX_METHOD(pntGrayMouseDown),
        VANTIX_METHOD(trbGrayChange),
        VANTIX_METHOD(pntKBlackPaint),
        VANTIX_METHOD(pntCMYKMouseDown),
        VANTIX_METHOD(trbCMYKChange),
        VANTIX_METHOD(lsbWindowsDrawItem),
        VANTIX_METHOD(lsbWindowsClick),
        VANTIX_METHOD(eveInfoClick),
        VANTIX_METHOD(chbNamesClick),
        VANTIX_METHOD(sbtHSBClick),
        VANTIX_METHOD(sbtRGBClick),
        VANTIX_METHOD(sbtCMYClick),
        VANTIX_METHOD(sbtCMYKClick),
        VANTIX_METHOD(sbtGrayClick),
        VANTIX_METHOD(sbtContrastClick),
        VANTIX_METHOD(sbtVisionClick),
        VANTIX_METHOD(pnlVGAClick),
        VANTIX_METHOD(pntInternetPaint),
        VANTIX_METHOD(pntInternetMouseDown),
        VANTIX_METHOD(sbtRoundClick),
        VANTIX_METHOD(sbtRoundGrayClick),
        VANTIX_METHOD(pnlCollectionClick),
        VANTIX_METHOD(pnlDragOver),
        VANTIX_METHOD(pnlDragDrop),
        VANTIX_METHOD(sbtScreenPickerClick),
    };
    return table;
}

// Pairs control names with the pointer members that hold them. The collection cells are not
// listed: they have no members of their own, and Loaded finds them by name.
const TFieldTable& TfrmVantixDialog::FieldTable() const
{
    static const TFieldTable table{
        VANTIX_FIELD(pgcSystems),    VANTIX_FIELD(tshVGA),
        VANTIX_FIELD(tshInternet),   VANTIX_FIELD(tshHSB),
        VANTIX_FIELD(tshRGB),        VANTIX_FIELD(tshCMY),
        VANTIX_FIELD(tshCMYK),       VANTIX_FIELD(tshGray),
        VANTIX_FIELD(tshWindows),    VANTIX_FIELD(tshInfo),
        VANTIX_FIELD(pnlVGADark),    VANTIX_FIELD(pnlVGALight),
        VANTIX_FIELD(pntInternet),   VANTIX_FIELD(edtHue),
        VANTIX_FIELD(edtSaturation), VANTIX_FIELD(edtBrightness),
        VANTIX_FIELD(udnHue),        VANTIX_FIELD(udnSaturation),
        VANTIX_FIELD(udnBrightness), VANTIX_FIELD(pntHue),
        VANTIX_FIELD(pntSaturation), VANTIX_FIELD(pntBrightness),
        VANTIX_FIELD(trbHue),        VANTIX_FIELD(trbSaturation),
        VANTIX_FIELD(trbBrightness), VANTIX_FIELD(edtRed),
        VANTIX_FIELD(edtGreen),      VANTIX_FIELD(edtBlue),
        VANTIX_FIELD(udnRed),        VANTIX_FIELD(udnGreen),
        VANTIX_FIELD(udnBlue),       VANTIX_FIELD(pntRed),
        VANTIX_FIELD(pntGreen),      VANTIX_FIELD(pntBlue),
        VANTIX_FIELD(trbRed),        VANTIX_FIELD(trbGreen),
        VANTIX_FIELD(trbBlue),       VANTIX_FIELD(edtCyan),
        VANTIX_FIELD(edtMagenta),    VANTIX_FIELD(edtYellow),
        VANTIX_FIELD(udnCyan),       VANTIX_FIELD(udnMagenta),
        VANTIX_FIELD(udnYellow),     VANTIX_FIELD(pntCyan),
        VANTIX_FIELD(pntMagenta),    VANTIX_FIELD(pntYellow),
        VANTIX_FIELD(trbCyan),       VANTIX_FIELD(trbMagenta),
        VANTIX_FIELD(trbYellow),     VANTIX_FIELD(edtKCyan),
        VANTIX_FIELD(edtKMagenta),   VANTIX_FIELD(edtKYellow),
        VANTIX_FIELD(edtKBlack),     VANTIX_FIELD(udnKCyan),
        VANTIX_FIELD(udnKMagenta),   VANTIX_FIELD(udnKYellow),
        VANTIX_FIELD(udnKBlack),     VANTIX_FIELD(pntKCyan),
        VANTIX_FIELD(pntKMagenta),   VANTIX_FIELD(pntKYellow),
        VANTIX_FIELD(pntKBlack),     VANTIX_FIELD(trbKCyan),
        VANTIX_FIELD(trbKMagenta),   VANTIX_FIELD(trbKYellow),
        VANTIX_FIELD(trbKBlack),     VANTIX_FIELD(edtGray),
        VANTIX_FIELD(udnGray),       VANTIX_FIELD(pntGray),
        VANTIX_FIELD(trbGray),       VANTIX_FIELD(lsbWindows),
        VANTIX_FIELD(rgrNumbers),    VANTIX_FIELD(chbSpace),
        VANTIX_FIELD(chbComma),      VANTIX_FIELD(chbNames),
        VANTIX_FIELD(lblHSBValue),   VANTIX_FIELD(lblRGBValue),
        VANTIX_FIELD(lblCMYValue),   VANTIX_FIELD(lblCMYKValue),
        VANTIX_FIELD(lblGrayTitle),  VANTIX_FIELD(lblGrayValue),
        VANTIX_FIELD(sbtGray),       VANTIX_FIELD(pnlReferenceColor),
        VANTIX_FIELD(pnlColor),      VANTIX_FIELD(btnHelp),
        VANTIX_FIELD(btnOk),         VANTIX_FIELD(sbtScreenPicker),
        VANTIX_FIELD(sbtContrast),   VANTIX_FIELD(lblContrastValue),
        VANTIX_FIELD(sbtVision),     VANTIX_FIELD(btnCancel),
    };
    return table;
}

#undef VANTIX_METHOD
#undef VANTIX_FIELD

// What the component does with its form.

void TfrmVantixDialog::Fill(const TDialogSettings& Settings)
{
    SetFormStyle(Settings.FormStyle);
    SetHelpContext(Settings.HelpContext);
    SetAutoHelp(Settings.AutoHelp);
    SetCtl3D(Settings.Ctl3D);
    SetHelpButton(Settings.HelpButton);
    // SetCollectedColor counts cells from 1 and the settings array from 0.
    for (int n = 1; n <= CollectionCellCount; ++n)
        SetCollectedColor(n, Settings.Cells[static_cast<size_t>(n - 1)]);
    // The colour follows below, on whatever sheet shows by then.
    SetTabsVisible(Settings.VisiblePages);
    // Needs the tab visibility set just before, since ShowSheetOf refuses a sheet whose tab is
    // hidden.
    ShowSheetOf(Settings.ActivePage);
    // The swatches first: a page that already shows the colour then reports
    // nothing.
    pnlReferenceColor->SetColor(Settings.ReferenceColor);
    // On the Internet page, SetRGB returns before UpdateColor when the cell is already selected;
    // without this line the swatch would then keep its old colour.
    pnlColor->SetColor(Settings.Color);
    SetResultColor(Settings.Color);
    // The reference swatch needs no SetRefColor here: it holds the
    // component's reference colour, and every change of it since went
    // through SetRefColor.
    SetContrastInfo(Settings.ContrastInfo);
    // Turning the preview on only offers the button and keeps the current filter; turning it off
    // also removes an active filter from both swatches.
    SetVisionPreview(Settings.VisionPreview);
    SetClipboardColors(Settings.ClipboardColors);
    // UpdateColor refreshes the Info page only while that page is active, and SetContrastInfo only
    // when its value changes, so the refresh is made here for the other cases.
    UpdateInfo();
    SetCaption(Settings.Caption);
    SetScreenPicker(Settings.ScreenPicker);
}

TDialogResults TfrmVantixDialog::Results() const
{
    TDialogResults results;
    results.Page = ShownPage();
    for (int n = 1; n <= CollectionCellCount; ++n)
        results.Cells[static_cast<size_t>(n - 1)] = GetCollectedColor(n);
    // Computed anew from the active page's controls; where that page has no colour, such as Info,
    // GetRGB falls back to FRGB.
    results.Color = GetResultColor();
    results.ReferenceColor = GetRefColor();
    return results;
}

void TfrmVantixDialog::ShowPages(TDialogPages Pages)
{
    // Remembered before the tabs change, to tell afterwards whether another sheet came up.
    const TTabSheet* shown = pgcSystems->ActivePage();
    SetTabsVisible(Pages);
    // Hiding the shown sheet brings up another, and showing a tab where none
    // was brings that one up; either still holds the controls' old state.
    if (pgcSystems->ActivePage() && pgcSystems->ActivePage() != shown)
        SetRGB(FRGB);
}

void TfrmVantixDialog::SetTabsVisible(TDialogPages Pages)
{
    for (int n = 0; n < DialogPageCount; ++n) {
        const auto page = static_cast<TDialogPage>(n);
        // A page without a sheet is skipped, so a description may leave pages out.
        if (TTabSheet* sheet = SheetOf(page))
            sheet->SetTabVisible(Pages.Contains(page));
    }
}

// SetRGB ends in UpdateColor, which reads the colour back from the new page. A page that cannot
// hold it exactly, such as Gray, therefore changes the current colour.
void TfrmVantixDialog::ActivatePage(TDialogPage Page)
{
    // Unlike a tab click this passes no page-change handler: carry the
    // current colour over here, so that the page's result is that colour.
    if (ShowSheetOf(Page))
        SetRGB(FRGB);
}

std::optional<TDialogPage> TfrmVantixDialog::ShownPage() const
{
    const int tag = ActiveTag();
    // Tested before the cast, so that no value outside the pages becomes a TDialogPage. A tag of
    // -1, when no sheet is active, also ends here.
    if (tag < 0 || tag >= DialogPageCount)
        return std::nullopt;
    return static_cast<TDialogPage>(tag);
}

// Read by btnHelpClick: with a help context of 100 and an active tag of 2, the topic is 103 when
// this is on and 100 when it is off.
void TfrmVantixDialog::SetAutoHelp(bool Value) { FAutoHelp = Value; }

void TfrmVantixDialog::SetHelpButton(bool Value) { btnHelp->SetVisible(Value); }

// Changes the captions only; what the buttons do is set by AttachButtons. The ampersand marks the
// access key, so O&K answers to K.
void TfrmVantixDialog::SetButtonMode(TButtonMode Mode)
{
    switch (Mode) {
    case TButtonMode::bmModal:
        btnOk->SetCaption("OK");
        btnCancel->SetCaption("Cancel");
        break;
    case TButtonMode::bmAutoApply:
        btnOk->SetCaption("O&K");
        btnCancel->SetCaption("&Cancel");
        break;
    case TButtonMode::bmApply:
        btnOk->SetCaption("&Apply");
        btnCancel->SetCaption("&Close");
        break;
    }
}

void TfrmVantixDialog::AttachButtons(TNotifyEvent OkClick, TNotifyEvent CancelClick)
{
    btnOk->OnClick = std::move(OkClick);
    btnCancel->OnClick = std::move(CancelClick);
}

// Cuts each tie to the component: no more colour reports, close notifications or button calls. The
// form itself stays alive.
void TfrmVantixDialog::DetachDialog()
{
    FDialog = nullptr;
    OnClose = nullptr;
    AttachButtons(nullptr, nullptr);
}

// Null for a value that is no page and for a page without a sheet, so callers must test the
// result.
TTabSheet* TfrmVantixDialog::SheetOf(TDialogPage Page) const
{
    if (!IsDialogPage(Page))
        return nullptr;
    return FSheets[static_cast<size_t>(Ordinal(Page))];
}

// True only if the active sheet really changed. ActivatePage relies on this to carry the colour
// over just when another page has come up.
bool TfrmVantixDialog::ShowSheetOf(TDialogPage Page)
{
    TTabSheet* sheet = SheetOf(Page);
    if (!sheet || !sheet->TabVisible() || sheet == pgcSystems->ActivePage())
        return false;
    pgcSystems->SetActivePage(sheet);
    return true;
}

// -1 stands for no active sheet. It matches no page, so GetRGB then returns FRGB and ShownPage
// returns nothing.
int TfrmVantixDialog::ActiveTag() const
{
    const TTabSheet* sheet = pgcSystems->ActivePage();
    return sheet ? sheet->Tag() : -1;
}

}  // namespace Dialog
