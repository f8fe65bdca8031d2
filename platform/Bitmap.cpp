/*
 * Decodes uncompressed BMP bytes into a top-down array of colours, and encodes 16-colour pictures
 * back into BMP bytes. Loading runs ReadHeader first, which does the bounds checks, then
 * ReadPixels, which fetches the palette and converts each pixel through ReadPixel without checking
 * offsets again. LoadFromBytes stores the result in the picture only after all of that has
 * succeeded. Encode4Bit is independent of any loaded picture and builds its output from its
 * arguments alone. Malformed input on either path ends in an Rtl::Exception.
 */
#include "platform/Bitmap.h"

#include <utility>

#include "rtl/Exception.h"

namespace Platform {

namespace {

constexpr uint64_t FileHeaderSize = 14;
constexpr uint64_t InfoHeaderSize = 40;
constexpr int64_t MaxSide = 4096;
constexpr uint32_t Uncompressed = 0;

[[noreturn]] void Invalid() { throw Rtl::Exception("Bitmap image is not valid"); }

[[noreturn]] void BadEncoding()
{
    throw Rtl::Exception("A 16-colour bitmap needs 16 colours and an index below 16 per pixel");
}

// Little-endian fields; the caller has checked that they lie in the data.
uint32_t Read16(const std::vector<uint8_t>& data, uint64_t at)
{
    return static_cast<uint32_t>(data[at] | data[at + 1] << 8);
}

uint32_t Read32(const std::vector<uint8_t>& data, uint64_t at)
{
    return Read16(data, at) | Read16(data, at + 2) << 16;
}

// Packs the channels with red in the lowest byte, so blue 0x10, green 0x20, red 0x30 gives
// 0x00102030. The top byte stays zero, so the result is never negative.
TColor FromBGR(uint32_t blue, uint32_t green, uint32_t red)
{
    return static_cast<TColor>(red | green << 8 | blue << 16);
}

// Offsets and sizes are 64-bit so that sums and products of 32-bit header fields cannot wrap
// before they are compared with the data size.
struct THeader {
    uint64_t PixelOffset = 0;
    uint64_t PaletteOffset = 0;
    int64_t Width = 0;
    int64_t Height = 0;  // negative: rows stored from the top
    uint32_t BitCount = 0;
    uint64_t PaletteCount = 0;
    uint64_t Stride = 0;
};

bool SupportedBitCount(uint32_t bits)
{
    // Depths below 8 all divide 8, so a palette index never straddles two bytes; ReadPixel relies
    // on this.
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Reads the headers and checks that the palette and every row lie within
// the data.
THeader ReadHeader(const std::vector<uint8_t>& data)
{
    const uint64_t size = data.size();
    // The size test comes first: it makes the fixed-offset reads below valid, up to the colour
    // count at bytes 46 to 49.
    if (size < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        Invalid();
    THeader h;
    h.PixelOffset = Read32(data, 10);
    const uint64_t infoSize = Read32(data, 14);
    if (infoSize < InfoHeaderSize || FileHeaderSize + infoSize > size)
        Invalid();
    // The cast to int32_t restores the sign of the stored field; widening to 64 bits then lets
    // even the lowest height be negated without overflow.
    h.Width = static_cast<int32_t>(Read32(data, 18));
    h.Height = static_cast<int32_t>(Read32(data, 22));
    h.BitCount = Read16(data, 28);
    if (Read16(data, 26) != 1 || !SupportedBitCount(h.BitCount))
        Invalid();
    if (Read32(data, 30) != Uncompressed)
        Invalid();
    if (h.Width < 1 || h.Width > MaxSide || h.Height == 0 || h.Height < -MaxSide ||
        h.Height > MaxSide)
        Invalid();
    // Deeper pixels hold their colour directly, so PaletteCount stays 0 for them. A stored count
    // of 0 means the full palette, for example 16 entries at 4 bits.
    if (h.BitCount <= 8) {
        const uint64_t full = uint64_t{1} << h.BitCount;
        const uint64_t used = Read32(data, 46);
        if (used > full)
            Invalid();
        h.PaletteCount = used == 0 ? full : used;
    }
    h.PaletteOffset = FileHeaderSize + infoSize;
    // The palette must end before the pixels start. Together with the check of PixelOffset against
    // the size below, this keeps the palette reads inside the data.
    if (h.PaletteOffset + 4 * h.PaletteCount > h.PixelOffset)
        Invalid();
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    h.Stride = (static_cast<uint64_t>(h.Width) * h.BitCount + 31) / 32 * 4;
    const auto rows = static_cast<uint64_t>(h.Height < 0 ? -h.Height : h.Height);
    // PixelOffset is compared first because the unsigned subtraction would wrap if it were larger
    // than size.
    if (h.PixelOffset > size || h.Stride * rows > size - h.PixelOffset)
        Invalid();
    return h;
}

std::vector<TColor> ReadPalette(const std::vector<uint8_t>& data, const THeader& h)
{
    std::vector<TColor> palette;
    for (uint64_t i = 0; i < h.PaletteCount; ++i) {
        const uint64_t at = h.PaletteOffset + 4 * i;
        // Each entry takes four bytes; the fourth is ignored.
        palette.push_back(FromBGR(data[at], data[at + 1], data[at + 2]));
    }
    return palette;
}

// The colour of pixel x of the row starting at rowStart.
TColor ReadPixel(const std::vector<uint8_t>& data, const THeader& h,
                 const std::vector<TColor>& palette, uint64_t rowStart, uint64_t x)
{
    if (h.BitCount >= 24) {
        // Steps 3 or 4 bytes per pixel; the fourth byte of a 32-bit pixel is not read.
        const uint64_t at = rowStart + x * (h.BitCount / 8);
        return FromBGR(data[at], data[at + 1], data[at + 2]);
    }
    const uint64_t bit = x * h.BitCount;
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so it lies
    // in byte 1 with shift 8 - 4 - 4 = 0, the low half.
    const uint32_t shift = 8 - h.BitCount - static_cast<uint32_t>(bit % 8);
    const uint32_t byte = data[rowStart + bit / 8];
    const uint32_t index = (byte >> shift) & ((1u << h.BitCount) - 1);
    // A palette may hold fewer colours than the depth can index, so this can only be checked per
    // pixel.
    if (index >= palette.size())
        Invalid();
    return palette[index];
}

std::vector<TColor> ReadPixels(const std::vector<uint8_t>& data, const THeader& h)
{
    const std::vector<TColor> palette = ReadPalette(data, h);
    const bool bottomUp = h.Height > 0;
    const auto rows = static_cast<uint64_t>(bottomUp ? h.Height : -h.Height);
    const auto width = static_cast<uint64_t>(h.Width);
    std::vector<TColor> pixels;
    pixels.reserve(rows * width);
    for (uint64_t y = 0; y < rows; ++y) {
        // Turns stored order into top-down order: with 3 bottom-up rows, y = 0 reads stored row 2.
        const uint64_t stored = bottomUp ? rows - 1 - y : y;
        const uint64_t rowStart = h.PixelOffset + stored * h.Stride;
        for (uint64_t x = 0; x < width; ++x)
            pixels.push_back(ReadPixel(data, h, palette, rowStart, x));
    }
    return pixels;
}

void Append16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
}

void Append32(std::vector<uint8_t>& out, uint32_t value)
{
    Append16(out, value & 0xFFFF);
    Append16(out, value >> 16);
}

}  // namespace

TColor TBitmap::Pixel(int32_t x, int32_t y) const
{
    // Also covers the empty picture, whose width and height are 0. Decoded colours are never
    // negative, so -1 cannot be mistaken for one.
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return -1;
    return FPixels[static_cast<size_t>(y) * static_cast<size_t>(FWidth) + static_cast<size_t>(x)];
}

void TBitmap::LoadFromBytes(const std::vector<uint8_t>& bytes)
{
    // Decoding goes into locals, so an exception from the readers leaves the members untouched.
    std::vector<TColor> pixels;
    int32_t width = 0;
    int32_t height = 0;
    if (!bytes.empty()) {
        const THeader header = ReadHeader(bytes);
        pixels = ReadPixels(bytes, header);
        width = static_cast<int32_t>(header.Width);
        height = static_cast<int32_t>(header.Height < 0 ? -header.Height : header.Height);
    }
    FBytes = bytes;
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    // Called last, so the handler sees the new bytes, pixels and size together; it also runs when
    // the picture was emptied.
    if (OnChange)
        OnChange();
}

std::vector<uint8_t> TBitmap::Encode4Bit(int width, int height,
                                         const std::vector<TColor>& palette16,
                                         const std::vector<uint8_t>& indexes)
{
    // The sides are checked before the product, so the multiplication only sees values from 1 to
    // 4096.
    if (width < 1 || width > MaxSide || height < 1 || height > MaxSide || palette16.size() != 16 ||
        indexes.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        BadEncoding();
    const auto w = static_cast<uint32_t>(width);
    const auto h = static_cast<uint32_t>(height);
    const uint32_t stride = (w * 4 + 31) / 32 * 4;
    // 14 + 40 + 64 = 118 bytes come before the pixels.
    const uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize + 16 * 4;
    std::vector<uint8_t> out;
    out.reserve(pixelOffset + stride * h);
    out.push_back('B');
    out.push_back('M');
    Append32(out, pixelOffset + stride * h);
    Append32(out, 0);  // reserved
    Append32(out, pixelOffset);
    Append32(out, InfoHeaderSize);
    Append32(out, w);
    Append32(out, h);  // positive: rows stored from the bottom
    Append16(out, 1);  // planes
    Append16(out, 4);  // bits per pixel
    Append32(out, Uncompressed);
    Append32(out, stride * h);
    Append32(out, 0);   // horizontal resolution
    Append32(out, 0);   // vertical resolution
    Append32(out, 16);  // colours used
    Append32(out, 0);   // colours important
    for (const TColor color : palette16) {
        // Resolves system colours to plain ones; blue is then in bits 16 to 23 and is written
        // first, as the file stores it.
        const auto rgb = static_cast<uint32_t>(ColorToRGB(color));
        out.push_back(static_cast<uint8_t>(rgb >> 16 & 0xFF));
        out.push_back(static_cast<uint8_t>(rgb >> 8 & 0xFF));
        out.push_back(static_cast<uint8_t>(rgb & 0xFF));
        out.push_back(0);
    }
    // Writes the bottom row first to match the positive height. The test precedes the decrement,
    // so the unsigned y runs from h - 1 to 0 and stops.
    for (uint32_t y = h; y-- > 0;) {
        std::vector<uint8_t> row(stride, 0);
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t index = indexes[static_cast<size_t>(y) * w + x];
            if (index > 15)
                BadEncoding();
            // Even x fills the high half, odd x the low half: indexes 3 and 10 give 0x3A. The OR
            // needs the row to start zeroed, which also zeroes the padding.
            row[x / 2] = static_cast<uint8_t>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace Platform
