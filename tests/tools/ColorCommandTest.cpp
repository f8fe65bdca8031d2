// The vantix-color command, run in-process.

#include <gtest/gtest.h>

#include <sstream>

#include "ColorCommand.h"

namespace {

struct TResult {
    int Code;
    std::string Out, Err;
};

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
    EXPECT_EQ(r.Out,
              "HTML    #C86432\n"
              "TColor  $003264C8\n"
              "RGB     200, 100, 50\n"
              "HSB     20, 75, 78.43\n"
              "CMY     55, 155, 205\n"
              "CMYK    0, 39.22, 58.82, 21.57\n");
    EXPECT_EQ(r.Err, "");
}

TEST(ColorCommand, ReadsEachInputForm)
{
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
    };
    for (const auto& c : cases) {
        const TResult r = RunCommand(c.Args);
        EXPECT_EQ(r.Code, 0) << r.Err;
        EXPECT_EQ(r.Out.substr(0, 16), std::string("HTML    ") + c.Html + "\n") << c.Args[0];
    }
    EXPECT_NE(RunCommand({"808080"}).Out.find("Gray    128\n"), std::string::npos);
}

TEST(ColorCommand, RefusesBadInputWithAClearMessage)
{
    const struct {
        std::vector<std::string> Args;
        int Code;
        const char* Message;
    } cases[] = {
        {{"12345G"}, 1, "'12345G' is not a valid hexadecimal colour"},
        {{"#F80"}, 1, "six hexadecimal digits"},
        {{"##FF8000"}, 1, "six hexadecimal digits"},
        {{""}, 1, "six hexadecimal digits"},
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
        EXPECT_EQ(r.Out, "");
    }
    EXPECT_EQ(RunCommand({"--help"}).Code, 0);
}

}  // namespace
