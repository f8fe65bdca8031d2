// Relative luminance, contrast ratio and its grades, APCA lightness contrast.

#include <gtest/gtest.h>

#include <cstdint>

#include "colors/Contrast.h"

using namespace Colors;

namespace {

// Checks luminance, the contrast ratio built on it, the grades drawn from a ratio, and APCA
// contrast, against literal values. Colours are TColor literals with red in the low byte, so
// 0x0000FF is red. The ratio gives the same result for either order of its arguments, while APCA
// treats text and background differently and shows the direction in its sign.
TEST(Contrast, RatiosOfKnownPairs)
{
    const struct {
        TColor A, B;
        double Ratio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21},     {0x767676, 0xFFFFFF, 4.5422},  // lightest gray passing AA
        {0x777777, 0xFFFFFF, 4.4781},                                // darkest gray failing it
        {0x888888, 0xFFFFFF, 3.5449}, {0x0000FF, 0xFFFFFF, 3.9985},  // red
        {0x00FF00, 0x000000, 15.304}, {0xFF0000, 0xFFFFFF, 8.5925}, {0x123456, 0x123456, 1},
    };
    // Ratios are listed to at most four decimals, so the margin is half a unit of the fourth. The
    // swapped call must match exactly.
    for (const auto& c : cases) {
        EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 5e-5) << std::hex << c.A << " " << c.B;
        EXPECT_EQ(ContrastRatio(c.A, c.B), ContrastRatio(c.B, c.A));
    }
    EXPECT_NEAR(ContrastRatio(0, 0xFFFFFF), 21, 1e-12);
}

TEST(Contrast, LuminanceIgnoresTheFlagByteAndAgreesForRealChannels)
{
    EXPECT_EQ(ColorToLuminance(0x000000), 0);
    EXPECT_EQ(ColorToLuminance(static_cast<TColor>(0x80FFFFFF)), ColorToLuminance(0xFFFFFF));
    EXPECT_NEAR(ColorToLuminance(0xFFFFFF), 1, 1e-15);
    // The packed and the real entry points must agree to the last bit at each level of each single
    // channel, so they cannot drift apart in how they linearize.
    for (int v = 0; v < 256; ++v) {
        const double x = v;
        EXPECT_EQ(RGBToLuminance({x, 0, 0}), ColorToLuminance(v)) << v;
        EXPECT_EQ(RGBToLuminance({0, x, 0}), ColorToLuminance(v << 8)) << v;
        EXPECT_EQ(RGBToLuminance({0, 0, x}), ColorToLuminance(v << 16)) << v;
    }
    // The 0.04045 threshold: 10 / 255 is on the linear side, 11 / 255 not.
    EXPECT_DOUBLE_EQ(ColorToLuminance(0x0A0A0A), 10.0 / 255 / 12.92);
    // On the linear side a gray's luminance is its level divided by 12.92. At 11 / 255 = 0.0431
    // the power curve applies and must lie above that line.
    EXPECT_GT(ColorToLuminance(0x0B0B0B), 11.0 / 255 / 12.92);
    // Channels beyond 0..255 are clipped.
    EXPECT_EQ(RGBToLuminance({-20, 300, 255}), ColorToLuminance(0xFFFF00));
}

TEST(Contrast, GradesAtTheirThresholds)
{
    // Limits are inclusive, and a ratio is not rounded before the comparison: 4.5 passes AA while
    // 4.4999 does not. LargeAAA starts at the same 4.5 as AA.
    const struct {
        double Ratio;
        bool AA, AAA, LargeAA, LargeAAA;
    } cases[] = {
        {1, false, false, false, false}, {2.9999, false, false, false, false},
        {3, false, false, true, false},  {4.4999, false, false, true, false},
        {4.5, true, false, true, true},  {6.9999, true, false, true, true},
        {7, true, true, true, true},     {21, true, true, true, true},
    };
    for (const auto& c : cases) {
        const TContrastGrade g = GetContrastGrade(c.Ratio);
        EXPECT_EQ(g.AA, c.AA) << c.Ratio;
        EXPECT_EQ(g.AAA, c.AAA) << c.Ratio;
        EXPECT_EQ(g.LargeAA, c.LargeAA) << c.Ratio;
        EXPECT_EQ(g.LargeAAA, c.LargeAAA) << c.Ratio;
    }
    // This pair's ratio is about 4.478, which would read as 4.5 at one decimal but still fails.
    EXPECT_FALSE(GetContrastGrade(ContrastRatio(0x777777, 0xFFFFFF)).AA);
    EXPECT_TRUE(GetContrastGrade(ContrastRatio(0x767676, 0xFFFFFF)).AA);
}

TEST(Contrast, APCAPublishedValues)
{
    // Text on background, as TColor: #123 is 0x332211.
    const struct {
        // Dark text on a light background is positive and light on dark negative. Swapping the
        // pair also changes the size: 63.06 against -68.54 for the first two rows.
        TColor Text, Background;
        double Lc;
    } cases[] = {
        {0x888888, 0xFFFFFF, 63.056469930209424},
        {0xFFFFFF, 0x888888, -68.54146436644962},
        {0x000000, 0xAAAAAA, 58.146262578561334},
        {0xAAAAAA, 0x000000, -56.24113336839742},
        {0xFFEEDD, 0x332211, -93.06770049484275},
        {0x332211, 0xFFEEDD, 91.66830811481631},
        {0x000000, 0xFFFFFF, 106.04067321268862},
        {0xFFFFFF, 0x000000, -107.88473318309848},
        // Below the low clip, and equal colours.
        {0x332211, 0x443322, 0},
        {0xFEFEFE, 0xFFFFFF, 0},
        {0x808080, 0x808080, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(APCAContrast(c.Text, c.Background), c.Lc, 1e-9)
            << std::hex << c.Text << " on " << c.Background;
    // A flag byte on either argument must leave the result unchanged to the last bit.
    EXPECT_EQ(APCAContrast(static_cast<TColor>(0xFF888888), 0x01FFFFFF),
              APCAContrast(0x888888, 0xFFFFFF));
}

}  // namespace
