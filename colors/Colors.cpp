/*
 * Converts between the colour records, their integer twins, the packed TColor and hexadecimal
 * text. RGB is the hub: the TColor forms of CMY and CMYK unpack with ColorToRGB, do their
 * arithmetic on reals, and pack with RGBToColor, so rounding happens once, at the end. The text
 * functions skip the records and move bytes straight between TColor and digits. The digit tables
 * are compile-time constants, so no call depends on an earlier one.
 */
#include "colors/Colors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "rtl/Exception.h"
#include "rtl/Math.h"

namespace Colors {

using Rtl::RoundWrapped;
using Rtl::RoundWrappedByte;

TRGB MakeRGB(double red, double green, double blue) { return {red, green, blue}; }

THSB MakeHSB(double hue, double saturation, double brightness)
{
    // Most hues are in one turn already: fmod would give them back as they
    // are, at the price of a library call per gradient column.
    if (hue >= 0 && hue < 360)
        return {hue, saturation, brightness};
    // fmod is exact, unlike hue - 360 * Int(hue / 360) for large hues.
    double reduced = std::fmod(hue, 360.0);
    // fmod keeps the sign of the hue: -370 gives -10 here, and adding a turn gives 350. A NaN
    // fails every comparison and passes through.
    if (reduced < 0)
        reduced += 360;
    // -1e-20 + 360 rounds to 360.
    if (reduced == 360)
        reduced = 0;
    return {reduced, saturation, brightness};
}

TCMY MakeCMY(double cyan, double magenta, double yellow) { return {cyan, magenta, yellow}; }

TCMYK MakeCMYK(double cyan, double magenta, double yellow, double black)
{
    return {cyan, magenta, yellow, black};
}

TRGB MakeGrayRGB(double level) { return {level, level, level}; }

TColor MakeGrayColor(double level)
{
    // The level is cut to one byte before it is copied, so no bits spill into the next channel:
    // 300 becomes 44, or 0x2C, and the result is 0x002C2C2C.
    const uint32_t n = RoundWrappedByte(level);
    return static_cast<TColor>(n | n << 8 | n << 16);
}

bool RGBEqual(const TRGB& a, const TRGB& b)
{
    // A NaN channel makes records unequal, even a record and itself; 0 and -0 count as equal.
    return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue;
}

bool RGBGray(const TRGB& c) { return c.Red == c.Green && c.Red == c.Blue; }

TRGB ColorToRGB(TColor c)
{
    // Unsigned, so that the shifts bring in zeros for a negative TColor. 0x000080FF gives red 255,
    // green 128, blue 0.
    const auto bits = static_cast<uint32_t>(c);
    return {static_cast<double>(bits & 0xFF), static_cast<double>(bits >> 8 & 0xFF),
            static_cast<double>(bits >> 16 & 0xFF)};
}

TColor RGBToColor(const TRGB& c)
{
    // Each channel is already a single byte, so the three can be joined with OR; the flag byte is
    // left 0.
    return static_cast<TColor>(RoundWrappedByte(c.Red) | RoundWrappedByte(c.Green) << 8 |
                               RoundWrappedByte(c.Blue) << 16);
}

TRGBColor RGBToRGBColor(const TRGB& c)
{
    // Unlike the packed form, a twin has room for values beyond a byte: 300 stays 300.
    return {RoundWrapped(c.Red), RoundWrapped(c.Green), RoundWrapped(c.Blue)};
}

TRGB RGBColorToRGB(const TRGBColor& c) { return {double(c.Red), double(c.Green), double(c.Blue)}; }

THSBColor HSBToHSBColor(const THSB& h)
{
    return {RoundWrapped(h.Hue), RoundWrapped(h.Saturation), RoundWrapped(h.Brightness)};
}

THSB HSBColorToHSB(const THSBColor& h)
{
    return {double(h.Hue), double(h.Saturation), double(h.Brightness)};
}

TCMYColor CMYToCMYColor(const TCMY& m)
{
    return {RoundWrapped(m.Cyan), RoundWrapped(m.Magenta), RoundWrapped(m.Yellow)};
}

TCMY CMYColorToCMY(const TCMYColor& m)
{
    return {double(m.Cyan), double(m.Magenta), double(m.Yellow)};
}

TCMYKColor CMYKToCMYKColor(const TCMYK& k)
{
    return {RoundWrapped(k.Cyan), RoundWrapped(k.Magenta), RoundWrapped(k.Yellow),
            RoundWrapped(k.Black)};
}

TCMYK CMYKColorToCMYK(const TCMYKColor& k)
{
    return {double(k.Cyan), double(k.Magenta), double(k.Yellow), double(k.Black)};
}

// CMY and RGB are the same complement both ways.
TCMY RGBToCMY(const TRGB& c) { return {255 - c.Red, 255 - c.Green, 255 - c.Blue}; }

TRGB CMYToRGB(const TCMY& m) { return {255 - m.Cyan, 255 - m.Magenta, 255 - m.Yellow}; }

TCMY ColorToCMY(TColor c) { return RGBToCMY(ColorToRGB(c)); }

// Rounding follows the complement, so ties are settled on the RGB side: an ink of 0.5 is channel
// 254.5, which packs as 254.
TColor CMYToColor(const TCMY& m) { return RGBToColor(CMYToRGB(m)); }

// The inks stay on black's 255 scale: no division by what black leaves.
TCMYK RGBToCMYK(const TRGB& c)
{
    const double c1 = 255 - c.Red;
    const double m1 = 255 - c.Green;
    const double y1 = 255 - c.Blue;
    // Black is the ink that all three share; taking it out leaves at least one ink at 0. RGB (200,
    // 100, 50) has complements 55, 155, 205, so black is 55 of 255 (21.57%) and the inks are 0,
    // 39.22% and 58.82%.
    const double k1 = std::min({c1, m1, y1});
    return {(c1 - k1) * 100 / 255, (m1 - k1) * 100 / 255, (y1 - k1) * 100 / 255, 100 * k1 / 255};
}

namespace {

// Only the lower bound is kept: negative inks give channels above 255.
double InkToChannel(double ink, double black)
{
    // Ink and black simply add up, which undoes RGBToCMYK. Together they may pass 100: ink 80 with
    // black 50 gives -76.5, which becomes 0.
    const double channel = 255 - (ink + black) * 255 / 100;
    return channel < 0 ? 0 : channel;
}

}  // namespace

TRGB CMYKToRGB(const TCMYK& k)
{
    return {InkToChannel(k.Cyan, k.Black), InkToChannel(k.Magenta, k.Black),
            InkToChannel(k.Yellow, k.Black)};
}

TCMYK ColorToCMYK(TColor c) { return RGBToCMYK(ColorToRGB(c)); }

// A channel above 255 wraps when packed: cyan -10 without black gives 280.5, rounded to 280 and
// stored as 24.
TColor CMYKToColor(const TCMYK& k) { return RGBToColor(CMYKToRGB(k)); }

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Writes exactly two characters, high digit first, and no terminator; the caller provides the
// room.
void PutHexByte(char* out, uint32_t byte)
{
    out[0] = HexDigits[byte >> 4 & 0xF];
    out[1] = HexDigits[byte & 0xF];
}

// Writes RRGGBB at out.
void PutRGBHex(char* out, TColor c)
{
    const auto bits = static_cast<uint32_t>(c);
    // Red is the lowest byte but comes first in the text, so bytes are written from the low end
    // up.
    PutHexByte(out, bits & 0xFF);
    PutHexByte(out + 2, bits >> 8 & 0xFF);
    PutHexByte(out + 4, bits >> 16 & 0xFF);
}

// The value of each hexadecimal digit of either case; -1 for other bytes.
constexpr std::array<int8_t, 256> HexValues = [] {
    std::array<int8_t, 256> values{};
    // Every byte starts as invalid; the loops below then overwrite only the 22 digit characters.
    values.fill(-1);
    for (int i = 0; i < 10; ++i)
        values[static_cast<size_t>('0' + i)] = static_cast<int8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values[static_cast<size_t>('A' + i)] = static_cast<int8_t>(10 + i);
        values[static_cast<size_t>('a' + i)] = static_cast<int8_t>(10 + i);
    }
    return values;
}();

// Six digits RRGGBB to 0x00BBGGRR; `text` is quoted in the error.
TColor ParseRGBHex(const char* digits, const std::string& text)
{
    int32_t value = 0;
    bool valid = true;
    for (int i = 0; i < 6; ++i) {
        // A plain char may be signed; without the cast a byte above 127 could become a negative
        // index.
        const int digit = HexValues[static_cast<unsigned char>(digits[i])];
        // A bad digit is only noted and the loop runs on; the mask below keeps -1 from putting
        // bits outside its own four. "FF8000" builds 0xFF from the first pair and 0x8000 from the
        // second, giving 0x000080FF.
        valid &= digit >= 0;
        // Characters 2k and 2k + 1 are byte k, high digit first.
        value |= (digit & 0xF) << (i / 2 * 8 + (i % 2 == 0 ? 4 : 0));
    }
    if (!valid)
        throw Rtl::EConvertError("'" + text + "' is not a valid hexadecimal colour");
    return value;
}

}  // namespace

std::string ColorToRGBHex(TColor c)
{
    std::string text(6, '0');
    PutRGBHex(text.data(), c);
    return text;
}

std::string ColorToHTML(TColor c)
{
    // The fill character supplies the leading "#"; the other six are overwritten.
    std::string text(7, '#');
    PutRGBHex(text.data() + 1, c);
    return text;
}

TColor RGBHexToColor(const std::string& s)
{
    // ParseRGBHex reads six characters unchecked, so the length must be settled first.
    if (s.size() != 6)
        return 0;
    return ParseRGBHex(s.data(), s);
}

TColor HTMLToColor(const std::string& s)
{
    // skip is 1 only for a non-empty string, so the subtraction below cannot wrap. Just one "#" is
    // dropped: "##12345" leaves six characters, and the second "#" raises the error, which quotes
    // the whole text.
    const size_t skip = !s.empty() && s[0] == '#' ? 1 : 0;
    if (s.size() - skip != 6)
        return 0;
    return ParseRGBHex(s.data() + skip, s);
}

}  // namespace Colors
