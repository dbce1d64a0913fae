/*
 * Builds the splash dialog on the stack, puts the picture and the version text into its controls,
 * then runs it.
 */
#include "modules/common/AboutSplash.h"

#include "modules/common/VRLUserInfosCustomItem.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/PictureControl.h"
#include "ui/dialogs/CPSplashDialog.h"

namespace {

constexpr int32_t kSplashTemplateId = 999;
constexpr int32_t kPictureControl = 1;
constexpr int32_t kVersionControl = 3;

} // namespace

void ShowAboutSplash()
{
    CPSplashDialog splash(kSplashTemplateId, 0);
    // Without a window there is nothing to fill, and the dereference below would be invalid.
    if (!splash.HasWindow())
        return;
    port::gui::DialogWindow& window = *splash.GetWindow();
    port::gui::ShowProgramPicture(window, kPictureControl, port::gui::kAboutBitmapId);
    // Declared after the dialog it points to, so it is destroyed before it.
    VRLUserInfosCustomItem version(&splash, kVersionControl);
    window.SetOwnerDrawTransparent(kVersionControl, true);
    splash.Run();
}
