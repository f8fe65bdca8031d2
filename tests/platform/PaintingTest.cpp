// When controls paint: Update paints what waits (also what was just shown)
// and nothing else, a paint box drawn on from outside its paint handler asks
// for one repaint however many calls it takes (none before the handler has
// run, which draws over it), and that repaint covers the box's area of its
// parent alone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Canvas.h"
#include "platform/CanvasImpl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/System.h"

using namespace Platform;
using PlatformTest::AreaIn;
using PlatformTest::HostOf;
using PlatformTest::TPaintCounter;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

constexpr const char* Description = R"(object Form: TTestForm
  ClientWidth = 200
  ClientHeight = 100
  object pnlA: TPanel
    Left = 8
    Top = 8
    Width = 100
    Height = 40
    object pntA: TPaintBox
      Left = 0
      Top = 0
      Width = 40
      Height = 20
      OnPaint = Painted
    end
  end
  object pnlB: TPanel
    Left = 120
    Top = 8
    Width = 40
    Height = 40
  end
end
)";

class PaintingTest : public testing::Test {
protected:
    void SetUp() override
    {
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

TEST_F(PaintingTest, UpdatePaintsWhatWaitsAtOnceAndNothingWhenNothingWaits)
{
    auto& a = Find<TPanel>("pnlA");
    auto& b = Find<TPanel>("pnlB");
    TPaintCounter paintsA(a);
    TPaintCounter paintsB(b);
    a.Update();
    EXPECT_EQ(paintsA.Take(), 0);
    // A new colour waits for the next paint cycle; Update paints it now,
    // with whatever else of the window waits.
    a.SetColor(clRed);
    b.SetColor(clBlue);
    a.Update();
    EXPECT_EQ(paintsA.Take(), 1);
    EXPECT_EQ(paintsB.Take(), 1);
    a.Update();
    b.Update();
    EXPECT_EQ(paintsA.Take(), 0);
    EXPECT_EQ(paintsB.Take(), 0);
    EXPECT_EQ(PlatformTest::GrabOf(b).pixelColor(20, 20), QColor(0, 0, 255));
}

// A control shown again waits to be painted too: Update paints it once, and
// the next paint cycle has nothing of it left to paint.
TEST_F(PaintingTest, UpdatePaintsAControlJustShownOnceAndForAll)
{
    auto& b = Find<TPanel>("pnlB");
    b.SetVisible(false);
    QApplication::processEvents();
    TPaintCounter paints(b);
    b.SetVisible(true);
    b.Update();
    EXPECT_EQ(paints.Take(), 1);
    QApplication::processEvents();
    EXPECT_EQ(paints.Take(), 0);
}

// Drawn on from outside its paint handler, a box shows every call on its
// next paint, however many calls it takes, also after it was painted once.
TEST_F(PaintingTest, APaintBoxDrawnOnColumnByColumnIsRepaintedOnce)
{
    auto& box = Find<TPaintBox>("pntA");
    TPaintCounter paints(box);
    for (int round = 0; round < 2; ++round) {
        TCanvas& canvas = box.Canvas();
        for (int x = 0; x < box.Width(); ++x) {
            canvas.Pen().SetColor(round == 0 ? x : 0x00FF00);
            canvas.MoveTo(x, 0);
            canvas.LineTo(x, box.Height());
        }
        QApplication::processEvents();
        EXPECT_EQ(paints.Take(), 1);
        const QImage shown = PlatformTest::GrabOf(box);
        paints.Take();
        EXPECT_EQ(shown.pixelColor(39, 19), round == 0 ? QColor(39, 0, 0) : QColor(0, 255, 0));
    }
}

// A box is drawn by its parent's widget: drawing on it repaints the box's
// area of the parent alone, nothing beside it, and nothing beneath a panel,
// which paints every pixel of its own; a new size repaints where the box
// was too, and starts transparent, showing the parent beneath.
TEST_F(PaintingTest, ABoxDrawnOnRepaintsItsAreaOfTheParentAlone)
{
    auto& box = Find<TPaintBox>("pntA");
    TPaintCounter parent(box);
    TPaintCounter beside(Find<TPanel>("pnlB"));
    TPaintCounter beneath(*form);
    ASSERT_EQ(HostOf(box), WidgetOf(Find<TPanel>("pnlA")));
    for (const TColor color : {clRed, clBlue}) {
        box.Canvas().Brush().SetColor(color);
        box.Canvas().FillRect(Rect(0, 0, box.Width(), box.Height()));
        QApplication::processEvents();
        EXPECT_EQ(parent.Painted(), QRegion(AreaIn(box)));
        EXPECT_EQ(parent.Take(), 1);
        EXPECT_EQ(beside.Take(), 0);
        EXPECT_EQ(beneath.Take(), 0);
    }
    const QRect before = AreaIn(box);
    box.SetWidth(30);
    QApplication::processEvents();
    EXPECT_EQ(parent.Painted(), QRegion(before));
    EXPECT_EQ(parent.Take(), 1);
    const QColor face = PlatformTest::GrabOf(Find<TPanel>("pnlA")).pixelColor(60, 30);
    EXPECT_EQ(PlatformTest::GrabOf(box).pixelColor(5, 5), face);
}

// The desktop's colours changed: a box painted in a system colour paints
// again, in the new colour, while its form is open.
TEST_F(PaintingTest, APaletteChangePaintsABoxAgain)
{
    auto& box = Find<TPaintBox>("pntA");
    box.OnPaint = [&box](TObject*) {
        box.Canvas().Brush().SetColor(clBtnFace);
        box.Canvas().FillRect(Rect(0, 0, box.Width(), box.Height()));
    };
    box.Invalidate();
    QApplication::processEvents();
    ASSERT_EQ(box.Canvas().Pixel(5, 5), GetSysColor(COLOR_BTNFACE));
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    QApplication::processEvents();
    EXPECT_EQ(box.Canvas().Pixel(5, 5), 10 | 20 << 8 | 30 << 16);
    QWidget* window = WidgetOf(*form);
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    const QPoint inBox = HostOf(box)->mapTo(window, PlatformTest::PointIn(box, QPoint(5, 5)));
    EXPECT_EQ(shown.pixelColor(inBox), QColor(10, 20, 30));
    QApplication::setPalette(saved);
    QApplication::processEvents();
    EXPECT_EQ(box.Canvas().Pixel(5, 5), GetSysColor(COLOR_BTNFACE));
}

// While its paint handler is still to run, a box's handler draws all of it:
// drawing from elsewhere lands nowhere and asks for no repaint; a read runs
// the handler first, leaving the canvas's pen, brush, font, position and
// background mode as they were set. Once painted, drawing lands and shows.
// Without a handler drawing always lands.
TEST_F(PaintingTest, DrawingBeforeAPaintHandlerRunsLandsNowhere)
{
    auto& box = Find<TPaintBox>("pntA");
    TCanvas& canvas = box.Canvas();
    int handled = 0;
    box.OnPaint = [&](TObject*) {
        ++handled;
        canvas.Brush().SetColor(clLime);
        canvas.Font().SetColor(clWhite);
        canvas.MoveTo(0, 0);
        SetBkMode(canvas.Handle(), OPAQUE);
        canvas.FillRect(Rect(0, 0, box.Width(), box.Height()));
    };
    int drawn = 0;
    const std::function<void()> kept = canvas.Impl().OnDrawn;
    canvas.Impl().OnDrawn = [&] {
        ++drawn;
        kept();
    };
    const auto fillRed = [&] {
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(Rect(0, 0, box.Width(), box.Height()));
    };

    box.Invalidate();
    QApplication::processEvents();
    EXPECT_FALSE(box.AwaitsPaint());
    box.Invalidate();
    EXPECT_TRUE(box.AwaitsPaint());
    drawn = 0;
    fillRed();
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(PlatformTest::GrabOf(box).pixelColor(5, 5), QColor(0, 255, 0));
    EXPECT_EQ(handled, 2);

    box.Invalidate();
    fillRed();
    canvas.Pen().SetColor(clBlue);
    canvas.Font().SetColor(clNavy);
    canvas.MoveTo(3, 4);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    EXPECT_EQ(canvas.Pixel(5, 5), clLime);
    EXPECT_EQ(handled, 3);
    EXPECT_FALSE(box.AwaitsPaint());
    EXPECT_EQ(canvas.Brush().Color(), clRed);
    EXPECT_EQ(canvas.Pen().Color(), clBlue);
    EXPECT_EQ(canvas.Font().Color(), clNavy);
    EXPECT_EQ(canvas.PenPos().X, 3);
    EXPECT_EQ(canvas.PenPos().Y, 4);
    EXPECT_EQ(SetBkMode(canvas.Handle(), OPAQUE), TRANSPARENT);

    drawn = 0;
    fillRed();
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(canvas.Pixel(5, 5), clRed);
    QApplication::processEvents();
    EXPECT_EQ(PlatformTest::GrabOf(box).pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(handled, 3);

    box.OnPaint = nullptr;
    box.Invalidate();
    EXPECT_FALSE(box.AwaitsPaint());
    canvas.Brush().SetColor(clBlue);
    canvas.FillRect(Rect(0, 0, box.Width(), box.Height()));
    EXPECT_EQ(canvas.Pixel(5, 5), clBlue);
    canvas.Impl().OnDrawn = kept;
}

}  // namespace

namespace {

TColor DrawnAt(const TControl& control, int x, int y)
{
    const QImage image = PlatformTest::GrabOf(control);
    const QRgb rgb = image.pixel(x, y);
    return static_cast<TColor>(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

// The filter changes what is drawn, never the colour the panel holds; a
// system colour reaches it as the desktop shows it.
TEST_F(PaintingTest, APanelsColourFilterChangesOnlyWhatIsDrawn)
{
    auto& panel = Find<TPanel>("pnlB");
    panel.SetColor(clRed);
    std::vector<TColor> seen;
    panel.SetColorFilter([&](TColor c) {
        seen.push_back(c);
        return static_cast<TColor>(0xFFFFFF - c);
    });
    EXPECT_EQ(panel.ShownColor(), 0xFFFF00);
    EXPECT_EQ(DrawnAt(panel, 20, 20), 0xFFFF00);
    EXPECT_EQ(panel.Color(), clRed);
    panel.SetColor(clBtnFace);
    EXPECT_EQ(DrawnAt(panel, 20, 20), 0xFFFFFF - GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(seen.back(), GetSysColor(COLOR_BTNFACE));
    panel.SetColorFilter(nullptr);
    EXPECT_EQ(DrawnAt(panel, 20, 20), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(panel.ShownColor(), clBtnFace);
}

}  // namespace
