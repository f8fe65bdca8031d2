#pragma once

#include "colors/Colors.h"
#include "rtl/Export.h"

namespace Dialog {

// The dialog component as its form sees it: the one call by which the form
// passes its colours up. The component derives from this; tests stand in
// for it.
class VANTIX_API TDialogLink {
public:
    // Runs after every UpdateColor with the colour of the current-colour
    // swatch and of the reference swatch. The component keeps them and
    // reports a change of either.
    virtual void ColorsChanged(Colors::TColor Current, Colors::TColor Reference) = 0;

protected:
    TDialogLink() = default;
    TDialogLink(const TDialogLink&) = default;
    TDialogLink& operator=(const TDialogLink&) = default;
    virtual ~TDialogLink() = default;
};

}  // namespace Dialog
