// The user colours kept in files: saving and loading GIMP palettes, the
// store keys, runs that load the store and save it when accepted, and two
// processes saving at once.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ComponentTestSupport.h"
#include "TestSupport.h"
#include "colors/PaletteFile.h"
#include "component/ColorStore.h"
#include "platform/Button.h"
#include "platform/Panel.h"
#include "rtl/Exception.h"

namespace ComponentTest {
namespace {

using namespace Platform;
namespace fs = std::filesystem;
using PlatformTest::Drag;
using PlatformTest::WidgetOf;

// Bytes come back unchanged because the stream is binary. A path that does not open gives an empty
// string rather than an error, so a missing file and an empty one look alike here.
std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Missing parent directories are made first, since tests write to paths whose directories do not
// exist yet. The stream is a temporary that closes at the end of its statement, so the text is
// complete on disk before the caller goes on.
void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Cells count from 1 and the vector from 0, so cell 9 is found at index 8 in the expectations
// below.
std::vector<TColor> UserColors(const TVantixDialog& dialog)
{
    std::vector<TColor> colors;
    for (int n = 1; n <= 32; ++n)
        colors.push_back(dialog.GetUserColor(n));
    return colors;
}

// The state the tests expect of a component whose cells nobody has set; they change single entries
// of it to build their expectations.
std::vector<TColor> Silver() { return std::vector<TColor>(32, clSilver); }

// The colours of a palette file, or nothing when it does not read.
std::optional<std::vector<TColor>> PaletteColors(const fs::path& path)
{
    // A palette that fails to parse becomes an empty optional, which compares unequal to any
    // vector. An EXPECT_EQ against the expected cells then reports a failure instead of an
    // exception ending the test.
    try {
        std::vector<TColor> colors;
        for (const Colors::TNamedColor& entry : Colors::ParsePalette(ReadText(path)).Entries)
            colors.push_back(entry.Color);
        return colors;
    } catch (const Rtl::Exception&) {
        return std::nullopt;
    }
}

// A directory of its own, removed with everything in it at the end.
class TTempDir {
public:
    TTempDir()
    {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the template
        // has to be a writable string and not a literal.
        std::string name = (fs::temp_directory_path() / "vantix-store-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("no temporary directory");
        FPath = name;
    }
    ~TTempDir()
    {
        // The overload taking an error code does not throw for file system errors, which matters
        // in a destructor.
        std::error_code error;
        fs::remove_all(FPath, error);
    }
    // A copy would remove the same directory a second time, while the other object may still be
    // using it.
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

// Sets an environment variable, or unsets it for nothing, until the end of
// the scope.
class TEnvironment {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers pass
    // string literals.
    TEnvironment(const char* name, const std::optional<std::string>& value) : FName(name)
    {
        // The old value is copied before Set runs, because setenv may invalidate the pointer that
        // getenv returned. A variable that did not exist leaves FOld empty, and the destructor
        // then unsets it again.
        if (const char* old = std::getenv(name))
            FOld = old;
        Set(value);
    }
    ~TEnvironment() { Set(FOld); }
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        // Unset and set to an empty string are different states, and HomeFallbackTest needs both;
        // hence an optional and not a plain string.
        if (value)
            setenv(FName, value->c_str(), 1);
        else
            unsetenv(FName);
    }
    const char* FName;
    std::optional<std::string> FOld;
};

// googletest builds a new fixture for each test, so each one starts with its own empty directory
// and can count the files in it afterwards.
class UserColorsFileTest : public ComponentFixture {
protected:
    TTempDir dir;
    fs::path File(const std::string& name) const { return dir.Path() / name; }
};

TEST_F(UserColorsFileTest, LoadTakesTheEntriesInOrderAndLeavesTheOtherCells)
{
    // Cell 4 lies just past the three entries of the file, so its red shows that loading does not
    // reset the cells it has no entry for.
    dialog->SetUserColor(4, clRed);
    // The entries vary on purpose: padded numbers, tabs as separators, an entry without a name,
    // and a name with inner and trailing spaces. The comment line must not count as an entry.
    WriteText(File("hand.gpl"),
              "GIMP Palette\n"
              "Name: By hand\n"
              "Columns: 3\n"
              "# three colours\n"
              "255 255   0\tYellow\n"
              "\t0\t0\t128\n"
              "  1   2   3   with a long name  \n");
    dialog->LoadUserColors(File("hand.gpl").string());
    std::vector<TColor> expected = Silver();
    expected[0] = clYellow;
    expected[1] = clNavy;
    // A TColor holds red in the lowest byte, so the entry "1 2 3" becomes 0x030201.
    expected[2] = 0x030201;
    expected[3] = clRed;
    EXPECT_EQ(UserColors(*dialog), expected);
}

TEST_F(UserColorsFileTest, LoadTakesTheFirst32EntriesOfALargerPalette)
{
    std::string text = "GIMP Palette\nName: Large\nColumns: 8\n";
    std::vector<TColor> expected;
    for (int n = 1; n <= 40; ++n) {
        text += std::to_string(n) + " " + std::to_string(2 * n) + " " + std::to_string(3 * n) +
                " Entry " + std::to_string(n) + "\n";
        // Entries 33 to 40 go into the file but not into the expectation. Shifts bind tighter than
        // the bitwise or, so entry 32 is 32, 64, 96, that is 0x604020.
        if (n <= 32)
            expected.push_back(n | 2 * n << 8 | 3 * n << 16);
    }
    WriteText(File("large.gpl"), text);
    dialog->LoadUserColors(File("large.gpl").string());
    EXPECT_EQ(UserColors(*dialog), expected);
}

TEST_F(UserColorsFileTest, SaveWritesAPaletteThatThePaintingProgramsAndLoadRead)
{
    // Red is the low byte: 0xC8, 0x64 and 0x32 are 200, 100 and 50, which gives the line "200 100
    // 50" expected below.
    dialog->SetUserColor(1, 0x3264C8);
    dialog->SetUserColor(2, clBtnFace);  // written as the desktop shows it
    dialog->SetUserColor(32, clWhite);
    dialog->SaveUserColors(File("saved.gpl").string());
    const std::string text = ReadText(File("saved.gpl"));
    // The value of a system colour depends on the desktop, so the expected line is worked out at
    // run time instead of being written as a constant.
    const TColor face = Platform::ColorToRGB(clBtnFace);
    char faceLine[32];
    std::snprintf(faceLine, sizeof faceLine, "%3d %3d %3d\tCell 2\n", face & 0xFF, face >> 8 & 0xFF,
                  face >> 16 & 0xFF);
    EXPECT_TRUE(
        text.starts_with("GIMP Palette\n"
                         "Name: User colors\n"
                         "Columns: 16\n"
                         "#\n"
                         "200 100  50\tCell 1\n" +
                         std::string(faceLine) + "192 192 192\tCell 3\n"))
        << text;
    EXPECT_TRUE(text.ends_with("192 192 192\tCell 31\n255 255 255\tCell 32\n")) << text;

    // A second component reads the file, so the colours can only have come from there and not from
    // the cells of the first.
    TVantixDialog second(nullptr);
    second.LoadUserColors(File("saved.gpl").string());
    std::vector<TColor> expected = UserColors(*dialog);
    // The file holds plain numbers, so the reference to the system colour is lost: cell 2 comes
    // back as the RGB value it had when saved.
    expected[1] = face;
    EXPECT_EQ(UserColors(second), expected);
    // Nothing but the file itself is left in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// Each case puts something unreadable at its path and loads it. Errors in the content must carry a
// line number, errors about the file itself must name the path, and in both kinds the cells must
// stay as they were.
TEST_F(UserColorsFileTest, AFileThatDoesNotReadRaisesAnErrorAndChangesNoCell)
{
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        const char* Message;  // the start of the error's message; "" for the path
        int Line;             // of an EPaletteError, or 0
    };
    const Case cases[] = {
        {"bad_line",
         [](const fs::path& p) { WriteText(p, "GIMP Palette\nName: x\n1 2 3\n4 5 6\n7 8 x\n"); },
         "Line 5: the blue value is not a whole number", 5},
        {"foreign", [](const fs::path& p) { WriteText(p, "JASC-PAL\n0100\n2\n1 2 3\n"); },
         "Line 1: not a GIMP palette", 1},
        {"empty", [](const fs::path& p) { WriteText(p, ""); }, "Line 1: ", 1},
        {"missing", [](const fs::path&) {}, "", 0},
        {"directory", [](const fs::path& p) { fs::create_directories(p); }, "", 0},
        {"too_large",
         [](const fs::path& p) {
             // 2 << 20 is 2,097,152 characters in a single comment line. The case expects an error
             // that names the path, not one that points at a line.
             WriteText(p, "GIMP Palette\n" + std::string(2 << 20, '#') + "\n");
         },
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path path = File(std::string(c.Name) + ".gpl");
        c.Make(path);
        // Red and blue differ from silver and from the entries in the files, so both a reset and a
        // partly applied palette would show.
        dialog->SetUserColor(1, clRed);
        dialog->SetUserColor(3, clBlue);
        const std::vector<TColor> before = UserColors(*dialog);
        try {
            dialog->LoadUserColors(path.string());
            ADD_FAILURE() << "the file was loaded";
        } catch (const Colors::EPaletteError& e) {
            // This handler stands before the general one because the first match wins. If a
            // content error arrived as a plain Rtl::Exception, the check of c.Line against 0 in
            // the next handler would fail.
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_TRUE(e.Message().starts_with(c.Message)) << e.Message();
        } catch (const Rtl::Exception& e) {
            EXPECT_EQ(c.Line, 0) << e.what();
            EXPECT_NE(e.Message().find("'" + path.string() + "'"), std::string::npos)
                << e.Message();
        }
        EXPECT_EQ(UserColors(*dialog), before);
    }
}

TEST_F(UserColorsFileTest, ASaveThatFailsRaisesNamingThePathAndLeavesNothingBehind)
{
    // SaveUserColors is expected not to create missing directories. The store differs: there an OK
    // makes its directory.
    const fs::path path = File("no-such-directory/saved.gpl");
    try {
        dialog->SaveUserColors(path.string());
        ADD_FAILURE() << "the file was written";
    } catch (const Rtl::Exception& e) {
        EXPECT_NE(e.Message().find("'" + path.string() + "'"), std::string::npos) << e.Message();
    }
    // Over a directory the rename fails after the temporary file was written.
    fs::create_directories(File("taken"));
    EXPECT_THROW(dialog->SaveUserColors(File("taken").string()), Rtl::Exception);
    EXPECT_TRUE(fs::is_directory(File("taken")));
    // The one entry left is the directory "taken": no temporary file remains, and
    // "no-such-directory" was not created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST_F(UserColorsFileTest, AStoreKeyThatIsNotOneDirectoryNameIsRefusedAndTheOldKeyStays)
{
    // Key is a std::string, not a character pointer, because one case has a NUL byte in the middle
    // and needs its length given.
    struct Case {
        const char* Name;
        std::string Key;
        const char* Message;
    };
    // Joining paths with an absolute right side drops the left side, so a key like "/etc" would
    // leave the configuration directory altogether. The keys with ".." could climb out of it, and
    // "." would name the directory itself.
    const Case refused[] = {
        {"slash", "vendor/app", "must not contain '/'"},
        {"absolute", "/etc", "must not contain '/'"},
        {"trailing_slash", "app/", "must not contain '/'"},
        {"empty_segment", "a//b", "must not contain '/'"},
        {"parent", "..", "must not contain \"..\""},
        {"dots_inside", "a..b", "must not contain \"..\""},
        {"dot", ".", "must not be \".\""},
        {"newline", "a\nb", "must not contain control characters"},
        {"nul", std::string("a\0b", 3), "must not contain control characters"},
        {"tab", "a\tb", "must not contain control characters"},
        {"delete", "a\x7F", "must not contain control characters"},
        {"too_long", std::string(256, 'k'), "is longer than 255 bytes"},
    };
    // A valid key is set first, so that every refusal can be seen to leave it in place.
    dialog->SetUserColorsStore("Before");
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Name);
        try {
            dialog->SetUserColorsStore(c.Key);
            ADD_FAILURE() << "the key was taken";
        } catch (const Rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "The user colours store key " + std::string(c.Message));
        }
        EXPECT_EQ(dialog->UserColorsStore(), "Before");
    }
    // The limit is tested from both sides: 255 bytes are taken here and 256 are refused above.
    // Bytes over 0x7F are allowed, and so are a leading dot and single dots inside.
    const std::string accepted[] = {"",    "app",   "My Editor",           ".hidden",
                                    "a.b", "x-1_2", std::string(255, 'k'), "\xC3\xA9t\xC3\xA9"};
    for (const std::string& key : accepted) {
        SCOPED_TRACE(key);
        dialog->SetUserColorsStore(key);
        EXPECT_EQ(dialog->UserColorsStore(), key);
    }
}

// Random keys of the bytes that matter: each is refused, or names exactly
// one directory right under the configuration directory.
TEST_F(UserColorsFileTest, EveryKeyTakenNamesOneDirectoryUnderTheConfiguration)
{
    // The directory need not exist, since the test only computes paths and writes nothing.
    const TEnvironment xdg("XDG_CONFIG_HOME", "/config");
    // The dot is listed twice to make "." and ".." come up more often. As a list of characters the
    // array has no terminator, so sizeof gives exactly the ten choices.
    constexpr char Bytes[] = {'/', '.', '.', 'a', ' ', '\0', '\n', '\x7F', '\xFF', '\\'};
    // The fixed seed makes every run try the same keys, so a failure can be repeated.
    std::mt19937 random(20261224);
    int taken = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string key(random() % 7, ' ');
        for (char& c : key)
            c = Bytes[random() % sizeof Bytes];
        try {
            dialog->SetUserColorsStore(key);
        } catch (const Rtl::Exception& e) {
            EXPECT_TRUE(e.Message().starts_with("The user colours store key ")) << e.Message();
            continue;
        }
        ++taken;
        // An empty key is accepted but names no directory, so the path checks do not apply to it.
        if (key.empty())
            continue;
        const fs::path file = Vantix::Detail::StoreFile(key);
        // Normalizing resolves "." and ".." by text alone. A key that slipped through with either
        // as a path segment would make the two sides differ.
        EXPECT_EQ(file.lexically_normal(), fs::path("/config") / key / "user-colors.gpl") << key;
        EXPECT_EQ(file.parent_path().parent_path(), fs::path("/config")) << key;
    }
    // Without this check the test would pass even if every key were refused and no path were ever
    // compared.
    EXPECT_GT(taken, 200);
}

// Runs with a store under a configuration directory of the test's own.
class StoreRunTest : public UserColorsFileTest {
protected:
    // The base comes first, as the next line already uses the dialog.
    void SetUp() override
    {
        UserColorsFileTest::SetUp();
        dialog->SetUserColorsStore(Key);
    }
    // Nothing creates this directory in advance, so whether it exists tells a test if the store
    // was written.
    fs::path Config() const { return dir.Path() / "config"; }
    fs::path Stored() const { return Config() / Key / "user-colors.gpl"; }
    // Puts red into cells 1 and 2 of the store, blue into 3.
    void Store() const
    {
        WriteText(Stored(), "GIMP Palette\nName: Kept\n255 0 0\n255 0 0 two\n0 0 255\n");
    }
    // A modal run that, once the form is up, checks its cells, then makes
    // blue current and drops it into cell 9, and ends with that button.
    bool Run(const std::vector<TColor>& cells, const char* button)
    {
        // The steps are queued before Execute, which does not return until the form closes; they
        // run while it is open.
        TModalDriver driver;
        driver.Then([&](TfrmVantixDialog& form) {
            std::vector<TColor> shown;
            for (int n = 1; n <= 32; ++n)
                shown.push_back(Cell(form, n).Color());
            // A mismatch is only recorded here. Leaving the step early would skip the button click
            // that ends the modal run.
            EXPECT_EQ(shown, cells) << "the cells the run opened with";
            form.SetResultColor(clBlue);
            Drag(Control<TPanel>(form, "pnlColor"), Cell(form, 9));
            Click(Control<TButton>(form, button));
        });
        return dialog->Execute();
    }
    // The cells after loading what Store writes: three entries from the file, the other 29 still
    // silver. Change the two together.
    static std::vector<TColor> StoredCells()
    {
        std::vector<TColor> cells = Silver();
        cells[0] = cells[1] = clRed;
        cells[2] = clBlue;
        return cells;
    }
    static std::vector<TColor> WithBlueIn9(std::vector<TColor> cells)
    {
        cells[8] = clBlue;
        return cells;
    }

    const std::string Key = "vantix-test";
    // The base class is built first, so dir already exists here. On the way out the variable is
    // restored before the directory is removed.
    TEnvironment xdg{"XDG_CONFIG_HOME", (dir.Path() / "config").string()};
};

TEST_F(StoreRunTest, ARunStartsWithTheStoredColoursAndAnOKSavesTheCells)
{
    Store();
    EXPECT_TRUE(Run(StoredCells(), "btnOk"));
    EXPECT_EQ(UserColors(*dialog), WithBlueIn9(StoredCells()));
    EXPECT_EQ(PaletteColors(Stored()), WithBlueIn9(StoredCells()));
    // The next run, of another component, starts where this one ended.
    dialog = std::make_unique<TVantixDialog>(nullptr);
    // The new component has silver cells of its own, so the blue in cell 9 can only reach this run
    // through the file.
    dialog->SetUserColorsStore(Key);
    EXPECT_FALSE(Run(WithBlueIn9(StoredCells()), "btnCancel"));
}

TEST_F(StoreRunTest, AnOKCreatesTheDirectoryAndACancelSavesNothing)
{
    EXPECT_FALSE(Run(Silver(), "btnCancel"));
    EXPECT_FALSE(fs::exists(Config())) << "a cancelled run wrote the store";
    // The run still opens with silver throughout: the blue that the cancelled run dropped into
    // cell 9 was not kept.
    EXPECT_TRUE(Run(Silver(), "btnOk"));
    EXPECT_EQ(PaletteColors(Stored()), WithBlueIn9(Silver()));

    // Cells 1 to 3 from the store; cell 9 as the component held it.
    Store();
    // The text is compared, not the colours, so a rewrite with equal colours would show too. For
    // example, the hand-written file has three entries where a save writes 32.
    const std::string before = ReadText(Stored());
    EXPECT_FALSE(Run(WithBlueIn9(StoredCells()), "btnCancel"));
    EXPECT_EQ(ReadText(Stored()), before);
    // A cancelled run gives back the colours it was filled with.
    EXPECT_EQ(UserColors(*dialog), WithBlueIn9(StoredCells()));
}

struct TDamagedStore {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    bool Saves;  // whether an OK can put a whole palette in its place
};

class DamagedStoreTest : public StoreRunTest, public testing::WithParamInterface<TDamagedStore> {};

// A store that cannot be read must not stop the run: the form opens with the component's own
// cells, and OK still returns true and keeps the changes, even where the save cannot succeed.
TEST_P(DamagedStoreTest, LeavesTheColoursAndTheDialogOpens)
{
    GetParam().Make(Stored());
    // Red in cell 5 tells the component's colours apart from a reset to silver.
    dialog->SetUserColor(5, clRed);
    std::vector<TColor> cells = Silver();
    cells[4] = clRed;
    EXPECT_TRUE(Run(cells, "btnOk"));
    EXPECT_EQ(UserColors(*dialog), WithBlueIn9(cells));
    // A file can be replaced by the new palette, but a directory at that path cannot, so there the
    // test only checks that it is still in place.
    if (GetParam().Saves)
        EXPECT_EQ(PaletteColors(Stored()), WithBlueIn9(cells));
    else
        EXPECT_TRUE(fs::is_directory(Stored()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    testing::Values(
        TDamagedStore{"empty", [](const fs::path& p) { WriteText(p, ""); }, true},
        TDamagedStore{"truncated",
                      [](const fs::path& p) { WriteText(p, "GIMP Palette\nName: K\n255 0"); },
                      true},
        TDamagedStore{"header_cut", [](const fs::path& p) { WriteText(p, "GIMP Pal"); }, true},
        TDamagedStore{"foreign",
                      [](const fs::path& p) { WriteText(p, "JASC-PAL\n0100\n1\n255 0 0\n"); },
                      true},
        TDamagedStore{"binary",
                      [](const fs::path& p) { WriteText(p, std::string("\0\xFF\x01GIMP", 7)); },
                      true},
        TDamagedStore{"directory", [](const fs::path& p) { fs::create_directories(p); }, false}),
    [](const testing::TestParamInfo<TDamagedStore>& p) { return std::string(p.param.Name); });

// The ways a modeless run ends. With AutoApply off, btnOk applies and leaves the form open, so
// those two ends need a second step to close it.
enum class TModelessEnd { Ok, CancelButton, ApplyThenWindowClose, ApplyThenCloseButton };
struct TModelessRun {
    const char* Name;
    bool AutoApply;
    TModelessEnd End;
    bool Saved;
};

class ModelessStoreTest : public StoreRunTest, public testing::WithParamInterface<TModelessRun> {};

TEST_P(ModelessStoreTest, SavesWhenTheRunClosesWithItsResultsKept)
{
    using enum TModelessEnd;
    const TModelessRun& c = GetParam();
    Store();
    const std::string before = ReadText(Stored());
    dialog->SetAutoApply(c.AutoApply);
    dialog->Show();
    // The reference is good only while the form exists; after the closing step the test goes
    // through GetDialog again.
    TfrmVantixDialog& form = *dialog->GetDialog();
    // Blue in cell 3 comes from the store, which shows that Show loads it as Execute does.
    EXPECT_EQ(Cell(form, 3).Color(), clBlue);
    // Lime occurs nowhere in the stored palette, so it marks the change made in this run.
    form.SetResultColor(clLime);
    Drag(Control<TPanel>(form, "pnlColor"), Cell(form, 9));
    if (c.End != CancelButton)
        Click(Control<TButton>(form, "btnOk"));
    if (c.End == ApplyThenWindowClose)
        CloseWindow(form);
    if (c.End == CancelButton || c.End == ApplyThenCloseButton)
        Click(Control<TButton>(form, "btnCancel"));
    ProcessEvents();
    ASSERT_EQ(dialog->GetDialog(), nullptr);
    std::vector<TColor> saved = StoredCells();
    saved[8] = clLime;
    if (c.Saved)
        EXPECT_EQ(PaletteColors(Stored()), saved);
    else
        EXPECT_EQ(ReadText(Stored()), before);
}

// After an apply, closing the window keeps the results and saves lime in cell 9, whereas btnCancel
// takes them back and leaves the file untouched. The flag Saved follows from that, not from
// whether anything was applied.
INSTANTIATE_TEST_SUITE_P(
    Ends, ModelessStoreTest,
    testing::Values(
        TModelessRun{"ok", true, TModelessEnd::Ok, true},
        TModelessRun{"cancel", true, TModelessEnd::CancelButton, false},
        TModelessRun{"apply_then_window_closed", false, TModelessEnd::ApplyThenWindowClose, true},
        TModelessRun{"apply_then_close", false, TModelessEnd::ApplyThenCloseButton, false}),
    [](const testing::TestParamInfo<TModelessRun>& p) { return std::string(p.param.Name); });

struct THomeFallback {
    const char* Name;
    std::optional<std::string> XdgConfigHome;
};

class HomeFallbackTest : public StoreRunTest, public testing::WithParamInterface<THomeFallback> {};

TEST_P(HomeFallbackTest, TheStoreIsUnderHomeConfig)
{
    // This replaces the value set by the fixture and, being a local, is undone before the fixture
    // restores its own.
    const TEnvironment xdgNow("XDG_CONFIG_HOME", GetParam().XdgConfigHome);
    // HOME points into the temporary directory, so the test does not write to the real home of
    // whoever runs it.
    const TEnvironment home("HOME", (dir.Path() / "home").string());
    EXPECT_TRUE(Run(Silver(), "btnOk"));
    EXPECT_EQ(PaletteColors(dir.Path() / "home/.config" / Key / "user-colors.gpl"),
              WithBlueIn9(Silver()));
    // The fixture's own configuration directory must stay absent, which shows that its earlier
    // value was no longer in use.
    EXPECT_FALSE(fs::exists(Config()));
}

INSTANTIATE_TEST_SUITE_P(WithoutAnAbsoluteXdgConfigHome, HomeFallbackTest,
                         testing::Values(THomeFallback{"unset", std::nullopt},
                                         THomeFallback{"empty", ""},
                                         THomeFallback{"relative", "relative/config"}),
                         [](const testing::TestParamInfo<THomeFallback>& p) {
                             return std::string(p.param.Name);
                         });

// Two processes saving a few hundred times each while this one reads: every
// read finds one whole version, all 32 cells of one save.
TEST_F(UserColorsFileTest, TwoProcessesSavingAtOnceLeaveOneWholeVersion)
{
    const fs::path path = File("shared.gpl");
    constexpr int Saves = 300;
    std::vector<pid_t> children;
    for (int writer = 1; writer <= 2; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child has copies of the whole test, including the object that removes the directory.
        // It leaves by _exit, so no destructor runs and it does not go on with the remaining
        // tests.
        if (pid == 0) {
            TVantixDialog own(nullptr);
            for (int n = 0; n < Saves; ++n) {
                // All cells of one save share a value unique to that writer and round: writer 2 in
                // round 299 gives 0x02012B. Two different values in one read would therefore mean
                // a mix of two saves.
                for (int cell = 1; cell <= 32; ++cell)
                    own.SetUserColor(cell, writer << 16 | n);
                try {
                    own.SaveUserColors(path.string());
                } catch (...) {
                    _exit(1);
                }
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    // -1 while the writer runs.
    std::vector<int> statuses(children.size(), -1);
    int reads = 0;
    bool running = true;
    while (running && !HasFailure()) {
        running = false;
        for (size_t i = 0; i < children.size(); ++i) {
            // With WNOHANG waitpid returns 0 while the child runs and its id once it has ended. A
            // finished child is not waited for again, because its status is no longer -1.
            if (statuses[i] == -1 && waitpid(children[i], &statuses[i], WNOHANG) != children[i]) {
                statuses[i] = -1;
                running = true;
            }
        }
        // Until the first save is complete there is no file, so the loop just polls again. The
        // pass that finds both writers finished still goes on to read, so even very quick writers
        // get one read.
        if (!fs::exists(path))
            continue;
        TVantixDialog reader(nullptr);
        ASSERT_NO_THROW(reader.LoadUserColors(path.string()));
        const std::vector<TColor> cells = UserColors(reader);
        EXPECT_EQ(cells, std::vector<TColor>(32, cells[0])) << "a torn file";
        ++reads;
    }
    // The loop also stops at a failed check, when writers may still be running. This waits for
    // them, so that their status is real and nobody writes while the directory is inspected.
    for (size_t i = 0; i < children.size(); ++i) {
        if (statuses[i] == -1)
            waitpid(children[i], &statuses[i], 0);
        EXPECT_TRUE(WIFEXITED(statuses[i]) && WEXITSTATUS(statuses[i]) == 0) << "a writer failed";
    }
    // Without at least one read, the checks inside the loop would have proved nothing.
    EXPECT_GT(reads, 0);
    const std::optional<std::vector<TColor>> last = PaletteColors(path);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->size(), 32u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "temporary files were left";
}

}  // namespace
}  // namespace ComponentTest
