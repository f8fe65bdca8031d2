// What a screen reader announces for the dialog's controls, read through
// Qt's accessibility interface.

#include <gtest/gtest.h>

#include <QAccessible>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/Panel.h"

namespace DialogTest {
namespace {

using namespace Platform;

// Finds controls by their component names and asks their accessibility interfaces what they
// report, so the tests compare what a screen reader receives rather than the captions set on the
// controls.
class AccessibleTest : public DialogFixture, public testing::Test {
protected:
    QAccessibleInterface& Interface(const std::string& name) const
    {
        return PlatformTest::AccessibleOf(Find<TControl>(name));
    }
    std::string NameOf(const std::string& name) const
    {
        return Interface(name).text(QAccessible::Name).toStdString();
    }
    // Starts listening once the form is built.
    PlatformTest::TScreenReader reader;
};

// One control, looked up by its component name, with the name and role it must announce. Control
// also becomes the test's name, so it must be unique in the list and hold only letters, digits and
// underscores.
struct NameCase {
    std::string Control;
    std::string Name;
    QAccessible::Role Role;
};

std::vector<NameCase> NameCases()
{
    using R = QAccessible::Role;
    // Names ending in a hex colour expect the colours of a newly built form: black as the current
    // one, white as the reference and #C0C0C0 in the user cells.
    std::vector<NameCase> cases{
        {"pnlVGABlack", "Black", R::Button},
        {"pnlVGAFuchsia", "Fuchsia", R::Button},
        {"pnlVGA", "VGA colours", R::Grouping},
        {"pnlInternet", "Internet colours, #000000", R::Client},
        {"pntInternet", "Internet colours", R::Graphic},
        {"sbtRound", "Round to nearest color", R::Button},
        {"sbtRoundGray", "Round to nearest gray", R::Button},
        {"sbtScreenPicker", "Pick a colour from the screen", R::Button},
        {"lsbWindows", "System colours", R::List},
        {"sbtHSB", "Copy HSB values to clipboard", R::Button},
        {"sbtCMYK", "Copy CMYK values to clipboard", R::Button},
        {"sbtGray", "Copy gray value to clipboard", R::Button},
        {"pnlCopy", "Copy HSB values to clipboard", R::Button},
        {"lblRGB", "RGB:", R::StaticText},
        {"pnlColor", "Current colour, #000000", R::Client},
        {"pnlReferenceColor", "Reference colour, #FFFFFF", R::Button},
        {"pnl1", "User colour 1, #C0C0C0", R::Button},
        {"pnl32", "User colour 32, #C0C0C0", R::Button},
        {"pnlCollection", "User colours", R::Grouping},
        {"btnOk", "OK", R::PushButton},
        {"btnHelp", "Help", R::PushButton},
        {"chbNames", "Value names", R::CheckBox},
        {"tshHSB", "HSB", R::Client},
    };
    // Each channel row after its label.
    const std::pair<const char*, const char*> channels[] = {
        {"Hue", "Hue"},    {"Saturation", "Saturation"}, {"Red", "Red"}, {"KBlack", "Black"},
        {"KCyan", "Cyan"}, {"Gray", "Brigtness"},
    };
    // Adds five cases a channel. KBlack, for example, gives edtKBlack, udnKBlack, trbKBlack and
    // lblKBlack, all announced as "Black", and pntKBlack, announced as "Black bar".
    for (const auto& [channel, name] : channels) {
        const std::string ch(channel), n(name);
        cases.push_back({"edt" + ch, n, R::EditableText});
        cases.push_back({"udn" + ch, n, R::SpinBox});
        cases.push_back({"trb" + ch, n, R::Slider});
        cases.push_back({"pnt" + ch, n + " bar", R::Graphic});
        cases.push_back({"lbl" + ch, n, R::StaticText});
    }
    return cases;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ControlNameTest : public AccessibleTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ControlNameTest, EveryControlIsAnnouncedByItsNameAndRole)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(NameOf(c.Control), c.Name);
    EXPECT_EQ(Interface(c.Control).role(), c.Role);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlNameTest, testing::ValuesIn(NameCases()),
                         [](const testing::TestParamInfo<NameCase>& p) { return p.param.Control; });

TEST_F(AccessibleTest, SwatchesAndCellsAreNamedAfterTheColoursTheyHold)
{
    // TColor keeps red in its low byte, so 0xC86432 is red 32, green 64 and blue C8, the reverse
    // of the HTML order in the announced names.
    constexpr TColor Blue = 0xC86432;  // #3264C8
    ActivatePage(Dialog::TDialogPage::pageRGB);
    form->SetCollectedColor(7, Blue);
    EXPECT_EQ(NameOf("pnl7"), "User colour 7, #3264C8");
    form->SetResultColor(Blue);
    EXPECT_EQ(NameOf("pnlColor"), "Current colour, #3264C8");
    form->SetRefColor(0x00FF00);
    EXPECT_EQ(NameOf("pnlReferenceColor"), "Reference colour, #00FF00");
    // A drop of the current colour names the cell anew.
    form->SetResultColor(0x0000FF);
    ShowForm();
    // The current colour 0x0000FF is pure red, hence #FF0000 in the cell's new name.
    PlatformTest::Drag(Find<TPanel>("pnlColor"), Find<TPanel>("pnl20"));
    EXPECT_EQ(NameOf("pnl20"), "User colour 20, #FF0000");
    // The reference was green until this drop, so reading #FF0000 proves that the drop itself
    // renamed it.
    PlatformTest::Drag(Find<TPanel>("pnlColor"), Find<TPanel>("pnlReferenceColor"));
    EXPECT_EQ(NameOf("pnlReferenceColor"), "Reference colour, #FF0000");
}

}  // namespace
}  // namespace DialogTest
