#pragma once
// The undoable change of one account: a CPAction that makes every change of the account through
// its logging operations and keeps, in order, what it takes to reverse each one. Undo replays
// the log from the last entry to the first, redo from the first to the last, each in one
// CompteChangeScope. Replays find operations by their record number and split lines by
// (parent number, line number): re-added records keep their numbers, so a replay never adds a
// record twice nor loses one, whatever storage positions the account gives back. A replay
// carries each changed transfer to its counterpart, as the change itself did. A replay over an
// operation that changed since the action left it (a transfer of another account rewrote its
// counterpart here, another window edited it) is refused with a word: it would bring back an
// older record on one side of a transfer only.

#include "foundation/CPAction.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteChangeLog.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VRLCompte;

// A change of the account kept in the log beside the record changes; it has made its change
// when it is logged.
class VRLCompteActionExtra {
public:
    explicit VRLCompteActionExtra(VRLCompte& account) : mAccount(&account) {}
    virtual ~VRLCompteActionExtra() = default;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // The account's document opened again, found by its file, when the one it was made in closed.
    void Rebind(VRLCompte& account) { mAccount = &account; }

protected:
    VRLCompte& Account() const { return *mAccount; }

private:
    VRLCompte* mAccount;
};

// A change of the account's deposit settings: applied at construction.
class VRLCompteRemiseChange : public VRLCompteActionExtra {
public:
    VRLCompteRemiseChange(VRLCompte& account, const RemiseSettings& settings);
    void Undo() override;
    void Redo() override;

private:
    RemiseSettings newSettings;
    RemiseSettings previousSettings;
};

struct VRLCompteActionItem {
    enum Kind : int16_t {
        kOperationAdded = 1,
        kOperationModified = 2,
        kOperationDeleted = 3,
        kSousOperationAdded = 4,
        kSousOperationModified = 5,
        kSousOperationDeleted = 6,
        kNestedItem = 1000,
    };
    int16_t kind = 0;
    // Storage position of the operation (kinds 1 to 3) or of the split line's operation, as the
    // last change or replay left it.
    int32_t operationNumber = 0;
    // Kind 1: the record as given, with the number the account gave it; 2: the version not in
    // the account; 3: the record before its deletion.
    OperationRecord operation;
    bool parentInAction = false;
    // Kind 2: the change gave up a transfer's link while its counterpart stays ("Acompte", a
    // partial "Régler"): its redo stores it again and leaves the counterpart as the command did.
    bool leavesCounterpart = false;
    int32_t sousOperationNumber = 0;
    // Kind 4: the line as the account completed it; 5: the version not in the account; 6: the
    // line before its deletion.
    SousOperationRecord sousOperation;
    std::unique_ptr<VRLCompteActionExtra> nestedItem;
};

class VRLCompteAction : public CPAction, public VRLCompteChangeLog {
public:
    VRLCompteAction(int16_t undoList, int16_t undoIndex, int16_t redoList, int16_t redoIndex,
                    VRLCompte& account);
    ~VRLCompteAction() override;

    // Every command of an account runs in one command bracket, whichever window posts it and
    // however (`PostCompteAction` or the plain handler): what it writes into the files of the
    // accounts it changes, its counterparts' included, reaches them whole or not at all, after its
    // questions. The command's own change is `DoCommand`.
    bool Do() final;
    bool Undo() override;
    bool Redo() override;
    // An action is made in one account's document, known by its file: when that document closes,
    // the action looks for the account's document opened again and goes on in it; with none open,
    // it is orphaned and its window drops it. So it is once the account's operations changed
    // while no action was being done, undone or redone (a transfer file's import, a sync): an
    // undo never reaches past a change it cannot take back.
    bool IsOrphaned() override;
    // Whether a Do that fails part-way is taken back whole (an import meeting the account's
    // limit), inside its own command, rather than dropped with it (the files as before, the
    // account read again from them).
    virtual bool TakenBackWhenStopped() const { return false; }
    // Whether the last Do was stopped and so taken back.
    bool WasTakenBack() const { return mTakenBack; }

    // The one way a command stores an operation: each changes the account first, logs the change
    // only when the account took it, then keeps the pair's rule for the operation it touched (its
    // split lines through it): a transfer's change goes to its counterpart, as an undo or redo
    // carries it (`PropagateVirementChange`), once the outermost `PairHold` ends; an operation
    // added with a link another operation of the account holds is added without it.
    void AddOperation(OperationRecord* record, int32_t& position) override;
    void ModifyOperation(int32_t position, OperationRecord* record) override;
    void DeleteOperation(int32_t position) override;
    void AddSousOperation(int32_t operationPosition, SousOperationRecord* record, int32_t& position,
                          bool parentInAction) override;
    void ModifySousOperation(int32_t operationPosition, SousOperationRecord* record, int32_t position,
                             bool parentInAction) override;
    void DeleteSousOperation(int32_t operationPosition, int32_t position, bool parentInAction) override;
    void AddNestedItem(std::unique_ptr<VRLCompteActionExtra> item);
    void ChangeRemiseSettings(const RemiseSettings* settings) override;

    // While a hold lives, the stores note each operation as it was before its first change; when
    // the outermost hold ends (not by an exception), each goes to its counterpart once, from that
    // record to the stored one, with one question. `ask` false: the command's own dialog was the
    // question ("Virement..."). Every store holds for its own length.
    class PairHold {
    public:
        explicit PairHold(VRLCompteAction& action, bool ask = true);
        ~PairHold() noexcept(false);
        PairHold(const PairHold&) = delete;
        PairHold& operator=(const PairHold&) = delete;

    private:
        // A store through the log, and what it carries to counterparts, is the action's own.
        CPActionHandler::PerformingScope mPerforming;
        VRLCompteAction& mAction;
        int mExceptions = 0;
    };

    // A transfer whose link the command gives up while its counterpart stays ("Acompte", a partial
    // "Régler"): stored without the pair's rule, and the person is told the counterpart stays
    // without its transfer.
    void ModifyOperationLeavingCounterpart(int32_t position, OperationRecord* record);

    // Whether a command that would take a counterpart apart (split it, group it into another
    // operation) must refuse: one of the operations at `positions` is the counterpart of a
    // transfer, which would make it again at its next change. Says so, naming it, when true.
    bool RefusedForCounterparts(const std::vector<int32_t>& positions);

    VRLCompte& GetCompte() const { return *mAccount; }
    int32_t GetLogCount() const { return int32_t(mLog.size()); }
    const VRLCompteActionItem& GetLogItem(int32_t index) const { return mLog[size_t(index - 1)]; }

    // Deletes an operation with its split lines so that undo brings the lines back under it, in
    // their order.
    void DeleteOperationWithLines(int32_t position);

protected:
    // The change the command makes; answers whether something was done. The base does nothing.
    virtual bool DoCommand() { return false; }

private:
    // The plain logged stores: no command reaches them, only the pair's rule above and the
    // replays, which carry the change to the counterpart themselves.
    void LogAddOperation(OperationRecord* record, int32_t& position);
    void LogModifyOperation(int32_t position, OperationRecord* record);
    void LogDeleteOperation(int32_t position);
    void LogAddSousOperation(int32_t operationPosition, SousOperationRecord* record, int32_t& position,
                             bool parentInAction);
    void LogModifySousOperation(int32_t operationPosition, SousOperationRecord* record, int32_t position,
                                bool parentInAction);
    void LogDeleteSousOperation(int32_t operationPosition, int32_t position, bool parentInAction);

    // An operation as the account held it before a replay or before a held store changed it.
    struct ReplayedOperation {
        int32_t number = 0;
        bool existed = false;
        OperationRecord before;
        // Its split lines were stored (or replayed): they are carried when they differ from these.
        bool lines = false;
        std::vector<SousOperationRecord> linesBefore;
    };
    // Each operation of the log once, as the account holds it now (one look each); a redo leaves
    // out those whose change left their counterpart where it was.
    std::vector<ReplayedOperation> OperationsOfTheLog(bool redo = false);
    // The pair's rule for each operation, from `before` to what the account holds now. A replay
    // passes over an operation left as it was; a command's store offers a missing counterpart
    // again, and passes over a change that does not reach the counterpart (ticking, a note).
    void PropagateChanges(const std::vector<ReplayedOperation>& operations, bool replay, bool ask);
    void HoldPair(bool ask);
    void ReleasePair(bool propagate);
    // Notes the operation at `position` as it is, before the first held store changes it.
    void NoteBeforeStore(int32_t position);
    // The same, with the operation's split lines before the first store of one of them.
    void NoteLinesBeforeStore(int32_t position);
    void NoteAdded(int32_t position);
    int mHoldDepth = 0;
    bool mHoldAsks = true;
    bool mTakenBack = false;
    std::vector<ReplayedOperation> mHeld;
    // The place in `mHeld` of each operation noted, by number: a store notes in one look.
    std::unordered_map<int32_t, size_t> mHeldPlaces;

    // Each operation the action changed (split lines through their operation), as the action
    // left it after its last change, undo or redo; by record number.
    struct LeftOperation {
        bool exists = false;
        OperationRecord record;
        // The action changed its split lines: they are checked as well, as the action left them.
        bool lines = false;
        std::vector<SousOperationRecord> linesLeft;
    };
    // `lines`: the store was one of a split line; the operation's lines are noted once the
    // command (or the failing store) ends, one walk per operation.
    void NoteLeftAt(int32_t position, bool lines = false);
    void NoteLinesOf(int32_t number);
    void NoteLeftLines() noexcept;
    void NoteLeftGone(int32_t number);
    void NoteLeftAfterFailure(int32_t number) noexcept;
    void NoteLeftAfterReplay();
    // False, with the alert naming the operation, when one of them changed since (as a person
    // sees it), or when the undo (or redo) would bring back a counterpart whose transfer changed
    // since (its link reached this account: taken away, sent elsewhere, changed or refused) or
    // whose link another operation holds now.
    bool CheckNothingChangedSince(bool undo);

    VRLCompteActionItem NewItem(int16_t kind) const;
    void UndoEntries(size_t end);
    void UndoItem(VRLCompteActionItem& item);
    void RedoItem(VRLCompteActionItem& item);
    void ReAddSousOperation(VRLCompteActionItem& item);
    // `hint`, `lineHint`: where the entry last saw the record; checked, then the walk.
    bool LocateOperation(int32_t number, int32_t& position, int32_t hint = 0);
    bool LocateSousOperation(const SousOperationRecord& line, int32_t& operationPosition, int32_t& position,
                             int32_t hint = 0, int32_t lineHint = 0);

    // The operation a replay added last: its split lines follow it in the log.
    void NoteReAdded(int32_t number, int32_t position)
    {
        mReAddedNumber = number;
        mReAddedPosition = position;
    }

    // Hears the container take the account's document out (it is about to be deleted).
    class AccountWatch;
    void AccountClosed() { mAccount = nullptr; }
    void Rebind(VRLCompte& account);

    VRLCompte* mAccount;
    // The account's operations changed outside every action since this one was made.
    bool mPassedBy = false;
    CPFileSpec mAccountFile;
    FourCharCode mAccountDevise = 0;
    std::unique_ptr<AccountWatch> mWatch;
    std::vector<VRLCompteActionItem> mLog;
    std::unordered_map<int32_t, LeftOperation> mLeft;
    // The operations whose split lines a store changed since they were last noted.
    std::unordered_set<int32_t> mLinesToNote;
    bool mInCommand = false;
    // The account's transfer stamp when the action last left it.
    uint64_t mVirementStamp = 0;
    // For each counterpart the action changed, the open account that held its transfer when the
    // action last left it: an undo or redo never brings back a counterpart that account no longer
    // holds the transfer of.
    void NoteTransferSource(const OperationRecord& record, bool keepWhenNone = false);
    bool TransferSourceLetGo(int32_t link);
    std::unordered_map<int32_t, CPFileSpec> mTransferSources;
    int32_t mReAddedNumber = 0;
    int32_t mReAddedPosition = 0;
};

// The split lines of the operation numbered `number`, in stored order.
std::vector<SousOperationRecord> SousOperationsOf(VRLCompte& account, int32_t number);

// Tells the person that the counterpart of `transfer` (as it was, with its destination) stays in
// its account holding a link no transfer holds any more.
void TellCounterpartLeft(VRLCompte& account, const OperationRecord& transfer);
// Tells the person that the operations just made in the account `destination` names hold no
// transfer in this one ("Virement..." without a link).
void TellCopiesUnlinked(VRLCompte& account, int16_t destination);

// Performs a logged action through the handler. When its Do fails after changing the account,
// the action is kept (Undo removes the part done) and the error goes on to the caller.
bool PostCompteAction(CPActionHandler& handler, std::unique_ptr<VRLCompteAction> action);
