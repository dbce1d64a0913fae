#pragma once
// The state of the sync engine while the library is loaded: the device named at
// initialisation, the container, and the table of handles that stand for open groups,
// accounts and log streams. A handle is a small integer never given twice in a run, so a
// stale one names nothing; the exports look every handle up and answer false or 0 for
// one that names nothing of the kind asked.

#include "foundation/Str255.h"

#include <cstdint>
#include <memory>
#include <vector>

struct CPFileSpec;
class CPStream;
class VRLCompte;
struct CompteRepairFound;
struct OperationRecord;
class VRLDazodoContainer;
class VRLUserPreferences;
struct VRLDazodoSynchroOperation;

// The device whose sync settings the group and account functions read.
extern uint16_t SyncPlatformCode;
extern Str255 SyncDeviceName;

class VRLDazodoHandles {
public:
    enum class Kind : uint8_t { kGroupe, kCompte, kLog };

    // The handle of `object`: the one it has already, else a new one.
    int Add(Kind kind, void* object);
    // The object of a live handle of that kind; none for 0, unknown, closed or another kind.
    void* Find(Kind kind, int handle) const;
    void Remove(int handle);
    // Drops every handle of `object` (a document going away).
    void RemoveObject(const void* object);
    void RemoveKind(Kind kind);

private:
    struct Entry {
        Kind kind;
        void* object; // none for a free or closed handle
    };
    // Entry n - 1 is handle n; numbers grow and are never given again.
    std::vector<Entry> mEntries;
};

VRLDazodoHandles& EngineHandles();

// The engine's container; none before VRLSynchroInit and after VRLSynchroClose.
VRLDazodoContainer* EngineContainer();
// The run changes (or is about to change) the account's files: they are not put back at the
// group's close. Nothing outside a run.
void NoteCompteChanged(VRLCompte& compte);
// The mark the next add of the run's exports stores in its block (VRLSynchroMarkNextAdd), and
// that add taking it: set on the account for the add alone, and taken whether it is made or not.
void SetSynchroAddMark(uint64_t mark);
class TakenAddMark {
public:
    explicit TakenAddMark(VRLCompte& compte);
    ~TakenAddMark();
    TakenAddMark(const TakenAddMark&) = delete;
    TakenAddMark& operator=(const TakenAddMark&) = delete;

private:
    VRLCompte& mCompte;
};
// Drops what VRLSynchroGetStoredState gathered of the account (it changes or closes).
void ForgetStoredNumbers(const VRLCompte& compte);
// Forgets what VRLSynchroMendVirements kept of the run: the operations written back that no link
// joined (to join two ends of one transfer written back in two accounts) and the repairs made by
// the openings of the other accounts it opened. Each run starts empty.
void ForgetRunMends();
// The accounts a run opened for its handheld (VRLSynchroFreeDeletedNumbers), forgotten at its start.
void ForgetRunComptes();
// The repair an opening made by VRLSynchroMendVirements found in the account's file, taken once:
// the account's own opening in the run tells it as its own.
bool TakeRepairOfRun(VRLCompte& compte, CompteRepairFound& found);
// Every change the sync makes to an operation of the desktop, stored as the desktop's commands
// keep a transfer's pair: the transfer's change or deletion reaches its counterpart, and a
// counterpart's its transfer, in whichever account of `groupe` it is, through the desktop's own
// rule (`VRLCompte::PropagatePairChange`). `before` is the record as the account held it;
// `standing`: the pair is given this half's label, day and amount as they stand (the run's settle),
// not only what changed since `before`.
void ModifyKeepingPair(VRLUserPreferences& groupe, VRLCompte& compte, int32_t position,
                       const OperationRecord& before, OperationRecord& after, bool standing = false);
void DeleteKeepingPair(VRLUserPreferences& groupe, VRLCompte& compte, int32_t position,
                       const OperationRecord& operation);
// After a split line of the operation at `position` changed: when it is a pair's half, the
// other half's lines made again from its lines, as the desktop's commands keep them.
void FollowLinesKeepingPair(VRLUserPreferences& groupe, VRLCompte& compte, int32_t position);
// Whether the operation is a transfer or a transfer's counterpart.
bool IsPairHalf(const OperationRecord& operation);
// The walk's pair fields of an operation of the open account of `compteHandle`: a transfer gives
// its link and the group's account its destination names (0 when none of the group's), a
// counterpart its link; a plain operation none. `walkStarts`: the walk's first operation.
void WalkedPairOf(VRLUserPreferences& groupe, VRLCompte& compte, int compteHandle, bool walkStarts,
                  const OperationRecord& operation, VRLDazodoSynchroOperation& record);
// The label, date and amount (kSynchroField bits in `take`) of the other side of the pair half
// `half` of `compte`, as the group's other account holds it, into `half` (the amount only when
// both accounts keep one currency).
void TakeFromOtherSide(VRLUserPreferences& groupe, VRLCompte& compte, OperationRecord& half, uint16_t take);
// Kept for the trace: a transfer's change posted to `compte` carried out before a handheld change
// of its counterpart, or a counterpart's before one of its transfer (`VRLSynchroGetPostedChanges`,
// kind kSynchroPostedCarriedOut).
void NotePostedCarriedOut(VRLCompte& compte, const OperationRecord& counterpart);
// The live operation of that number wherever the account keeps it, for a change the sync makes
// to it: in the working area, else first taken there from the history part (one command, the
// balance unchanged), so that the change is made once. False when the file holds no such one.
bool TakeOperationToChange(VRLCompte& compte, int32_t number, OperationRecord& record, int32_t& position);
// The device's group id of the group the run opened last (VRLSynchroOpenGroupe).
void NoteOpenGroupeId(int16_t groupeId);
// The files the device's settings name for accounts of the open group that the group no longer
// holds (taken out of it since), beside the group's file: a counterpart's transfer kept in one of
// them is followed there. None when the settings cannot be read.
std::vector<CPFileSpec> LeftCompteFiles(VRLUserPreferences& groupe);
// The open group of a group handle, the account of an account handle; none when stale.
VRLUserPreferences* FindGroupe(int groupeHandle);
VRLCompte* FindCompte(int compteHandle);

// A log stream owned by the engine until VRLSynchroCloseLog: its handle.
int OpenLogStream(std::unique_ptr<CPStream> stream);
CPStream* FindLogStream(int logHandle);
void CloseLogStream(int logHandle);

// Why the last account opening of the run failed (a kSynchroReason… value, else the error code
// it raised); kSynchroReasonNone when none failed. Every opening sets it.
int32_t LastCompteOpenFailure();
void SetLastCompteOpenFailure(int32_t reason);

// Shows the failure being handled as the error line on the standard error (nothing for the
// silent code 0); every export runs its body through GuardedCall.
void ReportEngineFailure();
// Why the last export failed (VRLSynchroGetLastFailure): kept from the failure being handled, and
// cleared as each export starts, so that an export that answers false without a failure (an
// operation the desktop no longer holds) leaves none.
void NoteEngineFailure();
void ClearEngineFailure();
template <typename R, typename Body> R GuardedCall(R failure, Body&& body)
{
    ClearEngineFailure();
    try {
        return body();
    } catch (...) {
        NoteEngineFailure();
        ReportEngineFailure();
        return failure;
    }
}
