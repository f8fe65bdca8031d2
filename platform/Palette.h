#pragma once

// The component palette of a design host: the pages, the component classes
// on them with their pictures, and the packages that put them there. A host
// installs a package, which registers its classes from its Register
// routine; the host then lists the entries and creates components from
// their classes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Properties.h"

namespace Platform {

// A package as a host installs it: the description it is listed under and
// the routine that registers its classes.
struct TPackageInfo {
    std::string Description;
    void (*Register)() = nullptr;
};

// One class on one palette page, with the description of the package that
// registered it.
struct TPaletteEntry {
    std::string Page;
    const TClassInfo* Class = nullptr;
    std::string Package;
};

// Runs the package's Register routine; the classes it registers are listed
// under its description. Installing a package again replaces its entries.
VANTIX_API void InstallPackage(const TPackageInfo& Package);

// Puts the classes on the palette page and makes them creatable by name in
// a description. Called from a package's Register routine; a class
// registered again moves to the new page.
VANTIX_API void RegisterComponents(const std::string& Page,
                                   const std::vector<const TClassInfo*>& Classes);

// Every entry, in the order of registration.
VANTIX_API const std::vector<TPaletteEntry>& PaletteEntries();

// The palette picture of a class: the bitmap resource named after the class
// in capitals. Raises Rtl::Exception when the class has none.
VANTIX_API std::string_view PalettePicture(const TClassInfo& Class);

}  // namespace Platform
