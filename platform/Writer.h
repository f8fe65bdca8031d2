#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Description.h"

namespace Platform {

// Writes a component as a form description: every published property of
// its class, then its controls and the other components it owns, so that
// TReader gives the same values back.
class VANTIX_API TWriter {
public:
    static TObjectNode WriteNode(const TComponent& root);
    static std::string WriteComponent(const TComponent& root);
};

}  // namespace Platform
