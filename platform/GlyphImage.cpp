#include "platform/GlyphImage.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/QtBridge.h"

namespace Platform::Detail {

namespace {

// Larger pictures are not doubled; Qt scales them.
constexpr int MaxDoubledSide = 1024;

// Colours row by row from the top.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<TColor> Pixels;

    // Beyond an edge a pixel's neighbour is the pixel itself.
    TColor At(int x, int y) const
    {
        x = std::clamp(x, 0, Width - 1);
        y = std::clamp(y, 0, Height - 1);
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }
};

TPicture PictureOf(const TBitmap& glyph)
{
    TPicture picture{glyph.Width(), glyph.Height(), {}};
    picture.Pixels.reserve(static_cast<size_t>(picture.Width) *
                           static_cast<size_t>(picture.Height));
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
            picture.Pixels.push_back(glyph.Pixel(x, y));
    }
    return picture;
}

// Scale2x: each corner of a pixel takes the colour of the two neighbours
// beside it when they agree with each other and not with the two across.
TPicture Doubled(const TPicture& in)
{
    TPicture out{in.Width * 2, in.Height * 2, {}};
    out.Pixels.resize(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height));
    const auto put = [&out](int x, int y, TColor color) {
        out.Pixels[static_cast<size_t>(y) * static_cast<size_t>(out.Width) +
                   static_cast<size_t>(x)] = color;
    };
    for (int y = 0; y < in.Height; ++y) {
        for (int x = 0; x < in.Width; ++x) {
            const TColor p = in.At(x, y);
            const TColor up = in.At(x, y - 1);
            const TColor left = in.At(x - 1, y);
            const TColor right = in.At(x + 1, y);
            const TColor down = in.At(x, y + 1);
            const bool corners = up != down && left != right;
            put(2 * x, 2 * y, corners && left == up ? up : p);
            put(2 * x + 1, 2 * y, corners && up == right ? right : p);
            put(2 * x, 2 * y + 1, corners && left == down ? left : p);
            put(2 * x + 1, 2 * y + 1, corners && down == right ? right : p);
        }
    }
    return out;
}

}  // namespace

QImage GlyphImage(const TBitmap& glyph, qreal ratio)
{
    if (glyph.Empty())
        return {};
    const TColor transparent = glyph.Pixel(0, glyph.Height() - 1);
    TPicture picture = PictureOf(glyph);
    int scale = 1;
    while (2 * scale <= ratio && picture.Width <= MaxDoubledSide / 2 &&
           picture.Height <= MaxDoubledSide / 2) {
        picture = Doubled(picture);
        scale *= 2;
    }
    QImage image(picture.Width, picture.Height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            const TColor color = picture.At(x, y);
            image.setPixel(x, y, color == transparent ? 0u : ToQColor(color).rgb());
        }
    }
    // Drawn at the glyph's own size in logical pixels.
    image.setDevicePixelRatio(scale);
    return image;
}

}  // namespace Platform::Detail
