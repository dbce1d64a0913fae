#pragma once
// Where the rule of a transfer's pair is kept: one counterpart per transfer link, and no operation
// carrying a link its transfer does not hold. A counterpart is found by its link
// (`VRLCompte::FindOperationByLink`), made or brought back by `VRLCompte::PropagateVirement` (through
// `RestoreCounterpart` first) and by a posted creation or modification carried out at opening, and
// taken away only through `DeleteCounterpart`. While an account is open (as long as its register's
// undo lives), every change of a transfer that reaches it (made, refused, or finding no
// counterpart) stamps the transfer's link, the stamps growing, so that an undo there knows whether
// the transfer changed since; a change of a counterpart that is itself a transfer (a chain) stamps
// its own link in its open destination. A counterpart taken away is kept with its split lines,
// by its account's file, while the program runs, so that the transfer's undo or redo brings back
// the one that was there, its account closed and opened since or not.
#include <cstdint>
#include <functional>

class VRLCompte;
struct CPFileSpec;
struct OperationRecord;

// The same operation as a person sees it: every field alike but the times the store writes
// (created, modified), amounts compared by value (0 and -0 alike).
bool SameOperationContent(const OperationRecord& a, const OperationRecord& b);

uint64_t GetVirementStamp(const VRLCompte& compte);
bool IsVirementLinkReachedSince(const VRLCompte& compte, int32_t link, uint64_t stamp);
void NoteVirementLinkReached(const VRLCompte& compte, int32_t link);
// Deletes the counterpart at `position` for its transfer, kept with its split lines. The middle of a
// chain (a counterpart that is a transfer on) takes its own counterpart along
// (`VRLCompte::PropagateVirementDelete`, asked when `ask`), and its return brings that back.
void DeleteCounterpart(VRLCompte& compte, int32_t position, const OperationRecord& counterpart, bool ask);
// The counterpart of `link` a change took away, added again (its own number unless another
// operation holds it now, its state, bank date and split lines) and read back into
// `counterpart`; false when none is kept. `upToDate` first gives the kept record what the change
// bringing it back holds, so that a chain whose deletion went further brings its own counterpart
// back as of that change, never as it was when it went.
bool RestoreCounterpart(VRLCompte& compte, int32_t link,
                        const std::function<void(OperationRecord&)>& upToDate, OperationRecord& counterpart,
                        int32_t& position);
// The counterpart a change of `transfer` (an operation of `source`) took away in the account the
// transfer names, kept for its return; false when none is kept. A change posted there carries its
// ticking, so that it comes back ticked after a new start too.
bool FindKeptCounterpartOf(VRLCompte& source, const OperationRecord& transfer, OperationRecord& counterpart);
// The transfer at `position` of `source` taken along by its counterpart's deletion, kept with its
// split lines while the program runs, so that the counterpart's undo brings the pair back whole.
// The middle of a chain (a transfer that is itself a counterpart) takes the transfer it is the
// counterpart of along too (`VRLCompte::PropagateCounterpartChange`, asked when `ask`).
void DeleteTransferOfCounterpart(VRLCompte& source, int32_t position, const OperationRecord& transfer, bool ask);
// The transfer of `link` naming `destination` that its counterpart's deletion took along, added
// again to its open account as it was (a chain's middle with the transfer it took along); false
// when none is kept there.
bool RestoreTransferOfCounterpart(VRLCompte& destination, int32_t link);
// A transfer of `link` in the account of `file` is kept to come back with its counterpart.
bool KeepsTransferTakenAlong(const CPFileSpec& file, int32_t link);
// The open account, other than `destination`, holding a transfer of `link` that names
// `destination`; none when no open account holds one.
VRLCompte* FindOpenTransferOf(VRLCompte& destination, int32_t link);
// `VRLCompte::PropagateVirementChange` of a change whose split lines differ from those before it
// (a line added, deleted, relabelled, given another category, or an undo of one): it reaches the
// counterpart even when the operation's own record is as it was, so that its lines follow.
bool PropagateVirementLinesChange(VRLCompte& compte, const OperationRecord* before, OperationRecord* after,
                                  bool negate, bool ask);
// A counterpart changed in its own account (`before` -> `after`) while a change of its transfer
// waits there (postponed): the waiting change holds the pair as of this change, its label, day or
// amount replaced by those the person gave, so that carried out later it never brings back what
// this change replaced.
void MeetWaitingChangeOfTransfer(VRLCompte& compte, const OperationRecord& before,
                                 const OperationRecord& after);
void ForgetCounterpartMemory(const VRLCompte& compte);
// What the program's run kept for the undo of transfers goes with the run: a new start (a test's
// restart) begins without it.
void ForgetKeptCounterparts();
