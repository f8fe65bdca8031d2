// The Info page driven as the user does: the option controls clicked, the
// lines read, the copy buttons pressed and the clipboard read back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/CheckBox.h"
#include "platform/Clipboard.h"
#include "platform/Label.h"
#include "platform/RadioGroup.h"
#include "platform/SpeedButton.h"
#include "rtl/Math.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;
using PlatformTest::WidgetOf;

struct TOptions {
    bool Hex = false;
    bool Space = true;
    bool Comma = true;
    bool Names = true;
};

class InfoPageTest : public DialogFixture, public testing::Test {
protected:
    // Makes the colour current on the RGB page, then goes to the Info page.
    void ShowColour(TColor color)
    {
        ShowForm();
        ClickTab(TDialogPage::pageRGB);
        form->SetResultColor(color);
        ClickTab(TDialogPage::pageInfo);
    }
    void ClickCheckBox(TCheckBox* box)
    {
        QTest::mouseClick(WidgetOf(*box), Qt::LeftButton, {}, QPoint(6, 8));
    }
    void ClickNumbers(int item)
    {
        const auto buttons = WidgetOf(*form->rgrNumbers)->findChildren<QRadioButton*>();
        QRadioButton* button = buttons.at(item);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // From the initial options, in an order that reaches every combination.
    void Choose(const TOptions& options)
    {
        if (options.Hex)
            ClickNumbers(1);
        if (!options.Names)
            ClickCheckBox(form->chbNames);
        if (!options.Space)
            ClickCheckBox(form->chbSpace);
        if (!options.Comma)
            ClickCheckBox(form->chbComma);
    }
};

TEST_F(InfoPageTest, LinesFollowTheColourAndTheChosenFormat)
{
    struct Case {
        TColor Color;
        TOptions Options;
        const char* Line;
        const char* Text;
    };
    const TOptions initial;
    const TOptions hexCommaNames{true, false, true, true};
    const TOptions hexBothNames{true, true, true, true};
    const TOptions hexCommaOnly{true, false, true, false};
    const TOptions spaceOnly{false, true, false, true};
    const TOptions neither{false, false, false, true};
    const Case cases[] = {
        {0x0000FF, initial, "lblHSBValue", "Hue=0, Saturation=100, Brightness=100"},
        {0x0000FF, initial, "lblRGBValue", "Red=255, Green=0, Blue=0"},
        {0x0000FF, initial, "lblCMYValue", "Cyan=0, Magenta=255, Yellow=255"},
        {0x0000FF, initial, "lblCMYKValue", "Cyan=0, Magenta=100, Yellow=100, Black=0"},
        {0x808080, initial, "lblHSBValue", "Hue=0, Saturation=0, Brightness=50"},
        {0x808080, initial, "lblCMYValue", "Cyan=127, Magenta=127, Yellow=127"},
        {0x808080, initial, "lblCMYKValue", "Cyan=0, Magenta=0, Yellow=0, Black=50"},
        {0x808080, initial, "lblGrayValue", "Brightness=128"},
        {0x808080, hexCommaNames, "lblGrayValue", "Brightness=80"},
        {0x0080FF, hexBothNames, "lblHSBValue", "Hue=1E, Saturation=64, Brightness=64"},
        {0x0080FF, hexBothNames, "lblRGBValue", "Red=FF, Green=80, Blue=00"},
        {0xFF00FF, hexCommaOnly, "lblHSBValue", "12C,64,64"},
        {0x0000FF, spaceOnly, "lblRGBValue", "Red=255 Green=0 Blue=0"},
        {0x0000FF, neither, "lblRGBValue", "25500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        form = std::make_unique<Dialog::TfrmVantixDialog>(&dialog);
        ShowColour(c.Color);
        Choose(c.Options);
        EXPECT_EQ(Find<TLabel>(c.Line).Caption(), c.Text);
    }
}

TEST_F(InfoPageTest, NamesNeedASeparatorAndStayOffWhenOneComesBack)
{
    ShowColour(0x0000FF);
    ClickCheckBox(form->chbSpace);
    EXPECT_TRUE(form->chbNames->Enabled());
    ClickCheckBox(form->chbComma);
    EXPECT_FALSE(form->chbNames->Checked());
    EXPECT_FALSE(form->chbNames->Enabled());
    EXPECT_EQ(form->lblRGBValue->Caption(), "25500");
    ClickCheckBox(form->chbSpace);
    EXPECT_TRUE(form->chbNames->Enabled());
    EXPECT_FALSE(form->chbNames->Checked());
    EXPECT_EQ(form->lblRGBValue->Caption(), "255 0 0");
    ClickCheckBox(form->chbNames);
    EXPECT_EQ(form->lblRGBValue->Caption(), "Red=255 Green=0 Blue=0");
}

TEST_F(InfoPageTest, TheGrayRowShowsOnlyForGrays)
{
    for (const auto& [color, gray] :
         {std::pair{clBlack, true}, std::pair{clWhite, true}, std::pair{TColor{0x808080}, true},
          std::pair{TColor{0x808081}, false}, std::pair{clRed, false}}) {
        SCOPED_TRACE(color);
        ShowColour(color);
        for (const char* name : {"sbtGray", "lblGrayTitle", "lblGrayValue"})
            EXPECT_EQ(Find<TControl>(name).Visible(), gray) << name;
        // Rebuilt while hidden too, from the red channel of FRGB.
        EXPECT_EQ(form->lblGrayValue->Caption(),
                  "Brightness=" + std::to_string(Rtl::RoundSaturated(form->FRGB.Red)));
    }
}

TEST_F(InfoPageTest, EachCopyButtonPutsItsOwnLineOnTheClipboard)
{
    ShowColour(0x808080);
    ClickNumbers(1);
    const std::vector<std::pair<const char*, const char*>> rows{{"sbtHSB", "lblHSBValue"},
                                                                {"sbtRGB", "lblRGBValue"},
                                                                {"sbtCMY", "lblCMYValue"},
                                                                {"sbtCMYK", "lblCMYKValue"},
                                                                {"sbtGray", "lblGrayValue"}};
    std::vector<std::string> copied;
    for (const auto& [button, label] : rows) {
        Clipboard()->SetAsText("before");
        QTest::mouseClick(WidgetOf(Find<TSpeedButton>(button)), Qt::LeftButton);
        EXPECT_EQ(Clipboard()->AsText(), Find<TLabel>(label).Caption()) << button;
        copied.push_back(Clipboard()->AsText());
    }
    EXPECT_EQ(copied, (std::vector<std::string>{
                          "Hue=00, Saturation=00, Brightness=32", "Red=80, Green=80, Blue=80",
                          "Cyan=7F, Magenta=7F, Yellow=7F",
                          "Cyan=00, Magenta=00, Yellow=00, Black=32", "Brightness=80"}));
}

}  // namespace
}  // namespace DialogTest
