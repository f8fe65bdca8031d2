/*
 * Turns a component and what it owns into a tree of TObjectNode, and that tree into text.
 * WriteNode walks down from the root through the controls placed on it, then appends the owned
 * components that have no parent control; WriteComponent prints the result. The root is handed
 * down unchanged through the recursion, because ownership by it decides which children are
 * written.
 */
#include "platform/Writer.h"

#include "platform/Control.h"
#include "platform/WinControl.h"

namespace Platform {

namespace {

// Recurses into the parent class first, so inherited properties stand before those the class adds.
void WriteProperties(const TComponent& component, const TClassInfo& info, TObjectNode& node)
{
    if (info.Parent)
        WriteProperties(component, *info.Parent, node);
    for (const TProperty& property : info.Properties) {
        // A property without a Stored predicate counts as stored.
        if (!property.Write || (property.Stored && !property.Stored(component)))
            continue;
        if (std::optional<TValue> value = property.Write(component)) {
            node.Properties.push_back({property.Name, std::move(*value), 0});
        }
    }
}

TObjectNode WriteObject(const TComponent& component, const TComponent& root)
{
    TObjectNode node;
    node.Name = component.Name();
    node.ClassName = component.ClassName();
    WriteProperties(component, component.ClassType(), node);
    if (const auto* container = dynamic_cast<const TWinControl*>(&component)) {
        for (int i = 0; i < container->ControlCount(); ++i) {
            const TControl* child = container->Controls(i);
            // A child with another owner is left out, and the walk does not enter it.
            if (child->Owner() == &root)
                node.Children.push_back(WriteObject(*child, root));
        }
    }
    return node;
}

}  // namespace

TObjectNode TWriter::WriteNode(const TComponent& root)
{
    TObjectNode node = WriteObject(root, root);
    // Components that are not placed on a control of the root stand at its
    // top level.
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent* c = root.Components(i);
        const auto* control = dynamic_cast<const TControl*>(c);
        if (!control || !control->Parent())
            node.Children.push_back(WriteObject(*c, root));
    }
    return node;
}

std::string TWriter::WriteComponent(const TComponent& root)
{
    return PrintDescription(WriteNode(root));
}

}  // namespace Platform
