// The RGB, CMY and Gray pages: one fixed gradient bar and one track bar per
// channel. A moved track bar only refreshes the fields; the colour follows
// through the fields' change handlers.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "dialog/DialogForm.h"
#include "platform/Edit.h"
#include "platform/PaintBox.h"
#include "platform/TrackBar.h"
#include "rtl/Exception.h"

namespace Dialog {

using namespace Colors;
using Platform::TPaintBox;

namespace {

// The pixel levels of these bars: column x shows x * 255 div W.
constexpr int32_t LevelMax = 255;

TColor RGB(double red, double green, double blue) { return RGBToColor(TRGB{red, green, blue}); }

// Color with every channel scaled by Value / 255, rounded: level Value of
// the gradient from black to Color.
TColor ScaleColor(TColor Color, int32_t Value)
{
    const TRGB c = ColorToRGB(Color);
    return RGB(Value * c.Red / 255, Value * c.Green / 255, Value * c.Blue / 255);
}

}  // namespace

std::optional<int32_t> TfrmVantixDialog::BarLevel(int32_t X, int32_t Scale, int32_t Width)
{
    if (Width <= 0)
        return std::nullopt;
    // 64 bits: no product of two 32-bit values overflows, and the quotient
    // of a press far outside a bar is held at the 32-bit bounds.
    const int64_t level = int64_t{X} * Scale / Width;
    return static_cast<int32_t>(std::clamp<int64_t>(level, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t TfrmVantixDialog::Columns(TPaintBox& Box) { return Box.Canvas().DevicePixels(Box.Width()); }

void TfrmVantixDialog::DrawColumn(TPaintBox& Box, int32_t X, TColor Color)
{
    // At a pixel ratio of 1 the pixels of the vertical line from (X, 0) to
    // (X, Height).
    Platform::TCanvas& canvas = Box.Canvas();
    canvas.Brush().SetColor(Color);
    canvas.FillColumns(Platform::Rect(X, 0, X + 1, Box.Height()));
}

TPaintBox& TfrmVantixDialog::PaintBoxOf(TObject* Sender)
{
    auto* box = dynamic_cast<TPaintBox*>(Sender);
    if (!box)
        throw Rtl::Exception("Invalid class typecast");
    return *box;
}

// Every bar: column x at level x * 255 div W, so a bar of width 237 shows
// 0 to 253 and the level of a column is what a press on it sets. On a
// high-density screen x and W count device columns: the first device column
// of a pixel has the level a press on the pixel sets.

void TfrmVantixDialog::pntRGBPaint(TObject* Sender)
{
    TPaintBox& box = PaintBoxOf(Sender);
    const int32_t w = Columns(box);
    for (int32_t x = 0; x < w; ++x)
        DrawColumn(box, x, ScaleColor(box.Color(), *BarLevel(x, LevelMax, w)));
}

void TfrmVantixDialog::pntCyanPaint(TObject* Sender)
{
    TPaintBox& box = PaintBoxOf(Sender);
    const int32_t w = Columns(box);
    for (int32_t x = 0; x < w; ++x)
        DrawColumn(box, x, RGB(LevelMax - *BarLevel(x, LevelMax, w), 255, 255));
}

void TfrmVantixDialog::pntMagentaPaint(TObject* Sender)
{
    TPaintBox& box = PaintBoxOf(Sender);
    const int32_t w = Columns(box);
    for (int32_t x = 0; x < w; ++x)
        DrawColumn(box, x, RGB(255, LevelMax - *BarLevel(x, LevelMax, w), 255));
}

void TfrmVantixDialog::pntYellowPaint(TObject* Sender)
{
    TPaintBox& box = PaintBoxOf(Sender);
    const int32_t w = Columns(box);
    for (int32_t x = 0; x < w; ++x)
        DrawColumn(box, x, RGB(255, 255, LevelMax - *BarLevel(x, LevelMax, w)));
}

void TfrmVantixDialog::pntGrayPaint(TObject* Sender)
{
    TPaintBox& box = PaintBoxOf(Sender);
    const int32_t w = Columns(box);
    for (int32_t x = 0; x < w; ++x)
        DrawColumn(box, x, MakeGrayColor(*BarLevel(x, LevelMax, w)));
}

// A press sets the level of the pressed column, for any button; the track
// bar takes the focus so that the arrow keys go on from there.

void TfrmVantixDialog::pntRGBMouseDown(TObject* Sender, Platform::TMouseButton,
                                       Platform::TShiftState, int X, int)
{
    const TPaintBox& box = PaintBoxOf(Sender);
    const auto level = BarLevel(X, LevelMax, box.Width());
    if (!level)
        return;
    Platform::TTrackBar* bar = box.Tag() == 1 ? trbRed : box.Tag() == 2 ? trbGreen : trbBlue;
    bar->SetPosition(*level);
    bar->SetFocus();
    UpdateRGBUpDown();
    UpdateColor();
}

void TfrmVantixDialog::pntCMYMouseDown(TObject* Sender, Platform::TMouseButton,
                                       Platform::TShiftState, int X, int)
{
    const TPaintBox& box = PaintBoxOf(Sender);
    const auto level = BarLevel(X, LevelMax, box.Width());
    if (!level)
        return;
    Platform::TTrackBar* bar = box.Tag() == 1 ? trbCyan : box.Tag() == 2 ? trbMagenta : trbYellow;
    bar->SetPosition(*level);
    bar->SetFocus();
    UpdateCMYUpDown();
    UpdateColor();
}

void TfrmVantixDialog::pntGrayMouseDown(TObject* Sender, Platform::TMouseButton,
                                        Platform::TShiftState, int X, int)
{
    // Always the gray bar, whatever the box's Tag says.
    const auto level = BarLevel(X, LevelMax, PaintBoxOf(Sender).Width());
    if (!level)
        return;
    trbGray->SetPosition(*level);
    trbGray->SetFocus();
    UpdateGrayUpDown();
    UpdateColor();
}

void TfrmVantixDialog::trbRGBChange(TObject*) { UpdateRGBUpDown(); }

void TfrmVantixDialog::trbCMYChange(TObject*) { UpdateCMYUpDown(); }

void TfrmVantixDialog::trbGrayChange(TObject*) { UpdateGrayUpDown(); }

// Each field shows its track bar, repainted at once so that the numbers
// follow a drag; a field whose text already matches stays as it is.

void TfrmVantixDialog::UpdateRGBUpDown()
{
    udnRed->SetPosition(trbRed->Position());
    edtRed->Update();
    udnGreen->SetPosition(trbGreen->Position());
    edtGreen->Update();
    udnBlue->SetPosition(trbBlue->Position());
    edtBlue->Update();
}

void TfrmVantixDialog::UpdateCMYUpDown()
{
    udnCyan->SetPosition(trbCyan->Position());
    edtCyan->Update();
    udnMagenta->SetPosition(trbMagenta->Position());
    edtMagenta->Update();
    udnYellow->SetPosition(trbYellow->Position());
    edtYellow->Update();
}

void TfrmVantixDialog::UpdateGrayUpDown()
{
    udnGray->SetPosition(trbGray->Position());
    edtGray->Update();
}

}  // namespace Dialog
