/*
 * Turns command-line arguments into a colour and prints it in several notations, or prints the
 * contrast of two colours or one colour as seen with each deficiency. Run catches every refusal
 * and maps it to an exit code; Dispatch picks the mode, the parsing functions build TColor values,
 * and the printing functions write them. Parsing is complete before the first output, so a refused
 * argument leaves the output stream untouched. The type of the exception decides the code:
 * std::invalid_argument for a wrong call gives 2, other standard exceptions give 1.
 */
#include "ColorCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

#include "colors/ColorText.h"
#include "colors/Colors.h"
#include "colors/Contrast.h"
#include "colors/Perceptual.h"
#include "colors/Vision.h"
#include "rtl/Text.h"

namespace VantixColor {

namespace {

constexpr const char* Usage =
    "usage: vantix-color COLOUR          (RRGGBB or any CSS form: '#f80', 'rgb(255 128 0)',\n"
    "                                     'hsl(30 100% 50%)', 'oklch(73.2% 0.186 53)', orange)\n"
    "       vantix-color --rgb R G B       (0..255 each)\n"
    "       vantix-color --hsb H S B       (hue 0..360, percent 0..100)\n"
    "       vantix-color --cmyk C M Y K    (percent 0..100 each)\n"
    "       vantix-color --contrast TEXT BACKGROUND\n"
    "       vantix-color --cvd COLOUR\n"
    "Prints the colour in every model, one line each; --contrast the WCAG ratio\n"
    "with its AA and AAA grades and the APCA Lc of the text on the background;\n"
    "--cvd the colour as seen with each colour-vision deficiency.\n";

// Bad input: the message is shown as it stands.
struct TInputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads one number within inclusive bounds. std::from_chars does not depend on the locale and
// accepts neither leading spaces nor a plus sign, so " 5" and "+5" are refused.
double ParseNumber(const std::string& text, const char* name, double low, double high)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so for "12a" it succeeds with 12,
    // and only the end position reveals the rest.
    if (text.empty() || error != std::errc() || last != end)
        throw TInputError(std::string(name) + " must be a number, not '" + text + "'");
    // The condition is negated as a whole because every comparison with NaN is false; testing for
    // below or above the bounds would let NaN through.
    if (!(value >= low && value <= high))
        throw TInputError(std::string(name) + " must lie in " + std::to_string(int(low)) + ".." +
                          std::to_string(int(high)) + ", not " + text);
    return value;
}

// Six bare hexadecimal digits as before, or any form CSS writes.
Colors::TColor ParseText(const std::string& text)
{
    // The length alone is not enough: "orange" has six letters too, but its "o" is no hexadecimal
    // digit, so it goes on to the CSS parser. So does "12345G", which therefore gets the CSS
    // message.
    const bool bareHex = text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
                             return Rtl::HexDigitValue(c) >= 0;
                         });
    return bareHex ? Colors::HTMLToColor(text) : Colors::CSSToColor(text);
}

// One value expected after an option: the name used in error messages and the inclusive bounds.
struct TChannel {
    const char* Name;
    double Low, High;
};

// Reads the values after a model's option, one per channel.
std::vector<double> ParseValues(const std::vector<std::string>& args,
                                std::initializer_list<TChannel> channels)
{
    // The option itself is args[0], hence the one extra. Checking the count first keeps the
    // indexing below within the vector and reports a missing value as a wrong call, before any
    // number is judged.
    if (args.size() != channels.size() + 1)
        throw std::invalid_argument(args[0] + " takes " + std::to_string(channels.size()) +
                                    " values");
    std::vector<double> values;
    size_t i = 1;
    for (const TChannel& channel : channels)
        values.push_back(ParseNumber(args[i++], channel.Name, channel.Low, channel.High));
    return values;
}

// Needs at least one argument, which Run ensures. The values may be fractional; the conversion to
// TColor brings them to 8-bit channels.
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
    // Reached by unknown options and by surplus arguments, such as two colours without an option.
    // A lone "-" passes and is left to the colour parser to judge.
    if (args.size() != 1 || (first.starts_with("-") && first.size() > 1))
        throw std::invalid_argument("unknown arguments");
    return ParseText(first);
}

// A real with at most `decimals` decimals, trailing zeros dropped: 78.43,
// 75, 0.5.
std::string Number(double value, int decimals = 2)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // Relies on a decimal point being in the text, so decimals must be at least 1; without one,
    // 100 would shrink to 1. 75.00 becomes "75." here and loses the point next.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.001 is formatted as -0.00 and would otherwise show as -0.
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
    const Colors::TOKLCH oklch = Colors::ColorToOKLCH(color);
    const Colors::TLab lab = Colors::ColorToLab(color);
    char value[16];
    // A dollar sign and eight digits with the closing zero take 10 of the 16 bytes.
    std::snprintf(value, sizeof value, "$%08X", static_cast<unsigned>(color));
    out << "HTML    " << Colors::ColorToHTML(color) << '\n'
        << "TColor  " << value << '\n'
        << "RGB     " << List({rgb.Red, rgb.Green, rgb.Blue}) << '\n'
        << "HSB     " << List({hsb.Hue, hsb.Saturation, hsb.Brightness}) << '\n'
        << "CMY     " << List({cmy.Cyan, cmy.Magenta, cmy.Yellow}) << '\n'
        << "CMYK    " << List({cmyk.Cyan, cmyk.Magenta, cmyk.Yellow, cmyk.Black}) << '\n'
        << "OKLCH   " << Number(oklch.Lightness * 100) << "%, " << Number(oklch.Chroma, 4) << ", "
        << Number(oklch.Hue) << '\n'
        << "Lab     " << List({lab.Lightness, lab.A, lab.B}) << '\n';
    // The channels are equal here, so red can stand for all three.
    if (Colors::RGBGray(rgb))
        out << "Gray    " << Number(rgb.Red) << '\n';
}

// The ratio cut, not rounded, to two decimals: a ratio shown as 4.50 passes.
std::string Ratio(double ratio) { return Number(std::floor(ratio * 100) / 100) + ":1"; }

std::string Grade(bool normal, bool large)
{
    return std::string("normal text ") + (normal ? "pass" : "fail") + ", large text " +
           (large ? "pass" : "fail");
}

// The grades come from the full ratio and not from the cut text. The order of the colours matters
// for the APCA value, whose sign tells dark text on light from light on dark.
void PrintContrast(Colors::TColor text, Colors::TColor background, std::ostream& out)
{
    const double ratio = Colors::ContrastRatio(text, background);
    const Colors::TContrastGrade grade = Colors::GetContrastGrade(ratio);
    out << "Text        " << Colors::ColorToHTML(text) << '\n'
        << "Background  " << Colors::ColorToHTML(background) << '\n'
        << "Contrast    " << Ratio(ratio) << '\n'
        << "AA          " << Grade(grade.AA, grade.LargeAA) << '\n'
        << "AAA         " << Grade(grade.AAA, grade.LargeAAA) << '\n'
        << "APCA Lc     " << Number(Colors::APCAContrast(text, background), 1) << '\n';
}

void PrintVisions(Colors::TColor color, std::ostream& out)
{
    for (Colors::TDeficiency d : Colors::Deficiencies) {
        const std::string name = Colors::DeficiencyName(d);
        // Pads names to a column of 15. A longer name would make the unsigned difference wrap to a
        // huge length, so the column has to grow with the names.
        out << name << std::string(15 - name.size(), ' ')
            << Colors::ColorToHTML(Colors::SimulateColor(color, d)) << '\n';
    }
}

// The colour texts after an option, exactly `count` of them.
std::vector<Colors::TColor> ParseTexts(const std::vector<std::string>& args, size_t count)
{
    // A wrong count is reported before any text is parsed, so a single bad colour after --contrast
    // gives the count message and code 2.
    if (args.size() != count + 1)
        throw std::invalid_argument(args[0] + " takes " + std::to_string(count) +
                                    (count == 1 ? " colour" : " colours"));
    std::vector<Colors::TColor> colors;
    for (size_t i = 1; i < args.size(); ++i)
        colors.push_back(ParseText(args[i]));
    return colors;
}

// Requires a non-empty args. Anything that is not one of the two options here goes to ParseColor,
// which also refuses unknown options.
void Dispatch(const std::vector<std::string>& args, std::ostream& out)
{
    if (args[0] == "--contrast") {
        const auto colors = ParseTexts(args, 2);
        PrintContrast(colors[0], colors[1], out);
    } else if (args[0] == "--cvd") {
        PrintVisions(ParseTexts(args, 1)[0], out);
    } else {
        Print(ParseColor(args), out);
    }
}

}  // namespace

// Returns the exit code: 0 for success or help, 1 for a refused value, 2 for a wrong call.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Help counts only as the first argument, and whatever follows it is ignored.
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        out << Usage;
        return 0;
    }
    try {
        // Thrown inside the try block so that an empty call takes the same path as other wrong
        // calls, with the usage and code 2.
        if (args.empty())
            throw std::invalid_argument("no colour given");
        Dispatch(args, out);
        return 0;
    } catch (const std::invalid_argument& e) {
        // This handler has to stay before the general one, because std::invalid_argument is itself
        // a std::exception and would otherwise end with code 1 and no usage.
        err << "vantix-color: " << e.what() << '\n' << Usage;
        return 2;
    } catch (const std::exception& e) {  // TInputError or the unit's EConvertError
        err << "vantix-color: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace VantixColor
