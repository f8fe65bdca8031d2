#pragma once

// The form description: a text tree of objects, each with a name, a class
// name, property assignments and child objects.
//
//   object frmMain: TfrmMain
//     Caption = 'Colour ''A'''#159
//     Left = -8
//     Color = $00FF8000
//     Font.Name = 'MS Sans Serif'
//     Visible = True
//     VisiblePages = [pageVGA, pageHSB]
//     Items = ('Decimal' 'Hexadecimal')
//     Glyph = {424D3600 0000}
//     object btnOk: TButton
//     end
//   end
//
// This file reads and writes the text only; the reader that builds
// components from the tree is in Reader.h.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"

namespace Platform {

// Malformed or truncated description text; the message names the line.
class VANTIX_API EDescriptionError : public Rtl::Exception {
public:
    EDescriptionError(int line, const std::string& message);
    int Line() const { return FLine; }

private:
    int FLine;
};

enum class TValueKind : uint8_t {
    vkInteger,     // 12, -3, $FF
    vkString,      // 'text' with '' and #nnn pieces
    vkIdentifier,  // clBlack, True, alTop, tshCMYK
    vkSet,         // [a, b], identifiers
    vkBinary,      // {hex bytes}
    vkList,        // ('a' 'b'), strings
};

// A vector behind one pointer: most values hold none, and a parsed tree
// keeps thousands of values, so an empty one costs a pointer only.
template <class T>
class TBoxedVector {
public:
    TBoxedVector() = default;
    TBoxedVector(std::vector<T> items) { Assign(std::move(items)); }
    TBoxedVector(std::initializer_list<T> items) : TBoxedVector(std::vector<T>(items)) {}
    TBoxedVector(const TBoxedVector& other) : TBoxedVector(other.Get()) {}
    TBoxedVector(TBoxedVector&&) noexcept = default;
    TBoxedVector& operator=(const TBoxedVector& other)
    {
        Assign(other.Get());
        return *this;
    }
    TBoxedVector& operator=(TBoxedVector&&) noexcept = default;

    const std::vector<T>& Get() const { return FItems ? *FItems : Empty(); }
    operator const std::vector<T>&() const { return Get(); }
    auto begin() const { return Get().begin(); }
    auto end() const { return Get().end(); }
    bool operator==(const TBoxedVector& other) const { return Get() == other.Get(); }

private:
    std::unique_ptr<std::vector<T>> FItems;

    void Assign(std::vector<T> items)
    {
        if (items.empty()) {
            FItems.reset();
        } else {
            items.shrink_to_fit();
            FItems = std::make_unique<std::vector<T>>(std::move(items));
        }
    }
    static const std::vector<T>& Empty()
    {
        static const std::vector<T> empty;
        return empty;
    }
};

struct VANTIX_API TValue {
    TValueKind Kind = TValueKind::vkInteger;
    int Line = 0;                     // where the value starts; not compared
    int64_t Integer = 0;              // vkInteger
    std::string Text;                 // vkString, vkIdentifier
    TBoxedVector<std::string> Items;  // vkSet (identifiers), vkList (strings)
    TBoxedVector<uint8_t> Bytes;      // vkBinary

    bool operator==(const TValue& other) const;
};

struct VANTIX_API TPropertyNode {
    std::string Name;  // may be dotted: Font.Height
    TValue Value;
    int Line = 0;

    bool operator==(const TPropertyNode& other) const
    {
        return Name == other.Name && Value == other.Value;
    }
};

struct VANTIX_API TObjectNode {
    std::string Name;
    std::string ClassName;
    std::vector<TPropertyNode> Properties;
    std::vector<TObjectNode> Children;
    int Line = 0;

    bool operator==(const TObjectNode& other) const;
};

// Reads one root object; anything after its "end" other than blanks is an
// error. Raises EDescriptionError.
VANTIX_API TObjectNode ParseDescription(std::string_view text);

// Writes the tree so that ParseDescription gives it back (line numbers
// aside), two spaces of indent per level.
VANTIX_API std::string PrintDescription(const TObjectNode& root);

}  // namespace Platform
