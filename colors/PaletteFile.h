#pragma once

// Colour palettes as text in the GIMP palette format (.gpl), which GIMP,
// Inkscape and Krita read and write:
//
//   GIMP Palette
//   Name: Warm
//   Columns: 16
//   # a comment
//   255 128   0	Orange
//
// Reading is liberal in the body and strict in the header: the first line
// must be "GIMP Palette" (trailing blanks allowed); "Name:" and "Columns:"
// lines may follow in any order before the first colour; blank lines and
// lines starting with '#' are skipped anywhere; a colour line is three
// decimal channels 0..255 separated by spaces or tabs and an optional name.
// Line ends may be LF or CRLF.

#include <string>
#include <string_view>
#include <vector>

#include "colors/Colors.h"
#include "rtl/Exception.h"

namespace Colors {

struct TNamedColor {
    TColor Color;  // read as an explicit colour: the flag byte is 0
    std::string Name;
    friend bool operator==(const TNamedColor&, const TNamedColor&) = default;
};

struct TColorPalette {
    std::string Name;
    int Columns = 0;  // 0..256; 0 leaves the layout to the reader
    std::vector<TNamedColor> Entries;
    friend bool operator==(const TColorPalette&, const TColorPalette&) = default;
};

inline constexpr int MaxPaletteColumns = 256;

// Palette text that is not well formed. The message starts with
// "Line <n>: ".
class VANTIX_API EPaletteError : public Rtl::Exception {
public:
    EPaletteError(int line, const std::string& message);
    int Line() const { return FLine; }

private:
    int FLine;
};

// Raises EPaletteError naming the first bad line. Names keep no control
// characters (they read as spaces) and no blanks at their ends.
VANTIX_API TColorPalette ParsePalette(std::string_view text);

// The palette as text that ParsePalette reads back to an equal palette.
// Names are cleaned as ParsePalette cleans them, Columns is held to 0..256
// and the flag byte of each colour is dropped.
VANTIX_API std::string PrintPalette(const TColorPalette& palette);

}  // namespace Colors
