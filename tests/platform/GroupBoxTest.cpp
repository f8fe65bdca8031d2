/*
 * Builds a form from a text description of a group box with two check boxes, then checks where the
 * child widgets stand and that writing the form out and reading the text back gives the same
 * controls. The fixture registers both control classes before a test reads its description, and
 * each test makes its own form, so no change carries over.
 */
#include "platform/GroupBox.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <string>
#include <string_view>

#include "FormClass.h"
#include "TestSupport.h"
#include "platform/CheckBox.h"
#include "platform/Form.h"
#include "platform/Writer.h"

namespace {

using Platform::TCheckBox;
using Platform::TGroupBox;
using PlatformTest::WidgetOf;

class TGroupForm : public PlatformTest::TFormClass<TGroupForm, "TGroupForm"> {
public:
    explicit TGroupForm(std::string_view text) : TFormClass(nullptr) { ReadDescription(text); }
    template <class C>
    C& Find(const char* name)
    {
        // A component of another class makes the reference cast throw std::bad_cast, which fails
        // the test.
        return dynamic_cast<C&>(*FindComponent(name));
    }
};

constexpr std::string_view Description = R"(object frmGroup: TGroupForm
  ClientWidth = 200
  ClientHeight = 120
  object gbShow: TGroupBox
    Left = 8
    Top = 40
    Width = 177
    Height = 53
    Caption = '&Show'
    object chkGrid: TCheckBox
      Left = 10
      Top = 14
      Width = 97
      Height = 17
      Caption = '&Grid'
    end
    object chkValues: TCheckBox
      Left = 10
      Top = 30
      Width = 97
      Height = 17
      Caption = '&Values'
    end
  end
end
)";

class GroupBoxTest : public testing::Test {
protected:
    GroupBoxTest()
    {
        Platform::RegisterClass(TGroupBox::StaticClass());
        Platform::RegisterClass(TCheckBox::StaticClass());
    }
};

TEST_F(GroupBoxTest, ChildrenStandRelativeToTheBoxCorner)
{
    TGroupForm form(Description);
    auto& box = form.Find<TGroupBox>("gbShow");
    auto& grid = form.Find<TCheckBox>("chkGrid");
    auto& values = form.Find<TCheckBox>("chkValues");
    EXPECT_EQ(WidgetOf(box)->geometry(), QRect(8, 40, 177, 53));
    EXPECT_EQ(WidgetOf(grid)->parentWidget(), WidgetOf(box));
    EXPECT_EQ(WidgetOf(grid)->geometry(), QRect(10, 14, 97, 17));
    EXPECT_EQ(WidgetOf(values)->geometry(), QRect(10, 30, 97, 17));

    // The box's corner (8, 40) plus the check box's (10, 14) gives (18, 54): frame and caption add
    // no offset of their own.
    EXPECT_EQ(WidgetOf(grid)->mapTo(WidgetOf(form), QPoint(0, 0)), QPoint(18, 54));

    grid.SetBounds(4, 20, 60, 17);
    EXPECT_EQ(WidgetOf(grid)->geometry(), QRect(4, 20, 60, 17));
}

TEST_F(GroupBoxTest, WritesCaptionAndChildrenBack)
{
    TGroupForm form(Description);
    const std::string written = Platform::TWriter::WriteComponent(form);
    TGroupForm copy(written);
    EXPECT_EQ(copy.Find<TGroupBox>("gbShow").Caption(), "&Show");
    EXPECT_EQ(copy.Find<TGroupBox>("gbShow").ControlCount(), 2);
    EXPECT_EQ(WidgetOf(copy.Find<TCheckBox>("chkValues"))->geometry(), QRect(10, 30, 97, 17));
    // Comparing the whole text also catches a written property that changes on the way and that
    // the checks above don't name.
    EXPECT_EQ(Platform::TWriter::WriteComponent(copy), written);
}

}  // namespace
