#pragma once

#include "platform/Types.h"

namespace Platform {

// The outline of Rectangle and the colour of LineTo: always one pixel wide.
class VANTIX_API TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }

private:
    TColor FColor = clBlack;
};

}  // namespace Platform
