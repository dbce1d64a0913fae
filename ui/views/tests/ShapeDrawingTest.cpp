/*
 * Tests of the shape drawing functions, mostly by reading pixels back from a small white image,
 * and for arcs and icons also by the calls a recorder received. Rectangles are written top, left,
 * bottom, right, with the bottom and right edges outside the shape. InkedColumns reduces an image
 * row to the columns that were touched, so a shape's extent can be compared as a list. Several
 * tests also check what a function leaves behind: pen position, mix mode and colours.
 */
#include "ui/views/ShapeDrawing.h"
#include "port/gui/SystemColors.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// The columns of one row that are not white.
std::vector<int32_t> InkedColumns(const ImageEnv& canvas, int32_t y)
{
    std::vector<int32_t> columns;
    for (int32_t x = 0; x < canvas.image.Width(); ++x)
        if (canvas.At(x, y) != kWhite)
            columns.push_back(x);
    return columns;
}

} // namespace

TEST(ShapeDrawing, FrameRectDrawsTheOutermostPixels)
{
    ImageEnv canvas(40, 40);
    // Rows 10 to 19 and columns 10 to 29 are covered. Row 15 crosses only the two sides, while
    // rows 10 and 19 are full edges of 20 pixels; rows 9 and 20 lie just outside.
    FrameRect(canvas.env, {10, 10, 20, 30});
    EXPECT_EQ(InkedColumns(canvas, 15), (std::vector<int32_t>{10, 29}));
    EXPECT_EQ(InkedColumns(canvas, 10).size(), 20u);
    EXPECT_EQ(InkedColumns(canvas, 19).size(), 20u);
    EXPECT_TRUE(InkedColumns(canvas, 20).empty());
    EXPECT_TRUE(InkedColumns(canvas, 9).empty());
    int32_t x = 0, y = 0;
    // The pen must end at the frame's top-left corner.
    canvas.device.GetPenPosition(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
}

namespace {

// A context of the same image kind that is not an image's own: its frames go line by line.
class PlainLinesContext : public port::gui::PainterContext {
public:
    using PainterContext::PainterContext;
};

} // namespace

TEST(ShapeDrawing, FramesInAnImageMatchFramesDrawnLineByLine)
{
    // Ordinary, one pixel wide or high, empty, reversed and cut by the image's edge or a clip,
    // with an origin moved; each drawn in a colour of its own over the one before.
    const Rect rects[] = {{10, 10, 20, 30}, {3, 4, 4, 12},  {5, 25, 17, 26},  {8, 8, 8, 14},  {9, 9, 15, 9},
                          {12, 20, 6, 10},  {-5, -3, 7, 9}, {30, 30, 45, 47}, {0, 0, 40, 40}, {2, 2, 3, 3}};
    for (const bool clipped : {false, true}) {
        // The same frames are drawn into two images of equal size, one through the image's usual
        // context and one through the subclass, and then compared pixel by pixel.
        ImageEnv fast(40, 40);
        port::gui::OffscreenImage plainImage(40, 40);
        PlainLinesContext plainDevice(plainImage);
        CPGraphicEnv plain;
        InitGraphicEnv(plain, &plainDevice);
        ResetGraphicEnv(plain);
        for (CPGraphicEnv* env : {&fast.env, &plain}) {
            const port::gui::DeviceRect clip{6, 4, 33, 36};
            if (clipped)
                env->device->SetClip(&clip);
            // Set after the clip and in the same order for both contexts, so any effect of the
            // order is the same on both sides.
            env->device->SetOrigin(1, 2);
            uint16_t shade = 0;
            for (const Rect& rect : rects) {
                SetForeColor(*env, shade, uint16_t(65535 - shade), 30000);
                // Ten rectangles take the shades 0 to 54000, so the value never wraps and no two
                // frames share a colour. Where frames overlap, the pixel tells which one was drawn
                // last.
                shade = uint16_t(shade + 6000);
                FrameRect(*env, rect);
            }
        }
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x)
                ASSERT_EQ(fast.At(x, y), plainImage.Pixel(x, y))
                    << x << "," << y << (clipped ? " clipped" : "");
        // Equal pixels are not enough: code that draws onwards from the pen would differ if one
        // way of framing left it elsewhere.
        int32_t x = 0, y = 0, plainX = 0, plainY = 0;
        fast.device.GetPenPosition(x, y);
        plainDevice.GetPenPosition(plainX, plainY);
        EXPECT_EQ(x, plainX);
        EXPECT_EQ(y, plainY);
    }
}

TEST(ShapeDrawing, PaintRectOfAnEmptyRectangleDrawsNothing)
{
    ImageEnv canvas(20, 20);
    // The first rectangle has no width, the second no height.
    PaintRect(canvas.env, {5, 5, 15, 5});
    PaintRect(canvas.env, {5, 5, 5, 15});
    for (int32_t y = 0; y < 20; ++y)
        EXPECT_TRUE(InkedColumns(canvas, y).empty());
    // Shows that the blank image above is not due to painting failing altogether: rows 5 and 6,
    // columns 5 to 7 are filled.
    PaintRect(canvas.env, {5, 5, 7, 8});
    EXPECT_EQ(InkedColumns(canvas, 6), (std::vector<int32_t>{5, 6, 7}));
}

TEST(ShapeDrawing, DownTriangleRowsShrinkByTwo)
{
    // Each row loses a pixel at both ends, so an odd width closes in a single pixel and an even
    // one stops at two.
    const std::pair<int16_t, std::vector<size_t>> cases[] = {{7, {7, 5, 3, 1}}, {6, {6, 4, 2}}};
    for (const auto& [width, rows] : cases) {
        ImageEnv canvas(30, 30);
        DrawDownTriangle(canvas.env, 5, 10, width);
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::vector<int32_t> row = InkedColumns(canvas, int32_t(10 + i));
            ASSERT_EQ(row.size(), rows[i]) << "width " << width << " row " << i;
            // With x given as 5 the first row starts at column 6, and each further row starts one
            // column to the right: row 2 of the width 7 case covers columns 8 to 10.
            EXPECT_EQ(row.front(), int32_t(6 + i));
        }
        EXPECT_TRUE(InkedColumns(canvas, int32_t(10 + rows.size())).empty());
    }
}

TEST(ShapeDrawing, SelectionMergesTheHighlightWithNotScreen)
{
    ImageEnv canvas(20, 20);
    PaintRect(canvas.env, {0, 0, 2, 20}); // black text stand-in on rows 0 and 1
    DrawSelectionFrame(canvas.env, {0, 0, 10, 10});
    // The highlight is combined bit by bit with the inverse of what is there. White inverts to 0
    // and leaves the plain highlight; black inverts to all ones and gives white, so selected black
    // text stays readable.
    EXPECT_EQ(canvas.At(5, 5), port::gui::GetSystemColor(port::gui::kColorHighlight));
    EXPECT_EQ(canvas.At(5, 1), kWhite);
    EXPECT_EQ(canvas.At(15, 5), kWhite);
    // The merge mode must not leak into whatever is drawn next.
    EXPECT_EQ(canvas.device.GetMix(), port::gui::MixMode::kCopy);

    // One pixel wide: its left column only; zero wide: nothing.
    ImageEnv thin(20, 20);
    DrawSelectionFrame(thin.env, {2, 4, 6, 5});
    DrawSelectionFrame(thin.env, {2, 10, 6, 10});
    // Row 3 lies within both rectangles, so column 10 missing from the list proves that the
    // zero-wide one drew nothing. Row 6 is their excluded bottom edge.
    EXPECT_EQ(InkedColumns(thin, 3), (std::vector<int32_t>{4}));
    EXPECT_TRUE(InkedColumns(thin, 6).empty());
}

TEST(ShapeDrawing, DragLineTwiceRestoresTheImage)
{
    ImageEnv canvas(40, 40);
    // Black above and white below, so the inversion is checked on both colours.
    PaintRect(canvas.env, {0, 0, 10, 40});
    port::gui::OffscreenImage before(40, 40);
    port::gui::PainterContext copy(before);
    // A copy taken before any line is drawn, to compare with once the line has been taken away.
    copy.CopyImage(canvas.image, 0, 0, 40, 40, 0, 0);

    DrawDragVLine(canvas.env, 0, 15, 0, 40);
    EXPECT_FALSE(canvas.image.SameAs(before));
    EXPECT_EQ(canvas.At(15, 1), kWhite);  // inverted black
    EXPECT_EQ(canvas.At(15, 21), kBlack); // inverted white
    EXPECT_EQ(canvas.At(15, 20), kWhite); // the other half of the pattern
    // The line already stands at column 15, and moving it there again must leave it standing. Were
    // it erased here, the next call, which takes it away, would draw it again and the images would
    // differ.
    DrawDragVLine(canvas.env, 15, 15, 0, 40);
    DrawDragVLine(canvas.env, 15, 0, 0, 40);
    EXPECT_TRUE(canvas.image.SameAs(before));

    // The line follows a scrolled origin.
    canvas.device.SetOrigin(-10, 0);
    DrawDragVLine(canvas.env, 0, 15, 0, 40);
    // Logical column 15 with an origin of -10 lands on image column 5. Row 21 is used because the
    // pattern leaves row 20 untouched.
    EXPECT_EQ(canvas.At(5, 21), kBlack);
}

TEST(ShapeDrawing, BevelsAndRowBackgroundsLeaveTheirColours)
{
    ImageEnv canvas(40, 40);
    for (bool colour : {false, true})
        for (bool pressed : {false, true}) {
            // Red is set before each call so that a bevel which failed to reset the foreground to
            // black would be noticed.
            SetForeColor(canvas.env, 65535, 0, 0);
            DrawBevel(canvas.env, {0, 0, 20, 30}, colour, pressed);
            EXPECT_EQ(canvas.env.foreColor.ToRgb(), kBlack);
            EXPECT_EQ(canvas.env.backColor.ToRgb(), kWhite);
            EXPECT_EQ(canvas.At(0, 0), kBlack);
        }
    DrawBevelBox(canvas.env, {0, 0, 20, 30}, true);
    EXPECT_EQ(canvas.env.backColor.ToRgb(), kWhite);
    EXPECT_EQ(canvas.At(5, 5), port::gui::GetSystemColor(port::gui::kColorButtonFace));

    // Selection wins over shading; shading colours row 3 but not row 2; with shading off, row 3
    // stays white.
    const std::tuple<bool, bool, int16_t, uint32_t> rows[] = {{true, true, 2, 0x3875D7},
                                                              {false, true, 3, 0xEDF3FE},
                                                              {false, true, 2, kWhite},
                                                              {true, false, 3, kWhite}};
    for (auto [selected, shaded, row, rgb] : rows) {
        FillRowBackground(canvas.env, {0, 0, 10, 10}, 0, selected, shaded, row);
        EXPECT_EQ(canvas.env.backColor.ToRgb(), rgb);
        EXPECT_EQ(canvas.At(5, 5), rgb);
    }
}

TEST(ShapeDrawing, ArcsAndIconsGoWhereTheyShould)
{
    RecordedEnv recorded;
    // The radius is half the rectangle's width, 40 / 2, not half its height.
    PaintArc(recorded.env, {0, 0, 20, 40}, 0, 90);
    DrawToggleIcon(recorded.env, {0, 0, 18, 100}, true, true);
    const auto pies = recorded.device.CallsNamed("FillPie");
    ASSERT_EQ(pies.size(), 1u);
    // Centre (20, 10), radius 20, from 12 o'clock clockwise to 3 o'clock.
    EXPECT_EQ(pies[0].args, (std::vector<int32_t>{20, 10, 20, 0, 90}));
    const auto icons = recorded.device.CallsNamed("DrawIcon");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].args, (std::vector<int32_t>{kIconToggleOn, 2, 6, 16}));

    ImageEnv canvas(40, 40);
    // The same quarter turn in pixels: the centre is (20, 20), so (25, 10) is inside the pie, (15,
    // 10) is left of it and (25, 30) below it.
    PaintArc(canvas.env, {0, 0, 40, 40}, 0, 90);
    EXPECT_EQ(canvas.At(25, 10), kBlack); // upper right quarter
    EXPECT_EQ(canvas.At(15, 10), kWhite);
    EXPECT_EQ(canvas.At(25, 30), kWhite);
}

TEST(ShapeDrawing, ClipFollowsTheOrigin)
{
    ImageEnv canvas(40, 40);
    canvas.device.SetOrigin(-10, 0);
    // The clip is given in logical columns 20 to 24; the origin of -10 moves them to image columns
    // 10 to 14. The painted rectangle is wider on both sides, so only the clip limits the ink.
    ClipToRect(canvas.env, {0, 20, 40, 25});
    PaintRect(canvas.env, {0, 0, 40, 40});
    EXPECT_EQ(InkedColumns(canvas, 5), (std::vector<int32_t>{10, 11, 12, 13, 14}));
}
