// Where the behaviour was ours to choose: a component destroyed while its
// form is shown, a failed Show, and SetActivePage on an open form (the user
// colour indexes are in PropertiesTest). Also meant for AddressSanitizer.

#include <gtest/gtest.h>

#include <QPointer>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"

namespace ComponentTest {
namespace {

using namespace Platform;
using PlatformTest::WidgetOf;

class DecisionsTest : public ComponentFixture {
protected:
    void SetUp() override
    {
        ComponentFixture::SetUp();
        PrepareRun(*dialog);
    }
    // Counts the events without touching the component, which may be gone.
    void CountEvents()
    {
        dialog->OnShow = [this](TObject*) { fired.push_back("OnShow"); };
        dialog->OnClose = [this](TObject*) { fired.push_back("OnClose"); };
        dialog->OnApply = [this](TObject*) { fired.push_back("OnApply"); };
    }
    // Makes the handler of that event destroy the component: the last thing
    // it does, as a host's handler would.
    void DestroyIn(const std::string& event)
    {
        Platform::TNotifyEvent destroy = [this, event](TObject*) {
            fired.push_back(event);
            dialog.reset();
        };
        if (event == "OnShow")
            dialog->OnShow = destroy;
        else if (event == "OnClose")
            dialog->OnClose = destroy;
        else
            dialog->OnApply = destroy;
    }
    // The HSB page holds 0x3264C8 as 0x3263C7, which it reports while the
    // form is filled. Otherwise blue on the RGB page: one track bar moves,
    // and the colour it reports is the component's own, so nothing fires.
    void StartOnHSB(bool filling)
    {
        if (!filling) {
            dialog->SetColor(clBlue);
            return;
        }
        dialog->SetActivePage(TDialogPage::pageHSB);
        dialog->SetColor(0x3264C8);
    }
    // Makes the handler of that event destroy the component.
    void Arm(const std::string& event, bool autoApply, bool filling)
    {
        StartOnHSB(filling);
        fired.clear();
        dialog->SetAutoApply(autoApply);
        CountEvents();
        DestroyIn(event);
    }
    std::vector<std::string> fired;
};

class DecisionsDestroyTest : public DecisionsTest, public testing::WithParamInterface<bool> {
protected:
    // Outlives TearDown, so that a component it owns is never freed twice
    // when a check ends the test early.
    std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
};

TEST_P(DecisionsDestroyTest,
       DestroyingTheComponentDuringAModelessRunHidesAndReleasesItsFormSilently)
{
    const bool byOwner = GetParam();
    if (byOwner)
        dialog = std::make_unique<TVantixDialog>(owner.get());
    dialog->SetAutoApply(true);
    CountEvents();
    dialog->Show();
    TfrmVantixDialog* form = dialog->GetDialog();
    ASSERT_NE(form, nullptr);
    QPointer<QWidget> window = WidgetOf(*form);
    fired.clear();

    if (byOwner) {
        static_cast<void>(dialog.release());  // the owner frees it
        owner.reset();
    } else {
        dialog.reset();
    }
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    // What the user could still reach reports to nobody.
    form->SetResultColor(clRed);
    Control<TButton>(*form, "btnOk").Click();
    Control<TButton>(*form, "btnCancel").Click();
    EXPECT_TRUE(fired.empty());
    ProcessEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(FormCount(), formsBefore);
    EXPECT_TRUE(fired.empty());
}

INSTANTIATE_TEST_SUITE_P(Owners, DecisionsDestroyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "freed_by_its_owner" : "deleted");
                         });

struct TModalDestroyCase {
    const char* Name;
    const char* Event;
    bool AutoApply;  // so that OnApply fires for a colour change
    bool Filling;    // the page changes the colour while the form is filled
    std::vector<std::string> Fired;
};

class DecisionsModalTest : public DecisionsTest,
                           public testing::WithParamInterface<TModalDestroyCase> {};

TEST_P(DecisionsModalTest, AHandlerMayDestroyTheComponentDuringAModalRun)
{
    const TModalDestroyCase& c = GetParam();
    Arm(c.Event, c.AutoApply, c.Filling);
    TModalDriver driver;
    if (c.Fired.size() > 1) {
        driver.Then([](TfrmVantixDialog& f) {
            Click(Cell(f, 5));
            if (f.ModalResult() == mrNone)  // not ended by the component's end
                Click(Control<TButton>(f, "btnOk"));
        });
    }
    TVantixDialog* const running = dialog.get();
    running->Execute();  // must not touch it after the handler
    EXPECT_EQ(dialog.get(), nullptr);
    EXPECT_EQ(fired, c.Fired);
    EXPECT_EQ(ModalDialogForm(), nullptr);
    ProcessEvents();
    EXPECT_EQ(FormCount(), formsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, DecisionsModalTest,
    testing::Values(
        // Before OnShow.
        TModalDestroyCase{"on_apply_while_filled", "OnApply", true, true, {"OnApply"}},
        TModalDestroyCase{"on_show", "OnShow", false, false, {"OnShow"}},
        TModalDestroyCase{"on_apply_for_a_cell", "OnApply", true, false, {"OnShow", "OnApply"}},
        TModalDestroyCase{"on_close", "OnClose", false, false, {"OnShow", "OnClose"}},
        TModalDestroyCase{
            "on_apply_at_the_end", "OnApply", false, false, {"OnShow", "OnClose", "OnApply"}}),
    [](const testing::TestParamInfo<TModalDestroyCase>& p) { return std::string(p.param.Name); });

struct TModelessDestroyCase {
    const char* Name;
    const char* Event;
    bool AutoApply;
    bool ClickCell;
    bool ClickOk;  // else Cancel
    std::vector<std::string> Fired;
    bool Filling = false;  // the page changes the colour while the form is filled
};

class DecisionsModelessTest : public DecisionsTest,
                              public testing::WithParamInterface<TModelessDestroyCase> {};

TEST_P(DecisionsModelessTest, AHandlerMayDestroyTheComponentDuringAModelessRun)
{
    const TModelessDestroyCase& c = GetParam();
    Arm(c.Event, c.AutoApply, c.Filling);
    TVantixDialog* const running = dialog.get();
    running->Show();
    TfrmVantixDialog* form = nullptr;
    for (TForm* f : Application().Forms()) {
        if (auto* d = dynamic_cast<TfrmVantixDialog*>(f); d && !d->Destroying())
            form = d;
    }
    ASSERT_NE(form, nullptr);
    QPointer<QWidget> window = WidgetOf(*form);
    if (dialog && c.ClickCell)
        Click(Cell(*form, 5));
    if (dialog)
        Click(Control<TButton>(*form, c.ClickOk ? "btnOk" : "btnCancel"));
    EXPECT_EQ(dialog.get(), nullptr);
    EXPECT_EQ(fired, c.Fired);
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    ProcessEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(FormCount(), formsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, DecisionsModelessTest,
    testing::Values(
        // Before OnShow.
        TModelessDestroyCase{
            "on_apply_while_filled", "OnApply", true, false, false, {"OnApply"}, true},
        TModelessDestroyCase{"on_show", "OnShow", false, false, false, {"OnShow"}},
        TModelessDestroyCase{
            "on_apply_for_a_colour_change", "OnApply", true, true, false, {"OnShow", "OnApply"}},
        TModelessDestroyCase{
            "on_apply_by_apply", "OnApply", false, false, true, {"OnShow", "OnApply"}},
        TModelessDestroyCase{
            "on_apply_by_ok_before_the_close", "OnApply", true, false, true, {"OnShow", "OnApply"}},
        TModelessDestroyCase{
            "on_close_by_close", "OnClose", false, false, false, {"OnShow", "OnClose"}},
        TModelessDestroyCase{
            "on_close_by_ok", "OnClose", true, false, true, {"OnShow", "OnApply", "OnClose"}},
        TModelessDestroyCase{"on_close_by_cancel_before_the_restore",
                             "OnClose",
                             true,
                             false,
                             false,
                             {"OnShow", "OnClose"}}),
    [](const testing::TestParamInfo<TModelessDestroyCase>& p) {
        return std::string(p.param.Name);
    });

TEST_F(DecisionsTest, AnExceptionFromOnShowLeavesAModelessComponentIdle)
{
    dialog->OnShow = [](TObject*) { throw std::runtime_error("from OnShow"); };
    EXPECT_THROW(dialog->Show(), std::runtime_error);
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    EXPECT_EQ(dialog->GetHandle(), 0u);
    EXPECT_EQ(FormCount(), formsBefore);

    dialog->OnShow = nullptr;
    dialog->Show();
    ASSERT_NE(dialog->GetDialog(), nullptr);
    EXPECT_TRUE(WidgetOf(*dialog->GetDialog())->isVisible());
    Click(Control<TButton>(*dialog->GetDialog(), "btnCancel"));
    EXPECT_EQ(dialog->GetDialog(), nullptr);
    // Execute works as well.
    TModalDriver driver;
    driver.Then([](TfrmVantixDialog& f) { Click(Control<TButton>(f, "btnOk")); });
    EXPECT_TRUE(dialog->Execute());
}

struct TActivePageCase {
    const char* Name;
    TColor Given;
    TDialogPage To;
    TColor Current;  // the new page's version of Given
};

class DecisionsActivePageTest
    : public ComponentFixture,
      public testing::WithParamInterface<std::tuple<TActivePageCase, bool>> {};

TEST_P(DecisionsActivePageTest, SetActivePageOnAnOpenFormShowsTheCurrentColourOnTheNewPage)
{
    const TActivePageCase& c = std::get<0>(GetParam());
    const bool modal = std::get<1>(GetParam());
    dialog->SetVisiblePages(TDialogPages::All());
    dialog->SetActivePage(TDialogPage::pageRGB);
    dialog->SetColor(c.Given);
    const auto switchPage = [&](TfrmVantixDialog& form) {
        dialog->SetActivePage(c.To);
        ASSERT_EQ(&Sheet(form, c.To), Control<TPageControl>(form, "pgcSystems").ActivePage());
        EXPECT_EQ(Control<TPanel>(form, "pnlColor").Color(), c.Current);
        EXPECT_EQ(dialog->Color(), c.Current);  // reported by the form
        EXPECT_EQ(form.GetResultColor(), c.Current);
        Click(Control<TButton>(form, "btnOk"));
    };
    if (modal) {
        TModalDriver driver;
        driver.Then(switchPage);
        EXPECT_TRUE(dialog->Execute());
    } else {
        dialog->Show();
        ASSERT_NE(dialog->GetDialog(), nullptr);
        switchPage(*dialog->GetDialog());  // Apply
        EndRun();
    }
    EXPECT_EQ(dialog->Color(), c.Current);
    EXPECT_EQ(dialog->ActivePage(), c.To);
}

std::vector<TActivePageCase> ActivePageCases()
{
    using enum TDialogPage;
    return {
        // Without the refresh the VGA page would still mark black, the HSB,
        // CMYK and Gray pages would show the black of the form's creation.
        {"vga_no_panel_near", 0x3264C8, pageVGA, 0x3264C8},  // the colour itself
        {"vga_near_maroon", 0x000081, pageVGA, clMaroon},    // within 1 of maroon
        {"hsb", 0x3264C8, pageHSB, 0x3263C7},
        {"cmyk", 0x3264C8, pageCMYK, 0x3063C7},
        {"gray", 0x3264C8, pageGray, 0xC8C8C8},
        {"info", 0x3264C8, pageInfo, 0x3264C8},
    };
}

INSTANTIATE_TEST_SUITE_P(Pages, DecisionsActivePageTest,
                         testing::Combine(testing::ValuesIn(ActivePageCases()), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TActivePageCase, bool>>& p) {
                             return std::string(std::get<0>(p.param).Name) +
                                    (std::get<1>(p.param) ? "_modal" : "_modeless");
                         });

}  // namespace
}  // namespace ComponentTest
