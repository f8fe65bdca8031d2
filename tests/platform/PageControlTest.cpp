// The tab row of a page control: its tabs are laid out as the classic
// spacing rule gives them, summed over every visible caption, through
// captions, hidden tabs, fonts and widths changing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/PageControl.h"

using namespace Platform;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// The rule, computed afresh on every call: six pixels each side of a
// caption, down to three where the row would not fit.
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

class TabRowTest : public testing::TestWithParam<TTabRowCase> {
protected:
    void SetUp() override
    {
        const TTabRowCase& c = GetParam();
        std::string sheets;
        for (int n = 0; n < c.Tabs; ++n) {
            sheets += "object tsh" + std::to_string(n) + ": TTabSheet\nCaption = '" + c.Caption +
                      std::to_string(n) + "'\nend\n";
        }
        form = std::make_unique<TTestForm>(
            "object frmTabs: TTestForm\nClientWidth = " + std::to_string(c.Width) +
            "\nClientHeight = 120\nobject pgcTabs: TPageControl\nAlign = alClient\n" + sheets +
            "end\nend\n");
        pages = dynamic_cast<TPageControl*>(form->FindComponent("pgcTabs"));
        ASSERT_NE(pages, nullptr);
        ours = dynamic_cast<QTabWidget*>(WidgetOf(*pages));
        ASSERT_NE(ours, nullptr);
        reference.tabBar()->setStyle(&style);
        for (int n = 0; n < c.Tabs; ++n)
            reference.addTab(new QWidget, ours->tabText(n));
        form->Show();
        reference.show();
        QApplication::processEvents();
    }

    // The reference takes each change of ours, then both rows must match.
    void ExpectSameRow(const std::string& step)
    {
        reference.setFont(ours->font());
        reference.resize(ours->size());
        for (int n = 0; n < ours->count(); ++n) {
            if (reference.tabText(n) != ours->tabText(n))
                reference.setTabText(n, ours->tabText(n));
            reference.setTabVisible(n, ours->isTabVisible(n));
        }
        QApplication::processEvents();
        ASSERT_EQ(ours->count(), reference.count());
        // Sizes only: where the row is scrolled to follows the current tab.
        for (int n = 0; n < ours->count(); ++n) {
            EXPECT_EQ(ours->tabBar()->tabRect(n).size(), reference.tabBar()->tabRect(n).size())
                << step << ", tab " << n;
        }
    }

    std::unique_ptr<TTestForm> form;
    TPageControl* pages = nullptr;
    QTabWidget* ours = nullptr;
    TReferenceStyle style;
    QTabWidget reference;
};

TEST_P(TabRowTest, TabsStandAsTheSpacingRuleOverAllVisibleCaptionsPutsThem)
{
    ExpectSameRow("as read");
    auto sheet = [&](int n) { return pages->Pages(n); };
    sheet(0)->SetCaption("A much longer caption than before");
    ExpectSameRow("a caption grown");
    sheet(pages->PageCount() - 1)->SetTabVisible(false);
    ExpectSameRow("the last hidden");
    sheet(0)->SetTabVisible(false);
    sheet(0)->SetCaption("x");
    ExpectSameRow("the first hidden, renamed");
    sheet(0)->SetTabVisible(true);
    ExpectSameRow("the first shown again");
    pages->Font().SetHeight(-15);
    ExpectSameRow("a larger font");
    form->SetClientWidth(form->ClientWidth() + 150);
    ExpectSameRow("wider");
    auto* added = new TTabSheet(form.get());
    added->SetCaption("Added");
    added->SetParent(pages);
    reference.addTab(new QWidget, "Added");
    ExpectSameRow("a sheet added");
    const int before = pages->PageCount();
    delete sheet(1);
    delete reference.widget(1);
    ASSERT_EQ(pages->PageCount(), before - 1);
    ExpectSameRow("a sheet freed");
    EXPECT_EQ(pages->ActivePage() != nullptr, ours->currentIndex() >= 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, TabRowTest,
                         testing::Values(TTabRowCase{"nine_roomy", 9, 600, "Page "},
                                         TTabRowCase{"nine_fitted", 9, 341, "Page "},
                                         TTabRowCase{"forty_scrolled", 40, 341, "P"},
                                         TTabRowCase{"one", 1, 200, "Only "}),
                         [](const testing::TestParamInfo<TTabRowCase>& p) {
                             return std::string(p.param.Name);
                         });

}  // namespace
