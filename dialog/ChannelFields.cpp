// The numeric fields of the channel pages: an edit with its up-down beside
// each track bar. The track bar holds the channel; the field shows it and
// sets it from typed text. The chains of handlers end because a track bar
// raises OnChange only on a real change and an up-down rewrites its edit
// only when the text differs.

#include <string>

#include "dialog/DialogForm.h"
#include "platform/Edit.h"
#include "platform/System.h"
#include "platform/TrackBar.h"
#include "rtl/Exception.h"
#include "rtl/Text.h"

namespace Dialog {

using Platform::TEdit;
using Platform::TTrackBar;

namespace {

// The number a field's text denotes, or 0 for text that is no decimal
// integer: the empty text, a pasted word, a number beyond 32 bits.
int32_t FieldNumber(const std::string& text)
{
    // StrToInt reads "$" hexadecimal too; a field takes decimal only.
    if (text.starts_with('$'))
        return 0;
    try {
        return Rtl::StrToInt(text);
    } catch (const Rtl::EConvertError&) {
        return 0;
    }
}

// The track bar holds a number beyond its range at the nearest bound.
void TextToBar(const TEdit& edit, TTrackBar& bar) { bar.SetPosition(FieldNumber(edit.Text())); }

// Whatever the user left in the field becomes the track bar's number.
void BarToText(TEdit& edit, const TTrackBar& bar) { edit.SetText(Rtl::IntToStr(bar.Position())); }

}  // namespace

void TfrmVantixDialog::edtPress(TObject*, char& Key)
{
    if (Key == '\b' || (Key >= '0' && Key <= '9'))
        return;
    Key = 0;
    Platform::MessageBeep(0);
}

void TfrmVantixDialog::udnClick(TObject* Sender, Platform::TUDBtnType)
{
    // So that the next digits typed replace the value.
    const auto* upDown = dynamic_cast<const Platform::TUpDown*>(Sender);
    TEdit* edit = upDown ? upDown->Associate() : nullptr;
    if (!edit)
        return;
    edit->SetFocus();
    edit->SelectAll();
}

// Hue: the saturation and brightness bars show the hue.

void TfrmVantixDialog::edtHueChange(TObject*)
{
    TextToBar(*edtHue, *trbHue);
    UpdateSaturation();
    UpdateBrightness();
    UpdateColor();
}

void TfrmVantixDialog::edtHueExit(TObject*) { BarToText(*edtHue, *trbHue); }

void TfrmVantixDialog::udnHueChanging(TObject*, bool&)
{
    trbHue->SetPosition(udnHue->Position());
    UpdateSaturation();
    UpdateBrightness();
    UpdateColor();
}

// Saturation: the brightness bar shows it.

void TfrmVantixDialog::edtSaturationChange(TObject*)
{
    TextToBar(*edtSaturation, *trbSaturation);
    UpdateBrightness();
    UpdateColor();
}

void TfrmVantixDialog::edtSaturationExit(TObject*) { BarToText(*edtSaturation, *trbSaturation); }

void TfrmVantixDialog::udnSaturationChanging(TObject*, bool&)
{
    trbSaturation->SetPosition(udnSaturation->Position());
    UpdateBrightness();
    UpdateColor();
}

// The other twelve channels: no bar of their page depends on them.

void TfrmVantixDialog::edtBrightnessChange(TObject*)
{
    TextToBar(*edtBrightness, *trbBrightness);
    UpdateColor();
}

void TfrmVantixDialog::edtBrightnessExit(TObject*) { BarToText(*edtBrightness, *trbBrightness); }

void TfrmVantixDialog::udnBrightnessChanging(TObject*, bool&)
{
    trbBrightness->SetPosition(udnBrightness->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtRedChange(TObject*)
{
    TextToBar(*edtRed, *trbRed);
    UpdateColor();
}

void TfrmVantixDialog::edtRedExit(TObject*) { BarToText(*edtRed, *trbRed); }

void TfrmVantixDialog::udnRedChanging(TObject*, bool&)
{
    trbRed->SetPosition(udnRed->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtGreenChange(TObject*)
{
    TextToBar(*edtGreen, *trbGreen);
    UpdateColor();
}

void TfrmVantixDialog::edtGreenExit(TObject*) { BarToText(*edtGreen, *trbGreen); }

void TfrmVantixDialog::udnGreenChanging(TObject*, bool&)
{
    trbGreen->SetPosition(udnGreen->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtBlueChange(TObject*)
{
    TextToBar(*edtBlue, *trbBlue);
    UpdateColor();
}

void TfrmVantixDialog::edtBlueExit(TObject*) { BarToText(*edtBlue, *trbBlue); }

void TfrmVantixDialog::udnBlueChanging(TObject*, bool&)
{
    trbBlue->SetPosition(udnBlue->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtCyanChange(TObject*)
{
    TextToBar(*edtCyan, *trbCyan);
    UpdateColor();
}

void TfrmVantixDialog::edtCyanExit(TObject*) { BarToText(*edtCyan, *trbCyan); }

void TfrmVantixDialog::udnCyanChanging(TObject*, bool&)
{
    trbCyan->SetPosition(udnCyan->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtMagentaChange(TObject*)
{
    TextToBar(*edtMagenta, *trbMagenta);
    UpdateColor();
}

void TfrmVantixDialog::edtMagentaExit(TObject*) { BarToText(*edtMagenta, *trbMagenta); }

void TfrmVantixDialog::udnMagentaChanging(TObject*, bool&)
{
    trbMagenta->SetPosition(udnMagenta->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtYellowChange(TObject*)
{
    TextToBar(*edtYellow, *trbYellow);
    UpdateColor();
}

void TfrmVantixDialog::edtYellowExit(TObject*) { BarToText(*edtYellow, *trbYellow); }

void TfrmVantixDialog::udnYellowChanging(TObject*, bool&)
{
    trbYellow->SetPosition(udnYellow->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtKCyanChange(TObject*)
{
    TextToBar(*edtKCyan, *trbKCyan);
    UpdateColor();
}

void TfrmVantixDialog::edtKCyanExit(TObject*) { BarToText(*edtKCyan, *trbKCyan); }

void TfrmVantixDialog::udnKCyanChanging(TObject*, bool&)
{
    trbKCyan->SetPosition(udnKCyan->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtKMagentaChange(TObject*)
{
    TextToBar(*edtKMagenta, *trbKMagenta);
    UpdateColor();
}

void TfrmVantixDialog::edtKMagentaExit(TObject*) { BarToText(*edtKMagenta, *trbKMagenta); }

void TfrmVantixDialog::udnKMagentaChanging(TObject*, bool&)
{
    trbKMagenta->SetPosition(udnKMagenta->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtKYellowChange(TObject*)
{
    TextToBar(*edtKYellow, *trbKYellow);
    UpdateColor();
}

void TfrmVantixDialog::edtKYellowExit(TObject*) { BarToText(*edtKYellow, *trbKYellow); }

void TfrmVantixDialog::udnKYellowChanging(TObject*, bool&)
{
    trbKYellow->SetPosition(udnKYellow->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtKBlackChange(TObject*)
{
    TextToBar(*edtKBlack, *trbKBlack);
    UpdateColor();
}

void TfrmVantixDialog::edtKBlackExit(TObject*) { BarToText(*edtKBlack, *trbKBlack); }

void TfrmVantixDialog::udnKBlackChanging(TObject*, bool&)
{
    trbKBlack->SetPosition(udnKBlack->Position());
    UpdateColor();
}

void TfrmVantixDialog::edtGrayChange(TObject*)
{
    TextToBar(*edtGray, *trbGray);
    UpdateColor();
}

void TfrmVantixDialog::edtGrayExit(TObject*) { BarToText(*edtGray, *trbGray); }

void TfrmVantixDialog::udnGrayChanging(TObject*, bool&)
{
    trbGray->SetPosition(udnGray->Position());
    UpdateColor();
}

}  // namespace Dialog
