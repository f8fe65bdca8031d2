// On a screen of two device pixels a logical pixel: controls keep their
// logical geometry, a paint box shows its canvas device pixel for device
// pixel, and glyphs are drawn at the device's resolution.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CanvasImpl.h"
#include "platform/PaintBox.h"
#include "platform/QtBridge.h"
#include "platform/SpeedButton.h"

using namespace Platform;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

constexpr int Ratio = 2;

constexpr const char* Description = R"(object Form: TTestForm
  ClientWidth = 200
  ClientHeight = 100
  object pntA: TPaintBox
    Left = 8
    Top = 8
    Width = 40
    Height = 20
  end
  object sbtA: TSpeedButton
    Left = 60
    Top = 8
    Width = 24
    Height = 24
    Margin = 4
  end
end
)";

TColor ColorAt(const QImage& image, int x, int y)
{
    return Detail::FromQColor(QColor(image.pixel(x, y)));
}

// A glyph of 8 by 8 on olive, which its bottom-left pixel makes
// transparent: red where the row's text has 'r'.
std::vector<uint8_t> Glyph(const std::vector<std::string>& rows)
{
    const std::vector<TColor> palette = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                         clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                         clBlue,  clFuchsia, clAqua,   clWhite};
    std::vector<uint8_t> indexes;
    for (const std::string& row : rows)
        for (char c : row)
            indexes.push_back(c == 'r' ? 9 : 3);
    return TBitmap::Encode4Bit(8, 8, palette, indexes);
}

// A red triangle, whose slanted edge is where Scale2x refines.
const std::vector<std::string> Triangle = {"r.......", "rr......", "rrr.....", "rrrr....",
                                           "rrrrr...", "rrrrrr..", "rrrrrrr.", "........"};

// Whether some square of Ratio by Ratio device pixels, standing for one
// logical pixel, holds more than one colour: an edge finer than a pixel.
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

class HighDensityTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qApp->devicePixelRatio(), Ratio) << "run with QT_SCALE_FACTOR=2";
        form = std::make_unique<TTestForm>(Description);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*form)));
        QApplication::processEvents();
    }
    template <class C>
    C& Find(const char* name)
    {
        return PlatformTest::Find<C>(*form, name);
    }
    std::unique_ptr<TTestForm> form;
};

TEST_F(HighDensityTest, ControlsKeepTheirLogicalGeometry)
{
    auto& box = Find<TPaintBox>("pntA");
    EXPECT_EQ(PlatformTest::HostOf(box), WidgetOf(*form));
    EXPECT_EQ(PlatformTest::AreaIn(box), QRect(8, 8, 40, 20));
    EXPECT_EQ(WidgetOf(*form)->grab().toImage().size(), QSize(200 * Ratio, 100 * Ratio));
}

// Logical drawing calls cover whole squares of device pixels; a fill of
// device columns reaches single ones; the widget shows the image unscaled.
TEST_F(HighDensityTest, APaintBoxShowsItsCanvasDevicePixelForDevicePixel)
{
    auto& box = Find<TPaintBox>("pntA");
    TCanvas& canvas = box.Canvas();
    EXPECT_EQ(canvas.DevicePixels(box.Width()), 40 * Ratio);
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 40, 20));
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(3, 0);
    canvas.LineTo(3, 20);
    canvas.Brush().SetColor(clBlue);
    canvas.FillColumns(Rect(11, 2, 12, 5));
    QApplication::processEvents();
    const QImage image = canvas.Impl().Image();
    ASSERT_EQ(image.size(), QSize(40 * Ratio, 20 * Ratio));
    const QImage shown = PlatformTest::GrabOf(box);
    ASSERT_EQ(shown.size(), image.size());
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const TColor expected = x == 6 || x == 7                             ? clRed
                                    : x == 11 && y >= 2 * Ratio && y < 5 * Ratio ? clBlue
                                                                                 : clWhite;
            ASSERT_EQ(ColorAt(shown, x, y), expected) << x << "," << y;
        }
    }
}

// A slanted edge of a glyph steps by the device pixel, in the glyph's own
// colours; the glyph keeps its logical place and size.
TEST_F(HighDensityTest, AGlyphIsDrawnAtTheDevicesResolution)
{
    auto& button = Find<TSpeedButton>("sbtA");
    button.SetGlyphData(Glyph(Triangle));
    QApplication::processEvents();
    const QImage image = WidgetOf(button)->grab().toImage();
    ASSERT_EQ(image.size(), QSize(24 * Ratio, 24 * Ratio));
    const QRect glyph(4, (24 - 8) / 2, 8, 8);
    const TColor face = GetSysColor(COLOR_BTNFACE);
    EXPECT_TRUE(HasFinerEdges(image, glyph));
    std::set<TColor> colors;
    for (int y = Ratio * glyph.top(); y < Ratio * (glyph.bottom() + 1); ++y)
        for (int x = Ratio * glyph.left(); x < Ratio * (glyph.right() + 1); ++x)
            colors.insert(ColorAt(image, x, y));
    EXPECT_EQ(colors, (std::set<TColor>{clRed, face}));
    // The corners of the triangle and its straight edges stay where they were.
    EXPECT_EQ(ColorAt(image, Ratio * glyph.left(), Ratio * glyph.top()), clRed);
    EXPECT_EQ(ColorAt(image, Ratio * glyph.left(), Ratio * (glyph.top() + 7) - 1), clRed);
    EXPECT_EQ(ColorAt(image, Ratio * glyph.left() - 1, Ratio * (glyph.top() + 3)), face);
    EXPECT_EQ(ColorAt(image, Ratio * glyph.left(), Ratio * (glyph.top() + 7)), face);
}

}  // namespace
