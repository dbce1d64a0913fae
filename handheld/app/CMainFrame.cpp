#include "handheld/app/CMainFrame.h"

#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/gui/GuiApplication.h"

CMainFrame::CMainFrame(CVrlApp& app, const port::device::DeviceSettings& settings) : mApp(app)
{
    for (int32_t p = 0; p < pocket::kMaxGroupItems; ++p)
        mGroupMenu.Insert(p, {"Groupe" + std::to_string(p + 1), pocket::kCmdGroupeFirst + p});
    for (const pocket::PocketMenuItem& item : pocket::PocketMenu128()) {
        port::gui::PopupMenu::Item entry;
        entry.text = item.text;
        entry.command = item.command;
        entry.separator = item.command == 0 && !item.submenu;
        entry.submenu = item.submenu ? &mGroupMenu : nullptr;
        mMenu.Insert(mMenu.Count(), entry);
    }
    mDevice = std::make_unique<port::gui::DeviceFrame>(pocket::PocketString(pocket::kStrProgramTitle),
                                                       settings.screenWidth, settings.screenHeight, this);
    mDevice->SetLeftKey(pocket::kCmdLeftKey, pocket::PocketString(pocket::kStrNouveau), true);
    mDevice->SetRightKey(pocket::PocketString(pocket::kStrAcces), &mMenu);
    mView = std::make_unique<CVrlView>(app, *this);
    mChannel = std::make_unique<port::device::DeviceWindowChannel>(
        pocket::PocketString(pocket::kStrProgramTitle),
        [this](uint32_t code, std::string_view data) { return OnCopyData(code, data); });
}

CMainFrame::~CMainFrame()
{
    mChannel.reset();
    mView.reset();
}

void CMainFrame::SetSoftKey(int mode)
{
    CVrlDoc* doc = mApp.GetDocument();
    if (mode == kModeSaisie) {
        mDevice->SetLeftKey(pocket::kCmdLeftKey, pocket::PocketString(pocket::kStrValider), true);
        return;
    }
    mDevice->SetLeftKey(pocket::kCmdLeftKey, pocket::PocketString(pocket::kStrRetour),
                        doc != nullptr && doc->HasBack() != 0);
}

void CMainFrame::Command(int32_t command)
{
    if (CVrlDoc* doc = mApp.GetDocument())
        doc->OnCommand(command);
}

void CMainFrame::UpdateMenu(port::gui::PopupMenu& menu)
{
    if (CVrlDoc* doc = mApp.GetDocument())
        doc->UpdateMenu(menu, mGroupMenu);
}

void CMainFrame::Minimized()
{
    // Minimising and the close box end VRLPocket once its data is stored. A save that fails
    // (the storage full, the file read-only) is said and VRLPocket stays open with the entries.
    CVrlDoc* doc = mApp.GetDocument();
    // An amount left typed that does not read ("3.30") is never kept as 0,00 without a word: the
    // screen says what to type and VRLPocket stays open with it.
    if (doc != nullptr && !mApp.IsEnding() && mView->EntryAmountUnread(false)) {
        mDevice->Restore();
        mView->EntryAmountUnread(true);
        return;
    }
    if (doc != nullptr && !doc->SaveData() && !mApp.IsEnding()) {
        mDevice->Restore();
        pocket::ShowNotice(mApp.SaveFailureText());
        return;
    }
    reloadState = kReloadOnActivate;
    mApp.ExitInstance();
}

void CMainFrame::OnActivate()
{
    if (reloadState != kReloadOnActivate)
        return;
    reloadState = kReloadNone;
    if (!mApp.LoadData())
        return;
    if (mApp.unlocked) {
        mApp.CheckDueOperations();
        mView->SetMode(kModeSoldes, true);
    } else {
        mView->EditOperation(-1);
    }
}

intptr_t CMainFrame::OnCopyData(uint32_t code, std::string_view)
{
    CVrlDoc* doc = mApp.GetDocument();
    switch (code) {
    case kCopyDataSave:
        // A reload not yet read: the file on the device is newer than what memory holds.
        if (reloadState == kReloadPending)
            return 1;
        reloadState = kReloadNone;
        // The desktop copies the file once this answers: 1 only when it is on disk.
        return doc != nullptr && doc->SaveData() ? 1 : 0;
    case kCopyDataReload:
        // Answered before the file is read: what reading it may show (a notice that the file holds
        // no account, the question on a cut file) waits for the person, and the sync must not.
        reloadState = kReloadPending;
        port::gui::PostTask([] {
            if (CVrlApp* app = CVrlApp::Current(); app != nullptr && app->GetFrame() != nullptr)
                app->GetFrame()->Reload();
        });
        return 1;
    case kCopyDataShow:
        mDevice->BringToFront();
        return 1;
    default:
        return 0;
    }
}

void CMainFrame::Reload()
{
    if (reloadState != kReloadPending || mApp.IsEnding())
        return;
    reloadState = kReloadNone;
    if (CVrlDoc* doc = mApp.GetDocument())
        doc->Reload();
}

void CMainFrame::Resized(int32_t width, int32_t height)
{
    mView->OnSize(width, height);
}
