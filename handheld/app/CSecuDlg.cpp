/*
 * Shows the lock bit of the global options as a check box and flips it once the password dialog
 * succeeds. DoModal copies the bit into mLocked first; OnLockClicked then writes the options, the
 * app's unlocked flag and the store's dirty flag together.
 */
#include "handheld/app/CSecuDlg.h"

#include "handheld/app/CPwdDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogWindow.h"

void CSecuDlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(pocket::kDlgSecurity);
    if (!window)
        return;
    mLocked = (mApp.Store().Global().options & kOptionLocked) != 0;
    window->SetCheck(pocket::kLockCheckBox, mLocked ? 1 : 0);
    pocket::RunModal(*window, [&](int32_t id) {
        if (id == pocket::kLockCheckBox) {
            OnLockClicked();
            // Set again from mLocked, so a refused password leaves the box unchanged.
            window->SetCheck(pocket::kLockCheckBox, mLocked ? 1 : 0);
            return false;
        }
        return id == pocket::kHitOk || id == pocket::kHitCancel;
    });
}

void CSecuDlg::OnLockClicked()
{
    if (!CPwdDlg().DoModal())
        return;
    mLocked = !mLocked;
    DazodoGlobalData& g = mApp.Store().Global();
    g.options = mLocked ? (g.options | kOptionLocked) : (g.options & ~kOptionLocked);
    mApp.unlocked = !mLocked;
    mApp.Store().dirty = true;
}
