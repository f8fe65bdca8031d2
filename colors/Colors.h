#pragma once

// The colour-model unit: plain colour records and free functions converting
// between them, TColor, gray levels and hexadecimal text. No state, no
// allocation except the text results; every function may run on any thread.
//
// Real-to-integer steps round to the nearest integer, ties to even. Nothing
// is clamped unless a function says so: out-of-range values pass through.
// Where a real is packed into an integer field, a finite value of any size
// keeps the low bits of its rounded value (eight bits for a TColor channel,
// 32 for an integer twin); a NaN or an infinity packs as 0.

#include <array>
#include <cstdint>
#include <string>

#include "rtl/Export.h"

namespace Colors {

// 0x00BBGGRR: red in bits 0-7, green 8-15, blue 16-23. Bits 24-31 are a flag
// byte that the unit ignores (a negative value is a system colour).
using TColor = int32_t;

struct TRGB {
    double Red;    // light intensity, 0..255 (255 = full)
    double Green;  // 0..255
    double Blue;   // 0..255
};

struct THSB {
    double Hue;         // degrees, 0 <= Hue < 360
    double Saturation;  // percent, 0..100
    double Brightness;  // percent, 0..100
};

struct TCMY {
    double Cyan;     // ink, 0..255 (255 = full ink; Cyan = 255 - Red)
    double Magenta;  // 0..255
    double Yellow;   // 0..255
};

struct TCMYK {
    double Cyan;     // percent, 0..100
    double Magenta;  // percent, 0..100
    double Yellow;   // percent, 0..100
    double Black;    // percent, 0..100
};

// Integer twins: the same fields and units as whole numbers.
struct TRGBColor {
    int32_t Red, Green, Blue;
};

struct THSBColor {
    int32_t Hue, Saturation, Brightness;
};

struct TCMYColor {
    int32_t Cyan, Magenta, Yellow;
};

struct TCMYKColor {
    int32_t Cyan, Magenta, Yellow, Black;
};

// Row h is the pure colour of whole degree h: six sectors of 60 degrees with
// a step of 255 / 60 = 4.25 per degree. Every entry is a multiple of 0.25.
VANTIX_API extern const std::array<TRGB, 360> HueTable;

// Constructors. MakeHSB reduces the hue exactly into 0 <= Hue < 360 (400
// gives 40, -10 gives 350, 2^60 gives 136); a negative hue nearer to a turn
// than a double can tell from 360 gives 0, the same angle. NaN and the
// infinities give NaN. Everything else is copied unchanged.
VANTIX_API TRGB MakeRGB(double red, double green, double blue);
VANTIX_API THSB MakeHSB(double hue, double saturation, double brightness);
VANTIX_API TCMY MakeCMY(double cyan, double magenta, double yellow);
VANTIX_API TCMYK MakeCMYK(double cyan, double magenta, double yellow, double black);
VANTIX_API TRGB MakeGrayRGB(double level);
// The rounded level's low eight bits in each channel.
VANTIX_API TColor MakeGrayColor(double level);

// Exact comparisons, no tolerance.
VANTIX_API bool RGBEqual(const TRGB& a, const TRGB& b);
VANTIX_API bool RGBGray(const TRGB& c);

// The three low bytes as reals; the flag byte is ignored, so a system colour
// is not resolved.
VANTIX_API TRGB ColorToRGB(TColor c);
// Each channel rounded and reduced modulo 256 (255.5 packs as 0, -1 as 255).
VANTIX_API TColor RGBToColor(const TRGB& c);

// Integer twins: each field rounded (a hue of 359.6 becomes 360), and back
// exactly.
VANTIX_API TRGBColor RGBToRGBColor(const TRGB& c);
VANTIX_API TRGB RGBColorToRGB(const TRGBColor& c);
VANTIX_API THSBColor HSBToHSBColor(const THSB& h);
VANTIX_API THSB HSBColorToHSB(const THSBColor& h);
VANTIX_API TCMYColor CMYToCMYColor(const TCMY& m);
VANTIX_API TCMY CMYColorToCMY(const TCMYColor& m);
VANTIX_API TCMYKColor CMYKToCMYKColor(const TCMYK& k);
VANTIX_API TCMYK CMYKColorToCMYK(const TCMYKColor& k);

// Hue. HueToRGB takes the hue modulo 360, rounds it to a whole degree (359.5
// and up select row 0) and returns that table row; a NaN or infinite hue
// selects row 0. RGBToHue returns the whole degree whose row is nearest by
// the sum of absolute channel differences, the lowest degree among equally
// near rows, and 0 when no row is nearer than 765 (NaN and infinite channels
// included).
VANTIX_API TRGB HueToRGB(double hue);
VANTIX_API TColor HueToColor(double hue);
VANTIX_API double RGBToHue(const TRGB& c);

// HSB. RGBToHSB gives a whole Hue 0..359 and unrounded Saturation and
// Brightness; HSBToRGB clamps nothing, so Saturation or Brightness outside
// 0..100 give channels outside 0..255.
VANTIX_API THSB RGBToHSB(const TRGB& c);
VANTIX_API TRGB HSBToRGB(const THSB& h);
VANTIX_API TColor HSBToColor(const THSB& h);
VANTIX_API THSB ColorToHSB(TColor c);

// CMY: the complement of RGB on the same 0..255 scale, nothing clamped.
VANTIX_API TCMY RGBToCMY(const TRGB& c);
VANTIX_API TRGB CMYToRGB(const TCMY& m);
VANTIX_API TCMY ColorToCMY(TColor c);
VANTIX_API TColor CMYToColor(const TCMY& m);

// CMYK in percent, the gray component moved into black. CMYKToRGB clamps
// channels below 0 to 0 and leaves channels above 255 alone.
VANTIX_API TCMYK RGBToCMYK(const TRGB& c);
VANTIX_API TRGB CMYKToRGB(const TCMYK& k);
VANTIX_API TCMYK ColorToCMYK(TColor c);
VANTIX_API TColor CMYKToColor(const TCMYK& k);

// Text RRGGBB, upper case when written. Reading: text that is not exactly
// six characters gives 0 (black); six characters that are not all
// hexadecimal digits raise Rtl::EConvertError. HTMLToColor drops one leading
// "#" first.
VANTIX_API std::string ColorToRGBHex(TColor c);
VANTIX_API std::string ColorToHTML(TColor c);
VANTIX_API TColor RGBHexToColor(const std::string& s);
VANTIX_API TColor HTMLToColor(const std::string& s);

}  // namespace Colors
