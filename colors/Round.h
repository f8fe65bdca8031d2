#pragma once

// Rounding and packing shared by the unit's sources; not installed.

#include <cmath>
#include <cstdint>

namespace Colors::Detail {

// Round to nearest, ties to even, for every double. Below 2^52 adding and
// subtracting 2^52 leaves exactly the rounded value; above it every double
// is already whole. NaN and the infinities come back unchanged.
inline double Round(double x)
{
    constexpr double TwoPow52 = 4503599627370496.0;
    const double magnitude = std::fabs(x);
    if (!(magnitude < TwoPow52))
        return x;
    return std::copysign((magnitude + TwoPow52) - TwoPow52, x);
}

// Int: truncation toward zero, kept as a real.
inline double Int(double x) { return std::trunc(x); }

// The low 32 bits of a whole-numbered real, as an integer conversion that
// truncates to the field would keep them; 0 for NaN and the infinities.
inline uint32_t LowBits(double whole)
{
    constexpr double TwoPow32 = 4294967296.0;
    constexpr double TwoPow63 = 9223372036854775808.0;
    if (!std::isfinite(whole))
        return 0;
    if (std::fabs(whole) >= TwoPow63)
        whole = std::fmod(whole, TwoPow32);  // exact, and now within int64
    return static_cast<uint32_t>(static_cast<int64_t>(whole));
}

// Round into a 32-bit signed field.
inline int32_t RoundToInt32(double x) { return static_cast<int32_t>(LowBits(Round(x))); }

// Round into one colour byte: the low eight bits of the rounded value.
inline uint32_t RoundToByte(double x) { return LowBits(Round(x)) & 0xFFu; }

}  // namespace Colors::Detail
