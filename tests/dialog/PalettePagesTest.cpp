// The VGA and Internet pages driven by the mouse: the panels' marks, the
// grid's cells, edges and mark read back from the pixels shown, the hit
// test, and the two rounding buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "TestSupport.h"
#include "platform/PaintBox.h"
#include "platform/Panel.h"
#include "platform/SpeedButton.h"
#include "platform/TrackBar.h"

namespace DialogTest {
namespace {

using namespace Platform;
using Colors::MakeRGB;
using Colors::RGBEqual;
using Colors::TRGB;
using Dialog::TDialogPage;
using PlatformTest::AreaIn;
using PlatformTest::HostOf;
using PlatformTest::PointIn;
using PlatformTest::WidgetOf;

// The grid's cell edges in the form's 271 by 165 box; the last of each is
// the frame line.
constexpr int ColumnEdges[19]{0,   15,  30,  45,  60,  75,  90,  105, 120, 135,
                              150, 165, 180, 195, 210, 225, 240, 255, 270};
constexpr int RowEdges[13]{0, 13, 27, 41, 54, 68, 82, 95, 109, 123, 136, 150, 164};

// The red level of each block of 6 by 6 cells, by block row and column.
constexpr int BlockRed[2][3] = {{0, 102, 204}, {51, 153, 255}};

// A TColor has red in the low byte and blue in the third, the reverse of Qt's QRgb.
TColor Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

// The block gives the red level, the column within it the green and the row within it the blue, in
// steps of 51. Cell (7, 1) is in block column 1 of block row 0, so red is 102, green 51 and blue
// 51. The 216 cells thus have 216 different colours, and a colour is enough to tell which cell was
// chosen.
TColor CellColour(int c, int r) { return Rgb(BlockRed[r / 6][c / 6], 51 * (c % 6), 51 * (r % 6)); }

// The mark's colour as written: blue counts a quarter.
TColor MarkColour(TColor cell)
{
    // The quarter is not rounded, which decides close cases: cell (7, 3) gives 102 + 51 + 38.25 =
    // 191.25, just short of the limit, and so a white mark.
    const TRGB c = Colors::ColorToRGB(cell);
    return c.Red + c.Green + c.Blue / 4 > 192 ? clBlack : clWhite;
}

TColor PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return Rgb(qRed(p), qGreen(p), qBlue(p));
}

// The pixels of one area that are not the given colour.
struct TBlot {
    // Count is the divisor of both centres, so a caller must check that it is above zero before
    // asking for them.
    int Count = 0;
    double SumX = 0;
    double SumY = 0;
    std::vector<TColor> Colours;
    double CentreX() const { return SumX / Count; }
    double CentreY() const { return SumY / Count; }
};

// The area is in the image's own coordinates and includes its right and bottom pixels. The
// comparison is exact, so even a smoothed edge pixel of a mark counts and adds a colour of its
// own.
TBlot BlotIn(const QImage& image, QRect area, TColor background)
{
    TBlot blot;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const TColor p = PixelAt(image, x, y);
            if (p == background)
                continue;
            ++blot.Count;
            blot.SumX += x;
            blot.SumY += y;
            // Each colour is kept once, in the order met, so a test can demand a mark of a single
            // colour by comparing with a list of one.
            if (std::find(blot.Colours.begin(), blot.Colours.end(), p) == blot.Colours.end())
                blot.Colours.push_back(p);
        }
    }
    return blot;
}

// How many pixels of the area's border have the colour.
int BorderPixelsOf(const QImage& image, QRect area, TColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool border =
                x == area.left() || x == area.right() || y == area.top() || y == area.bottom();
            // The condition adds 0 or 1; pixels inside the border are not read at all.
            count += border && PixelAt(image, x, y) == colour;
        }
    }
    return count;
}

class PalettePagesTest : public DialogFixture, public testing::Test {
protected:
    TPaintBox& Grid() const { return Find<TPaintBox>("pntInternet"); }
    TPanel& Swatch() const { return Find<TPanel>("pnlColor"); }
    // What the grid shows, painted afresh where it needs painting.
    QImage GridImage() const { return PlatformTest::GrabOf(Grid()); }
    // The point is in the grid's coordinates. The events go to the widget that hosts the box, so
    // PointIn converts the point to that widget's coordinates.
    void PressGrid(int x, int y) const
    {
        QTest::mouseClick(HostOf(Grid()), Qt::LeftButton, {}, PointIn(Grid(), QPoint(x, y)));
    }
    void Click(const std::string& control) const
    {
        const auto& target = Find<TControl>(control);
        QTest::mouseClick(HostOf(target), Qt::LeftButton, {}, AreaIn(target).center());
    }
    // Inside the outline of cell (c, r).
    static QRect Interior(int c, int r)
    {
        // A cell runs from its edge to the pixel before the next edge and has an outline one pixel
        // wide, hence + 1 and - 2 with QRect's inclusive corners. Cell (1, 1) covers 15 to 29 by
        // 13 to 26, its interior 16 to 28 by 14 to 25.
        return QRect(QPoint(ColumnEdges[c] + 1, RowEdges[r] + 1),
                     QPoint(ColumnEdges[c + 1] - 2, RowEdges[r + 1] - 2));
    }
    // The cells whose interior shows anything but their colour.
    static std::vector<TPoint> MarkedCells(const QImage& image)
    {
        // The list goes row by row, with the column as x and the row as y. It relies on the edge
        // tables and so is valid only for a box of 271 by 165.
        std::vector<TPoint> marked;
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 18; ++c) {
                if (BlotIn(image, Interior(c, r), CellColour(c, r)).Count > 0)
                    marked.push_back({c, r});
            }
        }
        return marked;
    }
};

// The grid.

TEST_F(PalettePagesTest, ANewFormHasCellZeroZeroSelected)
{
    form->SetResultColor(clRed);  // on the CMYK page the description shows
    // Made active from code: no colour is carried over, so the page shows
    // the selection it was created with.
    ActivatePage(TDialogPage::pageInternet);
    // The page answers with the colour of its selected cell, black for (0, 0), and not with the
    // red set before.
    EXPECT_TRUE(RGBEqual(form->GetRGB(), MakeRGB(0, 0, 0)));
    ShowForm();
    EXPECT_EQ(MarkedCells(GridImage()), (std::vector<TPoint>{{0, 0}}));
}

TEST_F(PalettePagesTest, WithoutASelectionEveryCellIsItsColourInABlackOutline)
{
    ClickTab(TDialogPage::pageInternet);
    // The cells' channels are multiples of 51, so this colour matches none and clears the
    // selection; without that a mark would disturb the pixels compared below.
    form->SetResultColor(Rgb(1, 2, 3));  // no cell's colour: no selection
    EXPECT_EQ(form->GetResultColor(), Rgb(1, 2, 3));
    // The edge tables hold for this size alone, so the test stops here if the box has another.
    ASSERT_EQ(Grid().Width(), 271);
    ASSERT_EQ(Grid().Height(), 165);
    const QImage image = GridImage();
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 18; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            const QRect inside = Interior(c, r);
            EXPECT_EQ(BlotIn(image, inside, CellColour(c, r)).Count, 0);
            // The outline: the rows and columns just around the inside.
            const QRect outline = inside.adjusted(-1, -1, 1, 1);
            // The four corners belong to two sides each and are counted once: cell (0, 0) has an
            // outline of 15 by 13, which is 2 * 28 - 4 = 52 pixels.
            const int ring = 2 * (outline.width() + outline.height()) - 4;
            EXPECT_EQ(BorderPixelsOf(image, outline, clBlack), ring);
        }
    }
    // The frame's right and bottom lines.
    for (int y = 0; y < 165; ++y)
        EXPECT_EQ(PixelAt(image, 270, y), clBlack) << y;
    for (int x = 0; x < 271; ++x)
        EXPECT_EQ(PixelAt(image, x, 164), clBlack) << x;
}

TEST_F(PalettePagesTest, TheBlocksRedLevelsGrowAcrossThenDown)
{
    ClickTab(TDialogPage::pageInternet);
    form->SetResultColor(Rgb(1, 2, 3));
    const QImage image = GridImage();
    // The first cell of a block has no green and no blue, so its colour is the bare red level.
    // Block 4 starts at cell (6, 6) and has red 153.
    for (int block = 0; block < 6; ++block) {
        const int c = 6 * (block % 3);
        const int r = 6 * (block / 3);
        const QRect inside = Interior(c, r);
        EXPECT_EQ(PixelAt(image, inside.left(), inside.top()),
                  Rgb(BlockRed[block / 3][block % 3], 0, 0))
            << block;
    }
}

// The size of the paint box itself, without the panel's border.
struct TGridSize {
    const char* Name;
    int Width;
    int Height;
};

class InternetGridSizeTest : public PalettePagesTest,
                             public testing::WithParamInterface<TGridSize> {};

// What the frame Rectangle(-1, -1, W, H) and a Rectangle outlined in black
// per cell draw, call by call.
QImage GridByRectangles(int w, int h)
{
    // An independent drawing of the grid, pixel by pixel, that works for any box size. The cells
    // cover everything up to the last column and row and the frame covers those two, so no magenta
    // should remain.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    // The right and bottom coordinates are exclusive, as in a Windows Rectangle call. Edges are
    // tested against the unclipped corners, so a side at -1 stays out of sight instead of moving
    // to pixel 0. A rectangle of no width or height draws nothing, and one a single pixel wide is
    // all outline.
    const auto rectangle = [&image](int x1, int y1, int x2, int y2, std::optional<QColor> fill) {
        for (int y = std::max(y1, 0); y < std::min(y2, image.height()); ++y) {
            for (int x = std::max(x1, 0); x < std::min(x2, image.width()); ++x) {
                const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
                if (edge || fill)
                    image.setPixelColor(x, y, edge ? QColor(Qt::black) : *fill);
            }
        }
    };
    // Only the right and bottom sides of the frame fall within the image, at w - 1 and h - 1.
    rectangle(-1, -1, w, h, std::nullopt);
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 18; ++c) {
            const TColor colour = CellColour(c, r);
            // Multiplying before dividing gives neighbours the same shared edge, so rounding
            // leaves neither gap nor overlap. At width 100 the edges are 99 * c / 18: 0, 5, 11,
            // 16, columns of 5 or 6 pixels.
            rectangle((w - 1) * c / 18, (h - 1) * r / 12, (w - 1) * (c + 1) / 18,
                      (h - 1) * (r + 1) / 12,
                      QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF));
        }
    }
    return image;
}

TEST_P(InternetGridSizeTest, ShowsWhatARectanglePerCellDraws)
{
    const TGridSize& size = GetParam();
    ClickTab(TDialogPage::pageInternet);
    form->SetResultColor(Rgb(1, 2, 3));
    // The box fills its bordered panel.
    Find<TPanel>("pnlInternet").SetBounds(12, 12, size.Width + 4, size.Height + 4);
    // The border takes two pixels on each side, which is why the panel was made 4 larger; a box of
    // any other size would make the comparison meaningless.
    ASSERT_EQ(Grid().Width(), size.Width);
    ASSERT_EQ(Grid().Height(), size.Height);
    const QImage shown = GridImage();
    const QImage expected = GridByRectangles(size.Width, size.Height);
    for (int y = 0; y < size.Height; ++y) {
        for (int x = 0; x < size.Width; ++x)
            ASSERT_EQ(PixelAt(shown, x, y), PixelAt(expected, x, y)) << x << "," << y;
    }
}

// The small sizes test rounding at its limits. At 19 by 13 each cell is one pixel and wholly
// black. At width 10 the edges are 9 * c / 18, so every second column has no width. At 2 by 2 only
// the last cell has any extent.
INSTANTIATE_TEST_SUITE_P(Sizes, InternetGridSizeTest,
                         testing::Values(TGridSize{"form", 271, 165}, TGridSize{"large", 400, 300},
                                         TGridSize{"uneven", 100, 61},
                                         TGridSize{"one_pixel_cells", 19, 13},
                                         TGridSize{"narrower_than_the_columns", 10, 7},
                                         TGridSize{"two_pixels", 2, 2}),
                         [](const auto& p) { return std::string(p.param.Name); });

// Colour and Mark are written out instead of taken from CellColour and MarkColour, so these cases
// also check those two helpers.
struct TNamedCell {
    const char* Name;
    int Column;
    int Row;
    TColor Colour;
    TColor Mark;
};

class InternetCellTest : public PalettePagesTest, public testing::WithParamInterface<TNamedCell> {};

TEST_P(InternetCellTest, APressMakesTheCellsColourCurrentAndMarksIt)
{
    const TNamedCell& cell = GetParam();
    ClickTab(TDialogPage::pageInternet);
    const QRect inside = Interior(cell.Column, cell.Row);
    PressGrid(inside.center().x(), inside.center().y());
    // The new colour has to reach three places: the swatch on the form, the dialog's property and
    // the form's own result.
    EXPECT_EQ(Swatch().Color(), cell.Colour);
    EXPECT_EQ(dialog.Color(), cell.Colour);
    EXPECT_EQ(form->GetResultColor(), cell.Colour);
    const QImage image = GridImage();
    // The mark does not reach the corner of the interior, where the cell's colour remains.
    EXPECT_EQ(PixelAt(image, inside.left(), inside.top()), cell.Colour);
    const TBlot mark = BlotIn(image, inside, cell.Colour);
    ASSERT_GT(mark.Count, 0);
    EXPECT_EQ(mark.Colours, std::vector<TColor>{cell.Mark});
    // Centred on the cell, its outline included.
    const double centreX = (ColumnEdges[cell.Column] + ColumnEdges[cell.Column + 1] - 1) / 2.0;
    // The last pixel of the cell is one before the next edge: row 1 covers 13 to 26, so its centre
    // is (13 + 27 - 1) / 2 = 19.5. One pixel of tolerance allows for the rounding of the mark's
    // position.
    const double centreY = (RowEdges[cell.Row] + RowEdges[cell.Row + 1] - 1) / 2.0;
    EXPECT_NEAR(mark.CentreX(), centreX, 1.0);
    EXPECT_NEAR(mark.CentreY(), centreY, 1.0);
    // Only the pressed cell may carry a mark, so the one of an earlier selection must have been
    // painted over.
    EXPECT_EQ(MarkedCells(image), (std::vector<TPoint>{{cell.Column, cell.Row}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, InternetCellTest,
    testing::Values(TNamedCell{"black", 0, 0, clBlack, clWhite},
                    TNamedCell{"white", 17, 11, clWhite, clBlack},
                    TNamedCell{"red", 12, 6, clRed, clBlack},
                    TNamedCell{"green", 5, 0, clLime, clBlack},
                    TNamedCell{"blue", 0, 5, clBlue, clWhite},
                    TNamedCell{"red102_green51_blue51", 7, 1, Rgb(102, 51, 51), clWhite},
                    TNamedCell{"red102_green51_blue153", 7, 3, Rgb(102, 51, 153), clWhite},
                    TNamedCell{"red204_green153_blue0", 15, 0, Rgb(204, 153, 0), clBlack}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(PalettePagesTest, TheMarkIsBlackOnTheLightCellsAndWhiteOnTheOthers)
{
    ClickTab(TDialogPage::pageInternet);
    int black = 0;
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 18; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            const QRect inside = Interior(c, r);
            PressGrid(inside.center().x(), inside.center().y());
            // Only the interior of the pressed cell is grabbed, moved from the grid's coordinates
            // to the host's. The image then starts at the interior's corner, so the whole of it is
            // the area to search.
            const QImage image =
                HostOf(Grid())->grab(inside.translated(AreaIn(Grid()).topLeft())).toImage();
            const TBlot mark = BlotIn(image, image.rect(), CellColour(c, r));
            ASSERT_GT(mark.Count, 0);
            EXPECT_EQ(mark.Colours, std::vector<TColor>{MarkColour(CellColour(c, r))});
            black += mark.Colours.front() == clBlack;
        }
    }
    // The total guards against an error shared by the page and MarkColour. The white marks are the
    // cells with red plus green up to 102, which are 6 pairs with 6 blues each, and those with 153
    // and blue up to 153, 4 pairs with 4 blues: 36 + 16 = 52, and 216 - 52 = 164.
    EXPECT_EQ(black, 164);
}

struct TPress {
    const char* Name;
    int X;
    int Y;
    int Column;
    int Row;
};

class InternetPressTest : public PalettePagesTest, public testing::WithParamInterface<TPress> {};

TEST_P(InternetPressTest, SelectsTheCellWhoseEdgesHoldThePoint)
{
    const TPress& press = GetParam();
    ClickTab(TDialogPage::pageInternet);
    PressGrid(press.X, press.Y);
    // The colour and the mark are checked apart, as the hit test and the painting must agree on
    // the same cell.
    EXPECT_EQ(Swatch().Color(), CellColour(press.Column, press.Row));
    EXPECT_EQ(MarkedCells(GridImage()), (std::vector<TPoint>{{press.Column, press.Row}}));
}

// An edge pixel belongs to the cell it starts: x = 30 is column 2 and x = 29 still column 1. The
// frame lines at 270 and 164 have no cell beyond them and count for the last column and row.
INSTANTIATE_TEST_SUITE_P(
    Points, InternetPressTest,
    testing::Values(TPress{"last_pixels_of_first_cell", 14, 12, 0, 0},
                    TPress{"first_pixels_of_second_cell", 15, 13, 1, 1},
                    TPress{"frame_corner", 270, 164, 17, 11}, TPress{"top_row", 1, 0, 0, 0},
                    TPress{"left_column", 0, 1, 0, 0}, TPress{"right_frame", 270, 5, 17, 0},
                    TPress{"bottom_frame", 5, 164, 0, 11}, TPress{"left_edge_pixel", 30, 20, 2, 1},
                    TPress{"pixel_before_left_edge", 29, 20, 1, 1},
                    TPress{"top_edge_pixel", 100, 27, 6, 2},
                    TPress{"pixel_above_top_edge", 100, 26, 6, 1},
                    TPress{"last_cell_edges", 255, 150, 17, 11},
                    TPress{"before_last_cell", 254, 149, 16, 10}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(PalettePagesTest, EveryEdgePixelStartsItsCell)
{
    ClickTab(TDialogPage::pageInternet);
    for (int c = 0; c < 18; ++c) {
        // The other coordinate stays at 50, which lies in row 3 (41 to 53) here and in column 3
        // (45 to 59) in the second loop.
        PressGrid(ColumnEdges[c], 50);
        EXPECT_EQ(Swatch().Color(), CellColour(c, 3)) << c;
    }
    for (int r = 0; r < 12; ++r) {
        PressGrid(50, RowEdges[r]);
        EXPECT_EQ(Swatch().Color(), CellColour(3, r)) << r;
    }
}

TEST_F(PalettePagesTest, MovingWithTheButtonHeldSelectsNothingFurther)
{
    ClickTab(TDialogPage::pageInternet);
    QWidget* host = HostOf(Grid());
    QTest::mousePress(host, Qt::LeftButton, {}, PointIn(Grid(), QPoint(14, 12)));
    // The pointer ends over cell (13, 7), whose colour is RGB(255, 51, 51); a selection that
    // followed the drag would show it in the swatch.
    QTest::mouseMove(host, PointIn(Grid(), QPoint(200, 100)));
    QTest::mouseRelease(host, Qt::LeftButton, {}, PointIn(Grid(), QPoint(200, 100)));
    EXPECT_EQ(Swatch().Color(), clBlack);
    EXPECT_EQ(MarkedCells(GridImage()), (std::vector<TPoint>{{0, 0}}));
}

TEST_F(PalettePagesTest, ShowingAColourSelectsItsExactCellOrNone)
{
    ClickTab(TDialogPage::pageInternet);
    // Red 51 is the first block of the lower row, green 102 its column 2 and blue 153 its row 3,
    // so the cell is (2, 6 + 3).
    form->SetRGB(MakeRGB(51, 102, 153));
    EXPECT_EQ(MarkedCells(GridImage()), (std::vector<TPoint>{{2, 9}}));
    EXPECT_EQ(Swatch().Color(), Rgb(51, 102, 153));

    form->SetResultColor(Rgb(10, 20, 30));
    // Half a level away from a cell's blue is no match: the cell needs the exact channels. Without
    // a selection the form answers with the stored colour, which SetRGB has left alone.
    form->SetRGB(MakeRGB(51, 102, 153.5));
    EXPECT_TRUE(MarkedCells(GridImage()).empty());
    EXPECT_EQ(form->GetResultColor(), Rgb(10, 20, 30));  // the stored colour
}

TEST_F(PalettePagesTest, ShowingTheSelectedCellsColourNeitherRedrawsNorReports)
{
    ClickTab(TDialogPage::pageInternet);
    PressGrid(40, 20);  // cell (2, 1)
    const size_t reports = dialog.Reports.size();
    // A pixel and a swatch that a redraw or an UpdateColor would restore.
    TCanvas& canvas = Grid().Canvas();
    canvas.Brush().SetColor(clRed);
    // The right and bottom of the rectangle are exclusive, so exactly one pixel is painted, inside
    // the selected cell.
    canvas.FillRect({40, 20, 41, 21});
    Swatch().SetColor(clRed);
    // The colour of cell (2, 1) itself. The red pixel, the red swatch and the number of reports
    // must all outlast the call.
    form->SetRGB(MakeRGB(0, 102, 51));
    EXPECT_EQ(canvas.Pixel(40, 20), clRed);
    EXPECT_EQ(Swatch().Color(), clRed);
    EXPECT_EQ(dialog.Reports.size(), reports);
}

// The rounding buttons.

struct TRounding {
    const char* Name;
    // The current colour: an explicit colour, or where that is -1 the
    // positions of the HSB page's bars, for channels that are not whole.
    TColor Start;
    // Hue, saturation and brightness positions, read only when Start is negative. No colour built
    // by Rgb is negative, so -1 cannot be mistaken for one.
    std::array<int, 3> HSB;
    const char* Button;
    int Column;
    int Row;
};

class RoundingTest : public PalettePagesTest, public testing::WithParamInterface<TRounding> {};

TEST_P(RoundingTest, SelectsTheNearestCellTheFirstOfEquals)
{
    const TRounding& t = GetParam();
    if (t.Start >= 0) {
        // The page is opened before the colour is set, so that setting it clears the grid's
        // selection.
        ClickTab(TDialogPage::pageInternet);
        form->SetResultColor(t.Start);
    } else {
        ActivatePage(TDialogPage::pageHSB);
        Find<TTrackBar>("trbHue").SetPosition(t.HSB[0]);
        Find<TTrackBar>("trbSaturation").SetPosition(t.HSB[1]);
        Find<TTrackBar>("trbBrightness").SetPosition(t.HSB[2]);
        // Makes the colour of the three bars current before the page is left; the click on the tab
        // then carries it over with its fractions.
        form->UpdateColor();
        ClickTab(TDialogPage::pageInternet);
    }
    // The start must not be a cell's colour already, or the press below would have nothing to
    // change.
    ASSERT_TRUE(MarkedCells(GridImage()).empty());
    Click(t.Button);
    EXPECT_EQ(Swatch().Color(), CellColour(t.Column, t.Row));
    EXPECT_EQ(dialog.Color(), CellColour(t.Column, t.Row));
    EXPECT_EQ(MarkedCells(GridImage()), (std::vector<TPoint>{{t.Column, t.Row}}));
}

// For RGB(200, 100, 50) the nearest levels are 204, 102 and 51, which is cell (14, 1). The gray
// cases follow the greatest channel: the same colour has 200 and goes to gray 204 at (16, 4). Ties
// go to the first cell row by row: 76.5 fits 51 and 102 equally, and (7, 1) with RGB(102, 51, 51)
// comes before the gray (1, 7).
INSTANTIATE_TEST_SUITE_P(
    Colours, RoundingTest,
    testing::Values(
        TRounding{"nearly_black", Rgb(1, 2, 3), {}, "sbtRound", 0, 0},
        TRounding{"red100", Rgb(100, 0, 0), {}, "sbtRound", 6, 0},
        TRounding{"red200_green100_blue50", Rgb(200, 100, 50), {}, "sbtRound", 14, 1},
        TRounding{"gray128", Rgb(128, 128, 128), {}, "sbtRound", 9, 9},
        TRounding{"red255_blue128", Rgb(255, 0, 128), {}, "sbtRound", 12, 9},
        // 76.5 is midway between 51 and 102 in every channel.
        TRounding{"gray76_5", -1, {0, 0, 30}, "sbtRound", 7, 1},
        TRounding{"gray_of_red200_green100_blue50", Rgb(200, 100, 50), {}, "sbtRoundGray", 16, 4},
        TRounding{"gray_of_red100", Rgb(100, 0, 0), {}, "sbtRoundGray", 8, 2},
        TRounding{"gray_of_blue40", Rgb(0, 0, 40), {}, "sbtRoundGray", 1, 7},
        // Gray levels midway between two grid levels: the first tied cell,
        // which need not be a gray.
        TRounding{"gray_tie_25_5", -1, {0, 100, 10}, "sbtRoundGray", 0, 0},
        TRounding{"gray_tie_76_5", -1, {120, 100, 30}, "sbtRoundGray", 7, 1},
        TRounding{"gray_tie_127_5", -1, {240, 50, 50}, "sbtRoundGray", 8, 2},
        TRounding{"gray_tie_178_5", -1, {0, 0, 70}, "sbtRoundGray", 15, 3},
        TRounding{"gray_tie_229_5", -1, {60, 20, 90}, "sbtRoundGray", 16, 4}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(PalettePagesTest, BlackRoundsToTheFirstCellAsEveryDistanceIsZero)
{
    ClickTab(TDialogPage::pageInternet);
    PressGrid(100, 100);
    // Black as the current colour while the grid keeps its selection: made
    // on the HSB page, and the Internet page made active from code.
    ActivatePage(TDialogPage::pageHSB);
    for (const char* bar : {"trbHue", "trbSaturation", "trbBrightness"})
        Find<TTrackBar>(bar).SetPosition(0);
    form->UpdateColor();
    ActivatePage(TDialogPage::pageInternet);
    // Makes sure that the selection and the current colour really differ: the grid still marks the
    // cell pressed at (100, 100) while the bars have made black current. The button must round the
    // latter.
    ASSERT_EQ(MarkedCells(GridImage()), (std::vector<TPoint>{{6, 7}}));
    Click("sbtRound");
    EXPECT_EQ(MarkedCells(GridImage()), (std::vector<TPoint>{{0, 0}}));
    EXPECT_EQ(Swatch().Color(), clBlack);
}

TEST_F(PalettePagesTest, RoundingToTheSelectedCellChangesNothing)
{
    ClickTab(TDialogPage::pageInternet);
    // The press makes the colour of cell (2, 1) current, so rounding finds the cell that is
    // already selected.
    PressGrid(40, 20);
    const size_t reports = dialog.Reports.size();
    Swatch().SetColor(clRed);  // what an UpdateColor would repaint
    Click("sbtRound");
    EXPECT_EQ(Swatch().Color(), clRed);
    EXPECT_EQ(dialog.Reports.size(), reports);
}

// The two glyphs share one black rim and differ in the colour at the middle of the disc.
struct TGlyph {
    const char* Button;
    TColor Centre;
};

class RoundingGlyphTest : public PalettePagesTest, public testing::WithParamInterface<TGlyph> {};

TEST_P(RoundingGlyphTest, ShowsADiscTwelvePixelsAcrossOnTheFace)
{
    ClickTab(TDialogPage::pageInternet);
    const auto& button = Find<TSpeedButton>(GetParam().Button);
    const QImage image = WidgetOf(button)->grab().toImage();
    // Margin 1, vertically centred in the button's 24 pixels.
    const int left = 1;
    const int top = (24 - 16) / 2;
    const TColor face = GetSysColor(COLOR_BTNFACE);
    // Offsets are within the 16 by 16 glyph. The disc takes columns 2 to 13, so 7 is one of its
    // two middle columns.
    EXPECT_EQ(PixelAt(image, left + 7, top + 7), GetParam().Centre);
    // The disc's widest row reaches columns 2 and 13 and is black there.
    EXPECT_EQ(PixelAt(image, left + 2, top + 7), clBlack);
    EXPECT_EQ(PixelAt(image, left + 13, top + 7), clBlack);
    // One pixel further out on either side is the button's face, which fixes the width at exactly
    // twelve pixels. The two checks in column 7 fix the top of the disc at row 2 in the same way.
    EXPECT_EQ(PixelAt(image, left + 1, top + 7), face);
    EXPECT_EQ(PixelAt(image, left + 14, top + 7), face);
    EXPECT_EQ(PixelAt(image, left + 7, top + 1), face);
    EXPECT_EQ(PixelAt(image, left + 7, top + 2), clBlack);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RoundingGlyphTest,
                         testing::Values(TGlyph{"sbtRound", clBlack},
                                         TGlyph{"sbtRoundGray", clGray}),
                         [](const auto& p) { return std::string(p.param.Button); });

// The VGA panels.

struct TVGAPanel {
    // The part of the control's name after "pnlVGA".
    const char* Name;
    TColor Colour;
    // It may be a system colour such as clWindowText, which has to be resolved to real channels
    // before it is compared with pixels.
    TColor Mark;
};

class VGAPanelTest : public PalettePagesTest, public testing::WithParamInterface<TVGAPanel> {};

TEST_P(VGAPanelTest, AClickMovesTheMarkAndTakesThePanelsExactColour)
{
    const TVGAPanel& p = GetParam();
    ClickTab(TDialogPage::pageVGA);
    // A mark set by showing a colour on the page, on another panel.
    const bool onRed = p.Colour != clRed;
    // Colours slightly off a panel's own still mark it: 254.5, 0.5, 1 marks red, and blue 127.5
    // marks navy. The red panel starts from navy so that its click also has to move the mark.
    form->SetRGB(onRed ? MakeRGB(254.5, 0.5, 1) : MakeRGB(0, 0, 127.5));
    const std::string other = onRed ? "pnlVGARed" : "pnlVGANavy";
    ASSERT_EQ(MarkedVGAPanels(), other);

    const std::string name = std::string("pnlVGA") + p.Name;
    Click(name);
    EXPECT_EQ(MarkedVGAPanels(), name);
    EXPECT_EQ(Swatch().Color(), p.Colour);
    EXPECT_EQ(dialog.Color(), p.Colour);
    // The channels are now exactly the panel's, with nothing left of the fractions shown before
    // the click.
    EXPECT_TRUE(RGBEqual(form->GetRGB(), Colors::ColorToRGB(p.Colour)));

    // The pixels: the mark in the panel's mark colour, centred inside the
    // frame; the other panel plain.
    const QImage image = PlatformTest::GrabOf(Find<TPanel>(name));
    // The panel is 32 pixels square; leaving out a frame of two pixels gives 2 to 29, whose centre
    // is 15.5.
    const TBlot mark = BlotIn(image, QRect(2, 2, 28, 28), p.Colour);
    ASSERT_GT(mark.Count, 0);
    EXPECT_EQ(mark.Colours, std::vector<TColor>{Platform::ColorToRGB(p.Mark)});
    EXPECT_NEAR(mark.CentreX(), 15.5, 1.0);
    EXPECT_NEAR(mark.CentreY(), 15.5, 1.0);
    const auto& previous = Find<TPanel>(other);
    const QImage plain = PlatformTest::GrabOf(previous);
    // The panel that had the mark must be repainted without it, not just lose it in the form's own
    // state.
    EXPECT_EQ(BlotIn(plain, QRect(2, 2, 28, 28), previous.Color()).Count, 0);
}

// The mark is written out for each panel since it follows no single rule: the lighter colours take
// the system's text colour, the darker ones white, and blue a fixed black.
INSTANTIATE_TEST_SUITE_P(
    Panels, VGAPanelTest,
    testing::Values(TVGAPanel{"Black", clBlack, clWhite}, TVGAPanel{"Maroon", clMaroon, clWhite},
                    TVGAPanel{"Green", clGreen, clWhite}, TVGAPanel{"Olive", clOlive, clWhite},
                    TVGAPanel{"Navy", clNavy, clWhite}, TVGAPanel{"Purple", clPurple, clWhite},
                    TVGAPanel{"Teal", clTeal, clWhite}, TVGAPanel{"Silver", clSilver, clWindowText},
                    TVGAPanel{"Gray", clGray, clWhite}, TVGAPanel{"Red", clRed, clWindowText},
                    TVGAPanel{"Lime", clLime, clWindowText},
                    TVGAPanel{"Yellow", clYellow, clWindowText}, TVGAPanel{"Blue", clBlue, clBlack},
                    TVGAPanel{"Fuchsia", clFuchsia, clWindowText},
                    TVGAPanel{"Aqua", clAqua, clWindowText},
                    TVGAPanel{"White", clWhite, clWindowText}),
    [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace DialogTest
