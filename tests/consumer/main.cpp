/*
 * Takes #FF8000 to HSB and back, printing the colour and hue.
 */
#include <cstdio>

#include "colors/Colors.h"

int main()
{
    const Colors::THSB hsb = Colors::ColorToHSB(Colors::HTMLToColor("#FF8000"));
    std::printf("%s %g\n", Colors::ColorToHTML(Colors::HSBToColor(hsb)).c_str(), hsb.Hue);
    return 0;
}
