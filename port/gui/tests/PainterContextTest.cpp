/*
 * Checks the drawing context and the offscreen image pixel by pixel, mostly by producing the same
 * picture in two ways and demanding equal images. One side takes the route under test; the other
 * is a reference, such as a test of each pixel against the rectangle, a plain Bresenham walk, text
 * sent through the painter, or a context made anew for each step. New images start white, so
 * pixels that neither side touches compare equal. Origin, clip, font and colours are state of the
 * context, so both sides must be given the same ones before they draw.
 */
#include "port/gui/PainterContext.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/QtViewServices.h"
#include "port/gui/TextLayout.h"
#include "port/sys/LargeMemory.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstring>
#include <utility>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using port::gui::DeviceRect;
using port::gui::MixMode;
using port::gui::OffscreenImage;
using port::gui::PainterContext;

// A window-sized image takes the pixels of the one released before it: it starts as white as a
// fresh one.
TEST(OffscreenImage, AWindowSizedImageReusesReleasedPixelsAndStartsWhite)
{
    // The kept blocks belong to no object of this test, so they are emptied first. A block left by
    // earlier code would upset the counts below or be handed out in place of the one expected.
    port::TrimLargeMemory();
    const uchar* reused = nullptr;
    {
        OffscreenImage first(1024, 709);
        ASSERT_FALSE(first.IsNull());
        reused = first.Native()->constBits();
        PainterContext context(first);
        // Blackens the whole image, so that any pixel not whitened again on reuse would show up in
        // the comparison with a fresh image.
        context.SetBrush(0x000000);
        context.FillRect({0, 0, 1024, 709});
        EXPECT_EQ(first.Pixel(1023, 708), 0x000000u);
    }
    // Leaving the scope destroyed the context and then its image, whose pixel block is now the
    // only one kept.
    EXPECT_EQ(port::CountKeptLargeBlocks(), 1u);
    // Only second takes memory here; fresh stays null until its Create. The order matters: were
    // fresh created first, it could take the kept block and second would get another address.
    OffscreenImage second(1024, 709), fresh;
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(port::CountKeptLargeBlocks(), 0u);
    EXPECT_EQ(second.Native()->constBits(), reused);
    ASSERT_TRUE(fresh.Create(1024, 709));
    // QImage compares contents, so this covers all the pixels, where the check of Pixel covers one
    // corner.
    EXPECT_EQ(*second.Native(), *fresh.Native());
    EXPECT_EQ(second.Pixel(1023, 708), 0xFFFFFFu);
}

TEST(PainterContext, LinesLeaveOutTheirEndPixel)
{
    OffscreenImage image(20, 20);
    PainterContext context(image);
    // No pen is selected, so the expected black is that of the context's default pen. The line
    // sets x = 2 to 5 and leaves 6 white.
    context.MoveTo(2, 5);
    context.LineTo(6, 5);
    for (int32_t x = 0; x < 10; ++x)
        EXPECT_EQ(image.Pixel(x, 5), x >= 2 && x < 6 ? 0x000000u : 0xFFFFFFu) << x;
    // The origin is added to drawing coordinates but not to those of Pixel: the line from (0, 8)
    // to (0, 10) lands in image column 10, rows 8 and 9.
    context.SetOrigin(10, 0);
    context.MoveTo(0, 8);
    context.LineTo(0, 10);
    EXPECT_EQ(image.Pixel(10, 8), 0x000000u);
    EXPECT_EQ(image.Pixel(10, 10), 0xFFFFFFu);
}

TEST(PainterContext, MergePenNotAndTheDragBorder)
{
    OffscreenImage image(20, 20);
    PainterContext context(image);
    context.SetBrush(0x000000);
    context.FillRect({0, 0, 10, 20});
    context.SetBrush(0x0078D7);
    // The mix gives pen | ~old pixel, cut to 24 bits. Over black that is 0x0078D7 | 0xFFFFFF,
    // which is white; over white it is 0x0078D7 | 0, the pen itself. A fill takes the brush colour
    // for the pen.
    context.SetMix(MixMode::kMergePenNot);
    context.FillRect({0, 0, 20, 20});
    EXPECT_EQ(image.Pixel(5, 5), 0xFFFFFFu);  // black turns white
    EXPECT_EQ(image.Pixel(15, 5), 0x0078D7u); // white turns into the pen

    OffscreenImage before(20, 20);
    PainterContext copy(before);
    // Keeps a copy of the pixels to compare with after the inversions. The check that follows
    // makes sure that the copy is exact before anything relies on it.
    copy.CopyImage(image, 0, 0, 20, 20, 0, 0);
    EXPECT_TRUE(image.SameAs(before));
    const DeviceRect clip{0, 0, 5, 5};
    context.SetClip(&clip);
    context.InvertDragBorder({2, 2, 12, 12}, 1);
    // The call leaves the context without a clip, so a caller that still needs one must set it
    // again. The second call therefore runs unclipped, and it can restore every pixel only if the
    // first reached the same ones, beyond the 5 by 5 clip.
    EXPECT_EQ(context.GetClip(), nullptr);
    EXPECT_FALSE(image.SameAs(before));
    context.InvertDragBorder({2, 2, 12, 12}, 1);
    EXPECT_TRUE(image.SameAs(before));
}

// Rectangles filled a row at a time cover exactly the pixels inside the rectangle, the origin
// and the clip, as setting each pixel would.
TEST(PainterContext, FilledRectanglesMatchThePixelsInside)
{
    struct Case {
        DeviceRect rect;
        int32_t originX, originY;
        bool clipped;
    };
    const DeviceRect clip{3, 2, 17, 15};
    // Among these are rectangles that cover nothing: one of zero width (6 to 6), one with its
    // sides reversed (8 to 2), and one that starts at x = 18, right of a clip that ends before 17.
    // They must leave the image white.
    const Case cases[] = {
        {{0, 0, 21, 19}, 0, 0, false}, {{1, 1, 2, 2}, 0, 0, false},  {{-5, -5, 7, 30}, 0, 0, false},
        {{4, 3, 19, 9}, 0, 0, true},   {{0, 0, 33, 4}, 2, 3, false}, {{-3, 0, 12, 12}, 5, 1, true},
        {{6, 6, 6, 10}, 0, 0, false},  {{8, 9, 2, 3}, 0, 0, false},  {{18, 0, 40, 40}, 0, 0, true},
        // Whole rows, filled at once.
        {{-2, 4, 30, 9}, 0, 0, false}, {{-1, 2, 21, 25}, 0, 3, false}, {{0, 0, 21, 1}, 0, 18, false},
        {{-4, 4, 30, 9}, 4, 0, false}, {{0, 4, 21, 9}, 0, 0, true},
    };
    for (const Case& c : cases) {
        OffscreenImage image(21, 19);
        PainterContext context(image);
        context.SetOrigin(c.originX, c.originY);
        context.SetClip(c.clipped ? &clip : nullptr);
        context.SetBrush(0x12AB34);
        context.FillRect(c.rect);
        for (int32_t y = 0; y < 19; ++y)
            for (int32_t x = 0; x < 21; ++x) {
                // The rectangle is moved by the origin but the clip is not, so the origin is taken
                // off the pixel for the first test only. With origin (5, 1), the rectangle {-3, 0,
                // 12, 12} covers x 2 to 16 and y 1 to 12 of the image, and the clip cuts that to x
                // 3 to 16 and y 2 to 12.
                const int32_t lx = x - c.originX, ly = y - c.originY;
                const bool inside =
                    lx >= c.rect.left && lx < c.rect.right && ly >= c.rect.top && ly < c.rect.bottom &&
                    (!c.clipped || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom));
                ASSERT_EQ(image.Pixel(x, y), inside ? 0x12AB34u : 0xFFFFFFu)
                    << x << "," << y << " of " << c.rect.left << "," << c.rect.top << "," << c.rect.right
                    << "," << c.rect.bottom;
            }
    }
}

// Lines set the pixels of the plain Bresenham walk from the pen position, the end pixel left
// out, within the origin and the clip; upright and level ones too, in both directions.
TEST(PainterContext, LinesSetTheBresenhamPixels)
{
    struct Case {
        int32_t x0, y0, x1, y1;
        int32_t originX, originY;
        bool clipped, merge;
    };
    const DeviceRect clip{3, 2, 17, 15};
    // Right and bottom edges of the clip are exclusive, so the lines along x = 17 and y = 15 must
    // set nothing. The same goes for the line from (5, 5) to itself, which has only an end pixel,
    // and for the two unclipped lines that lie wholly left or right of the image.
    const Case cases[] = {
        {4, 1, 4, 17, 0, 0, false, false},   {4, 17, 4, 1, 0, 0, false, false},
        {1, 6, 19, 6, 0, 0, false, false},   {19, 6, 1, 6, 0, 0, false, false},
        {5, 5, 5, 5, 0, 0, false, false},    {-4, 8, 40, 8, 0, 0, true, false},
        {2, -9, 2, 40, 3, 1, true, false},   {2, 30, 2, -9, 0, 0, true, false},
        {17, 0, 17, 18, 0, 0, true, false},  {0, 15, 20, 15, 0, 0, true, false},
        {1, 1, 18, 12, 0, 0, false, false},  {18, 2, 3, 16, 1, 1, true, false},
        {6, 3, 6, 14, 0, 0, false, true},    {2, 9, 19, 9, 0, 0, true, true},
        {-30, 4, -2, 4, 0, 0, false, false}, {25, 4, 25, 10, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        OffscreenImage image(21, 19), expected(21, 19);
        // Both images start with the same green and white pattern, so that the merging mix meets
        // two different old colours. With the pen 0x0000C0, white becomes 0x0000C0 and green
        // 0x00FF00 becomes 0xFF00FF.
        for (OffscreenImage* canvas : {&image, &expected})
            for (int32_t y = 0; y < 19; ++y)
                for (int32_t x = 0; x < 21; ++x)
                    canvas->SetPixel(x, y, (x + y) % 3 == 0 ? 0x00FF00u : 0xFFFFFFu);
        PainterContext context(image);
        context.SetOrigin(c.originX, c.originY);
        context.SetClip(c.clipped ? &clip : nullptr);
        context.SetPen(0x0000C0);
        context.SetMix(c.merge ? MixMode::kMergePenNot : MixMode::kCopy);
        context.MoveTo(c.x0, c.y0);
        context.LineTo(c.x1, c.y1);
        int32_t penX = 0, penY = 0;
        // The pen ends at the point asked for, in coordinates without the origin, even where the
        // end pixel is left out, clipped or off the image.
        context.GetPenPosition(penX, penY);
        EXPECT_EQ(penX, c.x1);
        EXPECT_EQ(penY, c.y1);

        // The reference walk runs in image coordinates, so the origin is added to both ends before
        // the steps are worked out.
        int32_t x = c.x0 + c.originX, y = c.y0 + c.originY;
        const int32_t endX = c.x1 + c.originX, endY = c.y1 + c.originY;
        // dy is kept negative so that one error term serves both axes. From (1, 1) to (18, 12), dx
        // = 17, dy = -11 and the error starts at 6; the first step moves both ways to (2, 2) with
        // error 12, the next moves x alone to (3, 2) with error 1.
        const int32_t dx = std::abs(endX - x), dy = -std::abs(endY - y);
        const int32_t sx = x < endX ? 1 : -1, sy = y < endY ? 1 : -1;
        int32_t error = dx + dy;
        // The end is tested before a pixel is set, which leaves the end pixel out and makes a line
        // of no length set nothing.
        while (x != endX || y != endY) {
            const bool inside =
                x >= 0 && x < 21 && y >= 0 && y < 19 &&
                (!c.clipped || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom));
            if (inside)
                expected.SetPixel(x, y,
                                  c.merge ? (0x0000C0u | ~expected.Pixel(x, y)) & 0xFFFFFFu : 0x0000C0u);
            // Taken once, before either change to the error, because both tests must see the same
            // value for a diagonal step to come out right.
            const int32_t twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
        EXPECT_TRUE(image.SameAs(expected)) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1
                                            << (c.clipped ? " clipped" : "") << (c.merge ? " merged" : "");
    }
}

// Texts are drawn by setting their glyphs' pixels: the same pixels as the painter draws them
// (an image in a format the pixels are not set in goes through the painter).
TEST(PainterContext, GlyphPixelsAreThePaintersPixels)
{
    struct Case {
        const char* text;
        int32_t size;
        bool bold, italic, underline;
        int32_t originX, originY;
        bool clipped;
        uint32_t rgb;
    };
    const Case cases[] = {
        {"Compte ch\xE8que 12,50 \x80", 9, false, false, false, 0, 0, false, 0x000000},
        {"D\xE9penses -1 234,56", 11, false, false, false, 3, -2, false, 0xC00000},
        {"Engag\xE9 WMQ@&%", 12, true, false, false, 0, 0, false, 0x0000C0},
        {"Pr\xE9vu (Courant)", 13, false, true, false, 0, 0, false, 0x008000},
        {"Soulign\xE9", 12, false, false, true, 0, 0, false, 0x000000},
        {"Coup\xE9 par le bord", 16, true, false, false, -40, 7, true, 0x123456},
        {"\xC0\xC9\xCE\xD5\xDC \xE7\xF1 \xBD \xB0", 10, false, false, false, 0, 0, true, 0x000000},
    };
    // Texts are placed at (6, 8), so this clip cuts into their left and top. With origin (-40, 7)
    // the text starts at (-34, 15), partly off the image as well.
    const DeviceRect clip{20, 10, 90, 22};
    for (const Case& c : cases) {
        port::gui::FontSpec font;
        font.pixelHeight = c.size;
        font.bold = c.bold;
        font.italic = c.italic;
        font.underline = c.underline;
        // Both images get the same calls below. They differ only in format, which decides the way
        // the text is drawn.
        OffscreenImage pixels(200, 40), painted(200, 40);
        *painted.Native() = painted.Native()->convertToFormat(QImage::Format_ARGB32);
        for (OffscreenImage* image : {&pixels, &painted}) {
            PainterContext context(*image);
            context.SetOrigin(c.originX, c.originY);
            context.SetClip(c.clipped ? &clip : nullptr);
            context.SelectFont(font);
            context.DrawText(6, 8, c.text, c.rgb);
        }
        // Two blank images would also be equal, so at least one pixel must have left white.
        bool drawn = false;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                ASSERT_EQ(pixels.Pixel(x, y), painted.Pixel(x, y)) << c.text << " at " << x << "," << y;
                drawn = drawn || pixels.Pixel(x, y) != 0xFFFFFFu;
            }
        EXPECT_TRUE(drawn) << c.text;
    }
}

// Amounts and dates (laid out from their characters' layouts, without shaping) measure and draw
// as the shaped text the painter draws.
TEST(PainterContext, NumberTextsAreTheShapedTexts)
{
    // QFont and QFontMetrics are used directly here, and Qt needs its application object before
    // fonts are used.
    port::gui::EnsureApplication();
    const char* const texts[] = {"12,50",         "-1 234,56", "+0.07",  "31/12/05", "(100,00)",
                                 "99 999 999,99", "10:45",     "12,5 %", "11",       "7-7"};
    for (const int32_t size : {9, 11, 12, 16})
        for (const bool bold : {false, true})
            for (const bool italic : {false, true})
                for (const char* text : texts) {
                    port::gui::FontSpec font;
                    font.pixelHeight = size;
                    font.bold = bold;
                    font.italic = italic;
                    const QFont qfont = port::gui::QtFontOf(font);
                    const port::gui::TextLayout& shaped =
                        port::gui::LayOutText(qfont, QString::fromLatin1(text), true);
                    OffscreenImage drawn(200, 30), painted(200, 30);
                    *painted.Native() = painted.Native()->convertToFormat(QImage::Format_ARGB32);
                    PainterContext context(drawn);
                    context.SelectFont(font);
                    // The layout's width may hold a fraction; TextWidth is expected to give it cut
                    // to a whole number.
                    EXPECT_EQ(context.TextWidth(text), int32_t(shaped.width)) << text << " " << size;
                    context.DrawText(5, 4, text, 0x000000);
                    {
                        // The painter has a block of its own, so it has finished with the image
                        // before the pixels are read.
                        QPainter painter(painted.Native());
                        painter.setRenderHint(QPainter::Antialiasing, false);
                        // With smoothing left on, the edges of the letters would get blended
                        // shades that could not match pixels set in the plain text colour.
                        painter.setRenderHint(QPainter::TextAntialiasing, false);
                        painter.setPen(QColor(0, 0, 0));
                        // DrawText takes the top of the text while the layout is placed by its
                        // baseline, hence the font's ascent added to the same y of 4.
                        port::gui::DrawTextLayout(painter, QPointF(5, 4 + QFontMetrics(qfont).ascent()),
                                                  shaped);
                    }
                    for (int32_t y = 0; y < 30; ++y)
                        for (int32_t x = 0; x < 200; ++x)
                            ASSERT_EQ(drawn.Pixel(x, y), painted.Pixel(x, y))
                                << text << " " << size << (bold ? " bold" : "") << (italic ? " italic" : "")
                                << " at " << x << "," << y;
                }
}

// Texts measured and drawn again in one drawing (kept by their characters, in the painter kept
// between fills and lines) give what each step gives in a drawing of its own.
TEST(PainterContext, KeptTextsAndPainterGiveWhatFreshDrawingsGive)
{
    port::gui::FontSpec plain, bold;
    plain.pixelHeight = 12;
    bold.pixelHeight = 12;
    bold.bold = true;
    struct Step {
        // The kinds read different fields: a fill uses only y, for a strip three rows high across
        // the image, a line only x, for its column, and a measure neither.
        enum Kind { kText, kMeasure, kFill, kLine, kIcon } kind;
        // Null leaves the selected font alone. A step that draws or measures text must name its
        // font, because the context made for that step alone has no selection from earlier steps.
        const port::gui::FontSpec* font;
        std::string text;
        int32_t x, y;
        uint32_t rgb;
    };
    // The length is given because a string built from the bare literal would stop at the zero
    // byte: 5 characters, the zero and 3 more make 9.
    const std::string zeroInside("12,50\0xyz", 9);
    const std::vector<Step> steps = {
        {Step::kMeasure, &plain, "12,50", 0, 0, 0},
        {Step::kText, &plain, "12,50", 4, 2, 0x000000},
        {Step::kFill, nullptr, "", 0, 9, 0xE0E0E0},
        {Step::kText, &plain, "12,50", 40, 2, 0xC00000},
        {Step::kText, &bold, "12,50", 80, 2, 0xC00000},
        {Step::kMeasure, &bold, "12,50", 0, 0, 0},
        {Step::kLine, nullptr, "", 60, 0, 0x808080},
        {Step::kText, &plain,
         "D\xE9"
         "cembre",
         4, 16, 0x0000C0},
        {Step::kText, &plain, "Janvier", 70, 16, 0x0000C0},
        {Step::kText, &plain, "F\xE9vrier", 120, 16, 0x0000C0},
        {Step::kIcon, nullptr, "", 150, 0, 0},
        {Step::kText, &plain, "Mars", 4, 30, 0x000000},
        {Step::kText, &plain, "Avril", 50, 30, 0x000000},
        {Step::kText, &plain, "12,5", 90, 30, 0x000000},
        {Step::kText, &plain, "12,50", 130, 30, 0x000000},
        {Step::kText, &plain, zeroInside, 4, 44, 0x000000},
        {Step::kMeasure, &plain, zeroInside, 0, 0, 0},
        {Step::kText, &plain, "", 60, 44, 0x000000},
        {Step::kMeasure, &plain, "", 0, 0, 0},
    };
    // Returns the width for a measuring step and 0 for the others, so the loop below can compare
    // the results of both contexts without looking at the kind.
    auto run = [&](PainterContext& context, const Step& step) -> int32_t {
        if (step.font != nullptr)
            context.SelectFont(*step.font);
        switch (step.kind) {
        case Step::kText:
            context.DrawText(step.x, step.y, step.text, step.rgb);
            return 0;
        case Step::kMeasure:
            return context.TextWidth(step.text);
        case Step::kFill:
            context.SetBrush(step.rgb);
            context.FillRect({0, step.y, 200, step.y + 3});
            return 0;
        case Step::kLine:
            context.SetPen(step.rgb);
            context.MoveTo(step.x, 0);
            context.LineTo(step.x, 60);
            return 0;
        case Step::kIcon:
            context.DrawIcon(10022, step.x, step.y, 16);
            return 0;
        }
        return 0;
    };
    // Both images gather the drawing of all the steps. What differs is the context: one lives
    // through the whole list, the other is made anew for each step.
    OffscreenImage kept(200, 60), fresh(200, 60);
    PainterContext keptContext(kept);
    for (const Step& step : steps) {
        const int32_t width = run(keptContext, step);
        PainterContext freshContext(fresh);
        EXPECT_EQ(width, run(freshContext, step)) << step.text;
        // Compared after each step, so a failure stops at the first step that differs instead of
        // showing up in a picture of many steps.
        ASSERT_TRUE(kept.SameAs(fresh)) << step.text;
    }
    // A text ends at its first zero byte for measuring, so the "xyz" behind it adds no width.
    EXPECT_EQ(keptContext.TextWidth(zeroInside), keptContext.TextWidth("12,50"));
    EXPECT_EQ(keptContext.TextWidth(""), 0);
}

TEST(OffscreenImage, RefusesEmptyAndHugeSizes)
{
    OffscreenImage image;
    EXPECT_FALSE(image.Create(0, 10));
    // 5000 x 5000 is 25,000,000 pixels and is refused, while the 16,777,216 of 4096 x 4096 are
    // accepted. A refused Create leaves the image null, and the same object can still be created
    // afterwards.
    EXPECT_FALSE(image.Create(5000, 5000));
    EXPECT_TRUE(image.IsNull());
    EXPECT_TRUE(image.Create(4096, 4096));
    EXPECT_EQ(image.Pixel(4095, 4095), 0xFFFFFFu);
}

// A text is drawn with the advances it is measured with: the whole text drawn at once equals its
// characters drawn one by one, each at the measured width of the text before it.
TEST(PainterContext, TextIsDrawnWithTheAdvancesItIsMeasuredWith)
{
    const char* const texts[] = {"Compte ch\xE8que Madame", "2000,00",
                                 "D\351cembre",
                                 "Boulangerie"};
    for (const int32_t size : {9, 11, 12, 13, 16})
        for (const bool bold : {false, true})
            for (const char* text : texts) {
                const std::string whole(text);
                port::gui::FontSpec font;
                font.pixelHeight = size;
                font.bold = bold;
                OffscreenImage drawn(300, 30), glyphs(300, 30);
                PainterContext onceContext(drawn), glyphContext(glyphs);
                onceContext.SelectFont(font);
                glyphContext.SelectFont(font);
                onceContext.DrawText(2, 4, whole, 0x000000);
                // Character i is placed at 2 plus the width of the i characters before it; for i =
                // 0 that is the empty text, of width 0. If the whole text were spaced differently
                // from its measured beginnings, its letters would land in other columns.
                for (size_t i = 0; i < whole.size(); ++i)
                    glyphContext.DrawText(2 + glyphContext.TextWidth(whole.substr(0, i)), 4,
                                          whole.substr(i, 1), 0x000000);
                EXPECT_TRUE(drawn.SameAs(glyphs)) << whole << " at " << size << (bold ? " bold" : "");
                // If everything measured 0, the characters would pile up at x = 2 on both sides
                // and could still match.
                EXPECT_GT(onceContext.TextWidth(whole), 0);
            }
}

// The program's own cursors have pictures of their own.
TEST(ProgramCursors, EachHasItsOwnPicture)
{
    const QImage tick = port::gui::ProgramCursorPicture(1002).toImage();
    const QImage settle = port::gui::ProgramCursorPicture(1003).toImage();
    const QImage panel = port::gui::ProgramCursorPicture(1015).toImage();
    for (const QImage* picture : {&tick, &settle, &panel}) {
        ASSERT_FALSE(picture->isNull());
        // A picture that is not null may still be wholly transparent, so the loops look for one
        // pixel with some alpha and stop at the first.
        bool drawn = false;
        for (int y = 0; y < picture->height() && !drawn; ++y)
            for (int x = 0; x < picture->width() && !drawn; ++x)
                drawn = qAlpha(picture->pixel(x, y)) != 0;
        EXPECT_TRUE(drawn);
    }
    EXPECT_NE(tick, settle);
    EXPECT_NE(tick, panel);
    // A number without a picture of its own gives a null pixmap, which callers can test for.
    EXPECT_TRUE(port::gui::ProgramCursorPicture(32512).isNull());
}

// Texts drawn from the kept characters against DrawText on a blank image of the same size: the
// same pixels and the same width, letters (which may join) and figures alike, in several fonts,
// colours, origins and clips. A text is drawn twice, so that the second comes from kept
// characters and layouts.
TEST(PainterContext, KeptTextsDrawTheSamePixelsAsDrawText)
{
    struct Case {
        std::string text;
        port::gui::FontSpec font;
        uint32_t rgb;
        int32_t originX;
        bool clipped;
    };
    // The values are given by position: after the name come the pixel height, bold, italic and
    // underline. A change in the order of FontSpec's fields would silently change these fonts.
    const port::gui::FontSpec sans{"", 12, false, false, false};
    const port::gui::FontSpec bold{"MS Sans Serif", 11, true, false, false};
    const port::gui::FontSpec italic{"", 16, false, true, false};
    const port::gui::FontSpec underlined{"", 12, false, false, true};
    // Some literals are split because an escape would otherwise take in the characters after it:
    // the c of "ch" is a hexadecimal digit and would join \xE9, and the 34 after \0 would make one
    // octal escape. The length 5 counts the zero byte between 12 and 34.
    const Case cases[] = {
        {"-12 345,67", sans, 0x000000, 0, false},
        {"01/02/2026", sans, 0x0078D7, 7, false},
        {"(98,5 %) + 4:30", bold, 0xC00000, -3, true},
        {"1\xA0"
         "000,00",
         italic, 0x008000, 0, true},
        {"Solde final : ", sans, 0x000000, 0, false},
        {"fin office fl\xE9"
         "ch\xE9"
         "e \xC9t\xE9",
         sans, 0x204060, 2, true},
        {"Wave AVA Tj", italic, 0x000000, 0, false},
        {"souligné 12", underlined, 0x000000, 0, false},
        {std::string("12\0"
                     "34",
                     5),
         sans, 0x000000, 0, false},
        {"", sans, 0x000000, 0, false},
    };
    // Besides each case's own clip, a few columns inside the text at each place, as a figure
    // changed in place is drawn: the characters wholly left or right of them are passed over,
    // those whose overhang reaches into them are not.
    for (const Case& c : cases) {
        // 0 stands for the case's own clip, or none. The step then jumps to 10, where the text
        // starts before the origin is added, and goes on by single columns to 80, so the
        // three-column clip passes over the characters at every offset.
        for (int32_t inside = 0; inside <= 80; inside += inside == 0 ? 10 : 1) {
            const DeviceRect narrow{inside, 0, inside + 3, 40};
            SCOPED_TRACE(testing::Message() << c.text << " columns from " << inside);
            OffscreenImage kept(220, 40), drawn(220, 40);
            PainterContext keptContext(kept), drawnContext(drawn);
            // Both contexts are set up alike, which leaves the drawing call as the only difference
            // between the two images.
            for (PainterContext* context : {&keptContext, &drawnContext}) {
                context->SelectFont(c.font);
                context->SetOrigin(c.originX, 1);
                const DeviceRect clip{12, 6, 120, 16};
                if (inside > 0)
                    context->SetClip(&narrow);
                else if (c.clipped)
                    context->SetClip(&clip);
            }
            // The second pass draws 16 rows lower, so its pixels do not simply fall on those of
            // the first and hide a difference.
            for (int pass = 0; pass < 2; ++pass) {
                keptContext.DrawKeptText(10, 4 + 16 * pass, c.text, c.rgb);
                drawnContext.DrawText(10, 4 + 16 * pass, c.text, c.rgb);
            }
            EXPECT_TRUE(kept.SameAs(drawn));
            // The widths are compared under each clip as well, since measuring must not depend on
            // what the clip lets through.
            EXPECT_EQ(keptContext.KeptTextWidth(c.text), drawnContext.TextWidth(c.text));
        }
    }
}

// Opaque images copied row by row: the pixels CopyImage gives, through the origin and the
// clip, from inside an image or across its edges (left to CopyImage).
TEST(PainterContext, OpaqueCopiesMatchCopyImage)
{
    struct Case {
        int32_t x, y, width, height, sx, sy;
        int32_t originX, originY;
        bool clipped;
    };
    // The cases reach over each kind of edge. A copy to (-4, -2) from (6, 4) shows source pixel
    // (10, 6) at the image's corner; one from (25, 15) finds only 5 by 5 pixels left in the 30 by
    // 20 source; another starts at source x = -2. A width of 0 must copy nothing.
    const Case cases[] = {
        {0, 0, 30, 20, 0, 0, 0, 0, false},   {5, 3, 3, 17, 10, 2, 0, 0, false},
        {-4, -2, 12, 9, 6, 4, 0, 0, false},  {2, 2, 20, 15, 3, 1, 7, -3, true},
        {25, 15, 20, 20, 0, 0, 0, 0, false}, {1, 1, 10, 10, 25, 15, 0, 0, false},
        {3, 4, 0, 5, 0, 0, 0, 0, false},     {0, 0, 8, 8, -2, 0, 0, 0, false},
    };
    OffscreenImage source(30, 20);
    // Red follows x and green follows y, so no two pixels share a colour and a copy shifted by one
    // pixel cannot pass. The largest values, 232, 228 and 144, stay within a byte and do not spill
    // into the next colour.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x)
            source.SetPixel(x, y, uint32_t(x * 8) << 16 | uint32_t(y * 12) << 8 | uint32_t((x + y) * 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        OffscreenImage opaque(32, 24), copied(32, 24);
        PainterContext opaqueContext(opaque), copiedContext(copied);
        const DeviceRect clip{4, 5, 20, 14};
        for (PainterContext* context : {&opaqueContext, &copiedContext}) {
            context->SetOrigin(c.originX, c.originY);
            if (c.clipped)
                context->SetClip(&clip);
        }
        opaqueContext.CopyOpaqueImage(source, c.x, c.y, c.width, c.height, c.sx, c.sy);
        copiedContext.CopyImage(source, c.x, c.y, c.width, c.height, c.sx, c.sy);
        EXPECT_TRUE(opaque.SameAs(copied));
    }
}

// Vertical lines set a row at a time against the general line: downwards and upwards, in both
// mixes, through the origin and the clip, partly or wholly outside the image.
TEST(OffscreenImage, NewImagesAreWhiteAsTheToolkitFillsThem)
{
    // The sizes run from a single pixel through an odd width of 7 to a window-sized image, so that
    // a fill working on several pixels at a time also meets rows it cannot divide evenly.
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{958, 731}}) {
        OffscreenImage image(width, height);
        QImage filled(width, height, QImage::Format_RGB32);
        filled.fill(0xFFFFFFu);
        ASSERT_FALSE(image.IsNull());
        // Rows are compared as raw bytes, four to a pixel. This includes the byte that holds no
        // colour in this format, which a comparison of 24-bit colours would miss.
        for (int32_t y = 0; y < height; ++y)
            ASSERT_EQ(
                std::memcmp(image.Native()->constScanLine(y), filled.constScanLine(y), size_t(width) * 4), 0)
                << width << "x" << height << " row " << y;
        // Only success and size are checked, because an image created unfilled promises nothing
        // about its pixels; the caller has to set them before reading them.
        OffscreenImage unfilled;
        EXPECT_TRUE(unfilled.CreateUnfilled(width, height));
        EXPECT_EQ(unfilled.Width(), width);
    }
    // The size limits are those of Create: an empty or too large size is refused and the image
    // stays null.
    OffscreenImage none;
    EXPECT_FALSE(none.CreateUnfilled(0, 5));
    EXPECT_FALSE(none.CreateUnfilled(5000, 5000));
    EXPECT_TRUE(none.IsNull());
}
