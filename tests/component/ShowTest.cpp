// Modeless runs: Show, the captions of both apply modes, the outcomes of
// each button and of closing the window, the release of the form, and
// AutoApply changed during a run.

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"

namespace ComponentTest {
namespace {

using namespace Platform;
using PlatformTest::WidgetOf;

// Opens the component's dialog modelessly and checks three things: what the component holds
// afterwards, which events fired in which order, and when the form is destroyed. Tests get the
// form from Open, drive its controls or its API, and compare the result with the state prepared in
// SetUp. Closing and destruction are separate moments: GetDialog turns null at the close, while
// the widget and the form count follow only once ProcessEvents has run, so the order of those
// checks matters. Several tests then open a second form on the same component to show that it is
// idle again.
class ShowTest : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        // From here on the component holds the values that later expectations rest on: colour
        // clYellow, reference clWhite, user colours 5, 6 and 9 as clRed, clBlue and clSilver, and
        // the RGB page.
        PrepareRun(*dialog);
    }
    // Throws instead of using ASSERT_NE, which needs a function returning void. The reference is
    // good only until the form is released, so tests that look past the close keep a QPointer to
    // the window as well.
    TfrmVantixDialog& Open()
    {
        dialog->Show();
        if (!dialog->GetDialog())
            throw std::runtime_error("Show opened no form");
        return *dialog->GetDialog();
    }
    // Reads the caption from the Qt widget itself, so a caption that changed in the TButton but
    // never reached the screen is noticed. The reference cast throws std::bad_cast if the widget
    // is no QPushButton.
    static QString Text(const TButton& button)
    {
        return dynamic_cast<QPushButton&>(*WidgetOf(button)).text();
    }
};

TEST_F(ShowTest, TheButtonsReadOKAndCancelWithAutoApplyAndApplyAndCloseWithout)
{
    struct Case {
        bool AutoApply;
        const char* Ok;
        const char* Cancel;
    };
    for (const Case& c : {Case{true, "O&K", "&Cancel"}, Case{false, "&Apply", "&Close"}}) {
        SCOPED_TRACE(c.AutoApply);
        dialog->SetAutoApply(c.AutoApply);
        const TfrmVantixDialog& form = Open();
        EXPECT_TRUE(WidgetOf(form)->isVisible());
        EXPECT_FALSE(form.Modal());
        const TButton& ok = Control<TButton>(form, "btnOk");
        const TButton& cancel = Control<TButton>(form, "btnCancel");
        EXPECT_EQ(ok.Caption(), c.Ok);
        EXPECT_EQ(cancel.Caption(), c.Cancel);
        EXPECT_EQ(Text(ok), c.Ok);
        EXPECT_EQ(Text(cancel), c.Cancel);
        // Both cases share one component, and Show is refused while a run is open, so each pass
        // has to end its run before the next one starts.
        EndRun();
    }
}

enum class TStep { Change, Again, Ok, Cancel, Escape, CloseWindow };

// What the component, not the form, holds once the steps are done.
struct TResult {
    TColor Color;
    TColor Reference;
    TColor Ninth;  // user colour 9
    TDialogPage Page;
};

struct TOutcomeCase {
    // Becomes part of the test's name, so it must be unique within the table and made of letters,
    // digits and underscores only.
    const char* Name;
    bool AutoApply;
    std::vector<TStep> Steps;
    // The form's ModalResult while OnClose runs. An Apply leaves mrOk on the open form, so closing
    // the window afterwards keeps the colours; closing it without an Apply gives mrNone and
    // restores them. The Close button gives mrCancel and restores even after an Apply.
    int ModalResultAtClose;  // -1: the form stays open
    TResult Result;
    TEvents Events;
};

class ShowOutcomeTest : public ShowTest, public testing::WithParamInterface<TOutcomeCase> {};

TEST_P(ShowOutcomeTest, OutcomesOfTheButtonsAndOfClosingTheWindowInEitherApplyMode)
{
    using enum TStep;
    const TOutcomeCase& c = GetParam();
    dialog->SetAutoApply(c.AutoApply);
    // Attached before the form opens, because with AutoApply the filling of the form already fires
    // OnApply, ahead of OnShow.
    TEventRecorder events(*dialog);
    // Stays -1 if OnClose never fires, which matches the cases that leave the form open.
    int resultAtClose = -1;
    events.During = [&](const std::string& event) {
        if (event == "OnClose") {
            // The component must still give out its form inside OnClose. A failed ASSERT here
            // leaves only the lambda, not the test.
            ASSERT_NE(dialog->GetDialog(), nullptr);
            resultAtClose = dialog->GetDialog()->ModalResult();
        }
    };
    TfrmVantixDialog& form = Open();
    // Turns null when Qt destroys the widget, so the test can tell a hidden window from a
    // destroyed one without touching freed memory.
    QPointer<QWidget> window = WidgetOf(form);
    for (TStep step : c.Steps) {
        // An earlier step that closed the form would leave the reference dangling for the next
        // one, so the test stops here instead.
        ASSERT_EQ(dialog->GetDialog(), &form);
        switch (step) {
        case Change: ChangeEverything(form); break;
        // Cell 5 holds clRed, so a second Apply after ChangeEverything reports red where the first
        // reported blue.
        case Again: Click(Cell(form, 5)); break;
        case Ok: Click(Control<TButton>(form, "btnOk")); break;
        case Cancel: Click(Control<TButton>(form, "btnCancel")); break;
        case Escape: PressKey(form, Qt::Key_Escape); break;
        // Needs the qualifier: using enum TStep brings an enumerator of the same name into this
        // scope, and it hides the function.
        case CloseWindow: ComponentTest::CloseWindow(form); break;
        }
    }
    EXPECT_EQ(resultAtClose, c.ModalResultAtClose);
    EXPECT_EQ(dialog->Color(), c.Result.Color);
    EXPECT_EQ(dialog->ReferenceColor(), c.Result.Reference);
    EXPECT_EQ(dialog->GetUserColor(9), c.Result.Ninth);
    EXPECT_EQ(dialog->GetUserColor(5), clRed);
    EXPECT_EQ(dialog->ActivePage(), c.Result.Page);
    EXPECT_EQ(events.Events, c.Events);
    if (c.ModalResultAtClose < 0) {
        EXPECT_EQ(dialog->GetDialog(), &form);
        EXPECT_TRUE(window->isVisible());
        events.During = nullptr;
        EndRun();
    } else {
        EXPECT_EQ(dialog->GetDialog(), nullptr);
        // Right after the close the widget must still exist, hidden; only the pending events
        // processed below destroy it.
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->isVisible());
        ProcessEvents();
        EXPECT_TRUE(window.isNull());  // released
    }
    // Holds for both branches: the first relies on EndRun to let the form go, the second on
    // ProcessEvents.
    EXPECT_EQ(FormCount(), formsBefore);
}

std::vector<TOutcomeCase> OutcomeCases()
{
    using enum TStep;
    using enum TDialogPage;
    // taken is the state after ChangeEverything when the changes are kept, restored the state from
    // before the run. A case that mixes the two, such as apply_twice_then_close, spells out its
    // own result.
    const TResult taken{clBlue, clRed, clBlue, pageHSB};
    const TResult restored{clYellow, clWhite, clSilver, pageRGB};
    const TEvent show{"OnShow", clYellow};
    // With AutoApply each change of the form's colours fires OnApply: while
    // the form is filled, on the switch to the HSB page, then the changes.
    const auto autoApplied = [&show](const TEvents& rest) {
        // The filling reports come before OnShow because the form is filled before that event
        // fires. For auto_apply_ok the list goes on with the HSB switch, OnApply with red, red and
        // blue, and then the rest: OnApply and OnClose, both blue.
        TEvents events = FillingReports();
        events.push_back(show);
        const TEvents hsb = HSBSwitchReports();
        events.insert(events.end(), hsb.begin(), hsb.end());
        // The repeated clRed is intended: the events are compared as an exact sequence, so a
        // dropped or an extra report fails the test.
        const TEvents changes{{"OnApply", clRed}, {"OnApply", clRed}, {"OnApply", clBlue}};
        events.insert(events.end(), changes.begin(), changes.end());
        events.insert(events.end(), rest.begin(), rest.end());
        return events;
    };
    // OnClose still reports the changed blue; the restore comes after it and, with AutoApply on,
    // fires one more OnApply with the old yellow.
    const TEvents cancelled = autoApplied({{"OnClose", clBlue}, {"OnApply", clYellow}});
    // Without AutoApply neither the changes nor the restore fire OnApply, so only the opening and
    // the close are reported.
    const TEvents closed{show, {"OnClose", clBlue}};
    return {
        {"auto_apply_ok",
         true,
         {Change, Ok},
         mrOk,
         taken,
         autoApplied({{"OnApply", clBlue}, {"OnClose", clBlue}})},
        {"auto_apply_cancel", true, {Change, Cancel}, mrCancel, restored, cancelled},
        {"auto_apply_escape", true, {Change, Escape}, mrCancel, restored, cancelled},
        {"auto_apply_window_closed", true, {Change, CloseWindow}, mrNone, restored, cancelled},
        {"apply", false, {Change, Ok}, -1, taken, {show, {"OnApply", clBlue}}},
        // The restore uses the values saved when the form was filled; the
        // page stays as the Apply took it.
        {"apply_twice_then_close",
         false,
         {Change, Ok, Again, Ok, Cancel},
         mrCancel,
         {clYellow, clWhite, clSilver, pageHSB},
         {show, {"OnApply", clBlue}, {"OnApply", clRed}, {"OnClose", clRed}}},
        {"apply_then_window_closed",
         false,
         {Change, Ok, CloseWindow},
         mrOk,
         taken,
         {show, {"OnApply", clBlue}, {"OnClose", clBlue}}},
        {"window_closed_without_apply", false, {Change, CloseWindow}, mrNone, restored, closed},
        {"close_without_apply", false, {Change, Cancel}, mrCancel, restored, closed},
        {"escape_without_apply", false, {Change, Escape}, mrCancel, restored, closed},
    };
}

INSTANTIATE_TEST_SUITE_P(Runs, ShowOutcomeTest, testing::ValuesIn(OutcomeCases()),
                         [](const testing::TestParamInfo<TOutcomeCase>& p) {
                             return std::string(p.param.Name);
                         });

TEST_F(ShowTest, GetDialogIsNullOnceTheRunClosedAndTheFormGoesAMomentLater)
{
    TfrmVantixDialog* inOnClose = nullptr;
    // Samples GetDialog during the event: the form is still reachable there and becomes null only
    // by the time the click returns.
    dialog->OnClose = [&](TObject*) { inOnClose = dialog->GetDialog(); };
    TfrmVantixDialog& form = Open();
    QPointer<QWidget> window = WidgetOf(form);
    EXPECT_EQ(FormCount(), formsBefore + 1);

    Click(Control<TButton>(form, "btnCancel"));
    EXPECT_EQ(inOnClose, &form);
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->GetHandle(), 0u);
    ASSERT_FALSE(window.isNull());  // still there after the close
    EXPECT_FALSE(window->isVisible());
    // The closed form still counts until events are processed, so the button's click can unwind
    // before the form that holds the button is destroyed.
    EXPECT_EQ(FormCount(), formsBefore + 1);

    ProcessEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(FormCount(), formsBefore);

    // The component is idle again.
    Open();
    EXPECT_NE(dialog->GetDialog(), nullptr);
    EndRun();
}

struct TModelessThrowCase {
    const char* Name;
    // A cell click or a restore fires OnApply only when this is true. The cases that raise from a
    // button run with it false.
    bool AutoApply;
    // Binds the throwing handler and does what makes it run.
    std::function<void(TVantixDialog&, TfrmVantixDialog&)> Act;
};

class ShowThrowTest : public ShowTest, public testing::WithParamInterface<TModelessThrowCase> {};

// The exception reaches whoever called in; the form goes and the component
// takes the next run. The controls are clicked through the layer, not
// through Qt's input dispatch: Qt is built without exception support, so an
// exception passing through it skips its clean-ups (it still reaches the
// event loop's caller, with Qt's warning).
TEST_P(ShowThrowTest, AnExceptionFromAHandlerLetsTheFormGoAndReachesTheCaller)
{
    const TModelessThrowCase& c = GetParam();
    dialog->SetAutoApply(c.AutoApply);
    TfrmVantixDialog& form = Open();
    QPointer<QWidget> window = WidgetOf(form);
    try {
        c.Act(*dialog, form);
        ADD_FAILURE() << "nothing was raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "from a handler");
    }
    // Null at once, even where the handler threw out of a cell click or SetColor and nobody asked
    // for a close: the exception itself ends the run.
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    ProcessEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(FormCount(), formsBefore);

    // The throwing handler is still bound. With AutoApply on, filling the next form would fire
    // OnApply and throw again, this time outside the try block.
    dialog->OnApply = nullptr;
    dialog->OnClose = nullptr;
    dialog->SetColor(clBlue);
    TfrmVantixDialog& next = Open();
    EXPECT_EQ(next.GetResultColor(), clBlue);
    Click(Control<TButton>(next, "btnCancel"));
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    ProcessEvents();
}

void Raise(TObject*) { throw std::runtime_error("from a handler"); }

INSTANTIATE_TEST_SUITE_P(
    Handlers, ShowThrowTest,
    testing::Values(TModelessThrowCase{"on_apply_from_a_cell_click", true,
                                       [](TVantixDialog& d, TfrmVantixDialog& f) {
                                           // Bound only now, with the form already open: with
                                           // AutoApply on, the filling fires OnApply, so an
                                           // earlier binding would make Show throw before the test
                                           // reaches its try block.
                                           d.OnApply = Raise;
                                           TPanel& cell = Cell(f, 6);
                                           cell.OnClick(&cell);
                                       }},
                    TModelessThrowCase{"on_apply_from_set_color", true,
                                       [](TVantixDialog& d, TfrmVantixDialog&) {
                                           d.OnApply = Raise;
                                           // With a form open and AutoApply on, SetColor fires
                                           // OnApply itself, so the exception comes out of the
                                           // application's own call.
                                           d.SetColor(clLime);
                                       }},
                    TModelessThrowCase{"on_apply_from_the_apply_button", false,
                                       [](TVantixDialog& d, TfrmVantixDialog& f) {
                                           d.OnApply = Raise;
                                           Control<TButton>(f, "btnOk").Click();
                                       }},
                    TModelessThrowCase{"on_close_from_the_close_button", false,
                                       [](TVantixDialog& d, TfrmVantixDialog& f) {
                                           d.OnClose = Raise;
                                           Control<TButton>(f, "btnCancel").Click();
                                       }},
                    TModelessThrowCase{"on_apply_after_the_restore", true,
                                       [](TVantixDialog& d, TfrmVantixDialog& f) {
                                           // A click through Qt is fine here because nothing
                                           // throws yet. It turns the colour blue, so that Close
                                           // has something to restore; the OnApply that follows
                                           // the restore then raises.
                                           Click(Cell(f, 6));
                                           d.OnApply = Raise;
                                           f.Close();
                                       }}),
    [](const testing::TestParamInfo<TModelessThrowCase>& p) { return std::string(p.param.Name); });

struct TFormGoneCase {
    const char* Name;
    // Lets the form go through its own API, as an application may.
    std::function<void(TfrmVantixDialog&)> Free;
    bool Closed;  // through the form's Close: OnClose fires
};

class ShowFormGoneTest : public ShowTest, public testing::WithParamInterface<TFormGoneCase> {};

// The component learns that its form is gone and is idle, as after a
// Close: nothing reaches the freed form.
TEST_P(ShowFormGoneTest, AFormTheApplicationLetsGoEndsTheRun)
{
    const TFormGoneCase& c = GetParam();
    TEventRecorder events(*dialog);
    TfrmVantixDialog& form = Open();
    c.Free(form);
    // The form may be destroyed at once, as with delete, or only when events are processed. After
    // this call the form reference must not be used in any case.
    ProcessEvents();
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->GetHandle(), 0u);
    EXPECT_EQ(FormCount(), formsBefore);
    EXPECT_EQ(events.Names(), c.Closed ? (std::vector<std::string>{"OnShow", "OnClose"})
                                       : std::vector<std::string>{"OnShow"});

    // During a run these setters could reach the form. Here they must change the component alone,
    // and the next form has to pick up the new colour and caption.
    dialog->SetColor(clBlue);
    dialog->SetVisiblePages(TDialogPages::All());
    dialog->SetActivePage(TDialogPage::pageCMY);
    dialog->SetCaption("Again");
    EXPECT_EQ(dialog->Color(), clBlue);
    TfrmVantixDialog& next = Open();
    EXPECT_EQ(next.GetResultColor(), clBlue);
    EXPECT_EQ(next.Caption(), "Again");
    events.Events.clear();
    EndRun();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ShowFormGoneTest,
    testing::Values(TFormGoneCase{"release", [](TfrmVantixDialog& f) { f.Release(); }, false},
                    TFormGoneCase{"free", [](TfrmVantixDialog& f) { delete &f; }, false},
                    TFormGoneCase{"close", [](TfrmVantixDialog& f) { f.Close(); }, true}),
    [](const testing::TestParamInfo<TFormGoneCase>& p) { return std::string(p.param.Name); });

struct TModeChangeCase {
    const char* Name;
    // The mode the form opens in; the test switches to the opposite one, and the captions below
    // are those expected after the switch.
    bool From;
    const char* Ok;
    const char* Cancel;
    bool StaysOpen;
    TEvents Events;  // of the OK click
};

class ShowModeChangeTest : public ShowTest, public testing::WithParamInterface<TModeChangeCase> {};

TEST_P(ShowModeChangeTest, ChangingAutoApplyDuringARunChangesTheCaptionsAndTheNextOKClick)
{
    const TModeChangeCase& c = GetParam();
    dialog->SetAutoApply(c.From);
    TEventRecorder events(*dialog);
    TfrmVantixDialog& form = Open();
    const TButton& ok = Control<TButton>(form, "btnOk");
    const TButton& cancel = Control<TButton>(form, "btnCancel");
    Click(Cell(form, 6));  // blue
    dialog->SetAutoApply(!c.From);
    EXPECT_EQ(ok.Caption(), c.Ok);
    EXPECT_EQ(cancel.Caption(), c.Cancel);
    EXPECT_EQ(Text(ok), c.Ok);
    EXPECT_EQ(Text(cancel), c.Cancel);
    // Starting with AutoApply on, the filling and the cell click have already fired OnApply.
    // Clearing the list leaves only what the OK click causes.
    events.Events.clear();
    Click(ok);
    EXPECT_EQ(events.Events, c.Events);
    // After a switch to AutoApply the OK click has already ended the run, so EndRun is then called
    // with no form open.
    EXPECT_EQ(dialog->GetDialog() != nullptr, c.StaysOpen);
    // Closing after an Apply keeps what it took.
    EndRun();
    EXPECT_EQ(dialog->Color(), clBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ShowModeChangeTest,
    testing::Values(
        TModeChangeCase{"apply_to_auto_apply",
                        false,
                        "O&K",
                        "&Cancel",
                        false,
                        {{"OnApply", clBlue}, {"OnClose", clBlue}}},
        TModeChangeCase{
            "auto_apply_to_apply", true, "&Apply", "&Close", true, {{"OnApply", clBlue}}}),
    [](const testing::TestParamInfo<TModeChangeCase>& p) { return std::string(p.param.Name); });

TEST_F(ShowTest, OnShowFiresWithTheHandlersAttachedAndBeforeTheFormIsShown)
{
    int shows = 0;
    // The form is complete but hidden at this point: filled with the component's colours, its
    // captions set and its handlers bound, so an OnShow handler can work with it before the user
    // sees it.
    dialog->OnShow = [&](TObject* sender) {
        ++shows;
        EXPECT_EQ(sender, dialog.get());
        TfrmVantixDialog* form = dialog->GetDialog();
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(WidgetOf(*form)->isVisible());
        EXPECT_EQ(form->ModalResult(), mrNone);
        EXPECT_TRUE(form->OnClose);
        EXPECT_TRUE(Control<TButton>(*form, "btnOk").OnClick);
        EXPECT_TRUE(Control<TButton>(*form, "btnCancel").OnClick);
        EXPECT_EQ(Control<TButton>(*form, "btnOk").Caption(), "&Apply");
        EXPECT_EQ(form->GetResultColor(), clYellow);
        EXPECT_EQ(form->GetCollectedColor(6), clBlue);
    };
    const TfrmVantixDialog& form = Open();
    // Without this count the test would pass if OnShow never fired, since the expectations inside
    // the handler would simply not run.
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(WidgetOf(form)->isVisible());
    EndRun();
}

TEST_F(ShowTest, ASecondRunDuringAModelessRunIsRefusedAndTheOpenDialogGoesOn)
{
    TEventRecorder events(*dialog);
    events.During = [&](const std::string& event) {
        if (event == "OnShow") {
            // Tried from inside OnShow, while the outer Show has not returned yet, and again below
            // once the form is open. Both moments must count as a run in progress.
            ExpectRefused([&] { dialog->Show(); });
            ExpectRefused([&] { dialog->Execute(); });
        }
    };
    TfrmVantixDialog& form = Open();
    events.During = nullptr;
    ExpectRefused([&] { dialog->Execute(); });
    ExpectRefused([&] { dialog->Show(); });
    EXPECT_EQ(dialog->GetDialog(), &form);
    // A refused call must not leave a second form behind, and the captions and colour checked next
    // must be untouched by it.
    EXPECT_EQ(FormCount(), formsBefore + 1);
    EXPECT_TRUE(WidgetOf(form)->isVisible());
    EXPECT_FALSE(form.Modal());
    const TButton& ok = Control<TButton>(form, "btnOk");
    const TButton& cancel = Control<TButton>(form, "btnCancel");
    EXPECT_EQ(ok.Caption(), "&Apply");
    EXPECT_EQ(cancel.Caption(), "&Close");
    EXPECT_EQ(dialog->Color(), clYellow);

    // Its own handlers still work.
    Click(Cell(form, 5));
    Click(ok);
    EXPECT_EQ(dialog->Color(), clRed);
    // The Apply took red, but Close goes back to the yellow saved when the form was filled. The
    // event list below also shows that the refused calls fired nothing.
    Click(cancel);
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->Color(), clYellow);
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"OnShow", "OnApply", "OnClose"}));
    ProcessEvents();
}

}  // namespace
}  // namespace ComponentTest
