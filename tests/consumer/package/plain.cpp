// A program without Qt of its own, built with the flags pkg-config gives:
// the component creates the application object it needs.
#include <cstdio>

#include "component/Vantix.h"

int main()
{
    Vantix::TVantixDialog dialog(nullptr);
    dialog.SetRGBColor({200, 100, 50});
    dialog.Show();
    std::printf("%s %d\n", dialog.GetHTMLColor().c_str(), dialog.GetHandle() != 0 ? 1 : 0);
    return 0;
}
