/*
 * Drives a check box as a user would and from code, and checks that its state and its OnClick
 * event stay in step. The fixture puts a box on a form, neither with an owner, and counts OnClick
 * through an EventCounter; the tests that send mouse or keyboard input call Show first. The last
 * test instead builds its form from text, where the handler is bound by name, and writes it back
 * to text.
 */
#include "platform/CheckBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <string>
#include <string_view>

#include "FormClass.h"
#include "TestSupport.h"
#include "platform/Form.h"
#include "platform/Writer.h"

namespace {

using Platform::TCheckBox;
using Platform::TForm;
using PlatformTest::EventCounter;
using PlatformTest::WidgetOf;

// A form built from a description, counting the clicks of its handler.
class TCheckForm : public PlatformTest::TFormClass<TCheckForm, "TCheckForm"> {
public:
    // Clicks is already 0 when the body reads the text, so a handler call made while reading would
    // show in it.
    explicit TCheckForm(std::string_view text) : TFormClass(nullptr) { ReadDescription(text); }
    static Platform::TMethodTable Methods()
    {
        return {Platform::Method("BoxClick", &TCheckForm::BoxClick)};
    }
    void BoxClick(Platform::TObject*) { ++Clicks; }
    TCheckBox& Box(const char* name) { return dynamic_cast<TCheckBox&>(*FindComponent(name)); }

    int Clicks = 0;
};

class CheckBoxTest : public testing::Test {
protected:
    CheckBoxTest()
    {
        box.SetParent(&form);
        box.SetBounds(8, 8, 120, 17);
        box.SetCaption("&Hue");
        box.OnClick = clicks.Notify();
    }

    void Show()
    {
        form.SetBounds(0, 0, 200, 100);
        form.Show();
        // Tab and the accelerator depend on keyboard focus, so the window has to be active before
        // keys are sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    }

    // A click on the box itself; the widget is wider than box and caption.
    void ClickBox() { QTest::mouseClick(WidgetOf(box), Qt::LeftButton, {}, QPoint(6, 8)); }

    // Declared before the box, so the box is destroyed first and leaves a parent that still
    // exists.
    TForm form{nullptr};
    TCheckBox box{nullptr};
    EventCounter clicks;
};

TEST_F(CheckBoxTest, UserClickTogglesAndRunsOnClick)
{
    Show();
    ClickBox();
    EXPECT_TRUE(box.Checked());
    ClickBox();
    EXPECT_FALSE(box.Checked());
    ASSERT_EQ(clicks.Count, 2);
    EXPECT_EQ(clicks.Senders.front(), &box);
}

TEST_F(CheckBoxTest, TabSpaceAndAcceleratorReachTheBox)
{
    Show();
    QTest::keyClick(WidgetOf(form), Qt::Key_Tab);
    EXPECT_TRUE(box.Focused());
    QTest::keyClick(WidgetOf(box), Qt::Key_Space);
    EXPECT_TRUE(box.Checked());
    // The caption "&Hue" makes this Alt+H. The toggle may come after keyClick returns, so the next
    // line keeps running events until it is seen.
    QTest::keyClick(WidgetOf(form), Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(box.Checked(), false);
    EXPECT_EQ(clicks.Count, 2);
}

TEST_F(CheckBoxTest, DisabledBoxIgnoresClicks)
{
    Show();
    box.SetEnabled(false);
    ClickBox();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks.Count, 0);
}

TEST_F(CheckBoxTest, SetCheckedRunsOnClickOnlyOnChange)
{
    box.SetChecked(true);
    EXPECT_EQ(clicks.Count, 1);
    box.SetChecked(true);
    EXPECT_EQ(clicks.Count, 1);
    box.SetChecked(false);
    EXPECT_EQ(clicks.Count, 2);
    EXPECT_FALSE(box.Checked());
    EXPECT_FALSE(static_cast<QCheckBox*>(WidgetOf(box))->isChecked());
}

constexpr std::string_view Description = R"(object frmCheck: TCheckForm
  object chkAlpha: TCheckBox
    Left = 10
    Top = 14
    Width = 97
    Height = 17
    Caption = '&Alpha'
    Checked = True
    OnClick = BoxClick
  end
end
)";

TEST(CheckBoxDescription, ReadsSilentlyAndWritesBack)
{
    Platform::RegisterClass(TCheckBox::StaticClass());
    TCheckForm form(Description);
    TCheckBox& box = form.Box("chkAlpha");
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(box.Caption(), "&Alpha");
    EXPECT_EQ(form.Clicks, 0);

    const std::string written = Platform::TWriter::WriteComponent(form);
    TCheckForm copy(written);
    EXPECT_TRUE(copy.Box("chkAlpha").Checked());
    EXPECT_EQ(Platform::TWriter::WriteComponent(copy), written);

    // This change does count, which shows that OnClick was bound and that the 0 above was not due
    // to a missing handler.
    box.SetChecked(false);
    EXPECT_EQ(form.Clicks, 1);
}

}  // namespace
