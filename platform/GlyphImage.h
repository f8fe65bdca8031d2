#pragma once

// The picture a bitmap glyph is drawn from. Private to the layer.

#include <QImage>

#include "platform/Bitmap.h"

namespace Platform::Detail {

// The glyph as an image for a surface of the given pixel ratio, its
// transparent colour (the bottom-left pixel's) left out. For each doubling
// the ratio allows, the picture is doubled by Scale2x: a pixel becomes four,
// and a corner of it where two like neighbours meet takes their colour. So a
// diagonal edge steps by the device pixel while straight edges, flat areas
// and the colours stay as they were. An empty glyph gives a null image.
QImage GlyphImage(const TBitmap& glyph, qreal ratio);

}  // namespace Platform::Detail
