// The package: registration on the palette, the palette picture, and the
// component stored in and read from form descriptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ComponentTestSupport.h"
#include "FormClass.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Description.h"
#include "platform/Palette.h"
#include "platform/Reader.h"
#include "platform/Writer.h"

namespace ComponentTest {
namespace {

using namespace Platform;

// Collects copies of one package's palette entries, so entries of other packages do not disturb a
// test. The Class pointer in a copy still points to the shared class information and can therefore
// be compared with StaticClass() by address. Without a match the vector is empty, so callers
// assert the size before they index it.
std::vector<TPaletteEntry> EntriesOf(const std::string& package)
{
    std::vector<TPaletteEntry> entries;
    for (const TPaletteEntry& e : PaletteEntries()) {
        if (e.Package == package)
            entries.push_back(e);
    }
    return entries;
}

TEST(PackageTest, InstallingThePackagePutsTheOneComponentOnThePageDravost)
{
    EXPECT_EQ(Vantix::Package().Description, "TVantixDialog Package");
    EXPECT_EQ(Vantix::Package().Register, &Vantix::Register);
    for (int install = 1; install <= 2; ++install) {  // again: replaced, not added
        SCOPED_TRACE(install);
        // The second pass finds the entry of the first one in place. Appending instead of
        // replacing would give two entries here and a count of 2 on the page below.
        InstallPackage(Vantix::Package());
        const std::vector<TPaletteEntry> entries = EntriesOf("TVantixDialog Package");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Page, "Dravost");
        EXPECT_EQ(entries[0].Class, &TVantixDialog::StaticClass());
        EXPECT_EQ(entries[0].Class->Name, "TVantixDialog");
        // Counts over the whole palette and not just this package, so an entry that another
        // package put on the same page would show too.
        EXPECT_EQ(std::count_if(PaletteEntries().begin(), PaletteEntries().end(),
                                [](const TPaletteEntry& e) { return e.Page == "Dravost"; }),
                  1);
        // Creatable by name in a description.
        const TClassInfo* byName = FindClass("tvantixdialog");
        // The lookup used lower case and the class answers with its own spelling, so class names
        // are found without regard to case.
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName->Name, "TVantixDialog");
        // Created without an owner, so the unique_ptr has to delete it.
        std::unique_ptr<TComponent> created(byName->Create(nullptr));
        EXPECT_NE(dynamic_cast<TVantixDialog*>(created.get()), nullptr);
    }
}

TEST(PackageTest, AComponentDroppedFromThePaletteHasTheDefaults)
{
    InstallPackage(Vantix::Package());
    const std::vector<TPaletteEntry> entries = EntriesOf("TVantixDialog Package");
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_TRUE(entries[0].Class->Create);
    // Goes through the Create function of the palette entry instead of the constructor, so what is
    // tested is the route by which the class is created from the palette.
    std::unique_ptr<TComponent> created(entries[0].Class->Create(nullptr));
    auto* dialog = dynamic_cast<TVantixDialog*>(created.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(&dialog->ClassType(), &TVantixDialog::StaticClass());
    ExpectDefaults(*dialog);

    TComponent owner(nullptr);
    // With an owner the component belongs to that owner, so the pointer stays raw. A unique_ptr
    // here would be a second owner.
    TComponent* owned = entries[0].Class->Create(&owner);
    EXPECT_EQ(owned->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

// Reads a 16-bit field with the low byte first, as the BMP format stores it: the bytes 18 00 give
// 0x18 = 24. The at() calls throw std::out_of_range beyond the end, so a picture that is too short
// fails the test instead of being read past its end.
uint32_t Read16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b.at(at) | b.at(at + 1) << 8);
}
// Joins two 16-bit halves, the low one first: 76 00 00 00 gives 0x76 = 118. Read16 returns
// uint32_t, so the shift by 16 is done in unsigned arithmetic and a set top bit does no harm.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    return Read16(b, at) | Read16(b, at + 2) << 16;
}

std::vector<uint8_t> PictureBytes()
{
    const std::string_view picture = PalettePicture(TVantixDialog::StaticClass());
    // The characters become uint8_t here. A byte of 0x80 is then 128, where a signed char would be
    // negative and would spoil the fields that Read16 puts together.
    return {picture.begin(), picture.end()};
}

TEST(PackageTest, ThePalettePictureIsAnUncompressed24By24BitmapOf16Colours)
{
    const std::vector<uint8_t> bytes = PictureBytes();
    // 54 bytes are the 14-byte file header and an info header of 40 bytes, the smallest one
    // accepted below. The fixed offsets read in this test lie within them.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Read32(bytes, 2), bytes.size());  // the file size field
    // The info header states its own length. Taking it from the picture instead of assuming 40
    // allows a longer header, which moves the colour table and the pixels back.
    const uint32_t infoSize = Read32(bytes, 14);
    EXPECT_GE(infoSize, 40u);
    EXPECT_EQ(Read32(bytes, 18), 24u);                                 // width
    // A BMP may store a negative height to say that its rows run from top to bottom, so the field
    // is read as signed and its sign is dropped.
    EXPECT_EQ(std::abs(static_cast<int32_t>(Read32(bytes, 22))), 24);  // height
    EXPECT_EQ(Read16(bytes, 26), 1u);                                  // planes
    EXPECT_EQ(Read16(bytes, 28), 4u);                                  // bits per pixel
    EXPECT_EQ(Read32(bytes, 30), 0u);                                  // no compression
    const uint32_t used = Read32(bytes, 46);
    // Zero stands for the full table of the bit depth, which is 2^4 = 16 entries at 4 bits per
    // pixel.
    EXPECT_TRUE(used == 0 || used == 16) << used;  // 16 entries either way
    const uint32_t pixels = Read32(bytes, 10);
    // An entry takes 4 bytes, so with an info header of 40 bytes the pixels start at 14 + 40 + 64
    // = 118.
    EXPECT_EQ(pixels, 14 + infoSize + 16 * 4);  // the table holds 16 entries
    // Two pixels share a byte, so a row takes 12 bytes, which is a multiple of 4 and needs no
    // padding. With the pixels at 118 the picture has at least 118 + 288 = 406 bytes.
    EXPECT_GE(bytes.size(), pixels + 24 * 12);  // 24 rows of 12 bytes

    TBitmap bitmap;
    // After the fields read by hand, the platform's own loader has to come to the same size.
    bitmap.LoadFromBytes(bytes);
    EXPECT_EQ(bitmap.Width(), 24);
    EXPECT_EQ(bitmap.Height(), 24);
}

TEST(PackageTest, ThePictureShowsAWindowWithColourBandsOnOlive)
{
    TBitmap bitmap;
    bitmap.LoadFromBytes(PictureBytes());
    ASSERT_EQ(bitmap.Width(), 24);
    ASSERT_EQ(bitmap.Height(), 24);
    // The bottom-left pixel is the transparent colour, olive (128, 128, 0).
    EXPECT_EQ(bitmap.Pixel(0, 23), 0x008080);
    EXPECT_EQ(bitmap.Pixel(0, 23), clOlive);
    EXPECT_EQ(bitmap.Pixel(0, 0), clOlive);
    EXPECT_EQ(bitmap.Pixel(23, 0), clOlive);
    EXPECT_EQ(bitmap.Pixel(23, 23), clOlive);
    EXPECT_NE(bitmap.Pixel(12, 12), clOlive);  // the window's inside

    std::set<TColor> colours;
    int olive = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // The set drops duplicates, so its size is the number of different colours, which 4
            // bits per pixel limit to 16.
            colours.insert(bitmap.Pixel(x, y));
            olive += bitmap.Pixel(x, y) == clOlive;
        }
    }
    EXPECT_LE(colours.size(), 16u);
    // The limit is 288 of the 576 pixels.
    EXPECT_LT(olive, 24 * 24 / 2);  // the window covers most of it
    // Outline, title bar with white marks, frame, and the bands.
    for (TColor c : {clBlack, clGray, clBlue, clWhite, clSilver, clRed, clYellow, clFuchsia})
        EXPECT_TRUE(colours.count(c)) << std::hex << c;
    EXPECT_TRUE(colours.count(clLime) || colours.count(clGreen));
    // The bands left to right across the middle row, black between them.
    const std::vector<std::pair<int, TColor>> row{{5, clRed},   {7, clBlack}, {8, clYellow},
                                                  {11, clLime}, {14, clBlue}, {17, clFuchsia}};
    // The columns sampled for the bands, 5, 8, 11, 14 and 17, lie three apart, and column 7 is the
    // black line between red and yellow. A picture shifted by a few pixels fails here although its
    // set of colours is unchanged.
    for (const auto& [x, colour] : row)
        EXPECT_EQ(bitmap.Pixel(x, 12), colour) << "x " << x;
    EXPECT_EQ(bitmap.Pixel(8, 2), clBlue);    // the title bar
    EXPECT_EQ(bitmap.Pixel(13, 3), clWhite);  // a mark on it
}

// A host application's form holding the component, with handlers for its
// events.
class THostForm : public PlatformTest::TFormClass<THostForm, "THostForm"> {
public:
    // The description is read in the constructor's body, after the member initialisers have run.
    // Were it read by the base constructor, the initialiser of VantixDialog1 would afterwards set
    // the pointer back to null. If reading throws, the base part is destroyed again and no
    // half-built form remains.
    explicit THostForm(std::string_view description) : TFormClass(&Application())
    {
        ReadDescription(description);
    }
    // Maps the handler names used in a description to the member functions. A name that is not in
    // this table cannot be bound: OnShow = NoSuchHandler is one of the refused lines in the last
    // test of this file.
    static TMethodTable Methods()
    {
        return {Method("DialogShow", &THostForm::DialogShow),
                Method("DialogClose", &THostForm::DialogClose),
                Method("DialogApply", &THostForm::DialogApply)};
    }
    // Ties the component's name in the description to the member, which is how VantixDialog1 gets
    // its value during reading. Renaming the object in a description without changing this entry
    // would leave the pointer null.
    static TFieldTable Fields() { return {Field("VantixDialog1", &THostForm::VantixDialog1)}; }
    void DialogShow(TObject*) { Log.push_back("DialogShow"); }
    void DialogClose(TObject*) { Log.push_back("DialogClose"); }
    void DialogApply(TObject*) { Log.push_back("DialogApply"); }

    TVantixDialog* VantixDialog1 = nullptr;
    // The handlers append their names here, so the log shows which events fired, how often and in
    // what order.
    std::vector<std::string> Log;
};

// The values differ from the component's defaults, so a property that the reader passes over shows
// up in ExpectHostSettings. The two must be changed together.
constexpr const char* HostDescription = R"(object HostForm: THostForm
  Caption = 'Host'
  ClientWidth = 200
  ClientHeight = 100
  object VantixDialog1: TVantixDialog
    AutoApply = True
    StayOnTop = True
    VisiblePages = [pageVGA, pageInfo]
    ActivePage = pageInfo
    Color = $00112233
    ReferenceColor = clNavy
    Ctl3D = False
    HelpButton = True
    AutoHelpContext = True
    HelpContext = 300
    Caption = 'Pick'
    OnShow = DialogShow
    OnClose = DialogClose
    OnApply = DialogApply
  end
end
)";

class StreamTest : public testing::Test {
protected:
    // Registers the class by name, which the reader needs in order to create the TVantixDialog
    // object inside a host form.
    void SetUp() override { Vantix::Register(); }
    // Holds the values of HostDescription. It serves both the form read from that text and the
    // form read from what the writer made of it, so both are held to the same settings.
    static void ExpectHostSettings(const TVantixDialog& d)
    {
        EXPECT_EQ(d.Name(), "VantixDialog1");
        EXPECT_TRUE(d.AutoApply());
        EXPECT_TRUE(d.StayOnTop());
        EXPECT_EQ(d.VisiblePages(), (TDialogPages{TDialogPage::pageVGA, TDialogPage::pageInfo}));
        EXPECT_EQ(d.ActivePage(), TDialogPage::pageInfo);
        EXPECT_EQ(d.Color(), 0x00112233);
        EXPECT_EQ(d.ReferenceColor(), clNavy);
        EXPECT_FALSE(d.Ctl3D());
        EXPECT_TRUE(d.HelpButton());
        EXPECT_TRUE(d.AutoHelpContext());
        EXPECT_EQ(d.HelpContext(), 300);
        EXPECT_EQ(d.Caption(), "Pick");
    }
    // Fires each event of the component once.
    static void FireEvents(TVantixDialog& d)
    {
        // A failed ASSERT leaves just this function, not the test that called it. The caller's
        // comparison of the log then fails as well, because no handler has run. The order of the
        // calls below is the order the log is compared with.
        ASSERT_TRUE(d.OnShow && d.OnClose && d.OnApply);
        d.OnShow(&d);
        d.OnClose(&d);
        d.OnApply(&d);
    }
};

TEST_F(StreamTest, AComponentWrittenAndReadBackHasTheSameSettings)
{
    TVantixDialog first(nullptr);
    first.SetName("VantixDialog1");
    first.SetTag(12);
    first.SetAutoApply(true);
    first.SetStayOnTop(true);
    first.SetVisiblePages({TDialogPage::pageInternet, TDialogPage::pageWindows});
    first.SetActivePage(TDialogPage::pageWindows);
    // The high byte must survive the round trip. An open form would reduce such a colour to its
    // low bytes, but storing has to keep it as given.
    first.SetColor(static_cast<TColor>(0x80000005));  // a system colour
    first.SetReferenceColor(0x00112233);
    first.SetCtl3D(false);
    first.SetHelpButton(true);
    first.SetAutoHelpContext(true);
    first.SetHelpContext(-42);
    // Inside a quoted text an apostrophe is written twice. The last one of this caption is
    // followed by the closing quote, which makes three in a row in the line expected below.
    first.SetCaption("It's 'mine'");
    first.SetScreenPicker(true);
    first.SetUserColorsStore("My Editor");
    const std::string written = TWriter::WriteComponent(first);
    for (const char* line : {"AutoApply = True", "VisiblePages = [pageInternet, pageWindows]",
                             "ActivePage = pageWindows", "Caption = 'It''s ''mine'''",
                             "ScreenPicker = True", "UserColorsStore = 'My Editor'"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;

    TVantixDialog second(nullptr);
    // Reads into a component that exists already and has no owner, so the name comes from the
    // description as well.
    TReader::ReadComponent(second, written);
    EXPECT_EQ(second.Name(), "VantixDialog1");
    EXPECT_EQ(second.Tag(), 12);
    EXPECT_TRUE(second.AutoApply());
    EXPECT_TRUE(second.StayOnTop());
    EXPECT_EQ(second.VisiblePages(), first.VisiblePages());
    EXPECT_EQ(second.ActivePage(), TDialogPage::pageWindows);
    EXPECT_EQ(second.Color(), static_cast<TColor>(0x80000005));
    EXPECT_EQ(second.ReferenceColor(), 0x00112233);
    EXPECT_FALSE(second.Ctl3D());
    EXPECT_TRUE(second.HelpButton());
    EXPECT_TRUE(second.AutoHelpContext());
    EXPECT_EQ(second.HelpContext(), -42);
    EXPECT_EQ(second.Caption(), "It's 'mine'");
    EXPECT_TRUE(second.ScreenPicker());
    EXPECT_EQ(second.UserColorsStore(), "My Editor");
    // Writing the copy again compares the whole description at once, including a property that has
    // no check of its own above.
    EXPECT_EQ(TWriter::WriteComponent(second), written);
}

TEST_F(StreamTest, EveryPublishedPropertyIsStoredAlsoAtItsDefault)
{
    TVantixDialog dialog(nullptr);
    dialog.SetName("VantixDialog1");
    // The node is the description as a tree, before it becomes text, so the names can be compared
    // without parsing. The comparison fixes their order and number too. The component's own name
    // is not among the properties, and neither are the optional tools while they are off.
    const TObjectNode node = TWriter::WriteNode(dialog);
    std::vector<std::string> names;
    for (const TPropertyNode& p : node.Properties)
        names.push_back(p.Name);
    // The events are unassigned, so they are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Tag", "AutoApply", "StayOnTop", "VisiblePages",
                                               "ActivePage", "Color", "ReferenceColor", "Ctl3D",
                                               "HelpButton", "AutoHelpContext", "HelpContext",
                                               "Caption"}));
    const std::string written = TWriter::WriteComponent(dialog);
    for (const char* line :
         {"VisiblePages = [pageVGA, pageHSB, pageRGB, pageCMY, pageCMYK]", "ActivePage = pageVGA",
          "Color = clBlack", "ReferenceColor = clWhite", "Ctl3D = True", "Caption = 'Color'"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
}

// Off, they are left out of what is stored, so a component that does not
// use them is written as before they existed.
TEST_F(StreamTest, TheOptionalToolsAreStoredWhenOnAndReadBack)
{
    // Pairs the property name with the setter of the same tool, so one loop can switch each tool
    // on by itself.
    const std::vector<std::pair<const char*, void (TVantixDialog::*)(bool)>> checks = {
        {"ScreenPicker", &TVantixDialog::SetScreenPicker},
        {"ContrastInfo", &TVantixDialog::SetContrastInfo},
        {"VisionPreview", &TVantixDialog::SetVisionPreview},
        {"ClipboardColors", &TVantixDialog::SetClipboardColors}};
    TVantixDialog off(nullptr);
    off.SetName("VantixDialog1");
    const std::string plain = TWriter::WriteComponent(off);
    EXPECT_EQ(plain.find("UserColorsStore"), std::string::npos) << plain;
    for (const auto& [name, set] : checks) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plain.find(name), std::string::npos) << plain;
        // Left out of the description, but read as any other property, as an
        // object inspector shows it.
        const Platform::TProperty* property = TVantixDialog::StaticClass().FindProperty(name);
        ASSERT_NE(property, nullptr);
        // The property still gives a value for a component on which the tool is off. Being left
        // out of the description therefore depends on the value, not on the property being hidden.
        EXPECT_TRUE(property->Write(off).has_value());
        TVantixDialog first(nullptr);
        first.SetName("VantixDialog1");
        (first.*set)(true);
        const std::string written = TWriter::WriteComponent(first);
        EXPECT_NE(written.find(std::string(name) + " = True"), std::string::npos) << written;
        TVantixDialog second(nullptr);
        TReader::ReadComponent(second, written);
        // The copy starts with its tools off, so equal text means that this tool came back on and
        // that no other stored property changed on the way.
        EXPECT_EQ(TWriter::WriteComponent(second), written);
    }
}

TEST_F(StreamTest, AHostFormDescriptionCreatesTheComponentWithItsValuesAndBindsItsEvents)
{
    THostForm host(HostDescription);
    ASSERT_NE(host.VantixDialog1, nullptr);
    // The field filled through Fields() and the lookup by name have to lead to the same object.
    EXPECT_EQ(host.FindComponent("VantixDialog1"), host.VantixDialog1);
    EXPECT_EQ(host.VantixDialog1->Owner(), &host);
    ExpectHostSettings(*host.VantixDialog1);
    // Creating the component from a description does not open its dialog.
    EXPECT_EQ(host.VantixDialog1->GetDialog(), nullptr);
    EXPECT_TRUE(host.Log.empty());  // reading fired nothing
    FireEvents(*host.VantixDialog1);
    EXPECT_EQ(host.Log, (std::vector<std::string>{"DialogShow", "DialogClose", "DialogApply"}));
}

TEST_F(StreamTest, AHostFormWrittenAndReadBackKeepsTheComponentAndItsEvents)
{
    THostForm first(HostDescription);
    const std::string written = TWriter::WriteComponent(first);
    for (const char* line :
         {"object VantixDialog1: TVantixDialog", "OnShow = DialogShow", "OnClose = DialogClose",
          "OnApply = DialogApply", "VisiblePages = [pageVGA, pageInfo]"})
        EXPECT_NE(written.find(line), std::string::npos) << line << " in\n" << written;
    // The first form is still alive, so two forms with equal component and handler names exist
    // while the events are bound.
    THostForm second(written);
    ASSERT_NE(second.VantixDialog1, nullptr);
    ExpectHostSettings(*second.VantixDialog1);
    FireEvents(*second.VantixDialog1);
    EXPECT_EQ(second.Log, (std::vector<std::string>{"DialogShow", "DialogClose", "DialogApply"}));
    EXPECT_TRUE(first.Log.empty());  // bound to the new form's handlers
}

TEST_F(StreamTest, NoEventFiresWhileTheDescriptionIsRead)
{
    // The handler is bound before AutoApply and Color are set.
    THostForm host(R"(object HostForm: THostForm
  object VantixDialog1: TVantixDialog
    OnApply = DialogApply
    AutoApply = True
    Color = clRed
  end
end
)");
    ASSERT_NE(host.VantixDialog1, nullptr);
    EXPECT_EQ(host.VantixDialog1->Color(), clRed);
    EXPECT_TRUE(host.Log.empty()) << "OnApply fired while the component was loading";
    // Shows that the handler was bound and AutoApply was on. Without this the empty log above
    // could also mean that OnApply was not connected at all.
    host.VantixDialog1->SetColor(clBlue);
    EXPECT_EQ(host.Log, std::vector<std::string>{"DialogApply"});
}

// Read into an existing component, a description that fails half way
// changes nothing: no name, colour or caption of the lines before the error.
TEST_F(StreamTest, AFailedReadLeavesTheComponentAsItWas)
{
    struct Case {
        const char* Name;
        const char* Text;
        // The beginning of the expected message. Where it ends after the line number, the wording
        // of the rest is left open.
        const char* Message;
    };
    // Lines are counted from 1 at the "object" line, so the fourth line of the first text is
    // Bogus. In each text valid lines come before the bad one, so a reader that assigned values as
    // it went along would leave traces.
    const Case cases[] = {
        {"no_such_property",
         "object Renamed: TVantixDialog\n  Color = clRed\n  Caption = 'After'\n  Bogus = 1\nend\n",
         "Line 4: TVantixDialog has no property 'Bogus'"},
        {"bad_page",
         "object Renamed: TVantixDialog\n  Color = clRed\n  ActivePage = pageCMY\n"
         "  VisiblePages = [pageVGA, pageNone]\nend\n",
         "Line 4: "},
        {"bad_value",
         "object Renamed: TVantixDialog\n  HelpContext = 5\n  AutoApply = Maybe\nend\n",
         "Line 3: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TVantixDialog dialog(nullptr);
        dialog.SetName("VantixDialog1");
        dialog.SetColor(0x00123456);
        dialog.SetCaption("Before");
        dialog.SetActivePage(TDialogPage::pageHSB);
        // Taken before the read, this text also covers what is not checked one by one below, such
        // as ActivePage and HelpContext, which two of the texts try to change.
        const std::string before = TWriter::WriteComponent(dialog);
        try {
            TReader::ReadComponent(dialog, c.Text);
            ADD_FAILURE() << "the read succeeded";
        } catch (const EDescriptionError& e) {
            EXPECT_TRUE(e.Message().starts_with(c.Message)) << e.Message();
        }
        EXPECT_EQ(dialog.Name(), "VantixDialog1");
        EXPECT_EQ(dialog.Color(), 0x00123456);
        EXPECT_EQ(dialog.Caption(), "Before");
        EXPECT_EQ(TWriter::WriteComponent(dialog), before);
    }
}

TEST_F(StreamTest, ABadValueRaisesADescriptionErrorNamingTheLine)
{
    // These lines fail in different ways: unknown names, values of the wrong type, a handler the
    // form does not have, a misspelt property, and texts that UserColorsStore refuses although
    // their type is right. 4294967296 is 2^32, which would become 0 if it were cut to 32 bits.
    const char* const bad[] = {
        "ActivePage = pageNope",
        "ActivePage = 3",
        "VisiblePages = [pageVGA, pageNope]",
        "VisiblePages = pageVGA",
        "Color = 'red'",
        "Color = clNope",
        "AutoApply = Maybe",
        "HelpContext = 'x'",
        "HelpContext = 4294967296",
        "Caption = 12",
        "OnShow = NoSuchHandler",
        "Colour = clRed",
        "UserColorsStore = 'a/b'",
        "UserColorsStore = '..'",
        "UserColorsStore = #10",
    };
    const size_t formsBefore = FormCount();
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const std::string description = std::string("object HostForm: THostForm\n") +
                                        "  object VantixDialog1: TVantixDialog\n" +
                                        "    Caption = 'Pick'\n" + "    " + line + "\n" +
                                        "  end\n" + "end\n";
        try {
            THostForm host(description);
            ADD_FAILURE() << "the description was read";
        } catch (const EDescriptionError& e) {
            EXPECT_EQ(e.Line(), 4);
            // Searching backwards from position 0 can match at the start alone, so this is a test
            // for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Line 4:", 0), 0u) << e.what();
        }
        // The constructor threw after its base part was built, so this checks that the unfinished
        // form was taken off the count again.
        EXPECT_EQ(FormCount(), formsBefore);
    }
}

}  // namespace
}  // namespace ComponentTest
