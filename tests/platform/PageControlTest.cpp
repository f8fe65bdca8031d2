// The tab row of a page control: its tabs are laid out as the classic
// spacing rule gives them, summed over every visible caption, and as Qt
// measures each tab afresh, through captions, hidden tabs, current tabs,
// fonts and widths changing; and a switch of the user's leaves the window as
// a fresh paint of it shows it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"

using namespace Platform;
using PlatformTest::Find;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// The rule, computed afresh on every call: six pixels each side of a
// caption, down to three where the row would not fit. Its tab bar keeps
// nothing from one layout to the next.
class TReferenceStyle : public QProxyStyle {
public:
    TReferenceStyle() : QProxyStyle(QApplication::style()->name()) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric != PM_TabBarTabHSpace)
            return QProxyStyle::pixelMetric(metric, option, widget);
        const auto* bar = qobject_cast<const QTabBar*>(widget);
        int text = 0;
        int count = 0;
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->isTabVisible(i)) {
                text += bar->fontMetrics().horizontalAdvance(bar->tabText(i));
                ++count;
            }
        }
        if (count == 0)
            return 12;
        return std::clamp((bar->parentWidget()->width() - 4 - text) / count, 6, 12);
    }
};

struct TTabRowCase {
    const char* Name;
    int Tabs;
    int Width;
    const char* Caption;  // each tab's caption, numbered
};

// How a row read after the first differs from it.
struct TLaterRow {
    const char* Name;
    const char* PageControl;  // properties of the page control
    int Renamed;              // the tab with another caption, or -1
    int Hidden;               // the tab hidden from the start, or -1
    int Narrower;             // pixels off the width
    bool LastActive;          // the last page made active as read
};

const TLaterRow LaterRows[] = {
    {"the same look", "", -1, -1, 0, false},
    {"another font", "Font.Height = -15\n", -1, -1, 0, false},
    {"disabled", "Enabled = False\n", -1, -1, 0, false},
    {"a caption renamed", "", 0, -1, 0, false},
    {"a tab hidden", "", -1, 1, 0, false},
    {"the last tab hidden", "", -1, 1000, 0, false},
    {"narrower", "", -1, -1, 60, false},
    {"the last page active", "", -1, -1, 0, true},
    {"the same look again", "", -1, -1, 0, false},
};

class TabRowTest : public testing::TestWithParam<TTabRowCase> {
protected:
    void SetUp() override { Read({"first", "", -1, -1, 0, false}); }

    // Ours read afresh, and a reference with its captions, both shown.
    void Read(const TLaterRow& row)
    {
        const TTabRowCase& c = GetParam();
        std::string sheets;
        for (int n = 0; n < c.Tabs; ++n) {
            const bool hidden = n == std::min(row.Hidden, c.Tabs - 1);
            sheets += "object tsh" + std::to_string(n) + ": TTabSheet\nCaption = '" +
                      (n == row.Renamed ? "Renamed " : c.Caption) + std::to_string(n) + "'\n" +
                      (hidden ? "TabVisible = False\n" : "") + "end\n";
        }
        form = std::make_unique<TTestForm>(
            "object frmTabs: TTestForm\nClientWidth = " + std::to_string(c.Width - row.Narrower) +
            "\nClientHeight = 120\nobject pgcTabs: TPageControl\nAlign = alClient\n" +
            row.PageControl +
            (row.LastActive ? "ActivePage = tsh" + std::to_string(c.Tabs - 1) + "\n" : "") +
            sheets + "end\nend\n");
        pages = dynamic_cast<TPageControl*>(form->FindComponent("pgcTabs"));
        ASSERT_NE(pages, nullptr);
        ours = WidgetOf(*pages);
        bar = &PlatformTest::TabBarOf(*pages);
        reference = std::make_unique<QTabWidget>();
        reference->tabBar()->setStyle(&style);
        reference->setEnabled(ours->isEnabled());
        for (int n = 0; n < c.Tabs; ++n) {
            reference->addTab(new QWidget, bar->tabText(n));
            reference->setTabVisible(n, bar->isTabVisible(n));
        }
        // Asked before it is shown, the row measures as read too.
        reference->setFont(ours->font());
        reference->resize(ours->size());
        EXPECT_EQ(bar->sizeHint(), reference->tabBar()->sizeHint()) << row.Name;
        form->Show();
        reference->show();
        QApplication::processEvents();
    }

    // The reference takes each change of ours, then both rows must match.
    void ExpectSameRow(const std::string& step)
    {
        reference->setFont(ours->font());
        reference->resize(ours->size());
        for (int n = 0; n < bar->count(); ++n) {
            if (reference->tabText(n) != bar->tabText(n))
                reference->setTabText(n, bar->tabText(n));
            reference->setTabVisible(n, bar->isTabVisible(n));
        }
        reference->setCurrentIndex(bar->currentIndex());
        QApplication::processEvents();
        ASSERT_EQ(bar->count(), reference->count());
        // From the row's start: where the row is scrolled to follows the
        // current tab.
        for (int n = 0; n < bar->count(); ++n) {
            EXPECT_EQ(FromStart(*bar, n), FromStart(*reference->tabBar(), n))
                << step << ", tab " << n;
        }
    }
    static QRect FromStart(const QTabBar& bar, int index)
    {
        if (!bar.isTabVisible(index))
            return bar.tabRect(index);
        int first = 0;
        while (first < bar.count() && !bar.isTabVisible(first))
            ++first;
        return first < bar.count() ? bar.tabRect(index).translated(-bar.tabRect(first).topLeft())
                                   : bar.tabRect(index);
    }

    std::unique_ptr<TTestForm> form;
    TPageControl* pages = nullptr;
    QWidget* ours = nullptr;
    QTabBar* bar = nullptr;
    TReferenceStyle style;
    std::unique_ptr<QTabWidget> reference;
};

TEST_P(TabRowTest, TabsStandAsTheSpacingRuleOverAllVisibleCaptionsPutsThem)
{
    ExpectSameRow("as read");
    auto sheet = [&](int n) { return pages->Pages(n); };
    sheet(0)->SetCaption("A much longer caption than before");
    ExpectSameRow("a caption grown");
    pages->SetActivePage(sheet(pages->PageCount() / 2));
    ExpectSameRow("another tab current");
    sheet(pages->PageCount() - 1)->SetTabVisible(false);
    ExpectSameRow("the last hidden");
    sheet(0)->SetTabVisible(false);
    sheet(0)->SetCaption("x");
    ExpectSameRow("the first hidden, renamed");
    sheet(0)->SetTabVisible(true);
    ExpectSameRow("the first shown again");
    pages->SetActivePage(sheet(0));
    ExpectSameRow("the first current");
    pages->Font().SetHeight(-15);
    ExpectSameRow("a larger font");
    form->SetClientWidth(form->ClientWidth() + 150);
    ExpectSameRow("wider");
    auto* added = new TTabSheet(form.get());
    added->SetCaption("Added");
    added->SetParent(pages);
    reference->addTab(new QWidget, "Added");
    ExpectSameRow("a sheet added");
    auto* hidden = new TTabSheet(form.get());
    hidden->SetCaption("Hidden");
    hidden->SetTabVisible(false);
    hidden->SetParent(pages);
    reference->addTab(new QWidget, "Hidden");
    ExpectSameRow("a hidden sheet added");
    const int before = pages->PageCount();
    delete sheet(1);
    delete reference->widget(1);
    ASSERT_EQ(pages->PageCount(), before - 1);
    ExpectSameRow("a sheet freed");
    EXPECT_EQ(pages->ActivePage() != nullptr, bar->currentIndex() >= 0);
}

// Each row read after the first, whatever it shares with the rows before,
// as Qt measures it on its own.
TEST_P(TabRowTest, ALaterRowStandsAsTheRuleOverItsOwnTabsPutsThem)
{
    for (const TLaterRow& row : LaterRows) {
        Read(row);
        ExpectSameRow(std::string(row.Name) + ", as read");
        pages->SetActivePage(pages->Pages(pages->PageCount() / 2));
        ExpectSameRow(std::string(row.Name) + ", another tab current");
        pages->Pages(0)->SetCaption("Renamed later");
        ExpectSameRow(std::string(row.Name) + ", renamed");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TabRowTest,
                         testing::Values(TTabRowCase{"nine_roomy", 9, 600, "Page "},
                                         TTabRowCase{"nine_fitted", 9, 341, "Page "},
                                         TTabRowCase{"forty_scrolled", 40, 341, "P"},
                                         TTabRowCase{"one", 1, 200, "Only "}),
                         [](const testing::TestParamInfo<TTabRowCase>& p) {
                             return std::string(p.param.Name);
                         });

// Another look that moves the row in from the start and the pages in from
// the frame.
class TInsetStyle : public QProxyStyle {
public:
    TInsetStyle() : QProxyStyle(QApplication::style()->name()) {}
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subElementRect(element, option, widget);
        if (element == SE_TabWidgetTabBar)
            return rect.translated(10, 0);
        if (element == SE_TabWidgetTabContents)
            return rect.adjusted(3, 3, -3, -3);
        return rect;
    }
};

class PageLayoutTest;

struct TLayoutStep {
    const char* Name;
    // Changes the page control, and the reference the same way.
    void (*Apply)(PageLayoutTest& test);
};

// The row, the frame and the pages of a page control, against Qt's tab
// widget with the same tabs laid out afresh: placed the same as read and
// shown, and again after each change that moves them.
class PageLayoutTest : public testing::TestWithParam<TLayoutStep> {
public:
    void SetUp() override
    {
        std::string sheets;
        for (int n = 0; n < 5; ++n) {
            sheets += "object tsh" + std::to_string(n) + ": TTabSheet\nCaption = 'Page " +
                      std::to_string(n) + "'\nend\n";
        }
        form = std::make_unique<TTestForm>(
            "object frmTabs: TTestForm\nClientWidth = 400\nClientHeight = 160\n"
            "object pgcTabs: TPageControl\nAlign = alClient\n" +
            sheets + "end\nend\n");
        pages = &Find<TPageControl>(*form, "pgcTabs");
        ours = WidgetOf(*pages);
        reference = std::make_unique<QTabWidget>();
        reference->tabBar()->setStyle(&style);
        for (int n = 0; n < pages->PageCount(); ++n)
            reference->addTab(new QWidget, PlatformTest::TabBarOf(*pages).tabText(n));
        reference->setFont(ours->font());
        reference->resize(ours->size());
        form->Show();
        reference->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        reference.reset();
        form.reset();
    }

    // Where the row and the pages stand, and the page area the sheet takes.
    struct TPlaces {
        QRect Row;
        QRect Pages;
        QSize Sheet;
        bool operator==(const TPlaces&) const = default;
    };
    TPlaces Ours() const
    {
        const TTabSheet* sheet = pages->ActivePage();
        return {PlatformTest::TabBarOf(*pages).geometry(), PlatformTest::StackOf(*pages).geometry(),
                sheet ? QSize(sheet->Width(), sheet->Height()) : QSize()};
    }
    TPlaces Reference() const
    {
        const auto* stack =
            reference->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const QWidget* page = reference->currentWidget();
        return {
            reference->tabBar()->geometry(), stack->geometry(),
            page && reference->isTabVisible(reference->currentIndex()) ? page->size() : QSize()};
    }

    TReferenceStyle style;
    TInsetStyle inset;
    std::unique_ptr<TTestForm> form;
    TPageControl* pages = nullptr;
    QWidget* ours = nullptr;
    std::unique_ptr<QTabWidget> reference;
};

void PrintTo(const TLayoutStep& step, std::ostream* os) { *os << step.Name; }

void WidenBy(PageLayoutTest& test, int pixels)
{
    test.form->SetClientWidth(test.form->ClientWidth() + pixels);
    test.reference->resize(test.ours->size());
}

const TLayoutStep LayoutSteps[] = {
    {"as_shown", [](PageLayoutTest&) {}},
    {"a_larger_font",
     [](PageLayoutTest& test) {
         test.pages->Font().SetHeight(-17);
         test.reference->setFont(test.ours->font());
     }},
    {"wider", [](PageLayoutTest& test) { WidenBy(test, 150); }},
    {"narrower_than_the_row", [](PageLayoutTest& test) { WidenBy(test, -300); }},
    {"right_to_left",
     [](PageLayoutTest& test) {
         test.ours->setLayoutDirection(Qt::RightToLeft);
         test.reference->setLayoutDirection(Qt::RightToLeft);
     }},
    {"another_style",
     [](PageLayoutTest& test) {
         test.ours->setStyle(&test.inset);
         test.reference->setStyle(&test.inset);
     }},
    {"a_caption_grown",
     [](PageLayoutTest& test) {
         test.pages->Pages(1)->SetCaption("A much longer caption than before");
         test.reference->setTabText(1, "A much longer caption than before");
     }},
    {"every_tab_hidden",
     [](PageLayoutTest& test) {
         for (int n = 0; n < test.pages->PageCount(); ++n) {
             test.pages->Pages(n)->SetTabVisible(false);
             test.reference->setTabVisible(n, false);
         }
     }},
    {"the_first_sheet_freed",
     [](PageLayoutTest& test) {
         delete test.pages->Pages(0);
         delete test.reference->widget(0);
     }},
};

TEST_P(PageLayoutTest, PlacesTheRowAndThePagesAsQtsTabWidget)
{
    ASSERT_EQ(Ours(), Reference()) << "as read";
    const TPlaces before = Ours();
    GetParam().Apply(*this);
    QApplication::processEvents();
    // Qt's tab widget keeps its layout through a change of direction.
    QEvent request(QEvent::LayoutRequest);
    QApplication::sendEvent(reference.get(), &request);
    const TPlaces after = Ours();
    EXPECT_EQ(after.Row, Reference().Row);
    EXPECT_EQ(after.Pages, Reference().Pages);
    EXPECT_EQ(after.Sheet, Reference().Sheet);
    // The change moved something, but for the first step.
    EXPECT_EQ(after == before, std::string(GetParam().Name) == "as_shown");
}

INSTANTIATE_TEST_SUITE_P(Steps, PageLayoutTest, testing::ValuesIn(LayoutSteps),
                         [](const testing::TestParamInfo<TLayoutStep>& p) {
                             return std::string(p.param.Name);
                         });

// Six sheets, the fourth tab hidden; each sheet with a label and a panel.
std::string SwitchingForm()
{
    std::string sheets;
    for (int n = 0; n < 6; ++n) {
        const std::string i = std::to_string(n);
        sheets += "object tsh" + i + ": TTabSheet\nCaption = 'Page " + i + "'\n" +
                  (n == 3 ? "TabVisible = False\n" : "") + "object lbl" + i +
                  ": TLabel\nLeft = 8\nTop = 8\nCaption = 'Label " + i + "'\nend\nobject pnl" + i +
                  ": TPanel\nLeft = " + std::to_string(20 + 30 * n) +
                  "\nTop = 30\nWidth = 40\nHeight = 30\nend\nend\n";
    }
    return "object frmPages: TTestForm\nClientWidth = 320\nClientHeight = 140\nobject pgcPages: "
           "TPageControl\nAlign = alClient\n" +
           sheets + "end\nend\n";
}

class PageSwitchTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TTestForm>(SwitchingForm());
        pages = &Find<TPageControl>(*form, "pgcPages");
        bar = &PlatformTest::TabBarOf(*pages);
        // What a handler of the switch does: a control of the new page
        // changed and painted at once.
        pages->OnChange = [this](TObject*) {
            TTabSheet* sheet = pages->ActivePage();
            auto& label = Find<TLabel>(*form, "lbl" + std::to_string(sheet->PageIndex()));
            label.SetCaption(label.Caption() + "+");
            label.Update();
        };
        form->Show();
        QApplication::processEvents();
    }

    // What the window shows now, and what a fresh paint of all of it shows,
    // the pages painted over what the tab widget and the window paint
    // beneath them rather than over what the page control keeps of that.
    QImage Shown() const
    {
        QWidget* window = WidgetOf(*form);
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Fresh() const
    {
        auto* stack = &PlatformTest::StackOf(*pages);
        stack->setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QImage image =
            WidgetOf(*form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        stack->setAttribute(Qt::WA_OpaquePaintEvent);
        return image;
    }
    void ExpectFreshAfter(const std::string& step)
    {
        QApplication::processEvents();
        EXPECT_EQ(Shown(), Fresh()) << step;
    }

    std::unique_ptr<TTestForm> form;
    TPageControl* pages = nullptr;
    QTabBar* bar = nullptr;
};

TEST_F(PageSwitchTest, LeavesTheWindowAsAFreshPaintShowsIt)
{
    // Forward, back, past the hidden tab both ways, from end to end.
    for (const int tab : {1, 2, 4, 5, 0, 5, 4, 2, 1, 0}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(pages->ActivePage(), pages->Pages(tab));
        ExpectFreshAfter("a click on tab " + std::to_string(tab));
    }
    for (const auto keys :
         {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageUp,
          Qt::CTRL | Qt::Key_PageUp, Qt::CTRL | Qt::Key_PageUp}) {
        QTest::keySequence(bar, QKeySequence(keys));
        ExpectFreshAfter("paged to " + pages->ActivePage()->Caption());
    }
    pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    ExpectFreshAfter("a refused click");
}

// The row's captions, drawn from kept lines where its style can, are the
// pixels the same style draws through the painter: marked, doubled and
// plain, current or not, laid out the first time and kept the second.
TEST_F(PageSwitchTest, TheRowDrawsItsCaptionsAsThePainterDrawsThem)
{
    const char* captions[] = {"&VGA", "CM&YK", "a&&b", "Page 12", "&j&y", "Gray&"};
    for (int i = 0; i < pages->PageCount(); ++i)
        pages->Pages(i)->SetCaption(captions[static_cast<size_t>(i) % std::size(captions)]);
    const TReferenceStyle reference;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < bar->count(); ++i) {
            SCOPED_TRACE(bar->tabText(i).toStdString() + ", round " + std::to_string(round));
            QStyleOptionTab option;
            option.initFrom(bar);
            option.rect = bar->tabRect(i);
            option.text = bar->tabText(i);
            option.shape = bar->shape();
            if (i == bar->currentIndex())
                option.state |= QStyle::State_Selected;
            QImage blank(bar->size(), QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::white);
            const auto drawn = [&](const QStyle& style) {
                QImage image = blank;
                QPainter painter(&image);
                painter.setFont(bar->font());
                style.drawControl(QStyle::CE_TabBarTabLabel, &option, &painter, bar);
                return image;
            };
            const QImage ours = drawn(*bar->style());
            EXPECT_EQ(ours, drawn(reference));
            EXPECT_NE(ours, blank) << "nothing drawn";
        }
    }
}

// A style that shows on every tab that its window is not active.
class TInactiveTintStyle : public QProxyStyle {
public:
    TInactiveTintStyle() : QProxyStyle("fusion") {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_TabBarTab && !(option->state & State_Active))
            painter->fillRect(option->rect.adjusted(2, 2, -2, -2), QColor(255, 0, 0, 60));
    }
};

// The focus on the row shows on the current tab: as it leaves with the
// window's activation, and comes back with it, only that tab is repainted,
// and the window shows what a fresh paint shows. The first time the row
// learns how its style draws tabs; from then on it knows. Where the style
// shows the window's activation on every tab, all of the row repaints.
TEST_F(PageSwitchTest, TheFocusComingAndGoingWithTheWindowRepaintsTheCurrentTab)
{
    TInactiveTintStyle tint;
    for (QStyle* style : {bar->style(), static_cast<QStyle*>(&tint)}) {
        bar->setStyle(style);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(style == &tint ? 1 : 2).center());
        QWidget* window = WidgetOf(*form);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        bar->setFocus();
        ExpectFreshAfter("the focus on the row");
        const int overlap = style->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, bar);
        const QRect current = style == &tint
                                  ? bar->rect()
                                  : bar->tabRect(2).adjusted(-overlap, -overlap, overlap, overlap);
        PlatformTest::TPaintCounter paints(*bar);
        // What the row painted since the last step, then the window against
        // a fresh paint, which paints all of the row.
        const auto expectRepainted = [&](const std::string& step) {
            QApplication::processEvents();
            const QRect painted = paints.Painted().boundingRect();
            paints.Take();
            EXPECT_TRUE(style == &tint ? painted == current : current.contains(painted)) << step;
            EXPECT_FALSE(painted.isEmpty()) << step;
            ExpectFreshAfter(step);
            paints.Take();
        };
        QWidget other;
        other.resize(50, 50);
        paints.Take();
        for (int round = 0; round < 2; ++round) {
            const std::string of =
                ", round " + std::to_string(round) + (style == &tint ? ", tinted" : "");
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            expectRepainted("the window left" + of);
            other.hide();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            ASSERT_TRUE(bar->hasFocus());
            expectRepainted("the window back" + of);
        }
    }
    bar->setStyle(nullptr);
}

}  // namespace
