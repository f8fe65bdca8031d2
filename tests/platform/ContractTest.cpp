// The behaviours the dialog's handler chains rely on, driven through real
// widgets with Qt Test input.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/CanvasImpl.h"
#include "platform/Edit.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

using namespace Platform;
using PlatformTest::ClickUpDown;
using PlatformTest::HostOf;
using PlatformTest::PointIn;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// The form every test here starts from. Its numbers are the expected values below: trbA's Max of
// 100 and PageSize of 10, udnA's Max of 10, edtA's MaxLength of 3, the sheet tags 10, 20 and 30,
// and pntA's size of 40 by 20. The names after OnChange, OnClick and the like show up in the log
// as handler and component, such as "Changed(trbA)", so a change to a name or a number here needs
// the same change in the assertions.
constexpr const char* Description = R"(object Form: TTestForm
  ClientWidth = 320
  ClientHeight = 240
  OnClose = Closed
  object trbA: TTrackBar
    Left = 8
    Top = 4
    Width = 200
    Height = 21
    Max = 100
    PageSize = 10
    TickStyle = tsNone
    OnChange = Changed
  end
  object edtA: TEdit
    Left = 8
    Top = 32
    Width = 41
    Height = 21
    MaxLength = 3
    Text = '0'
    OnKeyPress = KeyPressed
    OnChange = Changed
    OnExit = Exited
  end
  object udnA: TUpDown
    Left = 48
    Top = 32
    Width = 15
    Height = 21
    Associate = edtA
    Max = 10
    OnChanging = Changing
    OnClick = UpDownClicked
  end
  object edtB: TEdit
    Left = 80
    Top = 32
    Width = 41
    Height = 21
    OnExit = Exited
  end
  object pgcA: TPageControl
    Left = 0
    Top = 60
    Width = 320
    Height = 90
    ActivePage = tsh2
    OnChanging = Changing
    OnChange = Changed
    object tsh1: TTabSheet
      Caption = 'One'
      Tag = 10
    end
    object tsh2: TTabSheet
      Caption = 'Two'
      Tag = 20
    end
    object tsh3: TTabSheet
      Caption = 'Three'
      Tag = 30
    end
  end
  object pntA: TPaintBox
    Left = 8
    Top = 156
    Width = 40
    Height = 20
    OnPaint = Painted
  end
  object pnlSource: TPanel
    Left = 60
    Top = 156
    Width = 30
    Height = 30
    Color = clRed
    DragMode = dmAutomatic
  end
  object pnlTarget: TPanel
    Left = 120
    Top = 156
    Width = 30
    Height = 30
    BorderStyle = bsSingle
    BevelOuter = bvNone
    OnClick = Clicked
    OnDragOver = DraggedOver
    OnDragDrop = Dropped
  end
  object btnOk: TButton
    Left = 160
    Top = 208
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    OnClick = Clicked
  end
  object btnCancel: TButton
    Left = 240
    Top = 208
    Width = 75
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    OnClick = Clicked
  end
end
)";

class ContractTest : public testing::Test {
protected:
    // A new form for each test keeps replaced handlers, flags such as AllowChange and the log from
    // reaching the next one.
    void SetUp() override { form = std::make_unique<TTestForm>(Description); }

    // The reference points into the form that the fixture owns, so it must not be used once a test
    // has freed or released that form.
    template <class C>
    C& Find(const char* name)
    {
        return PlatformTest::Find<C>(*form, name);
    }
    // Tests that send keys or move the focus need this first, because Qt gives the keyboard focus
    // to widgets of the active window.
    void ShowForm()
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*form)));
        // Showing the form queues events, among them the first paint, whose handler logs. They
        // have to run before the log is cleared, or their entries would turn up in a test's first
        // check.
        QApplication::processEvents();
        form->Log.clear();
    }
    // Leaves the log empty, so each check covers just what happened since the call before it.
    std::vector<std::string> TakeLog() { return std::exchange(form->Log, {}); }

    std::unique_ptr<TTestForm> form;
};

using Log = std::vector<std::string>;

TEST_F(ContractTest, TrackBarClampsAndRaisesOnChangeOnlyOnARealChange)
{
    auto& bar = Find<TTrackBar>("trbA");
    struct Step {
        int32_t Set;
        int32_t Stored;
        size_t Events;
    };
    // The steps depend on each other, since an event is due when the clamped value differs from
    // the stored one. 500 is stored as 100 and raises one event; 101 is then clamped to 100 as
    // well, which is already stored, so it raises none.
    for (const Step& step : {Step{50, 50, 1}, Step{50, 50, 0}, Step{500, 100, 1}, Step{101, 100, 0},
                             Step{-5, 0, 1}, Step{0, 0, 0}}) {
        bar.SetPosition(step.Set);
        EXPECT_EQ(bar.Position(), step.Stored) << step.Set;
        EXPECT_EQ(TakeLog().size(), step.Events) << step.Set;
    }
    bar.SetMax(40);  // a narrowed range moves a position beyond it
    bar.SetPosition(40);
    // Drops the entry for the move from 0 to 40, so that the next check sees what SetMax(30)
    // raises by itself.
    TakeLog();
    bar.SetMax(30);
    EXPECT_EQ(bar.Position(), 30);
    EXPECT_EQ(TakeLog(), Log{"Changed(trbA)"});
}

TEST_F(ContractTest, TrackBarUserKeysRunTheSamePath)
{
    ShowForm();
    auto& bar = Find<TTrackBar>("trbA");
    // Page Up adds the PageSize of 10 and the right arrow adds 1, which takes the bar from 0 to 11
    // with one event per key.
    QTest::keyClick(WidgetOf(bar), Qt::Key_PageUp);
    QTest::keyClick(WidgetOf(bar), Qt::Key_Right);
    EXPECT_EQ(bar.Position(), 11);
    EXPECT_EQ(TakeLog(), (Log{"Changed(trbA)", "Changed(trbA)"}));
}

TEST_F(ContractTest, UpDownWritesItsEditWhoseOnChangeRunsOnlyWhenTheTextChanged)
{
    auto& upDown = Find<TUpDown>("udnA");
    auto& edit = Find<TEdit>("edtA");
    upDown.SetPosition(7);
    EXPECT_EQ(edit.Text(), "7");
    EXPECT_EQ(TakeLog(), Log{"Changed(edtA)"});
    // Neither the repeated 7 nor the limiting of 99 adds an extra event: the text goes from "7" to
    // "10" once, so one entry is expected for the two calls.
    upDown.SetPosition(7);
    upDown.SetPosition(99);  // held at Max
    EXPECT_EQ(edit.Text(), "10");
    EXPECT_EQ(TakeLog(), Log{"Changed(edtA)"});
}

TEST_F(ContractTest, UpDownUserStepRunsOnChangingThenMovesWritesTheEditThenOnClick)
{
    ShowForm();
    auto& upDown = Find<TUpDown>("udnA");
    auto& edit = Find<TEdit>("edtA");
    // The order in the log is the contract: OnChanging can still refuse, the edit is written next,
    // and OnClick already sees the new position.
    ClickUpDown(upDown, TUDBtnType::btNext);
    EXPECT_EQ(upDown.Position(), 1);
    EXPECT_EQ(TakeLog(), (Log{"Changing(udnA)", "Changed(edtA)", "UpDownClicked next(udnA)"}));

    // Two steps down from 1. The first reaches 0; the second stays there, and still raises
    // OnChanging and OnClick but no OnChange, as the edit's text is "0" before and after.
    ClickUpDown(upDown, TUDBtnType::btPrev);
    ClickUpDown(upDown, TUDBtnType::btPrev);  // at Min: no wrap, no text change
    EXPECT_EQ(upDown.Position(), 0);
    EXPECT_EQ(TakeLog(), (Log{"Changing(udnA)", "Changed(edtA)", "UpDownClicked prev(udnA)",
                              "Changing(udnA)", "UpDownClicked prev(udnA)"}));

    // With wrapping on, a step down from 0 lands on the Max of 10.
    upDown.SetWrap(true);
    ClickUpDown(upDown, TUDBtnType::btPrev);
    EXPECT_EQ(upDown.Position(), 10);
    TakeLog();

    // A refusal in OnChanging ends the step there: the position stays, the edit is not written and
    // OnClick does not run.
    form->AllowChange = false;
    ClickUpDown(upDown, TUDBtnType::btNext);
    EXPECT_EQ(upDown.Position(), 10);
    EXPECT_EQ(TakeLog(), Log{"Changing(udnA)"});

    form->AllowChange = true;
    // The arrow keys pressed in the associated edit drive the up-down through the same chain as a
    // click, here from 10 to 9.
    edit.SetFocus();
    QTest::keyClick(WidgetOf(edit), Qt::Key_Down);
    EXPECT_EQ(edit.Text(), "9");
    EXPECT_EQ(TakeLog(), (Log{"Changing(udnA)", "Changed(edtA)", "UpDownClicked prev(udnA)"}));
}

// One row of the table below. Increment may be negative, which turns the arrows round: the upper
// one then lowers the position.
struct TExtremeStep {
    const char* Name;
    int32_t Min, Max, Position, Increment;
    bool Wrap;
    bool Up;  // the arrow clicked
    int32_t Expected;
};

class UpDownExtremeTest : public ContractTest, public testing::WithParamInterface<TExtremeStep> {};

// A step of any Increment stops at the bound or wraps, without overflow.
TEST_P(UpDownExtremeTest, AStepOfAnyIncrementStopsAtTheBoundOrWraps)
{
    const TExtremeStep& c = GetParam();
    ShowForm();
    auto& upDown = Find<TUpDown>("udnA");
    // The bounds come before the position. With the form's own Max of 10 still in force, a
    // position of 50 would be held at 10 and the step would start from the wrong place.
    upDown.SetMin(c.Min);
    upDown.SetMax(c.Max);
    upDown.SetPosition(c.Position);
    upDown.SetIncrement(c.Increment);
    upDown.SetWrap(c.Wrap);
    ClickUpDown(upDown, c.Up ? TUDBtnType::btNext : TUDBtnType::btPrev);
    EXPECT_EQ(upDown.Position(), c.Expected);
    // The edit has a MaxLength of 3, yet has to show "32767" in the full range case: the limit
    // applies to typing and not to what the up-down writes.
    EXPECT_EQ(Find<TEdit>("edtA").Text(), std::to_string(c.Expected));
}

// Added in 32 bits, 50 and INT32_MAX would overflow, so the step has to be worked out in a wider
// type or compared with the room left. Up by INT32_MIN moves down and stops at 0. Down by
// INT32_MIN moves up past 100, and with wrapping lands on the Min of -5. The last case starts at
// its Max and stays there.
INSTANTIATE_TEST_SUITE_P(
    Steps, UpDownExtremeTest,
    testing::Values(TExtremeStep{"largest_up", 0, 100, 50, INT32_MAX, false, true, 100},
                    TExtremeStep{"largest_down", 0, 100, 50, INT32_MAX, false, false, 0},
                    TExtremeStep{"smallest_up", 0, 100, 50, INT32_MIN, false, true, 0},
                    TExtremeStep{"smallest_down", 0, 100, 50, INT32_MIN, false, false, 100},
                    TExtremeStep{"largest_up_wraps", 0, 100, 50, INT32_MAX, true, true, 0},
                    TExtremeStep{"smallest_down_wraps", -5, 100, 50, INT32_MIN, true, false, -5},
                    TExtremeStep{"full_range_up", INT16_MIN, INT16_MAX, INT16_MAX, INT32_MAX, false,
                                 true, INT16_MAX}),
    [](const testing::TestParamInfo<TExtremeStep>& p) { return std::string(p.param.Name); });

// Position starts at 5 in the test, so Expected is 6 for the upper arrow and 4 for the lower one.
struct TArrowPress {
    const char* Name;
    TUDBtnType Arrow;
    int32_t Expected;
    const char* Clicked;  // what OnClick logs
};

class UpDownPressTest : public ContractTest, public testing::WithParamInterface<TArrowPress> {
protected:
    // The picture of the upper or lower half of the up-down.
    static QImage Half(QWidget* widget, bool upper)
    {
        // An odd height leaves the extra row to the lower half: a height of 21 gives 10 rows above
        // and 11 below, so the two pictures cover the widget without overlapping.
        const int half = widget->height() / 2;
        const QRect rect = upper ? QRect(0, 0, widget->width(), half)
                                 : QRect(0, half, widget->width(), widget->height() - half);
        // The grab renders the widget at once, so a picture shows the present state without
        // waiting for a paint event.
        return widget->grab(rect).toImage();
    }
};

// The arrow pressed draws sunken, the other one as before; the step comes
// with the release on the same arrow, as a button's click.
TEST_P(UpDownPressTest, AnArrowSinksWhileHeldAndStepsOnTheRelease)
{
    const TArrowPress& c = GetParam();
    ShowForm();
    auto& upDown = Find<TUpDown>("udnA");
    upDown.SetPosition(5);
    TakeLog();
    QWidget* widget = WidgetOf(upDown);
    const bool upper = c.Arrow == TUDBtnType::btNext;
    // Both pictures are taken before the press and serve as the raised state. Despite its name,
    // pressedHalf shows the half about to be pressed, not yet sunken.
    const QImage pressedHalf = Half(widget, upper);
    const QImage otherHalf = Half(widget, !upper);
    const QPoint at = PlatformTest::ArrowPoint(upDown, c.Arrow);

    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    EXPECT_NE(Half(widget, upper), pressedHalf);
    EXPECT_EQ(Half(widget, !upper), otherHalf);
    // The press alone must not step; the position moves from 5 when the button is released.
    EXPECT_EQ(upDown.Position(), 5);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    EXPECT_EQ(Half(widget, upper), pressedHalf);
    EXPECT_EQ(upDown.Position(), c.Expected);
    EXPECT_EQ(TakeLog(), (Log{"Changing(udnA)", "Changed(edtA)", c.Clicked}));

    // Moved off the arrow, the button lets it rise, and a release there
    // does not step.
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    // A point on the opposite arrow, so this also shows that a release there does not count as a
    // click on that arrow.
    const QPoint off =
        PlatformTest::ArrowPoint(upDown, upper ? TUDBtnType::btPrev : TUDBtnType::btNext);
    QTest::mouseMove(widget, off);
    EXPECT_EQ(Half(widget, upper), pressedHalf);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, off);
    EXPECT_EQ(upDown.Position(), c.Expected);
    // Not even OnChanging runs for an abandoned press, hence the empty log.
    EXPECT_EQ(TakeLog(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, UpDownPressTest,
    testing::Values(TArrowPress{"upper", TUDBtnType::btNext, 6, "UpDownClicked next(udnA)"},
                    TArrowPress{"lower", TUDBtnType::btPrev, 4, "UpDownClicked prev(udnA)"}),
    [](const testing::TestParamInfo<TArrowPress>& p) { return std::string(p.param.Name); });

TEST_F(ContractTest, UpDownArrowHeldDownRepeatsItsStep)
{
    ShowForm();
    auto& upDown = Find<TUpDown>("udnA");
    QWidget* widget = WidgetOf(upDown);
    const QPoint at = PlatformTest::ArrowPoint(upDown, TUDBtnType::btNext);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    // Reaching 2 takes more than one step while the button is down, which a single delayed step
    // could not do. The wait ends as soon as the position is there, up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return upDown.Position() >= 2; }, 2000));
    // Read just before the release, because the release adds one step of its own. The wait stops
    // near 2, far enough from the Max of 10 that this last step is not cut off.
    const int32_t held = upDown.Position();
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    EXPECT_EQ(upDown.Position(), held + 1);
}

TEST_F(ContractTest, ADisabledUpDownDrawsDisabledAndAPressDoesNothing)
{
    ShowForm();
    auto& upDown = Find<TUpDown>("udnA");
    QWidget* widget = WidgetOf(upDown);
    // The two pictures have to differ first; otherwise the comparisons with the disabled one below
    // would prove nothing.
    const QImage enabled = widget->grab().toImage();
    upDown.SetEnabled(false);
    const QImage disabled = widget->grab().toImage();
    EXPECT_NE(disabled, enabled);
    for (TUDBtnType arrow : {TUDBtnType::btNext, TUDBtnType::btPrev}) {
        const QPoint at = PlatformTest::ArrowPoint(upDown, arrow);
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        // An arrow that sank in spite of being disabled would change the picture while the button
        // is held.
        EXPECT_EQ(widget->grab().toImage(), disabled);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(upDown.Position(), 0);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ContractTest, EditKeyPressSeesEachCharacterFirstAndMaxLengthLimitsTyping)
{
    ShowForm();
    auto& edit = Find<TEdit>("edtA");
    // The edit starts with '0' from the description. Emptying it leaves room for three typed
    // characters, and the entry this raises is dropped.
    edit.SetText("");
    TakeLog();
    edit.SetFocus();
    // 'x' is discarded and 'u' replaced by the handler; the fourth character
    // is beyond MaxLength.
    QTest::keyClicks(WidgetOf(edit), "1xu29");
    // Traced by key: '1' gives "1", 'x' changes nothing, 'u' arrives as 'U', '2' fills the third
    // place, and '9' finds no room. All five reach OnKeyPress, but only the three that change the
    // text are followed by OnChange.
    EXPECT_EQ(edit.Text(), "1U2");
    EXPECT_EQ(TakeLog(), (Log{"KeyPressed '1'(edtA)", "Changed(edtA)", "KeyPressed 'x'(edtA)",
                              "KeyPressed 'u'(edtA)", "Changed(edtA)", "KeyPressed '2'(edtA)",
                              "Changed(edtA)", "KeyPressed '9'(edtA)"}));
    // Backspace is passed to OnKeyPress as the character '\b', so a handler that filters
    // characters has to let it through for deletion to work.
    QTest::keyClick(WidgetOf(edit), Qt::Key_Backspace);
    EXPECT_EQ(edit.Text(), "1U");
    EXPECT_EQ(TakeLog(), (Log{"KeyPressed '\b'(edtA)", "Changed(edtA)"}));

    edit.SetText("12345");  // a program may write more than MaxLength
    // The same text again raises nothing, which is why the two writes leave a single entry.
    edit.SetText("12345");
    EXPECT_EQ(edit.Text(), "12345");
    EXPECT_EQ(TakeLog(), Log{"Changed(edtA)"});
}

TEST_F(ContractTest, EditOnExitRunsWhenTheFocusMovesToAnotherControl)
{
    ShowForm();
    Find<TEdit>("edtA").SetFocus();
    QApplication::processEvents();
    // Moving the focus to edtA may itself log something; only the move away from it is of
    // interest.
    TakeLog();
    Find<TEdit>("edtB").SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(TakeLog(), Log{"Exited(edtA)"});
}

TEST_F(ContractTest, PageControlRaisesOnChangingThenOnChangeOnlyForTheUsersSwitch)
{
    ShowForm();
    auto& pages = Find<TPageControl>("pgcA");
    EXPECT_EQ(pages.ActivePage(), &Find<TTabSheet>("tsh2"));
    // Records which page is active while OnChanging runs. It has to be the old page still, as the
    // switch can be refused at that point.
    TTabSheet* activeWhileChanging = nullptr;
    // Replaces the logging handler of the form, so the log below holds just the OnChange entry.
    pages.OnChanging = [&](TObject*, bool&) { activeWhileChanging = pages.ActivePage(); };

    // A switch made by the program raises neither event. It also makes tsh3 the page that the
    // user's click then leaves.
    pages.SetActivePage(&Find<TTabSheet>("tsh3"));
    EXPECT_TRUE(TakeLog().empty());

    // The click goes to the tab bar inside the control's widget, so that the switch comes from the
    // user. Tab 0 belongs to tsh1.
    auto* bar = WidgetOf(pages)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(activeWhileChanging, &Find<TTabSheet>("tsh3"));
    EXPECT_EQ(pages.ActivePage(), &Find<TTabSheet>("tsh1"));
    EXPECT_EQ(TakeLog(), Log{"Changed(pgcA)"});

    // With the switch refused, the click on tab 1 leaves tsh1 active and OnChange does not run.
    pages.OnChanging = [](TObject*, bool& allow) { allow = false; };
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(pages.ActivePage(), &Find<TTabSheet>("tsh1"));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ContractTest, HidingTabsKeepsEverySheetsTagAndRaisesNoEvent)
{
    ShowForm();
    auto& pages = Find<TPageControl>("pgcA");
    // Hiding the active sheet forces a move to another one. Once tsh1 is hidden too, tsh3 with its
    // Tag of 30 is the one sheet left. Code that finds sheets by Tag relies on the tags staying
    // with their sheets, whatever tabs are visible.
    Find<TTabSheet>("tsh2").SetTabVisible(false);  // the active one
    Find<TTabSheet>("tsh1").SetTabVisible(false);
    ASSERT_NE(pages.ActivePage(), nullptr);
    EXPECT_EQ(pages.ActivePage()->Tag(), 30);
    EXPECT_EQ(Find<TTabSheet>("tsh1").Tag(), 10);
    EXPECT_EQ(Find<TTabSheet>("tsh2").Tag(), 20);
    pages.SetActivePage(&Find<TTabSheet>("tsh1"));  // hidden: stays
    EXPECT_EQ(pages.ActivePage()->Tag(), 30);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ContractTest, PaintBoxCanvasDrawnOutsideOnPaintShows)
{
    ShowForm();
    auto& box = Find<TPaintBox>("pntA");
    // Shows that a requested repaint does raise OnPaint, so that the empty log after the drawing
    // below means something.
    box.Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(TakeLog(), Log{"Painted(pntA)"});
    box.Canvas().Brush().SetColor(clBlue);
    // The right edge is exclusive: the fill covers columns 0 to 9, so column 9 is blue and column
    // 10 is not.
    box.Canvas().FillRect(Rect(0, 0, 10, 20));
    QApplication::processEvents();
    const QImage shown = PlatformTest::GrabOf(box);
    EXPECT_EQ(shown.pixelColor(9, 5), QColor(0, 0, 255));
    EXPECT_NE(shown.pixelColor(10, 5), QColor(0, 0, 255));
    EXPECT_EQ(box.Canvas().Impl().Image().size(), QSize(40, 20));
    EXPECT_TRUE(TakeLog().empty());  // no OnPaint for drawing from outside

    // The canvas image takes the new size at once, while OnPaint waits until the events are
    // processed.
    box.SetWidth(60);
    EXPECT_EQ(box.Canvas().Impl().Image().size(), QSize(60, 20));
    QApplication::processEvents();
    EXPECT_EQ(TakeLog(), Log{"Painted(pntA)"});
}

TEST_F(ContractTest, AutomaticDragModeStartsADragThatTargetsAcceptAndReceive)
{
    ShowForm();
    const auto& from = Find<TPanel>("pnlSource");
    const auto& to = Find<TPanel>("pnlTarget");
    QWidget* source = HostOf(from);
    QWidget* target = HostOf(to);
    // While the button is held, Qt sends the mouse events to the widget that was pressed. The
    // point over the target therefore has to be given in the source's coordinates, translated by
    // way of the window.
    const QPoint inTarget =
        source->mapFrom(source->window(), target->mapTo(target->window(), PointIn(to, {10, 10})));
    QTest::mousePress(source, Qt::LeftButton, {}, PointIn(from, {5, 5}));
    // A move of 15 pixels within the source starts the drag before the pointer goes on to the
    // target.
    QTest::mouseMove(source, PointIn(from, {20, 5}));
    QTest::mouseMove(source, inTarget);
    // The application's override cursor is how a running drag shows itself. It must be gone after
    // the release, or the whole application would keep the drag cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::DragMoveCursor);  // the target accepts
    QTest::mouseRelease(source, Qt::LeftButton, {}, inTarget);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const Log log = TakeLog();
    ASSERT_FALSE(log.empty());
    // Just the ends of the log are checked, because the number of OnDragOver calls depends on how
    // many moves are delivered.
    EXPECT_EQ(log.front(), "DraggedOver(pnlTarget)");
    EXPECT_EQ(log.back(), "Dropped from pnlSource(pnlTarget)");

    // The same drag with a target that refuses. The cursor says so, and a "Dropped" entry would
    // fail the loop below.
    form->AcceptDrop = false;
    QTest::mousePress(source, Qt::LeftButton, {}, PointIn(from, {5, 5}));
    QTest::mouseMove(source, inTarget);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(source, Qt::LeftButton, {}, inTarget);
    for (const std::string& entry : TakeLog())
        EXPECT_EQ(entry, "DraggedOver(pnlTarget)");
}

TEST_F(ContractTest, PanelWithoutDragModeClicksInsteadOfDragging)
{
    ShowForm();
    const auto& target = Find<TPanel>("pnlTarget");
    // pnlTarget sets no DragMode in the description, so a press and release on it reaches OnClick.
    QTest::mouseClick(HostOf(target), Qt::LeftButton, {}, PointIn(target, {5, 5}));
    EXPECT_EQ(TakeLog(), Log{"Clicked(pnlTarget)"});
}

// Runs an action once the modal loop is running.
void Later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

TEST_F(ContractTest, ShowModalRunsUntilAButtonSetsModalResultBeforeItsOnClick)
{
    // Paint events arrive whenever the loop runs. Without this their entries would mix with the
    // ones compared exactly below.
    Find<TPaintBox>("pntA").OnPaint = nullptr;
    int resultInClick = -1;
    // Reads the result from inside the handler, which shows that the button has set it before
    // OnClick runs. It starts at -1, so a handler that was not called is noticed.
    Find<TButton>("btnOk").OnClick = [&](TObject*) { resultInClick = form->ModalResult(); };
    // Queued before ShowModal, because that call does not return until the form is closed; the
    // timer fires in its loop.
    Later([&] { QTest::mouseClick(WidgetOf(Find<TButton>("btnOk")), Qt::LeftButton); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(resultInClick, mrOk);
    EXPECT_FALSE(WidgetOf(*form)->isVisible());
    EXPECT_EQ(TakeLog(), Log{"Closed(Form)"});
}

TEST_F(ContractTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    Find<TPaintBox>("pntA").OnPaint = nullptr;
    struct Case {
        Qt::Key Key;
        int Result;
        const char* Button;
    };
    for (const Case& c : {Case{Qt::Key_Return, mrOk, "Clicked(btnOk)"},
                          Case{Qt::Key_Escape, mrCancel, "Clicked(btnCancel)"}}) {
        Later([&] {
            // The focus is in an edit and on neither button, so the key can reach them only
            // through their Default and Cancel properties. The second case shows the same form
            // again after the first run has ended.
            Find<TEdit>("edtB").SetFocus();
            QTest::keyClick(WidgetOf(Find<TEdit>("edtB")), c.Key);
        });
        EXPECT_EQ(form->ShowModal(), c.Result);
        EXPECT_EQ(TakeLog(), (Log{c.Button, "Closed(Form)"}));
    }
}

// The keypad's Enter is Enter too; DialogKey takes the layer's key codes.
TEST_F(ContractTest, BothEnterKeysReachTheFormAsItsOwnKeyCode)
{
    Find<TPaintBox>("pntA").OnPaint = nullptr;
    ShowForm();
    Find<TEdit>("edtB").SetFocus();
    // Qt tells the two apart: Key_Enter is the keypad's key and Key_Return, used in the test
    // above, the main one.
    QTest::keyClick(WidgetOf(Find<TEdit>("edtB")), Qt::Key_Enter);
    EXPECT_EQ(TakeLog(), Log{"Clicked(btnOk)"});
    // The form is not modal here, and the buttons are clicked all the same.
    EXPECT_TRUE(form->DialogKey(VK_ESCAPE));
    EXPECT_EQ(TakeLog(), Log{"Clicked(btnCancel)"});
}

TEST_F(ContractTest, ClosingAModalFormGivesCancelAndAHandlerMayKeepItOpen)
{
    int closes = 0;
    form->OnClose = [&](TObject*, TCloseAction& action) {
        if (++closes == 1)
            action = TCloseAction::caNone;
    };
    Later([&] {
        WidgetOf(*form)->close();  // kept open by OnClose
        // The second close is queued from within the first action, so it runs only if the modal
        // loop has survived the refused close.
        Later([&] { form->Close(); });
    });
    // Nothing in this test sets a modal result, so the value comes from the closing itself.
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(closes, 2);
}

struct TModalExit {
    const char* Name;
    // Makes the run end in its own way; true when the form is freed by it.
    std::function<bool(std::unique_ptr<TTestForm>& form)> Arrange;
    // True when the exception has to come out of ShowModal to its caller.
    bool Raises;
};

class ShowModalExitTest : public ContractTest, public testing::WithParamInterface<TModalExit> {};

// However ShowModal is left, no pointer to its loop and no modal state stay
// behind: the form can be shown modally again and freed.
TEST_P(ShowModalExitTest, LeavesTheFormSoundHoweverTheRunEnds)
{
    const TModalExit& c = GetParam();
    const bool freed = c.Arrange(form);
    // A plain pointer, because the smart pointer gives the form up in the freed case. If it kept
    // it, the form would be deleted a second time at the end of the test.
    TTestForm* shown = form.get();
    if (freed)
        form.release();  // freed inside the run
    int result = -1;
    try {
        result = shown->ShowModal();
        EXPECT_FALSE(c.Raises) << "ShowModal returned " << result;
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(c.Raises);
        EXPECT_STREQ(e.what(), "from a handler");
    }
    // The form no longer exists here, so the result is all that can be checked; a run whose form
    // is freed reports mrCancel.
    if (freed) {
        EXPECT_EQ(result, mrCancel);
        return;
    }
    EXPECT_FALSE(form->Modal());
    EXPECT_FALSE(WidgetOf(*form)->isVisible());
    EXPECT_EQ(WidgetOf(*form)->windowModality(), Qt::NonModal);
    // The arranged handlers would throw again and spoil the second run.
    form->OnShow = nullptr;
    form->OnClose = nullptr;
    // A full second run is the real proof: a stale loop pointer or a modal state left behind would
    // keep the form from being shown or from ending with mrOk.
    Later([&] { form->SetModalResult(mrOk); });
    EXPECT_EQ(form->ShowModal(), mrOk);
    form.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ShowModalExitTest,
    testing::Values(TModalExit{"on_show_raises",
                               [](std::unique_ptr<TTestForm>& form) {
                                   form->OnShow = [](TObject*) {
                                       throw std::runtime_error("from a handler");
                                   };
                                   return false;
                               },
                               true},
                    TModalExit{"on_close_raises",
                               [](std::unique_ptr<TTestForm>& form) {
                                   form->OnClose = [](TObject*, TCloseAction&) {
                                       throw std::runtime_error("from a handler");
                                   };
                                   Later([&form] { form->SetModalResult(mrCancel); });
                                   return false;
                               },
                               true},
                    TModalExit{"a_handler_inside_the_loop_raises",
                               [](std::unique_ptr<TTestForm>&) {
                                   // Thrown from a timer callback deep inside the event loop, and
                                   // still expected to arrive at the caller of ShowModal.
                                   Later([] { throw std::runtime_error("from a handler"); });
                                   return false;
                               },
                               true},
                    TModalExit{"freed_inside_the_loop",
                               [](std::unique_ptr<TTestForm>& form) {
                                   // The pointer is copied into the action, since the test empties
                                   // the smart pointer before the loop runs.
                                   Later([shown = form.get()] { delete shown; });
                                   return true;
                               },
                               false}),
    [](const testing::TestParamInfo<TModalExit>& p) { return std::string(p.param.Name); });

TEST_F(ContractTest, ShowRunsOnShowEachTimeTheFormBecomesVisible)
{
    int shows = 0;
    form->OnShow = [&](TObject*) { ++shows; };
    form->Show();
    form->Show();  // already visible
    form->Hide();
    form->Show();
    // The first Show and the one after Hide count; the Show of a visible form does not.
    EXPECT_EQ(shows, 2);
    EXPECT_NE(form->Handle(), 0u);
}

TEST_F(ContractTest, ADialogFormHasTheFixedSizeOfItsClientArea)
{
    form->SetBorderStyle(TFormBorderStyle::bsDialog);
    form->SetCaption("Color");
    form->Show();
    QWidget* window = WidgetOf(*form);
    EXPECT_EQ(window->size(), QSize(320, 240));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window. A new
    // client width has to move these limits along, as checked below.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->windowTitle(), "Color");
    form->SetClientWidth(341);
    EXPECT_EQ(window->maximumSize(), QSize(341, 240));
}

TEST_F(ContractTest, CloseRunsOnCloseAndReleaseFreesTheFormAfterTheEvent)
{
    ShowForm();
    form->Close();
    EXPECT_EQ(TakeLog(), Log{"Closed(Form)"});
    EXPECT_FALSE(WidgetOf(*form)->isVisible());

    // With caFree the form deletes itself, so the fixture must give up ownership first. The widget
    // goes with the form, and the QPointer turns null when that happens.
    TTestForm* released = form.release();
    QPointer<QWidget> widget = WidgetOf(*released);
    released->CloseAction = TCloseAction::caFree;
    released->Show();
    released->Close();
    ASSERT_FALSE(widget.isNull());  // still there inside the event
    // The deletion waits among the posted events, so that the code still running inside Close does
    // not lose the form under it.
    QApplication::sendPostedEvents();
    EXPECT_TRUE(widget.isNull());
}

}  // namespace
