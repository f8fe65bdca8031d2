#pragma once

// Published properties: one table per class (name, type, read from a
// description value, write to one), used when a description is read and
// when a component is written. After construction nothing is looked up by
// name; the dialog works through the plain accessors.

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Description.h"
#include "platform/Types.h"
#include "rtl/Exception.h"

namespace Platform {

class TComponent;

// Hash and equality of names that ignore the case of ASCII letters, as
// Rtl::SameText compares them.
struct VANTIX_API TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const;
};
struct VANTIX_API TNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Names of an enumeration's values by ordinal; also the elements of a set.
struct VANTIX_API TEnumInfo {
    std::vector<std::string> Names;
    // The ordinal of a name (case-insensitive), or -1.
    int Find(const std::string& name) const;
};

VANTIX_API const TEnumInfo& BooleanInfo();

// What a property's reader needs of the description reader.
class VANTIX_API TReadContext {
public:
    virtual ~TReadContext() = default;
    // The handler of that name from the root's method table, type-erased;
    // raises when the root has none of that name.
    virtual std::any Method(const std::string& name) = 0;
    // Calls assign with the root's component of that name once the whole
    // description is read; assign returns false when its class does not fit.
    virtual void Fixup(const std::string& name, std::function<bool(TComponent*)> assign) = 0;
};

// An entry of a property table on objects of class O: components, or a
// sub-object such as a control's font, whose entries a component class
// publishes as its own (NestedProperties).
template <class O>
struct TPropertyOf {
    std::string Name;
    // Sets the property from a value; raises Rtl::Exception for a value
    // that does not fit.
    std::function<void(O&, const TValue&, TReadContext&)> Read;
    // The value to store, or nothing (an unassigned event).
    std::function<std::optional<TValue>(const O&)> Write;
    // Whether the writer stores the value; empty: always.
    std::function<bool(const O&)> Stored = {};
};
using TProperty = TPropertyOf<TComponent>;

struct VANTIX_API TClassInfo {
    std::string Name;
    const TClassInfo* Parent = nullptr;
    // Creates an instance with that owner; empty for classes a description
    // cannot create (the root form is created by its own constructor).
    std::function<TComponent*(TComponent* owner)> Create;
    std::vector<TProperty> Properties;

    // The property of that name here or in a parent class, or null.
    const TProperty* FindProperty(const std::string& name) const;
    bool InheritsFrom(const TClassInfo& other) const;
};

// The Create of a class a description may create by name.
template <class C>
TComponent* Create(TComponent* owner)
{
    return new C(owner);
}

// In the public part of a class body: StaticClass(), defined with the
// class's members, and ClassType() answering it for every object of the
// class.
#define VANTIX_CLASS_INFO                               \
    static const ::Platform::TClassInfo& StaticClass(); \
    const ::Platform::TClassInfo& ClassType() const override { return StaticClass(); }

// Makes a class creatable by name; registering a name again replaces it
// where it is, so what FindClass gave for the name then gives the new class.
VANTIX_API void RegisterClass(const TClassInfo& info);
// The registered class of that name, or null.
VANTIX_API const TClassInfo* FindClass(const std::string& name);
// Registers the layer's controls (TButton, TPanel, ...) under the names no
// class holds yet, so that a class registered before or after replaces a
// standard one. The reader runs it once, before the first description.
VANTIX_API void RegisterStandardClasses();

// A form's handler by name: Bind gives the handler of a given form as a
// std::function of the handler's own signature.
struct VANTIX_API TMethodEntry {
    std::string Name;
    std::function<std::any(TComponent& root)> Bind;
};

// A form's handlers, indexed by name once when the table is made: every
// event a description binds looks its handler up.
class VANTIX_API TMethodTable {
public:
    TMethodTable() = default;
    TMethodTable(std::initializer_list<TMethodEntry> entries);
    // The handler of that name (case-insensitive), the first one listed of
    // that name; null when there is none.
    const TMethodEntry* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, TMethodEntry, TNameHash, TNameEqual> FEntries;
};

// A form's control fields by name: Bind stores the component in the field
// and returns false when its class does not fit the field.
struct VANTIX_API TFieldEntry {
    std::string Name;
    std::function<bool(TComponent& root, TComponent* value)> Bind;
};

// A form's control fields in order, indexed by name once when the table is
// made: every object a description creates looks its fields up.
class VANTIX_API TFieldTable {
public:
    TFieldTable() = default;
    TFieldTable(std::initializer_list<TFieldEntry> entries);
    size_t size() const { return FEntries.size(); }
    const TFieldEntry& operator[](size_t index) const { return FEntries[index]; }
    auto begin() const { return FEntries.begin(); }
    auto end() const { return FEntries.end(); }
    // The places of the fields of that name (case-insensitive), in order.
    const std::vector<size_t>& Find(std::string_view name) const;

private:
    std::vector<TFieldEntry> FEntries;
    std::unordered_map<std::string, std::vector<size_t>, TNameHash, TNameEqual> FPlaces;
};

template <class T, class... A>
TMethodEntry Method(const char* name, void (T::*method)(A...))
{
    return {name, [method](TComponent& root) -> std::any {
                T* self = static_cast<T*>(&root);
                return std::function<void(A...)>(
                    [self, method](A... args) { (self->*method)(args...); });
            }};
}

template <class T, class C>
TFieldEntry Field(const char* name, C* T::*field)
{
    return {name, [field](TComponent& root, TComponent* value) {
                C* typed = value ? dynamic_cast<C*>(value) : nullptr;
                if (value && !typed)
                    return false;
                static_cast<T&>(root).*field = typed;
                return true;
            }};
}

namespace Detail {

VANTIX_API std::string ValueText(const TValue& value);
[[noreturn]] VANTIX_API void BadValue(const TValue& value);
VANTIX_API int64_t IntegerValue(const TValue& value, int64_t min, int64_t max);
VANTIX_API TColor ColorValue(const TValue& value);
VANTIX_API TValue ColorText(TColor color);
VANTIX_API int EnumValue(const TValue& value, const TEnumInfo& info);
// The name of the value of that ordinal; raises Rtl::Exception for an
// ordinal the enumeration has no name for.
VANTIX_API TValue EnumText(int64_t ordinal, const TEnumInfo& info);
VANTIX_API uint64_t SetValue(const TValue& value, const TEnumInfo& info);
VANTIX_API TValue Identifier(const std::string& name);
VANTIX_API TValue Integer(int64_t value);
VANTIX_API TValue String(const std::string& text);
VANTIX_API TValue SetText(uint64_t bits, const TEnumInfo& info);
VANTIX_API TValue List(const std::vector<std::string>& items);
VANTIX_API TValue Binary(const std::vector<uint8_t>& bytes);

template <class C, class O>
const C& As(const O& object)
{
    return static_cast<const C&>(object);
}
template <class C, class O>
C& As(O& object)
{
    return static_cast<C&>(object);
}

// What the entries of class C's table work on: a component, or C itself
// when C is a sub-object such as a font.
template <class C>
using ObjectOf = std::conditional_t<std::is_base_of_v<TComponent, C>, TComponent, C>;
template <class C>
using PropertyOf = TPropertyOf<ObjectOf<C>>;

}  // namespace Detail

// Builders of table entries from accessors of class C, a component class
// or a sub-object's class.

// An integer; a value outside Min..Max does not fit. The range is part of
// the type, so that the entry holds no more than its accessors.
template <class C, int32_t Min = INT32_MIN, int32_t Max = INT32_MAX, class G, class S>
Detail::PropertyOf<C> IntegerProperty(const char* name, G get, S set)
{
    return {name,
            [set](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                (Detail::As<C>(c).*set)(static_cast<int32_t>(Detail::IntegerValue(v, Min, Max)));
            },
            [get](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                return Detail::Integer((Detail::As<C>(c).*get)());
            }};
}

template <class C, class G, class S>
Detail::PropertyOf<C> BooleanProperty(const char* name, G get, S set)
{
    return {name,
            [set](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                (Detail::As<C>(c).*set)(Detail::EnumValue(v, BooleanInfo()) != 0);
            },
            [get](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                return Detail::Identifier((Detail::As<C>(c).*get)() ? "True" : "False");
            }};
}

// The property stored only when its value is not Default: a component
// that keeps the default is written exactly as before the property existed.
// Its value is read as any other's.
template <class C, class G, class V>
Detail::PropertyOf<C> StoredUnlessDefault(Detail::PropertyOf<C> property, G get, V Default)
{
    property.Stored = [get, Default = std::move(Default)](const Detail::ObjectOf<C>& c) {
        return !((Detail::As<C>(c).*get)() == Default);
    };
    return property;
}

template <class C, class G, class S>
Detail::PropertyOf<C> ColorProperty(const char* name, G get, S set)
{
    return {name,
            [set](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                (Detail::As<C>(c).*set)(Detail::ColorValue(v));
            },
            [get](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                return Detail::ColorText((Detail::As<C>(c).*get)());
            }};
}

template <class C, class G, class S>
Detail::PropertyOf<C> StringProperty(const char* name, G get, S set)
{
    return {name,
            [set](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                if (v.Kind != TValueKind::vkString)
                    Detail::BadValue(v);
                (Detail::As<C>(c).*set)(v.Text);
            },
            [get](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                return Detail::String((Detail::As<C>(c).*get)());
            }};
}

template <class C, class G, class S>
Detail::PropertyOf<C> EnumProperty(const char* name, G get, S set, const TEnumInfo& info)
{
    using E = std::decay_t<decltype((std::declval<const C&>().*get)())>;
    return {name,
            [set, &info](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                (Detail::As<C>(c).*set)(static_cast<E>(Detail::EnumValue(v, info)));
            },
            [get, &info](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                return Detail::EnumText(static_cast<int64_t>((Detail::As<C>(c).*get)()), info);
            }};
}

namespace Detail {

// The integer a set is held in: the set type itself, or the Bits of a set
// record, which converts to and from it explicitly.
template <class B>
struct SetBits {
    using Type = B;
};
template <class B>
requires std::is_class_v<B>
struct SetBits<B> {
    using Type = decltype(B::Bits);
};

}  // namespace Detail

// A set of enumeration values; the reader gives no bit beyond the names of
// info, so the bits fit the set's own integer.
template <class C, class G, class S>
Detail::PropertyOf<C> SetProperty(const char* name, G get, S set, const TEnumInfo& info)
{
    using B = std::decay_t<decltype((std::declval<const C&>().*get)())>;
    using Bits = typename Detail::SetBits<B>::Type;
    return {name,
            [set, &info](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                const auto bits = static_cast<Bits>(Detail::SetValue(v, info));
                (Detail::As<C>(c).*set)(static_cast<B>(bits));
            },
            [get, &info](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                const auto bits = static_cast<Bits>((Detail::As<C>(c).*get)());
                return Detail::SetText(static_cast<uint64_t>(bits), info);
            }};
}

// A string list reached through get (which returns a TStrings&).
template <class C, class G>
Detail::PropertyOf<C> StringsProperty(const char* name, G get)
{
    return {name,
            [get](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                if (v.Kind != TValueKind::vkList)
                    Detail::BadValue(v);
                (Detail::As<C>(c).*get)().Assign(v.Items);
            },
            [get](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                return Detail::List((const_cast<C&>(Detail::As<C>(c)).*get)().ToVector());
            }};
}

// Binary data such as a bitmap, as bytes.
template <class C, class G, class S>
Detail::PropertyOf<C> BinaryProperty(const char* name, G get, S set)
{
    return {name,
            [set](Detail::ObjectOf<C>& c, const TValue& v, TReadContext&) {
                if (v.Kind != TValueKind::vkBinary)
                    Detail::BadValue(v);
                (Detail::As<C>(c).*set)(v.Bytes);
            },
            [get](const Detail::ObjectOf<C>& c) -> std::optional<TValue> {
                return Detail::Binary((Detail::As<C>(c).*get)());
            }};
}

// A reference to another component of the same root, resolved by name once
// the description is read.
template <class C, class T, class G, class S>
TProperty ComponentProperty(const char* name, G get, S set)
{
    return {name,
            [set](TComponent& c, const TValue& v, TReadContext& context) {
                if (v.Kind != TValueKind::vkIdentifier)
                    Detail::BadValue(v);
                C* self = &Detail::As<C>(c);
                context.Fixup(v.Text, [self, set](TComponent* target) {
                    T* typed = dynamic_cast<T*>(target);
                    if (!typed)
                        return false;
                    (self->*set)(typed);
                    return true;
                });
            },
            [get](const TComponent& c) -> std::optional<TValue> {
                const T* target = (Detail::As<C>(c).*get)();
                if (!target)
                    return std::nullopt;
                return Detail::Identifier(target->Name());
            }};
}

// An event bound to a handler of the root's method table. The handler's
// signature must be the event's.
template <class C, class E>
TProperty EventProperty(const char* name, E C::*event)
{
    return {name,
            [event, name](TComponent& c, const TValue& v, TReadContext& context) {
                if (v.Kind != TValueKind::vkIdentifier)
                    Detail::BadValue(v);
                std::any handler = context.Method(v.Text);
                const E* typed = std::any_cast<E>(&handler);
                if (!typed)
                    throw Rtl::Exception("handler '" + v.Text + "' does not fit the event");
                Detail::As<C>(c).*event = *typed;
                Detail::As<C>(c).SetBoundMethod(name, v.Text);
            },
            [event, name](const TComponent& c) -> std::optional<TValue> {
                const std::string* method = Detail::As<C>(c).BoundMethod(name);
                if (!(Detail::As<C>(c).*event) || !method)
                    return std::nullopt;
                return Detail::Identifier(*method);
            }};
}

// The table of a sub-object reached through get, such as a control's Font,
// published under its name: "Font.Name" is the Name entry of the font's
// table. Writing calls the same accessor on the const component, and only
// reads what it gives.
template <class C, class S>
std::vector<TProperty> NestedProperties(const std::string& name, S& (C::*get)(),
                                        const std::vector<TPropertyOf<S>>& table)
{
    std::vector<TProperty> entries;
    for (const TPropertyOf<S>& entry : table) {
        TProperty& nested = entries.emplace_back();
        nested.Name = name + "." + entry.Name;
        if (entry.Read) {
            nested.Read = [get, read = entry.Read](TComponent& c, const TValue& v,
                                                   TReadContext& context) {
                read((Detail::As<C>(c).*get)(), v, context);
            };
        }
        if (entry.Write) {
            nested.Write = [get, write = entry.Write](const TComponent& c) {
                return write((const_cast<C&>(Detail::As<C>(c)).*get)());
            };
        }
    }
    return entries;
}

namespace Detail {

inline void Append(std::vector<TProperty>& table, TProperty entry)
{
    table.push_back(std::move(entry));
}
inline void Append(std::vector<TProperty>& table, std::vector<TProperty> entries)
{
    table.insert(table.end(), std::make_move_iterator(entries.begin()),
                 std::make_move_iterator(entries.end()));
}

}  // namespace Detail

// A class's table from its entries in order, where a group of entries
// (NestedProperties) stands where it is listed.
template <class... E>
std::vector<TProperty> PropertyTable(E&&... entries)
{
    std::vector<TProperty> table;
    (Detail::Append(table, std::forward<E>(entries)), ...);
    return table;
}

}  // namespace Platform
