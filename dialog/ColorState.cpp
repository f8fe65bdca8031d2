// The current colour and how it passes between the pages: GetRGB reads the
// active page, SetRGB shows a colour on it, UpdateColor takes the page's
// colour as the current one and reports it.

#include <cmath>
#include <string>

#include "dialog/DialogForm.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/TrackBar.h"
#include "rtl/Math.h"

namespace Dialog {

using namespace Colors;
using Platform::TPanel;
using Rtl::RoundSaturated;

namespace {

// Whether every channel of Color lies within Tolerance of RGB.
bool ColorNearRGB(TColor Color, const TRGB& RGB, double Tolerance)
{
    const TRGB c = ColorToRGB(Color);
    return std::abs(RGB.Red - c.Red) <= Tolerance && std::abs(RGB.Green - c.Green) <= Tolerance &&
           std::abs(RGB.Blue - c.Blue) <= Tolerance;
}

}  // namespace

TRGB TfrmVantixDialog::GetRGB() const
{
    using enum TDialogPage;
    TRGB result = FRGB;
    switch (ActiveTag()) {
    case Ordinal(pageVGA):  // the marked panel
        for (const TPanel* panel : FVGAPanels) {
            if (!panel->Caption().empty())
                return ColorToRGB(panel->Color());
        }
        break;
    case Ordinal(pageHSB):  // filled directly: the positions are already in range
        result = HSBToRGB(THSB{static_cast<double>(trbHue->Position()),
                               static_cast<double>(trbSaturation->Position()),
                               static_cast<double>(trbBrightness->Position())});
        break;
    case Ordinal(pageRGB):
        result = MakeRGB(trbRed->Position(), trbGreen->Position(), trbBlue->Position());
        break;
    case Ordinal(pageCMY):
        result =
            CMYToRGB(MakeCMY(trbCyan->Position(), trbMagenta->Position(), trbYellow->Position()));
        break;
    case Ordinal(pageCMYK):
        result = CMYKToRGB(MakeCMYK(trbKCyan->Position(), trbKMagenta->Position(),
                                    trbKYellow->Position(), trbKBlack->Position()));
        break;
    case Ordinal(pageGray): result = MakeGrayRGB(trbGray->Position()); break;
    case Ordinal(pageInternet):  // the selected cell
        if (FInternetCell.X != -1 && FInternetCell.Y != -1)
            result = ColorToRGB(GetInternetColor(FInternetCell.X, FInternetCell.Y));
        break;
    case Ordinal(pageWindows): {  // the selected entry's current system colour
        const int item = lsbWindows->ItemIndex();
        if (item >= 0 && item < lsbWindows->Items().Count())
            result = ColorToRGB(
                Platform::GetSysColor(static_cast<int>(lsbWindows->Items().Objects(item))));
        break;
    }
    default:  // Info has no colour
        break;
    }
    return result;
}

void TfrmVantixDialog::SetRGB(const TRGB& Value)
{
    // A copy: the change handlers that run below overwrite FRGB, which is
    // what callers usually pass.
    const TRGB value = Value;
    using enum TDialogPage;
    switch (ActiveTag()) {
    case Ordinal(pageVGA):
        // All 16 panels, so that an earlier mark goes.
        for (TPanel* panel : FVGAPanels)
            panel->SetCaption(ColorNearRGB(panel->Color(), value, 1) ? Marker : std::string());
        break;
    case Ordinal(pageInternet): {
        const Platform::TPoint cell = InternetCellOf(value);
        if (cell != FInternetCell) {
            FInternetCell = cell;
            UpdateInternet();
        } else if (cell != NoInternetCell) {
            return;  // already selected: nothing to redraw or report
        }
        break;
    }
    case Ordinal(pageHSB):
        if (!RGBEqual(GetRGB(), value)) {
            const THSB h = RGBToHSB(value);
            trbHue->SetPosition(RoundSaturated(h.Hue));
            trbSaturation->SetPosition(RoundSaturated(h.Saturation));
            trbBrightness->SetPosition(RoundSaturated(h.Brightness));
            UpdateHSBUpDown();
            UpdateSaturation();
            UpdateBrightness();
        }
        break;
    case Ordinal(pageRGB):
        if (!RGBEqual(GetRGB(), value)) {
            trbRed->SetPosition(RoundSaturated(value.Red));
            trbGreen->SetPosition(RoundSaturated(value.Green));
            trbBlue->SetPosition(RoundSaturated(value.Blue));
            UpdateRGBUpDown();
        }
        break;
    case Ordinal(pageCMY):
        if (!RGBEqual(GetRGB(), value)) {
            const TCMY c = RGBToCMY(value);
            trbCyan->SetPosition(RoundSaturated(c.Cyan));
            trbMagenta->SetPosition(RoundSaturated(c.Magenta));
            trbYellow->SetPosition(RoundSaturated(c.Yellow));
            UpdateCMYUpDown();
        }
        break;
    case Ordinal(pageCMYK): {
        // Always set: many positions give one colour, and the page is to show
        // the ones this colour converts to.
        const TCMYKColor k = CMYKToCMYKColor(RGBToCMYK(value));
        trbKCyan->SetPosition(k.Cyan);
        trbKMagenta->SetPosition(k.Magenta);
        trbKYellow->SetPosition(k.Yellow);
        trbKBlack->SetPosition(k.Black);
        UpdateCMYKUpDown();
        break;
    }
    case Ordinal(pageGray):
        if (!RGBEqual(GetRGB(), value)) {
            trbGray->SetPosition(RoundSaturated(RGBToHSB(value).Brightness * 255 / 100));
            UpdateGrayUpDown();
        }
        break;
    case Ordinal(pageWindows):
        // The list shows no selection of its own colour: scroll back to the
        // top and clear the selection.
        if (lsbWindows->TopIndex() > 0)
            lsbWindows->SetTopIndex(0);
        if (lsbWindows->ItemIndex() != -1) {
            lsbWindows->SetItemIndex(0);
            lsbWindows->SetItemIndex(-1);
        }
        if (lsbWindows->Showing())
            lsbWindows->SetFocus();
        break;
    default:  // Info follows in UpdateColor
        break;
    }
    UpdateColor();
}

void TfrmVantixDialog::UpdateColor()
{
    FRGB = GetRGB();
    pnlColor->SetColor(RGBToColor(FRGB));
    NameSwatches();
    // The Info page describes the swatch, so it follows every change of it.
    if (ActiveTag() == Ordinal(TDialogPage::pageInfo))
        UpdateInfo();
    // At once, so that the swatch follows a dragged track bar.
    pnlColor->Update();
    if (FDialog)
        FDialog->ColorsChanged(pnlColor->Color(), pnlReferenceColor->Color());
}

TColor TfrmVantixDialog::GetResultColor() const { return RGBToColor(GetRGB()); }

void TfrmVantixDialog::SetResultColor(TColor Value)
{
    FRGB = ColorToRGB(Value);
    SetRGB(FRGB);
}

TColor TfrmVantixDialog::GetRefColor() const { return pnlReferenceColor->Color(); }

void TfrmVantixDialog::SetRefColor(TColor Value)
{
    if (Value == pnlReferenceColor->Color())
        return;
    pnlReferenceColor->SetColor(Value);
    UpdateColor();
}

void TfrmVantixDialog::FormCreate(TObject*)
{
    UpdateSysColors();
    SetRGB(FRGB);
    UpdateNamesCheckBox();
}

void TfrmVantixDialog::pgcSystemsChanging(TObject*, bool&) {}

void TfrmVantixDialog::pgcSystemsChange(TObject*) { SetRGB(FRGB); }

void TfrmVantixDialog::btnHelpClick(TObject*)
{
    // A topic beyond the 32-bit range is asked for as the last topic.
    const int64_t page = FAutoHelp ? 1 + ActiveTag() : 0;
    Platform::Application().HelpContext(Rtl::Saturated(HelpContext() + page));
}

}  // namespace Dialog
