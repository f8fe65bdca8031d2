/*
 * Paints a small picture on an off-screen canvas and turns its pixels into a 4-bit bitmap. The
 * pixels are read back row by row from the top left, each distinct colour gets a palette slot on
 * first sight, and the slot numbers go to the encoder.
 */
#include "platform/DrawnGlyph.h"

#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/CanvasImpl.h"
#include "rtl/Exception.h"

namespace Platform {

namespace {

constexpr int32_t MaxGlyphSide = 64;
constexpr size_t GlyphColors = 16;

}  // namespace

std::vector<uint8_t> DrawGlyph(int32_t Width, int32_t Height, TColor Transparent,
                               const std::function<void(TCanvas& Canvas)>& Draw)
{
    if (Width < 1 || Height < 1 || Width > MaxGlyphSide || Height > MaxGlyphSide)
        throw Rtl::Exception("A glyph is 1 to 64 pixels wide and high");
    TCanvas canvas;
    canvas.Impl().SetImageSize(Width, Height);
    canvas.Brush().SetColor(Transparent);
    canvas.FillRect(Rect(0, 0, Width, Height));
    if (Draw)
        Draw(canvas);
    // The palette in the order the colours first appear; the transparent
    // colour is the bottom-left pixel's wherever it stands.
    std::vector<TColor> palette;
    std::vector<uint8_t> indexes;
    indexes.reserve(static_cast<size_t>(Width) * static_cast<size_t>(Height));
    for (int32_t y = 0; y < Height; ++y) {
        for (int32_t x = 0; x < Width; ++x) {
            const TColor color = canvas.Pixel(x, y);
            auto found = std::find(palette.begin(), palette.end(), color);
            if (found == palette.end()) {
                // Checked before inserting, so the seventeenth distinct colour raises and indexes
                // stay within 0 to 15, which fits four bits.
                if (palette.size() == GlyphColors)
                    throw Rtl::Exception("A drawn glyph has more than 16 colours");
                // insert returns the new element's position; the old iterator may be invalid once
                // the vector grows.
                found = palette.insert(palette.end(), color);
            }
            indexes.push_back(static_cast<uint8_t>(found - palette.begin()));
        }
    }
    // Fills the unused slots: a glyph of three colours gets thirteen blacks that no index refers
    // to.
    palette.resize(GlyphColors, clBlack);
    return TBitmap::Encode4Bit(Width, Height, palette, indexes);
}

}  // namespace Platform
