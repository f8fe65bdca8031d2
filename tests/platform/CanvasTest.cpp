// The canvas read back pixel by pixel: right and bottom edges excluded, no
// smoothing, clipping, text backgrounds and the two drawing targets.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasImpl.h"
#include "platform/QtBridge.h"

using namespace Platform;

namespace {

// Neither colour may be black: the pictures below take a value of 0 as an untouched pixel.
constexpr TColor PenColor = clRed;
constexpr TColor BrushColor = clBlue;

class Canvas : public testing::Test {
protected:
    // Runs once before the first test of the suite, because Qt's fonts and font metrics need an
    // application object.
    static void SetUpTestSuite() { Detail::EnsureApplication(); }
};

// A transparent image with the pen and brush of the pictures below.
void Prepare(TCanvas& canvas, int width, int height)
{
    canvas.Impl().SetImageSize(width, height);
    canvas.Pen().SetColor(PenColor);
    canvas.Brush().SetColor(BrushColor);
}

// One character a pixel: '.' untouched, '#' pen, 'o' brush, '?' anything else.
std::vector<std::string> Picture(TCanvas& canvas)
{
    // The image's size is in device pixels, whereas Pixel takes logical ones. The two agree only
    // at a ratio of 1, and ExpectPictures calls this for that ratio alone.
    const QSize size = canvas.Impl().Image().size();
    std::vector<std::string> rows;
    for (int y = 0; y < size.height(); ++y) {
        std::string row;
        for (int x = 0; x < size.width(); ++x) {
            const TColor c = canvas.Pixel(x, y);
            row += c == 0 ? '.' : c == PenColor ? '#' : c == BrushColor ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The expected rows also give the size of the surface: the length of the first row is its width
// and the number of rows its height. There must be at least one row, and all must be equally long.
struct TPictureCase {
    const char* Name;
    std::function<void(TCanvas&)> Draw;
    std::vector<std::string> Expected;
};

// Picture of every device pixel of the backing image.
std::vector<std::string> DevicePicture(TCanvas& canvas)
{
    const QImage& image = canvas.Impl().Image();
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            // Read from the image itself, since Pixel gives just one device pixel for each logical
            // one and would miss errors within a square.
            const QRgb p = image.pixel(x, y);
            // The alpha is tested first because making a QColor from a QRgb drops it.
            const TColor c = qAlpha(p) == 0 ? 0 : Detail::FromQColor(QColor(p));
            row += c == 0 ? '.' : c == PenColor ? '#' : c == BrushColor ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Each pixel of the picture as a square of ratio by ratio.
std::vector<std::string> Enlarged(const std::vector<std::string>& picture, int ratio)
{
    // Each character is repeated along its row, then the widened row is repeated downwards. At a
    // ratio of 2, "#o" becomes two rows of "##oo".
    std::vector<std::string> rows;
    for (const std::string& row : picture) {
        std::string wide;
        for (char c : row)
            wide.append(static_cast<size_t>(ratio), c);
        rows.insert(rows.end(), static_cast<size_t>(ratio), wide);
    }
    return rows;
}

// Each case on a normal surface, and on surfaces of two and three device
// pixels a logical pixel, where the same logical pixels cover their squares.
void ExpectPictures(const std::vector<TPictureCase>& cases)
{
    for (const TPictureCase& c : cases) {
        for (const int ratio : {1, 2, 3}) {
            // A new canvas for each ratio keeps the pen position, the brush style and the pixels
            // of one drawing out of the next.
            TCanvas canvas;
            Prepare(canvas, static_cast<int>(c.Expected[0].size()),
                    static_cast<int>(c.Expected.size()));
            // Prepare sized the image without a ratio; this call keeps the logical size and adds
            // one. A 7 by 5 case at a ratio of 3 then has 21 by 15 device pixels, the size
            // Enlarged gives for it.
            canvas.Impl().SetImageSize(static_cast<int>(c.Expected[0].size()),
                                       static_cast<int>(c.Expected.size()), ratio);
            c.Draw(canvas);
            if (ratio == 1) {
                EXPECT_EQ(Picture(canvas), c.Expected) << c.Name;
            }
            EXPECT_EQ(DevicePicture(canvas), Enlarged(c.Expected, ratio))
                << c.Name << " at ratio " << ratio;
        }
    }
}

// Its 7 by 5 characters also set the surface size of the cases that expect nothing, so drawing in
// those cases has the same room as in the others.
const std::vector<std::string> Blank = {".......", ".......", ".......", ".......", "......."};

std::function<void(TCanvas&)> Line(int x1, int y1, int x2, int y2)
{
    // The coordinates are captured by value, as the returned function runs long after this one has
    // ended.
    return [=](TCanvas& canvas) {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
}

// The colours of the pixels inside (or outside) r.
std::set<TColor> PixelColors(TCanvas& canvas, const TRect& r, bool inside = true)
{
    // The rectangle is half open like the ones drawn, so the pixels inside and outside share none.
    // Comparing the result with an exact set catches any stray blended colour. Sizes are device
    // pixels here too, so use it on surfaces with a ratio of 1.
    const QSize size = canvas.Impl().Image().size();
    std::set<TColor> result;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if ((x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) == inside)
                result.insert(canvas.Pixel(x, y));
    return result;
}

// The smallest rectangle holding every pixel not of the paper colour.
TRect Extent(TCanvas& canvas, TColor paper)
{
    const QSize size = canvas.Impl().Image().size();
    // The start is inside out, so the first pixel found replaces all four sides. A surface of
    // nothing but paper returns this start unchanged, so callers must have drawn something. Right
    // and bottom get one added because they are excluded: a lone pixel at (2, 3) gives 2, 3, 3, 4.
    TRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (canvas.Pixel(x, y) != paper)
                r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                     std::max(r.Bottom, y + 1)};
    return r;
}

// The brush keeps the paper's colour afterwards, so a test that wants another fill or text
// background must set it after this call.
void Paper(TCanvas& canvas, int width, int height, TColor color)
{
    canvas.Impl().SetImageSize(width, height);
    canvas.Brush().SetColor(color);
    canvas.FillRect(Rect(0, 0, width, height));
}

// Rect(1, 1, 4, 3) covers columns 1 to 3 and rows 1 to 2, that is 3 by 2 pixels. A rectangle with
// its sides swapped is empty; it is not turned round.
TEST_F(Canvas, FillRectExcludesRightAndBottom)
{
    ExpectPictures({
        {"inside",
         [](TCanvas& c) { c.FillRect(Rect(1, 1, 4, 3)); },
         {".......", ".ooo...", ".ooo...", ".......", "......."}},
        {"one pixel",
         [](TCanvas& c) { c.FillRect(Rect(6, 4, 7, 5)); },
         {".......", ".......", ".......", ".......", "......o"}},
        {"zero width", [](TCanvas& c) { c.FillRect(Rect(3, 1, 3, 4)); }, Blank},
        {"zero height", [](TCanvas& c) { c.FillRect(Rect(1, 2, 5, 2)); }, Blank},
        {"inverted", [](TCanvas& c) { c.FillRect(Rect(5, 3, 1, 1)); }, Blank},
        {"clear brush",
         [](TCanvas& c) {
             c.Brush().SetStyle(TBrushStyle::bsClear);
             c.FillRect(Rect(0, 0, 7, 5));
         },
         Blank},
    });
}

// The outline lies inside the rectangle and replaces the outermost filled pixels. Rectangle(1, 1,
// 6, 4) covers columns 1 to 5 and rows 1 to 3, which leaves only columns 2 to 4 of row 2 for the
// brush. At two by two no inside is left, and nothing but pen shows.
TEST_F(Canvas, RectangleOutlinesTheFilledPixels)
{
    ExpectPictures({
        {"filled",
         [](TCanvas& c) { c.Rectangle(1, 1, 6, 4); },
         {".......", ".#####.", ".#ooo#.", ".#####.", "......."}},
        {"one pixel",
         [](TCanvas& c) { c.Rectangle(3, 2, 4, 3); },
         {".......", ".......", "...#...", ".......", "......."}},
        {"two by two",
         [](TCanvas& c) { c.Rectangle(1, 1, 3, 3); },
         {".......", ".##....", ".##....", ".......", "......."}},
        {"zero width", [](TCanvas& c) { c.Rectangle(3, 1, 3, 4); }, Blank},
        {"inverted", [](TCanvas& c) { c.Rectangle(5, 3, 1, 1); }, Blank},
        {"clear brush, then solid again",
         [](TCanvas& c) {
             c.Brush().SetStyle(TBrushStyle::bsClear);
             c.Rectangle(0, 0, 3, 3);
             // Setting a colour also makes a clear brush solid again, which is why the second
             // rectangle has a filled middle.
             c.Brush().SetColor(BrushColor);
             c.Rectangle(4, 0, 7, 3);
         },
         {"###.###", "#.#.#o#", "###.###", ".......", "......."}},
        {"one beyond the top left",
         [](TCanvas& c) { c.Rectangle(-1, -1, 7, 5); },
         {"oooooo#", "oooooo#", "oooooo#", "oooooo#", "#######"}},
    });
}

// The start is painted and the end is not, so the direction matters: from 1 to 5 paints columns 1
// to 4, from 5 to 1 paints columns 5 to 2. Sloped lines take one pixel for each step along the
// longer axis, rounded to the nearest on the other. From (0, 0) to (6, 2), column 1 is at 0.33 and
// stays in row 0, while column 2 is at 0.67 and goes to row 1.
TEST_F(Canvas, LineToExcludesItsEndPoint)
{
    ExpectPictures({
        {"right", Line(1, 1, 5, 1), {".......", ".####..", ".......", ".......", "......."}},
        {"left", Line(5, 3, 1, 3), {".......", ".......", ".......", "..####.", "......."}},
        {"down the full height",
         Line(2, 0, 2, 5),
         {"..#....", "..#....", "..#....", "..#....", "..#...."}},
        {"up", Line(4, 4, 4, 1), {".......", ".......", "....#..", "....#..", "....#.."}},
        {"diagonal", Line(0, 0, 4, 4), {"#......", ".#.....", "..#....", "...#...", "......."}},
        {"diagonal back",
         Line(4, 4, 0, 0),
         {".......", ".#.....", "..#....", "...#...", "....#.."}},
        {"shallow", Line(0, 0, 6, 2), {"##.....", "..###..", ".....#.", ".......", "......."}},
        {"steep", Line(1, 0, 3, 5), {".#.....", ".#.....", "..#....", "..#....", "...#..."}},
        {"zero length", Line(3, 3, 3, 3), Blank},
        {"joined",
         [](TCanvas& c) {
             // The first line leaves out the corner (3, 0), and the second paints it as its start,
             // so joined lines have no gap and paint no corner twice.
             c.MoveTo(0, 0);
             c.LineTo(3, 0);
             c.LineTo(3, 3);
         },
         {"####...", "...#...", "...#...", ".......", "......."}},
    });
}

// The span from INT_MIN to INT_MAX does not fit in an int, so sizes and slopes need wider
// arithmetic. Clipping must not shift what remains visible. The shallow line goes from row 0 to
// row 4 over the whole int range, and the surface lies at the middle of it, so just row 2 is
// painted. A clipped rectangle gets no new edge where the surface ends.
TEST_F(Canvas, OutOfRangeCoordinatesAreClipped)
{
    ExpectPictures({
        {"fill everything",
         [](TCanvas& c) { c.FillRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)); },
         {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
        {"rectangle around everything",
         [](TCanvas& c) { c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
         {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}},
        {"rectangle from far away",
         [](TCanvas& c) { c.Rectangle(INT_MIN, INT_MIN, 3, 2); },
         {"oo#....", "###....", ".......", ".......", "......."}},
        {"rectangle right of the surface", [](TCanvas& c) { c.Rectangle(7, 0, 12, 5); }, Blank},
        {"rectangle above the surface", [](TCanvas& c) { c.Rectangle(-5, -5, 3, 0); }, Blank},
        {"line through the surface",
         Line(-10, 2, 100, 2),
         {".......", ".......", "#######", ".......", "......."}},
        {"diagonal across the int range",
         Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
         {"#......", ".#.....", "..#....", "...#...", "....#.."}},
        {"shallow across the int range",
         Line(INT_MAX, 0, INT_MIN, 4),
         {".......", ".......", "#######", ".......", "......."}},
        {"line beside the surface", Line(-10, -10, -1, 20), Blank},
        {"straight up across the int range",
         Line(1, INT_MAX, 1, INT_MIN),
         {".#.....", ".#.....", ".#.....", ".#.....", ".#....."}},
        {"straight left across the int range",
         Line(INT_MAX, 1, INT_MIN, 1),
         {".......", "#######", ".......", ".......", "......."}},
    });
}

// Drawing reports a change only when it changed pixels of the image, so a
// picture drawn again as it was asks its owner for no repaint.
TEST_F(Canvas, DrawingTheSamePixelsAgainReportsNoChange)
{
    TCanvas canvas;
    Prepare(canvas, 7, 5);
    int drawn = 0;
    // Attached after Prepare, so the counter sees nothing but the drawing below.
    canvas.Impl().OnDrawn = [&drawn] { ++drawn; };
    const auto column = [&canvas] {
        canvas.MoveTo(2, 0);
        canvas.LineTo(2, 5);
    };
    column();
    // The five pixels of the column make one report: it is the call that counts, not the pixel.
    EXPECT_EQ(drawn, 1);
    column();
    // With the brush in the pen's colour, the fill and the one-pixel-wide rectangle both fall on
    // pixels that already have that colour, so the count stays at 1.
    canvas.Brush().SetColor(PenColor);
    canvas.FillRect(Rect(2, 1, 3, 4));
    canvas.Rectangle(2, 0, 3, 5);
    EXPECT_EQ(drawn, 1);
    canvas.FillRect(Rect(2, 1, 4, 4));  // one new column
    EXPECT_EQ(drawn, 2);
    canvas.Pen().SetColor(BrushColor);
    column();
    EXPECT_EQ(drawn, 3);
    // Text is drawn by a painter: always a change.
    canvas.TextOut(0, 0, "x");
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(drawn, 5);
    // A line after text lands on the image as well.
    column();
    EXPECT_EQ(canvas.Pixel(2, 4), BrushColor);
}

TEST_F(Canvas, LineToMovesThePen)
{
    TCanvas canvas;
    // There is no image yet, and the pen must still move. It also has to remember a point far
    // outside, since the next line starts from there.
    canvas.MoveTo(2, 3);
    EXPECT_EQ(canvas.PenPos(), (TPoint{2, 3}));
    canvas.LineTo(-5, INT_MAX);
    EXPECT_EQ(canvas.PenPos(), (TPoint{-5, INT_MAX}));
    canvas.Impl().SetImageSize(4, 4);
    canvas.LineTo(1, 1);
    EXPECT_EQ(canvas.PenPos(), (TPoint{1, 1}));
}

TEST_F(Canvas, LinesAndRectanglesAreNotSmoothed)
{
    TCanvas canvas;
    Paper(canvas, 60, 40, clWhite);
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(0, 0);
    canvas.LineTo(59, 17);
    canvas.LineTo(3, 39);
    canvas.LineTo(40, 0);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    canvas.Rectangle(5, 7, 50, 33);
    // Smoothing would add blends of red and white to the set. The sloped lines are there because
    // blends would show on them first.
    EXPECT_EQ(PixelColors(canvas, Rect(0, 0, 60, 40)), (std::set<TColor>{clWhite, clRed}));
}

TEST_F(Canvas, SystemColorsAreResolved)
{
    TCanvas canvas;
    Paper(canvas, 4, 4, clBtnFace);
    canvas.Pen().SetColor(clBtnShadow);
    canvas.MoveTo(0, 3);
    canvas.LineTo(4, 3);
    // The image holds the resolved colour, not the system colour's own constant, so the pixel
    // compares equal to GetSysColor.
    EXPECT_EQ(canvas.Pixel(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.Pixel(1, 3), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(Canvas, PixelOutsideTheImageIsMinusOne)
{
    TCanvas canvas;
    EXPECT_EQ(canvas.Pixel(0, 0), -1);
    Paper(canvas, 3, 2, clWhite);
    EXPECT_EQ(canvas.Pixel(2, 1), clWhite);
    // The first three points are just past the left, right and bottom edges of the 3 by 2 image.
    // As -1 is no RGB value, it cannot be mistaken for a colour.
    for (const TPoint& p : {TPoint{-1, 0}, TPoint{3, 0}, TPoint{0, 2}, TPoint{INT_MIN, INT_MAX}})
        EXPECT_EQ(canvas.Pixel(p.X, p.Y), -1) << p.X << "," << p.Y;
}

TEST_F(Canvas, NewImageSizeStartsTransparent)
{
    TCanvas canvas;
    Paper(canvas, 3, 2, clWhite);
    // Setting the size it already has keeps the pixels, while another size starts the image anew.
    canvas.Impl().SetImageSize(3, 2);
    EXPECT_EQ(canvas.Pixel(2, 1), clWhite);
    canvas.Impl().SetImageSize(5, 4);
    const QImage& image = canvas.Impl().Image();
    // The raw pixel is compared because 0 there includes the alpha; through Pixel, black and
    // transparent would both read 0.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.pixel(x, y), 0u) << x << "," << y;
}

TEST_F(Canvas, BadInputDrawsNothing)
{
    // A negative size, an empty one and one too large for an image all leave the canvas without
    // one, which the -1 shows. Drawing on it must then do nothing.
    for (const QSize& size : {QSize(-5, 3), QSize(0, 0), QSize(INT_MAX, INT_MAX)}) {
        TCanvas canvas;
        canvas.Impl().SetImageSize(size.width(), size.height());
        canvas.Rectangle(0, 0, 10, 10);
        canvas.TextOut(0, 0, "text");
        EXPECT_EQ(canvas.Pixel(0, 0), -1);
    }
    TCanvas canvas;
    Paper(canvas, 5, 5, clWhite);
    TRect cell = Rect(0, 0, 5, 5);
    // A null handle, text or rectangle returns 0 as the text height and leaves the paper as it
    // was.
    EXPECT_EQ(DrawTextA(nullptr, "x", -1, &cell, DT_CENTER), 0);
    EXPECT_EQ(DrawTextA(canvas.Handle(), nullptr, -1, &cell, DT_CENTER), 0);
    EXPECT_EQ(DrawTextA(canvas.Handle(), "x", -1, nullptr, DT_CENTER), 0);
    EXPECT_EQ(PixelColors(canvas, cell), std::set<TColor>{clWhite});
}

// Lime paper, a blue brush and red text. Glyph edges are smoothed by the
// font, so only the background colours are exact.
void PrepareText(TCanvas& canvas)
{
    Paper(canvas, 60, 30, clLime);
    // Paper left the brush lime, so it is set to blue here to tell a text's background from the
    // paper.
    canvas.Brush().SetColor(clBlue);
    canvas.Font().SetColor(clRed);
}

TEST_F(Canvas, TextOutFillsItsExtentOnlyWhenOpaqueWithASolidBrush)
{
    const struct {
        const char* Name;
        int BkMode;
        TBrushStyle Style;
        TColor Behind;
    } cases[] = {
        {"opaque", OPAQUE, TBrushStyle::bsSolid, clBlue},
        {"transparent", TRANSPARENT, TBrushStyle::bsSolid, clLime},
        {"clear brush", OPAQUE, TBrushStyle::bsClear, clLime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCanvas canvas;
        PrepareText(canvas);
        SetBkMode(canvas.Handle(), c.BkMode);
        canvas.Brush().SetStyle(c.Style);
        canvas.TextOut(5, 4, "Hg");
        // The extent is taken from the canvas's own measures, so the checks below also tie what
        // TextWidth and TextHeight say to what TextOut paints.
        const TRect extent = Rect(5, 4, 5 + canvas.TextWidth("Hg"), 4 + canvas.TextHeight("Hg"));
        std::set<TColor> inside = PixelColors(canvas, extent);
        const TColor otherBackground = c.Behind == clBlue ? clLime : clBlue;
        EXPECT_FALSE(inside.contains(otherBackground));
        // erase returns 1 only if the expected background was there. What then remains in the set
        // are the glyph pixels, whose exact colours depend on smoothing.
        EXPECT_EQ(inside.erase(c.Behind), 1u);
        EXPECT_FALSE(inside.empty()) << "no glyph pixels";
        // Outside the extent there is nothing but paper: neither the background nor a glyph
        // reaches further.
        EXPECT_EQ(PixelColors(canvas, extent, false), std::set<TColor>{clLime});
    }
}

// Text sizes are kept per font, text and way of measuring: a text measured
// as a caption, where "&" takes no room, still has its full advance on a
// canvas, and another font measures anew.
TEST_F(Canvas, TextWidthIsTheAdvanceInTheFontOfTheMoment)
{
    TCanvas canvas;
    PrepareText(canvas);
    // The first height comes back after another one, so a size kept for the wrong font would show
    // in the second or third round.
    for (const int height : {-11, -22, -11}) {
        canvas.Font().SetHeight(height);
        const QFontMetrics metrics(Detail::ToQFont(canvas.Font()));
        for (const char* text : {"&Hue", "Hue", "W"}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(height));
            const QString shown = Detail::ToQString(text);
            // Measured as a caption first on purpose: if the two ways of measuring shared a kept
            // size, TextWidth would return the narrower caption width for "&Hue".
            const QSize caption = Detail::TextExtent(Detail::ToQFont(canvas.Font()), shown,
                                                     Detail::TTextMeasure::tmCaption);
            EXPECT_EQ(caption.width(),
                      metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, shown).width());
            EXPECT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(shown));
            EXPECT_EQ(canvas.TextHeight(text), metrics.height());
        }
    }
}

// Text drawn through the layer gives the pixels Qt's own drawing of the
// same text in the same rect gives, also where it keeps the laid-out line
// of a plain text for the next paint, where the text reaches out of its
// rect, and with accelerator marks shown as underlines or as they stand.
TEST_F(Canvas, DrawnTextHasThePixelsOfQtsTextDrawing)
{
    // The order of the rows matters. A repeated row draws from what the row before it kept, and
    // the same text at another height or with marks shown must not pick up that line.
    const struct {
        const char* Text;
        QRect Rect;
        int Height;
        bool Mnemonic = false;
    } cases[] = {
        {"Hue 0, Saturation 0", QRect(4, 3, 150, 16), -11},
        {"Hue 0, Saturation 0", QRect(4, 3, 150, 16), -11},  // kept from above
        {"Hue 0, Saturation 0", QRect(4, 3, 150, 16), -15},
        {"Active caption", QRect(4, 3, 40, 8), -11},  // clipped
        {"Wide text", QRect(-6, -4, 60, 20), -11},
        {"&Hue", QRect(4, 3, 60, 16), -11},
        {"Hue ", QRect(4, 3, 60, 16), -11},
        {"&Hue", QRect(4, 3, 60, 16), -11, true},
        {"&Hue", QRect(4, 3, 60, 16), -11, true},  // kept, apart from the literal one
        {"Blac&k", QRect(4, 3, 60, 16), -15, true},
        {"&j&y", QRect(4, 3, 60, 16), -11, true},  // underlined descenders
        {"a&&b", QRect(4, 3, 60, 16), -11, true},
        {"Hue&", QRect(4, 3, 60, 16), -11, true},
        {"Hue &", QRect(4, 3, 60, 16), -11, true},       // a blank at the end once shown
        {"&Saturation", QRect(4, 3, 30, 8), -11, true},  // clipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " at " + std::to_string(c.Height) +
                     (c.Mnemonic ? " with its mark" : ""));
        TFont font;
        font.SetHeight(c.Height);
        font.SetColor(clNavy);
        QImage blank(160, 24, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        // Both images start as the same white picture, so a difference can come only from the
        // text.
        QImage ours = blank;
        QImage qt = blank;
        {
            // The block ends the painter before the images are compared, so its drawing is
            // finished by then.
            QPainter painter(&ours);
            Detail::DrawText(painter, c.Rect, c.Text, font, Qt::AlignLeft | Qt::AlignTop,
                             c.Mnemonic);
        }
        {
            QPainter painter(&qt);
            painter.setFont(Detail::ToQFont(font));
            painter.setPen(Detail::ToQColor(font.Color()));
            painter.drawText(c.Rect,
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
                                 (c.Mnemonic ? Qt::TextShowMnemonic : 0),
                             Detail::ToQString(c.Text));
        }
        EXPECT_EQ(ours, qt);
        // Two empty images would be equal as well, so this makes sure there was text to compare.
        EXPECT_NE(ours, blank) << "nothing drawn";
    }
}

// A kept line drawn for the flags of Qt's text drawing gives Qt's pixels:
// every alignment, accelerator marks as they stand, shown and hidden, in a
// rect that holds the text, one it reaches out of, and the same unclipped.
// Texts the painter lays out otherwise are left to it.
TEST_F(Canvas, KeptTextHasThePixelsOfQtsTextDrawing)
{
    // The last entry has no alignment at all. Eight alignments, four mark settings, clipping on or
    // off, five texts and two rectangles give 640 pictures.
    const int alignments[] = {Qt::AlignLeft | Qt::AlignTop,       Qt::AlignCenter,
                              Qt::AlignRight | Qt::AlignBottom,   Qt::AlignHCenter | Qt::AlignTop,
                              Qt::AlignLeft | Qt::AlignVCenter,   Qt::AlignRight | Qt::AlignVCenter,
                              Qt::AlignHCenter | Qt::AlignBottom, 0};
    const int marks[] = {0, Qt::TextShowMnemonic, Qt::TextHideMnemonic,
                         Qt::TextShowMnemonic | Qt::TextHideMnemonic};
    const char* texts[] = {"&VGA", "CM&YK", "Page 12", "a&&b&", "&j&y"};
    // The second rectangle is 9 pixels high, less than the 13-pixel font, so the text reaches out
    // of it and clipping makes a difference.
    const QRect rects[] = {QRect(4, 3, 71, 21), QRect(5, 4, 22, 9)};
    QFont font;
    font.setPixelSize(13);
    QImage blank(90, 30, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    for (const int alignment : alignments) {
        for (const int mark : marks) {
            for (const int clip : {0, static_cast<int>(Qt::TextDontClip)}) {
                for (const char* text : texts) {
                    for (const QRect& rect : rects) {
                        const int flags = alignment | mark | clip | Qt::TextSingleLine;
                        SCOPED_TRACE(std::string(text) + " with flags " + std::to_string(flags) +
                                     " in " + std::to_string(rect.width()));
                        QImage ours = blank;
                        QImage qt = blank;
                        {
                            QPainter painter(&ours);
                            painter.setFont(font);
                            painter.setPen(Qt::darkBlue);
                            // True means the text was drawn here. The assertion stops at a
                            // refusal, because the comparison that follows would then be with an
                            // empty image.
                            ASSERT_TRUE(Detail::DrawKeptText(painter, rect, text, flags));
                        }
                        {
                            QPainter painter(&qt);
                            painter.setFont(font);
                            painter.setPen(Qt::darkBlue);
                            painter.drawText(rect, flags, text);
                        }
                        EXPECT_EQ(ours, qt);
                    }
                }
            }
        }
    }
    QImage image = blank;
    QPainter painter(&image);
    // Each of these must be refused: a line break, a tab, a blank at the end, a mark with no
    // letter after it, word wrapping, and left and right alignment at once.
    for (const auto& [text, flags] :
         {std::pair{"two\nlines", 0}, std::pair{"tab\there", 0}, std::pair{"blank ", 0},
          std::pair{"&", int(Qt::TextShowMnemonic)}, std::pair{"wrapped", int(Qt::TextWordWrap)},
          std::pair{"both", int(Qt::AlignLeft | Qt::AlignRight)}}) {
        EXPECT_FALSE(Detail::DrawKeptText(painter, QRect(0, 0, 80, 20), text, flags)) << text;
    }
    painter.setLayoutDirection(Qt::RightToLeft);
    EXPECT_FALSE(Detail::DrawKeptText(painter, QRect(0, 0, 80, 20), "right to left", 0));
    painter.end();
    // A refusal must leave the image untouched, so that a caller can turn to the painter's own
    // drawing without painting the text twice.
    EXPECT_EQ(image, blank);
}

TEST_F(Canvas, SetBkModeReturnsThePreviousMode)
{
    TCanvas canvas;
    EXPECT_EQ(SetBkMode(canvas.Handle(), TRANSPARENT), OPAQUE);
    // An unknown mode returns 0 and changes nothing: the next call still finds TRANSPARENT as the
    // previous mode.
    EXPECT_EQ(SetBkMode(canvas.Handle(), 7), 0);
    EXPECT_EQ(SetBkMode(canvas.Handle(), OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
}

enum class TPlace { Start, Middle, End };

// Checks where box lies along one axis of the cell lo..hi-1.
void ExpectPlaced(int lo, int hi, int boxLo, int boxHi, TPlace place)
{
    switch (place) {
    case TPlace::Start: EXPECT_EQ(boxLo, lo); break;
    // The gaps on both sides may differ by one, as an odd remainder cannot be halved. In a cell of
    // 52 pixels a box of 11 leaves 41, that is 20 and 21.
    case TPlace::Middle: EXPECT_LE(std::abs((boxLo - lo) - (hi - boxHi)), 1); break;
    case TPlace::End: EXPECT_EQ(boxHi, hi); break;
    }
}

TEST_F(Canvas, DrawTextAAlignsInItsRect)
{
    const struct {
        unsigned Format;
        TPlace Across, Down;
    } cases[] = {
        {DT_LEFT, TPlace::Start, TPlace::Start},
        {DT_CENTER, TPlace::Middle, TPlace::Start},
        {DT_RIGHT, TPlace::End, TPlace::Start},
        {DT_VCENTER | DT_SINGLELINE, TPlace::Start, TPlace::Middle},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, TPlace::Middle, TPlace::Middle},
        {DT_RIGHT | DT_VCENTER | DT_SINGLELINE, TPlace::End, TPlace::Middle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Format);
        TCanvas canvas;
        PrepareText(canvas);
        TRect cell = Rect(4, 3, 56, 27);
        // Only the first character of four.
        EXPECT_EQ(DrawTextA(canvas.Handle(), "Wide", 1, &cell, c.Format), canvas.TextHeight("W"));
        // Text is opaque unless told otherwise, so the blue background shows where the text was
        // placed. That makes the box exact even though the glyph edges are smoothed.
        const TRect box = Extent(canvas, clLime);
        EXPECT_EQ(box.Width(), canvas.TextWidth("W"));
        EXPECT_EQ(box.Height(), canvas.TextHeight("W"));
        ExpectPlaced(cell.Left, cell.Right, box.Left, box.Right, c.Across);
        ExpectPlaced(cell.Top, cell.Bottom, box.Top, box.Bottom, c.Down);
    }
}

// The font name and the symbol charset together make this a missing symbol font, as the marker
// test asserts; the marker is then drawn in the font's colour. Tests that measure the marker also
// switch to a transparent background, or they would measure that instead.
void UseMarkerFont(TCanvas& canvas)
{
    canvas.Font().SetName("Absent Symbols");
    canvas.Font().SetCharset(SYMBOL_CHARSET);
    canvas.Font().SetHeight(-30);
    canvas.Font().SetColor(clNavy);
}

// The closing zero is needed because DrawTextA gets a length of -1 and reads up to the terminator.
constexpr char Marker[] = {SymbolMarker, 0};

TEST_F(Canvas, TextFarOutsideIsClipped)
{
    const auto drawText = [](unsigned format, TRect cell) {
        // mutable is needed because DrawTextA takes a pointer to a rectangle it may change, and a
        // captured copy would otherwise be const.
        return [=](TCanvas& c) mutable { DrawTextA(c.Handle(), "Hg", -1, &cell, format); };
    };
    // Adding the text's width to INT_MAX - 2 goes past the int range, and so does the width of a
    // cell from INT_MIN to INT_MAX. The last cell has its sides swapped: its middle would lie at
    // the surface's left edge, yet nothing may appear.
    const std::function<void(TCanvas&)> outOfSight[] = {
        [](TCanvas& c) { c.TextOut(INT_MAX - 2, 0, "Hg"); },
        [](TCanvas& c) { c.TextOut(INT_MIN, INT_MIN, "Hg"); },
        drawText(DT_LEFT, Rect(INT_MIN, 0, INT_MAX, 30)),
        drawText(DT_RIGHT, Rect(INT_MIN, 0, INT_MAX, 30)),
        drawText(DT_CENTER, Rect(INT_MIN, 0, 0, 30)),
        drawText(DT_CENTER, Rect(INT_MAX, 0, INT_MIN, 30)),
    };
    for (const auto& draw : outOfSight) {
        TCanvas canvas;
        PrepareText(canvas);
        draw(canvas);
        EXPECT_EQ(PixelColors(canvas, Rect(0, 0, 60, 30)), std::set<TColor>{clLime});
    }
    // The middle of the int range lies just above and left of the surface:
    // only the bottom right quarter of the text background and of the marker
    // shows.
    for (const bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "marker" : "text");
        const auto centred = [&](TRect cell) {
            TCanvas canvas;
            PrepareText(canvas);
            if (marker) {
                UseMarkerFont(canvas);
                SetBkMode(canvas.Handle(), TRANSPARENT);
            }
            DrawTextA(canvas.Handle(), marker ? Marker : "Hg", -1, &cell, DT_CENTER | DT_VCENTER);
            return Extent(canvas, clLime);
        };
        // Measured on the ordinary surface first, this gives the full size that the visible
        // quarter is compared with.
        const TRect whole = centred(Rect(0, 0, 60, 30));
        const TRect quarter = centred(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
        EXPECT_EQ(quarter.Left, 0);
        EXPECT_EQ(quarter.Top, 0);
        // Centred on the corner of the surface, a box 20 wide would show its right 10 pixels. One
        // pixel of leeway covers an odd size and the rounding of the middle.
        EXPECT_LE(std::abs(quarter.Right - whole.Width() / 2), 1);
        EXPECT_LE(std::abs(quarter.Bottom - whole.Height() / 2), 1);
    }
}

TEST_F(Canvas, DrawTextACentresTheMarkerOnATransparentBackground)
{
    TCanvas canvas;
    Paper(canvas, 50, 50, clWhite);
    // Red is in neither expected colour, so a background filled behind the marker would show up in
    // the set below.
    canvas.Brush().SetColor(clRed);
    UseMarkerFont(canvas);
    ASSERT_TRUE(Detail::IsMissingSymbolFont(canvas.Font()));
    SetBkMode(canvas.Handle(), TRANSPARENT);
    TRect cell = Rect(10, 12, 40, 38);
    DrawTextA(canvas.Handle(), Marker, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Nothing but paper and font colour: the marker's edges are not smoothed.
    EXPECT_EQ(PixelColors(canvas, Rect(0, 0, 50, 50)), (std::set<TColor>{clWhite, clNavy}));
    const TRect mark = Extent(canvas, clWhite);
    // Guards against a mark shrunk to a dot, which would still pass the placement checks.
    EXPECT_GT(mark.Width(), 2);
    ExpectPlaced(cell.Left, cell.Right, mark.Left, mark.Right, TPlace::Middle);
    ExpectPlaced(cell.Top, cell.Bottom, mark.Top, mark.Bottom, TPlace::Middle);
}

// Every kind of drawing call on a 40 x 30 surface.
void DrawScene(TCanvas& canvas)
{
    canvas.Brush().SetColor(clYellow);
    canvas.FillRect(Rect(-3, -3, 50, 50));
    canvas.Pen().SetColor(clPurple);
    canvas.Brush().SetColor(clTeal);
    canvas.Rectangle(-1, 2, 15, 12);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
    // The right and bottom edges fall on column 40 and row 30, just off the surface, so this also
    // covers an outline that is partly cut off.
    canvas.Rectangle(20, 1, 41, 31);
    canvas.MoveTo(0, 29);
    canvas.LineTo(39, 0);
    canvas.LineTo(5, 20);
    // This makes the cleared brush solid again, so the text below gets a silver background.
    canvas.Brush().SetColor(clSilver);
    canvas.Font().SetColor(clMaroon);
    canvas.TextOut(2, 14, "Ag");
    UseMarkerFont(canvas);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    TRect cell = Rect(22, 3, 38, 19);
    DrawTextA(canvas.Handle(), Marker, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

TEST_F(Canvas, BorrowedPainterGivesTheSamePixels)
{
    TCanvas owner;
    owner.Impl().SetImageSize(40, 30);
    int ownerDrawn = 0;
    owner.Impl().OnDrawn = [&] { ++ownerDrawn; };
    DrawScene(owner);

    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    // A new canvas image starts transparent too, so pixels that the scene leaves alone compare
    // equal.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The painter is given a pen and smoothing of its own. The canvas must neither draw with them
    // nor leave them changed, which is checked after EndPaint.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::green);
    TCanvas borrower;
    int borrowerDrawn = 0;
    borrower.Impl().OnDrawn = [&] { ++borrowerDrawn; };
    // Between BeginPaint and EndPaint the canvas draws on the painter it was lent, and this canvas
    // has no image of its own.
    borrower.Impl().BeginPaint(&painter);
    DrawScene(borrower);
    borrower.Impl().EndPaint();
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();

    EXPECT_TRUE(image == owner.Impl().Image());
    const std::set<TColor> colors = PixelColors(owner, Rect(0, 0, 40, 30));
    // Each of these colours comes from a different step of the scene, so two images that are
    // equally incomplete cannot pass.
    for (TColor c : {clYellow, clPurple, clTeal, clSilver, clNavy})
        EXPECT_TRUE(colors.contains(c)) << std::hex << c;
    EXPECT_GT(ownerDrawn, 0);
    // On a borrowed painter nothing is reported; reports are for changes to the canvas's own
    // image.
    EXPECT_EQ(borrowerDrawn, 0);
}

TEST_F(Canvas, FillsAndTextKeepTheirOrderOnTheImage)
{
    TCanvas canvas;
    Prepare(canvas, 20, 12);
    canvas.Font().SetColor(clMaroon);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    canvas.TextOut(0, 0, "WW");
    canvas.FillRect(Rect(0, 0, 20, 12));  // covers the text
    // If the text were held back until later, it would end up on top of the fill and its colour
    // would be in this set.
    EXPECT_EQ(PixelColors(canvas, Rect(0, 0, 20, 12)), std::set<TColor>{BrushColor});
    canvas.TextOut(0, 0, "WW");  // lands on the fill
    EXPECT_TRUE(PixelColors(canvas, Rect(0, 0, 20, 12)).contains(clMaroon));
}

TEST_F(Canvas, AFillLeavesACopyOfTheImageAlone)
{
    TCanvas canvas;
    Prepare(canvas, 10, 10);
    canvas.FillRect(Rect(0, 0, 10, 10));
    // A QImage copy shares its pixels until one side is changed. Fills must therefore separate the
    // canvas's image before writing, or they would change this copy as well.
    const QImage copy = canvas.Impl().Image();
    canvas.Brush().SetColor(clLime);
    canvas.FillRect(Rect(0, 0, 5, 5));
    canvas.Rectangle(5, 5, 10, 10);
    EXPECT_EQ(canvas.Pixel(2, 2), clLime);
    EXPECT_EQ(canvas.Pixel(9, 9), PenColor);
    EXPECT_EQ(Detail::FromQColor(copy.pixelColor(2, 2)), BrushColor);
    EXPECT_EQ(Detail::FromQColor(copy.pixelColor(9, 9)), BrushColor);
}

TEST_F(Canvas, PixelSeesEveryRectangleDrawnBefore)
{
    TCanvas canvas;
    canvas.Impl().SetImageSize(18 * 5, 12 * 5);
    int drawn = 0;
    canvas.Impl().OnDrawn = [&] { ++drawn; };
    // One cell for each colour of a cube of six levels a channel.
    const auto cellColor = [](int i) {
        // The index is read as a number in base 6, with red as its lowest digit and 51 between
        // levels. For 100 the digits are 4, 4 and 2, which gives red 204, green 204 and blue 102.
        return static_cast<TColor>(51 * (i % 6) | 51 * (i / 6 % 6) << 8 | 51 * (i / 36) << 16);
    };
    for (int i = 0; i < 216; ++i) {
        canvas.Brush().SetColor(cellColor(i));
        // Cells are 5 pixels wide and 18 to a row. Cell 100 is in column 10 of row 5, so its
        // corner is at (50, 25).
        canvas.Rectangle(i % 18 * 5, i / 18 * 5, i % 18 * 5 + 5, i / 18 * 5 + 5);
    }
    EXPECT_EQ(drawn, 216);
    // Read only after all the cells are drawn. An offset of 2 is the middle of a cell, clear of
    // the outline in the pen's colour.
    for (int i = 0; i < 216; ++i)
        EXPECT_EQ(canvas.Pixel(i % 18 * 5 + 2, i / 18 * 5 + 2), cellColor(i)) << i;
}

// Gradients count device columns: FillColumns fills them over logical rows,
// the same as FillRect on a normal surface.
struct TColumnsCase {
    double Ratio;
    // Left and right count device columns, top and bottom logical rows.
    TRect Fill;
    int DeviceWidth;  // of the 7-pixel surface
    std::vector<std::string> Expected;
};

// At a ratio of 2, Rect(1, 1, 4, 2) fills device columns 1 to 3, while logical row 1 becomes
// device rows 2 and 3. At 1.5 the 7 by 3 surface rounds up to 11 by 5, and logical row 1 runs from
// 1.5 to 3, which fills just device row 2.
TEST_F(Canvas, FillColumnsFillsDeviceColumnsOverLogicalRows)
{
    const std::vector<TColumnsCase> cases = {
        {1, Rect(1, 1, 3, 2), 7, {".......", ".oo....", "......."}},
        {1, Rect(5, -4, 99, 9), 7, {".....oo", ".....oo", ".....oo"}},
        {2,
         Rect(1, 1, 4, 2),
         14,
         {"..............", "..............", ".ooo..........", ".ooo..........", "..............",
          ".............."}},
        {2,
         Rect(13, 0, 14, 3),
         14,
         {".............o", ".............o", ".............o", ".............o", ".............o",
          ".............o"}},
        {2,
         Rect(-5, 2, 1, 5),
         14,
         {"..............", "..............", "..............", "..............", "o.............",
          "o............."}},
        {2, Rect(4, 1, 4, 2), 14, std::vector<std::string>(6, "..............")},
        {1.5,
         Rect(0, 1, 2, 2),
         11,
         {"...........", "...........", "oo.........", "...........", "..........."}},
    };
    for (const TColumnsCase& c : cases) {
        TCanvas canvas;
        Prepare(canvas, 7, 3);
        canvas.Impl().SetImageSize(7, 3, c.Ratio);
        EXPECT_EQ(canvas.DevicePixels(7), c.DeviceWidth) << c.Ratio;
        canvas.FillColumns(c.Fill);
        EXPECT_EQ(DevicePicture(canvas), c.Expected) << c.Ratio << " " << c.Fill.Left;
    }
}

TEST_F(Canvas, ABadPixelRatioDrawsAsOnANormalSurface)
{
    // Zero, a negative number, not-a-number and infinity all count as a ratio of 1.
    for (const double ratio : {0.0, -2.0, std::nan(""), HUGE_VAL}) {
        TCanvas canvas;
        Prepare(canvas, 4, 3);
        canvas.Impl().SetImageSize(4, 3, ratio);
        canvas.FillRect(Rect(1, 1, 3, 2));
        EXPECT_EQ(canvas.DevicePixels(4), 4) << ratio;
        EXPECT_EQ(DevicePicture(canvas), (std::vector<std::string>{"....", ".oo.", "...."}))
            << ratio;
    }
}

TEST_F(Canvas, PixelReadsTheFirstDevicePixelOfALogicalPixel)
{
    TCanvas canvas;
    Prepare(canvas, 4, 3);
    canvas.Impl().SetImageSize(4, 3, 2);
    canvas.FillColumns(Rect(3, 0, 4, 3));  // the right half of logical column 1
    canvas.Rectangle(3, 2, 4, 3);
    // At a ratio of 2, logical column 1 is device columns 2 and 3. Only column 3 was filled, and
    // Pixel reads column 2, so the fill goes unseen.
    EXPECT_EQ(canvas.Pixel(1, 0), 0);
    EXPECT_EQ(canvas.Pixel(1, 1), 0);
    EXPECT_EQ(canvas.Pixel(3, 2), PenColor);
    // The limits are logical too: column 4 is outside, although the image is 8 device pixels wide.
    EXPECT_EQ(canvas.Pixel(4, 2), -1);
    EXPECT_EQ(canvas.Pixel(0, 3), -1);
    EXPECT_EQ(canvas.Impl().Image().devicePixelRatio(), 2);
}

// Whether some square of ratio by ratio device pixels, standing for one
// logical pixel, holds more than one colour: an edge finer than a pixel.
bool HasFinerEdges(const QImage& image, int ratio)
{
    for (int y = 0; y + ratio <= image.height(); y += ratio) {
        for (int x = 0; x + ratio <= image.width(); x += ratio) {
            // Walks the square row by row and compares with its top left pixel: at a ratio of 2,
            // step 3 is the pixel at (1, 1). A picture merely enlarged from logical pixels has
            // squares of one colour and returns false.
            for (int i = 0; i < ratio * ratio; ++i) {
                if (image.pixel(x + i % ratio, y + i / ratio) != image.pixel(x, y))
                    return true;
            }
        }
    }
    return false;
}

// Text and the marker are drawn at the device's resolution, not enlarged.
TEST_F(Canvas, TextAndTheMarkerUseEveryDevicePixel)
{
    TCanvas canvas;
    canvas.Impl().SetImageSize(50, 50, 2);
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 50, 50));
    UseMarkerFont(canvas);
    SetBkMode(canvas.Handle(), TRANSPARENT);
    TRect cell = Rect(10, 12, 40, 38);
    DrawTextA(canvas.Handle(), Marker, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // This refers to the canvas's image and is no copy, so the marker's colours must be gathered
    // before the next fill wipes it.
    const QImage& marker = canvas.Impl().Image();
    EXPECT_TRUE(HasFinerEdges(marker, 2));
    std::set<QRgb> colors;
    for (int y = 0; y < marker.height(); ++y)
        for (int x = 0; x < marker.width(); ++x)
            colors.insert(marker.pixel(x, y));
    EXPECT_EQ(colors, (std::set<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 128)}));  // not smoothed

    // The brush is still white, so this clears the marker; any fine edges found after it come from
    // the text.
    canvas.FillRect(Rect(0, 0, 50, 50));
    canvas.Font().SetName("MS Sans Serif");
    canvas.Font().SetCharset(DEFAULT_CHARSET);
    canvas.Font().SetHeight(-11);
    canvas.TextOut(2, 2, "Ag");
    EXPECT_TRUE(HasFinerEdges(canvas.Impl().Image(), 2));
}

}  // namespace
