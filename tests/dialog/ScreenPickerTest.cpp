// The screen picker's button where no screen can be read (the offscreen
// platform): hidden unless asked for, then shown disabled with the reason,
// in free space of the bottom row, with its drawn glyph.

#include <gtest/gtest.h>

#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Panel.h"
#include "platform/ScreenPicker.h"
#include "platform/SpeedButton.h"

namespace DialogTest {
namespace {

using namespace Platform;

// The fixture's form and dialog are the ones the tests drive, and gtest builds a new fixture
// object for each test, so a picker shown in one test does not carry over to the next.
class ScreenPickerTest : public DialogFixture, public testing::Test {
protected:
    TSpeedButton& Button() const { return Find<TSpeedButton>("sbtScreenPicker"); }
};

TEST_F(ScreenPickerTest, TheButtonIsHiddenByDefaultAlsoAfterAFill)
{
    EXPECT_FALSE(Button().Visible());
    form->Fill(Dialog::TDialogSettings{});
    ShowForm();
    EXPECT_FALSE(Button().Visible());
    // Checked on the Qt widget too, since the control's own property could say hidden while the
    // widget still shows.
    EXPECT_FALSE(PlatformTest::WidgetOf(Button())->isVisible());
}

TEST_F(ScreenPickerTest, OffscreenTheButtonShowsDisabledWithAHintSayingWhy)
{
    Dialog::TDialogSettings settings;
    settings.ScreenPicker = true;
    // A distinctive colour, so that the check after the click can tell an untouched panel from a
    // changed one. The red byte is the lowest: 0x56 red, 0x34 green, 0x12 blue.
    settings.Color = 0x123456;
    form->Fill(settings);
    ShowForm();
    EXPECT_TRUE(Button().Visible());
    EXPECT_TRUE(PlatformTest::WidgetOf(Button())->isVisible());
    EXPECT_FALSE(Button().Enabled());
    EXPECT_TRUE(Button().ShowHint());
    EXPECT_NE(Button().Hint().find("offscreen"), std::string::npos) << Button().Hint();
    // A second picker on the same form supplies the expected text, which ties the hint to the
    // picker's own reason and not to a copy of the wording here.
    EXPECT_EQ(Button().Hint(), TScreenPicker(form.get()).Unavailable());
    // A click starts nothing and changes nothing.
    const size_t reports = dialog.Reports.size();
    Button().Click();
    EXPECT_EQ(Find<TPanel>("pnlColor").Color(), 0x123456);
    EXPECT_EQ(dialog.Reports.size(), reports);
    form->SetScreenPicker(false);
    EXPECT_FALSE(Button().Visible());
}

// Against every control of the form's client area, the Help button shown.
TEST_F(ScreenPickerTest, TheButtonStandsInTheBottomRowOverlappingNothing)
{
    form->SetScreenPicker(true);
    form->SetHelpButton(true);
    const TControl& button = Button();
    const QRect own(button.Left(), button.Top(), button.Width(), button.Height());
    // QRect works in whole pixels, so a button ending exactly at the client edge still fits: left
    // 84 and width 16 cover 84 to 99 in a width of 100.
    EXPECT_TRUE(QRect(0, 0, form->ClientWidth(), form->ClientHeight()).contains(own));
    const TControl& ok = Find<TControl>("btnOk");
    EXPECT_EQ(button.Top(), ok.Top());
    EXPECT_EQ(button.Height(), ok.Height());
    int others = 0;
    for (int i = 0; i < form->ControlCount(); ++i) {
        const TControl& other = *form->Controls(i);
        // Compared by address, because the button's bounds would intersect themselves.
        if (&other == &button)
            continue;
        ++others;
        const QRect bounds(other.Left(), other.Top(), other.Width(), other.Height());
        // Neighbours that only touch pass: 0 to 9 and 10 to 19 share no pixel. Visibility is not
        // asked, so a hidden control's bounds count as well.
        EXPECT_FALSE(own.intersects(bounds)) << other.Name();
    }
    // Without another control the loop would pass having compared nothing.
    EXPECT_GT(others, 0);
}

// Pixels as text: '.' the colour the button leaves out (its bottom-left
// pixel), '#' black, 'o' white; anything else, a blend, is '?'.
std::vector<std::string> GlyphPicture(const TBitmap& glyph)
{
    const TColor transparent = glyph.Pixel(0, glyph.Height() - 1);
    std::vector<std::string> rows;
    for (int y = 0; y < glyph.Height(); ++y) {
        std::string row;
        for (int x = 0; x < glyph.Width(); ++x) {
            const TColor c = glyph.Pixel(x, y);
            // The left-out colour is tested first, so it gives '.' even if it is black or white.
            row += c == transparent ? '.' : c == clBlack ? '#' : c == clWhite ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(ScreenPickerTest, TheGlyphIsAnEyedropperInWholePixels)
{
    form->SetScreenPicker(true);
    const TBitmap& glyph = Button().Glyph();
    // The size is asserted, ending the test on a mismatch, before pixel (0, 15) is read.
    ASSERT_EQ(glyph.Width(), 16);
    ASSERT_EQ(glyph.Height(), 16);
    // The picture shows '.' for whatever colour the corner has, so the colour itself needs this
    // check.
    EXPECT_EQ(glyph.Pixel(0, 15), clOlive);
    EXPECT_EQ(GlyphPicture(glyph), (std::vector<std::string>{
                                       "................",
                                       "...........###..",
                                       "..........#####.",
                                       "..........#####.",
                                       "..........#####.",
                                       "......##..####..",
                                       ".......####.....",
                                       "........##......",
                                       "......#o###.....",
                                       ".....#o#..#.....",
                                       "....#o#.........",
                                       "...#o#..........",
                                       "..#o#...........",
                                       "..##............",
                                       ".#..............",
                                       "................",
                                   }));
}

}  // namespace
}  // namespace DialogTest
