#pragma once

#include "platform/WinControl.h"

namespace Platform {

// A frame with a caption around other controls. Children stand relative to
// the box's own corner, frame and caption included.
class VANTIX_API TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);
    VANTIX_CLASS_INFO

    bool AcceptsControls() const override { return true; }

protected:
    void CaptionChanged() override;
    void CreateWidget() override;
};

}  // namespace Platform
