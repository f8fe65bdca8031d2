// The colour unit against QColor doing the same work on the same colours.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QString>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "colors/Colors.h"
#include "colors/Contrast.h"
#include "colors/Perceptual.h"

namespace {

// One past the largest 24-bit value, 0xFFFFFF, so it serves both as the exclusive loop bound and
// as the item count of one pass.
constexpr uint32_t AllColours = 0x1000000;

// Red sits in the low byte and blue in the third: 0x00C08030 gives red 0x30, green 0x80, blue
// 0xC0. The shift binds tighter than the mask.
int Red(uint32_t c) { return static_cast<int>(c & 0xFF); }
int Green(uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }

void ColorToHSB(benchmark::State& state)
{
    for (auto _ : state) {
        // The sum depends on every result, and DoNotOptimize consumes it, so the compiler cannot
        // drop the conversions. Its value has no other use.
        double sum = 0;
        for (uint32_t c = 0; c < AllColours; ++c) {
            const Colors::THSB h = Colors::ColorToHSB(static_cast<Colors::TColor>(c));
            sum += h.Hue + h.Saturation + h.Brightness;
        }
        benchmark::DoNotOptimize(sum);
    }
    // One iteration is a whole pass over the cube, so the count is scaled to single colours. The
    // product needs 64 bits: 256 iterations already make 2^32 items.
    state.SetItemsProcessed(state.iterations() * AllColours);
}

// Building the QColor from its channels is inside the timed loop, so it is part of Qt's figure per
// item.
void QtGetHsvF(benchmark::State& state)
{
    for (auto _ : state) {
        float sum = 0;
        for (uint32_t c = 0; c < AllColours; ++c) {
            float h, s, v;
            QColor::fromRgb(Red(c), Green(c), Blue(c)).getHsvF(&h, &s, &v);
            sum += h + s + v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllColours);
}

void QtGetHslF(benchmark::State& state)
{
    for (auto _ : state) {
        float sum = 0;
        for (uint32_t c = 0; c < AllColours; ++c) {
            float h, s, l;
            QColor::fromRgb(Red(c), Green(c), Blue(c)).getHslF(&h, &s, &l);
            sum += h + s + l;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllColours);
}

// The contrast of every colour with its complement, so that both sides
// change with every item.
void ContrastRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        // The XOR flips all 24 colour bits: 0x000000 is paired with 0xFFFFFF, and 0x3080C0 with
        // 0xCF7F3F.
        for (uint32_t c = 0; c < AllColours; ++c)
            sum += Colors::ContrastRatio(static_cast<Colors::TColor>(c),
                                         static_cast<Colors::TColor>(c ^ 0xFFFFFF));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllColours);
}

// The same formulas transcribed plainly in double precision, std::pow each
// time: what a caller would write without the unit.
double PlainLinear(int channel)
{
    const double v = channel / 255.0;
    // Channels 0 to 10 take the linear branch (10 / 255 is about 0.0392) and 11 upwards the power
    // (11 / 255 is about 0.0431).
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double PlainLuminance(uint32_t c)
{
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * PlainLinear(Red(c)) + 0.7152 * PlainLinear(Green(c)) +
           0.0722 * PlainLinear(Blue(c));
}

// Kept out of line so that each item pays for a real call instead of being folded into the loop.
[[gnu::noinline]] double PlainContrast(uint32_t a, uint32_t b)
{
    const double la = PlainLuminance(a), lb = PlainLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. White against black gives 1.05 / 0.05 = 21.
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

void PlainContrastRatio(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t c = 0; c < AllColours; ++c)
            sum += PlainContrast(c, c ^ 0xFFFFFF);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllColours);
}

void ColorToOKLCH(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t c = 0; c < AllColours; ++c) {
            const Colors::TOKLCH p = Colors::ColorToOKLCH(static_cast<Colors::TColor>(c));
            sum += p.Lightness + p.Chroma + p.Hue;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllColours);
}

struct TPlainOKLCH {
    double L, C, H;
};

// CSS Color 4's road: linear sRGB, XYZ, LMS, cube roots, OKLab, polar.
[[gnu::noinline]] TPlainOKLCH PlainOKLCH(uint32_t c)
{
    // The matrices below hold for linear light only, so the sRGB curve is undone first.
    const double r = PlainLinear(Red(c)), g = PlainLinear(Green(c)), b = PlainLinear(Blue(c));
    const double x = 506752.0 / 1228815 * r + 87881.0 / 245763 * g + 12673.0 / 70218 * b;
    const double y = 87098.0 / 409605 * r + 175762.0 / 245763 * g + 12673.0 / 175545 * b;
    const double z = 7918.0 / 409605 * r + 87881.0 / 737289 * g + 1001167.0 / 1053270 * b;
    // std::cbrt accepts zero and negative values, so black needs no special case.
    const double l =
        std::cbrt(0.8190224379967030 * x + 0.3619062600528904 * y - 0.1288737815209879 * z);
    const double m =
        std::cbrt(0.0329836539323885 * x + 0.9292868615863434 * y + 0.0361446663506424 * z);
    const double s =
        std::cbrt(0.0481771893596242 * x + 0.2642395317527308 * y + 0.6335478284694309 * z);
    // This row adds up to 1, so white, whose three roots are about 1, gets lightness 1. The rows
    // for a and bb add up to about 0, which leaves greys almost no chroma and a hue decided by
    // rounding.
    const double lightness =
        0.2104542683093140 * l + 0.7936177747023054 * m - 0.0040720430116193 * s;
    const double a = 1.9779985324311684 * l - 2.4285922420485799 * m + 0.4505937096174110 * s;
    const double bb = 0.0259040424655478 * l + 0.7827717124575296 * m - 0.8086757549230774 * s;
    // atan2 returns -180 to 180 degrees once scaled, and negative angles are moved up a turn: -90
    // becomes 270.
    double hue = std::atan2(bb, a) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    return {lightness, std::sqrt(a * a + bb * bb), hue};
}

void PlainColorToOKLCH(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t c = 0; c < AllColours; ++c) {
            const TPlainOKLCH p = PlainOKLCH(c);
            sum += p.L + p.C + p.H;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllColours);
}

// 65536 colours spread over the cube for the text benchmarks, whose texts
// are made before timing starts.
std::vector<uint32_t> SampleColours()
{
    std::vector<uint32_t> colours;
    // The product wraps at 32 bits and its low 24 are kept: k = 1 gives 0x3779B1, k = 2 gives
    // 0x6EF362. The multiplier is odd, so no two k share a colour, and each benchmark gets the
    // same list.
    for (uint32_t k = 0; k < 0x10000; ++k)
        colours.push_back(k * 2654435761u & 0xFFFFFF);
    return colours;
}

// The returned text is made and destroyed inside the timed loop, as it is in QtName.
void ColorToHTML(benchmark::State& state)
{
    const std::vector<uint32_t> colours = SampleColours();
    for (auto _ : state)
        for (uint32_t c : colours)
            benchmark::DoNotOptimize(Colors::ColorToHTML(static_cast<Colors::TColor>(c)));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(colours.size()));
}

void QtName(benchmark::State& state)
{
    // The QColor objects are built before timing, so only the formatting is measured, unlike in
    // the HSV and HSL loops.
    std::vector<QColor> colours;
    for (uint32_t c : SampleColours())
        colours.push_back(QColor::fromRgb(Red(c), Green(c), Blue(c)));
    for (auto _ : state)
        for (const QColor& c : colours)
            benchmark::DoNotOptimize(c.name());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(colours.size()));
}

void HTMLToColor(benchmark::State& state)
{
    // The inputs are ColorToHTML's own output, so only that one form of text is parsed here.
    std::vector<std::string> texts;
    for (uint32_t c : SampleColours())
        texts.push_back(Colors::ColorToHTML(static_cast<Colors::TColor>(c)));
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(Colors::HTMLToColor(text));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void QtFromString(benchmark::State& state)
{
    std::vector<QString> texts;
    // The same texts as HTMLToColor reads, converted to QString beforehand so that the conversion
    // stays out of Qt's figure.
    for (uint32_t c : SampleColours())
        texts.push_back(
            QString::fromStdString(Colors::ColorToHTML(static_cast<Colors::TColor>(c))));
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(QColor::fromString(text));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

}  // namespace

// The unit affects only the console table, which shows the time of a whole pass; the ratios come
// from the item rate.
BENCHMARK(ColorToHSB)->Unit(benchmark::kMillisecond);
BENCHMARK(QtGetHsvF)->Unit(benchmark::kMillisecond);
BENCHMARK(ContrastRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainContrastRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(ColorToOKLCH)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainColorToOKLCH)->Unit(benchmark::kMillisecond);
BENCHMARK(QtGetHslF)->Unit(benchmark::kMillisecond);
BENCHMARK(ColorToHTML);
BENCHMARK(QtName);
BENCHMARK(HTMLToColor);
BENCHMARK(QtFromString);

// The macro turns both names into strings that are looked up among the finished runs, so they must
// match the BENCHMARK names exactly; a pair without a match prints no row.
VANTIX_PEER(ColorToHSB, QtGetHsvF);
// Against the plain transcription, and against Qt's HSL conversion as a
// scale, since QColor has neither contrast nor OKLCH.
VANTIX_PEER(ContrastRatio, PlainContrastRatio);
VANTIX_PEER(ContrastRatio, QtGetHslF);
VANTIX_PEER(ColorToOKLCH, PlainColorToOKLCH);
VANTIX_PEER(ColorToOKLCH, QtGetHslF);
VANTIX_PEER(ColorToHTML, QtName);
VANTIX_PEER(HTMLToColor, QtFromString);
