#pragma once

// Waiting for a window's first paint, offscreen: show() only queues the
// expose event, so a counter made after show() sees the first paint; the
// children are painted and the backing store flushed in the same pass,
// before processEvents returns.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace Bench {

// Counts the paint events of one widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* window) : FWindow(window) { FWindow->installEventFilter(this); }
    ~TPaintCounter() override { FWindow->removeEventFilter(this); }
    int Paints() const { return FPaints; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FWindow && event->type() == QEvent::Paint)
            ++FPaints;
        return false;
    }

private:
    QWidget* FWindow;
    int FPaints = 0;
};

// Processes events until the window has been painted once; false after a
// minute without a paint (under callgrind one pass over a hundred windows
// takes longer than ten seconds).
inline bool WaitForPaint(const TPaintCounter& counter)
{
    QElapsedTimer timer;
    timer.start();
    while (counter.Paints() == 0) {
        if (timer.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

}  // namespace Bench
