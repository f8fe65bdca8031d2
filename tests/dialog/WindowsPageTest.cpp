// The Windows page driven by the mouse: the system colour stored with each
// entry, the swatches read back from the pixels shown, the focused entry,
// and the current colour following a change of the desktop's colours.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <string>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/ListBox.h"
#include "platform/Panel.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;
using PlatformTest::WidgetOf;

constexpr int ItemHeight = 13;
// The list's sunken frame: the rows start this far in.
constexpr int Frame = 2;

TColor Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

TColor PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

// A palette in which every role of every group has a colour of its own, so
// that the entries' swatches differ.
QPalette DistinctPalette()
{
    QPalette palette;
    int n = 0;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role, ++n) {
            palette.setColor(group, static_cast<QPalette::ColorRole>(role),
                             QColor(n * 5 % 256, (n * 11 + 40) % 256, (n * 23 + 90) % 256));
        }
    }
    return palette;
}

class WindowsPageTest : public DialogFixture, public testing::Test {
protected:
    WindowsPageTest() : saved(QApplication::palette()) { SetPalette(DistinctPalette()); }
    ~WindowsPageTest() override { SetPalette(saved); }

    static void SetPalette(const QPalette& palette)
    {
        QApplication::setPalette(palette);
        QApplication::processEvents();
    }
    TListBox& List() const { return Find<TListBox>("lsbWindows"); }
    TPanel& Swatch() const { return Find<TPanel>("pnlColor"); }
    QListWidget& View() const { return *static_cast<QListWidget*>(WidgetOf(List())); }
    // The entry's row in the list's own pixels, the frame included.
    QRect Row(int index) const
    {
        return View().visualItemRect(View().item(index)).translated(Frame, Frame);
    }
    void ClickEntry(int index) const
    {
        View().scrollToItem(View().item(index));
        const QRect row = View().visualItemRect(View().item(index));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, row.center());
    }
    QImage ListImage() const { return WidgetOf(List())->grab().toImage(); }

    QPalette saved;
};

// Checks the swatch of the entry whose row starts at row: its inside in the
// entry's colour, its outline in the text colour.
void ExpectSwatch(const QImage& image, QPoint row, TColor colour, TColor outline)
{
    // x 2..14 and y 2..10 of the row.
    const int left = row.x() + 2, right = row.x() + 14, top = row.y() + 2, bottom = row.y() + 10;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || y == top || y == bottom;
            EXPECT_EQ(PixelAt(image, x, y), edge ? outline : colour) << x << "," << y;
        }
    }
}

// Whether the row that starts at row shows text from x = 21 on.
bool ShowsText(const QImage& image, QPoint row, TColor background)
{
    for (int y = row.y(); y < row.y() + ItemHeight; ++y) {
        for (int x = row.x() + 21; x < row.x() + 120; ++x) {
            if (PixelAt(image, x, y) != background)
                return true;
        }
    }
    return false;
}

struct TEntry {
    int Index;
    const char* Text;
    int SystemColour;
};

class WindowsEntryTest : public WindowsPageTest, public testing::WithParamInterface<TEntry> {};

TEST_P(WindowsEntryTest, ShowsItsSystemColourAndAClickMakesItCurrent)
{
    const TEntry& e = GetParam();
    EXPECT_EQ(List().Items().Strings(e.Index), e.Text);
    EXPECT_EQ(List().Items().Objects(e.Index), e.SystemColour);
    ClickTab(TDialogPage::pageWindows);
    const TColor colour = GetSysColor(e.SystemColour);
    if (e.Index < 13) {  // on the first screen of the list
        const QImage image = ListImage();
        const QPoint row = Row(e.Index).topLeft();
        ExpectSwatch(image, row, colour, GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(PixelAt(image, row.x() + 17, row.y() + 6), GetSysColor(COLOR_WINDOW));
        EXPECT_TRUE(ShowsText(image, row, GetSysColor(COLOR_WINDOW)));
    }
    ClickEntry(e.Index);
    EXPECT_EQ(List().ItemIndex(), e.Index);
    EXPECT_EQ(Swatch().Color(), colour);
    EXPECT_EQ(dialog.Color(), colour);
    EXPECT_EQ(form->GetResultColor(), colour);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WindowsEntryTest,
    testing::Values(
        TEntry{0, "Dark shadow for 3D display elements", COLOR_3DDKSHADOW},
        TEntry{1, "Face color for 3D display elements", COLOR_3DFACE},
        TEntry{2, "Highlight color for 3D display elements", COLOR_3DHIGHLIGHT},
        TEntry{3, "Light color for 3D display elements", COLOR_3DLIGHT},
        TEntry{4, "Shadow color for 3D display elements", COLOR_3DSHADOW},
        TEntry{5, "Active window border", COLOR_ACTIVEBORDER},
        TEntry{6, "Active window caption", COLOR_ACTIVECAPTION},
        TEntry{7, "Background color of MDI applications", COLOR_APPWORKSPACE},
        TEntry{8, "Desktop", COLOR_BACKGROUND}, TEntry{9, "Text on push buttons", COLOR_BTNTEXT},
        TEntry{10, "Text in caption, size box, and scroll bar arrow box", COLOR_CAPTIONTEXT},
        TEntry{11, "Grayed (disabled) text", COLOR_GRAYTEXT},
        TEntry{12, "Item(s) selected in a control", COLOR_HIGHLIGHT},
        TEntry{13, "Text of item(s) selected in a control", COLOR_HIGHLIGHTTEXT},
        TEntry{14, "Inactive window border", COLOR_INACTIVEBORDER},
        TEntry{15, "Inactive window caption", COLOR_INACTIVECAPTION},
        TEntry{16, "Color of text in an inactive caption", COLOR_INACTIVECAPTIONTEXT},
        TEntry{17, "Background color for tooltip controls", COLOR_INFOBK},
        TEntry{18, "Text color for tooltip controls", COLOR_INFOTEXT},
        TEntry{19, "Menu background", COLOR_MENU}, TEntry{20, "Text in menus", COLOR_MENUTEXT},
        // 21 is also what an index outside the table gives.
        TEntry{21, "Scroll bar gray area", COLOR_SCROLLBAR},
        TEntry{22, "Window background", COLOR_WINDOW},
        TEntry{23, "Window frame", COLOR_WINDOWFRAME},
        TEntry{24, "Text in windows", COLOR_WINDOWTEXT}),
    [](const auto& p) { return "entry_" + std::to_string(p.param.Index); });

TEST_F(WindowsPageTest, AnEntryBeyondTheTableTakesTheScrollBarColour)
{
    List().Items().Add("An entry of its own");
    // The indexes are stored again when the desktop's colours change.
    QPalette changed = DistinctPalette();
    changed.setColor(QPalette::Mid, QColor(1, 2, 3));
    SetPalette(changed);
    EXPECT_EQ(List().Items().Objects(25), COLOR_SCROLLBAR);
    ClickTab(TDialogPage::pageWindows);
    ClickEntry(25);
    EXPECT_EQ(Swatch().Color(), Rgb(1, 2, 3));
}

TEST_F(WindowsPageTest, TheFocusedEntryIsDrawnLikeTheOthersWithTheFocusRectangle)
{
    ClickTab(TDialogPage::pageWindows);
    ClickEntry(8);
    ASSERT_TRUE(List().Focused());
    const QRect row = Row(8);
    const QImage focused = ListImage().copy(row);
    Find<TButton>("btnOk").SetFocus();
    QApplication::processEvents();
    ASSERT_FALSE(List().Focused());
    const QImage unfocused = ListImage().copy(row);

    // Without the focus: on the highlight colour, in the highlight text
    // colour, the swatch outlined in it.
    const TColor highlight = GetSysColor(COLOR_HIGHLIGHT);
    const TColor highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    ExpectSwatch(unfocused, {0, 0}, GetSysColor(COLOR_BACKGROUND), highlightText);
    EXPECT_EQ(PixelAt(unfocused, 17, 6), highlight);
    EXPECT_TRUE(ShowsText(unfocused, {0, 0}, highlight));

    // With it: the same pixels inside the row, and a frame on its border.
    int border = 0;
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == row.width() - 1 || y == row.height() - 1;
            if (edge)
                border += focused.pixel(x, y) != unfocused.pixel(x, y);
            else
                EXPECT_EQ(PixelAt(focused, x, y), PixelAt(unfocused, x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(border, row.width());
}

TEST_F(WindowsPageTest, ADesktopChangeMovesTheSelectedDesktopColourAndRepaintsTheSwatches)
{
    ClickTab(TDialogPage::pageWindows);
    ClickEntry(8);
    ASSERT_EQ(Swatch().Color(), GetSysColor(COLOR_BACKGROUND));
    QPalette changed = DistinctPalette();
    changed.setColor(QPalette::Dark, QColor(12, 34, 56));
    SetPalette(changed);
    EXPECT_EQ(Swatch().Color(), Rgb(12, 34, 56));
    EXPECT_EQ(dialog.Color(), Rgb(12, 34, 56));
    ASSERT_FALSE(dialog.Reports.empty());
    EXPECT_EQ(dialog.Reports.back().Color, Rgb(12, 34, 56));
    // What the window shows now, not a fresh rendering: the Desktop and the
    // MDI background entries (both the desktop's dark colour) have their new
    // swatches.
    QWidget* list = WidgetOf(List());
    const QImage shown = list->screen()->grabWindow(list->window()->winId()).toImage();
    const QPoint at = list->mapTo(list->window(), QPoint(0, 0));
    const QImage image = shown.copy(QRect(at, list->size()));
    ExpectSwatch(image, Row(7).topLeft(), Rgb(12, 34, 56), GetSysColor(COLOR_WINDOWTEXT));
    ExpectSwatch(image, Row(8).topLeft(), Rgb(12, 34, 56), GetSysColor(COLOR_HIGHLIGHTTEXT));
}

TEST_F(WindowsPageTest, ADesktopChangeWithoutASelectionKeepsTheCurrentColour)
{
    ClickTab(TDialogPage::pageWindows);
    const TColor current = Swatch().Color();
    QPalette changed = DistinctPalette();
    changed.setColor(QPalette::Dark, QColor(12, 34, 56));
    SetPalette(changed);
    EXPECT_EQ(List().ItemIndex(), -1);
    EXPECT_EQ(Swatch().Color(), current);
}

TEST_F(WindowsPageTest, TheFirstClickAfterSwitchingToThePageChoosesItsEntry)
{
    ClickTab(TDialogPage::pageWindows);
    ClickEntry(5);
    ClickTab(TDialogPage::pageRGB);
    form->SetResultColor(Rgb(1, 2, 3));
    ClickTab(TDialogPage::pageWindows);
    EXPECT_EQ(List().ItemIndex(), -1);
    EXPECT_EQ(Swatch().Color(), Rgb(1, 2, 3));
    // The entry chosen before, now without a selection.
    ClickEntry(5);
    EXPECT_EQ(List().ItemIndex(), 5);
    EXPECT_EQ(Swatch().Color(), GetSysColor(COLOR_ACTIVEBORDER));
    EXPECT_EQ(dialog.Color(), GetSysColor(COLOR_ACTIVEBORDER));
}

}  // namespace
}  // namespace DialogTest
