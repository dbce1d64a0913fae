#include "handheld/app/CVrlApp.h"
#include "handheld/app/PocketOperationDialogs.h"

#include "handheld/app/CAboutDlg.h"
#include "handheld/app/CMainFrame.h"
#include "handheld/app/CPwdDlg.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/device/DevicePassword.h"
#include "port/device/DeviceWindowChannel.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/Files.h"

#include <ctime>

namespace {

CVrlApp* sCurrent = nullptr;

// A data file of no byte holds nothing a sync made.
bool IsEmptyFile(const std::string& path)
{
    port::FileHandle handle = port::kInvalidFileHandle;
    if (port::OpenExistingFile(path, port::kAccessRead, port::kShareReadWrite, handle) != port::kErrorNone)
        return false;
    int64_t size = -1;
    port::GetFileSize(handle, size);
    port::CloseFile(handle);
    return size == 0;
}

} // namespace

CVrlApp::CVrlApp()
{
    sCurrent = this;
}

CVrlApp::~CVrlApp()
{
    mFrame.reset(); // the screens go before the document and its store
    mDoc.reset();
    if (sCurrent == this)
        sCurrent = nullptr;
}

CVrlApp* CVrlApp::Current()
{
    return sCurrent;
}

bool CVrlApp::InitInstance()
{
    pocket::RegisterPocketResources();
    mSettings = port::device::LoadDeviceSettings();
    port::device::ApplyDeviceTimeZone(mSettings);
    // One VRLPocket per device: a second one would hold the data file's old contents and its
    // close would write them over the first's. The running one comes to the front instead.
    if (port::device::DeviceWindowChannel::Send(pocket::PocketString(pocket::kStrProgramTitle), kCopyDataShow)
            .has_value()) {
        pocket::ShowNotice(pocket::kStrDejaOuvert);
        return false;
    }
    mStartStore = std::make_unique<CDazodoDataStore>();
    store = mStartStore.get();
    store->SetLocale(mSettings.decimalSeparator, mSettings.dateSeparator, mSettings.dateOrder);
    if (!LoadData())
        return false;
    mDoc = std::make_unique<CVrlDoc>(*this, std::move(mStartStore));
    mFrame = std::make_unique<CMainFrame>(*this, mSettings);
    mDoc->OnNewDocument();
    mFrame->Device().Show();
    if (unlocked)
        CheckDueOperations();
    mDoc->ShowCurrentScreen();
    if (!store->GoneChoices().empty())
        pocket::ShowNotice(CVrlDoc::GoneText(store->GoneChoices()));
    return true;
}

bool CVrlApp::LoadData()
{
    if (store == nullptr) {
        pocket::ShowNotice(pocket::kStrFirstSync);
        ExitInstance();
        return false;
    }
    if (!store->HasDataFile()) {
        const std::string path =
            mDataFilePath.empty() ? port::device::DeviceProgramFolder(mSettings) + "\\" + kDazodoDataFileName
                                  : mDataFilePath;
        store->OpenDataFile(path);
    }
    int result = store->Load();
    // An empty file was never given data by a sync: VRLPocket says how to make the first one.
    if (result == kDazodoLoadOk && IsEmptyFile(store->DataFilePath()))
        result = kDazodoLoadMissing;
    if (result != kDazodoLoadOk) {
        pocket::ShowNotice(result == kDazodoLoadVersion ? pocket::kStrNewerVersion : pocket::kStrFirstSync);
        ExitInstance();
        return false;
    }
    // A file read only in part is never saved back as whole: the person repairs it (the cut file
    // kept aside unchanged) or VRLPocket stops without writing anything.
    if (!store->LoadedWhole()) {
        if (!pocket::AskYesNo(pocket::kStrDataFileCut) || store->KeepCutFileAside().empty() ||
            !store->Save()) {
            ExitInstance();
            return false;
        }
    }
    const DazodoDataContents& data = store->Data();
    if (data.groupes.empty() || data.comptes.empty()) {
        pocket::ShowNotice(pocket::kStrNoAccount);
        ExitInstance();
        return false;
    }

    // Defaults the program relies on.
    DazodoGlobalData& g = store->Global();
    const uint32_t now = CDazodoDataStore::Now();
    if (g.periodDate == 0)
        g.periodDate = now;
    if ((g.options & (kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe)) == 0)
        g.options |= kOptionCountPrevu;
    if (!(g.options & kOptionKeepEntryDate) || g.lastEntry.date == 0) {
        // A value date that was the template's day moves with it (the mode's rule is applied
        // when the entry opens).
        if (g.lastEntry.dateValeur == g.lastEntry.date)
            g.lastEntry.dateValeur = now;
        g.lastEntry.date = now;
    }
    if (g.lastEntry.dateValeur == 0)
        g.lastEntry.dateValeur = now;
    g.lastEntry.mois = int16_t(CDazodoDataStore::LocalOf(g.lastEntry.date).tm_mon);
    if (g.nextId == 0)
        g.nextId = 1;
    if (g.soldeColumn1 == 0 && g.soldeColumn2 == 0)
        g.soldeColumn2 = 1;
    g.registerDateMode = int16_t(g.useDateValeur != 0 ? 2 : 1);

    // A template whose account left the device while VRLPocket was closed is kept back.
    store->TakeTemplateAccount();
    // The group's selection resets the choices that name its records; the template's were made
    // in this group of this file and name the same records.
    const SaisieEntry typed = g.lastEntry;
    const int16_t groupe = g.groupePos;
    if (mDoc == nullptr)
        store->Entry() = typed;
    store->ResetSearchCriteria();
    if (store->SelectGroupe(g.groupePos) != 0)
        return false;
    if (g.groupePos == groupe && g.lastEntry.comptePos == typed.comptePos) {
        g.lastEntry.compteDestPos = typed.compteDestPos;
        g.lastEntry.virement = typed.virement;
        g.lastEntry.modePos = typed.modePos;
        g.lastEntry.categoriePos = typed.categoriePos;
        g.lastEntry.affectationPos = typed.affectationPos;
    }
    // The first screen, the entry screen of a locked start included, shows a new entry.
    if (mDoc == nullptr)
        store->BeginNewEntry(now);
    unlocked = !port::device::DeviceHasPassword() || !(g.options & kOptionLocked);
    store->SortPredefinies();
    return true;
}

bool CVrlApp::SaveData()
{
    if (store == nullptr)
        return false;
    // Every save keeps what the entry screen shows typed: a close, a minimise and a sync find it
    // again.
    if (mFrame)
        mFrame->View().KeepTypedEntry();
    DazodoGlobalData& g = store->Global();
    const uint32_t options = unlocked ? (g.options & ~kOptionLocked) : (g.options | kOptionLocked);
    if (options != g.options) {
        g.options = options;
        store->dirty = true;
    }
    return store->Save();
}

std::string CVrlApp::SaveFailureText() const
{
    const uint32_t error = store != nullptr ? store->LastSaveError() : port::kErrorFileNotFound;
    std::string cause;
    switch (error) {
    case port::kErrorDiskFull:
        cause = pocket::PocketString(pocket::kStrCauseStockagePlein);
        break;
    case port::kErrorAccessDenied:
        cause = pocket::PocketString(pocket::kStrCauseLectureSeule);
        break;
    case port::kErrorSharingViolation:
        cause = pocket::PocketString(pocket::kStrCauseFichierOccupe);
        break;
    default:
        cause = pocket::PocketString(pocket::kStrCauseErreur);
        cause.replace(cause.find("^1"), 2, std::to_string(error));
        break;
    }
    std::string text = pocket::PocketString(pocket::kStrNonEnregistre);
    text.replace(text.find("^1"), 2, cause);
    return text;
}

bool CVrlApp::CheckDueOperations()
{
    return store->ScanDueOperations(CDazodoDataStore::Now(),
                                    [&](int index, uint32_t& date, uint32_t& valueDate) {
                                        CEcheanceOperation dialog(*this, index, date, valueDate);
                                        const int result = dialog.DoModal();
                                        if (result == pocket::kHitOk && !dialog.Held())
                                            pocket::ShowNotice(pocket::kStrOperationPartie);
                                        date = dialog.Date();
                                        valueDate = dialog.ValueDate();
                                        return result;
                                    });
}

bool CVrlApp::AskPassword()
{
    return CPwdDlg().DoModal();
}

int CVrlApp::ExitInstance()
{
    mEnding = true;
    port::gui::PostQuit(0);
    return 0;
}

void CVrlApp::OnAbout()
{
    CAboutDlg(mSettings).DoModal();
}
