/*
 * Keeps one list of named data views, filled by TResource constructors and searched from the
 * front, by name or by address. Names are copied but the data is only viewed, so its bytes must
 * stay in place as long as the list is used.
 */
#include "platform/Resources.h"

#include <utility>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Text.h"

namespace Platform {

namespace {

// Filled while the program's static objects are constructed, so it must
// exist before the first of them registers.
std::vector<std::pair<std::string, std::string_view>>& Table()
{
    static std::vector<std::pair<std::string, std::string_view>> table;
    return table;
}

}  // namespace

TResource::TResource(const char* name, std::string_view data)
{
    for (auto& [known, stored] : Table()) {
        if (Rtl::SameText(known, name)) {
            // The entry keeps its place and the first spelling of its name; only the view changes.
            stored = data;
            return;
        }
    }
    Table().emplace_back(name, data);
}

std::string_view FindResource(const std::string& name)
{
    for (const auto& [known, data] : Table()) {
        if (Rtl::SameText(known, name))
            return data;
    }
    throw Rtl::Exception("Resource " + name + " not found");
}

bool IsResourceData(std::string_view text)
{
    for (const auto& entry : Table()) {
        const std::string_view data = entry.second;
        if (data.data() == text.data() && data.size() == text.size())
            return true;
    }
    return false;
}

}  // namespace Platform
