#pragma once
// The account group document, platform-free: the group's settings, its account references and
// currencies, and what the open accounts ask of the group (decimals, reference currency, the
// remembered password, dialog positions, the owner's address). The storage layer supplies the
// group's files and record sets; CurrentGroupe is the active group.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPFunctionsProvider.h"
#include "foundation/CPLifeControler.h"
#include "foundation/CPListener.h"
#include "foundation/CPModelObject.h"
#include "foundation/CPObjectArray.h"
#include "foundation/CPPersistent.h"
#include "foundation/CPVariablesProvider.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "model/group/GroupModulePrefs.h"
#include "model/group/VRLUserFunctionsProvider.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum class GroupPrefsPane : int16_t;
class CPDialDialog;
class CPLifeDependant;
class VRLUserPrefsCopyMaker;
class CPResourceSet;
class CPResourceStorage;
class CPStream;
class VRLCompte;
class VRLCompteReader;
class VRLGlobalPreferences;
class VRLUserAffectationsSet;
class VRLUserCategoriesSet;
class VRLUserColorsSet;
class VRLUserDevisesSet;
class VRLUserDizorodSet;
class VRLUserModesSet;
class VRLUserPostesExtraSet;
class VRLUserPostesSet;
class VRLUserPreferencesSet;
class VRLUserRecordSets;
struct FormerCompteFile;

// What the open group holds an account file as (VRLUserPreferences::FindCompteFileStanding).
enum class CompteFileStanding : uint8_t {
    kUnknown,  // no file of the group's accounts: an account apart
    kAccount,  // one of its accounts
    kReplaced, // the file a conversion replaced: it names the converted account
    kCopy,     // a copy of one of its accounts, whoever made it
};
class VRLUserTitresSet;
class VRLUserTotaux;
struct CPFileSpec;
struct VRLSelectionMask;
struct CPRGBColor;

// Messages of the group, class 'USER'.
constexpr FourCharCode kMsgClassGroupe = FourCharHi("USER");
constexpr int32_t kMsgGroupeClosing = 1;
constexpr int32_t kMsgGroupeCompteAttached = 2;
constexpr int32_t kMsgGroupeCompteDetached = 3;
constexpr int32_t kMsgGroupeCompteFlag = 4;
constexpr int32_t kMsgGroupeDecimalsChanged = 5;  // the settings record
constexpr int32_t kMsgGroupeThousandsChanged = 6; // the settings record
constexpr int32_t kMsgGroupeOption1Changed = 7;   // the new byte
constexpr int32_t kMsgGroupeOption2Changed = 8;
constexpr int32_t kMsgGroupeOption3Changed = 9;
// A closed account's reference took the figures of files found changed (restored, replaced).
constexpr int32_t kMsgGroupeCompteFiguresRead = 10;
// Which accounts the group holds, under which file or in which modules changed
// (GroupeMembershipChange): every group window and held action asks the group again.
constexpr int32_t kMsgGroupeMembershipChanged = 11;

// Ids of the group's PREF records and of its remembered dialog positions (DPOS).
constexpr int16_t kPrefAdresse = 1014;
constexpr int16_t kPrefGroupeSynchroDazodo = 1077;
constexpr int16_t kPositionEnumerations = 2012;
constexpr int16_t kPositionPreferences = 2013;
constexpr int16_t kPositionOperations = 2010;
constexpr int16_t kPositionSousOperations = 2011;

// Decimals the display accepts; a stored value outside reads as the nearest bound.
constexpr int16_t kMaxAmountDecimals = 4;
constexpr int16_t kMaxQuantityDecimals = 5;
constexpr int16_t kMaxCoursDecimals = 4;

// The main window of each kind of group module (registry slots).
enum class GroupeModuleSlot : int16_t {
    kDizorod = 0,
    kSoldes,
    kBilan,
    kBilanDepenses,
    kBilanRecettes,
    kBilanEpargne,
    kAffectations,
    kBilanCroise,
    kFiltres,
    kTresor,
    kTitres,
    kBudget,
    kEcheancier,
    kCount
};

// Texts of the currency set-up: code, name and symbol lists, the euro first and the franc second.
constexpr int16_t kDeviseCodesList = 276;
constexpr int16_t kDeviseNamesList = 277;
constexpr int16_t kDeviseSymbolsList = 278;
constexpr double kEuroInFrancs = 6.55957;
constexpr double kFrancInEuros = 0.1524490172374104;

constexpr int16_t kGroupeVariablesList = 368;
constexpr int16_t kFirstGroupeVariable = 23; // 36823 "Société" ... 36832 "Fax"
constexpr int16_t kLastGroupeVariable = 32;

// Module kinds: which accounts a group module or group-wide use takes.
constexpr uint8_t kCompteKindAll = 0;
constexpr uint8_t kCompteKindDizorod = 2;
constexpr uint8_t kCompteKindSoldes = 3;
constexpr uint8_t kCompteKindTresor = 4;
constexpr uint8_t kCompteKindBilan = 5;
constexpr uint8_t kCompteKindFiltres = 6;
constexpr uint8_t kCompteKindTitres = 7;
constexpr uint8_t kCompteKindBudget = 8;
constexpr uint8_t kCompteKindEcheancier = 9;
constexpr uint8_t kCompteKindSearch = 10; // every account: the group's detail and search
constexpr uint8_t kCompteKindBackup = 11;
constexpr uint8_t kCompteKindAffectations = 23;
constexpr uint8_t kCompteKindBilanCroise = 24;

#pragma pack(push, 1)
// Parameter of ('USER', 4): an inclusion flag of a reference changed.
struct CompteKindMessage {
    int16_t position;
    uint8_t kind;
    uint8_t value; // 0 or 1
};
#pragma pack(pop)
static_assert(sizeof(CompteKindMessage) == 4);
static_assert(offsetof(CompteKindMessage, kind) == 2);
static_assert(offsetof(CompteKindMessage, value) == 3);

// Parameter of ('USER', 11): the reference whose membership changed and how. Sent once the change
// is whole, the group's records as they now stand; an open account the group no longer names is
// no longer listened to by the group by then.
enum class GroupeMembershipKind : uint8_t {
    kAdded,      // a reference added (its account, open, attached with it)
    kRemoved,    // a reference taken out of the group
    kFileMoved,  // a reference now names another file (a conversion used in place, a file located)
    kModuleMark, // the modules a reference counts in
};
struct GroupeMembershipChange {
    int16_t referenceId;
    GroupeMembershipKind kind;
};

// Texts of the group's transfer text (list 424; 490 for the accounts left out).
constexpr int16_t kGroupeTransferList = 424;
constexpr int16_t kTextGroupeExportWithDizorod = 65; // 42465 the export's question
constexpr int16_t kTextGroupeExportDone = 66;        // 42466
constexpr int16_t kTextGroupeTransferRefused = 67;   // 42467 wrong content or version
constexpr int16_t kTextGroupeImportDone = 68;        // 42468
constexpr int16_t kTextGroupeImportFailed = 69;      // 42469
constexpr int16_t kGroupeTransferErrorsList = 490;
constexpr int16_t kTextGroupeDizorodLeftOut = 20; // 49020 "^1": the accounts left out

// The group's reference currency has this id in its currency set.
constexpr int16_t kReferenceDeviseId = 1;

class VRLUserPreferences : public VRLSmallNoteHandler,
                           public CPLifeControler,
                           public CPListener,
                           public CPBroadcaster,
                           public CPDefinedModelObject,
                           public VRLUserFunctionsProvider,
                           public CPVariablesProvider,
                           public CPPersistent,
                           public CPCommandHandler {
public:
    // Chains the providers to those of `settings` (none without) and listens to the container.
    explicit VRLUserPreferences(VRLGlobalPreferences* settings = nullptr);
    // Closes the group's notes, sends the closing notice, deletes the main modules still open;
    // empties CurrentGroupe when it points here.
    ~VRLUserPreferences() override;

    // Makes the open group ready: currencies (when asked), unnamed list records dropped, the
    // open accounts' lists taken over, backup. The storage layer opens the files first and
    // records the group as last group when asked.
    virtual void Open(bool setUpCurrencies, bool recordAsLast);
    // Once: deletes the dependants (module windows), then broadcasts ('USER', 1).
    virtual void NotifyClosing();
    bool IsClosing() const { return mClosing; }
    virtual void ShowUserDizorod() {}
    virtual void RunAutomaticBackup();
    // Merges the lists of every open account of the group, in reference order.
    virtual void MergeOpenDizorodLists();
    // An account of this group joined the container's open documents: its currency and lists
    // are merged, ('USER', 2) is sent, then the group listens to it. Nothing for another
    // group's account.
    virtual void AttachCompteDocument(VRLCompte* document);
    // Before the container drops an account of this group: its reference is refreshed, the group
    // stops listening, then ('USER', 3) is sent.
    virtual void DetachCompteDocument(VRLCompte* document);
    // Takes the account's currency into the group, then copies the categories, affectations and
    // payment modes whose names the group lacks; the account's unnamed entries are removed.
    virtual void MergeCompteLists(VRLCompte& document);
    // Copies the open account's balances, card outstanding, currency, type, owner, bank and
    // password into reference `position`, and stores the account's schedule in the group schedule
    // (dropped when the account is out of it). A failing step leaves the reference as it was;
    // nothing is reported.
    virtual void RefreshCompteRef(VRLCompte& document, int16_t position);
    // The balances of each closed account's reference taken from its file where its header's
    // differ (the program stopped before the account's close refreshed them, or an account's
    // opening settled a stopped command into their files): the opening balances, the operations'
    // sums and the outstanding card spending. At the group's opening and at each account's. A file
    // that cannot be read leaves its reference as it was.
    // `tellChanged`: an account whose files the reference knew with other figures, or that stand in
    // another version than the one the program last let go of (put back or changed while the
    // program was not running), is told to the storage layer (TellCompteFilesChanged).
    void RefreshClosedCompteBalances(bool tellChanged = false);
    // The reference of an account whose memory went ahead of its files (a command that was not
    // stored), once its document let them go: the figures its files hold, the header's balances
    // and the outstanding card spending, in place of those its memory gave the reference; a
    // header that cannot be read marks the reference damaged (no figures shown). Also once a
    // command let go of a closed account it posted events into: files put back from a backup under
    // the running program show their figures from then on. Views are told when the figures changed
    // (kMsgGroupeCompteFiguresRead).
    // True when the reference took other figures.
    bool FollowCompteFiles(const CPFileSpec& file);
    // A reader of an account file that is not open, given by the storage layer; none here.
    virtual std::unique_ptr<VRLCompteReader> MakeCompteReader(const CPFileSpec& file);
    // At the group's opening, for a closed account whose files hold other figures than the group
    // last knew: the storage layer names the transfers the files no longer hold the other side of.
    virtual void TellCompteFilesChanged(const CPFileSpec&) {}
    // Whether a closed account's files stand in another version than the one the program last let
    // go of (kept by the storage layer in the group's file); none known here.
    virtual bool CompteFilesChangedBehind(const CPFileSpec&) { return false; }
    // Whether this session of the group met files of one of its accounts put back (changed since
    // the program let them go, other figures than the group knew, a command found over other
    // versions): from then on a waiting transfer event is carried out only while an account of the
    // group holds its transfer.
    void NoteFilesPutBack() { mFilesPutBackSeen = true; }
    bool FilesPutBackSeen() const { return mFilesPutBackSeen; }
    // ('CONT', 3, 4) attach and detach; 'CPTE' 2, 3, 17, 18 of a referenced account refresh its
    // reference, 14 to 16 and 22 to 24 merge its lists.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Currency set-up and list clean-up of opening, one step each.
    void SetUpCurrencies();
    void PurgeUnnamedListEntries();
    // Removes the records of `list` whose name is empty; the type code is not used.
    void PurgeUnnamedEntries(FourCharCode type, CPResourceSet& list);
    // Account references naming currency `fromId` name `toId` instead.
    void RepointCompteDevises(int16_t fromId, int16_t toId);

    // The group's files and record sets (storage layer).
    virtual CPFileSpec& GetFileSpec(CPFileSpec& spec) = 0;
    virtual CPResourceStorage& GetStorage() = 0;
    virtual VRLUserDizorodSet& GetDizorodSet() = 0;
    virtual VRLUserDevisesSet& GetDevisesSet() = 0;
    // The group's other record sets, once its files are open; none before.
    virtual VRLUserRecordSets* GetRecordSets() { return nullptr; }
    // The sets of an open group; CPException code 2 before.
    VRLUserPreferencesSet& GetPreferencesSet();
    VRLUserCategoriesSet& GetCategoriesSet();
    VRLUserAffectationsSet& GetAffectationsSet();
    VRLUserModesSet& GetModesSet();
    VRLUserPostesSet& GetPostesSet();
    VRLUserPostesExtraSet& GetPostesExtraSet();
    CPResourceSet& GetDialogPositionsSet();
    // The palette over the settings block (storage layer); none without one.
    virtual VRLUserColorsSet* GetColorsSet() { return nullptr; }

    // Settings.
    // The group's own variables: the lines of the owner's address.
    bool GetValue(ConstPStr name, bool ask, Str255& value) override;

    GroupSettingsRecord& GetSettings() { return mSettings; }
    // The storage layer writes the settings block (display settings and colours) at once; each
    // setter below calls it, and so does the palette when a colour or its name changes.
    virtual void StoreSettings() {}
    // The decimals, each read within its bound whatever the file held.
    int16_t GetAmountDecimals() const;
    void SetAmountDecimals(int16_t decimals);
    bool GetUseThousandsSeparator() const { return mSettings.thousandsSeparator != 0; }
    void SetUseThousandsSeparator(bool on);
    int16_t GetQuantityDecimals() const;
    void SetQuantityDecimals(int16_t decimals);
    int16_t GetCoursDecimals() const;
    void SetCoursDecimals(int16_t decimals);
    bool GetNumberFieldOption1() const { return mSettings.numberOption1 != 0; }
    void SetNumberFieldOption1(bool on);
    bool GetNumberFieldOption2() const { return mSettings.numberOption2 != 0; }
    void SetNumberFieldOption2(bool on);
    bool GetNumberFieldOption3() const { return mSettings.numberOption3 != 0; }
    void SetNumberFieldOption3(bool on);

    // Colour `index` (0 to 31) and its name; outside, `color` comes back as the caller gave it.
    virtual CPRGBColor& GetColor(int16_t index, CPRGBColor& color, Str255* name = nullptr) const;

    // The module preference records and dialog positions: read from the PREF and DPOS sets at
    // opening, all stored there again when the group is destroyed. Once they are read, each
    // setter below stores its record at once, so that what a dialog or a window set survives a
    // crash.
    virtual void ReadPreferenceRecords();
    virtual void WritePreferenceRecords();
    // While held (counted), the setters change the records in memory only: a change made for the
    // length of one operation and taken back (the backup's switched-off copy) never reaches the
    // file, so a crash in between leaves the record as the person set it.
    void HoldPreferenceRecords() { ++mPreferenceRecordsHeld; }
    // A copy being written: a settings record its file refuses fails the copy, said by whoever
    // makes it, never as this group's own.
    void SetCopyBeingWritten() { mCopyBeingWritten = true; }
    bool IsCopyBeingWritten() const { return mCopyBeingWritten; }
    void ReleasePreferenceRecords() { --mPreferenceRecordsHeld; }

    // Module records: the getters copy the group's record out, the setters copy it in.
    DizorodPrefs& GetDizorodPrefs(DizorodPrefs& prefs) const { return prefs = mPrefs.dizorod; }
    void SetDizorodPrefs(const DizorodPrefs& prefs)
    {
        mPrefs.dizorod = prefs;
        StorePreferenceRecord(&mPrefs.dizorod);
    }
    SoldesPrefs& GetSoldesPrefs(SoldesPrefs& prefs) const { return prefs = mPrefs.soldes; }
    void SetSoldesPrefs(const SoldesPrefs& prefs)
    {
        mPrefs.soldes = prefs;
        StorePreferenceRecord(&mPrefs.soldes);
    }
    // The four balance kinds share one record.
    BilanPrefs& GetBilanPrefs(int32_t /*kind*/, BilanPrefs& prefs) const { return prefs = mPrefs.bilan; }
    void SetBilanPrefs(int32_t /*kind*/, const BilanPrefs& prefs)
    {
        mPrefs.bilan = prefs;
        StorePreferenceRecord(&mPrefs.bilan);
    }
    AffectationsPrefs& GetAffectationsPrefs(AffectationsPrefs& p) const { return p = mPrefs.affectations; }
    void SetAffectationsPrefs(const AffectationsPrefs& prefs)
    {
        mPrefs.affectations = prefs;
        StorePreferenceRecord(&mPrefs.affectations);
    }
    BilanCroisePrefs& GetBilanCroisePrefs(BilanCroisePrefs& p) const { return p = mPrefs.bilanCroise; }
    void SetBilanCroisePrefs(const BilanCroisePrefs& prefs)
    {
        mPrefs.bilanCroise = prefs;
        StorePreferenceRecord(&mPrefs.bilanCroise);
    }
    FiltresPrefs& GetFiltresPrefs(FiltresPrefs& prefs) const { return prefs = mPrefs.filtres; }
    void SetFiltresPrefs(const FiltresPrefs& prefs)
    {
        mPrefs.filtres = prefs;
        StorePreferenceRecord(&mPrefs.filtres);
    }
    TresorPrefs& GetTresorPrefs(TresorPrefs& prefs) const { return prefs = mPrefs.tresor; }
    void SetTresorPrefs(const TresorPrefs& prefs)
    {
        mPrefs.tresor = prefs;
        StorePreferenceRecord(&mPrefs.tresor);
    }
    TitresPrefs& GetTitresPrefs(TitresPrefs& prefs) const { return prefs = mPrefs.titres; }
    void SetTitresPrefs(const TitresPrefs& prefs)
    {
        mPrefs.titres = prefs;
        StorePreferenceRecord(&mPrefs.titres);
    }
    BudgetPrefs& GetBudgetPrefs(BudgetPrefs& prefs) const { return prefs = mPrefs.budget; }
    void SetBudgetPrefs(const BudgetPrefs& prefs)
    {
        mPrefs.budget = prefs;
        StorePreferenceRecord(&mPrefs.budget);
    }
    EuroConverterPrefs& GetEuroConverterPrefs(EuroConverterPrefs& p) const
    {
        return p = mPrefs.euroConverter;
    }
    void SetEuroConverterPrefs(const EuroConverterPrefs& prefs)
    {
        mPrefs.euroConverter = prefs;
        StorePreferenceRecord(&mPrefs.euroConverter);
    }
    EnvoiSoldesPrefs& GetEnvoiSoldesPrefs(EnvoiSoldesPrefs& p) const { return p = mPrefs.envoiSoldes; }
    void SetEnvoiSoldesPrefs(const EnvoiSoldesPrefs& prefs)
    {
        mPrefs.envoiSoldes = prefs;
        StorePreferenceRecord(&mPrefs.envoiSoldes);
    }
    BackupPrefs& GetBackupPrefs(BackupPrefs& prefs) const { return prefs = mPrefs.backup; }
    void SetBackupPrefs(const BackupPrefs& prefs)
    {
        mPrefs.backup = prefs;
        StorePreferenceRecord(&mPrefs.backup);
    }
    EcheancierPrefs& GetEcheancierPrefs(EcheancierPrefs& p) const { return p = mPrefs.echeancier; }
    void SetEcheancierPrefs(const EcheancierPrefs& prefs)
    {
        mPrefs.echeancier = prefs;
        StorePreferenceRecord(&mPrefs.echeancier);
    }
    GraphOptions& GetGraphOptions(GraphOptions& options) const { return options = mPrefs.graph.options; }
    void SetGraphOptions(const GraphOptions& options)
    {
        mPrefs.graph.options = options;
        StorePreferenceRecord(&mPrefs.graph);
    }
    LivreDizorodPrefs& GetLivreDizorodPrefs(LivreDizorodPrefs& p) const { return p = mPrefs.livre; }
    void SetLivreDizorodPrefs(const LivreDizorodPrefs& prefs)
    {
        mPrefs.livre = prefs;
        StorePreferenceRecord(&mPrefs.livre);
    }
    // Record 1077, read and stored at once: the caller's value stays when there is none.
    int32_t& GetSynchroDazodoPrefs(int32_t& value);
    void SetSynchroDazodoPrefs(int32_t value);

    // The formula of a budget cell, kept per budget line, month and year (PBDX).
    virtual bool GetPosteExtraItem(int16_t posteId, int16_t month, int16_t year, PosteExtraItem& item);
    virtual void SetPosteExtraItem(int16_t posteId, int16_t month, int16_t year, const PosteExtraItem& item);

    // Registry of the main window of each module kind; the module sets and clears its slot.
    CPLifeDependant* GetModuleSlot(GroupeModuleSlot slot) const { return mSlots[int(slot)]; }
    void SetModuleSlot(GroupeModuleSlot slot, CPLifeDependant* module) { mSlots[int(slot)] = module; }
    CPLifeDependant* GetSoldesModule() const { return GetModuleSlot(GroupeModuleSlot::kSoldes); }
    CPLifeDependant* GetFiltresModule() const { return GetModuleSlot(GroupeModuleSlot::kFiltres); }
    CPLifeDependant* GetTresorModule() const { return GetModuleSlot(GroupeModuleSlot::kTresor); }
    CPLifeDependant* GetTitresModule() const { return GetModuleSlot(GroupeModuleSlot::kTitres); }
    CPLifeDependant* GetBudgetModule() const { return GetModuleSlot(GroupeModuleSlot::kBudget); }
    // Kinds 0 to 3; none above.
    CPLifeDependant* GetBilanModule(uint8_t kind) const;

    // The group's modules, in attach order (from 1).
    bool AttachObject(void* object) { return mAttached.AddObjectOnce(object); }
    bool DetachObject(void* object) { return mAttached.RemoveObject(object); }
    bool FindObject(void* object, int32_t& index) const;

    // Notes of budget cells, kind 'budg' (others are not the group's): `id` the budget line,
    // `subId` year × 128 + month. Up to three records of one id in NotT, NotS, NotI, linked from
    // the cell's item in the budget line's extras; an empty text removes the note.
    void SetSmallNote(FourCharCode kind, int32_t id, int32_t subId, const CPText& text,
                      const VRLSmallNoteInfos& infos) override;
    bool GetSmallNote(FourCharCode kind, int32_t id, int32_t subId, CPText& text,
                      VRLSmallNoteInfos& infos) override;
    void DeleteSmallNote(FourCharCode kind, int32_t id, int32_t subId) override;

    // --- The group's transfer text (".XMD") ---
    // Asks for the file (the group's name proposed) and replaces it with the whole text: header,
    // group content (with every account's content when `withDizorod`), end. Nothing is written
    // when the user cancels (false); a failure leaves the old file whole.
    virtual bool ExportTransferFile(bool withDizorod);
    // The "GROUPE" block at `depth` in `form`. Accounts that are closed are opened for the export
    // and closed again; those that cannot be opened are left out, named in one alert, and the
    // block counts those written.
    virtual void ExportToText(CPStream& stream, int16_t depth, uint8_t form, bool withDizorod);
    // Opens the file read only, checks its header (content "GROUPE", version "2", else alert
    // 42467 and false; no header or a format version other than 1: false, silent) and reads the
    // content into this group, which must be the open group.
    virtual bool ImportTransferFile(const CPFileSpec& file);
    // Merges a "GROUPE" block into the group: records and accounts as they are read, the owner's
    // address, backup, mailing and schedule settings only when the content was read to its closing
    // tag or the end of the text. False when the text breaks a block; what was merged stays.
    // Errors of the records (code 9 of a value a field cannot hold, CPException) pass through.
    virtual bool ImportFromText(CPStream& stream, uint8_t form);

    int16_t GetPreferencesPane() const { return mPreferencesPane; }
    // The pane the next preferences dialog opens on (GroupPrefsPane.h).
    void SetPreferencesPane(GroupPrefsPane pane) { mPreferencesPane = static_cast<int16_t>(pane); }

    // The account password accepted last while this group is open; never stored.
    Str255& GetLastPassword(Str255& password) const;
    void SetLastPassword(const Str255& password) { mLastPassword = password; }

    // Remembered dialog positions (-1, -1 centres), shared by the whole program and first pulled
    // inside the screen; the caller writes the final one back. 1 list choices, 2 preference
    // windows, 3 record dialogs, 4 the split-line dialog.
    WindowPosition* GetWindowPosition1() { return &ConstrainWindowPosition(sDialogPositions[0]); }
    WindowPosition* GetWindowPosition2() { return &ConstrainWindowPosition(sDialogPositions[1]); }
    WindowPosition* GetWindowPosition3() { return &ConstrainWindowPosition(sDialogPositions[2]); }
    WindowPosition* GetWindowPosition4() { return &ConstrainWindowPosition(sDialogPositions[3]); }
    // Back to centred, as at program start.
    static void ResetDialogPositions();
    // While set, a group opened is one read again within the run (VRLContainer::ReadAgainFromFiles):
    // files that take no write any more are read, and the group takes none, rather than closed;
    // its windows open again as they were, offering no account to open.
    static bool sReadingAgain;

    VRLOwnerAddress& GetAdresse(VRLOwnerAddress& address) const;
    void SetAdresse(const VRLOwnerAddress& address)
    {
        mPrefs.adresse = address;
        StorePreferenceRecord(&mPrefs.adresse);
    }

    // Account references, by 1-based position in the reference set's order.
    int16_t GetCompteCount();
    // A reference to the file, holding the account's figures at once (the open document's, else
    // those of its file's header) and following the open document; its position. 0, nothing
    // added, when a reference already names the file, its alias could not be stored, or the file
    // is another file of an account the group holds (`RefuseOtherCompteFile`, which tells why).
    int16_t AddCompteRef(const CPFileSpec& file);
    // The account the group holds of which `file` is another file (a copy of any kind, the
    // account's files copied by hand, the file a conversion replaced): its file in `account`.
    bool FindCompteOfOtherFile(const CPFileSpec& file, CPFileSpec& account);
    // Tells the person that `file` is another file of an account the group holds, naming both;
    // answers true then.
    bool RefuseOtherCompteFile(const CPFileSpec& file);
    // "Le fichier « file » n'est pas ajouté au groupe de comptes : c'est un autre fichier du
    // compte « account »…"
    static void ShowOtherCompteFileAlert(const CPFileSpec& file, const CPFileSpec& account);
    // The first reference whose file is `file` (one file on disk however either path is spelled,
    // `IsSameFile`); the file is not asked for when it moved.
    bool FindCompteRefOfFile(const CPFileSpec& file, int16_t& position);
    // Marks the reference of that file damaged (its file found cut under the open document, or
    // its repair declined or failed at an opening), or sound again; the record is written, with
    // ('RSRC', 5), only when the mark changes. Clearing resolves the files of marked references
    // only, so a sound opening costs no file look-up.
    void SetCompteFileDamaged(const CPFileSpec& file, bool damaged);
    // Tells the person that a reference names the file already; answers true then.
    bool RefuseCompteListed(const CPFileSpec& file);
    // "Le compte "name" fait déjà partie du groupe de comptes…"
    static void ShowCompteListedAlert(const CPFileSpec& file);
    // The open, not closed, account document of that file, in or out of the group.
    VRLCompte* FindOpenCompteDocumentOfFile(const CPFileSpec& file);
    // The file of reference `position`; `ask` lets the user locate a file that moved.
    bool GetCompteRef(int16_t position, CPFileSpec& file, bool ask);
    // The open, not closed, account document of reference `position`.
    bool FindOpenCompteDocument(int16_t position, VRLCompte*& document, bool ask);
    // The first reference whose file is the document's.
    bool FindCompteRefPosition(VRLCompte& document, int16_t& position);
    // The open, not closed, account document of one of the group's references whose file is `file`.
    bool FindOpenCompteDocumentBySpec(const CPFileSpec& file, VRLCompte*& document);
    // Points reference `position` at another file (a new alias when it had none); the
    // reference keeps its name until its file is next resolved. False, nothing changed, when
    // another reference names that file.
    bool SetCompteRefFile(int16_t position, const CPFileSpec& file);
    // The account of reference `position` is now the file `file` (a conversion with "Utiliser le
    // compte converti"): the reference names it and holds its identity, and the file it named
    // before is remembered as the file that account replaced, by its identity and its name, so
    // that a transfer still naming it reaches the account the group holds. False, nothing
    // changed, as `SetCompteRefFile`.
    bool MoveCompteRefFile(int16_t position, const CPFileSpec& file);
    // Remembers `copy` (made by "Sauvegarder…" or a conversion not used) as a copy of the account
    // `document` is, or is a copy or the replaced file of: its transfers then reach no file, and
    // a transfer naming it reaches none. False, nothing noted, when the group knows no account of
    // the document or a reference names the copy.
    bool NoteCompteCopy(VRLCompte& document, const CPFileSpec& copy);
    // The same for a copy still `written` beside its place `copy` (its identity read there): the
    // group names it before it takes that place, and the records of a file it replaces stay until
    // `ForgetReplacedCompteCopies`, so that a stop between leaves every file named.
    bool NoteCompteCopy(VRLCompte& document, const CPFileSpec& copy, const CPFileSpec& written);
    // The copy noted at `copy` took its place: the records of the file it replaced go.
    void ForgetReplacedCompteCopies(const CPFileSpec& copy);
    // What the group holds `file` as (its identity read from the open document or the file's
    // header, or given by the caller), and in `held` the file of the account the group holds for
    // it when there is one. Files the group does not name are not asked for.
    CompteFileStanding FindCompteFileStanding(const CPFileSpec& file, CPFileSpec& held);
    CompteFileStanding FindCompteFileStanding(const CPFileSpec& file, const CompteIdentity& identity,
                                              CPFileSpec& held);
    // The file of the account the group holds for `file`: `file` itself when it is one of its
    // accounts, the file its reference names now when `file` is the file a conversion replaced;
    // false otherwise (a copy, a file the group does not know, an account out of the group).
    bool FindHeldCompteFile(const CPFileSpec& file, CPFileSpec& held);
    // Removes the reference and its file alias, together or not at all; the account file stays.
    // Its account, open, leaves the group's figures and windows with it.
    void RemoveCompteRef(int16_t position);
    bool GetNthCompteId(int16_t position, int16_t& id);
    bool GetCompteRefPosition(int16_t id, int16_t& position);
    bool FindCompteRefId(VRLCompte& document, int16_t& id);
    bool FindOpenCompteDocumentOfId(int16_t id, VRLCompte*& document, bool ask);
    bool ReadCompteRefAt(int16_t position, UserCompte& record);

    // Inclusion of the accounts in the group's modules, by module kind (kCompteKind…).
    // The group itself opens no file; the desktop group asks the container.
    virtual VRLCompte* OpenCompteFile(const CPFileSpec& /*file*/) { return nullptr; }
    // The open document of reference `position`, its register brought forward, or the file
    // opened; the alias follows the file actually opened. None when nothing was opened.
    virtual VRLCompte* OpenCompte(int16_t position);
    virtual int16_t CountDizorodOfKind(uint8_t kind);
    // The position of the k-th reference (from 1) included in the kind.
    virtual bool FindNthCompteOfKind(int16_t k, uint8_t kind, int16_t& position);
    virtual bool IsCompteOfKind(int16_t position, uint8_t kind);
    virtual bool IsCompteDocumentOfKind(VRLCompte& document, uint8_t kind);
    // True when the flag changed: the record is written and ('USER', 4) sent with
    // CompteKindMessage. Kinds without a flag of their own change nothing.
    virtual bool SetCompteOfKind(int16_t position, uint8_t kind, bool value);
    virtual bool SetCompteDocumentOfKind(VRLCompte& document, uint8_t kind, bool value);
    // The reference record as edited whole (the overview's reference dialog): written, then each
    // module flag it changed announced as SetCompteOfKind announces it.
    void StoreEditedCompteRef(int16_t position, const UserCompte& record);
    virtual bool AreDizorodOfKindOpen(uint8_t kind);
    virtual void OpenDizorodOfKind(uint8_t kind);
    // False past the count, nothing written.
    bool WriteCompteRefAt(int16_t position, const UserCompte& record);

    // Currencies of the group.
    int32_t GetReferenceDeviseCode();
    // The currency a window shows the group's own amounts in (category and allocation objectives,
    // kept in the reference currency) while a record dialog opened from it is up: the reference
    // when none named one.
    int32_t GetShownDevise();
    class ShownDeviseScope {
    public:
        ShownDeviseScope(VRLUserPreferences& groupe, int32_t devise);
        ~ShownDeviseScope();
        ShownDeviseScope(const ShownDeviseScope&) = delete;
        ShownDeviseScope& operator=(const ShownDeviseScope&) = delete;

    private:
        VRLUserPreferences& mGroupe;
        int32_t mPrevious;
    };
    static PStr DeviseCodeToPString(int32_t code, PStr text);
    static int32_t PStringToDeviseCode(ConstPStr text);
    int16_t FindDeviseId(int32_t code);
    int32_t GetDeviseCode(int16_t id);
    int16_t GetDevisePosition(int32_t code);
    // 0 outside 1 to the count.
    int32_t GetNthDeviseCode(int16_t position);
    // Texts into `text` (32 bytes for a name, 5 for a symbol), which is returned. The code 0 and
    // unknown codes name the reference currency; the id 0 reads record 1 (error code 1
    // without one), an id the set lacks gives the empty text.
    PStr GetDeviseNameOfCode(int32_t code, PStr text);
    PStr GetDeviseName(int16_t id, PStr text);
    // The position is not checked: the set's position error passes to the caller.
    PStr GetNthDeviseName(int16_t position, PStr text);
    // Empty for the code 0 and for unknown codes.
    PStr GetDeviseSymbol(int32_t code, PStr text);
    // The first currency in the user's order whose symbol is the text, case counting.
    bool FindDeviseIdBySymbol(ConstPStr symbol, int16_t& id);
    // What follows an amount names a currency by its symbol, or by its code (the record's name)
    // when it has none: whether `text` names `devise` so; and the first currency it names,
    // symbols first, then any currency's code.
    static bool IsDeviseMark(std::string_view text, const Devise& devise, std::string_view code);
    bool FindDeviseIdByMark(ConstPStr mark, int16_t& id);

    // Conversions through the reference currency, rounded half away from zero to the open
    // group's amount decimals; unknown currencies and the code 0 convert at the rate 1.
    double GetDeviseRate(int32_t code);
    double ConvertToReference(int32_t code, double amount);
    double ConvertFromReference(int32_t code, double amount);
    // The amount followed by the currency's symbol, or by a blank and its code when it has no
    // symbol; false for a currency the group lacks.
    bool DeviseAmountToPString(double amount, int32_t code, PStr text, int16_t decimals, bool group);
    // Reads "<number><symbol>" (or "<number> <code>" for a currency without a symbol); false, with
    // neither output written, when either part is missing or unknown.
    bool PStringToDeviseAmount(ConstPStr text, double& amount, int32_t& code);
    // The amount of currency `target` whose text ends with the most zeros among those converting
    // back to `amount` of currency `source`; false, `result` untouched, when none ends with one.
    bool FindRoundDeviseAmount(const double& amount, int32_t target, int32_t source, double& result);
    // The user's choice of an account file.
    bool AskCompteFileSpec(CPFileSpec& file);
    // Records the currency of the document's reference (id 1 for the code 0), first adding a
    // currency named by the code when the group has none; nothing for an account of another group.
    void SetCompteDocumentDevise(VRLCompte* document, int32_t code);
    void SetCompteDocumentDeviseId(VRLCompte* document, int16_t id);
    // The currency recorded in reference `position`: 0 past the count, for none or one the group
    // no longer holds.
    int16_t GetCompteDeviseId(int16_t position);
    int32_t GetCompteDeviseCode(int16_t position);
    bool HasCompteDocumentDevise(VRLCompte& document);
    int32_t GetCompteDocumentDeviseCode(VRLCompte& document);
    // Whether an account of the group is kept in currency `id`: its reference records it, or
    // the open account's own file says so (one look per account).
    bool IsDeviseUsed(int16_t id);

    // Budget lines of categories, by category name: the name of the budget line that holds the
    // category; placing a category under a budget line (empty: the top of the tree), adding the
    // line when `create` is set. False when the group cannot tell or did not move it.
    virtual bool GetCategoriePoste(const Str255& category, Str255& poste);
    // The budget line's id; false, `posteId` untouched, for a category under no budget line.
    bool GetCategoriePosteId(const Str255& category, int16_t& posteId);
    virtual bool SetCategoriePoste(const Str255& category, const Str255& poste, bool create);

    // Lists across the open accounts. A group entry and an account entry are one entry when their
    // names are equal without regard to case; accounts not open are neither searched nor changed.
    // Whether an open account's operations or split lines use the entry of the group's name.
    virtual bool IsCategorieUsed(int16_t id);
    virtual bool IsAffectationUsed(int16_t id);
    virtual bool IsModeUsed(int16_t id);
    // Sent when entry `oldId` gives way to `newId` (0: removed); nothing in the group itself.
    virtual void CategorieReplaced(int16_t /*oldId*/, int16_t /*newId*/) {}
    virtual void AffectationReplaced(int16_t /*oldId*/, int16_t /*newId*/) {}
    virtual void ModeReplaced(int16_t /*oldId*/, int16_t /*newId*/) {}
    // Renames the entry in the group and the open accounts; a name the group already has merges
    // the entry into that one. An empty name changes nothing.
    virtual void RenameCategorie(int16_t id, const Str255& name);
    virtual void RenameAffectation(int16_t id, const Str255& name);
    virtual void RenameMode(int16_t id, const Str255& name);
    // Merges entry `id` into `target` (its uses moved, the entry removed) in one command, which
    // alone removes it: a refused merge leaves both entries as the files hold them.
    void MergeCategorie(int16_t id, int16_t target);
    void MergeAffectation(int16_t id, int16_t target);
    // Removes the entry from the open accounts that do not use it (the group record stays: the
    // group list removes it afterwards, inside the same command, GroupListCommand.h).
    virtual void RemoveCategorieFromDizorod(int16_t id);
    virtual void RemoveAffectationFromDizorod(int16_t id);
    virtual void RemoveModeFromDizorod(int16_t id);
    // Merging an account's lists into the group's.
    void MergeCompteDevise(VRLCompte& document);
    // Copies into `groupList` each entry of `compteList` whose name it lacks, read into `record`
    // (`size` bytes, filled with the record's initial value by the caller), then removes the
    // account's unnamed entries.
    void MergeListFromCompte(FourCharCode type, CPResourceSet& groupList, CPResourceSet& compteList,
                             void* record, int32_t size);
    // A record about to be copied from an account into the group; left unchanged here.
    virtual void AdjustMergedRecord(FourCharCode /*type*/, void* /*record*/, int32_t /*size*/) {}

    // --- Copies, backups and the sending of balances ---
    // Writes a new group file holding a copy of this group, re-based on `currency` (0: none);
    // nothing in the platform-free group. The fourth value is not used.
    virtual void SaveCopy(const CPFileSpec& file, CPDialDialog& progress, int32_t currency, int32_t unused);
    // Copies the settings and record sets into the open group `destination`, under the wait
    // cursor; the arrow comes back whatever happens.
    virtual void CopyInto(VRLUserPreferences& destination, CPDialDialog& progress, int32_t currency,
                          int32_t unused);
    // The copy maker of CopyInto; the storage layer's carries the file aliases too.
    virtual std::unique_ptr<VRLUserPrefsCopyMaker> MakeCopyMaker(CPDialDialog& progress);
    // The group file's name without its type.
    Str255 GetGroupeFileName();
    // The backup of both commands, whole or absent: the new folder `folder` (an entry of its name
    // already there is refused in words, 49068) is made aside under a name of its own beside it,
    // filled by CopyBackup and renamed `folder` once whole; on any failure it is removed whole and a
    // file that refused a write is raised as one text naming the backup and why (49067).
    void BackupInto(const CPFileSpec& folder, const Str255& groupName, CPDialDialog& progress, bool ask);
    // The group copied under `groupName` into `folder`, then each account ticked for backup (open
    // ones through their document, asking for a moved file when `ask`; closed ones as their two
    // files), the bar shared out i x 100 / (n + 1). Accounts that cannot be found are named one
    // alert each (35132); accounts missing a file are named together in one alert. Any write's
    // failure passes to the caller.
    void CopyBackup(const CPFileSpec& folder, const Str255& groupName, CPDialDialog& progress, bool ask);
    // Commands 57611, 1027 and 1033: the copy of the group (and ticked accounts) into a new
    // folder, a copy re-based on a chosen currency, one re-based on the euro. Errors pass to the
    // command handler; progress and cursor are restored on every path. When the converted copy
    // opens as the active group, this group is deleted: nothing of it is used after the return.
    void BackupGroupe();
    void ChangeReferenceDevise();
    void ConvertGroupeToEuro();
    // "<name> [<code>]" for a converted copy; a three-letter bracketed suffix is replaced.
    static Str255 ConvertedCopyName(const Str255& groupName, int32_t code, int16_t bracketText);
    // The balances text of every account (CR line ends, no last CR) handed to the mail program
    // by `settings`' method; true when it took it. Methods 2 and 3 deliver nothing.
    bool SendSoldes(const EnvoiSoldesPrefs& settings);
    // The bytes SendSoldes sends.
    std::string MakeSoldesText();
    // At closing: sends by the automatic settings and moves the next date on after a success.
    void AutoSendSoldes();
    // A temporary group (a copy being written) sends nothing when it closes.
    void SetSendsSoldesOnClose(bool sends) { mSendsSoldesOnClose = sends; }
    bool SendsSoldesOnClose() const { return mSendsSoldesOnClose; }

    // --- Group totals and securities ---
    // The totals over the open accounts, attached when the group opens; the securities of the
    // open portfolio accounts as one set. Both live as long as the group.
    VRLUserTotaux& GetTotaux() { return *mTotaux; }
    VRLUserTitresSet& GetTitresSet() { return *mTitresSet; }

    // --- Group formulas ---
    // Formula functions: one conversion into the reference unit per currency, in the currency
    // set's order ("Dev" + code; with one argument also the currency's symbol), then the next
    // provider's. Counted and read anew at each request.
    int16_t CountFunctions() override;
    void GetFunctionDescriptor(int16_t index, FormulaDescriptor& descriptor) override;
    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;

    // --- Group model object ---
    // Elements by class code: 'CptA' account references, 'Mode', 'Cate', 'Devi', 'FFil', 'Post'
    // record nodes made anew for each request ('Mode', 'Cate', 'FFil' count their "none" entry
    // too), 'Modu' the attached group modules. 'CptA' is not created.
    bool CountElements(int32_t classCode, int32_t& count) override;
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;
    bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node) override;
    bool CreateElement(int32_t classCode, CPModelObjectPtr& node) override;
    // The model-object part of the attached module at `position` (from 1) and the node that opens
    // a group module by its code: the desktop layer supplies them; none here.
    virtual CPModelObject* GetModuleModelObject(int32_t /*position*/) { return nullptr; }
    virtual bool MakeModuleCreator(CPModelObjectPtr& /*node*/) { return false; }

    // Listener and settings stream.
    // The stream form of the amount decimals, the thousands separator and the first dialog
    // position (11 bytes, version 1). Reading a stream of another version, or a short one, shows
    // error 35104 with the code and changes nothing; errors of the stream itself pass through.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;

    // --- Group commands ---
    // The "Groupe" menu, the preferences and the save commands, from one table; commands of
    // windows not made yet answer disabled. The desktop layer passes the rest to the container.
    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    // Openers of the group modules: the base offers to open the accounts ticked for the kind
    // (the question answered or not, the desktop layer then opens or brings forward the window).
    // The accounts overview (2028) opens through ShowUserDizorod.
    // Command 2150 "Livre de comptes": the desktop layer shows the ledger book.
    virtual void DoLivreDizorod() {}
    virtual void OpenSoldesModule() {}
    virtual void OpenBilanModule(int32_t subReport);
    virtual void OpenBilanCroiseModule();
    virtual void OpenAffectationsModule();
    virtual void OpenFiltresModule();
    virtual void OpenTresorModule();
    virtual void OpenTitresModule();
    virtual void OpenBudgetModule();
    virtual void OpenEcheancierModule() {}
    // "Détail global..." (2014, the detail form) and 2020 (the search form): with Shift a saved
    // selection chosen in a list, else the group selection dialog on an empty mask; the detail
    // window then opens on it.
    virtual void OpenGlobalDetail();
    virtual void OpenGlobalSearch();
    // The group's detail window over a mask or a saved selection; the desktop layer makes it
    // (none headless: false).
    virtual bool CanOpenDetail() { return false; }
    virtual bool OpenDetailWithMask(const VRLSelectionMask& mask, const Str255& title, bool detailForm);
    virtual bool OpenDetailWithSelection(int16_t selectionId, bool detailForm);
    // The group preferences window, on the next pane; the desktop layer builds it.
    virtual bool CanShowPreferences() { return true; }
    virtual void RunPreferencesDialog(int32_t /*startHit*/) {}

protected:
    friend class GroupListCommand;
    // The bracket of a group list change (GroupListCommand.h): the storage layer holds the
    // group's record writes with those of the open accounts and stores them all through one
    // journal when the outermost command ends. Nothing here.
    virtual void BeginCommand() {}
    virtual void EndCommand() {}

private:
    int32_t mShownDevise = 0;
    // Once a membership change is whole: the open accounts the group no longer names are let go
    // (no longer listened to, their securities forgotten), then ('USER', 11) is sent.
    void AnnounceMembershipChange(int16_t referenceId, GroupeMembershipKind kind);
    bool mFilesPutBackSeen = false;
    // Another file of an account (a 'CPTF' record of `kind`, with an alias to the file), and its
    // forgetting: a file is one account's other file at most.
    void NoteOtherCompteFile(uint8_t kind, int16_t referenceId, const CPFileSpec& file,
                             const CompteIdentity& identity, const CompteIdentity& compteIdentity,
                             bool forgetAtPlace = true);
    // The records of the file at `file`'s place, but those of the identity `kept`.
    void ForgetOtherCompteFile(const CPFileSpec& file, const CompteIdentity& kept = {});
    // Holds `identity` as the account of reference `referenceId` (its own record), and points the
    // records of that account at the reference. A file found at the reference's place with
    // another identity is the account (a backup put back by hand): the former identity is then
    // known as a copy's.
    void NoteCompteIdentity(int16_t referenceId, const CompteIdentity& identity);
    // The identity of the account of reference `referenceId` as the group holds it; none when it
    // holds none yet.
    CompteIdentity HeldCompteIdentity(int16_t referenceId);
    // The file of the account the record is a file of, when the group holds that account.
    bool AccountFileOf(const FormerCompteFile& record, CPFileSpec& file);
    // What the group holds a file no reference names as (FindCompteFileStanding), and the record
    // that tells it: by the file's identity, else by its name.
    CompteFileStanding OtherCompteFileStanding(const CPFileSpec& file, const CompteIdentity& identity,
                                               CPFileSpec& held);
    bool FindOtherCompteFileRecord(const CPFileSpec& file, const CompteIdentity& identity,
                                   FormerCompteFile& found);
    // The file's identity: the open document's, else its header's.
    CompteIdentity CompteFileIdentity(const CPFileSpec& file);
    // The identity of the reference's closed file, when it carries one.
    void NoteClosedCompteIdentity(int16_t position, const CPFileSpec& file);
    // Whether a command that was not stored left the group ahead of its files: it refuses every
    // write until it is read again from them.
    bool WritesRefused() const override { return false; }
    void SayWriteNotStored() override;
    void SayNoteNotStored(const Str255& note, bool keptOpen) override;
    // Stores the module record whose member is `record` (a member of mPrefs); a refused write is
    // said at once naming the group and why, and the member goes back to what the file holds.
    void StorePreferenceRecord(const void* record);
    // The rate as the currencies set gives it, without the kept rates.
    double ReadDeviseRate(int32_t code);
    void AskGlobalDetail(bool detailForm);
    // The file of alias `aliasId` of reference `name`, the user asked to locate it when `ask`.
    bool ResolveCompteAlias(int16_t aliasId, const Str255& name, bool ask, CPFileSpec& file);
    // The balances, currency, type and password of a closed account's file header and its
    // outstanding card spending into a new reference; a file that does not read as an account
    // leaves the record as it is.
    void ReadCompteRefFigures(const CPFileSpec& file, UserCompte& record);
    // The outstanding card spending of a closed account, worked out from its file into the
    // reference; kept as it was when there is no reader or the file cannot be read.
    void ReadCompteRefCardSpending(const CPFileSpec& file, UserCompte& record);
    // Reference `position` of closed account `file` takes its header's balances, and the card
    // spending when they differ from the reference's; false when the header cannot be read.
    // `changed` is set when the reference took other figures.
    bool TakeHeaderBalances(int16_t position, const CPFileSpec& file, bool* changed = nullptr);

    GroupSettingsRecord mSettings;
    int16_t mPreferencesPane = 0;
    Str255 mLastPassword;
    bool mClosing = false;
    bool mSendsSoldesOnClose = true;
    GroupModulePrefs mPrefs;
    // Set once the records are read: setters store their record from then on.
    bool mPreferenceRecordsRead = false;
    int mPreferenceRecordsHeld = 0;
    bool mCopyBeingWritten = false;
    CPLifeDependant* mSlots[int(GroupeModuleSlot::kCount)] = {};
    CPObjectArray mAttached;
    // Built with the group; the totals listen to the securities set, so they are destroyed first.
    std::unique_ptr<VRLUserTitresSet> mTitresSet;
    std::unique_ptr<VRLUserTotaux> mTotaux;

    static WindowPosition sDialogPositions[4];
};

// A budget cell's formula item: month at 0, year at 2 (uint16 each), the id of its note at 4 (0 for
// none), formula at 20.
PosteExtraItem MakePosteExtraItem(int16_t month, int16_t year, const Str255& formula);
uint16_t PosteExtraItemMonth(const PosteExtraItem& item);
uint16_t PosteExtraItemYear(const PosteExtraItem& item);
Str255 PosteExtraItemFormula(const PosteExtraItem& item);
int16_t PosteExtraItemNoteId(const PosteExtraItem& item);
// By year, then month, as unsigned values: the difference of the first unequal pair.
int32_t ComparePosteExtraItems(const PosteExtraItem& a, const PosteExtraItem& b);

// The active group; none while no group is open.
extern VRLUserPreferences* CurrentGroupe;
