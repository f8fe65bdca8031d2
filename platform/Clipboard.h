#pragma once

#include <string>

#include "rtl/Export.h"

namespace Platform {

// The desktop's clipboard.
class VANTIX_API TClipboard {
public:
    // The text on the clipboard, empty when it holds none.
    std::string AsText() const;
    // Replaces what the clipboard holds with the text.
    void SetAsText(const std::string& value);
};

VANTIX_API TClipboard* Clipboard();

}  // namespace Platform
