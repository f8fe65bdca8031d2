// The names a screen reader announces: each channel row after its label,
// the palettes, the swatches and cells after the colours they hold, the
// Info page's copy buttons after their lines. Captions and hints name the
// rest by themselves.

#include <string>

#include "dialog/DialogForm.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "rtl/Exception.h"
#include "rtl/Text.h"

namespace Dialog {

using Colors::ColorToHTML;
using Platform::TAccessibleRole;
using Platform::TControl;

namespace {

// The 14 channels, in the names of their controls.
constexpr const char* ChannelNames[] = {"Hue",      "Saturation", "Brightness", "Red",    "Green",
                                        "Blue",     "Cyan",       "Magenta",    "Yellow", "KCyan",
                                        "KMagenta", "KYellow",    "KBlack",     "Gray"};

// The Info page's rows: the copy button's suffix and what its line holds.
struct TCopyRow {
    const char* Row;
    const char* Values;
};
constexpr TCopyRow CopyRows[] = {{"HSB", "HSB values"},  {"RGB", "RGB values"},
                                 {"CMY", "CMY values"},  {"CMYK", "CMYK values"},
                                 {"Gray", "gray value"}, {"Contrast", "contrast"}};

}  // namespace

TControl& TfrmVantixDialog::Named(const std::string& Name) const
{
    auto* control = dynamic_cast<TControl*>(FindComponent(Name));
    if (!control)
        throw Rtl::Exception("the form has no control " + Name);
    return *control;
}

void TfrmVantixDialog::NameControls()
{
    for (const char* ch : ChannelNames) {
        const std::string channel(ch);
        const std::string name = Named("lbl" + channel).AccessibleName();
        for (const char* kind : {"edt", "udn", "trb"})
            Named(kind + channel).SetAccessibleName(name);
        Named("pnl" + channel).SetAccessibleName(name + " bar");
        Named("pnt" + channel).SetAccessibleName(name + " bar");
    }
    for (const TCopyRow& row : CopyRows)
        Named(std::string("sbt") + row.Row)
            .SetAccessibleName(std::string("Copy ") + row.Values + " to clipboard");
    const std::pair<const char*, const char*> groups[] = {
        {"pnlVGA", "VGA colours"},
        {"pnlVGADark", "Dark colours"},
        {"pnlVGALight", "Light colours"},
        {"pntInternet", "Internet colours"},
        {"pnlColors", "Swatches"},
        {"pnlCollection", "User colours"},
        {"pnlCollectionTop", "User colours 1 to 16"},
        {"pnlCollectionBottom", "User colours 17 to 32"},
        {"lsbWindows", "System colours"},
    };
    for (const auto& [control, name] : groups)
        Named(control).SetAccessibleName(name);
    for (const char* group : {"pnlVGA", "pnlVGADark", "pnlVGALight", "pnlColors", "pnlCollection",
                              "pnlCollectionTop", "pnlCollectionBottom"})
        Named(group).SetAccessibleRole(TAccessibleRole::arGrouping);
    // By the colour, not by the mark in the caption.
    for (Platform::TPanel* panel : FVGAPanels)
        panel->SetAccessibleName(panel->Hint());
    for (int n = 1; n <= CollectionCellCount; ++n)
        NameCell(n);
    NameSwatches();
    NameInternetFocus();
}

void TfrmVantixDialog::NameInternetFocus()
{
    FInternetFrame->SetAccessibleName(
        "Internet colours, " + ColorToHTML(GetInternetColor(FInternetFocus.X, FInternetFocus.Y)));
}

void TfrmVantixDialog::NameSwatches()
{
    pnlColor->SetAccessibleName("Current colour, " + ColorToHTML(pnlColor->Color()));
    pnlReferenceColor->SetAccessibleName("Reference colour, " +
                                         ColorToHTML(pnlReferenceColor->Color()));
}

void TfrmVantixDialog::NameCell(int Index)
{
    Platform::TPanel& cell = CollectionCell(Index);
    cell.SetAccessibleName("User colour " + Rtl::IntToStr(Index) + ", " +
                           ColorToHTML(cell.Color()));
}

}  // namespace Dialog
