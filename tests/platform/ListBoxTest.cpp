/*
 * Exercises a list box of 30 items and the Qt list widget behind it, for the most part in
 * owner-draw style. The fixture's draw handler records its calls, so a grab gives both an image to
 * read pixels from and the rows the handler was asked to draw. Counted clicks tell a selection by
 * the user, which raises OnClick, from one by code, which does not. Pixel tests add the frame to
 * their positions, since the image starts at the outer corner while row rectangles and mouse
 * points start inside the frame.
 */
#include "platform/ListBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "FormClass.h"
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/QtBridge.h"

namespace {

using namespace Platform;
using PlatformTest::EventCounter;
using PlatformTest::WidgetOf;

// With these numbers a list 173 high shows whole rows exactly: the frame takes 2 at the top and 2
// at the bottom, and the other 169 are 13 rows of 13.
constexpr int ItemHeight = 13;
constexpr int Frame = 2;
constexpr int ItemCount = 30;

// One call of the draw handler. The colours are copied during the call because the canvas is set
// up differently from item to item.
struct TDrawCall {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
    TColor Brush;
    TColor FontColor;
};

TColor PixelAt(const QImage& image, int x, int y)
{
    return Detail::FromQColor(QColor(image.pixel(x, y)));
}

class ListBoxTest : public testing::Test {
protected:
    ListBoxTest()
    {
        form.SetBounds(0, 0, 320, 240);
        list->SetParent(&form);
        list->SetBounds(8, 8, 150, 173);
        list->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
        for (int i = 0; i < ItemCount; ++i)
            list->Items().Add("Item " + std::to_string(i));
        list->SetItemHeight(ItemHeight);
        list->OnClick = clicks.Notify();
        // The colours are read before anything is drawn, as the list prepared them, and turned
        // into plain RGB because the tests compare them with what GetSysColor returns.
        list->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
            TCanvas& canvas = list->Canvas();
            calls.push_back({index, rect, state, ColorToRGB(canvas.Brush().Color()),
                             ColorToRGB(canvas.Font().Color())});
            canvas.FillRect(rect);
        };
    }

    // A fatal assertion leaves only this method: after a timeout the calling test counts as failed
    // but runs on.
    void Show()
    {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    }

    // Paints the list afresh; its pixels start at the frame's outer corner.
    QImage Grab()
    {
        // Rows recorded by earlier paints must not count, so that calls holds those of this grab
        // only.
        calls.clear();
        return WidgetOf(*list)->grab().toImage();
    }

    // Mouse events are sent to this inner area, whose origin lies inside the frame; keys go to the
    // list widget itself.
    QWidget* Viewport() const { return static_cast<QListWidget*>(WidgetOf(*list))->viewport(); }

    // A point in the middle of the row of that item when it is on top.
    static QPoint RowPoint(int row) { return {20, row * ItemHeight + ItemHeight / 2}; }

    TForm form{nullptr};
    TListBox* list = new TListBox(&form);
    EventCounter clicks;
    std::vector<TDrawCall> calls;
};

TEST_F(ListBoxTest, DrawsEachVisibleItemInItsRowOnAPreparedCanvas)
{
    Show();
    list->SetItemIndex(2);
    Grab();
    // (173 - 4) / 13 gives 13 rows, so 13 of the 30 items are drawn. Row 2, the selected one, runs
    // from 26 to 39.
    const int rows = (173 - 2 * Frame) / ItemHeight;
    ASSERT_EQ(calls.size(), static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        const TDrawCall& call = calls[static_cast<size_t>(i)];
        EXPECT_EQ(call.Index, i);
        EXPECT_EQ(call.Rect, Rect(0, ItemHeight * i, Viewport()->width(), ItemHeight * (i + 1)));
        const bool selected = i == 2;
        EXPECT_EQ((call.State & odSelected) != 0, selected) << i;
        EXPECT_EQ(call.Brush, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)) << i;
        EXPECT_EQ(call.FontColor, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT))
            << i;
    }
}

TEST_F(ListBoxTest, WhatTheHandlerDrawsShowsInItsRowOnly)
{
    list->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState) {
        TCanvas& canvas = list->Canvas();
        canvas.Brush().SetColor(index == 1 ? clRed : clWhite);
        // Reaching past the row is cut off at its edges.
        canvas.FillRect({rect.Left, rect.Top - 5, rect.Right, rect.Bottom + 5});
    };
    Show();
    const QImage image = Grab();
    // Rows 0 to 2 cover y from 0 to 38, and only 13 to 25 may be red. Without the clipping, row 1
    // would spill red over the last 5 lines of row 0, and the white of row 2 would then cover the
    // last 5 of row 1.
    for (int y = 0; y < 3 * ItemHeight; ++y) {
        const TColor expected = y / ItemHeight == 1 ? clRed : clWhite;
        EXPECT_EQ(PixelAt(image, Frame + 40, Frame + y), expected) << y;
    }
}

TEST_F(ListBoxTest, FocusedListFramesItsCurrentItem)
{
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    list->SetFocus();
    list->SetItemIndex(1);
    const QImage image = Grab();
    for (const TDrawCall& call : calls) {
        EXPECT_EQ((call.State & odFocused) != 0, call.Index == 1) << call.Index;
    }
    // The frame inverts every other pixel of the row's edge; inside it the
    // handler's fill stays.
    const TColor highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Flipping all 24 bits inverts the three channels at once: 0x800000 would become 0x7FFFFF.
    const TColor inverted = highlight ^ 0xFFFFFF;
    const int width = Viewport()->width();
    int dots = 0;
    for (int x = 0; x < width; ++x) {
        const TColor edge = PixelAt(image, Frame + x, Frame + ItemHeight);
        EXPECT_TRUE(edge == highlight || edge == inverted) << x;
        dots += edge == inverted ? 1 : 0;
    }
    // The division rounds down, so across an odd width the dots start at the second pixel: 101
    // pixels hold 50 dots.
    EXPECT_EQ(dots, width / 2);
    for (int x = 1; x < width - 1; ++x) {
        EXPECT_EQ(PixelAt(image, Frame + x, Frame + ItemHeight + 6), highlight) << x;
    }

    TButton other(&form);
    other.SetParent(&form);
    other.SetFocus();
    ASSERT_FALSE(list->Focused());
    const QImage unfocused = Grab();
    for (const TDrawCall& call : calls) {
        EXPECT_EQ(call.State & odFocused, 0) << call.Index;
    }
    // Two neighbours are read because the focus frame leaves every other pixel plain; one alone
    // could match with the frame still there.
    EXPECT_EQ(PixelAt(unfocused, Frame + 1, Frame + ItemHeight), highlight);
    EXPECT_EQ(PixelAt(unfocused, Frame + 2, Frame + ItemHeight), highlight);
}

TEST_F(ListBoxTest, StandardStyleDrawsTheTextOnTheBrush)
{
    list->SetStyle(TListBoxStyle::lbStandard);
    list->SetItemIndex(0);
    Show();
    const QImage image = Grab();
    // The fixture's handler is still set, but this style must not call it.
    EXPECT_TRUE(calls.empty());
    const TColor highlight = GetSysColor(COLOR_HIGHLIGHT);
    const TColor window = GetSysColor(COLOR_WINDOW);
    // Clear of the focus rectangle at the row's edge.
    const int right = Frame + Viewport()->width() - 3;
    EXPECT_EQ(PixelAt(image, right, Frame + ItemHeight / 2), highlight);
    EXPECT_EQ(PixelAt(image, right, Frame + ItemHeight + ItemHeight / 2), window);
    // Some pixels of each row's text differ from its background.
    for (int row = 0; row < 2; ++row) {
        const TColor background = row == 0 ? highlight : window;
        int text = 0;
        for (int y = 0; y < ItemHeight; ++y) {
            for (int x = 0; x < 40; ++x) {
                text += PixelAt(image, Frame + x, Frame + row * ItemHeight + y) != background;
            }
        }
        EXPECT_GT(text, 10) << row;
    }
}

TEST_F(ListBoxTest, SunkenFrameIsTwoPixelsWide)
{
    Show();
    const QImage image = Grab();
    // For a height of 173 the outermost line is 172 and the inner one 171. The left and top edges
    // take the shadow colours and the bottom the light ones, which makes the frame look sunken.
    const int bottom = list->Height() - 1;
    const std::vector<std::pair<QPoint, int>> edges = {
        {{0, 50}, COLOR_BTNSHADOW},         {{1, 50}, COLOR_3DDKSHADOW},
        {{50, 0}, COLOR_BTNSHADOW},         {{50, 1}, COLOR_3DDKSHADOW},
        {{50, bottom}, COLOR_BTNHIGHLIGHT}, {{50, bottom - 1}, COLOR_3DLIGHT},
    };
    for (const auto& [at, color] : edges) {
        EXPECT_EQ(PixelAt(image, at.x(), at.y()), GetSysColor(color)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(list->ClientRect(), Rect(Frame, Frame, list->Width() - Frame, bottom + 1 - Frame));
}

TEST_F(ListBoxTest, ItemIndexFromCodeSelectsWithoutClick)
{
    Show();
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(3);
    EXPECT_EQ(list->ItemIndex(), 3);
    // The last valid index is 29. One past it clears the selection instead of settling on the last
    // item.
    list->SetItemIndex(ItemCount);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(4);
    list->SetItemIndex(-1);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks.Count, 0);
}

TEST_F(ListBoxTest, UserSelectionClicks)
{
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks.Count, 1);
    ASSERT_TRUE(list->Focused());
    QTest::keyClick(WidgetOf(*list), Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 3);
    QTest::keyClick(WidgetOf(*list), Qt::Key_Up);
    QTest::keyClick(WidgetOf(*list), Qt::Key_Up);
    EXPECT_EQ(list->ItemIndex(), 1);
    // One click came from the mouse and one from each of the three keys, as the index went 2, 3,
    // 2, 1.
    EXPECT_EQ(clicks.Count, 4);
    ASSERT_EQ(clicks.Senders.back(), list);
}

TEST_F(ListBoxTest, MouseDownGetsClientCoordinates)
{
    Show();
    TPoint down;
    list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { down = {x, y}; };
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(5, 30));
    EXPECT_EQ(down, (TPoint{5, 30}));
    // 30 / 13 is row 2. The handler got the viewport's own point, without the frame added, and did
    // not keep the press from selecting.
    EXPECT_EQ(list->ItemIndex(), 30 / ItemHeight);
}

TEST_F(ListBoxTest, TopIndexScrollsByWholeItems)
{
    Show();
    EXPECT_EQ(list->TopIndex(), 0);
    list->SetTopIndex(5);
    EXPECT_EQ(list->TopIndex(), 5);
    Grab();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().Index, 5);
    EXPECT_EQ(calls.front().Rect.Top, 0);
    // No further than the last item showing at the bottom.
    const int rows = (173 - 2 * Frame) / ItemHeight;
    list->SetTopIndex(1000);
    // 30 - 13 is 17, so items 17 to 29 fill the list and no empty row shows below them.
    EXPECT_EQ(list->TopIndex(), ItemCount - rows);
    EXPECT_EQ(clicks.Count, 0);
}

// With Integral set, the height less 4 for the frame is cut to whole rows of 13. 180 leaves 176,
// or 13 rows, and gives 173; 186 is exactly 14 rows and stays; 10 has no room for a row, so only
// the frame's 4 remain. Without it, 180 stays 180.
struct THeightCase {
    bool Integral;
    int Height;
    int Expected;
};

class ListBoxHeightTest : public ListBoxTest, public testing::WithParamInterface<THeightCase> {};

TEST_P(ListBoxHeightTest, IntegralHeightKeepsWholeRows)
{
    const THeightCase c = GetParam();
    list->SetIntegralHeight(c.Integral);
    list->SetHeight(c.Height);
    EXPECT_EQ(list->Height(), c.Expected);
    Show();
    EXPECT_EQ(WidgetOf(*list)->height(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Heights, ListBoxHeightTest,
                         testing::Values(THeightCase{true, 173, 173}, THeightCase{true, 180, 173},
                                         THeightCase{true, 186, 186}, THeightCase{true, 10, 4},
                                         THeightCase{false, 180, 180}));

TEST_F(ListBoxTest, TurningIntegralHeightOnTrims)
{
    list->SetHeight(180);
    list->SetIntegralHeight(true);
    EXPECT_EQ(list->Height(), 173);
    // The trimming starts from the height already trimmed: (173 - 4) / 16 is 10 rows, hence 164.
    // Starting from the 180 set at first, 11 rows would fit and the height would be 180 again.
    list->SetItemHeight(16);
    EXPECT_EQ(list->Height(), 4 + 16 * 10);
}

// A form read from a description, for the published properties.
class TListForm : public PlatformTest::TFormClass<TListForm, "TListForm"> {
public:
    explicit TListForm(std::string_view text) : TFormClass(nullptr) { ReadDescription(text); }
    // Ties the name in the description's OnDrawItem line to the member function, which is how the
    // reader can find the handler.
    static TMethodTable Methods() { return {Method("DrawColour", &TListForm::DrawColour)}; }

    void DrawColour(TWinControl*, int Index, TRect, TOwnerDrawState) { Drawn.push_back(Index); }
    std::vector<int> Drawn;
};

TEST(ListBoxDescription, ReadsItsPropertiesInAnyOrder)
{
    RegisterClass(TListBox::StaticClass());
    // The height comes before the item height it is trimmed to.
    TListForm form(R"(object frm: TListForm
  object lst: TListBox
    Height = 180
    IntegralHeight = True
    ItemHeight = 13
    Style = lbOwnerDrawFixed
    Items = ('Red' 'Green' 'Blue')
    OnDrawItem = DrawColour
  end
end)");
    auto* list = dynamic_cast<TListBox*>(form.FindComponent("lst"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Height(), 173);
    EXPECT_EQ(list->Style(), TListBoxStyle::lbOwnerDrawFixed);
    EXPECT_EQ(list->Items().ToVector(), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_TRUE(list->TabStop());
    form.Show();
    WidgetOf(*list)->grab();
    // Nothing runs the event loop between Show and the grab, so the indexes are those of one paint
    // and do not repeat.
    EXPECT_EQ(form.Drawn, (std::vector<int>{0, 1, 2}));
}

TEST_F(ListBoxTest, RowsFollowTheItemsAndKeepTheSelectionOnItsItem)
{
    list->Items().Assign({"a", "b", "c"});
    // The objects 10, 11 and 12 mark a, b and c, so that later checks show whether each object
    // moved along with its item.
    for (int i = 0; i < 3; ++i)
        list->Items().SetObjects(i, 10 + i);
    list->SetItemIndex(1);
    list->Items().Insert(0, "x");
    EXPECT_EQ(list->ItemIndex(), 2);
    list->Items().Add("d");
    // Replaces the text of the selected item, by now at index 2 behind x, a. It keeps both its
    // selection and its object 11.
    list->Items().SetStrings(2, "B");
    EXPECT_EQ(list->ItemIndex(), 2);
    list->Items().Delete(0);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Items().ToVector(), (std::vector<std::string>{"a", "B", "c", "d"}));
    EXPECT_EQ(list->Items().Objects(0), 10);
    EXPECT_EQ(list->Items().Objects(1), 11);
    EXPECT_EQ(list->Items().Objects(2), 12);
    EXPECT_EQ(list->Items().Objects(3), 0);
    auto* rows = static_cast<QListWidget*>(WidgetOf(*list));
    ASSERT_EQ(rows->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Detail::FromQString(rows->item(i)->text()), list->Items().Strings(i));
    }
    // Deleting the selected item leaves nothing selected; the selection does not pass to a
    // neighbour.
    list->Items().Delete(1);
    EXPECT_EQ(list->ItemIndex(), -1);
    list->Items().Clear();
    EXPECT_EQ(rows->count(), 0);
    EXPECT_EQ(clicks.Count, 0);
}

TEST_F(ListBoxTest, NoEventsWhileBeingFreed)
{
    Show();
    list->SetItemIndex(3);
    // From here on the member list dangles, so only the form and the click counter may be looked
    // at. The form must have let go of the control.
    delete list;
    EXPECT_EQ(clicks.Count, 0);
    EXPECT_EQ(form.ControlCount(), 0);
}

}  // namespace
