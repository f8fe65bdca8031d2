#pragma once

#include <functional>
#include <vector>

#include "platform/WinControl.h"

namespace Platform {

class TTabSheet;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Tabbed pages; each child TTabSheet is one page, in the order the sheets
// were given this parent.
//
// When the user switches tabs, by a click or from the keyboard while the
// focus is on the control or its sheets (Ctrl+Tab, Ctrl+PgDn forward,
// Ctrl+Shift+Tab, Ctrl+PgUp back, round the end; the arrow keys on the tab
// row; always over visible tabs only), OnChanging runs first (with ActivePage still the old
// sheet) and may refuse; then the new sheet shows and OnChange runs.
// Setting ActivePage or TabVisible from code raises neither event.
class VANTIX_API TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    VANTIX_CLASS_INFO
    bool AcceptsControls() const override { return true; }

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages.at(static_cast<size_t>(index)); }
    // The sheet shown, or null when no tab is visible.
    TTabSheet* ActivePage() const;
    // Shows the sheet when its tab is visible.
    void SetActivePage(TTabSheet* value);

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    void Loaded() override;
    void InsertControl(TControl* control) override;
    void RemoveControl(TControl* control) override;

private:
    friend class TTabSheet;
    // The row has moved to a tab, the page is still the old one: a switch
    // of the user's is asked for here, TabChanged completes it.
    void Selecting(int index);
    void TabChanged(int index);
    int IndexOf(const TTabSheet* sheet) const;
    // The first page from index on, by step, whose tab is visible; -1 past
    // the end of the row.
    int VisibleFrom(int index, int step) const;
    // Shows the next visible page by step (1 or -1) from the shown one,
    // round the end, as the user's switch does.
    void PageBy(int step);
    void SetCurrent(int index);
    void RemoveSheet(TTabSheet* sheet);

    std::vector<TTabSheet*> FPages;
    TTabSheet* FShown = nullptr;
    bool FProgrammatic = false;
    // Selecting has asked for the switch that TabChanged sees next, and
    // whether OnChanging refused it.
    bool FAsked = false;
    bool FRefused = false;
};

// One page of a page control. Its Tag stays as set, whatever tabs are
// hidden.
class VANTIX_API TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;
    VANTIX_CLASS_INFO
    bool AcceptsControls() const override { return true; }

    TPageControl* PageControl() const;
    int PageIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);

protected:
    void CaptionChanged() override;
    void BoundsChanged() override;
    // The page control places and shows its pages.
    void PlaceWidget() override {}
    void ApplyVisible() override {}

private:
    friend class TPageControl;
    bool FTabVisible = true;
};

}  // namespace Platform
