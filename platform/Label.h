#pragma once

#include "platform/Control.h"

namespace Platform {

// A line of caption text on a transparent background, drawn by its parent
// without a widget of its own; "&" underlines the next character. With
// AutoSize the label takes the size of its text, once a description has
// been read in full.
class VANTIX_API TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    VANTIX_CLASS_INFO

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

protected:
    TAccessibleRole DefaultAccessibleRole() const override { return TAccessibleRole::arStaticText; }
    void CaptionChanged() override;
    void FontChanged() override;
    void Loaded() override;

private:
    void AdjustBounds();

    bool FAutoSize = true;
};

}  // namespace Platform
