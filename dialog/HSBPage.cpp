// The HSB page: hue, saturation and brightness bars.
// The form description binds these handlers; until the page is built they
// leave it as the description made it.

#include "dialog/DialogForm.h"

namespace Dialog {

void TfrmVantixDialog::pntHuePaint(TObject*) {}

void TfrmVantixDialog::pntSaturationPaint(TObject*) {}

void TfrmVantixDialog::pntBrightnessPaint(TObject*) {}

void TfrmVantixDialog::pntHueMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState, int,
                                       int)
{
}

void TfrmVantixDialog::pntSaturationMouseDown(TObject*, Platform::TMouseButton,
                                              Platform::TShiftState, int, int)
{
}

void TfrmVantixDialog::pntBrightnessMouseDown(TObject*, Platform::TMouseButton,
                                              Platform::TShiftState, int, int)
{
}

void TfrmVantixDialog::trbHueChange(TObject*) {}

void TfrmVantixDialog::trbSaturationChange(TObject*) {}

void TfrmVantixDialog::trbBrightnessChange(TObject*) {}

void TfrmVantixDialog::UpdateHSBUpDown() {}

void TfrmVantixDialog::UpdateSaturation() {}

void TfrmVantixDialog::UpdateBrightness() {}

}  // namespace Dialog
