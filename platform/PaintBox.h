#pragma once

#include <memory>

#include "platform/Canvas.h"
#include "platform/Control.h"

namespace Platform {

// An area its owner draws on, shown by its parent without a widget of its
// own. OnPaint draws the whole box into the canvas whenever the box needs
// painting; the canvas keeps a backing image of the box's size, so drawing
// on it from anywhere else shows too. While OnPaint is still to run (before
// the first paint, after Invalidate) drawing elsewhere lands nowhere, since
// OnPaint draws over it; reading a pixel then runs OnPaint first.
class VANTIX_API TPaintBox : public TControl {
public:
    explicit TPaintBox(TComponent* AOwner);
    ~TPaintBox() override;
    VANTIX_CLASS_INFO

    TCanvas& Canvas() { return *FCanvas; }
    // Asks for OnPaint on the next paint cycle.
    void Invalidate() override;
    // Whether OnPaint is still to run: until it has, drawing from elsewhere
    // lands nowhere, so work done only to draw may be left out.
    bool AwaitsPaint() const { return FNeedsPaint && !FPainting && OnPaint && CanFire(); }

    TNotifyEvent OnPaint;

protected:
    // A new colour, also a system colour the desktop changed: OnPaint draws
    // the box again.
    void ColorChanged() override;
    TAccessibleRole DefaultAccessibleRole() const override { return TAccessibleRole::arGraphic; }
    void BoundsChanged() override;
    void Loaded() override;
    // Makes a panel the box stands in opaque to Qt.
    void ParentChanged() override;

private:
    friend class PaintBoxPainter;
    // Runs OnPaint into the image when the box needs it.
    void PaintIfNeeded();
    // The same for a read of the image, leaving the canvas as it was.
    void PaintForRead();
    // Device pixels per logical pixel of the screen that shows the box.
    double ScreenRatio() const;
    // Gives the canvas the box's size and the screen's density; a new size
    // or density starts transparent.
    void ResizeImage();

    std::unique_ptr<TCanvas> FCanvas;
    bool FNeedsPaint = true;
    bool FPainting = false;
    // An update of the box's area is waiting for its paint: drawing more
    // asks for none again.
    bool FShowPending = false;
};

}  // namespace Platform
