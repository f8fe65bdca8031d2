// The CMYK page: four ink bars; its cyan, magenta and yellow bars share
// the painters of the CMY page, and its black bar runs from white to black.

#include <cstdint>

#include "dialog/DialogForm.h"
#include "platform/Edit.h"
#include "platform/PaintBox.h"
#include "platform/TrackBar.h"

namespace Dialog {

using Platform::TPaintBox;

void TfrmVantixDialog::pntKBlackPaint(TObject* Sender)
{
    TPaintBox& box = PaintBoxOf(Sender);
    const int32_t w = Columns(box);
    // The level counts from the right edge, so the bar darkens to the right,
    // as the black percentage grows: 255 at column 0, 1 at the last of 237.
    for (int32_t x = 0; x < w; ++x)
        DrawColumn(box, x, Colors::MakeGrayColor(*BarLevel(w - x, 255, w)));
}

void TfrmVantixDialog::pntCMYKMouseDown(TObject* Sender, Platform::TMouseButton,
                                        Platform::TShiftState, int X, int)
{
    const TPaintBox& box = PaintBoxOf(Sender);
    const auto level = BarLevel(X, 100, box.Width());
    if (!level)
        return;
    Platform::TTrackBar* bar = box.Tag() == 1   ? trbKCyan
                               : box.Tag() == 2 ? trbKMagenta
                               : box.Tag() == 3 ? trbKYellow
                                                : trbKBlack;
    bar->SetPosition(*level);
    bar->SetFocus();
    UpdateCMYKUpDown();
    UpdateColor();
}

void TfrmVantixDialog::trbCMYKChange(TObject*) { UpdateCMYKUpDown(); }

void TfrmVantixDialog::UpdateCMYKUpDown()
{
    udnKCyan->SetPosition(trbKCyan->Position());
    edtKCyan->Update();
    udnKMagenta->SetPosition(trbKMagenta->Position());
    edtKMagenta->Update();
    udnKYellow->SetPosition(trbKYellow->Position());
    edtKYellow->Update();
    udnKBlack->SetPosition(trbKBlack->Position());
    edtKBlack->Update();
}

}  // namespace Dialog
