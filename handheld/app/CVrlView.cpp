/*
 * Keeps nine screens and shows the one that the current mode names. SetMode checks the password
 * and sets the soft key, while ShowMode does neither; both store the mode and end in ShowScreen,
 * which fills the screen before showing it. Mode 9 has no screen of its own but borrows the
 * register's, so a mode has to go through Screen() and must not index the array directly.
 */
#include "handheld/app/CVrlView.h"

#include "handheld/app/CMainFrame.h"
#include "handheld/app/CRechercherCritereDlg.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/PocketListScreens.h"
#include "port/gui/DeviceFrame.h"

namespace {

// Portrait and landscape templates of the screens of modes 0 to 8.
struct ScreenTemplates {
    int32_t portrait;
    int32_t landscape;
};
constexpr ScreenTemplates kScreenTemplates[9] = {
    {102, 101}, {135, 180}, {134, 176}, {133, 173}, {155, 174},
    {153, 175}, {156, 177}, {157, 178}, {158, 179},
};
// The order in which the screens are created: by portrait template 102, 133, 155, 153, 134,
// 135, 156, 157, 158.
constexpr int kCreationOrder[9] = {0, 3, 4, 5, 2, 1, 6, 7, 8};

} // namespace

CVrlView::CVrlView(CVrlApp& app, CMainFrame& frame) : mApp(app), mFrame(frame)
{
    // The slots are indexed by mode, and the creation loop below dereferences all nine, so each
    // must be filled first.
    mScreens[kModeSaisie] = std::make_unique<CSaisieDlg>(app);
    mScreens[kModeCriteres] = std::make_unique<CRechercherCritereDlg>(app);
    mScreens[kModeSoldes] = std::make_unique<CSoldesDlg>(app);
    mScreens[kModeListe] = std::make_unique<CListeDlg>(app);
    mScreens[kModeBilan] = std::make_unique<CAnalyseDlg>(app);
    mScreens[kModeBilanDetail] = std::make_unique<CAnalyse2Dlg>(app);
    mScreens[kModeObjectifs] = std::make_unique<CBudgetDlg>(app);
    mScreens[kModeResultats] = std::make_unique<CRechercherResultatDlg>(app);
    mScreens[kModeResultatDetail] = std::make_unique<CRechercherResultatDetailDlg>(app);
    const int32_t width = frame.Device().ClientWidth();
    const int32_t height = frame.Device().ClientHeight();
    for (int mode : kCreationOrder) {
        mScreens[size_t(mode)]->Create(frame.Device());
        if (auto* window = mScreens[size_t(mode)]->Window())
            port::gui::DeviceFrame::PlaceScreen(*window, width, height);
    }
    mOrientation = 1;
    // Set directly, so nothing is shown and no password is asked yet. A locked program starts in
    // the entry mode, the one mode SetMode lets through without a password.
    mMode = app.unlocked ? kModeSoldes : kModeSaisie;
}

CVrlView::~CVrlView() = default;

IPocketScreen& CVrlView::Screen(int mode)
{
    return *mScreens[size_t(mode == kModeListeSoldes ? kModeListe : mode)];
}

void CVrlView::ShowScreen(bool refresh)
{
    IPocketScreen& shown = Screen(mMode);
    for (auto& screen : mScreens) {
        if (screen.get() != &shown)
            screen->Hide();
    }
    shown.Refresh(refresh);
    shown.Show();
    shown.Focus();
}

void CVrlView::SetMode(int mode, bool force)
{
    if (!force && mode == mMode)
        return;
    if (!mApp.unlocked && mode != kModeSaisie) {
        // A refused password returns before the mode changes, so the screen shown stays as it was.
        mApp.unlocked = mApp.AskPassword();
        if (!mApp.unlocked)
            return;
    }
    mMode = mode;
    ShowScreen(true);
    mFrame.SetSoftKey(mode);
}

void CVrlView::EditOperation(int index)
{
    static_cast<CSaisieDlg&>(Screen(kModeSaisie)).Begin(index);
    // Forced when the entry screen is already up: SetMode would otherwise return early and the
    // operation just begun would not be drawn.
    SetMode(kModeSaisie, mMode == kModeSaisie);
}

bool CVrlView::EditingExisting() const
{
    return mApp.Store().EditingExisting();
}

void CVrlView::KeepTypedEntry()
{
    static_cast<CSaisieDlg&>(Screen(kModeSaisie)).KeepTyped();
}

bool CVrlView::EntryAmountUnread(bool say)
{
    auto& entry = static_cast<CSaisieDlg&>(Screen(kModeSaisie));
    // An unreadable amount left in the entry screen does not count while another mode is shown.
    if (mMode != kModeSaisie || !entry.AmountUnread())
        return false;
    if (say)
        entry.RefuseUnreadAmount();
    return true;
}

void CVrlView::ShowMode(int mode)
{
    mMode = mode;
    ShowScreen(true);
}

void CVrlView::OnSize(int32_t width, int32_t height)
{
    const port::gui::DeviceFrame& device = mFrame.Device();
    if (width != device.ScreenWidth())
        return; // only a view as wide as the screen is laid out
    const int32_t screenWidth = device.ScreenWidth();
    const int32_t screenHeight = device.ScreenHeight();
    // 1 is portrait, -1 landscape and 0 square: a 240 by 320 screen gives 1.
    const int orientation = screenHeight > screenWidth ? 1 : screenHeight < screenWidth ? -1 : 0;
    if (orientation != mOrientation) {
        mOrientation = orientation;
        for (auto& screen : mScreens)
            screen->Relayout(width, height);
    }
    // The register opened from a balance is laid out again above but not refilled here.
    if (mMode == kModeListeSoldes)
        return;
    Screen(mMode).Refresh(true);
}
