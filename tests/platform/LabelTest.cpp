#include "platform/Label.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <string_view>

#include "FormClass.h"
#include "TestSupport.h"
#include "platform/Form.h"
#include "platform/Panel.h"
#include "platform/Writer.h"

namespace {

using Platform::TForm;
using Platform::TLabel;
using PlatformTest::EventCounter;
using PlatformTest::WidgetOf;

class LabelTest : public testing::Test {
protected:
    LabelTest()
    {
        panel.SetParent(&form);
        panel.SetBounds(0, 0, 200, 100);
        label.SetParent(&panel);
        label.SetLeft(8);
        label.SetTop(8);
    }

    // The width an auto-sized label of that caption takes.
    int WidthOf(const std::string& caption)
    {
        label.SetCaption(caption);
        return label.Width();
    }

    TForm form{nullptr};
    Platform::TPanel panel{nullptr};
    TLabel label{nullptr};
};

TEST_F(LabelTest, DefaultFontIsThirteenPixelsHigh)
{
    label.SetCaption("&Hue");
    EXPECT_EQ(label.Height(), 13);
}

struct CaptionCase {
    const char* Caption;
    const char* Shown;
};

class LabelCaptionTest : public LabelTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(LabelCaptionTest, AcceleratorTakesNoRoom)
{
    const CaptionCase c = GetParam();
    const int shown = WidthOf(c.Shown);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(WidthOf(c.Caption), shown);
    EXPECT_EQ(label.Left(), 8);
    EXPECT_EQ(label.Top(), 8);
}

INSTANTIATE_TEST_SUITE_P(Captions, LabelCaptionTest,
                         testing::Values(CaptionCase{"&Hue", "Hue"}, CaptionCase{"S&at:", "Sat:"}));

TEST_F(LabelTest, AutoSizeFollowsCaption)
{
    const int hue = WidthOf("Hue");
    EXPECT_GT(WidthOf("Hue (degrees)"), hue);
    EXPECT_EQ(WidthOf(""), 0);
    EXPECT_EQ(label.Height(), 13);
}

TEST_F(LabelTest, AutoSizeFollowsOwnAndParentFont)
{
    label.SetCaption("Hue");
    const int width = label.Width();
    panel.Font().SetHeight(-22);
    EXPECT_GT(label.Width(), width);
    EXPECT_GT(label.Height(), 13);
    label.Font().SetHeight(-11);
    EXPECT_EQ(label.Width(), width);
    EXPECT_EQ(label.Height(), 13);
}

TEST_F(LabelTest, WithoutAutoSizeKeepsItsBounds)
{
    label.SetAutoSize(false);
    label.SetBounds(8, 8, 50, 30);
    label.SetCaption("A much longer caption than fits");
    label.Font().SetHeight(-20);
    EXPECT_EQ(label.Width(), 50);
    EXPECT_EQ(label.Height(), 30);
    label.SetAutoSize(true);
    EXPECT_GT(label.Height(), 13);
    EXPECT_GT(label.Width(), 50);
}

TEST_F(LabelTest, MouseClickRunsOnClick)
{
    EventCounter clicks;
    label.SetCaption("&Hue");
    label.OnClick = clicks.Notify();
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    QTest::mouseClick(WidgetOf(label), Qt::LeftButton);
    ASSERT_EQ(clicks.Count, 1);
    EXPECT_EQ(clicks.Senders.front(), &label);
}

class TLabelForm : public PlatformTest::TFormClass<TLabelForm, "TLabelForm"> {
public:
    explicit TLabelForm(std::string_view text) : TFormClass(nullptr) { ReadDescription(text); }
    TLabel& Label(const char* name) { return dynamic_cast<TLabel&>(*FindComponent(name)); }
};

constexpr std::string_view Description = R"(object frmLabel: TLabelForm
  object lblHue: TLabel
    Left = 8
    Top = 12
    Width = 80
    Height = 40
    Caption = '&Hue'
  end
  object lblFixed: TLabel
    Left = 8
    Top = 30
    Width = 80
    Height = 40
    Caption = '&Saturation'
    AutoSize = False
  end
end
)";

TEST(LabelDescription, SizesToCaptionUnlessFixedAndWritesBack)
{
    Platform::RegisterClass(TLabel::StaticClass());
    TLabelForm form(Description);
    TLabel& hue = form.Label("lblHue");
    EXPECT_EQ(hue.Height(), 13);
    EXPECT_LT(hue.Width(), 80);
    EXPECT_EQ(form.Label("lblFixed").Width(), 80);
    EXPECT_EQ(form.Label("lblFixed").Height(), 40);

    const std::string written = Platform::TWriter::WriteComponent(form);
    TLabelForm copy(written);
    EXPECT_EQ(copy.Label("lblHue").Width(), hue.Width());
    EXPECT_FALSE(copy.Label("lblFixed").AutoSize());
    EXPECT_EQ(Platform::TWriter::WriteComponent(copy), written);
}

}  // namespace

TEST_F(LabelTest, FontColourLeavesDisabledTextGrayedAndAFormTheDesktopPalette)
{
    label.Font().SetColor(Platform::clRed);
    label.SetEnabled(false);
    const QPalette palette = WidgetOf(label)->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    // The desktop's own colours: no palette of its own, which the style's
    // picture cache would see as new for every form.
    EXPECT_FALSE(WidgetOf(form)->testAttribute(Qt::WA_SetPalette));
}
