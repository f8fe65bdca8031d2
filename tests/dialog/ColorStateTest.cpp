// The current colour across the pages: what GetRGB reads, what SetRGB
// shows, what UpdateColor reports to the component, and the Help topics.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/TrackBar.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Colors::MakeRGB;
using Colors::RGBEqual;
using Colors::TRGB;
using Dialog::TDialogPage;

// Sets colours through the form's methods, its bars and its tabs, and compares four views of the
// result: the active page's controls, the stored colour, the swatch and what the component was
// told. A colour given to a page with bars is rounded to what the bars can hold, and that version
// becomes the current colour. Pages without a colour of their own leave the stored one in place.
// Tests that count reports first bring the component's colours in line with the swatches, because
// UpdateColor reports a difference between the two.
class ColorStateTest : public DialogFixture, public testing::Test {
protected:
    std::vector<int> RGBBars() const { return Positions({"trbRed", "trbGreen", "trbBlue"}); }
    std::vector<int> CMYKBars() const
    {
        return Positions({"trbKCyan", "trbKMagenta", "trbKYellow", "trbKBlack"});
    }
    TPanel& Swatch() const { return Find<TPanel>("pnlColor"); }
};

TEST_F(ColorStateTest, ConstructionReportsNothingAndLeavesTheComponentsColours)
{
    // A separate component and form, so that construction itself is observed. The new form shows
    // black while the component holds 0x123456; a report made during construction would overwrite
    // that value.
    TFakeDialog component;
    component.SetColors(0x123456, 0x654321);
    Dialog::TfrmVantixDialog other(&component);
    EXPECT_TRUE(component.Reports.empty());
    EXPECT_EQ(component.Color(), 0x123456);
    EXPECT_EQ(component.ReferenceColor(), 0x654321);
    EXPECT_EQ(FindIn<TPanel>(other, "pnlColor").Color(), clBlack);
    // The second dialog of the same class is told apart by its name.
    EXPECT_NE(other.Name(), form->Name());
}

TEST_F(ColorStateTest, UpdateColorReportsOnlyWhenAColourDiffersFromTheComponents)
{
    ActivatePage(TDialogPage::pageRGB);
    dialog.SetColors(clBlack, clWhite);  // what the swatches show now
    form->UpdateColor();
    EXPECT_TRUE(dialog.Reports.empty());

    // Red is the low byte of a TColor, so position 200 gives 0x0000C8. The report carries both
    // colours, the unchanged white reference included.
    Find<TTrackBar>("trbRed").SetPosition(200);
    form->UpdateColor();
    ASSERT_EQ(dialog.Reports.size(), 1u);
    EXPECT_EQ(dialog.Reports.back(), (TReport{0x0000C8, clWhite}));
    EXPECT_EQ(Swatch().Color(), 0x0000C8);
    EXPECT_TRUE(RGBEqual(StoredRGB(), MakeRGB(200, 0, 0)));
}

TEST_F(ColorStateTest, SetRefColorActsOnlyOnANewColour)
{
    ActivatePage(TDialogPage::pageInfo);
    dialog.SetColors(clBlack, clWhite);
    // A swatch that UpdateColor would repaint, to see that it does not run.
    Swatch().SetColor(clRed);
    form->SetRefColor(clWhite);
    EXPECT_EQ(Swatch().Color(), clRed);
    EXPECT_TRUE(dialog.Reports.empty());

    // The reported current colour is black, the stored one, although the swatch was painted red
    // above.
    form->SetRefColor(clNavy);
    EXPECT_EQ(form->GetRefColor(), clNavy);
    ASSERT_EQ(dialog.Reports.size(), 1u);
    EXPECT_EQ(dialog.Reports.back(), (TReport{clBlack, clNavy}));
}

TEST_F(ColorStateTest, VGAPageMarksThePanelWithinOneAndTakesItsExactColour)
{
    ActivatePage(TDialogPage::pageVGA);
    // The channels are 0.5, 0.4 and 1 away from maroon, RGB(128, 0, 0), so a distance of exactly
    // one still matches. The stored colour becomes the panel's, not the value passed in.
    form->SetRGB(MakeRGB(127.5, 0.4, 1));
    EXPECT_EQ(MarkedVGAPanels(), "pnlVGAMaroon");
    EXPECT_TRUE(RGBEqual(StoredRGB(), MakeRGB(128, 0, 0)));
    EXPECT_EQ(Swatch().Color(), clMaroon);

    // Another current colour, made on a page without one of its own; the
    // VGA page keeps its mark meanwhile.
    ActivatePage(TDialogPage::pageInfo);
    form->SetResultColor(Colors::RGBToColor(MakeRGB(1, 2, 3)));
    ActivatePage(TDialogPage::pageVGA);
    ASSERT_EQ(MarkedVGAPanels(), "pnlVGAMaroon");
    // Red is now 1.1 away from maroon, just too far. With no panel marked the page has no colour
    // to give, and GetRGB returns the stored RGB(1, 2, 3) instead of the value passed in.
    form->SetRGB(MakeRGB(126.9, 0, 0));
    EXPECT_EQ(MarkedVGAPanels(), "");  // the old mark is gone too
    EXPECT_TRUE(RGBEqual(form->GetRGB(), MakeRGB(1, 2, 3)));
}

TEST_F(ColorStateTest, TrackBarPagesShowTheRoundedChannelsTiesToEven)
{
    struct Case {
        TDialogPage Page;
        TRGB Value;
        std::vector<std::string> Bars;
        std::vector<int> Positions;
    };
    // Saturation 50.5 and brightness 99.5 (hue 10); hue 10.5; HSB
    // brightness 50 gives the gray level 127.5, shown as 128.
    const TRGB hsbTies = Colors::HSBToRGB(Colors::MakeHSB(10.5, 50.5, 99.5));
    const std::vector<std::string> hsb{"trbHue", "trbSaturation", "trbBrightness"};
    // RGB(200, 35, 0) has hue 60 * 35 / 200 = 10.5, shown as 10, and brightness 78.43, shown as
    // 78. The CMY bars show the distance from 255: 244.6 becomes 245, 234.4 becomes 234, and the
    // tie 223.5 goes to the even 224.
    const Case cases[] = {
        {TDialogPage::pageHSB, hsbTies, hsb, {10, 50, 100}},
        {TDialogPage::pageHSB, MakeRGB(200, 35, 0), hsb, {10, 100, 78}},
        {TDialogPage::pageRGB,
         MakeRGB(10.4, 20.6, 30.5),
         {"trbRed", "trbGreen", "trbBlue"},
         {10, 21, 30}},
        {TDialogPage::pageCMY,
         MakeRGB(10.4, 20.6, 31.5),
         {"trbCyan", "trbMagenta", "trbYellow"},
         {245, 234, 224}},
        {TDialogPage::pageGray, MakeRGB(127.5, 127.5, 127.5), {"trbGray"}, {128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Page));
        ActivatePage(c.Page);
        // The bars hold whole numbers, so what the page reads back can differ from the value
        // given: RGB(10.4, 20.6, 30.5) turns into RGB(10, 21, 30). The stored colour and the
        // swatch have to follow the bars.
        form->SetRGB(c.Value);
        EXPECT_EQ(Positions(c.Bars), c.Positions);
        // The page's version of the colour is now the current one.
        EXPECT_TRUE(RGBEqual(StoredRGB(), form->GetRGB()));
        EXPECT_EQ(Swatch().Color(), Colors::RGBToColor(form->GetRGB()));
    }
}

TEST_F(ColorStateTest, SetRGBLeavesAPageThatAlreadyShowsTheColourButAlwaysSetsCMYK)
{
    ActivatePage(TDialogPage::pageCMYK);
    // Full ink everywhere is black, as is black ink alone.
    for (const char* bar : {"trbKCyan", "trbKMagenta", "trbKYellow", "trbKBlack"})
        Find<TTrackBar>(bar).SetPosition(100);
    ASSERT_TRUE(RGBEqual(form->GetRGB(), MakeRGB(0, 0, 0)));
    // The colour is the one already shown, yet the bars are set again: the ink common to all three
    // colours moves to the black bar, giving 0, 0, 0, 100.
    form->SetRGB(MakeRGB(0, 0, 0));
    EXPECT_EQ(CMYKBars(), (std::vector<int>{0, 0, 0, 100}));

    ActivatePage(TDialogPage::pageHSB);
    // Hue 300 and hue 0 of a gray are the same colour: the bars stay.
    Find<TTrackBar>("trbHue").SetPosition(300);
    Find<TTrackBar>("trbBrightness").SetPosition(50);
    // Read back from the bars, so that SetRGB receives exactly the colour the page shows. Setting
    // the bars again would lose the hue, which a gray does not contain.
    const TRGB gray = form->GetRGB();
    form->SetRGB(gray);
    EXPECT_EQ(Find<TTrackBar>("trbHue").Position(), 300);
}

TEST_F(ColorStateTest, SetResultColorTakesASystemColourByItsLowBytes)
{
    ActivatePage(TDialogPage::pageRGB);
    // The high byte marks a system colour, here number 15. It is dropped and not looked up: the
    // low bytes 0F, 00, 00 are taken as red 15, green 0, blue 0, and that plain colour is also
    // what gets reported.
    form->SetResultColor(static_cast<TColor>(0x8000000F));
    EXPECT_EQ(RGBBars(), (std::vector<int>{15, 0, 0}));
    EXPECT_EQ(form->GetResultColor(), 0x0000000F);
    ASSERT_FALSE(dialog.Reports.empty());
    EXPECT_EQ(dialog.Reports.back().Color, 0x0000000F);
    EXPECT_EQ(dialog.Color(), 0x0000000F);
}

TEST_F(ColorStateTest, PagesWithoutAColourOfTheirOwnKeepTheCurrentOne)
{
    for (TDialogPage page : {TDialogPage::pageVGA, TDialogPage::pageInternet,
                             TDialogPage::pageWindows, TDialogPage::pageInfo}) {
        SCOPED_TRACE(static_cast<int>(page));
        ActivatePage(page);
        form->SetResultColor(0x3264C8);  // RGB(200, 100, 50), close to no VGA panel
        // Even the VGA page finds no panel for this value: green and blue are 2 and 3 away from
        // black, more than the one allowed.
        form->SetRGB(MakeRGB(1, 2, 3));
        EXPECT_TRUE(RGBEqual(StoredRGB(), MakeRGB(200, 100, 50)));
        EXPECT_EQ(form->GetResultColor(), 0x3264C8);
    }
}

TEST_F(ColorStateTest, SwitchingToTheWindowsPageClearsItsSelectionAndKeepsTheColour)
{
    ShowForm();
    form->SetResultColor(0x3264C8);
    // The swatch is read instead of assuming 0x3264C8, because the whole percentages of the CMYK
    // bars may not reproduce that colour exactly.
    const TColor current = Swatch().Color();  // the CMYK page's version
    auto& list = Find<TListBox>("lsbWindows");
    // Scrolls and selects beforehand, so that the reset done by the page switch can be seen.
    list.SetTopIndex(10);
    list.SetItemIndex(12);
    ClickTab(TDialogPage::pageWindows);
    EXPECT_EQ(Find<TPageControl>("pgcSystems").ActivePage(), &Find<TTabSheet>("tshWindows"));
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_TRUE(list.Focused());
    EXPECT_EQ(form->GetResultColor(), current);
    EXPECT_EQ(Swatch().Color(), current);
}

TEST_F(ColorStateTest, OnTheInfoPageSetRGBIgnoresItsValueAndTheLinesDescribeTheSwatch)
{
    ActivatePage(TDialogPage::pageInfo);
    form->SetResultColor(clBlack);
    Swatch().SetColor(clRed);          // stale: the stored colour repaints it
    form->SetRGB(MakeRGB(0, 0, 255));  // ignored
    // Zeros mean that the swatch was repainted from the stored black before the lines were
    // written; lines taken from the stale swatch would say Red=255.
    EXPECT_EQ(Find<TLabel>("lblRGBValue").Caption(), "Red=0, Green=0, Blue=0");
    EXPECT_EQ(Swatch().Color(), clBlack);
}

TEST_F(ColorStateTest, TheUserSwitchingPagesCarriesTheCurrentColourOver)
{
    ShowForm();
    form->SetResultColor(Colors::HSBToColor(Colors::MakeHSB(200, 40, 60)));
    ClickTab(TDialogPage::pageHSB);
    EXPECT_EQ(Positions({"trbHue", "trbSaturation", "trbBrightness"}),
              (std::vector<int>{200, 40, 60}));
    Find<TTrackBar>("trbHue").SetPosition(10);
    form->UpdateColor();
    // A TColor has whole 8-bit channels, which the RGB bars can hold without further rounding.
    // That is why the swatch and the component keep this same colour after the switch.
    const TColor hsbColour = Swatch().Color();
    ClickTab(TDialogPage::pageRGB);
    // The RGB page's version: whole channels of the HSB page's colour.
    const Colors::TRGBColor channels = Colors::RGBToRGBColor(Colors::ColorToRGB(hsbColour));
    EXPECT_EQ(RGBBars(), (std::vector<int>{channels.Red, channels.Green, channels.Blue}));
    EXPECT_EQ(Swatch().Color(), hsbColour);
    EXPECT_EQ(dialog.Color(), hsbColour);
    ClickTab(TDialogPage::pageInfo);
    EXPECT_EQ(Find<TLabel>("lblRGBValue").Caption(),
              "Red=" + std::to_string(channels.Red) + ", Green=" + std::to_string(channels.Green) +
                  ", Blue=" + std::to_string(channels.Blue));
}

TEST_F(ColorStateTest, HelpOpensTheFormsTopicOrOnePerPage)
{
    std::vector<int32_t> topics;
    // The handler records each topic in the order of the clicks. With automatic help on, the topic
    // is the form's 100 plus a number for the page: 6 for CMYK, 9 for Info, 1 for VGA. With it
    // off, the topic is 100 on either page.
    Application().OnHelp = [&](int32_t topic) { topics.push_back(topic); };
    form->SetHelpContext(100);
    auto& help = Find<TButton>("btnHelp");
    form->SetAutoHelp(true);
    ActivatePage(TDialogPage::pageCMYK);
    help.Click();
    ActivatePage(TDialogPage::pageInfo);
    help.Click();
    ActivatePage(TDialogPage::pageVGA);
    help.Click();
    form->SetAutoHelp(false);
    help.Click();
    ActivatePage(TDialogPage::pageInfo);
    help.Click();
    // The handler refers to the local vector, while the application object outlives this test, so
    // it has to be removed before the test ends.
    Application().OnHelp = nullptr;
    EXPECT_EQ(topics, (std::vector<int32_t>{106, 109, 101, 100, 100}));
}

TEST(ColorStateWithoutComponentTest, AFormWithoutComponentWorksAlone)
{
    // With a null component there is nobody to report to, and both colours have to come back from
    // the form itself.
    Dialog::TfrmVantixDialog form(nullptr);
    form.SetResultColor(clTeal);
    form.SetRefColor(clAqua);
    EXPECT_EQ(form.GetResultColor(), clTeal);
    EXPECT_EQ(form.GetRefColor(), clAqua);
}

}  // namespace
}  // namespace DialogTest
