// The form as its description builds it: every place and size, range,
// caption, tab order and event binding, and the state right after
// construction.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/CheckBox.h"
#include "platform/Edit.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"
#include "platform/UpDown.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Dialog::TDialogPage;

class FormLayoutTest : public DialogFixture, public testing::Test {};

// An expected place. Left and Top count from the parent's client area, so controls in different
// parents can share them: pnlVGABlack and pnlVGAGray both stand at 0, 0 of their rows.
struct Place {
    std::string Name;
    int Left, Top, Width, Height;
};

// The 14 channel rows: name, row position, up-down left.
struct Channel {
    std::string Name;
    // Top of the row's label; the other controls of the row hang from it. For Hue it is 24, which
    // puts the edit at 40, the paint box's frame at 28 and the track bar at 48.
    int Y;
    // The edit runs from 8 to 49, so an up-down at 49 touches it and one at 48 overlaps it by a
    // pixel.
    int UpDownLeft;
    int Max;
    int PageSize;
    std::string Label;
};
const std::vector<Channel>& Channels()
{
    // A name is the common tail of the row's controls: Red stands for lblRed, edtRed, udnRed,
    // pnlRed, pntRed and trbRed. The CMYK page puts a K in front, which keeps its names apart from
    // those of the CMY page on the same form.
    static const std::vector<Channel> channels{
        {"Hue", 24, 48, 359, 60, "&Hue"},
        {"Saturation", 72, 48, 100, 10, "&Saturation"},
        {"Brightness", 120, 48, 100, 10, "&Brightness"},
        {"Red", 24, 48, 255, 10, "&Red"},
        {"Green", 72, 48, 255, 10, "&Green"},
        {"Blue", 120, 48, 255, 10, "&Blue"},
        {"Cyan", 24, 49, 255, 10, "&Cyan"},
        {"Magenta", 72, 49, 255, 10, "&Magenta"},
        {"Yellow", 120, 49, 255, 10, "&Yellow"},
        {"KCyan", 4, 49, 100, 10, "&Cyan"},
        {"KMagenta", 52, 49, 100, 10, "&Magenta"},
        {"KYellow", 100, 49, 100, 10, "&Yellow"},
        {"KBlack", 148, 49, 100, 10, "Blac&k"},
        {"Gray", 72, 49, 255, 10, "&Brigtness"},
    };
    return channels;
}

std::vector<Place> Places()
{
    // Sizes of nested controls fit the borders of their parents. pnlColors is 64 by 32 with a
    // single border of two pixels a side, which leaves 60 by 28 for two swatches of 30. In the
    // same way pntInternet is 4 smaller than pnlInternet each way.
    std::vector<Place> places{
        {"pgcSystems", 0, 0, 341, 225},
        {"pnlColors", 8, 236, 64, 32},
        {"pnlReferenceColor", 0, 0, 30, 28},
        {"pnlColor", 30, 0, 30, 28},
        {"pnlCollection", 77, 236, 261, 32},
        {"pnlCollectionTop", 0, 0, 261, 16},
        {"pnlCollectionBottom", 0, 16, 261, 16},
        {"btnHelp", 8, 280, 77, 25},
        {"btnOk", 172, 280, 77, 25},
        {"btnCancel", 256, 280, 77, 25},
        {"pnlVGA", 36, 66, 257, 64},
        {"pnlVGADark", 0, 0, 257, 32},
        {"pnlVGALight", 0, 32, 257, 32},
        {"pnlInternet", 12, 12, 275, 169},
        {"pntInternet", 0, 0, 271, 165},
        {"sbtRound", 300, 12, 23, 24},
        {"sbtRoundGray", 300, 40, 23, 24},
        {"lsbWindows", 8, 12, 317, 173},
        {"rgrNumbers", 16, 12, 109, 53},
        {"grbFormat", 136, 12, 177, 53},
        {"chbSpace", 10, 14, 61, 17},
        {"chbComma", 10, 31, 65, 17},
        {"chbNames", 80, 14, 89, 17},
    };
    // The cells are numbered through both rows and the left edge starts over in the second: cell
    // 16 stands at 16 * 15 = 240, cell 17 at 0. Sixteen cells take 256 of the row's 261 pixels.
    for (int n = 1; n <= 32; ++n)
        places.push_back({"pnl" + std::to_string(n), 16 * ((n - 1) % 16), 0, 16, 16});
    const char* dark[] = {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Silver"};
    const char* light[] = {"Gray", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
    for (int c = 0; c < 8; ++c) {
        places.push_back({std::string("pnlVGA") + dark[c], 32 * c, 0, 32, 32});
        places.push_back({std::string("pnlVGA") + light[c], 32 * c, 0, 32, 32});
    }
    // Offsets from the label's top, the same for all fourteen rows. The track bar begins 8 pixels
    // left of the frame and ends 8 right of it (72 to 329 against 80 to 321), so the two share a
    // centre.
    for (const Channel& ch : Channels()) {
        places.push_back({"edt" + ch.Name, 8, ch.Y + 16, 41, 21});
        places.push_back({"udn" + ch.Name, ch.UpDownLeft, ch.Y + 16, 15, 21});
        places.push_back({"pnl" + ch.Name, 80, ch.Y + 4, 241, 17});
        places.push_back({"pnt" + ch.Name, 0, 0, 237, 13});
        places.push_back({"trb" + ch.Name, 72, ch.Y + 24, 257, 21});
    }
    const char* rows[] = {"HSB", "RGB", "CMY", "CMYK", "Gray"};
    for (int i = 0; i < 5; ++i)
        places.push_back({std::string("sbt") + rows[i], 16, 84 + 20 * i, 14, 14});
    return places;
}

// Checks each control twice: the values it reports, and the geometry of the Qt widget or area that
// shows them. Either could be right while the other is off. The names go through Find, so a
// control missing from the description throws.
TEST_F(FormLayoutTest, EveryControlStandsWhereTheLayoutPutsItToThePixel)
{
    ShowForm();
    for (const Place& p : Places()) {
        SCOPED_TRACE(p.Name);
        const auto& control = Find<TControl>(p.Name);
        EXPECT_EQ(control.Left(), p.Left);
        EXPECT_EQ(control.Top(), p.Top);
        EXPECT_EQ(control.Width(), p.Width);
        EXPECT_EQ(control.Height(), p.Height);
        // Where it shows, in the parent's client area: its own widget, or
        // its area in the parent's widget.
        const TRect client = control.Parent()->ClientRect();
        const QWidget* widget = PlatformTest::WidgetOf(control);
        EXPECT_EQ(widget ? widget->parentWidget() : PlatformTest::HostOf(control),
                  PlatformTest::WidgetOf(*control.Parent()));
        // The client origin is added because a parent's client area need not start at the corner
        // of its widget.
        EXPECT_EQ(widget ? widget->geometry() : PlatformTest::AreaIn(control),
                  QRect(client.Left + p.Left, client.Top + p.Top, p.Width, p.Height));
    }
}

TEST_F(FormLayoutTest, LabelsStandAtTheirPlacesAndSizeThemselvesToTheirCaption)
{
    struct Case {
        std::string Name;
        int Left, Top;
        // Empty means that the caption is not checked, not that it must be empty: the value labels
        // get their text while the form runs.
        std::string Caption;
    };
    std::vector<Case> cases{
        {"lblHSB", 40, 84, "HSB:"},         {"lblRGB", 40, 104, "RGB:"},
        {"lblCMY", 40, 124, "CMY:"},        {"lblCMYK", 40, 144, "CMYK:"},
        {"lblGrayTitle", 40, 164, "Gray:"}, {"lblHSBValue", 80, 84, ""},
        {"lblRGBValue", 80, 104, ""},       {"lblCMYValue", 80, 124, ""},
        {"lblCMYKValue", 80, 144, ""},      {"lblGrayValue", 80, 164, ""},
    };
    for (const Channel& ch : Channels())
        cases.push_back({"lbl" + ch.Name, 8, ch.Y, ch.Label});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& label = Find<TLabel>(c.Name);
        EXPECT_EQ(label.Left(), c.Left);
        EXPECT_EQ(label.Top(), c.Top);
        EXPECT_TRUE(label.AutoSize());
        if (!c.Caption.empty()) {
            EXPECT_EQ(label.Caption(), c.Caption);
            EXPECT_GT(label.Width(), 0);
        }
    }
}

TEST_F(FormLayoutTest, TheFormIsAFixedDialogOfTheGivenClientSize)
{
    EXPECT_EQ(form->Name(), "frmVantixDialog");
    EXPECT_EQ(form->Caption(), "Color");
    EXPECT_EQ(form->ClientWidth(), 341);
    EXPECT_EQ(form->ClientHeight(), 312);
    EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(form->Position(), TPosition::poScreenCenter);
    EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
    // By the Windows convention a negative height is the character height without the internal
    // leading. 11 pixels is 8 points at 96 dpi: 8 * 96 / 72 = 10.67, rounded up.
    EXPECT_EQ(form->Font().Height(), -11);
    EXPECT_EQ(form->Font().Color(), clWindowText);
    EXPECT_EQ(form->Owner(), &Application());
    ShowForm();
    QWidget* window = PlatformTest::WidgetOf(*form);
    EXPECT_EQ(window->size(), QSize(341, 312));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // Centred on the screen: the gaps either side of the client area
    // differ by the odd pixel at most.
    const QRect area = window->screen()->availableGeometry();
    const QRect client = window->geometry();
    // QRect::right() is left + width - 1 for both rectangles, so the ones cancel out. On an area
    // 1024 wide from 0, a form at 341 ends at 681: the gaps are 341 and 1023 - 681 = 342, and
    // differ by 1.
    EXPECT_LE(std::abs((client.left() - area.left()) - (area.right() - client.right())), 1);
    EXPECT_LE(std::abs((client.top() - area.top()) - (area.bottom() - client.bottom())), 1);
}

// The helpers turn a TDialogPage into a sheet by its ordinal, Pages(static_cast<int>(page)), and
// other tests read the page back from Tag. Both work just as long as sheet order, tags and page
// values agree, so a sheet moved in the description must fail here.
TEST_F(FormLayoutTest, NineSheetsInOrderEachTaggedWithItsPage)
{
    const char* captions[] = {"VGA",  "Internet", "HSB",     "RGB", "CMY",
                              "CMYK", "Gray",     "Windows", "Info"};
    const auto& pages = Find<TPageControl>("pgcSystems");
    ASSERT_EQ(pages.PageCount(), 9);
    for (int i = 0; i < 9; ++i) {
        TTabSheet* sheet = pages.Pages(i);
        EXPECT_EQ(sheet, &Find<TTabSheet>(std::string("tsh") + captions[i]));
        EXPECT_EQ(sheet->Caption(), captions[i]);
        EXPECT_EQ(sheet->Name(), std::string("tsh") + captions[i]);
        EXPECT_EQ(sheet->Tag(), i);
    }
    EXPECT_EQ(pages.Align(), TAlign::alTop);
}

TEST(DialogPagesTest, ASetHoldsPageNInBitNAndNothingAboveBitEight)
{
    using Dialog::TDialogPages;
    const TDialogPages pages{TDialogPage::pageVGA, TDialogPage::pageRGB, TDialogPage::pageInfo};
    // VGA is bit 0, RGB bit 3 and Info bit 8: 0x001 + 0x008 + 0x100 = 0x109.
    EXPECT_EQ(static_cast<uint16_t>(pages), 0x0109);
    EXPECT_TRUE(pages.Contains(TDialogPage::pageRGB));
    EXPECT_FALSE(pages.Contains(TDialogPage::pageHSB));
    EXPECT_EQ(static_cast<uint16_t>(TDialogPages::All()), 0x01FF);
    // A raw word with all sixteen bits set loses the seven that belong to no page; if they stayed,
    // it would not compare equal to All().
    EXPECT_EQ(TDialogPages(0xFFFF), TDialogPages::All());
    TDialogPages edited = pages;
    edited.Exclude(TDialogPage::pageVGA);
    edited.Include(TDialogPage::pageGray);
    // 0x0109 without bit 0 is 0x0108; with bit 6 for Gray it is 0x0148.
    EXPECT_EQ(edited.Bits, 0x0148);
    EXPECT_TRUE(TDialogPages().Empty());
}

// A value outside the nine pages has no bit, so no shift goes past the word.
TEST(DialogPagesTest, AValueOutsideTheNinePagesIsNeverInASet)
{
    using Dialog::TDialogPages;
    // VGA and Info hold the lowest and highest page bits. A shift count taken modulo 32, as some
    // processors do, would turn 32 into 0 and 200 into 8, and Exclude would then drop one of these
    // two.
    const TDialogPages pages{TDialogPage::pageVGA, TDialogPage::pageInfo};
    // 9 is the first value past the pages, 15 and 16 lie on either side of the end of the 16-bit
    // word, 31 and 32 on either side of the limit of a 32-bit shift, and 255 is the most a byte
    // holds.
    for (const int ordinal : {9, 15, 16, 31, 32, 200, 255}) {
        SCOPED_TRACE(ordinal);
        const auto page = static_cast<TDialogPage>(ordinal);
        EXPECT_FALSE(Dialog::IsDialogPage(page));
        EXPECT_FALSE(TDialogPages::All().Contains(page));
        TDialogPages edited = pages;
        edited.Include(page);
        EXPECT_EQ(edited, pages);
        edited.Exclude(page);
        EXPECT_EQ(edited, pages);
        EXPECT_EQ((TDialogPages{page, TDialogPage::pageRGB}), TDialogPages{TDialogPage::pageRGB});
    }
}

TEST_F(FormLayoutTest, HidingSheetsKeepsEveryTagAndTheActivePageIsToldByIt)
{
    // Ordinals 0, 2, 5 and 8 go. CMYK is the page a new form opens on, so hiding it also takes the
    // active page away. Five tabs stay, and Gray is the fourth of them and RGB the second, while
    // their tags are still 6 and 3.
    for (const char* hidden : {"tshVGA", "tshHSB", "tshCMYK", "tshInfo"})
        Find<TTabSheet>(hidden).SetTabVisible(false);
    const auto& pages = Find<TPageControl>("pgcSystems");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(pages.Pages(i)->Tag(), i);
    ShowForm();
    ClickTab(TDialogPage::pageGray);
    EXPECT_EQ(pages.ActivePage()->Tag(), 6);
    ClickTab(TDialogPage::pageRGB);
    EXPECT_EQ(pages.ActivePage()->Tag(), 3);
}

TEST_F(FormLayoutTest, ChannelRowsHaveTheirRangesAndSettings)
{
    // The paint boxes that carry a channel number (Tag) and a full colour.
    const std::map<std::string, std::pair<int, TColor>> paintBoxes{
        {"Red", {1, clRed}}, {"Green", {2, clLime}}, {"Blue", {3, clBlue}}, {"Cyan", {1, 0}},
        {"Magenta", {2, 0}}, {"Yellow", {3, 0}},     {"KCyan", {1, 0}},     {"KMagenta", {2, 0}},
        {"KYellow", {3, 0}}, {"KBlack", {4, 0}}};
    for (const Channel& ch : Channels()) {
        SCOPED_TRACE(ch.Name);
        auto& edit = Find<TEdit>("edt" + ch.Name);
        EXPECT_EQ(edit.MaxLength(), 3);
        auto& upDown = Find<TUpDown>("udn" + ch.Name);
        // The up-down must be tied to the edit of its own row; it is through this link that a new
        // position reaches the field.
        EXPECT_EQ(upDown.Associate(), &edit);
        EXPECT_EQ(upDown.Min(), 0);
        EXPECT_EQ(upDown.Max(), ch.Max);
        // No wrap: one step up from hue 359 stays at 359 and does not jump to 0.
        EXPECT_FALSE(upDown.Wrap());
        auto& bar = Find<TTrackBar>("trb" + ch.Name);
        EXPECT_EQ(bar.Min(), 0);
        EXPECT_EQ(bar.Max(), ch.Max);
        EXPECT_EQ(bar.PageSize(), ch.PageSize);
        EXPECT_EQ(bar.Frequency(), 1);
        EXPECT_EQ(bar.TickStyle(), TTickStyle::tsNone);
        EXPECT_EQ(bar.Orientation(), TTrackBarOrientation::trHorizontal);
        auto& frame = Find<TPanel>("pnl" + ch.Name);
        EXPECT_EQ(frame.BorderStyle(), TBorderStyle::bsSingle);
        EXPECT_EQ(frame.BevelOuter(), TBevelCut::bvNone);
        auto& box = Find<TPaintBox>("pnt" + ch.Name);
        EXPECT_EQ(box.Parent(), &frame);
        EXPECT_EQ(box.Cursor(), TCursor::crCross);
        // Hue, Saturation, Brightness and Gray are not in the map, and their tags go unchecked.
        // The numbers start over on each page, so Cyan and KCyan are both 1. Full green is clLime;
        // clGreen is the half-bright colour.
        if (const auto it = paintBoxes.find(ch.Name); it != paintBoxes.end()) {
            EXPECT_EQ(box.Tag(), it->second.first);
            // 0 in the map means that no colour is expected here; the CMY and CMYK boxes are
            // checked by tag alone.
            if (it->second.second != 0) {
                EXPECT_EQ(box.Color(), it->second.second);
            }
        }
    }
}

TEST_F(FormLayoutTest, VGACellsCarryTheirColourTagAndMarkerFont)
{
    struct Cell {
        const char* Name;
        TColor Color;
        // Twice the column, plus one in the light row: Teal in column 6 is 12 and Aqua below it is
        // 13.
        int Tag;
        // Colour of the mark that the chosen panel shows as its caption. clWindowText is a system
        // colour with a value of its own, so it does not compare equal to the clBlack asked for on
        // Blue.
        TColor Marker;
    };
    const Cell dark[] = {{"Black", clBlack, 0, clWhite}, {"Maroon", clMaroon, 2, clWhite},
                         {"Green", clGreen, 4, clWhite}, {"Olive", clOlive, 6, clWhite},
                         {"Navy", clNavy, 8, clWhite},   {"Purple", clPurple, 10, clWhite},
                         {"Teal", clTeal, 12, clWhite},  {"Silver", clSilver, 14, clWindowText}};
    const Cell light[] = {
        {"Gray", clGray, 1, clWhite},       {"Red", clRed, 3, clWindowText},
        {"Lime", clLime, 5, clWindowText},  {"Yellow", clYellow, 7, clWindowText},
        {"Blue", clBlue, 9, clBlack},       {"Fuchsia", clFuchsia, 11, clWindowText},
        {"Aqua", clAqua, 13, clWindowText}, {"White", clWhite, 15, clWindowText}};
    // In the pairs the arrays decay to pointers and lose their length, so the loop's 8 must match
    // the tables; the count asserted first keeps Controls(c) within the row.
    for (auto [name, cells] : {std::pair{"pnlVGADark", dark}, std::pair{"pnlVGALight", light}}) {
        const auto& row = Find<TPanel>(name);
        ASSERT_EQ(row.ControlCount(), 8);
        for (int c = 0; c < 8; ++c) {
            const Cell& cell = cells[c];
            SCOPED_TRACE(cell.Name);
            // The rows hold their cells in description order, left to right.
            auto& panel = dynamic_cast<TPanel&>(*row.Controls(c));
            EXPECT_EQ(panel.Name(), std::string("pnlVGA") + cell.Name);
            EXPECT_EQ(panel.Color(), cell.Color);
            EXPECT_EQ(panel.Tag(), cell.Tag);
            EXPECT_EQ(panel.Font().Name(), "Wingdings");
            EXPECT_EQ(panel.Font().Charset(), SYMBOL_CHARSET);
            EXPECT_EQ(panel.Font().Height(), -37);
            EXPECT_EQ(panel.Font().Color(), cell.Marker);
            EXPECT_EQ(panel.Hint(), cell.Name);
            EXPECT_FALSE(panel.ShowHint());
            EXPECT_EQ(panel.BorderStyle(), TBorderStyle::bsSingle);
            EXPECT_EQ(panel.Align(), TAlign::alLeft);
        }
    }
}

TEST_F(FormLayoutTest, SwatchesCellsAndButtonsAreSetUpForTheirRoles)
{
    const auto& reference = Find<TPanel>("pnlReferenceColor");
    const auto& current = Find<TPanel>("pnlColor");
    EXPECT_EQ(reference.Cursor(), TCursor::crHandPoint);
    EXPECT_EQ(reference.Align(), TAlign::alLeft);
    EXPECT_EQ(current.Align(), TAlign::alClient);
    // Automatic mode starts a drag from a mouse press without a handler, which is why pnlColor has
    // no events in the binding test. The cells are manual and serve as targets through OnDragOver
    // and OnDragDrop.
    EXPECT_EQ(current.DragMode(), TDragMode::dmAutomatic);
    EXPECT_EQ(Find<TPanel>("pnlColors").BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(Find<TPanel>("pnlCollection").BorderStyle(), TBorderStyle::bsNone);
    for (int n = 1; n <= 32; ++n) {
        auto& cell = Find<TPanel>("pnl" + std::to_string(n));
        EXPECT_EQ(cell.Parent(),
                  &Find<TPanel>(n <= 16 ? "pnlCollectionTop" : "pnlCollectionBottom"));
        EXPECT_EQ(cell.Cursor(), TCursor::crHandPoint);
        EXPECT_EQ(cell.BorderStyle(), TBorderStyle::bsSingle);
        EXPECT_EQ(cell.DragMode(), TDragMode::dmManual);
    }
    const auto& ok = Find<TButton>("btnOk");
    const auto& cancel = Find<TButton>("btnCancel");
    EXPECT_EQ(Find<TButton>("btnHelp").Caption(), "Help");
    EXPECT_EQ(ok.Caption(), "OK");
    // Default ties the button to Enter, and Cancel, below, ties the other one to Escape; the modal
    // result is what ShowModal then returns. The key tests further down rely on all of these.
    EXPECT_TRUE(ok.Default());
    EXPECT_EQ(ok.ModalResult(), mrOk);
    EXPECT_EQ(cancel.Caption(), "Cancel");
    EXPECT_TRUE(cancel.Cancel());
    EXPECT_EQ(cancel.ModalResult(), mrCancel);
    struct Button {
        const char* Name;
        const char* Hint;
    };
    for (const Button& b : {Button{"sbtRound", "Round to nearest color"},
                            Button{"sbtRoundGray", "Round to nearest gray"},
                            Button{"sbtHSB", "Copy values to clipboard"},
                            Button{"sbtRGB", "Copy values to clipboard"},
                            Button{"sbtCMY", "Copy values to clipboard"},
                            Button{"sbtCMYK", "Copy values to clipboard"},
                            Button{"sbtGray", "Copy value to clipboard"}}) {
        auto& button = Find<TSpeedButton>(b.Name);
        EXPECT_EQ(button.Hint(), b.Hint) << b.Name;
        EXPECT_TRUE(button.ShowHint()) << b.Name;
        EXPECT_FALSE(button.ParentShowHint()) << b.Name;
    }
    EXPECT_EQ(Find<TSpeedButton>("sbtRound").Margin(), 1);
    EXPECT_EQ(Find<TSpeedButton>("sbtRoundGray").Margin(), 1);
    auto& numbers = Find<TRadioGroup>("rgrNumbers");
    EXPECT_EQ(numbers.Caption(), "Numbers");
    EXPECT_EQ(numbers.Items().ToVector(), (std::vector<std::string>{"&Decimal", "&Hexadecimal"}));
    EXPECT_EQ(Find<TGroupBox>("grbFormat").Caption(), "Format");
    EXPECT_EQ(Find<TCheckBox>("chbSpace").Caption(), "&Space");
    EXPECT_EQ(Find<TCheckBox>("chbComma").Caption(), "&Comma");
    EXPECT_EQ(Find<TCheckBox>("chbNames").Caption(), "Value &names");
}

TEST_F(FormLayoutTest, TheWindowsListHoldsTheTwentyFiveEntries)
{
    const auto& list = Find<TListBox>("lsbWindows");
    EXPECT_EQ(list.Style(), TListBoxStyle::lbOwnerDrawFixed);
    // 13 rows of 13 pixels take 169 of the list's 173, so whole rows fit and 4 pixels are left for
    // the frame.
    EXPECT_EQ(list.ItemHeight(), 13);
    EXPECT_TRUE(list.IntegralHeight());
    ASSERT_EQ(list.Items().Count(), 25);
    EXPECT_EQ(list.Items().Strings(0), "Dark shadow for 3D display elements");
    EXPECT_EQ(list.Items().Strings(8), "Desktop");
    EXPECT_EQ(list.Items().Strings(10), "Text in caption, size box, and scroll bar arrow box");
    EXPECT_EQ(list.Items().Strings(12), "Item(s) selected in a control");
    EXPECT_EQ(list.Items().Strings(24), "Text in windows");
}

// Pixels of a glyph as text, one character per pixel: '.' for the colour
// the button leaves out (its bottom-left pixel), '#' black, 'o' gray.
std::vector<std::string> GlyphPicture(const TBitmap& glyph)
{
    const TColor transparent = glyph.Pixel(0, glyph.Height() - 1);
    std::vector<std::string> rows;
    for (int y = 0; y < glyph.Height(); ++y) {
        std::string row;
        for (int x = 0; x < glyph.Width(); ++x) {
            const TColor c = glyph.Pixel(x, y);
            // The left-out colour is tested first, so it prints as '.' even if it is black or
            // gray. A colour not foreseen prints as '?', which matches none of the pictures and
            // shows in the failure text.
            row += c == transparent ? '.' : c == clBlack ? '#' : c == clGray ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(FormLayoutTest, GlyphsShowADiscARimmedGrayDiscAndTwoOverlappingSquares)
{
    const TBitmap& round = Find<TSpeedButton>("sbtRound").Glyph();
    const TBitmap& roundGray = Find<TSpeedButton>("sbtRoundGray").Glyph();
    for (const TBitmap* glyph : {&round, &roundGray}) {
        EXPECT_EQ(glyph->Width(), 16);
        EXPECT_EQ(glyph->Height(), 16);
        EXPECT_EQ(glyph->Pixel(0, 15), clOlive);
        EXPECT_EQ(glyph->Pixel(15, 0), clOlive);
    }
    const std::vector<std::string> disc = GlyphPicture(round);
    // 12 pixels across, through the middle both ways, all black.
    EXPECT_EQ(disc[7], "..############..");
    EXPECT_EQ(disc[8], "..############..");
    int across = 0;
    // Each comparison adds 0 or 1, which counts the black pixels in column 7. With 12 down as well
    // as 12 across, the shape is as high as it is wide.
    for (int y = 0; y < 16; ++y)
        across += disc[static_cast<size_t>(y)][7] == '#';
    EXPECT_EQ(across, 12);
    const std::vector<std::string> grayDisc = GlyphPicture(roundGray);
    // 2 clear, 1 black, 10 gray, 1 black, 2 clear: the same 12 pixels as the black disc, with a
    // rim one pixel thick.
    EXPECT_EQ(grayDisc[7], "..#oooooooooo#..");
    EXPECT_EQ(grayDisc[2].find('o'), std::string::npos);  // the rim at the top
    for (const char* name : {"sbtHSB", "sbtRGB", "sbtCMY", "sbtCMYK", "sbtGray"}) {
        const TBitmap& copy = Find<TSpeedButton>(name).Glyph();
        // These glyphs are 8 by 8 and leave out white, not olive, so the squares' insides print as
        // '.' like the background.
        EXPECT_EQ(copy.Pixel(0, 7), clWhite) << name;
        EXPECT_EQ(GlyphPicture(copy), (std::vector<std::string>{
                                          "...#####",
                                          "...#...#",
                                          "#####..#",
                                          "#...#..#",
                                          "#...####",
                                          "#...#...",
                                          "#####...",
                                          "........",
                                      }))
            << name;
    }
}

// Tab order counts within one parent, so the numbers start over in each: pgcSystems, rgrNumbers
// and edtGray are all 0 without a clash.
TEST_F(FormLayoutTest, TabOrdersFollowTheLayout)
{
    struct Case {
        std::string Name;
        int TabOrder;
    };
    std::vector<Case> cases{
        {"pgcSystems", 0}, {"pnlColors", 1}, {"pnlCollection", 2}, {"btnHelp", 3},
        {"btnOk", 4},      {"btnCancel", 5}, {"rgrNumbers", 0},    {"grbFormat", 1},
        {"edtGray", 0},    {"udnGray", 1},   {"pnlGray", 2},       {"trbGray", 3},
    };
    const char* rows[][3] = {{"Hue", "Saturation", "Brightness"},
                             {"Red", "Green", "Blue"},
                             {"Cyan", "Magenta", "Yellow"}};
    for (const auto& page : rows) {
        // Four stops per channel: for Blue, k = 2, they are edit 8, up-down 9, frame 10 and bar
        // 11.
        for (int k = 0; k < 3; ++k) {
            cases.push_back({std::string("edt") + page[k], 4 * k});
            cases.push_back({std::string("udn") + page[k], 4 * k + 1});
            cases.push_back({std::string("pnl") + page[k], 4 * k + 2});
            cases.push_back({std::string("trb") + page[k], 4 * k + 3});
        }
    }
    // The CMYK page breaks the pattern of four: it begins with frames and bars, and its edits and
    // up-downs come later. The place in this list is the tab order expected, so entries must not
    // be sorted.
    const char* cmyk[] = {"pnlKCyan",    "trbKCyan",    "pnlKMagenta", "pnlKYellow",
                          "trbKMagenta", "trbKYellow",  "edtKCyan",    "udnKCyan",
                          "edtKMagenta", "udnKMagenta", "edtKYellow",  "udnKYellow",
                          "pnlKBlack",   "trbKBlack",   "edtKBlack",   "udnKBlack"};
    for (int i = 0; i < 16; ++i)
        cases.push_back({cmyk[i], i});
    for (const Case& c : cases)
        EXPECT_EQ(Find<TWinControl>(c.Name).TabOrder(), c.TabOrder) << c.Name;
}

// Each event of the binding table, control by control.
TEST_F(FormLayoutTest, EveryEventIsBoundToItsHandler)
{
    struct Binding {
        std::string Control, Event, Handler;
    };
    std::vector<Binding> bindings{
        {"frmVantixDialog", "OnCreate", "FormCreate"},
        {"pgcSystems", "OnChanging", "pgcSystemsChanging"},
        {"pgcSystems", "OnChange", "pgcSystemsChange"},
        {"btnHelp", "OnClick", "btnHelpClick"},
        {"lsbWindows", "OnDrawItem", "lsbWindowsDrawItem"},
        {"lsbWindows", "OnClick", "lsbWindowsClick"},
        {"rgrNumbers", "OnClick", "eveInfoClick"},
        {"chbSpace", "OnClick", "eveInfoClick"},
        {"chbComma", "OnClick", "eveInfoClick"},
        {"chbNames", "OnClick", "chbNamesClick"},
        {"pntInternet", "OnPaint", "pntInternetPaint"},
        {"pntInternet", "OnMouseDown", "pntInternetMouseDown"},
        {"sbtRound", "OnClick", "sbtRoundClick"},
        {"sbtRoundGray", "OnClick", "sbtRoundGrayClick"},
    };
    for (const char* row : {"HSB", "RGB", "CMY", "CMYK", "Gray"})
        bindings.push_back(
            {std::string("sbt") + row, "OnClick", std::string("sbt") + row + "Click"});
    // One key filter and one up-down click serve all fourteen rows; the other three handlers are
    // the channel's own, their names built from it.
    for (const Channel& ch : Channels()) {
        bindings.push_back({"edt" + ch.Name, "OnKeyPress", "edtPress"});
        bindings.push_back({"edt" + ch.Name, "OnChange", "edt" + ch.Name + "Change"});
        bindings.push_back({"edt" + ch.Name, "OnExit", "edt" + ch.Name + "Exit"});
        bindings.push_back({"udn" + ch.Name, "OnChanging", "udn" + ch.Name + "Changing"});
        bindings.push_back({"udn" + ch.Name, "OnClick", "udnClick"});
    }
    // Each row gives the channel, then its paint, mouse and track bar handlers. The CMY and CMYK
    // pages share the paint handlers for cyan, magenta and yellow, but not those for mouse and
    // bar.
    const std::vector<std::vector<std::string>> bars{
        {"Hue", "pntHuePaint", "pntHueMouseDown", "trbHueChange"},
        {"Saturation", "pntSaturationPaint", "pntSaturationMouseDown", "trbSaturationChange"},
        {"Brightness", "pntBrightnessPaint", "pntBrightnessMouseDown", "trbBrightnessChange"},
        {"Red", "pntRGBPaint", "pntRGBMouseDown", "trbRGBChange"},
        {"Green", "pntRGBPaint", "pntRGBMouseDown", "trbRGBChange"},
        {"Blue", "pntRGBPaint", "pntRGBMouseDown", "trbRGBChange"},
        {"Cyan", "pntCyanPaint", "pntCMYMouseDown", "trbCMYChange"},
        {"Magenta", "pntMagentaPaint", "pntCMYMouseDown", "trbCMYChange"},
        {"Yellow", "pntYellowPaint", "pntCMYMouseDown", "trbCMYChange"},
        {"KCyan", "pntCyanPaint", "pntCMYKMouseDown", "trbCMYKChange"},
        {"KMagenta", "pntMagentaPaint", "pntCMYKMouseDown", "trbCMYKChange"},
        {"KYellow", "pntYellowPaint", "pntCMYKMouseDown", "trbCMYKChange"},
        {"KBlack", "pntKBlackPaint", "pntCMYKMouseDown", "trbCMYKChange"},
        {"Gray", "pntGrayPaint", "pntGrayMouseDown", "trbGrayChange"},
    };
    for (const auto& bar : bars) {
        bindings.push_back({"pnt" + bar[0], "OnPaint", bar[1]});
        bindings.push_back({"pnt" + bar[0], "OnMouseDown", bar[2]});
        bindings.push_back({"trb" + bar[0], "OnChange", bar[3]});
    }
    for (const char* cell :
         {"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Silver", "Gray", "Red",
          "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"})
        bindings.push_back({std::string("pnlVGA") + cell, "OnClick", "pnlVGAClick"});
    std::vector<std::string> collection{"pnlReferenceColor"};
    for (int n = 1; n <= 32; ++n)
        collection.push_back("pnl" + std::to_string(n));
    for (const std::string& panel : collection) {
        bindings.push_back({panel, "OnClick", "pnlCollectionClick"});
        bindings.push_back({panel, "OnDragOver", "pnlDragOver"});
        bindings.push_back({panel, "OnDragDrop", "pnlDragDrop"});
    }
    for (const Binding& b : bindings) {
        // The form is not among the components it owns, so its own name has to be caught before
        // Find, which would throw.
        const TComponent& control = b.Control == form->Name() ? *form : Find<TComponent>(b.Control);
        const std::string* bound = control.BoundMethod(b.Event);
        // BoundMethod answers null for an event without a handler; the assert stops the test
        // before the pointer is read.
        ASSERT_NE(bound, nullptr) << b.Control << "." << b.Event;
        EXPECT_EQ(*bound, b.Handler) << b.Control << "." << b.Event;
    }
    // Nothing else: the OK, Cancel and current-colour controls have none.
    for (const char* free : {"btnOk", "btnCancel", "pnlColor"}) {
        // OK and Cancel get their clicks from AttachButtons at run time, which the description
        // knows nothing of.
        for (const char* event : {"OnClick", "OnDragOver", "OnDragDrop", "OnMouseDown"})
            EXPECT_EQ(Find<TComponent>(free).BoundMethod(event), nullptr) << free << "." << event;
    }
}

// After construction: the description's state, with FormCreate's black
// shown on the CMYK page (all black ink).
TEST_F(FormLayoutTest, StateRightAfterConstruction)
{
    // The colour is set on the page shown and not on the others. Black in CMY would be 255 in each
    // ink, yet those fields still hold 0, as do the rest except KBlack at 100.
    for (const Channel& ch : Channels()) {
        SCOPED_TRACE(ch.Name);
        // The black ink reaches its field through the up-down.
        const int shown = ch.Name == "KBlack" ? 100 : 0;
        EXPECT_EQ(Find<TEdit>("edt" + ch.Name).Text(), std::to_string(shown));
        EXPECT_EQ(Find<TUpDown>("udn" + ch.Name).Position(), shown);
        EXPECT_EQ(Find<TTrackBar>("trb" + ch.Name).Position(), shown);
    }
    EXPECT_EQ(Find<TPanel>("pnlColor").Color(), clBlack);
    EXPECT_EQ(Find<TPanel>("pnlReferenceColor").Color(), clWhite);
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(form->GetCollectedColor(n), clSilver) << n;
    for (const char* name : {"pnlVGADark", "pnlVGALight"}) {
        const auto& row = Find<TPanel>(name);
        for (int c = 0; c < row.ControlCount(); ++c) {
            const TControl& cell = *row.Controls(c);
            // The mark stands on black, the form's colour at this point, and on no other panel.
            EXPECT_EQ(cell.Caption(), cell.Name() == "pnlVGABlack" ? "\x9F" : "") << cell.Name();
        }
    }
    EXPECT_EQ(Find<TRadioGroup>("rgrNumbers").ItemIndex(), 0);
    EXPECT_TRUE(Find<TCheckBox>("chbSpace").Checked());
    EXPECT_TRUE(Find<TCheckBox>("chbComma").Checked());
    EXPECT_TRUE(Find<TCheckBox>("chbNames").Checked());
    EXPECT_TRUE(Find<TCheckBox>("chbNames").Enabled());
    const auto& pages = Find<TPageControl>("pgcSystems");
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(pages.Pages(i)->TabVisible());
    EXPECT_EQ(pages.ActivePage(), &Find<TTabSheet>("tshCMYK"));
    auto& help = Find<TButton>("btnHelp");
    EXPECT_TRUE(help.Visible());
    // StoredRGB moves to Info and back, so the active page is checked before it; with the Info tab
    // hidden it would throw.
    EXPECT_TRUE(Colors::RGBEqual(StoredRGB(), Colors::MakeRGB(0, 0, 0)));
    // AutoHelp is off: Help opens the form's own topic, not the CMYK page's.
    std::vector<int32_t> topics;
    Application().OnHelp = [&](int32_t topic) { topics.push_back(topic); };
    help.Click();
    Application().OnHelp = nullptr;
    EXPECT_EQ(topics, (std::vector<int32_t>{form->HelpContext()}));
    // The fake starts at black on white, the form's own first colours, and drops a pair it already
    // holds. An empty list therefore shows that no other colours were passed up, not that no call
    // was made.
    EXPECT_TRUE(dialog.Reports.empty());
}

// Runs the action from the event loop. ShowModal does not return until the form closes, so what
// closes it has to be queued before the call and run inside it.
void Later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

TEST_F(FormLayoutTest, EnterPressesOkAndEscapeCancelThroughAFocusedField)
{
    for (const auto& [key, result] :
         {std::pair{Qt::Key_Return, mrOk}, std::pair{Qt::Key_Escape, mrCancel}}) {
        // The form is used for both keys; the result of the first must not stand when the second
        // starts.
        form->SetModalResult(mrNone);
        Later([&, key = key] {
            // A field on the CMYK page, which a new form opens on, so it can take the focus.
            auto& field = Find<TEdit>("edtKCyan");
            field.SetFocus();
            QTest::keyClick(PlatformTest::WidgetOf(field), key);
        });
        EXPECT_EQ(form->ShowModal(), result);
    }
}

TEST_F(FormLayoutTest, AFocusedButtonTakesEnterItself)
{
    int helpCalls = 0;
    Application().OnHelp = [&](int32_t) { ++helpCalls; };
    Later([&] {
        auto& help = Find<TButton>("btnHelp");
        help.SetFocus();
        QTest::keyClick(PlatformTest::WidgetOf(help), Qt::Key_Return);
        // Enter went to Help and left the form open. The Escape after it is needed to close the
        // form, or ShowModal would not return.
        EXPECT_EQ(form->ModalResult(), mrNone);
        QTest::keyClick(PlatformTest::WidgetOf(help), Qt::Key_Escape);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    Application().OnHelp = nullptr;
    EXPECT_EQ(helpCalls, 1);
}

// The width a caption's text takes in the widget's own font, accelerator
// marks left out.
int TextWidth(const QWidget& widget, QString text)
{
    // Takes away an ampersand unless another follows it: "&Apply" becomes "Apply", and "A && B"
    // becomes "A & B", as it is drawn. The text comes by value because remove() changes it.
    return QFontMetrics(widget.font()).horizontalAdvance(text.remove(QRegularExpression("&(?!&)")));
}

// Where the style draws the caption of a button of any kind.
int ButtonRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    // Push button is the default. Check boxes and radio buttons need their own element, as the
    // room for the text there leaves out the box or the dot.
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        element = QStyle::SE_RadioButtonContents;
    return button.style()->subElementRect(element, &option, &button).width();
}

TEST_F(FormLayoutTest, EveryCaptionFitsItsControlInTheFontDrawn)
{
    ShowForm();
    // Each page makes its controls' widgets as it is first shown.
    auto& pages = Find<TPageControl>("pgcSystems");
    for (int i = 0; i < pages.PageCount(); ++i)
        pages.SetActivePage(pages.Pages(i));
    // Counts the captions measured; without it a search that found nothing would pass.
    int checked = 0;
    for (const QWidget* widget : PlatformTest::WidgetOf(*form)->findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
            button && !button->text().isEmpty() && !qobject_cast<const QTabBar*>(widget)) {
            EXPECT_LE(TextWidth(*button, button->text()), ButtonRoom(*button))
                << button->text().toStdString();
            ++checked;
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            // The title stands eight pixels in from each side of the frame.
            EXPECT_LE(TextWidth(*group, group->title() + ' '), group->width() - 16)
                << group->title().toStdString();
            ++checked;
        }
    }
    // Three buttons, two radio buttons, three check boxes, two groups.
    EXPECT_EQ(checked, 10);
    // All nine tabs in one row, without scroll arrows.
    EXPECT_LE(PlatformTest::TabBarOf(pages).sizeHint().width(),
              PlatformTest::WidgetOf(pages)->width());
    // The classic font's size: smaller only when no narrower family fits.
    EXPECT_GE(PlatformTest::WidgetOf(*form)->font().pixelSize(), 8);
}

TEST_F(FormLayoutTest, AShownFormGivesTheFocusToTheFirstControlOfTheTabOrder)
{
    ShowForm();
    // The widget that has the focus in this window or gets it once the window is active, so the
    // test holds even when the desktop gives the window no focus.
    QWidget* focus = PlatformTest::WidgetOf(*form)->focusWidget();
    QWidget* pages = PlatformTest::WidgetOf(Find<TPageControl>("pgcSystems"));
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == pages || pages->isAncestorOf(focus));
    // A control focused before the form shows keeps the focus.
    form->Hide();
    // Set while the form is hidden. The Hide is needed first: ShowForm does nothing for a form
    // that is showing.
    Find<TEdit>("edtKCyan").SetFocus();
    ShowForm();
    EXPECT_EQ(PlatformTest::WidgetOf(*form)->focusWidget(),
              PlatformTest::WidgetOf(Find<TEdit>("edtKCyan")));
}

}  // namespace
}  // namespace DialogTest
