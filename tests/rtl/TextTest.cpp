/*
 * Fixes the exact text and the errors of the number conversions, the case-blind comparison and the
 * Format function. Tables list accepted inputs with their results. Refused inputs are run inside
 * try blocks, because the message of the exception is part of what callers get and is compared
 * word for word. The last test checks that the same errors can be caught through their base
 * classes.
 */
#include "rtl/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "rtl/Exception.h"

namespace {

using namespace std::string_literals;

TEST(StrToIntTest, AcceptsDecimalAndHexForms)
{
    struct Case {
        std::string_view text;
        int32_t value;
    };
    // Decimal text must fit a signed 32-bit value, while hexadecimal text is read as a 32-bit
    // pattern: $80000000 is INT32_MIN and $FFFFFFFF is -1. Leading zeros do not count towards the
    // limit, so $00000000FF is 255 in spite of its ten digits.
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+12", 12},
        {"-12", -12},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"+0000000000002147483647", INT32_MAX},
        {"$0", 0},
        {"$ff", 255},
        {"$aBcD", 0xABCD},
        {"$7FFFFFFF", INT32_MAX},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$00000000FF", 255},
        {"$000000000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rtl::StrToInt(c.text), c.value);
    }
}

TEST(StrToIntTest, RejectsMalformedAndOutOfRangeTextQuotingIt)
{
    // A sign belongs to decimal text only, so both +$1 and $-1 are refused. The last entry gives
    // its length explicitly, because a view made from the bare literal would end before the zero
    // byte and turn into the valid text 1.
    const std::string_view cases[] = {
        "",           "+",           "-",
        "$",          " 1",          "1 ",
        "1 2",        "$ 1",         "+$1",
        "$+1",        "$-1",         "--1",
        "+-1",        "12a",         "1.0",
        "0x1F",       "$G",          "$1$",
        "2147483648", "-2147483649", "99999999999999999999",
        "$100000000", "$FFFFFFFFF",  std::string_view("1\0", 2),
    };
    for (const std::string_view text : cases) {
        SCOPED_TRACE(std::string(text));
        // EXPECT_THROW alone would not show the message. An exception of another type leaves the
        // loop and fails the test.
        try {
            Rtl::StrToInt(text);
            ADD_FAILURE() << "no exception";
        } catch (const Rtl::EConvertError& e) {
            // The refused text is quoted whole, including spaces and an embedded zero byte.
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(SameTextTest, IgnoresTheCaseOfAsciiLettersOnly)
{
    struct Case {
        std::string_view a;
        std::string_view b;
        bool same;
    };
    const Case cases[] = {
        {"", "", true},
        {"btnOkClick", "btnOkClick", true},
        {"btnOkClick", "BTNOKCLICK", true},
        {"A1_z", "a1_Z", true},
        {"btnOkClick", "btnOkClicked", false},
        {"abc", "abd", false},
        {"a", "", false},
        // Other characters a case bit apart stay apart.
        {"@", "`", false},
        {"[", "{", false},
        {"\xC4", "\xE4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(Rtl::SameText(c.a, c.b), c.same);
        // The comparison must not depend on the order of its arguments, which matters most when
        // one text is shorter, as with "a" and "".
        EXPECT_EQ(Rtl::SameText(c.b, c.a), c.same);
    }
}

TEST(IntToStrTest, WritesDecimalIncludingExtremes)
{
    struct Case {
        int64_t value;
        std::string_view text;
    };
    // The smallest int64_t has no positive counterpart, so code that negates the value before
    // writing its digits would overflow on the last row.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {1234567890, "1234567890"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rtl::IntToStr(c.value), c.text);
    }
}

TEST(IntToHexTest, PadsToDigitsAndWritesNegativesAsWords)
{
    struct Case {
        int32_t value;
        int digits;
        std::string_view text;
    };
    // The digit count is a minimum: 255 with 1 digit still gives FF, and a count of 0 or less pads
    // nothing. A negative value is first written as its 32-bit pattern, so -1 has eight digits
    // already, and a wider field is filled with zeros, not with F.
    const Case cases[] = {
        {0, 0, "0"},
        {0, 4, "0000"},
        {5, 10, "0000000005"},
        {255, 1, "FF"},
        {255, 2, "FF"},
        {0xABC, -3, "ABC"},
        {0x1F, 0, "1F"},
        {INT32_MAX, 0, "7FFFFFFF"},
        {-1, 2, "FFFFFFFF"},
        {-1, 10, "00FFFFFFFF"},
        {INT32_MIN, 0, "80000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Rtl::IntToHex(c.value, c.digits), c.text);
    }
}

// The widest field is Format's; a wider one is a mistake, not a request for
// gigabytes of zeros.
TEST(IntToHexTest, RefusesAWidthBeyondTheWidestField)
{
    // The limit itself is still accepted: one digit after 4095 zeros.
    EXPECT_EQ(Rtl::IntToHex(1, 4096).size(), 4096u);
    for (const int digits : {4097, 1 << 20, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(digits);
        EXPECT_THROW(Rtl::IntToHex(1, digits), Rtl::EConvertError);
    }
    // Only large counts are refused; even the most negative one just means no padding.
    EXPECT_EQ(Rtl::IntToHex(1, std::numeric_limits<int>::min()), "1");
}

TEST(FormatTest, AppliesDirectivesWithWidthAndPrecision)
{
    struct Case {
        std::string actual;
        std::string_view expected;
    };
    const int64_t int64Min = std::numeric_limits<int64_t>::min();
    // Precision sets the least number of digits or the most characters of a text, and width then
    // pads the result. With %6.4d, -42 becomes -0042, the sign not counted among the four digits,
    // and one space fills the field to six. For %x a value within int32_t takes at most eight
    // digits, while INT32_MIN - 1 needs all sixteen. Arguments left over are ignored.
    const Case cases[] = {
        {Rtl::Format(""), ""},
        {Rtl::Format("plain"), "plain"},
        {Rtl::Format("100%%"), "100%"},
        {Rtl::Format("%%d%%"), "%d%"},
        {Rtl::Format("%d", 42), "42"},
        {Rtl::Format("%d", -42), "-42"},
        {Rtl::Format("%d", int64Min), "-9223372036854775808"},
        {Rtl::Format("%5d|", 42), "   42|"},
        {Rtl::Format("%-5d|", 42), "42   |"},
        {Rtl::Format("%1d", 123), "123"},
        {Rtl::Format("%.4d", -42), "-0042"},
        {Rtl::Format("%6.4d|", -42), " -0042|"},
        {Rtl::Format("%-6.4d|", -42), "-0042 |"},
        {Rtl::Format("%x", 255), "FF"},
        {Rtl::Format("%x", -1), "FFFFFFFF"},
        {Rtl::Format("%x", INT32_MIN), "80000000"},
        {Rtl::Format("%x", int64_t{INT32_MIN} - 1), "FFFFFFFF7FFFFFFF"},
        {Rtl::Format("%x", int64_t{-4294967297}), "FFFFFFFEFFFFFFFF"},
        {Rtl::Format("%x", int64Min), "8000000000000000"},
        {Rtl::Format("%.0x", 0), "0"},
        {Rtl::Format("%2.2x", 5), "05"},
        {Rtl::Format("%2.2x", 255), "FF"},
        {Rtl::Format("%2.2x", 0x1234), "1234"},
        {Rtl::Format("%-4x|", 10), "A   |"},
        {Rtl::Format("%2.2x%2.2x%2.2x", 0x12, 0xAB, 0), "12AB00"},
        {Rtl::Format("%s", "abc"), "abc"},
        {Rtl::Format("%s", ""), ""},
        {Rtl::Format("%s", "%d"), "%d"},
        {Rtl::Format("%s", "xyz"s), "xyz"},
        {Rtl::Format("%5s|", "abc"), "  abc|"},
        {Rtl::Format("%-5s|", "abc"), "abc  |"},
        {Rtl::Format("%.2s", "abc"), "ab"},
        {Rtl::Format("%5.2s|", "abc"), "   ab|"},
        {Rtl::Format("%.9s", "abc"), "abc"},
        {Rtl::Format("%s=%d (%x)", "red", 255, 255), "red=255 (FF)"},
        {Rtl::Format("%d", 1, 2, "unused"), "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, RejectsBadDirectivesQuotingTheFormat)
{
    // Every format is given the arguments ("abc", 7), so a directive's
    // position decides which kind of argument it meets.
    const std::string_view formats[] = {
        "%q",       // unknown letter
        "%D",       // letters are lower case
        "%s%",      // cut off after '%'
        "%s%-5",    // cut off after width
        "%s%2.",    // cut off after '.'
        "%d",       // text for %d
        "%x",       // text for %x
        "%s%s",     // integer for %s
        "%s%d%d",   // too few arguments
        "%5000s",   // absurd width
        "%.5000s",  // absurd precision
        "%99999999999999999999999s",
    };
    // In "%s%d%d" the text and the 7 are used up by the first two directives, so the third finds
    // nothing. In "%s%s" the second directive meets the integer.
    for (const std::string_view format : formats) {
        SCOPED_TRACE(std::string(format));
        try {
            Rtl::Format(format, "abc", 7);
            ADD_FAILURE() << "no exception";
        } catch (const Rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      "Format '" + std::string(format) + "' invalid or incompatible with argument");
        }
    }
}

TEST(ExceptionTest, ConvertErrorIsCaughtThroughItsBases)
{
    try {
        Rtl::StrToInt("bad");
        ADD_FAILURE() << "no exception";
    } catch (const Rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "'bad' is not a valid integer value");
        // Both accessors must carry the same text, so a handler that knows only std::exception
        // loses nothing.
        EXPECT_EQ(e.what(), e.Message());
    }
    try {
        // A directive without any argument is an error as well, not an empty result.
        Rtl::Format("%d");
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Format '%d' invalid or incompatible with argument");
    }
}

}  // namespace
