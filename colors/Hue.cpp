#include <algorithm>
#include <cmath>

#include "colors/Colors.h"
#include "rtl/Math.h"

namespace Colors {

namespace {

constexpr std::array<TRGB, 360> BuildHueTable()
{
    std::array<TRGB, 360> table{};
    for (size_t h = 0; h < 360; ++h) {
        const double f = 4.25 * static_cast<double>(h % 60);
        switch (h / 60) {
        case 0: table[h] = {255, f, 0}; break;
        case 1: table[h] = {255 - f, 255, 0}; break;
        case 2: table[h] = {0, 255, f}; break;
        case 3: table[h] = {0, 255 - f, 255}; break;
        case 4: table[h] = {f, 0, 255}; break;
        default: table[h] = {255, 0, 255 - f}; break;
        }
    }
    return table;
}

}  // namespace

constexpr std::array<TRGB, 360> HueTable = BuildHueTable();

namespace {

double RGBDistance(const TRGB& a, const TRGB& b)
{
    return std::fabs(a.Red - b.Red) + std::fabs(a.Green - b.Green) + std::fabs(a.Blue - b.Blue);
}

// RGBToHue must return exactly what a scan of all 360 rows with a strict
// "less than" returns, rounding of every distance included, but without
// making 360 distance evaluations.
//
// Within a sector of 60 rows two channels are constant and one moves by
// 4.25 per row. IEEE rounding is monotone, so the computed distance never
// decreases as the moving channel's own difference grows: the sector's
// nearest rows are the two around the moving channel's value. Every other
// row of the sector is at least 4.25 farther in that channel, a gap that
// rounding cannot close while the distance is below 765, where one unit in
// the last place is under 2^-42. The sum with the moving term left out
// bounds the whole sector from below, so a sector that cannot beat the best
// row so far is skipped. Among equally near rows the lowest index wins, as
// in the scan.

// For each sector, the distance to any of its rows with the moving term
// counted as 0, summed in the scan's order.
void SectorBounds(const TRGB& c, double (&bounds)[6])
{
    const double red0 = std::fabs(c.Red), red255 = std::fabs(255 - c.Red);
    const double green0 = std::fabs(c.Green), green255 = std::fabs(255 - c.Green);
    const double blue0 = std::fabs(c.Blue), blue255 = std::fabs(255 - c.Blue);
    bounds[0] = red255 + blue0;    // (255, moving, 0)
    bounds[1] = green255 + blue0;  // (moving, 255, 0)
    bounds[2] = red0 + green255;   // (0, 255, moving)
    bounds[3] = red0 + blue255;    // (0, moving, 255)
    bounds[4] = green0 + blue255;  // (moving, 0, 255)
    bounds[5] = red255 + green0;   // (255, 0, moving)
}

struct TRow {
    double Distance;
    int Index;
};

// The first row of sector S at the least distance from c (finite), when that
// distance is below 765. Even sectors climb in their moving channel, odd
// ones fall; the moving channel is green, red, blue, green, red, blue.
template <int S>
TRow SectorNearest(const TRGB& c)
{
    constexpr int Moving = (S == 0 || S == 3) ? 1 : (S == 1 || S == 4) ? 0 : 2;
    constexpr double PerStep = 1 / 4.25;
    const double value = Moving == 0 ? c.Red : Moving == 1 ? c.Green : c.Blue;
    // The nearest row is at the floor of `step` or one above it; an error of
    // a few units in the last place of `step` only moves the pair by one row
    // when the value sits on a row, which stays in the pair.
    const double step = (S % 2 == 0 ? value : 255 - value) * PerStep;
    const int low = static_cast<int>(std::clamp(step, 0.0, 59.0));  // floor, as step >= 0
    const int high = low < 59 ? low + 1 : 59;
    const double atLow = RGBDistance(HueTable[static_cast<size_t>(60 * S + low)], c);
    const double atHigh = RGBDistance(HueTable[static_cast<size_t>(60 * S + high)], c);
    return atHigh < atLow ? TRow{atHigh, 60 * S + high} : TRow{atLow, 60 * S + low};
}

using TSectorSearch = TRow (*)(const TRGB&);
constexpr TSectorSearch SectorSearch[6] = {SectorNearest<0>, SectorNearest<1>, SectorNearest<2>,
                                           SectorNearest<3>, SectorNearest<4>, SectorNearest<5>};

}  // namespace

double RGBToHue(const TRGB& c)
{
    // The sum is not finite only when a channel is NaN or infinite, or so
    // large that the sum overflows; then every distance is NaN or at least
    // 765 and the scan keeps hue 0.
    if (!std::isfinite(c.Red + c.Green + c.Blue))
        return 0;
    double bounds[6];
    SectorBounds(c, bounds);
    // Sectors in row order with a strict "less than", as in the scan.
    TRow best{765, 0};
    for (int sector = 0; sector < 6; ++sector) {
        if (!(bounds[sector] < best.Distance))
            continue;
        const TRow row = SectorSearch[sector](c);
        if (row.Distance < best.Distance)
            best = row;
    }
    return best.Index;
}

TRGB HueToRGB(double hue)
{
    // One turn already, the usual case, reduces to itself.
    double x = hue >= 0 && hue < 360 ? hue : hue - 360 * std::trunc(hue / 360);
    if (x < 0)
        x += 360;
    if (x >= 360)
        x -= 360;
    // 359.5 and up round to 360, which is row 0 again. A hue too large for
    // the reduction to land in one turn is still taken modulo 360; NaN and
    // the infinities select row 0.
    if (x >= 0 && x < 360) {
        const double whole = Rtl::RoundHalfEven(x);
        return HueTable[whole == 360 ? 0 : static_cast<size_t>(whole)];
    }
    double row = std::fmod(Rtl::RoundHalfEven(x), 360.0);
    if (row < 0)
        row += 360;
    return std::isfinite(row) ? HueTable[static_cast<size_t>(row)] : HueTable[0];
}

TColor HueToColor(double hue) { return RGBToColor(HueToRGB(hue)); }

namespace {

double Largest(const TRGB& c) { return std::max(std::max(c.Red, c.Green), c.Blue); }

double Smallest(const TRGB& c) { return std::min(std::min(c.Red, c.Green), c.Blue); }

// Scales w so that its largest channel is 255 and returns the brightness.
double ExtractBrightness(TRGB& w)
{
    const double m = Largest(w);
    if (m <= 0)
        return 0;
    w = {255 * w.Red / m, 255 * w.Green / m, 255 * w.Blue / m};
    return 100 * m / 255;
}

// Turns w into the fully saturated colour of the same hue and returns the
// saturation. A gray becomes (0, 0, 0).
double ExtractSaturation(TRGB& w)
{
    const double mx = Largest(w);
    const double mn = Smallest(w);
    auto saturate = [mx, mn](double x) {
        if (x == mn)
            return 0.0;
        if (x == mx)
            return 255.0;
        return 255 / ((255 - x) / (x - mn) + 1);
    };
    w = {saturate(w.Red), saturate(w.Green), saturate(w.Blue)};
    return (mx - mn) * 100 / 255;
}

}  // namespace

THSB RGBToHSB(const TRGB& c)
{
    if (c.Red == 255 && c.Green == 255 && c.Blue == 255)
        return {0, 0, 100};
    TRGB w = c;
    const double brightness = ExtractBrightness(w);
    const double saturation = ExtractSaturation(w);
    return {RGBToHue(w), saturation, brightness};
}

TRGB HSBToRGB(const THSB& h)
{
    if (h.Saturation == 0 && h.Brightness == 100)
        return {255, 255, 255};
    const TRGB p = HueToRGB(h.Hue);
    auto channel = [&h](double v) {
        return (v + (100 - h.Saturation) * (255 - v) / 100) * h.Brightness / 100;
    };
    return {channel(p.Red), channel(p.Green), channel(p.Blue)};
}

TColor HSBToColor(const THSB& h) { return RGBToColor(HSBToRGB(h)); }

namespace {

// The sector whose rows hold 255 in channel `full` and 0 in channel `empty`
// (0 red, 1 green, 2 blue); the third channel moves.
constexpr int SectorBetween[3][3] = {{-1, 5, 0}, {2, -1, 1}, {3, 4, -1}};

// RGBToHue of a saturated colour w: 255 in channel `full`, 0 in `empty`, the
// third channel anywhere in 0..255. Every row outside that sector and the
// first row of the next is at least 4.25 farther than the sector's first row
// or the next sector's first row, so the nearest row is one of the two rows
// around the third channel's value.
int SaturatedHue(const TRGB& w, int full, int empty)
{
    const int sector = SectorBetween[full][empty];
    const int moving = 3 - full - empty;
    const double value = moving == 0 ? w.Red : moving == 1 ? w.Green : w.Blue;
    const double step = (sector % 2 == 0 ? value : 255 - value) * (1 / 4.25);  // 0..60
    const int low = 60 * sector + std::min(static_cast<int>(step), 59);
    const int high = (low + 1) % 360;
    const double atLow = RGBDistance(HueTable[static_cast<size_t>(low)], w);
    const double atHigh = RGBDistance(HueTable[static_cast<size_t>(high)], w);
    return atHigh < atLow || (atHigh == atLow && high < low) ? high : low;
}

}  // namespace

// RGBToHSB of whole channels, shortened by what they guarantee: scaling
// makes the brightest channel exactly 255, saturating makes the darkest 0,
// so the hue lies between two rows of one sector.
THSB ColorToHSB(TColor c)
{
    const auto bits = static_cast<uint32_t>(c);
    const int channels[3] = {static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
                             static_cast<int>(bits >> 16 & 0xFF)};
    int full = 0, empty = 0;
    for (int i = 1; i < 3; ++i) {
        if (channels[i] > channels[full])
            full = i;
        if (channels[i] < channels[empty])
            empty = i;
    }
    const double mx = channels[full];
    const double mn = channels[empty];
    if (mn == 255)
        return {0, 0, 100};
    if (mx == mn)  // a gray saturates to black, of hue 0
        return {0, 0, mx > 0 ? 100 * mx / 255 : 0};

    const double darkest = 255 * mn / mx;
    auto saturate = [&](int channel) {
        if (channel == full)
            return 255.0;
        const double x = 255 * channels[channel] / mx;
        return x == darkest ? 0.0 : 255 / ((255 - x) / (x - darkest) + 1);
    };
    const TRGB w{saturate(0), saturate(1), saturate(2)};
    return {static_cast<double>(SaturatedHue(w, full, empty)), (255 - darkest) * 100 / 255,
            100 * mx / 255};
}

}  // namespace Colors
