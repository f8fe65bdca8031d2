#pragma once

#include "rtl/Export.h"

namespace Platform {

// Rings the desktop's bell; the type of alert is not told apart.
VANTIX_API void MessageBeep(unsigned type);

}  // namespace Platform
