// Checks of the chosen colour beyond its numbers: its contrast against the
// reference colour on the Info page, the swatches as seen with a
// colour-vision deficiency, and the colour copied and pasted as text.
// Each is off until the component turns it on.

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "colors/ColorText.h"
#include "colors/Contrast.h"
#include "dialog/DialogForm.h"
#include "platform/Clipboard.h"
#include "platform/DrawnGlyph.h"
#include "platform/KeyShortcut.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "platform/System.h"
#include "rtl/Exception.h"

namespace Dialog {

using namespace Colors;
using Platform::TCanvas;

namespace {

// Fixed-point text with at most Digits decimals, trailing zeros dropped,
// whatever the locale; never "-0".
std::string Decimal(double Value, int Digits)
{
    Value += 0.0;
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), Value,
                                   std::chars_format::fixed, Digits)
                         .ptr;
    std::string result(text.data(), end);
    if (result.find('.') != std::string::npos) {
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.')
            result.pop_back();
    }
    return result;
}

std::string Verdict(bool Passes) { return Passes ? "\u2713" : "\u2717"; }

// An eye: the outline of the lids and a round pupil.
void DrawEye(TCanvas& Canvas)
{
    Canvas.Pen().SetColor(Platform::clBlack);
    Canvas.Brush().SetColor(Platform::clBlack);
    const auto line = [&](int X1, int Y1, int X2, int Y2) {
        Canvas.MoveTo(X1, Y1);
        Canvas.LineTo(X2, Y2);
    };
    line(0, 8, 4, 4);
    line(4, 4, 11, 4);
    line(11, 4, 15, 8);
    line(0, 8, 4, 12);
    line(4, 12, 11, 12);
    line(11, 12, 16, 7);
    Canvas.FillRect(Platform::Rect(6, 6, 10, 11));
    Canvas.FillRect(Platform::Rect(5, 7, 11, 10));
}

}  // namespace

// Contrast on the Info page.

void TfrmVantixDialog::SetContrastInfo(bool Value)
{
    if (Value == FContrastInfo)
        return;
    FContrastInfo = Value;
    sbtContrast->SetVisible(Value);
    lblContrastValue->SetVisible(Value);
    UpdateInfo();
}

std::string TfrmVantixDialog::ContrastLine() const
{
    const TColor current = pnlColor->Color();
    const TColor reference = Platform::ColorToRGB(pnlReferenceColor->Color());
    const double ratio = ContrastRatio(current, reference);
    const TContrastGrade grade = GetContrastGrade(ratio);
    // Cut, not rounded: a ratio that fails never shows as the one that passes.
    return "Contrast " + Decimal(std::floor(ratio * 100) / 100, 2) + ":1  AA " + Verdict(grade.AA) +
           "  AAA " + Verdict(grade.AAA) + "  Lc " + Decimal(APCAContrast(current, reference), 1);
}

void TfrmVantixDialog::sbtContrastClick(TObject*)
{
    Platform::Clipboard()->SetAsText(lblContrastValue->Caption());
}

// The swatches as seen with a colour-vision deficiency.

void TfrmVantixDialog::SetVisionPreview(bool Value)
{
    if (Value && sbtVision->GlyphData().empty())
        sbtVision->SetGlyphData(Platform::DrawGlyph(16, 16, GlyphBackground, DrawEye));
    sbtVision->SetVisible(Value);
    if (!Value && FVision)
        ShowVision(std::nullopt);
}

void TfrmVantixDialog::sbtVisionClick(TObject*)
{
    // Normal vision, then each deficiency in turn, then normal again.
    if (!FVision)
        ShowVision(Deficiencies.front());
    else if (*FVision == Deficiencies.back())
        ShowVision(std::nullopt);
    else
        ShowVision(Deficiencies[static_cast<size_t>(*FVision) + 1]);
}

void TfrmVantixDialog::ShowVision(std::optional<TDeficiency> Deficiency)
{
    FVision = Deficiency;
    Platform::TColorFilter filter;
    if (Deficiency)
        filter = [d = *Deficiency](TColor Color) { return SimulateColor(Color, d); };
    pnlColor->SetColorFilter(filter);
    pnlReferenceColor->SetColorFilter(filter);
    sbtVision->SetHint(Deficiency ? std::string("Seen with ") + DeficiencyName(*Deficiency)
                                  : std::string("Seen with normal colour vision"));
}

// The colour as text on the clipboard.

void TfrmVantixDialog::SetClipboardColors(bool Value)
{
    if (Value && !FCopyKey) {
        FCopyKey = new Platform::TKeyShortcut(this, *this, Platform::scCtrl | 'C');
        FCopyKey->OnExecute = [this](TObject*) {
            Platform::Clipboard()->SetAsText(ColorToHTML(pnlColor->Color()));
        };
        FPasteKey = new Platform::TKeyShortcut(this, *this, Platform::scCtrl | 'V');
        FPasteKey->OnExecute = [this](TObject*) { PasteColor(); };
    }
    if (!Value && FCopyKey) {
        delete FCopyKey;
        delete FPasteKey;
        FCopyKey = FPasteKey = nullptr;
    }
}

void TfrmVantixDialog::PasteColor()
{
    TColor color = 0;
    try {
        color = CSSToColor(Platform::Clipboard()->AsText());
    } catch (const Rtl::EConvertError&) {
        Platform::MessageBeep(0);
        return;
    }
    TakeColor(color);
}

}  // namespace Dialog
