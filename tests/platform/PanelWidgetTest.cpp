// A panel without a widget of its own until one is needed: what makes it,
// what the widget takes over from the drawn panel, and what the drawn panel
// does without one.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/Panel.h"

using namespace Platform;
using PlatformTest::AreaIn;
using PlatformTest::GrabOf;
using PlatformTest::HostOf;
using PlatformTest::PointIn;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// The two panels overlap on purpose. pnlA covers x 60 to 91 and pnlB x 84 to 115, both y 8 to 39,
// so they share the strip x 84 to 91, where pnlB, the later one, is on top. The tests below take
// their sample points and expected colours from these numbers, so a change here shifts them all.
constexpr const char* Description = R"(object Form: TTestForm
  ClientWidth = 240
  ClientHeight = 120
  object edtA: TEdit
    Left = 8
    Top = 8
    Width = 41
    Height = 21
    TabOrder = 0
  end
  object pnlA: TPanel
    Left = 60
    Top = 8
    Width = 32
    Height = 32
    BorderStyle = bsSingle
    BevelOuter = bvNone
    Color = clRed
    TabOrder = 1
    OnClick = Clicked
    OnDragOver = DraggedOver
    OnDragDrop = Dropped
  end
  object pnlB: TPanel
    Left = 84
    Top = 8
    Width = 32
    Height = 32
    BevelOuter = bvNone
    Color = clLime
    DragMode = dmAutomatic
    TabOrder = 2
  end
  object btnOk: TButton
    Left = 8
    Top = 80
    Width = 75
    Height = 25
    Caption = 'OK'
    TabOrder = 3
  end
end
)";

class PanelWidgetTest : public testing::Test {
protected:
    // The focus is put on edtA so that neither panel has it at the start and tabbing begins from a
    // known place. The log is cleared last, so a test sees only the events it causes itself. A
    // failed assertion here keeps the test body from running.
    void SetUp() override
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*form)));
        Find<TEdit>("edtA").SetFocus();
        QApplication::processEvents();
        form->Log.clear();
    }
    template <class C>
    C& Find(const char* name)
    {
        return PlatformTest::Find<C>(*form, name);
    }
    TPanel& A() { return Find<TPanel>("pnlA"); }
    TPanel& B() { return Find<TPanel>("pnlB"); }
    // The colour shown at a point of the form's client area.
    QColor ShownAt(const QPoint& point)
    {
        // Pending moves and repaints are delivered first, or the grab could show the state before
        // the last change. The grab includes the child widgets, so it shows the stacking of drawn
        // panels and widgets together.
        QApplication::processEvents();
        return WidgetOf(*form)->grab().toImage().pixelColor(point);
    }

    std::unique_ptr<TTestForm> form = std::make_unique<TTestForm>(Description);
};

// What is done to a panel, and whether that needs a widget.
struct TNeedCase {
    const char* Name;
    // Act runs on pnlA and may hold expectations of its own, for what is true only in the middle
    // of the action.
    std::function<void(TPanel&)> Act;
    bool NeedsWidget;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class WidgetNeedTest : public PanelWidgetTest, public testing::WithParamInterface<TNeedCase> {};

TEST_P(WidgetNeedTest, OnlyAChildATabStopOrTheFocusMakesAPanelsWidget)
{
    TPanel& panel = A();
    // Loading and showing the form must not have made the widget already, or the cases that need
    // one would pass without their action doing anything.
    ASSERT_FALSE(panel.HandleAllocated());
    GetParam().Act(panel);
    EXPECT_EQ(panel.HandleAllocated(), GetParam().NeedsWidget);
    EXPECT_EQ(WidgetOf(panel) != nullptr, GetParam().NeedsWidget);
    // The host is the widget a panel appears in: its own once it has one, until then the form's,
    // which draws it.
    EXPECT_EQ(HostOf(panel), GetParam().NeedsWidget ? WidgetOf(panel) : WidgetOf(*form));
    // pnlB, later and over pnlA's edge, takes one too so as to stay on top.
    EXPECT_EQ(B().HandleAllocated(), GetParam().NeedsWidget);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, WidgetNeedTest,
    testing::Values(TNeedCase{"nothing", [](TPanel&) {}, false},
                    TNeedCase{"looks_and_place",
                              [](TPanel& p) {
                                  // The new place, x 10 to 29 and y 50 to 69, touches no sibling.
                                  // Overlap therefore plays no part in this case, and only the
                                  // setters could bring about a widget.
                                  p.SetBounds(10, 50, 20, 20);
                                  p.SetColor(clBlue);
                                  p.SetCaption("x");
                                  p.SetHint("Blue");
                                  p.SetShowHint(true);
                                  p.SetCursor(TCursor::crCross);
                                  p.SetVisible(false);
                                  p.SetVisible(true);
                                  p.SetEnabled(false);
                                  p.Font().SetHeight(-20);
                                  p.SetAccessibleName("Blue cell");
                                  p.SendToBack();
                              },
                              false},
                    TNeedCase{"focus_queries",
                              [](TPanel& p) {
                                  EXPECT_FALSE(p.Focused());
                                  // Whether the panel could take the focus has to be answered from
                                  // its own state, since there is no widget to ask. Disabling it
                                  // turns the answer to false.
                                  EXPECT_TRUE(p.CanFocus());
                                  p.SetEnabled(false);
                                  EXPECT_FALSE(p.CanFocus());
                              },
                              false},
                    TNeedCase{"tab_stop_taken_away", [](TPanel& p) { p.SetTabStop(false); }, false},
                    TNeedCase{"label_inserted",
                              [](TPanel& p) {
                                  auto* label = new TLabel(p.Owner());
                                  label->SetParent(&p);
                                  // The label is hosted by the panel's new widget, no longer by
                                  // the form's.
                                  EXPECT_EQ(HostOf(*label), WidgetOf(p));
                              },
                              true},
                    TNeedCase{"button_made_inside",
                              [](TPanel& p) {
                                  TButton* button = nullptr;
                                  {
                                      // While this object lives, a control being constructed finds
                                      // its parent widget in the panel. The inner block ends that
                                      // before the checks, so the button's parent does not depend
                                      // on it any longer.
                                      const TCreationParent creation(&p);
                                      button = new TButton(p.Owner());
                                  }
                                  // Made in its final parent, before SetParent moves anything.
                                  EXPECT_EQ(WidgetOf(*button)->parentWidget(), WidgetOf(p));
                                  button->SetParent(&p);
                                  EXPECT_EQ(WidgetOf(*button)->parentWidget(), WidgetOf(p));
                              },
                              true},
                    TNeedCase{"tab_stop",
                              [](TPanel& p) {
                                  p.SetTabStop(true);
                                  EXPECT_TRUE(WidgetOf(p)->focusPolicy() & Qt::TabFocus);
                              },
                              true},
                    TNeedCase{"focus",
                              [](TPanel& p) {
                                  p.SetFocus();
                                  EXPECT_TRUE(p.Focused());
                                  EXPECT_TRUE(WidgetOf(p)->hasFocus());
                              },
                              true}),
    [](const testing::TestParamInfo<TNeedCase>& p) { return std::string(p.param.Name); });

// What a drawn panel is given, and how its widget, made afterwards, shows it.
struct THeldCase {
    const char* Name;
    std::function<void(TPanel&)> Set;
    std::function<void(const QWidget&)> Check;
};

class HeldStateTest : public PanelWidgetTest, public testing::WithParamInterface<THeldCase> {};

// The panel is first set up and photographed while the form draws it, then given its widget, which
// is checked and photographed again. Going from drawn to widget must change neither the properties
// nor a single pixel.
TEST_P(HeldStateTest, TheNewWidgetShowsWhatTheDrawnPanelHeld)
{
    TPanel& panel = A();
    GetParam().Set(panel);
    QApplication::processEvents();
    // The panel's area of the window, with pnlB over its right edge.
    auto shown = [&] {
        // The area is mapped from the host to the window because HandleNeeded changes the host
        // from the form's widget to the panel's own. Both grabs thus cover the same part of the
        // window.
        QWidget* window = WidgetOf(*form);
        const QRect area = AreaIn(panel);
        return window->grab({HostOf(panel)->mapTo(window, area.topLeft()), area.size()}).toImage();
    };
    // A hidden panel has no picture to compare. The null image marks that and skips the comparison
    // at the end.
    const QImage drawn = panel.Showing() ? shown() : QImage();
    // Neither the setter nor the painting may have made the widget, otherwise the picture just
    // taken would already be the widget's and the comparison would prove nothing.
    ASSERT_FALSE(panel.HandleAllocated());
    panel.HandleNeeded();
    const QWidget& widget = *WidgetOf(panel);
    GetParam().Check(widget);
    // Pixel for pixel what the parent drew.
    if (!drawn.isNull()) {
        QApplication::processEvents();
        EXPECT_TRUE(shown() == drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, HeldStateTest,
    testing::Values(THeldCase{"bounds", [](TPanel& p) { p.SetBounds(130, 50, 40, 24); },
                              [](const QWidget& w) {
                                  EXPECT_EQ(w.geometry(), QRect(130, 50, 40, 24));
                                  EXPECT_TRUE(w.isVisible());
                              }},
                    THeldCase{"hidden", [](TPanel& p) { p.SetVisible(false); },
                              [](const QWidget& w) { EXPECT_FALSE(w.isVisible()); }},
                    THeldCase{"disabled", [](TPanel& p) { p.SetEnabled(false); },
                              [](const QWidget& w) { EXPECT_FALSE(w.isEnabled()); }},
                    THeldCase{"cursor", [](TPanel& p) { p.SetCursor(TCursor::crHandPoint); },
                              [](const QWidget& w) {
                                  EXPECT_EQ(w.cursor().shape(), Qt::PointingHandCursor);
                              }},
                    THeldCase{"hint",
                              [](TPanel& p) {
                                  p.SetHint("Red cell");
                                  p.SetShowHint(true);
                              },
                              [](const QWidget& w) { EXPECT_EQ(w.toolTip(), "Red cell"); }},
                    THeldCase{"font",
                              [](TPanel& p) {
                                  p.SetCaption("Ab");
                                  p.Font().SetHeight(-19);
                                  p.Font().SetColor(clYellow);
                              },
                              [](const QWidget& w) {
                                  // A negative font height gives the size in pixels without its
                                  // sign, so -19 becomes a pixel size of 19.
                                  EXPECT_EQ(w.font().pixelSize(), 19);
                                  EXPECT_EQ(w.palette().color(QPalette::WindowText),
                                            QColor(Qt::yellow));
                              }},
                    THeldCase{"colour", [](TPanel& p) { p.SetColor(clNavy); },
                              [](const QWidget& w) {
                                  // QWidget::grab is not const, hence the cast. The point (16, 16)
                                  // is the middle of the 32 by 32 panel, away from its border, and
                                  // pnlB cannot cover it because a sibling is not part of this
                                  // grab.
                                  QImage image = const_cast<QWidget&>(w).grab().toImage();
                                  EXPECT_EQ(image.pixelColor(16, 16), QColor(0, 0, 128));
                              }}),
    [](const testing::TestParamInfo<THeldCase>& p) { return std::string(p.param.Name); });

// Qt appends a new widget to the end of the window's focus chain, and here both panels get theirs
// after btnOk has its own. They must therefore be moved to the places their TabOrder gives: from
// edtA, three Tabs reach pnlA, pnlB and btnOk.
TEST_F(PanelWidgetTest, APanelMadeATabStopTakesItsPlaceInTheTabOrder)
{
    A().SetTabStop(true);
    B().SetTabStop(true);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A focused widget that belongs to no control gives an empty name, which shows up as a
        // mismatch in the comparison below.
        const TControl* control = Detail::ControlImpl::ControlAt(QApplication::focusWidget());
        names.push_back(control ? control->Name() : std::string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"pnlA", "pnlB", "btnOk"}));
}

// Qt puts a new child widget on top of its siblings. pnlA's is made after pnlB's, so without
// restacking it would cover the shared strip. The colour is checked after each step: both drawn,
// one widget, two widgets, and pnlB sent to the back.
TEST_F(PanelWidgetTest, AWidgetMadeLateStandsBeneathTheLaterSiblingsWidget)
{
    // pnlB, later in the list, covers pnlA where they overlap.
    const QPoint overlap(88, 20);
    EXPECT_EQ(ShownAt(overlap), QColor(Qt::green));
    B().HandleNeeded();
    EXPECT_EQ(ShownAt(overlap), QColor(Qt::green));
    A().HandleNeeded();
    EXPECT_EQ(ShownAt(overlap), QColor(Qt::green));
    B().SendToBack();
    EXPECT_EQ(ShownAt(overlap), QColor(Qt::red));
}

// The counterpart of the test above: the new widget belongs on top this time. Its place has to
// follow the current order of the siblings, so always putting a late widget at the bottom would
// fail here.
TEST_F(PanelWidgetTest, AWidgetSentToBackStaysBeneathOneMadeLater)
{
    B().HandleNeeded();
    B().SendToBack();
    A().HandleNeeded();
    EXPECT_EQ(ShownAt({88, 20}), QColor(Qt::red));
}

TEST_F(PanelWidgetTest, APanelDrawnOverAWidgetMadeLateTakesOneToStayOnTop)
{
    // Later than pnlA too, but beside it.
    TPanel& beside = *new TPanel(form.get());
    beside.SetParent(form.get());
    beside.SetBounds(100, 60, 20, 20);
    // Child widgets appear above whatever their parent paints. Once pnlA has a widget, a pnlB
    // still drawn by the form would vanish behind it in the shared strip, so pnlB needs one too.
    // The panel at x 100 to 119, y 60 to 79 touches neither and stays drawn.
    A().HandleNeeded();
    EXPECT_TRUE(B().HandleAllocated());
    EXPECT_FALSE(beside.HandleAllocated());
    EXPECT_EQ(ShownAt({88, 20}), QColor(Qt::green));
}

TEST_F(PanelWidgetTest, APanelPlacedOverAnEarlierSiblingsWidgetTakesOneToStayOnTop)
{
    // At x 150 pnlB is clear of pnlA, so pnlA's widget does not force one on it. Moving it back to
    // 84 creates the overlap, and the move alone must then make the widget.
    B().SetLeft(150);
    A().HandleNeeded();
    EXPECT_FALSE(B().HandleAllocated());
    B().SetLeft(84);
    EXPECT_TRUE(B().HandleAllocated());
    EXPECT_EQ(ShownAt({88, 20}), QColor(Qt::green));
    // A panel given the parent where pnlA stands, and one beside it.
    TPanel& over = *new TPanel(form.get());
    // The bounds are set while the panel has no parent, so it is SetParent that has to notice the
    // overlap. The panel covers x 64 to 71 and y 30 to 49, and the point (68, 36) lies both in it
    // and in pnlA.
    over.SetBounds(64, 30, 8, 20);
    over.SetColor(clBlue);
    over.SetParent(form.get());
    EXPECT_TRUE(over.HandleAllocated());
    EXPECT_EQ(ShownAt({68, 36}), QColor(Qt::blue));
    TPanel& beside = *new TPanel(form.get());
    beside.SetBounds(120, 50, 8, 20);
    beside.SetParent(form.get());
    EXPECT_FALSE(beside.HandleAllocated());
}

// The mouse and help events go to the form's widget at points inside the panel, and the form has
// to pass them on to the panel found there.
TEST_F(PanelWidgetTest, ADrawnPanelClicksShowsItsHintAndTakesADrop)
{
    TPanel& panel = A();
    QWidget* host = HostOf(panel);
    QTest::mouseClick(host, Qt::LeftButton, {}, PointIn(panel, {5, 5}));
    EXPECT_EQ(form->Log, std::vector<std::string>{"Clicked(pnlA)"});
    form->Log.clear();

    panel.SetHint("Red cell");
    panel.SetShowHint(true);
    const QPoint over = PointIn(panel, {5, 5});
    // The event is sent directly, so the test does not wait for Qt's hover delay.
    QHelpEvent help(QEvent::ToolTip, over, host->mapToGlobal(over));
    QApplication::sendEvent(host, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Red cell");
    QToolTip::hideText();

    // pnlB, dragged by its uncovered part, lands on pnlA.
    const QPoint from = PointIn(B(), {28, 5});
    QTest::mousePress(host, Qt::LeftButton, {}, from);
    QTest::mouseMove(host, from + QPoint(-20, 0));
    QTest::mouseMove(host, over);
    QTest::mouseRelease(host, Qt::LeftButton, {}, over);
    // front and back are undefined on an empty vector. Only the first and last entries are
    // compared, because the number of drag-over events on the way is left open.
    ASSERT_FALSE(form->Log.empty());
    EXPECT_EQ(form->Log.front(), "DraggedOver(pnlA)");
    EXPECT_EQ(form->Log.back(), "Dropped from pnlB(pnlA)");
    EXPECT_FALSE(panel.HandleAllocated());
    EXPECT_FALSE(B().HandleAllocated());
}

TEST_F(PanelWidgetTest, AScreenReaderReadsTheSamePanelBeforeAndAfterItsWidget)
{
    const PlatformTest::TScreenReader reader;
    TPanel& panel = A();
    panel.SetAccessibleName("Red cell");
    QAccessibleInterface& drawn = PlatformTest::AccessibleOf(panel);
    EXPECT_EQ(drawn.text(QAccessible::Name), "Red cell");
    EXPECT_EQ(drawn.role(), QAccessible::Button);
    // HandleNeeded destroys the interface behind this reference, so the id is kept to ask for it
    // afterwards. The reference must not be used past that call.
    const QAccessible::Id drawnId = QAccessible::uniqueId(&drawn);
    panel.HandleNeeded();
    // The drawn panel's interface is gone; the widget's answers the same.
    EXPECT_EQ(QAccessible::accessibleInterface(drawnId), nullptr);
    QAccessibleInterface& own = PlatformTest::AccessibleOf(panel);
    EXPECT_EQ(own.object(), WidgetOf(panel));
    EXPECT_EQ(own.text(QAccessible::Name), "Red cell");
    EXPECT_EQ(own.role(), QAccessible::Button);
    // Accessible rectangles are in screen coordinates, so the panel's place in the form, (60, 8),
    // is mapped to the screen.
    EXPECT_EQ(own.rect(), QRect(WidgetOf(*form)->mapToGlobal(QPoint(60, 8)), QSize(32, 32)));
}

}  // namespace
