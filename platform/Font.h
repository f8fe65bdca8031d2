#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Types.h"

namespace Platform {

constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2;

// The symbol font's selection mark.
constexpr char SymbolMarker = '\x9F';

// A font description. Height in pixels: negative is the character height,
// positive the cell height. "MS Sans Serif" stands for the desktop's sans
// serif font; a SYMBOL_CHARSET font that is not installed draws its marker
// character SymbolMarker as a centred round mark in the font colour.
class VANTIX_API TFont {
public:
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    uint8_t Charset() const { return FCharset; }
    void SetCharset(uint8_t value);

    // Copies every attribute, running OnChange once when any differs.
    void Assign(const TFont& source);
    bool operator==(const TFont& other) const;

    // Runs after any attribute changed.
    std::function<void()> OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int32_t FHeight = -11;
    TColor FColor = clWindowText;
    uint8_t FCharset = DEFAULT_CHARSET;
};

}  // namespace Platform
