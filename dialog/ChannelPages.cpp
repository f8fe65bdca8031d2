// The RGB, CMY and Gray pages: one gradient bar and track bar per channel.
// The form description binds these handlers; until the page is built they
// leave it as the description made it.

#include "dialog/DialogForm.h"

namespace Dialog {

void TfrmVantixDialog::pntRGBPaint(TObject*) {}

void TfrmVantixDialog::pntRGBMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState, int,
                                       int)
{
}

void TfrmVantixDialog::trbRGBChange(TObject*) {}

void TfrmVantixDialog::pntCyanPaint(TObject*) {}

void TfrmVantixDialog::pntMagentaPaint(TObject*) {}

void TfrmVantixDialog::pntYellowPaint(TObject*) {}

void TfrmVantixDialog::pntCMYMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState, int,
                                       int)
{
}

void TfrmVantixDialog::trbCMYChange(TObject*) {}

void TfrmVantixDialog::pntGrayPaint(TObject*) {}

void TfrmVantixDialog::pntGrayMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState,
                                        int, int)
{
}

void TfrmVantixDialog::trbGrayChange(TObject*) {}

void TfrmVantixDialog::UpdateRGBUpDown() {}

void TfrmVantixDialog::UpdateCMYUpDown() {}

void TfrmVantixDialog::UpdateGrayUpDown() {}

}  // namespace Dialog
