// Colour-vision deficiency simulation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "colors/Contrast.h"
#include "colors/Vision.h"

using namespace Colors;

namespace {

// The published matrices at severity 1.0, and one step between, 0.5.
TEST(Vision, MatricesAreThePublishedTableAtItsSteps)
{
    // Each row gives one output channel from linear red, green and blue. The rows add up to 1
    // within rounding, as 0.458064 + 0.679578 - 0.137642 does, which is what keeps white white.
    // For achromatopsia the three rows are the same luminance weights, so the output channels are
    // equal.
    const struct {
        TDeficiency Deficiency;
        double Severity;
        TVisionMatrix Matrix;
    } cases[] = {
        {TDeficiency::Protanopia,
         1,
         {{{0.152286, 1.052583, -0.204868},
           {0.114503, 0.786281, 0.099216},
           {-0.003882, -0.048116, 1.051998}}}},
        {TDeficiency::Deuteranopia,
         1,
         {{{0.367322, 0.860646, -0.227968},
           {0.280085, 0.672501, 0.047413},
           {-0.011820, 0.042940, 0.968881}}}},
        {TDeficiency::Tritanopia,
         1,
         {{{1.255528, -0.076749, -0.178779},
           {-0.078411, 0.930809, 0.147602},
           {0.004733, 0.691367, 0.303900}}}},
        {TDeficiency::Protanopia,
         0.5,
         {{{0.458064, 0.679578, -0.137642},
           {0.092785, 0.846313, 0.060902},
           {-0.007494, -0.016807, 1.024301}}}},
        {TDeficiency::Deuteranopia,
         0.5,
         {{{0.547494, 0.607765, -0.155259},
           {0.181692, 0.781742, 0.036566},
           {-0.010410, 0.027275, 0.983136}}}},
        {TDeficiency::Tritanopia,
         0.5,
         {{{1.017277, 0.027029, -0.044306},
           {-0.006113, 0.958479, 0.047634},
           {0.006379, 0.248708, 0.744913}}}},
        {TDeficiency::Achromatopsia,
         1,
         {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}}},
        {TDeficiency::Protanopia, 0, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        {TDeficiency::Achromatopsia, 0, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    };
    // Compared without a tolerance, so at a step the table's numbers must come out untouched by
    // interpolation, and severity 0 must be the exact identity.
    for (const auto& c : cases)
        EXPECT_EQ(GetVisionMatrix(c.Deficiency, c.Severity), c.Matrix)
            << DeficiencyName(c.Deficiency) << " " << c.Severity;
}

TEST(Vision, SeveritiesBetweenStepsInterpolateAndOutsideAreClipped)
{
    // The steps are 0.1 apart, so 0.725 lies a quarter of the way from 0.7 to 0.8 and each
    // coefficient moves by a quarter of the difference.
    const TVisionMatrix low = GetVisionMatrix(TDeficiency::Deuteranopia, 0.7);
    const TVisionMatrix high = GetVisionMatrix(TDeficiency::Deuteranopia, 0.8);
    const TVisionMatrix mid = GetVisionMatrix(TDeficiency::Deuteranopia, 0.725);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(mid[i][j], low[i][j] + (high[i][j] - low[i][j]) * 0.25, 1e-12);
    // NaN compares false with any bound, so an ordinary clamp could pass it on into the choice of
    // a step. It has to count as severity 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (TDeficiency d : Deficiencies) {
        EXPECT_EQ(GetVisionMatrix(d, 2), GetVisionMatrix(d, 1)) << DeficiencyName(d);
        EXPECT_EQ(GetVisionMatrix(d, -1), GetVisionMatrix(d, 0)) << DeficiencyName(d);
        EXPECT_EQ(GetVisionMatrix(d, nan), GetVisionMatrix(d, 0)) << DeficiencyName(d);
    }
}

TEST(Vision, SimulatedColours)
{
    // Worked through for red and protanopia: linear red is 1, so the first column is the result,
    // 0.152286, 0.114503 and -0.003882. Encoded and clipped, that is 109, 95 and 0, packed as
    // 0x005F6D. Red under achromatopsia has luminance 0.2126, which encodes to 127, or 7F.
    const struct {
        TColor Color;
        TDeficiency Deficiency;
        TColor Seen;
    } cases[] = {
        // Red turns a dark olive for the protanope; red and green both
        // turn yellowish for the deuteranope; white and black stay.
        {0x0000FF, TDeficiency::Protanopia, 0x005F6D},
        {0x0000FF, TDeficiency::Deuteranopia, 0x0090A3},
        {0x00FF00, TDeficiency::Deuteranopia, 0x3AD6EF},
        {0xFF0000, TDeficiency::Tritanopia, 0x966B00},
        {0xFFFFFF, TDeficiency::Protanopia, 0xFFFFFF},
        {0xFFFFFF, TDeficiency::Tritanopia, 0xFFFFFF},
        {0x000000, TDeficiency::Deuteranopia, 0x000000},
        // Achromatopsia: the gray of the same relative luminance.
        {0x0000FF, TDeficiency::Achromatopsia, 0x7F7F7F},
        {0x336699, TDeficiency::Achromatopsia, 0x717171},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimulateColor(c.Color, c.Deficiency), c.Seen)
            << std::hex << c.Color << " " << DeficiencyName(c.Deficiency);
}

TEST(Vision, EveryResultIsWithinRangeAndSeverityZeroChangesNothing)
{
    for (uint32_t c = 0; c < 0x1000000; c += 0x1F3) {
        const auto color = static_cast<TColor>(c);
        for (TDeficiency d : Deficiencies) {
            // One severity on a step, one between two steps, and the full one.
            for (double severity : {0.3, 0.65, 1.0}) {
                const TRGB seen = SimulateRGB(ColorToRGB(color), d, severity);
                // The matrices hold negative coefficients and some above 1, so raw results can
                // leave the range: pure blue gives the protanope's red channel -0.204868, which
                // must be cut to 0.
                for (double channel : {seen.Red, seen.Green, seen.Blue}) {
                    ASSERT_GE(channel, 0) << std::hex << c;
                    ASSERT_LE(channel, 255) << std::hex << c;
                }
            }
            // Even with the identity matrix the channels must come back to the same bytes.
            ASSERT_EQ(SimulateColor(color, d, 0), color) << std::hex << c;
        }
        // The achromatic result is a gray of (about) the same luminance.
        const TColor gray = SimulateColor(color, TDeficiency::Achromatopsia);
        ASSERT_TRUE(RGBGray(ColorToRGB(gray))) << std::hex << c;
        // Rounding to a whole gray level changes the luminance. Near white one level is worth
        // about 0.009, so half a level stays inside 0.01.
        ASSERT_NEAR(ColorToLuminance(gray), ColorToLuminance(color), 0.01) << std::hex << c;
    }
}

TEST(Vision, InputOutsideTheCubeIsClippedAndTheFlagByteDropped)
{
    // The input is clipped before the matrix is applied. Otherwise the surplus of green 300 would
    // spread into the other channels through the mixing and the two results would differ.
    EXPECT_TRUE(RGBEqual(SimulateRGB({-50, 300, 128}, TDeficiency::Tritanopia),
                         SimulateRGB({0, 255, 128}, TDeficiency::Tritanopia)));
    EXPECT_EQ(SimulateColor(static_cast<TColor>(0x800000FF), TDeficiency::Protanopia),
              SimulateColor(0x0000FF, TDeficiency::Protanopia));
    EXPECT_STREQ(DeficiencyName(TDeficiency::Deuteranopia), "Deuteranopia");
}

}  // namespace
