#pragma once

// The Qt side of a control: its widget, and an event filter giving every
// kind of control the same mouse, click and drag behaviour. Private to the
// layer.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Control.h"
#include "platform/QtBridge.h"

namespace Platform::Detail {

class ControlImpl : public QObject {
public:
    // Takes the widget; it is deleted with this object unless Qt deleted it
    // first with its parent.
    explicit ControlImpl(QWidget* widget);
    ~ControlImpl() override;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MousePress(class QMouseEvent* event);
    bool MouseMove(QMouseEvent* event);
    bool MouseRelease(QMouseEvent* event);
    bool KeyDown(class QKeyEvent* event);

    QPointer<QWidget> FWidget;
    TControl* FControl = nullptr;
    bool FPressed = false;
    QPoint FPressPos;
};

// The widget of the current TCreationParent, or null.
QWidget* CreationWidget();

// Makes the widget of a new control, inside the widget of the current
// TCreationParent when there is one and the widget class takes a parent.
template <class W, class... A>
std::unique_ptr<ControlImpl> MakeImpl(A&&... args)
{
    EnsureApplication();
    if constexpr (std::is_constructible_v<W, A..., QWidget*>) {
        if (QWidget* parent = CreationWidget())
            return std::make_unique<ControlImpl>(new W(std::forward<A>(args)..., parent));
    }
    return std::make_unique<ControlImpl>(new W(std::forward<A>(args)...));
}

// Tells the widget's accessible interface of the control's new name.
void AccessibleNameChanged(const TControl& control);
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
