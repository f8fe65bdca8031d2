// The swatches and the collection cells: drag and drop with the mouse,
// clicks on the cells, and the accessors of the component.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/TrackBar.h"
#include "rtl/Exception.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Colors::MakeRGB;
using Colors::RGBEqual;
using Dialog::TDialogPage;
using PlatformTest::Drag;
using PlatformTest::HostOf;
using PlatformTest::PointIn;
using PlatformTest::WidgetOf;

// Simulates mouse drags from the swatches and cells, clicks on cells and on the reference swatch,
// and calls to the cell accessors, then checks the cell colours, the current swatch and the
// component's record of reports. SetUp gives each test the same start: the RGB page, RGB(200, 100,
// 50) as the current colour in both form and component, and an empty record. Whatever a test finds
// in that record therefore comes from its own steps. Cells are reached by number through their
// control names, pnl1 to pnl32.
class CollectionTest : public DialogFixture, public testing::Test {
protected:
    void SetUp() override
    {
        ShowForm();
        // The page is chosen before the colour because the RGB page keeps 0x3264C8 exactly, while
        // the HSB or gray page would store its own version. The component is then given the same
        // colour with a white reference, and the reports made on the way are dropped.
        ClickTab(TDialogPage::pageRGB);
        form->SetResultColor(0x3264C8);
        dialog.SetColors(0x3264C8, clWhite);
        dialog.Reports.clear();
    }
    TPanel& Cell(int n) const { return Find<TPanel>("pnl" + std::to_string(n)); }
    TPanel& Swatch() const { return Find<TPanel>("pnlColor"); }
    TPanel& Reference() const { return Find<TPanel>("pnlReferenceColor"); }
    void Click(const TControl& control)
    {
        QTest::mouseClick(HostOf(control), Qt::LeftButton, {}, PointIn(control, QPoint(6, 6)));
    }
};

TEST_F(CollectionTest, DroppingTheCurrentColourOnACellStoresItThere)
{
    Drag(Swatch(), Cell(17));
    EXPECT_EQ(Cell(17).Color(), 0x3264C8);
    EXPECT_EQ(form->GetCollectedColor(17), 0x3264C8);
    EXPECT_EQ(Cell(16).Color(), clSilver);
    EXPECT_EQ(Cell(18).Color(), clSilver);
    EXPECT_EQ(Swatch().Color(), 0x3264C8);
    EXPECT_TRUE(dialog.Reports.empty());  // neither colour changed
}

TEST_F(CollectionTest, DroppingOnTheReferenceSwatchReportsItAndAClickReturnsToIt)
{
    Drag(Swatch(), Reference());
    EXPECT_EQ(form->GetRefColor(), 0x3264C8);
    ASSERT_EQ(dialog.Reports.size(), 1u);
    EXPECT_EQ(dialog.Reports.back(), (TReport{0x3264C8, 0x3264C8}));

    // Moves the current colour away to RGB(10, 100, 50), so that the click on the reference has
    // something to bring back.
    Find<TTrackBar>("trbRed").SetPosition(10);
    form->UpdateColor();
    ASSERT_NE(Swatch().Color(), 0x3264C8);
    Click(Reference());
    EXPECT_EQ(Swatch().Color(), 0x3264C8);
    EXPECT_EQ(dialog.Color(), 0x3264C8);
}

TEST_F(CollectionTest, OnlyTheCurrentColourSwatchCanBeDraggedAndOnlyOntoCellsAndTheReference)
{
    // Red tells cell 2 apart from the silver cells and from the swatch, so a drag that did start
    // there would show at its target.
    Cell(2).SetColor(clRed);
    Drag(Cell(2), Cell(3));  // cells are no drag sources
    EXPECT_EQ(Cell(3).Color(), clSilver);
    Drag(Cell(2), Swatch());
    EXPECT_EQ(Swatch().Color(), 0x3264C8);
    Drag(Swatch(), Find<TButton>("btnOk"));  // no drop target
    Drag(Swatch(), Swatch());
    EXPECT_EQ(Swatch().Color(), 0x3264C8);
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(Cell(n).Color(), n == 2 ? clRed : clSilver) << n;
}

TEST_F(CollectionTest, ClickingACellMakesItsColourCurrentAsTheActivePageHoldsIt)
{
    struct Case {
        TDialogPage Page;
        TColor Expected;
    };
    const TColor cellColour = 0x3264C8;  // RGB(200, 100, 50)
    const Case cases[] = {
        {TDialogPage::pageRGB, cellColour},
        {TDialogPage::pageVGA, cellColour},  // no VGA panel is that close
        {TDialogPage::pageInternet, cellColour},
        {TDialogPage::pageWindows, cellColour},
        {TDialogPage::pageInfo, cellColour},
        // HSB 20, 75, 78.43 in whole numbers; a gray of the same brightness.
        {TDialogPage::pageHSB, Colors::HSBToColor(Colors::MakeHSB(20, 75, 78))},
        {TDialogPage::pageGray, 0xC8C8C8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Page));
        ClickTab(c.Page);
        // Black first, so that each pass has to change the colour. Several rows expect the same
        // value, which could otherwise be left over from the row before.
        form->SetResultColor(clBlack);
        Cell(5).SetColor(cellColour);
        Click(Cell(5));
        EXPECT_EQ(Swatch().Color(), c.Expected);
        EXPECT_EQ(dialog.Color(), c.Expected);
    }
}

TEST_F(CollectionTest, AClickMarksNoVGAPanelForAColourBetweenThemAndRefreshesTheInfoPage)
{
    ClickTab(TDialogPage::pageVGA);
    Cell(1).SetColor(0x3264C8);
    Click(Cell(1));
    // A panel's caption is its mark, so empty captions in both rows mean that nothing is marked.
    for (const char* name : {"pnlVGADark", "pnlVGALight"}) {
        const auto& row = Find<TPanel>(name);
        for (int i = 0; i < row.ControlCount(); ++i)
            EXPECT_EQ(row.Controls(i)->Caption(), "") << row.Controls(i)->Name();
    }
    // Opening the page shows the colour of cell 1; the values for red below need the click itself
    // to refresh the lines.
    ClickTab(TDialogPage::pageInfo);
    Cell(32).SetColor(clRed);
    Click(Cell(32));
    EXPECT_EQ(Find<TLabel>("lblRGBValue").Caption(), "Red=255, Green=0, Blue=0");
    EXPECT_EQ(Swatch().Color(), clRed);
}

TEST_F(CollectionTest, AccessorsReachTheCellsByNumberAndRefuseOtherIndexes)
{
    // The corners of two rows of 16 cells: 1 and 16 above, 17 and 32 below.
    form->SetCollectedColor(1, clRed);
    form->SetCollectedColor(16, clLime);
    form->SetCollectedColor(17, clBlue);
    form->SetCollectedColor(32, clYellow);
    EXPECT_EQ(form->GetCollectedColor(1), clRed);
    EXPECT_EQ(form->GetCollectedColor(32), clYellow);
    // Top-left, top-right, bottom-left and bottom-right on the screen.
    const auto at = [&](int n) {
        return HostOf(Cell(n))->mapTo(WidgetOf(*form), PointIn(Cell(n), QPoint(0, 0)));
    };
    EXPECT_EQ(at(1).y(), at(16).y());
    EXPECT_LT(at(1).x(), at(16).x());
    EXPECT_EQ(at(1).x(), at(17).x());
    EXPECT_LT(at(1).y(), at(17).y());
    EXPECT_EQ(at(32), QPoint(at(16).x(), at(17).y()));
    EXPECT_EQ(Swatch().Color(), 0x3264C8);
    EXPECT_TRUE(dialog.Reports.empty());

    // 0 and 33 are the nearest indexes outside 1 to 32. The getter's message has to contain the
    // refused index.
    for (int index : {0, 33, -1, 1000}) {
        try {
            form->GetCollectedColor(index);
            ADD_FAILURE() << index << " was accepted";
        } catch (const Rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(index)), std::string::npos)
                << e.what();
        }
        EXPECT_THROW(form->SetCollectedColor(index, clBlack), Rtl::Exception) << index;
    }
    // Black was passed with each refused index and belongs to no cell here, so a black cell would
    // mean that a refused call still wrote somewhere.
    for (int n = 1; n <= 32; ++n)
        EXPECT_NE(form->GetCollectedColor(n), clBlack) << n;
}

}  // namespace
}  // namespace DialogTest
