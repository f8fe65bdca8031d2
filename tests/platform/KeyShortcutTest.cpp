/*
 * Sends key presses to the focused widget of a shown form and counts how often a shortcut's
 * OnExecute runs. The fixture ties Ctrl+C to a counter, and the tests press keys through one
 * helper that moves the focus first, because the focused control decides whether the shortcut gets
 * the key.
 */
#include "platform/KeyShortcut.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Panel.h"

namespace {

using namespace Platform;
using PlatformTest::EventCounter;
using PlatformTest::WidgetOf;

class KeyShortcutTest : public testing::Test {
protected:
    KeyShortcutTest()
    {
        button.SetParent(&form);
        button.SetBounds(8, 8, 75, 25);
        edit.SetParent(&form);
        edit.SetBounds(8, 40, 75, 21);
        // Connected in the body because the counter is declared after the shortcut and exists only
        // by now.
        copy.OnExecute = copies.Notify();
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    }

    void Press(const TWinControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        WidgetOf(control)->setFocus();
        QTest::keyClick(WidgetOf(control), key, modifiers);
    }

    // Declared first, so that it is built before the shortcut that takes it and destroyed after
    // it.
    PlatformTest::TTestForm form{
        "object Form: TTestForm\n  ClientWidth = 200\n  ClientHeight = 100\nend\n"};
    TButton button{nullptr};
    TEdit edit{nullptr};
    TKeyShortcut copy{nullptr, form, scCtrl | 'C'};
    EventCounter copies;
};

TEST_F(KeyShortcutTest, RunsWhereverTheFocusIsUnlessTheFocusedControlUsesTheKey)
{
    Press(button, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.Count, 1);
    EXPECT_EQ(copies.Senders.at(0), &copy);
    Press(button, Qt::Key_C, Qt::NoModifier);
    Press(button, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Still one: the modifiers must match exactly, neither fewer nor more.
    EXPECT_EQ(copies.Count, 1);
    // A text field copies its own text with Ctrl+C.
    Press(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.Count, 1);
}

TEST_F(KeyShortcutTest, FreedWithItsOwnerOrBeforeIt)
{
    auto* paste = new TKeyShortcut(&form, form, scCtrl | scShift | 'V');
    EventCounter pastes;
    paste->OnExecute = pastes.Notify();
    Press(button, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pastes.Count, 1);
    // Freed while its owner lives: the key must then do nothing, and the form must not free it
    // again.
    delete paste;
    Press(button, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pastes.Count, 1);
    // One left to its owner: the form frees it.
    new TKeyShortcut(&form, form, scAlt | '1');
}

}  // namespace
