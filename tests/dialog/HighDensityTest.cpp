// The form on a screen of two device pixels a logical pixel: the layout
// stays in logical pixels, the gradient bars give each device column a
// level of its own, and the marks and glyphs have edges finer than a
// logical pixel.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <set>
#include <string>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;
using PlatformTest::HostOf;
using PlatformTest::WidgetOf;

constexpr int Ratio = 2;
constexpr int BarWidth = 237;
constexpr int BarHeight = 13;
constexpr int Columns = Ratio * BarWidth;

TColor PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) | qGreen(p) << 8 | qBlue(p) << 16;
}

TColor Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

// Whether some square of Ratio by Ratio device pixels within the logical
// rectangle holds more than one colour: an edge finer than a logical pixel.
bool HasFinerEdges(const QImage& image, const QRect& logical)
{
    for (int y = logical.top(); y <= logical.bottom(); ++y) {
        for (int x = logical.left(); x <= logical.right(); ++x) {
            for (int i = 1; i < Ratio * Ratio; ++i) {
                if (image.pixel(Ratio * x + i % Ratio, Ratio * y + i / Ratio) !=
                    image.pixel(Ratio * x, Ratio * y))
                    return true;
            }
        }
    }
    return false;
}

// The colours of the device pixels within the logical rectangle.
std::set<TColor> ColorsIn(const QImage& image, const QRect& logical)
{
    std::set<TColor> colors;
    for (int y = Ratio * logical.top(); y < Ratio * (logical.bottom() + 1); ++y)
        for (int x = Ratio * logical.left(); x < Ratio * (logical.right() + 1); ++x)
            colors.insert(PixelAt(image, x, y));
    return colors;
}

class HighDensityTest : public DialogFixture, public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qApp->devicePixelRatio(), Ratio) << "run with QT_SCALE_FACTOR=2";
    }
    QImage Grab(const TControl& control) { return PlatformTest::GrabOf(control); }
};

TEST_F(HighDensityTest, TheLayoutStaysInLogicalPixels)
{
    ShowForm();
    EXPECT_EQ(WidgetOf(*form)->size(), QSize(341, 312));
    EXPECT_EQ(Grab(*form).size(), QSize(Ratio * 341, Ratio * 312));
    for (const char* bar : {"pntHue", "pntRed", "pntKBlack", "pntGray"}) {
        EXPECT_EQ(Find<TPaintBox>(bar).Width(), BarWidth) << bar;
        EXPECT_EQ(Find<TPaintBox>(bar).Height(), BarHeight) << bar;
    }
    // On a page not shown yet: the widget made on demand.
    Find<TPanel>("pnlInternet").HandleNeeded();
    EXPECT_EQ(WidgetOf(Find<TPanel>("pnlInternet"))->geometry(), QRect(12, 12, 275, 169));
}

// The level of device column d of the bar: its colour.
using TLevelColor = std::function<TColor(int d)>;

int Level(int d, int scale) { return d * scale / Columns; }

struct TBarCase {
    const char* Box;
    TDialogPage Page;
    TLevelColor Color;
    // Whether the bar has more levels than logical columns, so that the
    // device columns show more of them.
    bool Finer;
};

class HighDensityBarTest : public HighDensityTest, public testing::WithParamInterface<TBarCase> {};

// Each device column is one exact colour over the bar's height, the one of
// its own level; the first device column of a logical pixel has the level
// a press on that pixel sets.
TEST_P(HighDensityBarTest, GivesEachDeviceColumnALevelOfItsOwn)
{
    const TBarCase& c = GetParam();
    ClickTab(c.Page);
    Find<TTrackBar>("trbHue").SetPosition(200);
    Find<TTrackBar>("trbSaturation").SetPosition(80);
    QApplication::processEvents();
    const QImage image = Grab(Find<TPaintBox>(c.Box));
    ASSERT_EQ(image.size(), QSize(Columns, Ratio * BarHeight));
    std::set<TColor> levels;
    for (int d = 0; d < Columns; ++d) {
        const TColor expected = c.Color(d);
        levels.insert(expected);
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(PixelAt(image, d, y), expected) << c.Box << " column " << d << " row " << y;
    }
    if (c.Finer) {
        EXPECT_GT(levels.size(), static_cast<size_t>(BarWidth)) << c.Box;
    }
}

TColor Hue(int d)
{
    // Band i covers i * D div 359 up to (i + 1) * D div 359.
    int i = 0;
    while ((i + 1) * Columns / 359 <= d)
        ++i;
    return Colors::HueToColor(i);
}

TColor Red(int d) { return Rgb(Level(d, 255), 0, 0); }
TColor Green(int d) { return Rgb(0, Level(d, 255), 0); }
TColor Blue(int d) { return Rgb(0, 0, Level(d, 255)); }
TColor Cyan(int d) { return Rgb(255 - Level(d, 255), 255, 255); }
TColor Magenta(int d) { return Rgb(255, 255 - Level(d, 255), 255); }
TColor Yellow(int d) { return Rgb(255, 255, 255 - Level(d, 255)); }
TColor Gray(int d) { return Rgb(Level(d, 255), Level(d, 255), Level(d, 255)); }
TColor Black(int d)
{
    const int v = (Columns - d) * 255 / Columns;
    return Rgb(v, v, v);
}
TColor Saturation(int d) { return Colors::HSBToColor(Colors::MakeHSB(200, Level(d, 100), 100)); }
TColor Brightness(int d) { return Colors::HSBToColor(Colors::MakeHSB(200, 80, Level(d, 100))); }

INSTANTIATE_TEST_SUITE_P(
    Bars, HighDensityBarTest,
    testing::Values(TBarCase{"pntHue", TDialogPage::pageHSB, Hue, true},
                    TBarCase{"pntSaturation", TDialogPage::pageHSB, Saturation, false},
                    TBarCase{"pntBrightness", TDialogPage::pageHSB, Brightness, false},
                    TBarCase{"pntRed", TDialogPage::pageRGB, Red, true},
                    TBarCase{"pntGreen", TDialogPage::pageRGB, Green, true},
                    TBarCase{"pntBlue", TDialogPage::pageRGB, Blue, true},
                    TBarCase{"pntCyan", TDialogPage::pageCMY, Cyan, true},
                    TBarCase{"pntMagenta", TDialogPage::pageCMY, Magenta, true},
                    TBarCase{"pntYellow", TDialogPage::pageCMY, Yellow, true},
                    TBarCase{"pntKCyan", TDialogPage::pageCMYK, Cyan, true},
                    TBarCase{"pntKBlack", TDialogPage::pageCMYK, Black, true},
                    TBarCase{"pntGray", TDialogPage::pageGray, Gray, true}),
    [](const auto& p) { return std::string(p.param.Box); });

TEST_F(HighDensityTest, TheBarsEndsAreExactAndAPressMeetsItsColumn)
{
    ClickTab(TDialogPage::pageRGB);
    const QImage red = Grab(Find<TPaintBox>("pntRed"));
    EXPECT_EQ(PixelAt(red, 0, 0), 0);
    // 473 * 255 div 474: one level beyond the last logical column's 253.
    EXPECT_EQ(PixelAt(red, Columns - 1, 0), Rgb(254, 0, 0));
    const auto& box = Find<TPaintBox>("pntRed");
    for (const int x : {0, 1, 118, 235, 236}) {
        QTest::mouseClick(HostOf(box), Qt::LeftButton, {},
                          PlatformTest::PointIn(box, QPoint(x, 5)));
        EXPECT_EQ(PixelAt(red, Ratio * x, 0), Rgb(Find<TTrackBar>("trbRed").Position(), 0, 0)) << x;
    }
}

TEST_F(HighDensityTest, TheGridsLinesAndItsMarkAreDrawnAtTheDevicesResolution)
{
    ClickTab(TDialogPage::pageInternet);
    const QImage grid = Grab(Find<TPaintBox>("pntInternet"));
    ASSERT_EQ(grid.size(), QSize(Ratio * 271, Ratio * 165));
    // Cell (1, 0) spans 15..30, outlined at 15 and 29 beside the outlines
    // of its neighbours at 14 and 30: each one logical pixel, two device
    // pixels, at the logical places.
    for (const int x : {28, 29, 30, 31, 58, 59, 60, 61})
        EXPECT_EQ(PixelAt(grid, x, 10), 0) << x;
    for (const int x : {32, 57})
        EXPECT_EQ(PixelAt(grid, x, 10), Rgb(0, 51, 0)) << x;
    // Cell (0, 0), black, carries the white mark.
    EXPECT_TRUE(HasFinerEdges(grid, QRect(1, 1, 13, 12)));
    EXPECT_EQ(ColorsIn(grid, QRect(1, 1, 13, 12)), (std::set<TColor>{0, 0xFFFFFF}));
}

TEST_F(HighDensityTest, TheVGAMarkIsDrawnAtTheDevicesResolution)
{
    ClickTab(TDialogPage::pageVGA);
    const QImage cell = Grab(Find<TPanel>("pnlVGABlack"));
    ASSERT_EQ(cell.size(), QSize(Ratio * 32, Ratio * 32));
    EXPECT_TRUE(HasFinerEdges(cell, QRect(2, 2, 28, 28)));
    EXPECT_EQ(ColorsIn(cell, QRect(2, 2, 28, 28)), (std::set<TColor>{0, 0xFFFFFF}));
}

struct TGlyphCase {
    const char* Button;
    std::set<TColor> Colors;  // besides the face
};

class HighDensityGlyphTest : public HighDensityTest,
                             public testing::WithParamInterface<TGlyphCase> {};

TEST_P(HighDensityGlyphTest, TheDiscsRimStepsByTheDevicePixel)
{
    ClickTab(TDialogPage::pageInternet);
    const QImage image = Grab(Find<TSpeedButton>(GetParam().Button));
    ASSERT_EQ(image.size(), QSize(Ratio * 23, Ratio * 24));
    // Margin 1, vertically centred: the 16 by 16 glyph.
    const QRect glyph(1, (24 - 16) / 2, 16, 16);
    EXPECT_TRUE(HasFinerEdges(image, glyph));
    std::set<TColor> colors = GetParam().Colors;
    colors.insert(GetSysColor(COLOR_BTNFACE));
    // Unsmoothed, within the frame's inner edge at column 1.
    EXPECT_EQ(ColorsIn(image, glyph.adjusted(1, 0, 0, 0)), colors);
    // The widest row still reaches logical columns 2 and 13, and no further.
    const int row = Ratio * (glyph.top() + 7);
    EXPECT_EQ(PixelAt(image, Ratio * (glyph.left() + 2), row), 0);
    EXPECT_EQ(PixelAt(image, Ratio * (glyph.left() + 14) - 1, row), 0);
    EXPECT_EQ(PixelAt(image, Ratio * (glyph.left() + 2) - 1, row), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(image, Ratio * (glyph.left() + 14), row), GetSysColor(COLOR_BTNFACE));
}

INSTANTIATE_TEST_SUITE_P(Buttons, HighDensityGlyphTest,
                         testing::Values(TGlyphCase{"sbtRound", {0}},
                                         TGlyphCase{"sbtRoundGray", {0, Rgb(128, 128, 128)}}),
                         [](const auto& p) { return std::string(p.param.Button); });

}  // namespace
}  // namespace DialogTest
