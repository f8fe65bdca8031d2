/*
 * Ties controls to what is on the screen and to the input they get. A control either has a Qt
 * widget of its own or is drawn: then its parent's widget paints it and passes mouse events and
 * tooltip requests on to it. TControl holds the property values and hands changes to the widget,
 * or invalidates the drawn area. While a description is being read, placing and aligning wait, and
 * Loaded catches up on the control's own position and font. A shared map leads from widgets back
 * to controls, and update batches collect the windows whose immediate painting is held back.
 */
#include "platform/Control.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ControlImpl.h"
#include "platform/DragImpl.h"
#include "platform/WinControl.h"

namespace Platform {

namespace Detail {

namespace {

// Leads from a widget to its control. A widget without an entry is resolved by ControlAt, which
// walks up its parents to the first one that has an entry.
std::unordered_map<const QWidget*, TControl*>& WidgetControls()
{
    static std::unordered_map<const QWidget*, TControl*> map;
    return map;
}

// Changed only by TCreationParent, whose destructor puts the previous value back, so nested scopes
// unwind in order.
TWinControl* CurrentCreationParent = nullptr;

TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

// The Shift, Alt and Ctrl states of the keys held.
unsigned ShiftOf(Qt::KeyboardModifiers keys)
{
    unsigned shift = 0;
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

TShiftState ShiftOf(const QMouseEvent& event)
{
    unsigned shift = ShiftOf(event.modifiers());
    // On a release, buttons() no longer holds the button that was let go; adding button() keeps it
    // in the state. On a move, button() is NoButton and adds nothing.
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return static_cast<TShiftState>(shift);
}

// The virtual key code of a key OnKeyDown sees, or 0.
uint16_t VirtualKeyOf(int qtKey)
{
    // Qt's codes for letters and digits are their ASCII codes, and so are the virtual key codes:
    // Key_A is 0x41 in both, so no table is needed.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<uint16_t>(qtKey);
    switch (qtKey) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    default: return 0;
    }
}

TShiftState ShiftOf(const QKeyEvent& event)
{
    return static_cast<TShiftState>(ShiftOf(event.modifiers()));
}

Qt::CursorShape CursorShape(TCursor cursor)
{
    switch (cursor) {
    case TCursor::crCross: return Qt::CrossCursor;
    case TCursor::crIBeam: return Qt::IBeamCursor;
    case TCursor::crDrag: return Qt::DragMoveCursor;
    case TCursor::crNoDrop: return Qt::ForbiddenCursor;
    case TCursor::crHandPoint: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

// Gives a widget the cursor, where it has another.
void ApplyCursor(QWidget& widget, TCursor cursor)
{
    // Without a cursor of its own, a widget reports the one it inherits, so comparing shapes alone
    // would not tell whether one has to be set.
    const bool own = widget.testAttribute(Qt::WA_SetCursor);
    if (cursor == TCursor::crDefault) {
        if (own)
            widget.unsetCursor();
    } else if (!own || widget.cursor().shape() != CursorShape(cursor)) {
        widget.setCursor(CursorShape(cursor));
    }
}

}  // namespace

TWinControl* CreationParent() { return CurrentCreationParent; }

QWidget* CreationWidget()
{
    if (!CurrentCreationParent)
        return nullptr;
    // The parent's widget may still be waiting to be made, and a child's widget needs it to exist
    // first.
    CurrentCreationParent->HandleNeeded();
    return CurrentCreationParent->Impl().Widget();
}

ControlImpl::ControlImpl(QWidget* widget, ControlEvents& events) : FWidget(widget), FEvents(&events)
{
    // The control is not known yet: the TControl constructor passes it in through SetControl and
    // enters the widget in the map.
    events.Impl = this;
    EnsureAccessibleFactory();
}

ControlImpl::ControlImpl(std::function<void(QPainter&)> paint)
    : FDrawn(true), FPaint(std::move(paint))
{
    EnsureApplication();
}

void ControlImpl::TakeWidget(QWidget* widget, ControlEvents& events)
{
    // The widget paints the area from now on; the parent no longer does.
    InvalidateDrawn(false);
    // The accessible interface belongs to the drawn form and is dropped with it. Setting the id to
    // 0 keeps the destructor from deleting it a second time.
    if (AccessibleId)
        QAccessible::deleteAccessibleInterface(std::exchange(AccessibleId, 0));
    // From here on Host() and HostRect() speak of the control's own widget instead of an area in
    // the parent's.
    FDrawn = false;
    FWidget = widget;
    FEvents = &events;
    events.Impl = this;
    WidgetControls()[widget] = FControl;
    EnsureAccessibleFactory();
}

QWidget* ControlImpl::Host() const
{
    if (!FDrawn)
        return FWidget.data();
    // Null for a drawn control that has no parent or whose parent has no widget; callers have to
    // expect that.
    return FControl && FControl->Parent() ? FControl->Parent()->Impl().Widget() : nullptr;
}

QRect ControlImpl::HostRect() const
{
    if (!FDrawn)
        return FWidget ? FWidget->rect() : QRect();
    // Left and Top count from the parent's client area, the result from the corner of the parent's
    // widget. With a client area that begins at (2, 16), a control at (10, 5) of 40 by 20 pixels
    // covers columns 12 to 51 and rows 21 to 40.
    const TControl& c = *FControl;
    const TRect client = c.Parent() ? c.Parent()->ClientRect() : TRect{};
    return {client.Left + c.Left(), client.Top + c.Top(), c.Width(), c.Height()};
}

void ControlImpl::InvalidateDrawn(bool shown)
{
    // By the time this runs, the control has already moved, been hidden or changed its parent, so
    // the area it last covered is known only from FShownHost and FShownRect. That old area is
    // repainted only when it differs from the new one; after hiding, the new one is empty and the
    // old one gets cleared.
    QWidget* host = Host();
    const bool visible = shown && host && FControl->Visible() && !FControl->Loading();
    const QRect now = visible ? HostRect() : QRect();
    if (FShownHost && !FShownRect.isEmpty() && (FShownHost != host || FShownRect != now))
        FShownHost->update(FShownRect);
    if (visible)
        host->update(now);
    FShownHost = host;
    FShownRect = now;
}

TControl* ControlImpl::DrawnAt(const QPoint& point) const
{
    TWinControl* self = FControl ? FControl->AsWinControl() : nullptr;
    if (!self)
        return nullptr;
    const auto& children = self->FControls;
    // The list runs from bottom to top, so searching from the back finds the topmost child where
    // several overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const ControlImpl& impl = (*it)->Impl();
        if (impl.FDrawn && (*it)->Visible() && impl.HostRect().contains(point))
            return *it;
    }
    return nullptr;
}

void ControlImpl::ChildRemoved(const TControl* child)
{
    // The child may be the one that took the last press; without this, later moves and the release
    // would go to a control that has left.
    if (FMouseChild == child)
        FMouseChild = nullptr;
}

void ControlImpl::PaintDrawn(const QPaintEvent& event)
{
    TWinControl* self = FControl ? FControl->AsWinControl() : nullptr;
    if (!self || !FWidget)
        return;
    std::optional<QPainter> painter;
    for (TControl* child : self->FControls) {
        ControlImpl& impl = child->Impl();
        if (!impl.FDrawn || !child->Visible())
            continue;
        const QRect area = impl.HostRect();
        if (!event.region().intersects(area))
            continue;
        // Made for the first child that needs painting, so an event that touches no drawn child
        // opens no painter.
        if (!painter)
            painter.emplace(FWidget.data());
        // Each child paints with (0, 0) as its own corner and cannot paint past its size; saving
        // and restoring keeps one child's offset, clip and pen from reaching the next.
        painter->save();
        painter->translate(area.topLeft());
        painter->setClipRect(QRect(QPoint(), area.size()));
        impl.FPaint(*painter);
        painter->restore();
    }
}

QPoint ControlImpl::FromGlobal(const QPoint& global) const
{
    QWidget* host = Host();
    // Without a host there is nothing to map against; the result is then (0, 0), which cannot be
    // told apart from the control's corner.
    return host ? host->mapFromGlobal(global) - HostRect().topLeft() : QPoint();
}

TControl* ControlImpl::ControlAtGlobal(QWidget* widget, const QPoint& global)
{
    // A drawn child has no widget to be found by, so the search takes two steps: first the control
    // that owns the widget, then the drawn child of it at the point, if there is one.
    TControl* control = ControlAt(widget);
    if (!control)
        return nullptr;
    QWidget* own = control->Impl().Widget();
    TControl* drawn = control->Impl().DrawnAt(own->mapFromGlobal(global));
    return drawn ? drawn : control;
}

void ControlImpl::Repaint()
{
    if (FWidget)
        FWidget->update();
    else if (FDrawn)
        InvalidateDrawn();
}

void ControlImpl::TrackHover()
{
    QWidget* host = Host();
    // Qt sends moves without a pressed button only to widgets that track the mouse, and
    // MouseToDrawn needs those moves to show the child's cursor.
    if (FDrawn && host && FControl->Cursor() != TCursor::crDefault)
        host->setMouseTracking(true);
}

bool ControlImpl::Enabled() const
{
    QWidget* host = Host();
    // isEnabled() is also false when a widget further up is disabled, so a control whose own
    // Enabled is true still counts as disabled in there. So does a control without a host.
    return FControl->Enabled() && host && host->isEnabled();
}

void ControlImpl::Silence()
{
    if (!FWidget)
        return;
    // Blocking the widget alone would leave the objects inside it emitting; findChildren reaches
    // them at every depth.
    FWidget->blockSignals(true);
    for (QObject* child : FWidget->findChildren<QObject*>())
        child->blockSignals(true);
}

ControlImpl::~ControlImpl()
{
    if (AccessibleId)
        QAccessible::deleteAccessibleInterface(AccessibleId);
    if (!FWidget)
        return;
    // The map entry and the pointer in FEvents go before the widget does, so that neither leads to
    // this object or its control while the widget is being deleted.
    Forget();
    if (FEvents)
        FEvents->Impl = nullptr;
    delete FWidget.data();
}

void ControlImpl::Forget()
{
    if (FWidget)
        WidgetControls().erase(FWidget.data());
}

TControl* ControlImpl::ControlOf(const QWidget* widget)
{
    auto it = WidgetControls().find(widget);
    return it == WidgetControls().end() ? nullptr : it->second;
}

TControl* ControlImpl::ControlAt(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        auto it = WidgetControls().find(widget);
        if (it != WidgetControls().end())
            return it->second;
    }
    return nullptr;
}

bool ControlImpl::Filter(QEvent* event)
{
    if (!FControl)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return MouseToDrawn(static_cast<QMouseEvent*>(event)) ||
               MousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return MouseToDrawn(static_cast<QMouseEvent*>(event)) ||
               MouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return MouseToDrawn(static_cast<QMouseEvent*>(event)) ||
               MouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::ToolTip: return ToolTipOfDrawn(static_cast<QHelpEvent*>(event));
    case QEvent::KeyPress: return KeyDown(static_cast<QKeyEvent*>(event));
    case QEvent::Show:
        // Only a window's root keeps a tab chain to apply.
        if (!FControl->Parent()) {
            if (TWinControl* root = FControl->AsWinControl())
                root->Shown();
        }
        return false;
    default: return false;
    }
}

bool ControlImpl::MouseToDrawn(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    TControl* child = FMouseChild;
    // A press goes to the drawn child under the point. The left button also remembers that child,
    // so the moves and the release that follow reach it even after the pointer has left its area.
    // A move with no child remembered only decides the cursor.
    if (event->type() == QEvent::MouseButtonPress) {
        child = DrawnAt(point);
        if (event->button() == Qt::LeftButton)
            FMouseChild = child;
    } else if (event->type() == QEvent::MouseMove && !child) {
        ShowCursorOf(DrawnAt(point));
        return false;
    } else if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
        // Forgotten before the release is passed on; the local pointer still carries it to the
        // child.
        FMouseChild = nullptr;
    }
    if (!child)
        return false;
    // The child may have got a widget of its own since the press.
    const QWidget* own = child->Impl().Widget();
    // The child expects positions relative to its own corner: for a child at (12, 21), an event at
    // (15, 25) arrives as (3, 4). Scene and global positions stay as they are.
    const QPointF offset =
        own ? QPointF(own->mapTo(FWidget.data(), QPoint())) : child->Impl().HostRect().topLeft();
    QMouseEvent local(event->type(), event->position() - offset, event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    return child->Impl().Filter(&local);
}

void ControlImpl::ShowCursorOf(const TControl* child)
{
    const bool own = child && child->Cursor() != TCursor::crDefault;
    // FChildCursor tells whether a child's cursor is on the widget now. Leaving such a child puts
    // this control's own cursor back once; further moves over no such child return here without
    // touching the widget.
    if (!own && !std::exchange(FChildCursor, false))
        return;
    FChildCursor = own;
    ApplyCursor(*FWidget, own ? child->Cursor() : FControl->Cursor());
}

bool ControlImpl::ToolTipOfDrawn(QHelpEvent* event)
{
    TControl* child = DrawnAt(event->pos());
    // False leaves the request to the widget, which can then show a tooltip of its own.
    if (!child || !child->EffectiveShowHint() || child->Hint().empty())
        return false;
    // Qt takes the tooltip down when the pointer leaves the rectangle given here, so it does not
    // linger over a neighbouring control.
    QToolTip::showText(event->globalPos(), ToQString(child->Hint()), FWidget.data(),
                       child->Impl().HostRect());
    return true;
}

bool ControlImpl::MousePress(QMouseEvent* event)
{
    TControl& control = *FControl;
    // Pressing another button while the left one is held clears this, so the left release that
    // follows makes no click.
    FPressed = event->button() == Qt::LeftButton;
    FPressPos = event->position().toPoint();
    if (control.OnMouseDown && control.CanFire()) {
        const QPoint p = ClientPoint(control, FPressPos);
        control.OnMouseDown(&control, ButtonOf(event->button()), ShiftOf(*event), p.x(), p.y());
    }
    return false;
}

bool ControlImpl::MouseMove(QMouseEvent* event)
{
    if (!FPressed || !(event->buttons() & Qt::LeftButton))
        return false;
    const QPoint global = event->globalPosition().toPoint();
    TControl* source = DragSource();
    // This control is already being dragged, so the move only carries the drag on and is used up.
    if (source == FControl) {
        MoveDrag(global);
        return true;
    }
    if (FControl->DragMode() != TDragMode::dmAutomatic || source)
        return false;
    // manhattanLength adds the two distances: with a start distance of 10, a move by (6, 3) makes
    // 9 and may still become a click, while (6, 4) makes 10 and begins the drag.
    if ((event->position().toPoint() - FPressPos).manhattanLength() <
        QApplication::startDragDistance())
        return false;
    BeginDrag(*FControl, global);
    return true;
}

bool ControlImpl::KeyDown(QKeyEvent* event)
{
    TWinControl* control = FControl->AsWinControl();
    uint16_t key = VirtualKeyOf(event->key());
    if (!control || !control->OnKeyDown || !key || !control->CanFire())
        return false;
    control->OnKeyDown(control, key, ShiftOf(*event));
    // A handler takes the key for itself by setting it to 0; otherwise the event goes on as if
    // there were no handler.
    if (key)
        return false;
    event->accept();
    return true;
}

bool ControlImpl::MouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // Reset before the drag ends or a handler runs, so that no way out of here leaves a press
    // behind.
    const bool pressed = std::exchange(FPressed, false);
    if (DragSource() == FControl) {
        EndDrag(event->globalPosition().toPoint(), true);
        return true;
    }
    // The position is relative to the control, so the rectangle starts at (0, 0): for 40 by 20
    // pixels, (39, 19) is inside, while a release at (40, 19) makes no click.
    const bool inside = QRect(QPoint(), HostRect().size()).contains(event->position().toPoint());
    if (pressed && MouseClicks && Enabled() && inside)
        FControl->Click();
    return false;
}

}  // namespace Detail

namespace {

const TEnumInfo& AlignInfo()
{
    static const TEnumInfo info{{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
    return info;
}
const TEnumInfo& CursorInfo()
{
    static const TEnumInfo info{
        {"crDefault", "crArrow", "crCross", "crIBeam", "crDrag", "crNoDrop", "crHandPoint"}};
    return info;
}
const TEnumInfo& DragModeInfo()
{
    static const TEnumInfo info{{"dmManual", "dmAutomatic"}};
    return info;
}
const TEnumInfo& CharsetInfo()
{
    static const TEnumInfo info{{"ANSI_CHARSET", "DEFAULT_CHARSET", "SYMBOL_CHARSET"}};
    return info;
}

// The font's own table; a control publishes it as Font.Name and so on.
std::vector<TPropertyOf<TFont>> FontProperties()
{
    using F = TFont;
    return {
        StringProperty<F>("Name", &F::Name, &F::SetName),
        IntegerProperty<F, -10000, 10000>("Height", &F::Height, &F::SetHeight),
        ColorProperty<F>("Color", &F::Color, &F::SetColor),
        // A charset without a name is written as its number.
        {"Charset",
         [](F& font, const TValue& v, TReadContext&) {
             font.SetCharset(static_cast<uint8_t>(Detail::EnumValue(v, CharsetInfo())));
         },
         [](const F& font) -> std::optional<TValue> {
             // The charset number is the index of its name: 2 is written as SYMBOL_CHARSET, while
             // 3 lies past the end and goes out as a number.
             if (font.Charset() < CharsetInfo().Names.size())
                 return Detail::Identifier(CharsetInfo().Names[font.Charset()]);
             return Detail::Integer(font.Charset());
         }},
    };
}

}  // namespace

TCreationParent::TCreationParent(TWinControl* parent)
    : FSaved(std::exchange(Detail::CurrentCreationParent, parent))
{
}

TCreationParent::~TCreationParent() { Detail::CurrentCreationParent = FSaved; }

TControl::TControl(TComponent* AOwner, std::unique_ptr<Detail::ControlImpl> impl)
    : TComponent(AOwner), FImpl(std::move(impl))
{
    FImpl->SetControl(this);
    if (QWidget* widget = FImpl->Widget())
        Detail::WidgetControls()[widget] = this;
    FFont.OnChange = [this] { FontAttributeChanged(); };
}

TControl::~TControl()
{
    // Comes first so that linked components are told, and events stop, before any part of the
    // control is taken down.
    BeginDestroy();
    Detail::CancelDrag(*this);
    // A parent being freed has silenced everything in it already.
    if (!FParent || !FParent->Destroying())
        FImpl->Silence();
    // While the parent frees its children together, a child neither takes itself out of the
    // parent's list nor asks for a repaint.
    if (FParent && !FParent->FFreeingChildren) {
        FParent->RemoveControl(this);
        // Visible may still be true here; passing false clears the area all the same.
        if (FImpl->Drawn())
            FImpl->InvalidateDrawn(false);
    }
    // FFont outlives this body for a moment, and its callback points at the control being
    // destroyed.
    FFont.OnChange = nullptr;
}

const TClassInfo& TControl::StaticClass()
{
    using C = TControl;
    static const TClassInfo info{
        "TControl",
        &TComponent::StaticClass(),
        {},
        PropertyTable(
            IntegerProperty<C>("Left", &C::Left, &C::SetLeft),
            IntegerProperty<C>("Top", &C::Top, &C::SetTop),
            IntegerProperty<C>("Width", &C::Width, &C::SetWidth),
            IntegerProperty<C>("Height", &C::Height, &C::SetHeight),
            EnumProperty<C>("Align", &C::Align, &C::SetAlign, AlignInfo()),
            BooleanProperty<C>("Visible", &C::Visible, &C::SetVisible),
            BooleanProperty<C>("Enabled", &C::Enabled, &C::SetEnabled),
            ColorProperty<C>("Color", &C::Color, &C::SetColor),
            BooleanProperty<C>("ParentColor", &C::ParentColor, &C::SetParentColor),
            NestedProperties<C>("Font", &C::Font, FontProperties()),
            BooleanProperty<C>("ParentFont", &C::ParentFont, &C::SetParentFont),
            EnumProperty<C>("Cursor", &C::Cursor, &C::SetCursor, CursorInfo()),
            StringProperty<C>("Hint", &C::Hint, &C::SetHint),
            BooleanProperty<C>("ShowHint", &C::ShowHint, &C::SetShowHint),
            BooleanProperty<C>("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint),
            BooleanProperty<C>("Ctl3D", &C::Ctl3D, &C::SetCtl3D),
            EnumProperty<C>("DragMode", &C::DragMode, &C::SetDragMode, DragModeInfo()),
            EventProperty<C>("OnClick", &C::OnClick),
            EventProperty<C>("OnMouseDown", &C::OnMouseDown),
            EventProperty<C>("OnDragOver", &C::OnDragOver),
            EventProperty<C>("OnDragDrop", &C::OnDragDrop))};
    return info;
}

void TControl::SetParent(TWinControl* value)
{
    if (value == FParent)
        return;
    if (value == this)
        throw Rtl::Exception("A control cannot be its own parent");
    if (FParent)
        FParent->RemoveControl(this);
    FParent = value;
    if (!value) {
        if (QWidget* widget = FImpl->Widget()) {
            // Qt treats a widget without a parent as a window of its own, so it is hidden as well
            // as detached.
            widget->hide();
            widget->setParent(nullptr);
        } else {
            // FParent is already null, so there is no host any more and only the area last shown
            // in the old parent is repainted.
            FImpl->InvalidateDrawn();
        }
        return;
    }
    // The order counts: the control joins the parent, then takes over font and colour, then is
    // placed, and only then shown, so that it does not appear with the wrong looks or in the wrong
    // spot. Alignment comes last, with the control in the parent's list.
    value->InsertControl(this);
    FImpl->TrackHover();
    ParentChanged();
    PlaceWidget();
    ApplyVisible();
    if (FAlign != TAlign::alNone && !Loading())
        value->AlignControls();
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    // Positions may be negative, sizes may not: a width of -5 is stored as 0.
    left = std::clamp(left, -MaxExtent, MaxExtent);
    top = std::clamp(top, -MaxExtent, MaxExtent);
    width = std::clamp(width, 0, MaxExtent);
    height = std::clamp(height, 0, MaxExtent);
    // Compared after clamping, so a value that is cut back to the present one counts as no change
    // and neither moves the widget nor makes the parent align again.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    BoundsChanged();
}

void TControl::BoundsChanged()
{
    PlaceWidget();
    if (FParent && FAlign != TAlign::alNone && !Loading())
        FParent->AlignControls();
}

void TControl::PlaceWidget()
{
    // While a description is read, the widget is placed once at the end.
    if (!FParent || Loading())
        return;
    if (FImpl->Drawn())
        return FImpl->InvalidateDrawn();
    const TRect client = FParent->ClientRect();
    FImpl->Widget()->setGeometry(client.Left + FLeft, client.Top + FTop, FWidth, FHeight);
}

void TControl::SetAlign(TAlign value)
{
    if (value == FAlign)
        return;
    FAlign = value;
    if (FParent && !Loading())
        FParent->AlignControls();
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    FVisible = value;
    if (FParent)
        ApplyVisible();
    if (FParent && FAlign != TAlign::alNone && !Loading())
        FParent->AlignControls();
}

void TControl::ApplyVisible()
{
    if (FImpl->Drawn())
        return FImpl->InvalidateDrawn();
    QWidget* widget = FImpl->Widget();
    // A child not hidden shows with its parent: showing it early would only
    // polish, size and lay it out before the form is shown.
    if (FVisible && !widget->isHidden())
        return;
    // Reached to hide the widget, or to show one that was hidden explicitly. isHidden() is false
    // for a child that merely waits for its parent to show.
    widget->setVisible(FVisible);
}

bool TControl::Showing() const
{
    // With no widget to ask, the answer comes from the parents: each has to be showing, up to the
    // first that has a widget.
    if (FImpl->Drawn())
        return FVisible && FParent && FParent->Showing();
    return FImpl->Widget()->isVisible();
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    if (QWidget* widget = FImpl->Widget())
        widget->setEnabled(value);
    else
        FImpl->Repaint();
}

void TControl::SetColor(TColor value)
{
    // FFollowingParent is set around changes that come from the parent, so any other call ends the
    // following. That holds even when the colour given is the one the control already has, which
    // is why this stands before the comparison.
    if (!FFollowingParent)
        FParentColor = false;
    if (value == FColor)
        return;
    FColor = value;
    ColorChanged();
}

void TControl::SetParentColor(bool value)
{
    FParentColor = value;
    if (value && FParent) {
        // Without the flag, SetColor would clear FParentColor, which has just been set.
        FFollowingParent = true;
        SetColor(FParent->Color());
        FFollowingParent = false;
    }
}

void TControl::ColorChanged() { FImpl->Repaint(); }

void TControl::SetParentFont(bool value)
{
    FParentFont = value;
    if (value && FParent) {
        FFollowingParent = true;
        FFont.Assign(FParent->Font());
        FFollowingParent = false;
    }
}

void TControl::FontAttributeChanged()
{
    if (!FFollowingParent)
        FParentFont = false;
    // A control read with its parent takes its font once, in Loaded, not
    // once for every attribute the description sets.
    if (Loading() && FParent && FParent->Loading()) {
        FFontPending = true;
        return;
    }
    FontChanged();
}

void TControl::FontChanged()
{
    QWidget* widget = FImpl->Widget();
    // A drawn control paints with its own font.
    if (!widget)
        return FImpl->Repaint();
    if (FParentFont && FParent) {
        // Qt passes the parent's font and text colour on by itself, and far
        // cheaper than setting them on every widget.
        if (widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(QFont());
        // A default palette or font takes away the widget's own and lets it inherit again; a
        // widget that has none set is left alone.
        if (widget->testAttribute(Qt::WA_SetPalette))
            widget->setPalette(QPalette());
        return;
    }
    widget->setFont(Detail::ToQFont(FFont));
    QPalette palette = widget->palette();
    const QColor color = Detail::ToQColor(FFont.Color());
    // Disabled text keeps the desktop's grayed colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // Which role a widget writes its text in depends on its kind: labels use WindowText, entry
        // fields Text and buttons ButtonText.
        palette.setColor(group, QPalette::WindowText, color);
        palette.setColor(group, QPalette::Text, color);
        palette.setColor(group, QPalette::ButtonText, color);
    }
    // A palette of its own only where it differs: Qt's style caches its
    // pictures per palette, and a new palette per form would fill them anew
    // for every dialog shown.
    if (palette != widget->palette())
        widget->setPalette(palette);
}

void TControl::ParentChanged()
{
    // FParent is used unchecked below, so this may run only once a parent is set.
    FFollowingParent = true;
    if (FParentFont) {
        FFont.Assign(FParent->Font());
    }
    if (FParentColor)
        SetColor(FParent->Color());
    FFollowingParent = false;
    // Needed also when FParentFont is off and nothing above has touched the font: the widget still
    // has to get the control's own.
    FontChanged();
    UpdateToolTip();
}

void TControl::SetCursor(TCursor value)
{
    FCursor = value;
    // A drawn control has no widget to hold a cursor. The parent's widget shows it while the
    // pointer is over the child, for which it needs hover moves.
    if (QWidget* widget = FImpl->Widget())
        Detail::ApplyCursor(*widget, value);
    else
        FImpl->TrackHover();
}

void TControl::SetHint(const std::string& value)
{
    FHint = value;
    UpdateToolTip();
}

void TControl::SetShowHint(bool value)
{
    FShowHint = value;
    if (!FFollowingParent)
        FParentShowHint = false;
    UpdateToolTip();
}

void TControl::SetParentShowHint(bool value)
{
    FParentShowHint = value;
    UpdateToolTip();
}

bool TControl::EffectiveShowHint() const
{
    // Climbs until a control does not follow its parent or has none: in a panel that follows its
    // form, a following button takes the form's ShowHint.
    if (FParentShowHint && FParent)
        return FParent->EffectiveShowHint();
    return FShowHint;
}

void TControl::UpdateToolTip()
{
    // A drawn control's parent asks for its hint when the tooltip is due.
    QWidget* widget = FImpl->Widget();
    if (!widget)
        return;
    const QString tip = EffectiveShowHint() ? Detail::ToQString(FHint) : QString();
    if (widget->toolTip() != tip)
        widget->setToolTip(tip);
    if (TWinControl* container = AsWinControl()) {
        // The effective setting may have changed for each child that follows this one. A child
        // that does not follow is passed over, and with it everything inside it.
        for (TControl* child : container->FControls) {
            if (child->FParentShowHint)
                child->UpdateToolTip();
        }
    }
}

void TControl::SetCtl3D(bool value)
{
    if (value == FCtl3D)
        return;
    FCtl3D = value;
    FImpl->Repaint();
}

void TControl::SetCaption(const std::string& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    CaptionChanged();
}

namespace {

// The open update batches, and the windows whose Update they hold back.
int UpdateBatches = 0;
// Guarded pointers, so a window deleted while a batch is open turns null and is passed over at the
// end.
std::vector<QPointer<QWidget>>& HeldWindows()
{
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void UpdateWindow(QWidget* window)
{
    // A hidden window has nothing to paint.
    if (!window->isVisible())
        return;
    // What waits to be painted: the layouts the event loop would run first,
    // and the widgets just shown, whose updates Qt defers to the next
    // cycle; left there they would be painted a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    // Every invalidation of a window's widgets waits in one update request
    // to the window; delivering it now paints them all and shows them.
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

}  // namespace

Detail::TUpdateBatch::TUpdateBatch() { ++UpdateBatches; }

Detail::TUpdateBatch::~TUpdateBatch()
{
    // Batches nest; only the end of the outermost one paints.
    if (--UpdateBatches > 0)
        return;
    std::vector<QPointer<QWidget>> windows;
    // Taken out of the shared list first, because painting can run code that opens another batch
    // and adds windows while this loop is still going.
    windows.swap(HeldWindows());
    // Left by an exception: the next paint cycle paints them.
    if (std::uncaught_exceptions() > 0)
        return;
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            UpdateWindow(window);
    }
}

void TControl::Update()
{
    QWidget* host = FImpl->Host();
    if (!host)
        return;
    // Painting goes by window: updating one control brings all pending repaints of its window to
    // the screen. A batch therefore needs each window only once, however many of its controls ask.
    QWidget* window = host->window();
    if (UpdateBatches == 0)
        return UpdateWindow(window);
    auto& held = HeldWindows();
    if (std::find(held.begin(), held.end(), window) == held.end())
        held.emplace_back(window);
}

void TControl::Invalidate() { FImpl->Repaint(); }

void TControl::SendToBack()
{
    // The parent's list holds the controls bottom to top: drawn controls
    // are painted in its order, and a widget made late is stacked by it.
    if (FParent) {
        auto& siblings = FParent->FControls;
        const auto self = std::find(siblings.begin(), siblings.end(), this);
        // Brings this control to the front of the list and keeps the others in order: sending the
        // third of 1 2 3 4 back gives 3 1 2 4.
        std::rotate(siblings.begin(), self, self + 1);
    }
    if (QWidget* widget = FImpl->Widget())
        return widget->lower();
    FImpl->Repaint();
}

void TControl::Click()
{
    // Setting a property while a description is read can lead here too, as a check box's Checked
    // does, and must not reach the handler yet.
    if (OnClick && CanFire())
        OnClick(this);
}

void TControl::Loaded()
{
    // Cleared as it is read, so the font held back during loading is applied once.
    if (std::exchange(FFontPending, false))
        FontChanged();
    // The loading flag has to be cleared before Loaded runs, or PlaceWidget returns without
    // placing anything.
    PlaceWidget();
}

namespace {

// "&&" stands for one "&"; any other "&" only marks the next letter.
std::string WithoutAccelerators(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character after the mark is copied unseen, so "Save && E&xit" becomes "Save & Exit".
        // A single "&" at the very end has nothing to mark and stays.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

}  // namespace

std::string TControl::AccessibleName() const
{
    // The first text that is not empty wins: the name set for the purpose, then the caption, then
    // the hint, which may itself be empty.
    if (!FAccessibleName.empty())
        return FAccessibleName;
    if (!FCaption.empty())
        return WithoutAccelerators(FCaption);
    return FHint;
}

void TControl::SetAccessibleName(const std::string& value)
{
    if (value == FAccessibleName)
        return;
    FAccessibleName = value;
    Detail::AccessibleNameChanged(*this);
}

TAccessibleRole TControl::AccessibleRole() const
{
    return FAccessibleRole == TAccessibleRole::arDefault ? DefaultAccessibleRole()
                                                         : FAccessibleRole;
}

TAccessibleRole TControl::DefaultAccessibleRole() const
{
    // Worked out at each call, so the role changes as soon as a handler is assigned or removed.
    return OnClick ? TAccessibleRole::arButton : TAccessibleRole::arClient;
}

}  // namespace Platform
