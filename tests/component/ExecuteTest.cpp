// Modal runs: Execute driven by Qt Test input from inside the modal loop;
// the results, the restore, the events and their order, and the refusal of
// a second run.

#include <gtest/gtest.h>

#include <algorithm>

#include <QPushButton>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"

namespace ComponentTest {
namespace {

using namespace Platform;
using PlatformTest::WidgetOf;

// Starts each test from yellow on the RGB page, with red in cell 5 and blue in cell 6, so a result
// taken from the form and a restored value can both be told from the defaults.
class ExecuteTest : public ComponentFixture {
protected:
    // The base part must run first, because it creates the component that PrepareRun fills.
    void SetUp() override
    {
        ComponentFixture::SetUp();
        PrepareRun(*dialog);
    }
    // Checks the 32 user colours, counted from one. Cell 9 is the one ChangeEverything drops blue
    // into, so it alone depends on how the run ended: blue after OK, silver after a cancel.
    void ExpectUserColours(TColor ninth) const
    {
        for (int n = 1; n <= 32; ++n) {
            const TColor expected = n == 5 ? clRed : n == 6 ? clBlue : n == 9 ? ninth : clSilver;
            EXPECT_EQ(dialog->GetUserColor(n), expected) << n;
        }
    }
};

// One way to end a modal run. End is queued as the step after ChangeEverything, and Accepted is
// what Execute must then return.
struct TEndCase {
    const char* Name;
    std::function<void(TfrmVantixDialog&)> End;
    bool Accepted;
};

class ExecuteEndTest : public ExecuteTest, public testing::WithParamInterface<TEndCase> {};

// Each case makes the same changes and differs in the last step. Colour, reference colour, page
// and cell 9 must then all come from the form, or all be back at their values from before the run.
TEST_P(ExecuteEndTest, OKTakesTheFormsResultsAndEveryOtherEndRestoresTheSavedValues)
{
    const TEndCase& c = GetParam();
    TEventRecorder events(*dialog);
    TModalDriver driver;
    driver.Then(ChangeEverything).Then(c.End);
    EXPECT_EQ(dialog->Execute(), c.Accepted);
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    // No ProcessEvents call comes before this count, so the form must be gone by the time Execute
    // returns.
    EXPECT_EQ(FormCount(), formsBefore);  // freed, not released
    if (c.Accepted) {
        EXPECT_EQ(dialog->Color(), clBlue);
        EXPECT_EQ(dialog->ReferenceColor(), clRed);
        EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageHSB);
        ExpectUserColours(clBlue);
        // OnClose comes before the final OnApply. Here both see blue, because an accepted run has
        // nothing to restore.
        EXPECT_EQ(events.Events,
                  (TEvents{{"OnShow", clYellow}, {"OnClose", clBlue}, {"OnApply", clBlue}}));
    } else {
        EXPECT_EQ(dialog->Color(), clYellow);
        EXPECT_EQ(dialog->ReferenceColor(), clWhite);
        EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageRGB);
        ExpectUserColours(clSilver);
        // OnClose still sees the form's colour; OnApply the restored one.
        EXPECT_EQ(events.Events,
                  (TEvents{{"OnShow", clYellow}, {"OnClose", clBlue}, {"OnApply", clYellow}}));
    }
}

// A click on OK and Return accept. The Cancel button, Escape, closing the window and closing the
// form from code must all count as a cancel.
INSTANTIATE_TEST_SUITE_P(
    Ends, ExecuteEndTest,
    testing::Values(
        TEndCase{"ok_clicked", [](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnOk")); },
                 true},
        TEndCase{"enter", [](TfrmVantixDialog& f) { PressKey(f, Qt::Key_Return); }, true},
        TEndCase{"cancel_clicked",
                 [](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnCancel")); }, false},
        TEndCase{"escape", [](TfrmVantixDialog& f) { PressKey(f, Qt::Key_Escape); }, false},
        TEndCase{"window_closed", [](TfrmVantixDialog& f) { CloseWindow(f); }, false},
        TEndCase{"form_closed", [](TfrmVantixDialog& f) { f.Close(); }, false}),
    [](const testing::TestParamInfo<TEndCase>& p) { return std::string(p.param.Name); });

// Expected is the complete event list, with the component's colour as each event fired, so a
// missing, extra or misplaced report fails the comparison.
struct TApplyCase {
    const char* Name;
    bool AutoApply;
    bool Accept;
    TEvents Expected;
};

class ExecuteApplyTest : public ExecuteTest, public testing::WithParamInterface<TApplyCase> {};

TEST_P(ExecuteApplyTest, OnApplyFiresOncePerRunAndWithAutoApplyForEveryChangeToo)
{
    const TApplyCase& c = GetParam();
    dialog->SetAutoApply(c.AutoApply);
    TEventRecorder events(*dialog);
    TModalDriver driver;
    // Capturing by reference works here because the step runs inside Execute, while the test's
    // locals still exist.
    driver.Then(ChangeEverything).Then([&](TfrmVantixDialog& f) {
        Click(Control<TButton>(f, c.Accept ? "btnOk" : "btnCancel"));
    });
    EXPECT_EQ(dialog->Execute(), c.Accept);
    EXPECT_EQ(events.Events, c.Expected);
}

// With AutoApply: the reports while the form is filled, OnShow, the
// switch to the HSB page, then the changes.
TEvents AutoApplied(const TEvents& changes)
{
    // The order of these appends is the order of the run. With five changes the list has ten
    // events: two while filling, OnShow, two for the page switch, then the five.
    TEvents events = FillingReports();
    events.push_back({"OnShow", clYellow});
    const TEvents hsb = HSBSwitchReports();
    events.insert(events.end(), hsb.begin(), hsb.end());
    events.insert(events.end(), changes.begin(), changes.end());
    return events;
}

// Without AutoApply the sole OnApply follows OnClose. With it, that final OnApply still comes,
// after the reports of the changes. Its colour is blue when accepted and the restored yellow when
// cancelled.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExecuteApplyTest,
    testing::Values(TApplyCase{"accepted",
                               false,
                               true,
                               {{"OnShow", clYellow}, {"OnClose", clBlue}, {"OnApply", clBlue}}},
                    TApplyCase{"cancelled",
                               false,
                               false,
                               {{"OnShow", clYellow}, {"OnClose", clBlue}, {"OnApply", clYellow}}},
                    // Red from the cell, the reference swatch changed, blue from the
                    // next cell; the drop into cell 9 changes neither colour.
                    TApplyCase{"auto_apply_accepted", true, true,
                               AutoApplied({{"OnApply", clRed},
                                            {"OnApply", clRed},
                                            {"OnApply", clBlue},
                                            {"OnClose", clBlue},
                                            {"OnApply", clBlue}})},
                    TApplyCase{"auto_apply_cancelled", true, false,
                               AutoApplied({{"OnApply", clRed},
                                            {"OnApply", clRed},
                                            {"OnApply", clBlue},
                                            {"OnClose", clBlue},
                                            {"OnApply", clYellow}})}),
    [](const testing::TestParamInfo<TApplyCase>& p) { return std::string(p.param.Name); });

TEST_F(ExecuteTest, TheButtonsReadOKAndCancelInEitherApplyMode)
{
    for (bool autoApply : {false, true}) {
        SCOPED_TRACE(autoApply);
        dialog->SetAutoApply(autoApply);
        // A fresh driver for each pass: its destructor, at the end of the loop body, checks that
        // this pass really ran its step.
        TModalDriver driver;
        driver.Then([](TfrmVantixDialog& f) {
            const TButton& ok = Control<TButton>(f, "btnOk");
            const TButton& cancel = Control<TButton>(f, "btnCancel");
            EXPECT_EQ(ok.Caption(), "OK");
            EXPECT_EQ(cancel.Caption(), "Cancel");
            // Compares the text of the real push button as well, so a caption that never reached
            // the widget would be noticed.
            EXPECT_EQ(dynamic_cast<QPushButton&>(*WidgetOf(ok)).text(), "OK");
            EXPECT_EQ(dynamic_cast<QPushButton&>(*WidgetOf(cancel)).text(), "Cancel");
            Click(cancel);
        });
        EXPECT_FALSE(dialog->Execute());
    }
}

// Whether every setting was changed from its default.
class ExecuteFillTest : public ExecuteTest, public testing::WithParamInterface<bool> {};

// Inspects the form at two moments: in OnShow, when it must be filled but still hidden, and in a
// step of the modal loop, when it must be visible and modal.
TEST_P(ExecuteFillTest, OnShowFiresOnceTheFormIsFilledFromEveryPropertyAndBeforeItIsShown)
{
    const bool changed = GetParam();
    // Both variants must open on the RGB page that PrepareRun chose, so the changed set has to
    // contain it.
    const TDialogPages pages =
        changed ? TDialogPages{TDialogPage::pageRGB, TDialogPage::pageInfo} : Vantix::DefaultPages;
    if (changed) {
        dialog->SetCaption("Pick");
        dialog->SetReferenceColor(clNavy);
        dialog->SetHelpButton(true);
        dialog->SetStayOnTop(true);
        dialog->SetCtl3D(false);
        dialog->SetHelpContext(77);
        // With this on, the RGB page's topic is 77 + 1 + 3 = 81, its ordinal being 3. With the
        // default settings the topic stays 0.
        dialog->SetAutoHelpContext(true);
        dialog->SetVisiblePages(pages);
    }
    int shows = 0;
    dialog->OnShow = [&](TObject*) {
        ++shows;
        TfrmVantixDialog* form = dialog->GetDialog();
        // A failed ASSERT leaves just this handler; the run itself goes on.
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(WidgetOf(*form)->isVisible());
        EXPECT_FALSE(form->Modal());
        EXPECT_EQ(form->Caption(), changed ? "Pick" : "Color");
        EXPECT_EQ(Control<TButton>(*form, "btnOk").Caption(), "OK");
        EXPECT_EQ(form->FormStyle(), changed ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
        EXPECT_EQ(form->Ctl3D(), !changed);
        EXPECT_EQ(Control<TButton>(*form, "btnHelp").Visible(), changed);
        EXPECT_EQ(form->HelpContext(), changed ? 77 : 0);
        // With AutoHelpContext the topic is one per page: the RGB page's.
        EXPECT_EQ(HelpTopic(*form), changed ? 77 + 1 + Dialog::Ordinal(TDialogPage::pageRGB) : 0);
        // Checks the hidden tabs as well as the shown ones, so a page left over from the defaults
        // would be caught.
        for (int n = 0; n < Dialog::DialogPageCount; ++n) {
            const auto page = static_cast<TDialogPage>(n);
            EXPECT_EQ(Sheet(*form, page).TabVisible(), pages.Contains(page)) << n;
        }
        EXPECT_EQ(Control<TPageControl>(*form, "pgcSystems").ActivePage(),
                  &Sheet(*form, TDialogPage::pageRGB));
        EXPECT_EQ(form->GetResultColor(), clYellow);
        EXPECT_EQ(Control<TPanel>(*form, "pnlColor").Color(), clYellow);
        EXPECT_EQ(form->GetRefColor(), changed ? clNavy : clWhite);
        // Cell 5 was set by PrepareRun and cell 7 was not, which shows that the stored colours
        // arrive in the right cells.
        EXPECT_EQ(form->GetCollectedColor(5), clRed);
        EXPECT_EQ(form->GetCollectedColor(7), clSilver);
    };
    TModalDriver driver;
    driver.Then([&](TfrmVantixDialog& f) {
        EXPECT_EQ(shows, 1);
        EXPECT_TRUE(WidgetOf(f)->isVisible());
        EXPECT_TRUE(f.Modal());
        // The widget's own visibility can be tested only now: a Qt child widget isn't visible
        // until its window is shown. OnShow therefore checks the Visible property instead.
        EXPECT_EQ(WidgetOf(Control<TButton>(f, "btnHelp"))->isVisible(), changed);
        Click(Control<TButton>(f, "btnCancel"));
    });
    EXPECT_FALSE(dialog->Execute());
    // Counted again after the run, so a second OnShow during the close would fail too.
    EXPECT_EQ(shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, ExecuteFillTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "every_setting_changed" : "the_defaults");
                         });

// A colour given to the component and the one a page can hold of it. The two differ where the page
// works in whole percentages or with a limited set of colours.
struct TStartCase {
    const char* Name;
    TDialogPage Page;
    TColor Given;
    TColor Held;  // the page's version of Given
};

class ExecuteStartTest : public ComponentFixture, public testing::WithParamInterface<TStartCase> {};

// The run is cancelled without any change, so each colour in the log comes from filling the form
// or from the restore at the end.
TEST_P(ExecuteStartTest, TheRunStartsFromTheColourTheActivePageHoldsAndCancelRestoresTheGivenOne)
{
    const TStartCase& c = GetParam();
    // Some of the pages under test are hidden by default, so the whole set is made visible first.
    dialog->SetVisiblePages(TDialogPages::All());
    dialog->SetActivePage(c.Page);
    dialog->SetColor(c.Given);
    // Without AutoApply the reports made while the form is filled would not reach the recorder.
    dialog->SetAutoApply(true);
    TEventRecorder events(*dialog);
    TModalDriver driver;
    driver.Then([](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnCancel")); });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->Color(), c.Given);
    // The page's reports during SetProperties come before OnShow: its track
    // bars move one at a time, each passing an intermediate colour up, and
    // the last report is the colour the page holds. The last OnApply sees
    // the restored colour.
    TEvents filling = events.Events;
    // Splits the log at OnShow. If that event were missing, the second part would be empty and the
    // last comparison would fail.
    const auto show = std::find_if(filling.begin(), filling.end(),
                                   [](const TEvent& e) { return e.Name == "OnShow"; });
    // Copied before the erase, which would invalidate the iterator.
    const TEvents after(show, filling.end());
    filling.erase(show, filling.end());
    for (const TEvent& e : filling) {
        EXPECT_EQ(e.Name, "OnApply");
    }
    // A page that changes the colour must have reported it at least once. Where both are equal,
    // reports are allowed but not required.
    if (c.Held != c.Given) {
        ASSERT_FALSE(filling.empty());
    }
    if (!filling.empty()) {
        EXPECT_EQ(filling.back().Color, c.Held);
    }
    // OnClose still sees the page's version, while the last OnApply sees the given colour, which a
    // cancel brings back exactly and not rounded.
    EXPECT_EQ(after, (TEvents{{"OnShow", c.Held}, {"OnClose", c.Held}, {"OnApply", c.Given}}));
}

std::vector<TStartCase> StartCases()
{
    using enum TDialogPage;
    // The low byte is red, so 0x3264C8 is red 200, green 100, blue 50. HSB brightness 78% gives
    // red 199; saturation 75% at hue 20 gives green 99 and blue 50, hence 0x3263C7. CMYK leaves
    // 100-22 = 78% red, 100-39-22 = 39% green and 100-59-22 = 19% blue: 199, 99 and 48, hence
    // 0x3063C7. Gray repeats the strongest channel, 0xC8.
    return {
        {"rgb", pageRGB, 0x3264C8, 0x3264C8},
        {"cmy", pageCMY, 0x3264C8, 0x3264C8},
        {"hsb", pageHSB, 0x3264C8, 0x3263C7},    // HSB 20, 75, 78 in whole numbers
        {"cmyk", pageCMYK, 0x3264C8, 0x3063C7},  // CMYK 0, 39, 59, 22
        {"gray", pageGray, 0x3264C8, 0xC8C8C8},
        {"vga_near_maroon", pageVGA, 0x000081, clMaroon},    // within 1
        {"vga_no_panel_near", pageVGA, 0x3264C8, 0x3264C8},  // the colour itself
        {"info", pageInfo, 0x3264C8, 0x3264C8},
    };
}

INSTANTIATE_TEST_SUITE_P(Pages, ExecuteStartTest, testing::ValuesIn(StartCases()),
                         [](const testing::TestParamInfo<TStartCase>& p) {
                             return std::string(p.param.Name);
                         });

// Tries a second run at two moments, in OnShow before the form is visible and again from inside
// the modal loop. Neither attempt may disturb the first run.
TEST_F(ExecuteTest, ASecondRunFromInsideARunIsRefusedAndTheOpenDialogGoesOn)
{
    TEventRecorder events(*dialog);
    TfrmVantixDialog* shown = nullptr;
    // Runs after the event was logged. Acting on OnShow alone keeps the later events free of
    // further attempts.
    events.During = [&](const std::string& event) {
        if (event != "OnShow")
            return;
        shown = dialog->GetDialog();
        ExpectRefused([&] { dialog->Execute(); });
        ExpectRefused([&] { dialog->Show(); });
        EXPECT_EQ(dialog->GetDialog(), shown);
        // Exactly one form more than before the test: a refused call must not leave a form of its
        // own behind.
        EXPECT_EQ(FormCount(), formsBefore + 1);
    };
    TModalDriver driver;
    driver.Then([&](TfrmVantixDialog& f) {
        // The form shown modally must be the same object that OnShow saw, not a replacement made
        // by a refused call.
        EXPECT_EQ(&f, shown);
        EXPECT_EQ(Control<TButton>(f, "btnOk").Caption(), "OK");
        EXPECT_EQ(Control<TButton>(f, "btnCancel").Caption(), "Cancel");
        EXPECT_EQ(f.GetResultColor(), clYellow);
        EXPECT_FALSE(f.OnClose);  // Show attached none of its handlers
        ExpectRefused([&] { dialog->Execute(); });
        ExpectRefused([&] { dialog->Show(); });
        EXPECT_TRUE(WidgetOf(f)->isVisible());
        EXPECT_TRUE(f.Modal());
        Click(Control<TButton>(f, "btnOk"));
    });
    EXPECT_TRUE(dialog->Execute());
    // One set of events for the single run, so the four refused calls fired nothing.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"OnShow", "OnClose", "OnApply"}));
    EXPECT_EQ(dialog->Color(), clYellow);
}

// These three give the case table one function type for assigning an event. Passing nullptr
// through the same function clears the handler again.
void BindOnShow(TVantixDialog& d, TNotifyEvent e) { d.OnShow = std::move(e); }
void BindOnClose(TVantixDialog& d, TNotifyEvent e) { d.OnClose = std::move(e); }
void BindOnApply(TVantixDialog& d, TNotifyEvent e) { d.OnApply = std::move(e); }

// Modal tells whether the exception comes after the form was shown. Color and Fifth record how far
// the run had got, because an exception doesn't bring back the values from before it.
struct TThrowCase {
    const char* Name;
    std::function<void(TVantixDialog&, Platform::TNotifyEvent)> Bind;
    bool AutoApply;
    TDialogPage Page;
    bool Modal;    // the form was shown: lime into cell 5 and from it, then OK
    TColor Color;  // as far as the run had set it
    TColor Fifth;  // user colour 5 after the run
};

class ExecuteThrowTest : public ExecuteTest, public testing::WithParamInterface<TThrowCase> {};

// Lets one handler throw at different points of a run, then checks what the component kept and
// that it can run again.
TEST_P(ExecuteThrowTest, AnExceptionFromAHandlerFreesTheFormAndReachesTheCaller)
{
    const TThrowCase& c = GetParam();
    // Blue: the RGB page takes it from the form's black with one track bar,
    // and so reports nothing while the form is filled.
    dialog->SetColor(clBlue);
    dialog->SetVisiblePages(TDialogPages::All());
    dialog->SetActivePage(c.Page);
    dialog->SetAutoApply(c.AutoApply);
    c.Bind(*dialog, [](TObject*) { throw std::runtime_error("from a handler"); });
    TModalDriver driver;
    // When the handler throws before the form is shown, a queued step would never run and the
    // driver's destructor would fail the test.
    if (c.Modal) {
        driver.Then([](TfrmVantixDialog& f) {
            // Lime differs from the red that PrepareRun stored, so user colour 5 shows afterwards
            // whether the run had taken over the form's cells.
            f.SetCollectedColor(5, clLime);
            Click(Cell(f, 5));
            Click(Control<TButton>(f, "btnOk"));
        });
    }
    // A try block rather than EXPECT_THROW, so the message can be compared too and the exception
    // is known to be the handler's.
    try {
        dialog->Execute();
        ADD_FAILURE() << "Execute returned";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "from a handler");
    }
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(FormCount(), formsBefore);  // freed at once
    EXPECT_EQ(dialog->Color(), c.Color);
    EXPECT_EQ(dialog->GetUserColor(5), c.Fifth);

    // With the handler cleared, a complete second run shows that the failed one didn't leave the
    // component marked as visible.
    c.Bind(*dialog, nullptr);
    TModalDriver next;
    next.Then([](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnOk")); });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->GetDialog(), nullptr);
}

// Together the cases fix the order at the end of an accepted run: OnClose, then the user colours,
// then the final OnApply. A throw in OnClose leaves cell 5 red, while one in the last OnApply
// finds it lime already. On the Gray page blue has turned white before either early handler
// throws, and stays so.
INSTANTIATE_TEST_SUITE_P(
    Handlers, ExecuteThrowTest,
    testing::Values(
        // The Gray page's version of blue, whose brightness is 100.
        TThrowCase{"on_show", BindOnShow, false, TDialogPage::pageGray, false, clWhite, clRed},
        // Reported while the form is filled: before OnShow.
        TThrowCase{"on_apply_while_filled", BindOnApply, true, TDialogPage::pageGray, false,
                   clWhite, clRed},
        // The form wrote lime; the user colours were not taken yet.
        TThrowCase{"on_close", BindOnClose, false, TDialogPage::pageRGB, true, clLime, clRed},
        TThrowCase{"on_apply_at_the_end", BindOnApply, false, TDialogPage::pageRGB, true, clLime,
                   clLime},
        // The cell click reports lime inside the modal loop: the run ends
        // there, without OnClose, and takes no user colour.
        TThrowCase{"on_apply_inside_the_loop", BindOnApply, true, TDialogPage::pageRGB, true,
                   clLime, clRed}),
    [](const testing::TestParamInfo<TThrowCase>& p) { return std::string(p.param.Name); });

// The parameter chooses between deleting the form directly and calling Release on it.
class ExecuteFormGoneTest : public ExecuteTest, public testing::WithParamInterface<bool> {};

// Released or freed by the application inside the modal loop, the form ends
// the run as a Cancel does, and nothing touches it afterwards.
TEST_P(ExecuteFormGoneTest, AFormTheApplicationLetsGoEndsTheRunAsCancelled)
{
    const bool free = GetParam();
    TEventRecorder events(*dialog);
    TModalDriver driver;
    driver.Then([&](TfrmVantixDialog& f) {
        // Turns the form's colour blue first, so finding yellow after the run shows a restore and
        // not merely an unchanged value.
        Click(Cell(f, 6));
        // Has to be the step's last action. The driver doesn't use the form again once a step has
        // returned, so deleting it here is allowed.
        if (free)
            delete &f;
        else
            f.Release();
    });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(FormCount(), formsBefore);
    EXPECT_EQ(dialog->Color(), clYellow);
    // OnClose and OnApply are still expected although the form is gone, as in any cancelled run.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"OnShow", "OnClose", "OnApply"}));

    // A further run must start and succeed, so the component may not hold on to the form that was
    // lost.
    TModalDriver next;
    next.Then([](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnOk")); });
    EXPECT_TRUE(dialog->Execute());
}

INSTANTIATE_TEST_SUITE_P(Ways, ExecuteFormGoneTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "free" : "release");
                         });

TEST_F(ExecuteTest, WithoutAVisiblePageTheRunKeepsActivePageAndColor)
{
    // With no page to show, the form has no active page and nothing converts the colour. Accepting
    // must therefore give back 0x3264C8 unrounded, and the component's own ActivePage stays at
    // RGB.
    dialog->SetVisiblePages({});
    dialog->SetColor(0x3264C8);
    TModalDriver driver;
    driver.Then([](TfrmVantixDialog& f) {
        EXPECT_EQ(Control<TPageControl>(f, "pgcSystems").ActivePage(), nullptr);
        Click(Control<TButton>(f, "btnOk"));
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->ActivePage(), TDialogPage::pageRGB);
    EXPECT_EQ(dialog->Color(), 0x3264C8);
}

// PickColor blocks as Execute does, so its step is queued beforehand as well. The fixture's own
// component takes no part in these runs.
TEST_F(ExecuteTest, PickColorRunsATemporaryDialogOnTheFirstOfItsPages)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        TModalDriver driver;
        driver.Then([&](TfrmVantixDialog& f) {
            EXPECT_EQ(f.Caption(), "Pick");
            // Gray is named first in the call below, yet HSB opens: the first page counts in page
            // order, not in the order of the list.
            EXPECT_EQ(Control<TPageControl>(f, "pgcSystems").ActivePage(),
                      &Sheet(f, TDialogPage::pageHSB));
            EXPECT_FALSE(Sheet(f, TDialogPage::pageVGA).TabVisible());
            EXPECT_TRUE(Sheet(f, TDialogPage::pageGray).TabVisible());
            Click(Control<TButton>(f, accept ? "btnOk" : "btnCancel"));
        });
        const std::optional<TColor> picked =
            Vantix::PickColor(0x3264C8, "Pick", {TDialogPage::pageGray, TDialogPage::pageHSB});
        // OK returns the HSB page's version, 0x3263C7, rather than the colour passed in. A cancel
        // returns no value at all, so a caller can tell it from an unchanged colour.
        EXPECT_EQ(picked, accept ? std::optional<TColor>(0x3263C7) : std::nullopt);
    }
    // The temporary dialogs of both passes must have taken their forms with them, without any
    // event processing in between.
    EXPECT_EQ(FormCount(), formsBefore);
}

}  // namespace
}  // namespace ComponentTest
