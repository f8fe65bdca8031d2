#pragma once

// The Qt side of a control: its widget, and the event handling giving every
// kind of control the same mouse, click and drag behaviour. Private to the
// layer.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Control.h"
#include "platform/QtBridge.h"

namespace Platform::Detail {

class ControlImpl;

// Where a widget made for a control (ControlWidget) finds the control's
// handling of its events.
struct ControlEvents {
    ControlImpl* Impl = nullptr;
};

class ControlImpl {
public:
    // Takes the widget; it is deleted with this object unless Qt deleted it
    // first with its parent. A widget made as a ControlWidget hands its
    // events over through events; any other gets an event filter.
    explicit ControlImpl(QWidget* widget);
    ControlImpl(QWidget* widget, ControlEvents& events);
    ControlImpl(const ControlImpl&) = delete;
    ControlImpl& operator=(const ControlImpl&) = delete;
    ~ControlImpl();

    QWidget* Widget() const { return FWidget.data(); }
    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }

    // Press and release of the left button inside the control runs Click:
    // panels, labels and paint boxes. Buttons click through Qt instead.
    bool MouseClicks = false;

    // Blocks the signals of the widget and everything in it: while a control
    // is freed, Qt must not call back into the parts already gone.
    void Silence();

    // Unlinks the widget from the control: ControlOf answers null for it.
    void Forget();

    // The control of exactly this widget, or null (also while it is freed).
    static TControl* ControlOf(const QWidget* widget);
    // The control a widget belongs to, looking at its parents too.
    static TControl* ControlAt(QWidget* widget);

    // Runs the control's part of an event of its widget before the widget
    // sees it; true when the control took the event.
    bool Filter(QEvent* event);

private:
    bool MousePress(class QMouseEvent* event);
    bool MouseMove(QMouseEvent* event);
    bool MouseRelease(QMouseEvent* event);
    bool KeyDown(class QKeyEvent* event);

    QPointer<QWidget> FWidget;
    ControlEvents* FEvents = nullptr;
    // The event filter of a widget not made as a ControlWidget, or null.
    std::unique_ptr<QObject> FForwarder;
    TControl* FControl = nullptr;
    bool FPressed = false;
    QPoint FPressPos;
};

// A control's widget of class W that gives its events to the control
// first, as an event filter would, without a filter's cost on each event.
template <class W>
class ControlWidget : public W, public ControlEvents {
public:
    using W::W;

protected:
    bool event(QEvent* event) override { return (Impl && Impl->Filter(event)) || W::event(event); }
};

// The widget of the current TCreationParent, or null.
QWidget* CreationWidget();

template <class W>
std::unique_ptr<ControlImpl> MakeImplOf(ControlWidget<W>* widget)
{
    return std::make_unique<ControlImpl>(widget, *widget);
}

// Makes the widget of a new control, inside the widget of the current
// TCreationParent when there is one and the widget class takes a parent.
template <class W, class... A>
std::unique_ptr<ControlImpl> MakeImpl(A&&... args)
{
    EnsureApplication();
    if constexpr (std::is_constructible_v<W, A..., QWidget*>) {
        if (QWidget* parent = CreationWidget())
            return MakeImplOf(new ControlWidget<W>(std::forward<A>(args)..., parent));
    }
    return MakeImplOf(new ControlWidget<W>(std::forward<A>(args)...));
}

// Tells the widget's accessible interface of the control's new name.
void AccessibleNameChanged(const TControl& control);
// What a screen reader hears of a control's own widget: the control's role
// and name.
class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(QWidget* widget) : QAccessibleWidget(widget) {}
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
};
// Makes the layer's own widgets answer a screen reader; once the
// application object exists.
void EnsureAccessibleFactory();

// A point of a control's widget in the control's client coordinates.
inline QPoint ClientPoint(const TControl& control, const QPoint& widgetPoint)
{
    const TRect client = control.ClientRect();
    return widgetPoint - QPoint(client.Left, client.Top);
}

// While one is open, Update paints nothing at once: the outermost, as it
// closes, paints once what the Update calls made inside it wait for. A page
// switch sets the new page's controls one by one, each with its Update.
class TUpdateBatch {
public:
    TUpdateBatch();
    ~TUpdateBatch();
    TUpdateBatch(const TUpdateBatch&) = delete;
    TUpdateBatch& operator=(const TUpdateBatch&) = delete;
};

// The widget of a control as its own Qt class.
template <class W>
W* WidgetOf(const TControl& control)
{
    return static_cast<W*>(control.Impl().Widget());
}

}  // namespace Platform::Detail
