#pragma once

#include "colors/Colors.h"
#include "rtl/Export.h"

namespace Dialog {

class TfrmVantixDialog;

// The dialog component as its form sees it: the form writes the current
// and the reference colour here after each change and reports it. The
// component derives from this; tests stand in for it.
class VANTIX_API TDialogLink {
protected:
    TDialogLink() = default;
    TDialogLink(const TDialogLink&) = default;
    TDialogLink& operator=(const TDialogLink&) = default;
    virtual ~TDialogLink() = default;

    // Runs after the form wrote a changed colour (Flag False), and at the
    // end of a run or on Apply (Flag True).
    virtual void DoApply(bool Flag) = 0;

    Colors::TColor FColor = 0;
    Colors::TColor FReferenceColor = 0xFFFFFF;

private:
    friend class TfrmVantixDialog;
};

}  // namespace Dialog
