// The gradient bars of all five channel pages: their pixels, presses on
// them with any button, resized bars, and the colour a press leaves on its
// page, in the swatch, on the Info page and after a round of page switches.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "ChannelTestSupport.h"
#include "platform/Label.h"
#include "rtl/Text.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;
using enum Dialog::TDialogPage;

// The bars, by channel name, with the page they stand on.
struct TBar {
    const char* Channel;
    TDialogPage Page;
};

const std::vector<TBar>& Bars()
{
    static const std::vector<TBar> bars{
        {"Hue", pageHSB},     {"Saturation", pageHSB}, {"Brightness", pageHSB},
        {"Red", pageRGB},     {"Green", pageRGB},      {"Blue", pageRGB},
        {"Cyan", pageCMY},    {"Magenta", pageCMY},    {"Yellow", pageCMY},
        {"KCyan", pageCMYK},  {"KMagenta", pageCMYK},  {"KYellow", pageCMYK},
        {"KBlack", pageCMYK}, {"Gray", pageGray}};
    return bars;
}

// A press at x on a bar of 237 pixels and the position it sets.
struct TPressCase {
    const char* Channel;
    TDialogPage Page;
    int X;
    int Position;
    Qt::MouseButton Button = Qt::LeftButton;
};

std::string PressCaseName(const testing::TestParamInfo<TPressCase>& p)
{
    const char* button = p.param.Button == Qt::RightButton    ? "_right"
                         : p.param.Button == Qt::MiddleButton ? "_middle"
                                                              : "";
    return std::string(p.param.Channel) + "_at_" + std::to_string(p.param.X) + button;
}

class BarPressTest : public ChannelFixture, public testing::TestWithParam<TPressCase> {};

TEST_P(BarPressTest, SetsTheTrackBarFocusesItAndTheColourFollows)
{
    const TPressCase& c = GetParam();
    Open(c.Page);
    TTrackBar& bar = Bar(c.Channel);
    // Somewhere else first, so that every press is a change.
    bar.SetPosition(c.Position == 1 ? 2 : 1);
    ASSERT_EQ(Box(c.Channel).Width(), 237);
    // Never (0, 0), which Qt Test takes for the middle of the box.
    Press(Box(c.Channel), c.X, c.Button, 1 + c.X % 12);
    EXPECT_EQ(bar.Position(), c.Position);
    EXPECT_TRUE(bar.Focused());
    EXPECT_EQ(Edit(c.Channel).Text(), std::to_string(c.Position));
    EXPECT_EQ(UpDown(c.Channel).Position(), c.Position);
    EXPECT_EQ(Swatch(), form->GetResultColor());
    EXPECT_EQ(dialog.Color(), form->GetResultColor());
}

std::vector<TPressCase> PressCases()
{
    std::vector<TPressCase> cases;
    // X * 359 div W on the hue bar, X * 101 div W on the other two.
    for (auto [x, hue, level] :
         {std::tuple{0, 0, 0}, std::tuple{118, 178, 50}, std::tuple{234, 354, 99},
          std::tuple{235, 355, 100}, std::tuple{236, 357, 100}}) {
        cases.push_back({"Hue", pageHSB, x, hue});
        cases.push_back({"Saturation", pageHSB, x, level});
        cases.push_back({"Brightness", pageHSB, x, level});
    }
    // X * 255 div W: 253 at the last column.
    for (const char* channel : {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Gray"}) {
        const TDialogPage page = std::string("RedGreenBlue").find(channel) != std::string::npos
                                     ? pageRGB
                                 : channel == std::string("Gray") ? pageGray
                                                                  : pageCMY;
        for (auto [x, level] : {std::pair{0, 0}, std::pair{118, 126}, std::pair{234, 251},
                                std::pair{235, 252}, std::pair{236, 253}})
            cases.push_back({channel, page, x, level});
    }
    // X * 100 div W: 99 at the last column.
    for (const char* channel : {"KCyan", "KMagenta", "KYellow", "KBlack"}) {
        for (auto [x, level] :
             {std::pair{0, 0}, std::pair{118, 49}, std::pair{235, 99}, std::pair{236, 99}})
            cases.push_back({channel, pageCMYK, x, level});
    }
    // Any button acts the same.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        cases.push_back({"Hue", pageHSB, 118, 178, button});
        cases.push_back({"Red", pageRGB, 118, 126, button});
        cases.push_back({"Magenta", pageCMY, 118, 126, button});
        cases.push_back({"KBlack", pageCMYK, 118, 49, button});
        cases.push_back({"Gray", pageGray, 118, 126, button});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Presses, BarPressTest, testing::ValuesIn(PressCases()), PressCaseName);

// The first and last column of the fixed bars, 237 pixels wide.
struct TColumnCase {
    const char* Channel;
    TDialogPage Page;
    int X;
    TColor Shown;
};

class BarColumnTest : public ChannelFixture, public testing::TestWithParam<TColumnCase> {};

TEST_P(BarColumnTest, ShowsItsLevel)
{
    const TColumnCase& c = GetParam();
    Open(c.Page);
    TPaintBox& box = Box(c.Channel);
    Repaint(box);
    EXPECT_EQ(Column(box, c.X), c.Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, BarColumnTest,
    testing::Values(
        TColumnCase{"Red", pageRGB, 0, 0x000000}, TColumnCase{"Red", pageRGB, 236, 0x0000FD},
        TColumnCase{"Green", pageRGB, 0, 0x000000}, TColumnCase{"Green", pageRGB, 236, 0x00FD00},
        TColumnCase{"Blue", pageRGB, 0, 0x000000}, TColumnCase{"Blue", pageRGB, 236, 0xFD0000},
        TColumnCase{"Cyan", pageCMY, 0, 0xFFFFFF}, TColumnCase{"Cyan", pageCMY, 236, 0xFFFF02},
        TColumnCase{"Magenta", pageCMY, 0, 0xFFFFFF},
        TColumnCase{"Magenta", pageCMY, 236, 0xFF02FF}, TColumnCase{"Yellow", pageCMY, 0, 0xFFFFFF},
        TColumnCase{"Yellow", pageCMY, 236, 0x02FFFF}, TColumnCase{"KCyan", pageCMYK, 0, 0xFFFFFF},
        TColumnCase{"KCyan", pageCMYK, 236, 0xFFFF02},
        TColumnCase{"KMagenta", pageCMYK, 236, 0xFF02FF},
        TColumnCase{"KYellow", pageCMYK, 236, 0x02FFFF},
        TColumnCase{"KBlack", pageCMYK, 0, 0xFFFFFF},
        TColumnCase{"KBlack", pageCMYK, 118, 0x808080},
        TColumnCase{"KBlack", pageCMYK, 236, 0x010101}, TColumnCase{"Gray", pageGray, 0, 0x000000},
        TColumnCase{"Gray", pageGray, 118, 0x7E7E7E}, TColumnCase{"Gray", pageGray, 236, 0xFDFDFD}),
    [](const testing::TestParamInfo<TColumnCase>& p) {
        return std::string(p.param.Channel) + "_column_" + std::to_string(p.param.X);
    });

class ChannelPagesTest : public ChannelFixture, public testing::Test {};

// The RGB bars scale the box's own colour: at W = 255 column x shows level
// x, and ScaleColor(RGB(255, 128, 0), 128) is RGB(128, 64, 0).
TEST_F(ChannelPagesTest, TheRGBBarsScaleTheirBoxColour)
{
    Open(pageRGB);
    TPaintBox& red = Box("Red");
    red.SetAlign(TAlign::alNone);
    red.SetWidth(255);
    red.SetColor(0x0080FF);
    Repaint(red);
    EXPECT_EQ(Column(red, 0), 0x000000);
    EXPECT_EQ(Column(red, 128), 0x004080);
    EXPECT_EQ(Column(red, 254), 0x007FFE);  // 254 * 128 / 255 = 127.498
    Press(red, 128);
    EXPECT_EQ(Bar("Red").Position(), 128);
}

// Which track bar a press moves is told by the box's Tag; the gray bar
// always moves trbGray.
struct TTagCase {
    const char* Box;
    TDialogPage Page;
    int Tag;
    const char* Moved;
};

class BarTagTest : public ChannelFixture, public testing::TestWithParam<TTagCase> {};

TEST_P(BarTagTest, TheTagChoosesTheTrackBar)
{
    const TTagCase& c = GetParam();
    Open(c.Page);
    TPaintBox& box = Box(c.Box);
    box.SetTag(c.Tag);
    Press(box, 118);
    EXPECT_NE(Bar(c.Moved).Position(), 0);
    EXPECT_TRUE(Bar(c.Moved).Focused());
}

INSTANTIATE_TEST_SUITE_P(
    Tags, BarTagTest,
    testing::Values(TTagCase{"Red", pageRGB, 2, "Green"}, TTagCase{"Red", pageRGB, 0, "Blue"},
                    TTagCase{"Green", pageRGB, 7, "Blue"}, TTagCase{"Blue", pageRGB, 1, "Red"},
                    TTagCase{"Yellow", pageCMY, 2, "Magenta"},
                    TTagCase{"Cyan", pageCMY, -1, "Yellow"},
                    TTagCase{"KCyan", pageCMYK, 3, "KYellow"},
                    TTagCase{"KCyan", pageCMYK, 5, "KBlack"}, TTagCase{"Gray", pageGray, 1, "Gray"},
                    TTagCase{"Gray", pageGray, 3, "Gray"}),
    [](const testing::TestParamInfo<TTagCase>& p) {
        return std::string(p.param.Box) + "_tag_" + std::to_string(p.param.Tag + 1);
    });

// Bars resized to one column and to none.
class BarWidthTest : public ChannelFixture, public testing::TestWithParam<TBar> {
protected:
    void SetUp() override { Open(GetParam().Page); }
    void Resize(int width)
    {
        TPaintBox& box = Box(GetParam().Channel);
        box.SetAlign(TAlign::alNone);
        box.SetWidth(width);
        QApplication::processEvents();
        Repaint(box);
    }
};

TEST_P(BarWidthTest, OneColumnShowsTheFirstLevelAndAPressOnItSetsZero)
{
    const std::string channel = GetParam().Channel;
    Resize(1);
    const TColor first = Column(Box(channel), 0);
    Resize(237);
    if (channel == "Hue")  // the one column lies in the band of hue 358
        EXPECT_EQ(first, Colors::HueToColor(358));
    else
        EXPECT_EQ(first, Column(Box(channel), 0));
    Resize(1);
    Bar(channel).SetPosition(5);
    Press(Box(channel), 0);
    EXPECT_EQ(Bar(channel).Position(), 0);
    EXPECT_EQ(Box(channel).Canvas().Pixel(1, 0), -1);
}

TEST_P(BarWidthTest, NoColumnDrawsNothingAndPressesChangeNothing)
{
    const std::string channel = GetParam().Channel;
    Resize(0);
    Bar(channel).SetPosition(5);
    const TColor before = form->GetResultColor();
    for (int x : {0, 1, -1, 300})
        MouseDown(Box(channel), x, x + 6);
    EXPECT_EQ(Bar(channel).Position(), 5);
    EXPECT_EQ(form->GetResultColor(), before);
    EXPECT_EQ(Box(channel).Canvas().Pixel(0, 0), -1);
}

TEST_P(BarWidthTest, PressesFarOutsideTheBarKeepTheChannelInRange)
{
    const std::string channel = GetParam().Channel;
    TTrackBar& bar = Bar(channel);
    for (int x : {-1, -100000, 237, 5000, 100000}) {
        SCOPED_TRACE(x);
        MouseDown(Box(channel), x);
        EXPECT_GE(bar.Position(), 0);
        EXPECT_LE(bar.Position(), bar.Max());
        EXPECT_EQ(Swatch(), form->GetResultColor());
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, BarWidthTest, testing::ValuesIn(Bars()),
                         [](const testing::TestParamInfo<TBar>& p) {
                             return std::string(p.param.Channel);
                         });

// A bar is drawn by its panel, whose widget shows the bar's cross over the
// bar and its own arrow on its frame, where a press misses the bar.
class BarMouseTest : public ChannelFixture, public testing::TestWithParam<TBar> {
protected:
    void SetUp() override { Open(GetParam().Page); }
};

TEST_P(BarMouseTest, TheCrossShowsOverTheBarAndAPressOnItsFrameMissesIt)
{
    TPaintBox& box = Box(GetParam().Channel);
    QWidget* host = PlatformTest::HostOf(box);
    ASSERT_EQ(host, PlatformTest::WidgetOf(*box.Parent()));
    const QPoint frame(1, 1);
    ASSERT_FALSE(PlatformTest::AreaIn(box).contains(frame));
    QTest::mouseMove(host, PlatformTest::PointIn(box, QPoint(118, 6)));
    EXPECT_EQ(host->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(host, frame);
    EXPECT_EQ(host->cursor().shape(), Qt::ArrowCursor);
    TTrackBar& bar = Bar(GetParam().Channel);
    bar.SetPosition(5);
    QTest::mouseClick(host, Qt::LeftButton, {}, frame);
    EXPECT_EQ(bar.Position(), 5);
    Press(box, 118);
    EXPECT_NE(bar.Position(), 5);
}

INSTANTIATE_TEST_SUITE_P(Bars, BarMouseTest, testing::ValuesIn(Bars()),
                         [](const testing::TestParamInfo<TBar>& p) {
                             return std::string(p.param.Channel);
                         });

// A field whose text differs from its track bar is rewritten when the page's
// fields are refreshed: with red and blue showing 300 at their bound 255,
// moving trbGreen alone rewrites red, green and blue in that order, each
// from its own track bar.
TEST_F(ChannelPagesTest, TheGreenTrackBarAloneRefreshesTheThreeFieldsInOrder)
{
    Open(pageRGB);
    Bar("Red").SetPosition(255);
    Bar("Blue").SetPosition(255);
    for (const char* channel : {"Red", "Blue"}) {
        Edit(channel).SetText("300");
        ASSERT_EQ(Bar(channel).Position(), 255);
    }
    std::vector<std::string> changed;
    for (const char* channel : {"Red", "Green", "Blue"}) {
        TEdit& edit = Edit(channel);
        edit.OnChange = [&changed, channel, kept = edit.OnChange](TObject* sender) {
            changed.push_back(channel);
            kept(sender);
        };
    }
    TTrackBar& green = Bar("Green");
    green.SetFocus();
    QTest::keyClick(PlatformTest::WidgetOf(green), Qt::Key_Right);
    EXPECT_EQ(green.Position(), 1);
    EXPECT_EQ(changed, (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(Edit("Red").Text(), "255");
    EXPECT_EQ(Edit("Green").Text(), "1");
    EXPECT_EQ(Edit("Blue").Text(), "255");
    EXPECT_EQ(Swatch(), 0xFF01FF);
    EXPECT_EQ(dialog.Color(), 0xFF01FF);
}

// One press per page from a given colour: the current colour it leaves, in
// the swatch, the component and the Info page; and the pages a switch to
// and back from leaves it unchanged on.
struct TPageCase {
    const char* Name;
    TDialogPage Page;
    TColor Start;
    const char* Channel;
    int X;
    TColor Result;
    std::vector<TDialogPage> Keeping;
};

class PagePressTest : public ChannelFixture, public testing::TestWithParam<TPageCase> {
protected:
    void PressFromStart()
    {
        const TPageCase& c = GetParam();
        ClickTab(c.Page);
        form->SetResultColor(c.Start);
        Press(Box(c.Channel), c.X);
    }
};

std::string RGBLine(TColor color)
{
    return Rtl::Format("Red=%d, Green=%d, Blue=%d", color & 0xFF, (color >> 8) & 0xFF,
                       (color >> 16) & 0xFF);
}

TEST_P(PagePressTest, ThePressedColourIsCurrentAndSurvivesTheSwitchesThatHoldIt)
{
    const TPageCase& c = GetParam();
    ShowForm();
    PressFromStart();
    EXPECT_EQ(form->GetResultColor(), c.Result);
    EXPECT_EQ(Swatch(), c.Result);
    EXPECT_EQ(dialog.Color(), c.Result);
    ClickTab(pageInfo);
    EXPECT_EQ(Find<TLabel>("lblRGBValue").Caption(), RGBLine(c.Result));
    for (TDialogPage page : c.Keeping) {
        SCOPED_TRACE(Dialog::Ordinal(page));
        PressFromStart();
        ClickTab(page);
        ClickTab(c.Page);
        EXPECT_EQ(form->GetResultColor(), c.Result);
        EXPECT_EQ(Swatch(), c.Result);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PagePressTest,
    testing::Values(
        // Red, brightness 50: (127.5, 0, 0), shown as 128. The Gray page
        // keeps only its gray.
        TPageCase{"hsb",
                  pageHSB,
                  0x0000FF,
                  "Brightness",
                  118,
                  0x000080,
                  {pageVGA, pageInternet, pageRGB, pageCMY, pageCMYK, pageWindows, pageInfo}},
        TPageCase{"rgb",
                  pageRGB,
                  0xFF0000,
                  "Red",
                  118,
                  0xFF007E,
                  {pageVGA, pageInternet, pageCMY, pageWindows, pageInfo}},
        TPageCase{"cmy",
                  pageCMY,
                  0xFF0000,
                  "Cyan",
                  118,
                  0xFF0081,
                  {pageVGA, pageInternet, pageRGB, pageWindows, pageInfo}},
        // Black ink 49 on red: (130.05, 0, 0).
        TPageCase{"cmyk",
                  pageCMYK,
                  0x0000FF,
                  "KBlack",
                  118,
                  0x000082,
                  {pageVGA, pageInternet, pageHSB, pageRGB, pageCMY, pageWindows, pageInfo}},
        TPageCase{"gray",
                  pageGray,
                  0x000000,
                  "Gray",
                  118,
                  0x7E7E7E,
                  {pageVGA, pageInternet, pageRGB, pageCMY, pageWindows, pageInfo}}),
    [](const testing::TestParamInfo<TPageCase>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace DialogTest
