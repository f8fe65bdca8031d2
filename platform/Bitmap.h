#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Types.h"

namespace Platform {

// A small picture read from the bytes of a BMP file: uncompressed, 1, 4, 8,
// 24 or 32 bits per pixel, at most 4096 pixels each way. The bytes are kept
// as loaded, so the picture is written back unchanged.
class VANTIX_API TBitmap {
public:
    TBitmap() = default;
    // Not copied: OnChange belongs to the owner of this picture.
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    bool Empty() const { return FPixels.empty(); }
    // The colour at (x, y), counted from the top-left corner, as 0x00BBGGRR;
    // -1 outside the picture.
    TColor Pixel(int32_t x, int32_t y) const;

    // Replaces the picture; no bytes at all make an empty one. Bytes that are
    // not a valid bitmap raise Rtl::Exception and leave the picture as it was.
    void LoadFromBytes(const std::vector<uint8_t>& bytes);
    const std::vector<uint8_t>& Bytes() const { return FBytes; }

    // The BMP bytes of a 16-colour picture: one palette index per pixel, row
    // by row from the top. Raises Rtl::Exception when the palette is not 16
    // colours, the index count is not width times height or an index is
    // above 15. System colours are stored as they are now.
    static std::vector<uint8_t> Encode4Bit(int width, int height,
                                           const std::vector<TColor>& palette16,
                                           const std::vector<uint8_t>& indexes);

    // Runs after the picture changed.
    std::function<void()> OnChange;

private:
    std::vector<uint8_t> FBytes;
    std::vector<TColor> FPixels;  // row by row from the top
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};

}  // namespace Platform
