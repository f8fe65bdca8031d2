/*
 * Steps a number within Min..Max by two arrows drawn in one widget, and shows it in an associated
 * edit. The widget filters its own mouse events into Press, Move and Release, which track the
 * arrow held and run the repeat timer. A click, a timer tick and a screen reader's press all end
 * in TUpDown::Step, which asks OnChanging, works out the next value, stores it through SetPosition
 * and runs OnClick. Two accessible classes present the widget as a parent with two buttons. The
 * control and its edit point at each other, and both pointers must change together.
 */
#include "platform/UpDown.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBasicTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

#include "platform/ControlImpl.h"
#include "platform/Edit.h"
#include "rtl/Text.h"

namespace Platform {

namespace {

const TEnumInfo& OrientationInfo()
{
    static const TEnumInfo info{{"udHorizontal", "udVertical"}};
    return info;
}

// Limits a value to the 16-bit range although it is stored in 32 bits: 40000 becomes 32767.
int32_t Int16(int32_t value) { return std::clamp<int32_t>(value, INT16_MIN, INT16_MAX); }

// A held arrow steps again after the first delay and then at each
// interval, as a button's auto-repeat does.
constexpr int RepeatDelay = 300;
constexpr int RepeatInterval = 100;

using TArrow = std::optional<TUDBtnType>;

// Both arrow buttons in one widget, btNext the upper half and btPrev the
// lower one, each drawn by the style as a tool button of its own and
// stepping as one: on a release over the arrow pressed, and repeatedly
// while it is held down. A class of Qt's own, for its accessible interface.
class UpDownWidget : public QWidget {
    Q_OBJECT

public:
    explicit UpDownWidget(QWidget* parent = nullptr) : QWidget(parent)
    {
        // Makes Qt send the hover events that event() turns into the highlighted arrow.
        setAttribute(Qt::WA_Hover);
    }

    QRect ArrowRect(TUDBtnType arrow) const
    {
        // The lower arrow takes the odd pixel: a height of 21 gives 10 rows to btNext and 11 to
        // btPrev, with no gap between them.
        const int half = height() / 2;
        return arrow == TUDBtnType::btNext ? QRect(0, 0, width(), half)
                                           : QRect(0, half, width(), height() - half);
    }
    bool Down(TUDBtnType arrow) const { return FDown && FPressed == arrow; }

    void Step(TUDBtnType arrow)
    {
        if (auto* upDown = static_cast<TUpDown*>(Detail::ControlImpl::ControlOf(this)))
            upDown->Step(arrow);
    }

    // The arrows take the left button ahead of the control's filter, as
    // buttons of their own would: the control sees the other buttons only.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != this || !isEnabled())
            return false;
        switch (event->type()) {
        // Qt reports the second of two quick presses as a double click, so without this case fast
        // clicking would lose steps.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return Press(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: return Move(*static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease: return Release(*static_cast<QMouseEvent*>(event));
        default: return false;
        }
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove)
            Hover(ArrowAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        else if (event->type() == QEvent::HoverLeave)
            Hover(std::nullopt);
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        for (TUDBtnType arrow : {TUDBtnType::btNext, TUDBtnType::btPrev})
            painter.drawComplexControl(QStyle::CC_ToolButton, ArrowOption(arrow));
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != FRepeat.timerId()) {
            QWidget::timerEvent(event);
            return;
        }
        // The first tick comes after RepeatDelay and this restart shortens the rest, so steps fall
        // at about 300, 400 and 500 ms. It must come before Step: a handler that disables the
        // control stops the timer in changeEvent, and a later start would set it going again.
        FRepeat.start(RepeatInterval, this);
        if (FDown && FPressed)
            Step(*FPressed);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        // Once disabled, the event filter no longer handles the release, so the press is dropped
        // here; otherwise the arrow would stay down and the timer would keep running.
        if (event->type() == QEvent::EnabledChange && !isEnabled()) {
            FPressed.reset();
            SetDown(false);
        }
    }

private:
    TArrow ArrowAt(QPoint p) const
    {
        if (!rect().contains(p))
            return std::nullopt;
        // The lower arrow's top row belongs to btPrev: at a height of 21, y 9 is btNext and y 10
        // is btPrev.
        return p.y() < ArrowRect(TUDBtnType::btPrev).top() ? TUDBtnType::btNext
                                                           : TUDBtnType::btPrev;
    }

    // What a tool button of that arrow would draw itself with.
    QStyleOptionToolButton ArrowOption(TUDBtnType arrow) const
    {
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.rect = ArrowRect(arrow);
        option.arrowType = arrow == TUDBtnType::btNext ? Qt::UpArrow : Qt::DownArrow;
        option.features = QStyleOptionToolButton::Arrow | QStyleOptionToolButton::PopupDelay;
        option.subControls = QStyle::SC_ToolButton;
        option.activeSubControls = QStyle::SC_None;
        // initFrom describes the widget as a whole, so the mouse over one arrow would light up
        // both. The flag is cleared and set again for the hovered arrow alone.
        option.state &= ~QStyle::State_MouseOver;
        if (FHovered == arrow) {
            option.state |= QStyle::State_MouseOver;
            option.activeSubControls = QStyle::SC_ToolButton;
        }
        if (Down(arrow)) {
            option.state |= QStyle::State_Sunken;
            option.activeSubControls |= QStyle::SC_ToolButton;
        } else {
            option.state |= QStyle::State_Raised;
        }
        return option;
    }

    bool Press(const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton)
            return false;
        FPressed = ArrowAt(event.position().toPoint());
        // Pressing starts the timer but does not step; the first step comes with the release or
        // the first tick.
        SetDown(FPressed.has_value());
        return true;
    }

    bool Move(const QMouseEvent& event)
    {
        if (!FPressed || !(event.buttons() & Qt::LeftButton))
            return false;
        // Sliding off the arrow raises it and stops the repeat, and sliding back starts it again
        // with the long delay. Sliding onto the other arrow presses neither.
        SetDown(ArrowAt(event.position().toPoint()) == FPressed);
        return true;
    }

    bool Release(const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton || !FPressed)
            return false;
        // Step runs the program's handlers, so what it needs is copied to locals and the press is
        // fully ended before it is called.
        const TUDBtnType arrow = *FPressed;
        const TArrow at = ArrowAt(event.position().toPoint());
        // Ticks do not use up the click: a hold of about 450 ms steps at 300 and 400 and once more
        // on release.
        const bool click = FDown && at == arrow;
        FPressed.reset();
        SetDown(false);
        // The mouse, held, stayed with the arrow pressed; now it is where it is.
        if (FHovered)
            Hover(at);
        if (click)
            Step(arrow);
        return true;
    }

    void SetDown(bool down)
    {
        // Move calls this for each mouse move; restarting the timer every time would put off the
        // next step for as long as the mouse trembles.
        if (down == FDown)
            return;
        FDown = down;
        if (down)
            FRepeat.start(RepeatDelay, this);
        else
            FRepeat.stop();
        update();
    }

    // The arrow under the mouse; it stays on the one held down.
    void Hover(TArrow arrow)
    {
        // While an arrow is pressed the highlight is frozen, which is why Release resets FPressed
        // before it calls this.
        if (FPressed || arrow == FHovered)
            return;
        FHovered = arrow;
        update();
    }

    TArrow FPressed;     // the arrow the left button went down on
    bool FDown = false;  // the button is held over that arrow
    TArrow FHovered;
    // Runs while FDown is true; SetDown starts and stops it.
    QBasicTimer FRepeat;
};

// An arrow as a screen reader knows a tool button: a button that a press
// steps.
class ArrowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ArrowAccessible(UpDownWidget* widget, TUDBtnType arrow) : FWidget(widget), FArrow(arrow) {}

    bool isValid() const override { return FWidget; }
    // No QObject stands behind a single arrow, so Qt cannot drop this interface along with one;
    // UpDownAccessible deletes it by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* upDown = parent();
        return upDown ? upDown->window() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(FWidget.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!FWidget)
            return {};
        const QRect r = FWidget->ArrowRect(FArrow);
        // Screen readers work in screen coordinates, not in those of the widget.
        return {FWidget->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!FWidget) {
            state.invalid = true;
            return state;
        }
        state.disabled = !FWidget->isEnabled();
        state.invisible = !FWidget->isVisible();
        state.pressed = FWidget->Down(FArrow);
        return state;
    }
    // Qt asks here whether actions are supported; without this answer doAction would not be
    // reached.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Whether the control is enabled is not tested here, because TUpDown::Step does that for
        // all callers.
        if (FWidget && name == pressAction())
            FWidget->Step(FArrow);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the widget is destroyed, which can happen while a screen reader still
    // holds this interface.
    QPointer<UpDownWidget> FWidget;
    TUDBtnType FArrow;
};

// The up-down with its role and name as every control has them, holding
// its two arrows, btNext first.
class UpDownAccessible : public Detail::ControlAccessible {
public:
    explicit UpDownAccessible(UpDownWidget* widget) : ControlAccessible(widget) {}
    ~UpDownAccessible() override
    {
        // An id of 0 marks an arrow that was never asked for, so there is nothing to delete.
        for (QAccessible::Id id : FArrows) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= 2)
            return nullptr;
        // Each arrow is made on first request and its id kept, so later calls return the same
        // interface. Registering hands the object to Qt, which owns it until
        // deleteAccessibleInterface.
        QAccessible::Id& id = FArrows[static_cast<size_t>(index)];
        if (!id) {
            const auto arrow = index == 0 ? TUDBtnType::btNext : TUDBtnType::btPrev;
            id = QAccessible::registerAccessibleInterface(
                new ArrowAccessible(static_cast<UpDownWidget*>(widget()), arrow));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* face) const override
    {
        for (int i = 0; i < 2; ++i) {
            // The id is tested first so that a search does not create arrows; one not yet made
            // cannot be the face looked for.
            if (FArrows[static_cast<size_t>(i)] && child(i) == face)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < 2; ++i) {
            if (child(i)->rect().contains(x, y))
                return child(i);
        }
        return nullptr;
    }

private:
    mutable std::array<QAccessible::Id, 2> FArrows{};
};

QAccessibleInterface* UpDownFactory(const QString& className, QObject* object)
{
    // Qt offers a factory other classes too, and null leaves those to be handled elsewhere. The
    // name match is what makes the cast below valid.
    if (className != QLatin1String(UpDownWidget::staticMetaObject.className()))
        return nullptr;
    return new UpDownAccessible(static_cast<UpDownWidget*>(object));
}

}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner, Detail::MakeWidgetLaterImpl())
{
    WantWidget();
}

void TUpDown::CreateWidget()
{
    // The initialiser of a static runs once, so the factory is installed with the first up-down
    // widget and serves the later ones.
    static const bool factory = [] {
        QAccessible::installFactory(UpDownFactory);
        return true;
    }();
    (void)factory;
    Detail::MakeOwnWidget<UpDownWidget>(Impl());
    QWidget* widget = Impl().Widget();
    widget->setFocusPolicy(Qt::NoFocus);
    // A filter sees the events before the control does, in the widget's
    // event().
    widget->installEventFilter(widget);
}

TUpDown::~TUpDown()
{
    BeginDestroy();
    // The edit may outlive this control and must not keep a pointer to it.
    if (FAssociate)
        FAssociate->FUpDown = nullptr;
}

const TClassInfo& TUpDown::StaticClass()
{
    using C = TUpDown;
    static const TClassInfo info{
        "TUpDown",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            ComponentProperty<C, TEdit>("Associate", &C::Associate, &C::SetAssociate),
            IntegerProperty<C>("Min", &C::Min, &C::SetMin),
            IntegerProperty<C>("Max", &C::Max, &C::SetMax),
            IntegerProperty<C>("Increment", &C::Increment, &C::SetIncrement),
            IntegerProperty<C>("Position", &C::Position, &C::SetPosition),
            BooleanProperty<C>("Wrap", &C::Wrap, &C::SetWrap),
            BooleanProperty<C>("ArrowKeys", &C::ArrowKeys, &C::SetArrowKeys),
            EnumProperty<C>("Orientation", &C::Orientation, &C::SetOrientation, OrientationInfo()),
            EventProperty<C>("OnChanging", &C::OnChanging),
            EventProperty<C>("OnClick", &C::OnClick),
        }};
    return info;
}

void TUpDown::SetMin(int32_t value)
{
    // Setting the position again pulls it inside the new bounds: a Min of 10 moves a position of 3
    // to 10 and updates the edit. While loading this is left to Loaded.
    FMin = Int16(value);
    if (!Loading())
        SetPosition(FPosition);
}

void TUpDown::SetMax(int32_t value)
{
    FMax = Int16(value);
    if (!Loading())
        SetPosition(FPosition);
}

void TUpDown::SetPosition(int32_t value)
{
    // Runs neither OnChanging nor OnClick, which belong to Step. An unchanged value is still
    // written to the edit, which replaces text that no longer matches.
    FPosition = Loading() ? Int16(value) : std::clamp(Int16(value), FMin, std::max(FMin, FMax));
    if (!Loading())
        ShowInEdit();
}

void TUpDown::SetAssociate(TEdit* value)
{
    if (value == FAssociate)
        return;
    // The link is one to one, so both old partners are released before the new pair is joined: an
    // edit taken over from another up-down leaves that one with no associate.
    if (FAssociate)
        FAssociate->FUpDown = nullptr;
    if (value && value->FUpDown)
        value->FUpDown->FAssociate = nullptr;
    FAssociate = value;
    if (value)
        value->FUpDown = this;
    if (!Loading())
        ShowInEdit();
}

void TUpDown::Step(TUDBtnType button)
{
    // All ways of stepping pass here, so a disabled control ignores the timer and screen readers
    // as well as the mouse.
    if (!CanFire() || !Enabled())
        return;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    // Read after OnChanging, so bounds changed by that handler already apply to this step.
    const int32_t high = std::max(FMin, FMax);
    // In 64 bits: neither the sum nor the negated Increment can overflow.
    const int64_t increment = FIncrement;
    // With 0..10, Position 9 and Increment 3, btNext gives 12, which becomes 10, or 0 with Wrap.
    // From 1, btPrev gives -2, which becomes 0, or 10 with Wrap. Wrapping lands on the opposite
    // bound and drops the excess.
    int64_t next = FPosition + (button == TUDBtnType::btNext ? increment : -increment);
    if (next > high)
        next = FWrap ? FMin : high;
    if (next < FMin)
        next = FWrap ? high : FMin;
    SetPosition(static_cast<int32_t>(next));
    // Runs even if the position did not move, as when btNext is pressed at Max without Wrap.
    if (OnClick && CanFire())
        OnClick(this, button);
}

void TUpDown::ShowInEdit()
{
    if (FAssociate)
        FAssociate->SetText(Rtl::IntToStr(FPosition));
}

void TUpDown::Loaded()
{
    TWinControl::Loaded();
    // Values were stored as read, in whatever order they came; now that all are known the position
    // is brought into range and shown for the first time.
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
    ShowInEdit();
}

}  // namespace Platform

#include "UpDown.moc"
