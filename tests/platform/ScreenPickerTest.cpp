// The screen picker where no screen can be read (the offscreen platform),
// and glyphs drawn with canvas calls.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/Bitmap.h"
#include "platform/DrawnGlyph.h"
#include "platform/Form.h"
#include "platform/ScreenPicker.h"
#include "rtl/Exception.h"

namespace {

using namespace Platform;

TEST(ScreenPicker, OffscreenPickingIsNotPossibleAndTheReasonNamesThePlatform)
{
    TForm form(nullptr);
    form.Show();
    // Freed by the form, its owner.
    auto* picker = new TScreenPicker(&form);
    EXPECT_EQ(picker->Owner(), &form);
    EXPECT_FALSE(picker->Available());
    EXPECT_NE(picker->Unavailable().find("offscreen"), std::string::npos) << picker->Unavailable();
    PlatformTest::EventCounter cancels;
    int picks = 0;
    picker->OnCancel = cancels.Notify();
    // One counter serves both events, as neither may fire.
    picker->OnPick = [&](TObject*, TColor) { ++picks; };
    picker->OnPreview = [&](TObject*, TColor) { ++picks; };
    // Start must return without an exception and without entering the picking state.
    picker->Start();
    EXPECT_FALSE(picker->Picking());
    // Nothing to end.
    picker->Cancel();
    EXPECT_EQ(cancels.Count, 0);
    EXPECT_EQ(picks, 0);
}

TEST(DrawnGlyph, TheDrawingIsKeptPixelForPixelOnTheTransparentColour)
{
    TBitmap glyph;
    glyph.LoadFromBytes(DrawGlyph(8, 6, clOlive, [](TCanvas& canvas) {
        canvas.Brush().SetColor(clRed);
        // Right and bottom are exclusive: this fills columns and rows 1 and 2.
        canvas.FillRect(Rect(1, 1, 3, 3));
        canvas.Pen().SetColor(clBlue);
        canvas.MoveTo(0, 5);
        // The end point is not drawn: the line runs from (0, 5) to (4, 1), so row 0 stays empty.
        canvas.LineTo(5, 0);
    }));
    ASSERT_EQ(glyph.Width(), 8);
    ASSERT_EQ(glyph.Height(), 6);
    std::vector<std::string> rows;
    for (int y = 0; y < 6; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x) {
            const TColor c = glyph.Pixel(x, y);
            // A '?' marks a colour that was not drawn, such as a blend at a smoothed edge, and
            // makes the comparison below fail.
            row += c == clOlive ? '.' : c == clRed ? 'r' : c == clBlue ? 'b' : '?';
        }
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "........",
                        ".rr.b...",
                        ".rrb....",
                        "..b.....",
                        ".b......",
                        "b.......",
                    }));
}

TEST(DrawnGlyph, WithoutADrawingTheGlyphIsAllTransparent)
{
    TBitmap glyph;
    glyph.LoadFromBytes(DrawGlyph(3, 2, clFuchsia, nullptr));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(glyph.Pixel(x, y), clFuchsia) << x << ", " << y;
    }
}

TEST(DrawnGlyph, ASizeOutsideOneTo64OrMoreThan16ColoursRaiseAnError)
{
    // Zero, negative and one past the limit, for either side; the last pair would overflow if the
    // sides were multiplied before being checked.
    for (const auto& [width, height] :
         {std::pair{0, 16}, std::pair{16, 0}, std::pair{-1, 16}, std::pair{65, 16},
          std::pair{16, 65}, std::pair{INT32_MIN, INT32_MAX}})
        EXPECT_THROW(DrawGlyph(width, height, clOlive, nullptr), Rtl::Exception)
            << width << " by " << height;
    EXPECT_NO_THROW(DrawGlyph(64, 64, clOlive, nullptr));
    // Gives a drawing of count greys, one pixel each from the left: for i = 15 the colour is
    // 0x101010. Olive is no grey, so none of them coincides with the background. The inner lambda
    // outlives this call and therefore holds count by value.
    const auto colours = [](int count) {
        return [count](TCanvas& canvas) {
            for (int i = 0; i < count; ++i) {
                canvas.Brush().SetColor(static_cast<TColor>(0x010101 * (i + 1)));
                canvas.FillRect(Rect(i, 0, i + 1, 1));
            }
        };
    };
    // With the transparent colour, 15 drawn make 16.
    EXPECT_NO_THROW(DrawGlyph(32, 1, clOlive, colours(15)));
    try {
        // 16 greys and the background make 17, one more than the limit the message has to name.
        DrawGlyph(32, 1, clOlive, colours(16));
        ADD_FAILURE() << "17 colours were taken";
    } catch (const Rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("16"), std::string::npos) << e.what();
    }
}

}  // namespace
