// Records, TColor packing, integer twins, CMY and CMYK.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colors/Colors.h"

using namespace Colors;

namespace {

// Holds the colour constructors, TColor packing, integer twins and CMY and CMYK conversions to
// literal results. Reals keep values outside their usual range, apart from a hue reduced to one
// turn and CMYK results stopped at zero. Rounding, with ties going to even, happens on the way to
// a packed TColor or an integer record, and a value too large for its field wraps instead of
// saturating. The tests share no state, so they can run in any order.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The 1e-9 margin absorbs rounding in real arithmetic. A NaN channel fails, since a comparison
// with NaN is false.
void ExpectRGB(const TRGB& actual, double red, double green, double blue)
{
    EXPECT_NEAR(actual.Red, red, 1e-9);
    EXPECT_NEAR(actual.Green, green, 1e-9);
    EXPECT_NEAR(actual.Blue, blue, 1e-9);
}

TEST(Constructors, MakeHSBReducesTheHueOnly)
{
    // A negative remainder gets one turn added: -370 leaves -10, which becomes 350. For 2^60 the
    // remainder is 136, so its negative must give 360 - 136 = 224.
    struct Case {
        double Hue, Expected;
    } cases[] = {{400, 40},
                 {360, 0},
                 {720, 0},
                 {-10, 350},
                 {-370, 350},
                 {0, 0},
                 {359.5, 359.5},
                 // Exactly, where hue - 360 * Int(hue / 360) is not.
                 {1152921504606846976.0, 136},  // 2^60
                 {-1152921504606846976.0, 224},
                 {720 - 1e-13, std::fmod(720 - 1e-13, 360)},
                 // 360 - 1e-20 is no double: the same angle, 0.
                 {-1e-20, 0},
                 {-std::numeric_limits<double>::denorm_min(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MakeHSB(c.Hue, 0, 0).Hue, c.Expected) << c.Hue;
    // Only the hue is cyclic. HSBToRGB scales by saturation and brightness as they stand, so
    // clamping them here would change its results.
    const THSB h = MakeHSB(50, 150, -5);
    EXPECT_EQ(h.Saturation, 150);
    EXPECT_EQ(h.Brightness, -5);
}

TEST(Constructors, MakeHSBKeepsEveryFiniteHueWithinOneTurn)
{
    const double max = std::numeric_limits<double>::max();
    // Adding 360 to a remainder as small as -1e-300 rounds to exactly 360, which is why the upper
    // bound is strict. Near the largest values neighbouring doubles lie far more than one turn
    // apart, yet the remainder must still be in range.
    for (const double hue : {max, -max, 1e300, -1e300, 9007199254740993.0, -9007199254740993.0,
                             1e16 + 7, -1e-300, -359.99999999999994, 359.99999999999994}) {
        const double reduced = MakeHSB(hue, 0, 0).Hue;
        EXPECT_GE(reduced, 0) << hue;
        EXPECT_LT(reduced, 360) << hue;
    }
    // An infinite hue has no remainder and becomes NaN. HueToRGB differs: it maps NaN and both
    // infinities to row 0.
    EXPECT_TRUE(std::isnan(MakeHSB(NaN, 0, 0).Hue));
    EXPECT_TRUE(std::isnan(MakeHSB(Inf, 0, 0).Hue));
    EXPECT_TRUE(std::isnan(MakeHSB(-Inf, 0, 0).Hue));
}

TEST(Constructors, CopyTheirArgumentsInOrder)
{
    // Four different values make any swap of two fields show up.
    const TCMYK k = MakeCMYK(1, 2, 3, 4);
    EXPECT_EQ(k.Cyan, 1);
    EXPECT_EQ(k.Magenta, 2);
    EXPECT_EQ(k.Yellow, 3);
    EXPECT_EQ(k.Black, 4);
    const TCMY m = MakeCMY(-1, 300, 0.5);
    EXPECT_EQ(m.Magenta, 300);
    ExpectRGB(MakeRGB(-1, 256, 0.25), -1, 256, 0.25);
    ExpectRGB(MakeGrayRGB(7.5), 7.5, 7.5, 7.5);
}

TEST(Constructors, MakeGrayColorPacksTheRoundedLevel)
{
    // Both ties go to the even 128, or 0x80. The level then keeps its low eight bits: 300 is 0x12C
    // and leaves 0x2C, and -1 leaves 0xFF.
    EXPECT_EQ(MakeGrayColor(127.5), 0x00808080);
    EXPECT_EQ(MakeGrayColor(128.5), 0x00808080);
    EXPECT_EQ(MakeGrayColor(300), 0x002C2C2C);
    EXPECT_EQ(MakeGrayColor(-1), 0x00FFFFFF);
    EXPECT_EQ(MakeGrayColor(NaN), 0);
}

TEST(Predicates, CompareExactly)
{
    const TRGB a{10, 20, 30};
    TRGB b = a;
    EXPECT_TRUE(RGBEqual(a, b));
    // One unit in the last place is the smallest possible change, so any tolerance in RGBEqual
    // would fail here.
    b.Blue = std::nextafter(b.Blue, 31.0);
    EXPECT_FALSE(RGBEqual(a, b));
    EXPECT_TRUE(RGBGray({0, 0, 0}));
    EXPECT_TRUE(RGBGray({255, 255, 255}));
    EXPECT_FALSE(RGBGray({1, 1, 1.5}));
    EXPECT_FALSE(RGBGray({1, 1.5, 1}));
}

TEST(Packing, ColorToRGBIgnoresTheFlagByte)
{
    // Red is the lowest byte of a TColor and blue the third, so the hex literal reads blue, green,
    // red.
    ExpectRGB(ColorToRGB(0x00123456), 0x56, 0x34, 0x12);
    ExpectRGB(ColorToRGB(static_cast<TColor>(0x8000000F)), 15, 0, 0);
    ExpectRGB(ColorToRGB(-1), 255, 255, 255);
}

TEST(Packing, RGBToColorRoundsTiesToEvenAndWraps)
{
    // In the fifth row -0.5 rounds to 0, -1.5 to -2 (0xFE), and 256 loses its ninth bit. The row
    // after it guards against rounding by adding 0.5 and cutting: 0.49999999999999994 + 0.5 is 1
    // in double arithmetic, but the nearest integer is 0.
    struct Case {
        TRGB Rgb;
        TColor Expected;
    } cases[] = {
        {{127.5, 128.5, 0.5}, 0x00008080},
        {{255.5, 0, 0}, 0},
        {{-1, 0, 0}, 0x000000FF},
        {{254.5, 1.5, 2.5}, 0x000202FE},
        {{-0.5, -1.5, 256}, 0x0000FE00},
        {{0.49999999999999994, 255.49999999999997, 0}, 0x0000FF00},
        // Any finite magnitude keeps the low eight bits of its rounded value.
        {{9007199254740992.0 + 8, 1e20, -1e20}, 0x00000008},
        {{4503599627370497.0, 1e300, -3.5}, 0x00FC0001},
        // No integer stands for these; they pack as 0.
        {{NaN, Inf, -Inf}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RGBToColor(c.Rgb), c.Expected)
            << c.Rgb.Red << ", " << c.Rgb.Green << ", " << c.Rgb.Blue;
}

TEST(Packing, EveryColourRoundTripsWithItsFlagByteCleared)
{
    // The step raises all three bytes together, so these are the 256 grays. Channel order is
    // pinned by the unequal literals in the tests above.
    for (uint32_t c = 0; c < 0x1000000; c += 0x10101)  // 256 steps over the cube
        EXPECT_EQ(RGBToColor(ColorToRGB(static_cast<TColor>(c | 0x80000000u))),
                  static_cast<TColor>(c));
}

TEST(IntegerTwins, RoundEachFieldTiesToEven)
{
    const TRGBColor rgb = RGBToRGBColor({0.5, 1.5, 2.5});
    EXPECT_EQ(rgb.Red, 0);
    EXPECT_EQ(rgb.Green, 2);
    EXPECT_EQ(rgb.Blue, 2);
    // Rounding comes after any reduction of the hue, so 359.6 becomes 360 and is not brought back
    // to 0.
    const THSBColor hsb = HSBToHSBColor({359.6, 99.5, 0.5});
    EXPECT_EQ(hsb.Hue, 360);
    EXPECT_EQ(hsb.Saturation, 100);
    EXPECT_EQ(hsb.Brightness, 0);
    const TCMYKColor cmyk = CMYKToCMYKColor(RGBToCMYK({100, 150, 200}));
    EXPECT_EQ(cmyk.Cyan, 39);
    EXPECT_EQ(cmyk.Magenta, 20);
    EXPECT_EQ(cmyk.Yellow, 0);
    EXPECT_EQ(cmyk.Black, 22);
    // Fields are wider than a byte: 255.5 becomes 256, not 0 as it would in a packed colour.
    const TCMYColor cmy = CMYToCMYColor({-2.5, 255.5, -0.4});
    EXPECT_EQ(cmy.Cyan, -2);
    EXPECT_EQ(cmy.Magenta, 256);
    EXPECT_EQ(cmy.Yellow, 0);
}

TEST(IntegerTwins, ReduceBeyondTheFieldAndMapNonFiniteToZero)
{
    // The rounded value is taken modulo 2^32 and read as signed. 2147483647.5 ties to 2^31, which
    // wraps to -2^31, and 1099511627781 is 2^40 + 5, which leaves 5.
    struct Case {
        double Value;
        int32_t Expected;
    } cases[] = {
        {2147483647.0, 2147483647},
        {2147483647.5, -2147483648},
        {-2147483648.0, -2147483648},
        {-2147483649.0, 2147483647},
        {4294967295.0, -1},
        {1099511627781.0, 5},
        {1e20, 1661992960},
        {-1e20, -1661992960},
        {1e300, 0},
        {NaN, 0},
        {Inf, 0},
        {-Inf, 0},
    };
    for (const Case& c : cases) {
        const THSBColor h = HSBToHSBColor({c.Value, c.Value, c.Value});
        EXPECT_EQ(h.Hue, c.Expected) << c.Value;
        EXPECT_EQ(h.Brightness, c.Expected) << c.Value;
        EXPECT_EQ(RGBToRGBColor({0, c.Value, 0}).Green, c.Expected) << c.Value;
    }
}

TEST(IntegerTwins, BackToRealsExactly)
{
    // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit an
    // int. A double holds both extremes exactly.
    const TRGB rgb = RGBColorToRGB({-2147483647 - 1, 0, 2147483647});
    ExpectRGB(rgb, -2147483648.0, 0, 2147483647.0);
    const THSB hsb = HSBColorToHSB({360, -1, 101});
    EXPECT_EQ(hsb.Hue, 360);
    EXPECT_EQ(hsb.Saturation, -1);
    const TCMY cmy = CMYColorToCMY({1, 2, 3});
    EXPECT_EQ(cmy.Yellow, 3);
    const TCMYK cmyk = CMYKColorToCMYK({1, 2, 3, 4});
    EXPECT_EQ(cmyk.Black, 4);
}

TEST(CMY, IsTheComplementBothWays)
{
    const TCMY m = RGBToCMY({0, 128, 255});
    EXPECT_EQ(m.Cyan, 255);
    EXPECT_EQ(m.Magenta, 127);
    EXPECT_EQ(m.Yellow, 0);
    ExpectRGB(CMYToRGB(m), 0, 128, 255);
    const TCMY outside = ColorToCMY(0x00FF0000);
    EXPECT_EQ(outside.Yellow, 0);
    // The complements are 256, 255 and -0.5, which pack as 0, 0xFF and 0.
    EXPECT_EQ(CMYToColor({-1, 0, 255.5}), 0x0000FF00);
}

TEST(CMYK, FromRGBMovesGrayIntoBlack)
{
    // Black is the smallest of the three complements, and it is subtracted from the others without
    // rescaling them. For {100, 150, 200} the complements are 155, 105 and 55, so black is 55 /
    // 255 = 21.57% and cyan (155 - 55) / 255 = 39.22%.
    struct Case {
        TRGB Rgb;
        TCMYK Expected;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0, 100}},
        {{255, 255, 255}, {0, 0, 0, 0}},
        {{255, 0, 0}, {0, 100, 100, 0}},
        {{0, 128, 255}, {100, 49.80392156862745, 0, 0}},
        {{128, 128, 128}, {0, 0, 0, 49.80392156862745}},
        {{100, 150, 200}, {39.21568627450980, 19.60784313725490, 0, 21.56862745098039}},
    };
    for (const Case& c : cases) {
        const TCMYK k = RGBToCMYK(c.Rgb);
        EXPECT_NEAR(k.Cyan, c.Expected.Cyan, 1e-9);
        EXPECT_NEAR(k.Magenta, c.Expected.Magenta, 1e-9);
        EXPECT_NEAR(k.Yellow, c.Expected.Yellow, 1e-9);
        EXPECT_NEAR(k.Black, c.Expected.Black, 1e-9);
    }
}

TEST(CMYK, ToRGBClampsBelowZeroOnly)
{
    ExpectRGB(CMYKToRGB({0, 0, 0, 100}), 0, 0, 0);
    ExpectRGB(CMYKToRGB({100, 100, 100, 100}), 0, 0, 0);
    ExpectRGB(CMYKToRGB({0, 0, 0, 0}), 255, 255, 255);
    // Cyan and black add up to 110, which would leave red at -25.5, so it stops at 0. Green and
    // blue keep 40% of 255.
    ExpectRGB(CMYKToRGB({50, 0, 0, 60}), 0, 102, 102);
    ExpectRGB(CMYKToRGB({-10, 0, 0, 0}), 280.5, 255, 255);
    // There is no upper clamp: 280.5 rounds to the even 280, or 0x118, and packing keeps 0x18.
    EXPECT_EQ(CMYKToColor({-10, 0, 0, 0}), 0x00FFFF18);
}

TEST(CMYK, RoundTripsEveryColour)
{
    // The step moves the three bytes by different amounts, so unequal channels are sampled. ASSERT
    // ends the test at the first mismatch instead of repeating it.
    for (uint32_t c = 0; c < 0x1000000; c += 0x10203) {
        const auto color = static_cast<TColor>(c);
        ASSERT_EQ(CMYKToColor(ColorToCMYK(color)), color) << std::hex << c;
        ASSERT_EQ(CMYToColor(ColorToCMY(color)), color) << std::hex << c;
    }
    EXPECT_EQ(CMYKToColor(RGBToCMYK({100, 150, 200})), 0x00C89664);
}

}  // namespace
