// Colour text RRGGBB and #RRGGBB.

#include <gtest/gtest.h>

#include "colors/Colors.h"
#include "rtl/Exception.h"

using namespace Colors;

namespace {

// Checks both directions between TColor and six hex digits, with and without a leading #. Text of
// an unaccepted length reads as 0, while text of the right length with a non-digit raises
// EConvertError. The last test ties writer and reader together over all 2^24 colours.
TEST(HexText, WritesSixUpperCaseDigitsInReadingOrder)
{
    const struct {
        uint32_t Color;
        const char* Text;
    } cases[] = {{0x000000FF, "FF0000"}, {0x0000FF00, "00FF00"}, {0x00FF0000, "0000FF"},
                 {0x00123456, "563412"}, {0x8000000F, "0F0000"}, {0xFFABCDEF, "EFCDAB"},
                 {0x00000000, "000000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToRGBHex(static_cast<TColor>(c.Color)), c.Text);
        EXPECT_EQ(ColorToHTML(static_cast<TColor>(c.Color)), std::string("#") + c.Text);
    }
}

TEST(HexText, ReadsEitherCaseAndTreatsOtherLengthsAsBlack)
{
    // Length is what separates the quiet 0 from an error. The three-digit form #F80 is not
    // expanded, and seven characters are accepted only if the first is #.
    const struct {
        const char* Text;
        TColor Rgb;   // RGBHexToColor
        TColor Html;  // HTMLToColor
    } cases[] = {
        {"FF8000", 0x000080FF, 0x000080FF},
        {"ff8000", 0x000080FF, 0x000080FF},
        {"563412", 0x00123456, 0x00123456},
        {"aBcDeF", 0x00EFCDAB, 0x00EFCDAB},
        {"#FF8000", 0, 0x000080FF},
        {"##FF8000", 0, 0},
        {"", 0, 0},
        {"#", 0, 0},
        {"FF80", 0, 0},
        {"#F80", 0, 0},
        {"FF80001", 0, 0},
        {"#FF80001", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RGBHexToColor(c.Text), c.Rgb) << c.Text;
        EXPECT_EQ(HTMLToColor(c.Text), c.Html) << c.Text;
    }
}

TEST(HexText, RaisesTheConversionErrorForANonDigit)
{
    for (const char* text : {"12345G", " 12345", "+12345", "-12345", "$12345", "12 345", "0x1234",
                             "FF800\xFF", "FF80\0000"}) {
        // The explicit length keeps the embedded NUL of the last literal, whose escape ends after
        // three octal digits and is followed by one more 0. Six characters get past the length
        // rule, so the digits themselves are tested.
        const std::string s(text, 6);
        EXPECT_THROW(RGBHexToColor(s), Rtl::EConvertError) << s;
        EXPECT_THROW(HTMLToColor("#" + s), Rtl::EConvertError) << s;
    }
    // The message must quote the whole argument, # included, not just the digits.
    try {
        HTMLToColor("#12345G");
        FAIL();
    } catch (const Rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("'#12345G'"), std::string::npos) << e.what();
    }
}

TEST(HexText, EveryColourRoundTripsWithItsFlagByteCleared)
{
    for (uint32_t c = 0; c < 0x1000000; ++c) {
        // Copying the red byte into the flag byte makes it vary along with the colour.
        const auto flagged = static_cast<TColor>(c | (c & 0xFF) << 24);
        // A plain comparison keeps 16.7 million passes free of assertion overhead, and FAIL stops
        // at the first mismatch.
        if (HTMLToColor(ColorToHTML(flagged)) != static_cast<TColor>(c))
            FAIL() << std::hex << c;
    }
}

}  // namespace
