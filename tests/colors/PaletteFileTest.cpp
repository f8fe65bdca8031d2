// Palette text in the GIMP format: files as the painting programs write
// them, every class of malformed input, and the writer read back.

#include "colors/PaletteFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Colors::EPaletteError;
using Colors::ParsePalette;
using Colors::PrintPalette;
using Colors::TColorPalette;
using Colors::TNamedColor;

// Colours are packed with red in the low byte, so the text's order is reversed in the hex: "0 128
// 255" becomes 0xFF8000, blue FF, green 80, red 00.
TEST(PaletteFileTest, ReadsAPaletteAsWrittenByHand)
{
    const TColorPalette palette = ParsePalette(
        "GIMP Palette\n"
        "Name: Warm tones\n"
        "Columns: 4\n"
        "#\n"
        "# made by hand\n"
        "255   0   0\tRed\n"
        "  0 128 255 Sky blue  \n"
        "\n"
        "\t12\t34\t56\n"
        "   7 8 9   Untitled\n");
    EXPECT_EQ(palette.Name, "Warm tones");
    EXPECT_EQ(palette.Columns, 4);
    // Comparing the whole vector pins order and count as well as values: blank lines and comment
    // lines add no entry, and spaces around a name are dropped. "\t12\t34\t56" has no name and
    // still counts, as 0x38220C with an empty one.
    EXPECT_EQ(
        palette.Entries,
        (std::vector<TNamedColor>{
            {0x0000FF, "Red"}, {0xFF8000, "Sky blue"}, {0x38220C, ""}, {0x090807, "Untitled"}}));
}

TEST(PaletteFileTest, ReadsCrlfLinesHeaderVariantsAndComments)
{
    // The two header fields come in the other order here, and "Name:Crlf" has no space after the
    // colon. Leading zeros do not change the base: "004 005 006" is decimal and gives 0x060504.
    const TColorPalette palette = ParsePalette(
        "GIMP Palette  \r\n"
        "Columns: 0\r\n"
        "Name:Crlf\r\n"
        "   # indented comment\r\n"
        "1 2 3 one # not a comment\r\n"
        "004 005 006\r\n");
    EXPECT_EQ(palette.Name, "Crlf");
    EXPECT_EQ(palette.Columns, 0);
    EXPECT_EQ(palette.Entries,
              (std::vector<TNamedColor>{{0x030201, "one # not a comment"}, {0x060504, ""}}));
}

TEST(PaletteFileTest, AHeaderAloneIsAnEmptyPalette)
{
    // The first text also lacks a final line break, so the header must be recognised at the end of
    // the input too.
    for (const char* text : {"GIMP Palette", "GIMP Palette\n", "GIMP Palette\nName: x\n"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ParsePalette(text).Entries.empty());
    }
}

TEST(PaletteFileTest, WrittenTextIsWhatThePaintingProgramsRead)
{
    TColorPalette palette;
    palette.Name = "Mine";
    palette.Columns = 16;
    palette.Entries = {{0x3264C8, "Cell 1"}, {0x000000, ""}, {0xFFFFFF, "White"}};
    // Numbers are padded to three places, and the tab is written only when a name follows, so the
    // unnamed black line ends right after its blue value. 0x3264C8 prints as 200 100 50: C8, 64,
    // 32 from the low byte up.
    EXPECT_EQ(PrintPalette(palette),
              "GIMP Palette\n"
              "Name: Mine\n"
              "Columns: 16\n"
              "#\n"
              "200 100  50\tCell 1\n"
              "  0   0   0\n"
              "255 255 255\tWhite\n");
    EXPECT_EQ(ParsePalette(PrintPalette(palette)), palette);
}

TEST(PaletteFileTest, TheWriterCleansWhatALineCannotHold)
{
    TColorPalette palette;
    // A line break kept in the name would put "lines" on a line of its own, where the reader
    // expects a colour.
    palette.Name = " two\nlines ";
    // 256 is the largest count the reader takes, since 257 is refused in the malformed cases
    // below. The writer therefore lowers 999 to it.
    palette.Columns = 999;
    // The top byte is not part of the colour: 0x80000005 is written as red 5, green 0, blue 0.
    palette.Entries = {{static_cast<Colors::TColor>(0x80000005), "a\rb\tc\x7F"}};
    EXPECT_EQ(PrintPalette(palette),
              "GIMP Palette\n"
              "Name: two lines\n"
              "Columns: 256\n"
              "#\n"
              "  5   0   0\ta b c\n");
}

TEST(PaletteFileTest, MalformedTextRaisesAnErrorNamingTheLine)
{
    // Message is the start of the text after the "Line N: " prefix, so a case may give just the
    // part that matters, as "the green value" does.
    struct Case {
        const char* Name;
        std::string Text;
        int Line;
        const char* Message;
    };
    const std::string head = "GIMP Palette\nName: x\n";
    // A line that does not begin with a digit is "expected a colour", as with "+1 2 3", while a
    // later bad field is named by its channel, as with "1 -2 3". The NUL case passes its length of
    // 7, because a string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", 1, "not a GIMP palette"},
        {"other_header", "JASC-PAL\n0100\n", 1, "not a GIMP palette"},
        {"header_case", "gimp palette\n", 1, "not a GIMP palette"},
        {"header_indented", " GIMP Palette\n", 1, "not a GIMP palette"},
        {"header_joined", "GIMP Palette 2\n", 1, "not a GIMP palette"},
        {"byte_order_mark", "\xEF\xBB\xBFGIMP Palette\n", 1, "not a GIMP palette"},
        {"header_not_first", "\nGIMP Palette\n", 1, "not a GIMP palette"},
        {"columns_word", head + "Columns: many\n", 3, "Columns must be a whole number"},
        {"columns_negative", head + "Columns: -1\n", 3, "Columns must be a whole number"},
        {"columns_large", head + "Columns: 257\n", 3, "Columns must be a whole number"},
        {"columns_empty", head + "Columns:\n", 3, "Columns must be a whole number"},
        {"not_a_colour", head + "1 2 3\nhello\n", 4, "expected a colour"},
        {"name_after_colours", head + "1 2 3\nName: late\n", 4, "expected a colour"},
        {"sign", head + "+1 2 3\n", 3, "expected a colour"},
        {"negative_green", head + "1 -2 3\n", 3, "the green value is not a whole number"},
        {"missing_green", head + "1\n", 3, "the colour has no green value"},
        {"missing_blue", head + "1 2\t\n", 3, "the colour has no blue value"},
        {"truncated_last_line", head + "1 2 3\n4 5", 4, "the colour has no blue value"},
        {"red_out_of_range", head + "256 0 0\n", 3, "the red value is out of range 0..255"},
        {"blue_out_of_range", head + "0 0 99999999999999999999\n", 3,
         "the blue value is out of range 0..255"},
        {"decimal_point", head + "1.5 2 3\n", 3, "the red value is not a whole number"},
        {"joined_name", head + "1 2 3Red\n", 3, "the blue value is not a whole number"},
        {"hex", head + "0x10 2 3\n", 3, "the red value is not a whole number"},
        {"comma", head + "1,2,3\n", 3, "the red value is not a whole number"},
        {"nul_in_number", head + std::string("1 2\0 3\n", 7), 3, "the green value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ParsePalette(c.Text);
            // Reached only when the parser returns normally, so a text that is wrongly accepted
            // fails here rather than passing unnoticed.
            ADD_FAILURE() << "the text was read";
        } catch (const EPaletteError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            const std::string prefix = "Line " + std::to_string(c.Line) + ": ";
            EXPECT_TRUE(e.Message().starts_with(prefix + c.Message)) << e.Message();
        }
    }
}

}  // namespace
