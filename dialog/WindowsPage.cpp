// The Windows page: the 25 system colours by their descriptions.
// The form description binds these handlers; until the page is built they
// leave it as the description made it.

#include "dialog/DialogForm.h"

namespace Dialog {

void TfrmVantixDialog::lsbWindowsDrawItem(Platform::TWinControl*, int, Platform::TRect,
                                          Platform::TOwnerDrawState)
{
}

void TfrmVantixDialog::lsbWindowsClick(TObject*) {}

void TfrmVantixDialog::UpdateSysColors() {}

void TfrmVantixDialog::WMSysColorChange(Platform::TMessage&)
{
    UpdateSysColors();
    // The selected entry's colour may have changed with the desktop's.
    UpdateColor();
}

}  // namespace Dialog
