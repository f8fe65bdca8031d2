#pragma once

// Rounding to the nearest integer, a tie going to the even neighbour (2.5
// gives 2, 3.5 gives 4), with the two ways of storing a result that does not
// fit: saturated at the bounds, or wrapped to the low bits.

#include <cmath>
#include <cstdint>

namespace Rtl {

// The nearest whole value of any double. Below 2^52 adding and subtracting
// 2^52 leaves exactly the rounded value; above it every double is already
// whole (in IEEE double arithmetic as written, so never with -ffast-math).
// NaN and the infinities come back unchanged.
inline double RoundHalfEven(double x)
{
    constexpr double TwoPow52 = 4503599627370496.0;
    const double magnitude = std::fabs(x);
    if (!(magnitude < TwoPow52))
        return x;
    return std::copysign((magnitude + TwoPow52) - TwoPow52, x);
}

// Into 32 bits: values beyond the range give the nearer bound.
inline int32_t Saturated(int64_t x)
{
    return x < INT32_MIN ? INT32_MIN : x > INT32_MAX ? INT32_MAX : static_cast<int32_t>(x);
}

// Rounded into 32 bits: values beyond the range give the nearer bound, NaN 0.
inline int32_t RoundSaturated(double x)
{
    if (std::isnan(x))
        return 0;
    const double whole = RoundHalfEven(x);
    if (whole <= INT32_MIN)
        return INT32_MIN;
    if (whole >= INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(whole);
}

// Rounded into 32 bits keeping the low 32 bits of the whole value, as an
// integer conversion that truncates to the field would; NaN and the
// infinities give 0.
inline int32_t RoundWrapped(double x)
{
    constexpr double TwoPow32 = 4294967296.0;
    constexpr double TwoPow63 = 9223372036854775808.0;
    double whole = RoundHalfEven(x);
    if (!std::isfinite(whole))
        return 0;
    if (std::fabs(whole) >= TwoPow63)
        whole = std::fmod(whole, TwoPow32);  // exact, and now within int64
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(whole)));
}

// The low eight bits of RoundWrapped: one colour channel, wrapped (255.5
// gives 0, -1 gives 255).
inline uint8_t RoundWrappedByte(double x)
{
    // A channel within its byte, the usual case, needs no wrapping checks.
    if (x >= 0 && x < 256)
        return static_cast<uint8_t>(static_cast<int>(RoundHalfEven(x)));
    return static_cast<uint8_t>(RoundWrapped(x));
}

}  // namespace Rtl
