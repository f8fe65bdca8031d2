/*
 * Pins down how doubles and 64-bit integers become whole numbers. Every test walks its own table
 * of inputs and expected results and prints the input of a failing row. The rounding functions
 * share one rule, nearest with ties to even, and differ in what they do past the range of the
 * result: some clamp to the nearer bound, others keep the low bits. No state is shared, so the
 * tests can run in any order.
 */
#include "rtl/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(RoundHalfEvenTest, NearestWholeValueWithTiesToEvenForEveryDouble)
{
    struct Case {
        double value;
        double rounded;
    };
    const Case cases[] = {
        {0.4, 0},
        {0.49999999999999994, 0},  // the largest double below one half
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.4, -0.0},
        {-0.5, -0.0},
        {-1.5, -2},
        {-2.6, -3},
        {4503599627370494.5, 4503599627370494.0},  // 2^52 - 1.5
        {4503599627370495.5, 4503599627370496.0},  // 2^52 - 0.5
        {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1, already whole
        {-4503599627370495.5, -4503599627370496.0},
        {1e300, 1e300},
        {Inf, Inf},
        {-Inf, -Inf},
    };
    for (const Case& c : cases) {
        const double rounded = Rtl::RoundHalfEven(c.value);
        EXPECT_EQ(rounded, c.rounded) << c.value;
        // Equality holds between 0.0 and -0.0, so only the sign bit shows that -0.4 must round to
        // negative zero.
        EXPECT_EQ(std::signbit(rounded), std::signbit(c.rounded)) << c.value;
    }
    // NaN equals nothing, not even itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(Rtl::RoundHalfEven(std::nan(""))));
}

TEST(RoundSaturatedTest, NearestWithTiesToEvenAndBoundsForTheRest)
{
    struct Case {
        double value;
        int32_t rounded;
    };
    // The tie 2147483647.5 goes to 2^31, one more than int32_t holds, and is clamped. NaN has no
    // nearer bound and gives 0.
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
        {2147483647.5, INT32_MAX},
        {-2147483648.5, INT32_MIN},
        {1e300, INT32_MAX},
        {-1e300, INT32_MIN},
        {Inf, INT32_MAX},
        {-Inf, INT32_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rtl::RoundSaturated(c.value), c.rounded) << c.value;
}

TEST(SaturatedTest, KeepsWhatFitsAndGivesTheNearerBoundForTheRest)
{
    struct Case {
        int64_t value;
        int32_t saturated;
    };
    // The rows one past a bound are widened to int64_t before the sum, since INT32_MAX + 1 would
    // overflow in int.
    const Case cases[] = {
        {0, 0},
        {-7, -7},
        {INT32_MAX, INT32_MAX},
        {int64_t{INT32_MAX} + 1, INT32_MAX},
        {int64_t{INT32_MIN} - 1, INT32_MIN},
        {INT64_MAX, INT32_MAX},
        {INT64_MIN, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rtl::Saturated(c.value), c.saturated) << c.value;
}

TEST(RoundWrappedTest, NearestWithTiesToEvenKeepingTheLow32Bits)
{
    struct Case {
        double value;
        int32_t rounded;
    };
    // Whole values are reduced modulo 2^32: 1e19 leaves 2313682944, which read as signed is
    // -1981284352. 1e300 is a multiple of 2^32, so it leaves 0.
    const Case cases[] = {
        {0.5, 0},
        {2.5, 2},
        {3.5, 4},
        {-1.5, -2},
        {2147483647.4, INT32_MAX},
        {2147483647.5, INT32_MIN},  // the tie goes to 2^31, which wraps
        {-2147483648.5, INT32_MIN},
        {-2147483649.0, INT32_MAX},
        {4294967596.0, 300},            // 2^32 + 300
        {4503599627370497.0, 1},        // 2^52 + 1
        {9223372036854779904.0, 4096},  // 2^63 + 4096, beyond int64
        {-9223372036854779904.0, -4096},
        {1e19, -1981284352},  // low bits 0x89E80000
        {-1e19, 1981284352},
        {1e300, 0},
        {Inf, 0},
        {-Inf, 0},
        {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rtl::RoundWrapped(c.value), c.rounded) << c.value;
}

TEST(RoundWrappedByteTest, NearestWithTiesToEvenKeepingTheLowByte)
{
    struct Case {
        double value;
        int rounded;
    };
    // The same rule modulo 256: 2^32 + 300 leaves 300 - 256 = 44, -1 leaves 255, and 255.5 rounds
    // to 256 and leaves 0.
    const Case cases[] =
        {
            {0.5, 0},   {127.5, 128}, {128.5, 128},       {254.5, 254},
            {255.5, 0}, {256, 0},     {511.4, 255},       {-0.5, 0},
            {-1, 255},  {-255.5, 0},  {4294967596.0, 44},  // 2^32 + 300
            {1e300, 0}, {Inf, 0},     {std::nan(""), 0},
        };
    for (const Case& c : cases)
        EXPECT_EQ(int{Rtl::RoundWrappedByte(c.value)}, c.rounded) << c.value;
}

}  // namespace
