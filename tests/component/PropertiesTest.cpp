// The component's properties: defaults, setters with and without an open
// form, the colour in every model, the user colours and the accessors of the
// running form.

#include <gtest/gtest.h>

#include <QPushButton>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"
#include "platform/Writer.h"
#include "rtl/Exception.h"

namespace ComponentTest {
namespace {

using namespace Platform;
using PlatformTest::WidgetOf;

// Adds opening a modeless run to the fixture, which supplies the component as dialog, the form
// count as formsBefore, and EndRun to close what Open has opened.
class PropertiesTest : public ComponentFixture {
protected:
    // Opens a modeless run on the RGB page, which shows every colour as it is.
    TfrmVantixDialog& Open()
    {
        // Open selects no page itself. The form comes up with the settings the component holds at
        // this moment, so tests that look at the RGB track bars call SetActivePage(pageRGB)
        // before.
        dialog->Show();
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // reference. The exception ends the test before a null pointer is dereferenced.
        if (!dialog->GetDialog())
            throw std::runtime_error("Show opened no form");
        return *dialog->GetDialog();
    }
};

TEST_F(PropertiesTest, ANewComponentHasTheDefaults)
{
    ExpectDefaults(*dialog);

    TComponent owner(nullptr);
    // Belongs to owner, so the test does not delete it. The defaults have to be the same with an
    // owner as without one.
    auto* owned = new TVantixDialog(&owner);
    EXPECT_EQ(owned->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    ExpectDefaults(*owned);
}

TEST_F(PropertiesTest, SettersWithoutAFormOnlyStore)
{
    TEventRecorder events(*dialog);
    dialog->SetAutoApply(true);
    // AutoApply is switched off again before SetColor is called. Left on, the colour assignment
    // would raise OnApply and the check for an empty event list at the end would fail.
    dialog->SetAutoApply(false);
    dialog->SetStayOnTop(true);
    dialog->SetVisiblePages({TDialogPage::pageGray, TDialogPage::pageInfo});
    dialog->SetActivePage(TDialogPage::pageInfo);
    dialog->SetColor(0x123456);
    dialog->SetReferenceColor(0x654321);
    dialog->SetCtl3D(false);
    dialog->SetHelpButton(true);
    dialog->SetAutoHelpContext(true);
    dialog->SetHelpContext(-7);
    dialog->SetCaption("Pick");
    dialog->SetScreenPicker(true);
    // 1 and 32 are the first and last valid indexes. Index 2 is left alone, so its silver below
    // shows that the neighbour was not touched.
    dialog->SetUserColor(1, clRed);
    dialog->SetUserColor(32, clBlue);

    EXPECT_FALSE(dialog->AutoApply());
    EXPECT_TRUE(dialog->StayOnTop());
    EXPECT_EQ(dialog->VisiblePages(), (TDialogPages{TDialogPage::pageGray, TDialogPage::pageInfo}));
    EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageInfo);
    EXPECT_EQ(dialog->Color(), 0x123456);
    EXPECT_EQ(dialog->ReferenceColor(), 0x654321);
    EXPECT_FALSE(dialog->Ctl3D());
    EXPECT_TRUE(dialog->HelpButton());
    EXPECT_TRUE(dialog->AutoHelpContext());
    EXPECT_EQ(dialog->HelpContext(), -7);
    EXPECT_EQ(dialog->Caption(), "Pick");
    EXPECT_TRUE(dialog->ScreenPicker());
    EXPECT_EQ(dialog->GetUserColor(1), clRed);
    EXPECT_EQ(dialog->GetUserColor(2), clSilver);
    EXPECT_EQ(dialog->GetUserColor(32), clBlue);
    // No form came into being, and without AutoApply no event fired.
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(FormCount(), formsBefore);
    EXPECT_TRUE(events.Events.empty());
}

TEST_F(PropertiesTest, AssigningTheCurrentValueToAnOpenFormDoesNothingExceptColorAndReference)
{
    struct Case {
        const char* Name;
        // Puts the form out of step with the component, raising nothing.
        std::function<void(TfrmVantixDialog&)> Disturb;
        // Assigns the value the component already holds. A setter that compares first returns
        // without touching the form; one that passes the value on repairs what Disturb did.
        std::function<void(TVantixDialog&)> AssignCurrent;
        // Whether the form is still as Disturb left it.
        std::function<bool(const TfrmVantixDialog&)> Disturbed;
        bool Passed;  // the value reaches the form all the same
    };
    // The first ten rows expect the setter to stop at an equal value, the last two expect it to go
    // through. The values assigned are the component's defaults, apart from the page and the
    // colour, which are set just before the loop. Changing a default therefore means changing its
    // row too.
    const Case cases[] = {
        {"AutoApply", [](TfrmVantixDialog& f) { Control<TButton>(f, "btnOk").SetCaption("x"); },
         [](TVantixDialog& d) { d.SetAutoApply(false); },
         [](const TfrmVantixDialog& f) { return Control<TButton>(f, "btnOk").Caption() == "x"; },
         false},
        {"StayOnTop", [](TfrmVantixDialog& f) { f.SetFormStyle(TFormStyle::fsStayOnTop); },
         [](TVantixDialog& d) { d.SetStayOnTop(false); },
         [](const TfrmVantixDialog& f) { return f.FormStyle() == TFormStyle::fsStayOnTop; }, false},
        {"VisiblePages",
         [](TfrmVantixDialog& f) { Sheet(f, TDialogPage::pageHSB).SetTabVisible(false); },
         [](TVantixDialog& d) { d.SetVisiblePages(Vantix::DefaultPages); },
         [](const TfrmVantixDialog& f) { return !Sheet(f, TDialogPage::pageHSB).TabVisible(); },
         false},
        {"ActivePage",
         [](TfrmVantixDialog& f) {
             Control<TPageControl>(f, "pgcSystems").SetActivePage(&Sheet(f, TDialogPage::pageHSB));
         },
         [](TVantixDialog& d) { d.SetActivePage(TDialogPage::pageRGB); },
         [](const TfrmVantixDialog& f) {
             return Control<TPageControl>(f, "pgcSystems").ActivePage() ==
                    &Sheet(f, TDialogPage::pageHSB);
         },
         false},
        {"Ctl3D", [](TfrmVantixDialog& f) { f.SetCtl3D(false); },
         [](TVantixDialog& d) { d.SetCtl3D(true); },
         [](const TfrmVantixDialog& f) { return !f.Ctl3D(); }, false},
        {"HelpButton", [](TfrmVantixDialog& f) { Control<TButton>(f, "btnHelp").SetVisible(true); },
         [](TVantixDialog& d) { d.SetHelpButton(false); },
         [](const TfrmVantixDialog& f) { return Control<TButton>(f, "btnHelp").Visible(); }, false},
        // With AutoHelp the topic is one per page instead of HelpContext.
        {"AutoHelpContext", [](TfrmVantixDialog& f) { f.SetAutoHelp(true); },
         [](TVantixDialog& d) { d.SetAutoHelpContext(false); },
         [](const TfrmVantixDialog& f) { return HelpTopic(f) != f.HelpContext(); }, false},
        {"HelpContext", [](TfrmVantixDialog& f) { f.SetHelpContext(7); },
         [](TVantixDialog& d) { d.SetHelpContext(0); },
         [](const TfrmVantixDialog& f) { return f.HelpContext() == 7; }, false},
        {"Caption", [](TfrmVantixDialog& f) { f.SetCaption("x"); },
         [](TVantixDialog& d) { d.SetCaption("Color"); },
         [](const TfrmVantixDialog& f) { return f.Caption() == "x"; }, false},
        {"ScreenPicker", [](TfrmVantixDialog& f) { f.SetScreenPicker(true); },
         [](TVantixDialog& d) { d.SetScreenPicker(false); },
         [](const TfrmVantixDialog& f) {
             return Control<TSpeedButton>(f, "sbtScreenPicker").Visible();
         },
         false},
        // The track bar's handler is the page's; moving it from code reports
        // nothing, so the component still holds 0x3264C8.
        {"Color", [](TfrmVantixDialog& f) { Control<TTrackBar>(f, "trbRed").SetPosition(1); },
         [](TVantixDialog& d) { d.SetColor(0x3264C8); },
         [](const TfrmVantixDialog& f) { return f.GetResultColor() != 0x3264C8; }, true},
        {"ReferenceColor",
         [](TfrmVantixDialog& f) { Control<TPanel>(f, "pnlReferenceColor").SetColor(clRed); },
         [](TVantixDialog& d) { d.SetReferenceColor(clWhite); },
         [](const TfrmVantixDialog& f) { return f.GetRefColor() != clWhite; }, true},
    };
    // On the RGB page the form's result follows the track bars, which the Color row relies on:
    // with red moved to 1 the result no longer equals 0x3264C8.
    dialog->SetActivePage(TDialogPage::pageRGB);
    dialog->SetColor(0x3264C8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets a new form, because EndRun closes the one before. What one Disturb changed
        // on a form cannot reach the next row.
        TfrmVantixDialog& form = Open();
        c.Disturb(form);
        // Makes sure that the form really is out of step. Otherwise a Disturb without effect would
        // be taken for a repair by the setter.
        ASSERT_TRUE(c.Disturbed(form));
        c.AssignCurrent(*dialog);
        // Passed false means the disturbance must still be there, Passed true that it must be
        // gone.
        EXPECT_EQ(c.Disturbed(form), !c.Passed);
        EXPECT_EQ(dialog->Color(), 0x3264C8);
        EndRun();
    }
}

TEST_F(PropertiesTest, EveryColourAssignmentCallsDoApplyFalseSoOnApplyFiresWithAutoApply)
{
    TEventRecorder events(*dialog);
    dialog->SetColor(0x3264C8);
    dialog->SetColor(0x3264C8);
    EXPECT_TRUE(events.Events.empty());  // DoApply(false) without AutoApply

    dialog->SetAutoApply(true);
    // An equal colour raises the event again: there is no comparison with the old value on this
    // path, unlike in the setters that skip an equal value.
    dialog->SetColor(0x3264C8);  // the same value
    dialog->SetColor(0x3264C8);
    dialog->SetColor(clRed);
    EXPECT_EQ(events.Take(),
              (TEvents{{"OnApply", 0x3264C8}, {"OnApply", 0x3264C8}, {"OnApply", clRed}}));

    struct Case {
        const char* Name;
        std::function<void(TVantixDialog&)> Assign;
        TColor Expected;
    };
    // A TColor holds blue, green and red from the high byte down, so red 200, green 100 and blue
    // 50 are 0x32, 0x64 and 0xC8 read from the right: 0x3264C8. The CMY row gives the same colour,
    // as 255 - 55 = 200, 255 - 155 = 100 and 255 - 205 = 50.
    const Case cases[] = {
        {"SetRGBColor",
         [](TVantixDialog& d) {
             d.SetRGBColor({200, 100, 50});
         },
         0x3264C8},
        {"SetHSBColor",
         [](TVantixDialog& d) {
             // Whole percentages lose a little, so this is not quite the colour of the row above.
             // 78% of 255 gives red 199; a quarter of that is left for blue, 50; a hue of 20 lies
             // a third of the way from red to yellow, which gives green 99. That is 0x3263C7.
             d.SetHSBColor({20, 75, 78});
         },
         0x3263C7},
        {"SetCMYColor",
         [](TVantixDialog& d) {
             d.SetCMYColor({55, 155, 205});
         },
         0x3264C8},
        {"SetCMYKColor",
         [](TVantixDialog& d) {
             // Black is added to each ink: red is 100 - 39 - 22 = 39% of 255 = 99, green 100 - 20
             // - 22 = 58% = 148, and blue 100 - 0 - 22 = 78% = 199, which makes 0xC79463.
             // Multiplying by the remaining 78% instead would give green 159.
             d.SetCMYKColor({39, 20, 0, 22});
         },
         0xC79463},
        {"SetRGBHex", [](TVantixDialog& d) { d.SetRGBHex("C86432"); }, 0x3264C8},
        {"SetHTMLColor", [](TVantixDialog& d) { d.SetHTMLColor("#C86432"); }, 0x3264C8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // AutoApply is on, so this assignment raises OnApply too. The list is cleared after it,
        // and what remains is the event of the setter under test.
        dialog->SetColor(clBlack);
        events.Events.clear();
        c.Assign(*dialog);
        EXPECT_EQ(events.Take(), (TEvents{{"OnApply", c.Expected}}));
        EXPECT_EQ(dialog->Color(), c.Expected);
    }
}

TEST_F(PropertiesTest, ColourGettersGiveColorInEveryModel)
{
    struct Case {
        TColor Color;
        Colors::TRGBColor RGB;
        Colors::THSBColor HSB;
        Colors::TCMYColor CMY;
        Colors::TCMYKColor CMYK;
        const char* Hex;
    };
    // For 200, 100, 50 the black share is (255 - 200) / 255 = 22%. The other inks are what remains
    // above it: magenta (155 - 55) / 255 = 39% and yellow (205 - 55) / 255 = 59%. The hue is 60 *
    // (100 - 50) / (200 - 50) = 20. Pure black has no hue or saturation and comes out as black ink
    // alone.
    const Case cases[] = {
        {0x3264C8, {200, 100, 50}, {20, 75, 78}, {55, 155, 205}, {0, 39, 59, 22}, "C86432"},
        {0xC89664, {100, 150, 200}, {210, 50, 78}, {155, 105, 55}, {39, 20, 0, 22}, "6496C8"},
        {clBlack, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0, 100}, "000000"},
        {clWhite, {255, 255, 255}, {0, 0, 100}, {0, 0, 0}, {0, 0, 0, 0}, "FFFFFF"},
        // A system colour: the flag byte is ignored.
        {static_cast<TColor>(0x8000000F),
         {15, 0, 0},
         {0, 100, 6},
         {240, 255, 255},
         {0, 6, 6, 94},
         "0F0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Color);
        dialog->SetColor(c.Color);
        const Colors::TRGBColor rgb = dialog->GetRGBColor();
        // The channels are compared as lists of int, so one check covers the whole colour and a
        // failure prints numbers.
        EXPECT_EQ((std::vector<int>{rgb.Red, rgb.Green, rgb.Blue}),
                  (std::vector<int>{c.RGB.Red, c.RGB.Green, c.RGB.Blue}));
        const Colors::THSBColor hsb = dialog->GetHSBColor();
        EXPECT_EQ((std::vector<int>{hsb.Hue, hsb.Saturation, hsb.Brightness}),
                  (std::vector<int>{c.HSB.Hue, c.HSB.Saturation, c.HSB.Brightness}));
        const Colors::TCMYColor cmy = dialog->GetCMYColor();
        EXPECT_EQ((std::vector<int>{cmy.Cyan, cmy.Magenta, cmy.Yellow}),
                  (std::vector<int>{c.CMY.Cyan, c.CMY.Magenta, c.CMY.Yellow}));
        const Colors::TCMYKColor cmyk = dialog->GetCMYKColor();
        EXPECT_EQ((std::vector<int>{cmyk.Cyan, cmyk.Magenta, cmyk.Yellow, cmyk.Black}),
                  (std::vector<int>{c.CMYK.Cyan, c.CMYK.Magenta, c.CMYK.Yellow, c.CMYK.Black}));
        EXPECT_EQ(dialog->GetRGBHex(), c.Hex);
        EXPECT_EQ(dialog->GetHTMLColor(), std::string("#") + c.Hex);
        EXPECT_EQ(dialog->Color(), c.Color);  // the getters change nothing
    }
}

TEST_F(PropertiesTest, ColourTextIsReadInEitherCaseAndTextOfAnotherLengthGivesBlack)
{
    struct Case {
        bool HTML;
        const char* Text;
        TColor Expected;
    };
    // The length is judged before the characters. SetRGBHex wants exactly six, so "#C86432" with
    // seven gives black. SetHTMLColor first takes off one "#": "##C86432" then still has seven
    // characters, and "#" alone has none.
    const Case cases[] = {
        {false, "c86432", 0x3264C8}, {false, "C86432", 0x3264C8}, {true, "#c86432", 0x3264C8},
        {true, "C86432", 0x3264C8},  // the "#" is optional
        {false, "", clBlack},        {false, "C8643", clBlack},   {false, "C864321", clBlack},
        {false, "#C86432", clBlack}, {true, "#C8643", clBlack},   {true, "#C864321", clBlack},
        {true, "", clBlack},         {true, "#", clBlack},        {true, "##C86432", clBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.HTML ? "SetHTMLColor " : "SetRGBHex ") << c.Text);
        // Starts from white because black is the result for a wrong length. If the colour were
        // black already, a setter that did nothing would pass.
        dialog->SetColor(clWhite);
        if (c.HTML)
            dialog->SetHTMLColor(c.Text);
        else
            dialog->SetRGBHex(c.Text);
        EXPECT_EQ(dialog->Color(), c.Expected);
    }
}

TEST_F(PropertiesTest, ColourTextOfTheRightLengthWithANonHexCharacterRaisesAndLeavesColor)
{
    TEventRecorder events(*dialog);
    dialog->SetAutoApply(true);
    dialog->SetColor(0x123456);
    // Removes the event that the SetColor above raised with AutoApply on, so the list stays empty
    // unless one of the failing calls raises another.
    events.Events.clear();
    struct Case {
        bool HTML;
        const char* Text;
    };
    // Each text has six characters where the digits belong, so it gets past the length rule. A
    // space or a minus sign is what a general number parser may accept, which is why both are
    // tried; the digits have to be checked one by one.
    for (const Case& c : {Case{false, "C8643G"}, Case{false, "#C8643"}, Case{false, " 86432"},
                          Case{true, "#C8643G"}, Case{true, "C8643G"}, Case{true, "#-86432"},
                          Case{true, "#C8643 "}}) {
        SCOPED_TRACE(testing::Message() << (c.HTML ? "SetHTMLColor " : "SetRGBHex ") << c.Text);
        if (c.HTML)
            EXPECT_THROW(dialog->SetHTMLColor(c.Text), Rtl::EConvertError);
        else
            EXPECT_THROW(dialog->SetRGBHex(c.Text), Rtl::EConvertError);
        EXPECT_EQ(dialog->Color(), 0x123456);
    }
    EXPECT_TRUE(events.Events.empty());  // SetColor was never called
}

TEST_F(PropertiesTest, UserColourIndexesOutsideOneTo32RaiseAnErrorNamingTheIndex)
{
    // Gives each slot a grey of its own, from 0x010101 for 1 up to 0x202020 for 32, so a value
    // that ends up in the wrong slot can be recognised.
    for (int n = 1; n <= 32; ++n)
        dialog->SetUserColor(n, 0x010101 * n);
    // 0 and 33 lie just outside the range. With INT_MIN, turning the index into a zero-based one
    // before checking it would overflow.
    for (int index : {0, 33, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        try {
            dialog->GetUserColor(index);
            ADD_FAILURE() << "GetUserColor accepted the index";
        } catch (const Rtl::Exception& e) {
            // The message has to contain the index in decimal, for instance "33"; the rest of the
            // wording is free.
            EXPECT_NE(std::string(e.what()).find(std::to_string(index)), std::string::npos)
                << e.what();
        }
        try {
            dialog->SetUserColor(index, clRed);
            ADD_FAILURE() << "SetUserColor accepted the index";
        } catch (const Rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(index)), std::string::npos)
                << e.what();
        }
    }
    // None of the refused assignments may have written to a valid slot, so the greys of the first
    // loop are all expected back.
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(dialog->GetUserColor(n), 0x010101 * n) << n;
}

// The writer then never meets a page it has no name for.
TEST_F(PropertiesTest, APageOutsideTheNineRaisesAnErrorAndKeepsActivePage)
{
    dialog->SetActivePage(TDialogPage::pageCMY);
    // The nine pages have the ordinals 0 to 8, so 9 is the first one outside. The cast is needed
    // because no enumerator has these values.
    for (const int ordinal : {9, 32, 200, 255}) {
        SCOPED_TRACE(ordinal);
        try {
            dialog->SetActivePage(static_cast<TDialogPage>(ordinal));
            ADD_FAILURE() << "SetActivePage accepted the page";
        } catch (const Rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(ordinal)), std::string::npos)
                << e.what();
        }
        // The value is refused before it is stored, so the page set before the loop is still
        // there.
        EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageCMY);
    }
    const std::string written = Platform::TWriter::WriteComponent(*dialog);
    EXPECT_NE(written.find("ActivePage = pageCMY"), std::string::npos) << written;
    // Also while a form is open.
    TfrmVantixDialog& form = Open();
    EXPECT_THROW(dialog->SetActivePage(static_cast<TDialogPage>(40)), Rtl::Exception);
    EXPECT_EQ(form.ShownPage(), TDialogPage::pageCMY);
    EndRun();
}

TEST_F(PropertiesTest, GetDialogAndGetHandleGiveTheFormOnlyDuringARun)
{
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->GetHandle(), 0u);

    TModalDriver driver;
    TfrmVantixDialog* modal = nullptr;
    // The step is queued before Execute, because Execute returns only when the run is over.
    // Whatever has to happen while the form is open goes into such a step.
    driver.Then([&](TfrmVantixDialog& form) {
        // Records that the step ran. Without it the checks inside could be passed over unnoticed.
        // After the run the pointer is just compared with null, not followed.
        modal = &form;
        EXPECT_EQ(dialog->GetDialog(), &form);
        EXPECT_NE(dialog->GetHandle(), 0u);
        EXPECT_EQ(dialog->GetHandle(), form.Handle());
        // Closes the form, which lets Execute return.
        Click(Control<TButton>(form, "btnCancel"));
    });
    dialog->Execute();
    EXPECT_NE(modal, nullptr);
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->GetHandle(), 0u);

    // The same checks for a modeless run, where Show returns at once and the test itself ends the
    // run with EndRun.
    TfrmVantixDialog& form = Open();
    EXPECT_NE(dialog->GetHandle(), 0u);
    EXPECT_EQ(dialog->GetHandle(), form.Handle());
    EndRun();
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->GetHandle(), 0u);
}

// Reads the text from the Qt widget behind the button, so a caption that was stored but did not
// reach the screen is noticed. The cast to a reference throws std::bad_cast if the widget is not a
// QPushButton.
QString ButtonText(const TButton& button)
{
    return dynamic_cast<QPushButton&>(*WidgetOf(button)).text();
}

// One row of the parameterised setter test. Before brings the component to a state from which
// Assign is a real change, and Check looks at the form through a const reference and cannot alter
// it.
struct TSetterCase {
    // Also becomes the end of the test's name, so it has to be unique and may contain just
    // letters, digits and underscores.
    const char* Name;
    std::function<void(TVantixDialog&)> Before;  // before the run
    std::function<void(TVantixDialog&)> Assign;  // during it
    std::function<void(const TfrmVantixDialog&)> Check;
};

// Needs the fixture for dialog and Open, and WithParamInterface for GetParam, which TEST_P uses.
class PropertiesSetterTest : public PropertiesTest,
                             public testing::WithParamInterface<TSetterCase> {};

TEST_P(PropertiesSetterTest, SettersPassANewValueToAnOpenFormAtOnce)
{
    const TSetterCase& c = GetParam();
    // Comes before Before and Open, so the form shows the RGB page, whose track bars and help
    // topic some checks read.
    dialog->SetActivePage(TDialogPage::pageRGB);
    c.Before(*dialog);
    TfrmVantixDialog& form = Open();
    c.Assign(*dialog);
    // The value has to reach the form that is already open. A setter that closed it and opened
    // another would fail here.
    EXPECT_EQ(dialog->GetDialog(), &form);
    c.Check(form);
    EndRun();
}

std::vector<TSetterCase> SetterCases()
{
    // For rows whose new value differs from the default already, so that nothing needs preparing.
    const auto none = [](TVantixDialog&) {};
    return {
        {"auto_apply_on", none, [](TVantixDialog& d) { d.SetAutoApply(true); },
         [](const TfrmVantixDialog& f) {
             // With AutoApply the buttons read OK and Cancel, without it Apply and Close. The row
             // below checks the way back. Here the captions are compared in the component and in
             // the widget.
             const TButton& ok = Control<TButton>(f, "btnOk");
             const TButton& cancel = Control<TButton>(f, "btnCancel");
             EXPECT_EQ(ok.Caption(), "O&K");
             EXPECT_EQ(cancel.Caption(), "&Cancel");
             EXPECT_EQ(ButtonText(ok), "O&K");
             EXPECT_EQ(ButtonText(cancel), "&Cancel");
         }},
        {"auto_apply_off", [](TVantixDialog& d) { d.SetAutoApply(true); },
         [](TVantixDialog& d) { d.SetAutoApply(false); },
         [](const TfrmVantixDialog& f) {
             EXPECT_EQ(Control<TButton>(f, "btnOk").Caption(), "&Apply");
             EXPECT_EQ(Control<TButton>(f, "btnCancel").Caption(), "&Close");
         }},
        {"stay_on_top_on", none, [](TVantixDialog& d) { d.SetStayOnTop(true); },
         [](const TfrmVantixDialog& f) {
             EXPECT_EQ(f.FormStyle(), TFormStyle::fsStayOnTop);
             EXPECT_TRUE(WidgetOf(f)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
             // In Qt, changing the window flags of a shown widget hides it, so the form has to be
             // shown again after the change. This check would fail if that step were left out.
             EXPECT_TRUE(WidgetOf(f)->isVisible());
         }},
        {"stay_on_top_off", [](TVantixDialog& d) { d.SetStayOnTop(true); },
         [](TVantixDialog& d) { d.SetStayOnTop(false); },
         [](const TfrmVantixDialog& f) {
             EXPECT_EQ(f.FormStyle(), TFormStyle::fsNormal);
             EXPECT_FALSE(WidgetOf(f)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
             // Taking the flag away changes the window flags as well, so the same holds in this
             // direction.
             EXPECT_TRUE(WidgetOf(f)->isVisible());
         }},
        {"color", none, [](TVantixDialog& d) { d.SetColor(0x3264C8); },
         [](const TfrmVantixDialog& f) {
             // One assignment has to reach the result, the colour panel and the three track bars.
             // Red is the lowest byte: 0xC8 = 200, 0x64 = 100, 0x32 = 50.
             EXPECT_EQ(f.GetResultColor(), 0x3264C8);
             EXPECT_EQ(Control<TPanel>(f, "pnlColor").Color(), 0x3264C8);
             EXPECT_EQ(Control<TTrackBar>(f, "trbRed").Position(), 200);
             EXPECT_EQ(Control<TTrackBar>(f, "trbGreen").Position(), 100);
             EXPECT_EQ(Control<TTrackBar>(f, "trbBlue").Position(), 50);
         }},
        {"reference_color", none, [](TVantixDialog& d) { d.SetReferenceColor(0x123456); },
         [](const TfrmVantixDialog& f) {
             EXPECT_EQ(Control<TPanel>(f, "pnlReferenceColor").Color(), 0x123456);
             EXPECT_EQ(f.GetRefColor(), 0x123456);
         }},
        {"ctl3d_off", none, [](TVantixDialog& d) { d.SetCtl3D(false); },
         [](const TfrmVantixDialog& f) { EXPECT_FALSE(f.Ctl3D()); }},
        {"ctl3d_on", [](TVantixDialog& d) { d.SetCtl3D(false); },
         [](TVantixDialog& d) { d.SetCtl3D(true); },
         [](const TfrmVantixDialog& f) { EXPECT_TRUE(f.Ctl3D()); }},
        {"help_button_on", none, [](TVantixDialog& d) { d.SetHelpButton(true); },
         [](const TfrmVantixDialog& f) {
             EXPECT_TRUE(Control<TButton>(f, "btnHelp").Visible());
             // Visible() is the button's own property, while Qt's isVisible() is true only if the
             // windows around it are shown too.
             EXPECT_TRUE(WidgetOf(Control<TButton>(f, "btnHelp"))->isVisible());
         }},
        {"help_button_off", [](TVantixDialog& d) { d.SetHelpButton(true); },
         [](TVantixDialog& d) { d.SetHelpButton(false); },
         [](const TfrmVantixDialog& f) {
             EXPECT_FALSE(Control<TButton>(f, "btnHelp").Visible());
             EXPECT_FALSE(WidgetOf(Control<TButton>(f, "btnHelp"))->isVisible());
         }},
        {"auto_help_context_on", none, [](TVantixDialog& d) { d.SetAutoHelpContext(true); },
         // One topic per page: the RGB page's.
         [](const TfrmVantixDialog& f) {
             // The topic is the help context plus one plus the page's ordinal. The context itself
             // thus stays free for the form as a whole.
             EXPECT_EQ(HelpTopic(f), f.HelpContext() + 1 + Dialog::Ordinal(TDialogPage::pageRGB));
         }},
        {"auto_help_context_off", [](TVantixDialog& d) { d.SetAutoHelpContext(true); },
         [](TVantixDialog& d) { d.SetAutoHelpContext(false); },
         [](const TfrmVantixDialog& f) { EXPECT_EQ(HelpTopic(f), f.HelpContext()); }},
        {"help_context", none, [](TVantixDialog& d) { d.SetHelpContext(4711); },
         [](const TfrmVantixDialog& f) { EXPECT_EQ(f.HelpContext(), 4711); }},
        {"caption", none, [](TVantixDialog& d) { d.SetCaption("Pick a colour"); },
         [](const TfrmVantixDialog& f) {
             EXPECT_EQ(f.Caption(), "Pick a colour");
             EXPECT_EQ(WidgetOf(f)->windowTitle(), "Pick a colour");
         }},
        {"screen_picker_on", none, [](TVantixDialog& d) { d.SetScreenPicker(true); },
         [](const TfrmVantixDialog& f) {
             // As with the help button, the property and the widget on the screen are checked
             // separately.
             EXPECT_TRUE(Control<TSpeedButton>(f, "sbtScreenPicker").Visible());
             EXPECT_TRUE(WidgetOf(Control<TSpeedButton>(f, "sbtScreenPicker"))->isVisible());
         }},
        {"screen_picker_off", [](TVantixDialog& d) { d.SetScreenPicker(true); },
         [](TVantixDialog& d) { d.SetScreenPicker(false); },
         [](const TfrmVantixDialog& f) {
             EXPECT_FALSE(Control<TSpeedButton>(f, "sbtScreenPicker").Visible());
         }},
    };
}

// Uses the Name of a row for the test, so a failure names the setter and not just a number.
INSTANTIATE_TEST_SUITE_P(Setters, PropertiesSetterTest, testing::ValuesIn(SetterCases()),
                         [](const testing::TestParamInfo<TSetterCase>& p) {
                             return std::string(p.param.Name);
                         });

TEST_F(PropertiesTest, VisiblePagesOnAnOpenFormShowExactlyTheirTabs)
{
    using enum TDialogPage;
    // The empty set is followed by a single page, so the page control also has to find an active
    // page again after it had none.
    const TDialogPages cases[] = {
        {pageVGA, pageInfo}, TDialogPages::All(),  {},  // every tab hidden
        {pageWindows},       Vantix::DefaultPages,
    };
    TfrmVantixDialog& form = Open();
    for (const TDialogPages& pages : cases) {
        SCOPED_TRACE(pages.Bits);
        dialog->SetVisiblePages(pages);
        EXPECT_EQ(dialog->VisiblePages(), pages);
        for (int n = 0; n < Dialog::DialogPageCount; ++n) {
            const auto page = static_cast<TDialogPage>(n);
            EXPECT_EQ(Sheet(form, page).TabVisible(), pages.Contains(page)) << n;
            // The tag of a sheet is the ordinal of its page and has to survive hiding and showing.
            // The cast from Tag() back to a page below depends on it.
            EXPECT_EQ(Sheet(form, page).Tag(), n);
        }
        const TTabSheet* active = Control<TPageControl>(form, "pgcSystems").ActivePage();
        // With no tab visible there is no active page, and the pointer is null. It may be followed
        // only in the other branch.
        if (pages.Empty())
            EXPECT_EQ(active, nullptr);
        else
            EXPECT_TRUE(pages.Contains(static_cast<TDialogPage>(active->Tag())));
    }
    EndRun();
}

TEST_F(PropertiesTest, ActivePageOnAnOpenFormShowsAVisibleTabAndLeavesTheFormOnAHiddenOne)
{
    dialog->SetActivePage(TDialogPage::pageRGB);
    TfrmVantixDialog& form = Open();
    const TPageControl& pages = Control<TPageControl>(form, "pgcSystems");
    ASSERT_EQ(pages.ActivePage(), &Sheet(form, TDialogPage::pageRGB));

    dialog->SetActivePage(TDialogPage::pageCMY);
    EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageCMY);
    EXPECT_EQ(pages.ActivePage(), &Sheet(form, TDialogPage::pageCMY));

    // The precondition of the next step: pageInfo is not among the default pages, so its tab is
    // hidden.
    ASSERT_FALSE(Sheet(form, TDialogPage::pageInfo).TabVisible());
    dialog->SetActivePage(TDialogPage::pageInfo);
    // The component stores the hidden page as asked, while the form stays on pageCMY. From here on
    // the two differ until Apply.
    EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageInfo);
    EXPECT_EQ(pages.ActivePage(), &Sheet(form, TDialogPage::pageCMY));

    // Apply takes the page the form shows.
    Click(Control<TButton>(form, "btnOk"));
    // The component takes over pageCMY from the form, and the pageInfo stored before is lost. The
    // run goes on after Apply, so EndRun is still needed.
    EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageCMY);
    EndRun();
}

TEST_F(PropertiesTest, UserColoursSetDuringARunReachNoCellAndTheRunOverwritesThem)
{
    struct Case {
        bool Accept;
        TColor Expected;
    };
    // Follows slot 4 through a run: red before it, lime in the cell, blue in the component.
    // Accepting copies the cell back and gives lime; cancelling restores the saved value and gives
    // red. The blue is lost either way.
    for (const Case& c : {Case{true, clLime}, Case{false, clRed}}) {
        SCOPED_TRACE(c.Accept ? "accepted" : "cancelled");
        dialog->SetUserColor(4, clRed);  // saved when the form is filled
        TModalDriver driver;
        driver.Then([&](TfrmVantixDialog& form) {
            EXPECT_EQ(form.GetCollectedColor(4), clRed);
            form.SetCollectedColor(4, clLime);  // as a drop on the cell does
            dialog->SetUserColor(4, clBlue);
            dialog->SetUserColor(5, clBlue);
            // The assignments to the component have not reached the cells: cell 4 keeps its lime
            // and cell 5 its silver.
            EXPECT_EQ(form.GetCollectedColor(4), clLime);
            EXPECT_EQ(form.GetCollectedColor(5), clSilver);
            EXPECT_EQ(dialog->GetUserColor(4), clBlue);
            Click(Control<TButton>(form, c.Accept ? "btnOk" : "btnCancel"));
        });
        EXPECT_EQ(dialog->Execute(), c.Accept);
        EXPECT_EQ(dialog->GetUserColor(4), c.Expected);
        // Slot 5 was silver before the run and its cell stayed silver, so both copying back and
        // restoring replace the blue with silver.
        EXPECT_EQ(dialog->GetUserColor(5), clSilver);
    }
}

TEST_F(PropertiesTest, ASystemColourIsShownByItsLowBytesAndComesBackAsAnExplicitColour)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        // Set anew in each pass, because the accepted run changed the colour and the track bars
        // read below belong to this page.
        dialog->SetActivePage(TDialogPage::pageRGB);
        dialog->SetColor(static_cast<TColor>(0x8000000F));
        TModalDriver driver;
        driver.Then([&](TfrmVantixDialog& form) {
            // The low bytes of 0x8000000F are 0x00000F: red 15, green 0, blue 0. The form does not
            // look up what colour the system has under that number.
            EXPECT_EQ(Control<TTrackBar>(form, "trbRed").Position(), 15);
            EXPECT_EQ(Control<TTrackBar>(form, "trbGreen").Position(), 0);
            EXPECT_EQ(Control<TTrackBar>(form, "trbBlue").Position(), 0);
            EXPECT_EQ(Control<TPanel>(form, "pnlColor").Color(), 0x0000000F);
            Click(Control<TButton>(form, accept ? "btnOk" : "btnCancel"));
        });
        EXPECT_EQ(dialog->Execute(), accept);
        // Accepted: the page's colour; cancelled: the system colour as given.
        EXPECT_EQ(dialog->Color(), accept ? 0x0000000F : static_cast<TColor>(0x8000000F));
    }
}

TEST_F(PropertiesTest, TheHelpButtonOpensHelpContextOrWithAutoHelpContextOnePerPage)
{
    struct Case {
        bool AutoHelp;
        TDialogPage Page;
        int32_t Topic;
    };
    // With AutoHelp the topic is 100 + 1 + the ordinal of the page: pageVGA is 0 and gives 101,
    // pageCMYK is 5 and gives 106, pageInfo is 8 and gives 109. Without it the topic is 100 on any
    // page.
    const Case cases[] = {
        {true, TDialogPage::pageCMYK, 106},  {true, TDialogPage::pageVGA, 101},
        {true, TDialogPage::pageInfo, 109},  {false, TDialogPage::pageCMYK, 100},
        {false, TDialogPage::pageInfo, 100},
    };
    std::vector<int32_t> topics;
    // The handler keeps a reference to the local vector but is stored in the application, which
    // outlives this test. It therefore has to be taken off at the end.
    Application().OnHelp = [&](int32_t topic) { topics.push_back(topic); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.AutoHelp << " " << Dialog::Ordinal(c.Page));
        // The default pages leave out pageInfo, and a hidden page would not be shown, so its topic
        // could not be tested.
        dialog->SetVisiblePages(TDialogPages::All());
        dialog->SetHelpButton(true);
        dialog->SetHelpContext(100);
        dialog->SetAutoHelpContext(c.AutoHelp);
        dialog->SetActivePage(c.Page);
        TModalDriver driver;
        driver.Then([&](TfrmVantixDialog& form) {
            // Asking for help leaves the form open, so the second click is needed to end the run.
            Click(Control<TButton>(form, "btnHelp"));
            Click(Control<TButton>(form, "btnCancel"));
        });
        dialog->Execute();
        EXPECT_EQ(topics, std::vector<int32_t>{c.Topic});
        topics.clear();
    }
    // Changed during a run: the next click follows.
    dialog->SetAutoHelpContext(false);
    dialog->SetActivePage(TDialogPage::pageCMYK);
    TfrmVantixDialog& form = Open();
    dialog->SetAutoHelpContext(true);
    dialog->SetHelpContext(200);
    Click(Control<TButton>(form, "btnHelp"));
    // 200 + 1 + 5 = 206: both settings changed during the run are used by the next click. The help
    // button is still visible from the last pass of the loop.
    EXPECT_EQ(topics, std::vector<int32_t>{206});
    EndRun();
    Application().OnHelp = nullptr;
}

// A topic beyond the 32-bit range is asked for as the last topic.
TEST_F(PropertiesTest, AHelpTopicBeyondTheRangeIsTheLastTopic)
{
    struct Case {
        int32_t HelpContext;
        TDialogPage Page;
        int32_t Topic;
    };
    // The topic is HelpContext + 1 + ordinal, held at INT32_MAX. INT32_MAX + 1 for pageVGA is
    // already beyond it; INT32_MAX - 9 + 1 + 8 for pageInfo meets it exactly. At the lower end
    // nothing is cut off: INT32_MIN + 1 + 0 stays as it is. The sum must not be formed in 32 bits,
    // where it would overflow.
    const Case cases[] = {
        {INT32_MAX, TDialogPage::pageVGA, INT32_MAX},
        {INT32_MAX, TDialogPage::pageInfo, INT32_MAX},
        {INT32_MAX - 3, TDialogPage::pageHSB, INT32_MAX},
        {INT32_MAX - 9, TDialogPage::pageInfo, INT32_MAX},
        {INT32_MIN, TDialogPage::pageVGA, INT32_MIN + 1},
    };
    dialog->SetVisiblePages(TDialogPages::All());
    dialog->SetAutoHelpContext(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HelpContext);
        dialog->SetHelpContext(c.HelpContext);
        dialog->SetActivePage(c.Page);
        TfrmVantixDialog& form = Open();
        Platform::TButton& help = Control<Platform::TButton>(form, "btnHelp");
        // The component's HelpButton is left at its default, which hides the button, so it is made
        // visible on the form itself before it is clicked.
        help.SetVisible(true);
        std::vector<int32_t> topics;
        // The vector belongs to this pass of the loop, so the handler that refers to it is set and
        // removed within the same pass.
        Application().OnHelp = [&](int32_t topic) { topics.push_back(topic); };
        Click(help);
        Application().OnHelp = nullptr;
        EXPECT_EQ(topics, std::vector<int32_t>{c.Topic});
        EndRun();
    }
}

}  // namespace
}  // namespace ComponentTest
