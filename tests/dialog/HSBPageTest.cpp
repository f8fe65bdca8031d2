// The HSB page: its three bars' pixels, presses on them, and which bars a
// change of each channel redraws.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "ChannelTestSupport.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Colors::HSBToColor;
using Colors::HueToColor;
using Colors::MakeHSB;
using Dialog::TDialogPage;

class HSBPageTest : public ChannelFixture, public testing::Test {
protected:
    void SetUp() override { Open(TDialogPage::pageHSB); }
};

// Pixel column x of the 237-pixel hue bar shows hue i where
// i * 237 div 359 <= x < (i + 1) * 237 div 359; the band of hue 0 is empty.
class HueColumnTest : public HSBPageTest,
                      public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HueColumnTest, ShowsTheHueOfItsBand)
{
    TPaintBox& hue = Box("Hue");
    ASSERT_EQ(hue.Width(), 237);
    Repaint(hue);
    const auto [x, shown] = GetParam();
    EXPECT_EQ(Column(hue, x), HueToColor(shown));
}

INSTANTIATE_TEST_SUITE_P(Columns, HueColumnTest,
                         testing::Values(std::pair{0, 1}, std::pair{1, 3}, std::pair{118, 180},
                                         std::pair{235, 357}, std::pair{236, 358}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& p) {
                             return "column_" + std::to_string(p.param.first);
                         });

// The saturation bar: white to the current hue; the brightness bar: black
// to the current hue and saturation. First and last column, for several.
struct TShadeCase {
    const char* Name;
    int Hue;
    int Saturation;
};

class HSBShadeTest : public HSBPageTest, public testing::WithParamInterface<TShadeCase> {};

TEST_P(HSBShadeTest, TheBarsRunFromWhiteAndFromBlackToTheirLastLevel)
{
    const TShadeCase& c = GetParam();
    Bar("Hue").SetPosition(c.Hue);
    Bar("Saturation").SetPosition(c.Saturation);
    TPaintBox& saturation = Box("Saturation");
    TPaintBox& brightness = Box("Brightness");
    EXPECT_EQ(Column(saturation, 0), clWhite);
    EXPECT_EQ(Column(saturation, 118), HSBToColor(MakeHSB(c.Hue, 49, 100)));
    EXPECT_EQ(Column(saturation, 236), HSBToColor(MakeHSB(c.Hue, 99, 100)));
    EXPECT_EQ(Column(brightness, 0), clBlack);
    EXPECT_EQ(Column(brightness, 236), HSBToColor(MakeHSB(c.Hue, c.Saturation, 99)));
    // Painted by the platform the same way.
    Repaint(saturation);
    Repaint(brightness);
    EXPECT_EQ(Column(saturation, 0), clWhite);
    EXPECT_EQ(Column(brightness, 236), HSBToColor(MakeHSB(c.Hue, c.Saturation, 99)));
}

INSTANTIATE_TEST_SUITE_P(Shades, HSBShadeTest,
                         testing::Values(TShadeCase{"red", 0, 100}, TShadeCase{"green", 120, 50},
                                         TShadeCase{"blue_pale", 240, 10},
                                         TShadeCase{"last_hue", 359, 100},
                                         TShadeCase{"no_saturation", 200, 0}),
                         [](const testing::TestParamInfo<TShadeCase>& p) {
                             return std::string(p.param.Name);
                         });

// Which bars a change of one channel redraws, moved with the keyboard on
// its track bar: the hue both, the saturation the brightness bar, the
// brightness neither. Counted as drawing that changed a bar's pixels.
struct TRedrawCase {
    const char* Channel;
    bool Saturation;
    bool Brightness;
};

class HSBRedrawTest : public HSBPageTest, public testing::WithParamInterface<TRedrawCase> {};

TEST_P(HSBRedrawTest, AChangeRedrawsTheBarsThatShowTheChannel)
{
    const TRedrawCase& c = GetParam();
    Bar("Saturation").SetPosition(50);
    Bar("Brightness").SetPosition(50);
    QApplication::processEvents();
    const TDrawCounter hue(Box("Hue"));
    const TDrawCounter saturation(Box("Saturation"));
    const TDrawCounter brightness(Box("Brightness"));
    TTrackBar& bar = Bar(c.Channel);
    bar.SetFocus();
    QTest::keyClick(PlatformTest::WidgetOf(bar), Qt::Key_Right);
    EXPECT_EQ(bar.Position(), c.Channel == std::string("Hue") ? 1 : 51);
    EXPECT_EQ(hue.Count, 0);
    EXPECT_EQ(saturation.Count > 0, c.Saturation);
    EXPECT_EQ(brightness.Count > 0, c.Brightness);
    // Drawn at once, with the new values.
    EXPECT_EQ(Column(Box("Saturation"), 236), HSBToColor(MakeHSB(Bar("Hue").Position(), 99, 100)));
    EXPECT_EQ(Column(Box("Brightness"), 236),
              HSBToColor(MakeHSB(Bar("Hue").Position(), Bar("Saturation").Position(), 99)));
    EXPECT_EQ(Swatch(), form->GetResultColor());
}

INSTANTIATE_TEST_SUITE_P(Channels, HSBRedrawTest,
                         testing::Values(TRedrawCase{"Hue", true, true},
                                         TRedrawCase{"Saturation", false, true},
                                         TRedrawCase{"Brightness", false, false}),
                         [](const testing::TestParamInfo<TRedrawCase>& p) {
                             return std::string(p.param.Channel);
                         });

// The same for a number typed into the field.
TEST_F(HSBPageTest, ATypedHueOrSaturationRedrawsTheBarsThatShowIt)
{
    // Coloured bars, so that every change of theirs changes pixels.
    Bar("Saturation").SetPosition(50);
    Bar("Brightness").SetPosition(50);
    for (const char* channel : {"Hue", "Saturation", "Brightness"}) {
        SCOPED_TRACE(channel);
        const TDrawCounter saturation(Box("Saturation"));
        const TDrawCounter brightness(Box("Brightness"));
        Focus(Edit(channel));
        Type(Edit(channel), "42");
        EXPECT_EQ(saturation.Count > 0, channel == std::string("Hue"));
        EXPECT_EQ(brightness.Count > 0, channel != std::string("Brightness"));
    }
}

TEST_F(HSBPageTest, TheDependentBarsDrawNothingWhileAnotherPageShows)
{
    ClickTab(TDialogPage::pageRGB);
    const TDrawCounter saturation(Box("Saturation"));
    const TDrawCounter brightness(Box("Brightness"));
    // The hue field's change handler runs whatever page shows.
    Edit("Hue").SetText("200");
    Edit("Saturation").SetText("20");
    EXPECT_EQ(saturation.Count, 0);
    EXPECT_EQ(brightness.Count, 0);
    // Shown again, the page draws them afresh from the new values.
    ClickTab(TDialogPage::pageHSB);
    QApplication::processEvents();
    Repaint(Box("Saturation"));
    EXPECT_EQ(Column(Box("Saturation"), 236), HSBToColor(MakeHSB(Bar("Hue").Position(), 99, 100)));
}

// A bar is drawn once for what it shows, however many handlers a change
// runs; its image made anew at the size it had (its panel narrowed and
// widened again before a paint), its paint draws it again.
TEST_F(HSBPageTest, ABarWhoseImageIsMadeAnewIsDrawnAgainByItsPaint)
{
    Bar("Hue").SetPosition(120);
    Bar("Saturation").SetPosition(50);
    for (const char* channel : {"Saturation", "Brightness"}) {
        SCOPED_TRACE(channel);
        TPaintBox& box = Box(channel);
        const TColor last = Column(box, 236);
        ASSERT_EQ(last, channel == std::string("Saturation") ? HSBToColor(MakeHSB(120, 99, 100))
                                                             : HSBToColor(MakeHSB(120, 50, 99)));
        TControl& panel = *box.Parent();
        panel.SetBounds(panel.Left(), panel.Top(), 104, panel.Height());
        panel.SetBounds(panel.Left(), panel.Top(), 241, panel.Height());
        ASSERT_EQ(box.Width(), 237);
        EXPECT_EQ(Column(box, 236), last);
        EXPECT_EQ(Column(box, 0), channel == std::string("Saturation") ? clWhite : clBlack);
    }
}

TEST_F(HSBPageTest, OnlyThePressCountsNotAMoveWithTheButtonHeld)
{
    const TPaintBox& box = Box("Hue");
    QWidget* host = PlatformTest::HostOf(box);
    QTest::mousePress(host, Qt::LeftButton, {}, PlatformTest::PointIn(box, QPoint(50, 6)));
    const int pressed = Bar("Hue").Position();
    EXPECT_EQ(pressed, 50 * 359 / 237);
    for (const QPoint to : {QPoint(200, 6), QPoint(-40, 6), QPoint(500, -20), QPoint(120, 40)})
        QTest::mouseMove(host, PlatformTest::PointIn(box, to));
    QTest::mouseRelease(host, Qt::LeftButton, {}, PlatformTest::PointIn(box, QPoint(500, -20)));
    EXPECT_EQ(Bar("Hue").Position(), pressed);
}

}  // namespace
}  // namespace DialogTest
