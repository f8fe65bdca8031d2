// The desktop behind the layer: system colours from the running palette and
// their change message, the bell, the clipboard, help and fonts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPalette>
#include <QTest>

#include "TestForm.h"
#include "TestSupport.h"
#include "platform/Clipboard.h"
#include "platform/Panel.h"
#include "platform/QtBridge.h"
#include "platform/Resources.h"
#include "platform/System.h"
#include "rtl/Exception.h"

using namespace Platform;

namespace {

// Counts the system colour messages and notes what the button face colour was at the moment of
// each.
class TColorForm : public PlatformTest::TTestForm {
public:
    using TTestForm::TTestForm;
    void WMSysColorChange(TMessage& Message) override
    {
        ++Messages;
        LastMessage = Message.Msg;
        // Read inside the handler on purpose: it shows whether the new colours are already in
        // force when the message arrives, not merely some time later.
        ButtonFace = GetSysColor(COLOR_BTNFACE);
    }
    int Messages = 0;
    uint32_t LastMessage = 0;
    TColor ButtonFace = 0;
};

constexpr const char* Bare = "object Form: TTestForm\nend\n";

// Red is in the lowest byte and blue in the third, so Rgb(10, 20, 30) is 0x1E140A.
TColor Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

TEST(SysColors, AnswerFromTheRunningPalette)
{
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Detail::FromQColor(palette.color(QPalette::Button)));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), Detail::FromQColor(palette.color(QPalette::Base)));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), Detail::FromQColor(palette.color(QPalette::Highlight)));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), Detail::FromQColor(palette.color(QPalette::Text)));
    // An index that stands for no colour gives 0, which is also black, so a caller cannot tell the
    // two apart.
    for (int index : {-1, 25, 1000})
        EXPECT_EQ(GetSysColor(index), 0) << index;
    // A named system colour is looked up, whereas an explicit colour only loses its top byte.
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(0x0A123456), 0x123456);  // the flag byte of an explicit colour
}

TEST(SysColors, APaletteChangeReachesEveryFormAsTheSystemColourMessage)
{
    // Two forms, because the message has to reach every open form and not just the first or the
    // active one.
    TColorForm first(Bare), second(Bare);
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    // Lets Qt deliver what the palette change has set off before the messages are counted.
    QApplication::processEvents();
    for (TColorForm* form : {&first, &second}) {
        // Exactly one message for one change; a form told twice would fail here as well.
        EXPECT_EQ(form->Messages, 1);
        EXPECT_EQ(form->LastMessage, WM_SYSCOLORCHANGE);
        EXPECT_EQ(form->ButtonFace, Rgb(10, 20, 30));  // read again before the message
    }
    // The palette is shared by the whole process, so it is put back for later tests. The checks
    // above are EXPECTs, which carry on after a failure and so still get here.
    QApplication::setPalette(saved);
    QApplication::processEvents();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Detail::FromQColor(saved.color(QPalette::Button)));
}

TEST(Desktop, MessageBeepRingsTheBell)
{
    // The count runs on for the whole process, so only the difference is compared.
    const int before = Detail::BeepCount();
    MessageBeep(0);
    EXPECT_EQ(Detail::BeepCount(), before + 1);
}

TEST(Desktop, ClipboardTextRoundTrips)
{
    // The text must come back byte for byte. The lone byte 9F is not valid UTF-8 and would come
    // back as C2 9F if it were simply read as a character and written out as UTF-8.
    for (const std::string text :
         {"Hue 120, Saturation 50", "", "marker \x9F", "AA \u2713  AAA \u2717", "caf\u00E9"}) {
        Clipboard()->SetAsText(text);
        EXPECT_EQ(Clipboard()->AsText(), text);
    }
}

// UTF-8 where the bytes are UTF-8; single-byte text, as the marker
// character and Latin-1 are, by its bytes.
TEST(Desktop, TextIsUTF8OrElseLatin1)
{
    const std::pair<std::string, QString> cases[] = {
        {"Hue", QStringLiteral("Hue")},
        {"\u2713 \u2717", QString(QChar(0x2713)) + ' ' + QChar(0x2717)},
        {"caf\u00E9", QStringLiteral("caf") + QChar(0xE9)},
        {"caf\xE9", QStringLiteral("caf") + QChar(0xE9)},
        {"\x9F", QString(QChar(0x9F))},
        // One invalid byte makes the whole text single-byte.
        {"\xE9\u2713", QString(QChar(0xE9)) + QChar(0xE2) + QChar(0x9C) + QChar(0x93)},
    };
    // The last case shows the rule at work: E9 cannot be followed by E2 in UTF-8, so the check
    // mark's bytes E2 9C 93 become three characters of their own.
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Detail::ToQString(text), shown);
        // Put on the clipboard through Qt, as another program would do it. The text is compared
        // after decoding, because the same characters may come back as UTF-8 or as single bytes.
        QApplication::clipboard()->setText(shown);
        EXPECT_EQ(Detail::ToQString(Clipboard()->AsText()), shown);
    }
}

TEST(Desktop, HelpContextGoesToTheHostsHandlerIfAny)
{
    Application().OnHelp = nullptr;
    Application().HelpContext(100);  // nothing happens
    std::vector<int32_t> topics;
    Application().OnHelp = [&](int32_t topic) { topics.push_back(topic); };
    Application().HelpContext(106);
    // The handler refers to the local list and the application object outlives this test, so it
    // has to be removed before the list goes away.
    Application().OnHelp = nullptr;
    EXPECT_EQ(topics, std::vector<int32_t>{106});
}

TEST(Resources, AreFoundByNameIgnoringCaseAndAMissingOneIsNamed)
{
    static const char first[] = "object a: TForm\nend\n";
    static const char second[] = "replaced";
    static const TResource resource("TESTRESOURCE", first);
    EXPECT_EQ(FindResource("TESTRESOURCE"), first);
    EXPECT_EQ(FindResource("TestResource"), first);
    // A local static is built when control first reaches it, so the lookups above still see the
    // first resource. From here on the later one wins, although its name is spelt in another case.
    static const TResource replacement("testresource", second);
    EXPECT_EQ(FindResource("TESTRESOURCE"), second);
    try {
        FindResource("NOSUCHRESOURCE");
        ADD_FAILURE() << "a missing resource was found";
    } catch (const Rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Resource NOSUCHRESOURCE not found");
    }
}

// Resource data is known by its place in memory and its full length, not by its content: an equal
// copy fails, and so does a view one character shorter at either end.
TEST(Resources, OnlyARegisteredResourcesOwnBytesAreResourceData)
{
    static const char data[] = "object b: TForm\nend\n";
    static const TResource resource("TESTRESOURCEDATA", data);
    const std::string_view view = FindResource("TESTRESOURCEDATA");
    const std::string copy(view);
    EXPECT_TRUE(IsResourceData(view));
    EXPECT_FALSE(IsResourceData(copy));
    EXPECT_FALSE(IsResourceData(view.substr(0, view.size() - 1)));
    EXPECT_FALSE(IsResourceData(view.substr(1)));
}

TEST(Fonts, TheDialogFontIsTheDesktopSansSerifAtItsPixelHeight)
{
    TFont font;
    // A negative height is the size of the characters themselves in pixels, so -11 must become a
    // pixel size of 11.
    font.SetHeight(-11);
    const QFont mapped = Detail::ToQFont(font);
    EXPECT_EQ(mapped.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_EQ(mapped.pixelSize(), 11);
}

TEST(Fonts, TheMissingSymbolFontDrawsItsMarkerAsACentredRoundMark)
{
    PlatformTest::TTestForm form(R"(object Form: TTestForm
  object pnlCell: TPanel
    Width = 32
    Height = 32
    BorderStyle = bsSingle
    BevelOuter = bvNone
    Color = clNavy
    Caption = #159
    Font.Name = 'Wingdings'
    Font.Charset = SYMBOL_CHARSET
    Font.Height = -37
    Font.Color = clWhite
  end
end
)");
    auto& cell = dynamic_cast<TPanel&>(*form.FindComponent("pnlCell"));
    // The form is never shown; the grab paints the cell by itself.
    const QImage image = PlatformTest::GrabOf(cell);
    // Inside the frame, white pixels form one blob centred in the cell,
    // mirrored both ways.
    int count = 0, sumX = 0, sumY = 0;
    // The cell's pixels run from 0 to 31, so 2 to 29 leaves out two on each side for the frame and
    // keeps the range symmetric about 15.5.
    for (int y = 2; y < 30; ++y) {
        for (int x = 2; x < 30; ++x) {
            // Only pure white counts; the blended pixels at the edge of the mark are passed over.
            if (image.pixelColor(x, y) != QColor(Qt::white))
                continue;
            ++count;
            sumX += x;
            sumY += y;
            // The mirror of column x is 31 - x: column 10 pairs with 21, and both are equally far
            // from 15.5.
            EXPECT_EQ(image.pixelColor(31 - x, y), QColor(Qt::white)) << x << "," << y;
            EXPECT_EQ(image.pixelColor(x, 31 - y), QColor(Qt::white)) << x << "," << y;
        }
    }
    // An ASSERT, because the divisions below need a count above zero. It also keeps a few stray
    // pixels from passing as a mark.
    ASSERT_GT(count, 20);
    EXPECT_NEAR(static_cast<double>(sumX) / count, 15.5, 0.01);
    EXPECT_NEAR(static_cast<double>(sumY) / count, 15.5, 0.01);
}

}  // namespace
