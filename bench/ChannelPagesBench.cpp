// One step of a drag on the channel pages against the same step in
// QColorDialog, offscreen: from the change to every control and bar painted
// and shown.
//
// - a hue step on the HSB page (trbHue) against the hue spin box;
// - a red step on the RGB page (trbRed) against the red spin box;
// - a press on the hue bar against a press on Qt's hue and saturation
//   field;
// - a preview step of the screen picker (the pointer moves while picking:
//   the screen is read at one point and the swatch repainted) against the
//   same in QColorDialog, and against our hue step. It needs a screen to
//   read: run on X11, for example
//     xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb channel_bench
//   Offscreen it reports why it cannot run.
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
#include <QPushButton>
#include <QSpinBox>
#include <QWindow>
#include <memory>
#include <string>
#include <thread>

#include "BenchMain.h"
#include "component/Vantix.h"
#include "dialog/DialogForm.h"
#include "platform/Application.h"
#include "platform/ControlImpl.h"
#include "platform/PaintBox.h"
#include "platform/SpeedButton.h"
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
    explicit TOurDialog(TDialogPage page, bool screenPicker = false) : FDialog(nullptr)
    {
        FDialog.SetScreenPicker(screenPicker);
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
    QWidget* Window() const { return FDialog.GetDialog()->Impl().Widget(); }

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
    QColorDialog& Dialog() { return FDialog; }
    // The button that starts picking from the screen.
    QPushButton* PickButton()
    {
        for (QPushButton* b : FDialog.findChildren<QPushButton*>()) {
            if (b->text() == QColorDialog::tr("&Pick Screen Color"))
                return b;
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

// A press at column x of a bar, in the widget that shows it from origin on.
void OursPressAt(QWidget& bar, QPoint origin, int x)
{
    Click(&bar, origin + QPoint(x, 6));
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

[[gnu::noinline]] void MeasuredOursPress(QWidget& bar, QPoint origin, int x)
{
    OursPressAt(bar, origin, x);
}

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
    const auto& box = dialog.Control<Platform::TPaintBox>("pntHue");
    // The bar is drawn by its panel's widget, which takes its presses.
    QWidget* bar = box.Parent()->Impl().Widget();
    const Platform::TRect client = box.Parent()->ClientRect();
    const QPoint origin(client.Left + box.Left(), client.Top + box.Top());
    // The first press also moves the focus to the track bar; it stays out.
    OursPressAt(*bar, origin, 101);
    OursPressAt(*bar, origin, 100);
    int step = 0;
    for (auto _ : state)
        MeasuredOursPress(*bar, origin, 100 + (++step & 1));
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

// Two halves of known colours on the screen, clear of the dialogs, which are
// centred: the preview alternates between them, so every step changes the
// swatch.
class TTarget {
public:
    TTarget()
    {
        FWindow.setWindowFlags(Qt::FramelessWindowHint);
        FWindow.setGeometry(20, 20, 80, 40);
        for (const auto& [x, color] :
             {std::pair{0, QColor(0xC0, 0x30, 0x30)}, std::pair{40, QColor(0x30, 0x30, 0xC0)}}) {
            auto* half = new QWidget(&FWindow);
            QPalette palette;
            palette.setColor(QPalette::Window, color);
            half->setPalette(palette);
            half->setAutoFillBackground(true);
            half->setGeometry(x, 0, 40, 40);
        }
        FWindow.show();
        WaitExposed(FWindow);
    }
    QPoint Left() const { return {30, 40}; }
    QPoint Right() const { return {70, 40}; }

    static void WaitExposed(QWidget& widget)
    {
        for (int i = 0; i < 200 && !(widget.windowHandle() && widget.windowHandle()->isExposed());
             ++i) {
            Settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Settle();
    }

private:
    QWidget FWindow;
};

// The pointer moved to a screen position while the window holds the grab.
void MoveTo(QWidget& window, QPoint global)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(window.mapFromGlobal(global)), QPointF(global),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    Settle();
}

[[gnu::noinline]] void MeasuredOursPreview(QWidget& window, QPoint global)
{
    MoveTo(window, global);
}

[[gnu::noinline]] void MeasuredQtPreview(QWidget& window, QPoint global) { MoveTo(window, global); }

void OursPickerPreview(benchmark::State& state)
{
    Platform::Application();
    const TTarget target;
    const TOurDialog dialog(TDialogPage::pageHSB, true);
    if (!dialog.Ready())
        return state.SkipWithError("no dialog");
    auto& button = dialog.Control<Platform::TSpeedButton>("sbtScreenPicker");
    if (!button.Enabled())
        return state.SkipWithError(button.Hint().c_str());
    QWidget& window = *dialog.Window();
    TTarget::WaitExposed(window);
    button.Click();
    MoveTo(window, target.Right());
    MoveTo(window, target.Left());
    int step = 0;
    for (auto _ : state)
        MeasuredOursPreview(window, ++step & 1 ? target.Right() : target.Left());
    state.SetItemsProcessed(state.iterations());
}

void QtPickerPreview(benchmark::State& state)
{
    Platform::Application();
    const TTarget target;
    TQtDialog dialog;
    QPushButton* button = dialog.PickButton();
    if (!button)
        return state.SkipWithError("no screen colour button");
    QWidget& window = dialog.Dialog();
    TTarget::WaitExposed(window);
    button->click();
    Settle();
    MoveTo(window, target.Right());
    MoveTo(window, target.Left());
    int step = 0;
    for (auto _ : state)
        MeasuredQtPreview(window, ++step & 1 ? target.Right() : target.Left());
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
BENCHMARK(OursPickerPreview)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtPickerPreview)->Unit(benchmark::kMicrosecond);
VANTIX_PEER(OursPickerPreview, QtPickerPreview);
VANTIX_PEER(OursPickerPreview, OursHueStep);
