/*
 * Checks the description reader, its printer and the tree that both share. Small builders make the
 * expected values and objects, and the tests compare whole trees with them. As that comparison
 * ignores line numbers, it is tested first by itself, and the parser tests check lines separately.
 * The later tests cover accepted text, the line and message of each rejection, the printed layout,
 * and the way from a tree to text and back.
 */
#include "platform/Description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace std::string_literals;
using Platform::ParseDescription;
using Platform::PrintDescription;
using Platform::TObjectNode;
using Platform::TPropertyNode;
using Platform::TValue;
using Platform::TValueKind;

// Leaves Kind at its default, which is the integer kind.
TValue Integer(int64_t number)
{
    TValue value;
    value.Integer = number;
    return value;
}

TValue Text(TValueKind kind, std::string text)
{
    TValue value;
    value.Kind = kind;
    value.Text = std::move(text);
    return value;
}

TValue String(std::string text) { return Text(TValueKind::vkString, std::move(text)); }

TValue Identifier(std::string text) { return Text(TValueKind::vkIdentifier, std::move(text)); }

TValue Items(TValueKind kind, std::vector<std::string> items)
{
    TValue value;
    value.Kind = kind;
    value.Items = std::move(items);
    return value;
}

TValue Set(std::vector<std::string> items) { return Items(TValueKind::vkSet, std::move(items)); }

TValue List(std::vector<std::string> items) { return Items(TValueKind::vkList, std::move(items)); }

TValue Binary(std::vector<uint8_t> bytes)
{
    TValue value;
    value.Kind = TValueKind::vkBinary;
    value.Bytes = std::move(bytes);
    return value;
}

// Fills the node in the order of its fields and leaves Line at its default, which is harmless
// because comparisons skip it. Name and class are both strings, so swapping them would compile.
TObjectNode Object(std::string name, std::string className, std::vector<TPropertyNode> properties,
                   std::vector<TObjectNode> children = {})
{
    return {std::move(name), std::move(className), std::move(properties), std::move(children)};
}

TValue ParseValue(const std::string& valueText)
{
    const TObjectNode root = ParseDescription("object a: T\n  P = " + valueText + "\nend\n");
    return root.Properties.at(0).Value;
}

// `depth` objects, each the only child of the one before.
std::string Nested(int depth)
{
    std::string text;
    // Object number n stands on line n, which the test of the nesting limit relies on: Nested(2)
    // is "object o1: T", "object o2: T" and two "end" lines.
    for (int i = 1; i <= depth; ++i)
        text += "object o" + std::to_string(i) + ": T\n";
    for (int i = 1; i <= depth; ++i)
        text += "end\n";
    return text;
}

std::string Repeated(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string EveryByte()
{
    std::string text;
    // The counter is an int because a single byte could not reach 256, and the loop would not end.
    for (int c = 0; c < 256; ++c)
        text += static_cast<char>(c);
    return text;
}

TEST(DescriptionTreeTest, ValuesCompareTheFieldOfTheirKindOnly)
{
    TValue onLine7 = String("a");
    onLine7.Line = 7;
    // An integer whose text, items and bytes are filled as well. It must still equal a plain 1,
    // since just the field that belongs to the kind counts.
    TValue withUnusedFields = Integer(1);
    withUnusedFields.Text = "x";
    withUnusedFields.Items = {"y"};
    withUnusedFields.Bytes = {1};
    struct Case {
        TValue left;
        TValue right;
        bool equal;
    };
    const Case cases[] = {
        {String("a"), onLine7, true},          {Integer(1), withUnusedFields, true},
        {Integer(1), Integer(2), false},       {String("a"), String("b"), false},
        {String("a"), Identifier("a"), false}, {Identifier("a"), Identifier("b"), false},
        {Set({"a"}), Set({"a", "b"}), false},  {Set({"a"}), List({"a"}), false},
        {List({"a"}), List({"b"}), false},     {Binary({1}), Binary({2}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(c.left == c.right, c.equal);
        // The reverse order is checked too, as a comparison that looks at one side's kind alone
        // could give different answers.
        EXPECT_EQ(c.right == c.left, c.equal);
    }
}

// A copy holds its own items and bytes: changing one leaves the other.
TEST(DescriptionTreeTest, CopiedValuesKeepTheirOwnItemsAndBytes)
{
    const TValue set = Set({"a", "b"});
    const TValue binary = Binary({1, 2, 3});
    TValue copy = set;
    EXPECT_EQ(copy, set);
    copy.Items = {"c"};
    EXPECT_EQ(set.Items.Get(), (std::vector<std::string>{"a", "b"}));
    // Assigns a binary value over one that held a set, so the kind and the contents have to change
    // together.
    copy = binary;
    EXPECT_EQ(copy, binary);
    copy.Bytes = {};
    EXPECT_EQ(binary.Bytes.Get(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(copy, Binary({}));
}

TEST(DescriptionTreeTest, ObjectsCompareEverythingButLines)
{
    const TObjectNode root = Object("a", "T", {{"P", Integer(1)}}, {Object("b", "U", {})});
    TObjectNode moved = root;
    // A different line at each level: the object, its property and its child.
    moved.Line = 5;
    moved.Properties[0].Line = 6;
    moved.Children[0].Line = 7;
    EXPECT_EQ(moved, root);

    // Each entry differs from root in one respect: name, class, property name, property value, the
    // child's class, or a child that is absent.
    const TObjectNode changes[] = {
        Object("x", "T", root.Properties, root.Children),
        Object("a", "X", root.Properties, root.Children),
        Object("a", "T", {{"Q", Integer(1)}}, root.Children),
        Object("a", "T", {{"P", Integer(2)}}, root.Children),
        Object("a", "T", root.Properties, {Object("b", "X", {})}),
        Object("a", "T", root.Properties, {}),
    };
    for (const TObjectNode& changed : changes) {
        SCOPED_TRACE(&changed - changes);
        EXPECT_FALSE(changed == root);
    }
}

TEST(ParseDescriptionTest, ReadsEveryValueKindAndNesting)
{
    const std::string_view text =
        "object frmVantixDialog: TfrmVantixDialog\n"
        "  Caption = 'Color'\n"
        "  Left = -8\n"
        "  Color = $80000005\n"
        "  Font.Name = 'Sans Serif'\n"
        "  OnCreate = FormCreate\n"
        "  Parent = Form1.Panel1\n"
        "  VisiblePages = [pageVGA, pageHSB]\n"
        "  Anchors = []\n"
        "  Items = (\n"
        "    '&Decimal'\n"
        "    '&Hexadecimal')\n"
        "  Empty = ()\n"
        "  Glyph = {\n"
        "    424D360000000000\n"
        "    0000}\n"
        "  object pgcSystems: TPageControl\n"
        "    ActivePage = tshCMYK\n"
        "    object tshVGA: TTabSheet\n"
        "      Caption = 'VGA'#159'x'\n"
        "    end\n"
        "  end\n"
        "  Tag = 0\n"
        "  object btnOk: TButton\n"
        "  end\n"
        "end\n";
    // Properties and children are kept in separate lists, so Tag, written after the first child,
    // is simply the last property. $80000005 is read as the positive 2147483653 and not as a
    // negative 32-bit number. The Glyph digits run on over the line break: 16 and 4 digits make 10
    // bytes.
    const TObjectNode expected =
        Object("frmVantixDialog", "TfrmVantixDialog",
               {
                   {"Caption", String("Color")},
                   {"Left", Integer(-8)},
                   {"Color", Integer(2147483653)},
                   {"Font.Name", String("Sans Serif")},
                   {"OnCreate", Identifier("FormCreate")},
                   {"Parent", Identifier("Form1.Panel1")},
                   {"VisiblePages", Set({"pageVGA", "pageHSB"})},
                   {"Anchors", Set({})},
                   {"Items", List({"&Decimal", "&Hexadecimal"})},
                   {"Empty", List({})},
                   {"Glyph", Binary({0x42, 0x4D, 0x36, 0, 0, 0, 0, 0, 0, 0})},
                   {"Tag", Integer(0)},
               },
               {
                   Object("pgcSystems", "TPageControl", {{"ActivePage", Identifier("tshCMYK")}},
                          {Object("tshVGA", "TTabSheet", {{"Caption", String("VGA\x9Fx")}})}),
                   Object("btnOk", "TButton", {}),
               });

    const TObjectNode root = ParseDescription(text);
    EXPECT_EQ(root, expected);
    EXPECT_EQ(root.Line, 1);
    EXPECT_EQ(root.Properties.at(1).Line, 3);
    // A value that spans lines carries the line where it begins, here the one with the opening
    // brace.
    EXPECT_EQ(root.Properties.at(10).Value.Line, 14);
    EXPECT_EQ(root.Properties.at(11).Line, 23);
    EXPECT_EQ(root.Children.at(0).Children.at(0).Line, 19);
    EXPECT_EQ(root.Children.at(1).Line, 24);
}

TEST(ParseDescriptionTest, JoinsStringPieces)
{
    struct Case {
        std::string text;
        std::string value;
    };
    // Two quotes inside a string stand for one, and codes after '#' are decimal and may have
    // leading zeros, so #065#0255 is 'A' and the byte 255. A '+' joins pieces even across blank
    // lines. Bytes above 127 pass through unchanged.
    const Case cases[] = {
        {"''", ""},
        {"''''", "'"},
        {"'It''s'", "It's"},
        {"#159", "\x9F"},
        {"#0", "\0"s},
        {"#065#0255", "A\xFF"},
        {"'Line'#13#10'two'", "Line\r\ntwo"},
        {"'\t\x80\xFF'", "\t\x80\xFF"},
        {"'a\0b'"s, "a\0b"s},
        {"'abc' +\n    'def'", "abcdef"},
        {"'a'+'b' + #33", "ab!"},
        {"'a' +\r\n\n  #10 +\n  ''", "a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseValue(c.text), String(c.value));
    }
}

TEST(ParseDescriptionTest, ReadsDecimalAndHexIntegers)
{
    struct Case {
        std::string text;
        int64_t value;
    };
    // Hexadecimal digits fill the 64 bits as they are, so sixteen F digits give -1, while a
    // decimal number has to fit the signed range. The smallest integer is a case of its own: its
    // digits without the sign are one too large for int64_t.
    const Case cases[] = {
        {"0", 0},
        {"+12", 12},
        {"-0", 0},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"$0", 0},
        {"$ff", 255},
        {"$80000005", 2147483653},
        {"$7FFFFFFFFFFFFFFF", std::numeric_limits<int64_t>::max()},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"$0000000000000001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseValue(c.text), Integer(c.value));
    }
}

TEST(ParseDescriptionTest, AcceptsCrLfAndKeywordsInAnyCase)
{
    // The words end and object are keywords only where no '=' follows; "end = 1" is a property
    // named end. The mixed case and the CR LF endings must not disturb the line count either.
    const TObjectNode root = ParseDescription(
        "OBJECT a: T\r\n"
        "  Items = ('x'\r\n"
        "    'y')\r\n"
        "  Object b: U\r\n"
        "  END\r\n"
        "  end = 1\r\n"
        "  object = True\r\n"
        "End\r\n");
    const TObjectNode expected =
        Object("a", "T",
               {{"Items", List({"x", "y"})}, {"end", Integer(1)}, {"object", Identifier("True")}},
               {Object("b", "U", {})});
    EXPECT_EQ(root, expected);
    EXPECT_EQ(root.Children.at(0).Line, 4);
    EXPECT_EQ(root.Properties.at(2).Line, 7);
}

TEST(ParseDescriptionTest, AcceptsNestingUpToTheLimit)
{
    const TObjectNode root = ParseDescription(Nested(64));
    const TObjectNode* node = &root;
    // The root counts as level 1, so the walk down the first children ends at 64 on the object
    // named o64.
    int depth = 1;
    for (; !node->Children.empty(); node = &node->Children.front())
        ++depth;
    EXPECT_EQ(depth, 64);
    EXPECT_EQ(node->Name, "o64");
}

TEST(ParseDescriptionTest, RejectsMalformedTextNamingTheLine)
{
    struct Case {
        std::string text;
        int line;
        std::string fragment;
    };
    const std::string head = "object a: T\n";
    const Case cases[] = {
        {"", 1, "expected 'object' but found the end of the text"},
        {" \n\n", 2, "expected 'object' but found the end of the text"},
        {"form a: T\nend\n", 1, "expected 'object' but found 'form'"},
        {"object : T\nend", 1, "expected an object name after 'object' but found ':'"},
        {"object a T\nend", 1, "expected ':' after 'a' but found 'T'"},
        {"object a:\nend", 1, "expected a class name for object 'a' but found the end of the line"},
        {head + "  Caption 'x'\nend\n", 2, "expected '=' after 'Caption' but found a string"},
        {head + "  Font. = 1\nend\n", 2, "expected an identifier after 'Font.' but found ' '"},
        {head + "  X = 1 2\nend\n", 2,
         "expected the end of the line after the value of 'X' but found '2'"},
        {head + "  X = ;\nend\n", 2, "expected a value for 'X' but found ';'"},
        {head + "  Caption = 'abc\nend\n", 2, "unterminated string"},
        {head + "  Caption = 'abc\r\nend\n", 2, "unterminated string"},
        {head + "  Caption = 'abc", 2, "unterminated string"},
        {head + "  Caption = #300\nend\n", 2, "'#300' is not a character code"},
        {head + "  Caption = 'a'#99999999999999999999\nend\n", 2,
         "'#99999999999999999999' is not a character code"},
        {head + "  Caption = 'a'#$41\nend\n", 2,
         "expected a character code after '#' but found '$'"},
        {head + "  Caption = 'a' +\n\nend\n", 4, "expected a string after '+' but found 'end'"},
        {head + "  Caption = 'a' +\n", 2,
         "expected a string after '+' but found the end of the text"},
        {head + "  X = 9223372036854775808\nend\n", 2,
         "'9223372036854775808' is outside the integer range"},
        {head + "  X = -9223372036854775809\nend\n", 2,
         "'-9223372036854775809' is outside the integer range"},
        {head + "  X = -\nend\n", 2, "expected digits after '-' but found the end of the line"},
        {head + "  X = $\nend\n", 2, "expected hexadecimal digits after '$'"},
        {head + "  X = $10000000000000000\nend\n", 2,
         "'$10000000000000000' has more than 16 hexadecimal digits"},
        {head + "  S = [a,\n", 2,
         "expected an identifier in the set of 'S' but found the end of the text"},
        {head + "  S = [a b]\nend\n", 2, "expected ',' or ']' in the set of 'S' but found 'b'"},
        {head + "  Items = (\n    'a'\n", 3,
         "expected a string or ')' in the list of 'Items' but found the end of the text"},
        {head + "  Items = (\n    1)\nend\n", 3,
         "expected a string or ')' in the list of 'Items' but found '1'"},
        {head + "  Glyph = {\n    4243", 3,
         "expected hexadecimal digits or '}' in the binary value of 'Glyph' but found the end"},
        {head + "  Glyph = {\n    ABC}\nend\n", 3,
         "odd number of hexadecimal digits in the binary value of 'Glyph'"},
        {head + "  Glyph = {4 2}\nend\n", 2,
         "expected a second hexadecimal digit in the binary value of 'Glyph' but found ' '"},
        {head + "  Glyph = {4G}\nend\n", 2, "expected a second hexadecimal digit"},
        {head + "  object b: U\n    X = 1\n", 3, "missing 'end' of object 'b'"},
        {head + "  object b: U\n  end\n", 3, "missing 'end' of object 'a'"},
        {head + "  object b: U\n  end end\nend\n", 3,
         "expected the end of the line after 'end' of object 'b' but found 'end'"},
        {head + "end\n\n  x", 4, "unexpected text after the end of the description"},
        {head + "end end", 2, "unexpected text after the end of the description"},
        {Nested(65), 65, "object 'o65' is nested deeper than 64 levels"},
        {Nested(100000), 65, "object 'o65' is nested deeper than 64 levels"},
        {head + "  X = 1\n\0end\n"s, 3,
         "expected a property, 'object' or 'end' in object 'a' but found byte #0"},
        {head + "  X = 'a'\0\nend\n"s, 2,
         "expected the end of the line after the value of 'X' but found byte #0"},
        {head + "  \xE9 = 1\nend\n", 2, "but found byte #233"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters, since the deepest case would otherwise put its whole text into the
        // output.
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            ParseDescription(c.text);
            // Reached only when the parser accepts the text.
            ADD_FAILURE() << "no exception";
        } catch (const Platform::EDescriptionError& e) {
            EXPECT_EQ(e.Line(), c.line);
            const std::string& message = e.Message();
            EXPECT_TRUE(message.starts_with("Line " + std::to_string(c.line) + ": ")) << message;
            // Searched for as a part of the message, so a case may give just the wording that
            // matters to it.
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
}

TEST(PrintDescriptionTest, WritesTheLayout)
{
    const TObjectNode root = Object("frmMain", "TfrmMain",
                                    {
                                        {"Caption", String("It's\r\n")},
                                        {"Left", Integer(-8)},
                                        {"Empty", String("")},
                                        {"Long", String(std::string(70, 'x'))},
                                        {"Visible", Identifier("True")},
                                        {"Pages", Set({"pageVGA", "pageHSB"})},
                                        {"Items", List({"&Decimal", "#"})},
                                        {"None", List({})},
                                        {"Glyph", Binary(std::vector<uint8_t>(33, 0xAB))},
                                        {"Blank", Binary({})},
                                    },
                                    {Object("btnOk", "TButton", {{"Tag", Integer(1)}})});
    // Long values are split: 70 characters become 64 and, after a '+', 6 more on a deeper line; 33
    // bytes become 32 and 1. Control characters are written as codes outside the quotes, empty
    // values stay on one line, and children follow the properties.
    const std::string expected =
        "object frmMain: TfrmMain\n"
        "  Caption = 'It''s'#13#10\n"
        "  Left = -8\n"
        "  Empty = ''\n"
        "  Long = '" +
        Repeated("x", 64) +
        "' +\n"
        "    'xxxxxx'\n"
        "  Visible = True\n"
        "  Pages = [pageVGA, pageHSB]\n"
        "  Items = (\n"
        "    '&Decimal'\n"
        "    '#')\n"
        "  None = ()\n"
        "  Glyph = {\n"
        "    " +
        Repeated("AB", 32) +
        "\n"
        "    AB}\n"
        "  Blank = {}\n"
        "  object btnOk: TButton\n"
        "    Tag = 1\n"
        "  end\n"
        "end\n";
    EXPECT_EQ(PrintDescription(root), expected);
}

TEST(PrintDescriptionTest, ParseGivesTheTreeBack)
{
    // Every byte value in one string, so quotes, control characters, the zero byte and bytes above
    // 127 all have to survive the round trip.
    const std::string bytes = EveryByte();
    // Holds what a printer most easily gets wrong: strings made of quotes, both integer limits,
    // empty values of several kinds, and names that equal keywords. The list item of 512 bytes has
    // to come back as one item, however the printer lays it out.
    const TObjectNode root =
        Object("frmMain", "TfrmMain",
               {
                   {"Bytes", String(bytes)},
                   {"Quotes", String("''x'")},
                   {"Empty", String("")},
                   {"Min", Integer(std::numeric_limits<int64_t>::min())},
                   {"Max", Integer(std::numeric_limits<int64_t>::max())},
                   {"Font.Color", Identifier("clBlack")},
                   {"Parent", Identifier("Form1.Panel1")},
                   {"Pages", Set({"a"})},
                   {"None", Set({})},
                   {"Items", List({bytes, "", "'", bytes + bytes})},
                   {"Nothing", List({})},
                   {"Glyph", Binary(std::vector<uint8_t>(bytes.begin(), bytes.end()))},
                   {"Blank", Binary({})},
                   {"end", Integer(2)},
                   {"Object", Integer(3)},
               },
               {
                   Object("pgcSystems", "TPageControl", {},
                          {Object("tshVGA", "TTabSheet", {{"Caption", String(bytes)}})}),
                   Object("end", "object", {}),
               });
    EXPECT_EQ(ParseDescription(PrintDescription(root)), root);
}

}  // namespace
