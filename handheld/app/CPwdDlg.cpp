#include "handheld/app/CPwdDlg.h"

#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/device/DevicePassword.h"
#include "port/gui/DialogWindow.h"

#include <cstring>

#include <string>

namespace {

// Checks the typed text from a buffer of our own, zeroed before it is freed.
bool TypedTextIsThePassword(port::gui::DialogWindow& window)
{
    std::string typed = window.GetControlText(pocket::kPasswordEdit);
    const bool match = port::device::CheckDevicePassword(typed);
    ::explicit_bzero(typed.data(), typed.size());
    return match;
}

} // namespace

bool CPwdDlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(pocket::kDlgPassword);
    if (!window)
        return false;
    window->SetFocusControl(pocket::kPasswordEdit);
    const int32_t hit = pocket::RunModal(*window, [&](int32_t id) {
        if (id == pocket::kHitCancel)
            return true;
        if (id != pocket::kHitOk)
            return false;
        if (TypedTextIsThePassword(*window))
            return true;
        pocket::ShowNotice(pocket::kStrPasswordWrong);
        // The typed text stays, selected, so that the next try replaces it.
        window->SetFocusControl(pocket::kPasswordEdit);
        window->SetSelection(pocket::kPasswordEdit, 0,
                             int32_t(window->GetControlText(pocket::kPasswordEdit).size()));
        return false;
    });
    window->SetControlText(pocket::kPasswordEdit, std::string());
    return hit == pocket::kHitOk;
}
