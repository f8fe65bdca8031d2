/*
 * Keeps one shared list of palette entries and the description of the package being installed.
 * InstallPackage sets that description and calls the package's routine; RegisterComponents, called
 * from there, stamps it on each entry it adds. Both values live in function-local statics, made on
 * first use, so neither depends on the order of static initialisation.
 */
#include "platform/Palette.h"

#include "platform/Resources.h"

namespace Platform {

namespace {

std::vector<TPaletteEntry>& Entries()
{
    static std::vector<TPaletteEntry> entries;
    return entries;
}

// The package whose Register routine is running; classes registered outside
// one belong to no package.
std::string& CurrentPackage()
{
    static std::string description;
    return description;
}

}  // namespace

void InstallPackage(const TPackageInfo& Package)
{
    if (!Package.Register)
        throw Rtl::Exception("Package '" + Package.Description + "' has no Register routine");
    // Done before the routine runs, so if that throws the old entries are not brought back.
    std::erase_if(Entries(),
                  [&](const TPaletteEntry& e) { return e.Package == Package.Description; });
    // The destructor restores the description even when Register throws, and a nested install
    // hands back the outer one's.
    struct TCurrent {
        explicit TCurrent(const std::string& description) : Saved(CurrentPackage())
        {
            CurrentPackage() = description;
        }
        ~TCurrent() { CurrentPackage() = Saved; }
        TCurrent(const TCurrent&) = delete;
        TCurrent& operator=(const TCurrent&) = delete;
        std::string Saved;
    } current(Package.Description);
    Package.Register();
}

void RegisterComponents(const std::string& Page, const std::vector<const TClassInfo*>& Classes)
{
    for (const TClassInfo* info : Classes) {
        if (!info || !info->Create)
            throw Rtl::Exception("Only creatable component classes can go on the palette");
        RegisterClass(*info);
        // A class has one entry: registering it from a second package takes it from the first and
        // lists it last.
        std::erase_if(Entries(), [&](const TPaletteEntry& e) { return e.Class == info; });
        Entries().push_back({Page, info, CurrentPackage()});
    }
}

const std::vector<TPaletteEntry>& PaletteEntries() { return Entries(); }

std::string_view PalettePicture(const TClassInfo& Class)
{
    // Resource names ignore case: TVantixDialog finds TVANTIXDIALOG.
    return FindResource(Class.Name);
}

}  // namespace Platform
