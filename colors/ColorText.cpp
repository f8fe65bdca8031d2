/*
 * Converts between TColor and CSS colour text in both directions. Reading trims the text and sorts
 * it into a hexadecimal colour, a function call or a name; a function's arguments are first cut
 * into tokens, then checked for layout, and only then read as numbers of their colour space. Text
 * that is refused ends in Fail, which throws an error quoting the text, and forms with alpha get a
 * message of their own. Writing fills a character array on the stack through small helpers that
 * each return the new end. TColor keeps red in its lowest byte while CSS hexadecimal puts red
 * first, so the order is turned round on the way.
 */
#include "colors/ColorText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <system_error>

#include "colors/Perceptual.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Text.h"

namespace Colors {

namespace {

struct TNamedColor {
    std::string_view Name;
    // Not the layout of TColor: ReadName swaps red and blue before returning it.
    uint32_t RGB;  // 0xRRGGBB, reading order
};

// Sorted, for a binary search.
constexpr TNamedColor NamedColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"rebeccapurple", 0x663399},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

constexpr bool NamesSorted()
{
    // The comparison is strict, so a name entered twice fails as well as one out of order.
    for (size_t i = 1; i < std::size(NamedColors); ++i)
        if (!(NamedColors[i - 1].Name < NamedColors[i].Name))
            return false;
    return true;
}
// A misplaced entry stops the build; otherwise the binary search in ReadName could miss names that
// are in the table.
static_assert(NamesSorted());

// Sizes the buffer in ReadName and is the length above which a name is refused unsearched, so it
// must grow with any longer name added to the table.
constexpr size_t LongestName = 20;  // lightgoldenrodyellow

// Changes ASCII letters only and does not depend on the locale; other bytes pass through as they
// are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Only the first argument is folded, so the second must already be in lower case or it cannot
// match.
bool SameLower(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lower[i])
            return false;
    return true;
}

// The result views the same characters as the argument and copies nothing; text made of spaces
// alone gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// Takes channels on a scale of 0 to 255 with their fractions, so no rounding is done before
// RGBToColor.
TColor Packed(double red, double green, double blue) { return RGBToColor({red, green, blue}); }

enum class TKind { Number, Percent, Dimension, None, Comma, Slash };

// Value is the number as written, so 50% holds 50 and 90deg holds 90; for none, a comma and a
// slash it is 0. Text and Unit point into the text being read and are valid only as long as it is.
struct TToken {
    TKind Kind;
    double Value;
    std::string_view Text;  // the whole token, for messages
    std::string_view Unit;  // of a dimension
};

// rgb(1, 2, 3, 4) is the longest form that is checked for what it means.
constexpr size_t MaxTokens = 7;

enum class TFunction { RGB, HSL, OKLCH };

// Reads one text, which must outlive the reader because only a view of it is kept. The methods are
// const, yet Tokenize fills the mutable token array that CheckLayout and ReadFunction use
// afterwards, so one reader must not be shared between threads.
class TReader {
public:
    explicit TReader(std::string_view text) : FText(text) {}

    TColor Read() const
    {
        const std::string_view text = Trimmed(FText);
        if (text.empty())
            Fail("the text is empty");
        if (text.front() == '#')
            return ReadHex(text.substr(1));
        // Without a parenthesis the whole text is taken for a name, so a stray ')' as in "red)" is
        // reported as an unknown name.
        const size_t open = text.find('(');
        if (open == std::string_view::npos)
            return ReadName(text);
        // This finds the first ')', so a second one, as in "rgb(1 2 3))", counts as text after the
        // end and is refused below.
        const size_t close = text.find(')');
        if (close == std::string_view::npos)
            Fail("')' is missing");
        if (close < open)
            Fail("')' comes before '('");
        if (close != text.size() - 1)
            Fail("text follows ')'");
        // The earlier checks guarantee open < close, so the length close - open - 1 cannot wrap;
        // for "rgb()" it is 0.
        return ReadFunction(text.substr(0, open), text.substr(open + 1, close - open - 1));
    }

private:
    std::string_view FText;
    // Only the first FCount entries belong to the current arguments; those after them are defaults
    // and must not be read as values.
    mutable std::array<TToken, MaxTokens> FTokens{};
    mutable size_t FCount = 0;

    [[noreturn]] void Fail(const std::string& reason) const
    {
        // Quotes the text as the caller gave it, outer spaces included, while the reason names the
        // part that failed.
        throw Rtl::EConvertError(Quoted(FText) + " is not a CSS colour: " + reason);
    }

    [[noreturn]] void FailOpaque() const { Fail("alpha is not supported, the colour is opaque"); }

    TColor ReadHex(std::string_view digits) const
    {
        // The digits are checked before their number, so "#12g4" complains about the g and not
        // about alpha.
        for (char c : digits)
            if (Rtl::HexDigitValue(c) < 0)
                Fail(Quoted({&c, 1}) + " is not a hexadecimal digit");
        // Four and eight digits are the CSS forms with alpha, so they get that message instead of
        // the one about the count.
        if (digits.size() == 4 || digits.size() == 8)
            FailOpaque();
        if (digits.size() != 3 && digits.size() != 6)
            Fail("a hexadecimal colour has 3 or 6 digits, not " + std::to_string(digits.size()));
        // The width is 1 or 2 digits per channel. With 1, high and low read the same digit, which
        // doubles it: in "#f80" the 8 becomes 0x88. With 2, they read neighbours: in "#ff8000"
        // green takes digits 2 and 3, giving 0x80.
        const size_t width = digits.size() / 3;
        int channels[3];
        for (size_t i = 0; i < 3; ++i) {
            const int high = Rtl::HexDigitValue(digits[i * width]);
            const int low = Rtl::HexDigitValue(digits[i * width + width - 1]);
            channels[i] = high << 4 | low;
        }
        // Red goes into the lowest byte, so "#ff8000" becomes 0x0080FF.
        return static_cast<TColor>(channels[0] | channels[1] << 8 | channels[2] << 16);
    }

    TColor ReadName(std::string_view name) const
    {
        // CSS knows this keyword, but it means a colour with zero alpha, so it is refused by
        // reason and not as an unknown name.
        if (SameLower(name, "transparent"))
            FailOpaque();
        char lower[LongestName];
        // The length must be checked before the copy below, which would otherwise write past the
        // end of lower.
        if (name.size() > LongestName || !std::all_of(name.begin(), name.end(), IsLetter))
            Fail("no colour has that name");
        std::transform(name.begin(), name.end(), lower, Lower);
        const std::string_view key(lower, name.size());
        // lower_bound gives the first entry that is not less than the key, which need not be
        // equal: "blu" lands on "blue". Hence both the test for the end and the comparison of
        // names after it.
        const auto found = std::lower_bound(
            std::begin(NamedColors), std::end(NamedColors), key,
            [](const TNamedColor& entry, std::string_view k) { return entry.Name < k; });
        if (found == std::end(NamedColors) || found->Name != key)
            Fail("no colour has that name");
        const uint32_t rgb = found->RGB;
        // Swaps the outer bytes and leaves green in place: orange, 0xFFA500, becomes 0x00A5FF.
        return static_cast<TColor>((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
    }

    TColor ReadFunction(std::string_view name, std::string_view args) const
    {
        // CSS wants the parenthesis directly after the name, so "rgb (1 2 3)" gets this message
        // rather than being called an unknown function.
        if (!name.empty() && IsSpace(name.back()))
            Fail("no space may stand before '('");
        // Left without a value because each branch below either sets it or ends in Fail, which
        // does not return.
        TFunction function;
        if (SameLower(name, "rgb") || SameLower(name, "rgba"))
            function = TFunction::RGB;
        else if (SameLower(name, "hsl") || SameLower(name, "hsla"))
            function = TFunction::HSL;
        else if (SameLower(name, "oklch"))
            function = TFunction::OKLCH;
        else
            Fail(Quoted(name) + " is not a colour function");
        Tokenize(args);
        // Must follow Tokenize and come before the tokens are picked: it proves that three values
        // are there, at 0, 1, 2 when spaces separate them and at 0, 2, 4 when commas lie between.
        const bool commas = CheckLayout(function);
        const TToken& a = FTokens[0];
        const TToken& b = FTokens[commas ? 2 : 1];
        const TToken& c = FTokens[commas ? 4 : 2];
        switch (function) {
        case TFunction::RGB: return ReadRGB(a, b, c, commas);
        case TFunction::HSL: return ReadHSL(a, b, c, commas);
        // OKLCH needs no commas argument, since CheckLayout has already refused commas for it.
        default: return ReadOKLCH(a, b, c);
        }
    }

    // Whether the three values are separated by commas; fails for any
    // other layout.
    bool CheckLayout(TFunction function) const
    {
        const auto begin = FTokens.begin();
        const auto end = begin + static_cast<std::ptrdiff_t>(FCount);
        // Looked for before anything is counted, so that "rgb(1 2 3 / 0.5)", which has five
        // tokens, is reported as alpha and not as a wrong number of values.
        if (std::any_of(begin, end, [](const TToken& t) { return t.Kind == TKind::Slash; }))
            FailOpaque();
        const bool commas =
            std::any_of(begin, end, [](const TToken& t) { return t.Kind == TKind::Comma; });
        if (!commas) {
            if (FCount != 3)
                Fail("three values are needed, not " + std::to_string(FCount));
            return false;
        }
        if (function == TFunction::OKLCH)
            Fail("oklch() takes values separated by spaces, not commas");
        // Commas must stand at the odd positions and nowhere else. "1,,2" fails at index 2, where
        // a value is due, and "1, 2 3" fails at index 3, where a comma is due.
        for (size_t i = 0; i < FCount; ++i)
            if ((FTokens[i].Kind == TKind::Comma) != (i % 2 == 1))
                Fail("three values separated by commas are needed");
        // Seven tokens that alternate are four values, the older way to write alpha.
        if (FCount == 7)
            FailOpaque();
        // Still needed after the alternation test, which lets "1, 2" with three tokens and "1, 2,
        // 3," with six pass.
        if (FCount != 5)
            Fail("three values separated by commas are needed");
        if (std::any_of(begin, end, [](const TToken& t) { return t.Kind == TKind::None; }))
            Fail("'none' cannot stand among commas");
        return true;
    }

    void Tokenize(std::string_view args) const
    {
        // Restarts the count, so tokens of an earlier run are not taken for current ones.
        FCount = 0;
        size_t i = 0;
        while (true) {
            // Spaces produce no token and are not required between tokens: "10%20%30%" gives three
            // percentages.
            while (i < args.size() && IsSpace(args[i]))
                ++i;
            if (i == args.size())
                return;
            // Tested after the spaces are skipped and before the write: seven tokens with trailing
            // spaces fit, an eighth is refused instead of running past the array.
            if (FCount == MaxTokens)
                Fail("there are too many values");
            FTokens[FCount++] = NextToken(args, i);
        }
    }

    // The token at args[i], which is no space; i moves past it.
    TToken NextToken(std::string_view args, size_t& i) const
    {
        // Each path that returns has moved i by at least one character, which is what ends the
        // loop in Tokenize.
        const size_t start = i;
        const char c = args[i];
        if (c == ',' || c == '/') {
            ++i;
            return {c == ',' ? TKind::Comma : TKind::Slash, 0, args.substr(start, 1), {}};
        }
        // Comes before the test for words because a number may start with a sign or a point.
        if (StartsNumber(args, i))
            return NumberToken(args, i);
        if (IsLetter(c)) {
            // Takes digits and hyphens too, so that the message shows the whole word, not just its
            // leading letters.
            while (i < args.size() && (IsLetter(args[i]) || IsDigit(args[i]) || args[i] == '-'))
                ++i;
            const std::string_view word = args.substr(start, i - start);
            if (!SameLower(word, "none"))
                Fail(Quoted(word) + " is not a value");
            return {TKind::None, 0, word, {}};
        }
        Fail(Quoted({&c, 1}) + " is not expected");
    }

    static bool StartsNumber(std::string_view s, size_t i)
    {
        // A sign or a point alone is no number: "-.5" and "+3" are accepted here, "-" and "." are
        // not.
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (i < s.size() && IsDigit(s[i]))
            return true;
        return i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1]);
    }

    // A CSS number: sign, digits, a fraction, an exponent; then "%" or a
    // unit.
    TToken NumberToken(std::string_view s, size_t& i) const
    {
        const size_t start = i;
        if (s[i] == '+' || s[i] == '-')
            ++i;
        const auto digits = [&] {
            while (i < s.size() && IsDigit(s[i]))
                ++i;
        };
        digits();
        // The point belongs to the number only if a digit follows. In "1." the number ends at 1
        // and the point is then refused by NextToken.
        if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) {
            ++i;
            digits();
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            // Looks ahead with j and moves i only when a digit confirms the exponent. So "1e3" is
            // 1000, while in "1em" the e is left to start the unit "em".
            size_t j = i + 1;
            if (j < s.size() && (s[j] == '+' || s[j] == '-'))
                ++j;
            if (j < s.size() && IsDigit(s[j])) {
                i = j;
                digits();
            }
        }
        // from_chars takes no "+".
        const size_t first = s[start] == '+' ? start + 1 : start;
        double value = 0;
        const auto [end, error] = std::from_chars(s.data() + first, s.data() + i, value);
        // The scan above lets only well-formed numbers through, so a failure here is one of range,
        // as with "1e999".
        if (error != std::errc() || end != s.data() + i)
            Fail(Quoted(s.substr(start, i - start)) + " is out of range");
        if (i < s.size() && s[i] == '%') {
            ++i;
            return {TKind::Percent, value, s.substr(start, i - start), {}};
        }
        const size_t unit = i;
        // A unit must start with a letter, and only later characters may be digits or hyphens. In
        // "10-5" the number therefore ends at 10 and "-5" becomes a token of its own.
        while (i < s.size() && (IsLetter(s[i]) || (i > unit && (IsDigit(s[i]) || s[i] == '-'))))
            ++i;
        if (i == unit)
            return {TKind::Number, value, s.substr(start, i - start), {}};
        return {TKind::Dimension, value, s.substr(start, i - start), s.substr(unit, i - unit)};
    }

    [[noreturn]] void FailKind(const char* what, const TToken& t, const char* kinds) const
    {
        Fail(std::string(what) + " must be " + kinds + ", not " + Quoted(t.Text));
    }

    double Channel(const TToken& t, const char* what) const
    {
        // Values outside the range are clamped, not refused: 300 gives 255. A percentage keeps its
        // fraction, so 50% gives 127.5.
        switch (t.Kind) {
        case TKind::Number: return std::clamp(t.Value, 0.0, 255.0);
        case TKind::Percent: return std::clamp(t.Value * 255 / 100, 0.0, 255.0);
        case TKind::None: return 0;
        default: FailKind(what, t, "a number or a percentage");
        }
    }

    TColor ReadRGB(const TToken& r, const TToken& g, const TToken& b, bool commas) const
    {
        const double red = Channel(r, "red");
        const double green = Channel(g, "green");
        const double blue = Channel(b, "blue");
        // Channel has already turned away other kinds and CheckLayout has refused none among
        // commas, so this only finds numbers mixed with percentages.
        if (commas && (r.Kind != g.Kind || r.Kind != b.Kind))
            Fail("with commas the values must be all numbers or all percentages");
        return Packed(red, green, blue);
    }

    // Degrees, reduced into 0 <= hue < 360.
    double Hue(const TToken& t) const
    {
        // Stays 0 for none. Units are converted first and reduced later: 100grad gives 90 and
        // 0.5turn gives 180.
        double degrees = 0;
        if (t.Kind == TKind::Number)
            degrees = t.Value;
        else if (t.Kind == TKind::Dimension && SameLower(t.Unit, "deg"))
            degrees = t.Value;
        else if (t.Kind == TKind::Dimension && SameLower(t.Unit, "grad"))
            degrees = t.Value * 0.9;
        else if (t.Kind == TKind::Dimension && SameLower(t.Unit, "rad"))
            degrees = t.Value * 180 / std::numbers::pi;
        else if (t.Kind == TKind::Dimension && SameLower(t.Unit, "turn"))
            degrees = t.Value * 360;
        else if (t.Kind != TKind::None)
            FailKind("the hue", t, "a number or an angle (deg, grad, rad, turn)");
        // The conversion can overflow although the number itself fitted, as with "1e308turn"; fmod
        // of an infinity would yield NaN.
        if (!std::isfinite(degrees))
            Fail("the hue " + Quoted(t.Text) + " is out of range");
        // fmod keeps the sign of its first argument, hence the correction after it: -30 stays -30
        // and becomes 330, while 750 becomes 30.
        degrees = std::fmod(degrees, 360.0);
        return degrees < 0 ? degrees + 360 : degrees;
    }

    // Percent 0..100; a number counts as percent in the space form only.
    double Percent(const TToken& t, const char* what, bool commas) const
    {
        // The result stays on the scale of 0 to 100; ReadHSL divides it. With commas a bare number
        // falls through to the error.
        if (t.Kind == TKind::Percent || (!commas && t.Kind == TKind::Number))
            return std::clamp(t.Value, 0.0, 100.0);
        if (!commas && t.Kind == TKind::None)
            return 0;
        FailKind(what, t, commas ? "a percentage" : "a number or a percentage");
    }

    TColor ReadHSL(const TToken& h, const TToken& s, const TToken& l, bool commas) const
    {
        const double hue = Hue(h);
        const double saturation = Percent(s, "saturation", commas) / 100;
        const double lightness = Percent(l, "lightness", commas) / 100;
        // How far a channel can lie above or below the lightness. It shrinks to 0 towards black
        // and white, which keeps the channels between 0 and 1.
        const double a = saturation * std::min(lightness, 1 - lightness);
        // One formula serves all three channels, shifted by n around a circle of 12 steps of 30
        // degrees. For hue 120, full saturation and lightness 0.5, a is 0.5: red has k = 4 and
        // gives 0, green has k = 0 and gives 255, blue has k = 8 and gives 0.
        const auto channel = [&](double n) {
            const double k = std::fmod(n + hue / 30, 12.0);
            return 255 * (lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0})));
        };
        return Packed(channel(0), channel(8), channel(4));
    }

    TColor ReadOKLCH(const TToken& l, const TToken& c, const TToken& h) const
    {
        // Ends up as a fraction, where 1 is white: a number is taken as it is and a percentage is
        // divided by 100, so 0.6 and 60% mean the same.
        double lightness = 0;
        if (l.Kind == TKind::Number)
            lightness = l.Value;
        else if (l.Kind == TKind::Percent)
            lightness = l.Value / 100;
        else if (l.Kind != TKind::None)
            FailKind("the lightness", l, "a number or a percentage");
        // CSS sets 100% chroma at 0.4, so 50% gives 0.2.
        double chroma = 0;
        if (c.Kind == TKind::Number)
            chroma = c.Value;
        else if (c.Kind == TKind::Percent)
            chroma = c.Value * 0.4 / 100;
        else if (c.Kind != TKind::None)
            FailKind("the chroma", c, "a number or a percentage");
        // A chroma beyond any colour's only moves the clipped result to the
        // corner of the cube: keep it finite.
        return OKLCHToColor(
            {std::clamp(lightness, 0.0, 1.0), std::clamp(chroma, 0.0, 1e6), Hue(h)});
    }
};

// The value rounded to that many decimals (at most 5), trailing zeros
// dropped: 49.02, 60, 0.5. For the bounded values written here; printf
// would cost more than the rest of a conversion.
char* PutDecimals(char* out, double value, int decimals)
{
    // decimals is used as an index without a check, so it must lie between 0 and 5.
    constexpr uint64_t Scales[] = {1, 10, 100, 1000, 10000, 100000};
    const uint64_t scale = Scales[decimals];
    const double scaled = Rtl::RoundHalfEven(value * static_cast<double>(scale));
    // The sign is taken after rounding, so -0.001 with two decimals is written as 0 and not as -0.
    if (scaled < 0)
        *out++ = '-';
    const auto n = static_cast<uint64_t>(std::fabs(scaled));
    // 20 is the largest number of digits a uint64_t can have. The caller's array needs room for
    // what is written, as the end of it is not known here.
    out = std::to_chars(out, out + 20, n / scale).ptr;
    uint64_t fraction = n % scale;
    // Whole numbers end here without a point; with decimals at 0 the remainder is always 0.
    if (fraction == 0)
        return out;
    *out++ = '.';
    int digits = decimals;
    // Ends because the fraction is not 0 here. 0.5 with two decimals has the fraction 50, which
    // becomes 5 with one digit.
    for (; fraction % 10 == 0; fraction /= 10)
        --digits;
    // Filled from the right so that zeros after the point are kept: 49.02 gives n = 4902 and
    // fraction 2 with two digits, written as "02".
    for (int i = digits - 1; i >= 0; --i, fraction /= 10)
        out[i] = static_cast<char>('0' + fraction % 10);
    return out + digits;
}

// Returns the position after the text, for the next call to go on from, and writes no terminating
// zero.
char* PutText(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// A hue that rounds to 360 is written as 0.
double WrittenHue(double hue, int decimals)
{
    // The limit is half a unit of the last decimal below 360. With two decimals it is 359.995, so
    // 359.997 becomes 0 instead of being rounded to 360 by PutDecimals.
    return hue >= 360 - 0.5 * std::pow(10.0, -decimals) ? 0 : hue;
}

}  // namespace

// Throws Rtl::EConvertError for text that is not an accepted colour. The reader lives only during
// this call, so its view of the text cannot outlast it.
TColor CSSToColor(std::string_view text) { return TReader(text).Read(); }

std::string ColorToCSSRGB(TColor c)
{
    // Unsigned, so that the shifts below bring in no sign bits. Only the lower three bytes are
    // written: 0x0080FF gives "rgb(255 128 0)".
    const auto bits = static_cast<uint32_t>(c);
    char text[32];
    char* out = PutText(text, "rgb(");
    // Three characters are enough because the mask limits the number to 255.
    out = std::to_chars(out, out + 3, bits & 0xFF).ptr;
    *out++ = ' ';
    out = std::to_chars(out, out + 3, bits >> 8 & 0xFF).ptr;
    *out++ = ' ';
    out = std::to_chars(out, out + 3, bits >> 16 & 0xFF).ptr;
    *out++ = ')';
    return {text, out};
}

std::string ColorToCSSHSL(TColor c)
{
    const TRGB rgb = ColorToRGB(c);
    const double r = rgb.Red / 255, g = rgb.Green / 255, b = rgb.Blue / 255;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double lightness = (high + low) / 2;
    const double d = high - low;
    double hue = 0, saturation = 0;
    // Greys, black and white have no hue, so both values stay 0. The test also guards the
    // divisions: the smaller of lightness and 1 - lightness is 0 only for black and white.
    if (d != 0) {
        saturation = (high - lightness) / std::min(lightness, 1 - lightness);
        // The largest channel picks the third of the circle, in steps of 60 degrees. For 255, 128,
        // 0 red is largest and the hue is 0.50196 * 60, written as 30.12. When blue exceeds green
        // the quotient is negative, and the added 6 brings it back below a full turn: 255, 0, 128
        // gives 329.88.
        if (high == r)
            hue = (g - b) / d + (g < b ? 6 : 0);
        else if (high == g)
            hue = (b - r) / d + 2;
        else
            hue = (r - g) / d + 4;
        hue *= 60;
    }
    char text[48];
    // Each call starts where the last one ended, so their order is the order of the text. Values
    // are separated by spaces, a form that ReadFunction accepts.
    char* out = PutDecimals(PutText(text, "hsl("), WrittenHue(hue, 2), 2);
    out = PutDecimals(PutText(out, " "), saturation * 100, 2);
    out = PutDecimals(PutText(out, "% "), lightness * 100, 2);
    out = PutText(out, "%)");
    return {text, out};
}

std::string ColorToCSSOKLCH(TColor c)
{
    const TOKLCH lch = ColorToOKLCH(c);
    char text[64];
    // Lightness is written as a percentage, hence the factor 100, while chroma stays a plain
    // number. Chroma is small, with 0.4 counting as 100%, so it gets five decimals where the
    // others get three.
    char* out = PutDecimals(PutText(text, "oklch("), lch.Lightness * 100, 3);
    out = PutDecimals(PutText(out, "% "), lch.Chroma, 5);
    out = PutDecimals(PutText(out, " "), WrittenHue(lch.Hue, 3), 3);
    *out++ = ')';
    return {text, out};
}

}  // namespace Colors
