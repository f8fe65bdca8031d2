#include "platform/PaintBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/CanvasImpl.h"
#include "platform/ControlImpl.h"

namespace Platform {

namespace {

// Whether every pixel of the image is opaque.
bool Opaque(const QImage& image)
{
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb p) { return qAlpha(p) == 255; }))
            return false;
    }
    return true;
}

}  // namespace

class PaintBoxWidget : public QWidget {
public:
    using QWidget::QWidget;
    // A new image starts transparent: what lies beneath shows through.
    void ImageResized() { setAttribute(Qt::WA_OpaquePaintEvent, false); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        auto* box = static_cast<TPaintBox*>(Detail::ControlImpl::ControlOf(this));
        if (!box)
            return;
        box->FShowPending = false;
        // Moved to a screen of another density: drawn again at its own.
        if (box->Canvas().Impl().PixelRatio() != devicePixelRatioF())
            box->ResizeImage();
        box->PaintIfNeeded();
        QPainter painter(this);
        const QRect area = event->rect();
        Detail::CanvasImpl& canvas = box->Canvas().Impl();
        const QImage& image = canvas.Image();
        // Device pixel for device pixel: the image has the screen's density.
        painter.drawImage(QRectF(area), image, QRectF(canvas.DeviceRect(area)));
        // Drawing never makes a pixel less opaque; once the whole image is
        // opaque, Qt need not paint the parents beneath the box first, which
        // costs more than the box itself when a bar is redrawn at every step.
        if (!testAttribute(Qt::WA_OpaquePaintEvent) && Opaque(image))
            setAttribute(Qt::WA_OpaquePaintEvent);
    }
};

TPaintBox::TPaintBox(TComponent* AOwner)
    : TControl(AOwner, Detail::MakeImpl<PaintBoxWidget>()), FCanvas(std::make_unique<TCanvas>())
{
    Impl().MouseClicks = true;
    SetParentColor(true);
    // Drawing outside OnPaint shows on the next paint cycle. One update of
    // the whole box serves every drawing call until it is painted, so a bar
    // drawn column by column asks once, not once per line.
    FCanvas->Impl().OnDrawn = [this] {
        if (FPainting || FShowPending)
            return;
        QWidget* widget = Impl().Widget();
        // Qt drops the update of a hidden widget; showing it paints it anyway.
        FShowPending = widget->isVisible();
        widget->update();
    };
}

TPaintBox::~TPaintBox()
{
    BeginDestroy();
    FCanvas->Impl().OnDrawn = nullptr;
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

void TPaintBox::Loaded()
{
    TControl::Loaded();
    ResizeImage();
}

void TPaintBox::ResizeImage()
{
    auto* widget = Detail::WidgetOf<PaintBoxWidget>(*this);
    const qreal ratio = widget->devicePixelRatioF();
    Detail::CanvasImpl& canvas = FCanvas->Impl();
    if (canvas.ImageSize() != QSize(std::max(Width(), 0), std::max(Height(), 0)) ||
        canvas.PixelRatio() != ratio)
        widget->ImageResized();
    canvas.SetImageSize(Width(), Height(), ratio);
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

}  // namespace Platform
