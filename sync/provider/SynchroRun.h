#pragma once
// What one run keeps beside the source while it merges (internal to the provider).

#include "sync/engine/VRLDazodoSynchroRecords.h"
#include "sync/provider/CDazodoDataFile.h"
#include "sync/provider/SynchroJournal.h"

#include "foundation/Str255.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SynchroRun {
    uint16_t platform = 0;
    Str255 device;
    SynchroJournal journal;
    // Each source operation's id and origin bit at the run's start.
    std::vector<uint32_t> originalIds;
    std::vector<uint8_t> originalIdd;
    // Digests of each source operation and split line as pulled.
    std::vector<uint64_t> operationDigest;
    std::vector<uint64_t> lineDigest;
    // Each source split line's operation (index in the source), or -1: matched at the run's
    // start by id and origin bit, group and account.
    std::vector<int64_t> parent;
    // Split lines of each operation.
    std::vector<std::vector<size_t>> children;
    // Operations added to the desktop in this run (moved ones: their delete in the origin waits
    // for it).
    std::vector<uint8_t> added;
    // Desktop operations not sent back: the origins of moved operations whose destination could
    // not be opened, whose record goes back to the handheld as pulled (account file id, id).
    std::set<std::pair<uint32_t, uint32_t>> heldBack;
    // Operations (source indexes) the run stored but could not finish (a move that could not leave
    // its origin, a transfer's halves that could not be linked for a write that failed): they go
    // back to the handheld as pulled, for the next run to finish by the journal.
    std::set<size_t> pulledBack;
    // Moved operations (source indexes) whose leave of their origin a stopped run began and did
    // not complete, the origin still there at this run's start: an origin deleted later in the
    // run was deleted by another of its changes, not by the move.
    std::set<size_t> leavesNotMade;
    size_t postedTold = 0; // the engine's posted changes traced so far
    // Accounts (file ids) whose pairs could not be settled because they could not be opened again,
    // already said.
    std::set<uint32_t> notSettledSaid;
    // Accounts (group file id, account file id) with a handheld change: an operation or split
    // line marked new, changed or deleted (moved ones under both accounts), or a cheque book
    // changed. The others are not opened to receive.
    std::set<std::pair<uint32_t, uint32_t>> changed;
    // Accounts the handheld holds that are no longer chosen for the device and whose handheld
    // changes could not be written into their file: they stay on the handheld as pulled.
    std::set<std::pair<uint32_t, uint32_t>> keptLeft;
    // Accounts no longer chosen whose handheld changes were written into their files: the device
    // must be given a file without them.
    int leftCarried = 0;
    // Accounts (group file id, account file id) opened in this run: the first opening looks for a
    // repair.
    std::set<std::pair<uint32_t, uint32_t>> opened;
    // Accounts whose first opening gave the engine the numbers the handheld holds: the engine
    // knows their files, and the device's record of what it may hold names them.
    std::set<std::pair<uint32_t, uint32_t>> identified;
    // Source operations and split lines written back into an account whose damaged part had
    // taken them: their handheld change is made by that, not again.
    std::vector<uint8_t> restored;
    std::vector<uint8_t> restoredLine;
    // Source operations and split lines whose handheld change (or write-back) the desktop stored
    // in this run.
    std::vector<uint8_t> applied;
    std::vector<uint8_t> appliedLine;
    // Accounts (group file id, account file id) where a desktop write failed (the disk full, the
    // file held by another program, no operation number left), with the first failure's cause (a
    // VRLSynchroGetLastFailure value): the run makes no further change to them, and the handheld
    // keeps them as the run left them (KeepCompteAsPulled): what was stored with its desktop
    // number, what was not as it was, marks included, for the next sync.
    std::map<std::pair<uint32_t, uint32_t>, int32_t> unstored;
    // The entries the desktop did not store, named by the trace and error 13: source operations
    // and split lines.
    std::vector<size_t> notStored;
    std::vector<size_t> notStoredLines;
    // Changes of a transfer's half the account no longer holds that carry only the amount the
    // handheld gave it when the person changed the other half (source operations, their account):
    // not lost when the desktop took that other half's change, which its pair carried.
    std::vector<std::pair<size_t, uint32_t>> followsNotMade;
    // Halves deleted on the handheld whose other half it keeps (Non to the question of the linked
    // half), with their account: they leave once the pair is settled (LeaveKeptHalves).
    std::vector<std::pair<size_t, uint32_t>> leavesAfterSettle;
    // Chosen accounts with handheld changes whose receive could not open them: the rebuild keeps
    // them as pulled even when its own opening succeeds (the file was held for a moment).
    std::set<std::pair<uint32_t, uint32_t>> receiveSkipped;
    // Why the engine could not open an account (VRLSynchroGetLastFailure, when it raised one).
    std::map<std::pair<uint32_t, uint32_t>, int32_t> openFailures;
    // The source's operations and split lines as pulled, before the run wrote desktop ids into them.
    std::vector<DazodoOperation> pulledOperations;
    std::vector<DazodoSousOperation> pulledLines;
    // Why the last desktop change of the run failed (VRLSynchroGetLastFailure, read right after it).
    int32_t changeFailure = 0;
    // The device's working copy (program form): its own files lie beside it.
    std::string dataPath;
    // A file of the sync's own that could not be read or written (the device's settings, its
    // record of the numbers it may hold; the journal keeps its own failure): the run changes the
    // desktop no further, as a stopped process would, and nothing is pushed, so the handheld keeps
    // what it holds and the next sync finishes the run by the journal. Never taken for a group or
    // an account the person took off.
    int32_t stopCause = 0;
    std::string stopFile; // its name
    bool Stopped() const { return stopCause != 0 || journal.Failure() != 0; }
    // Repairs that lost entries, told at the end of their group's pass: by then every account
    // the run repaired has taken back the links it could, and only what is still alone is named.
    struct RepairNotice {
        uint32_t groupe = 0;
        uint32_t compte = 0;
        std::string name; // the account's, for the trace
        VRLDazodoSynchroErrorAbout about;
        std::vector<VRLDazodoSynchroCounterpart> left;
        std::vector<std::string> notWrittenBack; // labels (Windows-1252) of the refused write-backs
    };
    std::vector<RepairNotice> repairNotices;
};

// The running merge, or null outside a run.
SynchroRun* CurrentSynchroRun();
void SetCurrentSynchroRun(SynchroRun* run);
// Fills the run's view of the source's operations and split lines.
void IndexSynchroSource(SynchroRun& run, const CDazodoDataFile& source);

// Opens an account of the group through the engine. At the account's first opening in the run,
// when the engine repaired it (or a stopped run did, or was opening it), what the handheld holds
// of it that no block of its file holds any more (lost with the damaged part, never deleted by a
// person: a deletion keeps its block) is written back into it, and the trace and the device's
// last error say so.
bool OpenSynchroCompte(CDazodoDataFile& source, uint32_t groupe, int32_t groupeHandle, uint32_t compte,
                       VRLDazodoSynchroCompte& record, int& compteHandle);
// Before the merged file is saved: the device's record of what it may hold (the accounts and
// operation numbers of the pulled file, of the merged one and of the journal), and, kept for
// KeepPushedHandheldNumbers, the merged file's alone.
// False when the record could not be written.
bool KeepHandheldNumbers(const SynchroRun& run, const CDazodoDataFile& source, const CDazodoDataFile& target);
// Once the merged file replaced the device's: the record becomes that file's.
void KeepPushedHandheldNumbers(uint16_t platform, std::string_view deviceName);
// What the first opening of an account in a run found of a damage, for the trace and the stored
// error.
struct CompteRepairReport {
    const VRLDazodoSynchroRepair* repair = nullptr; // this opening's repair, or null
    bool earlierRun = false;                        // a stopped run repaired it, or was opening it
    bool desktopRepair = false; // the desktop program's repair found entries gone since the last sync
    std::vector<size_t> operations;                 // source operations written back
    std::vector<size_t> lines;                      // source split lines written back
    std::vector<size_t> refused;                    // source operations the account did not take back
    std::vector<size_t> refusedLines;               // their split lines
    // The repair found entries gone that no stopped run of this sync explains (the header counted
    // more operations than the blocks hold, or a block was cut short).
    bool lost = false;
    // Operations written back that took a transfer's link again: a transfer its destination, or
    // the counterpart of another account's transfer.
    struct Relinked {
        size_t index;      // source operation
        std::string other; // the other account's name
        bool counterpart;  // the operation is the counterpart of the other account's transfer
    };
    std::vector<Relinked> relinked;
    // Counterparts in the group's other accounts whose link no transfer of the account holds.
    std::vector<VRLDazodoSynchroCounterpart> left;
};
// The trace's lines of a repair, and error 12 when an entry was written back or lost.
void ReportCompteRepaired(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte,
                          const CompteRepairReport& report);
// Gives the operations written back their transfer again from the counterpart that holds its
// link in another account of the group, and notes the counterparts left without a transfer.
void MendVirements(const CDazodoDataFile& source, int32_t groupeHandle, int32_t compteHandle,
                   CompteRepairReport& report);

// Whether the account has a handheld change to receive, or a journal intent left pending.
bool HasHandheldChanges(const SynchroRun& run, uint32_t groupe, uint32_t compte);

// Tells the group's repair notices of the run: the trace names each operation still left without
// the other side of its transfer, and error 12 is stored with one record per account repaired
// (more when its list is long: the set-up shows each).
void TellRepairNotices(int32_t groupeHandle, uint32_t groupe);

// Whether the desktop may still be changed for the account in this run: false once one of its
// writes failed, or once the run stopped.
bool CompteStorable(const SynchroRun& run, uint32_t groupe, uint32_t compte);
// The account's write that failed, to be named (error 13): none when only the run's stop keeps
// it from the desktop (the stop is said instead).
bool CompteWriteFailed(const SynchroRun& run, uint32_t groupe, uint32_t compte, int32_t& cause);
// Stops the run (the first stop holds): `cause` a system error or a VRLSynchroGetLastFailure
// value, `type` the extension of the sync's own file beside the working copy (".MOB").
void StopSynchroRun(SynchroRun& run, int32_t cause, std::string_view type);
// After a read of the device's settings: when the engine says it failed (the file, not a group
// or account the settings do not hold), the run stops. Answers whether it was read.
bool DeviceSettingsRead(SynchroRun& run);
// A desktop change for the account answered a failure: when the engine says it was a write that
// failed (not a refusal, such as a change to an operation the desktop deleted), the account takes
// no further change in the run. Answers whether it was such a failure.
bool NoteChangeFailure(SynchroRun& run, uint32_t groupe, uint32_t compte);
// The account's records of the source as the run left them, into the target: what the desktop
// stored with its number and without marks, the rest as pulled, marks kept.
void KeepCompteAsPulled(const CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupe,
                        uint32_t compte);
// An account where a desktop write failed: the trace names each entry the desktop did not store
// and why, and error 13 is stored with them (the set-up names them).
void ReportNotStored(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte, int32_t cause);
// The handheld's change of the operation of source index `index` was not made: the account no
// longer holds it. Traced and stored (error 15) with the entry's name, for the set-up to say;
// traced only when the handheld deleted desktop operations of the group in this sync
// (`ownDeletions`), whose transfer's other half it may have been.
// The transfers' changes and deletions the run posted to accounts outside the group since the
// last call, traced: Virelle carries them out at that account's next opening.
void TellPostedChanges();
void ReportChangeNotMade(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte, size_t index,
                         bool ownDeletions);

// The device's error store: the running merge's device; `about` names what the error is about.
void ReportSynchroError(int32_t code, const VRLDazodoSynchroErrorAbout* about = nullptr);

// An account no longer chosen for the device that still had handheld changes: the trace says
// whether they reached its file, else names each one, which then waits on the handheld (its
// journal entries kept) and is stored as the device's last error.
void ReportCompteLeft(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte, bool carried);
