// The dialog with the keyboard alone: each group the mouse alone reached is
// one tab stop with the arrow keys inside, Space or Enter takes a colour,
// Insert or Ctrl+Enter stores the current colour as a drop does. Real key
// presses on the focused widget of the active window.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/Clipboard.h"
#include "platform/ControlImpl.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;

class KeyboardTest : public DialogFixture, public testing::Test {
protected:
    // The form shown and active with the page's tab focused, as when the
    // user has just clicked it.
    void Open(TDialogPage page)
    {
        ActivatePage(page);
        ShowForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(PlatformTest::WidgetOf(*form)));
        Find<TPageControl>("pgcSystems").SetFocus();
        QApplication::processEvents();
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    static std::string Focused()
    {
        const TControl* control = Detail::ControlImpl::ControlAt(QApplication::focusWidget());
        return control ? control->Name() : std::string();
    }
    // The names the focus visits, Tab by Tab.
    std::vector<std::string> TabRound(int tabs)
    {
        std::vector<std::string> names;
        for (int i = 0; i < tabs; ++i) {
            Press(Qt::Key_Tab);
            names.push_back(Focused());
        }
        return names;
    }
    TColor Pixel(const TPaintBox& box, int x, int y)
    {
        QApplication::processEvents();
        const QImage image = PlatformTest::GrabOf(box);
        const QColor c = image.pixelColor(x, y);
        return static_cast<TColor>(c.red() | c.green() << 8 | c.blue() << 16);
    }
};

using Names = std::vector<std::string>;

TEST_F(KeyboardTest, EachGroupIsOneTabStopBetweenThePageAndTheButtons)
{
    Open(TDialogPage::pageVGA);
    EXPECT_EQ(TabRound(6),
              (Names{"pnlVGABlack", "pnlReferenceColor", "pnl1", "btnHelp", "btnOk", "btnCancel"}));
    Open(TDialogPage::pageInternet);
    EXPECT_EQ(TabRound(2), (Names{"pnlInternet", "pnlReferenceColor"}));
    // The channel pages keep their order; the swatches and cells follow it.
    Open(TDialogPage::pageGray);
    EXPECT_EQ(TabRound(5), (Names{"edtGray", "trbGray", "pnlReferenceColor", "pnl1", "btnHelp"}));
    Open(TDialogPage::pageInfo);
    EXPECT_EQ(TabRound(6), (Names{"rgrNumbers", "chbSpace", "chbComma", "chbNames", "pnlCopy",
                                  "pnlReferenceColor"}));
}

// A page makes its widgets as it is first shown; whatever the order, every
// widget of the window stays in Qt's one focus chain, and Tab goes round.
TEST_F(KeyboardTest, TheFocusChainHoldsThePagesShownLateInTheirOrder)
{
    Open(TDialogPage::pageVGA);
    Find<TPanel>("pnlVGABlack").SetFocus();
    ClickTab(TDialogPage::pageWindows);
    Find<TPanel>("pnlVGABlack").SetFocus();
    ClickTab(TDialogPage::pageRGB);
    QWidget* window = PlatformTest::WidgetOf(*form);
    std::set<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w != window && !chain.count(w);
         w = w->nextInFocusChain())
        chain.insert(w);
    for (QWidget* widget : window->findChildren<QWidget*>())
        EXPECT_EQ(chain.count(widget), 1U) << typeid(*widget).name();
    Find<TPageControl>("pgcSystems").SetFocus();
    EXPECT_EQ(TabRound(8), (Names{"edtRed", "trbRed", "edtGreen", "trbGreen", "edtBlue", "trbBlue",
                                  "pnlReferenceColor", "pnl1"}));
}

TEST_F(KeyboardTest, ArrowsMoveOverTheVGAPanelsAndSpaceOrEnterTakesTheColour)
{
    Open(TDialogPage::pageVGA);
    Press(Qt::Key_Tab);
    for (const auto& [key, name] :
         std::vector<std::pair<Qt::Key, std::string>>{{Qt::Key_Left, "pnlVGABlack"},
                                                      {Qt::Key_Right, "pnlVGAMaroon"},
                                                      {Qt::Key_Right, "pnlVGAGreen"},
                                                      {Qt::Key_Down, "pnlVGALime"},
                                                      {Qt::Key_Down, "pnlVGALime"},
                                                      {Qt::Key_End, "pnlVGAWhite"},
                                                      {Qt::Key_Home, "pnlVGAGray"},
                                                      {Qt::Key_Right, "pnlVGARed"}}) {
        Press(key);
        EXPECT_EQ(Focused(), name);
    }
    Press(Qt::Key_Space);
    EXPECT_EQ(form->GetResultColor(), clRed);
    EXPECT_EQ(MarkedVGAPanels(), "pnlVGARed");
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    EXPECT_EQ(form->GetResultColor(), clMaroon);
    EXPECT_EQ(dialog.Color(), clMaroon);
    // Enter took the colour; it did not close the dialog.
    EXPECT_EQ(form->ModalResult(), mrNone);
    // The group's tab stop stays where the focus left it.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "pnlVGAMaroon");
}

TEST_F(KeyboardTest, TheInternetGridHasACursorThatSpaceOrEnterSelects)
{
    Open(TDialogPage::pageInternet);
    auto& grid = Find<TPaintBox>("pntInternet");
    // Cell (1, 1) spans 15..30 by 13..27; its outline is black, its inside
    // the colour RGB(0, 51, 51).
    constexpr TColor Cell11 = 0x333300;
    EXPECT_EQ(Pixel(grid, 16, 14), Cell11);
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "pnlInternet");
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    // The cursor: white inside the outline, then black.
    EXPECT_EQ(Pixel(grid, 16, 14), clWhite);
    EXPECT_EQ(Pixel(grid, 17, 15), clBlack);
    EXPECT_EQ(Pixel(grid, 20, 20), Cell11);
    EXPECT_EQ(Find<TPanel>("pnlInternet").AccessibleName(), "Internet colours, #003333");
    EXPECT_EQ(form->GetResultColor(), clBlack);
    Press(Qt::Key_Space);
    EXPECT_EQ(form->GetResultColor(), Cell11);
    EXPECT_EQ(dialog.Color(), Cell11);
    Press(Qt::Key_End);
    Press(Qt::Key_Return);
    // Column 17 of row 1: RGB(204, 255, 51).
    EXPECT_EQ(form->GetResultColor(), 0x33FFCC);
    EXPECT_EQ(form->ModalResult(), mrNone);
    // Without the focus the grid shows no cursor.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Pixel(grid, 16, 14), Cell11);
}

TEST_F(KeyboardTest, TheCellsTakeAndStoreColoursByKey)
{
    Open(TDialogPage::pageRGB);
    form->SetResultColor(0xC86432);
    form->SetCollectedColor(17, 0x00FF00);
    Find<TPanel>("pnl1").SetFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), "pnl2");
    Press(Qt::Key_Insert);
    EXPECT_EQ(form->GetCollectedColor(2), 0xC86432);
    EXPECT_EQ(Find<TPanel>("pnl2").AccessibleName(), "User colour 2, #3264C8");
    Press(Qt::Key_End);
    EXPECT_EQ(Focused(), "pnl16");
    Press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->GetCollectedColor(16), 0xC86432);
    EXPECT_EQ(form->ModalResult(), mrNone);
    // The current colour stays as it was.
    EXPECT_EQ(form->GetResultColor(), 0xC86432);
    Press(Qt::Key_Home);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focused(), "pnl17");
    Press(Qt::Key_Space);
    EXPECT_EQ(form->GetResultColor(), 0x00FF00);
    EXPECT_EQ(dialog.Color(), 0x00FF00);
}

// What a screen reader announces as the focus arrives: the name and the
// focused state of the focus widget's interface.
std::string Announced()
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    if (!face || !face->state().focused)
        return {};
    return face->text(QAccessible::Name).toStdString();
}

TEST_F(KeyboardTest, TheCellTheFocusReachesGetsItsWidgetThenShowsItsRingAndIsAnnounced)
{
    Open(TDialogPage::pageRGB);
    const PlatformTest::TScreenReader reader;
    auto cell = [this](int n) -> TPanel& { return Find<TPanel>("pnl" + std::to_string(n)); };
    form->SetCollectedColor(2, 0x00FF00);
    form->SetCollectedColor(18, 0x00FF00);
    // Only the group's tab stop has a widget.
    EXPECT_TRUE(cell(1).HandleAllocated());
    for (int n = 2; n <= Dialog::CollectionCellCount; ++n)
        EXPECT_FALSE(cell(n).HandleAllocated()) << n;
    cell(1).SetFocus();
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), "pnl2");
    EXPECT_EQ(Announced(), "User colour 2, #00FF00");
    Press(Qt::Key_Down);
    EXPECT_EQ(Focused(), "pnl18");
    EXPECT_EQ(Announced(), "User colour 18, #00FF00");
    EXPECT_TRUE(cell(2).HandleAllocated());
    EXPECT_TRUE(cell(18).HandleAllocated());
    EXPECT_FALSE(cell(3).HandleAllocated());
    EXPECT_FALSE(cell(17).HandleAllocated());
    // The ring stands just inside the frame of the focused cell alone.
    QApplication::processEvents();
    const QColor ring = PlatformTest::GrabOf(cell(18)).pixelColor(2, 8);
    EXPECT_TRUE(ring == QColor(Qt::black) || ring == QColor(Qt::white))
        << ring.name().toStdString();
    EXPECT_EQ(PlatformTest::GrabOf(cell(18)).pixelColor(7, 7), QColor(Qt::green));
    EXPECT_EQ(PlatformTest::GrabOf(cell(2)).pixelColor(2, 8), QColor(Qt::green));
}

TEST_F(KeyboardTest, TheReferenceSwatchTakesTheCurrentColourAndGivesItsOwn)
{
    Open(TDialogPage::pageRGB);
    form->SetResultColor(0xC86432);
    Find<TPanel>("pnlReferenceColor").SetFocus();
    Press(Qt::Key_Insert);
    EXPECT_EQ(form->GetRefColor(), 0xC86432);
    EXPECT_EQ(dialog.ReferenceColor(), 0xC86432);
    Press(Qt::Key_Right);
    EXPECT_EQ(Focused(), "pnlColor");
    // The current colour's swatch stores nothing into itself.
    form->SetResultColor(0x123456);
    Press(Qt::Key_Insert);
    EXPECT_EQ(form->GetRefColor(), 0xC86432);
    Press(Qt::Key_Left);
    Press(Qt::Key_Space);
    EXPECT_EQ(form->GetResultColor(), 0xC86432);
    // Enter on the current colour, which takes nothing, presses OK.
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(KeyboardTest, TheCopyButtonsAreOneTabStopWhoseRingGoesFromRowToRow)
{
    Open(TDialogPage::pageInfo);
    // A colour that is no gray: the Gray row is hidden.
    form->SetResultColor(0x0000FF);
    auto& focus = Find<TPanel>("pnlCopy");
    // Of no size, and so unseen, until it has the focus.
    EXPECT_EQ(focus.Width(), 0);
    focus.SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(Focused(), "pnlCopy");
    auto ringRow = [&] { return (focus.Top() + 2 - 84) / 20; };
    EXPECT_EQ(ringRow(), 0);
    EXPECT_EQ(focus.Width(), 18);
    EXPECT_EQ(focus.AccessibleName(), "Copy HSB values to clipboard");
    for (const auto& [key, row] : std::vector<std::pair<Qt::Key, int>>{
             {Qt::Key_Up, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 3}, {Qt::Key_Down, 3}}) {
        Press(key);
        EXPECT_EQ(ringRow(), row);
    }
    EXPECT_EQ(focus.AccessibleName(), "Copy CMYK values to clipboard");
    Press(Qt::Key_Space);
    EXPECT_EQ(Clipboard()->AsText(), "Cyan=0, Magenta=100, Yellow=100, Black=0");
    Press(Qt::Key_Home);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_EQ(Clipboard()->AsText(), "Red=255, Green=0, Blue=0");
    EXPECT_EQ(form->ModalResult(), mrNone);
    // A gray shows the Gray row, which the ring then reaches.
    form->SetResultColor(0x808080);
    Press(Qt::Key_End);
    EXPECT_EQ(ringRow(), 4);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Clipboard()->AsText(), "Brightness=128");
    Find<TPageControl>("pgcSystems").SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(focus.Width(), 0);
}

TEST_F(KeyboardTest, TheCopyRingStandsAroundTheButtonAndBeneathIt)
{
    Open(TDialogPage::pageInfo);
    auto& focus = Find<TPanel>("pnlCopy");
    focus.SetFocus();
    QApplication::processEvents();
    auto* sheet = PlatformTest::WidgetOf(Find<TControl>("tshInfo"));
    const QImage image = sheet->grab().toImage();
    const QImage button = PlatformTest::WidgetOf(Find<TControl>("sbtHSB"))->grab().toImage();
    // The button is drawn whole over the frame.
    EXPECT_EQ(image.copy(16, 84, 14, 14), button);
    // The ring one pixel outside it.
    const QColor ring = image.pixelColor(14, 90);
    EXPECT_TRUE(ring == QColor(Qt::black) || ring == QColor(Qt::white))
        << ring.name().toStdString();
}

}  // namespace
}  // namespace DialogTest
