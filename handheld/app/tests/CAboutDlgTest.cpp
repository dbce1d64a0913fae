/*
 * Drives the about dialog with a scripted user, from the picture to the details dialog and back,
 * then checks how the details picture grows with the screen's dots per inch.
 */
#include "handheld/app/CAboutDlg.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/ScriptedUser.h"

#include <gtest/gtest.h>

namespace {

TEST(AboutDlg, ThePictureOpensTheDetailsWithAPictureScaledToTheScreen)
{
    pocket::RegisterPocketResources();
    port::device::DeviceSettings settings;
    settings.dpiX = 192;
    settings.dpiY = 144;
    port::gui::WindowRect picture;
    {
        port::gui::ScriptedUser user;
        // The steps are queued before DoModal because the dialogs consume them while it runs; no
        // step left afterwards means that the details dialog opened and closed.
        user.In(pocket::kDlgAbout).Hit(pocket::kAboutPicture);
        user.In(pocket::kDlgAbout2).Check([&] {}).Hit(pocket::kHitOk);
        user.In(pocket::kDlgAbout).Hit(pocket::kHitOk);
        CAboutDlg(settings).DoModal();
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
    auto window = port::gui::DialogWindow::Create(pocket::kDlgAbout2);
    ASSERT_TRUE(window->GetControlRect(pocket::kAboutPicture, picture));
    const port::gui::WindowRect scaled = CAbout2Dlg::ScaledPicture(picture, settings);
    EXPECT_EQ(scaled.left, picture.left);
    EXPECT_EQ(scaled.right - scaled.left, (picture.right - picture.left) * 2);
    // The 48 is half of 96, so the height rounds to nearest: 33 rows at 144 dpi give (4752 + 48) /
    // 96 = 50.
    EXPECT_EQ(scaled.bottom - scaled.top, ((picture.bottom - picture.top) * 144 + 48) / 96);
    EXPECT_EQ(pocket::LoadPocketBitmap(pocket::kBitmapAbout).width, 220);
    EXPECT_EQ(pocket::LoadPocketBitmap(pocket::kBitmapAboutSmall).pixels.size(), 32u * 32u);
}

} // namespace
