// The HSB page: a fixed hue spectrum, and the saturation and brightness
// bars that show the current hue (and saturation) and are drawn straight
// onto their canvas whenever those change.

#include <cstdint>

#include "dialog/DialogForm.h"
#include "platform/Edit.h"
#include "platform/PaintBox.h"
#include "platform/TrackBar.h"

namespace Dialog {

using namespace Colors;

namespace {

// The hue range's maximum: the divisor of the hue bands and of a press.
constexpr int32_t HueMax = 359;

}  // namespace

void TfrmVantixDialog::pntHuePaint(TObject*)
{
    Platform::TCanvas& canvas = pntHue->Canvas();
    const int32_t w = Columns(*pntHue);
    const int32_t h = pntHue->Height();
    // Band i starts at i * W div 359, the truncating scale of a press: hues
    // 0 to 358 fill the width and the band of 359 begins at W, outside.
    const auto edge = [w](int32_t i) { return *BarLevel(i, w, HueMax); };
    for (int32_t i = 0; i <= HueMax; ++i) {
        canvas.Brush().SetColor(HueToColor(i));
        canvas.FillColumns(Platform::Rect(edge(i), 0, edge(i + 1), h));
    }
}

// A paint draws the whole bar, whatever it was drawn from before.
void TfrmVantixDialog::pntSaturationPaint(TObject*)
{
    FSaturationDrawn.reset();
    UpdateSaturation();
}

void TfrmVantixDialog::pntBrightnessPaint(TObject*)
{
    FBrightnessDrawn.reset();
    UpdateBrightness();
}

void TfrmVantixDialog::UpdateSaturation()
{
    // A bar whose paint is still to come is drawn by that paint.
    if (ActiveTag() != Ordinal(TDialogPage::pageHSB) || pntSaturation->AwaitsPaint())
        return;
    const int32_t w = Columns(*pntSaturation);
    const double hue = trbHue->Position();
    const TBarDrawn drawn{w, pntSaturation->Height(), hue, 0};
    if (FSaturationDrawn == drawn)
        return;
    FSaturationDrawn = drawn;
    for (int32_t x = 0; x < w; ++x) {
        const double saturation = *BarLevel(x, 100, w);
        DrawColumn(*pntSaturation, x, HSBToColor(MakeHSB(hue, saturation, 100)));
    }
}

void TfrmVantixDialog::UpdateBrightness()
{
    if (ActiveTag() != Ordinal(TDialogPage::pageHSB) || pntBrightness->AwaitsPaint())
        return;
    const int32_t w = Columns(*pntBrightness);
    const double hue = trbHue->Position();
    const double saturation = trbSaturation->Position();
    const TBarDrawn drawn{w, pntBrightness->Height(), hue, saturation};
    if (FBrightnessDrawn == drawn)
        return;
    FBrightnessDrawn = drawn;
    for (int32_t x = 0; x < w; ++x) {
        const double brightness = *BarLevel(x, 100, w);
        DrawColumn(*pntBrightness, x, HSBToColor(MakeHSB(hue, saturation, brightness)));
    }
}

void TfrmVantixDialog::UpdateHSBUpDown()
{
    udnHue->SetPosition(trbHue->Position());
    edtHue->Update();
    udnSaturation->SetPosition(trbSaturation->Position());
    edtSaturation->Update();
    udnBrightness->SetPosition(trbBrightness->Position());
    edtBrightness->Update();
}

void TfrmVantixDialog::trbHueChange(TObject*)
{
    UpdateHSBUpDown();
    UpdateSaturation();
    UpdateBrightness();
    UpdateColor();
}

void TfrmVantixDialog::trbSaturationChange(TObject*)
{
    UpdateHSBUpDown();
    UpdateBrightness();
    UpdateColor();
}

void TfrmVantixDialog::trbBrightnessChange(TObject*)
{
    UpdateHSBUpDown();
    UpdateColor();
}

// A press sets the channel from X alone, for any button; the track bar
// takes the focus so that the arrow keys go on from there.

void TfrmVantixDialog::pntHueMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState,
                                       int X, int)
{
    const auto level = BarLevel(X, HueMax, pntHue->Width());
    if (!level)
        return;
    trbHue->SetPosition(*level);
    trbHue->SetFocus();
    UpdateHSBUpDown();
    UpdateSaturation();
    UpdateBrightness();
    UpdateColor();
}

// Saturation and brightness cut the width into 101 parts, so that the
// rightmost part gives 100.

void TfrmVantixDialog::pntSaturationMouseDown(TObject*, Platform::TMouseButton,
                                              Platform::TShiftState, int X, int)
{
    const auto level = BarLevel(X, 101, pntSaturation->Width());
    if (!level)
        return;
    trbSaturation->SetPosition(*level);
    trbSaturation->SetFocus();
    UpdateHSBUpDown();
    UpdateBrightness();
    UpdateColor();
}

void TfrmVantixDialog::pntBrightnessMouseDown(TObject*, Platform::TMouseButton,
                                              Platform::TShiftState, int X, int)
{
    const auto level = BarLevel(X, 101, pntBrightness->Width());
    if (!level)
        return;
    trbBrightness->SetPosition(*level);
    trbBrightness->SetFocus();
    UpdateHSBUpDown();
    UpdateColor();
}

}  // namespace Dialog
