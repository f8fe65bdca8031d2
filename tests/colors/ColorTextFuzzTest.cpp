// Seeded mutants of colour texts: each is read into a colour or refused
// with the conversion error, never anything else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "colors/ColorText.h"
#include "rtl/Exception.h"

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
const char* const Words[] = {"rgb(",   "hsl(", "oklch(", "none",  "deg", "turn", "1e308",
                             "1e-400", "%",    ")",      "/ 0.5", ", ",  "red",  "ff"};

class TMutator {
public:
    explicit TMutator(uint32_t seed) : FRandom(seed) {}

    std::string Mutate(std::string text)
    {
        const size_t count = 1 + Below(3);
        for (size_t i = 0; i < count; ++i)
            MutateOnce(text);
        return text;
    }

private:
    std::mt19937 FRandom;

    // Plain modulo rather than a distribution: the same mutants on every
    // standard library.
    size_t Below(size_t bound) { return FRandom() % bound; }

    void MutateOnce(std::string& text)
    {
        const size_t pos = Below(text.size() + 1);
        switch (Below(6)) {
        case 0:
            if (pos < text.size())
                text[pos] = static_cast<char>(Below(256));
            break;
        case 1: text.insert(pos, 1, Symbols[Below(Symbols.size())]); break;
        case 2: text.insert(pos, Words[Below(std::size(Words))]); break;
        case 3: text.erase(pos, 1 + Below(4)); break;
        case 4: text.resize(pos); break;
        case 5: text.insert(Below(text.size() + 1), text.substr(pos, 1 + Below(8))); break;
        }
    }
};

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
    TMutator mutator(20261224);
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
