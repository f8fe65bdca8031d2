#pragma once

// Data built into the library under a name, such as a form description or
// a picture. The build turns each resource file into a source that
// registers it when the library is loaded.

#include <string>
#include <string_view>

#include "rtl/Export.h"

namespace Platform {

// Registers data under a name for the life of the program; the data is not
// copied. A second resource of the same name replaces the first.
class VANTIX_API TResource {
public:
    TResource(const char* name, std::string_view data);
};

// The data of the resource of that name (case-insensitive); raises
// Rtl::Exception naming it when there is none.
VANTIX_API std::string_view FindResource(const std::string& name);

// Whether text is exactly the data of a registered resource (the same
// bytes in the same place, not an equal copy), which lives as long as the
// program: whoever keeps the text may keep it without a copy.
VANTIX_API bool IsResourceData(std::string_view text);

}  // namespace Platform
