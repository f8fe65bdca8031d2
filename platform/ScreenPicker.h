#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Types.h"

namespace Platform {

class TControl;

namespace Detail {
class ScreenPickerImpl;
}

using TColorEvent = std::function<void(TObject* Sender, TColor Color)>;

// Takes a colour from anywhere on the screen. On X11 it reads the screen's
// pixels: while picking, the pointer and the keyboard are grabbed through
// the owner's window, a crosshair shows over the whole screen, every move
// previews the pixel under the pointer, a left click takes it, and Escape or
// a right click cancels. On Wayland, also for an X11 client there, the
// desktop portal picks one colour, with no preview. Elsewhere picking is not
// possible; Unavailable says why.
class VANTIX_API TScreenPicker : public TComponent {
public:
    explicit TScreenPicker(TControl* AOwner);
    ~TScreenPicker() override;
    VANTIX_CLASS_INFO

    // Empty when picking is possible here; otherwise why not, as a sentence.
    const std::string& Unavailable() const;
    bool Available() const { return Unavailable().empty(); }
    // Starts picking; nothing when it is going on or not possible.
    void Start();
    // Ends picking as Escape does: OnCancel runs.
    void Cancel();
    bool Picking() const;

    // The colour under the pointer after it moved.
    TColorEvent OnPreview;
    // The colour the user took; picking has ended.
    TColorEvent OnPick;
    // Picking ended without a colour.
    TNotifyEvent OnCancel;

    // The colour of the screen at a position in global coordinates, read
    // from the display; -1 where it cannot be read.
    static TColor ScreenPixel(int32_t X, int32_t Y);

private:
    friend class Detail::ScreenPickerImpl;
    std::unique_ptr<Detail::ScreenPickerImpl> FImpl;
    TControl* FWindow;
};

}  // namespace Platform
