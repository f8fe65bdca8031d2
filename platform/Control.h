#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Types.h"

namespace Platform {

class TControl;
class TWinControl;

namespace Detail {
class ControlImpl;
}

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;

// While one lives, every control constructed makes its widget inside the
// parent's widget at once, rather than as a window of its own that
// SetParent then moves: moving a widget costs more than making it. A
// description reader knows each control's parent before it creates it.
// SetParent must still be called with that parent.
class VANTIX_API TCreationParent {
public:
    explicit TCreationParent(TWinControl* parent);
    ~TCreationParent();
    TCreationParent(const TCreationParent&) = delete;
    TCreationParent& operator=(const TCreationParent&) = delete;

private:
    TWinControl* FSaved;
};

// The largest extent of a control, the toolkit's largest widget size. Left
// and Top are held within -MaxExtent..MaxExtent and Width and Height within
// 0..MaxExtent: larger values are stored as the bound, so that no sum of a
// position and a size overflows.
inline constexpr int32_t MaxExtent = 16777215;

// A visible element placed in its parent's client area. Left and Top are
// relative to that area; a control whose own font or colour was set keeps
// it, the others follow their parent.
class VANTIX_API TControl : public TComponent {
public:
    ~TControl() override;
    VANTIX_CLASS_INFO

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* value);
    // This control as a windowed one, or null: what a dynamic_cast would
    // give, without its cost for every control read and freed.
    virtual TWinControl* AsWinControl() { return nullptr; }

    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetLeft(int32_t value) { SetBounds(value, FTop, FWidth, FHeight); }
    void SetTop(int32_t value) { SetBounds(FLeft, value, FWidth, FHeight); }
    void SetWidth(int32_t value) { SetBounds(FLeft, FTop, value, FHeight); }
    void SetHeight(int32_t value) { SetBounds(FLeft, FTop, FWidth, value); }
    // Saturates each value to the ranges of MaxExtent.
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    // The area children are placed in, relative to this control's corner.
    virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int32_t ClientWidth() const { return ClientRect().Width(); }
    int32_t ClientHeight() const { return ClientRect().Height(); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    // Visible on screen: this control, its parents and the form are shown.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool value);
    bool Ctl3D() const { return FCtl3D; }
    virtual void SetCtl3D(bool value);
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode value) { FDragMode = value; }

    // The name a screen reader announces: the one set here, else the
    // caption without its accelerator marks, else the hint.
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& value);
    // Whether a name was set here rather than taken from the rule.
    bool HasOwnAccessibleName() const { return !FAccessibleName.empty(); }
    // The role set here, else the kind's own (DefaultAccessibleRole).
    TAccessibleRole AccessibleRole() const;
    void SetAccessibleRole(TAccessibleRole value) { FAccessibleRole = value; }

    // The caption of labels, panels and buttons; the text of edits.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& value) { SetCaption(value); }

    // Paints at once what is waiting to be painted, as the classic
    // UpdateWindow does: this control and whatever else of its window was
    // invalidated or shown. Nothing when nothing waits, so repeated calls
    // cost nothing.
    void Update();
    // Repaints on the next paint cycle.
    virtual void Invalidate();
    // Puts the control beneath its siblings, which are then drawn over it.
    void SendToBack();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

    Detail::ControlImpl& Impl() const { return *FImpl; }

protected:
    TControl(TComponent* AOwner, std::unique_ptr<Detail::ControlImpl> impl);

    // Runs OnClick.
    virtual void Click();
    // Hooks for the kinds of control: the stored value has changed.
    virtual void CaptionChanged() {}
    virtual void ColorChanged();
    virtual void FontChanged();
    virtual void BoundsChanged();
    void Loaded() override;

    // A clickable control is a button, any other a plain area.
    virtual TAccessibleRole DefaultAccessibleRole() const;

    // Follows the parent's font, colour and hint setting where not set here.
    virtual void ParentChanged();
    // Puts the widget where Left and Top say, and shows it per Visible.
    virtual void PlaceWidget();
    virtual void ApplyVisible();

private:
    friend class TWinControl;
    friend class TForm;
    friend class Detail::ControlImpl;
    void FontAttributeChanged();
    bool EffectiveShowHint() const;
    void UpdateToolTip();

    std::unique_ptr<Detail::ControlImpl> FImpl;
    TWinControl* FParent = nullptr;
    int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    TFont FFont;
    bool FParentFont = true;
    bool FFollowingParent = false;
    // A font attribute was set while read; Loaded applies the font.
    bool FFontPending = false;
    TCursor FCursor = TCursor::crDefault;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    bool FCtl3D = true;
    TDragMode FDragMode = TDragMode::dmManual;
    std::string FCaption;
    std::string FAccessibleName;
    TAccessibleRole FAccessibleRole = TAccessibleRole::arDefault;
};

}  // namespace Platform
