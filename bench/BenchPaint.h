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

// Processes events until the window has been painted once; false after 10 s
// without a paint.
inline bool WaitForPaint(const TPaintCounter& counter)
{
    QElapsedTimer timer;
    timer.start();
    while (counter.Paints() == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 10000)
            return false;
    }
    return true;
}

}  // namespace Bench
