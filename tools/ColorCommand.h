#pragma once

// The vantix-color command: one colour in, every model out; or the contrast
// of text on a background; or a colour as each colour-vision deficiency
// sees it.

#include <ostream>
#include <string>
#include <vector>

namespace VantixColor {

// Runs the command on its arguments (without the program name). Writes its
// lines to `out` and returns 0; on bad input writes a message to `err` and
// returns 1 (2 for a usage error).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace VantixColor
