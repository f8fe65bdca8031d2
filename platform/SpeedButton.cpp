/*
 * Paints a tool button by hand on a plain QWidget and turns a left press and release into a Click.
 * The widget holds just the mouse state and a cached image of the glyph; caption, colour, font,
 * margin and flatness are read from the owning control at each paint, so the setters merely store
 * a value and ask for a repaint. A change of the bitmap travels through its OnChange to the
 * widget, which marks the cached image stale, and the next paintEvent makes it again before
 * drawing.
 */
#include "platform/SpeedButton.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/ControlImpl.h"
#include "platform/GlyphImage.h"

namespace Platform {

namespace {

// Space between the glyph and the caption.
constexpr int Spacing = 4;

// The glyph's shape in one colour, for the disabled look.
QImage Tinted(const QImage& glyph, TColor color)
{
    // QImage shares its pixels until one copy is written to, so painting here leaves the caller's
    // glyph as it was.
    QImage image = glyph;
    QPainter painter(&image);
    // SourceIn keeps the alpha already in the image and takes the colour from the fill, so
    // transparent pixels stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), Detail::ToQColor(color));
    return image;
}

// Draws a one-pixel edge inside rect and returns the rect inside it.
QRect DrawEdge(QPainter& p, const QRect& rect, TColor topLeft, TColor bottomRight)
{
    const QColor light = Detail::ToQColor(topLeft);
    const QColor dark = Detail::ToQColor(bottomRight);
    // The light lines stop one pixel short, which leaves the top-right and bottom-left corners to
    // the dark ones. In a rect 23 wide at 0 the top line covers x 0 to 21 and the right line
    // stands at 22.
    p.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, light);
    p.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, light);
    p.fillRect(rect.left(), rect.bottom(), rect.width(), 1, dark);
    p.fillRect(rect.right(), rect.top(), 1, rect.height(), dark);
    return rect.adjusted(1, 1, -1, -1);
}

class SpeedButtonWidget : public QWidget {
public:
    using QWidget::QWidget;
    // The glyph's image is made as the button next paints: a button that
    // is never shown makes none.
    void GlyphChanged()
    {
        // No screen has the ratio 0, so the comparison in paintEvent fails and the image is made
        // again.
        FGlyphRatio = 0;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* button = static_cast<TSpeedButton*>(Detail::ControlImpl::ControlOf(this));
        if (!button)
            return;
        // A new glyph, or moved to a screen of another density: its image
        // made for it.
        if (FGlyphRatio != devicePixelRatioF())
            MakeGlyph(button->Glyph());
        QPainter p(this);
        p.fillRect(rect(), Detail::ToQColor(button->Color()));
        // The face looks sunken only while the mouse is over it: dragging out with the button held
        // raises it, coming back sinks it again.
        const bool down = FPressed && FInside;
        DrawFrame(p, *button, down);
        // A pressed face moves its content one pixel down and right.
        const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
        DrawContent(p, *button, shift);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        FPressed = true;
        FInside = true;
        update();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Qt keeps sending moves to the widget that took the press, even from outside its rect. A
        // repaint is asked for only when the mouse crosses the edge.
        const bool inside = rect().contains(event->position().toPoint());
        if (inside == FInside)
            return;
        FInside = inside;
        update();
    }

    // Clicks here rather than in the control's filter: Qt hands no mouse
    // events to a disabled widget's own handlers.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !FPressed)
            return;
        // Cleared before Click, so the button is already up while OnClick runs, even if the
        // handler opens a dialog and stays in it.
        FPressed = false;
        update();
        auto* button = static_cast<TSpeedButton*>(Detail::ControlImpl::ControlOf(this));
        if (button && rect().contains(event->position().toPoint()))
            button->Click();
    }

    void enterEvent(QEnterEvent*) override
    {
        FHovered = true;
        FInside = true;
        update();
    }

    void leaveEvent(QEvent*) override
    {
        FHovered = false;
        FInside = false;
        update();
    }

private:
    void DrawFrame(QPainter& p, const TSpeedButton& button, bool down) const
    {
        const QRect r = rect();
        if (button.Flat()) {
            if (down) {
                DrawEdge(p, r, clBtnShadow, clBtnHighlight);
            } else if (FHovered && button.Enabled()) {
                DrawEdge(p, r, clBtnHighlight, clBtnShadow);
            }
        } else if (down) {
            // The inner call runs first: it draws the outer line and returns the rect one pixel
            // further in, where the outer call draws the second line.
            DrawEdge(p, DrawEdge(p, r, cl3DDkShadow, clBtnHighlight), clBtnShadow, cl3DLight);
        } else {
            DrawEdge(p, DrawEdge(p, r, clBtnHighlight, cl3DDkShadow), cl3DLight, clBtnShadow);
        }
    }

    void DrawContent(QPainter& p, const TSpeedButton& button, QPoint shift) const
    {
        const std::string& caption = button.Caption();
        const QSize text = caption.empty()
                               ? QSize()
                               : QFontMetrics(Detail::ToQFont(button.Font()))
                                     .size(Qt::TextShowMnemonic, Detail::ToQString(caption));
        // The gap counts only between two things; a glyph or a caption alone gets none.
        const int spacing = !FGlyph.isNull() && !caption.empty() ? Spacing : 0;
        const int contentWidth = FGlyphSize.width() + spacing + text.width();
        // With a width of 80, a 16-pixel glyph and a caption of 40, the content takes 16 + 4 + 40
        // = 60, so it starts at 10 and the caption at 30. With a Margin of 5 they start at 5 and
        // 25.
        const int left = button.Margin() < 0 ? (width() - contentWidth) / 2 : button.Margin();
        const QPoint glyphAt = QPoint(left, (height() - FGlyphSize.height()) / 2) + shift;
        DrawGlyph(p, button, glyphAt);
        if (caption.empty())
            return;
        const QRect textRect =
            QRect(left + FGlyphSize.width() + spacing, 0, text.width(), height()).translated(shift);
        // A copy, so that greying the caption does not alter the control's own font.
        TFont font;
        font.Assign(button.Font());
        if (!button.Enabled())
            font.SetColor(clGrayText);
        Detail::DrawText(p, textRect, caption, font, Qt::AlignLeft | Qt::AlignVCenter, true);
    }

    void DrawGlyph(QPainter& p, const TSpeedButton& button, QPoint at) const
    {
        if (FGlyph.isNull())
            return;
        if (button.Enabled()) {
            p.drawImage(at, FGlyph);
            return;
        }
        // Disabled: the shape embossed in the edge colours.
        p.drawImage(at + QPoint(1, 1), Tinted(FGlyph, clBtnHighlight));
        // Drawn second, it covers the highlight except for the rim that sticks out below and to
        // the right.
        p.drawImage(at, Tinted(FGlyph, clBtnShadow));
    }

    // The glyph at the density of the screen, made for the ratio FGlyphRatio;
    // FGlyphSize in logical pixels.
    void MakeGlyph(const TBitmap& glyph)
    {
        FGlyphRatio = devicePixelRatioF();
        FGlyph = Detail::GlyphImage(glyph, FGlyphRatio);
        // The bitmap's own size is taken as logical pixels, so the layout of a 16 by 16 glyph is
        // the same at any density.
        FGlyphSize = QSize(glyph.Width(), glyph.Height());
    }

    QImage FGlyph;
    QSize FGlyphSize;
    qreal FGlyphRatio = 0;
    // Set by a left press and cleared by the left release, wherever that happens; a release
    // without it is ignored.
    bool FPressed = false;
    bool FInside = false;
    bool FHovered = false;
};

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner)
    : TControl(AOwner, Detail::MakeImpl<SpeedButtonWidget>())
{
    Impl().Widget()->setFocusPolicy(Qt::NoFocus);
    // Glyph() hands out the bitmap itself, so changes made through it are noticed here rather than
    // in a setter.
    FGlyph.OnChange = [this] { GlyphChanged(); };
    SetBounds(0, 0, 23, 22);
}

const TClassInfo& TSpeedButton::StaticClass()
{
    using C = TSpeedButton;
    static const TClassInfo info{"TSpeedButton",
                                 &TControl::StaticClass(),
                                 Create<C>,
                                 {
                                     BinaryProperty<C>("Glyph", &C::GlyphData, &C::SetGlyphData),
                                     IntegerProperty<C>("Margin", &C::Margin, &C::SetMargin),
                                     StringProperty<C>("Caption", &C::Caption, &C::SetCaption),
                                     BooleanProperty<C>("Flat", &C::Flat, &C::SetFlat),
                                 }};
    return info;
}

void TSpeedButton::SetMargin(int32_t value)
{
    // A value of -5 is stored as -1, the one negative value that Margin() can return.
    FMargin = std::max(value, -1);
    Invalidate();
}

void TSpeedButton::SetFlat(bool value)
{
    FFlat = value;
    Invalidate();
}

// The widget keeps nothing derived from the caption, so painting again is enough.
void TSpeedButton::CaptionChanged() { Invalidate(); }

void TSpeedButton::GlyphChanged() { Detail::WidgetOf<SpeedButtonWidget>(*this)->GlyphChanged(); }

}  // namespace Platform
