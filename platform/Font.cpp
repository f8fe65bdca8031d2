/*
 * Changes font attributes and notifies the owner through OnChange, staying silent when the new
 * value equals the old.
 */
#include "platform/Font.h"

namespace Platform {

void TFont::SetName(const std::string& value)
{
    if (FName == value)
        return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int32_t value)
{
    if (FHeight == value)
        return;
    FHeight = value;
    Changed();
}

void TFont::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    Changed();
}

void TFont::SetCharset(uint8_t value)
{
    if (FCharset == value)
        return;
    FCharset = value;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    if (*this == source)
        return;
    // Written directly instead of through the setters: a source differing in height and colour
    // would otherwise notify twice, the first time half copied. OnChange itself stays the target's
    // own.
    FName = source.FName;
    FHeight = source.FHeight;
    FColor = source.FColor;
    FCharset = source.FCharset;
    Changed();
}

bool TFont::operator==(const TFont& other) const
{
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor &&
           FCharset == other.FCharset;
}

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

}  // namespace Platform
