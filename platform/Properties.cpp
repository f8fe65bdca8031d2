/*
 * Turns description values into property values and back, and finds classes, properties, handlers,
 * fields and enumeration names without regard to case. The hashed tables all use TNameHash with
 * TNameEqual, while properties and enumeration names are searched in order. The functions in
 * Detail work mostly in pairs: the reading one raises Rtl::Exception for a value that does not
 * fit, the writing one builds a TValue that its partner accepts. The class registry is the one
 * table that changes while the program runs, and RegistryLock guards it.
 */
#include "platform/Properties.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "rtl/Text.h"

namespace Platform {

namespace {

struct TNamedColor {
    std::string_view Name;
    TColor Color;
};

// The order counts when two names share a colour: ColorText writes the first one listed.
constexpr TNamedColor NamedColors[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
};

// The colour of a name of NamedColors (case-insensitive), or null. A
// description names most of its colours, so the names are indexed once.
const TColor* FindNamedColor(std::string_view name)
{
    // Built on the first call, once even with several threads. The keys are views of string
    // literals, which outlive the map.
    static const auto colors = [] {
        std::unordered_map<std::string_view, TColor, TNameHash, TNameEqual> index;
        for (const TNamedColor& c : NamedColors)
            index.emplace(c.Name, c.Color);
        return index;
    }();
    const auto found = colors.find(name);
    return found == colors.end() ? nullptr : &found->second;
}

std::mutex RegistryLock;

// The registered classes by name, case aside. Called with RegistryLock held.
std::unordered_map<std::string, TClassInfo, TNameHash, TNameEqual>& Registry()
{
    // Created on first use, so it is ready even for a class registered during static
    // initialisation.
    static std::unordered_map<std::string, TClassInfo, TNameHash, TNameEqual> registry;
    return registry;
}

// Whether two names of the same length start with the same letter, case
// aside.
bool SameFirst(const std::string& a, const std::string& b)
{
    // The XOR keeps the bits that differ and the mask drops the case bit: 'C' (0x43) and 'c'
    // (0x63) differ by 0x20 alone and so match. Pairs such as '@' and '`' match as well, so this
    // only filters ahead of SameText.
    return a.empty() || ((a[0] ^ b[0]) & ~0x20) == 0;
}

}  // namespace

// Names that TNameEqual calls equal must hash alike, or a lookup would search the wrong bucket.
// Change the two together.
size_t TNameHash::operator()(std::string_view name) const
{
    // Eight bytes at a time with the case bit of each set: that lowers the
    // ASCII letters, and the few other characters it maps onto others only
    // share a bucket. A name of eight or more takes its last eight bytes
    // last, overlapping the word before.
    constexpr uint64_t CaseBits = 0x2020202020202020ull;
    auto mix = [](uint64_t hash, uint64_t word) {
        // The multiplication spreads the word towards the high bits; the shift below brings them
        // back down to the low ones.
        hash = (hash ^ (word | CaseBits)) * 0x9E3779B97F4A7C15ull;
        return hash ^ (hash >> 29);
    };
    const size_t size = name.size();
    // Starting from the length tells apart short names that pack into the same word: with the case
    // bits set, "a" and "a " are both 0x61 followed by 0x20 bytes.
    uint64_t hash = size;
    if (size < 8) {
        uint64_t word = 0;
        for (size_t i = 0; i < size; ++i)
            word |= uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
        return mix(hash, word);
    }
    uint64_t word = 0;
    // The comparison is strict so that the last eight bytes are left for the step after the loop.
    // A name of 8 skips the loop; one of 11 takes bytes 0 to 7 here and 3 to 10 below; one of 16
    // takes 0 to 7 and then 8 to 15.
    for (size_t i = 0; i + 8 < size; i += 8) {
        std::memcpy(&word, name.data() + i, 8);
        hash = mix(hash, word);
    }
    std::memcpy(&word, name.data() + size - 8, 8);
    return mix(hash, word);
}

bool TNameEqual::operator()(std::string_view a, std::string_view b) const
{
    return Rtl::SameText(a, b);
}

int TEnumInfo::Find(const std::string& name) const
{
    // The index is the ordinal, so Names must stand in the order of the enumeration's values, with
    // no gaps.
    for (size_t i = 0; i < Names.size(); ++i) {
        // Most names differ in length: cheaper to ask first.
        if (Names[i].size() == name.size() && Rtl::SameText(Names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

const TEnumInfo& BooleanInfo()
{
    // False must stay at 0 and True at 1: BooleanProperty takes any ordinal but 0 as true.
    static const TEnumInfo info{{"False", "True"}};
    return info;
}

const TProperty* TClassInfo::FindProperty(const std::string& name) const
{
    // Starts at the class itself and goes up, so an entry here hides a parent's entry of the same
    // name.
    for (const TClassInfo* c = this; c; c = c->Parent) {
        for (const TProperty& p : c->Properties) {
            // Most names differ in length or first letter: cheaper to ask first.
            if (p.Name.size() == name.size() && SameFirst(p.Name, name) &&
                Rtl::SameText(p.Name, name))
                return &p;
        }
    }
    return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const
{
    for (const TClassInfo* c = this; c; c = c->Parent) {
        // Compares addresses, not names: a copy of a class's info is not the same class. A class
        // inherits from itself.
        if (c == &other)
            return true;
    }
    return false;
}

TMethodTable::TMethodTable(std::initializer_list<TMethodEntry> entries)
{
    // emplace leaves an entry that is already there, which makes the first of two equal names win.
    for (const TMethodEntry& entry : entries)
        FEntries.emplace(entry.Name, entry);
}

const TMethodEntry* TMethodTable::Find(std::string_view name) const
{
    const auto found = FEntries.find(name);
    return found == FEntries.end() ? nullptr : &found->second;
}

TFieldTable::TFieldTable(std::initializer_list<TFieldEntry> entries) : FEntries(entries)
{
    // Places are kept as indexes, not pointers, so they still hold after the table is copied.
    // Fields 0 and 2 with the same name give the list 0, 2.
    for (size_t i = 0; i < FEntries.size(); ++i)
        FPlaces[FEntries[i].Name].push_back(i);
}

const std::vector<size_t>& TFieldTable::Find(std::string_view name) const
{
    // One shared empty list, so that an unknown name can be answered by reference too.
    static const std::vector<size_t> none;
    const auto found = FPlaces.find(name);
    return found == FPlaces.end() ? none : found->second;
}

void RegisterClass(const TClassInfo& info)
{
    std::lock_guard guard(RegistryLock);
    auto& registry = Registry();
    // Unlike emplace, this overwrites the info of a known name. Map elements keep their address
    // when the table grows, so pointers from FindClass survive later registrations.
    registry.insert_or_assign(info.Name, info);
}

const TClassInfo* FindClass(const std::string& name)
{
    std::lock_guard guard(RegistryLock);
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

namespace Detail {

std::string ValueText(const TValue& value)
{
    switch (value.Kind) {
    case TValueKind::vkInteger: return Rtl::IntToStr(value.Integer);
    case TValueKind::vkString: return "'" + value.Text + "'";
    case TValueKind::vkIdentifier: return value.Text;
    case TValueKind::vkSet: return "a set";
    case TValueKind::vkBinary: return "binary data";
    case TValueKind::vkList: return "a list";
    }
    return {};
}

void BadValue(const TValue& value)
{
    throw Rtl::Exception(ValueText(value) + " is not a valid value");
}

int64_t IntegerValue(const TValue& value, int64_t min, int64_t max)
{
    // BadValue does not return, so the line below is reached only with an integer inside both
    // bounds.
    if (value.Kind != TValueKind::vkInteger || value.Integer < min || value.Integer > max)
        BadValue(value);
    return value.Integer;
}

TColor ColorValue(const TValue& value)
{
    if (value.Kind == TValueKind::vkIdentifier) {
        if (const TColor* color = FindNamedColor(value.Text))
            return *color;
        BadValue(value);
    }
    // $80000005 is written as the unsigned 32-bit pattern.
    const int64_t v = IntegerValue(value, INT32_MIN, UINT32_MAX);
    // The cast keeps the low 32 bits, so 2147483653 and -2147483643 both give $80000005.
    return static_cast<TColor>(static_cast<uint32_t>(v));
}

TValue ColorText(TColor color)
{
    for (const TNamedColor& c : NamedColors) {
        if (c.Color == color)
            return Identifier(std::string(c.Name));
    }
    // A colour without a name is stored as its number, which ColorValue reads back.
    return Integer(color);
}

int EnumValue(const TValue& value, const TEnumInfo& info)
{
    if (value.Kind != TValueKind::vkIdentifier)
        BadValue(value);
    const int ordinal = info.Find(value.Text);
    if (ordinal < 0)
        BadValue(value);
    return ordinal;
}

TValue EnumText(int64_t ordinal, const TEnumInfo& info)
{
    // Tested before the index is used: with two names, 0 and 1 pass while -1 and 2 raise.
    if (ordinal < 0 || ordinal >= static_cast<int64_t>(info.Names.size()))
        throw Rtl::Exception("Ordinal " + Rtl::IntToStr(ordinal) + " has no name among " +
                             Rtl::IntToStr(static_cast<int64_t>(info.Names.size())) + " values");
    return Identifier(info.Names[static_cast<size_t>(ordinal)]);
}

uint64_t SetValue(const TValue& value, const TEnumInfo& info)
{
    if (value.Kind != TValueKind::vkSet)
        BadValue(value);
    // Each item sets the bit of its ordinal: ordinals 0 and 2 give 1 + 4 = 5. An item listed twice
    // changes nothing, and an empty set gives 0.
    uint64_t bits = 0;
    for (const std::string& item : value.Items) {
        const int ordinal = info.Find(item);
        // A shift by 64 or more is undefined, so an ordinal past 63 is refused even when it has a
        // name.
        if (ordinal < 0 || ordinal >= 64)
            throw Rtl::Exception(item + " is not a valid set element");
        bits |= uint64_t{1} << ordinal;
    }
    return bits;
}

// Identifiers and strings both keep their characters in Text; Kind alone tells them apart, and
// readers test it first.
TValue Identifier(const std::string& name)
{
    TValue v;
    v.Kind = TValueKind::vkIdentifier;
    v.Text = name;
    return v;
}

TValue Integer(int64_t value)
{
    // Kind is left as a new TValue has it.
    TValue v;
    v.Integer = value;
    return v;
}

TValue String(const std::string& text)
{
    TValue v;
    v.Kind = TValueKind::vkString;
    v.Text = text;
    return v;
}

TValue SetText(uint64_t bits, const TEnumInfo& info)
{
    std::vector<std::string> names;
    // Goes by ordinal, so names come out in the enumeration's order whatever order they were read
    // in: 5 gives names 0 and 2. Bits without a name are left out.
    for (size_t i = 0; i < info.Names.size() && i < 64; ++i) {
        if (bits & (uint64_t{1} << i))
            names.push_back(info.Names[i]);
    }
    TValue v;
    v.Kind = TValueKind::vkSet;
    v.Items = std::move(names);
    return v;
}

TValue List(const std::vector<std::string>& items)
{
    TValue v;
    // Lists share Items with sets, so Kind must be right: SetValue refuses a list, and
    // StringsProperty refuses a set.
    v.Kind = TValueKind::vkList;
    v.Items = items;
    return v;
}

TValue Binary(const std::vector<uint8_t>& bytes)
{
    TValue v;
    v.Kind = TValueKind::vkBinary;
    v.Bytes = bytes;
    return v;
}

}  // namespace Detail

}  // namespace Platform
