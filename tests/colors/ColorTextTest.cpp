// Colour text as CSS writes it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "colors/ColorText.h"
#include "rtl/Exception.h"

using namespace Colors;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro above when AddressSanitizer is on, and the slower build then tries one
// colour in seven, 2396746 of them, from 0 up to 0xFFFFFF.
constexpr uint32_t Stride = 7;  // odd: every value of every channel comes by
#else
// Otherwise all 16777216 colours are tried in each form.
constexpr uint32_t Stride = 1;
#endif

// Compares the exact colour, so the table also fixes how values are clamped, rounded and wrapped.
TEST(ColorText, ReadsEveryForm)
{
    // Colours are written 0x00BBGGRR, red in the low byte, so #FF8000 stands as 0x000080FF. Half
    // of 255 is 127.5, which rounds to the even 128, hexadecimal 80. Hues of 390 and -330 both
    // wrap to 30, and 0.5turn, 200grad and 3.14159265358979rad all mean 180 degrees. A chroma of
    // 64.425% is 0.64425 times 0.4, or 0.2577, the number used in the neighbouring cases.
    const struct {
        const char* Text;
        TColor Color;
    } cases[] = {
        // Hexadecimal, either case, short and long.
        {"#FF8000", 0x000080FF},
        {"#ff8000", 0x000080FF},
        {"#F80", 0x000088FF},
        {"#abc", 0x00CCBBAA},
        {"  #123456\t\n", 0x00563412},
        // rgb(): commas or spaces, numbers or percentages, clamped.
        {"rgb(255, 128, 0)", 0x000080FF},
        {"rgb(255,128,0)", 0x000080FF},
        {"RGB( 255 , 128 , 0 )", 0x000080FF},
        {"rgb(255 128 0)", 0x000080FF},
        {"rgba(255, 128, 0)", 0x000080FF},
        {"rgb(100%, 50%, 0%)", 0x000080FF},
        {"rgb(100% 50.2% 0)", 0x000080FF},
        {"rgb(300 -5 128.5)", 0x008000FF},  // 128.5 rounds to even
        {"rgb(127.5 0 1e2)", 0x00640080},
        {"rgb(+1 .5e1 -0)", 0x00000501},
        {"rgb(none 255 none)", 0x0000FF00},
        {"rgb(150% 0 0)", 0x000000FF},
        // hsl(): hues as numbers or angles, wrapped.
        {"hsl(30, 100%, 50%)", 0x000080FF},
        {"hsl(30 100% 50%)", 0x000080FF},
        {"hsla(30, 100%, 50%)", 0x000080FF},
        {"hsl(30deg 100 50)", 0x000080FF},
        {"hsl(390 100% 50%)", 0x000080FF},
        {"hsl(-330 100% 50%)", 0x000080FF},
        {"hsl(0.5turn 50% 50%)", 0x00BFBF40},
        {"hsl(200grad 50% 50%)", 0x00BFBF40},
        {"hsl(3.14159265358979rad 50% 50%)", 0x00BFBF40},
        {"HSL(120DEG 100% 25%)", 0x00008000},
        {"hsl(none 0% 50%)", 0x00808080},
        {"hsl(0 150% -10%)", 0x00000000},
        // oklch(): lightness as number or percentage, chroma too (100% is 0.4).
        {"oklch(62.8% 0.2577 29.23)", 0x000000FF},
        {"oklch(0.628 0.2577 29.23)", 0x000000FF},
        {"oklch(62.8% 64.425% 29.23deg)", 0x000000FF},
        {"OKLCH(100% 0 0)", 0x00FFFFFF},
        {"oklch(0 0 none)", 0x00000000},
        {"oklch(150% -1 0)", 0x00FFFFFF},
        {"oklch(0.7 0.4 150)", 0x0000D600},  // clipped into sRGB
        // Names, any case.
        {"rebeccapurple", 0x00993366},
        {"RebeccaPurple", 0x00993366},
        {"aliceblue", 0x00FFF8F0},
        {"yellowgreen", 0x0032CD9A},
        {"LightGoldenrodYellow", 0x00D2FAFA},
        {"gray", 0x00808080},
        {"grey", 0x00808080},
        {"darkslategrey", 0x004F4F2F},
        {" red ", 0x000000FF},
        {"Black", 0x00000000},
        {"navy", 0x00800000},
    };
    for (const auto& c : cases) {
        // Caught inside the loop so that one refused text is reported and the remaining cases
        // still run; the message names the text itself.
        try {
            EXPECT_EQ(CSSToColor(c.Text), c.Color) << c.Text;
        } catch (const Rtl::EConvertError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A refusal has to be an EConvertError that quotes the input and then gives the expected reason.
// Another exception type is not caught here and fails the test.
TEST(ColorText, RefusesWhatIsNoOpaqueColourAndSaysWhy)
{
    // Alpha is refused for being present, whatever its value: "/ 1" fails like "/ 0.5". Layout
    // decides which reason is given: a fourth value after commas is alpha, while a fourth after
    // spaces is a wrong count. Likewise 4 or 8 hexadecimal digits mean alpha, and 5 or 7 a wrong
    // length. With commas hsl() insists on percentages, though the space form above takes plain
    // numbers.
    const struct {
        const char* Text;
        const char* Reason;
    } cases[] = {
        {"", "the text is empty"},
        {" \t ", "the text is empty"},
        // Hexadecimal.
        {"#", "3 or 6 digits, not 0"},
        {"#12", "3 or 6 digits, not 2"},
        {"#12345", "3 or 6 digits, not 5"},
        {"#1234567", "3 or 6 digits, not 7"},
        {"##123456", "'#' is not a hexadecimal digit"},
        {"#12345G", "'G' is not a hexadecimal digit"},
        {"#12 456", "' ' is not a hexadecimal digit"},
        {"123456", "no colour has that name"},
        // Alpha, in every form.
        {"#1234", "alpha is not supported"},
        {"#11223344", "alpha is not supported"},
        {"rgb(1 2 3 / 0.5)", "alpha is not supported"},
        {"rgb(1 2 3 / 1)", "alpha is not supported"},
        {"rgba(1, 2, 3, 0.5)", "alpha is not supported"},
        {"rgb(1, 2, 3, 1)", "alpha is not supported"},
        {"hsla(1, 2%, 3%, 0.5)", "alpha is not supported"},
        {"hsl(1 2% 3% / 50%)", "alpha is not supported"},
        {"oklch(0.5 0.1 30 / 1)", "alpha is not supported"},
        {"transparent", "alpha is not supported"},
        {"TRANSPARENT", "alpha is not supported"},
        // Names.
        {"redd", "no colour has that name"},
        {"currentcolor", "no colour has that name"},
        {"red2", "no colour has that name"},
        {"dark gray", "no colour has that name"},
        {"lightgoldenrodyellowish", "no colour has that name"},
        // Functions and their brackets.
        {"rgb", "no colour has that name"},
        {"lab(50 0 0)", "'lab' is not a colour function"},
        {"(1 2 3)", "'' is not a colour function"},
        {"rgb (1 2 3)", "no space may stand before '('"},
        {"rgb(1 2 3", "')' is missing"},
        {"rgb(1 2 3))", "text follows ')'"},
        {"rgb(1 2 3) x", "text follows ')'"},
        {"rgb)1 2 3(", "')' comes before '('"},
        {"rgb((1 2 3)", "'(' is not expected"},
        // Values: their number, layout and kinds.
        {"rgb()", "three values are needed, not 0"},
        {"rgb(1 2)", "three values are needed, not 2"},
        {"rgb(1 2 3 4)", "three values are needed, not 4"},
        {"rgb(1 2 3 4 5 6 7 8)", "too many values"},
        {"rgb(1, 2 3)", "three values separated by commas are needed"},
        {"rgb(1, 2, 3,)", "three values separated by commas are needed"},
        {"rgb(1,, 2, 3)", "three values separated by commas are needed"},
        {"rgb(, 1, 2, 3)", "three values separated by commas are needed"},
        {"rgb(1, 2)", "three values separated by commas are needed"},
        {"rgb(1, 2, 3, 4, 5)", "too many values"},
        {"rgb(1, 2%, 3)", "all numbers or all percentages"},
        {"rgb(none, 2, 3)", "'none' cannot stand among commas"},
        {"hsl(none, 2%, 3%)", "'none' cannot stand among commas"},
        {"oklch(0.5, 0.1, 30)", "oklch() takes values separated by spaces"},
        {"rgb(1px 2 3)", "red must be a number or a percentage, not '1px'"},
        {"rgb(1 2deg 3)", "green must be a number or a percentage, not '2deg'"},
        {"hsl(10% 50% 50%)", "the hue must be a number or an angle"},
        {"hsl(10px 50% 50%)", "the hue must be a number or an angle"},
        {"hsl(10, 50, 50%)", "saturation must be a percentage, not '50'"},
        {"hsl(10 50% 5deg)", "lightness must be a number or a percentage, not '5deg'"},
        {"oklch(5deg 0.1 30)", "the lightness must be a number or a percentage"},
        {"oklch(0.5 1turn 30)", "the chroma must be a number or a percentage"},
        {"rgb(red 2 3)", "'red' is not a value"},
        {"rgb(1 2 3;)", "';' is not expected"},
        {"rgb(1 2 .)", "'.' is not expected"},
        {"rgb(1 2 3.)", "'.' is not expected"},
        {"rgb(1 2 +)", "'+' is not expected"},
        {"rgb(1 2 1e999)", "'1e999' is out of range"},
        {"hsl(1e308turn 50% 50%)", "the hue '1e308turn' is out of range"},
        {"rgb(1 2 3e)", "blue must be a number or a percentage, not '3e'"},
        {"rgb(1 2 0x10)", "blue must be a number or a percentage, not '0x10'"},
        {"rgb(1 2 3\xC2\xA0)", "'\xC2' is not expected"},
    };
    for (const auto& c : cases) {
        try {
            const TColor color = CSSToColor(c.Text);
            // Reached when nothing was thrown; the colour is shown in hexadecimal to match the
            // tables.
            ADD_FAILURE() << "'" << c.Text << "' gave " << std::hex << color;
        } catch (const Rtl::EConvertError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.starts_with("'" + std::string(c.Text) + "' is not a CSS colour: "))
                << message;
            // The reason is searched for as a fragment, so wording around it may change without
            // breaking the case.
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        }
    }
}

// Pins the exact text, including the number of decimals, which the round trip below would not
// notice.
TEST(ColorText, WritesEachForm)
{
    // Trailing zeros are dropped, as in 0.1603 beside 0.25768, and greys are written with hue 0.
    // For 0x003264C8, which is 200, 100, 50, the lightness is (200 + 50) / 2 / 255, or 49.02%, and
    // the hue 60 * (100 - 50) / 150, or 20. The last case has its high byte set and must give the
    // same texts as plain green.
    const struct {
        TColor Color;
        const char* RGB;
        const char* HSL;
        const char* OKLCH;
    } cases[] = {
        {0x000000FF, "rgb(255 0 0)", "hsl(0 100% 50%)", "oklch(62.796% 0.25768 29.234)"},
        {0x0000FF00, "rgb(0 255 0)", "hsl(120 100% 50%)", "oklch(86.644% 0.29483 142.495)"},
        {0x00FF0000, "rgb(0 0 255)", "hsl(240 100% 50%)", "oklch(45.201% 0.31321 264.052)"},
        {0x00993366, "rgb(102 51 153)", "hsl(270 50% 40%)", "oklch(44.027% 0.1603 303.373)"},
        {0x003264C8, "rgb(200 100 50)", "hsl(20 60% 49.02%)", "oklch(61.384% 0.14226 45.083)"},
        {0x00FFFFFF, "rgb(255 255 255)", "hsl(0 0% 100%)", "oklch(100% 0 0)"},
        {0x00000000, "rgb(0 0 0)", "hsl(0 0% 0%)", "oklch(0% 0 0)"},
        {0x00808080, "rgb(128 128 128)", "hsl(0 0% 50.2%)", "oklch(59.987% 0 0)"},
        {0x00FF00FF, "rgb(255 0 255)", "hsl(300 100% 50%)", "oklch(70.167% 0.32249 328.363)"},
        {0x000100FF, "rgb(255 0 1)", "hsl(359.76 100% 50%)", "oklch(62.798% 0.25765 29.178)"},
        {static_cast<TColor>(0x8000FF00), "rgb(0 255 0)", "hsl(120 100% 50%)",
         "oklch(86.644% 0.29483 142.495)"},
    };
    for (const auto& c : cases) {
        // The functions return std::string, so these compare characters and not pointers.
        EXPECT_EQ(ColorToCSSRGB(c.Color), c.RGB);
        EXPECT_EQ(ColorToCSSHSL(c.Color), c.HSL);
        EXPECT_EQ(ColorToCSSOKLCH(c.Color), c.OKLCH);
    }
}

// One form under test: the function that writes it and a label for the test's name.
struct TWriter {
    // Becomes part of a GoogleTest name, so it must be unique in the list and hold no blanks or
    // punctuation.
    const char* Name;
    std::string (*Write)(TColor);
};

// Holds no state of its own; it exists to receive the TWriter of the current run.
class ColorTextRoundTrip : public testing::TestWithParam<TWriter> {};

// Shows that the written decimals are enough to recover the colour. In hsl(20 60% 49.02%) the
// largest channel is 0.4902 + 0.9804 * 0.6 / 2 = 0.78432, times 255 about 200.002, which rounds
// back to 200. A text the reader refuses throws out of the loop and also fails the test.
TEST_P(ColorTextRoundTrip, EveryColourReadsBackFromItsText)
{
    const auto write = GetParam().Write;
    for (uint32_t c = 0; c < 0x1000000; c += Stride) {
        const auto color = static_cast<TColor>(c);
        // A plain comparison keeps millions of passes cheap, and FAIL leaves the test at the first
        // mismatch instead of flooding the log.
        if (CSSToColor(write(color)) != color)
            FAIL() << write(color);
    }
}

// Runs the round trip once per form; the lambda makes the names end in HTML or RGB instead of an
// index. A new writer needs an entry here to be covered. ColorToHTML has its output checked by
// this round trip and not by the table of written texts.
INSTANTIATE_TEST_SUITE_P(
    Forms, ColorTextRoundTrip,
    testing::Values(TWriter{"HTML", ColorToHTML}, TWriter{"RGB", ColorToCSSRGB},
                    TWriter{"HSL", ColorToCSSHSL}, TWriter{"OKLCH", ColorToCSSOKLCH}),
    [](const testing::TestParamInfo<TWriter>& param) { return std::string(param.param.Name); });

}  // namespace
