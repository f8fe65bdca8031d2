#pragma once

// Contrast of two colours: the relative luminance and contrast ratio that
// WCAG 2.2 defines, its AA and AAA grades, and the APCA lightness contrast
// Lc of text on a background (constants 0.0.98G-4g). No state, no
// allocation; every function may run on any thread. The flag byte of a
// TColor is ignored.

#include "colors/Colors.h"
#include "rtl/Export.h"

namespace Colors {

// Relative luminance 0..1: the sRGB channels linearised with the 0.04045
// threshold, weighted 0.2126, 0.7152 and 0.0722. RGBToLuminance clips each
// channel to 0..255 first.
VANTIX_API double ColorToLuminance(TColor c);
VANTIX_API double RGBToLuminance(const TRGB& c);

// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter of the two: 1 for equal
// colours, 21 for black and white. The order of the arguments does not
// matter. Unrounded: 4.499 does not pass 4.5.
VANTIX_API double ContrastRatio(TColor a, TColor b);
VANTIX_API double LuminanceRatio(double a, double b);

// Pass or fail of a ratio: AA needs 4.5 for normal and 3 for large text,
// AAA 7 and 4.5.
struct TContrastGrade {
    bool AA;
    bool AAA;
    bool LargeAA;
    bool LargeAAA;
};

VANTIX_API TContrastGrade GetContrastGrade(double ratio);

// APCA lightness contrast Lc of text on a background, about -108..106:
// positive for dark text on a light background, negative for light on
// dark, 0 below the low clip (|Lc| < 10 before the offset).
VANTIX_API double APCAContrast(TColor text, TColor background);

}  // namespace Colors
