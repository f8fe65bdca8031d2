// The VGA and Internet pages: 16 colour panels, and a grid of 216 colours
// with the two rounding buttons.
// The form description binds these handlers; until the page is built they
// leave it as the description made it.

#include "dialog/DialogForm.h"

namespace Dialog {

void TfrmVantixDialog::pnlVGAClick(TObject*) {}

void TfrmVantixDialog::pntInternetPaint(TObject*) {}

void TfrmVantixDialog::pntInternetMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState,
                                            int, int)
{
}

void TfrmVantixDialog::sbtRoundClick(TObject*) {}

void TfrmVantixDialog::sbtRoundGrayClick(TObject*) {}

void TfrmVantixDialog::UpdateInternet() {}

}  // namespace Dialog
