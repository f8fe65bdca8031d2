/*
 * Checks bitmap decoding and encoding, glyph doubling and the speed button that shows a glyph,
 * from raw bytes up to a button read from a form description. Pictures are made in memory, by the
 * encoder or byte by byte, and the malformed cases spoil a single field or the length of a good
 * one. The button tests share a fixture that sets up form, button and click counter without
 * showing them; tests that grab pixels or send input then call Show. The last tests carry a glyph
 * through description text and back.
 */
#include "platform/SpeedButton.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FormClass.h"
#include "TestSupport.h"
#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/GlyphImage.h"
#include "platform/QtBridge.h"
#include "platform/Writer.h"
#include "rtl/Exception.h"

namespace {

using namespace Platform;
using PlatformTest::EventCounter;
using PlatformTest::WidgetOf;

// The 16 colours of the classic palette, in its order.
const std::vector<TColor> Palette16 = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                       clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                       clBlue,  clFuchsia, clAqua,   clWhite};

// Indexes row by row from the top: 5 wide, so rows end in half a byte.
const std::vector<uint8_t> Indexes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                      10, 11, 12, 13, 14, 15, 15, 14, 13, 12};
constexpr int PictureWidth = 5;
constexpr int PictureHeight = 4;

// Builds the good picture anew at each call, so a test can spoil its copy and still compare the
// result with an untouched one.
std::vector<uint8_t> Picture()
{
    return TBitmap::Encode4Bit(PictureWidth, PictureHeight, Palette16, Indexes);
}

// Writes the value least significant byte first, as bitmap headers store it. A negative number
// goes in as its two's complement: a height of -2 becomes FE FF FF FF. The four bytes from the
// offset on must already exist, as nothing here grows the vector.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A hand-made bitmap: file and info headers, palette, then pixel rows.
std::vector<uint8_t> Handmade(int32_t width, int32_t height, uint16_t bits,
                              const std::vector<uint8_t>& palette, const std::vector<uint8_t>& rows)
{
    // 54 is the file header of 14 bytes plus the info header of 40. Fields not set below stay
    // zero, among them the compression at 30, where zero means plain rows.
    std::vector<uint8_t> bytes(54 + palette.size() + rows.size(), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The pixels start right after the palette: with two entries of 4 bytes, at 54 + 8 = 62.
    Put32(bytes, 10, static_cast<uint32_t>(54 + palette.size()));
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<uint32_t>(width));
    // A positive height means that the rows are stored from the bottom up, a negative one that
    // they run from the top down.
    Put32(bytes, 22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = static_cast<uint8_t>(bits);
    // Only depths of up to 8 bits look colours up in a palette, so the count of colours used is
    // left zero for 24 and 32 bits.
    if (bits <= 8)
        Put32(bytes, 46, static_cast<uint32_t>(palette.size() / 4));
    std::copy(palette.begin(), palette.end(), bytes.begin() + 54);
    // The rows are copied as given, so the caller pads each to a multiple of 4 bytes. A row of one
    // 24-bit pixel takes 3 bytes and one of padding.
    std::copy(rows.begin(), rows.end(),
              bytes.begin() + 54 + static_cast<std::ptrdiff_t>(palette.size()));
    return bytes;
}

// Lists the colours row by row from the top, whichever way the rows are stored, so one expected
// list suits bottom-up and top-down pictures alike.
std::vector<TColor> PixelsOf(const TBitmap& bitmap)
{
    std::vector<TColor> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(bitmap.Pixel(x, y));
    }
    return pixels;
}

TEST(Bitmap, DecodesAnEncoded16ColourPictureExactly)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    const std::vector<uint8_t> bytes = Picture();
    bitmap.LoadFromBytes(bytes);
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), PictureWidth);
    EXPECT_EQ(bitmap.Height(), PictureHeight);
    std::vector<TColor> expected;
    for (uint8_t index : Indexes)
        expected.push_back(Palette16[index]);
    EXPECT_EQ(PixelsOf(bitmap), expected);
    // The bytes come back exactly as loaded, which the tests of failed loads and of glyph data
    // rely on when they compare pictures.
    EXPECT_EQ(bitmap.Bytes(), bytes);
    // The standard layout: 118 bytes of headers and palette, rows of 4 bytes.
    EXPECT_EQ(bytes.size(), 118u + 4 * PictureHeight);
    // Each point lies just past one edge, and the last is at the ends of the int range. All give
    // -1, which no colour of the palette equals, since black is 0.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {PictureWidth, 0}, {0, PictureHeight}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(bitmap.Pixel(x, y), -1) << x << "," << y;
    }
}

// The expected colours hold blue in the high byte and red in the low one. In the mono case,
// palette bytes 30 20 10 (hex) give 0x302010. Its first stored row, A0, has the bits 101 and is
// the bottom one, so its colours come last in the list; 40, bits 010, is the top row.
struct TDepthCase {
    const char* Name;
    std::vector<uint8_t> Bytes;
    std::vector<TColor> Expected;
};

class BitmapDepthTest : public testing::TestWithParam<TDepthCase> {};

TEST_P(BitmapDepthTest, DecodesOtherDepths)
{
    TBitmap bitmap;
    bitmap.LoadFromBytes(GetParam().Bytes);
    EXPECT_EQ(PixelsOf(bitmap), GetParam().Expected);
}

// Palette entries and 24-bit pixels are stored blue, green, red.
INSTANTIATE_TEST_SUITE_P(
    Depths, BitmapDepthTest,
    testing::Values(
        TDepthCase{
            "mono",
            Handmade(3, 2, 1, {0, 0, 0, 0, 0x30, 0x20, 0x10, 0}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}),
            {0x000000, 0x302010, 0x000000, 0x302010, 0x000000, 0x302010}},
        TDepthCase{"palette_256_top_down",
                   Handmade(2, -2, 8, {1, 2, 3, 0, 4, 5, 6, 0}, {1, 0, 0, 0, 0, 1, 0, 0}),
                   {0x040506, 0x010203, 0x010203, 0x040506}},
        TDepthCase{
            "true_colour", Handmade(1, 2, 24, {}, {1, 2, 3, 0, 4, 5, 6, 0}), {0x040506, 0x010203}},
        TDepthCase{"true_colour_spare_byte",
                   Handmade(2, 1, 32, {}, {1, 2, 3, 9, 4, 5, 6, 9}),
                   {0x010203, 0x040506}}),
    [](const testing::TestParamInfo<TDepthCase>& p) { return std::string(p.param.Name); });

// Spoil changes a good picture in place, so that each case differs from valid input in just the
// one respect its name tells.
struct TMalformedCase {
    const char* Name;
    std::function<void(std::vector<uint8_t>&)> Spoil;
};

// Low byte first, like Put32; used for the planes and the bit depth, which are two bytes wide.
void Set16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// The offset and value are captured by copy because the returned function runs long after this
// call has ended.
std::function<void(std::vector<uint8_t>&)> Field32(size_t at, uint32_t value)
{
    return [=](std::vector<uint8_t>& b) { Put32(b, at, value); };
}

std::function<void(std::vector<uint8_t>&)> Field16(size_t at, uint16_t value)
{
    return [=](std::vector<uint8_t>& b) { Set16(b, at, value); };
}

class BitmapMalformedTest : public testing::TestWithParam<TMalformedCase> {};

// A failed load must leave the bitmap as it was: same bytes, same size and no change event. A
// decoder that stored anything before it had checked everything would fail here.
TEST_P(BitmapMalformedTest, IsRejectedAndKeepsThePicture)
{
    TBitmap bitmap;
    bitmap.LoadFromBytes(Picture());
    int changes = 0;
    // Attached after the good load, so that only the load of the spoilt bytes could raise the
    // count.
    bitmap.OnChange = [&] { ++changes; };
    std::vector<uint8_t> bytes = Picture();
    GetParam().Spoil(bytes);
    try {
        bitmap.LoadFromBytes(bytes);
        // Reached only if the load did not raise. The failure is recorded and the checks below
        // still run.
        ADD_FAILURE() << "accepted";
    } catch (const Rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
    EXPECT_EQ(bitmap.Bytes(), Picture());
    EXPECT_EQ(bitmap.Width(), PictureWidth);
    EXPECT_EQ(changes, 0);
}

// The offsets are those of Handmade: 10 pixel start, 14 info header size, 18 width, 22 height, 26
// planes, 28 bits, 30 compression, 46 colours used. The good picture has 134 bytes with its pixels
// at 118, so a length of 100 ends inside the palette, and 4096 rows of 4 bytes run far past the
// end. The height 0x80000000 is the lowest 32-bit number, whose positive counterpart does not fit
// in the same type. With 2 colours used, the indexes from 2 to 15 have no palette entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapMalformedTest,
    testing::Values(TMalformedCase{"no_magic", [](std::vector<uint8_t>& b) { b[1] = 'A'; }},
                    TMalformedCase{"headers_cut", [](std::vector<uint8_t>& b) { b.resize(53); }},
                    TMalformedCase{"last_row_cut", [](std::vector<uint8_t>& b) { b.pop_back(); }},
                    TMalformedCase{"palette_cut", [](std::vector<uint8_t>& b) { b.resize(100); }},
                    TMalformedCase{"info_header_short", Field32(14, 12)},
                    TMalformedCase{"info_header_past_end", Field32(14, 0xFFFFFFF0)},
                    TMalformedCase{"width_zero", Field32(18, 0)},
                    TMalformedCase{"width_negative", Field32(18, 0xFFFFFFFF)},
                    TMalformedCase{"width_too_large", Field32(18, 4097)},
                    TMalformedCase{"height_zero", Field32(22, 0)},
                    TMalformedCase{"height_too_large", Field32(22, 4097)},
                    TMalformedCase{"height_too_small", Field32(22, static_cast<uint32_t>(-4097))},
                    TMalformedCase{"height_lowest", Field32(22, 0x80000000)},
                    TMalformedCase{"rows_past_end", Field32(22, 4096)},
                    TMalformedCase{"planes", Field16(26, 2)},
                    TMalformedCase{"two_bits", Field16(28, 2)},
                    TMalformedCase{"sixteen_bits", Field16(28, 16)},
                    TMalformedCase{"compressed", Field32(30, 2)},
                    TMalformedCase{"more_colours_than_bits", Field32(46, 17)},
                    TMalformedCase{"index_past_colours_used", Field32(46, 2)},
                    TMalformedCase{"pixels_inside_palette", Field32(10, 100)},
                    TMalformedCase{"pixels_past_end", Field32(10, 0xFFFFFFFF)}),
    [](const testing::TestParamInfo<TMalformedCase>& p) { return std::string(p.param.Name); });

TEST(Bitmap, EveryCutOfTheBytesIsRejected)
{
    const std::vector<uint8_t> bytes = Picture();
    // Starts at 1 because no bytes at all are not an error but an empty picture. The full length
    // is left out, being the valid one.
    for (size_t size = 1; size < bytes.size(); ++size) {
        // A new bitmap for each cut, so that Empty shows that the failed load left nothing behind.
        TBitmap bitmap;
        EXPECT_THROW(bitmap.LoadFromBytes(
                         {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)}),
                     Rtl::Exception)
            << size;
        EXPECT_TRUE(bitmap.Empty());
    }
}

TEST(Bitmap, NoBytesMakeAnEmptyPicture)
{
    TBitmap bitmap;
    bitmap.LoadFromBytes(Picture());
    // Loading nothing clears a picture that was there, and does so without raising.
    bitmap.LoadFromBytes({});
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_TRUE(bitmap.Bytes().empty());
}

TEST(Bitmap, EncodeRejectsDataThatDoesNotFit)
{
    const std::vector<uint8_t> four = {0, 1, 2, 3};
    std::vector<TColor> palette15 = Palette16;
    palette15.pop_back();
    // In turn: 15 colours in place of 16, four indexes for a picture of 2 by 3, which needs six, a
    // size of zero, and index 16, one past the last palette entry.
    EXPECT_THROW(TBitmap::Encode4Bit(2, 2, palette15, four), Rtl::Exception);
    EXPECT_THROW(TBitmap::Encode4Bit(2, 3, Palette16, four), Rtl::Exception);
    EXPECT_THROW(TBitmap::Encode4Bit(0, 0, Palette16, {}), Rtl::Exception);
    EXPECT_THROW(TBitmap::Encode4Bit(2, 2, Palette16, {0, 1, 16, 3}), Rtl::Exception);
}

// A glyph of 8 by 6: a red square of 4 by 2 in its middle on an olive field,
// which the bottom-left pixel makes transparent.
constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 6;

// The square covers columns 2 to 5 and rows 2 and 3, the same limits that the drawing test uses to
// tell red from transparent.
std::vector<uint8_t> Glyph()
{
    std::vector<uint8_t> indexes(GlyphWidth * GlyphHeight, 3);  // olive
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < 6; ++x)
            indexes[static_cast<size_t>(y * GlyphWidth + x)] = 9;  // red
    }
    return TBitmap::Encode4Bit(GlyphWidth, GlyphHeight, Palette16, indexes);
}

// The button is 40 by 24, so a centred glyph of 8 by 6 starts at (16, 9). The expected positions
// below are worked out from these sizes and change with them.
class SpeedButtonTest : public testing::Test {
protected:
    SpeedButtonTest()
    {
        form.SetBounds(0, 0, 200, 100);
        button->SetParent(&form);
        button->SetBounds(10, 10, 40, 24);
        button->SetGlyphData(Glyph());
        button->OnClick = clicks.Notify();
    }

    // Waits until the window is exposed, since grabs and mouse input need a window that is really
    // up. The ASSERT ends only this method, not the test that called it.
    void Show()
    {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(form)));
    }

    // The form comes first because the button's initialiser takes it as owner, and members are
    // built in the order of their declaration.
    TForm form{nullptr};
    TSpeedButton* button = new TSpeedButton(&form);
    EventCounter clicks;
};

// A margin of 0 or more is the distance of the glyph from the left edge; -1 centres it, which
// gives (40 - 8) / 2 = 16.
struct TMarginCase {
    int Margin;
    int GlyphLeft;
};

class SpeedButtonGlyphTest : public SpeedButtonTest,
                             public testing::WithParamInterface<TMarginCase> {};

TEST_P(SpeedButtonGlyphTest, DrawsTheGlyphButItsTransparentColour)
{
    button->SetMargin(GetParam().Margin);
    Show();
    const QImage image = WidgetOf(*button)->grab().toImage();
    const int left = GetParam().GlyphLeft;
    // The margin moves the glyph only sideways; its height in the button stays centred, at (24 -
    // 6) / 2 = 9.
    const int top = (24 - GlyphHeight) / 2;
    const TColor face = GetSysColor(COLOR_BTNFACE);
    for (int y = 0; y < GlyphHeight; ++y) {
        for (int x = 0; x < GlyphWidth; ++x) {
            const bool square = x >= 2 && x < 6 && y >= 2 && y < 4;
            // Where the glyph is olive, the button's face must show through, so olive itself must
            // not appear in the grabbed image.
            EXPECT_EQ(Detail::FromQColor(QColor(image.pixel(left + x, top + y))),
                      square ? clRed : face)
                << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Margins, SpeedButtonGlyphTest,
                         testing::Values(TMarginCase{4, 4},
                                         TMarginCase{-1, (40 - GlyphWidth) / 2}));

TEST_F(SpeedButtonTest, AGlyphGivenWhileShownShowsAtTheNextPaint)
{
    Show();
    // All blue but the bottom-left pixel, which stays the transparent olive.
    std::vector<uint8_t> indexes(GlyphWidth * GlyphHeight, 12);
    // Index 5 * 8 = 40 is the first pixel of the bottom row, the one that picks the transparent
    // colour. Left blue, it would make the whole glyph transparent.
    indexes[static_cast<size_t>((GlyphHeight - 1) * GlyphWidth)] = 3;
    button->SetGlyphData(TBitmap::Encode4Bit(GlyphWidth, GlyphHeight, Palette16, indexes));
    const QImage image = WidgetOf(*button)->grab().toImage();
    const QPoint corner((40 - GlyphWidth) / 2, (24 - GlyphHeight) / 2);
    // The fixture's glyph is transparent at its top left corner, so blue there can only come from
    // the new one.
    EXPECT_EQ(Detail::FromQColor(QColor(image.pixel(corner))), clBlue);
    EXPECT_EQ(Detail::FromQColor(QColor(image.pixel(corner + QPoint(0, GlyphHeight - 1)))),
              GetSysColor(COLOR_BTNFACE));
}

// One character a pixel of a glyph image: '.' transparent, 'r' red, 'b'
// blue, '?' anything else.
std::vector<std::string> GlyphPicture(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Alpha is looked at first, so a fully transparent pixel is a dot whatever colour it
            // holds. The other comparisons include full alpha, so a half-transparent red counts as
            // '?'.
            row += qAlpha(p) == 0         ? '.'
                   : p == qRgb(255, 0, 0) ? 'r'
                   : p == qRgb(0, 0, 255) ? 'b'
                                          : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Red (9) and blue (12) on olive (3), which the bottom-left pixel makes
// transparent; rows from the top.
std::vector<uint8_t> GlyphOf(const std::vector<std::string>& rows)
{
    // The first row gives the width, so there must be at least one row and all must be equally
    // long. The bottom-left character has to be a dot, or another colour would become transparent.
    std::vector<uint8_t> indexes;
    for (const std::string& row : rows)
        for (char c : row)
            indexes.push_back(c == 'r' ? 9 : c == 'b' ? 12 : 3);
    return TBitmap::Encode4Bit(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                               Palette16, indexes);
}

// Scale is the pixel ratio the image must carry, a power of two not above Ratio: 1.5 gives 1, 3
// gives 2 and 4 gives 4.
struct TDoublingCase {
    const char* Name;
    double Ratio;
    std::vector<std::string> Glyph;
    std::vector<std::string> Expected;
    int Scale;
};

class GlyphDoublingTest : public testing::TestWithParam<TDoublingCase> {};

// On a high-density screen a corner where two like neighbours meet takes
// their colour, so a diagonal steps by the device pixel; straight edges
// and flat areas stay as they were.
TEST_P(GlyphDoublingTest, DoublesByScale2xForEachDoublingOfTheRatio)
{
    const TDoublingCase& c = GetParam();
    TBitmap glyph;
    glyph.LoadFromBytes(GlyphOf(c.Glyph));
    // Each doubling turns a pixel into four. In the "corner" case the right and lower neighbours
    // of the red pixel are both transparent, so its lower right quarter turns transparent and the
    // others stay red. The lone blue pixel of "square" keeps all four, as its neighbours are alike
    // on every side. A ratio of 4 applies the step twice.
    const QImage image = Detail::GlyphImage(glyph, c.Ratio);
    EXPECT_EQ(GlyphPicture(image), c.Expected);
    EXPECT_EQ(image.devicePixelRatio(), c.Scale);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, GlyphDoublingTest,
    testing::Values(
        TDoublingCase{"normal", 1, {"r.", ".."}, {"r.", ".."}, 1},
        TDoublingCase{"corner", 2, {"r.", ".."}, {"rr..", "r...", "....", "...."}, 2},
        TDoublingCase{"square",
                      2,
                      {"...", ".b.", "..."},
                      {"......", "......", "..bb..", "..bb..", "......", "......"},
                      2},
        TDoublingCase{
            "straight edge", 2, {".rb", ".rb"}, {"..rrbb", "..rrbb", "..rrbb", "..rrbb"}, 2},
        TDoublingCase{"diagonal",
                      2,
                      {"rb.", "b..", "..."},
                      {"rrbb..", "rbb...", "bbb...", "b.....", "......", "......"},
                      2},
        TDoublingCase{"one and a half", 1.5, {"r.", ".."}, {"r.", ".."}, 1},
        TDoublingCase{"three", 3, {"r.", ".."}, {"rr..", "r...", "....", "...."}, 2},
        TDoublingCase{"four",
                      4,
                      {"r.", ".."},
                      {"rrrr....", "rrr.....", "rrr.....", "r.......", "........", "........",
                       "........", "........"},
                      4}),
    [](const testing::TestParamInfo<TDoublingCase>& param) {
        std::string name = param.param.Name;
        // Google Test takes only letters, digits and underscores in the names of parameterised
        // tests.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(GlyphDoubling, AnEmptyGlyphGivesNoImage)
{
    // An empty glyph gives a null image and does not raise, so a button without a glyph needs no
    // case of its own here.
    EXPECT_TRUE(Detail::GlyphImage(TBitmap(), 2).isNull());
}

// Release is a point in the button's own coordinates: (30, 20) lies within its 40 by 24, and (60,
// 20) is past its right edge. The press is inside in each case.
struct TClickCase {
    const char* Name;
    Qt::MouseButton Button;
    QPoint Release;
    bool Enabled;
    int Clicks;
};

class SpeedButtonClickTest : public SpeedButtonTest,
                             public testing::WithParamInterface<TClickCase> {};

TEST_P(SpeedButtonClickTest, ClicksOnPressAndReleaseInside)
{
    const TClickCase c = GetParam();
    // A second control that can hold the focus, to show that pressing the speed button does not
    // take it away.
    TButton other(&form);
    other.SetParent(&form);
    other.SetBounds(100, 10, 75, 25);
    button->SetEnabled(c.Enabled);
    Show();
    // Focus is settled only in an active window, so the wait has to come before SetFocus for the
    // last check to mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
    other.SetFocus();
    QTest::mousePress(WidgetOf(*button), c.Button, {}, QPoint(5, 5));
    QTest::mouseRelease(WidgetOf(*button), c.Button, {}, c.Release);
    EXPECT_EQ(clicks.Count, c.Clicks);
    // The button leaves the focus where it was.
    EXPECT_TRUE(other.Focused());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SpeedButtonClickTest,
    testing::Values(TClickCase{"inside", Qt::LeftButton, QPoint(30, 20), true, 1},
                    TClickCase{"released_outside", Qt::LeftButton, QPoint(60, 20), true, 0},
                    TClickCase{"right_button", Qt::RightButton, QPoint(30, 20), true, 0},
                    TClickCase{"disabled", Qt::LeftButton, QPoint(30, 20), false, 0}),
    [](const testing::TestParamInfo<TClickCase>& p) { return std::string(p.param.Name); });

class SpeedButtonHintTest : public SpeedButtonTest, public testing::WithParamInterface<bool> {};

TEST_P(SpeedButtonHintTest, ShowsItsHintWhenShowHintIsSet)
{
    button->SetHint("Pick a colour");
    button->SetShowHint(GetParam());
    Show();
    QWidget* widget = WidgetOf(*button);
    // The event is sent directly in place of hovering, so the test does not wait for the tool tip
    // delay.
    QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    EXPECT_EQ(QToolTip::isVisible(), GetParam());
    if (GetParam()) {
        EXPECT_EQ(QToolTip::text(), "Pick a colour");
    }
    // The tool tip belongs to the whole application and not to the fixture, so it is not left open
    // for the tests that follow.
    QToolTip::hideText();
}

INSTANTIATE_TEST_SUITE_P(ShowHint, SpeedButtonHintTest, testing::Bool());

TEST_F(SpeedButtonTest, BadGlyphRaisesAndKeepsTheGlyph)
{
    std::vector<uint8_t> bad = Glyph();
    // 60 bytes hold both headers but only the start of the palette.
    bad.resize(60);
    EXPECT_THROW(button->SetGlyphData(bad), Rtl::Exception);
    EXPECT_EQ(button->GlyphData(), Glyph());
    EXPECT_EQ(button->Glyph().Width(), GlyphWidth);
}

// A form read from a description, for the published properties.
class TGlyphForm : public PlatformTest::TFormClass<TGlyphForm, "TGlyphForm"> {
public:
    // Reading happens in the constructor, so an error in the text comes out of the declaration of
    // the form.
    explicit TGlyphForm(std::string_view text) : TFormClass(nullptr) { ReadDescription(text); }
};

// Two digits a byte, high half first: the leading "BM" becomes 424D. There are no line breaks,
// which keeps a glyph on one line of the description.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// The glyph stands on the fourth line of this text, and the test of a bad glyph expects that
// number. Adding a line above it means changing that test too.
std::string GlyphDescription(const std::vector<uint8_t>& glyph)
{
    return "object frm: TGlyphForm\n"
           "  object btnPick: TSpeedButton\n"
           "    Left = 8\n"
           "    Glyph = {" +
           Hex(glyph) +
           "}\n"
           "    Margin = 2\n"
           "    Flat = True\n"
           "  end\n"
           "end\n";
}

// Raises when the component is absent or of another class, so the tests can use the result without
// checking it.
TSpeedButton& PickButton(const TForm& form)
{
    auto* button = dynamic_cast<TSpeedButton*>(form.FindComponent("btnPick"));
    if (!button)
        throw Rtl::Exception("no btnPick");
    return *button;
}

TEST(SpeedButtonDescription, ReadsAndWritesTheGlyph)
{
    // The reader creates components by class name, so the class has to be registered before the
    // form is read. Each description test does this itself and can therefore run alone.
    RegisterClass(TSpeedButton::StaticClass());
    const TGlyphForm form(GlyphDescription(Glyph()));
    const TSpeedButton& button = PickButton(form);
    EXPECT_EQ(button.Glyph().Width(), GlyphWidth);
    EXPECT_EQ(button.Glyph().Pixel(0, GlyphHeight - 1), clOlive);
    EXPECT_EQ(button.Margin(), 2);
    EXPECT_TRUE(button.Flat());
    // The component's name does not turn into a caption when the description gives none.
    EXPECT_EQ(button.Caption(), "");

    // Writes the form out and reads the text into a second form, so the checks on the copy cover
    // the writer as well as the reader.
    const TGlyphForm copy(TWriter::WriteComponent(form));
    const TSpeedButton& again = PickButton(copy);
    EXPECT_EQ(again.GlyphData(), Glyph());
    EXPECT_EQ(again.Margin(), 2);
    EXPECT_TRUE(again.Flat());
    EXPECT_EQ(again.Left(), 8);
}

TEST(SpeedButtonDescription, BadGlyphNamesItsLine)
{
    RegisterClass(TSpeedButton::StaticClass());
    std::vector<uint8_t> bad = Glyph();
    // Spoils the signature only; the hex text itself stays well formed, so the error has to come
    // from the bitmap and not from the parsing.
    bad[0] = 'X';
    try {
        TGlyphForm form(GlyphDescription(bad));
        ADD_FAILURE() << "accepted";
    } catch (const EDescriptionError& e) {
        // The reader has to pass on the bitmap's own message and add the line of the property that
        // caused it.
        EXPECT_EQ(e.Line(), 4);
        EXPECT_NE(std::string(e.what()).find("Bitmap image is not valid"), std::string::npos)
            << e.what();
    }
}

TEST(SpeedButtonDescription, WritesAnEmptyGlyphThatReadsBack)
{
    RegisterClass(TSpeedButton::StaticClass());
    // Neither Glyph nor Margin is given, so the copy must end up with the defaults: an empty
    // picture and -1, the centred glyph.
    const TGlyphForm form("object frm: TGlyphForm\n  object btnPick: TSpeedButton\n  end\nend\n");
    const TGlyphForm copy(TWriter::WriteComponent(form));
    EXPECT_TRUE(PickButton(copy).Glyph().Empty());
    EXPECT_EQ(PickButton(copy).Margin(), -1);
}

}  // namespace
