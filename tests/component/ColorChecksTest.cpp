// The checks a user can turn on beside the colour: its contrast against the
// reference colour on the Info page, the swatches as seen with each
// colour-vision deficiency, and the colour copied and pasted as text. All
// driven through the real widgets of a shown form; off, none of them shows
// or reacts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "colors/Vision.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/QtBridge.h"
#include "platform/SpeedButton.h"

namespace ComponentTest {
namespace {

using namespace Platform;
using PlatformTest::WidgetOf;
using enum TDialogPage;

// The colour drawn in the middle of a control, read from what shows it.
TColor Drawn(const TControl& control)
{
    // The pixel comes from the rendered image, not from the control's Color property, so it shows
    // what a preview really paints.
    const QImage image = PlatformTest::GrabOf(control);
    const QRgb rgb = image.pixel(image.width() / 2, image.height() / 2);
    // QRgb keeps red in the high colour byte and TColor in the low one, so the channels are put
    // together anew and the alpha is left out.
    return static_cast<TColor>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

// The text is returned as UTF-8, which lets it be compared with captions that hold check marks.
std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

// Keys go to the focused control of the active window, where shortcuts work.
void PressOnFocus(const TfrmVantixDialog& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The ASSERT macros leave this helper, not the test that called it: the failure is recorded
    // and the caller's next lines still run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    QWidget* focus = WidgetOf(form)->focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

// Tests set the dialog's options first and call Open afterwards; some then change them again while
// the form is shown, to see it follow.
class ColorChecksTest : public ComponentFixture {
protected:
    void TearDown() override
    {
        // The run ends before the base class takes its fixture down. A test may already have ended
        // its run itself, as the numeric field test does, so this call can come when none is open.
        EndRun();
        ComponentFixture::TearDown();
    }
    // A modeless run on the page, the form returned.
    TfrmVantixDialog& Open(TDialogPage page)
    {
        dialog->SetVisiblePages(TDialogPages{pageVGA, pageInternet, pageHSB, pageRGB, pageCMY,
                                             pageCMYK, pageGray, pageWindows, pageInfo});
        dialog->SetActivePage(page);
        dialog->Show();
        TfrmVantixDialog* form = dialog->GetDialog();
        EXPECT_NE(form, nullptr);
        // Handles the events that showing the form has queued, so that tests find it laid out and
        // painted.
        QApplication::processEvents();
        return *form;
    }
};

TEST_F(ColorChecksTest, OffNothingShowsAndTheKeysDoNothing)
{
    dialog->SetColor(0x3264C8);
    TfrmVantixDialog& form = Open(pageInfo);
    EXPECT_FALSE(Control<TSpeedButton>(form, "sbtContrast").Visible());
    EXPECT_FALSE(Control<TLabel>(form, "lblContrastValue").Visible());
    EXPECT_FALSE(Control<TSpeedButton>(form, "sbtVision").Visible());
    // The text is a valid colour on purpose. If the keys worked while switched off, Ctrl+C would
    // replace it with "#C86432" and Ctrl+V would turn the result red, so both checks below can
    // fail.
    QApplication::clipboard()->setText("#FF0000");
    PressOnFocus(form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "#FF0000");
    PressOnFocus(form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.GetResultColor(), 0x3264C8);
    EXPECT_EQ(Drawn(Control<TPanel>(form, "pnlColor")), 0x3264C8);
}

// Name becomes the end of the test's name, so it may hold letters, digits and underscores only.
// Line is the whole caption, spacing included.
struct TContrastCase {
    std::string Name;
    TColor Current;
    TColor Reference;
    std::string Line;
};

// The parameter comes in through WithParamInterface because the fixture already has testing::Test
// as a base; TestWithParam would bring in a second one.
class ContrastLineTest : public ColorChecksTest,
                         public testing::WithParamInterface<TContrastCase> {};

TEST_P(ContrastLineTest, ShowsTheRatioItsVerdictsAndLc)
{
    const TContrastCase& c = GetParam();
    dialog->SetContrastInfo(true);
    dialog->SetColor(c.Current);
    dialog->SetReferenceColor(c.Reference);
    TfrmVantixDialog& form = Open(pageInfo);
    auto& line = Control<TLabel>(form, "lblContrastValue");
    EXPECT_TRUE(line.Visible());
    EXPECT_EQ(line.Caption(), c.Line);
    // The button must copy the line exactly as shown, marks and spacing included.
    Click(Control<TSpeedButton>(form, "sbtContrast"));
    EXPECT_EQ(ClipboardText(), c.Line);
}

// The ratio is the same both ways round, but Lc is not: the current colour is the text and the
// reference its background, so dark on light is positive, 106, and light on dark negative, -107.9.
// For 0x767676 the luminance is about 0.181, and 1.05 / 0.231 gives 4.54, above the 4.5 for AA and
// below the 7 for AAA.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContrastLineTest,
    testing::Values(TContrastCase{"black_on_white", 0x000000, 0xFFFFFF,
                                  "Contrast 21:1  AA \u2713  AAA \u2713  Lc 106"},
                    TContrastCase{"white_on_black", 0xFFFFFF, 0x000000,
                                  "Contrast 21:1  AA \u2713  AAA \u2713  Lc -107.9"},
                    // The lightest gray that passes AA on white.
                    TContrastCase{"767676_on_white", 0x767676, 0xFFFFFF,
                                  "Contrast 4.54:1  AA \u2713  AAA \u2717  Lc 71.6"},
                    TContrastCase{"888_on_white", 0x888888, 0xFFFFFF,
                                  "Contrast 3.54:1  AA \u2717  AAA \u2717  Lc 63.1"},
                    TContrastCase{"equal", 0x3264C8, 0x3264C8,
                                  "Contrast 1:1  AA \u2717  AAA \u2717  Lc 0"},
                    // A system colour counts as the desktop shows it, not by its low bytes.
                    TContrastCase{"system_reference", 0x000000, clWindow,
                                  "Contrast 21:1  AA \u2713  AAA \u2713  Lc 106"}),
    [](const testing::TestParamInfo<TContrastCase>& p) { return p.param.Name; });

TEST_F(ColorChecksTest, TheContrastLineFollowsEveryChange)
{
    dialog->SetContrastInfo(true);
    dialog->SetColor(0x000000);
    dialog->SetReferenceColor(0xFFFFFF);
    // Gives the cell clicked below a known colour before the form opens.
    dialog->SetUserColor(5, 0xFFFFFF);
    TfrmVantixDialog& form = Open(pageInfo);
    auto& line = Control<TLabel>(form, "lblContrastValue");
    // Cuts the caption at its first colon, so "Contrast 21:1  AA ..." becomes "Contrast 21" and
    // the verdicts do not matter here.
    const auto ratio = [&] { return line.Caption().substr(0, line.Caption().find(':')); };
    EXPECT_EQ(ratio(), "Contrast 21");
    Click(Cell(form, 5));  // white on white
    EXPECT_EQ(ratio(), "Contrast 1");
    // From here on the changes come through the dialog while the form is open, and the line has to
    // follow at once, without a click or a new run.
    dialog->SetReferenceColor(0x000000);
    EXPECT_EQ(ratio(), "Contrast 21");
    dialog->SetColor(0x767676);
    EXPECT_EQ(ratio(), "Contrast 4.62");  // against black now
    // Switching the option off must also hide a line that is already on screen.
    dialog->SetContrastInfo(false);
    EXPECT_FALSE(line.Visible());
}

// The contrast line is one more row of the Info page's copy keys, and both
// new buttons say what they do.
TEST_F(ColorChecksTest, TheNewButtonsAreNamedAndTheContrastLineCopiesFromTheKeyboard)
{
    dialog->SetContrastInfo(true);
    dialog->SetVisionPreview(true);
    dialog->SetColor(0x000000);
    TfrmVantixDialog& form = Open(pageInfo);
    EXPECT_EQ(Control<TSpeedButton>(form, "sbtContrast").AccessibleName(),
              "Copy contrast to clipboard");
    auto& vision = Control<TSpeedButton>(form, "sbtVision");
    EXPECT_EQ(vision.AccessibleName(), "Seen with normal colour vision");
    Click(vision);
    EXPECT_EQ(vision.AccessibleName(), "Seen with Protanopia");
    // End goes to the last of the copy rows, which is the contrast line while it is shown, and
    // Space copies that row.
    Control<TPanel>(form, "pnlCopy").SetFocus();
    PressOnFocus(form, Qt::Key_End, Qt::NoModifier);
    PressOnFocus(form, Qt::Key_Space, Qt::NoModifier);
    // Compared with the caption and not with a fixed text, since this test leaves the reference
    // colour at its default.
    EXPECT_EQ(ClipboardText(), Control<TLabel>(form, "lblContrastValue").Caption());
}

TEST_F(ColorChecksTest, VisionPreviewCyclesTheDeficienciesAndKeepsTheColours)
{
    constexpr TColor current = 0x3264C8;
    constexpr TColor reference = 0x20C040;
    dialog->SetVisionPreview(true);
    dialog->SetColor(current);
    dialog->SetReferenceColor(reference);
    TfrmVantixDialog& form = Open(pageRGB);
    auto& button = Control<TSpeedButton>(form, "sbtVision");
    auto& swatch = Control<TPanel>(form, "pnlColor");
    auto& referenceSwatch = Control<TPanel>(form, "pnlReferenceColor");
    ASSERT_TRUE(button.Visible());
    EXPECT_EQ(button.Hint(), "Seen with normal colour vision");
    // Each click moves on by one, in the order of Deficiencies. What is drawn changes, while the
    // swatch's Color, the form's result and the dialog's colour must stay the real one, or the
    // user would pick the simulated colour.
    for (const Colors::TDeficiency d : Colors::Deficiencies) {
        Click(button);
        SCOPED_TRACE(Colors::DeficiencyName(d));
        EXPECT_EQ(button.Hint(), std::string("Seen with ") + Colors::DeficiencyName(d));
        EXPECT_EQ(Drawn(swatch), Colors::SimulateColor(current, d));
        EXPECT_EQ(Drawn(referenceSwatch), Colors::SimulateColor(reference, d));
        // The colour is chosen so that each deficiency alters it. Without this check a preview
        // that did nothing could go unnoticed if the simulation did nothing either.
        EXPECT_NE(Drawn(swatch), current);
        EXPECT_EQ(swatch.Color(), current);
        EXPECT_EQ(form.GetResultColor(), current);
        EXPECT_EQ(dialog->Color(), current);
    }
    // A colour taken while a deficiency is shown is drawn as seen with it.
    dialog->SetColor(0x808000);
    // The loop has stopped at the last deficiency, Achromatopsia, and the preview stays on it when
    // the colour changes.
    EXPECT_EQ(Drawn(swatch), Colors::SimulateColor(0x808000, Colors::TDeficiency::Achromatopsia));
    // One click past the last deficiency returns to normal vision, and both swatches show their
    // real colours again.
    Click(button);
    EXPECT_EQ(button.Hint(), "Seen with normal colour vision");
    EXPECT_EQ(Drawn(swatch), 0x808000);
    EXPECT_EQ(Drawn(referenceSwatch), reference);
}

TEST_F(ColorChecksTest, CtrlCCopiesTheColourOutsideTheTextFields)
{
    dialog->SetClipboardColors(true);
    dialog->SetColor(0x3264C8);
    TfrmVantixDialog& form = Open(pageRGB);
    // A known text that is no colour, so a copy that did not happen cannot pass for one.
    QApplication::clipboard()->setText("unchanged");
    PressOnFocus(form, Qt::Key_C, Qt::ControlModifier);
    // The text has red first and the packed value has it last, so 0x3264C8 is copied as "#C86432".
    EXPECT_EQ(ClipboardText(), "#C86432");
}

// What Ctrl+C and Ctrl+V do in a channel field, with the clipboard colours
// off or on: the field's own rules decide.
struct TFieldKeys {
    int Beeps = 0;
    std::string Clipboard;
    std::string Text;
    TColor Color = 0;
    // Compares all four members, so one EXPECT_EQ covers the beeps, the clipboard, the text and
    // the colour.
    friend bool operator==(const TFieldKeys&, const TFieldKeys&) = default;
};

TEST_F(ColorChecksTest, InsideANumericFieldTheFieldsOwnRulesHold)
{
    // Plays the same keys in a fresh run each time, with just the option different, and ends that
    // run so that the next Open starts again from the same colour.
    const auto keysInRed = [&](bool on) {
        TFieldKeys result;
        dialog->SetClipboardColors(on);
        dialog->SetColor(0x3264C8);
        TfrmVantixDialog& form = Open(pageRGB);
        auto& red = Control<TEdit>(form, "edtRed");
        red.SetFocus();
        // With the whole text selected, Ctrl+C has something to copy and Ctrl+V would replace all
        // of it.
        qobject_cast<QLineEdit*>(WidgetOf(red))->selectAll();
        // The beep count keeps running over the tests, so only the difference from this point says
        // anything.
        const int beeps = Detail::BeepCount();
        QApplication::clipboard()->setText("#00FF00");
        PressOnFocus(form, Qt::Key_C, Qt::ControlModifier);
        result.Clipboard = ClipboardText();
        PressOnFocus(form, Qt::Key_V, Qt::ControlModifier);
        result.Text = red.Text();
        result.Color = form.GetResultColor();
        result.Beeps = Detail::BeepCount() - beeps;
        EndRun();
        return result;
    };
    const TFieldKeys off = keysInRed(false);
    EXPECT_EQ(keysInRed(true), off);
    // Two equal results could both be wrong, so the run with the option off is checked by itself:
    // the field has neither copied the whole colour nor taken the one from the clipboard.
    EXPECT_NE(off.Clipboard, "#C86432");
    EXPECT_NE(off.Color, 0x00FF00);
}

struct TPasteCase {
    std::string Name;
    std::string Text;
    TColor Color;  // the colour taken; -1 for none
};

// The list belongs to the fixture because OnApply can still report while TearDown ends the run. A
// local of the test body would be gone by then.
class PasteTest : public ColorChecksTest, public testing::WithParamInterface<TPasteCase> {
protected:
    // What OnApply reported; it reports up to the end of the run.
    std::vector<TColor> applied;
};

TEST_P(PasteTest, CtrlVTakesAColourTextAndRingsForAnythingElse)
{
    const TPasteCase& c = GetParam();
    dialog->SetClipboardColors(true);
    dialog->SetAutoApply(true);
    dialog->SetColor(0x000000);
    dialog->OnApply = [&](TObject*) { applied.push_back(dialog->Color()); };
    TfrmVantixDialog& form = Open(pageRGB);
    // Drops what was reported while the form opened, so that anything in the list comes from the
    // paste.
    applied.clear();
    QApplication::clipboard()->setText(QString::fromStdString(c.Text));
    const int beeps = Detail::BeepCount();
    PressOnFocus(form, Qt::Key_V, Qt::ControlModifier);
    // A refused text must ring exactly once, leave the black set above in place and report
    // nothing.
    if (c.Color < 0) {
        EXPECT_EQ(Detail::BeepCount(), beeps + 1);
        EXPECT_EQ(form.GetResultColor(), 0x000000);
        EXPECT_TRUE(applied.empty());
        return;
    }
    EXPECT_EQ(Detail::BeepCount(), beeps);
    EXPECT_EQ(form.GetResultColor(), c.Color);
    EXPECT_EQ(Drawn(Control<TPanel>(form, "pnlColor")), c.Color);
    ASSERT_FALSE(applied.empty());
    // Just the last report is checked, as one paste may lead to several.
    EXPECT_EQ(applied.back(), c.Color);
    // Red is the low byte, so the field shows 200 for 0x3264C8. This proves that the page's fields
    // follow the paste as well as the swatch.
    EXPECT_EQ(Control<TEdit>(form, "edtRed").Text(), std::to_string(c.Color & 0xFF));
}

// The expected values are packed with blue first: "#f80" widens to ff8800 and becomes 0x0088FF,
// and hsl(120, 100%, 25%) is half green, 128, or 0x008000. Spaces around the text and capitals in
// a name are accepted. Eight hex digits are refused instead of losing their alpha.
INSTANTIATE_TEST_SUITE_P(Texts, PasteTest,
                         testing::Values(TPasteCase{"hex", "#3264c8", 0xC86432},
                                         TPasteCase{"short_hex", "#f80", 0x0088FF},
                                         TPasteCase{"rgb", " rgb(200 100 50) ", 0x3264C8},
                                         TPasteCase{"hsl", "hsl(120, 100%, 25%)", 0x008000},
                                         TPasteCase{"named", "RebeccaPurple", 0x993366},
                                         TPasteCase{"word", "not a colour", -1},
                                         TPasteCase{"alpha", "#3264c880", -1},
                                         TPasteCase{"empty", "", -1}),
                         [](const testing::TestParamInfo<TPasteCase>& p) { return p.param.Name; });

}  // namespace
}  // namespace ComponentTest
