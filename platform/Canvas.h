#pragma once

// A drawing surface with the semantics of the classic device context:
// integer pixels, no antialiasing, right and bottom edges excluded.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/Types.h"

namespace Platform {

namespace Detail {
class CanvasImpl;
}

class VANTIX_API TCanvas {
public:
    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    TFont& Font() { return FFont; }

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int32_t x, int32_t y);
    // Draws from the pen position up to, but not including, (x, y), in the
    // pen colour; (x, y) becomes the pen position.
    void LineTo(int32_t x, int32_t y);
    // Fills Left..Right-1 by Top..Bottom-1 with the brush; nothing when the
    // rectangle is empty. A clear brush fills nothing.
    void FillRect(const TRect& rect);
    // Fills x1..x2-1 by y1..y2-1 with the brush and outlines the same pixels
    // with a one-pixel pen; a clear brush leaves the inside alone.
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Writes text with its top-left at (x, y) in the font, on the brush
    // colour (unless the background mode is transparent or the brush clear).
    void TextOut(int32_t x, int32_t y, const std::string& text);
    int32_t TextWidth(const std::string& text);
    int32_t TextHeight(const std::string& text);

    // The colour of one pixel as 0x00BBGGRR; -1 outside the surface. On a
    // high-density surface, the first of the device pixels it covers.
    TColor Pixel(int32_t x, int32_t y);

    // The surface's device pixels along a logical length: the length itself
    // at a pixel ratio of 1, twice it at 2. A gradient that gives each
    // device column a level of its own counts its columns with this.
    int32_t DevicePixels(int32_t length) const;
    // FillRect with Left and Right counted in device columns and Top and
    // Bottom in logical rows: the same as FillRect at a pixel ratio of 1.
    void FillColumns(const TRect& rect);

    // The device-context handle of the GDI-style functions below.
    TCanvas* Handle() { return this; }

    Detail::CanvasImpl& Impl() { return *FImpl; }

private:
    friend int SetBkMode(TCanvas*, int);
    friend int DrawTextA(TCanvas*, const char*, int, TRect*, unsigned);

    std::unique_ptr<Detail::CanvasImpl> FImpl;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FPenPos;
    int FBkMode = 2;  // OPAQUE
};

using HDC = TCanvas*;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr unsigned DT_LEFT = 0x00;
constexpr unsigned DT_CENTER = 0x01;
constexpr unsigned DT_RIGHT = 0x02;
constexpr unsigned DT_VCENTER = 0x04;
constexpr unsigned DT_SINGLELINE = 0x20;

// Background mode of TextOut and DrawTextA: TRANSPARENT leaves the pixels
// behind the characters alone. Returns the previous mode.
VANTIX_API int SetBkMode(HDC dc, int mode);
// Draws the first count characters of text (all of them when count is -1)
// on one line in the canvas font, aligned in rect by the DT_ flags. Returns
// the text height.
VANTIX_API int DrawTextA(HDC dc, const char* text, int count, TRect* rect, unsigned format);

}  // namespace Platform
