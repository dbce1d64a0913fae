#include "app/VRLMFCApp.h"

#include "app/DesktopFiles.h"
#include "app/VRLAboutAssistant.h"
#include "app/VRLDesktopScriptWaitServices.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCContainer.h"
#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCShowView.h"
#include "app/VRLMFCSmallNote.h"
#include "app/VRLShellServices.h"
#include "app/VRLWebQuoteServices.h"
#include "app/devises/VRLWebRatesSource.h"
#include "foundation/CPClipboard.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPViewServices.h"
#include "foundation/FileFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AboutSplash.h"
#include "modules/common/VRLDesktopAccountModuleServices.h"
#include "modules/common/VRLUserConvertDeviseAssistant.h"
#include "modules/common/VRLUserNewDizorodAssistant.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/reports/VRLReportCellDetail.h"
#include "modules/reports/views/VRLTableView.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/InstanceChannel.h"
#include "port/gui/QtClipboard.h"
#include "port/gui/QtViewServices.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Files.h"
#include "port/sys/Folders.h"
#include "port/sys/ProfileStore.h"
#include "port/sys/Shell.h"
#include "sync/engine/DeviceHeldNumbers.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "web/WebBrowserOpener.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <unistd.h>

VRLMFCApp* TheApp = nullptr;

namespace {

constexpr const char* kInstanceName = "virelle";
constexpr const char* kCompany = "Ostrel Editions";
constexpr const char* kProgram = "Virelle";
constexpr int16_t kMessagesList = 351;
constexpr int16_t kTextCannotOpenGroupe = 3; // 35103
constexpr int32_t kErrorNotFound = 2;

CPDialogServices* sPreviousDialogs = nullptr;
CPViewServices* sPreviousView = nullptr;
CPClipboard* sPreviousClipboard = nullptr;
CPDesktopShellServices* sPreviousShell = nullptr;
VRLEditDialogServices* sPreviousEditDialogs = nullptr;
VRLQuoteServices* sPreviousQuotes = nullptr;
CPScriptWaitServices* sPreviousScriptWaits = nullptr;

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The framework's options, written after dashes or a slash; a path is never one.
std::string OptionName(const std::string& argument)
{
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/'))
        return {};
    const std::string name = Lower(argument.substr(argument.find_first_not_of("-/")));
    static const char* const kSlashOptions[] = {"unregister", "unregserver", "dde", "p", "pt"};
    if (argument[0] == '/' &&
        std::find(std::begin(kSlashOptions), std::end(kSlashOptions), name) == std::end(kSlashOptions))
        return {};
    return name;
}

// A system path made absolute against the current folder.
std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? path : (current / path).string();
}

// The file a system path handed to the program names; one the program's form cannot name as that
// very file is refused in words, never taken for another.
bool FileSpecOfSystemPath(const std::string& systemPath, CPFileSpec& spec)
{
    Str255 refusal;
    if (FileSpecOfHandedPath(systemPath, spec, refusal))
        return true;
    ShowAlert(refusal);
    return false;
}

std::string DataHome()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return data;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

std::string DesktopEntryPath()
{
    return DataHome() + "/applications/virelle.desktop";
}

std::string MimePackagePath()
{
    return DataHome() + "/mime/packages/virelle.xml";
}

void WriteSystemFile(const std::string& systemPath, const std::string& contents)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(systemPath).parent_path(), error);
    if (port::ReplaceFileContents(port::FromSystemPath(systemPath), contents) != port::kErrorNone)
        std::fprintf(stderr, "Warning: registration database update failed for key '%s'.\n",
                     systemPath.c_str());
}

// The desktop entry naming the running program; a path with blanks is quoted.
std::string DesktopEntryText()
{
    std::string program;
    port::GetProgramFilePath(program);
    std::string exec = port::ToSystemPath(program);
    if (exec.find(' ') != std::string::npos)
        exec = "\"" + exec + "\"";
    std::string text = kDesktopEntryTemplate;
    const std::string marker = "@VIRELLE_EXEC@";
    const size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), exec);
    return text;
}

// The documents that commands not stored left ahead of their files, waiting to be read again.
std::vector<CPFileSpec>& BehindDocuments()
{
    static std::vector<CPFileSpec> behind;
    return behind;
}

// Once the event that ran the command has returned and no dialog is open (its windows and its
// message may still be on the stack), every document named meanwhile is read again from its files
// (the group with its accounts, VRLContainer::ReadAgainFromFiles), so that every window shows what
// the files hold.
void ReadBehindDocumentAgain(const CPFileSpec& document)
{
    auto& behind = BehindDocuments();
    behind.push_back(document);
    if (behind.size() > 1)
        return;
    port::gui::RunAfterDialogs([] {
        std::vector<CPFileSpec> documents;
        documents.swap(BehindDocuments());
        if (TheContainer != nullptr)
            TheContainer->ReadAgainFromFiles(documents);
    });
}

// The door of every event: what a view's own click, key, drag or drop (or any other event) raised
// is said there, and the program goes on. A write the system refused names the document that
// refused it and why, as a change not stored (no command ran); any other failure is said as a
// menu command's is (VRLMFCMainFrm::ObeyCommand).
bool PassEvent(bool (*handle)(void* event), void* event)
{
    // Whatever the event wrote is the program's own: stamped once, when it has been handled.
    const OwnWritesStamp stamp;
    const FileFailureWatch watch;
    try {
        return handle(event);
    } catch (const port::gui::ScriptedUserError&) {
        throw;
    } catch (...) {
        if (!SayChangeNotStored(watch))
            ShowCaughtFailure(true);
        return true;
    }
}

} // namespace

VRLMFCApp::VRLMFCApp()
{
    TheApp = this;
}

VRLMFCApp::~VRLMFCApp()
{
    // The module windows live in the main window: the documents go before it.
    try {
        CloseAllDocuments();
        CloseGroupeAtExit();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing the documents failed\n");
    }
    // The graphic environment's window lives in the main window too.
    CloseGraphicEnvironment();
    mMainFrame.reset();
    RemoveServices();
    mChannel.reset();
    if (TheApp == this)
        TheApp = nullptr;
}

void VRLMFCApp::InstallServices()
{
    if (mServicesInstalled)
        return;
    mDialogServices = std::make_unique<CPDesktopDialogServices>();
    mViewServices = std::make_unique<port::gui::QtViewServices>();
    mClipboard = std::make_unique<port::gui::QtClipboard>();
    mShellServices = std::make_unique<VRLShellServices>();
    mEditDialogServices = std::make_unique<VRLDesktopEditDialogServices>();
    sPreviousDialogs = SetDialogServices(mDialogServices.get());
    sPreviousView = SetViewServices(mViewServices.get());
    sPreviousClipboard = SetClipboard(mClipboard.get());
    sPreviousShell = SetDesktopShellServices(mShellServices.get());
    sPreviousEditDialogs = SetEditDialogServices(mEditDialogServices.get());
    // Web addresses (already checked as http or https) open in the desktop's browser.
    SetWebBrowserOpener(&port::ShellOpenAddress);
    static VRLDesktopAccountModuleServices sAccountModules;
    SetAccountModuleServices(&sAccountModules);
    // The currency-change assistant of command 1027.
    static VRLUserConvertDeviseService sConvertDevise;
    SetConvertDeviseService(&sConvertDevise);
    // The new-accounts assistant of commands 1030 and 2901.
    static VRLNewDizorodAssistantService sNewDizorod;
    SetNewDizorodService(&sNewDizorod);
    // The small note windows.
    static VRLMFCSmallNoteWindows sSmallNotes;
    SetSmallNoteWindows(&sSmallNotes);
    // The downloads of command 2021 and of the securities' quotes, over signed scripts; their
    // WAIT statements wait in an event loop the user can cancel.
    static VRLWebRatesSource sRates;
    SetCurrencyRatesSource(&sRates);
    static VRLWebQuoteServices sQuotes;
    sPreviousQuotes = SetQuoteServices(&sQuotes);
    static VRLDesktopScriptWaitServices sScriptWaits;
    sPreviousScriptWaits = SetScriptWaitServices(&sScriptWaits);
    // File choosers asked without a folder start in the open group's folder.
    CPDesktopDialogServices::SetDefaultFolderSource([] {
        CPFileSpec groupe;
        if (CurrentGroupe == nullptr)
            return Str255();
        CurrentGroupe->GetFileSpec(groupe);
        return Str255(groupe.folder);
    });
    // The detail windows every figure opens.
    static VRLMFCDetailOpener sDetails;
    SetDetailOpener(&sDetails);
    // The graphic environment's page (commands 9500 to 9502).
    static VRLMFCShowViewMaker sShowViewMaker;
    SetShowViewMaker(&sShowViewMaker);
    // A report cell's detail opens through them.
    SetTableDetailOpener(&OpenReportCellDetail);
    // An account whose numbers ran out gives those of its deleted operations again only where no
    // handheld set up for the sync may hold them.
    VRLWinCompte::SetHandheldNumbersQuery([](const CompteIdentity& compte, std::vector<bool>& held) {
        return NumbersHandheldsMayHold(compte, held);
    });
    // An account a command that was not stored left ahead of its files is read again from them.
    VRLWinCompte::SetBehindFilesHandler(&ReadBehindDocumentAgain);
    port::gui::SetEventDoor(&PassEvent);
    mServicesInstalled = true;
}

void VRLMFCApp::RemoveServices()
{
    if (!mServicesInstalled)
        return;
    SetDialogServices(sPreviousDialogs);
    SetViewServices(sPreviousView);
    SetClipboard(sPreviousClipboard);
    SetDesktopShellServices(sPreviousShell);
    SetEditDialogServices(sPreviousEditDialogs);
    SetConvertDeviseService(nullptr);
    SetDetailOpener(nullptr);
    SetTableDetailOpener(nullptr);
    SetWebBrowserOpener(nullptr);
    SetNewDizorodService(nullptr);
    SetSmallNoteWindows(nullptr);
    SetCurrencyRatesSource(nullptr);
    SetQuoteServices(sPreviousQuotes);
    SetScriptWaitServices(sPreviousScriptWaits);
    CPDesktopDialogServices::SetDefaultFolderSource({});
    SetShowViewMaker(nullptr);
    VRLWinCompte::SetHandheldNumbersQuery(nullptr);
    VRLWinCompte::SetBehindFilesHandler(nullptr);
    port::gui::SetEventDoor(nullptr);
    mServicesInstalled = false;
}

bool VRLMFCApp::InitInstance(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        const std::string option = OptionName(argument);
        if (option == "unregister" || option == "unregserver")
            mUnregister = true;
        else if (option.empty() && mFileArgument.empty())
            mFileArgument = AbsolutePath(argument);
    }
    port::gui::EnsureApplication();
    if (!CheckSingleInstance())
        return false;
    InstallServices();
    RegisterShellTypes();
    mMainFrame = std::make_unique<VRLMFCMainFrm>(*this);
    if (!mMainFrame->LoadFrame())
        return false;
    if (!StartContainer())
        return false;
    OpenAtStart();
    return true;
}

bool VRLMFCApp::StartContainer()
{
    try {
        Start();
        if (!mMainFrame->RestorePlacement())
            mMainFrame->GetFrame().ShowMaximized();
        return true;
    } catch (const CPFileFailure& failure) {
        ReportException(failure);
    } catch (const CPException& exception) {
        if (exception.GetCode() != 0)
            ShowError(exception.GetCode(), Str255(exception.GetMessage()));
    } catch (const CPErrorCode& error) {
        if (error.code != 0)
            ShowErrorById(error.code, kErrorTextList, kTextGeneralError);
    } catch (...) {
        ShowAlertById(kErrorTextList, kTextGeneralError);
    }
    return false;
}

int32_t VRLMFCApp::Run()
{
    return mMainFrame ? mMainFrame->GetFrame().RunLoop() : 0;
}

int32_t VRLMFCApp::ExitInstance(int32_t code)
{
    if (mChannel)
        mChannel->Release();
    return code;
}

bool VRLMFCApp::CheckSingleInstance()
{
    mChannel = std::make_unique<port::gui::InstanceChannel>(kInstanceName);
    if (mChannel->BecomeFirst()) {
        mChannel->SetReceiver([this](const std::string& path) { OpenHandedFile(path); });
        return true;
    }
    // A later start hands its file to the running one and ends.
    if (!mChannel->SendToFirst(mFileArgument))
        std::fprintf(stderr, "Virelle: the running program did not answer\n");
    return false;
}

void VRLMFCApp::OpenAtStart()
{
    try {
        CPFileSpec last;
        if (TheGlobalPreferences != nullptr && TheGlobalPreferences->GetLastGroupe(last)) {
            if (CPFileStream(last).Exists())
                OpenLastGroupe();
            else
                ShowErrorById(kErrorNotFound, kMessagesList, kTextCannotOpenGroupe);
        } else {
            OpenExampleGroupe();
        }
    } catch (const CPErrorCode&) {
        // Shown by the opening.
    }
    CPFileSpec file;
    if (!mFileArgument.empty() && FileSpecOfSystemPath(mFileArgument, file) && CPFileStream(file).Exists())
        OpenDocumentFile(file);
    if (mUnregister)
        UnregisterShellTypes();
}

void VRLMFCApp::RegisterShellTypes()
{
    WriteSystemFile(DesktopEntryPath(), DesktopEntryText());
    WriteSystemFile(MimePackagePath(), kMimePackage);
}

bool VRLMFCApp::UnregisterShellTypes()
{
    std::error_code error;
    std::filesystem::remove(DesktopEntryPath(), error);
    std::filesystem::remove(MimePackagePath(), error);
    const port::ProfileStore profile(kCompany, kProgram);
    const std::filesystem::path profilePath(profile.GetFilePath());
    const bool removed = std::filesystem::remove(profilePath, error);
    // The company's folder goes when nothing else is left in it.
    std::filesystem::remove(profilePath.parent_path(), error);
    return removed;
}

void VRLMFCApp::OpenHandedFile(const std::string& systemPath)
{
    try {
        CPFileSpec file;
        if (!systemPath.empty() && FileSpecOfSystemPath(systemPath, file) && CPFileStream(file).Exists())
            OpenDocumentFile(file);
    } catch (const CPException&) {
        ShowCaughtFailure(true);
    } catch (const CPErrorCode&) {
        ShowCaughtFailure(true);
    }
    if (mMainFrame)
        mMainFrame->GetFrame().BringToFront();
}

void VRLMFCApp::ShowAboutBox()
{
    ShowAboutSplash();
    VRLAboutAssistant about;
    about.Run();
}

int RunVirelle(int argc, char** argv)
{
    port::gui::EnsureApplication();
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    VRLMFCApp app;
    if (!app.InitInstance(arguments))
        return app.ExitInstance(0);
    return app.ExitInstance(app.Run());
}
