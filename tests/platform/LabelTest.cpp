/*
 * Exercises a label placed on a panel on a form: how its size follows caption and font, and how it
 * draws, takes clicks and shows its hint and cursor. The sizing tests read the bounds straight
 * after a setter, with no window shown. The others show the form, wait until it is exposed, then
 * send events to the label's host widget or grab pixels from it, at the area the label takes
 * there. One test reads its form from a text description instead and writes it back.
 */
#include "platform/Label.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FormClass.h"
#include "TestSupport.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/Writer.h"

namespace {

using Platform::TForm;
using Platform::TLabel;
using PlatformTest::AreaIn;
using PlatformTest::EventCounter;
using PlatformTest::GrabOf;
using PlatformTest::HostOf;
using PlatformTest::WidgetOf;

// The label's parent is the panel, not the form, so a test can change the parent's font, hint or
// enabled state and see what reaches the label. At (8, 8) on a panel of 200 by 100 it has bare
// panel around it to compare with.
class LabelTest : public testing::Test {
protected:
    LabelTest()
    {
        panel.SetParent(&form);
        panel.SetBounds(0, 0, 200, 100);
        label.SetParent(&panel);
        label.SetLeft(8);
        label.SetTop(8);
    }

    // The width an auto-sized label of that caption takes.
    int WidthOf(const std::string& caption)
    {
        // The caption stays set afterwards, so a test comparing two captions has to keep the first
        // width before it asks for the second.
        label.SetCaption(caption);
        return label.Width();
    }

    // What the label's area shows, once the window painted what waits.
    QImage Shown()
    {
        QApplication::processEvents();
        return GrabOf(label);
    }
    // How near the pixel nearest to a colour comes to it: the sum of the
    // differences of its channels. Text is drawn smoothed, so only the
    // middle of a stroke takes the text's colour in full.
    static int Nearest(const QImage& image, const QColor& color)
    {
        // 765 is the largest distance there can be, that of black from white, and is what an empty
        // image gives. Against red, a black pixel is 255 away and a white one 510.
        int nearest = 3 * 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                nearest = std::min(nearest, std::abs(c.red() - color.red()) +
                                                std::abs(c.green() - color.green()) +
                                                std::abs(c.blue() - color.blue()));
            }
        }
        return nearest;
    }

    TForm form{nullptr};
    Platform::TPanel panel{nullptr};
    TLabel label{nullptr};
};

TEST_F(LabelTest, DefaultFontIsThirteenPixelsHigh)
{
    label.SetCaption("&Hue");
    EXPECT_EQ(label.Height(), 13);
}

struct CaptionCase {
    const char* Caption;
    const char* Shown;
};

class LabelCaptionTest : public LabelTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(LabelCaptionTest, AcceleratorTakesNoRoom)
{
    const CaptionCase c = GetParam();
    const int shown = WidthOf(c.Shown);
    // Without this, two captions both measured as 0 would pass as equal.
    EXPECT_GT(shown, 0);
    EXPECT_EQ(WidthOf(c.Caption), shown);
    EXPECT_EQ(label.Left(), 8);
    EXPECT_EQ(label.Top(), 8);
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelCaptionTest,
                         testing::Values(CaptionCase{"&Hue", "Hue"}, CaptionCase{"S&at:", "Sat:"}));

TEST_F(LabelTest, AutoSizeFollowsCaption)
{
    const int hue = WidthOf("Hue");
    EXPECT_GT(WidthOf("Hue (degrees)"), hue);
    EXPECT_EQ(WidthOf(""), 0);
    EXPECT_EQ(label.Height(), 13);
}

TEST_F(LabelTest, AutoSizeFollowsOwnAndParentFont)
{
    label.SetCaption("Hue");
    const int width = label.Width();
    // The label has had no font height set, so it takes the panel's, and its size has to be right
    // when read back at once.
    panel.Font().SetHeight(-22);
    EXPECT_GT(label.Width(), width);
    EXPECT_GT(label.Height(), 13);
    label.Font().SetHeight(-11);
    EXPECT_EQ(label.Width(), width);
    EXPECT_EQ(label.Height(), 13);
}

TEST_F(LabelTest, WithoutAutoSizeKeepsItsBounds)
{
    label.SetAutoSize(false);
    label.SetBounds(8, 8, 50, 30);
    label.SetCaption("A much longer caption than fits");
    label.Font().SetHeight(-20);
    EXPECT_EQ(label.Width(), 50);
    EXPECT_EQ(label.Height(), 30);
    label.SetAutoSize(true);
    EXPECT_GT(label.Height(), 13);
    EXPECT_GT(label.Width(), 50);
}

TEST_F(LabelTest, MouseClickRunsOnClick)
{
    EventCounter clicks;
    label.SetCaption("&Hue");
    label.OnClick = clicks.Notify();
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    QTest::mouseClick(HostOf(label), Qt::LeftButton, {}, AreaIn(label).center());
    ASSERT_EQ(clicks.Count, 1);
    EXPECT_EQ(clicks.Senders.front(), &label);
    // Beside the label, the parent is clicked.
    QTest::mouseClick(HostOf(label), Qt::LeftButton, {},
                      AreaIn(label).bottomRight() + QPoint(4, 4));
    EXPECT_EQ(clicks.Count, 1);
}

class TLabelForm : public PlatformTest::TFormClass<TLabelForm, "TLabelForm"> {
public:
    explicit TLabelForm(std::string_view text) : TFormClass(nullptr) { ReadDescription(text); }
    // The cast is to a reference, so a component of another type throws std::bad_cast instead of
    // giving null.
    TLabel& Label(const char* name) { return dynamic_cast<TLabel&>(*FindComponent(name)); }
};

// Both labels carry bounds of 80 by 40, unlike what their captions need. For lblFixed the caption
// comes before AutoSize = False, so a label that sized itself as soon as the caption was read
// would lose its bounds before learning to keep them.
constexpr std::string_view Description = R"(object frmLabel: TLabelForm
  object lblHue: TLabel
    Left = 8
    Top = 12
    Width = 80
    Height = 40
    Caption = '&Hue'
  end
  object lblFixed: TLabel
    Left = 8
    Top = 30
    Width = 80
    Height = 40
    Caption = '&Saturation'
    AutoSize = False
  end
end
)";

TEST(LabelDescription, SizesToCaptionUnlessFixedAndWritesBack)
{
    Platform::RegisterClass(TLabel::StaticClass());
    TLabelForm form(Description);
    TLabel& hue = form.Label("lblHue");
    EXPECT_EQ(hue.Height(), 13);
    EXPECT_LT(hue.Width(), 80);
    EXPECT_EQ(form.Label("lblFixed").Width(), 80);
    EXPECT_EQ(form.Label("lblFixed").Height(), 40);

    const std::string written = Platform::TWriter::WriteComponent(form);
    TLabelForm copy(written);
    EXPECT_EQ(copy.Label("lblHue").Width(), hue.Width());
    EXPECT_FALSE(copy.Label("lblFixed").AutoSize());
    EXPECT_EQ(Platform::TWriter::WriteComponent(copy), written);
}

TEST_F(LabelTest, DrawsInItsFontColourAndDisabledInTheDesktopsGrayedText)
{
    label.SetCaption("Hue");
    label.Font().SetColor(Platform::clRed);
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    const QColor red(255, 0, 0);
    const QColor grayed = Platform::Detail::ToQColor(Platform::clGrayText);
    // The limits are sums over three channels: below 120 some pixel of a stroke is close to red,
    // above 200 none is.
    EXPECT_LT(Nearest(Shown(), red), 120);
    label.SetEnabled(false);
    EXPECT_GT(Nearest(Shown(), red), 200);
    EXPECT_LT(Nearest(Shown(), grayed), 60);
    // Inside a disabled parent too.
    label.SetEnabled(true);
    // The label itself is enabled again, so the gray can now come only from the panel.
    panel.SetEnabled(false);
    EXPECT_GT(Nearest(Shown(), red), 200);
    EXPECT_LT(Nearest(Shown(), grayed), 60);
    // The desktop's own colours: no palette of its own, which the style's
    // picture cache would see as new for every form.
    EXPECT_FALSE(WidgetOf(form)->testAttribute(Qt::WA_SetPalette));
}

TEST_F(LabelTest, TheParentRepaintsWhereTheLabelWasMovedOrHidden)
{
    label.SetCaption("Hue");
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    // Kept before the move, since the label's area moves with it. The blank sample lies 40 pixels
    // lower, from top 48, just where the label goes next: its old place must then match the blank
    // and its new one the text.
    const QRect first = AreaIn(label);
    const QImage blank = HostOf(label)->grab(first.translated(0, 40)).toImage();
    const QImage text = HostOf(label)->grab(first).toImage();
    ASSERT_NE(text, blank);
    label.SetTop(48);
    EXPECT_EQ(HostOf(label)->grab(first).toImage(), blank);
    EXPECT_EQ(GrabOf(label), text);
    label.SetVisible(false);
    EXPECT_EQ(GrabOf(label), blank);
}

// Over a label its own hint shows, elsewhere the parent's; a label drawn
// with a cursor of its own shows that cursor while the mouse is over it.
TEST_F(LabelTest, HintAndCursorFollowTheMouseOverTheLabel)
{
    label.SetCaption("Hue");
    label.SetHint("In degrees");
    label.SetShowHint(true);
    label.SetCursor(Platform::TCursor::crHandPoint);
    panel.SetHint("Channels");
    panel.SetShowHint(true);
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    QWidget* host = HostOf(label);
    auto tipAt = [host](const QPoint& point) {
        // Sending the help event directly spares the wait for the mouse to rest, and sendEvent
        // returns only once it is handled, so the tip can be read on the next line.
        QHelpEvent event(QEvent::ToolTip, point, host->mapToGlobal(point));
        QApplication::sendEvent(host, &event);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return tip.toStdString();
    };
    const QPoint over = AreaIn(label).center();
    const QPoint beside = AreaIn(label).bottomRight() + QPoint(20, 20);
    EXPECT_EQ(tipAt(over), "In degrees");
    EXPECT_EQ(tipAt(beside), "Channels");
    QTest::mouseMove(host, over);
    EXPECT_EQ(host->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(host, beside);
    EXPECT_EQ(host->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
