// The colour unit against QColor doing the same work on the same colours.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QString>

#include <string>
#include <vector>

#include "BenchMain.h"
#include "colors/Colors.h"

namespace {

constexpr uint32_t AllColours = 0x1000000;

int Red(uint32_t c) { return static_cast<int>(c & 0xFF); }
int Green(uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }

void ColorToHSB(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (uint32_t c = 0; c < AllColours; ++c) {
            const Colors::THSB h = Colors::ColorToHSB(static_cast<Colors::TColor>(c));
            sum += h.Hue + h.Saturation + h.Brightness;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * AllColours);
}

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

// 65536 colours spread over the cube for the text benchmarks, whose texts
// are made before timing starts.
std::vector<uint32_t> SampleColours()
{
    std::vector<uint32_t> colours;
    for (uint32_t k = 0; k < 0x10000; ++k)
        colours.push_back(k * 2654435761u & 0xFFFFFF);
    return colours;
}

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
    for (uint32_t c : SampleColours())
        texts.push_back(
            QString::fromStdString(Colors::ColorToHTML(static_cast<Colors::TColor>(c))));
    for (auto _ : state)
        for (const QString& text : texts)
            benchmark::DoNotOptimize(QColor::fromString(text));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

}  // namespace

BENCHMARK(ColorToHSB)->Unit(benchmark::kMillisecond);
BENCHMARK(QtGetHsvF)->Unit(benchmark::kMillisecond);
BENCHMARK(ColorToHTML);
BENCHMARK(QtName);
BENCHMARK(HTMLToColor);
BENCHMARK(QtFromString);

VANTIX_PEER(ColorToHSB, QtGetHsvF);
VANTIX_PEER(ColorToHTML, QtName);
VANTIX_PEER(HTMLToColor, QtFromString);
