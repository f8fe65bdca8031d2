// The form on a dark desktop: every text stands out from its background by
// the contrast readable text needs, measured from the pixels the window
// shows; the system colours are the dark ones; and a palette switched while
// the form is open repaints it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/System.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;
using PlatformTest::WidgetOf;

// Dark window and button faces, a darker field background, light text.
QPalette DarkPalette()
{
    QPalette p(QColor(53, 53, 56), QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::BrightText, QColor(255, 255, 255));
    p.setColor(QPalette::Highlight, QColor(42, 100, 180));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 60));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

// Relative luminance of a colour on a screen, 0 for black to 1 for white.
double Luminance(QRgb p)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(p)) + 0.7152 * linear(qGreen(p)) + 0.0722 * linear(qBlue(p));
}

// Contrast ratio of two colours, 1 for equal ones to 21 for black on white.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast readable text needs.
constexpr double Readable = 4.5;

struct TTextContrast {
    double Best = 1;   // of the text's strongest pixel against the background
    int Readable = 0;  // pixels that contrast at least that much
};

// The background is the commonest colour of the area; the text is what
// contrasts with it.
TTextContrast Measure(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    TTextContrast result;
    for (const auto& [color, count] : counts) {
        const double contrast = Contrast(color, background);
        result.Best = std::max(result.Best, contrast);
        if (contrast >= Readable)
            result.Readable += count;
    }
    return result;
}

// Where a control's text is, in the control's coordinates.
enum class TTextArea {
    Whole,           // a label
    Inside,          // inside the frame of an edit or a button
    AfterIndicator,  // right of the box of a check box
    Title,           // the caption on the top edge of a group
};

// That area of a control that takes up r.
QRect AreaOf(const QRect& r, TTextArea area)
{
    switch (area) {
    case TTextArea::Whole: return r;
    case TTextArea::Inside: return r.adjusted(4, 4, -4, -4);
    case TTextArea::AfterIndicator: return r.adjusted(20, 0, 0, 0);
    case TTextArea::Title: return QRect(8, 0, 40, 13);
    }
    return r;
}

struct TTextCase {
    const char* Control;
    TDialogPage Page;
    TTextArea Area;
};

std::string NameOf(const testing::TestParamInfo<TTextCase>& param) { return param.param.Control; }

class DarkPaletteTest : public DialogFixture, public testing::Test {
protected:
    DarkPaletteTest() : saved(QApplication::palette()) {}
    ~DarkPaletteTest() override { SetPalette(saved); }

    static void SetPalette(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        QApplication::processEvents();
    }
    // What the window shows now.
    QImage Shown() const
    {
        QWidget* window = WidgetOf(*form);
        return window->screen()->grabWindow(window->winId()).toImage();
    }
    // The area of a widget of the form in the window's coordinates.
    QRect InWindow(const QWidget& widget, const QRect& area) const
    {
        return area.translated(widget.mapTo(WidgetOf(*form), QPoint(0, 0)));
    }
    void ExpectReadable(const QImage& shown, const QWidget& widget, const QRect& area,
                        const std::string& what)
    {
        const TTextContrast contrast = Measure(shown, InWindow(widget, area));
        EXPECT_GE(contrast.Best, Readable) << what;
        // A few pixels at least: the strokes of the text, not a stray dot.
        EXPECT_GE(contrast.Readable, 3) << what;
    }

    const QPalette saved;
};

class DarkTextTest : public DarkPaletteTest, public testing::WithParamInterface<TTextCase> {};

TEST_P(DarkTextTest, StandsOutFromItsBackground)
{
    SetPalette(DarkPalette());
    ClickTab(GetParam().Page);
    QApplication::processEvents();
    const TControl& control = Find<TControl>(GetParam().Control);
    ExpectReadable(Shown(), *PlatformTest::HostOf(control),
                   AreaOf(PlatformTest::AreaIn(control), GetParam().Area), GetParam().Control);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, DarkTextTest,
    testing::Values(TTextCase{"lblHue", TDialogPage::pageHSB, TTextArea::Whole},
                    TTextCase{"lblSaturation", TDialogPage::pageHSB, TTextArea::Whole},
                    TTextCase{"lblBrightness", TDialogPage::pageHSB, TTextArea::Whole},
                    TTextCase{"lblRed", TDialogPage::pageRGB, TTextArea::Whole},
                    TTextCase{"lblGreen", TDialogPage::pageRGB, TTextArea::Whole},
                    TTextCase{"lblBlue", TDialogPage::pageRGB, TTextArea::Whole},
                    TTextCase{"lblCyan", TDialogPage::pageCMY, TTextArea::Whole},
                    TTextCase{"lblMagenta", TDialogPage::pageCMY, TTextArea::Whole},
                    TTextCase{"lblYellow", TDialogPage::pageCMY, TTextArea::Whole},
                    TTextCase{"lblKCyan", TDialogPage::pageCMYK, TTextArea::Whole},
                    TTextCase{"lblKMagenta", TDialogPage::pageCMYK, TTextArea::Whole},
                    TTextCase{"lblKYellow", TDialogPage::pageCMYK, TTextArea::Whole},
                    TTextCase{"lblKBlack", TDialogPage::pageCMYK, TTextArea::Whole},
                    TTextCase{"lblGray", TDialogPage::pageGray, TTextArea::Whole},
                    TTextCase{"lblHSB", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblHSBValue", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblRGB", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblRGBValue", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblCMY", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblCMYValue", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblCMYK", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblCMYKValue", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblGrayTitle", TDialogPage::pageInfo, TTextArea::Whole},
                    TTextCase{"lblGrayValue", TDialogPage::pageInfo, TTextArea::Whole}),
    NameOf);

INSTANTIATE_TEST_SUITE_P(
    Fields, DarkTextTest,
    testing::Values(TTextCase{"edtHue", TDialogPage::pageHSB, TTextArea::Inside},
                    TTextCase{"edtSaturation", TDialogPage::pageHSB, TTextArea::Inside},
                    TTextCase{"edtBrightness", TDialogPage::pageHSB, TTextArea::Inside},
                    TTextCase{"edtRed", TDialogPage::pageRGB, TTextArea::Inside},
                    TTextCase{"edtGreen", TDialogPage::pageRGB, TTextArea::Inside},
                    TTextCase{"edtBlue", TDialogPage::pageRGB, TTextArea::Inside},
                    TTextCase{"edtCyan", TDialogPage::pageCMY, TTextArea::Inside},
                    TTextCase{"edtMagenta", TDialogPage::pageCMY, TTextArea::Inside},
                    TTextCase{"edtYellow", TDialogPage::pageCMY, TTextArea::Inside},
                    TTextCase{"edtKCyan", TDialogPage::pageCMYK, TTextArea::Inside},
                    TTextCase{"edtKMagenta", TDialogPage::pageCMYK, TTextArea::Inside},
                    TTextCase{"edtKYellow", TDialogPage::pageCMYK, TTextArea::Inside},
                    TTextCase{"edtKBlack", TDialogPage::pageCMYK, TTextArea::Inside},
                    TTextCase{"edtGray", TDialogPage::pageGray, TTextArea::Inside}),
    NameOf);

INSTANTIATE_TEST_SUITE_P(
    Buttons, DarkTextTest,
    testing::Values(TTextCase{"chbSpace", TDialogPage::pageInfo, TTextArea::AfterIndicator},
                    TTextCase{"chbComma", TDialogPage::pageInfo, TTextArea::AfterIndicator},
                    TTextCase{"chbNames", TDialogPage::pageInfo, TTextArea::AfterIndicator},
                    TTextCase{"rgrNumbers", TDialogPage::pageInfo, TTextArea::Title},
                    TTextCase{"grbFormat", TDialogPage::pageInfo, TTextArea::Title},
                    TTextCase{"btnHelp", TDialogPage::pageInfo, TTextArea::Inside},
                    TTextCase{"btnOk", TDialogPage::pageInfo, TTextArea::Inside},
                    TTextCase{"btnCancel", TDialogPage::pageInfo, TTextArea::Inside}),
    NameOf);

TEST_F(DarkPaletteTest, TheNumbersChoicesStandOutFromTheirBackground)
{
    SetPalette(DarkPalette());
    ClickTab(TDialogPage::pageInfo);
    const QImage shown = Shown();
    const auto choices = WidgetOf(Find<TControl>("rgrNumbers"))->findChildren<QRadioButton*>();
    ASSERT_EQ(choices.size(), 2);
    for (const QRadioButton* choice : choices)
        ExpectReadable(shown, *choice, AreaOf(choice->rect(), TTextArea::AfterIndicator),
                       choice->text().toStdString());
}

TEST_F(DarkPaletteTest, EveryTabsCaptionStandsOutFromItsBackground)
{
    SetPalette(DarkPalette());
    ClickTab(TDialogPage::pageHSB);
    const QImage shown = Shown();
    const QTabBar& bar = PlatformTest::TabBarOf(Find<TPageControl>("pgcSystems"));
    for (int i = 0; i < bar.count(); ++i)
        ExpectReadable(shown, bar, bar.tabRect(i).adjusted(4, 4, -4, -2),
                       bar.tabText(i).toStdString());
}

// The entries of the system-colour list, one of them selected: their text
// and swatches show the dark desktop's colours.
TEST_F(DarkPaletteTest, TheSystemColourListShowsTheDarkColoursReadably)
{
    SetPalette(DarkPalette());
    ClickTab(TDialogPage::pageWindows);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 30 | 30 << 8 | 30 << 16);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 53 | 53 << 8 | 56 << 16);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 230 | 230 << 8 | 230 << 16);
    auto& list = Find<TListBox>("lsbWindows");
    auto& view = *static_cast<QListWidget*>(WidgetOf(list));
    const auto row = [&view](int index) { return view.visualItemRect(view.item(index)); };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, row(2).center());
    ASSERT_EQ(list.ItemIndex(), 2);
    // Away from the focus: the selected entry without its focus rectangle.
    WidgetOf(Find<TControl>("btnOk"))->setFocus();
    QApplication::processEvents();
    const QImage shown = Shown();
    for (int i = 0; i < 12; ++i) {
        const QRect text(21, row(i).top(), 200, row(i).height());
        ExpectReadable(shown, *view.viewport(), text, list.Items().Strings(i));
    }
    // The swatch of "Window background" (22), inside its outline, is the
    // dark field colour.
    view.scrollToItem(view.item(22));
    QApplication::processEvents();
    const QPoint swatch = InWindow(*view.viewport(), row(22)).topLeft() + QPoint(5, 5);
    EXPECT_EQ(QColor(Shown().pixel(swatch)), QColor(30, 30, 30));
}

// The palette switched under an open form: the window shows the new face
// and text colours at once.
TEST_F(DarkPaletteTest, SwitchingThePaletteRepaintsTheOpenForm)
{
    ClickTab(TDialogPage::pageInfo);
    const TControl& label = Find<TControl>("lblRGBValue");
    // The form's own face, left of the Help button.
    const QPoint face =
        InWindow(*WidgetOf(Find<TControl>("btnHelp")), QRect(-4, 4, 1, 1)).topLeft();
    EXPECT_EQ(QColor(Shown().pixel(face)), saved.color(QPalette::Button));
    SetPalette(DarkPalette());
    const QImage dark = Shown();
    EXPECT_EQ(QColor(dark.pixel(face)), QColor(53, 53, 56));
    ExpectReadable(dark, *PlatformTest::HostOf(label), PlatformTest::AreaIn(label), "lblRGBValue");
    SetPalette(saved);
    EXPECT_EQ(QColor(Shown().pixel(face)), saved.color(QPalette::Button));
}

}  // namespace
}  // namespace DialogTest
