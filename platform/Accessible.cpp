// The Qt side of the controls' accessible names and roles: the layer's own
// plain widgets (panels, labels, paint boxes, speed buttons) answer a screen
// reader through an interface that asks their control; Qt's own widgets
// (edits, buttons, tabs) keep their interfaces and take a name set on the
// control.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

#include "platform/ControlImpl.h"

namespace Platform::Detail {

namespace {

QAccessible::Role RoleOf(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::arButton: return QAccessible::Button;
    case TAccessibleRole::arGraphic: return QAccessible::Graphic;
    case TAccessibleRole::arStaticText: return QAccessible::StaticText;
    case TAccessibleRole::arGrouping: return QAccessible::Grouping;
    case TAccessibleRole::arSpinButton: return QAccessible::SpinBox;
    default: return QAccessible::Client;
    }
}

// Only the layer's own plain widgets: they have no class of their own for
// Qt, and a window keeps Qt's interface.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() || !ControlImpl::ControlOf(widget))
        return nullptr;
    return new ControlAccessible(widget);
}

void PushName(QWidget& widget, const TControl& control)
{
    widget.setAccessibleName(ToQString(control.AccessibleName()));
}

// Whether a screen reader listens; once one starts, Qt's own widgets get
// the names set on their controls.
class NamesOnActivation : public QAccessible::ActivationObserver {
public:
    bool Listening = QAccessible::isActive();

    void accessibilityActiveChanged(bool active) override
    {
        Listening = active;
        if (!active)
            return;
        for (QWidget* widget : QApplication::allWidgets()) {
            const TControl* control = ControlImpl::ControlOf(widget);
            if (control && control->HasOwnAccessibleName())
                PushName(*widget, *control);
        }
    }
};

NamesOnActivation& Observer()
{
    static NamesOnActivation observer;
    return observer;
}

}  // namespace

QAccessible::Role ControlAccessible::role() const
{
    const TControl* control = ControlImpl::ControlOf(widget());
    return control ? RoleOf(control->AccessibleRole()) : QAccessible::Client;
}

QString ControlAccessible::text(QAccessible::Text t) const
{
    const TControl* control = ControlImpl::ControlOf(widget());
    if (t == QAccessible::Name && control)
        return ToQString(control->AccessibleName());
    return QAccessibleWidget::text(t);
}

void EnsureAccessibleFactory()
{
    // Qt asks the factory installed last first: after the application
    // object, which installs Qt's own, answering for every plain widget.
    static const bool installed = [] {
        QAccessible::installFactory(ControlFactory);
        QAccessible::installActivationObserver(&Observer());
        return true;
    }();
    (void)installed;
}

void AccessibleNameChanged(const TControl& control)
{
    // Qt's own interfaces read the widget's name, and setting it tells a
    // listening screen reader of the change. Qt makes the widget's interface
    // for that even when nobody listens, a cost every form would pay on
    // opening; so names go to Qt only while a screen reader listens, and all
    // at once when one starts.
    QWidget* widget = control.Impl().Widget();
    if (widget && Observer().Listening)
        PushName(*widget, control);
}

}  // namespace Platform::Detail
