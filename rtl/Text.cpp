/*
 * Converts between integers and text and fills in format strings, raising EConvertError for input
 * it cannot take. FormatArgs copies plain text and passes a directive through ParseDirective to
 * AppendArg, which picks the digits or text and ends in AppendField. Number output shares TDigits,
 * whose views point into the object and must not outlive it. The two integer parsers return false
 * on failure, and StrToInt turns that into an error quoting the full text.
 */
#include "rtl/Text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "rtl/Exception.h"

namespace Rtl {

namespace {

// Larger widths and precisions are certainly mistakes; refusing them keeps a
// bad format string from allocating without bound.
constexpr size_t MaxFieldSize = 4096;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void RaiseNotInteger(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void RaiseBadFormat(std::string_view format)
{
    throw EConvertError("Format '" + std::string(format) +
                        "' invalid or incompatible with argument");
}

// Stops as soon as the magnitude leaves the 32-bit range, so arbitrarily long
// digit strings cannot overflow the accumulator.
bool ParseDecimal(std::string_view text, int32_t& value)
{
    // A sign alone leaves nothing to read and is refused below; a second sign fails the digit
    // test.
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    int64_t magnitude = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // One more than INT32_MAX passes here because -2147483648 needs it; a positive 2147483648
        // is refused once the sign has been applied.
        if (magnitude > int64_t{INT32_MAX} + 1)
            return false;
    }
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX)
        return false;
    value = static_cast<int32_t>(result);
    return true;
}

// Leading zeros leave the pattern at zero, so only significant digits count
// toward the 32-bit limit.
bool ParseHex(std::string_view digits, int32_t& value)
{
    if (digits.empty())
        return false;
    uint32_t pattern = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        // A pattern above 0x0FFFFFFF already uses its top four bits, and another shift would push
        // them out: $12345678 is taken, but a ninth digit after it is refused.
        if (digit < 0 || pattern > 0x0FFFFFFFu)
            return false;
        pattern = pattern << 4 | static_cast<uint32_t>(digit);
    }
    value = static_cast<int32_t>(pattern);
    return true;
}

// Digits of an unsigned value, built right to left in a fixed buffer so that
// formatting a number needs no allocation of its own.
class TDigits {
public:
    // The base must lie between 10 and 16: a smaller one can need more than 20 digits, a larger
    // one runs past the sixteen digit characters.
    TDigits(uint64_t value, unsigned base)
    {
        // Runs at least once, so zero gives "0" and not an empty view.
        do {
            FBuffer[--FFirst] = "0123456789ABCDEF"[value % base];
            value /= base;
        } while (value != 0);
    }

    std::string_view View() const { return {FBuffer.data() + FFirst, FBuffer.size() - FFirst}; }

private:
    std::array<char, 20> FBuffer;  // 20 = decimal digits of UINT64_MAX
    size_t FFirst = FBuffer.size();
};

uint64_t Magnitude(int64_t value)
{
    // Negating INT64_MIN as a signed value would overflow; subtracting its bits from zero in
    // unsigned arithmetic gives 2^63.
    const auto bits = static_cast<uint64_t>(value);
    return value < 0 ? uint64_t{0} - bits : bits;
}

// Negative values that fit in 32 bits print as 32-bit words, so "%x" of -1
// gives FFFFFFFF like IntToHex does.
uint64_t HexPattern(int64_t value)
{
    // Below INT32_MIN the full 64 bits are kept: -2147483649 gives FFFFFFFF7FFFFFFF.
    if (value < 0 && value >= INT32_MIN)
        return static_cast<uint32_t>(value);
    return static_cast<uint64_t>(value);
}

struct TDirective {
    bool LeftJustify = false;
    size_t Width = 0;
    // Unset differs from zero: "%s" writes the whole text, "%.s" none of it.
    std::optional<size_t> Precision;
    char Kind = 0;
};

// Leaves pos at the first character that is no digit; no digits at all count as 0. Testing the
// limit after each digit keeps the count from overflowing.
size_t ParseCount(std::string_view format, size_t& pos)
{
    size_t count = 0;
    for (; pos < format.size() && IsDigit(format[pos]); ++pos) {
        count = count * 10 + static_cast<size_t>(format[pos] - '0');
        if (count > MaxFieldSize)
            RaiseBadFormat(format);
    }
    return count;
}

// Reads [-][width][.precision]letter starting just after the '%'.
TDirective ParseDirective(std::string_view format, size_t& pos)
{
    TDirective directive;
    if (pos < format.size() && format[pos] == '-') {
        directive.LeftJustify = true;
        ++pos;
    }
    // A leading 0 is merely part of the width, so "%05d" pads with blanks, not zeros.
    directive.Width = ParseCount(format, pos);
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        directive.Precision = ParseCount(format, pos);
    }
    if (pos == format.size())
        RaiseBadFormat(format);
    const char kind = format[pos++];
    if (kind != 'd' && kind != 'x' && kind != 's')
        RaiseBadFormat(format);
    directive.Kind = kind;
    return directive;
}

// Appends sign, zeros and body as one field, blank-padded to the width.
void AppendField(std::string& out, const TDirective& directive, std::string_view sign, size_t zeros,
                 std::string_view body)
{
    const size_t length = sign.size() + zeros + body.size();
    const size_t width = directive.Width;
    // The width is a minimum: a longer field is written whole, and the comparison keeps the
    // unsigned subtraction from wrapping.
    const size_t blanks = width > length ? width - length : 0;
    if (!directive.LeftJustify)
        out.append(blanks, ' ');
    out.append(sign);
    out.append(zeros, '0');
    out.append(body);
    if (directive.LeftJustify)
        out.append(blanks, ' ');
}

void AppendNumber(std::string& out, const TDirective& directive, std::string_view sign,
                  std::string_view digits)
{
    // The sign does not count toward the precision: "%6.3d" of -7 adds two zeros for a length of
    // 4, then two blanks before -007. A precision of 0 still writes the digit of a zero value.
    const size_t precision = directive.Precision.value_or(0);
    const size_t count = digits.size();
    const size_t zeros = precision > count ? precision - count : 0;
    AppendField(out, directive, sign, zeros, digits);
}

void AppendArg(std::string& out, const TDirective& directive, const TFormatArg& arg,
               std::string_view format)
{
    if (directive.Kind == 's') {
        const auto* text = std::get_if<std::string_view>(&arg);
        if (text == nullptr)
            RaiseBadFormat(format);
        const size_t most = directive.Precision.value_or(text->size());
        AppendField(out, directive, {}, 0, text->substr(0, most));
        return;
    }
    const auto* value = std::get_if<int64_t>(&arg);
    if (value == nullptr)
        RaiseBadFormat(format);
    if (directive.Kind == 'd') {
        const TDigits digits(Magnitude(*value), 10);
        AppendNumber(out, directive, *value < 0 ? "-" : "", digits.View());
    } else {
        const TDigits digits(HexPattern(*value), 16);
        AppendNumber(out, directive, {}, digits.View());
    }
}

}  // namespace

int32_t StrToInt(std::string_view text)
{
    int32_t value = 0;
    // The '$' must come first and takes no sign: "-$1" goes to ParseDecimal, "$-1" to ParseHex,
    // and both are refused.
    const bool valid =
        text.starts_with('$') ? ParseHex(text.substr(1), value) : ParseDecimal(text, value);
    if (!valid)
        RaiseNotInteger(text);
    return value;
}

int HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool SameText(std::string_view a, std::string_view b)
{
    // A name is mostly looked up as it is spelt: equal bytes answer at once.
    if (a == b)
        return true;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // With both ends passed, texts of different lengths compare unequal instead of being read past
    // the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

std::string IntToStr(int64_t value)
{
    const TDigits digits(Magnitude(value), 10);
    std::string result(value < 0 ? "-" : "");
    result.append(digits.View());
    return result;
}

std::string IntToHex(int32_t value, int digits)
{
    if (digits > static_cast<int>(MaxFieldSize))
        throw EConvertError("IntToHex width " + IntToStr(digits) + " exceeds " +
                            IntToStr(static_cast<int64_t>(MaxFieldSize)));
    // Going through uint32_t keeps -1 at eight digits; widening it straight to 64 bits would give
    // sixteen.
    const TDigits hex(static_cast<uint32_t>(value), 16);
    const std::string_view text = hex.View();
    const size_t width = digits > 0 ? static_cast<size_t>(digits) : 0;
    // Starts as all zeros and overwrites the tail: 255 with 4 digits goes from 0000 to 00FF. Zero
    // or negative digits ask for no padding.
    std::string result(std::max(width, text.size()), '0');
    result.replace(result.size() - text.size(), text.size(), text);
    return result;
}

std::string FormatArgs(std::string_view format, std::initializer_list<TFormatArg> args)
{
    std::string out;
    out.reserve(format.size());
    auto arg = args.begin();
    size_t pos = 0;
    while (pos < format.size()) {
        const size_t percent = format.find('%', pos);
        // When no '%' is left the length is huge, and substr cuts it to the rest of the text.
        out.append(format.substr(pos, percent - pos));
        if (percent == std::string_view::npos)
            break;
        pos = percent + 1;
        // Only an immediate "%%" is a literal percent sign.
        if (pos < format.size() && format[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        const TDirective directive = ParseDirective(format, pos);
        if (arg == args.end())
            RaiseBadFormat(format);
        // Arguments are taken in order, one per directive; "%%" takes none, and arguments left
        // over are ignored.
        AppendArg(out, directive, *arg++, format);
    }
    return out;
}

}  // namespace Rtl
