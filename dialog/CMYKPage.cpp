// The CMYK page: four ink bars; its cyan, magenta and yellow bars share
// the painters of the CMY page.
// The form description binds these handlers; until the page is built they
// leave it as the description made it.

#include "dialog/DialogForm.h"

namespace Dialog {

void TfrmVantixDialog::pntKBlackPaint(TObject*) {}

void TfrmVantixDialog::pntCMYKMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState,
                                        int, int)
{
}

void TfrmVantixDialog::trbCMYKChange(TObject*) {}

void TfrmVantixDialog::UpdateCMYKUpDown() {}

}  // namespace Dialog
