/*
 * Reads form description text into a tree of TObjectNode and prints such a tree back as text.
 * Reading is one forward pass of TParser: ReadObject and ReadBody call each other for nested
 * objects, while ReadProperty and ReadValue fill in the leaves, sharing the position FPos and the
 * line counter FLine. The first error throws EDescriptionError with a line number, so a caller
 * gets a whole tree or none. Printing runs through the Append functions, which add to one string
 * and pass the indent level down. The two halves must agree on quoting, #nnn codes and '+' joins,
 * so a change to one needs its match in the other.
 */
#include "platform/Description.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "rtl/Text.h"

namespace Platform {

namespace {

// Deeper trees only come from hostile text; the limit bounds the reader's
// recursion.
constexpr int MaxNesting = 64;

// Printed strings are split into pieces of at most this many bytes, and
// binary data into lines of this many bytes, so that lines stay short.
constexpr size_t StringChunk = 64;
constexpr size_t BinaryChunk = 32;

// Plain range tests answer the same in any locale and accept a negative char, for which
// std::isdigit is undefined.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsIdentifierChar(char c) { return IsLetter(c) || IsDigit(c); }

// A lone carriage return is taken as a blank, so "\r\n" ends a line like "\n".
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsPrintable(char c) { return c >= ' ' && c <= '~'; }

// Changes ASCII letters only; other bytes come back as they are.
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `keyword` is lower case.
bool IsKeyword(std::string_view word, std::string_view keyword)
{
    // The form of std::equal with both ends also compares lengths, so "en" or "ends" does not
    // match "end".
    return std::equal(word.begin(), word.end(), keyword.begin(), keyword.end(),
                      [](char a, char b) { return ToLower(a) == b; });
}

// The line of the last character, where a final line break does not open another line: "a\nb\n"
// gives 1 + 2 - 1 = 2, and empty text gives 1.
int LastLine(std::string_view text)
{
    const auto breaks = std::count(text.begin(), text.end(), '\n');
    const bool closed = text.ends_with('\n');
    return static_cast<int>(1 + breaks - (closed ? 1 : 0));
}

// Recursive descent over the text; every read checks for the end first, so
// truncated text stops with an error at the last line.
class TParser {
public:
    // Holds only a view, so the text must outlive the parser. The tree does not depend on it, as
    // names and values are copied into strings.
    explicit TParser(std::string_view text) : FText(text), FLastLine(LastLine(text)) {}

    TObjectNode ReadDescription()
    {
        SkipWhitespace();
        const int line = FLine;
        const size_t start = FPos;
        if (!IsKeyword(ReadIdentifier(), "object")) {
            // Goes back to the word just read so that the error quotes it: for "objekt" the
            // message says found 'objekt' instead of what follows it.
            FPos = start;
            Expect("'object'");
        }
        TObjectNode root = ReadObject(line, 1);
        SkipWhitespace();
        if (!AtEnd())
            Fail("unexpected text after the end of the description");
        return root;
    }

private:
    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
    int FLastLine;

    bool AtEnd() const { return FPos == FText.size(); }

    // NUL at the end: no test below accepts it, so the end is never read as
    // part of a token.
    char Peek() const { return AtEnd() ? '\0' : FText[FPos]; }

    // Does not count lines: whoever takes a '\n' must also advance FLine, as SkipWhitespace and
    // ExpectLineEnd do.
    bool Take(char c)
    {
        if (AtEnd() || FText[FPos] != c)
            return false;
        ++FPos;
        return true;
    }

    [[noreturn]] void Fail(const std::string& message) const
    {
        // Once the final line break is consumed, FLine is one past the last line, so an error at
        // the end reports FLastLine instead.
        throw EDescriptionError(AtEnd() ? FLastLine : FLine, message);
    }

    [[noreturn]] void Expect(const std::string& what) const
    {
        Fail(Rtl::Format("expected %s but found %s", what, Found()));
    }

    // Describes what stands at FPos without moving it, so a caller of Expect must leave FPos on
    // the offending character.
    std::string Found() const
    {
        if (AtEnd())
            return "the end of the text";
        const char c = FText[FPos];
        if (c == '\n')
            return "the end of the line";
        if (c == '\'')
            return "a string";
        if (IsIdentifierChar(c)) {
            size_t end = FPos;
            while (end < FText.size() && IsIdentifierChar(FText[end]))
                ++end;
            return Rtl::Format("'%s'", FText.substr(FPos, end - FPos));
        }
        if (IsPrintable(c))
            return Rtl::Format("'%s'", std::string_view(&c, 1));
        // Without the cast, a byte such as 0xE9 would show as -23 instead of 233 where char is
        // signed.
        return Rtl::Format("byte #%d", static_cast<unsigned char>(c));
    }

    void SkipBlanks()
    {
        while (IsBlank(Peek()))
            ++FPos;
    }

    void SkipWhitespace()
    {
        SkipBlanks();
        while (Take('\n')) {
            ++FLine;
            SkipBlanks();
        }
    }

    // What an error message describes, given as text or, where building it
    // costs, as a callable run only when the error happens.
    static std::string Describe(const char* text) { return text; }
    static std::string Describe(const std::string& text) { return text; }
    // The trailing return type removes this overload for arguments that cannot be called, so
    // literals and strings go to the two above.
    template <class F>
    static auto Describe(const F& lazy) -> decltype(lazy())
    {
        return lazy();
    }

    template <class What>
    void ExpectLineEnd(const What& after)
    {
        SkipBlanks();
        // The end of the text counts as a line end. Text cut off after a complete property passes
        // here, and ReadBody then reports the missing 'end'.
        if (AtEnd())
            return;
        if (!Take('\n'))
            Expect("the end of the line after " + Describe(after));
        ++FLine;
    }

    // Empty when no identifier starts here.
    std::string_view ReadIdentifier()
    {
        const size_t start = FPos;
        if (IsLetter(Peek())) {
            while (IsIdentifierChar(Peek()))
                ++FPos;
        }
        return FText.substr(start, FPos - start);
    }

    template <class What>
    std::string ReadName(const What& what)
    {
        const std::string_view name = ReadIdentifier();
        if (name.empty())
            Expect(Describe(what));
        return std::string(name);
    }

    template <class What>
    std::string ReadDottedName(const What& what)
    {
        std::string name = ReadName(what);
        // No blanks are skipped around the dot: "Font. Name" fails here, and "Font .Name" fails
        // later, where ReadProperty wants '='.
        while (Take('.')) {
            name += '.';
            name += ReadName([&] { return Rtl::Format("an identifier after '%s'", name); });
        }
        return name;
    }

    // From just after "object" to just after the matching "end".
    TObjectNode ReadObject(int line, int depth)
    {
        TObjectNode node;
        node.Line = line;
        SkipBlanks();
        node.Name = ReadName("an object name after 'object'");
        SkipBlanks();
        if (!Take(':'))
            Expect(Rtl::Format("':' after '%s'", node.Name));
        SkipBlanks();
        node.ClassName =
            ReadName([&] { return Rtl::Format("a class name for object '%s'", node.Name); });
        // The root has depth 1, so 64 levels pass and the 65th fails before ReadBody can recurse
        // further. Thrown directly rather than through Fail, to report the line where the object
        // starts.
        if (depth > MaxNesting)
            throw EDescriptionError(line, Rtl::Format("object '%s' is nested deeper than %d levels",
                                                      node.Name, MaxNesting));
        ExpectLineEnd([&] { return Rtl::Format("the class name '%s'", node.ClassName); });
        ReadBody(node, depth);
        // A parsed tree may be kept for long: it holds no spare capacity.
        node.Properties.shrink_to_fit();
        node.Children.shrink_to_fit();
        return node;
    }

    // "end" and "object" are keywords only when no '=' follows, so
    // properties may have those names too.
    void ReadBody(TObjectNode& node, int depth)
    {
        for (;;) {
            SkipWhitespace();
            if (AtEnd())
                Fail(Rtl::Format("missing 'end' of object '%s'", node.Name));
            // Kept before reading on, because a value or a child object may span lines and the
            // node records where it began.
            const int line = FLine;
            std::string name = ReadDottedName([&] {
                return Rtl::Format("a property, 'object' or 'end' in object '%s'", node.Name);
            });
            SkipBlanks();
            // The word is read before its role is known; the next character decides. "End = 5" is
            // a property, while "end" alone closes the object.
            const bool assignment = Peek() == '=';
            if (!assignment && IsKeyword(name, "end"))
                return;
            if (!assignment && IsKeyword(name, "object")) {
                node.Children.push_back(ReadObject(line, depth + 1));
                ExpectLineEnd(
                    [&] { return Rtl::Format("'end' of object '%s'", node.Children.back().Name); });
            } else {
                // Properties may also follow child objects in the text. They go to a list of their
                // own, so the order between the two kinds is not kept, and printing puts
                // properties first.
                node.Properties.push_back(ReadProperty(std::move(name), line));
            }
        }
    }

    TPropertyNode ReadProperty(std::string name, int line)
    {
        if (!Take('='))
            Expect(Rtl::Format("'=' after '%s'", name));
        SkipBlanks();
        TPropertyNode property;
        property.Value = ReadValue(name);
        ExpectLineEnd([&] { return Rtl::Format("the value of '%s'", name); });
        // Moved only now, since the error messages above still use the name.
        property.Name = std::move(name);
        property.Line = line;
        return property;
    }

    TValue ReadValue(const std::string& property)
    {
        TValue value;
        value.Line = FLine;
        // The first character alone decides the kind. The bracket cases consume their opening
        // character, so those readers start just after it, while the others still see theirs.
        const char c = Peek();
        if (c == '\'' || c == '#') {
            value.Kind = TValueKind::vkString;
            value.Text = ReadString();
        } else if (IsDigit(c) || c == '-' || c == '+') {
            // Kind stays at its default, vkInteger, here and for hexadecimal.
            value.Integer = ReadDecimal();
        } else if (c == '$') {
            value.Integer = ReadHex();
        } else if (IsLetter(c)) {
            value.Kind = TValueKind::vkIdentifier;
            value.Text = ReadDottedName("an identifier");
        } else if (Take('[')) {
            value.Kind = TValueKind::vkSet;
            value.Items = ReadSet(property);
        } else if (Take('{')) {
            value.Kind = TValueKind::vkBinary;
            value.Bytes = ReadBinary(property);
        } else if (Take('(')) {
            value.Kind = TValueKind::vkList;
            value.Items = ReadList(property);
        } else {
            Expect(Rtl::Format("a value for '%s'", property));
        }
        return value;
    }

    int64_t ReadDecimal()
    {
        const size_t start = FPos;
        const bool negative = Peek() == '-';
        if (negative || Peek() == '+')
            ++FPos;
        if (!IsDigit(Peek()))
            Expect(Rtl::Format("digits after '%s'", FText.substr(start, 1)));
        // The negative side reaches one further: 2^63 is allowed after '-', but only 2^63 - 1
        // without it.
        const uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX};
        uint64_t magnitude = 0;
        bool inRange = true;
        while (IsDigit(Peek())) {
            const auto digit = static_cast<uint64_t>(FText[FPos++] - '0');
            // Tests magnitude * 10 + digit <= limit without computing a product that could
            // overflow. For a positive number at magnitude 922337203685477580, a digit 7 gives
            // that same bound and passes; a digit 8 gives a bound one lower and fails. After a
            // failure the loop still consumes the digits, so the error quotes the whole number.
            inRange = inRange && magnitude <= (limit - digit) / 10;
            if (inRange)
                magnitude = magnitude * 10 + digit;
        }
        if (!inRange)
            Fail(Rtl::Format("'%s' is outside the integer range",
                             FText.substr(start, FPos - start)));
        // Negating as unsigned is defined even for 2^63, which becomes the lowest int64_t;
        // negating it as a signed value would overflow.
        return static_cast<int64_t>(negative ? uint64_t{0} - magnitude : magnitude);
    }

    // The digits' 64-bit pattern; a property setter narrows it later.
    int64_t ReadHex()
    {
        const size_t start = FPos;
        ++FPos;  // '$'
        uint64_t pattern = 0;
        while (Rtl::HexDigitValue(Peek()) >= 0)
            pattern = pattern << 4 | static_cast<uint64_t>(Rtl::HexDigitValue(FText[FPos++]));
        // Counts leading zeros too. With more than 16 digits the shifts above have already pushed
        // bits out, so the pattern is used only after this check.
        const size_t digits = FPos - start - 1;
        if (digits == 0)
            Expect("hexadecimal digits after '$'");
        if (digits > 16)
            Fail(Rtl::Format("'%s' has more than 16 hexadecimal digits",
                             FText.substr(start, FPos - start)));
        // Sixteen F digits give -1. The notation is not remembered: $FF prints back as 255.
        return static_cast<int64_t>(pattern);
    }

    // Adjacent quoted and #nnn pieces, joined across lines by a trailing '+'.
    std::string ReadString()
    {
        std::string text;
        for (;;) {
            ReadPieces(text);
            SkipBlanks();
            if (!Take('+'))
                return text;
            SkipWhitespace();
            // A '+' promises another piece, so a dangling one is an error rather than an empty
            // addition.
            if (Peek() != '\'' && Peek() != '#')
                Expect("a string after '+'");
        }
    }

    void ReadPieces(std::string& text)
    {
        // A blank ends the run, which is how ReadList tells 'a' 'b', two items, from 'a'#13'b',
        // one item.
        for (;;) {
            if (Take('\''))
                ReadQuoted(text);
            else if (Peek() == '#')
                text += ReadCharCode();
            else
                return;
        }
    }

    // From just after the opening quote to just after the closing one.
    void ReadQuoted(std::string& text)
    {
        for (;;) {
            if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                Fail("unterminated string");
            const char c = FText[FPos++];
            // A second quote right after the first is consumed by Take and stands for one quote
            // character, so 'it''s' reads as it's. A quote without a second one closes the string.
            if (c == '\'' && !Take('\''))
                return;
            text += c;
        }
    }

    char ReadCharCode()
    {
        const size_t start = FPos;
        ++FPos;  // '#'
        unsigned code = 0;
        // Saturates above 255 so that long digit runs cannot overflow.
        while (IsDigit(Peek()))
            code = std::min(code * 10 + static_cast<unsigned>(FText[FPos++] - '0'), 256u);
        if (FPos == start + 1)
            Expect("a character code after '#'");
        // The message quotes the digits from the text, because code is clamped: #300 arrives here
        // as 256.
        if (code > 255)
            Fail(Rtl::Format("'%s' is not a character code", FText.substr(start, FPos - start)));
        return static_cast<char>(code);
    }

    std::vector<std::string> ReadSet(const std::string& property)
    {
        const std::string where = Rtl::Format(" in the set of '%s'", property);
        std::vector<std::string> items;
        SkipWhitespace();
        if (Take(']'))
            return items;
        for (;;) {
            // Runs again after each comma, so a trailing comma, as in [a, ], is an error. Order
            // and duplicates are kept as written.
            items.push_back(ReadName("an identifier" + where));
            SkipWhitespace();
            if (Take(']'))
                return items;
            if (!Take(','))
                Expect("',' or ']'" + where);
            SkipWhitespace();
        }
    }

    std::vector<uint8_t> ReadBinary(const std::string& property)
    {
        const std::string where = Rtl::Format(" in the binary value of '%s'", property);
        std::vector<uint8_t> bytes;
        for (;;) {
            // Blanks and line breaks may stand between bytes but not inside one: "42 4D" reads as
            // two bytes, "4 2" is an error.
            SkipWhitespace();
            if (Take('}'))
                return bytes;
            const int high = Rtl::HexDigitValue(Peek());
            if (high < 0)
                Expect("hexadecimal digits or '}'" + where);
            ++FPos;
            const int low = Rtl::HexDigitValue(Peek());
            if (low < 0 && Peek() == '}')
                Fail("odd number of hexadecimal digits" + where);
            if (low < 0)
                Expect("a second hexadecimal digit" + where);
            ++FPos;
            bytes.push_back(static_cast<uint8_t>(high << 4 | low));
        }
    }

    std::vector<std::string> ReadList(const std::string& property)
    {
        std::vector<std::string> items;
        for (;;) {
            SkipWhitespace();
            if (Take(')'))
                return items;
            if (Peek() != '\'' && Peek() != '#')
                Expect(Rtl::Format("a string or ')' in the list of '%s'", property));
            items.push_back(ReadString());
        }
    }
};

void AppendIndent(std::string& out, size_t level) { out.append(2 * level, ' '); }

// Printable ASCII inside quotes, every other byte as #nnn.
void AppendPieces(std::string& out, std::string_view text)
{
    bool quoted = false;
    for (const char c : text) {
        // quoted tells whether a quote is open, and flips where printable and other bytes meet.
        // The bytes A, 13, B come out as 'A'#13'B'.
        if (IsPrintable(c) != quoted) {
            out += '\'';
            quoted = !quoted;
        }
        if (quoted) {
            out.append(c == '\'' ? 2 : 1, c);
        } else {
            out += '#';
            // The cast keeps the code in 0 to 255, the range ReadCharCode accepts.
            out += Rtl::IntToStr(static_cast<unsigned char>(c));
        }
    }
    if (quoted)
        out += '\'';
}

// Continuation lines are indented to `level`.
void AppendString(std::string& out, std::string_view text, size_t level)
{
    // The loop below would write nothing for empty text, and the reader would then miss a value
    // after '='.
    if (text.empty()) {
        out += "''";
        return;
    }
    // Counts bytes of the value, not of the output: 130 bytes make pieces of 64, 64 and 2. Each
    // piece closes its own quote, and a multibyte character may be split, since its bytes are
    // written as separate codes and joined again on reading.
    for (size_t start = 0; start < text.size(); start += StringChunk) {
        if (start > 0) {
            out += " +\n";
            AppendIndent(out, level);
        }
        AppendPieces(out, text.substr(start, StringChunk));
    }
}

void AppendSet(std::string& out, const std::vector<std::string>& items)
{
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        // Written without quoting, so an item must be an identifier for the reader to accept it.
        out += items[i];
    }
    out += ']';
}

void AppendBinary(std::string& out, const std::vector<uint8_t>& bytes, size_t level)
{
    out += '{';
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Also true for the first byte, so data starts on a line of its own, while an empty value
        // prints as {}.
        if (i % BinaryChunk == 0) {
            out += '\n';
            AppendIndent(out, level);
        }
        out += "0123456789ABCDEF"[bytes[i] >> 4];
        out += "0123456789ABCDEF"[bytes[i] & 0xF];
    }
    out += '}';
}

void AppendList(std::string& out, const std::vector<std::string>& items, size_t level)
{
    out += '(';
    for (const std::string& item : items) {
        out += '\n';
        AppendIndent(out, level);
        // One level deeper than the item, so the continuation of a long string stands apart from
        // the next item.
        AppendString(out, item, level + 1);
    }
    out += ')';
}

// `level` is that of the property; continuation lines go one deeper.
void AppendValue(std::string& out, const TValue& value, size_t level)
{
    switch (value.Kind) {
    case TValueKind::vkInteger: out += Rtl::IntToStr(value.Integer); break;
    case TValueKind::vkString: AppendString(out, value.Text, level + 1); break;
    case TValueKind::vkIdentifier: out += value.Text; break;
    case TValueKind::vkSet: AppendSet(out, value.Items); break;
    case TValueKind::vkBinary: AppendBinary(out, value.Bytes, level + 1); break;
    case TValueKind::vkList: AppendList(out, value.Items, level + 1); break;
    }
}

void AppendObject(std::string& out, const TObjectNode& node, size_t level)
{
    AppendIndent(out, level);
    out += "object " + node.Name + ": " + node.ClassName + "\n";
    for (const TPropertyNode& property : node.Properties) {
        AppendIndent(out, level + 1);
        out += property.Name + " = ";
        AppendValue(out, property.Value, level + 1);
        out += '\n';
    }
    // Children follow at one level deeper, each closing with its own "end" line before the
    // parent's.
    for (const TObjectNode& child : node.Children)
        AppendObject(out, child, level + 1);
    AppendIndent(out, level);
    out += "end\n";
}

}  // namespace

EDescriptionError::EDescriptionError(int line, const std::string& message)
    : Rtl::Exception(Rtl::Format("Line %d: %s", line, message)), FLine(line)
{
}

// Only the field the kind uses counts, so a value printed and read back
// equals the original whatever its other fields hold.
bool TValue::operator==(const TValue& other) const
{
    // Values of different kinds are never equal, even when both hold the same text, as the string
    // 'True' and the identifier True do.
    if (Kind != other.Kind)
        return false;
    switch (Kind) {
    case TValueKind::vkInteger: return Integer == other.Integer;
    case TValueKind::vkString:
    case TValueKind::vkIdentifier: return Text == other.Text;
    case TValueKind::vkSet:
    case TValueKind::vkList: return Items == other.Items;
    case TValueKind::vkBinary: return Bytes == other.Bytes;
    }
    // Reached only if Kind holds a value outside the enumeration.
    return false;
}

bool TObjectNode::operator==(const TObjectNode& other) const
{
    // Line is left out, as printing can move an object to another line. Names compare with case,
    // and the order of properties and children counts.
    return Name == other.Name && ClassName == other.ClassName && Properties == other.Properties &&
           Children == other.Children;
}

TObjectNode ParseDescription(std::string_view text) { return TParser(text).ReadDescription(); }

std::string PrintDescription(const TObjectNode& root)
{
    std::string out;
    AppendObject(out, root, 0);
    return out;
}

}  // namespace Platform
