#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace Platform {

class TForm;

// The owner of the forms and the bridge to the host's help system.
class VANTIX_API TApplication : public TComponent {
public:
    VANTIX_CLASS_INFO

    // Hands the topic to OnHelp; nothing happens when the host set none.
    void HelpContext(int32_t topic);
    std::function<void(int32_t topic)> OnHelp;

    // The forms that exist, in the order they were created.
    const std::vector<TForm*>& Forms() const { return FForms; }

    // Reads the system colours again and sends the system-colour-change
    // message to every form; runs when the desktop palette changes.
    void SysColorChange();

private:
    friend class TForm;
    friend VANTIX_API TApplication& Application();
    TApplication();
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);

    std::vector<TForm*> FForms;
};

// The one application object; creates the Qt application when the host has
// none yet.
VANTIX_API TApplication& Application();

}  // namespace Platform
