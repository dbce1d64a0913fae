/*
 * Keeps the open group, the open account documents and the open small notes, and carries them
 * together through opening, closing and reading again from files. Start publishes the container
 * and its preferences in globals, and the openings then go through OpenGroupe, which swaps the
 * current group and falls back on the previous one when the new one fails. Accounts enter and
 * leave a counted list through AddDocument and RemoveDocument, which also tie each account to its
 * group's path and announce the change by broadcast. A note is listed with the handler that stores
 * its text; when its document could not be read again it waits under the file's path until that
 * document is added. The last part builds a new group with its accounts in a folder of its own,
 * importing model files, and takes the folder back when the making fails.
 */
#include "model/group/VRLContainer.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPFilesPack.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPLifeDependant.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/CPText.h"
#include "foundation/FileFunctions.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/ForeignText.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLAffectationDataStructure.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLModeDataStructure.h"
#include "model/account/VRLOpPredDataStructure.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "model/account/VRLUserModeDataStructure.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLNewDizorodService.h"
#include "model/group/VRLShowView.h"
#include "model/group/VRLSmallNoteWindows.h"
#include "model/group/VRLUserPreferences.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

// Set by Start and cleared by the destructor, which does so only while it still points at the
// container being destroyed.
VRLContainer* TheContainer = nullptr;

namespace {

// The columns of a model file: its first line names the field of each column ("Nom", "Libellé",
// "Catégorie"); a title that names no field leaves its column out. So a model writes only the
// fields it gives, in any order, and no text lands in another field. A first line that names no
// field at all is skipped as titles, and the columns follow the fields' order.
class ModelColumns : public CPImExStructure {
public:
    ModelColumns(const CPDataStructure& description, CPFormattedStream& stream) : CPImExStructure(&description)
    {
        // The titles are read once from the start, and the stream is then put back there, because
        // the import reads the same stream from its first line. The constructor therefore has to
        // run before ImportRecords.
        stream.Seek(0, kSeekFromStart);
        // A stream of length 0 has no title line, so no field is read and mByTitles stays false.
        bool endOfLine = stream.GetLength() == 0;
        while (!endOfLine) {
            Str255 title;
            stream.ReadField(title, endOfLine);
            int16_t index = 0;
            const bool named = description.FindFieldByName(title, index);
            mByTitles = mByTitles || named;
            // An unknown title still takes a place, as an empty text, so that the later columns
            // keep their numbers. A first line "Nom", "X", "Catégorie" gives three entries with
            // the second empty, and "Catégorie" stays column 3.
            mTitles.push_back(named ? title : Str255());
        }
        stream.Seek(0, kSeekFromStart);
    }

    bool HasColumnNames() const override { return true; }
    int16_t GetColumnCount() const override
    {
        // One recognised title is enough to follow the titles; with none, the three column methods
        // all fall back on the base class and its field order.
        return mByTitles ? int16_t(mTitles.size()) : CPImExStructure::GetColumnCount();
    }
    Str255& GetColumn(int16_t column, Str255& fieldName, bool& used) const override
    {
        if (!mByTitles)
            return CPImExStructure::GetColumn(column, fieldName, used);
        // Columns count from 1 while mTitles counts from 0. With two titles, column 2 reads
        // mTitles[1], and columns 0 and 3 come back unused with an empty name instead of reading
        // outside the vector.
        used = column >= 1 && column <= GetColumnCount() && mTitles[size_t(column - 1)].GetLength() > 0;
        fieldName = used ? mTitles[size_t(column - 1)] : Str255();
        return fieldName;
    }
    bool FindColumn(Str255& fieldName, int16_t& column, bool& used) const override
    {
        if (!mByTitles)
            return CPImExStructure::FindColumn(fieldName, column, used);
        for (size_t i = 0; i < mTitles.size(); ++i) {
            // The length test keeps an empty field name from matching a column that was left out,
            // since such a column is also stored as an empty text. When a title occurs twice, the
            // first column wins.
            if (mTitles[i].GetLength() > 0 && mTitles[i] == fieldName) {
                column = int16_t(i + 1);
                used = true;
                return true;
            }
        }
        return false;
    }

private:
    std::vector<Str255> mTitles;
    bool mByTitles = false;
};

constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");
constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr FourCharCode kModeleFileType = FourCharLo(".TXT");
constexpr int16_t kMessagesList = 351;
constexpr int16_t kTextCannotOpenGroupe = 3; // 35103
constexpr int16_t kTextNeedsGroupe = 5;      // 35105
constexpr int16_t kQuestionsList = 353;
constexpr int16_t kTextWhereIsGroupe = 1; // 35301
constexpr int16_t kTextChooseModele = 61; // 35361
constexpr int16_t kApplicationList = 360;
constexpr int16_t kFirstModeleFolderText = 12; // 36012 + kind
constexpr int16_t kDialogTitlesList = 406;
constexpr int16_t kTextNewGroupe = 1; // 40601
constexpr int16_t kTextNewCompte = 3; // 40603
constexpr int16_t kModelesList = 422;
constexpr int16_t kTextCategoriesModel = 2;   // 42202, then 42203
constexpr int16_t kTextAffectationsModel = 4; // 42204
constexpr int16_t kTextModesModel = 5;        // 42205, then 42206
constexpr int16_t kTextOpPredsModel = 7;      // 42207, then 42208
constexpr int16_t kTextComptesDevise = 10;    // 42210 "EUR"

// How a failure caught while a group opens is shown; `fallback` is the text of a plain code.
void ShowOpeningFailure(int16_t fallbackList, int16_t fallbackIndex)
{
    // The bare throw raises again the exception being handled, so this may be called only from
    // inside a catch block; elsewhere it would end the program. Code 0 is the silent abort and
    // shows nothing, code 1 shows the plain fallback text, and another code is shown with its
    // number. Other exception types are swallowed without a message.
    try {
        throw;
    } catch (const CPException& exception) {
        ReportException(exception);
    } catch (const CPErrorCode& error) {
        if (error.code == 1)
            ShowAlertById(fallbackList, fallbackIndex);
        else if (error.code != 0)
            ShowErrorById(error.code, fallbackList, fallbackIndex);
    } catch (...) {
    }
}

// The three openings without a file dialog show what escapes them by their own rule, then
// abort silently.
[[noreturn]] void ShowAndAbort(bool exceptionsWithOwnMessage)
{
    // This also raises the exception being handled again and needs a surrounding catch block. It
    // has no catch for other types, which is why RunOpening calls it only for the two types named
    // here.
    try {
        throw;
    } catch (const CPException& exception) {
        // With the flag set the exception reports itself, whatever its code. Without it the
        // exception is treated like a plain code: 1 gives the alert, 0 gives nothing, and the rest
        // give the numbered error.
        if (exceptionsWithOwnMessage)
            ReportException(exception);
        else if (exception.GetCode() == 1)
            ShowAlertById(kMessagesList, kTextCannotOpenGroupe);
        else if (exception.GetCode() != 0)
            ShowErrorById(exception.GetCode(), kMessagesList, kTextCannotOpenGroupe);
    } catch (const CPErrorCode& error) {
        if (error.code == 1)
            ShowAlertById(kMessagesList, kTextCannotOpenGroupe);
        else if (error.code != 0)
            ShowErrorById(error.code, kMessagesList, kTextCannotOpenGroupe);
    }
    // The failure has been shown by now, so code 0 is raised for the callers: they still learn
    // that the opening stopped, and the handlers here show nothing for that code.
    ThrowErrorCode(0);
}

bool SameNote(const SmallNoteItem& a, const SmallNoteItem& b)
{
    // A note is known by its owner and its subject alone. The note id, the window and the title
    // take no part, so a search item can leave them at 0 or null and still match.
    return a.handler == b.handler && a.kind == b.kind && a.id == b.id && a.subId == b.subId;
}

// Runs one of the three openings without a file dialog: what escapes it is shown by its rule,
// then the silent code 0 is raised.
template <class Opening> bool RunOpening(bool exceptionsWithOwnMessage, Opening opening)
{
    // The result of the opening is passed on unchanged. Exceptions of other types than the two
    // caught here go through to the caller without being shown.
    try {
        return opening();
    } catch (const CPException&) {
        ShowAndAbort(exceptionsWithOwnMessage);
    } catch (const CPErrorCode&) {
        ShowAndAbort(exceptionsWithOwnMessage);
    }
}

// Deletes the file when it exists; false when it did not.
bool DeleteExistingFile(const CPFileSpec& file)
{
    CPFileStream stream(file);
    if (!stream.Exists())
        return false;
    stream.Delete();
    return true;
}

} // namespace

// To be called from a catch block, since it raises the current exception again to learn its type.
// A file failure is caught ahead of the general exception and reports itself whatever oneAsAlert
// says. With oneAsAlert false, code 0 stays silent and code 1 is shown as a numbered error; with
// it true, a CPException reports itself and a plain code 1 becomes a simple alert.
void ShowCaughtFailure(bool oneAsAlert)
{
    try {
        throw;
    } catch (const CPFileFailure& failure) {
        ReportException(failure);
    } catch (const CPException& exception) {
        if (oneAsAlert)
            ReportException(exception);
        else if (exception.GetCode() != 0)
            ShowError(exception.GetCode(), Str255(exception.GetMessage()));
    } catch (const CPErrorCode& error) {
        if (error.code == 1 && oneAsAlert)
            ShowAlertById(kErrorTextList, kTextGeneralError);
        else if (error.code != 0)
            ShowErrorById(error.code, kErrorTextList, kTextGeneralError);
    } catch (...) {
        ShowAlertById(kErrorTextList, kTextGeneralError);
    }
}

VRLContainer::VRLContainer()
{
    InitPlacementEmprunt(mPlacementEmprunt);
}

VRLContainer::~VRLContainer()
{
    // The graphic environment's page goes first: the closing windows tell it nothing more.
    if (TheShowView == mShowView.get())
        TheShowView = nullptr;
    mShowView.reset();
    // Each of the two closings has its own try: an exception must not leave a destructor, and a
    // group that fails to close must not keep the accounts from being closed.
    try {
        if (CurrentGroupe != nullptr)
            CloseGroupe(&CurrentGroupe);
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing the group failed\n");
    }
    try {
        CloseAllDocuments();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing an account failed\n");
    }
    // Closing the current group has already emptied this list; the call here serves the case where
    // no group was open. A second call finds nothing left.
    CloseAwaitingNotes();
    // The preferences go after the group and the accounts, so they are still reachable through the
    // global while those close.
    if (TheGlobalPreferences == mGlobalPreferences.get())
        TheGlobalPreferences = nullptr;
    mGlobalPreferences.reset();
    if (TheContainer == this)
        TheContainer = nullptr;
}

namespace {

// The document (the group, an open account) whose files a refused write outside a command was
// for says it: naming its file and why, once per burst.
bool SayStorageNotStored(const CPResourceStorage& storage)
{
    // A document whose storage cannot be had counts as not the owner, so that one such document
    // does not end the search among the others.
    const auto owns = [&storage](auto& document) {
        try {
            return &document.GetStorage() == &storage;
        } catch (...) {
            return false;
        }
    };
    if (CurrentGroupe != nullptr && owns(*CurrentGroupe)) {
        static_cast<VRLSmallNoteHandler&>(*CurrentGroupe).SayWriteNotStored();
        return true;
    }
    if (TheContainer == nullptr)
        return false;
    // A group closing stores its windows' places and settings as they close.
    if (VRLUserPreferences* closing = TheContainer->GetClosingGroupe(); closing != nullptr && owns(*closing)) {
        static_cast<VRLSmallNoteHandler&>(*closing).SayWriteNotStored();
        return true;
    }
    for (int16_t n = 1; n <= TheContainer->CountDocuments(); ++n) {
        VRLCompte* document = TheContainer->GetNthDocument(n);
        if (document != nullptr && owns(*document)) {
            static_cast<VRLSmallNoteHandler&>(*document).SayWriteNotStored();
            return true;
        }
    }
    // False tells the caller that no open document owns the storage and nothing was said.
    return false;
}

} // namespace

void VRLContainer::Start()
{
    // The global comes first because SayStorageNotStored, installed on the next line, looks for
    // the closing group and the accounts through it.
    TheContainer = this;
    SetNotStoredSayer(SayStorageNotStored);
    mGlobalPreferences = CreateGlobalPreferences();
    // The global is set before Load, so code that runs during the loading already finds the
    // preferences.
    TheGlobalPreferences = mGlobalPreferences.get();
    if (TheGlobalPreferences != nullptr)
        TheGlobalPreferences->Load();
    ShowGraphicEnvironment();
}

bool VRLContainer::StartUp()
{
    return OpenLastGroupe();
}

std::unique_ptr<VRLGlobalPreferences> VRLContainer::CreateGlobalPreferences()
{
    // Null is an accepted answer: Start then loads nothing, OpenLastGroupe and OpenExampleGroupe
    // return false, and OpenGroupeAtStart goes to the making of a new group.
    return nullptr;
}

// The active group.

VRLUserPreferences* VRLContainer::AskNewGroupeDocument()
{
    const Str255 proposed = Str255::FromStringTable(kQuestionsList, kTextWhereIsGroupe);
    const Str255 title = Str255::FromStringTable(kDialogTitlesList, kTextNewGroupe);
    CPFileSpec chosen;
    bool exists = false;
    if (!AskSaveFileSpec(title, proposed, nullptr, kGroupeFileType, chosen, exists)) {
        // Cancelling the dialog is answered with the text that a group is needed. The code 0
        // raised next ends the command without a second message, since the handlers here show
        // nothing for it.
        ShowAlertById(kMessagesList, kTextNeedsGroupe);
        ThrowErrorCode(0);
    }
    bool isNew = false;
    return CreateGroupeDocument(chosen, isNew);
}

VRLUserPreferences* VRLContainer::CreateGroupeDocument(const CPFileSpec&, bool&)
{
    // No group is made here: the call ends by an exception of code 2, which OpenGroupe catches and
    // turns into an absent group.
    throw CPException(2, kErrorTextList, kTextGeneralError);
}

// The new document is created first, then the previous group is closed, and only then is the new
// one opened. True means that the asked file is the open group, including when it already was.
// False can still leave a group open, namely the previous one read again from its file.
bool VRLContainer::OpenGroupe(const CPFileSpec& file, bool recordAsLast)
{
    VRLUserPreferences* previous = CurrentGroupe;
    CPFileSpec previousFile;
    if (previous != nullptr) {
        // The file is noted while the previous group still exists; it is the one thing left to
        // bring that group back from after it has been deleted.
        previous->GetFileSpec(previousFile);
        if (IsSameFile(previousFile, file)) {
            previous->ShowUserDizorod();
            return true;
        }
    }

    try {
        bool isNew = false;
        CurrentGroupe = CreateGroupeDocument(file, isNew);
    } catch (...) {
        // A throw leaves CurrentGroupe pointing at the previous group, because the assignment did
        // not take place. Setting it to null is what lets the tests below see that the creation
        // failed.
        CurrentGroupe = nullptr;
        if (previous != nullptr)
            ShowOpeningFailure(kErrorTextList, kTextGeneralError);
    }
    if (previous == nullptr && CurrentGroupe == nullptr)
        return false;
    // The local pointer is used because CurrentGroupe already holds the new group, or null.
    // CloseGroupe empties that local pointer, so `previous` must not be used after this line.
    if (previous != nullptr)
        CloseGroupe(&previous);

    if (CurrentGroupe != nullptr) {
        VRLUserPreferences* opened = CurrentGroupe;
        try {
            opened->Open(true, recordAsLast);
            // The accounts already open get the group's path before the broadcast, so that a
            // listener asking for an account's group finds the new one.
            NoteDocumentsOfGroupe(*opened);
            Broadcast(kMsgClassContainer, kMsgGroupeOpened, opened);
            return true;
        } catch (...) {
            ShowOpeningFailure(kErrorTextList, kTextGeneralError);
            // A group that was created but did not open is deleted here, and the global emptied
            // with it, so that nothing keeps a pointer to it.
            delete opened;
            CurrentGroupe = nullptr;
            // An empty name means that no group was open before, previousFile having stayed as it
            // was constructed. There is then nothing to fall back on.
            if (previousFile.name[0] == 0)
                return false;
        }
    }

    // The new group failed: the previous one comes back from its file, without ('CONT', 1).
    VRLUserPreferences* reopened = nullptr;
    try {
        bool isNew = false;
        reopened = CreateGroupeDocument(previousFile, isNew);
        CurrentGroupe = reopened;
        reopened->Open(true, recordAsLast);
    } catch (...) {
        // Either nothing was created and the delete does nothing, or the group was created but its
        // opening failed. In both cases no group is open afterwards.
        delete reopened;
        CurrentGroupe = nullptr;
    }
    return false;
}

// Takes the address of the caller's pointer so that it can be emptied before the deletion: code
// that runs while the group is destroyed no longer finds it through that variable. A null address
// does nothing, while a pointer already null still sends the closed message.
void VRLContainer::CloseGroupe(VRLUserPreferences** groupe)
{
    if (groupe == nullptr)
        return;
    // Notes waiting for an account to open again go before the group: their windows keep their
    // places in the group's records.
    if (*groupe == CurrentGroupe)
        CloseAwaitingNotes();
    VRLUserPreferences* document = *groupe;
    *groupe = nullptr;
    delete document;
    // Sent once the group is gone, hence with null in place of the group: listeners must not
    // expect to read anything from it.
    Broadcast(kMsgClassContainer, kMsgGroupeClosed, nullptr);
}

namespace {

// The module windows an account document has open, noted before it is read again and opened
// again over it as they were.
// An account's balances: general, expenses, income, savings (VRLCompte::OpenBilanModule).
constexpr uint8_t kCompteBilanKinds = 4;

struct CompteWindows {
    bool list = false;
    bool tresor = false;
    bool tel = false;
    bool releves = false;
    bool titres = false;
    bool notes = false;
    bool affectations = false;
    bool bilanCroise = false;
    bool filtres = false;
    std::array<bool, kCompteBilanKinds> bilans{};
};

// Taken before the document is deleted, because the flags can be read only from the live modules.
// They hold no pointers and so stay valid afterwards.
CompteWindows WindowsOf(const VRLCompte& document)
{
    CompteWindows shown;
    shown.list = document.GetListModule() != nullptr;
    shown.tresor = document.GetTresorModule() != nullptr;
    shown.tel = document.GetTelModule() != nullptr;
    shown.releves = document.GetRelevesModule() != nullptr;
    shown.titres = document.GetTitresModule() != nullptr;
    shown.notes = document.GetNotesModule() != nullptr;
    shown.affectations = document.GetAffectationsModule() != nullptr;
    shown.bilanCroise = document.GetBilanCroiseModule() != nullptr;
    shown.filtres = document.GetFiltresModule() != nullptr;
    for (uint8_t kind = 0; kind < kCompteBilanKinds; ++kind)
        shown.bilans[kind] = document.GetBilanModule(kind) != nullptr;
    return shown;
}

// The windows the account had, over the document opened again (its opening shows the register).
void ReopenWindows(VRLCompte& document, const CompteWindows& shown)
{
    // A flag left false neither opens nor closes anything, so a window that the document's own
    // opening shows stays there.
    if (shown.list)
        document.ShowRegister();
    for (uint8_t kind = 0; kind < kCompteBilanKinds; ++kind)
        if (shown.bilans[kind])
            document.OpenBilanModule(kind);
    if (shown.affectations)
        document.OpenAffectationsModule();
    if (shown.bilanCroise)
        document.OpenBilanCroiseModule();
    if (shown.filtres)
        document.OpenFiltresModule();
    if (shown.titres)
        document.OpenTitresModule();
    if (shown.releves)
        document.OpenRelevesModule();
    if (shown.tel)
        document.OpenTelModule();
    if (shown.notes)
        document.OpenNotesModule();
    if (shown.tresor)
        document.OpenTresorModule();
}

// The group's module windows open, by their kind.
std::vector<GroupeModuleSlot> WindowsOf(const VRLUserPreferences& groupe)
{
    std::vector<GroupeModuleSlot> shown;
    // The slots are walked by number from 0 up to kCount, which works as long as kCount stays the
    // last enumerator and the others follow each other without gaps.
    for (int16_t slot = 0; slot < int16_t(GroupeModuleSlot::kCount); ++slot)
        if (groupe.GetModuleSlot(GroupeModuleSlot(slot)) != nullptr)
            shown.push_back(GroupeModuleSlot(slot));
    return shown;
}

void ReopenWindow(VRLUserPreferences& groupe, GroupeModuleSlot slot)
{
    // Opening the group again may already have shown this module, and such a window is left as it
    // is.
    if (groupe.GetModuleSlot(slot) != nullptr)
        return;
    switch (slot) {
    case GroupeModuleSlot::kDizorod:
        groupe.ShowUserDizorod();
        break;
    case GroupeModuleSlot::kSoldes:
        groupe.OpenSoldesModule();
        break;
    case GroupeModuleSlot::kBilan:
    case GroupeModuleSlot::kBilanDepenses:
    case GroupeModuleSlot::kBilanRecettes:
    case GroupeModuleSlot::kBilanEpargne:
        // The four balance slots share one call that receives their distance from kBilan, so
        // kBilan itself passes 0. They have to stay in the order in which OpenBilanModule numbers
        // its kinds.
        groupe.OpenBilanModule(int32_t(slot) - int32_t(GroupeModuleSlot::kBilan));
        break;
    case GroupeModuleSlot::kAffectations:
        groupe.OpenAffectationsModule();
        break;
    case GroupeModuleSlot::kBilanCroise:
        groupe.OpenBilanCroiseModule();
        break;
    case GroupeModuleSlot::kFiltres:
        groupe.OpenFiltresModule();
        break;
    case GroupeModuleSlot::kTresor:
        groupe.OpenTresorModule();
        break;
    case GroupeModuleSlot::kTitres:
        groupe.OpenTitresModule();
        break;
    case GroupeModuleSlot::kBudget:
        groupe.OpenBudgetModule();
        break;
    case GroupeModuleSlot::kEcheancier:
        groupe.OpenEcheancierModule();
        break;
    // kCount is an end mark and no module; it is listed so that the switch names it.
    case GroupeModuleSlot::kCount:
        break;
    }
}

// The window the person worked in, noted before a reading again closes it: one of the group's by
// its kind of module, another by its window kind.
struct FrontWindow {
    std::optional<GroupeModuleSlot> groupeSlot;
    int16_t kind = 0;
};

bool OwnedBy(VRLModuleWindow& window, const void* module)
{
    CPCommandHandler* owner = window.GetOwnerCommandHandler();
    // The cast to const void* gives the address of the whole object. The same module seen through
    // CPCommandHandler and through CPLifeDependant may have two different pointers, and only the
    // whole object's address compares equal. A window without owner belongs to no module.
    return module != nullptr && owner != nullptr && dynamic_cast<const void*>(owner) == module;
}

FrontWindow FrontWindowOf(const VRLContainer& container)
{
    FrontWindow front;
    VRLModuleWindow* current = container.GetCurrentWindow();
    if (current == nullptr)
        return front;
    // The kind is noted in each case, the slot only when the window belongs to one of the group's
    // modules. Neither keeps a pointer, since the window may be closed before the note is used.
    front.kind = current->GetWindowKind();
    if (CurrentGroupe != nullptr)
        for (int16_t slot = 0; slot < int16_t(GroupeModuleSlot::kCount); ++slot)
            if (CPLifeDependant* module = CurrentGroupe->GetModuleSlot(GroupeModuleSlot(slot));
                module != nullptr && OwnedBy(*current, dynamic_cast<const void*>(module)))
                front.groupeSlot = GroupeModuleSlot(slot);
    return front;
}

// Brought to the front again once the windows are opened again over what the files hold (they open
// in their documents' order, the group's last): the group's by its module, another when it is the
// only window of its kind.
void BringBackToFront(const VRLContainer& container, const FrontWindow& front)
{
    const void* module = nullptr;
    // When the module has not been opened again, `module` stays null and the search below goes by
    // the window kind instead.
    if (front.groupeSlot && CurrentGroupe != nullptr)
        if (CPLifeDependant* opened = CurrentGroupe->GetModuleSlot(*front.groupeSlot))
            module = dynamic_cast<const void*>(opened);
    VRLModuleWindow* found = nullptr;
    int kindCount = 0;
    for (int16_t n = 1; n <= container.CountWindows(); ++n) {
        VRLModuleWindow* window = container.GetNthWindow(n);
        if (window == nullptr)
            continue;
        if (module != nullptr) {
            if (OwnedBy(*window, module))
                found = window;
        } else if (front.kind != 0 && window->GetWindowKind() == front.kind) {
            found = window;
            ++kindCount;
        }
    }
    // A kind alone is ambiguous: with two accounts showing the same kind of window kindCount is 2,
    // and neither is raised rather than a wrong one. A window that is already current is left
    // alone.
    if (found != nullptr && (module != nullptr || kindCount == 1) && found != container.GetCurrentWindow())
        found->ShowAndBringToFront();
}

} // namespace

// Closes the listed documents and opens them again over what their files now hold. Everything
// needed for coming back, the windows, the notes and the front window, is noted before the
// deletions. The accounts go first, then the group is closed and opened, and after it the
// accounts, which are opened through the group. Files that match no open document are passed over.
void VRLContainer::ReadAgainFromFiles(const std::vector<CPFileSpec>& documents)
{
    CPFileSpec groupe;
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetFileSpec(groupe);
    bool groupeBehind = false;
    std::vector<CPFileSpec> comptes;
    // The person's windows come back as they were over the documents read again: each account's
    // modules, then the group's, which the command that was refused ran from.
    std::vector<CompteWindows> compteWindows;
    std::vector<GroupeModuleSlot> groupeWindows;
    // What is typed in the note windows of the documents read again stays in their windows.
    std::vector<std::vector<SmallNoteItem>> keptNotes;
    const FrontWindow front = FrontWindowOf(*this);
    for (const CPFileSpec& file : documents) {
        if (CurrentGroupe != nullptr && IsSameFile(file, groupe)) {
            groupeBehind = true;
            continue;
        }
        VRLCompte* document = nullptr;
        if (!FindDocument(file, document))
            continue;
        // The notes must leave the list before the document is deleted, otherwise RemoveDocument
        // would close their windows along with it. From here on keptNotes, compteWindows and
        // comptes grow together, so that index n means the same account in all three.
        keptNotes.push_back(KeepNotesOf(dynamic_cast<VRLSmallNoteHandler*>(document)));
        compteWindows.push_back(WindowsOf(*document));
        delete document;
        comptes.push_back(file);
    }
    // While the group and its accounts are read again, nothing is asked (the group's windows
    // offer no account to open) and files that take no write any more are read as they are.
    const bool before = std::exchange(VRLUserPreferences::sReadingAgain, true);
    if (groupeBehind) {
        groupeWindows = WindowsOf(*CurrentGroupe);
        // The group's own note windows close with it (tried once more, else said not kept): every
        // note window keeps its place in the group's records, which go with it.
        CurrentGroupe->SetSendsSoldesOnClose(false);
        CloseGroupe(&CurrentGroupe);
        // The last-group record is left alone, since the same group comes back. CurrentGroupe was
        // emptied by the closing, so OpenGroupe sees no previous group and has none to fall back
        // on.
        OpenGroupe(groupe, false);
    }
    for (size_t n = 0; n < comptes.size(); ++n) {
        // An account whose files another program removed (what was entered is kept aside, and
        // said) is looked for at its next opening, never made again empty here.
        const CPFileSpec& file = comptes[n];
        VRLCompte* document = nullptr;
        // The group's own opening may already have opened the account, hence the search first.
        // Without a group nothing is opened here.
        if (CurrentGroupe != nullptr && !FindDocument(file, document) && CPFileStream(file).Exists())
            CurrentGroupe->OpenCompteFile(file);
        document = nullptr;
        // Searched again after the attempt, because OpenCompteFile gives no document back here.
        // FindDocument leaves the pointer untouched when it finds nothing, so the null set above
        // is what makes the notes go to the waiting list.
        if (FindDocument(file, document))
            ReopenWindows(*document, compteWindows[n]);
        HandOnKeptNotes(keptNotes[n], dynamic_cast<VRLSmallNoteHandler*>(document), file);
    }
    if (CurrentGroupe != nullptr)
        for (const GroupeModuleSlot slot : groupeWindows)
            ReopenWindow(*CurrentGroupe, slot);
    BringBackToFront(*this, front);
    VRLUserPreferences::sReadingAgain = before;
}

std::vector<SmallNoteItem> VRLContainer::KeepNotesOf(VRLSmallNoteHandler* handler)
{
    // Takes the handler's notes out of the list without closing their windows. A null handler
    // matches no entry and gives an empty result.
    VRLSmallNoteWindows* windows = GetSmallNoteWindows();
    std::vector<SmallNoteItem> kept;
    uint32_t index = 1;
    while (index <= mSmallNotes.GetCount()) {
        const SmallNoteItem entry = mSmallNotes.GetItem(index);
        if (handler == nullptr || entry.handler != handler) {
            ++index;
            continue;
        }
        kept.push_back(entry);
        // The index is not advanced after a removal, because the next entry moves into this place.
        // With entries 1 and 2 both matching, removing 1 makes the old 2 the new 1, and an
        // advanced index would pass over it.
        mSmallNotes.RemoveItemAt(index);
        if (windows != nullptr)
            windows->SmallNoteNotStored(entry.note);
    }
    return kept;
}

void VRLContainer::HandOnKeptNotes(std::vector<SmallNoteItem>& kept, VRLSmallNoteHandler* handler,
                                   const CPFileSpec& file)
{
    for (SmallNoteItem& item : kept) {
        if (handler != nullptr) {
            // The document was made anew, so the old handler in the item is no longer valid and is
            // replaced before the note is listed again.
            item.handler = handler;
            mSmallNotes.AppendItem(item);
            continue;
        }
        item.handler = nullptr;
        // The file's path is the key under which the note waits; AddDocument compares it with the
        // file of each document it adds.
        Str255 path;
        FileSpecToPath(file, path.GetPtr());
        mNotesAwaiting.emplace_back(path, item);
    }
    // Emptied so that the same notes cannot be handed on twice.
    kept.clear();
}

bool VRLContainer::IsAwaitingDocument(VRLSmallNote* note, bool sayIt)
{
    for (const auto& [path, item] : mNotesAwaiting) {
        if (item.note != note)
            continue;
        // SmallNoteClosed asks for the message, since the person wanted the window gone.
        // SmallNoteChanged does not, so that changes to the text do not each bring one.
        if (sayIt) {
            CPFileSpec file;
            MakeFileSpecFromPath(path.GetPtr(), file);
            SayNoteAwaitingDocument(file, Str255(item.title), true);
        }
        return true;
    }
    return false;
}

void VRLContainer::CloseAwaitingNotes()
{
    VRLSmallNoteWindows* windows = GetSmallNoteWindows();
    std::vector<std::pair<Str255, SmallNoteItem>> awaiting;
    // The list is emptied before the windows close: a note still listed as waiting would be
    // refused by SmallNoteClosed if its window reported the closing there.
    awaiting.swap(mNotesAwaiting);
    for (const auto& [path, item] : awaiting) {
        CPFileSpec file;
        MakeFileSpecFromPath(path.GetPtr(), file);
        SayNoteAwaitingDocument(file, Str255(item.title), false);
        if (windows != nullptr)
            windows->CloseSmallNoteWindow(item.note);
    }
}

bool VRLContainer::OpenLastGroupe()
{
    // The false passed here shows a failure by its code, where the two openings below let a
    // CPException report itself.
    return RunOpening(false, [this] {
        CPFileSpec last;
        if (TheGlobalPreferences == nullptr || !TheGlobalPreferences->GetLastGroupe(last))
            return false;
        return OpenGroupe(last, true);
    });
}

bool VRLContainer::OpenGroupeAtStart()
{
    return RunOpening(true, [this] {
        if (TheGlobalPreferences == nullptr || !TheGlobalPreferences->HasLastGroupe()) {
            NewGroupeWithDizorod();
            // The answer is whether a group is open now and not whether the making succeeded.
            return CurrentGroupe != nullptr;
        }
        CPFileSpec last;
        if (!TheGlobalPreferences->GetLastGroupe(last))
            return false;
        return OpenGroupe(last, true);
    });
}

bool VRLContainer::OpenExampleGroupe()
{
    return RunOpening(true, [this] {
        CPFileSpec example;
        if (TheGlobalPreferences == nullptr || !TheGlobalPreferences->GetExampleGroupe(example))
            return false;
        // The example is opened without being recorded, so the person's last group stays the one
        // proposed next time.
        return OpenGroupe(example, false);
    });
}

// This and the next two work on the group's single file and turn a failure into a message and
// false. A caller can therefore not tell from the result alone whether the action was refused or
// failed.
bool VRLContainer::CopyGroupeFile(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName)
{
    try {
        return CopyFileToFolder(source, folder, newName.GetPtr());
    } catch (...) {
        ShowCaughtFailure(true);
        return false;
    }
}

bool VRLContainer::ExchangeGroupeFiles(const CPFileSpec& first, const CPFileSpec& second)
{
    try {
        return ExchangeFiles(first, second);
    } catch (...) {
        ShowCaughtFailure(true);
        return false;
    }
}

bool VRLContainer::DeleteGroupeFile(const CPFileSpec& file)
{
    try {
        return DeleteExistingFile(file);
    } catch (...) {
        ShowCaughtFailure(true);
        return false;
    }
}

// Account documents.

namespace {

bool AskNewCompteSpec(CPFileSpec& chosen)
{
    const Str255 title = Str255::FromStringTable(kDialogTitlesList, kTextNewCompte);
    bool exists = false;
    // The dialog's answer about an existing file is not passed on; a false result means that no
    // file was chosen, and `chosen` must then not be used.
    return AskSaveFileSpec(title, Str255(), nullptr, kCompteFileType, chosen, exists);
}

} // namespace

bool VRLContainer::AskNewCompteDocument(VRLCompte*& document)
{
    CPFileSpec chosen;
    return AskNewCompteSpec(chosen) && CreateCompteDocument(chosen, document);
}

bool VRLContainer::AskNewCompteFile(VRLCompte*& document)
{
    CPFileSpec chosen;
    return AskNewCompteSpec(chosen) && CreateCompteFile(chosen, document);
}

bool VRLContainer::CreateCompteDocument(const CPFileSpec& file, VRLCompte*& document)
{
    return CreateCompteFile(file, document);
}

bool VRLContainer::CreateCompteFile(const CPFileSpec&, VRLCompte*&)
{
    // No account is made, and `document` is left untouched. MakeGroupeWithDizorod passes over an
    // account for which it gets this answer.
    return false;
}

bool VRLContainer::CopyDocumentFile(const CPFileSpec& source, const CPFileSpec& folder, const Str255& newName)
{
    // The main file and its companion, switched into place whole.
    return CopyFilePair(source, folder, newName.GetPtr());
}

bool VRLContainer::ExchangeDocumentFiles(const CPFileSpec& first, const CPFileSpec& second)
{
    // Unlike ExchangeGroupeFiles, this lets an exception go through to the caller, who has to show
    // it.
    return ExchangeFiles(first, second);
}

void VRLContainer::PlaceDocumentFiles(const CPFileSpec& file)
{
    SwitchPairIntoPlace(file);
}

bool VRLContainer::DeleteDocumentFile(const CPFileSpec& file)
{
    try {
        // False covers both a file that was not there and one that could not be deleted, and
        // nothing is shown in either case.
        return DeleteExistingFile(file);
    } catch (...) {
        return false;
    }
}

namespace {

constexpr int16_t kTitlesList = 359;
constexpr int16_t kTextOtherGroupeMark = 45; // 35945 " {Groupe : ^1}"

Str255 GroupePath(VRLUserPreferences& groupe)
{
    CPFileSpec spec;
    uint8_t path[kPStringMax + 1];
    // The path stands for the group in mDocumentGroupes because the group object is deleted and
    // made again when it is read again, while its path stays the same. The buffer has one byte
    // more than kPStringMax for the length byte.
    return Str255(FileSpecToPath(groupe.GetFileSpec(spec), path));
}

constexpr int16_t kGroupFilesList = 490;
constexpr int16_t kTextDeviseUnknownToGroupe = 85; // 49085 "La devise « ^1 » du compte « ^2 »…"

// An account outside the group in a currency the group does not know has its converted figures
// counted one for one until it joins the group, which then asks the rate: that is said.
void TellDeviseUnknownToGroupe(VRLUserPreferences& groupe, VRLCompte& document)
{
    const int32_t code = int32_t(document.GetDeviseCode());
    // Code 0 means that the account has no currency to look up, and an id of 0 is the group's
    // answer for a currency it does not know.
    if (code == 0 || groupe.FindDeviseId(code) != 0)
        return;
    uint8_t codeText[kPStringMax + 1];
    Str255 message = Str255::FromStringTable(kGroupFilesList, kTextDeviseUnknownToGroupe);
    Str255 name;
    document.GetFileName(name);
    ReplacePlaceholder(message.GetPtr(), 1, VRLUserPreferences::DeviseCodeToPString(code, codeText));
    ReplacePlaceholder(message.GetPtr(), 2, name.GetPtr());
    ShowAlert(message);
}

} // namespace

void VRLContainer::AddDocument(VRLCompte* document)
{
    // A document already in the list is not added again, and nothing after this line runs for it,
    // so listeners are told once per entry.
    if (document == nullptr || !mDocuments.AddObjectOnce(document))
        return;
    // The notes left open when this document could not be read again go back to it.
    if (!mNotesAwaiting.empty()) {
        CPFileSpec file;
        document->GetFileSpec(file);
        for (auto entry = mNotesAwaiting.begin(); entry != mNotesAwaiting.end();) {
            CPFileSpec awaited;
            MakeFileSpecFromPath(entry->first.GetPtr(), awaited);
            if (!IsSameFile(awaited, file)) {
                ++entry;
                continue;
            }
            SmallNoteItem item = entry->second;
            // The waiting note has a null handler, its former owner being gone. It has to receive
            // the new one before it joins the list, since closing or changing a note calls the
            // handler directly.
            item.handler = document;
            mSmallNotes.AppendItem(item);
            // Erasing makes the iterator invalid, so the loop goes on from the one returned.
            // Several notes may wait for the same file, hence no stop at the first.
            entry = mNotesAwaiting.erase(entry);
        }
    }
    int16_t position = 0;
    // The path is recorded only for an account that the current group refers to. For an outside
    // account GetDocumentGroupe finds nothing and the currency is checked instead.
    if (CurrentGroupe != nullptr && CurrentGroupe->FindCompteRefPosition(*document, position))
        mDocumentGroupes.emplace_back(document, GroupePath(*CurrentGroupe));
    else if (CurrentGroupe != nullptr)
        TellDeviseUnknownToGroupe(*CurrentGroupe, *document);
    // Sent last, when the notes are back and the group's path is recorded, so that listeners see
    // the document complete.
    Broadcast(kMsgClassContainer, kMsgDocumentAdded, document);
}

// When the document has no recorded group, the answer is false and `groupePath` keeps what the
// caller had in it.
bool VRLContainer::GetDocumentGroupe(const VRLCompte* document, Str255& groupePath) const
{
    for (const auto& [listed, path] : mDocumentGroupes) {
        if (listed == document) {
            groupePath = path;
            return true;
        }
    }
    return false;
}

Str255 VRLContainer::OtherGroupeTitleMark(const VRLCompte* document) const
{
    Str255 path;
    // The mark is empty unless a group is open and the account was recorded under a different one.
    // An account that belongs to no recorded group gets no mark either.
    if (CurrentGroupe == nullptr || !GetDocumentGroupe(document, path) || path == GroupePath(*CurrentGroupe))
        return Str255();
    // The group's own folder and name: a backup's group bears the name of the group it copies.
    CPFileSpec spec;
    MakeFileSpecFromPath(path.GetPtr(), spec);
    Str255 folder(spec.folder);
    // The view looks into `folder` and does not copy it, so `folder` has to live until `named` is
    // built.
    std::string_view folderPath = folder.View();
    if (!folderPath.empty() && folderPath.back() == '\\')
        folderPath.remove_suffix(1);
    const size_t cut = folderPath.rfind('\\');
    std::string named(cut == std::string_view::npos ? folderPath : folderPath.substr(cut + 1));
    if (!named.empty())
        named += '\\';
    named += Str255(spec.name).View();
    Str255 mark = Str255::FromStringTable(kTitlesList, kTextOtherGroupeMark);
    ReplacePlaceholder(mark.GetPtr(), 1, Str255::FromBytes(named).GetPtr());
    return mark;
}

void VRLContainer::NoteDocumentsOfGroupe(VRLUserPreferences& groupe)
{
    const Str255 path = GroupePath(groupe);
    for (int16_t n = 1; n <= CountDocuments(); ++n) {
        VRLCompte* document = GetNthDocument(n);
        int16_t position = 0;
        if (document == nullptr || !groupe.FindCompteRefPosition(*document, position))
            continue;
        // The former entry goes first, so that an account has a single path: GetDocumentGroupe
        // takes the first one it meets and would otherwise answer with the old group. Accounts
        // that this group does not refer to keep theirs.
        ForgetDocumentGroupe(document);
        mDocumentGroupes.emplace_back(document, path);
    }
}

void VRLContainer::RemoveDocument(VRLCompte* document)
{
    // The document leaves the list even when a listener fails: it is about to be deleted.
    try {
        // The notes are closed while the document is whole and still listed, because their text is
        // stored through it. The broadcast follows with the same pointer, which listeners must not
        // keep.
        CloseSmallNotesOf(dynamic_cast<VRLSmallNoteHandler*>(document));
        Broadcast(kMsgClassContainer, kMsgDocumentRemoved, document);
    } catch (...) {
        ForgetDocumentGroupe(document);
        mDocuments.RemoveObject(document);
        throw;
    }
    ForgetDocumentGroupe(document);
    mDocuments.RemoveObject(document);
}

void VRLContainer::ForgetDocumentGroupe(const VRLCompte* document)
{
    std::erase_if(mDocumentGroupes, [document](const auto& entry) { return entry.first == document; });
}

int16_t VRLContainer::CountDocuments() const
{
    return int16_t(mDocuments.GetCount());
}

VRLCompte* VRLContainer::GetNthDocument(int16_t n) const
{
    // Positions count from 1. One outside the list gives null, and so the callers' loops test the
    // result before they use it.
    if (n < 1 || n > CountDocuments())
        return nullptr;
    return static_cast<VRLCompte*>(mDocuments.GetObjectAt(uint32_t(n)));
}

bool VRLContainer::FindDocument(const CPFileSpec& file, VRLCompte*& document) const
{
    // The first document that recognises the file is taken; without one, `document` is not
    // written.
    for (int16_t n = 1; n <= CountDocuments(); ++n) {
        VRLCompte* candidate = GetNthDocument(n);
        if (candidate != nullptr && candidate->IsFile(file)) {
            document = candidate;
            return true;
        }
    }
    return false;
}

void VRLContainer::CloseAllDocuments()
{
    // The first entry is taken each time, because deleting a document may shorten the list and
    // shift the positions. The removal after the delete uses the pointer as a mere address to
    // compare, and makes sure the count falls so that the loop ends.
    while (CountDocuments() > 0) {
        VRLCompte* first = GetNthDocument(1);
        delete first;
        // A document that failed to leave the list must not be deleted twice.
        mDocuments.RemoveObject(first);
    }
}

// Application folders and files.

void VRLContainer::GetModelesFolder(CPFileSpec& folder)
{
    folder = CPFileSpec{};
}

bool VRLContainer::GetModeleFolder(ModeleKind kind, CPFileSpec& folder)
{
    // A kind outside the range would read an unrelated text of the list as a folder name, so it is
    // refused first.
    if (kind < kModeleDevises || kind > kModeleRIBs)
        return false;
    CPFileSpec modeles;
    GetModelesFolder(modeles);
    const Str255 name = Str255::FromStringTable(kApplicationList, int16_t(kFirstModeleFolderText + kind));
    return MakeSubfolderSpec(modeles, name.GetPtr(), folder);
}

bool VRLContainer::ChooseModeleFile(ModeleKind kind, CPFileSpec& file)
{
    return ChooseModeleFile(kind, file, Str255::FromStringTable(kQuestionsList, kTextChooseModele));
}

bool VRLContainer::ChooseModeleFile(ModeleKind kind, CPFileSpec& file, const Str255& title)
{
    CPFileSpec folder;
    if (!GetModeleFolder(kind, folder))
        return false;
    std::vector<CPFileSpec> files;
    std::vector<Str255> rows;
    // Files are numbered from 1 and the walk ends at the first number the folder does not have. A
    // subfolder is passed over without ending it.
    for (int16_t n = 1;; ++n) {
        CPFileSpec entry;
        bool isFolder = false;
        if (!FindNthFileInFolder(folder, n, entry, &isFolder))
            break;
        if (isFolder || !FileSpecExists(entry))
            continue;
        // `files` and `rows` are filled together, so that the row chosen in the list is also the
        // index of its file.
        files.push_back(entry);
        rows.emplace_back(entry.name);
    }
    // With no group open the chooser is centred.
    WindowPosition centred{-1, -1};
    // A reference is bound and not a copy, so the chooser works on the group's own stored position
    // when a group is open. Otherwise it gets the local one, where -1, -1 stands for centred.
    WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
    int16_t row = 0;
    // An empty folder returns false without showing an empty list. The row is checked against the
    // files before it is used as an index.
    if (rows.empty() || !ChooseListRow(title, rows, row, position) || row < 0 || size_t(row) >= files.size())
        return false;
    file = files[size_t(row)];
    return true;
}

void VRLContainer::GetDocumentationFolder(CPFileSpec& folder)
{
    folder = CPFileSpec{};
}

bool VRLContainer::GetDocumentationHTMLFolder(CPFileSpec& folder)
{
    folder = CPFileSpec{};
    return false;
}

void VRLContainer::GetExemplesFolder(CPFileSpec& folder)
{
    folder = CPFileSpec{};
}

bool VRLContainer::GetEnvGraphFolder(CPFileSpec&)
{
    return false;
}

void VRLContainer::GetUserGuideFile(CPFileSpec& file)
{
    file = CPFileSpec{};
}

void VRLContainer::GetDazodoFolder(CPFileSpec& folder)
{
    folder = CPFileSpec{};
}

bool VRLContainer::GetDazodoFile(ConstPStr name, FourCharCode type, CPFileSpec& file)
{
    CPFileSpec folder;
    GetDazodoFolder(folder);
    return MakeFileSpecInFolder(folder, name, file, type);
}

// Small notes.

bool VRLContainer::OpenSmallNote(VRLSmallNoteHandler* handler, FourCharCode kind, int32_t id, int32_t subId,
                                 int16_t noteId, const Str255& title, const CPText& text,
                                 const VRLSmallNoteInfos& infos, VRLSmallNote** note)
{
    const SmallNoteItem wanted{handler, kind, id, subId, noteId, nullptr};
    VRLSmallNote* open = nullptr;
    VRLSmallNoteWindows* windows = GetSmallNoteWindows();
    // One window is open per subject: asking for a note that is already open raises it and hands
    // it back, and the text and title given here are then not used.
    if (FindSmallNote(wanted, open)) {
        if (windows != nullptr)
            windows->BringSmallNoteToFront(open);
        // A caller that does not need the window may pass null for `note`.
        if (note != nullptr)
            *note = open;
        return true;
    }
    VRLSmallNote* created = nullptr;
    if (windows == nullptr || !windows->CreateSmallNoteWindow(title, text, infos, created))
        return false;
    // The entry is listed only once the window exists, so a failed creation leaves no trace. The
    // title is copied into it because later messages name the note when its window may be gone.
    SmallNoteItem item = wanted;
    item.note = created;
    CopyPString(item.title, title.GetPtr());
    mSmallNotes.AppendItem(item);
    if (note != nullptr)
        *note = created;
    return true;
}

bool VRLContainer::FindSmallNote(const SmallNoteItem& item, VRLSmallNote*& note) const
{
    for (uint32_t index = 1; index <= mSmallNotes.GetCount(); ++index) {
        const SmallNoteItem entry = mSmallNotes.GetItem(index);
        if (SameNote(entry, item)) {
            note = entry.note;
            return true;
        }
    }
    return false;
}

// The answer says whether the window may close. It is false while the text has not been stored, so
// that what was typed stays on the screen, and true for a note that is not in the list, as there
// is then no owner to store it.
bool VRLContainer::SmallNoteClosed(VRLSmallNote*& note, const CPText& text, const VRLSmallNoteInfos& infos)
{
    if (IsAwaitingDocument(note, true))
        return false;
    for (uint32_t index = 1; index <= mSmallNotes.GetCount(); ++index) {
        const SmallNoteItem entry = mSmallNotes.GetItem(index);
        if (entry.note != note)
            continue;
        // A command of the owner refused (said as such) keeps the window open too: the owner is
        // read again from its files and the note handed on to it.
        try {
            entry.handler->SetSmallNote(entry.kind, entry.id, entry.subId, text, infos);
        } catch (...) {
            // A refused write has already been told to the person, so the message about the note
            // is given only for other failures.
            if (!entry.handler->WritesRefused())
                entry.handler->SayNoteNotStored(Str255(entry.title), true);
            return false;
        }
        // A handler can refuse without throwing, so a normal return is not yet a stored text and
        // the state is asked as well.
        if (entry.handler->WritesRefused())
            return false;
        StoredAgain();
        // The entry goes only after the text was taken; on the failing paths above it stays, and
        // the next try finds the note again.
        mSmallNotes.RemoveItemAt(index);
        return true;
    }
    return true;
}

// Stores as SmallNoteClosed does but leaves the entry listed, since the window stays open. False
// means that the text shown is not the one stored.
bool VRLContainer::SmallNoteChanged(VRLSmallNote* note, const CPText& text, const VRLSmallNoteInfos& infos)
{
    if (IsAwaitingDocument(note, false))
        return false;
    for (uint32_t index = 1; index <= mSmallNotes.GetCount(); ++index) {
        const SmallNoteItem entry = mSmallNotes.GetItem(index);
        if (entry.note != note)
            continue;
        try {
            entry.handler->SetSmallNote(entry.kind, entry.id, entry.subId, text, infos);
        } catch (...) {
            entry.handler->SayWriteNotStored();
            return false;
        }
        if (entry.handler->WritesRefused())
            return false;
        StoredAgain();
        return true;
    }
    return true;
}

void VRLContainer::SmallNoteDeleted(VRLSmallNote*& note)
{
    for (uint32_t index = 1; index <= mSmallNotes.GetCount(); ++index) {
        const SmallNoteItem entry = mSmallNotes.GetItem(index);
        if (entry.note == note) {
            // The entry leaves the list before its owner deletes the note, so that an owner which
            // asks in turn for the window to be closed finds nothing to close. `entry` is a copy
            // and stays usable after the removal.
            mSmallNotes.RemoveItemAt(index);
            entry.handler->DeleteSmallNote(entry.kind, entry.id, entry.subId);
            return;
        }
    }
}

void VRLContainer::CloseMatchingNotes(VRLSmallNoteHandler* handler, const FourCharCode* kind)
{
    VRLSmallNoteWindows* windows = GetSmallNoteWindows();
    uint32_t index = 1;
    while (index <= mSmallNotes.GetCount()) {
        const SmallNoteItem entry = mSmallNotes.GetItem(index);
        // A null `kind` stands for all the handler's notes. The index moves on only past entries
        // that stay, because a removal brings the next entry to the same index.
        if (entry.handler != handler || (kind != nullptr && entry.kind != *kind)) {
            ++index;
            continue;
        }
        // Removed before the window closes, so that a window reporting its closing through
        // SmallNoteClosed finds no entry and the text is not stored twice.
        mSmallNotes.RemoveItemAt(index);
        if (windows == nullptr)
            continue;
        // The text typed in the window reaches its owner before the window goes.
        CPText text;
        VRLSmallNoteInfos infos;
        InitSmallNoteInfos(infos);
        windows->GetSmallNoteContents(entry.note, text, infos);
        windows->CloseSmallNoteWindow(entry.note);
        // The window is already gone, so a text that cannot be stored is announced as lost to the
        // window (false), and the loop goes on with the other notes.
        try {
            entry.handler->SetSmallNote(entry.kind, entry.id, entry.subId, text, infos);
            StoredAgain();
        } catch (...) {
            entry.handler->SayNoteNotStored(Str255(entry.title), false);
        }
    }
}

void VRLContainer::CloseSmallNotesOf(VRLSmallNoteHandler* handler)
{
    if (handler != nullptr)
        CloseMatchingNotes(handler, nullptr);
}

void VRLContainer::CloseSmallNotesOfKind(VRLSmallNoteHandler* handler, FourCharCode kind)
{
    if (handler != nullptr)
        CloseMatchingNotes(handler, &kind);
}

void VRLContainer::RemoveSmallNoteAt(uint32_t index, bool dispose)
{
    // Copied before the removal, which frees the place in the list. The text in the window is not
    // stored here, which is the difference from CloseMatchingNotes.
    const SmallNoteItem entry = mSmallNotes.GetItem(index);
    mSmallNotes.RemoveItemAt(index);
    VRLSmallNoteWindows* windows = GetSmallNoteWindows();
    if (windows == nullptr)
        return;
    if (dispose)
        windows->DisposeSmallNoteWindow(entry.note);
    else
        windows->CloseSmallNoteWindow(entry.note);
}

void VRLContainer::CloseSmallNote(VRLSmallNoteHandler* handler, FourCharCode kind, int32_t id, int32_t subId)
{
    // The 0 and the null fill the note id and the window, which SameNote does not compare.
    const SmallNoteItem wanted{handler, kind, id, subId, 0, nullptr};
    for (uint32_t index = 1; index <= mSmallNotes.GetCount(); ++index) {
        if (SameNote(mSmallNotes.GetItem(index), wanted)) {
            RemoveSmallNoteAt(index, false);
            return;
        }
    }
}

void VRLContainer::DiscardSmallNote(VRLSmallNoteHandler* handler, FourCharCode kind, int32_t id,
                                    int32_t subId)
{
    const SmallNoteItem wanted{handler, kind, id, subId, 0, nullptr};
    for (uint32_t index = 1; index <= mSmallNotes.GetCount(); ++index) {
        if (SameNote(mSmallNotes.GetItem(index), wanted)) {
            // Same search as in CloseSmallNote, but the window is disposed of instead of closed.
            RemoveSmallNoteAt(index, true);
            return;
        }
    }
}

// New group with its accounts.

void VRLContainer::ImportModele(ModeleKind kind, int16_t firstModel, int16_t secondModel,
                                CPResourceSet& target, const CPDataStructure& description)
{
    // A missing folder or model is no error: the set simply receives nothing and no message
    // appears, so a group or an account can be made without its models.
    CPFileSpec folder;
    if (!GetModeleFolder(kind, folder))
        return;
    CPFileSpec model;
    const Str255 first = Str255::FromStringTable(kModelesList, firstModel);
    if (!MakeFileSpecInFolder(folder, first.GetPtr(), model, kModeleFileType)) {
        // A second model of 0 means that there is no other name to try, as for the affectations.
        // The categories pass 2 and 3, so text 3 is looked up only when the file named by text 2
        // is not found.
        if (secondModel == 0)
            return;
        // The second model is looked for as it is named, then with the first model's type.
        const Str255 second = Str255::FromStringTable(kModelesList, secondModel);
        if (!MakeFileSpecInFolder(folder, second.GetPtr(), model, 0) &&
            !MakeFileSpecInFolder(folder, second.GetPtr(), model, kModeleFileType))
            return;
    }
    ImportModeleFile(model, target, description);
}

bool VRLContainer::ImportModeleFile(const CPFileSpec& model, CPResourceSet& target,
                                    const CPDataStructure& description)
{
    // A model the person picks is read as every imported text: another alphabet or a zero byte
    // refuses it, naming its line, and nothing is added.
    CPFileStream file(model);
    file.Open(2);
    // The whole file is read into memory before a record is imported. A text that is refused
    // therefore leaves the target set as it was.
    CPHandleStream memory(true, true);
    try {
        ReadForeignStream(file, memory);
    } catch (const CPException& refusal) {
        ReportException(refusal);
        return false;
    }
    CPTabCrStream stream(memory, false);
    // Built on the same stream that is imported next: it reads the titles and puts the stream back
    // to the start.
    const ModelColumns format(description, stream);
    return target.ImportRecords(stream, description, format, true, false);
}

void VRLContainer::ImportCompteModeles(VRLCompte& compte, bool withOpPreds)
{
    // The order matters: the descriptions of the predefined operations refer to the categories,
    // affectations and modes, so these three sets are filled before them.
    ImportModele(kModeleCategories, kTextCategoriesModel, kTextCategoriesModel + 1, compte.GetCategoriesSet(),
                 VRLCategorieDataStructure(compte.GetCategoriesSet()));
    ImportModele(kModeleAffectations, kTextAffectationsModel, 0, compte.GetAffectationsSet(),
                 VRLAffectationDataStructure(compte.GetAffectationsSet()));
    ImportModele(kModeleModes, kTextModesModel, kTextModesModel + 1, compte.GetModesSet(),
                 VRLModeDataStructure(compte.GetModesSet(), compte.GetChequiersSet()));
    if (!withOpPreds)
        return;
    ImportModele(kModeleOpPreds, kTextOpPredsModel, kTextOpPredsModel + 1, compte.GetOpPredsSet(),
                 VRLOpPredDataStructure(compte.GetOpPredsSet(), compte.GetPredSsOpsSet(),
                                        compte.GetSsOpPredsSet(), compte.GetCategoriesSet(),
                                        compte.GetAffectationsSet(), compte.GetModesSet(),
                                        compte.GetTargetsSet()));
}

bool VRLContainer::NewGroupeWithDizorod()
{
    NewCompteEntries entries;
    CPFileSpec chosen;
    if (!AskNewDizorod(chosen, entries))
        return false;

    // The group goes into a new folder named after it: nothing at the chosen place is deleted.
    CPFileSpec groupFolder;
    // Made only after the dialog was confirmed, so that cancelling leaves no folder behind.
    CreateFolderOfSpec(chosen, groupFolder);
    // The folder is this making's own: a making that fails takes it back whole, so that nothing
    // there refuses the next try, and says why naming the group.
    bool made = false;
    // Set up before the making starts so that it covers the whole of it; it is handed over below
    // to tell why the group was not made.
    const FileFailureWatch watch;
    try {
        made = MakeGroupeWithDizorod(groupFolder, chosen.name, entries, true);
    } catch (...) {
        CPFileSpec groupFile;
        MakeFileSpecInFolder(groupFolder, chosen.name, groupFile, kGroupeFileType);
        // The cleaning comes before the message is raised. It cannot throw, so it does not replace
        // the failure being reported.
        RemoveGroupeMaking(groupFolder, groupFile, entries);
        RaiseNotMade(groupFile, watch);
    }
    // The making can also end with false and no exception, when the group did not open. The folder
    // is then taken back by the call for empty folders.
    if (!made)
        DeleteEmptyFolderSpec(groupFolder);
    return made;
}

// Undoes a making in the reverse direction: the open documents are closed first, then the files
// go, and the folder last, once it is empty. It is noexcept and reports its own failure only on
// stderr, since it runs while another failure is being handled.
void VRLContainer::RemoveGroupeMaking(const CPFileSpec& groupFolder, const CPFileSpec& groupFile,
                                      const NewCompteEntries& entries) noexcept
{
    try {
        CPFileSpec open;
        // OpenGroupe may have brought the previous group back after the failure, so the open group
        // is closed only when it is the one that was being made.
        if (CurrentGroupe != nullptr && IsSameFile(CurrentGroupe->GetFileSpec(open), groupFile))
            CloseGroupe(&CurrentGroupe);
        for (const NewCompteEntry& entry : entries) {
            CPFileSpec compteFile;
            MakeFileSpecInFolder(groupFolder, entry.name.GetPtr(), compteFile, kCompteFileType);
            VRLCompte* document = nullptr;
            if (entry.create != 0 && FindDocument(compteFile, document))
                delete document;
        }
        // Every file in the folder is the making's: its folder was made for it.
        std::vector<CPFileSpec> files;
        CPFileSpec file;
        bool isFolder = false;
        // The files are collected before the first one is deleted. Deleting during the walk would
        // shift the numbers: with file 1 gone the old file 2 becomes 1, and the step to n = 2
        // would pass over it.
        for (int16_t n = 1; FindNthFileInFolder(groupFolder, n, file, &isFolder); ++n)
            if (!isFolder)
                files.push_back(file);
        for (const CPFileSpec& made : files)
            DeleteFileSpec(made);
        DeleteEmptyFolderSpec(groupFolder);
    } catch (...) {
        std::fprintf(stderr, "Virelle: a group not made could not be removed whole\n");
    }
}

namespace {

// Whether a file of the account pair at `file` is there (its ".RSC" alone as well).
bool CompteFilesThere(const CPFileSpec& file)
{
    CPFileSpec companion = file;
    companion.type = kPairCompanionType;
    return CPFileStream(file).Exists() || CPFileStream(companion).Exists();
}

} // namespace

bool VRLContainer::MakeGroupeWithDizorod(const CPFileSpec& groupFolder, ConstPStr name,
                                         const NewCompteEntries& entries, bool recordAsLast)
{
    CPFileSpec groupFile;
    MakeFileSpecInFolder(groupFolder, name, groupFile, kGroupeFileType);
    // True guarantees that CurrentGroupe is set, which the reference taken below relies on.
    if (!OpenGroupe(groupFile, recordAsLast))
        return false;

    VRLUserPreferences& groupe = *CurrentGroupe;
    ImportModele(kModeleCategories, kTextCategoriesModel, kTextCategoriesModel + 1, groupe.GetCategoriesSet(),
                 VRLCategorieDataStructure(groupe.GetCategoriesSet()));
    ImportModele(kModeleAffectations, kTextAffectationsModel, 0, groupe.GetAffectationsSet(),
                 VRLAffectationDataStructure(groupe.GetAffectationsSet()));
    ImportModele(kModeleModes, kTextModesModel, kTextModesModel + 1, groupe.GetModesSet(),
                 VRLUserModeDataStructure(groupe.GetModesSet()));

    const Str255 devise = Str255::FromStringTable(kModelesList, kTextComptesDevise);
    // The entries are taken from last to first, three of them as 2, 1, 0. The index is a signed
    // int because the loop ends at -1, which an unsigned index could not reach.
    for (int index = int(entries.size()) - 1; index >= 0; --index) {
        const NewCompteEntry& entry = entries[size_t(index)];
        if (entry.create == 0)
            continue;
        CPFileSpec compteFile;
        MakeFileSpecInFolder(groupFolder, entry.name.GetPtr(), compteFile, kCompteFileType);
        // An account already at that place (a group made again where its accounts stayed) is
        // taken as it is, never made anew over its files.
        if (CompteFilesThere(compteFile)) {
            // The reference is added only when the main file exists. A companion alone is enough
            // to keep a new account from being made there, but gives the group nothing to refer
            // to.
            if (CPFileStream(compteFile).Exists())
                groupe.AddCompteRef(compteFile);
            continue;
        }
        VRLCompte* compte = nullptr;
        // An account that could not be made is passed over and the others are still made, so a
        // true result does not promise every account asked for.
        if (!CreateCompteDocument(compteFile, compte) || compte == nullptr)
            continue;
        groupe.AddCompteRef(compteFile);
        compte->SetDeviseCode(FourCharCode(VRLUserPreferences::PStringToDeviseCode(devise.GetPtr())));
        MontantSet report;
        // The opening balance the person entered goes into the `pointe` amount of the report; the
        // other amounts stay as MontantSet constructs them.
        report.pointe = entry.balance;
        compte->SetReport(report);
        compte->SetCompteTitres(entry.titres != 0);
        // Accounts with `titres` set receive no models. Of the others, only the first two entries,
        // index 0 and 1, also get the predefined operations; the entry at index 2 gets categories,
        // affectations and modes alone.
        if (entry.titres == 0)
            ImportCompteModeles(*compte, index <= 1);
    }
    return true;
}
