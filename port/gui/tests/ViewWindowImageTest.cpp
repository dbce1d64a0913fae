// The retained image of a view window: made white, or left unset for a handler whose paint
// writes every pixel, which is then painted whole before the image is shown or read.

#include "port/gui/OffscreenImage.h"
#include "port/gui/ViewWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using port::gui::DeviceRect;
using port::gui::DrawContext;
using port::gui::OffscreenImage;
using port::gui::ViewWindow;

// Paints its whole client area in one colour, saying so or not.
class FillingHandler : public port::gui::WindowHandler {
public:
    explicit FillingHandler(bool everyPixel) : mEveryPixel(everyPixel) {}
    void Paint(DrawContext& context) override
    {
        ++paints;
        context.SetBrush(0x2060A0u);
        context.FillRect(DeviceRect{0, 0, 4000, 4000});
    }
    bool PaintsEveryPixel() override { return mEveryPixel; }
    int paints = 0;

private:
    bool mEveryPixel;
};

// A mark drawn outside a paint, as a cursor placed before the first paint is.
void DrawMark(ViewWindow& window)
{
    const std::unique_ptr<DrawContext> device = window.ClientContext();
    device->SetBrush(0x000000u);
    device->FillRect(DeviceRect{3, 4, 9, 12});
}

TEST(ViewWindowImage, AnImageLeftUnsetShowsWhatAWhiteOneShows)
{
    const DeviceRect frame{0, 0, 120, 70};
    FillingHandler every(true), plain(false);
    ViewWindow unset(nullptr, frame, &every), white(nullptr, frame, &plain);
    for (ViewWindow* window : {&unset, &white}) {
        DrawMark(*window);
        window->PaintNow();
    }
    EXPECT_EQ(every.paints, 1);
    EXPECT_EQ(plain.paints, 1);
    EXPECT_TRUE(unset.RetainedImage().SameAs(white.RetainedImage()));
    EXPECT_EQ(unset.RetainedImage().Pixel(5, 5), 0x2060A0u);
}

TEST(ViewWindowImage, AnImageLeftUnsetIsPaintedWholeBeforeItIsRead)
{
    const DeviceRect frame{0, 0, 120, 70};
    FillingHandler every(true);
    ViewWindow window(nullptr, frame, &every);
    window.SetRedraw(false);
    DrawMark(window);
    EXPECT_EQ(every.paints, 0);
    const OffscreenImage& image = window.RetainedImage();
    EXPECT_EQ(every.paints, 1);
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            ASSERT_EQ(image.Pixel(x, y), 0x2060A0u) << x << ", " << y;
    // Painted once: reading it again paints nothing more.
    window.RetainedImage();
    EXPECT_EQ(every.paints, 1);
}

TEST(ViewWindowImage, AnImageIsWhiteForAnyOtherHandlerOrNone)
{
    const DeviceRect frame{0, 0, 40, 30};
    FillingHandler plain(false), every(true);
    ViewWindow window(nullptr, frame, &plain);
    DrawMark(window);
    EXPECT_EQ(window.RetainedImage().Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(window.RetainedImage().Pixel(5, 5), 0x000000u);
    EXPECT_EQ(plain.paints, 0);

    // Made unset, then its handler gone: white, as a new image is.
    ViewWindow orphan(nullptr, frame, &every);
    DrawMark(orphan);
    orphan.SetHandler(nullptr);
    const OffscreenImage& image = orphan.RetainedImage();
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x)
            ASSERT_EQ(image.Pixel(x, y), 0xFFFFFFu) << x << ", " << y;
    EXPECT_EQ(every.paints, 0);
}

} // namespace
