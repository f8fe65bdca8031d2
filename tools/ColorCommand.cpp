#include "ColorCommand.h"

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

#include "colors/Colors.h"

namespace VantixColor {

namespace {

constexpr const char* Usage =
    "usage: vantix-color RRGGBB | '#RRGGBB'\n"
    "       vantix-color --rgb R G B       (0..255 each)\n"
    "       vantix-color --hsb H S B       (hue 0..360, percent 0..100)\n"
    "       vantix-color --cmyk C M Y K    (percent 0..100 each)\n"
    "Prints the colour in every model, one line each.\n";

// Bad input: the message is shown as it stands.
struct TInputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double ParseNumber(const std::string& text, const char* name, double low, double high)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end)
        throw TInputError(std::string(name) + " must be a number, not '" + text + "'");
    if (!(value >= low && value <= high))
        throw TInputError(std::string(name) + " must lie in " + std::to_string(int(low)) + ".." +
                          std::to_string(int(high)) + ", not " + text);
    return value;
}

Colors::TColor ParseText(const std::string& text)
{
    const size_t digits = text.size() - (text.starts_with('#') ? 1 : 0);
    if (digits != 6)
        throw TInputError("a colour is six hexadecimal digits RRGGBB, with or without '#', not '" +
                          text + "'");
    return Colors::HTMLToColor(text);
}

struct TChannel {
    const char* Name;
    double Low, High;
};

// Reads the values after a model's option, one per channel.
std::vector<double> ParseValues(const std::vector<std::string>& args,
                                std::initializer_list<TChannel> channels)
{
    if (args.size() != channels.size() + 1)
        throw std::invalid_argument(args[0] + " takes " + std::to_string(channels.size()) +
                                    " values");
    std::vector<double> values;
    size_t i = 1;
    for (const TChannel& channel : channels)
        values.push_back(ParseNumber(args[i++], channel.Name, channel.Low, channel.High));
    return values;
}

Colors::TColor ParseColor(const std::vector<std::string>& args)
{
    const std::string& first = args[0];
    if (first == "--rgb") {
        const auto v = ParseValues(args, {{"red", 0, 255}, {"green", 0, 255}, {"blue", 0, 255}});
        return Colors::RGBToColor(Colors::MakeRGB(v[0], v[1], v[2]));
    }
    if (first == "--hsb") {
        const auto v =
            ParseValues(args, {{"hue", 0, 360}, {"saturation", 0, 100}, {"brightness", 0, 100}});
        return Colors::HSBToColor(Colors::MakeHSB(v[0], v[1], v[2]));
    }
    if (first == "--cmyk") {
        const auto v = ParseValues(
            args, {{"cyan", 0, 100}, {"magenta", 0, 100}, {"yellow", 0, 100}, {"black", 0, 100}});
        return Colors::CMYKToColor(Colors::MakeCMYK(v[0], v[1], v[2], v[3]));
    }
    if (args.size() != 1 || (first.starts_with("-") && first.size() > 1))
        throw std::invalid_argument("unknown arguments");
    return ParseText(first);
}

// A real with at most two decimals, trailing zeros dropped: 78.43, 75, 0.5.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string List(std::initializer_list<double> values)
{
    std::string line;
    for (double v : values)
        line += (line.empty() ? "" : ", ") + Number(v);
    return line;
}

void Print(Colors::TColor color, std::ostream& out)
{
    const Colors::TRGB rgb = Colors::ColorToRGB(color);
    const Colors::THSB hsb = Colors::ColorToHSB(color);
    const Colors::TCMY cmy = Colors::ColorToCMY(color);
    const Colors::TCMYK cmyk = Colors::ColorToCMYK(color);
    char value[16];
    std::snprintf(value, sizeof value, "$%08X", static_cast<unsigned>(color));
    out << "HTML    " << Colors::ColorToHTML(color) << '\n'
        << "TColor  " << value << '\n'
        << "RGB     " << List({rgb.Red, rgb.Green, rgb.Blue}) << '\n'
        << "HSB     " << List({hsb.Hue, hsb.Saturation, hsb.Brightness}) << '\n'
        << "CMY     " << List({cmy.Cyan, cmy.Magenta, cmy.Yellow}) << '\n'
        << "CMYK    " << List({cmyk.Cyan, cmyk.Magenta, cmyk.Yellow, cmyk.Black}) << '\n';
    if (Colors::RGBGray(rgb))
        out << "Gray    " << Number(rgb.Red) << '\n';
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        out << Usage;
        return 0;
    }
    try {
        if (args.empty())
            throw std::invalid_argument("no colour given");
        Print(ParseColor(args), out);
        return 0;
    } catch (const std::invalid_argument& e) {
        err << "vantix-color: " << e.what() << '\n' << Usage;
        return 2;
    } catch (const std::exception& e) {  // TInputError or the unit's EConvertError
        err << "vantix-color: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace VantixColor
