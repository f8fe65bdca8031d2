/*
 * Paints a panel and keeps its children placed inside its frame. The same Paint routine serves two
 * paths: the callback given to the base constructor, for a panel without a widget, and
 * PanelWidget, which adds the focus ring and turns keys and focus changes into the panel's events.
 * The frame settings decide both what Paint draws and what ClientRect leaves for children, so the
 * widths in the two must agree. A setter that changes the frame stores its value first and then
 * has the children laid out again.
 */
#include "platform/Panel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <utility>

#include "platform/ControlImpl.h"
#include "platform/PaintBox.h"

namespace Platform {

namespace {

const TEnumInfo& BorderStyleInfo()
{
    static const TEnumInfo info{{"bsNone", "bsSingle"}};
    return info;
}
const TEnumInfo& BevelInfo()
{
    static const TEnumInfo info{{"bvNone", "bvLowered", "bvRaised"}};
    return info;
}

// Draws a one-pixel bevel inside rect and returns the rect inside it.
QRect DrawBevel(QPainter& p, const QRect& rect, TBevelCut cut)
{
    if (cut == TBevelCut::bvNone)
        return rect;
    const QColor light = Detail::ToQColor(clBtnHighlight);
    const QColor shadow = Detail::ToQColor(clBtnShadow);
    const QColor& topLeft = cut == TBevelCut::bvRaised ? light : shadow;
    const QColor& bottomRight = cut == TBevelCut::bvRaised ? shadow : light;
    // Top and left go first, so the two corners shared with the bottom and right edges end in the
    // bottomRight colour.
    p.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
    p.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
    p.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    p.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
    return rect.adjusted(1, 1, -1, -1);
}

// A ring that shows on any colour: white dots on black.
void DrawFocusRing(QPainter& p, const QRect& rect)
{
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size: for a rect 10
    // wide, a ring of width 9 covers columns 0 to 9.
    const QRect ring = rect.adjusted(0, 0, -1, -1);
    p.setPen(Qt::black);
    p.drawRect(ring);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawRect(ring);
}

// Draws a panel into area: frame, bevels, face and caption, and the focus
// ring while its widget has the focus.
void Paint(const TPanel& panel, QPainter& p, QRect r, bool focused)
{
    const QColor face = Detail::ToQColor(panel.ShownColor());
    if (panel.BorderStyle() == TBorderStyle::bsSingle) {
        if (panel.Ctl3D()) {
            // The sunken edge of a framed window: shadow, dark shadow, then
            // the light pair at the bottom right.
            p.fillRect(r.left(), r.top(), r.width() - 1, 1, Detail::ToQColor(clBtnShadow));
            p.fillRect(r.left(), r.top(), 1, r.height() - 1, Detail::ToQColor(clBtnShadow));
            p.fillRect(r.left(), r.bottom(), r.width(), 1, Detail::ToQColor(clBtnHighlight));
            p.fillRect(r.right(), r.top(), 1, r.height(), Detail::ToQColor(clBtnHighlight));
            r.adjust(1, 1, -1, -1);
            p.fillRect(r.left(), r.top(), r.width() - 1, 1, Detail::ToQColor(cl3DDkShadow));
            p.fillRect(r.left(), r.top(), 1, r.height() - 1, Detail::ToQColor(cl3DDkShadow));
            p.fillRect(r.left(), r.bottom(), r.width(), 1, Detail::ToQColor(cl3DLight));
            p.fillRect(r.right(), r.top(), 1, r.height(), Detail::ToQColor(cl3DLight));
            r.adjust(1, 1, -1, -1);
        } else {
            // The flat border is one pixel of frame colour and one of face colour, so it takes two
            // pixels a side like the 3D one, as ClientRect counts on.
            p.setPen(Detail::ToQColor(clWindowFrame));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(face);
            p.drawRect(r.adjusted(1, 1, -2, -2));
            r.adjust(2, 2, -2, -2);
        }
    }
    // Each bevel hands on the rect inside it, so the inner one nests in the outer and the face and
    // caption get what is left.
    r = DrawBevel(p, r, panel.BevelOuter());
    r = DrawBevel(p, r, panel.BevelInner());
    p.fillRect(r, face);
    Detail::DrawText(p, r, panel.Caption(), panel.Font(), Qt::AlignCenter);
    if (focused)
        DrawFocusRing(p, r);
}

// The widget of a panel that needed one; Space, Enter and the focus come
// only to a widget.
class PanelWidget : public QWidget {
public:
    using QWidget::QWidget;
    TPanel* Panel() const
    {
        // The cast holds because this widget is made only in TPanel::CreateWidget. The callers
        // allow for a null result.
        return static_cast<TPanel*>(Detail::ControlImpl::ControlOf(const_cast<PanelWidget*>(this)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (TPanel* panel = Panel()) {
            QPainter p(this);
            Paint(*panel, p, rect(), hasFocus());
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        TPanel* panel = Panel();
        const bool clickKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                              event->key() == Qt::Key_Enter;
        // Enter on the number pad carries KeypadModifier, so that one is masked out; with Ctrl,
        // Shift or Alt held the key is no click. Without an OnClick the key goes to QWidget, which
        // ignores it so that the parent widget can have it.
        if (panel && clickKey && panel->OnClick &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            panel->Click();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        // The focus ring is part of the painting, so gaining or losing the focus needs a repaint,
        // asked for before the handler runs.
        update();
        if (TPanel* panel = Panel(); panel && panel->OnEnter && panel->CanFire())
            panel->OnEnter(panel);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
        if (TPanel* panel = Panel(); panel && panel->OnExit && panel->CanFire())
            panel->OnExit(panel);
    }
};

}  // namespace

TPanel::TPanel(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<Detail::ControlImpl>([this](QPainter& p) {
                      // Runs at each paint, so it reads the current size. No ring is drawn here,
                      // since without a widget the panel cannot hold the focus.
                      Paint(*this, p, QRect(0, 0, Width(), Height()), false);
                  }))
{
    Impl().MouseClicks = true;
}

void TPanel::CreateWidget()
{
    Detail::MakeOwnWidget<PanelWidget>(Impl());
    // As a paint box placed on a panel with a widget makes it opaque.
    for (int i = 0; i < ControlCount(); ++i) {
        // Covers boxes placed before the widget existed; TPaintBox::ParentChanged covers those
        // that come later. One box is enough to set the attribute.
        if (dynamic_cast<TPaintBox*>(Controls(i))) {
            Impl().Widget()->setAttribute(Qt::WA_OpaquePaintEvent);
            break;
        }
    }
}

const TClassInfo& TPanel::StaticClass()
{
    using C = TPanel;
    static const TClassInfo info{
        "TPanel",
        &TWinControl::StaticClass(),
        Create<C>,
        {
            StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
            EnumProperty<C>("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, BorderStyleInfo()),
            EnumProperty<C>("BevelOuter", &C::BevelOuter, &C::SetBevelOuter, BevelInfo()),
            EnumProperty<C>("BevelInner", &C::BevelInner, &C::SetBevelInner, BevelInfo()),
        }};
    return info;
}

void TPanel::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut value)
{
    if (value == FBevelOuter)
        return;
    FBevelOuter = value;
    FrameChanged();
}

// Repaints on every call, without comparing with the old filter. Colour moves no edge, so the
// children stay where they are.
void TPanel::SetColorFilter(TColorFilter value)
{
    FColorFilter = std::move(value);
    Invalidate();
}

TColor TPanel::ShownColor() const
{
    // The filter gets a plain RGB value, with system colours already resolved. It is called anew
    // at each paint, so its result may vary between paints.
    return FColorFilter ? FColorFilter(ColorToRGB(Color())) : Color();
}

void TPanel::SetBevelInner(TBevelCut value)
{
    if (value == FBevelInner)
        return;
    FBevelInner = value;
    FrameChanged();
}

// The border takes 2 pixels a side and each bevel 1. A panel 100 wide with a single border and
// only an outer bevel has an inset of 3 and runs from 3 to 97; at a width of 4 the right edge is
// held at 3, so the area is empty rather than inverted.
TRect TPanel::ClientRect() const
{
    int inset = FBorderStyle == TBorderStyle::bsSingle ? 2 : 0;
    if (FBevelOuter != TBevelCut::bvNone)
        ++inset;
    if (FBevelInner != TBevelCut::bvNone)
        ++inset;
    return {inset, inset, std::max(inset, Width() - inset), std::max(inset, Height() - inset)};
}

// Call it after the new value is stored, since ClientRect works the inset out from the fields.
void TPanel::FrameChanged()
{
    // Children stand relative to the client area, which moved.
    PlaceChildren();
    AlignControls();
    Invalidate();
}

// The caption is only drawn and takes no room from the client area, so a repaint is enough.
void TPanel::CaptionChanged() { Invalidate(); }

}  // namespace Platform
