// One step of a drag on the channel pages against the same step in
// QColorDialog, offscreen: from the change to every control and bar painted
// and shown.
//
// - a hue step on the HSB page (trbHue) against the hue spin box;
// - a red step on the RGB page (trbRed) against the red spin box;
// - a press on the hue bar against a press on Qt's hue and saturation
//   field.
//
// Each step alternates between two neighbouring values, so that every step
// changes the colour, and ends when the posted paints are done. Two steps
// before the loop keep what a new dialog does once (the first press moves
// the focus) out of the figures. The Measured functions are what callgrind
// counts (bench/channel_instructions.sh).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <memory>
#include <string>

#include "BenchMain.h"
#include "component/Vantix.h"
#include "dialog/DialogForm.h"
#include "platform/Application.h"
#include "platform/ControlImpl.h"
#include "platform/PaintBox.h"
#include "platform/TrackBar.h"

namespace {

using Dialog::TDialogPage;

// Offscreen, so that the figures do not depend on a display server; set
// before the application object is made.
const bool Offscreen = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// The colour both dialogs start from: red 0x30, green 0x80, blue 0xC0.
constexpr Colors::TColor StartColor = 0x00C08030;
const QColor StartQColor(0x30, 0x80, 0xC0);

// Runs the paints and whatever else the step posted.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void Click(QWidget* widget, QPoint at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Our dialog, shown modeless on one page.
class TOurDialog {
public:
    explicit TOurDialog(TDialogPage page) : FDialog(nullptr)
    {
        FDialog.SetVisiblePages(Dialog::TDialogPages::All());
        FDialog.SetActivePage(page);
        FDialog.SetColor(StartColor);
        FDialog.Show();
        Settle();
    }
    ~TOurDialog() { Settle(); }
    template <class C>
    C& Control(const char* name) const
    {
        return *dynamic_cast<C*>(FDialog.GetDialog()->FindComponent(name));
    }
    bool Ready() const { return FDialog.GetDialog() != nullptr; }

private:
    Vantix::TVantixDialog FDialog;
};

// Qt's own widget dialog.
class TQtDialog {
public:
    TQtDialog()
    {
        FDialog.setOption(QColorDialog::DontUseNativeDialog);
        FDialog.setCurrentColor(StartQColor);
        FDialog.show();
        Settle();
    }
    // The spin box whose label reads this text.
    QSpinBox* SpinBox(const QString& label)
    {
        for (QLabel* l : FDialog.findChildren<QLabel*>()) {
            if (l->text() == label)
                return qobject_cast<QSpinBox*>(l->buddy());
        }
        return nullptr;
    }
    // The hue and saturation field.
    QWidget* Picker()
    {
        for (QWidget* w : FDialog.findChildren<QWidget*>()) {
            if (QString(w->metaObject()->className()).endsWith("QColorPicker"))
                return w;
        }
        return nullptr;
    }

private:
    QColorDialog FDialog;
};

// A step, and the same step as the timed loops make it: what callgrind
// counts. The steps before a loop use the first, so that they stay out.
void OursStepTo(Platform::TTrackBar& bar, int position)
{
    bar.SetPosition(position);
    Settle();
}

void QtStepTo(QSpinBox& box, int value)
{
    box.setValue(value);
    Settle();
}

void OursPressAt(QWidget& bar, int x)
{
    Click(&bar, QPoint(x, 6));
    Settle();
}

void QtPressAt(QWidget& picker, int x)
{
    Click(&picker, QPoint(x, 60));
    Settle();
}

[[gnu::noinline]] void MeasuredOursStep(Platform::TTrackBar& bar, int position)
{
    OursStepTo(bar, position);
}

[[gnu::noinline]] void MeasuredQtStep(QSpinBox& box, int value) { QtStepTo(box, value); }

[[gnu::noinline]] void MeasuredOursPress(QWidget& bar, int x) { OursPressAt(bar, x); }

[[gnu::noinline]] void MeasuredQtPress(QWidget& picker, int x) { QtPressAt(picker, x); }

void OursStep(benchmark::State& state, TDialogPage page, const char* bar, int from)
{
    Platform::Application();
    const TOurDialog dialog(page);
    if (!dialog.Ready())
        return state.SkipWithError("no dialog");
    auto& track = dialog.Control<Platform::TTrackBar>(bar);
    // Two steps first: what the first change of a new dialog does once
    // stays out.
    OursStepTo(track, from + 1);
    OursStepTo(track, from);
    int step = 0;
    for (auto _ : state)
        MeasuredOursStep(track, from + (++step & 1));
    state.SetItemsProcessed(state.iterations());
}

void QtStep(benchmark::State& state, const char* label, int from)
{
    Platform::Application();
    TQtDialog dialog;
    QSpinBox* box = dialog.SpinBox(QColorDialog::tr(label));
    if (!box)
        return state.SkipWithError("no spin box");
    QtStepTo(*box, from + 1);
    QtStepTo(*box, from);
    int step = 0;
    for (auto _ : state)
        MeasuredQtStep(*box, from + (++step & 1));
    state.SetItemsProcessed(state.iterations());
}

void OursHueStep(benchmark::State& state) { OursStep(state, TDialogPage::pageHSB, "trbHue", 200); }
void QtHueStep(benchmark::State& state) { QtStep(state, "Hu&e:", 200); }
void OursRedStep(benchmark::State& state) { OursStep(state, TDialogPage::pageRGB, "trbRed", 100); }
void QtRedStep(benchmark::State& state) { QtStep(state, "&Red:", 100); }

void OursHueBarPress(benchmark::State& state)
{
    Platform::Application();
    const TOurDialog dialog(TDialogPage::pageHSB);
    if (!dialog.Ready())
        return state.SkipWithError("no dialog");
    QWidget* bar = dialog.Control<Platform::TPaintBox>("pntHue").Impl().Widget();
    // The first press also moves the focus to the track bar; it stays out.
    OursPressAt(*bar, 101);
    OursPressAt(*bar, 100);
    int step = 0;
    for (auto _ : state)
        MeasuredOursPress(*bar, 100 + (++step & 1));
    state.SetItemsProcessed(state.iterations());
}

void QtHueBarPress(benchmark::State& state)
{
    Platform::Application();
    TQtDialog dialog;
    QWidget* picker = dialog.Picker();
    if (!picker)
        return state.SkipWithError("no hue field");
    QtPressAt(*picker, 101);
    QtPressAt(*picker, 100);
    int step = 0;
    for (auto _ : state)
        MeasuredQtPress(*picker, 100 + (++step & 1));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(OursHueStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtHueStep)->Unit(benchmark::kMicrosecond);
VANTIX_PEER(OursHueStep, QtHueStep);
BENCHMARK(OursRedStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtRedStep)->Unit(benchmark::kMicrosecond);
VANTIX_PEER(OursRedStep, QtRedStep);
BENCHMARK(OursHueBarPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtHueBarPress)->Unit(benchmark::kMicrosecond);
VANTIX_PEER(OursHueBarPress, QtHueBarPress);
