// The about picture 999 and the version line written over it.

#include "modules/common/AboutSplash.h"
#include "foundation/Str255.h"
#include "modules/common/VRLUserInfosCustomItem.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/PictureControl.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/CPGraphicEnv.h"

#include <gtest/gtest.h>

// Checks the wording alone, without a window: first on given version strings, then on the
// program's own version.
TEST(AboutSplash, VersionLineFromTheProgramsVersion)
{
    struct Case {
        const char* version;
        const char* line;
    };
    for (const Case& c :
         {Case{"3.1.4.9", "Version 3.1.4 (Windows)"}, Case{"2.0.7", "Version 2.0.7 (Windows)"},
          Case{"", "Version non disponible (Windows)"}, Case{nullptr, "Version non disponible (Windows)"}})
        EXPECT_EQ(VRLUserInfosCustomItem::VersionLine(c.version).ToUtf8(), c.line);
    // This literal follows the program's version, as does the one in the next test: both change
    // when the version does.
    EXPECT_EQ(VRLUserInfosCustomItem::VersionLine(VRLUserInfosCustomItem::ProgramVersion()).ToUtf8(),
              "Version 2.0.7 (Windows)");
}

TEST(AboutSplash, TheLineIsDrawnAtItsPlace)
{
    port::gui::EnsureApplication();
    CPDialog dialog(999);
    ASSERT_TRUE(dialog.HasWindow());
    VRLUserInfosCustomItem item(&dialog, 3);
    // The item draws into a recorder instead of a screen, so the test can read the text, its place
    // and its font from the single DrawText call.
    port::gui::RecordingContext recording;
    CPGraphicEnv env;
    InitGraphicEnv(env, &recording);
    item.Draw(env);
    const auto texts = recording.CallsNamed("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Str255::FromBytes(texts[0].text).ToUtf8(), "Version 2.0.7 (Windows)");
    EXPECT_EQ(texts[0].args[0], VRLUserInfosCustomItem::kLineH);
    // The baseline is at 245: the text's top lies above it.
    EXPECT_LT(texts[0].args[1], VRLUserInfosCustomItem::kLineV);
    EXPECT_GT(texts[0].args[1], VRLUserInfosCustomItem::kLineV - 12);
    // As high as the dialogs' texts, so that it reads.
    EXPECT_GE(texts[0].font.pixelHeight, 11);
}

TEST(AboutSplash, ThePictureFillsTheFramelessDialogUntilAKey)
{
    port::gui::EnsureApplication();
    port::gui::ScriptedUser user;
    int32_t width = 0;
    int32_t height = 0;
    bool picture = false;
    // The script is queued before ShowAboutSplash, which plays it while the dialog is up. The
    // sizes are read inside the check because the window is no longer there once the call returns.
    user.In(999)
        .Check([&] {
            port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
            window.GetClientSize(width, height);
            picture = port::gui::HasPicture(window, 1);
        })
        .Key(port::gui::kKeyReturn);
    ShowAboutSplash();
    EXPECT_EQ(width, 567);
    EXPECT_EQ(height, 315);
    EXPECT_TRUE(picture);
    int32_t bitmapWidth = 0;
    int32_t bitmapHeight = 0;
    // The bitmap measures the same 567 by 315 as the client area, so the picture covers it without
    // scaling or margin.
    ASSERT_TRUE(port::gui::GetProgramBitmapSize(port::gui::kAboutBitmapId, bitmapWidth, bitmapHeight));
    EXPECT_EQ(bitmapWidth, 567);
    EXPECT_EQ(bitmapHeight, 315);
}
