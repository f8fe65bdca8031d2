// The names and roles a screen reader announces, read through Qt's
// accessibility interface.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <memory>
#include <string>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "platform/UpDown.h"

using namespace Platform;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// The tests lean on these values, so a change here has to be carried into them. pnlArea has only a
// hint, pnlClick a caption with an accelerator mark and a doubled ampersand, and pntBar neither.
// The 15 by 21 size of udnHue decides the two arrow rectangles that the up-down test works out.
constexpr const char* Description = R"(object Form: TTestForm
  ClientWidth = 200
  ClientHeight = 120
  object pnlArea: TPanel
    Left = 0
    Top = 0
    Width = 40
    Height = 40
    Hint = 'An area'
  end
  object pnlClick: TPanel
    Left = 40
    Top = 0
    Width = 40
    Height = 40
    Caption = '&Take && keep'
    OnClick = Clicked
  end
  object lblName: TLabel
    Left = 0
    Top = 50
    Caption = '&Hue'
  end
  object pntBar: TPaintBox
    Left = 0
    Top = 70
    Width = 50
    Height = 10
  end
  object sbtCopy: TSpeedButton
    Left = 90
    Top = 0
    Hint = 'Copy values'
  end
  object edtHue: TEdit
    Left = 90
    Top = 40
    Width = 41
    Height = 21
    Text = '12'
  end
  object udnHue: TUpDown
    Left = 131
    Top = 40
    Width = 15
    Height = 21
    Hint = 'Hue steps'
  end
end
)";

// Google Test builds a new fixture for each test, so a name, a role or a freed label in one test
// does not reach the next.
class AccessibleTest : public testing::Test {
protected:
    template <class C>
    C& Find(const std::string& name)
    {
        // The cast is to a reference, so a control of another class than C throws std::bad_cast
        // and fails the test instead of yielding a null pointer.
        return dynamic_cast<C&>(*form->FindComponent(name));
    }
    static QAccessibleInterface& Interface(const TControl& control)
    {
        return PlatformTest::AccessibleOf(control);
    }
    static std::string NameOf(const TControl& control)
    {
        return Interface(control).text(QAccessible::Name).toStdString();
    }

    // Members are built in the order they are declared and destroyed in reverse. The form
    // therefore exists before the reader and outlives it; keep the two in this order.
    std::unique_ptr<TTestForm> form = std::make_unique<TTestForm>(Description);
    // Starts listening once the form is read.
    PlatformTest::TScreenReader reader;
};

struct RoleCase {
    const char* Control;
    const char* Name;
    QAccessible::Role Role;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test, so
// these cases share Find, NameOf and the form with the plain tests.
class DefaultRoleTest : public AccessibleTest, public testing::WithParamInterface<RoleCase> {};

TEST_P(DefaultRoleTest, TheNameComesFromCaptionOrHintAndTheRoleFromTheKind)
{
    const RoleCase& c = GetParam();
    const auto& control = Find<TControl>(c.Control);
    // The name is checked on the control and again through Qt's interface, so a failure tells
    // whether the naming rule or the way to Qt went wrong.
    EXPECT_EQ(control.AccessibleName(), c.Name);
    EXPECT_EQ(NameOf(control), c.Name);
    EXPECT_EQ(Interface(control).role(), c.Role);
}

// In "&Take && keep" the single mark is dropped and the doubled one becomes one ampersand, which
// gives "Take & keep". The panel with an OnClick is expected as a button, the one without as a
// client area. With neither caption nor hint, the name is empty.
INSTANTIATE_TEST_SUITE_P(Controls, DefaultRoleTest,
                         testing::Values(RoleCase{"pnlArea", "An area", QAccessible::Client},
                                         RoleCase{"pnlClick", "Take & keep", QAccessible::Button},
                                         RoleCase{"lblName", "Hue", QAccessible::StaticText},
                                         RoleCase{"pntBar", "", QAccessible::Graphic},
                                         RoleCase{"sbtCopy", "Copy values", QAccessible::Button},
                                         RoleCase{"udnHue", "Hue steps", QAccessible::SpinBox}),
                         [](const testing::TestParamInfo<RoleCase>& p) {
                             // The control's name becomes the end of the test's name, so it must
                             // be unique in the list and hold only letters, digits and
                             // underscores.
                             return std::string(p.param.Control);
                         });

TEST_F(AccessibleTest, ANameSetOnTheControlWinsAndFollowsEveryChange)
{
    auto& bar = Find<TPaintBox>("pntBar");
    bar.SetAccessibleName("Hue bar");
    EXPECT_EQ(NameOf(bar), "Hue bar");
    auto& panel = Find<TPanel>("pnlClick");
    panel.SetAccessibleName("Colour, #3264C8");
    EXPECT_EQ(NameOf(panel), "Colour, #3264C8");
    // The second name comes after the first was read through Qt, so an interface that kept its
    // first answer would fail here.
    panel.SetAccessibleName("Colour, #FFFFFF");
    EXPECT_EQ(NameOf(panel), "Colour, #FFFFFF");
    // Back to the rule: the caption.
    panel.SetAccessibleName("");
    EXPECT_EQ(NameOf(panel), "Take & keep");
}

TEST_F(AccessibleTest, AQtWidgetKeepsItsOwnRoleAndTakesTheNameSetOnTheControl)
{
    auto& edit = Find<TEdit>("edtHue");
    EXPECT_EQ(Interface(edit).role(), QAccessible::EditableText);
    edit.SetAccessibleName("Hue");
    EXPECT_EQ(NameOf(edit), "Hue");
    // The value still comes from the edit's text, so a name on the control must not displace what
    // the widget itself reports.
    EXPECT_EQ(Interface(edit).text(QAccessible::Value).toStdString(), "12");
}

// Nobody listening, Qt is not told; once a screen reader listens, Qt's own
// widgets have the names of their controls.
TEST_F(AccessibleTest, NamesReachQtsWidgetsWhenAScreenReaderStartsListening)
{
    auto& edit = Find<TEdit>("edtHue");
    // The fixture's reader is already there, so listening is switched off by hand before the name
    // is set. Otherwise the name could reach the widget at once and the next check would prove
    // nothing.
    QAccessible::setActive(false);
    edit.SetAccessibleName("Hue");
    EXPECT_TRUE(WidgetOf(edit)->accessibleName().isEmpty());
    QAccessible::setActive(true);
    // The name was set while nobody listened, so switching on must hand over names given earlier,
    // not just later ones.
    EXPECT_EQ(WidgetOf(edit)->accessibleName().toStdString(), "Hue");
    EXPECT_EQ(NameOf(edit), "Hue");
}

// A label has no widget: the form's window lists it among its children, over
// its area, and it is gone from the list once freed.
TEST_F(AccessibleTest, ALabelDrawnByTheFormIsOneOfTheWindowsChildren)
{
    auto& label = Find<TLabel>("lblName");
    // This reference is good only while the label lives; nothing below uses it after the delete.
    QAccessibleInterface& face = Interface(label);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetOf(*form));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(face.parent(), window);
    // The index and the child must be inverses of each other, since a screen reader walks the tree
    // in both directions.
    const int index = window->indexOfChild(&face);
    ASSERT_GE(index, 0);
    EXPECT_EQ(window->child(index), &face);
    form->Show();
    // Accessibility rectangles are in screen coordinates, while AreaIn is relative to the form's
    // window, so its corner is mapped and its size kept.
    const QRect area(WidgetOf(*form)->mapToGlobal(PlatformTest::AreaIn(label).topLeft()),
                     PlatformTest::AreaIn(label).size());
    EXPECT_EQ(face.rect(), area);
    EXPECT_EQ(window->childAt(area.center().x(), area.center().y()), &face);
    EXPECT_FALSE(face.state().invisible);
    label.SetVisible(false);
    EXPECT_TRUE(face.state().invisible);
    // Counted after hiding and right before the delete, so the difference of one comes from
    // freeing the label alone.
    const int children = window->childCount();
    delete &label;
    EXPECT_EQ(window->childCount(), children - 1);
}

TEST_F(AccessibleTest, ARoleSetOnTheControlWins)
{
    // Each role set here differs from the control's default in the cases above (graphic, client,
    // spin box), so a role that was ignored would show.
    auto& bar = Find<TPaintBox>("pntBar");
    bar.SetAccessibleRole(TAccessibleRole::arButton);
    EXPECT_EQ(Interface(bar).role(), QAccessible::Button);
    auto& panel = Find<TPanel>("pnlArea");
    panel.SetAccessibleRole(TAccessibleRole::arGrouping);
    EXPECT_EQ(Interface(panel).role(), QAccessible::Grouping);
    auto& upDown = Find<TUpDown>("udnHue");
    upDown.SetAccessibleRole(TAccessibleRole::arGrouping);
    EXPECT_EQ(Interface(upDown).role(), QAccessible::Grouping);
}

// An up-down holds its arrows as two buttons, the upper one first, each
// over its half; a press on one steps the up-down that way.
TEST_F(AccessibleTest, AnUpDownHoldsItsArrowsAsButtonsThatAPressSteps)
{
    auto& upDown = Find<TUpDown>("udnHue");
    upDown.SetPosition(5);
    QAccessibleInterface& face = Interface(upDown);
    ASSERT_EQ(face.childCount(), 2);
    const QWidget* widget = WidgetOf(upDown);
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    // The height of 21 does not halve evenly: the upper arrow gets rows 0 to 9 and the lower one
    // rows 10 to 20, taking the odd row.
    const QRect halves[] = {{origin, QSize(15, 10)}, {origin + QPoint(0, 10), QSize(15, 11)}};
    // From 5 the upper arrow steps up to 6, then the lower one steps back down to 5.
    const int32_t expected[] = {6, 5};
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* arrow = face.child(i);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->role(), QAccessible::Button);
        EXPECT_EQ(arrow->parent(), &face);
        EXPECT_EQ(face.indexOfChild(arrow), i);
        EXPECT_EQ(arrow->rect(), halves[i]);
        EXPECT_EQ(face.childAt(halves[i].center().x(), halves[i].center().y()), arrow);
        ASSERT_NE(arrow->actionInterface(), nullptr);
        arrow->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(upDown.Position(), expected[i]);
    }
    // Disabled, a press does nothing.
    upDown.SetEnabled(false);
    // The arrow is disabled through its up-down; it is not disabled on its own.
    EXPECT_TRUE(face.child(0)->state().disabled);
    face.child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(upDown.Position(), 5);
}

}  // namespace
