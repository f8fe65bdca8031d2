// The Info page: the current colour's numbers in every model as lines of
// text, in the format its option controls choose, and the copy buttons.

#include <string>
#include <vector>

#include "dialog/DialogForm.h"
#include "platform/CheckBox.h"
#include "platform/Clipboard.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/SpeedButton.h"
#include "rtl/Math.h"
#include "rtl/Text.h"

namespace Dialog {

using namespace Colors;

// Turns the current colour into lines of text, one per colour model, and puts those lines on the
// clipboard on request. UpdateInfo converts the swatch's colour and passes names and values to
// FormatInfoLine, which reads the option controls afresh on each call. The resulting captions are
// the only store of the text, and the copy handlers read them back. A change of option therefore
// has to go through UpdateInfo before a copy reflects it.
std::string TfrmVantixDialog::FormatInfoLine(const std::vector<std::string>& Names,
                                             const std::vector<double>& Values) const
{
    std::string line;
    for (size_t i = 0; i < Names.size(); ++i) {
        if (chbNames->Checked())
            line += Names[i] + "=";
        // at() throws when there are fewer values than names; surplus values are ignored.
        const int32_t n = Rtl::RoundSaturated(Values.at(i));
        // Index 0 gives decimal, 1 hex of at least two digits; any other index adds no number.
        if (rgrNumbers->ItemIndex() == 0)
            line += Rtl::IntToStr(n);
        else if (rgrNumbers->ItemIndex() == 1)
            line += Rtl::IntToHex(n, 2);
        // Separators go only between values, comma before space: with names, comma and decimal on,
        // 255, 128, 0 gives Red=255,Green=128,Blue=0.
        if (i + 1 < Names.size()) {
            if (chbComma->Checked())
                line += ",";
            if (chbSpace->Checked())
                line += " ";
        }
    }
    return line;
}

void TfrmVantixDialog::UpdateInfo()
{
    // Each model is converted from this one colour, not from another model's result, so conversion
    // errors don't add up.
    const TColor col = pnlColor->Color();
    const THSB hsb = ColorToHSB(col);
    lblHSBValue->SetCaption(FormatInfoLine({"Hue", "Saturation", "Brightness"},
                                           {hsb.Hue, hsb.Saturation, hsb.Brightness}));
    const TRGB rgb = ColorToRGB(col);
    lblRGBValue->SetCaption(
        FormatInfoLine({"Red", "Green", "Blue"}, {rgb.Red, rgb.Green, rgb.Blue}));
    const TCMY cmy = ColorToCMY(col);
    lblCMYValue->SetCaption(
        FormatInfoLine({"Cyan", "Magenta", "Yellow"}, {cmy.Cyan, cmy.Magenta, cmy.Yellow}));
    const TCMYK cmyk = ColorToCMYK(col);
    lblCMYKValue->SetCaption(FormatInfoLine({"Cyan", "Magenta", "Yellow", "Black"},
                                            {cmyk.Cyan, cmyk.Magenta, cmyk.Yellow, cmyk.Black}));
    const bool gray = RGBGray(rgb);
    sbtGray->SetVisible(gray);
    lblGrayTitle->SetVisible(gray);
    lblGrayValue->SetVisible(gray);
    // The gray level on the Gray page's 0..255 scale, kept up to date while
    // the row is hidden.
    lblGrayValue->SetCaption(FormatInfoLine({"Brightness"}, {FRGB.Red}));
    if (FContrastInfo)
        lblContrastValue->SetCaption(ContrastLine());
}

void TfrmVantixDialog::UpdateNamesCheckBox()
{
    // Names are never shown without a separator between the values.
    const bool on = chbSpace->Checked() || chbComma->Checked();
    if (!on)
        chbNames->SetChecked(false);
    // Turning a separator back on enables the box again but does not restore its tick.
    chbNames->SetEnabled(on);
}

void TfrmVantixDialog::eveInfoClick(TObject*)
{
    // Must come first: it may clear the names option, which UpdateInfo then reads.
    UpdateNamesCheckBox();
    UpdateInfo();
}

void TfrmVantixDialog::chbNamesClick(TObject*) { UpdateInfo(); }

void TfrmVantixDialog::sbtHSBClick(TObject*)
{
    Platform::Clipboard()->SetAsText(lblHSBValue->Caption());
}

void TfrmVantixDialog::sbtRGBClick(TObject*)
{
    Platform::Clipboard()->SetAsText(lblRGBValue->Caption());
}

void TfrmVantixDialog::sbtCMYClick(TObject*)
{
    Platform::Clipboard()->SetAsText(lblCMYValue->Caption());
}

void TfrmVantixDialog::sbtCMYKClick(TObject*)
{
    Platform::Clipboard()->SetAsText(lblCMYKValue->Caption());
}

void TfrmVantixDialog::sbtGrayClick(TObject*)
{
    Platform::Clipboard()->SetAsText(lblGrayValue->Caption());
}

}  // namespace Dialog
