#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "rtl/Export.h"

namespace Rtl {

// Decimal text with an optional sign, or "$" followed by up to eight
// hexadecimal digits (either case; "$FFFFFFFF" is -1). No blanks, no other
// prefix. Raises EConvertError quoting the text for anything else, the empty
// text and values outside the 32-bit range.
VANTIX_API int32_t StrToInt(std::string_view text);

// The value of a hexadecimal digit of either case, -1 for any other
// character; independent of the locale, unlike std::isxdigit.
VANTIX_API int HexDigitValue(char c);

// Whether two texts are equal ignoring the case of ASCII letters.
VANTIX_API bool SameText(std::string_view a, std::string_view b);

// Decimal text, with a minus sign for negative values.
VANTIX_API std::string IntToStr(int64_t value);

// Upper-case hexadecimal without prefix, zero-padded to at least `digits`
// digits. A negative value is written as its 32-bit two's complement. Raises
// EConvertError for more than 4096 digits, the widest field Format takes.
VANTIX_API std::string IntToHex(int32_t value, int digits);

// One argument of Format: an integer or a text.
using TFormatArg = std::variant<int64_t, std::string_view>;

// printf-like formatting with the directives %d (decimal), %x (upper-case
// hexadecimal), %s (text) and %%. Each directive takes
// [-][width][.precision]: "-" left-justifies within width; the precision is
// the least number of digits for %d and %x and the most characters for %s.
// So "%2.2x" writes a byte as exactly two upper-case digits. Raises
// EConvertError for an unknown directive, a missing argument or an argument
// of the wrong kind.
VANTIX_API std::string FormatArgs(std::string_view format, std::initializer_list<TFormatArg> args);

template <typename T>
TFormatArg ToFormatArg(const T& value)
{
    if constexpr (std::is_integral_v<T>)
        return static_cast<int64_t>(value);
    else
        return std::string_view(value);
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... args)
{
    return FormatArgs(format, {ToFormatArg(args)...});
}

}  // namespace Rtl
