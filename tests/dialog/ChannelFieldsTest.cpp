// The numeric fields of the 14 channels, driven through typed characters,
// arrow clicks, the Up and Down keys, and text pasted or dropped into them.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <string>

#include "ChannelTestSupport.h"
#include "platform/QtBridge.h"

namespace DialogTest {
namespace {

using namespace Platform;

// The current colour is a colour: every channel within 0..255.
void ExpectValidColour(const Colors::TRGB& c)
{
    for (double channel : {c.Red, c.Green, c.Blue}) {
        EXPECT_GE(channel, 0);
        EXPECT_LE(channel, 255);
    }
}

QLineEdit* LineOf(const TEdit& edit)
{
    return dynamic_cast<QLineEdit*>(PlatformTest::WidgetOf(edit));
}

class ChannelFieldsTest : public ChannelFixture, public testing::Test {};

class ChannelFieldTest : public ChannelFixture, public testing::TestWithParam<TChannel> {
protected:
    void SetUp() override { Open(GetParam().Page); }
    TEdit& Field() const { return Edit(GetParam().Name); }
    TTrackBar& TrackBar() const { return Bar(GetParam().Name); }
};

TEST_P(ChannelFieldTest, TypedDigitsSetTheTrackBarAndTheCurrentColour)
{
    Focus(Field());
    Type(Field(), "42");
    EXPECT_EQ(Field().Text(), "42");
    EXPECT_EQ(TrackBar().Position(), 42);
    EXPECT_EQ(UpDown(GetParam().Name).Position(), 42);
    EXPECT_EQ(Swatch(), form->GetResultColor());
    EXPECT_EQ(dialog.Color(), form->GetResultColor());
    // Backspace deletes as usual.
    KeyInto(Field(), Qt::Key_Backspace);
    EXPECT_EQ(Field().Text(), "4");
    EXPECT_EQ(TrackBar().Position(), 4);
}

TEST_P(ChannelFieldTest, AnEmptiedFieldSetsZeroAtOnceAndShowsItWhenLeft)
{
    TrackBar().SetPosition(9);
    Focus(Field());
    KeyInto(Field(), Qt::Key_Backspace);
    EXPECT_EQ(TrackBar().Position(), 0);
    EXPECT_EQ(Swatch(), form->GetResultColor());
    Leave(Field());
    EXPECT_EQ(Field().Text(), "0");
}

TEST_P(ChannelFieldTest, ANumberBeyondTheRangeGivesTheBound)
{
    Focus(Field());
    Type(Field(), "999");
    EXPECT_EQ(TrackBar().Position(), GetParam().Max);
    Leave(Field());
    EXPECT_EQ(Field().Text(), std::to_string(GetParam().Max));
}

TEST_P(ChannelFieldTest, AnArrowClickFocusesTheFieldWithItsWholeTextSelected)
{
    TrackBar().SetPosition(5);
    for (bool up : {true, false}) {
        Leave(Field());
        ClickArrow(UpDown(GetParam().Name), up);
        EXPECT_TRUE(Field().Focused());
        EXPECT_EQ(LineOf(Field())->selectedText().toStdString(), Field().Text());
    }
    EXPECT_EQ(TrackBar().Position(), 5);
    EXPECT_EQ(Field().Text(), "5");
}

TEST_P(ChannelFieldTest, ArrowsAndKeysStepByOneWithoutWrapping)
{
    const int max = GetParam().Max;
    TUpDown& upDown = UpDown(GetParam().Name);
    TrackBar().SetPosition(0);
    ClickArrow(upDown, true);
    EXPECT_EQ(TrackBar().Position(), 1);
    ClickArrow(upDown, false);
    ClickArrow(upDown, false);
    EXPECT_EQ(TrackBar().Position(), 0);
    EXPECT_EQ(Field().Text(), "0");
    TrackBar().SetPosition(max - 1);
    Focus(Field());
    KeyInto(Field(), Qt::Key_Up);
    EXPECT_EQ(TrackBar().Position(), max);
    KeyInto(Field(), Qt::Key_Up);
    EXPECT_EQ(TrackBar().Position(), max);
    EXPECT_EQ(Field().Text(), std::to_string(max));
    KeyInto(Field(), Qt::Key_Down);
    EXPECT_EQ(TrackBar().Position(), max - 1);
    EXPECT_EQ(Swatch(), form->GetResultColor());
}

TEST_P(ChannelFieldTest, EveryCharacterTypedKeepsAValidColour)
{
    Focus(Field());
    const int beeps = Detail::BeepCount();
    int refused = 0;
    for (int code = 1; code < 256; ++code) {
        const char c = static_cast<char>(code);
        // Tab, Enter and Escape are the form's keys, not typed characters.
        if (c == '\t' || c == '\n' || c == '\r' || c == '\x1B')
            continue;
        const bool passes = c == '\b' || (c >= '0' && c <= '9');
        const std::string before = Field().Text();
        TypeChar(Field(), c);
        if (!passes) {
            ++refused;
            EXPECT_EQ(Field().Text(), before) << code;
        }
        EXPECT_LE(Field().Text().size(), 3u) << code;
        EXPECT_GE(TrackBar().Position(), 0);
        EXPECT_LE(TrackBar().Position(), GetParam().Max);
    }
    EXPECT_EQ(Detail::BeepCount() - beeps, refused);
    Leave(Field());
    EXPECT_EQ(Field().Text(), std::to_string(TrackBar().Position()));
    ExpectValidColour(form->GetRGB());
}

INSTANTIATE_TEST_SUITE_P(Channels, ChannelFieldTest, testing::ValuesIn(Channels()),
                         [](const testing::TestParamInfo<TChannel>& p) {
                             return ChannelCaseName(p.param);
                         });

// Refused characters: a beep and the text unchanged.
class RefusedCharacterTest : public ChannelFixture, public testing::TestWithParam<char> {};

TEST_P(RefusedCharacterTest, BeepsAndLeavesTheText)
{
    Open(Dialog::TDialogPage::pageRGB);
    TEdit& red = Edit("Red");
    Focus(red);
    Type(red, "12");
    const int beeps = Detail::BeepCount();
    TypeChar(red, GetParam());
    EXPECT_EQ(Detail::BeepCount(), beeps + 1);
    EXPECT_EQ(red.Text(), "12");
    EXPECT_EQ(Bar("Red").Position(), 12);
}

INSTANTIATE_TEST_SUITE_P(Characters, RefusedCharacterTest,
                         testing::Values('a', 'Z', '-', '+', ' ', '.', ',', '$', '\x01', '\x7F',
                                         '\xB2'),
                         [](const testing::TestParamInfo<char>& p) {
                             return "code_" + std::to_string(static_cast<unsigned char>(p.param));
                         });

// What the text and the track bar show after typing into a field that held
// the track bar's number, and after leaving it.
struct TTypingCase {
    const char* Name;
    const char* Channel;
    Dialog::TDialogPage Page;
    int Start;
    bool AtStart;       // typed before the text, else replacing it
    std::string Typed;  // "\b" for backspace
    int Position;
    const char* Typing;  // the text while the field is still focused
    const char* Left;    // the text once the focus has left
};

class ChannelTypingTest : public ChannelFixture, public testing::TestWithParam<TTypingCase> {};

TEST_P(ChannelTypingTest, TheFieldRepairsItsTextWhenLeft)
{
    const TTypingCase& c = GetParam();
    Open(c.Page);
    TEdit& edit = Edit(c.Channel);
    Bar(c.Channel).SetPosition(c.Start);
    Focus(edit);
    if (c.AtStart)
        KeyInto(edit, Qt::Key_Home);
    Type(edit, c.Typed);
    EXPECT_EQ(Bar(c.Channel).Position(), c.Position);
    EXPECT_EQ(edit.Text(), c.Typing);
    Leave(edit);
    EXPECT_EQ(edit.Text(), c.Left);
    EXPECT_EQ(Bar(c.Channel).Position(), c.Position);
    EXPECT_EQ(Swatch(), form->GetResultColor());
}

using enum Dialog::TDialogPage;

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelTypingTest,
    testing::Values(
        TTypingCase{"hue_999", "Hue", pageHSB, 0, false, "999", 359, "359", "359"},
        TTypingCase{"saturation_150", "Saturation", pageHSB, 0, false, "150", 100, "100", "100"},
        // The track bar moves at the 7, and its field then shows 7.
        TTypingCase{"leading_zeros", "Red", pageRGB, 0, false, "007", 7, "7", "7"},
        // Zeros before the 7 the bar holds move nothing until the field is left.
        TTypingCase{"leading_zeros_before_the_number", "Red", pageRGB, 7, true, "00", 7, "007",
                    "7"},
        // Each digit moves the track bar, which rewrites the field: at 300 it
        // holds 255 and shows it.
        TTypingCase{"300_with_red_below", "Red", pageRGB, 30, false, "300", 255, "255", "255"},
        TTypingCase{"emptied_at_zero", "Gray", pageGray, 0, false, "\b", 0, "", "0"},
        TTypingCase{"emptied", "Gray", pageGray, 12, false, "\b", 0, "0", "0"}),
    [](const testing::TestParamInfo<TTypingCase>& p) { return std::string(p.param.Name); });

TEST_F(ChannelFieldsTest, ChangingStartsFromTheTrackBarNotFromTheText)
{
    Open(Dialog::TDialogPage::pageRGB);
    TEdit& red = Edit("Red");
    Bar("Red").SetPosition(255);
    Focus(red);
    Type(red, "300");
    ClickArrow(UpDown("Red"), false);
    EXPECT_EQ(Bar("Red").Position(), 254);
    EXPECT_EQ(red.Text(), "254");
}

// Text that reaches a field by another road than typing: the context menu's
// Paste or a drop. The change and exit rules take whatever is left there.
struct TPasteCase {
    const char* Name;
    int Start;  // of trbRed
    const char* Text;
    int Position;
    const char* Pasted;  // the text before the field is left
};

class ChannelPasteTest : public ChannelFixture, public testing::TestWithParam<TPasteCase> {
protected:
    void SetUp() override
    {
        Open(Dialog::TDialogPage::pageRGB);
        Bar("Red").SetPosition(GetParam().Start);
        Focus(Edit("Red"));
    }
    void Check()
    {
        EXPECT_EQ(Bar("Red").Position(), GetParam().Position);
        EXPECT_EQ(Edit("Red").Text(), GetParam().Pasted);
        EXPECT_LE(Edit("Red").Text().size(), 3u);
        Leave(Edit("Red"));
        EXPECT_EQ(Edit("Red").Text(), std::to_string(GetParam().Position));
        ExpectValidColour(form->GetRGB());
        EXPECT_EQ(Swatch(), form->GetResultColor());
    }
};

TEST_P(ChannelPasteTest, PastedTextFollowsTheChangeAndExitRules)
{
    QApplication::clipboard()->setText(QString::fromLatin1(GetParam().Text));
    LineOf(Edit("Red"))->paste();
    Check();
}

INSTANTIATE_TEST_SUITE_P(Texts, ChannelPasteTest,
                         testing::Values(TPasteCase{"digits", 50, "123", 123, "123"},
                                         TPasteCase{"word", 50, "abc", 0, "0"},
                                         TPasteCase{"word_at_zero", 0, "abc", 0, "abc"},
                                         TPasteCase{"negative", 50, "-5", 0, "0"},
                                         TPasteCase{"hexadecimal", 50, "$FF", 0, "0"},
                                         TPasteCase{"blank", 50, " 12", 0, "0"},
                                         TPasteCase{"too_long", 50, "123456", 50, "50"},
                                         // The bound the bar holds: the text stays
                                         // until the field is left.
                                         TPasteCase{"300_with_red_at_255", 255, "300", 255, "300"}),
                         [](const testing::TestParamInfo<TPasteCase>& p) {
                             return std::string(p.param.Name);
                         });

// A drop inserts at the drop position; here into a field left empty.
TEST_F(ChannelFieldsTest, DroppedTextFollowsTheChangeAndExitRules)
{
    Open(Dialog::TDialogPage::pageRGB);
    TEdit& red = Edit("Red");
    Focus(red);
    KeyInto(red, Qt::Key_Backspace);
    ASSERT_EQ(red.Text(), "");
    const auto drop = [&](const char* text) {
        QLineEdit* line = LineOf(red);
        QMimeData data;
        data.setText(QString::fromLatin1(text));
        const QPoint at(2, line->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(line, &dropped);
    };
    drop("abc");
    EXPECT_EQ(red.Text(), "abc");
    EXPECT_EQ(Bar("Red").Position(), 0);
    Leave(red);
    EXPECT_EQ(red.Text(), "0");
    Focus(red);
    KeyInto(red, Qt::Key_Backspace);
    drop("77");
    EXPECT_EQ(Bar("Red").Position(), 77);
    EXPECT_EQ(Swatch(), 0x00004D);
    ExpectValidColour(form->GetRGB());
}

}  // namespace
}  // namespace DialogTest
