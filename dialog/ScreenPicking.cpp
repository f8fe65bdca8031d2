// The screen picker: a button that takes a colour from anywhere on the
// screen. While the pointer moves only the current-colour swatch follows
// it; a taken colour becomes current as a cell's does, and a cancelled pick
// leaves the swatch, the page and the component as they were.

#include "dialog/DialogForm.h"
#include "platform/DrawnGlyph.h"
#include "platform/Panel.h"
#include "platform/ScreenPicker.h"
#include "platform/SpeedButton.h"

namespace Dialog {

using namespace Colors;
using Platform::TCanvas;

namespace {

void Line(TCanvas& Canvas, int X1, int Y1, int X2, int Y2)
{
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

// An eyedropper from the tip at the bottom left to the bulb at the top
// right: a white tube outlined in black, a collar and a black bulb.
void DrawEyedropper(TCanvas& Canvas)
{
    Canvas.Pen().SetColor(Platform::clBlack);
    Canvas.Brush().SetColor(Platform::clBlack);
    // The bulb, a disc of five rows, and the neck below it.
    Canvas.FillRect(Platform::Rect(11, 1, 14, 6));
    Canvas.FillRect(Platform::Rect(10, 2, 15, 5));
    Line(Canvas, 11, 5, 8, 8);
    Line(Canvas, 10, 5, 7, 8);
    // The collar across the tube.
    Line(Canvas, 6, 5, 11, 10);
    Line(Canvas, 7, 5, 11, 9);
    // The tube's edges, then its inside.
    Line(Canvas, 6, 8, 1, 13);
    Line(Canvas, 8, 8, 3, 13);
    Canvas.Pen().SetColor(Platform::clWhite);
    Line(Canvas, 7, 8, 2, 13);
    // The tip.
    Canvas.Pen().SetColor(Platform::clBlack);
    Line(Canvas, 3, 13, 2, 13);
    Line(Canvas, 2, 13, 0, 15);
}

}  // namespace

void TfrmVantixDialog::SetScreenPicker(bool Value)
{
    if (Value && !FScreenPicker) {
        FScreenPicker = new Platform::TScreenPicker(this);
        FScreenPicker->OnPreview = [this](TObject* Sender, TColor Color) {
            ScreenPickerPreview(Sender, Color);
        };
        FScreenPicker->OnPick = [this](TObject* Sender, TColor Color) {
            ScreenPickerPick(Sender, Color);
        };
        FScreenPicker->OnCancel = [this](TObject* Sender) { ScreenPickerCancel(Sender); };
        sbtScreenPicker->SetGlyphData(Platform::DrawGlyph(16, 16, GlyphBackground, DrawEyedropper));
        const std::string& reason = FScreenPicker->Unavailable();
        if (!reason.empty()) {
            sbtScreenPicker->SetEnabled(false);
            sbtScreenPicker->SetHint(reason);
        }
    }
    if (!Value && FScreenPicker)
        FScreenPicker->Cancel();
    sbtScreenPicker->SetVisible(Value);
}

void TfrmVantixDialog::sbtScreenPickerClick(TObject*)
{
    if (FScreenPicker)
        FScreenPicker->Start();
}

void TfrmVantixDialog::ScreenPickerPreview(TObject*, TColor Color)
{
    // The swatch alone: the page and the component keep the current colour
    // until a colour is taken.
    pnlColor->SetColor(Color);
    pnlColor->Update();
}

void TfrmVantixDialog::ScreenPickerPick(TObject*, TColor Color) { TakeColor(Color); }

void TfrmVantixDialog::ScreenPickerCancel(TObject*)
{
    pnlColor->SetColor(RGBToColor(FRGB));
    pnlColor->Update();
}

}  // namespace Dialog
