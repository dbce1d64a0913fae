// The transfers of an account whose file lost a part: an operation the sync wrote back from the
// handheld comes back as a plain operation (the handheld knows nothing of the desktop's links),
// so it takes its destination and link again from the operation of another account of the group
// that still holds the link; what cannot be joined again is answered, so that a person can mend it.

#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/OperationRecord.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/CompteAreaRepair.h"
#include "platform/win/VRLWinCompte.h"
#include "sync/engine/SynchroRecordForms.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoContainer.h"
#include "sync/engine/VRLDazodoEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <set>
#include <utility>
#include <vector>

namespace {

// Another account of the group, open for the length of the call.
struct OtherCompte {
    int16_t id = 0;
    Str255 name;
    CPFileSpec file;
    VRLCompte* compte = nullptr;
    bool openedHere = false;
    bool outside = false;       // taken out of the group since the device's settings named it
    std::exception_ptr failure; // why it could not be opened
};

// Kept in a deque: an account opened in the middle of a call leaves the others where they are.
using Others = std::deque<OtherCompte>;

// One operation of another account that a link joins to the account.
struct Joined {
    size_t other = 0; // index in the other accounts
    OperationRecord operation;
    int32_t link = 0;
};

template <typename Visit> void ForEachOperation(VRLCompte& compte, Visit visit)
{
    OperationRecord operation;
    int32_t position = 0;
    for (bool more = compte.GetFirstOperation(operation, position); more;
         more = compte.GetNextOperation(operation, position))
        visit(operation, position);
}

// Every live operation the account's file stores, the part before a history date included: a
// link held there is held.
template <typename Visit> void ForEachStoredOperation(VRLCompte& compte, Visit visit)
{
    auto* stored = dynamic_cast<VRLWinCompte*>(&compte);
    if (stored == nullptr) {
        ForEachOperation(compte, [&](const OperationRecord& operation, int32_t) { visit(operation); });
        return;
    }
    stored->VisitStoredBlocks([&](const uint8_t* block) {
        OperationRecord operation;
        std::memcpy(&operation, block, sizeof operation);
        if (operation.header.kind == kBlockKindOperation && operation.header.flag == kBlockLive &&
            operation.header.number != 0)
            visit(operation);
    });
}

// Whether the destination `targetId` of `compte` is the file `file`.
bool TargetIs(VRLCompte& compte, int16_t targetId, VRLCompte& file)
{
    CPFileSpec located;
    return compte.LocateDestination(targetId, located, false) && file.IsFile(located);
}

// The destination of `compte` that names `other`, made when it has none.
int16_t TargetOf(VRLCompte& compte, OtherCompte& other)
{
    VRLCompteTargetsSet& targets = compte.GetTargetsSet();
    for (int16_t n = 1; n <= targets.Count(); ++n) {
        const int16_t id = targets.IdAt(n, true);
        if (TargetIs(compte, id, *other.compte))
            return id;
    }
    int16_t destination = 0;
    CompteTarget record{};
    return compte.AddTarget(other.file, other.name, destination, record) ? destination : 0;
}

// The group's account at `position`, open for the length of a call: the open document, else
// opened here.
bool OpenOther(VRLUserPreferences& groupe, int16_t position, OtherCompte& other)
{
    if (!groupe.GetCompteRef(position, other.file, false) || !groupe.GetNthCompteId(position, other.id))
        return false;
    VRLCompte* open = nullptr;
    other.openedHere = !groupe.FindOpenCompteDocument(position, open, false);
    SetLastCompteOpenFailure(kSynchroReasonNone);
    try {
        other.compte = other.openedHere ? groupe.OpenCompte(position) : open;
    } catch (...) {
        NoteEngineFailure();
        other.failure = std::current_exception();
        other.compte = nullptr;
    }
    // A file that took no write at its opening (a system error, not a file gone or refused).
    if (other.compte == nullptr && !other.failure && LastCompteOpenFailure() > 0)
        other.failure = std::make_exception_ptr(CPException(LastCompteOpenFailure()));
    if (other.compte == nullptr)
        return false;
    other.compte->GetFileName(other.name);
    return true;
}

// The same entry seen from both ends of a transfer: same day, same label, opposite amounts (in
// their accounts' currencies, so only the signs are compared across currencies).
bool SameEntry(VRLCompte& compte, const OperationRecord& operation, VRLCompte& other,
               const OperationRecord& joined, bool sameLabel = true)
{
    if (operation.date != joined.date ||
        (sameLabel && std::memcmp(operation.label, joined.label, operation.label[0] + 1u) != 0))
        return false;
    if (compte.GetDeviseCode() == other.GetDeviseCode())
        return std::fabs(operation.amount + joined.amount) < 0.005;
    return (operation.amount < 0) != (joined.amount < 0);
}

// Two entries of one day whose labels differ are one transfer's ends only when their amounts are
// opposite: in two currencies, at the group's rates (within what rounding each conversion to
// cents leaves, and half a percent).
bool SameRenamedEntry(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& operation,
                      VRLCompte& other, const OperationRecord& joined)
{
    if (!SameEntry(compte, operation, other, joined, false))
        return false;
    if (compte.GetDeviseCode() == other.GetDeviseCode())
        return true;
    const double mine = groupe.ConvertToReference(int32_t(compte.GetDeviseCode()), operation.amount);
    const double theirs = groupe.ConvertToReference(int32_t(other.GetDeviseCode()), joined.amount);
    return std::fabs(mine + theirs) <= 0.02 + 0.005 * std::max(std::fabs(mine), std::fabs(theirs));
}

// The operations the run wrote back that took no link: the other end of their transfer may be
// written back later in the run, in another account of the group.
struct PlainWrittenBack {
    CPFileSpec file;
    int32_t number = 0;
};

std::vector<PlainWrittenBack>& PlainWrittenBackOfRun()
{
    static std::vector<PlainWrittenBack> kept;
    return kept;
}

// The transfers' changes and deletions the run posted to an account outside the group.
std::vector<VRLDazodoSynchroCounterpart>& PostedOfRun()
{
    static std::vector<VRLDazodoSynchroCounterpart> kept;
    return kept;
}

void NotePosted(const CPFileSpec& located, const OperationRecord& transfer, int32_t kind);

// A transfer whose destination is none of the group's accounts: the desktop's rule posts its
// change or deletion to that file; the run keeps it to tell (once per transfer and kind).
void NotePostedIfOutside(VRLCompte& compte, const OperationRecord& transfer, const Others& others,
                         int32_t kind)
{
    CPFileSpec located;
    if (transfer.targetId == 0 || transfer.transferLink == 0 ||
        !compte.LocateDestination(transfer.targetId, located, false) ||
        std::any_of(others.begin(), others.end(), [&](const OtherCompte& other) {
            return !other.outside && other.compte->IsFile(located);
        }))
        return;
    NotePosted(located, transfer, kind);
}

// A change or deletion of the pair of `transfer` posted to the account of file `located`, once per
// transfer and kind.
void NotePosted(const CPFileSpec& located, const OperationRecord& transfer, int32_t kind)
{
    VRLDazodoSynchroCounterpart posted;
    posted.kind = kind;
    CopySynchroText(posted.compteName, located.name, 31);
    CopySynchroText(posted.label, transfer.label, 99);
    posted.date = transfer.date.Stored();
    posted.number = uint32_t(transfer.header.number);
    posted.amount = transfer.amount;
    auto& kept = PostedOfRun();
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const VRLDazodoSynchroCounterpart& each) {
        return each.kind == kind && each.number == posted.number &&
               std::memcmp(each.compteName, posted.compteName, sizeof posted.compteName) == 0;
    });
    if (same != kept.end())
        *same = posted;
    else
        kept.push_back(posted);
}

} // namespace

void NotePostedCarriedOut(VRLCompte& compte, const OperationRecord& counterpart)
{
    VRLDazodoSynchroCounterpart done;
    done.kind = kSynchroPostedCarriedOut;
    Str255 name;
    compte.GetName(name);
    CopySynchroText(done.compteName, name.GetPtr(), 31);
    CopySynchroText(done.label, counterpart.label, 99);
    done.date = counterpart.date.Stored();
    done.number = uint32_t(counterpart.header.number);
    done.amount = counterpart.amount;
    PostedOfRun().push_back(done);
}

namespace {

// The repair an account's opening made while the mend had it open.
struct KeptRepair {
    CPFileSpec file;
    CompteRepairFound found;
};

std::vector<KeptRepair>& RepairsOfRun()
{
    static std::vector<KeptRepair> kept;
    return kept;
}

// Closes the accounts a call opened; the repair an opening made is told at the account's own
// opening in the run.
void CloseOpenedHere(Others& others)
{
    for (OtherCompte& other : others) {
        if (!other.openedHere || other.compte == nullptr)
            continue;
        CPFileSpec file;
        other.compte->GetFileSpec(file);
        if (const auto* stored = dynamic_cast<const VRLWinCompte*>(other.compte);
            stored != nullptr && stored->Repaired())
            RepairsOfRun().push_back({file, stored->RepairFound()});
        EngineHandles().RemoveObject(other.compte);
        delete other.compte;
        other.compte = nullptr;
        if (VRLDazodoContainer* container = EngineContainer())
            container->CompteClosed(file);
    }
}

// A new link for a transfer of `transfer` whose counterpart is in `counterpart`: drawn by the
// transfer's account, which checks it against the links it holds, and used by no counterpart of
// the other account either (two transfers into one account never share a link there).
int32_t LinkFreeIn(VRLCompte& transfer, VRLCompte& counterpart)
{
    OperationRecord found;
    int32_t position = 0;
    int32_t link = transfer.NewVirementLink();
    for (int tries = 0; tries < 1000 && counterpart.FindOperationByLink(link, found, position); ++tries)
        link = transfer.NewVirementLink();
    return link;
}

// An operation written back that took no link, and the same entry written back earlier in the
// run into another account of the group, still plain: they become a transfer (the side the money
// leaves) and its counterpart under a new link. The other account's side is written here, first,
// so that a run stopped in between leaves a counterpart or transfer alone, named by the next run.
// `joined` gets this side's link fields and `other` the other account's index.
bool JoinWrittenBack(VRLCompte& compte, const OperationRecord& operation, Others& others,
                     OperationRecord& joined, size_t& other)
{
    auto& kept = PlainWrittenBackOfRun();
    for (auto each = kept.begin(); each != kept.end(); ++each) {
        const auto found = std::find_if(others.begin(), others.end(),
                                        [&](const OtherCompte& o) { return o.compte->IsFile(each->file); });
        if (found == others.end())
            continue;
        OperationRecord theirs;
        int32_t at = 0;
        if (!found->compte->FindOperation(each->number, theirs, at) || theirs.targetId != 0 ||
            theirs.counterpartNumber != 0 || !SameEntry(compte, operation, *found->compte, theirs))
            continue;
        OtherCompte self;
        compte.GetFileSpec(self.file);
        compte.GetFileName(self.name);
        self.compte = &compte;
        const bool transferHere = operation.amount < 0;
        const int32_t link =
            transferHere ? LinkFreeIn(compte, *found->compte) : LinkFreeIn(*found->compte, compte);
        if (transferHere) {
            joined.targetId = TargetOf(compte, *found);
            if (joined.targetId == 0)
                return false;
            joined.transferLink = link;
            theirs.counterpartNumber = link;
        } else {
            theirs.targetId = TargetOf(*found->compte, self);
            if (theirs.targetId == 0)
                return false;
            theirs.transferLink = link;
            joined.counterpartNumber = link;
        }
        NoteCompteChanged(*found->compte);
        found->compte->ModifyOperation(at, theirs);
        other = size_t(found - others.begin());
        kept.erase(each);
        return true;
    }
    return false;
}

void Fill(const OtherCompte& other, const OperationRecord& operation, int32_t kind,
          VRLDazodoSynchroCounterpart& out)
{
    out.kind = kind;
    out.compteId = other.id;
    CopySynchroText(out.compteName, other.name.GetPtr(), 31);
    CopySynchroText(out.label, operation.label, 99);
    out.date = operation.date.Stored();
    out.number = uint32_t(operation.header.number);
    out.amount = operation.amount;
}

// The group's accounts other than `compte` that can be opened, open for the length of a call;
// `failure` gets why the first that could not be opened failed.
Others OpenOthers(VRLUserPreferences& groupe, VRLCompte& compte, std::exception_ptr* failure = nullptr)
{
    Others others;
    const int16_t n = groupe.GetCompteCount();
    for (int16_t position = 1; position <= n; ++position) {
        OtherCompte other;
        CPFileSpec file;
        if (!groupe.GetCompteRef(position, file, false) || compte.IsFile(file))
            continue;
        if (OpenOther(groupe, position, other))
            others.push_back(other);
        else if (failure != nullptr && other.failure && !*failure)
            *failure = other.failure;
    }
    return others;
}

bool IsTransfer(const OperationRecord& operation)
{
    return operation.targetId != 0 && operation.transferLink != 0;
}

bool IsCounterpart(const OperationRecord& operation)
{
    return operation.targetId == 0 && operation.counterpartNumber != 0;
}

// The transfer of a counterpart of `compte`, in the open `others`.
struct FoundTransfer {
    OtherCompte* other = nullptr;
    OperationRecord operation;
    int32_t position = 0;
};

// The transfer of `link` into `compte` that `other` holds; `history`: in the part before its
// history date (one look in that part's transfers), taken into the working area for the change
// the pair's rule makes to it.
bool TransferIn(OtherCompte& other, VRLCompte& compte, int32_t link, bool history, FoundTransfer& found)
{
    if (history)
        return other.compte->FindHistoryTransfer(link, found.operation) && IsTransfer(found.operation) &&
               TargetIs(*other.compte, found.operation.targetId, compte) &&
               TakeOperationToChange(*other.compte, found.operation.header.number, found.operation,
                                     found.position);
    // An account may hold another transfer of the same link (into another account), so each one
    // holding it is asked whether it names this account.
    for (bool more = other.compte->FindOperationByTransferLink(link, found.operation, found.position); more;
         more = other.compte->FindOperationByTransferLink(link, found.operation, found.position, true))
        if (IsTransfer(found.operation) && TargetIs(*other.compte, found.operation.targetId, compte))
            // What the counterpart's own change posted there is met as a change of the transfer.
            return TakeOperationToChange(*other.compte, found.operation.header.number, found.operation,
                                         found.position);
    return false;
}

// An account taken out of the group since the device's settings named it, opened for the call
// (the open document when there is one); false when its file is gone. An account whose file is
// there and refuses the opening fails the call: a pair is never written on one side for want of
// the other.
bool OpenLeft(const CPFileSpec& file, OtherCompte& other)
{
    VRLDazodoContainer* container = EngineContainer();
    if (container == nullptr)
        return false;
    other.file = file;
    other.outside = true;
    VRLCompte* document = nullptr;
    if (container->FindDocument(file, document)) {
        other.compte = document;
    } else {
        SetLastCompteOpenFailure(kSynchroReasonNone);
        if (container->OpenCompte(file, document, 0) && document != nullptr) {
            other.compte = document;
            other.openedHere = true;
        } else if (LastCompteOpenFailure() > 0) {
            throw CPException(LastCompteOpenFailure());
        }
    }
    if (other.compte == nullptr)
        return false;
    other.compte->GetFileName(other.name);
    return true;
}

// The account of `file`, taken out of the group, opened as `OpenLeft` opens it, unless it is
// `compte` or one of `others`.
bool OpenLeftBesides(const CPFileSpec& file, VRLCompte& compte, const Others& others, OtherCompte& left)
{
    return !compte.IsFile(file) && std::none_of(others.begin(), others.end(), [&](const OtherCompte& o) {
        return o.compte->IsFile(file);
    }) && OpenLeft(file, left);
}

FoundTransfer TransferOf(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& counterpart,
                         Others& others)
{
    // One look in each account's index of links, then in the parts before their history dates.
    const int32_t link = counterpart.counterpartNumber;
    for (const bool history : {false, true})
        for (OtherCompte& other : others) {
            FoundTransfer found;
            if (TransferIn(other, compte, link, history, found)) {
                found.other = &other;
                return found;
            }
        }
    // None of the group's: a transfer kept in an account taken out of the group since (the
    // device's settings still name its file) follows its counterpart there, so that the pair is
    // whole when that account comes back, as a transfer whose counterpart is out of the group
    // reaches it there.
    for (const CPFileSpec& file : LeftCompteFiles(groupe)) {
        OtherCompte left;
        if (!OpenLeftBesides(file, compte, others, left))
            continue;
        others.push_back(left);
        OtherCompte& other = others.back();
        for (const bool history : {false, true}) {
            FoundTransfer found;
            if (TransferIn(other, compte, link, history, found)) {
                found.other = &other;
                return found;
            }
        }
    }
    return {};
}

// Kept for the trace: the transfer of an account taken out of the group that followed its
// counterpart's change (or went with it) in that account's file. That account was opened after
// the run noted the group's accounts it changes: it is noted here, so that its file keeps what
// the trace says when the run's files are settled (a file the run did not change comes back as
// it was).
void NoteOutsideFollowed(const OtherCompte& other, const OperationRecord& transfer, int32_t kind)
{
    if (!other.outside)
        return;
    NoteCompteChanged(*other.compte);
    VRLDazodoSynchroCounterpart done;
    Fill(other, transfer, kind, done);
    auto& kept = PostedOfRun();
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const VRLDazodoSynchroCounterpart& each) {
        return each.kind == kind && each.number == done.number &&
               std::memcmp(each.compteName, done.compteName, sizeof done.compteName) == 0;
    });
    if (same != kept.end())
        *same = done;
    else
        kept.push_back(done);
}

// Whether an operation of `compte` other than number `self` holds `link` as its counterpart link.
bool CounterpartBesides(VRLCompte& compte, int32_t link, int32_t self)
{
    OperationRecord found;
    int32_t at = 0;
    for (bool more = compte.FindOperationByLink(link, found, at); more;
         more = compte.FindLoadedOperationByLink(link, found, at, true))
        if (found.header.number != self)
            return true;
    return false;
}

} // namespace

bool IsPairHalf(const OperationRecord& operation)
{
    return IsTransfer(operation) || IsCounterpart(operation);
}

namespace {

// The group's account each destination of one open account names (0: none of the group's), made
// anew at each walk's first operation, from the account as the walk finds it (a receive before
// may have given it destinations): one look per destination and walk, not per transfer.
struct WalkedTargets {
    int compteHandle = 0;
    std::vector<std::pair<int16_t, int16_t>> accounts; // destination id, account id
};

WalkedTargets& WalkedTargetsOfRun()
{
    static WalkedTargets targets;
    return targets;
}

int16_t GroupeCompteOfTarget(VRLUserPreferences& groupe, VRLCompte& compte, int compteHandle, int16_t targetId)
{
    WalkedTargets& walked = WalkedTargetsOfRun();
    if (walked.compteHandle != compteHandle) {
        walked.compteHandle = compteHandle;
        walked.accounts.clear();
        std::vector<std::pair<CPFileSpec, int16_t>> files;
        const int16_t n = groupe.GetCompteCount();
        for (int16_t position = 1; position <= n; ++position) {
            CPFileSpec file;
            int16_t id = 0;
            if (groupe.GetCompteRef(position, file, false) && groupe.GetNthCompteId(position, id) &&
                !compte.IsFile(file))
                files.emplace_back(file, id);
        }
        VRLCompteTargetsSet& targets = compte.GetTargetsSet();
        for (int16_t k = 1; k <= targets.Count(); ++k) {
            const int16_t id = targets.IdAt(k, true);
            CPFileSpec located;
            int16_t reached = 0;
            if (compte.LocateDestination(id, located, false))
                for (const auto& [file, account] : files)
                    if (IsSameFile(file, located))
                        reached = account;
            walked.accounts.emplace_back(id, reached);
        }
    }
    for (const auto& [id, account] : walked.accounts)
        if (id == targetId)
            return account;
    return 0;
}

} // namespace

void WalkedPairOf(VRLUserPreferences& groupe, VRLCompte& compte, int compteHandle, bool walkStarts,
                  const OperationRecord& operation, VRLDazodoSynchroOperation& record)
{
    record.transferFlag = kSynchroPlain;
    record.transferCompte = 0;
    record.transferOperation = 0;
    if (walkStarts)
        WalkedTargetsOfRun().compteHandle = 0; // no handle is 0: the table is made again
    if (IsTransfer(operation)) {
        record.transferFlag = kSynchroTransfer;
        record.transferOperation = uint32_t(operation.transferLink);
        record.transferCompte = GroupeCompteOfTarget(groupe, compte, compteHandle, operation.targetId);
    } else if (IsCounterpart(operation)) {
        record.transferFlag = kSynchroCounterpart;
        record.transferOperation = uint32_t(operation.counterpartNumber);
    }
}

void ForgetRunMends()
{
    WalkedTargetsOfRun() = WalkedTargets{};
    PlainWrittenBackOfRun().clear();
    RepairsOfRun().clear();
    PostedOfRun().clear();
}

bool TakeRepairOfRun(VRLCompte& compte, CompteRepairFound& found)
{
    auto& kept = RepairsOfRun();
    const auto at = std::find_if(kept.begin(), kept.end(),
                                 [&](const KeptRepair& each) { return compte.IsFile(each.file); });
    if (at == kept.end())
        return false;
    found = at->found;
    kept.erase(at);
    return true;
}

namespace {

// `work` over the group's other accounts, open for its length. An account that could not be
// opened (its file takes no write, say) fails the call before the work: a pair is never written
// on one side for want of the other; the run's next try writes both.
template <typename Work> void WithOthersOpen(VRLUserPreferences& groupe, VRLCompte& compte, Work work)
{
    std::exception_ptr failure;
    Others others = OpenOthers(groupe, compte, &failure);
    if (failure) {
        CloseOpenedHere(others);
        std::rethrow_exception(failure);
    }
    try {
        work(others);
    } catch (...) {
        CloseOpenedHere(others);
        throw;
    }
    CloseOpenedHere(others);
}

void NoteChanged(Others& others)
{
    for (OtherCompte& other : others)
        NoteCompteChanged(*other.compte);
}

// The other side of a pair, or the operation that takes a side, stored by the run.
void StoreOther(VRLCompte& compte, int32_t position, OperationRecord record)
{
    NoteCompteChanged(compte);
    compte.ModifyOperation(position, record);
    MarkSynchroChange(compte, kSyncMarkOperationModified);
}

// The link under which the place a moved counterpart took (`taken`, in `to`) joins its transfer
// (in `transfer`): the pair's own, unless another counterpart of `to` holds it (its transfer's
// changes would find that one), then a new one free in both accounts.
int32_t CounterpartLinkIn(VRLCompte& to, const OperationRecord& taken, int32_t link, VRLCompte& transfer)
{
    return CounterpartBesides(to, link, taken.header.number) ? LinkFreeIn(transfer, to) : link;
}

// A counterpart, or a chain's middle (a counterpart made a transfer on).
bool HoldsCounterpartSide(const OperationRecord& operation)
{
    return operation.counterpartNumber != 0;
}

// The counterpart of link `link` in `holder`, its transfer gone alone: it stays as a plain
// operation. A change of the transfer posted there and not yet carried out is the pair's latest:
// made first, so that no event of the link waits for a pair that ends (carried out later, it
// would make the counterpart again beside the plain one).
bool KeepCounterpartPlain(VRLCompte& holder, int32_t link, OperationRecord& counterpart)
{
    if (holder.CarryOutPostedVirements(link, false, false))
        NoteCompteChanged(holder);
    int32_t at = 0;
    if (!holder.FindOperationByLink(link, counterpart, at))
        return false;
    counterpart.counterpartNumber = 0;
    StoreOther(holder, at, counterpart);
    return true;
}

// The transfer side of a moved operation (see `PassSide`). Its counterpart link, when it is a
// chain's middle, is the counterpart side's.
// The counterpart of `transfer` in the account of file `located`, taken out of the group since,
// when the transfer goes alone: it stays there as a plain operation, written into that account's
// file as inside the group.
void KeepOutsideCounterpartPlain(const CPFileSpec& located, const OperationRecord& transfer, Others& others)
{
    auto left = std::find_if(others.begin(), others.end(), [&](const OtherCompte& other) {
        return other.compte != nullptr && other.compte->IsFile(located);
    });
    if (left == others.end()) {
        OtherCompte opened;
        if (!OpenLeft(located, opened))
            return;
        others.push_back(opened);
        left = std::prev(others.end());
    }
    if (!left->outside)
        return;
    OperationRecord counterpart;
    if (KeepCounterpartPlain(*left->compte, transfer.transferLink, counterpart))
        NoteOutsideFollowed(*left, counterpart, kSynchroCounterpartOutsideKeptPlain);
}

void PassTransferSide(VRLCompte& compte, const OperationRecord& operation, Others& others, OtherCompte* to,
                      OperationRecord* taken, int32_t takenAt)
{
    const int32_t keptCounterpart =
        HoldsCounterpartSide(operation) && taken != nullptr ? taken->counterpartNumber : 0;
    const auto destination = std::find_if(others.begin(), others.end(), [&](const OtherCompte& other) {
        return TargetIs(compte, operation.targetId, *other.compte);
    });
    if (destination == others.end()) {
        // Its counterpart lives in an account outside the group (taken out of it): the new
        // place becomes the transfer to that file under the same link, as the change and the
        // deletion reach it there, and the run tells it.
        CPFileSpec located;
        if (!compte.LocateDestination(operation.targetId, located, false))
            return;
        if (taken == nullptr || to == nullptr) {
            KeepOutsideCounterpartPlain(located, operation, others);
            return;
        }
        Str255 name;
        compte.GetTargetsSet().GetName(operation.targetId, name);
        int16_t target = 0;
        VRLCompteTargetsSet& targets = to->compte->GetTargetsSet();
        for (int16_t n = 1; n <= targets.Count() && target == 0; ++n) {
            const int16_t id = targets.IdAt(n, true);
            CPFileSpec named;
            if (to->compte->LocateDestination(id, named, false) && IsSameFile(named, located))
                target = id;
        }
        CompteTarget record{};
        if (target == 0 && !to->compte->AddTarget(located, name, target, record))
            return;
        taken->targetId = target;
        taken->transferLink = operation.transferLink;
        taken->counterpartNumber = keptCounterpart;
        StoreOther(*to->compte, takenAt, *taken);
        NotePostedIfOutside(*to->compte, *taken, others, kSynchroMovePassedOutside);
        return;
    }
    const int16_t target =
        taken != nullptr && to != &*destination ? TargetOf(*to->compte, *destination) : int16_t(0);
    // Another transfer of `to` may hold the same link (into another account): its
    // destination tells them apart (`TransferOf`), so the pair keeps its link.
    if (target != 0) {
        taken->targetId = target;
        taken->transferLink = operation.transferLink;
        taken->counterpartNumber = keptCounterpart;
        StoreOther(*to->compte, takenAt, *taken);
        return;
    }
    OperationRecord counterpart;
    KeepCounterpartPlain(*destination->compte, operation.transferLink, counterpart);
}

// The counterpart side of a moved operation (see `PassSide`): its transfer, found on the desktop
// by the link, follows the new place or ends as a plain operation.
void PassCounterpartSide(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& operation,
                         Others& others, OtherCompte* to, OperationRecord* taken, int32_t takenAt)
{
    FoundTransfer transfer = TransferOf(groupe, compte, operation, others);
    if (transfer.other == nullptr)
        return;
    const int16_t target =
        taken != nullptr && to != transfer.other ? TargetOf(*transfer.other->compte, *to) : int16_t(0);
    if (target != 0) {
        // The new place first, then the transfer: a run stopped in between leaves the origin and
        // the transfer under the old link, which the move made again finds.
        const int32_t link =
            CounterpartLinkIn(*to->compte, *taken, operation.counterpartNumber, *transfer.other->compte);
        if (!IsTransfer(operation)) {
            taken->targetId = 0;
            taken->transferLink = 0;
        }
        taken->counterpartNumber = link;
        StoreOther(*to->compte, takenAt, *taken);
        transfer.operation.targetId = target;
        transfer.operation.transferLink = link;
    } else {
        transfer.operation.targetId = 0;
        transfer.operation.transferLink = 0;
    }
    StoreOther(*transfer.other->compte, transfer.position, transfer.operation);
    NoteOutsideFollowed(*transfer.other, transfer.operation,
                        target != 0 ? kSynchroTransferOutsideFollowed : kSynchroTransferOutsideKeptPlain);
}

// The side a moved operation held in its pair passes to the one that took its place (`taken`,
// in `to`), the other side naming its new account; with none, or both sides in one account, the
// pair ends and the other side stays as a plain operation. A chain's middle holds two pairs (the
// handheld links it to one half only): both sides pass, the counterpart's first, its link kept
// by the transfer side's write of the new place.
void PassSide(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& operation, Others& others,
              OtherCompte* to, OperationRecord* taken, int32_t takenAt)
{
    if (HoldsCounterpartSide(operation))
        PassCounterpartSide(groupe, compte, operation, others, to, taken, takenAt);
    if (IsTransfer(operation))
        PassTransferSide(compte, operation, others, to, taken, takenAt);
}

} // namespace

void TakeFromOtherSide(VRLUserPreferences& groupe, VRLCompte& compte, OperationRecord& half, uint16_t take)
{
    if (take == 0 || !IsPairHalf(half))
        return;
    WithOthersOpen(groupe, compte, [&](Others& others) {
        OperationRecord other;
        VRLCompte* holder = nullptr;
        if (IsTransfer(half)) {
            const auto destination = std::find_if(others.begin(), others.end(), [&](const OtherCompte& each) {
                return TargetIs(compte, half.targetId, *each.compte);
            });
            int32_t at = 0;
            if (destination != others.end() &&
                destination->compte->FindOperationByLink(half.transferLink, other, at)) {
                // A change of this transfer posted there and not yet carried out is the pair's
                // latest: made first, then read.
                if (destination->compte->CarryOutPostedVirements(half.transferLink, false, false)) {
                    NoteCompteChanged(*destination->compte);
                    destination->compte->FindOperationByLink(half.transferLink, other, at);
                    NotePostedCarriedOut(*destination->compte, other);
                }
                holder = destination->compte;
            }
        } else if (FoundTransfer transfer = TransferOf(groupe, compte, half, others);
                   transfer.other != nullptr) {
            other = transfer.operation;
            holder = transfer.other->compte;
        }
        if (holder == nullptr)
            return;
        if (take & kSynchroFieldLabel)
            std::memcpy(half.label, other.label, size_t(other.label[0]) + 1);
        if (take & kSynchroFieldDate)
            half.date = other.date;
        if ((take & kSynchroFieldAmount) && holder->GetDeviseCode() == compte.GetDeviseCode()) {
            half.amount = 0.0 - other.amount;
            half.entryCurrency = 0;
            half.entryAmount = 0.0;
        }
    });
}

namespace {

// The transfer a counterpart (or a chain's middle) is the counterpart of, wherever the group's
// files keep it: opened, taken out of its history part, and what waits there for the pair made
// first (`TransferOf`), so that the desktop's rule finds it open as it now is.
FoundTransfer TransferOfHalf(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& half,
                             Others& others)
{
    if (half.counterpartNumber == 0)
        return {};
    return TransferOf(groupe, compte, half, others);
}

// The counterpart `half` as its transfer holds the pair: the transfer's label and day, and its
// amount the other way when the two accounts share a currency (a rate's rounding never moves it).
OperationRecord PairedAs(VRLCompte& compte, const OperationRecord& half, VRLCompte& other,
                         const OperationRecord& transfer)
{
    OperationRecord paired = half;
    std::memcpy(paired.label, transfer.label, size_t(transfer.label[0]) + 1);
    paired.date = transfer.date;
    if (compte.GetDeviseCode() == other.GetDeviseCode())
        paired.amount = 0.0 - transfer.amount;
    return paired;
}

// The handheld's change (`before` -> `after`) made over what the account holds now (`now`): what
// an event carried out first put into it since stays where the handheld changed nothing.
OperationRecord OverWhatChanged(const OperationRecord& now, const OperationRecord& before,
                                const OperationRecord& after)
{
    OperationRecord merged = now;
    const auto take = [&](auto member) {
        if (std::memcmp(&(before.*member), &(after.*member), sizeof(before.*member)) != 0)
            std::memcpy(&(merged.*member), &(after.*member), sizeof(merged.*member));
    };
    if (std::memcmp(before.label, after.label, size_t(before.label[0]) + 1) != 0)
        std::memcpy(merged.label, after.label, sizeof merged.label);
    take(&OperationRecord::date);
    if (before.amount != after.amount || before.entryCurrency != after.entryCurrency ||
        before.entryAmount != after.entryAmount) {
        merged.amount = after.amount;
        merged.entryCurrency = after.entryCurrency;
        merged.entryAmount = after.entryAmount;
    }
    if (before.state != after.state) {
        merged.state = after.state;
        std::memcpy(merged.releve, after.releve, sizeof merged.releve);
    }
    take(&OperationRecord::pointedDate);
    take(&OperationRecord::categoryId);
    take(&OperationRecord::affectationId);
    take(&OperationRecord::modeId);
    take(&OperationRecord::month);
    take(&OperationRecord::noPiece);
    return merged;
}

// What the rule did to the transfer of a counterpart the handheld changed (`from` -> `half`;
// `from` none: made again as it stands) or deleted, marked in that account; for the trace, the
// other sides outside the group: a change or deletion posted to a counterpart's account, a
// transfer of an account taken out of the group that followed or went, a follow or deletion
// posted to a transfer's account the run cannot open.
void NoteOtherSides(VRLCompte& compte, const OperationRecord* from, const OperationRecord& half,
                    const FoundTransfer& transfer, const Others& others, bool deleted)
{
    if (IsTransfer(half))
        NotePostedIfOutside(compte, half, others, deleted ? kSynchroDeletionPosted : kSynchroChangePosted);
    if (half.counterpartNumber == 0)
        return;
    if (transfer.other != nullptr) {
        OperationRecord now;
        int32_t at = 0;
        if (!transfer.other->compte->FindOperation(transfer.operation.header.number, now, at)) {
            MarkSynchroChange(*transfer.other->compte, kSyncMarkOperationDeleted);
            NoteOutsideFollowed(*transfer.other, transfer.operation, kSynchroTransferOutsideDeleted);
        } else if (!SameOperationContent(now, transfer.operation)) {
            MarkSynchroChange(*transfer.other->compte, kSyncMarkOperationModified);
            NoteOutsideFollowed(*transfer.other, now, kSynchroTransferOutsideFollowed);
        }
        return;
    }
    // The rule posts what it cannot make: a deletion never reaches a chain's middle that way.
    const bool posts =
        deleted ? half.targetId == 0 : from != nullptr && !FollowedFieldsText(*from, half).View().empty();
    CPFileSpec file;
    OperationRecord posted;
    if (posts && compte.FindClosedTransferOf(half.counterpartNumber, file, posted) &&
        !(deleted && posted.counterpartNumber != 0))
        NotePosted(file, posted, deleted ? kSynchroDeletionPosted : kSynchroChangePosted);
}

} // namespace

// A handheld's change of a half goes through the desktop's own rule (`PropagatePairChange`), as
// a register's change does: a transfer's reaches its counterpart, a counterpart's its transfer
// (its label, day and amount, as they changed), and the middle of a chain both of its pairs; a
// transfer the run cannot open (an account outside the group) gets the desktop's waiting event.
// The other side is written after this one: a run stopped in between leaves the handheld's change
// to make again, and making it again (or the run's settle) brings the other sides along, as this
// one already holds it.
void ModifyKeepingPair(VRLUserPreferences& groupe, VRLCompte& compte, int32_t position,
                       const OperationRecord& before, OperationRecord& after, bool standing)
{
    NoteCompteChanged(compte);
    compte.ModifyOperation(position, after);
    if (!IsPairHalf(after))
        return;
    OperationRecord written;
    compte.GetOperationAt(position, written);
    WithOthersOpen(groupe, compte, [&](Others& others) {
        NoteChanged(others);
        const FoundTransfer transfer = TransferOfHalf(groupe, compte, after, others);
        // A change of the chain waiting for its transfer, made first, may have reached this half
        // on to it (its one step further): the handheld's change goes over what it made.
        OperationRecord base = before;
        OperationRecord now;
        compte.GetOperationAt(position, now);
        if (now.header.number == written.header.number && !SameOperationContent(now, written)) {
            base = now;
            after = OverWhatChanged(now, before, after);
            compte.ModifyOperation(position, after);
        }
        // Made again, the change finds the record as it is: its counterpart is rewritten from it
        // all the same; given as it stands (or made again), its transfer takes what differs.
        const bool again = SameOperationContent(base, after);
        const OperationRecord* from = again ? nullptr : &base;
        OperationRecord paired;
        const OperationRecord* asCounterpart = from;
        if ((standing || again) && transfer.other != nullptr) {
            paired = PairedAs(compte, after, *transfer.other->compte, transfer.operation);
            asCounterpart = &paired;
        }
        if (compte.PropagatePairChange(from, &after, false, false, asCounterpart))
            compte.ModifyOperation(position, after);
        NoteOtherSides(compte, asCounterpart, after, transfer, others, false);
    });
}

namespace {

// The split lines of the operation of `number` in `compte`, in their order.
std::vector<std::pair<int32_t, SousOperationRecord>> LinesOf(VRLCompte& compte, int32_t number)
{
    std::vector<std::pair<int32_t, SousOperationRecord>> lines;
    SousOperationRecord line;
    int32_t position = 0;
    for (bool more = compte.GetFirstSousOperation(number, line, position); more;
         more = compte.GetNextSousOperation(number, line, position))
        lines.emplace_back(position, line);
    return lines;
}

bool SameLine(const SousOperationRecord& a, const SousOperationRecord& b)
{
    return std::memcmp(a.label, b.label, size_t(a.label[0]) + 1) == 0 && a.amount == b.amount &&
           a.tvaAmount == b.tvaAmount && a.tvaId == b.tvaId && a.categoryId == b.categoryId &&
           a.affectationId == b.affectationId && a.month == b.month && a.entryCurrency == b.entryCurrency &&
           a.entryAmount == b.entryAmount;
}

// The transfer's lines made again from its counterpart's, opposite, when they differ.
void TransferLinesFollow(VRLCompte& compte, const OperationRecord& counterpart, VRLCompte& other,
                         int32_t transferPosition, const OperationRecord& transfer)
{
    std::vector<SousOperationRecord> wanted;
    for (const auto& [position, source] : LinesOf(compte, counterpart.header.number)) {
        SousOperationRecord line;
        InitSousOperationOf(line, transfer);
        other.MakeSousOpCounterpart(compte, source, line, true);
        if (line.entryCurrency == uint32_t(other.GetDeviseCode())) {
            line.entryCurrency = 0;
            line.entryAmount = 0.0;
        }
        wanted.push_back(line);
    }
    const auto held = LinesOf(other, transfer.header.number);
    bool same = held.size() == wanted.size();
    for (size_t i = 0; same && i < held.size(); ++i)
        same = SameLine(held[i].second, wanted[i]);
    if (same)
        return;
    NoteCompteChanged(other);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        other.DeleteSousOperation(transferPosition, it->first);
    for (SousOperationRecord& line : wanted) {
        int32_t linePosition = 0;
        other.AddSousOperation(transferPosition, line, linePosition);
    }
    MarkSynchroChange(other, kSyncMarkSousOperationModified);
}

} // namespace

void FollowLinesKeepingPair(VRLUserPreferences& groupe, VRLCompte& compte, int32_t position)
{
    OperationRecord operation;
    compte.GetOperationAt(position, operation);
    if (!IsTransfer(operation) && !IsCounterpart(operation))
        return;
    WithOthersOpen(groupe, compte, [&](Others& others) {
        if (IsTransfer(operation)) {
            // Propagated as it stands, the transfer rewrites its counterpart's lines from its own.
            NoteChanged(others);
            if (compte.PropagateVirementChange(nullptr, &operation, true, false))
                compte.ModifyOperation(position, operation);
            NotePostedIfOutside(compte, operation, others, kSynchroChangePosted);
        } else if (FoundTransfer transfer = TransferOf(groupe, compte, operation, others);
                   transfer.other != nullptr) {
            TransferLinesFollow(compte, operation, *transfer.other->compte, transfer.position,
                                transfer.operation);
            NoteOutsideFollowed(*transfer.other, transfer.operation, kSynchroTransferOutsideFollowed);
        }
    });
}

// A handheld's deletion of a half goes through the desktop's own rule too: a transfer takes its
// counterpart away, a counterpart its transfer, and the middle of a chain (a counterpart made a
// transfer on) both. The other side goes first: a run stopped in between leaves the handheld's
// deletion to make again, of an operation still there.
void DeleteKeepingPair(VRLUserPreferences& groupe, VRLCompte& compte, int32_t position,
                       const OperationRecord& operation)
{
    if (IsPairHalf(operation))
        WithOthersOpen(groupe, compte, [&](Others& others) {
            NoteChanged(others);
            const FoundTransfer transfer = TransferOfHalf(groupe, compte, operation, others);
            compte.PropagatePairChange(&operation, nullptr, false);
            NoteOtherSides(compte, nullptr, operation, transfer, others, true);
        });
    NoteCompteChanged(compte);
    compte.DeleteOperation(position);
}

namespace {

// An operation moved by the handheld leaves its account for operation `toNumber` of account
// `toCompte`, which took its place (none: it leaves for no place); its side of a pair passes on
// (`PassSide`), nothing of the other side lost. The other side and the new place are written
// first: a run stopped in between leaves the move to make again, over an origin still there.
void LeaveKeepingPair(VRLUserPreferences& groupe, VRLCompte& compte, int32_t position,
                      const OperationRecord& operation, int16_t toCompte, uint32_t toNumber)
{
    if (IsTransfer(operation) || IsCounterpart(operation))
        WithOthersOpen(groupe, compte, [&](Others& others) {
            const auto to = std::find_if(others.begin(), others.end(), [&](const OtherCompte& other) {
                return toCompte != 0 && other.id == toCompte;
            });
            OperationRecord taken;
            int32_t takenAt = 0;
            const bool hasTaken = to != others.end() && toNumber != 0 &&
                                  to->compte->FindOperation(int32_t(toNumber), taken, takenAt);
            PassSide(groupe, compte, operation, others, hasTaken ? &*to : nullptr,
                     hasTaken ? &taken : nullptr, takenAt);
        });
    NoteCompteChanged(compte);
    compte.DeleteOperation(position);
}

} // namespace

extern "C" {

int VRLSynchroMendVirements(int groupeHandle, int compteHandle, const unsigned int* numbers,
                            short* relinkedTo, unsigned char* relinkedAsCounterpart, int count,
                            VRLDazodoSynchroCounterpart* left, int capacity)
{
    Others others;
    Others outside; // accounts taken out of the group: read for the transfers they hold, never joined
    const int answer = GuardedCall(-1, [&] {
        VRLUserPreferences* groupe = FindGroupe(groupeHandle);
        VRLCompte* compte = FindCompte(compteHandle);
        if (groupe == nullptr || compte == nullptr || (count > 0 && numbers == nullptr))
            return -1;
        for (int i = 0; i < count; ++i) {
            if (relinkedTo != nullptr)
                relinkedTo[i] = 0;
            if (relinkedAsCounterpart != nullptr)
                relinkedAsCounterpart[i] = 0;
        }
        // The group's other accounts that can be opened.
        const int16_t n = groupe->GetCompteCount();
        for (int16_t position = 1; position <= n; ++position) {
            OtherCompte other;
            CPFileSpec file;
            if (groupe->GetCompteRef(position, file, false) && !compte->IsFile(file) &&
                OpenOther(*groupe, position, other))
                others.push_back(other);
        }
        // The links each side holds.
        std::set<int32_t> transfers;    // links held by a transfer of any account of the group
        std::set<int32_t> counterparts; // links held by a counterpart of the account
        ForEachStoredOperation(*compte, [&](const OperationRecord& operation) {
            if (operation.targetId != 0 && operation.transferLink != 0)
                transfers.insert(operation.transferLink);
            if (operation.counterpartNumber != 0)
                counterparts.insert(operation.counterpartNumber);
        });
        // A transfer kept in an account taken out of the group since (the device's settings still
        // name its file) holds its link as well: its counterpart is not alone.
        for (const CPFileSpec& file : LeftCompteFiles(*groupe)) {
            OtherCompte apart;
            try {
                if (!OpenLeftBesides(file, *compte, others, apart))
                    continue;
            } catch (...) {
                // One that cannot be read holds nothing known: its counterparts are named.
                continue;
            }
            outside.push_back(apart);
            ForEachStoredOperation(*apart.compte, [&](const OperationRecord& operation) {
                if (operation.targetId != 0 && operation.transferLink != 0)
                    transfers.insert(operation.transferLink);
            });
        }
        std::vector<Joined> lonelyCounterparts;
        std::vector<Joined> lonelyTransfers;
        for (size_t k = 0; k < others.size(); ++k) {
            VRLCompte& other = *others[k].compte;
            ForEachStoredOperation(other, [&](const OperationRecord& operation) {
                if (operation.counterpartNumber != 0)
                    lonelyCounterparts.push_back(Joined{k, operation, operation.counterpartNumber});
                if (operation.targetId != 0 && operation.transferLink != 0) {
                    transfers.insert(operation.transferLink);
                    if (TargetIs(other, operation.targetId, *compte))
                        lonelyTransfers.push_back(Joined{k, operation, operation.transferLink});
                }
            });
        }
        std::erase_if(lonelyCounterparts, [&](const Joined& j) { return transfers.count(j.link) != 0; });
        std::erase_if(lonelyTransfers, [&](const Joined& j) { return counterparts.count(j.link) != 0; });
        // An end whose pair's deletion waits in its account (posted while it was closed) goes with
        // it at that account's opening: no entry written back takes its link.
        const auto goes = [&](const Joined& j, uint8_t kind) {
            return others[j.other].compte->GetEventsSet().NameExists(MakeVirementEventName(kind, j.link));
        };
        std::erase_if(lonelyCounterparts, [&](const Joined& j) { return goes(j, kVirementEventDeletion); });
        std::erase_if(lonelyTransfers, [&](const Joined& j) { return goes(j, kTransferEventDeletion); });
        // Each operation written back joins the lonely end that is the same entry: every one that
        // has its own label's end first, then those the handheld renamed, each to the one end of
        // its day and opposite amount that no other plain entry written back could be.
        std::vector<bool> done(size_t(std::max(count, 0)), false);
        const auto plainAt = [&](int i, OperationRecord& operation, int32_t& position) {
            return !done[size_t(i)] && compte->FindOperation(int32_t(numbers[i]), operation, position) &&
                   operation.targetId == 0 && operation.counterpartNumber == 0;
        };
        for (const bool sameLabel : {true, false})
            for (int i = 0; i < count; ++i) {
                OperationRecord operation;
                int32_t position = 0;
                if (!plainAt(i, operation, position))
                    continue;
                const auto near = [&](const OperationRecord& mine, const Joined& j) {
                    return SameRenamedEntry(*groupe, *compte, mine, *others[j.other].compte, j.operation);
                };
                const auto nearAnother = [&](const Joined& j) {
                    for (int k = 0; k < count; ++k) {
                        OperationRecord theirs;
                        int32_t at = 0;
                        if (k != i && plainAt(k, theirs, at) && near(theirs, j))
                            return true;
                    }
                    return false;
                };
                const auto alone = [&](std::vector<Joined>& ends) {
                    if (sameLabel)
                        return std::find_if(ends.begin(), ends.end(), [&](const Joined& j) {
                            return SameEntry(*compte, operation, *others[j.other].compte, j.operation);
                        });
                    const auto mine = [&](const Joined& j) { return near(operation, j); };
                    const auto found = std::find_if(ends.begin(), ends.end(), mine);
                    return found != ends.end() &&
                                   std::find_if(std::next(found), ends.end(), mine) == ends.end() &&
                                   !nearAnother(*found)
                               ? found
                               : ends.end();
                };
                OperationRecord joined = operation;
                size_t other = 0;
                if (auto found = alone(lonelyCounterparts); found != lonelyCounterparts.end()) {
                    joined.targetId = TargetOf(*compte, others[found->other]);
                    if (joined.targetId == 0)
                        continue;
                    joined.transferLink = found->link;
                    other = found->other;
                    lonelyCounterparts.erase(found);
                } else if (auto back = alone(lonelyTransfers); back != lonelyTransfers.end()) {
                    joined.counterpartNumber = back->link;
                    other = back->other;
                    lonelyTransfers.erase(back);
                } else if (sameLabel && JoinWrittenBack(*compte, operation, others, joined, other)) {
                    // Both ends of the transfer were lost and written back: joined as a pair again.
                } else {
                    if (sameLabel)
                        continue;
                    // Asked again at the end of the group's pass: kept once.
                    CPFileSpec file;
                    compte->GetFileSpec(file);
                    const int32_t number = operation.header.number;
                    auto& kept = PlainWrittenBackOfRun();
                    if (std::none_of(kept.begin(), kept.end(), [&](const PlainWrittenBack& each) {
                            return each.number == number && compte->IsFile(each.file);
                        }))
                        kept.push_back({file, number});
                    continue;
                }
                done[size_t(i)] = true;
                NoteCompteChanged(*compte);
                compte->ModifyOperation(position, joined);
                if (relinkedTo != nullptr)
                    relinkedTo[i] = others[other].id;
                if (relinkedAsCounterpart != nullptr)
                    relinkedAsCounterpart[i] = joined.counterpartNumber != 0 ? 1 : 0;
            }
        int found = 0;
        for (const Joined& j : lonelyCounterparts)
            if (found < capacity && left != nullptr)
                Fill(others[j.other], j.operation, kSynchroCounterpartWithoutTransfer, left[found++]);
            else
                ++found;
        for (const Joined& j : lonelyTransfers)
            if (found < capacity && left != nullptr)
                Fill(others[j.other], j.operation, kSynchroTransferWithoutCounterpart, left[found++]);
            else
                ++found;
        return found;
    });
    GuardedCall(0, [&] {
        CloseOpenedHere(others);
        CloseOpenedHere(outside);
        return 0;
    });
    return answer;
}

bool VRLSynchroHandleVirement(int groupeHandle, short compte1, unsigned int operation1, short compte2,
                              unsigned int operation2)
{
    Others ends;
    // The accounts are closed inside the call, so that why it failed is still told after it.
    struct Closing {
        Others& ends;
        ~Closing()
        {
            try {
                CloseOpenedHere(ends);
            } catch (...) {
                // A close that fails to store says so itself; the call's answer stands.
            }
        }
    };
    return GuardedCall(false, [&] {
        Closing closing{ends};
        VRLUserPreferences* groupe = FindGroupe(groupeHandle);
        if (groupe == nullptr || compte1 == compte2)
            return false;
        const int16_t n = groupe->GetCompteCount();
        for (const short id : {compte1, compte2}) {
            for (int16_t position = 1; position <= n; ++position) {
                int16_t found = 0;
                OtherCompte end;
                if (!groupe->GetNthCompteId(position, found) || found != id)
                    continue;
                if (!OpenOther(*groupe, position, end) && end.failure)
                    std::rethrow_exception(end.failure); // told as the call's failure
                if (end.compte != nullptr)
                    ends.push_back(end);
                break;
            }
        }
        if (ends.size() != 2)
            return false;
        OperationRecord operation[2];
        int32_t at[2] = {0, 0};
        const unsigned int number[2] = {operation1, operation2};
        for (size_t k = 0; k < 2; ++k)
            if (!ends[k].compte->FindOperation(int32_t(number[k]), operation[k], at[k]))
                return false;
        // The side the money leaves is the transfer, the other its counterpart.
        const size_t t = operation[0].amount < 0 ? 0 : 1;
        const size_t c = 1 - t;
        OperationRecord& transfer = operation[t];
        OperationRecord& counterpart = operation[c];
        if (transfer.transferLink != 0 && transfer.transferLink == counterpart.counterpartNumber)
            return true; // linked by an earlier run
        if (transfer.targetId != 0 || transfer.transferLink != 0 || transfer.counterpartNumber != 0 ||
            counterpart.targetId != 0 || counterpart.transferLink != 0)
            return false;
        // Halves that no longer tell the same entry (one corrected on the desktop after a stopped
        // run stored them) are not made one pair: each keeps what it says.
        if (!SameEntry(*ends[t].compte, transfer, *ends[c].compte, counterpart))
            return false;
        // The counterpart's side is written first: a run stopped in between leaves it alone with
        // its link, which the next run gives the transfer.
        int32_t link = counterpart.counterpartNumber;
        if (link == 0) {
            link = LinkFreeIn(*ends[t].compte, *ends[c].compte);
            counterpart.counterpartNumber = link;
            NoteCompteChanged(*ends[c].compte);
            ends[c].compte->ModifyOperation(at[c], counterpart);
        }
        transfer.targetId = TargetOf(*ends[t].compte, ends[c]);
        if (transfer.targetId == 0) // its destination record could not be stored: told as a failure
            throw CPException(int32_t(kSynchroReasonRefused));
        transfer.transferLink = link;
        NoteCompteChanged(*ends[t].compte);
        ends[t].compte->ModifyOperation(at[t], transfer);
        return true;
    });
}

int VRLSynchroGetPostedChanges(VRLDazodoSynchroCounterpart* posted, int capacity)
{
    return GuardedCall(-1, [&] {
        const auto& kept = PostedOfRun();
        for (int i = 0; posted != nullptr && i < capacity && i < int(kept.size()); ++i)
            posted[i] = kept[size_t(i)];
        return int(kept.size());
    });
}

bool VRLSynchroLeaveOperation(int groupeHandle, int compteHandle, unsigned int number, short toCompte,
                              unsigned int toNumber)
{
    return GuardedCall(false, [&] {
        VRLUserPreferences* groupe = FindGroupe(groupeHandle);
        VRLCompte* compte = FindCompte(compteHandle);
        OperationRecord operation;
        int32_t position = 0;
        if (groupe == nullptr || compte == nullptr ||
            !TakeOperationToChange(*compte, int32_t(number), operation, position))
            return false;
        LeaveKeepingPair(*groupe, *compte, position, operation, toCompte, toNumber);
        MarkSynchroChange(*compte, kSyncMarkOperationDeleted);
        return true;
    });
}

} // extern "C"
