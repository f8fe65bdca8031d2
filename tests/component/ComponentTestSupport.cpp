#include "ComponentTestSupport.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/PageControl.h"
#include "platform/Panel.h"

namespace ComponentTest {

using namespace Platform;
using PlatformTest::Drag;
using PlatformTest::WidgetOf;

void PrintTo(const TEvent& event, std::ostream* os)
{
    char color[16];
    std::snprintf(color, sizeof color, "%08X", static_cast<unsigned>(event.Color));
    *os << event.Name << "(" << color << ")";
}

TEventRecorder::TEventRecorder(TVantixDialog& dialog) : FDialog(dialog)
{
    dialog.OnShow = Log("OnShow");
    dialog.OnClose = Log("OnClose");
    dialog.OnApply = Log("OnApply");
}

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
        if (dialogForm && dialogForm->Modal() && WidgetOf(*dialogForm)->isVisible() &&
            !dialogForm->Destroying())
            return dialogForm;
    }
    return nullptr;
}

TModalDriver::TModalDriver() : FContext(std::make_unique<QObject>())
{
    auto* watchdog = new QTimer(FContext.get());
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
    EXPECT_EQ(FNext, static_cast<int>(FSteps.size())) << "steps of the modal run that never ran";
}

TModalDriver& TModalDriver::Then(std::function<void(TfrmVantixDialog&)> step)
{
    FSteps.push_back(std::move(step));
    if (!FPolling) {
        FPolling = true;
        QTimer::singleShot(0, FContext.get(), [this] { Poll(); });
    }
    return *this;
}

void TModalDriver::Poll()
{
    if (FNext < static_cast<int>(FSteps.size())) {
        if (TfrmVantixDialog* form = ModalDialogForm())
            FSteps[static_cast<size_t>(FNext++)](*form);
    }
    if (FNext < static_cast<int>(FSteps.size())) {
        QTimer::singleShot(0, FContext.get(), [this] { Poll(); });
    } else {
        FPolling = false;
    }
}

void Click(const TControl& control)
{
    QWidget* widget = WidgetOf(control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void PressKey(const TForm& form, Qt::Key key) { QTest::keyClick(WidgetOf(form), key); }

void CloseWindow(const TForm& form) { WidgetOf(form)->close(); }

void ClickTab(const TfrmVantixDialog& form, TDialogPage page)
{
    auto* tabs = dynamic_cast<QTabWidget*>(WidgetOf(*form.pgcSystems));
    if (!tabs)
        throw std::runtime_error("the page control is no tab widget");
    QTabBar* bar = tabs->tabBar();
    const int index = tabs->indexOf(WidgetOf(Sheet(form, page)));
    if (index < 0 || !bar->isTabVisible(index))
        throw std::runtime_error("the tab is not shown");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

TPanel& Cell(const TfrmVantixDialog& form, int n)
{
    auto* cell = dynamic_cast<TPanel*>(form.FindComponent("pnl" + std::to_string(n)));
    if (!cell)
        throw std::runtime_error("no cell " + std::to_string(n));
    return *cell;
}

void ChangeEverything(TfrmVantixDialog& form)
{
    ClickTab(form, TDialogPage::pageHSB);
    Click(Cell(form, 5));
    Drag(*form.pnlColor, *form.pnlReferenceColor);
    Click(Cell(form, 6));
    Drag(*form.pnlColor, Cell(form, 9));
    EXPECT_EQ(form.pgcSystems->ActivePage(), form.tshHSB);
    EXPECT_EQ(form.pnlColor->Color(), clBlue);
    EXPECT_EQ(form.GetRefColor(), clRed);
    EXPECT_EQ(form.GetCollectedColor(9), clBlue);
}

TTabSheet& Sheet(const TfrmVantixDialog& form, TDialogPage page)
{
    TTabSheet* sheets[] = {form.tshVGA,  form.tshInternet, form.tshHSB,
                           form.tshRGB,  form.tshCMY,      form.tshCMYK,
                           form.tshGray, form.tshWindows,  form.tshInfo};
    return *sheets[Dialog::Ordinal(page)];
}

void ProcessEvents()
{
    for (int i = 0; i < 3; ++i) {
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
    dialog.SetActivePage(TDialogPage::pageRGB);
    dialog.SetColor(Platform::clYellow);
    dialog.SetUserColor(5, Platform::clRed);
    dialog.SetUserColor(6, Platform::clBlue);
}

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
