#pragma once

#include <vector>

#include "platform/Control.h"

namespace Platform {

// Key is a virtual key code; setting it to 0 keeps the key from the control
// and the form.
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;

// A control that can hold other controls and take the keyboard focus.
// Children are kept in the order they were given this parent, which is the
// order of the description.
class VANTIX_API TWinControl : public TControl {
public:
    ~TWinControl() override;
    VANTIX_CLASS_INFO

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }

    // Position among the parent's windowed children in the Tab key order.
    int32_t TabOrder() const;
    void SetTabOrder(int32_t value);
    bool TabStop() const { return FTabStop; }
    // Takes the control into the Tab key order at its TabOrder place, or
    // out of it.
    void SetTabStop(bool value);

    bool Focused() const;
    bool CanFocus() const;
    void SetFocus();

    // Whether the control has a widget of its own. Panels start without
    // one, drawn by their parent, as a window's handle is made only when
    // needed: a child, a tab stop or the focus makes it. The controls of a
    // page not yet shown have none either (HoldWidgets).
    bool HandleAllocated() const;
    // Makes the control's widget, and its parent's, where there is none yet.
    void HandleNeeded();
    // Whether the control waits for its page to be shown to make its widget.
    bool WaitsForWidget() const { return FWidgetWanted; }

    void SetCtl3D(bool value) override;

    // Whether a description may place controls on this one.
    virtual bool AcceptsControls() const { return false; }

    // Places the aligned children in the client area: top, bottom, left,
    // right, then client, each group in the order of its edge.
    void AlignControls();

    // Runs for the arrow keys, Home, End, Insert, Space, Enter, Escape,
    // letters and digits pressed while this control has the focus, before
    // the control or the form sees them.
    TKeyEvent OnKeyDown;

    TWinControl* AsWinControl() override { return this; }

protected:
    TWinControl(TComponent* AOwner, std::unique_ptr<Detail::ControlImpl> impl);

    void ColorChanged() override;
    void FontChanged() override;
    void BoundsChanged() override;
    void Loaded() override;
    void PlaceWidget() override;
    // Makes the widget of a kind that starts without one (HandleNeeded);
    // the other kinds have theirs from the start.
    virtual void CreateWidget() {}
    // Asks for the widget: made at once, or when the page this control is
    // on is first shown. A kind that starts without a widget and always
    // wants one asks in its constructor.
    void WantWidget();
    // The controls inside this one, made from now on or already, wait for
    // their widgets until ReleaseWidgets: a page not yet shown.
    void HoldWidgets() { FHoldsWidgets = true; }
    // Makes the widgets the controls inside asked for, in the order of the
    // lists, and makes them at once from now on.
    void ReleaseWidgets();
    void ParentChanged() override;
    // Lets the widget take the focus by Tab per TabStop.
    void ApplyTabStop();
    // Children placed on this control; a page control adds tabs here.
    virtual void InsertControl(TControl* control);
    virtual void RemoveControl(TControl* control);
    // Places the children's widgets again after the client area moved.
    void PlaceChildren();
    // Rebuilds the Tab key chain of the window this control is in; while
    // that window is hidden, once when it is next shown.
    void UpdateTabChain();
    // The tab stops on this control, in tab order, each container followed
    // by what it holds.
    void CollectTabChain(std::vector<TWinControl*>& chain) const;

private:
    friend class TControl;
    friend class Detail::ControlImpl;

    // Gives a widget made late what the control holds.
    void WidgetMade();
    // The control holding back the widgets of those inside it that this
    // one is in, or is being made in; null when there is none.
    TWinControl* Holder() const;
    // HandleNeeded for this control and those inside that asked for one.
    void MakeWantedWidgets();
    // The control of the window this one is in.
    TWinControl& Root();
    // Stacks a widget made late among its siblings' widgets in the order of
    // the parent's list, beneath those after it and the panels drawn over it.
    void StackWidget();
    // Whether the widget of a sibling before this drawn control overlaps it.
    bool UnderEarlierWidget() const;
    // Gives Qt's focus chain the order of CollectTabChain.
    void ApplyTabChain() const;
    // Runs when this control's widget is shown.
    void Shown();

    // Unlinks the widgets of this control and of every control inside it
    // from their controls, before Qt frees them with this control's widget.
    void ForgetWidgets();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    // Set while the destructor frees the children.
    bool FFreeingChildren = false;
    bool FTabStop = false;
    // On a window's root: the chain changed while the window was hidden or
    // a page was making its widgets (FHoldingTabChain).
    bool FTabChainStale = false;
    int32_t FLoadedTabOrder = -1;
    bool FAligning = false;
    bool FHoldsWidgets = false;
    bool FHoldingTabChain = false;
    // Asked for a widget while a holder held it back.
    bool FWidgetWanted = false;
};

}  // namespace Platform
