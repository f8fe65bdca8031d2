#pragma once

// The Qt side of a TCanvas: the surface its drawing calls land on. Private to
// the layer.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Platform::Detail {

// Draws either on an owned backing image or, for the length of one paint
// callback, through a borrowed painter.
class CanvasImpl {
public:
    CanvasImpl() = default;
    ~CanvasImpl();
    CanvasImpl(const CanvasImpl&) = delete;
    CanvasImpl& operator=(const CanvasImpl&) = delete;

    // A new size or pixel ratio starts fully transparent; the same keeps
    // the pixels. The size is in logical pixels; the image holds ratio
    // device pixels for each of them, so that a high-density screen shows
    // it unscaled. The image is made when it is first drawn on or read, so
    // a box that is never shown costs no pixels.
    void SetImageSize(int width, int height, qreal ratio = 1);
    QSize ImageSize() const { return FSize; }
    // Device pixels of the current target per logical pixel; 1 while
    // drawing through a borrowed painter, which scales by itself.
    qreal PixelRatio() const { return FBorrowed ? 1 : FRatio; }
    // The device pixel at which logical coordinate x begins: adjacent
    // logical pixels tile the device pixels without gaps or overlaps.
    int64_t DeviceEdge(int64_t x) const
    {
        return PixelRatio() == 1
                   ? x
                   : static_cast<int64_t>(std::llround(static_cast<double>(x) * FRatio));
    }
    // The device pixels that cover logical pixels.
    QRect DeviceRect(const QRect& pixels) const
    {
        return PixelRatio() == 1 ? pixels : ScaledRect(pixels);
    }
    // The backing image with every drawing call so far in it (drawn by its
    // owner first while stale), of the device pixels of ImageSize(), with
    // the pixel ratio as its own.
    QImage& Image();
    // Ends the painter kept open on the backing image between drawing calls.
    void Flush();

    // Draws through painter until EndPaint; its state is saved until then.
    void BeginPaint(QPainter* painter);
    void EndPaint();

    // The painter of the current target; nullptr when there is nothing to
    // draw on.
    QPainter* Painter();
    // Whether there is a target to draw on: none while the image is stale.
    bool HasTarget()
    {
        if (FBorrowed)
            return true;
        if (IsStale())
            return false;
        AllocateImage();
        return FAllocated;
    }
    // Fills pixels, which lie within Bounds(), with an opaque colour. On
    // the backing image the pixels are written directly, and only those
    // that differ: what a painter would write there, without its per-call
    // setup, which dominates for the one-pixel lines of a gradient drawn
    // column by column; and a bar drawn again as it was asks for no repaint.
    void Fill(const QRect& pixels, QRgb color) { FillDevice(DeviceRect(pixels), color); }
    // The same for device pixels, which lie within DeviceBounds().
    void FillDevice(const QRect& devicePixels, QRgb color);
    // Notes that a drawing call through the painter changed pixels.
    void MarkChanged() { FChanged = true; }
    // The area of the current target that can show pixels, in its logical
    // coordinates.
    QRect Bounds() const { return FBorrowed ? BorrowedBounds() : QRect(QPoint(0, 0), FSize); }
    // The same in device pixels.
    QRect DeviceBounds() const { return FBorrowed ? Bounds() : DeviceRect(Bounds()); }
    // Called after each drawing call: runs OnDrawn when it changed pixels of
    // the image.
    void Drawn();

    // Runs after each drawing call that changed the backing image.
    std::function<void()> OnDrawn;
    // For an owner that draws all of the image at its next paint: whether
    // that paint is still to come. Until it has run, drawing calls would be
    // drawn over, so they land nowhere; and a read of the image runs Redraw,
    // which is to draw it now.
    std::function<bool()> Stale;
    std::function<void()> Redraw;

private:
    bool IsStale() const { return Stale && Stale(); }
    // Makes the image at its first use.
    void AllocateImage()
    {
        if (!FAllocated && !FSize.isEmpty())
            MakeImage();
    }
    void MakeImage();
    QRect BorrowedBounds() const;
    QRect ScaledRect(const QRect& pixels) const;

    QSize FSize;
    qreal FRatio = 1;
    QImage FImage;
    // FImage holds the device pixels of FSize, FStride of them a row.
    bool FAllocated = false;
    qsizetype FStride = 0;
    QPainter FImagePainter;
    bool FPainterOpen = false;
    QPainter* FBorrowed = nullptr;
    // Pixels changed since the last Drawn.
    bool FChanged = false;
};

}  // namespace Platform::Detail
