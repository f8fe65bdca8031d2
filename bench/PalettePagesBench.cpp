// The Internet grid against QColorDialog's basic-colour well, its nearest
// peer: a press on a cell (the hit test, the grid redrawn with the new mark,
// the current colour taken, the window updated), and a paint of the whole
// grid. Both dialogs are shown offscreen and pressed with mouse events sent
// to the grid's own widget.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "BenchMain.h"
#include "dialog/DialogForm.h"
#include "platform/Application.h"
#include "platform/ControlImpl.h"
#include "platform/PaintBox.h"

namespace {

using Dialog::TDialogPage;

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

// A press and release of the left button at the point, as the user clicks.
void ClickAt(QWidget& widget, QPoint at)
{
    const QPointF local(at);
    const QPointF global(widget.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Our dialog on its Internet page, shown and painted.
struct TOurGrid {
    TOurGrid()
    {
        Form->ActivatePage(TDialogPage::pageInternet);
        Form->Show();
        Settle();
        Box = dynamic_cast<Platform::TPaintBox*>(Form->FindComponent("pntInternet"));
        // The grid is drawn by its panel's widget, in its area there.
        Widget = Box ? Box->Impl().Host() : nullptr;
        Area = Box ? Box->Impl().HostRect() : QRect();
    }
    std::unique_ptr<Dialog::TfrmVantixDialog> Form =
        std::make_unique<Dialog::TfrmVantixDialog>(nullptr);
    Platform::TPaintBox* Box = nullptr;
    QWidget* Widget = nullptr;
    QRect Area;
};

// Qt's widget dialog; its first well holds the 48 basic colours.
struct TQtWell {
    TQtWell()
    {
        Dialog.setOption(QColorDialog::DontUseNativeDialog);
        Dialog.show();
        Settle();
        for (QWidget* child : Dialog.findChildren<QWidget*>()) {
            if (child->inherits("QWellArray")) {
                Well = child;
                break;
            }
        }
    }
    QColorDialog Dialog;
    QWidget* Well = nullptr;
};

// The measured steps on their own, for counting their instructions; noipa
// keeps the two alike bodies from being folded into one.

[[gnu::noipa]] void PressOurGrid(QWidget& grid, QPoint at)
{
    ClickAt(grid, at);
    QCoreApplication::processEvents();
}

[[gnu::noipa]] void ClickQtWell(QWidget& well, QPoint at)
{
    ClickAt(well, at);
    QCoreApplication::processEvents();
}

[[gnu::noinline]] void PaintOurGrid(Platform::TPaintBox& box, QWidget& widget, QRect area,
                                    QImage& screen)
{
    box.Invalidate();
    widget.render(&screen, QPoint(), QRegion(area));
}

[[gnu::noinline]] void PaintQtWell(QWidget& well, QImage& screen) { well.render(&screen); }

// Two cells in turn, so that every press moves the selection.
QPoint CellCentre(QRect area, int column, int columns, int row, int rows)
{
    return area.topLeft() + QPoint((2 * column + 1) * area.width() / (2 * columns),
                                   (2 * row + 1) * area.height() / (2 * rows));
}

void OursGridPress(benchmark::State& state)
{
    TOurGrid grid;
    if (!grid.Widget)
        return state.SkipWithError("no grid");
    const QPoint cells[] = {CellCentre(grid.Area, 3, 18, 4, 12),
                            CellCentre(grid.Area, 14, 18, 8, 12)};
    int n = 0;
    for (auto _ : state)
        PressOurGrid(*grid.Widget, cells[n++ % 2]);
    state.SetItemsProcessed(state.iterations());
}

void QtWellClick(benchmark::State& state)
{
    TQtWell well;
    if (!well.Well)
        return state.SkipWithError("no basic-colour well");
    const QPoint cells[] = {CellCentre(well.Well->rect(), 1, 8, 1, 6),
                            CellCentre(well.Well->rect(), 6, 8, 4, 6)};
    int n = 0;
    for (auto _ : state)
        ClickQtWell(*well.Well, cells[n++ % 2]);
    state.SetItemsProcessed(state.iterations());
}

void OursGridPaint(benchmark::State& state)
{
    TOurGrid grid;
    if (!grid.Widget)
        return state.SkipWithError("no grid");
    QImage screen(grid.Area.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        PaintOurGrid(*grid.Box, *grid.Widget, grid.Area, screen);
    state.SetItemsProcessed(state.iterations());
}

void QtWellPaint(benchmark::State& state)
{
    TQtWell well;
    if (!well.Well)
        return state.SkipWithError("no basic-colour well");
    QImage screen(well.Well->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        PaintQtWell(*well.Well, screen);
    state.SetItemsProcessed(state.iterations());
}

// Offscreen, so that the figures do not depend on a display server.
struct TQtApplication {
    TQtApplication()
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        Platform::Application();
    }
} const QtApplication;

}  // namespace

BENCHMARK(OursGridPress)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtWellClick)->Unit(benchmark::kMicrosecond);
VANTIX_PEER(OursGridPress, QtWellClick);
BENCHMARK(OursGridPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtWellPaint)->Unit(benchmark::kMicrosecond);
VANTIX_PEER(OursGridPaint, QtWellPaint);
