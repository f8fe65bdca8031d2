#pragma once

#include <cmath>
#include <cstdint>

namespace Rtl {

// The nearest integer, a tie going to the even neighbour (2.5 gives 2, 3.5
// gives 4). Values beyond the 32-bit range give the nearer bound, NaN 0.
inline int32_t Round(double x)
{
    if (std::isnan(x))
        return 0;
    const double whole = std::nearbyint(x);
    if (whole <= INT32_MIN)
        return INT32_MIN;
    if (whole >= INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(whole);
}

}  // namespace Rtl
