#include "colors/Perceptual.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "colors/Linear.h"

namespace Colors {

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;
using TVector = std::array<double, 3>;

constexpr TMatrix Product(const TMatrix& a, const TMatrix& b)
{
    TMatrix m{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            m[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return m;
}

TVector Apply(const TMatrix& m, const TVector& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Linear sRGB and XYZ relative to D65.
constexpr TMatrix LinearToXYZ = {{{506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
                                  {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
                                  {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270}}};
constexpr TMatrix XYZToLinear = {{{12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
                                  {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
                                  {705.0 / 12673, -2585.0 / 12673, 705.0 / 667}}};

constexpr TMatrix XYZToLMS = {{{0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
                               {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                               {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
constexpr TMatrix LMSToXYZ = {{{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                               {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
                               {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}}};
constexpr TMatrix LMSToOKLab = {{{0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
                                 {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
                                 {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
constexpr TMatrix OKLabToLMS = {{{1.0, 0.3963377773761749, 0.2158037573099136},
                                 {1.0, -0.1055613458156586, -0.0638541728258133},
                                 {1.0, -0.0894841775298119, -1.2914855480194092}}};

// One matrix each way between linear sRGB and LMS, instead of two.
constexpr TMatrix LinearToLMS = Product(XYZToLMS, LinearToXYZ);
constexpr TMatrix LMSToLinear = Product(XYZToLinear, LMSToXYZ);

constexpr TVector D65 = {0.3127 / 0.3290, 1.0, (1.0 - 0.3127 - 0.3290) / 0.3290};
constexpr double Epsilon = 216.0 / 24389;
constexpr double Kappa = 24389.0 / 27;

constexpr double OKLCHHueEpsilon = 0.000004;
constexpr double LChHueEpsilon = 0.0015;

// The library's cube root and arc tangent cost more than all the rest of a
// conversion; these two are within a few units in the last place, with the
// library taking over where their range ends.

// Cube root: a first guess from the exponent divided by three (about five
// bits), two Halley steps (15, then 45 bits) and a Newton step.
double CubeRoot(double x)
{
    const double magnitude = std::fabs(x);
    if (!(magnitude >= 0x1p-300 && magnitude <= 0x1p300))
        return std::cbrt(x);  // 0, subnormals, the huge, infinities, NaN
    double y =
        std::bit_cast<double>(std::bit_cast<uint64_t>(magnitude) / 3 + 0x2A9F7893782DA1CEull);
    for (int i = 0; i < 2; ++i) {
        const double cube = y * y * y;
        y = y * (cube + 2 * magnitude) / (2 * cube + magnitude);
    }
    y -= (y * y * y - magnitude) / (3 * y * y);
    return std::copysign(y, x);
}

constexpr double Degrees = 180 / std::numbers::pi;

// atan(k / 16) for k = 0..16.
const std::array<double, 17>& ArcTangentSteps()
{
    static const std::array<double, 17> steps = [] {
        std::array<double, 17> values{};
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = std::atan(static_cast<double>(k) / 16);
        return values;
    }();
    return steps;
}

// atan2(y, x) in degrees, -180..180. The ratio of the smaller to the larger
// magnitude is taken to its nearest sixteenth c, and atan(t) = atan(c) +
// atan((t - c) / (1 + t c)), whose argument is at most 1/32: six terms of
// the series leave less than 1e-20.
double ArcTangentDegrees(double y, double x)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (!(ax + ay > 0 && ax + ay <= 0x1p1000))
        return std::atan2(y, x) * Degrees;  // 0, the huge, infinities, NaN
    const bool steep = ay > ax;
    const double t = steep ? ax / ay : ay / ax;
    const auto k = static_cast<size_t>(t * 16 + 0.5);
    const double c = static_cast<double>(k) / 16;
    const double u = (t - c) / (1 + t * c);
    const double u2 = u * u;
    double angle =
        ArcTangentSteps()[k] +
        u * (1 + u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9 - u2 / 11)))));
    if (steep)
        angle = std::numbers::pi / 2 - angle;
    if (x < 0)
        angle = std::numbers::pi - angle;
    return (y < 0 ? -angle : angle) * Degrees;
}

TVector ColorToLinear(TColor c)
{
    const std::array<double, 256>& linear = ByteToLinear();
    const auto bits = static_cast<uint32_t>(c);
    return {linear[bits & 0xFF], linear[bits >> 8 & 0xFF], linear[bits >> 16 & 0xFF]};
}

TVector RGBToLinear(const TRGB& c)
{
    return {ChannelToLinear(c.Red), ChannelToLinear(c.Green), ChannelToLinear(c.Blue)};
}

TRGB LinearToRGB(const TVector& v)
{
    return {ClippedLinearToChannel(v[0]), ClippedLinearToChannel(v[1]),
            ClippedLinearToChannel(v[2])};
}

TOKLab LinearToOKLab(const TVector& linear)
{
    const TVector lms = Apply(LinearToLMS, linear);
    const TVector lab = Apply(LMSToOKLab, {CubeRoot(lms[0]), CubeRoot(lms[1]), CubeRoot(lms[2])});
    return {lab[0], lab[1], lab[2]};
}

TVector OKLabToLinear(const TOKLab& c)
{
    const TVector root = Apply(OKLabToLMS, {c.Lightness, c.A, c.B});
    return Apply(LMSToLinear, {root[0] * root[0] * root[0], root[1] * root[1] * root[1],
                               root[2] * root[2] * root[2]});
}

double LabF(double t) { return t > Epsilon ? CubeRoot(t) : (Kappa * t + 16) / 116; }

TLab LinearToLab(const TVector& linear)
{
    const TVector xyz = Apply(LinearToXYZ, linear);
    const double fx = LabF(xyz[0] / D65[0]);
    const double fy = LabF(xyz[1] / D65[1]);
    const double fz = LabF(xyz[2] / D65[2]);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double LabFInverse(double f)
{
    const double cube = f * f * f;
    return cube > Epsilon ? cube : (116 * f - 16) / Kappa;
}

TVector LabToLinear(const TLab& c)
{
    const double fy = (c.Lightness + 16) / 116;
    const double fx = c.A / 500 + fy;
    const double fz = fy - c.B / 200;
    const double y = c.Lightness > Kappa * Epsilon ? fy * fy * fy : c.Lightness / Kappa;
    return Apply(XYZToLinear, {LabFInverse(fx) * D65[0], y * D65[1], LabFInverse(fz) * D65[2]});
}

// Chroma and hue of the pair (a, b); the hue is 0 below `epsilon`.
void ToPolar(double a, double b, double epsilon, double& chroma, double& hue)
{
    chroma = std::sqrt(a * a + b * b);
    if (!(chroma >= epsilon)) {
        hue = 0;
        return;
    }
    hue = ArcTangentDegrees(b, a);
    if (hue < 0)
        hue += 360;
    // A tiny negative angle plus 360 rounds to 360.
    if (hue >= 360)
        hue = 0;
}

void ToCartesian(double chroma, double hue, double& a, double& b)
{
    const double radians = hue / Degrees;
    a = chroma * std::cos(radians);
    b = chroma * std::sin(radians);
}

}  // namespace

TOKLab RGBToOKLab(const TRGB& c) { return LinearToOKLab(RGBToLinear(c)); }
TRGB OKLabToRGB(const TOKLab& c) { return LinearToRGB(OKLabToLinear(c)); }
TOKLab ColorToOKLab(TColor c) { return LinearToOKLab(ColorToLinear(c)); }
TColor OKLabToColor(const TOKLab& c) { return RGBToColor(OKLabToRGB(c)); }

TOKLCH RGBToOKLCH(const TRGB& c) { return OKLabToOKLCH(RGBToOKLab(c)); }
TRGB OKLCHToRGB(const TOKLCH& c) { return OKLabToRGB(OKLCHToOKLab(c)); }
TOKLCH ColorToOKLCH(TColor c) { return OKLabToOKLCH(ColorToOKLab(c)); }
TColor OKLCHToColor(const TOKLCH& c) { return OKLabToColor(OKLCHToOKLab(c)); }

TLab RGBToLab(const TRGB& c) { return LinearToLab(RGBToLinear(c)); }
TRGB LabToRGB(const TLab& c) { return LinearToRGB(LabToLinear(c)); }
TLab ColorToLab(TColor c) { return LinearToLab(ColorToLinear(c)); }
TColor LabToColor(const TLab& c) { return RGBToColor(LabToRGB(c)); }

TLCh RGBToLCh(const TRGB& c) { return LabToLCh(RGBToLab(c)); }
TRGB LChToRGB(const TLCh& c) { return LabToRGB(LChToLab(c)); }
TLCh ColorToLCh(TColor c) { return LabToLCh(ColorToLab(c)); }
TColor LChToColor(const TLCh& c) { return LabToColor(LChToLab(c)); }

TOKLCH OKLabToOKLCH(const TOKLab& c)
{
    TOKLCH polar{c.Lightness, 0, 0};
    ToPolar(c.A, c.B, OKLCHHueEpsilon, polar.Chroma, polar.Hue);
    return polar;
}

TOKLab OKLCHToOKLab(const TOKLCH& c)
{
    TOKLab lab{c.Lightness, 0, 0};
    ToCartesian(c.Chroma, c.Hue, lab.A, lab.B);
    return lab;
}

TLCh LabToLCh(const TLab& c)
{
    TLCh polar{c.Lightness, 0, 0};
    ToPolar(c.A, c.B, LChHueEpsilon, polar.Chroma, polar.Hue);
    return polar;
}

TLab LChToLab(const TLCh& c)
{
    TLab lab{c.Lightness, 0, 0};
    ToCartesian(c.Chroma, c.Hue, lab.A, lab.B);
    return lab;
}

}  // namespace Colors
