// Seeded mutants of colour texts: each is read into a colour or refused
// with the conversion error, never anything else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "colors/ColorText.h"
#include "rtl/Exception.h"
#include "tests/FuzzMutator.h"

namespace {

using Colors::CSSToColor;
using Colors::TColor;

const std::string Samples[] = {
    "#ff8000",
    "#F80",
    "rgb(255, 128, 0)",
    "rgba(100% 50% 0% / 1)",
    "rgb(none 1e2 +.5)",
    "hsl(30deg, 100%, 50%)",
    "hsl(0.25turn 50 50)",
    "oklch(62.8% 0.2577 29.23)",
    "oklch(0.5 40% 3.1rad)",
    "  lightgoldenrodyellow ",
    "RebeccaPurple",
    "transparent",
};

constexpr std::string_view Symbols = "#(),/%.+-eE0123456789 \t";
const std::string Words[] = {"rgb(",   "hsl(", "oklch(", "none",  "deg", "turn", "1e308",
                             "1e-400", "%",    ")",      "/ 0.5", ", ",  "red",  "ff"};

// True when the text was read. Any exception but EConvertError fails the
// test through the framework.
bool CheckMutant(const std::string& text)
{
    // A buffer of exactly the text's size, without a terminator, so that
    // the sanitizer sees any read past the end.
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    const std::string_view view(buffer.get(), text.size());
    try {
        const TColor color = CSSToColor(view);
        EXPECT_EQ(color & ~0xFFFFFF, 0) << text;
        // Case and surrounding space never matter.
        std::string upper = text;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
        EXPECT_EQ(CSSToColor(" " + upper + "\n"), color) << text;
        return true;
    } catch (const Rtl::EConvertError& e) {
        // Message(), not what(): the text may hold a NUL.
        EXPECT_TRUE(e.Message().starts_with("'" + text + "' is not a CSS colour: ")) << e.what();
        return false;
    }
}

TEST(ColorTextFuzzTest, MutantsAreReadOrRefusedWithTheConversionError)
{
    FuzzTest::TMutator mutator(20261224, Symbols, Words);
    int read = 0;
    int refused = 0;
    for (const std::string& sample : Samples) {
        CheckMutant(sample);
        for (int i = 0; i < 4000 && !HasFailure(); ++i) {
            if (CheckMutant(mutator.Mutate(sample)))
                ++read;
            else
                ++refused;
        }
    }
    // Both paths must be exercised for the test to mean anything.
    std::printf("read %d, refused %d\n", read, refused);
    EXPECT_GT(read, 1000);
    EXPECT_GT(refused, 1000);
}

}  // namespace
