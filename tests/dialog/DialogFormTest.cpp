// What the component does with its form: filling it for a run and reading
// the results back, the pages, the labels of OK and Cancel, and detaching.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/PageControl.h"
#include "platform/Resources.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TButtonMode;
using Dialog::TDialogPage;
using PlatformTest::EventCounter;

class DialogFormTest : public DialogFixture, public testing::Test {
protected:
    // Which tabs show, by page ordinal.
    std::vector<bool> VisibleTabs() const
    {
        const auto& pages = Find<TPageControl>("pgcSystems");
        std::vector<bool> visible;
        for (int i = 0; i < pages.PageCount(); ++i)
            visible.push_back(pages.Pages(i)->TabVisible());
        return visible;
    }
};

TEST_F(DialogFormTest, FillThenResultsGivesBackWhatTheRunWasFilledWith)
{
    Dialog::TDialogSettings settings;
    settings.FormStyle = TFormStyle::fsStayOnTop;
    settings.HelpContext = 200;
    settings.AutoHelp = true;
    settings.Ctl3D = false;
    settings.HelpButton = false;
    // Cell n gets n times 0x010203: 0x010203 for the first, 0x020406 for the second. The cells all
    // differ, so one that is skipped, doubled or shifted shows when the arrays are compared below.
    for (int n = 1; n <= Dialog::CollectionCellCount; ++n)
        settings.Cells[static_cast<size_t>(n - 1)] = static_cast<TColor>(0x010203 * n);
    settings.VisiblePages = {TDialogPage::pageHSB, TDialogPage::pageRGB, TDialogPage::pageInfo};
    settings.ActivePage = TDialogPage::pageRGB;
    settings.ReferenceColor = clNavy;
    settings.Color = 0x3264C8;  // RGB(200, 100, 50)
    settings.Caption = "Pick a colour";
    form->Fill(settings);

    const Dialog::TDialogResults results = form->Results();
    EXPECT_EQ(results.Page, TDialogPage::pageRGB);
    EXPECT_EQ(results.Cells, settings.Cells);
    EXPECT_EQ(results.Color, settings.Color);
    EXPECT_EQ(results.ReferenceColor, settings.ReferenceColor);

    // Red is the low byte of a TColor: 0x3264C8 splits into C8 = 200, 64 = 100 and 32 = 50.
    EXPECT_EQ(Positions({"trbRed", "trbGreen", "trbBlue"}), (std::vector<int>{200, 100, 50}));
    // The places are page ordinals: 2 is HSB, 3 is RGB and 8 is Info, the three pages of the run.
    EXPECT_EQ(VisibleTabs(),
              (std::vector<bool>{false, false, true, true, false, false, false, false, true}));
    EXPECT_EQ(Find<TLabel>("lblRGBValue").Caption(), "Red=200, Green=100, Blue=50");
    EXPECT_EQ(form->Caption(), "Pick a colour");
    EXPECT_EQ(form->FormStyle(), TFormStyle::fsStayOnTop);
    EXPECT_FALSE(form->Ctl3D());
    EXPECT_EQ(form->HelpContext(), 200);
    auto& help = Find<TButton>("btnHelp");
    EXPECT_FALSE(help.Visible());
    std::vector<int32_t> topics;
    Application().OnHelp = [&](int32_t topic) { topics.push_back(topic); };
    // Click runs the handler although HelpButton = false has hidden the button, so the topic can
    // be read without showing it.
    help.Click();
    // The handler refers to the local list, and Application outlives this test, so it must be
    // taken off again before the list goes.
    Application().OnHelp = nullptr;
    EXPECT_EQ(topics, (std::vector<int32_t>{204}));  // AutoHelp: the RGB page's topic
    // Whatever passed up on the way, the component ends with the run's colours.
    EXPECT_EQ(dialog.Color(), settings.Color);
    EXPECT_EQ(dialog.ReferenceColor(), settings.ReferenceColor);
}

TEST_F(DialogFormTest, ActivatePageCarriesTheColourOverToAVisiblePageOnly)
{
    // This is the fixture's quiet switch, not the form's. Info has no fields for a colour, so the
    // RGB bars reach 200, 100, 50 below just because the form's own ActivatePage carries the
    // colour over.
    ActivatePage(TDialogPage::pageInfo);
    form->SetResultColor(0x3264C8);  // RGB(200, 100, 50)
    form->ShowPages({TDialogPage::pageVGA, TDialogPage::pageRGB, TDialogPage::pageInfo});
    EXPECT_EQ(VisibleTabs(),
              (std::vector<bool>{true, false, false, true, false, false, false, false, true}));
    EXPECT_EQ(form->ShownPage(), TDialogPage::pageInfo);

    form->ActivatePage(TDialogPage::pageRGB);
    EXPECT_EQ(form->ShownPage(), TDialogPage::pageRGB);
    EXPECT_EQ(Positions({"trbRed", "trbGreen", "trbBlue"}), (std::vector<int>{200, 100, 50}));
    EXPECT_EQ(form->GetResultColor(), 0x3264C8);

    form->ActivatePage(TDialogPage::pageHSB);  // its tab is hidden
    EXPECT_EQ(form->ShownPage(), TDialogPage::pageRGB);
    // RGB(200, 100, 50) is about hue 20, saturation 75 and brightness 78, so the bars would have
    // left zero had the colour been carried to the hidden page.
    EXPECT_EQ(Positions({"trbHue", "trbSaturation", "trbBrightness"}), (std::vector<int>{0, 0, 0}));

    // With no page allowed there is none to show, and both ShownPage and Results answer with an
    // empty optional, not with the last page.
    form->ShowPages({});
    EXPECT_EQ(form->ShownPage(), std::nullopt);
    EXPECT_EQ(form->Results().Page, std::nullopt);
}

// One mode and the two captions it must give. From is set first and differs from Mode in each
// case, so the captions have to change: the form starts with OK and Cancel, and the modal case
// would pass without any work if it began there.
struct TButtonModeCase {
    const char* Name;
    TButtonMode From;
    TButtonMode Mode;
    const char* Ok;
    const char* Cancel;
};

class DialogFormButtonModeTest : public DialogFormTest,
                                 public testing::WithParamInterface<TButtonModeCase> {};

TEST_P(DialogFormButtonModeTest, SetsTheLabelsOfOkAndCancel)
{
    const TButtonModeCase& c = GetParam();
    form->SetButtonMode(c.From);
    form->SetButtonMode(c.Mode);
    EXPECT_EQ(Find<TButton>("btnOk").Caption(), c.Ok);
    EXPECT_EQ(Find<TButton>("btnCancel").Caption(), c.Cancel);
}

// The case names become part of the test names, which may hold just letters, digits and
// underscores; hence auto_apply.
INSTANTIATE_TEST_SUITE_P(
    Modes, DialogFormButtonModeTest,
    testing::Values(TButtonModeCase{"modal", TButtonMode::bmApply, TButtonMode::bmModal, "OK",
                                    "Cancel"},
                    TButtonModeCase{"auto_apply", TButtonMode::bmModal, TButtonMode::bmAutoApply,
                                    "O&K", "&Cancel"},
                    TButtonModeCase{"apply", TButtonMode::bmAutoApply, TButtonMode::bmApply,
                                    "&Apply", "&Close"}),
    [](const testing::TestParamInfo<TButtonModeCase>& p) { return std::string(p.param.Name); });

TEST_F(DialogFormTest, AfterDetachDialogNoColourCloseOrButtonClickReachesTheComponent)
{
    EventCounter ok;
    EventCounter cancel;
    form->AttachButtons(ok.Notify(), cancel.Notify());
    // Does nothing; it is there so that OnClose is set and the check after detaching can see it
    // emptied.
    form->OnClose = [](TObject*, TCloseAction&) {};
    auto& okButton = Find<TButton>("btnOk");
    auto& cancelButton = Find<TButton>("btnCancel");
    okButton.Click();
    form->SetResultColor(clRed);
    // The links work before they are cut: one click counted, one report made. Without this the
    // counts below could come from links that were not there to begin with.
    ASSERT_EQ(ok.Count, 1);
    ASSERT_EQ(dialog.Reports.size(), 1u);

    form->DetachDialog();
    // Blue and navy both differ from what the fake holds, red on white, so it would add a report
    // for either if it were still called.
    form->SetResultColor(clBlue);
    form->SetRefColor(clNavy);
    okButton.Click();
    cancelButton.Click();
    EXPECT_EQ(dialog.Reports.size(), 1u);
    EXPECT_EQ(ok.Count, 1);
    EXPECT_EQ(cancel.Count, 0);
    EXPECT_FALSE(form->OnClose);
    // The form goes on alone.
    EXPECT_EQ(form->GetResultColor(), clBlue);
    EXPECT_EQ(form->GetRefColor(), clNavy);
}

}  // namespace
}  // namespace DialogTest

namespace DialogTest {
namespace {

// The form's description replaced for one test, and put back after it.
class TReplacedDescription {
public:
    // The original is read once, by the first object made and before its replacement, so a later
    // object cannot take a replaced text for it. It is static, so the text the destructor puts
    // back outlives the object.
    explicit TReplacedDescription(std::string text) : FText(std::move(text))
    {
        static const std::string original(Platform::FindResource("TFRMVANTIXDIALOG"));
        FOriginal = &original;
        Platform::TResource replaced("TFRMVANTIXDIALOG", FText);
    }
    ~TReplacedDescription() { Platform::TResource restored("TFRMVANTIXDIALOG", *FOriginal); }
    // A copy would put the original back at its own end, while the first object still stands.
    TReplacedDescription(const TReplacedDescription&) = delete;
    TReplacedDescription& operator=(const TReplacedDescription&) = delete;

private:
    std::string FText;
    const std::string* FOriginal = nullptr;
};

struct TVGARowCase {
    const char* Name;
    const char* Inserted;  // into the dark row, before its first panel
    const char* Message;
};

class DialogFormVGARowTest : public testing::TestWithParam<TVGARowCase> {};

// The form checks its VGA rows once it is read; what it finds wrong is a
// description error naming the line, and nothing of the form is left.
TEST_P(DialogFormVGARowTest, ARowThatIsNotSixteenPanelsIsADescriptionError)
{
    const TVGARowCase& c = GetParam();
    std::string text(Platform::FindResource("TFRMVANTIXDIALOG"));
    // pnlVGABlack is the first panel of the dark row, so what is put in front of it in the text
    // becomes a child of pnlVGADark.
    const std::string anchor = "object pnlVGABlack: TPanel";
    const size_t at = text.find(anchor);
    ASSERT_NE(at, std::string::npos);
    text.insert(at, c.Inserted);
    const size_t formsBefore = Platform::Application().Forms().size();
    {
        TReplacedDescription replaced(text);
        try {
            // The constructor must throw. Then no destructor runs for the form itself, which is
            // why the count of forms is compared afterwards.
            Dialog::TfrmVantixDialog form(nullptr);
            ADD_FAILURE() << "the form was built";
        } catch (const Platform::EDescriptionError& e) {
            EXPECT_EQ(e.Message(), std::string("Line 1: ") + c.Message);
        }
    }
    EXPECT_EQ(Platform::Application().Forms().size(), formsBefore);
    Dialog::TfrmVantixDialog good(nullptr);  // the description is back
}

// The label leaves sixteen panels in the rows, so counting panels alone would miss it; the extra
// panel is of the right class and fails on the count, 16 + 1 = 17 over both rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, DialogFormVGARowTest,
    testing::Values(TVGARowCase{"a_label", "object lblOther: TLabel\nend\n",
                                "pnlVGADark holds lblOther, which is no panel"},
                    TVGARowCase{"a_seventeenth_panel", "object pnlOther: TPanel\nend\n",
                                "the VGA rows hold 17 panels instead of 16"}),
    [](const testing::TestParamInfo<TVGARowCase>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace DialogTest
