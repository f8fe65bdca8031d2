#include "rtl/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(RoundTest, NearestWithTiesToEvenAndBoundsForTheRest)
{
    struct Case {
        double value;
        int32_t rounded;
    };
    const Case cases[] = {
        {0.4, 0},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {127.5, 128},
        {99.5, 100},
        {10.5, 10},
        {-0.5, 0},
        {-1.5, -2},
        {-2.6, -3},
        {2147483647.4, INT32_MAX},
        {1e300, INT32_MAX},
        {-1e300, INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {-std::numeric_limits<double>::infinity(), INT32_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rtl::Round(c.value), c.rounded) << c.value;
}

}  // namespace
