#pragma once

// How a colour looks with a colour-vision deficiency. Protanopia,
// deuteranopia and tritanopia follow the simulation matrices of Machado,
// Oliveira and Fernandes (2009), applied to linear RGB; a severity between
// their steps of 0.1 interpolates the two neighbouring matrices entry by
// entry. Achromatopsia replaces the colour by its relative luminance, a
// gray, mixed in linear light with the colour for severities below 1.
//
// Input channels are clipped to 0..255; the result is clipped to 0..1 in
// linear light, channel by channel, and encoded again: every result lies in
// 0..255. The severity is clipped to 0..1, and NaN counts as 0. No state,
// no allocation; every function may run on any thread.

#include <array>

#include "colors/Colors.h"
#include "rtl/Export.h"

namespace Colors {

enum class TDeficiency { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

inline constexpr std::array<TDeficiency, 4> Deficiencies = {
    TDeficiency::Protanopia, TDeficiency::Deuteranopia, TDeficiency::Tritanopia,
    TDeficiency::Achromatopsia};

// "Protanopia", "Deuteranopia", "Tritanopia", "Achromatopsia".
VANTIX_API const char* DeficiencyName(TDeficiency d);

// Row-major, applied to a column of linear red, green and blue.
using TVisionMatrix = std::array<std::array<double, 3>, 3>;

// The matrix used at that severity; achromatopsia's rows are all the
// luminance weights (times severity, plus the identity times 1 - severity).
VANTIX_API TVisionMatrix GetVisionMatrix(TDeficiency d, double severity);

VANTIX_API TRGB SimulateRGB(const TRGB& c, TDeficiency d, double severity = 1);
// The simulated channels rounded; the flag byte is dropped.
VANTIX_API TColor SimulateColor(TColor c, TDeficiency d, double severity = 1);

}  // namespace Colors
