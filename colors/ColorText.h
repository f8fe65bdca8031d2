#pragma once

// Colour text as CSS Color 4 writes it. No state; only the written texts
// allocate. Every function may run on any thread. The flag byte of a
// TColor is ignored.

#include <string>
#include <string_view>

#include "colors/Colors.h"
#include "rtl/Export.h"

namespace Colors {

// Reads "#rgb", "#rrggbb", rgb() and rgba(), hsl() and hsla(), oklch() and
// the 148 named colours, in any case, with white space around. rgb() and
// hsl() take the comma form (all values of one kind, no "none") and the
// space form (number, percentage or "none" each); oklch() the space form.
// Hues take a number of degrees or an angle in deg, grad, rad or turn.
// Values beyond their range are clamped, as CSS does; an oklch() colour
// outside sRGB is clipped per channel in linear light (Perceptual.h).
// Channels are rounded, ties to even. Raises Rtl::EConvertError, quoting
// the text and saying what is wrong, for anything else: every alpha form
// (#rgba, #rrggbbaa, a fourth value, "/ alpha") and "transparent", since a
// TColor is opaque, and text that is no colour.
VANTIX_API TColor CSSToColor(std::string_view text);

// "rgb(200 100 50)".
VANTIX_API std::string ColorToCSSRGB(TColor c);
// "hsl(20 60% 49.02%)": hue and percentages to two decimals, trailing
// zeros dropped; enough to read every colour back exactly.
VANTIX_API std::string ColorToCSSHSL(TColor c);
// "oklch(62.796% 0.25768 29.234)": lightness in percent and hue to three
// decimals, chroma to five; enough to read every colour back exactly.
VANTIX_API std::string ColorToCSSOKLCH(TColor c);
// "#RRGGBB" is ColorToHTML (Colors.h).

}  // namespace Colors
