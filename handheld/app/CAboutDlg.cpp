/*
 * Shows two modal about boxes, where a tap on the picture of the first opens the second over it.
 * Both hand their picture to one shared owner-draw hook, which loads the bitmap once per window
 * and stretches it over the rectangle the control has when it is drawn. The second box therefore
 * sets its control's size before its modal loop starts, and the drawing follows.
 */
#include "handheld/app/CAboutDlg.h"

#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/DrawContext.h"

namespace {

// Draws a picture stretched over the control's rectangle.
void PaintStretched(port::gui::DrawContext& context, const pocket::PocketBitmap& bitmap, int32_t width,
                    int32_t height)
{
    // An empty picture has no pixel to sample, and the extents are divisors below, so nothing is
    // drawn for either.
    if (bitmap.width == 0 || width <= 0 || height <= 0)
        return;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t sy = y * bitmap.height / height;
        int32_t x = 0;
        while (x < width) {
            // Nearest-pixel sampling: over a control 150 wide, a picture 100 wide gives column 99
            // for x = 149, so the index stays inside the row.
            const uint32_t rgb = bitmap.pixels[size_t(sy * bitmap.width + x * bitmap.width / width)];
            // Neighbours of one colour are joined into a single fill, which saves a brush and a
            // rectangle per pixel.
            int32_t run = x + 1;
            while (run < width &&
                   bitmap.pixels[size_t(sy * bitmap.width + run * bitmap.width / width)] == rgb)
                ++run;
            context.SetBrush(rgb);
            context.FillRect({x, y, run, y + 1});
            x = run;
        }
    }
}

void HookPicture(port::gui::DialogWindow& window, int32_t bitmapId)
{
    // The handler shares ownership of the bitmap, which must outlive this function, but it holds
    // the window only by reference.
    auto bitmap = std::make_shared<pocket::PocketBitmap>(pocket::LoadPocketBitmap(bitmapId));
    window.SetOwnerDraw(pocket::kAboutPicture, [&window, bitmap](port::gui::DrawContext& context) {
        port::gui::WindowRect rect;
        window.GetControlRect(pocket::kAboutPicture, rect);
        PaintStretched(context, *bitmap, rect.right - rect.left, rect.bottom - rect.top);
    });
}

} // namespace

void CAboutDlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(pocket::kDlgAbout);
    if (!window)
        return;
    HookPicture(*window, pocket::kBitmapAbout);
    pocket::RunModal(*window, [&](int32_t id) {
        if (id == pocket::kAboutPicture) {
            CAbout2Dlg(mSettings).DoModal();
            return false;
        }
        return id == pocket::kHitOk || id == pocket::kHitCancel;
    });
}

port::gui::WindowRect CAbout2Dlg::ScaledPicture(const port::gui::WindowRect& rect,
                                                const port::device::DeviceSettings& settings)
{
    // Adding 48, half of 96, rounds to the nearest pixel: 101 units at 144 dpi give 14592 / 96 =
    // 152.
    const int32_t width = ((rect.right - rect.left) * settings.dpiX + 48) / 96;
    const int32_t height = ((rect.bottom - rect.top) * settings.dpiY + 48) / 96;
    return {rect.left, rect.top, rect.left + width, rect.top + height};
}

void CAbout2Dlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(pocket::kDlgAbout2);
    if (!window)
        return;
    // The picture takes its size at the screen's resolution, its place unchanged.
    port::gui::WindowRect rect;
    window->GetControlRect(pocket::kAboutPicture, rect);
    // The same rounding as ScaledPicture, so a change to one belongs in both.
    const int32_t width = ((rect.right - rect.left) * mSettings.dpiX + 48) / 96;
    const int32_t height = ((rect.bottom - rect.top) * mSettings.dpiY + 48) / 96;
    window->SetControlRect(pocket::kAboutPicture,
                           {rect.left, rect.top, rect.left + width, rect.top + height});
    HookPicture(*window, pocket::kBitmapAboutSmall);
    pocket::RunModal(*window);
}
