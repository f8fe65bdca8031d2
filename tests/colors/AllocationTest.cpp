// The conversions run once per pixel column while the dialog paints: none of
// them may allocate. Global new is counted for the whole test program.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "colors/ColorText.h"
#include "colors/Colors.h"
#include "colors/Contrast.h"
#include "colors/Perceptual.h"
#include "colors/Vision.h"

namespace {
std::atomic<long> Allocations{0};
}

// GCC cannot see that these replace the global pair, and takes the free()
// of what new returned for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    ++Allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace Colors;

TEST(Allocation, NoConversionAllocates)
{
    const long before = Allocations;
    double sink = 0;
    for (TColor c = 0; c < 0x1000000; c += 0x3F1F7) {
        const TRGB rgb = ColorToRGB(c);
        const THSB hsb = RGBToHSB(rgb);
        sink += hsb.Hue + ColorToHSB(c).Saturation + RGBToHue(rgb);
        sink += HSBToColor(hsb) + HueToColor(hsb.Hue) + RGBToColor(HueToRGB(hsb.Hue));
        sink += CMYKToColor(ColorToCMYK(c)) + CMYToColor(ColorToCMY(c)) + MakeGrayColor(rgb.Red);
        sink +=
            HSBToHSBColor(hsb).Hue + RGBToRGBColor(rgb).Red + CMYKToCMYKColor(RGBToCMYK(rgb)).Black;
        sink += RGBEqual(rgb, CMYToRGB(RGBToCMY(rgb))) + RGBGray(rgb) + MakeHSB(hsb.Hue, 1, 2).Hue;
    }
    EXPECT_EQ(Allocations - before, 0);
    EXPECT_GT(sink, 0);
}

TEST(Allocation, NoContrastVisionOrPerceptualConversionAllocates)
{
    const long before = Allocations;
    double sink = 0;
    for (TColor c = 0; c < 0x1000000; c += 0x3F1F7) {
        const TRGB rgb = ColorToRGB(c);
        sink += ContrastRatio(c, 0xFFFFFF) + RGBToLuminance(rgb) + APCAContrast(c, 0x808080);
        sink += GetContrastGrade(LuminanceRatio(0.5, ColorToLuminance(c))).AA;
        for (TDeficiency d : Deficiencies)
            sink += SimulateColor(c, d, 0.55) + SimulateRGB(rgb, d).Red;
        sink += OKLabToColor(ColorToOKLab(c)) + OKLCHToColor(ColorToOKLCH(c));
        sink += LabToColor(ColorToLab(c)) + LChToColor(ColorToLCh(c));
        sink += OKLCHToRGB(RGBToOKLCH(rgb)).Red + LChToRGB(RGBToLCh(rgb)).Blue;
    }
    EXPECT_EQ(Allocations - before, 0);
    EXPECT_GT(sink, 0);
}

// Only the written texts and the message of a refusal allocate.
TEST(Allocation, ReadingColourTextDoesNotAllocate)
{
    const long before = Allocations;
    TColor sink = 0;
    for (const char* text :
         {"#ff8000", "#F80", " rgb(255, 128, 0) ", "rgb(100% 50% none)", "hsl(30deg 100% 50%)",
          "hsla(30, 100%, 50%)", "oklch(62.796% 0.25768 29.234)", "LightGoldenrodYellow"})
        sink ^= CSSToColor(text);
    EXPECT_EQ(Allocations - before, 0);
    EXPECT_NE(sink, 0);
}

}  // namespace
