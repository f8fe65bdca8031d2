// Hue table, hue lookups and HSB conversions, checked against a literal
// 360-row scan over every colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "colors/Colors.h"

using namespace Colors;

namespace {

// Compares the library's hue lookup and HSB conversion with a slow reference that scans all 360
// rows of HueTable. ScanHue finds the nearest row, ScanHSB builds a full conversion on it, and
// ParallelCount spreads the exhaustive comparisons over threads. Results must be equal, not just
// close, so the order of operations in the reference matters. Because the reference reads HueTable
// itself, the table's contents are checked separately against literals.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The hue search as first written: every row, strict "less than".
double ScanHue(const TRGB& c)
{
    // 765 is 3 * 255, and a row has to come in below it. Otherwise the hue stays 0, which also
    // covers NaN and infinite channels, whose distances fail the comparison.
    double best = 765;
    double hue = 0;
    for (int i = 0; i < 360; ++i) {
        const TRGB& row = HueTable[static_cast<size_t>(i)];
        // The terms are added red, green, blue. With large channels this order decides which small
        // differences are rounded away, and so which rows tie.
        const double d = std::fabs(row.Red - c.Red) + std::fabs(row.Green - c.Green) +
                         std::fabs(row.Blue - c.Blue);
        // Strict comparison keeps the lowest row among equals; with "less or equal" black would
        // give 240 instead of 0.
        if (d < best) {
            best = d;
            hue = i;
        }
    }
    return hue;
}

// RGB to HSB step by step as first written, on top of ScanHue.
THSB ScanHSB(const TRGB& c)
{
    if (c.Red == 255 && c.Green == 255 && c.Blue == 255)
        return {0, 0, 100};
    TRGB w = c;
    double brightness = 0;
    // Scaling the largest channel to 255 takes out the brightness: {200, 100, 50} becomes {255,
    // 127.5, 63.75} with brightness 78.43. When no channel is above zero the step is skipped,
    // which avoids dividing by zero.
    const double m = std::max({w.Red, w.Green, w.Blue});
    if (!(m <= 0)) {  // as written: a NaN largest channel scales too
        w.Red = 255 * w.Red / m;
        w.Green = 255 * w.Green / m;
        w.Blue = 255 * w.Blue / m;
        brightness = 100 * m / 255;
    }
    // Both limits are taken before the loop overwrites the channels. For {255, 127.5, 63.75} the
    // saturation is 191.25 * 100 / 255 = 75.
    const double mx = std::max({w.Red, w.Green, w.Blue});
    const double mn = std::min({w.Red, w.Green, w.Blue});
    const double saturation = (mx - mn) * 100 / 255;
    // The minimum is tested first, so a gray, where both limits coincide, turns into all zeros and
    // gets hue 0. It also keeps *x - mn from being zero in the division. A middle channel of 127.5
    // over a minimum of 63.75 becomes 255 / (2 + 1) = 85, which is the green of row 20.
    for (double* x : {&w.Red, &w.Green, &w.Blue}) {
        if (*x == mn)
            *x = 0;
        else if (*x == mx)
            *x = 255;
        else
            *x = 255 / ((255 - *x) / (*x - mn) + 1);
    }
    return {ScanHue(w), saturation, brightness};
}

// Equality here is that of ==, so 0 and -0 match while a NaN field matches nothing. The callers
// pass only results for packed colours, whose channels are finite.
bool SameBits(const THSB& a, const THSB& b)
{
    return a.Hue == b.Hue && a.Saturation == b.Saturation && a.Brightness == b.Brightness;
}

// Runs check(first, last) over [0, count) split across the machine's cores
// and returns the number of mismatches it reported.
template <typename Check>
long ParallelCount(uint32_t count, Check check)
{
    // hardware_concurrency may return 0 when the count is unknown, and at least one worker is
    // needed to cover the range.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // Workers add their totals concurrently, so the sum has to be atomic. They also call the same
    // check object, which therefore must not change shared state.
    std::atomic<long> failures{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // The product is formed in 64 bits, since 0x1000000 times 256 no longer fits in 32.
            // One worker's last is the next one's first, so the slices leave no gap or overlap
            // even if the division is uneven.
            const uint32_t first = static_cast<uint32_t>(uint64_t(count) * t / threads);
            const uint32_t last = static_cast<uint32_t>(uint64_t(count) * (t + 1) / threads);
            failures += check(first, last);
        });
    // The workers hold references to locals of this function, so all must finish before the total
    // is read and the function returns.
    for (std::thread& w : workers)
        w.join();
    return failures;
}

TEST(HueTable, HoldsSixSectorsOfPureColours)
{
    // One degree moves a channel by 255 / 60 = 4.25: row 1 has green at 4.25, and row 61 has red
    // at 255 - 4.25 = 250.75.
    const struct {
        int Row;
        TRGB Rgb;
    } rows[] = {{0, {255, 0, 0}},       {1, {255, 4.25, 0}},  {60, {255, 255, 0}},
                {61, {250.75, 255, 0}}, {120, {0, 255, 0}},   {180, {0, 255, 255}},
                {240, {0, 0, 255}},     {300, {255, 0, 255}}, {330, {255, 0, 127.5}},
                {359, {255, 0, 4.25}}};
    for (const auto& r : rows)
        EXPECT_TRUE(RGBEqual(HueTable[static_cast<size_t>(r.Row)], r.Rgb)) << r.Row;
    // Multiples of 0.25 in this range are exact doubles, which is what lets the other tests
    // compare rows with RGBEqual.
    for (const TRGB& row : HueTable) {
        EXPECT_EQ(std::max({row.Red, row.Green, row.Blue}), 255);
        EXPECT_EQ(std::min({row.Red, row.Green, row.Blue}), 0);
        for (double channel : {row.Red, row.Green, row.Blue})
            EXPECT_EQ(std::fmod(channel, 0.25), 0);
    }
}

TEST(HueToRGB, ReducesAndRoundsToAWholeDegree)
{
    // A hue that rounds up to 360 must wrap to row 0, as 359.5 does. Ties go to even, so 0.5 gives
    // row 0 but 1.5 gives row 2. For 1e6 + 0.5 the remainder is 280.5, which gives 280.
    const struct {
        double Hue;
        int Row;
    } cases[] = {{0, 0},
                 {359.4, 359},
                 {359.5, 0},
                 {359.6, 0},
                 {360, 0},
                 {-1, 359},
                 {720.4, 0},
                 {-0.4, 0},
                 {-0.6, 359},
                 {0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-360.5, 0},
                 {1e6 + 0.5, 280},
                 // No integer index exists for these: row 0.
                 {NaN, 0},
                 {Inf, 0},
                 {-Inf, 0}};
    for (const auto& c : cases)
        EXPECT_TRUE(RGBEqual(HueToRGB(c.Hue), HueTable[static_cast<size_t>(c.Row)])) << c.Hue;
    // Magnitudes too large for one reduction step still land on a row.
    for (double hue : {1e300, -1e300, 1e17 + 3, -5e15, std::numeric_limits<double>::max()}) {
        // A table row is at distance 0 from itself, so looking it up again finds its index. A
        // colour that is not in the table would fail the comparison.
        const TRGB row = HueToRGB(hue);
        EXPECT_TRUE(RGBEqual(HueTable[static_cast<size_t>(RGBToHue(row))], row)) << hue;
    }
}

TEST(HueToColor, PacksTheRoundedRow)
{
    EXPECT_EQ(HueToColor(0), 0x000000FF);
    EXPECT_EQ(HueToColor(2), 0x000008FF);   // 8.5 rounds to 8
    EXPECT_EQ(HueToColor(6), 0x00001AFF);   // 25.5 rounds to 26
    EXPECT_EQ(HueToColor(14), 0x00003CFF);  // 59.5 rounds to 60
    EXPECT_EQ(HueToColor(240), 0x00FF0000);
}

TEST(RGBToHue, TakesTheLowestOfEquallyNearRows)
{
    // A colour between the last row and the first is a tie across the wrap: {255, 0, 2.125} is
    // 2.125 away from both 359 and 0, and the lower index wins. Three channels of 1e308 overflow
    // to an infinite distance, so no row is chosen.
    const struct {
        TRGB Rgb;
        double Hue;
    } cases[] = {
        {{0, 0, 0}, 0},        // rows 0, 120 and 240 are equally near
        {{120, 1, 0}, 0},      // halfway between 0 and 1
        {{255, 0, 2.125}, 0},  // halfway between 359 and 0
        {{255, 2.125, 0}, 0},
        {{255, 2.126, 0}, 1},
        {{255, 6.375, 0}, 1},  // halfway between 1 and 2
        // Row 10 is nearer by 2^-46, which the sum with 300 rounds away.
        {{255, 40.375 + 0x1p-47, -300}, 9},
        {{255, 255, 255}, 60},       // rows 60, 180 and 300 are equally near
        {{-1000, -1000, -1000}, 0},  // no row nearer than 765
        {{NaN, 0, 0}, 0},
        {{0, Inf, 0}, 0},
        {{0, 0, -Inf}, 0},
        {{1e308, 1e308, 1e308}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RGBToHue(c.Rgb), c.Hue) << c.Rgb.Red << ", " << c.Rgb.Green << ", " << c.Rgb.Blue;
        // Running the reference on the same literals shows that the scan itself follows the tie
        // rule before the random test relies on it.
        EXPECT_EQ(ScanHue(c.Rgb), c.Hue);
    }
}

TEST(RGBToHue, MatchesTheScanForArbitraryReals)
{
    // A fixed seed makes the generator's sequence repeatable, so a failing run can be reproduced
    // with the same library.
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> wide(-300, 600);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> pick(0, 5);
    // A channel value drawn from one of several shapes: anywhere, a sector
    // constant, a row value, a halfway point between rows, either of those
    // nudged by a few units in the last place, or a huge magnitude that
    // swallows the other terms in rounding.
    auto channel = [&]() -> double {
        // The floor gives 0 to 60, so a step is one of the table's channel values from 0 to 255.
        const double step = 4.25 * std::floor(unit(random) * 61);
        switch (pick(random)) {
        case 0: return wide(random);
        case 1: return unit(random) < 0.5 ? 0 : 255;
        case 2: return step;
        case 3: return step - 2.125;
        case 4: {
            double v = unit(random) < 0.5 ? step : step - 2.125;
            // Up to five nudges, each in a random direction, put the value on or right beside a
            // tie, where a shortcut and the full scan are most likely to part.
            for (int n = pick(random); n > 0; --n)
                v = std::nextafter(v, unit(random) < 0.5 ? -Inf : Inf);
            return v;
        }
        default: return std::ldexp(wide(random), 40 + 2 * pick(random));
        }
    };
    long failures = 0;
    for (int i = 0; i < 2000000; ++i) {
        // Braces fix the evaluation order from left to right, so the draws go to red, green and
        // blue in that order.
        const TRGB c{channel(), channel(), channel()};
        // The increment runs only on a mismatch. Five are reported in detail while the rest are
        // still counted for the final check.
        if (RGBToHue(c) != ScanHue(c) && ++failures <= 5)
            ADD_FAILURE() << c.Red << ", " << c.Green << ", " << c.Blue;
    }
    EXPECT_EQ(failures, 0);
}

TEST(HSB, EqualsTheScanBitForBitForEveryColour)
{
    const long failures = ParallelCount(0x1000000, [](uint32_t first, uint32_t last) {
        long bad = 0;
        for (uint32_t c = first; c < last; ++c) {
            const TRGB rgb = ColorToRGB(static_cast<TColor>(c));
            const THSB expected = ScanHSB(rgb);
            // A colour counts once even if both entry points differ. Mismatches are counted inside
            // the workers, and the only assertion runs after they have joined.
            if (!SameBits(ColorToHSB(static_cast<TColor>(c)), expected) ||
                !SameBits(RGBToHSB(rgb), expected))
                ++bad;
        }
        return bad;
    });
    EXPECT_EQ(failures, 0);
}

TEST(RGBToHSB, GivesAWholeHueAndUnroundedPercentages)
{
    // {10, 20, 30} scales to {85, 170, 255}, so its saturation is 170 / 255 = 66.67%. Stretching
    // 170 over the minimum of 85 gives 127.5, the green of row 210.
    const struct {
        TRGB Rgb;
        THSB Hsb;
    } cases[] = {
        {{255, 0, 0}, {0, 100, 100}},
        {{255, 128, 0}, {30, 100, 100}},
        {{0, 128, 255}, {210, 100, 100}},
        {{255, 0, 128}, {330, 100, 100}},
        {{200, 100, 50}, {20, 75, 78.43137254901961}},
        {{10, 20, 30}, {210, 66.66666666666667, 11.76470588235294}},
        {{0, 0, 0}, {0, 0, 0}},
        {{128, 128, 128}, {0, 0, 50.19607843137255}},
        {{255, 255, 255}, {0, 0, 100}},
        {{0, 0, 1}, {240, 100, 0.39215686274509803}},
    };
    for (const auto& c : cases) {
        const THSB h = RGBToHSB(c.Rgb);
        EXPECT_EQ(h.Hue, c.Hsb.Hue) << c.Rgb.Red << ", " << c.Rgb.Green << ", " << c.Rgb.Blue;
        EXPECT_NEAR(h.Saturation, c.Hsb.Saturation, 1e-9);
        EXPECT_NEAR(h.Brightness, c.Hsb.Brightness, 1e-9);
    }
    // Out-of-range and non-finite channels give a defined result, the same
    // as the step-by-step conversion.
    for (const TRGB& c :
         {TRGB{-5, 300, 20}, TRGB{NaN, 10, 20}, TRGB{Inf, 0, 0}, TRGB{-1, -2, -3}}) {
        const THSB h = RGBToHSB(c);
        const THSB expected = ScanHSB(c);
        EXPECT_EQ(h.Hue, expected.Hue);
        // NaN is unequal to itself, so a matching pair of NaN results needs its own test. The hue
        // does not, as ScanHue returns a whole number for any input.
        auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(same(h.Saturation, expected.Saturation));
        EXPECT_TRUE(same(h.Brightness, expected.Brightness));
    }
}

TEST(HSBToRGB, ScalesThePureHueWithoutClamping)
{
    // Saturation pulls each pure channel towards 255 and brightness then scales it. For {30, 50,
    // 50} the pure 127.5 rises to 191.25 and halves to 95.625. At 150% a pure 0 goes to 255 -
    // 382.5 = -127.5, which packs as -128, or 0x80.
    const struct {
        THSB Hsb;
        TRGB Rgb;
        TColor Color;
    } cases[] = {
        {{30, 100, 100}, {255, 127.5, 0}, 0x000080FF},
        {{30, 50, 50}, {127.5, 95.625, 63.75}, 0x00406080},
        {{200, 0, 50}, {127.5, 127.5, 127.5}, 0x00808080},
        {{0, 0, 100}, {255, 255, 255}, 0x00FFFFFF},
        {{390, 100, 100}, {255, 127.5, 0}, 0x000080FF},
        {{0, 150, 100}, {255, -127.5, -127.5}, 0x008080FF},
    };
    for (const auto& c : cases) {
        const TRGB rgb = HSBToRGB(c.Hsb);
        EXPECT_TRUE(RGBEqual(rgb, c.Rgb))
            << c.Hsb.Hue << ", " << c.Hsb.Saturation << ", " << c.Hsb.Brightness;
        EXPECT_EQ(HSBToColor(c.Hsb), c.Color);
    }
}

TEST(HSB, WholeNumbersRoundTripTheirHue)
{
    // Saturation and brightness start at 1 because 0 in either gives a gray or black, whose hue
    // reads back as 0. With every whole percentage above that, the recovered hue must be exactly
    // the one put in.
    const long failures = ParallelCount(360, [](uint32_t first, uint32_t last) {
        long bad = 0;
        for (uint32_t h = first; h < last; ++h)
            for (int s = 1; s <= 100; ++s)
                for (int b = 1; b <= 100; ++b)
                    if (RGBToHSB(HSBToRGB(MakeHSB(h, s, b))).Hue != h)
                        ++bad;
        return bad;
    });
    EXPECT_EQ(failures, 0);
}

}  // namespace
