// An open form kept in step with the component and the user: a page set
// that changes the shown sheet, the Info page after every road of setting
// the colour, a cancelled run, and keyboard page switching. Each runs the
// form really shown, modal and modeless.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"

namespace ComponentTest {
namespace {

using namespace Platform;
using PlatformTest::WidgetOf;
using enum TDialogPage;

constexpr TDialogPage AllPages[] = {pageVGA,  pageInternet, pageHSB,     pageRGB, pageCMY,
                                    pageCMYK, pageGray,     pageWindows, pageInfo};

// Drops four characters, the length of the prefix "page" that the enumerators carry. The rest goes
// into test names, which googletest wants unique and made of letters, digits and underscores.
std::string NameOf(TDialogPage page)
{
    return std::string(Dialog::DialogPageNames[static_cast<size_t>(Ordinal(page))].substr(4));
}

// 204 red: every page holds it exactly but the Gray page, whose version is
// the gray of its brightness.
constexpr TColor Red204 = 0x0000CC;
// Brightness here is the largest channel, not a weighted mean: red 204, green 0 and blue 0 give
// 204, which is 0xCC in all three channels.
constexpr TColor Gray204 = 0xCCCCCC;

class OpenFormTest : public ComponentFixture {
protected:
    // The steps inside a run of the form: a modal one, or a modeless one
    // closed afterwards.
    void Run(bool modal, const std::vector<std::function<void(TfrmVantixDialog&)>>& steps)
    {
        // The steps are queued before Execute(), which returns only when the run is over, so the
        // last step of a modal run has to end it by a button, a key or closing the window.
        if (modal) {
            TModalDriver driver;
            for (const auto& step : steps)
                driver.Then(step);
            dialog->Execute();
            return;
        }
        dialog->Show();
        for (const auto& step : steps) {
            // The form is fetched anew for each step. If it is gone, the assertion leaves Run with
            // a failure before the null pointer is used; it does not leave the test that called
            // Run.
            ASSERT_NE(dialog->GetDialog(), nullptr);
            step(*dialog->GetDialog());
            // Lets Qt deliver what the step has posted before the next step looks at the form.
            QApplication::processEvents();
        }
        EndRun();
    }
};

// SetVisiblePages on an open form that hides the shown page, or shows one
// where none was: the sheet that comes up holds the current colour.
struct TPageSetCase {
    std::string Name;
    TDialogPage Active;
    TDialogPages Before;
    TDialogPages After;
};

// The bool is true for a modal run and false for a modeless one, here and in the other suites that
// combine their cases with testing::Bool().
class PageSetTest : public OpenFormTest,
                    public testing::WithParamInterface<std::tuple<TPageSetCase, bool>> {};

TEST_P(PageSetTest, TheSheetThatComesUpHoldsTheCurrentColour)
{
    const auto& [c, modal] = GetParam();
    dialog->SetVisiblePages(c.Before);
    dialog->SetActivePage(c.Active);
    dialog->SetColor(Red204);
    // Filled in by the second step, which knows the page that came up, and read again after Run.
    // The steps hold it by reference, which works because Run finishes them before it returns.
    TColor expected = 0;
    Run(modal, {
                   [&](TfrmVantixDialog&) { dialog->SetVisiblePages(c.After); },
                   [&](TfrmVantixDialog& form) {
                       const std::optional<TDialogPage> shown = form.ShownPage();
                       ASSERT_TRUE(shown.has_value());
                       // The colour turns gray in two ways: the sheet that came up is the Gray
                       // page, or the run began on a visible Gray page and had already converted
                       // the colour before that page was hidden. In the second case another page
                       // shows Gray204, since the lost red does not come back.
                       const bool gray = *shown == pageGray ||
                                         (c.Before.Contains(pageGray) && c.Active == pageGray);
                       expected = gray ? Gray204 : Red204;
                       EXPECT_EQ(Control<TPanel>(form, "pnlColor").Color(), expected);
                       Click(Control<TButton>(form, "btnOk"));  // OK, or Apply
                   },
               });
    // Both ways of ending hand the colour to the component: OK in the modal run, Apply in the
    // modeless one.
    EXPECT_EQ(dialog->Color(), expected);
}

std::vector<TPageSetCase> PageSetCases()
{
    std::vector<TPageSetCase> cases;
    // Each page gives two cases. One starts with every page visible and hides the active one, so a
    // different sheet must come up; the other starts with an empty set whose active page is
    // hidden, then makes just that page visible.
    for (TDialogPage page : AllPages) {
        TDialogPages others = TDialogPages::All();
        others.Exclude(page);
        cases.push_back({"hide_" + NameOf(page), page, TDialogPages::All(), others});
        cases.push_back({"show_" + NameOf(page) + "_where_none_was", page, {}, {page}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, PageSetTest,
                         testing::Combine(testing::ValuesIn(PageSetCases()), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TPageSetCase, bool>>& p) {
                             return std::get<0>(p.param).Name +
                                    (std::get<1>(p.param) ? "_ok" : "_apply");
                         });

// The Info page describes the swatch whichever road set the colour.
struct TRoad {
    const char* Name;
    // Makes the colour current; cells 1 and 2 hold blue and gray.
    std::function<void(TVantixDialog&, TfrmVantixDialog&, TColor)> Set;
};

class InfoRoadTest : public OpenFormTest,
                     public testing::WithParamInterface<std::tuple<TRoad, bool>> {};

TEST_P(InfoRoadTest, TheLinesAndTheGrayRowFollowTheColourAtOnce)
{
    const auto& [road, modal] = GetParam();
    constexpr TColor Blue = 0xFF0000;
    constexpr TColor Gray = 0x808080;
    dialog->SetVisiblePages({pageRGB, pageInfo});
    dialog->SetActivePage(pageInfo);
    // Starts on red, a third colour, so the first step's blue is a real change and not a value
    // already shown.
    dialog->SetColor(0x0000FF);
    dialog->SetUserColor(1, Blue);
    dialog->SetUserColor(2, Gray);
    // The title, the swatch button and the value of the gray row must show and hide together, so
    // one flag serves all three.
    const auto expect = [](const TfrmVantixDialog& form, const std::string& rgb,
                           const std::string& hsb, bool gray) {
        EXPECT_EQ(Control<TLabel>(form, "lblRGBValue").Caption(), rgb);
        EXPECT_EQ(Control<TLabel>(form, "lblHSBValue").Caption(), hsb);
        for (const char* name : {"sbtGray", "lblGrayTitle", "lblGrayValue"})
            EXPECT_EQ(Control<TControl>(form, name).Visible(), gray) << name;
    };
    Run(modal, {
                   [&](TfrmVantixDialog& form) {
                       // The labels are read in the same step, straight after the road returns, so
                       // a page that caught up only in a later step would fail.
                       road.Set(*dialog, form, Blue);
                       expect(form, "Red=0, Green=0, Blue=255",
                              "Hue=240, Saturation=100, Brightness=100", false);
                   },
                   [&](TfrmVantixDialog& form) {
                       road.Set(*dialog, form, Gray);
                       // 128 of 255 is 50.2 percent, shown as 50. The gray row counts brightness
                       // from 0 to 255 instead, hence its 128.
                       expect(form, "Red=128, Green=128, Blue=128",
                              "Hue=0, Saturation=0, Brightness=50", true);
                       EXPECT_EQ(Control<TLabel>(form, "lblGrayValue").Caption(), "Brightness=128");
                   },
                   [&](TfrmVantixDialog& form) {
                       // Back to blue, so the gray row is also seen to hide after it has been
                       // shown.
                       road.Set(*dialog, form, Blue);
                       expect(form, "Red=0, Green=0, Blue=255",
                              "Hue=240, Saturation=100, Brightness=100", false);
                       Click(Control<TButton>(form, "btnCancel"));
                   },
               });
}

// The first three roads go through the component, the last two through the open form. The cell
// click cannot take a colour, so it maps blue to cell 1 and anything else to cell 2; it works only
// for the two colours the test puts there.
const TRoad Roads[] = {
    {"SetColor", [](TVantixDialog& d, TfrmVantixDialog&, TColor c) { d.SetColor(c); }},
    {"SetRGBColor", [](TVantixDialog& d, TfrmVantixDialog&,
                       TColor c) { d.SetRGBColor(Colors::RGBToRGBColor(Colors::ColorToRGB(c))); }},
    {"SetHTMLColor",
     [](TVantixDialog& d, TfrmVantixDialog&, TColor c) { d.SetHTMLColor(Colors::ColorToHTML(c)); }},
    {"SetResultColor", [](TVantixDialog&, TfrmVantixDialog& f, TColor c) { f.SetResultColor(c); }},
    {"cell_click",
     [](TVantixDialog&, TfrmVantixDialog& f, TColor c) { Click(Cell(f, c == 0xFF0000 ? 1 : 2)); }},
};

INSTANTIATE_TEST_SUITE_P(Roads, InfoRoadTest,
                         testing::Combine(testing::ValuesIn(Roads), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TRoad, bool>>& p) {
                             return std::string(std::get<0>(p.param).Name) +
                                    (std::get<1>(p.param) ? "_modal" : "_modeless");
                         });

// A cancelled run leaves the component exactly as it was: the colour with
// its flag byte, the reference colour and the user colours.
struct TCancel {
    const char* Name;
    // Part of the case and not combined with testing::Bool(), because each way of ending is listed
    // for one kind of run.
    bool Modal;
    std::function<void(TfrmVantixDialog&)> End;
};

class CancelTest : public OpenFormTest,
                   public testing::WithParamInterface<std::tuple<TDialogPage, TCancel, TColor>> {};

TEST_P(CancelTest, LeavesTheComponentAsItWas)
{
    const auto& [page, cancel, color] = GetParam();
    // A value with the top bit set names a system colour and is negative as a TColor. If the run
    // stored the resolved RGB value instead, the flag byte would be gone and the comparison below
    // would fail.
    constexpr auto Reference = static_cast<TColor>(0x80000005);
    constexpr auto UserColour = static_cast<TColor>(0x80000010);
    dialog->SetVisiblePages(TDialogPages::All());
    dialog->SetActivePage(page);
    dialog->SetColor(color);
    dialog->SetReferenceColor(Reference);
    dialog->SetUserColor(3, UserColour);
    Run(cancel.Modal, {cancel.End});
    // Most telling on the Gray page, which turns 0x0000CC into 0xCCCCCC during the run: the value
    // from before has to come back, not the one last shown.
    EXPECT_EQ(dialog->Color(), color);
    EXPECT_EQ(dialog->ReferenceColor(), Reference);
    EXPECT_EQ(dialog->GetUserColor(3), UserColour);
    // Cell 4 is not set by the test, so it must still hold its default: a run may not write to the
    // cells next to the one in use either.
    EXPECT_EQ(dialog->GetUserColor(4), clSilver);
}

const TCancel Cancels[] = {
    {"cancel", true, [](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnCancel")); }},
    {"escape", true, [](TfrmVantixDialog& f) { PressKey(f, Qt::Key_Escape); }},
    {"window_close", true, [](TfrmVantixDialog& f) { CloseWindow(f); }},
    {"modeless_close", false, [](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnCancel")); }},
};

INSTANTIATE_TEST_SUITE_P(
    Runs, CancelTest,
    testing::Combine(testing::ValuesIn(AllPages), testing::ValuesIn(Cancels),
                     // ordinary, rounded by the HSB page, a system colour
                     testing::Values(TColor{0x0000CC}, TColor{0x3264C8},
                                     static_cast<TColor>(0x8000000F))),
    [](const testing::TestParamInfo<std::tuple<TDialogPage, TCancel, TColor>>& p) {
        const TColor color = std::get<2>(p.param);
        // System colours are told apart by their sign, since the flag in the top bit makes them
        // negative; 0x8000000F is one. The test names then differ for each of the three colours.
        return NameOf(std::get<0>(p.param)) + "_" + std::get<1>(p.param).Name + "_" +
               (color < 0           ? "system"
                : color == 0x3264C8 ? "rounded"
                                    : "ordinary");
    });

// Keyboard page switching visits the visible pages only, in tab order,
// round the end, and every page it shows holds the current colour.
struct TKeyCase {
    const char* Name;
    TDialogPages Pages;
    TDialogPage Start;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    // Needs one entry for each key, and at least one in all: the test indexes it by the key's
    // number and takes back() as the final page.
    std::vector<TDialogPage> Shown;  // after each key
};

class KeyboardPagingTest : public OpenFormTest,
                           public testing::WithParamInterface<std::tuple<TKeyCase, bool>> {};

// The key goes where the user's typing goes: to the focused control.
void PressOnFocus(const TfrmVantixDialog& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Keys reach an active window only, and only there do shortcuts work.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    // Asked again for every key, because switching pages can move the focus to another control.
    QWidget* focus = WidgetOf(form)->focusWidget();
    // Leaves only this helper. The caller's checks still run, and fail if the page has not moved.
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

TEST_P(KeyboardPagingTest, VisitsTheVisiblePagesAndCarriesTheColour)
{
    const auto& [c, modal] = GetParam();
    dialog->SetVisiblePages(c.Pages);
    dialog->SetActivePage(c.Start);
    dialog->SetColor(Red204);
    // Shared by all the steps through a reference, so a change made at one key holds for the keys
    // after it.
    TColor expected = c.Start == pageGray ? Gray204 : Red204;
    std::vector<std::function<void(TfrmVantixDialog&)>> steps;
    for (size_t i = 0; i < c.Keys.size(); ++i) {
        // The index is copied because the loop is over when the steps run; the rest is captured by
        // reference and lives until Run returns.
        steps.push_back([&, i](TfrmVantixDialog& form) {
            SCOPED_TRACE(i);
            PressOnFocus(form, c.Keys[i].first, c.Keys[i].second);
            const TDialogPage want = c.Shown[i];
            EXPECT_EQ(form.ShownPage(), want);
            // ShownPage() is the form's own answer. This compares it with the sheet that the Qt
            // stack really has in front.
            EXPECT_EQ(
                PlatformTest::StackOf(Control<TPageControl>(form, "pgcSystems")).currentWidget(),
                WidgetOf(Sheet(form, want)));
            // Passing the Gray page is final. In page_down_and_up the colour is red on the HSB
            // page, gray on the Gray page, and still gray on the Windows page after it.
            if (want == pageGray)
                expected = Gray204;
            EXPECT_EQ(form.GetResultColor(), expected);
            // The component follows the open form at each key, before btnOk is clicked.
            EXPECT_EQ(dialog->Color(), expected);
        });
    }
    steps.push_back([](TfrmVantixDialog& form) { Click(Control<TButton>(form, "btnOk")); });
    Run(modal, steps);
    EXPECT_EQ(dialog->Color(), expected);
    // The page reached by keyboard becomes the component's active page, not the one the run
    // started on.
    EXPECT_EQ(dialog->ActivePage(), c.Shown.back());
}

constexpr auto Ctrl = Qt::ControlModifier;
// Qt reports Shift+Tab as Key_Backtab, so the backward cases send that key together with both
// modifiers.
const auto CtrlShift = Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);

std::vector<TKeyCase> KeyCases()
{
    // Ctrl+Tab goes round: three presses from RGB give CMYK, Info and RGB again. The arrows do
    // not: the third Right stays on Info, so the Left after it leads to CMYK. A case that mixed
    // the two up would be one page off at its last key.
    return {
        {"tab_forward_round_the_end",
         {pageRGB, pageCMYK, pageInfo},
         pageRGB,
         {{Qt::Key_Tab, Ctrl}, {Qt::Key_Tab, Ctrl}, {Qt::Key_Tab, Ctrl}},
         {pageCMYK, pageInfo, pageRGB}},
        {"shift_tab_back_round_the_start",
         {pageRGB, pageCMYK, pageInfo},
         pageRGB,
         {{Qt::Key_Backtab, CtrlShift}, {Qt::Key_Backtab, CtrlShift}},
         {pageInfo, pageCMYK}},
        {"page_down_and_up",
         {pageVGA, pageHSB, pageGray, pageWindows},
         pageVGA,
         {{Qt::Key_PageDown, Ctrl},
          {Qt::Key_PageDown, Ctrl},
          {Qt::Key_PageDown, Ctrl},
          {Qt::Key_PageUp, Ctrl}},
         {pageHSB, pageGray, pageWindows, pageGray}},
        {"every_page_from_the_last",
         TDialogPages::All(),
         pageInfo,
         {{Qt::Key_Tab, Ctrl}, {Qt::Key_Tab, Ctrl}},
         {pageVGA, pageInternet}},
        {"a_single_page_stays", {pageCMY}, pageCMY, {{Qt::Key_Tab, Ctrl}}, {pageCMY}},
        // The tab bar has the focus when the form opens; its arrow keys stop
        // at the ends.
        {"arrows_on_the_tab_bar",
         {pageRGB, pageCMYK, pageInfo},
         pageRGB,
         {{Qt::Key_Right, Qt::NoModifier},
          {Qt::Key_Right, Qt::NoModifier},
          {Qt::Key_Right, Qt::NoModifier},
          {Qt::Key_Left, Qt::NoModifier}},
         {pageCMYK, pageInfo, pageInfo, pageCMYK}},
    };
}

// Every key case runs modal and modeless, since the two kinds of run could handle shortcuts
// differently.
INSTANTIATE_TEST_SUITE_P(Sets, KeyboardPagingTest,
                         testing::Combine(testing::ValuesIn(KeyCases()), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TKeyCase, bool>>& p) {
                             return std::string(std::get<0>(p.param).Name) +
                                    (std::get<1>(p.param) ? "_modal" : "_modeless");
                         });

}  // namespace
}  // namespace ComponentTest
