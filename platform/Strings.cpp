/*
 * Keeps each string and its integer together in one vector of items, so inserting or deleting
 * moves both. Access by index goes through Checked, which throws before anything is altered, and
 * edits of the strings end in Changed, which runs OnChange once the list is up to date.
 */
#include "platform/Strings.h"

#include "rtl/Exception.h"
#include "rtl/Text.h"

namespace Platform {

size_t TStrings::Checked(int index) const
{
    if (index < 0 || index >= Count()) {
        throw Rtl::Exception("List index out of bounds (" + Rtl::IntToStr(index) + ")");
    }
    return static_cast<size_t>(index);
}

const std::string& TStrings::Strings(int index) const { return FItems[Checked(index)].Text; }

void TStrings::SetStrings(int index, const std::string& value)
{
    FItems[Checked(index)].Text = value;
    Changed();
}

intptr_t TStrings::Objects(int index) const { return FItems[Checked(index)].Object; }

void TStrings::SetObjects(int index, intptr_t value) { FItems[Checked(index)].Object = value; }

int TStrings::Add(const std::string& value)
{
    FItems.push_back({value, 0});
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const std::string& value)
{
    // Count() itself is allowed and appends: with 3 items, 3 is accepted and 4 throws.
    if (index != Count())
        Checked(index);
    FItems.insert(FItems.begin() + index, {value, 0});
    Changed();
}

void TStrings::Delete(int index)
{
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
    Changed();
}

void TStrings::Clear()
{
    // Clearing an empty list runs no OnChange, whereas Assign runs it even then.
    if (FItems.empty())
        return;
    FItems.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& value) const
{
    // The comparison is exact, including case, and the first of several equal strings wins.
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].Text == value)
            return static_cast<int>(i);
    }
    return -1;
}

void TStrings::Assign(const std::vector<std::string>& values)
{
    FItems.clear();
    for (const std::string& v : values)
        FItems.push_back({v, 0});
    Changed();
}

std::vector<std::string> TStrings::ToVector() const
{
    std::vector<std::string> result;
    result.reserve(FItems.size());
    for (const TItem& item : FItems)
        result.push_back(item.Text);
    return result;
}

void TStrings::Changed()
{
    if (OnChange)
        OnChange();
}

}  // namespace Platform
