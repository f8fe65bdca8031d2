#pragma once

#include <cstdint>
#include <functional>

#include "platform/WinControl.h"

namespace Platform {

// Turns the colour a control holds into the colour drawn for it.
using TColorFilter = std::function<TColor(TColor)>;

enum class TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

// A plain area in its Color with an optional frame and a centred caption in
// its font. A single border is a sunken frame two pixels wide on each side;
// each bevel adds one pixel. Children stand inside the frame. A panel takes
// the focus only as a tab stop; while it has it, a dotted ring of black and
// white stands just inside the frame, and Space or Enter runs OnClick when
// there is one. Until a child, a tab stop or the focus needs a widget, the
// parent's widget draws the panel and hands it its clicks.
class VANTIX_API TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* AOwner);
    VANTIX_CLASS_INFO
    bool AcceptsControls() const override { return true; }

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);

    // Draws the area in the colour the filter gives for Color, resolved to
    // an explicit colour; none draws Color itself. Color, and whatever reads
    // it, stays as it is.
    void SetColorFilter(TColorFilter value);
    // The colour the area is drawn in.
    TColor ShownColor() const;

    TRect ClientRect() const override;

    // Runs OnClick.
    using TControl::Click;

    // When the panel gains and loses the focus.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void CaptionChanged() override;
    void CreateWidget() override;

private:
    void FrameChanged();

    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TColorFilter FColorFilter;
};

}  // namespace Platform
