// Mutants of palette texts: every one is read or refused with an
// EPaletteError naming one of its lines, and what is read prints as text
// that reads back to the same palette.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "colors/PaletteFile.h"
#include "tests/FuzzMutator.h"

namespace {

using namespace std::string_literals;
using Colors::EPaletteError;
using Colors::ParsePalette;
using Colors::PrintPalette;
using Colors::TColorPalette;

const std::string Samples[] = {
    "GIMP Palette\n"
    "Name: User colors\n"
    "Columns: 16\n"
    "#\n"
    "255   0   0\tCell 1\n"
    "  0 255   0\tCell 2\n"
    "192 192 192\n",
    "GIMP Palette\r\n"
    "Columns: 256\r\n"
    "# comment\r\n"
    "\t1\t2\t3 name with spaces \r\n"
    "\r\n"
    "255 255 255",
};

// Pieces of the syntax, so that mutants often stay close to valid text.
constexpr std::string_view Symbols = "#:-+. \t\r\n0123456789";
const std::string Words[] = {
    "GIMP Palette\n",       "Name: ", "Columns: ", "\0"s,  "\xFF",    "255", "256", "0", "-1",
    "99999999999999999999", "\t",     "# ",        "\r\n", "1 2 3\n",
};

int LineCount(std::string_view text)
{
    return static_cast<int>(1 + std::count(text.begin(), text.end(), '\n'));
}

// True when the text was read. Any exception but EPaletteError fails the
// test through the framework.
bool CheckMutant(const std::string& text)
{
    // A buffer of exactly the text's size, without the string's terminator,
    // so that the sanitizer sees any read past the end.
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    TColorPalette palette;
    try {
        palette = ParsePalette(std::string_view(buffer.get(), text.size()));
    } catch (const EPaletteError& e) {
        EXPECT_GE(e.Line(), 1) << text;
        EXPECT_LE(e.Line(), LineCount(text)) << text;
        EXPECT_TRUE(e.Message().starts_with("Line " + std::to_string(e.Line()) + ": ")) << text;
        return false;
    }
    EXPECT_EQ(ParsePalette(PrintPalette(palette)), palette) << text;
    return true;
}

TEST(PaletteFileFuzzTest, MutantsReadAndRoundTripOrRaisePaletteErrors)
{
    FuzzTest::TMutator mutator(20261224, Symbols, Words);
    int read = 0;
    int rejected = 0;
    for (const std::string& sample : Samples) {
        ASSERT_TRUE(CheckMutant(sample)) << sample;
        for (int i = 0; i < 6000 && !HasFailure(); ++i) {
            if (CheckMutant(mutator.Mutate(sample)))
                ++read;
            else
                ++rejected;
        }
    }
    // Both paths must be exercised for the test to mean anything.
    EXPECT_GT(read, 500);
    EXPECT_GT(rejected, 500);
}

}  // namespace
