// The vantix-color command, run in-process.

#include <gtest/gtest.h>

#include <sstream>

#include "ColorCommand.h"

namespace {

// What one run leaves behind. The two streams are kept apart so that a test can require a refused
// run to print nothing on the output.
struct TResult {
    int Code;
    std::string Out, Err;
};

// Runs the command on string streams, so no process is started. The arguments begin with the
// option or colour, without a program name.
TResult RunCommand(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int code = VantixColor::Run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(ColorCommand, PrintsEveryModel)
{
    const TResult r = RunCommand({"#C86432"});
    EXPECT_EQ(r.Code, 0);
    // The whole text is compared, which also proves that no Gray line appears for a colour with
    // unequal channels. TColor holds red in its lowest byte, hence 3264C8. For CMYK the common
    // part of the CMY values, 55, becomes black, and the rest is not rescaled: magenta is (155 -
    // 55) / 255 = 39.22 percent.
    EXPECT_EQ(r.Out,
              "HTML    #C86432\n"
              "TColor  $003264C8\n"
              "RGB     200, 100, 50\n"
              "HSB     20, 75, 78.43\n"
              "CMY     55, 155, 205\n"
              "CMYK    0, 39.22, 58.82, 21.57\n"
              "OKLCH   61.38%, 0.1423, 45.08\n"
              "Lab     53.63, 36.3, 45.38\n");
    EXPECT_EQ(r.Err, "");
}

TEST(ColorCommand, ReadsEachInputForm)
{
    // Different notations must meet in the same 8-bit colour. The 127.5 is a tie that becomes 128,
    // or 80 in hexadecimal. Names are matched without regard to case or surrounding spaces.
    const struct {
        std::vector<std::string> Args;
        const char* Html;
    } cases[] = {
        {{"ff8000"}, "#FF8000"},
        {{"#FF8000"}, "#FF8000"},
        {{"--rgb", "255", "128", "0"}, "#FF8000"},
        {{"--hsb", "30", "100", "100"}, "#FF8000"},
        {{"--cmyk", "0", "49.8", "100", "0"}, "#FF8000"},
        {{"--rgb", "127.5", "0", "255"}, "#8000FF"},
        // Every form CSS writes.
        {{"#F80"}, "#FF8800"},
        {{"rgb(255, 128, 0)"}, "#FF8000"},
        {{"rgb(100% 50.2% 0%)"}, "#FF8000"},
        {{"hsl(30 100% 50%)"}, "#FF8000"},
        {{"oklch(73.19% 0.1858 52.99)"}, "#FF8000"},
        {{"orange"}, "#FFA500"},
        {{" RebeccaPurple "}, "#663399"},
    };
    for (const auto& c : cases) {
        const TResult r = RunCommand(c.Args);
        EXPECT_EQ(r.Code, 0) << r.Err;
        // The first line is 16 characters long: an 8-character label, 7 for the colour and the
        // line break, so nothing may follow the colour.
        EXPECT_EQ(r.Out.substr(0, 16), std::string("HTML    ") + c.Html + "\n") << c.Args[0];
    }
    EXPECT_NE(RunCommand({"808080"}).Out.find("Gray    128\n"), std::string::npos);
}

TEST(ColorCommand, RefusesBadInputWithAClearMessage)
{
    // Code 1 means that a value was refused, code 2 that the arguments have the wrong number or
    // shape. The message is searched for as a part of the error text, since code 2 also prints the
    // usage. The nan row parses as a number and is caught only by the range check.
    const struct {
        std::vector<std::string> Args;
        int Code;
        const char* Message;
    } cases[] = {
        {{"12345G"}, 1, "'12345G' is not a CSS colour: no colour has that name"},
        {{"#F8"}, 1, "'#F8' is not a CSS colour: a hexadecimal colour has 3 or 6 digits"},
        {{"##FF8000"}, 1, "'#' is not a hexadecimal digit"},
        {{""}, 1, "the text is empty"},
        {{"#FF800080"}, 1, "alpha is not supported"},
        {{"transparent"}, 1, "alpha is not supported"},
        {{"rgb(1 2)"}, 1, "'rgb(1 2)' is not a CSS colour: three values are needed, not 2"},
        {{"--contrast", "#000", "nocolour"}, 1, "'nocolour' is not a CSS colour"},
        {{"--cvd", "hsl(1 2 3 / 4)"}, 1, "alpha is not supported"},
        {{"--contrast", "#000"}, 2, "--contrast takes 2 colours"},
        {{"--contrast", "#000", "#fff", "#888"}, 2, "--contrast takes 2 colours"},
        {{"--cvd"}, 2, "--cvd takes 1 colour"},
        {{"--cvd", "red", "green"}, 2, "--cvd takes 1 colour"},
        {{"--rgb", "256", "0", "0"}, 1, "red must lie in 0..255, not 256"},
        {{"--rgb", "1", "x", "0"}, 1, "green must be a number, not 'x'"},
        {{"--hsb", "10", "50", "nan"}, 1, "brightness must lie in 0..100, not nan"},
        {{"--cmyk", "0", "0", "0", "-1"}, 1, "black must lie in 0..100"},
        {{"--rgb", "1", "2"}, 2, "--rgb takes 3 values"},
        {{"--lab", "1"}, 2, "unknown arguments"},
        {{"FF8000", "00FF00"}, 2, "unknown arguments"},
        {{}, 2, "no colour given"},
    };
    for (const auto& c : cases) {
        const TResult r = RunCommand(c.Args);
        EXPECT_EQ(r.Code, c.Code) << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        // Parsing has to finish before printing starts, or a refusal would leave half a result.
        EXPECT_EQ(r.Out, "");
    }
    EXPECT_EQ(RunCommand({"--help"}).Code, 0);
}

TEST(ColorCommand, PrintsTheContrastOfTextOnABackground)
{
    const TResult r = RunCommand({"--contrast", "#767676", "white"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    // 4.54 reaches the 4.5 that WCAG asks of normal text for AA and of large text for AAA, but not
    // the 7 for normal text.
    EXPECT_EQ(r.Out,
              "Text        #767676\n"
              "Background  #FFFFFF\n"
              "Contrast    4.54:1\n"
              "AA          normal text pass, large text pass\n"
              "AAA         normal text fail, large text pass\n"
              "APCA Lc     71.6\n");
    // Swapping text and background leaves the ratio at 3.54 but changes both the sign and the size
    // of Lc, from 63.1 to -68.5.
    const struct {
        const char* Text;
        const char* Background;
        const char* Ratio;
        const char* Lc;
    } cases[] = {
        {"#000", "#fff", "Contrast    21:1\n", "APCA Lc     106\n"},
        {"#888", "#fff", "Contrast    3.54:1\n", "APCA Lc     63.1\n"},
        {"#fff", "#888", "Contrast    3.54:1\n", "APCA Lc     -68.5\n"},
        // 4.4781 is cut to 4.47, never shown as a passing 4.5.
        {"#777", "#fff", "Contrast    4.47:1\n", "APCA Lc     71.1\n"},
    };
    for (const auto& c : cases) {
        const TResult run = RunCommand({"--contrast", c.Text, c.Background});
        EXPECT_EQ(run.Code, 0) << run.Err;
        EXPECT_NE(run.Out.find(c.Ratio), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find(c.Lc), std::string::npos) << run.Out;
    }
    EXPECT_NE(RunCommand({"--contrast", "#777", "#fff"}).Out.find("AA          normal text fail"),
              std::string::npos);
}

TEST(ColorCommand, PrintsTheColourAsEachDeficiencySeesIt)
{
    const TResult r = RunCommand({"--cvd", "red"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "Protanopia     #6D5F00\n"
              "Deuteranopia   #A39000\n"
              "Tritanopia     #FF000F\n"
              "Achromatopsia  #7F7F7F\n");
    // White has to stay white for every deficiency.
    EXPECT_EQ(RunCommand({"--cvd", "#fff"}).Out,
              "Protanopia     #FFFFFF\n"
              "Deuteranopia   #FFFFFF\n"
              "Tritanopia     #FFFFFF\n"
              "Achromatopsia  #FFFFFF\n");
}

}  // namespace
