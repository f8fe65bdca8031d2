#include "colors/PaletteFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace Colors {

namespace {

constexpr std::string_view Header = "GIMP Palette";
constexpr std::string_view NameKey = "Name:";
constexpr std::string_view ColumnsKey = "Columns:";
constexpr const char* ChannelNames[] = {"red", "green", "blue"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A name as both directions keep it: one line, no control characters, no
// blanks at the ends.
std::string CleanName(std::string_view text)
{
    std::string name(text);
    std::replace_if(name.begin(), name.end(), IsControl, ' ');
    return std::string(TrimBlanks(name));
}

std::string LineMessage(int line, const std::string& message)
{
    return "Line " + std::to_string(line) + ": " + message;
}

// Splits the text into lines without their LF or CRLF ends.
class TLines {
public:
    explicit TLines(std::string_view text) : FRest(text) {}
    bool Next(std::string_view& line)
    {
        if (FDone)
            return false;
        const size_t end = FRest.find('\n');
        line = FRest.substr(0, end);
        if (end == std::string_view::npos)
            FDone = true;
        else
            FRest.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++FNumber;
        return true;
    }
    int Number() const { return FNumber; }

private:
    std::string_view FRest;
    bool FDone = false;
    int FNumber = 0;
};

int ParseColumns(std::string_view text, int line)
{
    text = TrimBlanks(text);
    int value = MaxPaletteColumns + 1;
    if (!text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), IsDigit)) {
        value = 0;
        for (const char c : text)
            value = value * 10 + (c - '0');
    }
    if (value > MaxPaletteColumns)
        throw EPaletteError(
            line, "Columns must be a whole number from 0 to " + std::to_string(MaxPaletteColumns));
    return value;
}

// One "R G B name" line, already known not to be blank or a comment.
TNamedColor ParseColor(std::string_view text, int line)
{
    size_t pos = 0;
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        const std::string channel = ChannelNames[i];
        if (pos == text.size())
            throw EPaletteError(line, "the colour has no " + channel + " value");
        if (!IsDigit(text[pos]))
            throw EPaletteError(line, i == 0 ? "expected a colour: red, green and blue from 0 "
                                               "to 255, and a name"
                                             : "the " + channel + " value is not a whole number");
        int value = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos)
            value = std::min(value * 10 + (text[pos] - '0'), 1000);
        if (pos < text.size() && !IsBlank(text[pos]))
            throw EPaletteError(line, "the " + channel + " value is not a whole number");
        if (value > 255)
            throw EPaletteError(line, "the " + channel + " value is out of range 0..255");
        channels[i] = value;
    }
    const TColor color = channels[0] | channels[1] << 8 | channels[2] << 16;
    return {color, CleanName(text.substr(pos))};
}

}  // namespace

EPaletteError::EPaletteError(int line, const std::string& message)
    : Rtl::Exception(LineMessage(line, message)), FLine(line)
{
}

TColorPalette ParsePalette(std::string_view text)
{
    TLines lines(text);
    std::string_view line;
    lines.Next(line);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    if (line != Header)
        throw EPaletteError(1, "not a GIMP palette: the first line must be \"GIMP Palette\"");
    TColorPalette palette;
    while (lines.Next(line)) {
        const std::string_view content = TrimBlanks(line);
        if (content.empty() || content.front() == '#')
            continue;
        const bool header = palette.Entries.empty();
        if (header && line.starts_with(NameKey)) {
            palette.Name = CleanName(line.substr(NameKey.size()));
        } else if (header && line.starts_with(ColumnsKey)) {
            palette.Columns = ParseColumns(line.substr(ColumnsKey.size()), lines.Number());
        } else {
            palette.Entries.push_back(ParseColor(line, lines.Number()));
        }
    }
    return palette;
}

std::string PrintPalette(const TColorPalette& palette)
{
    std::string text(Header);
    text += "\nName: " + CleanName(palette.Name) + "\nColumns: ";
    text += std::to_string(std::clamp(palette.Columns, 0, MaxPaletteColumns)) + "\n#\n";
    for (const TNamedColor& entry : palette.Entries) {
        char channels[16];
        std::snprintf(channels, sizeof channels, "%3d %3d %3d", entry.Color & 0xFF,
                      entry.Color >> 8 & 0xFF, entry.Color >> 16 & 0xFF);
        text += channels;
        const std::string name = CleanName(entry.Name);
        if (!name.empty())
            text += "\t" + name;
        text += "\n";
    }
    return text;
}

}  // namespace Colors
