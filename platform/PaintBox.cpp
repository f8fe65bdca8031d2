#include "platform/PaintBox.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/CanvasImpl.h"
#include "platform/ControlImpl.h"
#include "platform/Panel.h"

namespace Platform {

// Draws a paint box into its parent's widget, in the box's own coordinates.
class PaintBoxPainter {
public:
    static void Paint(TPaintBox& box, QPainter& painter)
    {
        box.FShowPending = false;
        // Moved to a screen of another density: drawn again at its own.
        if (box.Canvas().Impl().PixelRatio() != box.ScreenRatio())
            box.ResizeImage();
        box.PaintIfNeeded();
        Detail::CanvasImpl& canvas = box.Canvas().Impl();
        const QRect area(0, 0, box.Width(), box.Height());
        // Device pixel for device pixel: the image has the screen's density.
        painter.drawImage(QRectF(area), canvas.Image(), QRectF(canvas.DeviceRect(area)));
    }
};

TPaintBox::TPaintBox(TComponent* AOwner)
    : TControl(AOwner, std::make_unique<Detail::ControlImpl>(
                           [this](QPainter& p) { PaintBoxPainter::Paint(*this, p); })),
      FCanvas(std::make_unique<TCanvas>())
{
    Impl().MouseClicks = true;
    SetParentColor(true);
    // Drawing outside OnPaint shows on the next paint cycle. One update of
    // the box's area serves every drawing call until it is painted, so a bar
    // drawn column by column asks once, not once per line.
    FCanvas->Impl().OnDrawn = [this] {
        if (FPainting || FShowPending)
            return;
        // Qt drops the update of a hidden widget; showing it paints it anyway.
        FShowPending = Showing();
        Impl().Repaint();
    };
    // OnPaint draws the whole box: what is drawn before it runs would be
    // drawn over. A page's bars set before the page is first shown cost
    // nothing then.
    FCanvas->Impl().Stale = [this] { return AwaitsPaint(); };
    FCanvas->Impl().Redraw = [this] { PaintForRead(); };
}

TPaintBox::~TPaintBox()
{
    BeginDestroy();
    FCanvas->Impl().OnDrawn = nullptr;
    FCanvas->Impl().Stale = nullptr;
    FCanvas->Impl().Redraw = nullptr;
}

const TClassInfo& TPaintBox::StaticClass()
{
    using C = TPaintBox;
    static const TClassInfo info{"TPaintBox",
                                 &TControl::StaticClass(),
                                 Create<C>,
                                 {
                                     EventProperty<C>("OnPaint", &C::OnPaint),
                                 }};
    return info;
}

void TPaintBox::Invalidate()
{
    FNeedsPaint = true;
    TControl::Invalidate();
}

void TPaintBox::ColorChanged() { Invalidate(); }

void TPaintBox::BoundsChanged()
{
    TControl::BoundsChanged();
    if (Loading())
        return;
    ResizeImage();
}

void TPaintBox::ParentChanged()
{
    TControl::ParentChanged();
    // A panel paints every pixel of its own, so Qt need not paint what lies
    // beneath it first, which costs more than the box when a bar is redrawn
    // at every step. Only where a box is: every opaque widget makes Qt's
    // regions of the window more complex, which costs on every paint. A
    // panel whose widget is made later sees to it then.
    QWidget* panel = dynamic_cast<TPanel*>(Parent()) ? Parent()->Impl().Widget() : nullptr;
    if (panel)
        panel->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::Loaded()
{
    TControl::Loaded();
    ResizeImage();
}

double TPaintBox::ScreenRatio() const
{
    if (QWidget* host = Impl().Host())
        return host->devicePixelRatioF();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

void TPaintBox::ResizeImage()
{
    FCanvas->Impl().SetImageSize(std::max(Width(), 0), std::max(Height(), 0), ScreenRatio());
    Invalidate();
}

void TPaintBox::PaintIfNeeded()
{
    if (!FNeedsPaint || FPainting)
        return;
    FNeedsPaint = false;
    if (!OnPaint || !CanFire())
        return;
    FCanvas->Font().Assign(Font());
    FCanvas->Brush().SetColor(Color());
    FPainting = true;
    OnPaint(this);
    FPainting = false;
}

// A read may come between drawing calls made elsewhere: they go on with the
// pen, brush, font, position and background mode they had set.
void TPaintBox::PaintForRead()
{
    TCanvas& canvas = *FCanvas;
    const TPen pen = canvas.Pen();
    const TBrush brush = canvas.Brush();
    TFont font;
    font.Assign(canvas.Font());
    const TPoint at = canvas.PenPos();
    const int mode = SetBkMode(canvas.Handle(), OPAQUE);
    SetBkMode(canvas.Handle(), mode);
    PaintIfNeeded();
    canvas.Pen() = pen;
    canvas.Brush() = brush;
    canvas.Font().Assign(font);
    canvas.MoveTo(at.X, at.Y);
    SetBkMode(canvas.Handle(), mode);
}

}  // namespace Platform
