#pragma once

// The Qt side of a TCanvas: the surface its drawing calls land on. Private to
// the layer.

#include <QImage>
#include <QPainter>
#include <QRect>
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

    // A new size starts fully transparent; the same size keeps the pixels.
    // The image is made when it is first drawn on or read, so a box that is
    // never shown costs no pixels.
    void SetImageSize(int width, int height);
    QSize ImageSize() const { return FSize; }
    // The backing image with every drawing call so far in it.
    QImage& Image();
    // Ends the painter kept open on the backing image between drawing calls.
    void Flush();

    // Draws through painter until EndPaint; its state is saved until then.
    void BeginPaint(QPainter* painter);
    void EndPaint();

    // The painter of the current target; nullptr when there is nothing to
    // draw on.
    QPainter* Painter();
    // Whether there is a target to draw on.
    bool HasTarget()
    {
        if (!FBorrowed)
            AllocateImage();
        return FBorrowed || FAllocated;
    }
    // Fills pixels, which lie within Bounds(), with an opaque colour. On
    // the backing image the pixels are written directly, and only those
    // that differ: what a painter would write there, without its per-call
    // setup, which dominates for the one-pixel lines of a gradient drawn
    // column by column; and a bar drawn again as it was asks for no repaint.
    void Fill(const QRect& pixels, QRgb color);
    // Notes that a drawing call through the painter changed pixels.
    void MarkChanged() { FChanged = true; }
    // The area of the current target that can show pixels, in its logical
    // coordinates.
    QRect Bounds() const { return FBorrowed ? BorrowedBounds() : QRect(QPoint(0, 0), FSize); }
    // Called after each drawing call: runs OnDrawn when it changed pixels of
    // the image.
    void Drawn();

    // Runs after each drawing call that changed the backing image.
    std::function<void()> OnDrawn;

private:
    // Makes the image at its first use.
    void AllocateImage()
    {
        if (!FAllocated && !FSize.isEmpty())
            MakeImage();
    }
    void MakeImage();
    QRect BorrowedBounds() const;

    QSize FSize;
    QImage FImage;
    // FImage holds pixels of FSize, FStride of them a row.
    bool FAllocated = false;
    qsizetype FStride = 0;
    QPainter FImagePainter;
    bool FPainterOpen = false;
    QPainter* FBorrowed = nullptr;
    // Pixels changed since the last Drawn.
    bool FChanged = false;
};

}  // namespace Platform::Detail
