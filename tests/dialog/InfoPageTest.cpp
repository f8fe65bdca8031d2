// The Info page driven as the user does: the option controls clicked, the
// lines read, the copy buttons pressed and the clipboard read back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/CheckBox.h"
#include "platform/Clipboard.h"
#include "platform/Label.h"
#include "platform/RadioGroup.h"
#include "platform/SpeedButton.h"
#include "rtl/Math.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;
using PlatformTest::WidgetOf;

// The state of the option controls that a case wants. The defaults must match the state a new form
// opens in, because Choose clicks only the controls whose wanted value differs from them.
struct TOptions {
    bool Hex = false;
    bool Space = true;
    bool Comma = true;
    bool Names = true;
};

class InfoPageTest : public DialogFixture, public testing::Test {
protected:
    // Makes the colour current on the RGB page, then goes to the Info page.
    void ShowColour(TColor color)
    {
        // The colour is set while the RGB page is active and the Info tab is then clicked, so the
        // lines are filled by the same page change a user makes. It may be called again on a form
        // already shown, as the gray row test does for each of its colours.
        ShowForm();
        ClickTab(TDialogPage::pageRGB);
        form->SetResultColor(color);
        ClickTab(TDialogPage::pageInfo);
    }
    void ClickCheckBox(const char* name)
    {
        // A point near the left edge, where a check box has its indicator; the middle of a wide
        // control may lie beyond the part that reacts to a click.
        QTest::mouseClick(WidgetOf(Find<TCheckBox>(name)), Qt::LeftButton, {}, QPoint(6, 8));
    }
    void ClickNumbers(int item)
    {
        // The buttons come in the order they were added to the group, so the item is an index into
        // the choices: 1 is hexadecimal. The index must be within the list.
        const auto buttons =
            WidgetOf(Find<TRadioGroup>("rgrNumbers"))->findChildren<QRadioButton*>();
        QRadioButton* button = buttons.at(item);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // From the initial options, in an order that reaches every combination.
    void Choose(const TOptions& options)
    {
        // Each click toggles, so this works once per form, from the initial options. Names goes
        // before the separators: when Space and Comma are both off the page clears and disables
        // that box, and a later click on it would have no effect.
        if (options.Hex)
            ClickNumbers(1);
        if (!options.Names)
            ClickCheckBox("chbNames");
        if (!options.Space)
            ClickCheckBox("chbSpace");
        if (!options.Comma)
            ClickCheckBox("chbComma");
    }
};

// One line of the page under one colour and format. Line is the name of the label to read and Text
// its whole caption, written out so that nothing is computed the way the page computes it.
struct TLineCase {
    const char* Name;
    TColor Color;
    TOptions Options;
    const char* Line;
    const char* Text;
};

class InfoPageLineTest : public InfoPageTest, public testing::WithParamInterface<TLineCase> {};

TEST_P(InfoPageLineTest, LinesFollowTheColourAndTheChosenFormat)
{
    const TLineCase& c = GetParam();
    ShowColour(c.Color);
    // The options are changed after the colour is shown, so a line has to be rebuilt by the click
    // on an option as well as by the arrival on the page.
    Choose(c.Options);
    EXPECT_EQ(Find<TLabel>(c.Line).Caption(), c.Text);
}

const TOptions Initial;
const TOptions HexCommaNames{true, false, true, true};
const TOptions HexBothNames{true, true, true, true};
const TOptions HexCommaOnly{true, false, true, false};
const TOptions SpaceOnly{false, true, false, true};
// Names stays true here although the caption has none: Choose leaves the box alone, and the page
// clears it when the second separator goes.
const TOptions Neither{false, false, false, true};

// Colours hold red in the low byte, so 0x0080FF is red 255, green 128, blue 0. Its hue is 60 * 128
// / 255 = 30.1, shown as 30 or hexadecimal 1E, and 100 percent is 64. Hexadecimal values have at
// least two digits (00) but may have three: hue 300 is 12C. For gray 128 the black share is 127 /
// 255 = 49.8 percent, shown as 50.
INSTANTIATE_TEST_SUITE_P(
    Lines, InfoPageLineTest,
    testing::Values(
        TLineCase{"red_hsb", 0x0000FF, Initial, "lblHSBValue",
                  "Hue=0, Saturation=100, Brightness=100"},
        TLineCase{"red_rgb", 0x0000FF, Initial, "lblRGBValue", "Red=255, Green=0, Blue=0"},
        TLineCase{"red_cmy", 0x0000FF, Initial, "lblCMYValue", "Cyan=0, Magenta=255, Yellow=255"},
        TLineCase{"red_cmyk", 0x0000FF, Initial, "lblCMYKValue",
                  "Cyan=0, Magenta=100, Yellow=100, Black=0"},
        TLineCase{"gray_hsb", 0x808080, Initial, "lblHSBValue",
                  "Hue=0, Saturation=0, Brightness=50"},
        TLineCase{"gray_cmy", 0x808080, Initial, "lblCMYValue",
                  "Cyan=127, Magenta=127, Yellow=127"},
        TLineCase{"gray_cmyk", 0x808080, Initial, "lblCMYKValue",
                  "Cyan=0, Magenta=0, Yellow=0, Black=50"},
        TLineCase{"gray_level", 0x808080, Initial, "lblGrayValue", "Brightness=128"},
        TLineCase{"gray_level_hex_comma", 0x808080, HexCommaNames, "lblGrayValue", "Brightness=80"},
        TLineCase{"orange_hsb_hex", 0x0080FF, HexBothNames, "lblHSBValue",
                  "Hue=1E, Saturation=64, Brightness=64"},
        TLineCase{"orange_rgb_hex", 0x0080FF, HexBothNames, "lblRGBValue",
                  "Red=FF, Green=80, Blue=00"},
        TLineCase{"fuchsia_hsb_hex_comma_no_names", 0xFF00FF, HexCommaOnly, "lblHSBValue",
                  "12C,64,64"},
        TLineCase{"red_rgb_space_only", 0x0000FF, SpaceOnly, "lblRGBValue",
                  "Red=255 Green=0 Blue=0"},
        TLineCase{"red_rgb_no_separator", 0x0000FF, Neither, "lblRGBValue", "25500"}),
    [](const testing::TestParamInfo<TLineCase>& p) { return std::string(p.param.Name); });

TEST_F(InfoPageTest, NamesNeedASeparatorAndStayOffWhenOneComesBack)
{
    ShowColour(0x0000FF);
    const auto& names = Find<TCheckBox>("chbNames");
    const auto& rgb = Find<TLabel>("lblRGBValue");
    ClickCheckBox("chbSpace");
    EXPECT_TRUE(names.Enabled());
    // The second separator goes: Names is cleared and disabled together, since names and values
    // would run into each other.
    ClickCheckBox("chbComma");
    EXPECT_FALSE(names.Checked());
    EXPECT_FALSE(names.Enabled());
    EXPECT_EQ(rgb.Caption(), "25500");
    // A separator enables the box again but does not restore its tick; that takes the user's own
    // click below.
    ClickCheckBox("chbSpace");
    EXPECT_TRUE(names.Enabled());
    EXPECT_FALSE(names.Checked());
    EXPECT_EQ(rgb.Caption(), "255 0 0");
    ClickCheckBox("chbNames");
    EXPECT_EQ(rgb.Caption(), "Red=255 Green=0 Blue=0");
}

TEST_F(InfoPageTest, TheGrayRowShowsOnlyForGrays)
{
    // One form goes through all the colours, so the row must also hide again after a gray.
    // 0x808081 differs from a gray by one level of red, 129 against 128, and already counts as
    // none.
    for (const auto& [color, gray] :
         {std::pair{clBlack, true}, std::pair{clWhite, true}, std::pair{TColor{0x808080}, true},
          std::pair{TColor{0x808081}, false}, std::pair{clRed, false}}) {
        SCOPED_TRACE(color);
        ShowColour(color);
        for (const char* name : {"sbtGray", "lblGrayTitle", "lblGrayValue"})
            EXPECT_EQ(Find<TControl>(name).Visible(), gray) << name;
        // Rebuilt while hidden too, from the red channel of the stored
        // colour, which GetRGB gives on the Info page.
        EXPECT_EQ(Find<TLabel>("lblGrayValue").Caption(),
                  "Brightness=" + std::to_string(Rtl::RoundSaturated(form->GetRGB().Red)));
    }
}

TEST_F(InfoPageTest, EachCopyButtonPutsItsOwnLineOnTheClipboard)
{
    // A gray, since the fifth button can be pressed only while its row is visible.
    ShowColour(0x808080);
    ClickNumbers(1);
    const std::vector<std::pair<const char*, const char*>> rows{{"sbtHSB", "lblHSBValue"},
                                                                {"sbtRGB", "lblRGBValue"},
                                                                {"sbtCMY", "lblCMYValue"},
                                                                {"sbtCMYK", "lblCMYKValue"},
                                                                {"sbtGray", "lblGrayValue"}};
    std::vector<std::string> copied;
    for (const auto& [button, label] : rows) {
        // Reset before each press, so that a button that copies nothing fails instead of passing
        // on an earlier text.
        Clipboard()->SetAsText("before");
        QTest::mouseClick(WidgetOf(Find<TSpeedButton>(button)), Qt::LeftButton);
        EXPECT_EQ(Clipboard()->AsText(), Find<TLabel>(label).Caption()) << button;
        copied.push_back(Clipboard()->AsText());
    }
    // The loop compares a copy only with its label; the literal texts also show that the five
    // lines differ and follow the hexadecimal choice. 50 percent is 32 and level 127 is 7F.
    EXPECT_EQ(copied, (std::vector<std::string>{
                          "Hue=00, Saturation=00, Brightness=32", "Red=80, Green=80, Blue=80",
                          "Cyan=7F, Magenta=7F, Yellow=7F",
                          "Cyan=00, Magenta=00, Yellow=00, Black=32", "Brightness=80"}));
}

}  // namespace
}  // namespace DialogTest
