// The Qt side of the controls' accessible names and roles: the layer's own
// plain widgets (panels, paint boxes, speed buttons) answer a screen reader
// through an interface that asks their control, and list the controls drawn
// without a widget (labels) among their children; Qt's own widgets (edits,
// buttons, tabs) keep their interfaces and take a name set on the control.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/ControlImpl.h"
#include "platform/WinControl.h"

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

// What a screen reader sees of a control drawn by its parent's widget.
class DrawnAccessible : public QAccessibleInterface {
public:
    explicit DrawnAccessible(const TControl& control) : FControl(control) {}

    bool isValid() const override { return FControl.Impl().Host(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QWidget* host = FControl.Impl().Host();
        return host ? host->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(FControl.Impl().Host());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? ToQString(FControl.AccessibleName()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QWidget* host = FControl.Impl().Host();
        if (!host)
            return {};
        const QRect area = FControl.Impl().HostRect();
        return {host->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::Role role() const override { return RoleOf(FControl.AccessibleRole()); }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !FControl.Showing();
        state.disabled = !FControl.Impl().Enabled();
        return state;
    }
    const TControl& Control() const { return FControl; }

private:
    const TControl& FControl;
};

// A control of a page not shown yet, without its widget: nothing to read.
bool Waiting(const TControl& control)
{
    const TWinControl* windowed = const_cast<TControl&>(control).AsWinControl();
    return windowed && windowed->WaitsForWidget();
}

// The drawn children of a control, in the order they are painted.
std::vector<TControl*> DrawnChildren(const QWidget* widget)
{
    std::vector<TControl*> drawn;
    TControl* control = ControlImpl::ControlOf(widget);
    TWinControl* container = control ? control->AsWinControl() : nullptr;
    for (int i = 0; container && i < container->ControlCount(); ++i) {
        const TControl* child = container->Controls(i);
        if (child->Impl().Drawn() && !Waiting(*child))
            drawn.push_back(container->Controls(i));
    }
    return drawn;
}

// Only the layer's own plain widgets, forms' windows among them: they have
// no class of their own for Qt.
QAccessibleInterface* ControlFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!ControlImpl::ControlOf(widget))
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

// A window keeps Qt's role and name: the window's title.
QAccessible::Role ControlAccessible::role() const
{
    const TControl* control = ControlImpl::ControlOf(widget());
    if (!control || widget()->isWindow())
        return QAccessibleWidget::role();
    return RoleOf(control->AccessibleRole());
}

QString ControlAccessible::text(QAccessible::Text t) const
{
    const TControl* control = ControlImpl::ControlOf(widget());
    if (t == QAccessible::Name && control && !widget()->isWindow())
        return ToQString(control->AccessibleName());
    return QAccessibleWidget::text(t);
}

// The drawn children follow the child widgets.
int ControlAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + static_cast<int>(DrawnChildren(widget()).size());
}

QAccessibleInterface* ControlAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const std::vector<TControl*> drawn = DrawnChildren(widget());
    const auto at = static_cast<size_t>(index - widgets);
    return at < drawn.size() ? AccessibleOf(*drawn[at]) : nullptr;
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* face = dynamic_cast<const DrawnAccessible*>(child);
    if (!face)
        return QAccessibleWidget::indexOfChild(child);
    const std::vector<TControl*> drawn = DrawnChildren(widget());
    const auto it = std::find(drawn.begin(), drawn.end(), &face->Control());
    return it == drawn.end()
               ? -1
               : QAccessibleWidget::childCount() + static_cast<int>(it - drawn.begin());
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const
{
    if (QAccessibleInterface* face = QAccessibleWidget::childAt(x, y))
        return face;
    const TControl* control = ControlImpl::ControlOf(widget());
    const TControl* drawn =
        control ? control->Impl().DrawnAt(widget()->mapFromGlobal(QPoint(x, y))) : nullptr;
    return drawn ? AccessibleOf(*drawn) : nullptr;
}

QAccessibleInterface* AccessibleOf(const TControl& control)
{
    // Asked for by name: the control is read as it will show.
    if (Waiting(control))
        const_cast<TControl&>(control).AsWinControl()->HandleNeeded();
    ControlImpl& impl = control.Impl();
    if (!impl.Drawn())
        return QAccessible::queryAccessibleInterface(impl.Widget());
    if (!impl.AccessibleId)
        impl.AccessibleId = QAccessible::registerAccessibleInterface(new DrawnAccessible(control));
    return QAccessible::accessibleInterface(impl.AccessibleId);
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
    if (!Observer().Listening)
        return;
    if (QWidget* widget = control.Impl().Widget()) {
        PushName(*widget, control);
    } else if (control.Impl().Drawn() && !Waiting(control)) {
        QAccessibleEvent event(AccessibleOf(control), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace Platform::Detail
