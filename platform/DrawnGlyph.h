#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Canvas.h"

namespace Platform {

// The BMP bytes of a glyph drawn with canvas calls: Draw paints on a surface
// of Width by Height filled with Transparent, the colour a speed button
// leaves out. At most 16 colours; more, or a size outside 1..64, raise
// Rtl::Exception.
VANTIX_API std::vector<uint8_t> DrawGlyph(int32_t Width, int32_t Height, TColor Transparent,
                                          const std::function<void(TCanvas& Canvas)>& Draw);

}  // namespace Platform
