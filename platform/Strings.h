#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rtl/Export.h"

namespace Platform {

// A list of strings, each with an integer stored beside it (the object of
// the item). Indexes outside 0..Count-1 raise Rtl::Exception.
class VANTIX_API TStrings {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const;
    void SetStrings(int index, const std::string& value);
    intptr_t Objects(int index) const;
    void SetObjects(int index, intptr_t value);

    int Add(const std::string& value);
    void Insert(int index, const std::string& value);
    void Delete(int index);
    void Clear();
    int IndexOf(const std::string& value) const;
    // Replaces the strings; the stored integers start at 0.
    void Assign(const std::vector<std::string>& values);
    std::vector<std::string> ToVector() const;

    // Runs after the strings changed (not the stored integers).
    std::function<void()> OnChange;

private:
    struct TItem {
        std::string Text;
        intptr_t Object = 0;
    };
    size_t Checked(int index) const;
    void Changed();

    std::vector<TItem> FItems;
};

}  // namespace Platform
