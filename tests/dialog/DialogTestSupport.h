#pragma once

// The dialog form under test, with a stand-in for its component that
// records every report.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialog/DialogForm.h"
#include "dialog/DialogLink.h"

namespace DialogTest {

using Colors::TColor;

// What the component reported: its colours after each change.
struct TReport {
    TColor Color;
    TColor ReferenceColor;
    friend bool operator==(const TReport&, const TReport&) = default;
};

// Keeps the colours the form passes up and reports a change of either, as
// the component does; it starts at black on white, as a new one does.
class TFakeDialog : public Dialog::TDialogLink {
public:
    TColor Color() const { return FColor; }
    TColor ReferenceColor() const { return FReferenceColor; }
    // What the component holds, without a report.
    void SetColors(TColor color, TColor reference)
    {
        FColor = color;
        FReferenceColor = reference;
    }
    void ColorsChanged(TColor Current, TColor Reference) override
    {
        if (Current == FColor && Reference == FReferenceColor)
            return;
        SetColors(Current, Reference);
        Reports.push_back({Current, Reference});
    }
    std::vector<TReport> Reports;

private:
    TColor FColor = 0;
    TColor FReferenceColor = 0xFFFFFF;
};

// The component of that name and class among the owner's.
template <class C>
C& FindIn(const Platform::TComponent& owner, const std::string& name)
{
    auto* component = dynamic_cast<C*>(owner.FindComponent(name));
    if (!component)
        throw std::runtime_error("no " + name);
    return *component;
}

// A form with a fake component, freed at the end of each test.
class DialogFixture {
protected:
    DialogFixture();
    ~DialogFixture();
    DialogFixture(const DialogFixture&) = delete;
    DialogFixture& operator=(const DialogFixture&) = delete;

    template <class C>
    C& Find(const std::string& name) const
    {
        return FindIn<C>(*form, name);
    }
    // Makes the page active from code, without the page control's events:
    // unlike the form's ActivatePage, it carries no colour over.
    void ActivatePage(Dialog::TDialogPage page);
    // Switches pages as the user does, by clicking the tab.
    void ClickTab(Dialog::TDialogPage page);
    void ShowForm();
    // The positions of these track bars, by name.
    std::vector<int> Positions(const std::vector<std::string>& bars) const;
    // The current colour as the form stores it: what GetRGB falls back to
    // on the Info page, which holds no colour of its own. The active page
    // is kept.
    Colors::TRGB StoredRGB();
    // The names of the VGA panels that carry the mark, in child order.
    std::string MarkedVGAPanels() const;

    TFakeDialog dialog;
    std::unique_ptr<Dialog::TfrmVantixDialog> form;
};

}  // namespace DialogTest
