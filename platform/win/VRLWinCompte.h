#pragma once
// The storage layer of an account document: binds a VRLCompte to its ".CPT" file (512-byte
// header block, then 256-byte operation and split-line blocks, each change written at once)
// and its ".RSC" companion (the 32 record sets). Creates or opens the pair, checks and repairs
// the blocks at opening, keeps the totals snapshot after the last block at close, posts
// transfer events into closed accounts, copies the account into a new pair and keeps its notes.
// The desktop document, the container's new accounts and the target of a copy derive from it.

#include "foundation/CPFileSpec.h"
#include "model/account/OperationRecord.h"
#include "model/account/ResourceSetRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteHeader.h"
#include "platform/win/CompteAreaRepair.h"
#include "platform/win/CompteBlockArea.h"
#include "platform/win/CompteCommandPart.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ClosedCompteWrites;
struct ClosedTransfers;
class CPDialDialog;
class CPException;
class CPFileStream;
class CPHeldWritesStream;
class CPStream;
class CPStreamResourceStorage;
class VRLUserPreferences;
struct CompteJournal;

// Texts of the account files.
// The eight bytes of an operation or split-line block past its record that a sync's add fills
// with the mark of the journal entry that asked for it (`MarkNextAdd`); every other writer, and
// older code, leaves them zero. A change or deletion of the entry rewrites its record only, so
// the block keeps the mark: a stopped run finds what its add made by it, whatever took the
// entry's number or changed the entry since.
constexpr int32_t kBlockAddMarkOffset = kStoredBlockSize - 8;
static_assert(kBlockAddMarkOffset >= int32_t(sizeof(OperationRecord)));
static_assert(kBlockAddMarkOffset >= int32_t(sizeof(SousOperationRecord)));
uint64_t AddMarkOf(const uint8_t* block);

constexpr int16_t kWinCompteErrorsList = 351;
constexpr int16_t kTextCompteReadProblem = 12; // 35112 "Problème de lecture du compte !"
constexpr int16_t kWinCompteQuestionsList = 353;
constexpr int16_t kTextCompteDamaged = 28; // 35328 "Le compte est endommagé, le réparer ?"
constexpr int16_t kTextCompteOpening = 79; // 35379 "Ouverture du compte..."
constexpr int16_t kLinksLeftList = 419;
constexpr int16_t kTextLinksLeftAlone = 9; // 41909 "Virements à corriger après la réparation du compte…"
constexpr int16_t kWinCompteFilesList = 490;
constexpr int16_t kTextResourceFileExists = 1; // 49001 "… un fichier ^1.RSC existe déjà !"
constexpr int16_t kTextCompteFull = 10;        // 49010
constexpr int16_t kTextCopyOntoItself = 11;    // 49011
constexpr int16_t kTextCompteFileCut = 13;     // 49013 "Le fichier du compte « ^1 » a été raccourci…"
constexpr int16_t kTextCommandFinished = 16;   // 49016 "Une commande … menée à son terme."
constexpr int16_t kTextCommandDropped = 17;    // 49017 "Une commande … tel qu'il était avant elle."
constexpr int16_t kTextCommandSetAside = 27; // 49027 "Commande interrompue dans … Journal gardé : …"
constexpr int16_t kTextWaitingStoreFull = 37; // 49037 "le disque du compte « ^1 » est plein, et …"
constexpr int16_t kTextCompteKeptAside = 40;   // 49040 "Le fichier du compte « ^1 » a été remplacé…"
constexpr int16_t kTextCompteKeptWithoutCommand = 82; // 49082 "… ce qu'il tenait est gardé… sans la commande"
constexpr int16_t kTextKeptAsideName = 41;     // 49041 "^1 (conservé)"
constexpr int16_t kTextFileMoved = 42;         // 49042 "le fichier « ^1 » a été remplacé ou supprimé…"
constexpr int16_t kTextFileCutBehind = 43;     // 49043 "le fichier « ^1 » a été raccourci…"
constexpr int16_t kTextFileReadOnly = 44;      // 49044 "le fichier « ^1 » a été mis en lecture seule"
constexpr int16_t kTextFileRewritten = 79;     // 49079 "le fichier « ^1 » a été récrit ou daté sur place…"
constexpr int16_t kTextNothingWrittenAtClose = 45; // 49045 "Rien n'a été écrit à la fermeture : ^1."
constexpr int16_t kTextCompteFolderGone = 73;  // 49073 "Le dossier « ^1 » du compte « ^2 » n'est plus là…"

// A command that could not be stored, said once: the account whose file refused it and why (a
// full disk, a file another program holds, the system's error). `stored`: its journals are whole
// and it is written at the account's next opening (49025); else none of it is (49021). `seen`: the
// system's error the command's files answered first (FileFailureWatch), 0 for none.
CPException CommandNotStoredProblem(const CPFileSpec& compte, const CPException& cause, bool stored,
                                    int32_t seen = 0);
// A command none of which was written because another program replaced, removed, cut or made
// read-only `file` while it was open (49021, with 49042 to 49044 naming the file).
CPException FilesChangedProblem(const CPFileSpec& file, CPFileStanding standing);
// Why nothing more was written into `file` at its document's close (49045).
void TellNothingWrittenAtClose(const CPFileSpec& file, CPFileStanding standing);
// A write into a document whose files took no more writes (a command refused, or its close found
// them changed): refused naming the file another program wrote into or cut, when one of `files`
// is, else as a file error.
[[noreturn]] void RefuseWriteIntoLostFiles(std::initializer_list<CPFileStream*> files);
// `name` whole, or its start and end around "…" when longer than `most` characters: a file's name
// in a text that holds several.
Str255 NameShownIn(const Str255& name, size_t most);
// Names the transfers and counterparts of the group's other accounts whose other side no account
// of the group holds any more, neither as an operation nor as an event waiting to make it (41909,
// as many alerts as the list takes), after `compte`'s files were repaired or found changed behind
// the program (put back from a backup). `ownToo`: those of `compte` itself as well (a command
// found over files put back, whichever of its accounts they were).
void TellLinksLeftAlone(const CPFileSpec& compte, bool ownToo = false);
// The same in `groupe` (its opening, before it is the current group).
void TellLinksLeftAlone(VRLUserPreferences& groupe, const CPFileSpec& compte, bool ownToo = false);
// At the opening of `opened`, an account of the current group: each other closed account of the
// group whose files stand in another version than the one the program last let go of (put back
// under the running program, and met by nothing since) shows its files' figures and has its lone
// transfers named, once.
void TellClosedComptesPutBack(const CPFileSpec& opened);
// Whether a closed account's ".CPT" reads whole as it stands: its working area in whole blocks
// whose live operations are those its header counts and sums, nothing for a repair to mend. A
// file that does not is left to its opening, which asks for the repair and names what it lost.
bool CompteFileSoundAsItStands(const CPFileSpec& file);

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr FourCharCode kCompteResourceType = FourCharLo(".RSC");
constexpr FourCharCode kVirelleCreator = FourCharLo(".VRL");
constexpr int32_t kCommandHiddenCompte = 1115;

class VRLWinCompte : public VRLCompte, private CompteCommandPart {
public:
    // No file is touched: Initialise opens or creates the pair. `noSnapshot` keeps closing from
    // appending the end marker and the totals snapshot.
    VRLWinCompte(void* owner, const CPFileSpec& file, bool noSnapshot);
    // Closes the account; the snapshot and the settings are written only after a completed
    // opening. Lets nothing escape.
    ~VRLWinCompte() override;
    // Closes the account now as its destruction would, raising the first step's failure (the
    // system's error) instead of only logging it: for a copy, whole only once this returns. Only
    // the destruction may follow.
    void CloseWritten();

    // Opens the pair, or creates it when the ".CPT" file is missing; `useSavedTotals` false
    // rebuilds the totals even when a snapshot was saved. Failures raise CPException (or the
    // silent code 0 when the password or the repair is declined). A damage found and left (the
    // repair declined, impossible or failed) marks the account's reference in the current group
    // (`UserCompte::fileDamaged`); a completed opening clears the mark.
    virtual void Initialise(bool flag, bool useSavedTotals);
    void Initialise(bool storedTotalsAllowed) override { Initialise(false, storedTotalsAllowed); }
    // Looks in the group's account that posted each event (by its identity), open in memory or
    // closed in its file, read once for all the events; an event from an account outside the
    // group, or from one that is not found, decides nothing (held).
    void PostedTransfersHeld(std::span<PostedCreation> creations) override;
    // Before Initialise: a damaged file is repaired as a Yes to the question would repair it,
    // without asking (the sync engine, which no person watches, finishing what a stopped run left).
    void RepairWithoutAsking() { mRepairWithoutAsking = true; }
    // Whether the opening, or a rebuild of the totals since, repaired the file (its header, or
    // blocks such as an operation's split-line counts): what is on disk then differs from what
    // the file held for more than its bookkeeping.
    bool Repaired() const { return mRepaired; }
    // What the opening's check found (all 0 before an opening of an existing file).
    const CompteRepairFound& RepairFound() const { return mRepairFound; }
    // Whether the ".CPT" file was found shorter than the document left it (cut by another
    // program or a full disk while the account was open): from then on nothing more is written
    // into it, not even the totals snapshot at close, so that the next opening finds the cut and
    // asks to repair it. Found, it marks the account's reference in the current group.
    bool FileCut() const { return mFileCut; }

    // The file and the storage.
    Str255& GetFileName(Str255& name) override;
    CPFileSpec& GetFileSpec(CPFileSpec& spec) override;
    bool IsFile(const CPFileSpec& spec) override;
    CPResourceStorage& GetStorage() override;
    const CompteFileHeader& GetHeader() const { return mHeader.Image(); }
    CompteIdentity GetIdentity() override { return mHeader.Image().identity; }

    // Record sets.
    VRLCompteResIndexesSet& GetResIndexesSet() override { return *mResIndexes; }
    VRLComptePreferencesSet& GetPreferencesSet() override { return *mPreferences; }
    VRLCompteCategoriesSet& GetCategoriesSet() override { return *mCategories; }
    VRLCompteAffectationsSet& GetAffectationsSet() override { return *mAffectations; }
    VRLCompteChequiersSet& GetChequiersSet() override { return *mChequiers; }
    VRLCompteTargetsSet& GetTargetsSet() override { return *mTargets; }
    VRLCompteModesSet& GetModesSet() override { return *mModes; }
    VRLCompteOpAutosSet& GetOpAutosSet() override { return *mOpAutos; }
    VRLCompteOpGeneratesSet& GetOpGeneratesSet() override { return *mOpGenerates; }
    VRLCompteAutosSsOpsSet& GetAutosSsOpsSet() override { return *mAutosSsOps; }
    VRLCompteOpPredsSet& GetOpPredsSet() override { return *mOpPreds; }
    VRLComptePredSsOpsSet& GetPredSsOpsSet() override { return *mPredSsOps; }
    VRLDizoroDsOpPredsSet& GetSsOpPredsSet() override { return *mSsOpPreds; }
    VRLCompteDicoSet& GetDicoSet() override { return *mDico; }
    VRLCompteTitresSet& GetTitresSet() override { return *mTitres; }
    VRLCompteLibellesSet& GetLibellesSet() override { return *mLibelles; }
    VRLCompteFiltersSet& GetFiltersSet() override { return *mFilters; }
    VRLCompteFiltersSetsSet& GetFiltersSetsSet() override { return *mFilterSheets; }
    VRLDizoroDelectionsSet& GetSelectionsSet() override { return *mSelections; }
    VRLCompteListColumnsSet& GetListColumnsSet() override { return *mListColumns; }
    VRLCompteEventsSet& GetEventsSet() override { return *mEvents; }
    VRLDizoroDimulationsSet& GetSimulationsSet() override { return *mSimulations; }
    VRLPlacementEmpruntSet& GetPlacementsSet() override { return *mPlacements; }
    VRLCompteTauxTVASet& GetTauxTVASet() override { return *mTauxTVA; }
    VRLTablePrefsSet& GetTablePrefsSet() override { return *mTablePrefs; }
    VRLPageSetupSet& GetPageSetupSet() override { return *mPageSetups; }
    CPResourceSet_T<WindowPlacementRecord>& GetWindowPositionsSet() override { return *mWindowPositions; }
    VRLCompteNotesTextSet& GetNotesTextSet() override { return *mNotesText; }
    VRLCompteNotesStyleSet& GetNotesStyleSet() override { return *mNotesStyle; }
    VRLSmallNotesTextSet& GetSmallNotesTextSet() override { return *mSmallNotesText; }
    VRLSmallNotesStyleSet& GetSmallNotesStyleSet() override { return *mSmallNotesStyle; }
    VRLSmallNotesInfosSet& GetSmallNotesInfosSet() override { return *mSmallNotesInfos; }

    // Settings kept in the header block: each setter writes the block before it announces.
    uint8_t GetCompteType() override { return mHeader.GetCompteType(); }
    void SetCompteType(uint8_t type) override;
    FourCharCode GetDeviseCode() override { return mHeader.Image().deviseCode; }
    void SetDeviseCode(FourCharCode code) override;
    bool GetPassword(Str255& password) override;
    void SetPassword(bool on, const Str255& password) override;
    RemiseSettings& GetRemiseSettings(RemiseSettings& settings) override;
    void SetRemiseSettings(const RemiseSettings& settings) override;
    bool IsSaisieTVA() override { return mHeader.Image().saisieTVA != 0; }
    bool SetSaisieTVA(bool on) override;
    bool IsCompteTitres() override { return mHeader.Image().compteTitres != 0; }
    bool SetCompteTitres(bool on) override;
    bool GetGenererAuto() override { return mHeader.Image().genererAuto != 0; }
    void SetGenererAuto(bool on) override;
    MontantSet& GetReport(MontantSet& report) override;
    void SetReport(const MontantSet& report) override;
    MontantSet& GetSommes(MontantSet& sommes) override;
    void SetSommes(const MontantSet& sommes) override;
    bool LocatePreviousYearAccount(CPFileSpec& spec) override;
    void SetPreviousYearLink(bool link, const CPFileSpec& target) override;
    int32_t GetHistoryDate() override { return mHeader.Image().historyLimit.Stored(); }
    // Rewrites the header block as it stands in memory.
    virtual void MarkModifiedAndSave();
    // Changes header fields in memory and writes the block; a failed write restores them.
    void ChangeHeader(const std::function<void(CompteFileHeader&)>& change) { mHeader.Apply(change); }
    // Moves the start of the working area (copy maker): the blocks before it stay in the file
    // and leave the account's walks.
    void SetWorkingArea(int32_t historyLimit, int32_t areaOffset, uint16_t liveCount,
                        const MontantSet& sommes);

    // The operation store, written through to the ".CPT" file before the account's part runs.
    void AddOperation(OperationRecord& record, int32_t& position, bool keepNumber) override;
    // The next operation or split-line add of this account (of any kind: new, written back,
    // brought back) stores `mark` in its block (kBlockAddMarkOffset); 0 none. An add takes it
    // whether it succeeds or not.
    void MarkNextAdd(uint64_t mark) { mAddMark = mark; }
    void ModifyOperation(int32_t position, OperationRecord& record) override;
    void DeleteOperation(int32_t position) override;
    void AddSousOperation(int32_t operationPosition, SousOperationRecord& sousOperation, int32_t& position,
                          bool keepNumber = false) override;
    void ModifySousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                             int32_t position) override;
    void DeleteSousOperation(int32_t operationPosition, int32_t position) override;
    uint16_t GetOperationCount() override { return mHeader.Image().liveCount; }
    void GetOperationAt(int32_t position, OperationRecord& record) override;
    bool GetFirstOperation(OperationRecord& record, int32_t& position) override;
    bool GetNextOperation(OperationRecord& record, int32_t& position) override;
    void GetSousOperationAt(int32_t position, SousOperationRecord& sousOperation) override;
    bool GetFirstSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                               int32_t& position) override;
    bool GetNextSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                              int32_t& position) override;
    // In place, over the operation area.
    std::unique_ptr<VRLOperationReader> ReadOperations() override;
    // The operation area in memory (the blocks from 512 + the working-area offset).
    const CompteBlockArea& GetOperationArea() const { return mArea; }
    // Every operation and split-line block the ".CPT" file stores, in file order: the part
    // before the working area (a history date's older operations, read from the file: its live
    // blocks, since the others are what a take into the working area left) and then the
    // operation area. `visit` gets each 256-byte block; a block of another kind ends it.
    void VisitStoredBlocks(const std::function<void(const uint8_t* block)>& visit);
    // The history part as the file stores it (positions are file offsets, below the operation
    // area's), read at the first request and kept with the place of each live operation by
    // number: the sync hands its operations out beside the walks'.
    const CompteBlockArea& GetHistoryArea();
    // Each live operation of the history part and its split lines, at one look each; what the
    // visitor rewrites is written back in place, in one command.
    void VisitHistoryPart(HistoryPartVisitor& visitor) override;
    // Moves the live operation of that number, with its split lines, from the history part into
    // the working area, as the pair's rule does for a counterpart (the balance stays the same):
    // false when the history part holds no such operation.
    bool TakeOperationFromHistory(int32_t number, OperationRecord& record, int32_t& position) override;
    // One look in the history part's transfers, indexed by link at opening.
    bool FindHistoryTransfer(int32_t link, OperationRecord& record) override;
    // The live operation of that number in the history part, read where it lies (one look).
    bool FindHistoryOperation(int32_t number, OperationRecord& record);
    // An operation that a copy of the account held (the handheld's) written back after a repair
    // found it in no block; `storedNumber` is the number it had in the file. A repair of a cut
    // history part takes what the cut took out of the opening balances (the header keeps the
    // part's sums), so what comes back counts as it comes, wherever in the file it had been.
    // Only a file cut before this program kept those sums carries the mark of a cut history part
    // (kRepairLostHistory): there one dated before the date and numbered below the counter that
    // part ended at (LostHistoryPart) was one of that part's, and leaves the opening balances in
    // the same command as its add.
    // The file lost entries again before that part came back (kRepairHistoryUnplaced): such an
    // operation is refused (code kWriteBackUnplaced), nothing written, since the file cannot tell
    // whether the opening balances still carry it.
    void AddWrittenBackOperation(OperationRecord& record, int32_t& position, int32_t storedNumber);
    static constexpr int32_t kWriteBackUnplaced = 49099;
    // Whether the account carries the mark of a cut history part (kRepairLostHistory).
    bool HistoryWriteBackPending();
    // The history date and counter the cut history part ended at: kept by the repair, else (a
    // file repaired by older code) the header's history date and counter.
    void LostHistoryPart(int32_t& limit, int32_t& counter) const;
    // A copy of this account (another history date, a backup) takes what the write-back and the
    // sync's notice need: the repair's marks and the cut history part's date and counter, and a
    // numbering counter no lower than this one's, so no new entry takes a lost entry's number.
    void CarryRepairInto(VRLWinCompte& copy);
    // What the copy held of the cut history part is written back: the mark goes.
    void EndWriteBack();
    // Which numbers of the account (its file's identity) a handheld set up for the sync may hold:
    // false when one may hold any, else `held` by number. Asked once per account, when its
    // numbers run out. Installed by the desktop program; none installed: any. The sync engine's
    // sessions never ask (FreeDeletedOperations).
    using HandheldNumbersQuery = bool (*)(const CompteIdentity& compte, std::vector<bool>& held);
    static void SetHandheldNumbersQuery(HandheldNumbersQuery query);
    // Tests only: while set, a write into an open account's files made outside every command is
    // refused (an error) and counted, so that a test over a window's commands finds any write
    // that no command brackets. Opening, creating and closing an account write outside by right.
    static void SetWritesOnlyInCommands(bool refuse);
    static int WritesRefusedOutsideCommands();
    // The sync engine: the operations deleted in earlier sessions whose numbers no handheld set
    // up may hold (`held`, by number: the run's data file and every other device's record) and
    // that nothing else names become freed blocks (kBlockFreed), with their split lines, so that
    // new operations may take them. Only while the numbering counter has no room; answers how
    // many operations were freed.
    int32_t FreeDeletedOperations(const std::vector<bool>& held);
    // The number the next new operation takes (AddOperation without keeping its number): the
    // counter's, else a freed block's, else the lowest free one; 0 when none is left.
    int32_t NextOperationNumber();
    // Appends a deleted operation or split-line block as it stands (the copy maker keeps a
    // source's deleted blocks: their numbers stay stored, so that a sync never takes a deletion
    // for a part of the file lost); the numbering counter goes past its number. Others are not.
    void AppendDeletedBlock(const uint8_t* block);
    // The open ".CPT" stream (the copy maker reads the blocks before the working area).
    CPFileStream* GetCompteStream() { return mCompteStream.get(); }

    // Pending events in the files of a closed destination account.
    void PostCreationEvent(const CPFileSpec& file, const OperationRecord& operation, bool negate) override;
    void PostModificationEvent(const CPFileSpec& file, const OperationRecord& operation,
                               bool negate) override;
    void PostConversionEvent(const CPFileSpec& file, const OperationRecord& operation) override;
    void PostTransferFollowEvent(const CPFileSpec& file, const OperationRecord& before,
                                 const OperationRecord& counterpart) override;
    void PostTransferDeletionEvent(const CPFileSpec& file, const OperationRecord& counterpart) override;
    void WithdrawTransferDeletionEvent(const CPFileSpec& file, int32_t link) override;
    // Each closed account of the group (and of the account's destinations) looked at until one
    // holds the transfer: inside a command each one's transfers are read once (ClosedTransfersOf).
    bool FindClosedTransferOf(int32_t link, CPFileSpec& file, OperationRecord& transfer) override;
    bool WithClosedCompteOpened(const CPFileSpec& file, const std::function<void(VRLCompte&)>& step) override;
    // The files of a closed account that the command in progress holds (it posted an event into
    // them, so no other opening of them is taken), or none: every read of that account inside the
    // command goes through them, its records as the command has changed them so far.
    static ClosedCompteWrites* HeldClosedCompte(const CPFileSpec& file);
    void PostDeletionEvent(const CPFileSpec& file, const OperationRecord& operation) override;

    // A copy of the whole account into a new pair at `target`, written under temporary names
    // beside it and renamed into place once complete; a failure leaves the target as it was.
    void SaveCopyTo(const CPFileSpec& target, CPDialDialog* progress, FourCharCode currency,
                    int32_t historyDate) override;
    // The copy into an account already set up on its own files.
    virtual void CopyInto(VRLWinCompte& destination, CPDialDialog* progress, FourCharCode currency,
                          int32_t historyDate);

    bool ObeyCommand(int32_t command) override;

    // A command (`CompteCommandScope`) holds this account's writes in memory from its first one
    // on, into its ".CPT" and its ".RSC" alike, and stores them, with those of every other
    // account it changed or posted events into, through the command journal
    // (CompteCommandJournal.h) when the program's outermost command ends: a kill at any write
    // leaves every account as before the command or as after it. The opening settles a journal a
    // kill left and says so (49016, 49017).
    void BeginCommand() override;
    // The command that waits to be written, written now if the files take it: the account then
    // takes writes again. Otherwise each write of the command begun raises the cause in words
    // (49021 or 49031 with 49037), the person's entry refused whole and kept where they typed it.
    void TryWaitingStore();
    void EndCommand() override;
    bool WritesRefused() const override { return mCommandLost; }
    // The same command begun and ended by a document that is no account (the group, whose list
    // changes reach its open accounts): one depth for all of them.
    static void BeginProgramCommand();
    static void EndProgramCommand();
    // The records of such a document join the command in progress (false when none is) and are
    // stored with the accounts' through the same journals; a part that closes during the command
    // stores alone.
    static bool JoinCommandInProgress(CompteCommandPart& part);
    static void StorePartAlone(CompteCommandPart& part);
    // A command stopped by an error on its way is not stored, and one whose store failed leaves
    // the files as before it (or its journals for the next opening): either way the memory of its
    // open accounts is ahead of their files, which they refuse to write from then on. The
    // program that shows them is told of each such account, to read it again from its files, and
    // so of the group, whose records a command holds with the accounts' (its ".GDC" named).
    using BehindFilesHandler = void (*)(const CPFileSpec& document);
    static void SetBehindFilesHandler(BehindFilesHandler handler);
    static void TellBehindFiles(const CPFileSpec& document);

protected:
    // Steps of the opening, in the order Initialise runs them.
    virtual void InitNewHeader();
    virtual void ReadHeader();
    virtual void VerifyOperationArea(bool keepSnapshot);
    virtual void RepairOperations();
    virtual bool LoadTotalsSnapshot();
    virtual void SaveTotalsSnapshot();
    virtual void LoadSettings();
    virtual bool SaveSettings();

private:
    enum class EventKind : char {
        kCreation = 'A',
        kModification = 'M',
        kConversion = 'C',
        kDeletion = 'D',
        kTransferFollow = 'F',
        kTransferDeletion = 'E',
    };

    // What the check of the area found, stored once the opening goes on.
    struct VerifiedArea {
        int32_t end = 0; // area bytes kept: the marker or a cut tail starts there
        CompteAreaRepair repair;
    };

    void OpenPair(bool flag, bool useSavedTotals);
    // After a person's repair that found entries gone: names the transfers and counterparts of
    // the group's other accounts left without their other side (text 41909, as the sync names
    // them after its own repair).
    void TellLinksLeftAlone(bool ownToo = false);
    // The read problem of a file whose blocks or header are damaged (noted for the mark).
    CPException DamageFound();
    // Why a write is refused while a stored command waits to be written (mWaitingStore).
    CPException WaitingStoreProblem() const;
    // Marks or clears the damaged-file mark of the account's reference in the current group; a
    // failure is only logged (the account's own state is its file's).
    void NoteFileDamaged(bool damaged);
    void CreatePair(const CPFileSpec& resourceSpec);
    // A making that failed: the pair it made (and any journal of its name) is closed and removed.
    void RemoveMadePair() noexcept;
    // Leaves in the account's record 1078 what the repair the opening made leaves for the next
    // sync (kRepairLost… bits); `stored` says whether the repaired area is on disk yet.
    void MarkRepairForSync(bool stored);
    void StoreVerifiedArea();
    void BuildSets();
    void DeleteSets();
    void RebuildTotals();
    // A change of the header an opening makes: written, or kept in memory while the account is
    // read again after a refused command.
    template <typename Change> void ApplyOpeningHeader(Change change);
    // Live count and sums by state over the operation area.
    void CountLiveOperations(uint16_t& count, MontantSet& sums) const;
    void WriteHeaderBlock(const uint8_t* block, int32_t size);
    // Writes bytes into the ".CPT" file; a short write raises, and so does a file found
    // shorter than the document left it (text 49013), with nothing written.
    void WriteCompteBytes(int32_t position, const void* bytes, int32_t size);
    // Whether the file is now shorter than the document left it (noted once found). Inside one
    // change of the operation store (OneChange) the length is asked of the system at the first
    // write only: the change's own writes keep the file as long as its area, and a check costs
    // as much as a write.
    bool CompteFileCut();
    class OneChange;
    // Takes back bytes written past `position`; never lengthens the file.
    void CutCompteFileTo(int32_t position);
    // Rewrites the head of a block in the file, then in memory.
    void RewriteBlock(int32_t position, const void* record, int32_t size);
    int32_t AppendBlock(const void* record, int32_t size);
    void UndoAppend(int32_t position);
    void PostEvent(EventKind kind, const CPFileSpec& file, const OperationRecord& operation, bool negate,
                   const Str255* followed = nullptr);
    // Changes the events kept in the closed account `file`: with the command's other writes inside
    // a command, else in its pair, held exclusively while the record changes.
    // The change is given the account's ".CPT" too, as it stands, to read its operations.
    void ChangeClosedCompteEvents(const CPFileSpec& file,
                                  const std::function<void(CPResourceSet&, CPFileStream&)>& change);
    // The command's writes: whether this write waits for the command's end (joining the command
    // in progress at the first), what it changes, the journal of them, the store at the end.
    bool DeferWrites();
    void NoteDeferredWrite(int32_t position, const void* bytes, int32_t size);
    // `releaseRecords` false keeps the ".RSC" writes held (a failed store: reads still see them).
    void ClearPendingWrites(bool releaseRecords = true);
    // Settles a journal a kill or a refused store left (said, 49016/49017); a stored command its
    // files cannot take now (a full disk, files that take no write: `writable` false) is read over
    // them instead, and every write refused until the next opening writes it.
    // True when the command found was set aside (files put back since it was stored).
    bool SettleCommandJournal(bool writable);
    // Stores this account's part of the command at once (it closes while the command goes on).
    void LeaveCommand();
    // The account's part of the command (CompteCommandPart).
    const CPFileSpec& PartFile() const override { return mSpec; }
    CompteJournal PendingJournal() const override;
    void WriteJournal(CompteJournal& journal) override;
    void PutInPlace(const CompteJournal& journal) override;
    void Stored() override { ClearPendingWrites(); }
    void Lost() override;
    // Its two open files (VRLWinCompteKeptAside.cpp).
    CPFileStanding FilesStanding(CPFileSpec& file) const override;
    bool KeepsAside() const override { return true; }
    void KeepAside(const CompteJournal* journal, bool commandLeftOut) override;
    // At the close: files another program replaced or removed since the last command are kept
    // aside; files it cut or made read-only are left as they are, with a word.
    void LookAtFilesAtClose();
    // Before a whole copy of the account: files another program wrote into, cut, replaced or
    // removed take it as they would take a command of no writes (kept aside or refused).
    bool FilesTakeWholeCopy() override;
    static void StoreCommand(const std::vector<CompteCommandPart*>& participants);
    // Before any write of the command: false when every part's files are in place; true when the
    // parts kept the whole command aside; raises when none of it is to be written.
    static bool KeptAsideOrRefused(const std::vector<CompteCommandPart*>& accounts,
                                   const std::vector<CompteJournal>& journals);
    // A command an error stopped: nothing of it is stored.
    static void DropCommand(const std::vector<CompteCommandPart*>& participants);
    static bool CommandInProgress();
    // Raises when the test switch above refuses a write of this open account now.
    void RefuseWriteOutsideCommand();
    // The records of a closed account that the command in progress posts events into, held with
    // the command (ClosedCompteWrites); an account opened meanwhile first stores what the
    // command holds of its files, alone.
    static CPResourceStorage& ClosedCompteStorage(const CPFileSpec& file);
    static void StoreClosedPartOf(const CPFileSpec& file);
    // The transfers of a closed account by link: read once in a command (again only when another
    // program changed a file the command does not hold), at each call outside one.
    static const ClosedTransfers& ClosedTransfersOf(const CPFileSpec& file);
    // The command in progress, a number of its own for this run; 0 outside every command.
    static uint64_t CommandInProgressNumber();
    // Blocks a new operation or split line may take once the counter has no room: freed ones
    // (kBlockFreed), and those deleted in earlier sessions whose numbers no handheld set up may
    // hold (`mHandheldNumbers`), found by one walk at the first need and
    // kept after, the first blocks of the file first; each is checked again when taken
    // (`MayTakeBlock`: the one rule).
    bool TakeFreedBlock(int32_t& position, int32_t& number);
    int32_t TakeFreedLineBlock();
    int32_t TakeBlockFrom(std::vector<int32_t>& heap, uint8_t kind);
    // A new block in the freed block's place (`freedAt`, its bytes kept in `previous`; `ownBlock`:
    // the entry's own deleted block, brought back), else appended; and taken back after a failure.
    int32_t PlaceBlock(int32_t freedAt, const void* record, int32_t size, StoredBlock& previous,
                       bool ownBlock);
    // A new block of `record` with the mark of the next add, which it takes.
    StoredBlock MarkedBlock(const void* record, int32_t size);
    void TakeBackPlacedBlock(int32_t freedAt, int32_t placed, const StoredBlock& previous);
    // A split line deleted as `flag` says: freed with an operation freed.
    void DeleteSousOperationAs(int32_t operationPosition, int32_t position, uint8_t flag);
    void FindFreedBlocks();
    void NoteFreedBlock(int32_t position);
    // `handheldsHold`: the numbers a handheld set up may hold (by number); a block deleted in an
    // earlier session may be taken only for a number outside them. None: only freed blocks.
    bool MayTakeBlock(int32_t position, const uint8_t* block, const std::vector<bool>* handheldsHold);
    const std::vector<bool>* NumbersHandheldsHold() const;
    void NoteLineDeletedHere(int32_t position);
    // The block an operation (or a split line) deleted in this session held: the Annuler or the
    // Refaire that brings it back under its number takes it again, so that the file does not
    // grow with each one. 0 when it serves something else since.
    void NoteDeletedHere(int32_t position, const uint8_t* block);
    int32_t OwnDeletedBlock(int32_t number) const;
    int32_t OwnDeletedLineBlock(int32_t parentNumber, int32_t lineNumber) const;
    bool IsOwnDeletedBlock(int32_t position, uint8_t kind, int32_t number, int32_t parentNumber) const;
    bool NumberOutsideArea(int32_t number) const;
    void HoldHistoryNumber(const uint8_t* block);
    bool NumbersRunOut() const;
    bool MadeInThisSession(int32_t number) const;
    static void JoinCommand(CompteCommandPart* part);
    // The history part (blocks before the working area): its counterparts indexed by link at
    // opening, with their split lines, in one pass; one is moved into the working area when the
    // pair's rule looks for it.
    void ReadHistoryPart(int32_t areaStart);
    bool TakeCounterpartFromHistory(int32_t link, OperationRecord& record, int32_t& position) override;
    // Takes an amount out of the opening balances, and out of the history part's sums when it
    // was one of that part's, in one header write.
    void MoveOutOfOpening(uint8_t state, double amount, bool ofHistoryPart);
    // The one move out of the history part: the operation at `at` and its lines at `lines`.
    bool MoveFromHistory(int32_t at, const std::vector<int32_t>& lines, OperationRecord& record,
                         int32_t& position);
    struct HistoryCounterpart {
        int32_t link = 0;
        int32_t position = 0;
        std::vector<int32_t> lines;
    };

    CPFileSpec mSpec;
    bool mNoSnapshot;
    // The closing steps, once: each runs whatever the others answer; the first failure's error
    // (0: none).
    int32_t CloseSequence();
    bool mRepairWithoutAsking = false;
    // Files found in another version than the one the program left them in, opened where no
    // person is told (the sync engine): their close notes no version, so that the desktop's
    // next meeting of them still finds them put back and says so.
    bool mPutBackUnsaid = false;
    bool mRepaired = false;
    CompteRepairFound mRepairFound;
    // A file cut inside its history part: the start of the working area its header gives, past
    // the file's end (0: none). The opening's repair moves the start to the last whole block.
    int32_t mHistoryCutFrom = 0;
    // The live operations the history part held at opening, by state.
    MontantSet mHistoryReadSums;
    bool mOpened = false;
    bool mSequenceRun = false; // the closing sequence has run
    bool mFileCut = false;
    int mChangeDepth = 0;     // open OneChange scopes
    bool mFoundWhole = false; // the file found whole since the outermost scope opened
    bool mDamageFound = false;
    bool mMadeNow = false; // this opening made the pair: a failed opening removes it
    std::unique_ptr<CPFileStream> mCompteStream;
    std::unique_ptr<CPFileStream> mResourceStream;
    // The ".CPT" as the opening and the history part read it (SettleCommandJournal).
    std::unique_ptr<CPHeldWritesStream> mCompteHeld;
    // The ".RSC" as its storage sees it: the file, or during a command the file with the
    // command's writes held over it.
    std::unique_ptr<CPHeldWritesStream> mResourceHeld;
    std::unique_ptr<CPStreamResourceStorage> mStorage;
    VRLCompteHeader mHeader;
    uint8_t mLastHeaderBlock[kCompteHeaderBlockSize] = {};
    bool mHeaderOnDisk = false;
    // The counters of an add, written with the sums that follow it.
    bool mCountersPending = false;
    uint16_t mPendingCounter = 0;
    CompteBlockArea mArea;
    // By link, ascending.
    std::vector<HistoryCounterpart> mHistoryCounterparts;
    // The history part's transfers: (transfer link, position), ascending.
    std::vector<std::pair<int32_t, int32_t>> mHistoryTransfers;
    // The history part in memory once asked for (GetHistoryArea); its live operations as
    // (number, position), ascending by number.
    bool mHistoryKept = false;
    CompteBlockArea mHistoryArea;
    std::vector<std::pair<int32_t, int32_t>> mHistoryOperations;
    std::vector<uint8_t> mSnapshot;
    VerifiedArea mVerified;
    // The command in progress: the file's end when this account joined it, the area blocks below
    // it changed since, the header and the other bytes to write.
    bool mInCommand = false;
    bool mNoCommand = false;   // closing: writes go through
    bool mCommandLost = false; // a command's store failed: memory is ahead of the file
    // Read over a stored command the files refused at the opening (the disk full, `mWaitingCause`
    // its error): each next command tries it first (TryWaitingStore).
    bool mWaitingStore = false;
    int32_t mWaitingCause = 0;
    int32_t mCommittedEnd = 0;
    std::vector<int32_t> mDirtyBlocks;
    bool mHeaderPending = false;
    uint8_t mPendingHeader[kCompteHeaderBlockSize] = {};
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> mPendingOther;
    // Numbers given by this session's new operations; blocks that new ones may take (min-heaps
    // of positions, checked again when taken).
    std::vector<bool> mMadeHere;
    uint64_t mAddMark = 0; // the next add's mark (MarkNextAdd)
    bool mFreedScanned = false;
    bool mGivesDeletedNumbersAgain = false; // the handhelds' numbers are known: mHandheldNumbers
    std::vector<bool> mHandheldNumbers;
    std::vector<int32_t> mFreedBlocks;
    std::vector<int32_t> mFreedLineBlocks;
    // Split-line blocks deleted in this session, by position / 256.
    std::vector<bool> mLinesDeletedHere;
    // The blocks deleted in this session: by operation number, and as (parent and line number,
    // position) in the order of the deletions, sorted by key when next looked up.
    std::vector<int32_t> mOperationsDeletedHere;
    mutable std::vector<std::pair<uint64_t, int32_t>> mLinesDeletedHereByNumber;
    mutable bool mLinesDeletedHereSorted = true;
    // The numbers the blocks before the working area hold (any flag): never given again.
    std::vector<bool> mHistoryNumbers;

    std::unique_ptr<VRLCompteResIndexesSet> mResIndexes;
    std::unique_ptr<VRLComptePreferencesSet> mPreferences;
    std::unique_ptr<VRLCompteCategoriesSet> mCategories;
    std::unique_ptr<VRLCompteAffectationsSet> mAffectations;
    std::unique_ptr<VRLCompteTargetsSet> mTargets;
    std::unique_ptr<VRLCompteTauxTVASet> mTauxTVA;
    std::unique_ptr<VRLCompteModesSet> mModes;
    std::unique_ptr<VRLCompteChequiersSet> mChequiers;
    std::unique_ptr<VRLPlacementEmpruntSet> mPlacements;
    std::unique_ptr<VRLCompteAutosSsOpsSet> mAutosSsOps;
    std::unique_ptr<VRLCompteOpAutosSet> mOpAutos;
    std::unique_ptr<VRLCompteOpGeneratesSet> mOpGenerates;
    std::unique_ptr<VRLComptePredSsOpsSet> mPredSsOps;
    std::unique_ptr<VRLCompteOpPredsSet> mOpPreds;
    std::unique_ptr<VRLDizoroDsOpPredsSet> mSsOpPreds;
    std::unique_ptr<VRLCompteDicoSet> mDico;
    std::unique_ptr<VRLCompteTitresSet> mTitres;
    std::unique_ptr<VRLCompteLibellesSet> mLibelles;
    std::unique_ptr<VRLCompteFiltersSet> mFilters;
    std::unique_ptr<VRLCompteFiltersSetsSet> mFilterSheets;
    std::unique_ptr<VRLDizoroDelectionsSet> mSelections;
    std::unique_ptr<VRLCompteListColumnsSet> mListColumns;
    std::unique_ptr<VRLCompteEventsSet> mEvents;
    std::unique_ptr<VRLDizoroDimulationsSet> mSimulations;
    std::unique_ptr<VRLTablePrefsSet> mTablePrefs;
    std::unique_ptr<CPResourceSet_T<WindowPlacementRecord>> mWindowPositions;
    std::unique_ptr<VRLPageSetupSet> mPageSetups;
    std::unique_ptr<VRLCompteNotesTextSet> mNotesText;
    std::unique_ptr<VRLCompteNotesStyleSet> mNotesStyle;
    std::unique_ptr<VRLSmallNotesTextSet> mSmallNotesText;
    std::unique_ptr<VRLSmallNotesStyleSet> mSmallNotesStyle;
    std::unique_ptr<VRLSmallNotesInfosSet> mSmallNotesInfos;
};
