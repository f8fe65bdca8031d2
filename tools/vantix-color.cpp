/*
 * Passes the arguments to Run, whose result becomes the exit status.
 */
#include <iostream>

#include "ColorCommand.h"

int main(int argc, char** argv)
{
    // Starts at argv + 1 to drop the program name.
    return VantixColor::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
