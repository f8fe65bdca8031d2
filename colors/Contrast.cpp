/*
 * Measures contrast in two separate ways. The WCAG path turns each colour into a luminance and
 * takes a ratio that ignores order, which GetContrastGrade compares with the limits. The APCA path
 * has its own luminance and gives a signed result that depends on which colour is the text. Packed
 * colours have only 256 values per channel, so both paths look their powers up in tables.
 */
#include "colors/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "colors/Linear.h"

namespace Colors {

namespace {

uint32_t Byte(TColor c, int shift) { return static_cast<uint32_t>(c) >> shift & 0xFF; }

double ClippedLinear(double channel) { return ChannelToLinear(std::clamp(channel, 0.0, 255.0)); }

}  // namespace

double ColorToLuminance(TColor c)
{
    const std::array<double, 256>& linear = ByteToLinear();
    return 0.2126 * linear[Byte(c, 0)] + 0.7152 * linear[Byte(c, 8)] + 0.0722 * linear[Byte(c, 16)];
}

double RGBToLuminance(const TRGB& c)
{
    return 0.2126 * ClippedLinear(c.Red) + 0.7152 * ClippedLinear(c.Green) +
           0.0722 * ClippedLinear(c.Blue);
}

double LuminanceRatio(double a, double b)
{
    // The 0.05 also keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return a > b ? (a + 0.05) / (b + 0.05) : (b + 0.05) / (a + 0.05);
}

double ContrastRatio(TColor a, TColor b)
{
    return LuminanceRatio(ColorToLuminance(a), ColorToLuminance(b));
}

TContrastGrade GetContrastGrade(double ratio)
{
    // The values follow the field order AA, AAA, LargeAA, LargeAAA. A ratio of 5 passes all but
    // AAA; a NaN passes none.
    return {ratio >= 4.5, ratio >= 7, ratio >= 3, ratio >= 4.5};
}

namespace {

// The APCA screen luminance: a plain 2.4 exponent per channel, its own
// coefficients.
const std::array<double, 256>& ByteToAPCA()
{
    // Built on the first call; C++ makes the initialisation of a local static safe between
    // threads.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = std::pow(static_cast<double>(i) / 255, 2.4);
        return values;
    }();
    return table;
}

double APCALuminance(TColor c)
{
    const std::array<double, 256>& power = ByteToAPCA();
    return 0.2126729 * power[Byte(c, 0)] + 0.7151522 * power[Byte(c, 8)] +
           0.0721750 * power[Byte(c, 16)];
}

constexpr double BlackThreshold = 0.022;
constexpr double BlackClamp = 1.414;
constexpr double NormalBackground = 0.56;
constexpr double NormalText = 0.57;
constexpr double ReverseText = 0.62;
constexpr double ReverseBackground = 0.65;
constexpr double Scale = 1.14;
constexpr double LowOffset = 0.027;
constexpr double DeltaYMin = 0.0005;
// Compared before the factor of 100, as is LowOffset. The smallest result other than 0 is
// therefore about (0.1 - 0.027) * 100 = 7.3.
constexpr double LowClip = 0.1;

// Near black the luminance is raised softly, for flare.
double SoftClampBlack(double y)
{
    // The test also keeps the base of pow from going negative, which would give NaN. Black rises
    // from 0 to about 0.0045; at the threshold the addition is 0, so there is no jump.
    return y > BlackThreshold ? y : y + std::pow(BlackThreshold - y, BlackClamp);
}

}  // namespace

double APCAContrast(TColor text, TColor background)
{
    const double textY = SoftClampBlack(APCALuminance(text));
    const double backgroundY = SoftClampBlack(APCALuminance(background));
    if (std::fabs(backgroundY - textY) < DeltaYMin)
        return 0;
    // Dark text on a lighter background; black on white gives about 106.
    if (backgroundY > textY) {
        const double sapc =
            (std::pow(backgroundY, NormalBackground) - std::pow(textY, NormalText)) * Scale;
        return sapc < LowClip ? 0 : (sapc - LowOffset) * 100;
    }
    // Light text on a darker background has its own exponents and a negative difference, so clip
    // and offset change sign; white on black gives about -107.9.
    const double sapc =
        (std::pow(backgroundY, ReverseBackground) - std::pow(textY, ReverseText)) * Scale;
    return sapc > -LowClip ? 0 : (sapc + LowOffset) * 100;
}

}  // namespace Colors
