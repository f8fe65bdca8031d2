#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace Platform {

enum class TBrushStyle : uint8_t { bsSolid, bsClear };

// The fill of FillRect and Rectangle. Setting a colour makes the brush solid
// again, as after a hollow Rectangle.
class VANTIX_API TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value)
    {
        FColor = value;
        FStyle = TBrushStyle::bsSolid;
    }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value) { FStyle = value; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

}  // namespace Platform
