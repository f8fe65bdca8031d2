#pragma once

// The Qt side of a control: its widget, and the event handling giving every
// kind of control the same mouse, click and drag behaviour. Private to the
// layer.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Control.h"
#include "platform/QtBridge.h"

class QHelpEvent;
class QPainter;

namespace Platform::Detail {

class ControlImpl;

// Where a widget made for a control (ControlWidget) finds the control's
// handling of its events.
struct ControlEvents {
    ControlImpl* Impl = nullptr;
};

class ControlImpl {
public:
    // Takes the widget, made as a ControlWidget, which hands its events over
    // through events; it is deleted with this object unless Qt deleted it
    // first with its parent.
    ControlImpl(QWidget* widget, ControlEvents& events);
    // A control without a widget of its own, drawn by paint into its
    // parent's widget, which hands it its mouse and tooltip events. A
    // widget costs far more to make, show and free than such a control.
    explicit ControlImpl(std::function<void(QPainter&)> paint);
    ControlImpl(const ControlImpl&) = delete;
    ControlImpl& operator=(const ControlImpl&) = delete;
    ~ControlImpl();

    // The control's own widget; null for one drawn by its parent, or once
    // Qt freed it with its parent.
    QWidget* Widget() const { return FWidget.data(); }
    bool Drawn() const { return FDrawn; }
    // Gives a drawn control the widget made for it as a ControlWidget: from
    // then on that widget shows the control and hands it its events.
    void TakeWidget(QWidget* widget, ControlEvents& events);
    // The widget that shows the control: its own, or its parent's for a
    // drawn one (null while it has no parent).
    QWidget* Host() const;
    // The control's area in Host().
    QRect HostRect() const;
    // Repaints the control's area in its host, where it was last shown and
    // where it is now.
    void InvalidateDrawn(bool shown = true);
    // Repaints the control: its widget, or its area in the host.
    void Repaint();
    // The host of a drawn control with a cursor of its own follows the mouse
    // without a button held, to show that cursor over the control.
    void TrackHover();
    // Whether the control takes clicks: enabled, and inside an enabled parent.
    bool Enabled() const;
    // A point of the screen in the control's own coordinates.
    QPoint FromGlobal(const QPoint& global) const;
    // Called by a parent when a child leaves it.
    void ChildRemoved(const TControl* child);
    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }

    // The registered accessible interface of a drawn control, once asked
    // for; freed with this object.
    QAccessible::Id AccessibleId = 0;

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
    // The control shown at a point of the screen inside that widget: a drawn
    // child of the widget's control, or the control itself.
    static TControl* ControlAtGlobal(QWidget* widget, const QPoint& global);

    // Runs the control's part of an event of its widget before the widget
    // sees it; true when the control took the event.
    bool Filter(QEvent* event);
    // Draws the drawn children of this control over what its widget painted.
    void PaintDrawn(const QPaintEvent& event);

    // The drawn child of this control at a point of its widget, or null;
    // the last drawn is on top.
    TControl* DrawnAt(const QPoint& point) const;

private:
    bool MousePress(class QMouseEvent* event);
    bool MouseMove(QMouseEvent* event);
    bool MouseRelease(QMouseEvent* event);
    bool KeyDown(class QKeyEvent* event);
    // Gives a mouse event to the drawn child under the mouse, or to the one
    // the button was pressed on; true when the child took it. The widget
    // then handles it too, as a parent widget does what a child leaves.
    bool MouseToDrawn(QMouseEvent* event);
    // Shows the cursor of the drawn child under the mouse, or the widget's.
    void ShowCursorOf(const TControl* child);
    bool ToolTipOfDrawn(QHelpEvent* event);

    QPointer<QWidget> FWidget;
    bool FDrawn = false;
    std::function<void(QPainter&)> FPaint;
    // Where a drawn control was last shown in its host, to repaint when it
    // moves or hides.
    QRect FShownRect;
    QPointer<QWidget> FShownHost;
    // The widget shows the cursor of a drawn child.
    bool FChildCursor = false;
    // The drawn child the left button went down on, until it is released.
    TControl* FMouseChild = nullptr;
    ControlEvents* FEvents = nullptr;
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
    bool event(QEvent* event) override
    {
        if (!Impl)
            return W::event(event);
        if (Impl->Filter(event))
            return true;
        const bool done = W::event(event);
        if (event->type() == QEvent::Paint && Impl)
            Impl->PaintDrawn(*static_cast<QPaintEvent*>(event));
        return done;
    }
};

// The widget of the current TCreationParent, made now if it has none yet,
// or null.
QWidget* CreationWidget();
// The current TCreationParent, or null.
TWinControl* CreationParent();

// Gives a control drawn until now a widget of its own of class W, made
// from args, inside the widget that drew it (or that of the current
// TCreationParent while it has no parent yet).
template <class W, class... A>
void MakeOwnWidget(ControlImpl& impl, A&&... args)
{
    QWidget* host = impl.Control()->Parent() ? impl.Host() : CreationWidget();
    auto* widget = new ControlWidget<W>(std::forward<A>(args)..., host);
    impl.TakeWidget(widget, *widget);
}

// The start of a control that makes its widget only once it can have one
// (TWinControl::WantWidget): until then there is nothing to draw.
inline std::unique_ptr<ControlImpl> MakeWidgetLaterImpl()
{
    return std::make_unique<ControlImpl>([](QPainter&) {});
}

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
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};
// The interface a screen reader reads of a control: its widget's, or for a
// drawn control one of its own, listed among its parent's children.
QAccessibleInterface* AccessibleOf(const TControl& control);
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
