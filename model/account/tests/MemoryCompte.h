/*
 * Runs a complete account on memory streams, so that code using VRLCompte can be tested without
 * touching a disk. MemoryCompteFiles owns the bytes and the failure switches, while MemoryCompte
 * borrows them and supplies the storage overrides that the base class calls. Construction only
 * wires the record sets together; Initialise must follow to load or create the header. Changes to
 * operations go to the block list, then to the header or the parent block, and last to the base
 * class, which is told the positions and records concerned. Destroying the account closes it and
 * leaves the streams ready for another one.
 */
#pragma once
// An account document whose two files live in memory, for the tests of the account and of the
// code built on it: the ".CPT" header image written into a handle stream, the ".RSC" record
// sets in a stream resource storage over another, a list of live operations, and the member
// records read at opening and stored at destruction as the storage layer does.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationBlockList.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteHeader.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The files of one account: they outlive the documents opened on them, so a test can close an
// account and open it again.
struct MemoryCompteFiles {
    // The account file "\Comptes\Courant.CPT" when no other is given.
    MemoryCompteFiles() { MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Courant.CPT").GetPtr(), spec); }
    // Lets a test give the account another name or folder, for instance to have two accounts that
    // IsFile tells apart.
    explicit MemoryCompteFiles(const CPFileSpec& file) : spec(file) {}

    CPFileSpec spec;
    CPHandleStream compteStream{true, true};
    CPHandleStream resourceStream{true, true};
    bool failHeaderWrites = false; // every header write raises
    bool failBlockWrites = false;  // every operation or split-line write raises
    bool failBlockReads = false;   // every walk of the operations raises
    // The operation area, written into the account stream after the header block.
    OperationBlockList blocks{0, [this](int32_t position, const void* bytes, int32_t size) {
                                  // Raised before the stream is touched, so a failed write leaves
                                  // the account bytes as they were. The callback holds the address
                                  // of this struct, which must therefore stay in place while
                                  // blocks is used.
                                  if (failBlockWrites)
                                      throw CPException(Str255::FromUtf8("Erreur d'écriture").GetPtr());
                                  compteStream.Seek(position, kSeekFromStart);
                                  int32_t count = size;
                                  compteStream.Write(bytes, count);
                              }};

    // Appends a live operation block as it stands, without bookkeeping (a file's seeded content).
    int32_t SeedOperation(OperationRecord record, int32_t number)
    {
        // The record is a by-value copy, so the caller's own stays unchanged. The header's
        // liveCount and numberCounter do not move either: GetOperationCount does not see a seeded
        // operation by itself.
        record.header.kind = kBlockKindOperation;
        record.header.flag = kBlockLive;
        record.header.number = number;
        return blocks.Append(&record, int32_t(sizeof record));
    }

    // The header block as last written.
    std::string HeaderBytes()
    {
        // Takes the whole stream, so any operation blocks after the header come along. Reading
        // moves the stream position, which does no harm because both writers seek before they
        // write.
        std::string bytes(size_t(compteStream.GetLength()), '\0');
        compteStream.Seek(0, kSeekFromStart);
        int32_t count = int32_t(bytes.size());
        compteStream.Read(bytes.data(), count);
        return bytes;
    }
};

// The files are held by reference and must outlive the account. One MemoryCompteFiles can serve
// several accounts in turn, each finding what the one before it stored.
class MemoryCompte : public VRLCompte {
public:
    // Members are built in the order of their declarations, whatever the order written here. The
    // storage and the order set come first because the record sets take references to them, and a
    // set that is handed to another, such as mFilters to mFilterSheets, must be declared ahead of
    // it.
    explicit MemoryCompte(MemoryCompteFiles& files, void* owner = nullptr)
        : VRLCompte(owner), mFiles(files),
          mHeader([this](const uint8_t* block, int32_t size) { WriteHeaderBlock(block, size); }),
          mStorage(files.resourceStream), mOrders(mStorage), mPreferences(mStorage),
          mCategories(*this, mStorage, mOrders, &GetRecordReferences()),
          mAffectations(*this, mStorage, mOrders, &GetRecordReferences()),
          mChequiers(*this, mStorage, mOrders, &GetRecordReferences()),
          mTargets(*this, mStorage, mOrders, &GetRecordReferences()),
          mModes(*this, mStorage, mOrders, &GetRecordReferences()), mPlacements(mStorage),
          mAutosSsOps(mStorage), mOpAutos(*this, mStorage, mOrders, mAutosSsOps, mPlacements),
          mOpGenerates(mStorage), mPredSsOps(mStorage), mOpPreds(*this, mStorage, mOrders, mPredSsOps),
          mSsOpPreds(*this, mStorage, mOrders), mDico(mStorage, mOrders),
          mTitres(*this, mStorage, mOrders, &GetRecordReferences()), mLibelles(*this, mStorage, mOrders),
          mFilters(*this, mStorage), mFilterSheets(*this, mStorage, mOrders, mFilters),
          mSelections(*this, mStorage, mOrders), mListColumns(mStorage), mEvents(mStorage),
          mSimulations(*this, mStorage, mOrders, mPlacements), mTauxTVA(*this, mStorage, mOrders),
          mTablePrefs(mStorage), mPageSetups(mStorage), mWindowPositions(mStorage, kWindowPositionsType),
          mNotesText(mStorage), mNotesStyle(mStorage), mSmallNotesText(mStorage), mSmallNotesStyle(mStorage),
          mSmallNotesInfos(mStorage)
    {
    }

    // Closing has to happen in this destructor: the overrides and the sets still exist here,
    // whereas virtual calls made from the base destructor would no longer reach them.
    ~MemoryCompte() override
    {
        // An exception leaving a destructor ends the program, so failures are only reported on
        // stderr. When Close raises, the member records are not stored.
        try {
            Close();
            if (!StorePrefsRecords(mPreferences))
                std::fprintf(stderr, "MemoryCompte: a member record could not be stored\n");
        } catch (...) {
            std::fprintf(stderr, "MemoryCompte: closing failed\n");
        }
    }

    // As the storage layer opens an account: member records, then the header of an existing
    // file and its password, then the account's own set-up; marked initialised last.
    void Initialise(bool storedTotalsAllowed) override
    {
        ReadPrefsRecords(mPreferences);
        // An empty stream means a new account, which gets its first header here. Any other length
        // is taken as an existing file whose header is loaded.
        if (mFiles.compteStream.GetLength() == 0) {
            mHeader.Apply([](CompteFileHeader& image) {
                // A new account takes the reference currency of the open group, or 0 when no group
                // is open.
                image.deviseCode =
                    CurrentGroupe != nullptr ? uint32_t(CurrentGroupe->GetReferenceDeviseCode()) : 0;
                image.rebuildTotals = 1;
            });
        } else {
            mHeader.Load(mFiles.HeaderBytes());
            // The header must be loaded first, since GetPassword answers from its image. A refused
            // password raises here, before the base set-up, so the account never becomes
            // initialised.
            if (!AskPassword())
                ThrowErrorCode(0);
        }
        VRLCompte::Initialise(storedTotalsAllowed);
        SetInitialised();
        // The list module is opened only once the account counts as initialised.
        OpenListModule(0);
    }

    // Lets a test inspect the header fields without being able to change them: changes go through
    // mHeader.Apply.
    const CompteFileHeader& Header() const { return mHeader.Image(); }
    CPStreamResourceStorage& Storage() { return mStorage; }
    // The latent gains that the totals would answer.
    // Latent gains given by a test instead of the account's totals.
    void SetTestPlusValues(const MontantSet& plusValues)
    {
        // From now on GetPlusValues answers this copy. No method here clears the flag, so it holds
        // for the life of the account.
        mPlusValues = plusValues;
        mTestPlusValues = true;
    }

    // Fills the caller's object and returns that same object, so the call can be used inside an
    // expression. GetFileSpec, GetReport and GetSommes follow the same pattern.
    Str255& GetFileName(Str255& name) override
    {
        name = mFiles.spec.name;
        return name;
    }
    CPFileSpec& GetFileSpec(CPFileSpec& spec) override
    {
        spec = mFiles.spec;
        return spec;
    }
    bool IsFile(const CPFileSpec& spec) override { return IsSameFile(mFiles.spec, spec); }
    // This getter and those below hand out the members themselves: what a caller changes through
    // them changes this account, and the references end with it.
    CPResourceStorage& GetStorage() override { return mStorage; }
    VRLCompteResIndexesSet& GetResIndexesSet() override { return mOrders; }
    VRLComptePreferencesSet& GetPreferencesSet() override { return mPreferences; }
    VRLCompteCategoriesSet& GetCategoriesSet() override { return mCategories; }
    VRLCompteAffectationsSet& GetAffectationsSet() override { return mAffectations; }
    VRLCompteChequiersSet& GetChequiersSet() override { return mChequiers; }
    VRLCompteTargetsSet& GetTargetsSet() override { return mTargets; }
    VRLCompteModesSet& GetModesSet() override { return mModes; }
    VRLCompteOpAutosSet& GetOpAutosSet() override { return mOpAutos; }
    VRLCompteOpGeneratesSet& GetOpGeneratesSet() override { return mOpGenerates; }
    VRLCompteAutosSsOpsSet& GetAutosSsOpsSet() override { return mAutosSsOps; }
    VRLCompteOpPredsSet& GetOpPredsSet() override { return mOpPreds; }
    VRLComptePredSsOpsSet& GetPredSsOpsSet() override { return mPredSsOps; }
    VRLDizoroDsOpPredsSet& GetSsOpPredsSet() override { return mSsOpPreds; }
    VRLCompteDicoSet& GetDicoSet() override { return mDico; }
    VRLCompteTitresSet& GetTitresSet() override { return mTitres; }
    VRLCompteLibellesSet& GetLibellesSet() override { return mLibelles; }
    VRLCompteFiltersSet& GetFiltersSet() override { return mFilters; }
    VRLCompteFiltersSetsSet& GetFiltersSetsSet() override { return mFilterSheets; }
    VRLDizoroDelectionsSet& GetSelectionsSet() override { return mSelections; }
    VRLCompteListColumnsSet& GetListColumnsSet() override { return mListColumns; }
    VRLCompteEventsSet& GetEventsSet() override { return mEvents; }
    VRLDizoroDimulationsSet& GetSimulationsSet() override { return mSimulations; }
    VRLPlacementEmpruntSet& GetPlacementsSet() override { return mPlacements; }
    VRLCompteTauxTVASet& GetTauxTVASet() override { return mTauxTVA; }
    VRLTablePrefsSet& GetTablePrefsSet() override { return mTablePrefs; }
    VRLPageSetupSet& GetPageSetupSet() override { return mPageSetups; }
    CPResourceSet_T<WindowPlacementRecord>& GetWindowPositionsSet() override { return mWindowPositions; }
    VRLCompteNotesTextSet& GetNotesTextSet() override { return mNotesText; }
    VRLCompteNotesStyleSet& GetNotesStyleSet() override { return mNotesStyle; }
    VRLSmallNotesTextSet& GetSmallNotesTextSet() override { return mSmallNotesText; }
    VRLSmallNotesStyleSet& GetSmallNotesStyleSet() override { return mSmallNotesStyle; }
    VRLSmallNotesInfosSet& GetSmallNotesInfosSet() override { return mSmallNotesInfos; }

    uint8_t GetCompteType() override { return mHeader.GetCompteType(); }
    void SetCompteType(uint8_t type) override
    {
        // The header changes first, so base code that asks GetCompteType already gets the new
        // type. If Apply raises, the base part does not run. SetDeviseCode and SetCompteTitres
        // keep the same order.
        mHeader.Apply([type](CompteFileHeader& image) { image.compteType = type; });
        VRLCompte::SetCompteType(type);
    }
    FourCharCode GetDeviseCode() override { return mHeader.Image().deviseCode; }
    void SetDeviseCode(FourCharCode code) override
    {
        mHeader.Apply([code](CompteFileHeader& image) { image.deviseCode = code; });
        VRLCompte::SetDeviseCode(code);
    }

    // The password is kept as typed: scrambling belongs to the file storage layer.
    bool GetPassword(Str255& password) override
    {
        password = mHeader.Image().password;
        // An empty text stands for no password, so the result tells whether one is set.
        return password.GetLength() > 0;
    }
    void SetPassword(bool on, const Str255& password) override
    {
        mHeader.Apply([&](CompteFileHeader& image) {
            // Turning the password off stores an empty string and ignores the text given. The
            // temporary Str255 lives until the copy is finished, so its pointer is valid
            // throughout the call.
            CopyPString(image.password, on ? password.GetPtr() : Str255().GetPtr());
        });
    }

    RemiseSettings& GetRemiseSettings(RemiseSettings& settings) override
    {
        VRLCompteListPrefs prefs;
        // These settings have no place of their own in the header: they are one part of the list
        // preferences.
        settings = GetListPrefs(prefs).remise;
        return settings;
    }
    void SetRemiseSettings(const RemiseSettings& settings) override
    {
        VRLCompteListPrefs prefs;
        // The preferences are fetched first and stored whole, so replacing remise keeps the other
        // list settings. Storing a fresh prefs object would reset them.
        GetListPrefs(prefs).remise = settings;
        SetListPrefs(prefs);
        VRLCompte::SetRemiseSettings(settings);
    }
    bool IsSaisieTVA() override { return mHeader.Image().saisieTVA != 0; }
    bool SetSaisieTVA(bool on) override
    {
        mHeader.Apply([on](CompteFileHeader& image) { image.saisieTVA = on ? 1 : 0; });
        // Returns the value just set, not the previous one.
        return on;
    }
    bool IsCompteTitres() override { return mHeader.Image().compteTitres != 0; }
    bool SetCompteTitres(bool on) override
    {
        mHeader.Apply([on](CompteFileHeader& image) { image.compteTitres = on ? 1 : 0; });
        return VRLCompte::SetCompteTitres(on);
    }
    bool GetGenererAuto() override { return mHeader.Image().genererAuto != 0; }
    void SetGenererAuto(bool on) override
    {
        mHeader.Apply([on](CompteFileHeader& image) { image.genererAuto = on ? 1 : 0; });
    }

    MontantSet& GetReport(MontantSet& report) override
    {
        report = mHeader.Image().report;
        return report;
    }
    void SetReport(const MontantSet& report) override
    {
        // Must be a copy taken before Apply: a reference into the image would show the new report,
        // and ReportChanged would be given two equal sets.
        const MontantSet previous = mHeader.Image().report;
        mHeader.Apply([&report](CompteFileHeader& image) { image.report = report; });
        ReportChanged(previous, report);
    }
    MontantSet& GetSommes(MontantSet& sommes) override
    {
        sommes = mHeader.Image().sommes;
        return sommes;
    }
    void SetSommes(const MontantSet& sommes) override
    {
        // Only the header is updated; unlike SetReport, no notification follows.
        mHeader.Apply([&sommes](CompteFileHeader& image) { image.sommes = sommes; });
    }
    MontantSet& GetPlusValues(MontantSet& plusValues) override
    {
        // Without a test value the account computes its answer as usual.
        if (!mTestPlusValues)
            return VRLCompte::GetPlusValues(plusValues);
        plusValues = mPlusValues;
        return plusValues;
    }
    bool LocatePreviousYearAccount(CPFileSpec& spec) override
    {
        // The header holds the link, but needs this account's storage and its own file location to
        // resolve it.
        return mHeader.LocatePreviousYearAccount(mStorage, mFiles.spec, spec);
    }
    void SetPreviousYearLink(bool link, const CPFileSpec& target) override
    {
        mHeader.SetPreviousYearLink(link, target, mStorage, mFiles.spec);
    }

    // The storage layer's part of the operation store: each change is written first, then the
    // header, then the account's part runs with the records as they were.
    void AddOperation(OperationRecord& record, int32_t& position, bool keepNumber) override
    {
        // Work is done on a copy. If the append raises, the caller's record, the position and the
        // header image are all unchanged.
        OperationRecord stored = record;
        stored.header.kind = kBlockKindOperation;
        stored.header.flag = kBlockLive;
        stored.header.created = GetCurrentDateTime();
        stored.header.modified = stored.header.created;
        // A new operation starts without split lines, even when the record was copied from one
        // that had some. AddSousOperation counts them in as they are added.
        stored.splitCount = 0;
        stored.splitSum = 0.0;
        stored.splitTvaSum = 0.0;
        // A kept number still passes through CounterAfterNumber below, so the counter takes it
        // into account for later numbers.
        if (!keepNumber)
            stored.header.number = NumberFromCounter(mHeader.Image().numberCounter);
        position = mFiles.blocks.Append(&stored, int32_t(sizeof stored));
        // Hands the caller the record as stored, with its number and dates.
        record = stored;
        mHeader.Apply([&stored](CompteFileHeader& image) {
            const int32_t number = stored.header.number; // packed: compared by value
            image.numberCounter = CounterAfterNumber(image.numberCounter, number);
            ++image.liveCount;
        });
        VRLCompte::OperationAdded(position, record);
    }
    void ModifyOperation(int32_t position, OperationRecord& record) override
    {
        OperationRecord old;
        // Read before the rewrite, because the totals need the previous amounts and the live count
        // needs the previous flag.
        GetOperationAt(position, old);
        OperationRecord stored = record;
        stored.header.kind = kBlockKindOperation;
        stored.header.modified = GetCurrentDateTime();
        mFiles.blocks.Rewrite(position, &stored, int32_t(sizeof stored));
        record = stored;
        // A live operation stored as deleted gives 0 - 1 = -1, a deleted one made live again gives
        // 1 - 0 = 1, and an unchanged flag gives 0, which leaves the header alone.
        const int delta =
            (stored.header.flag == kBlockLive ? 1 : 0) - (old.header.flag == kBlockLive ? 1 : 0);
        if (delta != 0)
            mHeader.Apply(
                [delta](CompteFileHeader& image) { image.liveCount = uint16_t(image.liveCount + delta); });
        // The base gets both versions, so it can take the old one out of the totals and put the
        // new one in.
        UpdateOperationTotals(position, old, record);
    }
    void DeleteOperation(int32_t position) override
    {
        OperationRecord old;
        GetOperationAt(position, old);
        // A second deletion does nothing; otherwise liveCount would be lowered twice for one
        // operation.
        if (old.header.flag != kBlockLive)
            return;
        RemoveFileLink(old.documentRef, position);
        RemoveSmallNote(old.noteRef, kSmallNoteOwnerOperation, position, 0);
        SousOperationRecord sousOperation;
        // Split lines go first, while their parent is still live. Deleting one only rewrites its
        // block in place, so sousPosition remains a valid point from which to continue the walk.
        int32_t sousPosition = 0;
        for (bool more = GetFirstSousOperation(old.header.number, sousOperation, sousPosition); more;
             more = GetNextSousOperation(old.header.number, sousOperation, sousPosition))
            DeleteSousOperation(position, sousPosition);
        // Each deleted split line has rewritten the parent block. Without this second read, the
        // record from the start, with its former split count and sums, would be written back and
        // passed to the base.
        GetOperationAt(position, old);
        OperationRecord deleted = old;
        // The block is only flagged and keeps its place, so the positions of other blocks stay
        // valid. The unflagged copy, old, is what the base receives.
        deleted.header.flag = kBlockDeleted;
        deleted.header.modified = GetCurrentDateTime();
        mFiles.blocks.Rewrite(position, &deleted, int32_t(sizeof deleted));
        mHeader.Apply([](CompteFileHeader& image) { image.liveCount = uint16_t(image.liveCount - 1); });
        VRLCompte::OperationDeleted(position, old);
    }
    void AddSousOperation(int32_t operationPosition, SousOperationRecord& sousOperation, int32_t& position,
                          bool keepNumber = false) override
    {
        OperationRecord parent;
        GetOperationAt(operationPosition, parent);
        SousOperationRecord stored = sousOperation;
        stored.header.kind = kBlockKindSousOperation;
        stored.header.flag = kBlockLive;
        // A number is kept only when asked for and positive: with keepNumber set and number 0, the
        // line still gets the next free number among the lines of this parent.
        if (!keepNumber || stored.header.number <= 0)
            stored.header.number = mFiles.blocks.NextSousOperationNumber(parent.header.number);
        stored.header.created = GetCurrentDateTime();
        stored.header.modified = stored.header.created;
        // Split lines find their operation by its number, not by its position; the walks below
        // search with the same number.
        stored.parentNumber = int16_t(parent.header.number);
        // The line is written before the parent that counts it. If this append raises, the parent
        // on file does not count a missing line.
        position = mFiles.blocks.Append(&stored, int32_t(sizeof stored));
        sousOperation = stored;
        parent.header.kind = kBlockKindOperation;
        parent.header.modified = stored.header.created;
        CountSousOperation(parent, stored, 1);
        mFiles.blocks.Rewrite(operationPosition, &parent, int32_t(sizeof parent));
        // The parent passed on already includes the new line.
        VRLCompte::SousOperationAdded(operationPosition, parent, position, sousOperation);
    }
    void ModifySousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                             int32_t position) override
    {
        OperationRecord oldParent;
        // The parent as it was is kept for the base call at the end; the changes go into a second
        // copy.
        GetOperationAt(operationPosition, oldParent);
        SousOperationRecord old;
        GetSousOperationAt(position, old);
        SousOperationRecord stored = sousOperation;
        stored.header.kind = kBlockKindSousOperation;
        stored.header.modified = GetCurrentDateTime();
        OperationRecord parent = oldParent;
        parent.header.kind = kBlockKindOperation;
        parent.header.modified = stored.header.modified;
        // The old version is taken out if it was live, and the new one is put in if it is live. A
        // line that stays live has its amounts exchanged, one that becomes deleted is only taken
        // out, and one that stays deleted changes nothing.
        if (old.header.flag == kBlockLive)
            CountSousOperation(parent, old, -1);
        if (stored.header.flag == kBlockLive)
            CountSousOperation(parent, stored, 1);
        mFiles.blocks.Rewrite(position, &stored, int32_t(sizeof stored));
        mFiles.blocks.Rewrite(operationPosition, &parent, int32_t(sizeof parent));
        sousOperation = stored;
        // Unlike the calls for adding and deleting, this one passes the parent from before the
        // change.
        VRLCompte::SousOperationModified(operationPosition, oldParent, position, old, sousOperation);
    }
    void DeleteSousOperation(int32_t operationPosition, int32_t position) override
    {
        OperationRecord parent;
        GetOperationAt(operationPosition, parent);
        SousOperationRecord old;
        GetSousOperationAt(position, old);
        // Stops a deleted line from being taken out of its parent's count and sums again.
        if (old.header.flag != kBlockLive)
            return;
        // In a split line, reserved164 holds the file link and reserved162 the small note, the
        // parts that documentRef and noteRef play in an operation.
        RemoveFileLink(old.reserved164, position);
        // The note of a split line is identified by both positions, whereas that of an operation
        // passes 0 as the second.
        RemoveSmallNote(old.reserved162, kSmallNoteOwnerSousOperation, operationPosition, position);
        SousOperationRecord deleted = old;
        deleted.header.flag = kBlockDeleted;
        deleted.header.modified = GetCurrentDateTime();
        mFiles.blocks.Rewrite(position, &deleted, int32_t(sizeof deleted));
        parent.header.modified = deleted.header.modified;
        // Counted out with the values from before the deletion. The parent has to be rewritten
        // afterwards, since DeleteOperation reads it back from the blocks.
        CountSousOperation(parent, old, -1);
        mFiles.blocks.Rewrite(operationPosition, &parent, int32_t(sizeof parent));
        VRLCompte::SousOperationDeleted(operationPosition, parent, position, old);
    }

    // Answers the header's counter without walking the blocks, so every method that changes a live
    // flag must keep that counter in step.
    uint16_t GetOperationCount() override { return mHeader.Image().liveCount; }
    void GetOperationAt(int32_t position, OperationRecord& record) override
    {
        // Reads the block whatever its flag, so callers that care must check for kBlockLive
        // themselves, as DeleteOperation does.
        mFiles.blocks.Read(position, &record, int32_t(sizeof record));
    }
    bool GetFirstOperation(OperationRecord& record, int32_t& position) override
    {
        // Only the start of a walk checks the switch: a walk already under way goes on through
        // GetNextOperation.
        if (mFiles.failBlockReads)
            throw CPException(Str255::FromUtf8("Erreur de lecture").GetPtr());
        return mFiles.blocks.NextOperation(record, position, true);
    }
    bool GetNextOperation(OperationRecord& record, int32_t& position) override
    {
        // The position is the cursor of the walk: pass back the one received from the previous
        // step. The split-line walks work the same way.
        return mFiles.blocks.NextOperation(record, position, false);
    }
    void GetSousOperationAt(int32_t position, SousOperationRecord& sousOperation) override
    {
        mFiles.blocks.Read(position, &sousOperation, int32_t(sizeof sousOperation));
    }
    bool GetFirstSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                               int32_t& position) override
    {
        // Takes the number of the operation, while adding, modifying and deleting split lines take
        // its position.
        return mFiles.blocks.NextSousOperation(parentNumber, sousOperation, position, true);
    }
    bool GetNextSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                              int32_t& position) override
    {
        return mFiles.blocks.NextSousOperation(parentNumber, sousOperation, position, false);
    }

private:
    void WriteHeaderBlock(const uint8_t* block, int32_t size)
    {
        // Checked before the seek, so a failed header write leaves the previous header intact in
        // the stream.
        if (mFiles.failHeaderWrites)
            throw CPException(Str255::FromUtf8("Erreur d'écriture").GetPtr());
        // The header has its fixed place at the start of the stream, and each write replaces the
        // one before.
        mFiles.compteStream.Seek(0, kSeekFromStart);
        int32_t count = size;
        mFiles.compteStream.Write(block, count);
    }

    MemoryCompteFiles& mFiles;
    // Its write callback uses mFiles, which is declared above it and so is already bound.
    VRLCompteHeader mHeader;
    CPStreamResourceStorage mStorage;
    // The sets in the order the storage layer builds them; the order set outlives them all.
    VRLCompteResIndexesSet mOrders;
    VRLComptePreferencesSet mPreferences;
    VRLCompteCategoriesSet mCategories;
    VRLCompteAffectationsSet mAffectations;
    VRLCompteChequiersSet mChequiers;
    VRLCompteTargetsSet mTargets;
    VRLCompteModesSet mModes;
    // Stands ahead of mOpAutos and mSimulations, which are both given a reference to it.
    VRLPlacementEmpruntSet mPlacements;
    VRLCompteAutosSsOpsSet mAutosSsOps;
    VRLCompteOpAutosSet mOpAutos;
    VRLCompteOpGeneratesSet mOpGenerates;
    // Must precede mOpPreds, just as mAutosSsOps precedes mOpAutos: the set of split lines is
    // passed to the set of operations.
    VRLComptePredSsOpsSet mPredSsOps;
    VRLCompteOpPredsSet mOpPreds;
    VRLDizoroDsOpPredsSet mSsOpPreds;
    VRLCompteDicoSet mDico;
    VRLCompteTitresSet mTitres;
    VRLCompteLibellesSet mLibelles;
    VRLCompteFiltersSet mFilters;
    VRLCompteFiltersSetsSet mFilterSheets;
    VRLDizoroDelectionsSet mSelections;
    VRLCompteListColumnsSet mListColumns;
    VRLCompteEventsSet mEvents;
    VRLDizoroDimulationsSet mSimulations;
    VRLCompteTauxTVASet mTauxTVA;
    VRLTablePrefsSet mTablePrefs;
    VRLPageSetupSet mPageSetups;
    VRLWindowPositionsSet mWindowPositions;
    VRLCompteNotesTextSet mNotesText;
    VRLCompteNotesStyleSet mNotesStyle;
    VRLSmallNotesTextSet mSmallNotesText;
    VRLSmallNotesStyleSet mSmallNotesStyle;
    VRLSmallNotesInfosSet mSmallNotesInfos;
    // Has a meaning only while mTestPlusValues is true.
    MontantSet mPlusValues;
    bool mTestPlusValues = false;
};
