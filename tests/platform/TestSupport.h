#pragma once

// Small helpers of the widget tests.

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Control.h"
#include "platform/ControlImpl.h"
#include "platform/UpDown.h"

namespace PlatformTest {

// Counts the calls of an event and remembers each sender.
struct EventCounter {
    int Count = 0;
    std::vector<Platform::TObject*> Senders;

    Platform::TNotifyEvent Notify()
    {
        return [this](Platform::TObject* sender) {
            ++Count;
            Senders.push_back(sender);
        };
    }
};

// A screen reader listening for the life of the object, as one does on a
// desktop that has one running.
class TScreenReader {
public:
    TScreenReader() { QAccessible::setActive(true); }
    ~TScreenReader() { QAccessible::setActive(false); }
    TScreenReader(const TScreenReader&) = delete;
    TScreenReader& operator=(const TScreenReader&) = delete;
};

// The owner's component of that name as a C; raises when there is none or
// it is not a C.
template <class C>
C& Find(const Platform::TComponent& owner, const std::string& name)
{
    auto* c = dynamic_cast<C*>(owner.FindComponent(name));
    if (!c)
        throw std::runtime_error("no " + name);
    return *c;
}

// The Qt widget of a control, for Qt Test input; null for a control drawn
// by its parent.
inline QWidget* WidgetOf(const Platform::TControl& control) { return control.Impl().Widget(); }

// The tab row of a page control and the stack of its pages.
template <class W>
W& PartOf(const Platform::TControl& pages)
{
    auto* part = WidgetOf(pages)->findChild<W*>(QString(), Qt::FindDirectChildrenOnly);
    if (!part)
        throw std::runtime_error("no part of " + pages.Name());
    return *part;
}
inline QTabBar& TabBarOf(const Platform::TControl& pages) { return PartOf<QTabBar>(pages); }
inline QStackedWidget& StackOf(const Platform::TControl& pages)
{
    return PartOf<QStackedWidget>(pages);
}

// The widget that shows a control, its own or its parent's, and the
// control's area in it.
inline QWidget* HostOf(const Platform::TControl& control) { return control.Impl().Host(); }
inline QRect AreaIn(const Platform::TControl& control) { return control.Impl().HostRect(); }
// A point of a control in the widget that shows it.
inline QPoint PointIn(const Platform::TControl& control, const QPoint& point)
{
    return AreaIn(control).topLeft() + point;
}
// What a control shows, painted afresh where it waits to be painted.
inline QImage GrabOf(const Platform::TControl& control)
{
    return HostOf(control)->grab(AreaIn(control)).toImage();
}

// Counts the paint events of a widget, or of the widget that shows a
// control (its own, or its parent's for one drawn by the parent), and what
// they painted.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget& widget) : FWidget(&widget)
    {
        FWidget->installEventFilter(this);
    }
    explicit TPaintCounter(const Platform::TControl& control) : TPaintCounter(*HostOf(control)) {}
    ~TPaintCounter() override { FWidget->removeEventFilter(this); }
    TPaintCounter(const TPaintCounter&) = delete;
    TPaintCounter& operator=(const TPaintCounter&) = delete;
    int Take()
    {
        FPainted = QRegion();
        return std::exchange(FPaints, 0);
    }
    // What the paints since the last Take covered.
    const QRegion& Painted() const { return FPainted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FWidget && event->type() == QEvent::Paint) {
            ++FPaints;
            FPainted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QWidget* FWidget;
    int FPaints = 0;
    QRegion FPainted;
};

// What a screen reader reads of a control.
inline QAccessibleInterface& AccessibleOf(const Platform::TControl& control)
{
    QAccessibleInterface* face = Platform::Detail::AccessibleOf(control);
    if (!face)
        throw std::runtime_error("no interface for " + control.Name());
    return *face;
}

// A point on the upper (btNext) or lower (btPrev) arrow of an up-down.
inline QPoint ArrowPoint(const Platform::TUpDown& upDown, Platform::TUDBtnType arrow)
{
    const QWidget* widget = WidgetOf(upDown);
    const bool upper = arrow == Platform::TUDBtnType::btNext;
    return {widget->width() / 2, widget->height() * (upper ? 1 : 3) / 4};
}

// Clicks that arrow of an up-down.
inline void ClickUpDown(const Platform::TUpDown& upDown, Platform::TUDBtnType arrow)
{
    QTest::mouseClick(WidgetOf(upDown), Qt::LeftButton, {}, ArrowPoint(upDown, arrow));
}

// Presses the mouse on one control, moves it onto another and lets go.
inline void Drag(const Platform::TControl& from, const Platform::TControl& to)
{
    QWidget* source = HostOf(from);
    QWidget* target = HostOf(to);
    const QPoint onTarget =
        source->mapFrom(source->window(), target->mapTo(target->window(), PointIn(to, {6, 6})));
    QTest::mousePress(source, Qt::LeftButton, {}, PointIn(from, {6, 6}));
    QTest::mouseMove(source, PointIn(from, {16, 6}));
    QTest::mouseMove(source, onTarget);
    QTest::mouseRelease(source, Qt::LeftButton, {}, onTarget);
}

}  // namespace PlatformTest
