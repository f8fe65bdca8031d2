#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Description.h"

namespace Platform {

// Builds components from a form description. The root object is the given
// component, which must be of the description's class; every other object
// is created by its class name with the root as owner and its enclosing
// control as parent. Properties are set through the class tables, events
// bound to the root's handlers and the root's fields to the new components.
// Events stay silent until everything is read. Any error, also one raised
// by a component's own checks once it is read (Loaded), raises
// EDescriptionError naming the line and the item, after freeing what the
// reading created and putting the root's name and the properties the
// description set back as they were (a property whose value cannot be
// written, such as an event without a handler name, keeps what was read).
class VANTIX_API TReader {
public:
    static void ReadComponent(TComponent& root, std::string_view text);
    static void ReadComponent(TComponent& root, const TObjectNode& node);
};

}  // namespace Platform
