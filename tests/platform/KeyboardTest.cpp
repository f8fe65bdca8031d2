// What a keyboard user reaches: panels as tab stops, their click keys and
// focus ring, and the key event of windowed controls, through real key
// presses on the focused widget of an active window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Panel.h"

using namespace Platform;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// Neither panel sets TabStop, so both start outside the tab order although they have a TabOrder.
// Only pnlA has an OnClick, and the tests of Space and Enter rest on that difference.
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
  end
  object pnlB: TPanel
    Left = 100
    Top = 8
    Width = 32
    Height = 32
    BevelOuter = bvNone
    Color = clLime
    TabOrder = 2
  end
  object btnOk: TButton
    Left = 8
    Top = 80
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 3
    OnClick = Clicked
  end
end
)";

// Gives each test a freshly made form in an active window with the focus in edtA, so that a walk
// by Tab starts from a known control.
class KeyboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*form)));
        Find<TEdit>("edtA").SetFocus();
        QApplication::processEvents();
        // The tests compare the whole log, so it must hold only what they cause themselves.
        form->Log.clear();
    }

    template <class C>
    C& Find(const std::string& name)
    {
        return dynamic_cast<C&>(*form->FindComponent(name));
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looked up at each press, so that several Tabs in a row walk on from control to control.
        // Without a focus, the ASSERT leaves only this helper and the calling test goes on.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    // The name of the control with the focus.
    static std::string FocusedName()
    {
        // An empty name stands for no control, so a comparison with a real name fails readably.
        const TControl* control = Detail::ControlImpl::ControlAt(QApplication::focusWidget());
        return control ? control->Name() : std::string();
    }

    // Held by pointer so that a test can swap in a form that has not been shown yet.
    std::unique_ptr<TTestForm> form = std::make_unique<TTestForm>(Description);
};

TEST_F(KeyboardTest, APanelIsInTheTabOrderOnlyAsATabStop)
{
    // One Tab goes from edtA, at 0, past the panels at 1 and 2 to btnOk at 3.
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "btnOk");
    // Set in the reverse of their TabOrder, to show that the walk follows TabOrder and not the
    // order of these calls.
    Find<TPanel>("pnlB").SetTabStop(true);
    Find<TPanel>("pnlA").SetTabStop(true);
    Find<TEdit>("edtA").SetFocus();
    for (const char* name : {"pnlA", "pnlB", "btnOk"}) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), name);
    }
    Find<TPanel>("pnlA").SetTabStop(false);
    Find<TEdit>("edtA").SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusedName(), "pnlB");
    // A click gives a panel no focus.
    QTest::mouseClick(WidgetOf(Find<TPanel>("pnlA")), Qt::LeftButton);
    EXPECT_EQ(FocusedName(), "pnlB");
}

// Changes made before the window is first shown wait for it to be shown.
TEST_F(KeyboardTest, TabStopsChangedBeforeShowingHoldOnceShown)
{
    // Replaces the form that SetUp has already shown.
    form = std::make_unique<TTestForm>(Description);
    Find<TPanel>("pnlA").SetTabStop(true);
    Find<TPanel>("pnlB").SetTabStop(true);
    // Moving pnlB to 0 pushes the others back: pnlB, edtA, pnlA, btnOk. From edtA, Tab therefore
    // reaches pnlA and btnOk, then wraps round to pnlB and edtA.
    Find<TPanel>("pnlB").SetTabOrder(0);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*form)));
    Find<TEdit>("edtA").SetFocus();
    QApplication::processEvents();
    for (const char* name : {"pnlA", "btnOk", "pnlB", "edtA"}) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(FocusedName(), name);
    }
}

TEST_F(KeyboardTest, SpaceAndEnterClickAFocusedClickablePanelAndNotTheDefaultButton)
{
    auto& panel = Find<TPanel>("pnlA");
    panel.SetTabStop(true);
    panel.SetFocus();
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    // A key that also reached the default button would add a Clicked(btnOk) here.
    EXPECT_EQ(form->Log, (std::vector<std::string>(3, "Clicked(pnlA)")));
}

TEST_F(KeyboardTest, EnterOnAPanelWithoutOnClickGoesOnToTheDefaultButton)
{
    auto& panel = Find<TPanel>("pnlB");
    panel.SetTabStop(true);
    panel.SetFocus();
    // Space has nothing to click here and, unlike Enter below, does not go on to the default
    // button.
    Press(Qt::Key_Space);
    EXPECT_TRUE(form->Log.empty());
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"Clicked(btnOk)"}));
}

TEST_F(KeyboardTest, OnKeyDownSeesTheKeyFirstAndAKeySetToZeroGoesNoFurther)
{
    auto& panel = Find<TPanel>("pnlA");
    panel.SetTabStop(true);
    panel.SetFocus();
    std::vector<std::pair<uint16_t, TShiftState>> seen;
    // The key comes by reference, so the handler can stop it by setting it to zero; it does so for
    // every key but Return.
    panel.OnKeyDown = [&](TObject* sender, uint16_t& key, TShiftState shift) {
        EXPECT_EQ(sender, &panel);
        seen.emplace_back(key, shift);
        if (key != VK_RETURN)
            key = 0;
    };
    Press(Qt::Key_Left);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Insert, Qt::ControlModifier);
    Press(Qt::Key_Home);
    Press(Qt::Key_S);
    // Eaten: no click.
    Press(Qt::Key_Space);
    EXPECT_TRUE(form->Log.empty());
    // Kept: the panel clicks.
    Press(Qt::Key_Return);
    EXPECT_EQ(form->Log, (std::vector<std::string>{"Clicked(pnlA)"}));
    // A letter arrives as its capital, here 'S', even though Shift is not held.
    const std::vector<std::pair<uint16_t, TShiftState>> want{
        {VK_LEFT, 0}, {VK_DOWN, ssShift}, {VK_INSERT, ssCtrl}, {VK_HOME, 0},
        {'S', 0},     {VK_SPACE, 0},      {VK_RETURN, 0},
    };
    EXPECT_EQ(seen, want);
}

TEST_F(KeyboardTest, OnEnterAndOnExitFollowTheFocus)
{
    auto& panel = Find<TPanel>("pnlA");
    panel.SetTabStop(true);
    std::vector<std::string> log;
    panel.OnEnter = [&](TObject*) { log.push_back("enter"); };
    panel.OnExit = [&](TObject*) { log.push_back("exit"); };
    // The first Tab enters pnlA from edtA; the second leaves it for btnOk, as pnlB is no tab stop.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(KeyboardTest, APanelSentToBackIsDrawnBeneathItsSiblings)
{
    // pnlB, made later, stands over pnlA where they overlap.
    auto& under = Find<TPanel>("pnlB");
    // pnlB now spans x 76 to 107 and pnlA 60 to 91, so the point (84, 20) lies in both.
    under.SetLeft(76);
    auto colourAt = [&](int x) {
        // Lets pending changes take effect before the picture is taken.
        QApplication::processEvents();
        return WidgetOf(*form)->grab().toImage().pixelColor(x, 20);
    };
    EXPECT_EQ(colourAt(84), QColor(Qt::green));
    under.SendToBack();
    EXPECT_EQ(colourAt(84), QColor(Qt::red));
}

TEST_F(KeyboardTest, AFocusedPanelShowsARingJustInsideItsFrameAndOnlyThen)
{
    auto& panel = Find<TPanel>("pnlA");
    panel.SetTabStop(true);
    auto ringPixel = [&] {
        QApplication::processEvents();
        // Two pixels in from the left edge, which is past the frame and where the ring runs.
        return WidgetOf(panel)->grab().toImage().pixelColor(2, 10);
    };
    EXPECT_EQ(ringPixel(), QColor(Qt::red));
    panel.SetFocus();
    const QColor ring = ringPixel();
    // Either colour passes, since both stand out from the panel's red.
    EXPECT_TRUE(ring == QColor(Qt::black) || ring == QColor(Qt::white))
        << ring.name().toStdString();
    // The inside keeps its colour.
    EXPECT_EQ(WidgetOf(panel)->grab().toImage().pixelColor(16, 16), QColor(Qt::red));
    Find<TEdit>("edtA").SetFocus();
    EXPECT_EQ(ringPixel(), QColor(Qt::red));
}

}  // namespace
