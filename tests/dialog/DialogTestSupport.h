#pragma once

// The dialog form under test, with a stand-in for its component that
// records every report.

#include <memory>
#include <string>
#include <vector>

#include "dialog/DialogForm.h"
#include "dialog/DialogLink.h"

namespace DialogTest {

using Colors::TColor;

// What the form reported: the component's colours at each DoApply.
struct TReport {
    TColor Color;
    TColor ReferenceColor;
    bool Flag;
    friend bool operator==(const TReport&, const TReport&) = default;
};

class TFakeDialog : public Dialog::TDialogLink {
public:
    TColor Color() const { return FColor; }
    TColor ReferenceColor() const { return FReferenceColor; }
    void SetColors(TColor color, TColor reference)
    {
        FColor = color;
        FReferenceColor = reference;
    }
    std::vector<TReport> Reports;

protected:
    void DoApply(bool Flag) override { Reports.push_back({FColor, FReferenceColor, Flag}); }
};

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
        auto* component = dynamic_cast<C*>(form->FindComponent(name));
        if (!component)
            throw std::runtime_error("no " + name);
        return *component;
    }
    // Makes the page active the way the component does: from code, without
    // the page control's events.
    void ActivatePage(Dialog::TDialogPage page);
    // Switches pages as the user does, by clicking the tab.
    void ClickTab(Dialog::TDialogPage page);
    void ShowForm();

    TFakeDialog dialog;
    std::unique_ptr<Dialog::TfrmVantixDialog> form;
};

}  // namespace DialogTest
