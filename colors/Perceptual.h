#pragma once

// Perceptual colour models: OKLab and OKLCH, and CIE Lab and LCh with the
// D65 white, as CSS Color 4 defines them (its matrices, its D65 white
// x 0.3127, y 0.3290, and its constants 216/24389 and 24389/27). No
// chromatic adaptation: this Lab is relative to D65, not to CSS's D50.
//
// From RGB: channels outside 0..255 are extended as CSS does (the sRGB
// curve mirrored through 0 and continued above 255). Hue is in degrees,
// 0 <= Hue < 360, and 0 where the chroma is too small to carry one (below
// 0.000004 for OKLCH, 0.0015 for LCh).
//
// To RGB, out of gamut: each linear-light channel is clipped to 0..1 on
// its own before it is encoded, so every result lies in 0..255 (hue and
// lightness are not preserved for colours outside sRGB). NaN passes
// through as NaN, which packs into a TColor as 0.
//
// No state, no allocation; every function may run on any thread. The flag
// byte of a TColor is ignored.

#include "colors/Colors.h"
#include "rtl/Export.h"

namespace Colors {

struct TOKLab {
    double Lightness;  // 0..1
    double A;          // about -0.4..0.4
    double B;
};

struct TOKLCH {
    double Lightness;  // 0..1
    double Chroma;     // 0 up, about 0.32 at most in sRGB
    double Hue;        // degrees
};

struct TLab {
    double Lightness;  // 0..100
    double A;          // about -128..128
    double B;
};

struct TLCh {
    double Lightness;  // 0..100
    double Chroma;
    double Hue;  // degrees
};

VANTIX_API TOKLab RGBToOKLab(const TRGB& c);
VANTIX_API TRGB OKLabToRGB(const TOKLab& c);
VANTIX_API TOKLab ColorToOKLab(TColor c);
VANTIX_API TColor OKLabToColor(const TOKLab& c);

VANTIX_API TOKLCH RGBToOKLCH(const TRGB& c);
VANTIX_API TRGB OKLCHToRGB(const TOKLCH& c);
VANTIX_API TOKLCH ColorToOKLCH(TColor c);
VANTIX_API TColor OKLCHToColor(const TOKLCH& c);

VANTIX_API TLab RGBToLab(const TRGB& c);
VANTIX_API TRGB LabToRGB(const TLab& c);
VANTIX_API TLab ColorToLab(TColor c);
VANTIX_API TColor LabToColor(const TLab& c);

VANTIX_API TLCh RGBToLCh(const TRGB& c);
VANTIX_API TRGB LChToRGB(const TLCh& c);
VANTIX_API TLCh ColorToLCh(TColor c);
VANTIX_API TColor LChToColor(const TLCh& c);

// Cartesian and polar forms of the same model.
VANTIX_API TOKLCH OKLabToOKLCH(const TOKLab& c);
VANTIX_API TOKLab OKLCHToOKLab(const TOKLCH& c);
VANTIX_API TLCh LabToLCh(const TLab& c);
VANTIX_API TLab LChToLab(const TLCh& c);

}  // namespace Colors
