/*
 * Opens, creates, copies, exchanges and deletes group and account documents, and answers the
 * container's menu commands. A document and its companion are handled as a pair by the helpers of
 * the unnamed namespace; the public overrides run these through Shown, which turns an exception
 * into a dialog and a false answer. Opening a file goes by its type to OpenGroupe or, through
 * OpenCompteFile, to OpenCompte, which needs a current group. The window list, its check mark and
 * its commands share the numbering from kCmdFirstListedWindow and the mCheckedWindow pointer.
 */
#include "app/VRLMFCContainer.h"

#include "app/VRLMFCCompte.h"
#include "app/VRLMFCMainFrm.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/euroconverter/VRLMFCEuroConverter.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"
#include "port/gui/MainFrame.h"
#include "port/sys/Files.h"
#include "port/sys/ProfileStore.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace {

constexpr FourCharCode kGroupeType = FourCharLo(".GDC");
constexpr FourCharCode kCompteType = FourCharLo(".CPT");
constexpr FourCharCode kCompanionType = FourCharLo(".RSC");
constexpr int16_t kMessagesList = 351;
constexpr int16_t kTextNeedsGroupe = 6;  // 35106
constexpr int16_t kTextGroupeInUse = 19; // 35119
constexpr int16_t kTextCompteInUse = 20; // 35120
constexpr int16_t kTextNoModele = 50;    // 35150
constexpr int16_t kDialogTitlesList = 406;
constexpr int16_t kTextOpenCompte = 4; // 40604
constexpr int16_t kNewDizorodList = 423;
// System error numbers handed to RefuseFiles: 32 for a file held by another open, 2 further down
// for a missing one.
constexpr int32_t kErrorSharing = 32;
constexpr int16_t kCopyFilesList = 490;
constexpr int16_t kTextCompteNotThere = 72; // 49072 "Le compte « ^1 » n'est pas ouvert : son fichier…"
constexpr int16_t kTextCopyOntoOpen = 11; // 49011
constexpr int16_t kTextNotOpenedDiskFull = 33; // 49033 "Le compte « ^1 » n'est pas ouvert : le disque … est plein…"
constexpr int32_t kErrorNotFound = 2;
constexpr const char* kWindowsMenuTitle = "Fenêtres";
constexpr const char* kFirstWindowShortcut = "\tCtrl+K";
constexpr size_t kMenuTextLimit = 255;
constexpr const char* kPagesProfileCompany = "Ostrel Editions";
constexpr const char* kPagesProfileProgram = "Virelle";
constexpr const char* kWebSection = "Web";

// The example group's accounts: two cheque accounts, savings and securities.
struct ExampleCompte {
    int16_t nameText; // list 423
    uint8_t titres;
    double balance;
};
// OpenExampleGroupe reads this table by the index of its account entries, so it needs at least as
// many rows as NewCompteEntries has elements.
constexpr ExampleCompte kExampleComptes[] = {
    {2, 0, 1520.45}, // 42302 "Compte chèque Monsieur"
    {4, 0, 984.10},  // 42304 "Compte chèque Madame"
    {6, 0, 4500.00}, // 42306 "Compte Epargne"
    {8, 1, 2000.00}, // 42308 "Compte Titres"
};

// Only the type changes; the name and the place stay, which is what ties the two files together.
CPFileSpec CompanionOf(const CPFileSpec& file)
{
    CPFileSpec companion = file;
    companion.type = kCompanionType;
    return companion;
}

// Shows a refusal of the files as the error dialog: the system's number and the general text.
bool RefuseFiles(int32_t code)
{
    ShowErrorById(code, kErrorTextList, kTextGeneralError);
    return false;
}

// Looks at this one file only; callers that need the pair ask for the companion too.
bool Exists(const CPFileSpec& file)
{
    return CPFileStream(file).Exists();
}

// A copy of `source` made in `folder` under `newName`, with `source`'s type.
CPFileSpec CopyTarget(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName)
{
    CPFileSpec target;
    MakeFileSpecInFolder(folder, newName.GetPtr(), target, source.type);
    return target;
}

bool CopyPair(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName)
{
    const CPFileSpec companion = CompanionOf(source);
    // Both files are required before anything is written, so a document without its companion is
    // not copied.
    if (!Exists(source) || !Exists(companion))
        return RefuseFiles(kErrorNotFound);
    // An existing document at the destination is never overwritten; the copy ends there with
    // false.
    if (Exists(CopyTarget(source, folder, newName)))
        return false;
    // Written under temporary names and switched whole: never half a pair.
    if (CopyFilePair(source, folder, newName.GetPtr()))
        return true;
    return RefuseFiles(kErrorSharing);
}

// Swaps the documents, then their companions. If the second swap fails or throws, the first is
// undone, so that no document is left beside the companion of the other.
bool ExchangePair(const CPFileSpec& first, const CPFileSpec& second)
{
    if (!ExchangeFiles(first, second))
        return false;
    bool swapped = false;
    try {
        swapped = ExchangeFiles(CompanionOf(first), CompanionOf(second));
    } catch (...) {
        // An exchange is its own inverse: swapping the same two files again puts each back in its
        // place. The exception then goes on to Shown.
        ExchangeFiles(first, second);
        throw;
    }
    if (swapped)
        return true;
    ExchangeFiles(first, second);
    return RefuseFiles(kErrorSharing);
}

bool DeletePair(const CPFileSpec& file)
{
    // A missing document is answered with false before its companion is looked at.
    if (!Exists(file))
        return false;
    const CPFileSpec companion = CompanionOf(file);
    // Neither file goes while one of them is held.
    if (IsFileInUse(file) || IsFileInUse(companion))
        return RefuseFiles(kErrorSharing);
    CPFileStream(file).Delete();
    // The companion is optional here, unlike in CopyPair: a document that has none is still
    // deleted.
    if (Exists(companion))
        CPFileStream(companion).Delete();
    return true;
}

template <class Operation> bool Shown(Operation operation)
{
    try {
        return operation();
    } catch (...) {
        // Called inside the handler, while the caught exception is still the current one. A plain
        // false from the operation passes through without this dialog.
        ShowCaughtFailure(true);
        return false;
    }
}

bool SameTitle(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The bytes are made unsigned first because std::tolower is undefined for negative values
    // other than EOF, and an accented letter, as in "Fenêtres", can be negative in a plain char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// Tries to open the file for reading while sharing it with nobody, which fails with a sharing
// violation if it is held elsewhere. Other failures, a missing file among them, answer false. The
// handle is closed at once, so the answer holds for that moment only and reserves nothing.
bool IsFileInUse(const CPFileSpec& file)
{
    const std::string path(Str255::FromFileSpec(file).View());
    port::FileHandle handle = port::kInvalidFileHandle;
    const uint32_t error = port::OpenExistingFile(path, port::kAccessRead, port::kShareNone, handle);
    port::CloseFile(handle);
    return error == port::kErrorSharingViolation;
}

VRLMFCContainer::VRLMFCContainer() = default;

// A missing file is not an error: it gives a document with isNew true. For a file in use the alert
// comes first and the exception then ends the call, leaving isNew untouched.
VRLUserPreferences* VRLMFCContainer::CreateGroupeDocument(const CPFileSpec& file, bool& isNew)
{
    const bool exists = Exists(file);
    if (exists && IsFileInUse(file)) {
        ShowAlertById(kMessagesList, kTextGroupeInUse);
        throw CPException(2, kErrorTextList, kTextGeneralError);
    }
    isNew = !exists;
    return new VRLMFCUserPreferences(TheGlobalPreferences, file);
}

// The answer is false on every path, whether an account was opened, refused or the dialog
// cancelled.
bool VRLMFCContainer::ChooseAndOpenCompte()
{
    const Str255 title = Str255::FromStringTable(kDialogTitlesList, kTextOpenCompte);
    const FourCharCode types[] = {kCompteType};
    CPFileSpec chosen;
    if (AskOpenFileSpec(title, nullptr, types, 1, chosen))
        OpenDocumentFile(chosen);
    return false;
}

bool VRLMFCContainer::OpenDocumentFile(const CPFileSpec& file)
{
    const FourCharCode type = CPFileStream(file).GetFileType(true);
    // The second argument has the group recorded as the last one, which OpenCompte can later
    // reopen through OpenLastGroupe.
    if (type == kGroupeType)
        return OpenGroupe(file, true);
    if (type == kCompteType)
        return OpenCompteFile(file);
    // Another program's file, a QIF or a statement: said so, rather than nothing happening.
    ShowAlert(TextNamingFile(kGroupeFileErrorsList, kTextNotACompte, file));
    return false;
}

bool VRLMFCContainer::OpenCompteFile(const CPFileSpec& file)
{
    VRLCompte* document = nullptr;
    return OpenCompte(file, document);
}

// The checks run in a fixed order: group, account already open, file present, group present, file
// free. The answer is true only for an account opened by this call; false with a non-null document
// means that it was open already.
bool VRLMFCContainer::OpenCompte(const CPFileSpec& file, VRLCompte*& document)
{
    document = nullptr;
    if (CurrentGroupe == nullptr) {
        try {
            // A CPErrorCode from this attempt is dropped on purpose: if there is still no group,
            // the test further down shows the alert. Other exceptions reach the caller.
            OpenLastGroupe();
        } catch (const CPErrorCode&) {
        }
    }
    VRLCompte* open = nullptr;
    // Looked up before IsFileInUse, which would refuse an account that this program itself holds
    // open instead of bringing it forward.
    if (FindDocument(file, open)) {
        document = open;
        open->ShowRegister();
        return false;
    }
    // An opening never makes an account: a place another program emptied stays empty.
    if (!Exists(file)) {
        ShowAlert(TextNamingFile(kCopyFilesList, kTextCompteNotThere, file));
        return false;
    }
    if (CurrentGroupe == nullptr) {
        ShowAlertById(kMessagesList, kTextNeedsGroupe);
        return false;
    }
    if (IsFileInUse(file)) {
        ShowAlertById(kMessagesList, kTextCompteInUse);
        return false;
    }
    // The Control key is read once, before the account is built. Held down, it makes the second
    // argument of Initialise false; CreateCompteDocument passes true there.
    const bool control = (GetModifierKeys() & kModifierControl) != 0;
    std::unique_ptr<VRLMFCCompte> compte;
    // Construction and initialisation are caught apart because their failures are shown with
    // different arguments to ShowCaughtFailure.
    try {
        compte = std::make_unique<VRLMFCCompte>(file);
    } catch (...) {
        ShowCaughtFailure(false);
        return false;
    }
    try {
        compte->Initialise(false, !control);
    } catch (const CPException& error) {
        // The half-opened account is destroyed before a dialog appears, so it no longer exists
        // while the message is up.
        compte.reset();
        // A full disk (the opening writes the account's and the group's records) says so naming
        // the account, rather than by the system's number.
        if (error.GetCode() == int32_t(port::kErrorDiskFull))
            ShowAlert(TextNamingFile(kCopyFilesList, kTextNotOpenedDiskFull, file));
        else
            ShowCaughtFailure(true);
        return false;
    } catch (...) {
        // A file that cannot be read says so; a declined password (code 0) shows nothing.
        compte.reset();
        ShowCaughtFailure(true);
        return false;
    }
    // Ownership is given up only after Initialise has succeeded; on each earlier exit the
    // unique_ptr destroys the account.
    document = compte.release();
    return true;
}

// Sets document only on success. A file at that place is deleted with its companion first, unless
// it is open or belongs to the current group.
bool VRLMFCContainer::CreateCompteDocument(const CPFileSpec& file, VRLCompte*& document)
{
    VRLCompte* open = nullptr;
    if (FindDocument(file, open))
        return RefuseFiles(kErrorSharing);
    // One of the group's accounts, open or closed, is never replaced by a new one.
    int16_t position = 0;
    // Here only the answer of the search counts; position is filled because the call asks for it.
    if (Exists(file) && CurrentGroupe != nullptr && CurrentGroupe->FindCompteRefOfFile(file, position)) {
        ShowAlertById(kCopyFilesList, kTextCopyOntoOpen);
        return false;
    }
    std::unique_ptr<VRLMFCCompte> compte;
    try {
        // A refusal by DeletePair ends the creation before any account object is made. An
        // exception from it is shown by the handler below, like one from Initialise.
        if (Exists(file) && !DeletePair(file))
            return false;
        compte = std::make_unique<VRLMFCCompte>(file);
        compte->Initialise(false, true);
    } catch (...) {
        compte.reset();
        ShowCaughtFailure(true);
        return false;
    }
    document = compte.release();
    return true;
}

// Group files and account files are treated alike: this override and its two neighbours use the
// same pair helpers as the three document ones that follow them.
bool VRLMFCContainer::CopyGroupeFile(const CPFileSpec& source, const CPFileSpec& folder,
                                     const Str255& newName)
{
    return Shown([&] { return CopyPair(source, folder, newName); });
}

bool VRLMFCContainer::ExchangeGroupeFiles(const CPFileSpec& first, const CPFileSpec& second)
{
    return Shown([&] { return ExchangePair(first, second); });
}

bool VRLMFCContainer::DeleteGroupeFile(const CPFileSpec& file)
{
    return Shown([&] { return DeletePair(file); });
}

bool VRLMFCContainer::CopyDocumentFile(const CPFileSpec& source, const CPFileSpec& folder,
                                       const Str255& newName)
{
    return Shown([&] { return CopyPair(source, folder, newName); });
}

bool VRLMFCContainer::ExchangeDocumentFiles(const CPFileSpec& first, const CPFileSpec& second)
{
    return Shown([&] { return ExchangePair(first, second); });
}

bool VRLMFCContainer::DeleteDocumentFile(const CPFileSpec& file)
{
    return Shown([&] { return DeletePair(file); });
}

bool VRLMFCContainer::OpenExampleGroupe()
{
    CPFileSpec example;
    if (TheGlobalPreferences == nullptr)
        return false;
    TheGlobalPreferences->GetExampleGroupe(example);
    // An example group already on disk is opened by the base class; the rest of this method runs
    // only when it has to be made.
    if (Exists(example))
        return VRLContainer::OpenExampleGroupe();
    NewCompteEntries entries;
    // Row n of the table fills entry n: index 3 takes name text 8, titres 1 and a balance of
    // 2000.00.
    for (size_t index = 0; index < entries.size(); ++index) {
        entries[index].name = Str255::FromStringTable(kNewDizorodList, kExampleComptes[index].nameText);
        entries[index].titres = kExampleComptes[index].titres;
        entries[index].balance = kExampleComptes[index].balance;
    }
    CPFileSpec folder;
    GetExemplesFolder(folder);
    const bool made = Shown([&] { return MakeGroupeWithDizorod(folder, example.name, entries, false); });
    // The example's accounts are made, not opened for the user.
    CloseAllDocuments();
    // Success needs both: the making reported no failure and a group is still current after the
    // documents were closed.
    return made && CurrentGroupe != nullptr;
}

void VRLMFCContainer::CloseGroupeAtExit()
{
    // CloseGroupe receives the address of the global, so it can change CurrentGroupe itself.
    if (CurrentGroupe != nullptr)
        CloseGroupe(&CurrentGroupe);
}

void VRLMFCContainer::RemoveWindow(VRLModuleWindow* window)
{
    VRLWinContainer::RemoveWindow(window);
    // Forgets a window that is going away. Otherwise the menu would keep comparing against a stale
    // pointer, and a new window at the same address would appear checked.
    if (mCheckedWindow == window)
        mCheckedWindow = nullptr;
}

void VRLMFCContainer::UpdateWindowsMenu(port::gui::FrameMenu* menu, VRLModuleWindow* window)
{
    // Stored before the menu is tested, so a call without a menu still moves the check mark.
    mCheckedWindow = window;
    if (menu == nullptr)
        return;
    const std::string title(Str255::FromUtf8(kWindowsMenuTitle).View());
    for (int32_t popup = 0; popup < menu->PopupCount(); ++popup) {
        if (!SameTitle(menu->PopupTitle(popup), title))
            continue;
        int32_t item = 0;
        // Looks for the entry of the first window, the fixed point of the list. A pop-up that has
        // the title but not this entry is left as it is.
        while (item < menu->ItemCount(popup) && menu->ItemCommand(popup, item) != kCmdGroupeWindow)
            ++item;
        if (item == menu->ItemCount(popup))
            return;
        // Everything after that entry is dropped and rebuilt, so repeated calls do not pile up
        // duplicates, while the items before it stay untouched.
        menu->RemoveItemsFrom(popup, item + 1);
        VRLModuleWindow* first = GetNthWindow(1);
        // With no window listed, the entry falls back to a general text and nothing follows it.
        if (first == nullptr) {
            menu->SetItemText(popup, item, std::string(Str255::FromUtf8("Groupe de comptes").View()));
            return;
        }
        Str255 name;
        std::string text(first->GetWindowTitle(name).View());
        // The shortcut gets only the room left under 255 characters. It is 7 long with its tab:
        // after a title of 252 only 3 of them fit, and after one of 255 or more none. The title
        // itself is not cut.
        text += std::string(kFirstWindowShortcut)
                    .substr(0, kMenuTextLimit - std::min(kMenuTextLimit, text.size()));
        menu->SetItemText(popup, item, text);
        // The empty item between the first window and the others is added only when there are
        // others.
        if (CountWindows() > 1)
            menu->AppendItem(popup, 0, "");
        // Window n gets command 9309 + n, so the second window is 9311. FindCommandStatus and
        // ObeyCommand subtract the same base, and the three must stay in step.
        for (int16_t n = 2; n <= CountWindows(); ++n) {
            VRLModuleWindow* listed = GetNthWindow(n);
            if (listed == nullptr)
                break;
            menu->AppendItem(popup, kCmdFirstListedWindow + n,
                             std::string(listed->GetWindowTitle(name).View()));
        }
        return;
    }
}

void VRLMFCContainer::WindowsMenuOpening(port::gui::FrameMenu& menu, int32_t popup)
{
    // Other pop-ups are left alone. Passing mCheckedWindow back in rebuilds the list without
    // moving the check mark.
    if (SameTitle(menu.PopupTitle(popup), std::string(Str255::FromUtf8(kWindowsMenuTitle).View())))
        UpdateWindowsMenu(&menu, mCheckedWindow);
}

// The investment and loan calculator: the container's own record (1026), a fresh investment
// (1031) or loan (1032), while a group is open and the calculator is offered.
namespace {

bool IsCalculatorCommand(int32_t command)
{
    return command == kCmdPlacementsEmprunts || command == kCmdNewPlacement || command == kCmdNewEmprunt;
}

bool IsCalculatorEnabled()
{
    return CurrentGroupe != nullptr && GetEditDialogServices().Offers(VRLEditDialogKind::kPlacementEmprunt);
}

// Does not test whether the calculator may run; ObeyCommand asks IsCalculatorEnabled before
// calling it.
void RunCalculatorCommand(VRLContainer& container, int32_t command)
{
    if (command == kCmdPlacementsEmprunts)
        GetEditDialogServices().EditPlacementEmprunt(container.GetPlacementEmprunt(), 0);
    else
        OpenPlacementEmpruntCalculator(command == kCmdNewPlacement ? 0 : 3);
}

} // namespace

void VRLMFCContainer::ShowEuroConverter()
{
    VRLMFCEuroConverter::Show();
}

// True means that the command is known here, not that it is enabled. Either pointer may be null,
// and is then not written; commands not handled here go to the base class.
bool VRLMFCContainer::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command == kCmdEuroConverter) {
        if (enabled != nullptr)
            *enabled = CurrentGroupe != nullptr;
        return true;
    }
    if (IsCalculatorCommand(command)) {
        if (enabled != nullptr)
            *enabled = IsCalculatorEnabled();
        return true;
    }
    if (command >= kCmdGroupeWindow && command <= kCmdLastWindowEntry) {
        // Back from command to place in the list: 9310 gives 1 and 9312 gives 3.
        const int16_t position = int16_t(command - kCmdFirstListedWindow);
        // Past the last window, checked is not written and keeps the caller's value.
        if (position <= CountWindows() && checked != nullptr)
            *checked = GetNthWindow(position) == mCheckedWindow;
        // The first entry is the group's accounts window: nothing to show while it is not open.
        if (enabled != nullptr)
            *enabled =
                command != kCmdGroupeWindow || (CurrentGroupe != nullptr && GetNthWindow(1) != nullptr);
        return true;
    }
    // Quitting stays enabled with or without an open group.
    if (command == kCmdQuit) {
        if (enabled != nullptr)
            *enabled = true;
        return true;
    }
    return VRLWinContainer::FindCommandStatus(command, enabled, checked);
}

bool VRLMFCContainer::ObeyCommand(int32_t command)
{
    if (command == kCmdEuroConverter) {
        ShowEuroConverter();
        return true;
    }
    if (IsCalculatorCommand(command)) {
        // The state is tested again, since a command can arrive without its menu item having been
        // refreshed. While unavailable it does nothing, but is still answered with true and so
        // does not reach the base class.
        if (IsCalculatorEnabled())
            RunCalculatorCommand(*this, command);
        return true;
    }
    if (command >= kCmdGroupeWindow && command <= kCmdLastWindowEntry) {
        const int16_t position = int16_t(command - kCmdFirstListedWindow);
        // A number with no window behind it is accepted and ignored.
        if (VRLModuleWindow* window = GetNthWindow(position))
            window->ShowAndBringToFront();
        return true;
    }
    if (command == kCmdQuit) {
        // Quitting goes through the main window's own closing, the same path as closing that
        // window.
        if (TheMainFrame != nullptr)
            TheMainFrame->OnClose();
        return true;
    }
    return VRLWinContainer::ObeyCommand(command);
}

std::string VRLMFCContainer::GetPublisherPageAddress(std::string_view setting)
{
    // A setting absent from the profile gives an empty string, so the caller has no separate case
    // for it.
    return port::ProfileStore(kPagesProfileCompany, kPagesProfileProgram)
        .GetString(kWebSection, setting)
        .value_or("");
}

bool VRLMFCContainer::ChooseModeleFile(ModeleKind kind, CPFileSpec& file, const Str255& title)
{
    // The range test relies on the kinds being numbered without a break from kModeleDevises to
    // kModeleRIBs.
    if (kind < kModeleDevises || kind > kModeleRIBs)
        return false;
    // A folder that does not exist (a fresh install has none) holds no template either: the person
    // is told where to put one, as for an empty folder.
    CPFileSpec folder;
    GetModeleFolder(kind, folder);
    bool found = false;
    // Entries count from 1 and the search stops at the first real file. Sub-folders do not count:
    // with a folder first and a file second, n = 1 leaves found false and n = 2 ends the loop.
    // Running out of entries leaves it false.
    for (int16_t n = 1; !found; ++n) {
        CPFileSpec entry;
        bool isFolder = false;
        if (!FindNthFileInFolder(folder, n, entry, &isFolder))
            break;
        found = !isFolder && FileSpecExists(entry);
    }
    if (!found) {
        Str255 message = Str255::FromStringTable(kMessagesList, kTextNoModele);
        // The folder as the user's file manager shows it.
        Str255 path;
        FileSpecToPath(folder, path.GetPtr());
        // The separators are changed in a copy used for the message only; folder itself is not
        // altered.
        std::string shown(path.View());
        std::replace(shown.begin(), shown.end(), '\\', '/');
        ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(shown).GetPtr());
        ShowAlert(message);
        return false;
    }
    // The chooser of the base class opens only once at least one file is known to be in the
    // folder.
    return VRLWinContainer::ChooseModeleFile(kind, file, title);
}
