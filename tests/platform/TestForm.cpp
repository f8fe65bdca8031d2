/*
 * Supplies the table that ties handler names in a description to the test form's methods, and the
 * names its log uses for senders.
 */
#include "TestForm.h"

#include "platform/Component.h"

namespace PlatformTest {

using namespace Platform;

TMethodTable TTestForm::Methods()
{
    using F = TTestForm;
    return {
        Method("FormCreate", &F::FormCreate), Method("Clicked", &F::Clicked),
        Method("Changed", &F::Changed),       Method("Exited", &F::Exited),
        Method("Painted", &F::Painted),       Method("KeyPressed", &F::KeyPressed),
        Method("Changing", &F::Changing),     Method("UpDownClicked", &F::UpDownClicked),
        Method("Closed", &F::Closed),         Method("DraggedOver", &F::DraggedOver),
        Method("Dropped", &F::Dropped),
    };
}

// Gives "?" for a null pointer or an object that is not a component, so logging works for any
// sender.
std::string TTestForm::NameOf(TObject* object)
{
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : "?";
}

}  // namespace PlatformTest
