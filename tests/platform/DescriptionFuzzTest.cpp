/*
 * Feeds altered description texts to ParseDescription and checks that each one either parses to a
 * tree that survives printing and parsing again, or is rejected with an EDescriptionError that
 * names a line inside the text. A mutator with a fixed seed builds the texts from valid samples,
 * single symbols and whole words. CheckMutant judges one text, and the test counts its answers to
 * make sure that both outcomes occur often.
 */
#include "platform/Description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tests/FuzzMutator.h"

namespace {

using namespace std::string_literals;
using Platform::EDescriptionError;
using Platform::ParseDescription;
using Platform::PrintDescription;
using Platform::TObjectNode;

// Each sample has to parse as it stands, since the test checks it before altering it. Together
// they cover every kind of value, mixed case and both line endings.
const std::string Samples[] = {
    "object frmVantixDialog: TfrmVantixDialog\n"
    "  Caption = 'Color'\n"
    "  ClientWidth = 341\n"
    "  Color = $80000005\n"
    "  Left = -8\n"
    "  Font.Name = 'Sans Serif'\n"
    "  OnCreate = FormCreate\n"
    "  Visible = True\n"
    "  VisiblePages = [pageVGA, pageHSB]\n"
    "  Items = (\n"
    "    '&Decimal'\n"
    "    '&Hexadecimal')\n"
    "  Glyph = {\n"
    "    424D360000000000\n"
    "    0000}\n"
    "  object pgcSystems: TPageControl\n"
    "    ActivePage = tshCMYK\n"
    "    object tshVGA: TTabSheet\n"
    "      Caption = 'VGA'#159'x'\n"
    "      Tag = 0\n"
    "    end\n"
    "  end\n"
    "end\n",
    "OBJECT a: T\r\n"
    "  Hint = 'It''s'#13#10'two' +\r\n"
    "    'three'#0\r\n"
    "  Parent = Form1.Panel1\r\n"
    "  Anchors = []\r\n"
    "  Lines = ()\r\n"
    "  Data = {}\r\n"
    "  Big = $FFFFFFFFFFFFFFFF\r\n"
    "  Object b: U\r\n"
    "    Items = ('x' #65'y'\r\n"
    "      'z')\r\n"
    "  End\r\n"
    "eND",
    // Values at and beyond the bounds the reader and the controls check.
    "object frmMain: TfrmVantixDialog\n"
    "  Left = 2147483647\n"
    "  Width = 10\n"
    "  Top = -2147483648\n"
    "  HelpContext = 2147483647\n"
    "  Color = $FFFFFFFF\n"
    "  Increment = -2147483648\n"
    "  Position = 9223372036854775807\n"
    "  VisiblePages = [pageInfo, pageVGA, pageInfo]\n"
    "  object pnlA: TPanel\n"
    "    Align = alTop\n"
    "    Height = 2000000000\n"
    "  end\n"
    "  object pnlB: TPanel\n"
    "    Align = alLeft\n"
    "    Width = 0\n"
    "  end\n"
    "end\n",
    "object o1: T\n"
    "object o2: T\n"
    "object o3: T\n"
    "X = -9223372036854775808\n"
    "end\n"
    "end\n"
    "end\n",
};

// Pieces of the syntax, so that mutants often stay close to valid text.
constexpr std::string_view Symbols = "'#{}()[],+=:$-. \t\r\n";
// Whole tokens that single symbols would rarely form, many of them at or just past a limit:
// -9223372036854775809 is one below the smallest 64-bit integer. The zero byte needs the s suffix,
// as a plain literal would end before it.
const std::string Words[] = {
    "''",
    "#300",
    "#65",
    "\0"s,
    "\xFF",
    "end",
    "END",
    "object",
    "object x: T\n",
    "end\n",
    "X = ",
    "$FFFFFFFFFFFFFFFFF",
    "99999999999999999999",
    "2147483647",
    "-2147483648",
    "4294967295",
    "-9223372036854775809",
};

// Counts the empty line after a final newline too, so "a\n" has 2 lines and an empty text has 1.
// This is the upper bound for the line of an error.
int LineCount(std::string_view text)
{
    return static_cast<int>(1 + std::count(text.begin(), text.end(), '\n'));
}

// True when the text parsed. Any exception but EDescriptionError fails the
// test through the framework.
bool CheckMutant(const std::string& text)
{
    // A buffer of exactly the text's size, without the string's terminator,
    // so that the sanitizer sees any read past the end.
    const auto buffer = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), buffer.get());
    TObjectNode tree;
    try {
        tree = ParseDescription(std::string_view(buffer.get(), text.size()));
    } catch (const EDescriptionError& e) {
        EXPECT_GE(e.Line(), 1) << text;
        EXPECT_LE(e.Line(), LineCount(text)) << text;
        EXPECT_TRUE(e.Message().starts_with("Line " + std::to_string(e.Line()) + ": ")) << text;
        return false;
    }
    // Stands outside the try block on purpose: an EDescriptionError raised for printed text is a
    // failure and must not count as a rejected mutant.
    EXPECT_EQ(ParseDescription(PrintDescription(tree)), tree) << text;
    return true;
}

TEST(DescriptionFuzzTest, MutantsParseAndRoundTripOrRaiseDescriptionErrors)
{
    FuzzTest::TMutator mutator(20240611, Symbols, Words);
    int parsed = 0;
    int rejected = 0;
    for (const std::string& sample : Samples) {
        ASSERT_TRUE(CheckMutant(sample)) << sample;
        // Stops at the first failure, so that one fault does not fill the output with thousands of
        // reports.
        for (int i = 0; i < 6000 && !HasFailure(); ++i) {
            if (CheckMutant(mutator.Mutate(sample)))
                ++parsed;
            else
                ++rejected;
        }
    }
    // Both paths must be exercised for the test to mean anything.
    EXPECT_GT(parsed, 500);
    EXPECT_GT(rejected, 500);
}

}  // namespace
