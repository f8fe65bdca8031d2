// The VGA and Internet pages: 16 colour panels, and a grid of 216 colours
// with the two rounding buttons.

#include <cmath>
#include <cstdint>
#include <string>

#include "dialog/DialogForm.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "rtl/Exception.h"

namespace Dialog {

using namespace Colors;
using Platform::TPoint;
using Platform::TRect;

namespace {

constexpr int InternetColumns = 18;
constexpr int InternetRows = 12;
// The largest ColorDistance: every channel 255 away at full weight.
constexpr double MaxColorDistance = 765;

// Edge i of Count cells across Extent pixels; the last pixel is the frame.
// Wide, so that no extent overflows.
int CellEdge(int Extent, int i, int Count)
{
    return static_cast<int>((int64_t{Extent} - 1) * i / Count);
}

// The cell whose edge is the last one at or before Pos; the last cell when
// no edge lies beyond it.
int CellAt(int Extent, int Pos, int Count)
{
    for (int i = 0; i < Count; ++i) {
        if (CellEdge(Extent, i, Count) > Pos)
            return i - 1;
    }
    return Count - 1;
}

// How far Color lies from Target, each channel's difference weighted by the
// target's own value in it: a channel that is 0 in the target does not count.
double ColorDistance(TColor Color, const TRGB& Target)
{
    const TRGB c = ColorToRGB(Color);
    return std::abs(c.Red - Target.Red) * Target.Red / 255 +
           std::abs(c.Green - Target.Green) * Target.Green / 255 +
           std::abs(c.Blue - Target.Blue) * Target.Blue / 255;
}

}  // namespace

void TfrmVantixDialog::pnlVGAClick(TObject* Sender)
{
    auto* clicked = dynamic_cast<Platform::TPanel*>(Sender);
    if (!clicked)
        throw Rtl::Exception("pnlVGAClick needs a VGA panel as its sender");
    for (Platform::TPanel* panel : FVGAPanels)
        panel->SetCaption(std::string());
    clicked->SetCaption(Marker);
    UpdateColor();
}

TColor TfrmVantixDialog::GetInternetColor(int Column, int Row)
{
    const int red = 51 * (2 * (Column / 6) + Row / 6);
    const int green = 51 * (Column % 6);
    const int blue = 51 * (Row % 6);
    return static_cast<TColor>(red | green << 8 | blue << 16);
}

TPoint TfrmVantixDialog::InternetCellOf(const TRGB& Value)
{
    for (int r = 0; r < InternetRows; ++r) {
        for (int c = 0; c < InternetColumns; ++c) {
            if (RGBEqual(ColorToRGB(GetInternetColor(c, r)), Value))
                return {c, r};
        }
    }
    return NoInternetCell;
}

void TfrmVantixDialog::UpdateInternet()
{
    // A grid whose paint is still to come is drawn by that paint.
    if (pntInternet->AwaitsPaint())
        return;
    Platform::TCanvas& canvas = pntInternet->Canvas();
    const int w = pntInternet->Width();
    const int h = pntInternet->Height();
    // The same pixels as the frame Rectangle(-1, -1, w, h) drawn hollow and
    // then one Rectangle per cell outlined in the pen, in a fifth of the
    // calls: the cells tile the box up to its last column and row, which
    // are the frame's, so every pixel outside the cells' insides is the
    // pen's. One fill in the pen colour and one fill inside each outline
    // give them all.
    canvas.Brush().SetColor(canvas.Pen().Color());
    canvas.FillRect({0, 0, w, h});
    for (int r = 0; r < InternetRows; ++r) {
        for (int c = 0; c < InternetColumns; ++c) {
            TRect cell{CellEdge(w, c, InternetColumns), CellEdge(h, r, InternetRows),
                       CellEdge(w, c + 1, InternetColumns), CellEdge(h, r + 1, InternetRows)};
            canvas.Brush().SetColor(GetInternetColor(c, r));
            canvas.FillRect({cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1});
            if (FInternetCell != TPoint{c, r})
                continue;
            const TRGB fill = ColorToRGB(canvas.Brush().Color());
            // Blue counts a quarter: the mark is black on the light cells.
            canvas.Font().SetColor(fill.Red + fill.Green + fill.Blue / 4 > 192 ? 0 : 0xFFFFFF);
            Platform::SetBkMode(canvas.Handle(), Platform::TRANSPARENT);
            Platform::DrawTextA(
                canvas.Handle(), Marker.c_str(), 1, &cell,
                Platform::DT_SINGLELINE | Platform::DT_VCENTER | Platform::DT_CENTER);
        }
    }
    // The frame is looked up once the description is read.
    if (FInternetFrame && FInternetFrame->Focused())
        DrawInternetFocus();
}

void TfrmVantixDialog::DrawInternetFocus()
{
    Platform::TCanvas& canvas = pntInternet->Canvas();
    const int w = pntInternet->Width();
    const int h = pntInternet->Height();
    const int c = FInternetFocus.X;
    const int r = FInternetFocus.Y;
    const TRect cell{CellEdge(w, c, InternetColumns), CellEdge(h, r, InternetRows),
                     CellEdge(w, c + 1, InternetColumns), CellEdge(h, r + 1, InternetRows)};
    // White inside the cell's black outline, then black: it shows on any
    // colour.
    const TColor pen = canvas.Pen().Color();
    canvas.Brush().SetStyle(Platform::TBrushStyle::bsClear);
    canvas.Pen().SetColor(Platform::clWhite);
    canvas.Rectangle(cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1);
    canvas.Pen().SetColor(Platform::clBlack);
    canvas.Rectangle(cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2);
    canvas.Pen().SetColor(pen);
}

void TfrmVantixDialog::pntInternetPaint(TObject*) { UpdateInternet(); }

void TfrmVantixDialog::pntInternetMouseDown(TObject*, Platform::TMouseButton, Platform::TShiftState,
                                            int X, int Y)
{
    FInternetCell = {CellAt(pntInternet->Width(), X, InternetColumns),
                     CellAt(pntInternet->Height(), Y, InternetRows)};
    UpdateInternet();
    UpdateColor();
}

void TfrmVantixDialog::RoundToInternet(const TRGB& Target)
{
    double best = MaxColorDistance;
    TPoint bestCell = NoInternetCell;
    // Strictly less: of equally near cells the first in row-major order wins.
    for (int r = 0; r < InternetRows; ++r) {
        for (int c = 0; c < InternetColumns; ++c) {
            const double d = ColorDistance(GetInternetColor(c, r), Target);
            if (d < best) {
                best = d;
                bestCell = {c, r};
            }
        }
    }
    SetRGB(ColorToRGB(GetInternetColor(bestCell.X, bestCell.Y)));
}

void TfrmVantixDialog::sbtRoundClick(TObject*) { RoundToInternet(FRGB); }

void TfrmVantixDialog::sbtRoundGrayClick(TObject*)
{
    // The gray of the same HSB brightness.
    const THSB h = RGBToHSB(FRGB);
    RoundToInternet(HSBToRGB(MakeHSB(h.Hue, 0, h.Brightness)));
}

}  // namespace Dialog
