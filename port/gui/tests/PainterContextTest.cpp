#include "port/gui/PainterContext.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/QtViewServices.h"

#include <QImage>
#include <QPixmap>

#include <cstring>
#include <utility>

#include <gtest/gtest.h>

using port::gui::DeviceRect;
using port::gui::MixMode;
using port::gui::OffscreenImage;
using port::gui::PainterContext;

TEST(PainterContext, LinesLeaveOutTheirEndPixel)
{
    OffscreenImage image(20, 20);
    PainterContext context(image);
    context.MoveTo(2, 5);
    context.LineTo(6, 5);
    for (int32_t x = 0; x < 10; ++x)
        EXPECT_EQ(image.Pixel(x, 5), x >= 2 && x < 6 ? 0x000000u : 0xFFFFFFu) << x;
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
    context.SetMix(MixMode::kMergePenNot);
    context.FillRect({0, 0, 20, 20});
    EXPECT_EQ(image.Pixel(5, 5), 0xFFFFFFu);  // black turns white
    EXPECT_EQ(image.Pixel(15, 5), 0x0078D7u); // white turns into the pen

    OffscreenImage before(20, 20);
    PainterContext copy(before);
    copy.CopyImage(image, 0, 0, 20, 20, 0, 0);
    EXPECT_TRUE(image.SameAs(before));
    const DeviceRect clip{0, 0, 5, 5};
    context.SetClip(&clip);
    context.InvertDragBorder({2, 2, 12, 12}, 1);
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
    const Case cases[] = {
        {{0, 0, 21, 19}, 0, 0, false}, {{1, 1, 2, 2}, 0, 0, false},  {{-5, -5, 7, 30}, 0, 0, false},
        {{4, 3, 19, 9}, 0, 0, true},   {{0, 0, 33, 4}, 2, 3, false}, {{-3, 0, 12, 12}, 5, 1, true},
        {{6, 6, 6, 10}, 0, 0, false},  {{8, 9, 2, 3}, 0, 0, false},  {{18, 0, 40, 40}, 0, 0, true},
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

TEST(OffscreenImage, RefusesEmptyAndHugeSizes)
{
    OffscreenImage image;
    EXPECT_FALSE(image.Create(0, 10));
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
                                 "D\xE9"
                                 "cembre",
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
                for (size_t i = 0; i < whole.size(); ++i)
                    glyphContext.DrawText(2 + glyphContext.TextWidth(whole.substr(0, i)), 4,
                                          whole.substr(i, 1), 0x000000);
                EXPECT_TRUE(drawn.SameAs(glyphs)) << whole << " at " << size << (bold ? " bold" : "");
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
        bool drawn = false;
        for (int y = 0; y < picture->height() && !drawn; ++y)
            for (int x = 0; x < picture->width() && !drawn; ++x)
                drawn = qAlpha(picture->pixel(x, y)) != 0;
        EXPECT_TRUE(drawn);
    }
    EXPECT_NE(tick, settle);
    EXPECT_NE(tick, panel);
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
    const port::gui::FontSpec sans{"", 12, false, false, false};
    const port::gui::FontSpec bold{"MS Sans Serif", 11, true, false, false};
    const port::gui::FontSpec italic{"", 16, false, true, false};
    const port::gui::FontSpec underlined{"", 12, false, false, true};
    const Case cases[] = {
        {"-12 345,67", sans, 0x000000, 0, false},
        {"01/02/2026", sans, 0x0078D7, 7, false},
        {"(98,5 %) + 4:30", bold, 0xC00000, -3, true},
        {"1\xA0" "000,00", italic, 0x008000, 0, true},
        {"Solde final : ", sans, 0x000000, 0, false},
        {"fin office fl\xE9" "ch\xE9" "e \xC9t\xE9", sans, 0x204060, 2, true},
        {"Wave AVA Tj", italic, 0x000000, 0, false},
        {"souligné 12", underlined, 0x000000, 0, false},
        {std::string("12\0" "34", 5), sans, 0x000000, 0, false},
        {"", sans, 0x000000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OffscreenImage kept(220, 40), drawn(220, 40);
        PainterContext keptContext(kept), drawnContext(drawn);
        for (PainterContext* context : {&keptContext, &drawnContext}) {
            context->SelectFont(c.font);
            context->SetOrigin(c.originX, 1);
            const DeviceRect clip{12, 6, 120, 16};
            if (c.clipped)
                context->SetClip(&clip);
        }
        for (int pass = 0; pass < 2; ++pass) {
            keptContext.DrawKeptText(10, 4 + 16 * pass, c.text, c.rgb);
            drawnContext.DrawText(10, 4 + 16 * pass, c.text, c.rgb);
        }
        EXPECT_TRUE(kept.SameAs(drawn));
        EXPECT_EQ(keptContext.KeptTextWidth(c.text), drawnContext.TextWidth(c.text));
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
    const Case cases[] = {
        {0, 0, 30, 20, 0, 0, 0, 0, false},   {5, 3, 3, 17, 10, 2, 0, 0, false},
        {-4, -2, 12, 9, 6, 4, 0, 0, false},  {2, 2, 20, 15, 3, 1, 7, -3, true},
        {25, 15, 20, 20, 0, 0, 0, 0, false}, {1, 1, 10, 10, 25, 15, 0, 0, false},
        {3, 4, 0, 5, 0, 0, 0, 0, false},     {0, 0, 8, 8, -2, 0, 0, 0, false},
    };
    OffscreenImage source(30, 20);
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
TEST(PainterContext, VerticalLinesMatchTheGeneralLine)
{
    struct Case {
        int32_t x, top, bottom;
        MixMode mix;
        int32_t originX, originY;
        bool clipped;
    };
    const Case cases[] = {
        {3, 2, 15, MixMode::kCopy, 0, 0, false},        {4, 15, 2, MixMode::kMergePenNot, 0, 0, false},
        {5, -6, 30, MixMode::kMergePenNot, 0, 0, false}, {6, 3, 12, MixMode::kMergePenNot, 2, -4, true},
        {-1, 0, 10, MixMode::kCopy, 0, 0, false},       {7, 8, 8, MixMode::kCopy, 0, 0, false},
        {22, 0, 10, MixMode::kCopy, 0, 0, false},       {1, 4, 9, MixMode::kCopy, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ": " << c.top << " to " << c.bottom);
        OffscreenImage fast(20, 20), general(20, 20);
        PainterContext fastContext(fast), generalContext(general);
        const DeviceRect clip{4, 5, 12, 11};
        for (PainterContext* context : {&fastContext, &generalContext}) {
            context->SetBrush(0x404040);
            context->FillRect({0, 0, 10, 20});
            context->SetOrigin(c.originX, c.originY);
            if (c.clipped)
                context->SetClip(&clip);
            context->SetPen(0x0078D7);
            context->SetMix(c.mix);
        }
        fastContext.VerticalLine(c.x, c.top, c.bottom);
        generalContext.MoveTo(c.x, c.top);
        generalContext.LineTo(c.x, c.bottom);
        EXPECT_TRUE(fast.SameAs(general));
        int32_t fastX = 0, fastY = 0, generalX = 0, generalY = 0;
        fastContext.GetPenPosition(fastX, fastY);
        generalContext.GetPenPosition(generalX, generalY);
        EXPECT_EQ(fastX, generalX);
        EXPECT_EQ(fastY, generalY);
    }
}

// A new image is white as the toolkit fills it, alpha included; an unfilled one takes the same
// size checks.
TEST(OffscreenImage, NewImagesAreWhiteAsTheToolkitFillsThem)
{
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{958, 731}}) {
        OffscreenImage image(width, height);
        QImage filled(width, height, QImage::Format_RGB32);
        filled.fill(0xFFFFFFu);
        ASSERT_FALSE(image.IsNull());
        for (int32_t y = 0; y < height; ++y)
            ASSERT_EQ(std::memcmp(image.Native()->constScanLine(y), filled.constScanLine(y), size_t(width) * 4), 0)
                << width << "x" << height << " row " << y;
        OffscreenImage unfilled;
        EXPECT_TRUE(unfilled.CreateUnfilled(width, height));
        EXPECT_EQ(unfilled.Width(), width);
    }
    OffscreenImage none;
    EXPECT_FALSE(none.CreateUnfilled(0, 5));
    EXPECT_FALSE(none.CreateUnfilled(5000, 5000));
    EXPECT_TRUE(none.IsNull());
}
