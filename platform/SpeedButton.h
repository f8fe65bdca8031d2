#pragma once

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Control.h"

namespace Platform {

// A tool button that never takes the focus: a glyph and an optional caption
// on the button face. The glyph's bottom-left pixel gives its transparent
// colour. The glyph stands Margin pixels from the left edge, vertically
// centred, with the caption 4 pixels after it; a Margin of -1 centres glyph
// and caption together. A flat button shows its edge only under the mouse.
// A press and release of the left button inside it runs OnClick.
class VANTIX_API TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    VANTIX_CLASS_INFO

    TBitmap& Glyph() { return FGlyph; }
    const TBitmap& Glyph() const { return FGlyph; }
    // The glyph as BMP bytes; bytes that are not a valid bitmap raise
    // Rtl::Exception and keep the glyph.
    const std::vector<uint8_t>& GlyphData() const { return FGlyph.Bytes(); }
    void SetGlyphData(const std::vector<uint8_t>& value) { FGlyph.LoadFromBytes(value); }

    // Values below -1 count as -1.
    int32_t Margin() const { return FMargin; }
    void SetMargin(int32_t value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);

    // Runs OnClick.
    using TControl::Click;

protected:
    TAccessibleRole DefaultAccessibleRole() const override { return TAccessibleRole::arButton; }
    void CaptionChanged() override;

private:
    void GlyphChanged();

    TBitmap FGlyph;
    int32_t FMargin = -1;
    bool FFlat = false;
};

}  // namespace Platform
