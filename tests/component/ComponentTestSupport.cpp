/*
 * Provides the shared tools of the component tests: it logs the component's events, acts on the
 * dialog while a modal call blocks the test, and checks settings and leftover forms. Steps are
 * queued before the blocking call; zero-delay timers then run them from inside its event loop,
 * once the form can be found among the application's forms. Input goes through Qt Test to the real
 * widgets, while named lookups reach the controls. The fixture counts forms before and after a
 * test, and turns the event loop before each count so that deferred deletions are finished.
 */
#include "ComponentTestSupport.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"

namespace ComponentTest {

using namespace Platform;
using PlatformTest::Drag;
using PlatformTest::WidgetOf;

// Shows the colour as eight hex digits in failure messages, so 0x3264C8 in an OnApply event reads
// OnApply(003264C8).
void PrintTo(const TEvent& event, std::ostream* os)
{
    char color[16];
    std::snprintf(color, sizeof color, "%08X", static_cast<unsigned>(event.Color));
    *os << event.Name << "(" << color << ")";
}

// Replaces the handlers the component had. The new ones hold this recorder's address, so it must
// stay in place while a run can fire them.
TEventRecorder::TEventRecorder(TVantixDialog& dialog) : FDialog(dialog)
{
    dialog.OnShow = Log("OnShow");
    dialog.OnClose = Log("OnClose");
    dialog.OnApply = Log("OnApply");
}

// The handler reads Color as the event fires, which lets a test tell a value before the restore
// from one after it. The name pointer is kept as it is, so it must stay valid as a string literal
// does.
TNotifyEvent TEventRecorder::Log(const char* name)
{
    return [this, name](TObject* sender) {
        EXPECT_EQ(sender, &FDialog) << name;
        Events.push_back({name, FDialog.Color()});
        if (During)
            During(name);
    };
}

std::vector<std::string> TEventRecorder::Names() const
{
    std::vector<std::string> names;
    for (const TEvent& e : Events)
        names.push_back(e.Name);
    return names;
}

// Swapping leaves Events empty, so the next call returns just what was logged in between; Names
// leaves the log alone.
TEvents TEventRecorder::Take()
{
    TEvents events;
    events.swap(Events);
    return events;
}

TfrmVantixDialog* ModalDialogForm()
{
    for (TForm* form : Application().Forms()) {
        auto* dialogForm = dynamic_cast<TfrmVantixDialog*>(form);
        // During OnShow the form exists but is neither modal nor visible, so it isn't found yet.
        // One already being destroyed is passed over too.
        if (dialogForm && dialogForm->Modal() && WidgetOf(*dialogForm)->isVisible() &&
            !dialogForm->Destroying())
            return dialogForm;
    }
    return nullptr;
}

// FContext owns the watchdog and is the context of the queued polls. Declared last, it is
// destroyed first, so no poll can reach a driver whose steps are gone.
TModalDriver::TModalDriver() : FContext(std::make_unique<QObject>())
{
    auto* watchdog = new QTimer(FContext.get());
    // Milliseconds, counted from the driver's construction rather than from the start of the run.
    // The timer repeats, and does nothing while no modal form is found.
    watchdog->setInterval(20000);
    QObject::connect(watchdog, &QTimer::timeout, [] {
        if (TfrmVantixDialog* form = ModalDialogForm()) {
            ADD_FAILURE() << "the modal run was still going: cancelled";
            form->SetModalResult(mrCancel);
        }
    });
    watchdog->start();
}

TModalDriver::~TModalDriver()
{
    // A driver without steps passes with 0 == 0. RunStep moves FNext to the end after a failure,
    // so skipped steps aren't reported a second time.
    EXPECT_EQ(FNext, static_cast<int>(FSteps.size())) << "steps of the modal run that never ran";
}

TModalDriver& TModalDriver::Then(std::function<void(TfrmVantixDialog&)> step)
{
    FSteps.push_back(std::move(step));
    // Keeps a single poll pending however many steps are chained. The poll waits for an event
    // loop, so nothing runs before the blocking call starts one.
    if (!FPolling) {
        FPolling = true;
        QTimer::singleShot(0, FContext.get(), [this] { Poll(); });
    }
    return *this;
}

void TModalDriver::RunStep(TfrmVantixDialog& form)
{
    try {
        // FNext moves on before the step runs, so the message below counts from one: if the first
        // step raises, it says step 1.
        FSteps[static_cast<size_t>(FNext++)](form);
    } catch (const std::exception& e) {
        // Nothing may pass through Qt's event loop, which would abort.
        ADD_FAILURE() << "step " << FNext << " of the modal run raised: " << e.what();
        FNext = static_cast<int>(FSteps.size());
        // Looked up again, because the failed step may have closed or deleted the form it was
        // given.
        if (TfrmVantixDialog* open = ModalDialogForm())
            open->SetModalResult(mrCancel);
    }
}

void TModalDriver::Poll()
{
    if (FNext < static_cast<int>(FSteps.size())) {
        if (TfrmVantixDialog* form = ModalDialogForm())
            RunStep(*form);
    }
    // Tested again because RunStep moves FNext. While steps remain, the next poll is queued, also
    // when no form was found; otherwise polling stops until Then starts it again.
    if (FNext < static_cast<int>(FSteps.size())) {
        QTimer::singleShot(0, FContext.get(), [this] { Poll(); });
    } else {
        FPolling = false;
    }
}

void Click(const TControl& control)
{
    QTest::mouseClick(PlatformTest::HostOf(control), Qt::LeftButton, {},
                      PlatformTest::AreaIn(control).center());
}

void PressKey(const TForm& form, Qt::Key key) { QTest::keyClick(WidgetOf(form), key); }

void CloseWindow(const TForm& form) { WidgetOf(form)->close(); }

void ClickTab(const TfrmVantixDialog& form, TDialogPage page)
{
    const auto& pages = Control<TPageControl>(form, "pgcSystems");
    QTabBar& bar = PlatformTest::TabBarOf(pages);
    // The sheet's position in the widget stack serves as its tab index, so the two must stay in
    // step. A hidden or missing tab raises instead of being clicked.
    const int index = PlatformTest::StackOf(pages).indexOf(WidgetOf(Sheet(form, page)));
    if (index < 0 || !bar.isTabVisible(index))
        throw std::runtime_error("the tab is not shown");
    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
}

TPanel& Cell(const TfrmVantixDialog& form, int n)
{
    return Control<TPanel>(form, "pnl" + std::to_string(n));
}

void ChangeEverything(TfrmVantixDialog& form)
{
    TPanel& color = Control<TPanel>(form, "pnlColor");
    ClickTab(form, TDialogPage::pageHSB);
    Click(Cell(form, 5));
    // Must come before the click on cell 6, which replaces the red in pnlColor with blue.
    Drag(color, Control<TPanel>(form, "pnlReferenceColor"));
    Click(Cell(form, 6));
    Drag(color, Cell(form, 9));
    EXPECT_EQ(Control<TPageControl>(form, "pgcSystems").ActivePage(),
              &Sheet(form, TDialogPage::pageHSB));
    EXPECT_EQ(color.Color(), clBlue);
    EXPECT_EQ(form.GetRefColor(), clRed);
    EXPECT_EQ(form.GetCollectedColor(9), clBlue);
}

TTabSheet& Sheet(const TfrmVantixDialog& form, TDialogPage page)
{
    static const char* const names[] = {"tshVGA",  "tshInternet", "tshHSB",     "tshRGB", "tshCMY",
                                        "tshCMYK", "tshGray",     "tshWindows", "tshInfo"};
    // Checks the number of names but not their order, which must follow the page ordinals.
    static_assert(std::size(names) == Dialog::DialogPageCount);
    return Control<TTabSheet>(form, names[Dialog::Ordinal(page)]);
}

int32_t HelpTopic(const TfrmVantixDialog& form)
{
    TButton& help = Control<TButton>(form, "btnHelp");
    std::vector<int32_t> topics;
    const std::function<void(int32_t)> before = Application().OnHelp;
    // The temporary handler refers to a local vector, so the earlier one has to be back before
    // this returns.
    Application().OnHelp = [&topics](int32_t topic) { topics.push_back(topic); };
    help.Click();
    Application().OnHelp = before;
    EXPECT_EQ(topics.size(), 1u) << "topics asked for by one Help click";
    return topics.empty() ? -1 : topics.front();
}

void ProcessEvents()
{
    for (int i = 0; i < 3; ++i) {
        // Qt's processEvents alone leaves deferred deletions waiting when no event loop is
        // running, so they are sent explicitly. Repeating lets work posted in one round finish in
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

size_t FormCount() { return Application().Forms().size(); }

void ExpectDefaults(const TVantixDialog& dialog)
{
    EXPECT_FALSE(dialog.AutoApply());
    EXPECT_FALSE(dialog.StayOnTop());
    EXPECT_EQ(dialog.VisiblePages().Bits, 0x003D);
    EXPECT_EQ(dialog.ActivePage(), TDialogPage::pageVGA);
    EXPECT_EQ(dialog.Color(), clBlack);
    EXPECT_EQ(dialog.ReferenceColor(), clWhite);
    EXPECT_TRUE(dialog.Ctl3D());
    EXPECT_FALSE(dialog.HelpButton());
    EXPECT_FALSE(dialog.AutoHelpContext());
    EXPECT_EQ(dialog.HelpContext(), 0);
    EXPECT_EQ(dialog.Caption(), "Color");
    EXPECT_FALSE(dialog.ScreenPicker());
    EXPECT_EQ(dialog.UserColorsStore(), "");
    EXPECT_EQ(dialog.ParentWindow(), 0u);
    EXPECT_FALSE(dialog.ContrastInfo());
    EXPECT_FALSE(dialog.VisionPreview());
    EXPECT_FALSE(dialog.ClipboardColors());
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(dialog.GetUserColor(n), clSilver) << n;
    EXPECT_FALSE(dialog.OnShow);
    EXPECT_FALSE(dialog.OnClose);
    EXPECT_FALSE(dialog.OnApply);
    EXPECT_EQ(dialog.GetDialog(), nullptr);
    EXPECT_EQ(dialog.GetHandle(), 0u);
}

void ComponentFixture::SetUp()
{
    // Forms still waiting for deletion from an earlier test must not enter the starting count.
    ProcessEvents();
    formsBefore = FormCount();
    dialog = std::make_unique<TVantixDialog>(nullptr);
}

void ComponentFixture::EndRun()
{
    if (TfrmVantixDialog* form = dialog->GetDialog())
        form->Close();
    ProcessEvents();
}

void ComponentFixture::TearDown()
{
    // A test may already have destroyed the component, hence the null check. The count below comes
    // last, after the component and its released form are gone.
    if (dialog && dialog->GetDialog()) {
        ADD_FAILURE() << "a run was still open at the end of the test";
        dialog->GetDialog()->Close();
    }
    dialog.reset();
    ProcessEvents();
    EXPECT_EQ(FormCount(), formsBefore) << "forms left behind";
}

void PrepareRun(TVantixDialog& dialog)
{
    // These values differ from a new component's, so a restored setting can't be mistaken for a
    // default.
    dialog.SetActivePage(TDialogPage::pageRGB);
    dialog.SetColor(Platform::clYellow);
    dialog.SetUserColor(5, Platform::clRed);
    dialog.SetUserColor(6, Platform::clBlue);
}

TEvents FillingReports() { return {{"OnApply", Platform::clRed}, {"OnApply", Platform::clYellow}}; }

TEvents HSBSwitchReports()
{
    return {{"OnApply", Platform::clBlack}, {"OnApply", Platform::clYellow}};
}

// An exception of another type isn't caught here and goes on to the caller.
void ExpectRefused(const std::function<void()>& start)
{
    try {
        start();
        ADD_FAILURE() << "a second run was started";
    } catch (const Vantix::EVantixDialogException& e) {
        EXPECT_STREQ(e.what(), "TVantixDialog is already visible.");
    }
}

}  // namespace ComponentTest
