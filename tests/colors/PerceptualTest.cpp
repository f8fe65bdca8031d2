// OKLab, OKLCH, CIE Lab and LCh.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "colors/Perceptual.h"

using namespace Colors;

namespace {

// Every colour under the plain build; every seventh under the sanitizers,
// which makes these loops several times slower. Seven is odd, so every
// value of every channel still comes by.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t Stride = 7;
#else
constexpr uint32_t Stride = 1;
#endif

// One row serves both families, but the scales differ: L runs to 1 for OKLab and to 100 for Lab. H
// is in degrees, and is 0 for white and black, which have no hue.
struct TSample {
    const char* Name;
    TColor Color;
    double L, A, B;  // Cartesian
    double C, H;     // polar
};

// The sample conversions of CSS Color 4 for sRGB's primaries and white.
TEST(Perceptual, OKLabAndOKLCHOfNamedColours)
{
    const TSample cases[] = {
        {"red", 0x0000FF, 0.627955, 0.224863, 0.125846, 0.257683, 29.2339},
        {"lime", 0x00FF00, 0.866440, -0.233888, 0.179498, 0.294827, 142.4953},
        {"blue", 0xFF0000, 0.452014, -0.032457, -0.311528, 0.313214, 264.0520},
        {"yellow", 0x00FFFF, 0.967983, -0.071369, 0.198570, 0.211006, 109.7692},
        {"rebeccapurple", 0x993366, 0.440272, 0.088177, -0.133864, 0.160296, 303.3730},
        {"white", 0xFFFFFF, 1, 0, 0, 0, 0},
        {"black", 0x000000, 0, 0, 0, 0, 0},
    };
    // The tolerances are half a unit of the last digit written in the table: 5e-7 for six
    // decimals, 5e-5 for the hue's four.
    for (const TSample& c : cases) {
        const TOKLab lab = ColorToOKLab(c.Color);
        EXPECT_NEAR(lab.Lightness, c.L, 5e-7) << c.Name;
        EXPECT_NEAR(lab.A, c.A, 5e-7) << c.Name;
        EXPECT_NEAR(lab.B, c.B, 5e-7) << c.Name;
        const TOKLCH lch = ColorToOKLCH(c.Color);
        EXPECT_NEAR(lch.Lightness, c.L, 5e-7) << c.Name;
        EXPECT_NEAR(lch.Chroma, c.C, 5e-7) << c.Name;
        EXPECT_NEAR(lch.Hue, c.H, 5e-5) << c.Name;
    }
}

// The classic D65 values; they were computed with the white (0.95047, 1,
// 1.08883), which differs from CSS's in the fifth digit.
TEST(Perceptual, LabAndLChOfNamedColours)
{
    const TSample cases[] = {
        {"red", 0x0000FF, 53.2408, 80.0925, 67.2032, 104.5518, 40.0000},
        {"lime", 0x00FF00, 87.7347, -86.1827, 83.1793, 119.7759, 136.0160},
        {"blue", 0xFF0000, 32.2970, 79.1875, -107.8602, 133.8076, 306.2849},
        {"white", 0xFFFFFF, 100, 0, 0, 0, 0},
        {"black", 0x000000, 0, 0, 0, 0, 0},
    };
    for (const TSample& c : cases) {
        const TLab lab = ColorToLab(c.Color);
        EXPECT_NEAR(lab.Lightness, c.L, 0.01) << c.Name;
        EXPECT_NEAR(lab.A, c.A, 0.01) << c.Name;
        EXPECT_NEAR(lab.B, c.B, 0.01) << c.Name;
        const TLCh lch = ColorToLCh(c.Color);
        EXPECT_NEAR(lch.Chroma, c.C, 0.01) << c.Name;
        EXPECT_NEAR(lch.Hue, c.H, 0.01) << c.Name;
    }
    // White is exactly the reference white.
    const TLab white = ColorToLab(0xFFFFFF);
    // A far tighter bound than the table's 0.01. It holds only if the reference white matches what
    // the RGB matrix gives for (255, 255, 255); a white rounded to five digits would leave A and B
    // off by much more than 1e-12.
    EXPECT_NEAR(white.Lightness, 100, 1e-12);
    EXPECT_NEAR(white.A, 0, 1e-12);
    EXPECT_NEAR(white.B, 0, 1e-12);
}

// CSS Color 4's road written out plainly with the library's pow, cbrt and
// atan2: XYZ, LMS, cube roots, OKLab, polar form.
TOKLCH PlainOKLCH(const TRGB& c)
{
    // The sign is taken off first and put back at the end, so negative channels mirror positive
    // ones: 255 gives 1 and -255 gives -1. Without that, pow of a negative base with the exponent
    // 2.4 would be NaN.
    const auto linear = [](double channel) {
        const double v = std::fabs(channel / 255);
        const double l = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        return std::copysign(l, channel);
    };
    const double r = linear(c.Red), g = linear(c.Green), b = linear(c.Blue);
    // Linear RGB to XYZ. The coefficients are kept as fractions so that they carry no decimal
    // rounding of their own; the row for y adds up to 1, the luminance of white.
    const double x = 506752.0 / 1228815 * r + 87881.0 / 245763 * g + 12673.0 / 70218 * b;
    const double y = 87098.0 / 409605 * r + 175762.0 / 245763 * g + 12673.0 / 175545 * b;
    const double z = 7918.0 / 409605 * r + 87881.0 / 737289 * g + 1001167.0 / 1053270 * b;
    // The cube roots are taken with cbrt because extended input can make these sums negative,
    // where pow with 1/3 would give NaN.
    const double l =
        std::cbrt(0.8190224379967030 * x + 0.3619062600528904 * y - 0.1288737815209879 * z);
    const double m =
        std::cbrt(0.0329836539323885 * x + 0.9292868615863434 * y + 0.0361446663506424 * z);
    const double s =
        std::cbrt(0.0481771893596242 * x + 0.2642395317527308 * y + 0.6335478284694309 * z);
    const double a = 1.9779985324311684 * l - 2.4285922420485799 * m + 0.4505937096174110 * s;
    const double bb = 0.0259040424655478 * l + 0.7827717124575296 * m - 0.8086757549230774 * s;
    // atan2 answers between -180 and 180 degrees, and the negative half is moved up by a full
    // turn: -90 becomes 270.
    double hue = std::atan2(bb, a) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    return {0.2104542683093140 * l + 0.7936177747023054 * m - 0.0040720430116193 * s,
            std::sqrt(a * a + bb * bb), hue};
}

TEST(Perceptual, OKLCHAgreesWithThePlainFormulas)
{
    const auto check = [](const TRGB& c) {
        const TOKLCH ours = RGBToOKLCH(c), plain = PlainOKLCH(c);
        // Up to a lightness of 1 the bound is absolute; beyond that it grows with the lightness,
        // since channels like 1e6 give results whose last digits are already coarser than 1e-14.
        const double scale = std::fmax(1, std::fabs(plain.Lightness));
        EXPECT_NEAR(ours.Lightness, plain.Lightness, 1e-14 * scale)
            << c.Red << " " << c.Green << " " << c.Blue;
        EXPECT_NEAR(ours.Chroma, plain.Chroma, 1e-14 * scale)
            << c.Red << " " << c.Green << " " << c.Blue;
        // The nearer a colour is to gray, the more a rounding difference in a and b swings the
        // angle, so hues are not compared at such small chromas.
        if (plain.Chroma > 1e-4) {
            EXPECT_NEAR(ours.Hue, plain.Hue, 1e-10) << c.Red << " " << c.Green << " " << c.Blue;
        }
    };
    // The step is odd, so the low byte still passes through all its 256 values while 33,622
    // colours are checked instead of 16,777,216.
    for (uint32_t c = 0; c < 0x1000000; c += 0x1F3)
        check(ColorToRGB(static_cast<TColor>(c)));
    // Extended and tiny channels.
    for (const TRGB& c : {TRGB{300, 128, -20}, TRGB{-255, 0, 1e-3}, TRGB{1e6, 2e6, 3e6},
                          TRGB{1e-200, 0, 0}, TRGB{0, 1e-200, -1e-200}})
        check(c);
}

TEST(Perceptual, RealAndPackedInputAgree)
{
    for (uint32_t c = 0; c < 0x1000000; c += 0x2F1) {
        const auto color = static_cast<TColor>(c);
        const TRGB rgb = ColorToRGB(color);
        const TOKLab ok = ColorToOKLab(color), okReal = RGBToOKLab(rgb);
        // Equality without a tolerance: the packed path and the real one must give the very same
        // doubles, so a shortcut in either that rounds differently fails here.
        ASSERT_EQ(ok.Lightness, okReal.Lightness) << std::hex << c;
        ASSERT_EQ(ok.A, okReal.A) << std::hex << c;
        ASSERT_EQ(ok.B, okReal.B) << std::hex << c;
        const TLab lab = ColorToLab(color), labReal = RGBToLab(rgb);
        ASSERT_EQ(lab.Lightness, labReal.Lightness) << std::hex << c;
        ASSERT_EQ(lab.A, labReal.A) << std::hex << c;
        ASSERT_EQ(lab.B, labReal.B) << std::hex << c;
    }
    // The top byte is ignored, so 0xFF336699 has the hue of 0x336699.
    EXPECT_EQ(ColorToOKLCH(static_cast<TColor>(0xFF336699)).Hue, ColorToOKLCH(0x336699).Hue);
}

TEST(Perceptual, EveryColourRoundTripsThroughOKLabAndOKLCH)
{
    for (uint32_t c = 0; c < 0x1000000; c += Stride) {
        const auto color = static_cast<TColor>(c);
        const TOKLab lab = ColorToOKLab(color);
        // The result must be the same packed colour, so the error of the way there and back has to
        // stay under half a channel step. FAIL leaves the test at the first mismatch.
        if (OKLabToColor(lab) != color)
            FAIL() << "OKLab " << std::hex << c;
        const TOKLCH lch = OKLabToOKLCH(lab);
        // The range is tested as a negated "inside" so that a NaN hue fails too: both comparisons
        // are false for NaN, while "hue < 0 || hue >= 360" would let it through.
        if (!(lch.Hue >= 0 && lch.Hue < 360) || OKLCHToColor(lch) != color)
            FAIL() << "OKLCH " << std::hex << c;
    }
}

TEST(Perceptual, EveryColourRoundTripsThroughLabAndLCh)
{
    for (uint32_t c = 0; c < 0x1000000; c += Stride) {
        const auto color = static_cast<TColor>(c);
        const TLab lab = ColorToLab(color);
        if (LabToColor(lab) != color)
            FAIL() << "Lab " << std::hex << c;
        // The polar form is made from the Lab value just checked, so a failure reported as LCh,
        // when Lab passed, lies in the polar steps.
        const TLCh lch = LabToLCh(lab);
        if (!(lch.Hue >= 0 && lch.Hue < 360) || LChToColor(lch) != color)
            FAIL() << "LCh " << std::hex << c;
    }
}

TEST(Perceptual, RealRGBRoundTripsClosely)
{
    // Fractional channels must survive: 12.5 has to come back as 12.5, not as a whole number. The
    // OKLab trip is Cartesian and the Lab one goes through the polar form.
    for (const TRGB& c : {TRGB{12.5, 200.25, 99.75}, TRGB{0.1, 0.2, 254.9}, TRGB{255, 0, 0}}) {
        const TRGB ok = OKLabToRGB(RGBToOKLab(c));
        const TRGB lab = LChToRGB(RGBToLCh(c));
        for (const TRGB& back : {ok, lab}) {
            EXPECT_NEAR(back.Red, c.Red, 1e-9);
            EXPECT_NEAR(back.Green, c.Green, 1e-9);
            EXPECT_NEAR(back.Blue, c.Blue, 1e-9);
        }
    }
}

// Out of gamut every channel is clipped in linear light on its own.
TEST(Perceptual, OutOfGamutChannelsAreClippedOneByOne)
{
    // Extended input: red above 255 and blue below 0, as CSS extends sRGB.
    const TRGB beyond{300, 128, -20};
    // Green comes back as 128 although its neighbours are cut to 255 and 0. Scaling the whole
    // colour or lowering its chroma to fit the gamut would have moved it.
    for (const TRGB& back : {OKLabToRGB(RGBToOKLab(beyond)), LabToRGB(RGBToLab(beyond))}) {
        EXPECT_NEAR(back.Red, 255, 1e-9);
        EXPECT_NEAR(back.Green, 128, 1e-9);
        EXPECT_NEAR(back.Blue, 0, 1e-9);
    }
    // With no chroma the lightness is cubed on the way to linear light: 2 gives about 8 in each
    // channel, clipped to white, and -1 gives about -1, clipped to black. In the third case linear
    // green 0.67 encodes to about 214, which is D6.
    const struct {
        TOKLCH Color;
        TColor Expected;
    } cases[] = {
        {{2, 0, 0}, 0xFFFFFF},
        {{-1, 0, 0}, 0x000000},
        // Linear (-0.32, 0.67, -0.09): red and blue clip to 0, green stays.
        {{0.7, 0.4, 150}, 0x00D600},
        {{0.5, 1e6, 29}, 0x0000FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OKLCHToColor(c.Color), c.Expected) << c.Color.Lightness << " " << c.Color.Chroma;
    EXPECT_EQ(LabToColor({150, 0, 0}), 0xFFFFFF);
    EXPECT_EQ(LabToColor({-10, 0, 0}), 0x000000);
}

TEST(Perceptual, PolarFormsAndGrays)
{
    // The point (0, -0.1) lies straight down, at -90 degrees, which is reported as 270.
    const TOKLCH polar = OKLabToOKLCH({0.5, 0, -0.1});
    EXPECT_NEAR(polar.Chroma, 0.1, 1e-15);
    EXPECT_NEAR(polar.Hue, 270, 1e-12);
    const TOKLab back = OKLCHToOKLab(polar);
    EXPECT_NEAR(back.A, 0, 1e-15);
    EXPECT_NEAR(back.B, -0.1, 1e-15);
    // Exact values are expected at the edges of the hue's range. For the tiny negative angle
    // below, adding 360 rounds to 360 itself in a double, which is outside the range and has to
    // become 0.
    EXPECT_EQ(LabToLCh({50, -10, 0}).Hue, 180);
    // A tiny negative angle is 0, never 360.
    EXPECT_EQ(OKLabToOKLCH({0.5, 0.1, -1e-20}).Hue, 0);
    // Grays have no hue.
    for (int v = 0; v < 256; ++v) {
        const TColor gray = v | v << 8 | v << 16;
        // A gray's chroma may be a small residue of rounded coefficients instead of 0. The hue
        // must still be exactly 0, because the angle of such a residue is noise and would jump
        // from one gray to the next.
        EXPECT_EQ(ColorToOKLCH(gray).Hue, 0) << v;
        EXPECT_LT(ColorToOKLCH(gray).Chroma, 4e-6) << v;
        EXPECT_EQ(ColorToLCh(gray).Hue, 0) << v;
    }
}

}  // namespace
