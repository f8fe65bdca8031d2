/*
 * Checks a radio group from three sides: its item list and index, the Qt radio buttons that stand
 * for them, and the clicks it reports. Most tests change one side and read the others through
 * small helpers that look at the real child buttons. The fixture builds a group of three items in
 * a form and shows it only when a test needs real mouse or keyboard input. The last tests build
 * the group from a text description, where reading must run no handler whatever the order of the
 * properties.
 */
#include "platform/RadioGroup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QList>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "FormClass.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Writer.h"

namespace {

using Platform::TForm;
using Platform::TRadioGroup;
using PlatformTest::EventCounter;
using PlatformTest::WidgetOf;

// Returns the buttons in the order of the group's child list, which the tests take as item order.
// A change of the items rebuilds the buttons, so a list fetched before it must not be used
// afterwards.
QList<QRadioButton*> Buttons(const TRadioGroup& group)
{
    return WidgetOf(group)->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

// The index of the one checked button, -1 for none, -2 for more than one.
int CheckedButton(const TRadioGroup& group)
{
    int checked = -1;
    const QList<QRadioButton*> buttons = Buttons(group);
    for (int i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]->isChecked())
            continue;
        // The first checked button sets the index and a further one turns it into -2, where it
        // stays. With buttons 0 and 2 checked the value goes from -1 to 0 to -2.
        checked = checked == -1 ? i : -2;
    }
    return checked;
}

std::vector<std::string> ButtonTexts(const TRadioGroup& group)
{
    std::vector<std::string> texts;
    for (QRadioButton* button : Buttons(group))
        texts.push_back(button->text().toStdString());
    return texts;
}

// A click on the button's round mark; the button is wider than mark and text.
void ClickButton(QRadioButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class RadioGroupTest : public testing::Test {
protected:
    RadioGroupTest()
    {
        group.SetParent(&form);
        group.SetBounds(8, 8, 185, 105);
        group.SetCaption("Model");
        group.Items().Assign({"&Red", "&Green", "&Blue"});
        // The handler is attached last, so filling the group is not counted.
        group.OnClick = clicks.Notify();
    }

    void Show()
    {
        form.SetBounds(0, 0, 220, 140);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    }

    // Declared before the group, so the group is destroyed first, while its parent still exists.
    TForm form{nullptr};
    TRadioGroup group{nullptr};
    EventCounter clicks;
};

TEST_F(RadioGroupTest, StartsWithNoItemChecked)
{
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(CheckedButton(group), -1);
    EXPECT_EQ(ButtonTexts(group), (std::vector<std::string>{"&Red", "&Green", "&Blue"}));
}

TEST_F(RadioGroupTest, UserPicksAnotherItem)
{
    Show();
    ClickButton(Buttons(group)[1]);
    EXPECT_EQ(group.ItemIndex(), 1);
    ClickButton(Buttons(group)[1]);
    EXPECT_EQ(group.ItemIndex(), 1);
    // Alt+B is the mnemonic of "&Blue". Its effect may come only after a short delay, hence the
    // comparison that retries.
    QTest::keyClick(WidgetOf(form), Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(group.ItemIndex(), 2);
    EXPECT_EQ(CheckedButton(group), 2);
    // Three user actions but two clicks: the second click on Green changed nothing and so ran no
    // handler.
    ASSERT_EQ(clicks.Count, 2);
    EXPECT_EQ(clicks.Senders.front(), &group);
}

TEST_F(RadioGroupTest, TabEntersAtTheCheckedItemAndArrowsPick)
{
    Platform::TButton button(nullptr);
    button.SetParent(&form);
    button.SetBounds(8, 116, 75, 20);
    group.SetItemIndex(1);
    // Setting the index from code runs OnClick as well, so the count starts again here.
    clicks = {};
    Show();
    button.SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab goes to the checked button, not the first one, so the group acts as a single stop. Down
    // then moves the focus and the choice together, from 1 to 2.
    EXPECT_EQ(QApplication::focusWidget(), Buttons(group)[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_EQ(clicks.Count, 1);
    button.SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Buttons(group)[2]);
}

struct IndexCase {
    int Start;
    int Value;
    int Expected;
    // Counts only the clicks of the second assignment, from Start to Value.
    int Clicks;
};

class RadioGroupIndexTest : public RadioGroupTest, public testing::WithParamInterface<IndexCase> {};

TEST_P(RadioGroupIndexTest, SetItemIndexClampsAndRunsOnClickOnChange)
{
    const IndexCase c = GetParam();
    group.SetItemIndex(c.Start);
    clicks = {};
    group.SetItemIndex(c.Value);
    EXPECT_EQ(group.ItemIndex(), c.Expected);
    EXPECT_EQ(CheckedButton(group), c.Expected);
    EXPECT_EQ(clicks.Count, c.Clicks);
}

// With three items the index is held between -1 and 2. Going from 0 to 7 gives 2 and one click;
// from 2 to 7 gives 2 again, so no click, because the held value is what is compared. INT32_MIN
// checks the far end of the range.
INSTANTIATE_TEST_SUITE_P(Cases, RadioGroupIndexTest,
                         testing::Values(IndexCase{-1, 1, 1, 1}, IndexCase{1, 2, 2, 1},
                                         IndexCase{1, 1, 1, 0}, IndexCase{1, -1, -1, 1},
                                         IndexCase{0, 7, 2, 1}, IndexCase{2, 7, 2, 0},
                                         IndexCase{1, -5, -1, 1}, IndexCase{-1, INT32_MIN, -1, 0}));

// The index keeps its number and does not follow its item. With four items, index 2 is Blue; after
// the first deletion it is Alpha, and after the second it is held at 1, the last of two. Clearing
// leaves -1. None of this counts as a click.
TEST_F(RadioGroupTest, ItemChangesRebuildTheButtons)
{
    group.SetItemIndex(2);
    clicks = {};
    group.Items().Add("&Alpha");
    EXPECT_EQ(ButtonTexts(group), (std::vector<std::string>{"&Red", "&Green", "&Blue", "&Alpha"}));
    EXPECT_EQ(group.ItemIndex(), 2);
    group.Items().Delete(0);
    group.Items().Delete(0);
    EXPECT_EQ(ButtonTexts(group), (std::vector<std::string>{"&Blue", "&Alpha"}));
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(CheckedButton(group), 1);
    group.Items().Clear();
    EXPECT_TRUE(Buttons(group).empty());
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(clicks.Count, 0);
}

TEST_F(RadioGroupTest, HandlerMayReplaceTheItemsOfTheClickedButton)
{
    Show();
    // The items are replaced while the click of one of their buttons is still being handled, so
    // that button must not be destroyed under Qt's own click code. Index 2 is then held at 0, the
    // only item left.
    group.OnClick = [this](Platform::TObject*) { group.Items().Assign({"One"}); };
    ClickButton(Buttons(group)[2]);
    EXPECT_EQ(ButtonTexts(group), (std::vector<std::string>{"One"}));
    EXPECT_EQ(group.ItemIndex(), 0);
}

TEST_F(RadioGroupTest, ButtonsFillOneColumnBelowTheCaption)
{
    const QList<QRadioButton*> buttons = Buttons(group);
    const QRect contents = WidgetOf(group)->contentsRect();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_GE(buttons[0]->y(), QFontMetrics(WidgetOf(group)->font()).height());
    for (int i = 0; i < buttons.size(); ++i) {
        const QRect r = buttons[i]->geometry();
        EXPECT_EQ(r.left(), buttons[0]->x());
        // The height is divided in whole pixels, so up to two may remain below the last button. A
        // content height of 100 gives three buttons of 33 and one pixel over.
        EXPECT_EQ(r.height(), contents.height() / 3);
        if (i > 0) {
            // QRect::bottom is the last row inside the rectangle, so the next button starts one
            // below it.
            EXPECT_EQ(r.top(), buttons[i - 1]->geometry().bottom() + 1);
        }
    }
    EXPECT_LE(buttons[2]->geometry().bottom(), contents.bottom());
    EXPECT_GE(buttons[2]->geometry().bottom(), contents.bottom() - 2);

    group.SetHeight(205);
    // The same button pointer is used after the resize: a new height moves the existing buttons
    // and does not rebuild them.
    EXPECT_EQ(buttons[0]->height(), WidgetOf(group)->contentsRect().height() / 3);
}

// A form built from a description, counting the clicks of its handler.
class TRadioForm : public PlatformTest::TFormClass<TRadioForm, "TRadioForm"> {
public:
    // Clicks is initialised before this body runs, so a handler called while the description is
    // read would be counted.
    explicit TRadioForm(std::string_view text) : TFormClass(nullptr) { ReadDescription(text); }
    static Platform::TMethodTable Methods()
    {
        return {Platform::Method("GroupClick", &TRadioForm::GroupClick)};
    }
    void GroupClick(Platform::TObject*) { ++Clicks; }
    TRadioGroup& Group() { return dynamic_cast<TRadioGroup&>(*FindComponent("rgModel")); }

    int Clicks = 0;
};

std::string Description(const std::string& properties)
{
    // OnClick stands before the inserted properties, so the handler is already attached when they
    // are read. Each inserted line must end with a line break, because "end" follows directly.
    return "object frmRadio: TRadioForm\n"
           "  object rgModel: TRadioGroup\n"
           "    Width = 185\n"
           "    Height = 105\n"
           "    Caption = 'Model'\n"
           "    OnClick = GroupClick\n" +
           properties +
           "  end\n"
           "end\n";
}

class RadioGroupDescriptionTest : public testing::TestWithParam<const char*> {};

TEST_P(RadioGroupDescriptionTest, ReadsSilentlyInAnyOrderAndWritesBack)
{
    // The reader creates the group from its class name, which has to be registered first.
    Platform::RegisterClass(TRadioGroup::StaticClass());
    TRadioForm form(Description(GetParam()));
    EXPECT_EQ(form.Group().ItemIndex(), 1);
    EXPECT_EQ(CheckedButton(form.Group()), 1);
    EXPECT_EQ(form.Group().Items().ToVector(), (std::vector<std::string>{"RGB", "HSB"}));
    EXPECT_EQ(form.Clicks, 0);

    const std::string written = Platform::TWriter::WriteComponent(form);
    TRadioForm copy(written);
    EXPECT_EQ(copy.Group().ItemIndex(), 1);
    // Writing the copy again must give the same text, so nothing is lost or changed on the way
    // through.
    EXPECT_EQ(Platform::TWriter::WriteComponent(copy), written);

    form.Group().SetItemIndex(0);
    // Shows that the handler was really connected, so the zero above means a silent reading.
    EXPECT_EQ(form.Clicks, 1);
}

// In the second order the index comes while the group has no items. It has to be held until they
// are read; clamped at once, it would become -1.
INSTANTIATE_TEST_SUITE_P(Orders, RadioGroupDescriptionTest,
                         testing::Values("    Items = ('RGB' 'HSB')\n    ItemIndex = 1\n",
                                         "    ItemIndex = 1\n    Items = ('RGB' 'HSB')\n"));

TEST(RadioGroupDescription, IndexOutOfRangeClampsOnceRead)
{
    Platform::RegisterClass(TRadioGroup::StaticClass());
    // Index 9 is likewise kept while there are no items, then held at 1, the last of the two.
    TRadioForm form(Description("    ItemIndex = 9\n    Items = ('RGB' 'HSB')\n"));
    EXPECT_EQ(form.Group().ItemIndex(), 1);
    EXPECT_EQ(CheckedButton(form.Group()), 1);
    EXPECT_EQ(form.Clicks, 0);
}

}  // namespace
