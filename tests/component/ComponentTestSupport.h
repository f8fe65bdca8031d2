#pragma once

// Helpers of the component tests: an event recorder, a driver that acts
// inside a modal run, and Qt Test input on the real widgets of the form.

#include <gtest/gtest.h>

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "component/Vantix.h"

namespace ComponentTest {

using Colors::TColor;
using Dialog::TDialogPage;
using Dialog::TDialogPages;
using Dialog::TfrmVantixDialog;
using Vantix::TVantixDialog;

// One event of the component and its Color at the moment it fired.
struct TEvent {
    std::string Name;
    TColor Color;
    friend bool operator==(const TEvent&, const TEvent&) = default;
};
void PrintTo(const TEvent& event, std::ostream* os);
using TEvents = std::vector<TEvent>;

// Logs "OnShow", "OnClose" and "OnApply" of one component with its Color.
// During, when set, runs inside each event after it was logged.
class TEventRecorder {
public:
    explicit TEventRecorder(TVantixDialog& dialog);
    TEvents Events;
    std::function<void(const std::string& event)> During;

    std::vector<std::string> Names() const;
    TEvents Take();

private:
    Platform::TNotifyEvent Log(const char* name);
    TVantixDialog& FDialog;
};

// The component's dialog form shown modally, found among the application's
// forms, so that it is found even when its component is gone; or null.
TfrmVantixDialog* ModalDialogForm();

// Steps run inside a modal run, one per turn of the event loop, the first
// once a dialog form is shown modally. A step that raises fails the test
// and ends the run with Cancel, skipping the steps after it. A watchdog ends
// a run that is still going after 20 seconds with Cancel and fails the test;
// the destructor fails the test for steps that never ran.
class TModalDriver {
public:
    TModalDriver();
    ~TModalDriver();
    TModalDriver(const TModalDriver&) = delete;
    TModalDriver& operator=(const TModalDriver&) = delete;

    TModalDriver& Then(std::function<void(TfrmVantixDialog& form)> step);

private:
    void Poll();
    void RunStep(TfrmVantixDialog& form);
    std::vector<std::function<void(TfrmVantixDialog&)>> FSteps;
    int FNext = 0;
    bool FPolling = false;
    std::unique_ptr<QObject> FContext;
};

// The form's control of that name, reached as the description names it;
// raises when there is none or it is not a C.
template <class C>
C& Control(const TfrmVantixDialog& form, const std::string& name)
{
    Platform::TComponent* component = form.FindComponent(name);
    if (!component)
        throw std::runtime_error("the form has no control " + name);
    auto* control = dynamic_cast<C*>(component);
    if (!control)
        throw std::runtime_error(name + " is a " + component->ClassName() +
                                 ", not the class asked for");
    return *control;
}

// The topic the application is asked for when the Help button runs its
// OnClick (TButton::Click, so also while the button is hidden); fails the
// test unless exactly one topic is asked for.
int32_t HelpTopic(const TfrmVantixDialog& form);

// Input on the real widgets.
void Click(const Platform::TControl& control);
void PressKey(const Platform::TForm& form, Qt::Key key);
// The window's own close command (QWidget::close, as the title bar's).
void CloseWindow(const Platform::TForm& form);
// Switches pages as the user does, by clicking the tab.
void ClickTab(const TfrmVantixDialog& form, TDialogPage page);
Platform::TPanel& Cell(const TfrmVantixDialog& form, int n);
Platform::TTabSheet& Sheet(const TfrmVantixDialog& form, TDialogPage page);

// What a user does in a run that starts on another page than HSB with red
// in cell 5 and blue in cell 6: to the HSB page, red from cell 5, red onto
// the reference swatch, blue from cell 6, blue into cell 9. Every colour is
// one that the HSB page shows exactly.
void ChangeEverything(TfrmVantixDialog& form);

// Lets released forms go: posted calls and deferred deletes.
void ProcessEvents();
size_t FormCount();

// Every setting of a new component.
void ExpectDefaults(const TVantixDialog& dialog);

// The start of most runs: yellow on the RGB page, cells 5 and 6 red and
// blue, the others silver.
void PrepareRun(TVantixDialog& dialog);
// What AutoApply reports while that yellow is shown on the RGB page, whose
// track bars report one at a time: red, then yellow.
TEvents FillingReports();
// What it reports when ChangeEverything switches to the HSB page with
// yellow: the hue alone is black, then brightness makes it yellow.
TEvents HSBSwitchReports();

// Calls start and expects the refusal of a second run.
void ExpectRefused(const std::function<void()>& start);

// A heap-allocated component, so that a test may destroy it at any time; at
// the end any run still open is closed and the test fails when a form is
// left behind.
class ComponentFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Closes a modeless run that is still open and lets its form go.
    void EndRun();
    std::unique_ptr<TVantixDialog> dialog;
    size_t formsBefore = 0;
};

}  // namespace ComponentTest
