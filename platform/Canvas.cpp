#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/CanvasImpl.h"
#include "platform/QtBridge.h"

namespace Platform {

namespace {

// Every coordinate is widened to 64 bits before any arithmetic, so that no
// int32 input can overflow; only clipped values are handed to Qt.

// The pixels left..right-1 by top..bottom-1 that lie within bounds.
QRect Clipped(int64_t left, int64_t top, int64_t right, int64_t bottom, const QRect& bounds)
{
    left = std::max<int64_t>(left, bounds.left());
    top = std::max<int64_t>(top, bounds.top());
    right = std::min<int64_t>(right, int64_t{bounds.right()} + 1);
    bottom = std::min<int64_t>(bottom, int64_t{bounds.bottom()} + 1);
    if (right <= left || bottom <= top)
        return {};
    return {QPoint(static_cast<int>(left), static_cast<int>(top)),
            QPoint(static_cast<int>(right - 1), static_cast<int>(bottom - 1))};
}

// An explicit or system colour as an opaque pixel, which is the same
// premultiplied.
QRgb ToQRgb(TColor color)
{
    const auto c =
        static_cast<uint32_t>(color >= 0 ? color & 0xFFFFFF : Platform::ColorToRGB(color));
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Fills logical pixels, or device pixels when device is set.
void FillPixels(Detail::CanvasImpl& impl, const QRect& pixels, QRgb color, bool device = false)
{
    if (pixels.isEmpty())
        return;
    if (device)
        impl.FillDevice(pixels, color);
    else
        impl.Fill(pixels, color);
}

// One axis of a line: its start, its signed length and the visible range
// First..Last of that coordinate.
struct TLineAxis {
    int64_t Start;
    int64_t Delta;
    int64_t First;
    int64_t Last;
    int64_t At(int64_t offset) const { return Delta < 0 ? Start - offset : Start + offset; }
};

// How far a line that rises by rise over run steps has risen at step, to the
// nearest pixel. Both lengths fit in 32 bits, so their product fits in 64.
int64_t Risen(int64_t step, int64_t rise, int64_t run)
{
    const uint64_t exact = static_cast<uint64_t>(step) * static_cast<uint64_t>(rise);
    const auto length = static_cast<uint64_t>(run);
    return static_cast<int64_t>(exact / length + (2 * (exact % length) >= length ? 1 : 0));
}

// Fills the visible pixels of the line from `from` up to, not including, `to`:
// one pixel per step along the longer axis, the other coordinate rounded.
// Pixels sharing a row or column are filled as one rectangle.
void FillLine(Detail::CanvasImpl& impl, TPoint from, TPoint to, QRgb color)
{
    const QRect bounds = impl.Bounds();
    const TLineAxis x{from.X, int64_t{to.X} - from.X, bounds.left(), bounds.right()};
    const TLineAxis y{from.Y, int64_t{to.Y} - from.Y, bounds.top(), bounds.bottom()};
    const bool steep = std::abs(y.Delta) > std::abs(x.Delta);
    const TLineAxis& u = steep ? y : x;
    const TLineAxis& v = steep ? x : y;
    const int64_t run = std::abs(u.Delta);
    const int64_t rise = std::abs(v.Delta);
    if (rise == 0) {
        // Straight along u: the one run the steps below would merge into.
        const int64_t lo = u.Delta < 0 ? u.Start - run + 1 : u.Start;
        const int64_t hi = lo + run;
        FillPixels(impl,
                   steep ? Clipped(v.Start, lo, v.Start + 1, hi, bounds)
                         : Clipped(lo, v.Start, hi, v.Start + 1, bounds),
                   color);
        return;
    }
    // The steps whose u is visible; step `run` is the end point, left out.
    const int64_t first = std::max<int64_t>(0, u.Delta < 0 ? u.Start - u.Last : u.First - u.Start);
    const int64_t last = std::min(run - 1, u.Delta < 0 ? u.Start - u.First : u.Last - u.Start);
    for (int64_t step = first; step <= last;) {
        const int64_t risen = Risen(step, rise, run);
        int64_t next = step + 1;
        while (next <= last && Risen(next, rise, run) == risen)
            ++next;
        const int64_t lo = std::min(u.At(step), u.At(next - 1));
        const int64_t hi = std::max(u.At(step), u.At(next - 1)) + 1;
        const int64_t at = v.At(risen);
        const QRect pixels =
            steep ? Clipped(at, lo, at + 1, hi, bounds) : Clipped(lo, at, hi, at + 1, bounds);
        FillPixels(impl, pixels, color);
        step = next;
    }
}

// Where text goes along one axis of its cell.
enum class TAnchor { Start, Middle, End };

// How far glyph overhangs and the symbol-font marker may reach beyond the
// text extent.
constexpr int64_t TextSlack = 1 << 16;

// One axis of the cell a line of text is aligned in and clipped to: Lo..Hi-1.
struct TTextAxis {
    int64_t Lo;
    int64_t Hi;
    TAnchor Anchor;

    int64_t TextStart(int64_t size) const
    {
        switch (Anchor) {
        case TAnchor::Start: return Lo;
        case TAnchor::Middle: return Lo + (Hi - Lo - size) / 2;
        case TAnchor::End: return Hi - size;
        }
        return Lo;
    }

    // Trims the cell to reach not much beyond the bounds first..last, on the
    // sides the anchor does not measure from, so text of the given size keeps
    // its place while Qt's int arithmetic cannot overflow. False when nothing
    // can show.
    bool Narrow(int64_t first, int64_t last, int64_t size)
    {
        const int64_t reach = size + TextSlack;
        const int64_t overLo = std::max<int64_t>(0, first - reach - Lo);
        const int64_t overHi = std::max<int64_t>(0, Hi - (last + 1 + reach));
        switch (Anchor) {
        case TAnchor::Start: Hi -= overHi; return overLo == 0 && Lo < Hi;
        case TAnchor::End: Lo += overLo; return overHi == 0 && Lo < Hi;
        case TAnchor::Middle: {
            const int64_t cut = std::min(overLo, overHi);
            Lo += cut;
            Hi -= cut;
            // What is left over on one side moves the middle half that far out.
            return std::max(overLo, overHi) - cut < last + 1 - first + reach && Lo < Hi;
        }
        }
        return false;
    }
};

int ToQtAlignment(TAnchor across, TAnchor down)
{
    constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return static_cast<int>(horizontal[static_cast<int>(across)]) |
           static_cast<int>(vertical[static_cast<int>(down)]);
}

QSize TextSize(const TFont& font, const std::string& text)
{
    return Detail::TextExtent(Detail::ToQFont(font), Detail::ToQString(text),
                              Detail::TTextMeasure::tmAdvance);
}

// Writes one line of text of the given size into its cell, on the brush colour
// behind the text when opaque.
void WriteLine(TCanvas& canvas, bool opaque, TTextAxis across, TTextAxis down,
               const std::string& text, QSize size)
{
    Detail::CanvasImpl& impl = canvas.Impl();
    if (!impl.HasTarget() || text.empty())
        return;
    const QRect bounds = impl.Bounds();
    if (!across.Narrow(bounds.left(), bounds.right(), size.width()) ||
        !down.Narrow(bounds.top(), bounds.bottom(), size.height()))
        return;
    if (opaque && canvas.Brush().Style() == TBrushStyle::bsSolid) {
        const int64_t x = across.TextStart(size.width());
        const int64_t y = down.TextStart(size.height());
        const QRect behind = Clipped(std::max(x, across.Lo), std::max(y, down.Lo),
                                     std::min(x + size.width(), across.Hi),
                                     std::min(y + size.height(), down.Hi), bounds);
        FillPixels(impl, behind, ToQRgb(canvas.Brush().Color()));
    }
    QPainter* painter = impl.Painter();
    if (!painter)
        return;
    const QRect cell(QPoint(static_cast<int>(across.Lo), static_cast<int>(down.Lo)),
                     QPoint(static_cast<int>(across.Hi - 1), static_cast<int>(down.Hi - 1)));
    Detail::DrawText(*painter, cell, text, canvas.Font(),
                     ToQtAlignment(across.Anchor, down.Anchor));
    impl.MarkChanged();
    impl.Drawn();
}

}  // namespace

namespace Detail {

CanvasImpl::~CanvasImpl() { Flush(); }

void CanvasImpl::SetImageSize(int width, int height, qreal ratio)
{
    Flush();
    const QSize size(std::max(width, 0), std::max(height, 0));
    // A ratio that is no number or not positive draws as on a normal screen.
    ratio = ratio > 0 && std::isfinite(ratio) ? ratio : 1;
    if (FSize == size && FRatio == ratio)
        return;
    FSize = size;
    FRatio = ratio;
    FImage = QImage();
    FAllocated = false;
}

QRect CanvasImpl::ScaledRect(const QRect& pixels) const
{
    if (pixels.isEmpty())
        return pixels;
    const int64_t left = DeviceEdge(pixels.left());
    const int64_t top = DeviceEdge(pixels.top());
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int>(DeviceEdge(int64_t{pixels.right()} + 1) - left),
            static_cast<int>(DeviceEdge(int64_t{pixels.bottom()} + 1) - top)};
}

void CanvasImpl::MakeImage()
{
    const int64_t width = DeviceEdge(FSize.width());
    const int64_t height = DeviceEdge(FSize.height());
    // Beyond what Qt can address: no image, so nothing to draw on.
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
        return;
    FImage = QImage(static_cast<int>(width), static_cast<int>(height),
                    QImage::Format_ARGB32_Premultiplied);
    // A painter on the image scales logical coordinates by itself.
    FImage.setDevicePixelRatio(FRatio);
    FImage.fill(Qt::transparent);
    FAllocated = !FImage.isNull();
    FStride = FImage.bytesPerLine() / qsizetype{sizeof(QRgb)};
}

QImage& CanvasImpl::Image()
{
    if (!FBorrowed && Redraw && IsStale())
        Redraw();
    Flush();
    AllocateImage();
    return FImage;
}

void CanvasImpl::Flush()
{
    if (FPainterOpen)
        FImagePainter.end();
    FPainterOpen = false;
}

void CanvasImpl::BeginPaint(QPainter* painter)
{
    EndPaint();
    if (!painter || !painter->isActive())
        return;
    FBorrowed = painter;
    FBorrowed->save();
    // The owner's painter may smooth edges; the drawing calls here never do.
    FBorrowed->setRenderHint(QPainter::Antialiasing, false);
}

void CanvasImpl::EndPaint()
{
    if (!FBorrowed)
        return;
    FBorrowed->restore();
    FBorrowed = nullptr;
}

void CanvasImpl::FillDevice(const QRect& pixels, QRgb color)
{
    if (pixels.isEmpty())
        return;
    if (FBorrowed) {
        FBorrowed->fillRect(pixels, QColor::fromRgb(color));
        FChanged = true;
        return;
    }
    if (!HasTarget())
        return;
    // The painter kept open for text writes to the same pixels; end it, so
    // that the two never overlap.
    Flush();
    const qsizetype stride = FStride;
    // bits() and not a pointer kept: it parts the image from any copy made
    // of it since.
    QRgb* row = reinterpret_cast<QRgb*>(FImage.bits()) + pixels.top() * stride + pixels.left();
    const int width = pixels.width();
    bool changed = false;
    if (width == 1) {  // a column of a gradient
        for (int rows = pixels.height(); rows > 0; --rows, row += stride) {
            changed |= *row != color;
            *row = color;
        }
    } else {
        for (int rows = pixels.height(); rows > 0; --rows, row += stride) {
            QRgb* const end = row + width;
            changed = changed || std::any_of(row, end, [color](QRgb p) { return p != color; });
            std::fill(row, end, color);
        }
    }
    FChanged = FChanged || changed;
}

QPainter* CanvasImpl::Painter()
{
    if (FBorrowed)
        return FBorrowed;
    if (!HasTarget())
        return nullptr;
    if (!FPainterOpen)
        FPainterOpen = FImagePainter.begin(&FImage);
    return FPainterOpen ? &FImagePainter : nullptr;
}

QRect CanvasImpl::BorrowedBounds() const
{
    const QPaintDevice* device = FBorrowed->device();
    const QRect deviceRect(0, 0, device->width(), device->height());
    // A pixel of slack for the rounding of a scaling transform; Qt clips the
    // rest itself.
    return FBorrowed->combinedTransform().inverted().mapRect(deviceRect).adjusted(-1, -1, 1, 1);
}

void CanvasImpl::Drawn()
{
    if (!FBorrowed && FChanged && OnDrawn)
        OnDrawn();
    FChanged = false;
}

}  // namespace Detail

TCanvas::TCanvas() : FImpl(std::make_unique<Detail::CanvasImpl>())
{
    // Fonts and their metrics need a running application.
    Detail::EnsureApplication();
}

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int32_t x, int32_t y) { FPenPos = {x, y}; }

void TCanvas::LineTo(int32_t x, int32_t y)
{
    if (FImpl->HasTarget()) {
        const QRgb color = ToQRgb(FPen.Color());
        if (x == FPenPos.X) {
            // Straight down or up, the way a gradient is drawn column by
            // column: one fill, without the walk of FillLine.
            const int64_t top = y >= FPenPos.Y ? FPenPos.Y : int64_t{y} + 1;
            const int64_t bottom = y >= FPenPos.Y ? y : int64_t{FPenPos.Y} + 1;
            FillPixels(*FImpl, Clipped(x, top, int64_t{x} + 1, bottom, FImpl->Bounds()), color);
        } else {
            FillLine(*FImpl, FPenPos, {x, y}, color);
        }
        FImpl->Drawn();
    }
    FPenPos = {x, y};
}

void TCanvas::FillRect(const TRect& rect)
{
    if (FBrush.Style() == TBrushStyle::bsClear || !FImpl->HasTarget())
        return;
    FillPixels(*FImpl, Clipped(rect.Left, rect.Top, rect.Right, rect.Bottom, FImpl->Bounds()),
               ToQRgb(FBrush.Color()));
    FImpl->Drawn();
}

void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (!FImpl->HasTarget() || x2 <= x1 || y2 <= y1)
        return;
    const QRect bounds = FImpl->Bounds();
    if (FBrush.Style() == TBrushStyle::bsSolid)
        FillPixels(*FImpl, Clipped(x1, y1, x2, y2, bounds), ToQRgb(FBrush.Color()));
    // The outline is the border pixels of the filled area.
    const QRgb pen = ToQRgb(FPen.Color());
    FillPixels(*FImpl, Clipped(x1, y1, x2, int64_t{y1} + 1, bounds), pen);
    FillPixels(*FImpl, Clipped(x1, int64_t{y2} - 1, x2, y2, bounds), pen);
    FillPixels(*FImpl, Clipped(x1, y1, int64_t{x1} + 1, y2, bounds), pen);
    FillPixels(*FImpl, Clipped(int64_t{x2} - 1, y1, x2, y2, bounds), pen);
    FImpl->Drawn();
}

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text)
{
    const QSize size = TextSize(FFont, text);
    WriteLine(*this, FBkMode == OPAQUE, {x, int64_t{x} + size.width(), TAnchor::Start},
              {y, int64_t{y} + size.height(), TAnchor::Start}, text, size);
}

int32_t TCanvas::TextWidth(const std::string& text) { return TextSize(FFont, text).width(); }

int32_t TCanvas::TextHeight(const std::string& text) { return TextSize(FFont, text).height(); }

TColor TCanvas::Pixel(int32_t x, int32_t y)
{
    const QImage& image = FImpl->Image();
    if (!QRect(QPoint(0, 0), FImpl->ImageSize()).contains(x, y))
        return -1;
    const QPoint at(static_cast<int>(FImpl->DeviceEdge(x)), static_cast<int>(FImpl->DeviceEdge(y)));
    if (!image.valid(at))
        return -1;
    return Detail::FromQColor(QColor(image.pixel(at)));
}

int32_t TCanvas::DevicePixels(int32_t length) const
{
    return static_cast<int32_t>(std::clamp<int64_t>(FImpl->DeviceEdge(length),
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void TCanvas::FillColumns(const TRect& rect)
{
    if (FBrush.Style() == TBrushStyle::bsClear || !FImpl->HasTarget())
        return;
    // The edges of the rows are mapped before clipping, which the mapping
    // keeps: it is monotonic and maps the surface's edges onto its own.
    FillPixels(*FImpl,
               Clipped(rect.Left, FImpl->DeviceEdge(rect.Top), rect.Right,
                       FImpl->DeviceEdge(rect.Bottom), FImpl->DeviceBounds()),
               ToQRgb(FBrush.Color()), true);
    FImpl->Drawn();
}

int SetBkMode(HDC dc, int mode)
{
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->FBkMode, mode);
}

int DrawTextA(HDC dc, const char* text, int count, TRect* rect, unsigned format)
{
    if (!dc || !text || !rect)
        return 0;
    // strnlen: a count past the end of the string reads no further.
    const std::string line(
        text, count < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(count)));
    const QSize size = TextSize(dc->FFont, line);
    const TAnchor across = (format & DT_CENTER)  ? TAnchor::Middle
                           : (format & DT_RIGHT) ? TAnchor::End
                                                 : TAnchor::Start;
    const TAnchor down = (format & DT_VCENTER) ? TAnchor::Middle : TAnchor::Start;
    WriteLine(*dc, dc->FBkMode == OPAQUE, {rect->Left, rect->Right, across},
              {rect->Top, rect->Bottom, down}, line, size);
    return size.height();
}

}  // namespace Platform
