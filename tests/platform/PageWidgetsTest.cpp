// The controls of a page not yet shown wait for their widgets: what makes
// them, and what the widgets show once made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

using namespace Platform;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// ACTIVE is the page shown first.
std::string Description(const std::string& active)
{
    return R"(object Form: TTestForm
  ClientWidth = 240
  ClientHeight = 160
  object pgcPages: TPageControl
    Left = 0
    Top = 0
    Width = 240
    Height = 160
    ActivePage = )" +
           active + R"(
    TabOrder = 0
    object tshA: TTabSheet
      Caption = 'A'
      object edtA: TEdit
        Left = 8
        Top = 8
        Width = 41
        Height = 21
        TabOrder = 0
      end
    end
    object tshB: TTabSheet
      Caption = 'B'
      object edtB: TEdit
        Left = 8
        Top = 8
        Width = 41
        Height = 21
        Text = '12'
        TabOrder = 1
      end
      object udnB: TUpDown
        Left = 49
        Top = 8
        Width = 16
        Height = 21
        Associate = edtB
        Min = 0
        Max = 99
        Position = 12
      end
      object trbB: TTrackBar
        Left = 8
        Top = 40
        Width = 150
        Height = 25
        Max = 50
        Position = 20
        Hint = 'Level'
        ShowHint = True
        TabOrder = 0
      end
      object pnlB: TPanel
        Left = 8
        Top = 70
        Width = 60
        Height = 30
        TabOrder = 2
        object lblB: TLabel
          Left = 4
          Top = 4
          Width = 30
          Height = 13
          Caption = 'Inside'
        end
      end
    end
  end
end
)";
}

class PageWidgetsTest : public testing::Test {
protected:
    void Open(const std::string& active = "tshA")
    {
        form = std::make_unique<TTestForm>(Description(active));
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*form)));
    }
    template <class C>
    C& Find(const char* name)
    {
        return PlatformTest::Find<C>(*form, name);
    }
    void ShowB()
    {
        Find<TPageControl>("pgcPages").SetActivePage(&Find<TTabSheet>("tshB"));
        QApplication::processEvents();
    }
    // Whether each windowed control of page B has its widget.
    void ExpectPageB(bool made)
    {
        for (const char* name : {"edtB", "udnB", "trbB", "pnlB"}) {
            auto& control = Find<TWinControl>(name);
            EXPECT_EQ(control.HandleAllocated(), made) << name;
            EXPECT_EQ(control.WaitsForWidget(), !made) << name;
        }
    }

    std::unique_ptr<TTestForm> form;
};

TEST_F(PageWidgetsTest, APageMakesItsWidgetsAsItIsFirstShownWithWhatItsControlsHold)
{
    Open();
    EXPECT_TRUE(Find<TEdit>("edtA").HandleAllocated());
    ExpectPageB(false);
    // Set while waiting.
    Find<TEdit>("edtB").SetText("34");
    Find<TTrackBar>("trbB").SetPosition(30);
    Find<TTrackBar>("trbB").SetEnabled(false);
    EXPECT_FALSE(Find<TTrackBar>("trbB").Showing());
    ShowB();
    ExpectPageB(true);
    EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(Find<TEdit>("edtB")))->text(), "34");
    auto* slider = static_cast<QSlider*>(WidgetOf(Find<TTrackBar>("trbB")));
    EXPECT_EQ(slider->value(), 30);
    EXPECT_EQ(slider->maximum(), 50);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(slider->toolTip(), "Level");
    EXPECT_EQ(slider->geometry(), QRect(8, 40, 150, 25));
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(WidgetOf(Find<TPanel>("pnlB"))->parentWidget(), WidgetOf(Find<TTabSheet>("tshB")));
    EXPECT_EQ(PlatformTest::HostOf(Find<TLabel>("lblB")), WidgetOf(Find<TPanel>("pnlB")));
    // A step of the up-down reaches the field's widget.
    PlatformTest::ClickUpDown(Find<TUpDown>("udnB"), TUDBtnType::btNext);
    EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(Find<TEdit>("edtB")))->text(), "13");
}

TEST_F(PageWidgetsTest, TheNewWidgetsJoinTheTabOrder)
{
    Open();
    ShowB();
    // In tab order, not in the order the widgets were made.
    Find<TTrackBar>("trbB").SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(Find<TEdit>("edtB").Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Find<TTrackBar>("trbB").Focused());
}

TEST_F(PageWidgetsTest, ThePageShownFirstHasItsWidgetsAndTheOthersWait)
{
    Open("tshB");
    ExpectPageB(true);
    EXPECT_FALSE(Find<TEdit>("edtA").HandleAllocated());
    Find<TPageControl>("pgcPages").SetActivePage(&Find<TTabSheet>("tshA"));
    EXPECT_TRUE(Find<TEdit>("edtA").HandleAllocated());
}

TEST_F(PageWidgetsTest, AWidgetAskedForIsMadeAtOnce)
{
    Open();
    TEdit& edit = Find<TEdit>("edtB");
    edit.SelectAll();
    EXPECT_TRUE(edit.HandleAllocated());
    EXPECT_TRUE(static_cast<QLineEdit*>(WidgetOf(edit))->hasSelectedText());
    EXPECT_FALSE(Find<TTrackBar>("trbB").HandleAllocated());
    // A screen reader asking for a control reads it as it will show.
    EXPECT_EQ(PlatformTest::AccessibleOf(Find<TTrackBar>("trbB")).role(), QAccessible::Slider);
    // A control moved off the page makes its widget in its new parent.
    TUpDown& upDown = Find<TUpDown>("udnB");
    upDown.SetParent(form.get());
    EXPECT_EQ(WidgetOf(upDown)->parentWidget(), WidgetOf(*form));
}

TEST_F(PageWidgetsTest, AControlMadeWithoutAParentHasItsWidgetAtOnce)
{
    Open();
    auto* edit = new TEdit(form.get());
    ASSERT_NE(WidgetOf(*edit), nullptr);
    edit->SetParent(&Find<TTabSheet>("tshB"));
    EXPECT_EQ(WidgetOf(*edit)->parentWidget(), WidgetOf(Find<TTabSheet>("tshB")));
    ShowB();
    EXPECT_TRUE(WidgetOf(*edit)->isVisible());
}

}  // namespace
