// The controls of a page not yet shown wait for their widgets: what makes
// them, and what the widgets show once made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

using namespace Platform;
using PlatformTest::TTestForm;
using PlatformTest::WidgetOf;

namespace {

// ACTIVE is the page shown first.
std::string Description(const std::string& active)
{
    // ACTIVE goes in bare, so it must name a sheet declared below, tshA or tshB. On page B the tab
    // orders differ from the order of declaration: edtB comes first in the text but has TabOrder
    // 1, and trbB has 0. The tab order test depends on that difference.
    return R"(object Form: TTestForm
  ClientWidth = 320
  ClientHeight = 240
  object pgcPages: TPageControl
    Left = 0
    Top = 0
    Width = 320
    Height = 240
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
      object chbB: TCheckBox
        Left = 80
        Top = 70
        Width = 97
        Height = 17
        Caption = 'Check'
        TabOrder = 3
        OnClick = Clicked
      end
      object btnB: TButton
        Left = 180
        Top = 70
        Width = 75
        Height = 25
        Caption = 'Push'
        TabOrder = 4
      end
      object grbB: TGroupBox
        Left = 8
        Top = 104
        Width = 120
        Height = 40
        Caption = 'Group'
        TabOrder = 5
      end
      object rgrB: TRadioGroup
        Left = 136
        Top = 104
        Width = 120
        Height = 60
        Caption = 'Radio'
        Items = (
          'One'
          'Two')
        ItemIndex = 0
        TabOrder = 6
      end
      object lsbB: TListBox
        Left = 8
        Top = 150
        Width = 120
        Height = 50
        Items = (
          'a'
          'b'
          'c')
        TabOrder = 7
      end
    end
  end
end
)";
}

// There is no SetUp: form stays null until a test calls Open or builds a form itself, and Find
// dereferences it, so one of the two has to come first.
class PageWidgetsTest : public testing::Test {
protected:
    void Open(const std::string& active = "tshA")
    {
        form = std::make_unique<TTestForm>(Description(active));
        form->Show();
        // A failed ASSERT returns from Open alone. The test is marked as failed, but its body
        // still runs on after the call.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*form)));
    }
    template <class C>
    C& Find(const char* name)
    {
        // The qualified name is needed: a plain Find would be looked up in the class first and
        // find this member instead of the helper.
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
        // lblB is left out because the loop looks each name up as a TWinControl, and a label is
        // drawn by its parent's widget.
        for (const char* name :
             {"edtB", "udnB", "trbB", "pnlB", "chbB", "btnB", "grbB", "rgrB", "lsbB"}) {
            auto& control = Find<TWinControl>(name);
            EXPECT_EQ(control.HandleAllocated(), made) << name;
            // The two answers must be opposite: with made false, a control has no handle and says
            // that it waits. The name in the message tells which control failed, as EXPECT lets
            // the loop go on.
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
    // Set while waiting, with the events they have with a widget.
    Find<TCheckBox>("chbB").SetChecked(true);
    // The whole log is compared, so a missing event fails here and so does a second one.
    EXPECT_EQ(form->Log, (std::vector<std::string>{"Clicked(chbB)"}));
    Find<TCheckBox>("chbB").SetCaption("Checked");
    Find<TRadioGroup>("rgrB").Items().Add("Three");
    // Index 2 exists only once "Three" has joined the two items of the description, so the order
    // of these two calls matters.
    Find<TRadioGroup>("rgrB").SetItemIndex(2);
    // Reading the row and the top index is answered without a widget, which the ExpectPageB(false)
    // below confirms. Choosing a row is different: it makes the list's widget.
    EXPECT_EQ(Find<TListBox>("lsbB").ItemIndex(), -1);
    EXPECT_EQ(Find<TListBox>("lsbB").TopIndex(), 0);
    ExpectPageB(false);
    Find<TEdit>("edtB").SetText("34");
    Find<TTrackBar>("trbB").SetPosition(30);
    Find<TTrackBar>("trbB").SetEnabled(false);
    EXPECT_FALSE(Find<TTrackBar>("trbB").Showing());
    ShowB();
    ExpectPageB(true);
    // The static_cast checks nothing at run time, here and in the casts below. If a control came
    // to use another widget class, its cast would have to change with it.
    EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(Find<TEdit>("edtB")))->text(), "34");
    auto* slider = static_cast<QSlider*>(WidgetOf(Find<TTrackBar>("trbB")));
    // 30 was set while the bar waited and replaces the description's 20; the maximum of 50 comes
    // from the description unchanged.
    EXPECT_EQ(slider->value(), 30);
    EXPECT_EQ(slider->maximum(), 50);
    // Qt's own tick spacing, as for a bar made at once without a frequency.
    EXPECT_EQ(slider->tickInterval(), 0);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(slider->toolTip(), "Level");
    EXPECT_EQ(slider->geometry(), QRect(8, 40, 150, 25));
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(WidgetOf(Find<TPanel>("pnlB"))->parentWidget(), WidgetOf(Find<TTabSheet>("tshB")));
    // A label has no widget of its own, so its host is compared: the panel that holds it, not the
    // sheet.
    EXPECT_EQ(PlatformTest::HostOf(Find<TLabel>("lblB")), WidgetOf(Find<TPanel>("pnlB")));
    EXPECT_TRUE(static_cast<QCheckBox*>(WidgetOf(Find<TCheckBox>("chbB")))->isChecked());
    EXPECT_EQ(static_cast<QCheckBox*>(WidgetOf(Find<TCheckBox>("chbB")))->text(), "Checked");
    EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(Find<TButton>("btnB")))->text(), "Push");
    EXPECT_EQ(static_cast<QGroupBox*>(WidgetOf(Find<TGroupBox>("grbB")))->title(), "Group");
    const auto radios = WidgetOf(Find<TRadioGroup>("rgrB"))->findChildren<QRadioButton*>();
    // Two items from the description and one added make three. ASSERT rather than EXPECT, because
    // radios[2] below would read past the end of a shorter list.
    ASSERT_EQ(radios.size(), 3);
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_EQ(radios[2]->text(), "Three");
    auto* list = static_cast<QListWidget*>(WidgetOf(Find<TListBox>("lsbB")));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "c");
    // A step of the up-down reaches the field's widget.
    PlatformTest::ClickUpDown(Find<TUpDown>("udnB"), TUDBtnType::btNext);
    // The step starts from the up-down's own Position, 12 in the description, and not from the
    // "34" set in the field: 12 + 1 gives 13, not 35.
    EXPECT_EQ(static_cast<QLineEdit*>(WidgetOf(Find<TEdit>("edtB")))->text(), "13");
}

TEST_F(PageWidgetsTest, TheNewWidgetsJoinTheTabOrder)
{
    Open();
    ShowB();
    // In tab order, not in the order the widgets were made.
    Find<TTrackBar>("trbB").SetFocus();
    // Keys go to whichever widget has the focus at that moment, since each press moves it. Tab
    // leads from trbB, TabOrder 0, to edtB, TabOrder 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(Find<TEdit>("edtB").Focused());
    // Qt reports Shift+Tab as Key_Backtab, so both the key and the modifier are given.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Find<TTrackBar>("trbB").Focused());
}

TEST_F(PageWidgetsTest, ThePageShownFirstHasItsWidgetsAndTheOthersWait)
{
    Open("tshB");
    ExpectPageB(true);
    EXPECT_FALSE(Find<TEdit>("edtA").HandleAllocated());
    Find<TPageControl>("pgcPages").SetActivePage(&Find<TTabSheet>("tshA"));
    // No events are processed after SetActivePage, so the widget has to be made within that call.
    EXPECT_TRUE(Find<TEdit>("edtA").HandleAllocated());
}

TEST_F(PageWidgetsTest, AWidgetAskedForIsMadeAtOnce)
{
    Open();
    // A list's row chosen.
    Find<TListBox>("lsbB").SetItemIndex(1);
    EXPECT_TRUE(Find<TListBox>("lsbB").HandleAllocated());
    EXPECT_EQ(Find<TListBox>("lsbB").ItemIndex(), 1);
    TEdit& edit = Find<TEdit>("edtB");
    edit.SelectAll();
    EXPECT_TRUE(edit.HandleAllocated());
    // This needs the '12' that edtB holds from the description: an empty field has no selected
    // text even after SelectAll.
    EXPECT_TRUE(static_cast<QLineEdit*>(WidgetOf(edit))->hasSelectedText());
    // Making the list's and the field's widgets leaves their neighbour waiting: a request makes
    // the widget of the control asked, not of the whole page.
    EXPECT_FALSE(Find<TTrackBar>("trbB").HandleAllocated());
    // A screen reader asking for a control reads it as it will show.
    EXPECT_EQ(PlatformTest::AccessibleOf(Find<TTrackBar>("trbB")).role(), QAccessible::Slider);
    // A control moved off the page makes its widget in its new parent.
    TUpDown& upDown = Find<TUpDown>("udnB");
    // Page B is still not shown here, so it is the move to the form, already on screen, that ends
    // the wait.
    upDown.SetParent(form.get());
    EXPECT_EQ(WidgetOf(upDown)->parentWidget(), WidgetOf(*form));
}

TEST_F(PageWidgetsTest, AControlMadeWithoutAParentHasItsWidgetAtOnce)
{
    Open();
    auto* edit = new TEdit(form.get());
    // The constructor's argument does not put the field on a page; SetParent below does. The
    // widget made here must then move to the sheet, though the sheet's own controls still wait.
    ASSERT_NE(WidgetOf(*edit), nullptr);
    edit->SetParent(&Find<TTabSheet>("tshB"));
    EXPECT_EQ(WidgetOf(*edit)->parentWidget(), WidgetOf(Find<TTabSheet>("tshB")));
    ShowB();
    EXPECT_TRUE(WidgetOf(*edit)->isVisible());
}

// The classic font gives way to a narrower one where a caption does not fit
// in it: a caption of a page not shown yet counts as one shown.
TEST_F(PageWidgetsTest, ACaptionOfAPageNotShownYetFitsTheFontChosenForTheForm)
{
    // Too wide for the first font tried: the desktop's own at the size given.
    QFont first = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The same size as Font.Height = -15 in the description, where a negative height gives the
    // character size in pixels.
    first.setPixelSize(15);
    const QString caption = QStringLiteral("A caption of some width");
    // The advance of the caption alone becomes the width of the whole check box. The indicator
    // takes its share of that, so in this font the caption cannot fit: if the caption took 160 and
    // the indicator with its gap 20, only 140 would be left.
    const int width = QFontMetrics(first).horizontalAdvance(caption);
    form = std::make_unique<TTestForm>(R"(object Form: TTestForm
  ClientWidth = 400
  ClientHeight = 200
  Font.Height = -15
  Font.Name = 'MS Sans Serif'
  object pgcPages: TPageControl
    Left = 0
    Top = 0
    Width = 400
    Height = 200
    object tshA: TTabSheet
      Caption = 'A'
    end
    object tshB: TTabSheet
      Caption = 'B'
      object chbWide: TCheckBox
        Left = 8
        Top = 8
        Width = )" + std::to_string(width) +
                                       R"(
        Height = 21
        Caption = ')" + caption.toStdString() +
                                       R"('
      end
    end
  end
end
)");
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*form)));
    // The test rests on this: were the widget already made, the caption would count as a shown one
    // and the case would not be covered.
    ASSERT_TRUE(Find<TCheckBox>("chbWide").WaitsForWidget());
    ShowB();
    auto* box = static_cast<QCheckBox*>(WidgetOf(Find<TCheckBox>("chbWide")));
    QStyleOptionButton option;
    // Fills in the box's rectangle, state and font metrics, from which the style works out the
    // room left for the caption beside the indicator.
    option.initFrom(box);
    // Measured in the font the box really has, not in the first one tried, so it passes only if
    // the waiting caption counted in the choice.
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(caption),
              box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width());
}

}  // namespace
