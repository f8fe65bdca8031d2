// The numeric fields of the channel pages: an edit with its up-down beside
// each track bar.
// The form description binds these handlers; until the page is built they
// leave it as the description made it.

#include "dialog/DialogForm.h"

namespace Dialog {

void TfrmVantixDialog::edtPress(TObject*, char&) {}

void TfrmVantixDialog::udnClick(TObject*, Platform::TUDBtnType) {}

void TfrmVantixDialog::edtHueChange(TObject*) {}

void TfrmVantixDialog::edtHueExit(TObject*) {}

void TfrmVantixDialog::udnHueChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtSaturationChange(TObject*) {}

void TfrmVantixDialog::edtSaturationExit(TObject*) {}

void TfrmVantixDialog::udnSaturationChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtBrightnessChange(TObject*) {}

void TfrmVantixDialog::edtBrightnessExit(TObject*) {}

void TfrmVantixDialog::udnBrightnessChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtRedChange(TObject*) {}

void TfrmVantixDialog::edtRedExit(TObject*) {}

void TfrmVantixDialog::udnRedChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtGreenChange(TObject*) {}

void TfrmVantixDialog::edtGreenExit(TObject*) {}

void TfrmVantixDialog::udnGreenChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtBlueChange(TObject*) {}

void TfrmVantixDialog::edtBlueExit(TObject*) {}

void TfrmVantixDialog::udnBlueChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtCyanChange(TObject*) {}

void TfrmVantixDialog::edtCyanExit(TObject*) {}

void TfrmVantixDialog::udnCyanChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtMagentaChange(TObject*) {}

void TfrmVantixDialog::edtMagentaExit(TObject*) {}

void TfrmVantixDialog::udnMagentaChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtYellowChange(TObject*) {}

void TfrmVantixDialog::edtYellowExit(TObject*) {}

void TfrmVantixDialog::udnYellowChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtKCyanChange(TObject*) {}

void TfrmVantixDialog::edtKCyanExit(TObject*) {}

void TfrmVantixDialog::udnKCyanChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtKMagentaChange(TObject*) {}

void TfrmVantixDialog::edtKMagentaExit(TObject*) {}

void TfrmVantixDialog::udnKMagentaChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtKYellowChange(TObject*) {}

void TfrmVantixDialog::edtKYellowExit(TObject*) {}

void TfrmVantixDialog::udnKYellowChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtKBlackChange(TObject*) {}

void TfrmVantixDialog::edtKBlackExit(TObject*) {}

void TfrmVantixDialog::udnKBlackChanging(TObject*, bool&) {}

void TfrmVantixDialog::edtGrayChange(TObject*) {}

void TfrmVantixDialog::edtGrayExit(TObject*) {}

void TfrmVantixDialog::udnGrayChanging(TObject*, bool&) {}

}  // namespace Dialog
