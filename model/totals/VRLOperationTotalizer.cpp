/*
 * Turns account changes and whole-account walks into signed amounts, handed to the cell steps
 * PostOperationCell and PostSousOperationCell that a store overrides. A single change arrives in
 * PostCompteMessage and goes through the add, modify and remove handlers with silent off.
 * AddCompte, RemoveCompte and AddCompteTo go through PostWholeCompte, which opens each totalizer's
 * walk, posts the records silently and closes the walks. Amounts depend on mTaxIncluded, so
 * changing that flag means recomputing.
 */
#include "model/totals/VRLOperationTotalizer.h"

#include "model/account/OperationReader.h"
#include "model/account/OperationRecord.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"
#include "model/totals/VRLTotaux.h"

#include <exception>
#include <memory>

void VRLOperationTotalizer::Clear()
{
    Broadcast(kMsgClassTotaux, kMsgTotalizerCleared);
}

void VRLOperationTotalizer::Compute()
{
    Broadcast(kMsgClassTotaux, kMsgTotalizerComputed);
}

void VRLOperationTotalizer::SetTaxIncluded(bool on)
{
    if (on == mTaxIncluded)
        return;
    // The flag changes before Recompute, which rebuilds the cells with it: an amount of 120 with a
    // tvaAmount of 20 counts for 120 when on and 100 when off.
    mTaxIncluded = on;
    Recompute();
}

// Asked again on removal, so an override must answer then as it did on addition, or the amount
// stays in the cell.
bool VRLOperationTotalizer::AcceptsOperation(VRLCompte*, const OperationRecord&)
{
    return true;
}

namespace {

using VirtualSteps = VRLTotalizerSteps<VRLOperationTotalizer>;

} // namespace

void VRLOperationTotalizer::AddOperation(VRLCompte* account, const OperationRecord& operation, bool silent)
{
    PostOperationWith(operation, true, VirtualSteps{*this, account, silent});
}

void VRLOperationTotalizer::ModifyOperation(VRLCompte* account, const OperationRecord& previous,
                                            const OperationRecord& current)
{
    // A split line's cell takes its operation's state and the year of its operation's date: when
    // either changes, the lines leave under the previous record and come back under the new one.
    const bool moveLines = account != nullptr && (previous.splitCount > 0 || current.splitCount > 0) &&
                           (previous.state != current.state || previous.date != current.date);
    // Both passes read the lines the account holds now, so what the first takes out under the old
    // state and date is what the second puts back under the new ones.
    if (moveLines)
        PostSousOperationLines(account, previous, -1.0);
    // RestOf is used because the lines' parts have already left this cell: an amount going from
    // 100 to 120 with a splitSum of 60 posts -40, then 60. Each record is tested by itself, so one
    // that stops being accepted only leaves.
    if (AcceptsOperation(account, previous))
        PostOperationCell(account, previous, -RestOf(previous), false);
    if (AcceptsOperation(account, current))
        PostOperationCell(account, current, RestOf(current), false);
    if (moveLines)
        PostSousOperationLines(account, current, 1.0);
}

void VRLOperationTotalizer::PostSousOperationLines(VRLCompte* account, const OperationRecord& operation,
                                                   double sign)
{
    SousOperationRecord splitLine;
    int32_t position = 0;
    for (bool line = account->GetFirstSousOperation(operation.header.number, splitLine, position); line;
         line = account->GetNextSousOperation(operation.header.number, splitLine, position)) {
        // The copy lets PrepareSousOperation change amounts while splitLine, which is passed to
        // the account again for the next line, stays as read.
        SousOperationRecord posted = splitLine;
        PrepareSousOperation(posted);
        if (AcceptsSousOperation(account, operation, posted))
            PostSousOperationCell(account, operation, posted, sign * AmountOf(posted), false);
    }
}

void VRLOperationTotalizer::PrepareSousOperation(SousOperationRecord&) {}

// Takes out the full amount, not the rest, so the operation's cell is back to zero only once its
// split lines are removed too, by their own calls.
void VRLOperationTotalizer::RemoveOperation(VRLCompte* account, const OperationRecord& operation, bool silent)
{
    PostOperationWith(operation, false, VirtualSteps{*this, account, silent});
}

bool VRLOperationTotalizer::AcceptsSousOperation(VRLCompte*, const OperationRecord&,
                                                 const SousOperationRecord&)
{
    return true;
}

// The operation's cell holds its amount less all its split lines while the operation is accepted;
// a split line enters its own cell only when it is accepted itself.
void VRLOperationTotalizer::AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                                             const SousOperationRecord& splitLine, bool silent)
{
    PostSousOperation(account, operation, splitLine, 1.0, silent);
}

void VRLOperationTotalizer::ModifySousOperation(VRLCompte* account, const OperationRecord& operation,
                                                const SousOperationRecord& previous,
                                                const SousOperationRecord& current)
{
    // A line going from 60 to 45 in an operation of 100 moves the operation's cell from 40 to 100
    // and then to 55, and the line's own cell from 60 to 0 to 45.
    PostSousOperation(account, operation, previous, -1.0, false);
    PostSousOperation(account, operation, current, 1.0, false);
}

void VRLOperationTotalizer::RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                                                const SousOperationRecord& splitLine, bool silent)
{
    PostSousOperation(account, operation, splitLine, -1.0, silent);
}

// ModifySousOperation comes here directly, so a subclass that overrides AddSousOperation or
// RemoveSousOperation does not change how a modified line is posted.
void VRLOperationTotalizer::PostSousOperation(VRLCompte* account, const OperationRecord& operation,
                                              const SousOperationRecord& splitLine, double sign, bool silent)
{
    PostSousOperationWith(operation, splitLine, sign, VirtualSteps{*this, account, silent});
}

void VRLOperationTotalizer::PostOperationCell(VRLCompte*, const OperationRecord&, double, bool) {}

void VRLOperationTotalizer::PostSousOperationCell(VRLCompte*, const OperationRecord&,
                                                  const SousOperationRecord&, double, bool)
{
}

bool VRLOperationTotalizer::AcceptsCompte(VRLCompte*)
{
    return true;
}

void VRLOperationTotalizer::ListenToMessage(CPBroadcaster*, FourCharCode, int32_t, void*) {}

void VRLOperationTotalizer::Recompute()
{
    // Clearing comes first, since postings add to what the cells already hold.
    Clear();
    Compute();
}

bool VRLOperationTotalizer::PostCompteMessage(VRLCompte* account, int32_t message, void* parameter)
{
    // The message alone decides which type the parameter is cast to, and the pointers in it are
    // used without a null test. A false result means that nothing was posted.
    switch (message) {
    case kMsgOperationAdded:
        AddOperation(account, *static_cast<VRLOperationAdded*>(parameter)->record, false);
        return true;
    case kMsgOperationModified: {
        auto* change = static_cast<VRLOperationModified*>(parameter);
        ModifyOperation(account, *change->oldRecord, *change->newRecord);
        return true;
    }
    case kMsgOperationDeleted:
        RemoveOperation(account, *static_cast<VRLOperationDeleted*>(parameter)->oldRecord, false);
        return true;
    case kMsgSousOperationAdded: {
        auto* change = static_cast<VRLSousOperationAdded*>(parameter);
        AddSousOperation(account, *change->parent, *change->sousOperation, false);
        SplitLineChanged(account, *change->parent, false, nullptr, change->sousOperation);
        return true;
    }
    case kMsgSousOperationModified: {
        auto* change = static_cast<VRLSousOperationModified*>(parameter);
        ModifySousOperation(account, *change->parent, *change->oldSousOperation, *change->newSousOperation);
        SplitLineChanged(account, *change->parent, true, change->oldSousOperation, change->newSousOperation);
        return true;
    }
    case kMsgSousOperationDeleted: {
        auto* change = static_cast<VRLSousOperationDeleted*>(parameter);
        RemoveSousOperation(account, *change->parent, *change->oldSousOperation, false);
        SplitLineChanged(account, *change->parent, false, change->oldSousOperation, nullptr);
        return true;
    }
    default:
        return false;
    }
}

void VRLOperationTotalizer::AddCompte(VRLCompte& account, bool silent)
{
    VRLOperationTotalizer* self = this;
    // The span covers one local pointer, which lives long enough because the walk is over on
    // return. The walk itself is silent, so one message stands for the whole account, and none is
    // sent if the walk throws.
    PostWholeCompte(account, {&self, 1}, true);
    if (!silent)
        Broadcast(kMsgClassTotaux, kMsgTotalizerCompte);
}

void VRLOperationTotalizer::RemoveCompte(VRLCompte& account, bool silent)
{
    VRLOperationTotalizer* self = this;
    // The records are read again from the account, so it must still hold them as they were when
    // posted.
    PostWholeCompte(account, {&self, 1}, false);
    if (!silent)
        Broadcast(kMsgClassTotaux, kMsgTotalizerCompte);
}

void VRLOperationTotalizer::AddCompteTo(VRLCompte& account,
                                        std::span<VRLOperationTotalizer* const> totalizers)
{
    // No message about the account is sent here. An empty span still reads the records but posts
    // nothing.
    PostWholeCompte(account, totalizers, true);
}

// Posts (or takes back) every operation and split line of the account, silently; the stores'
// walks end before anyone hears of it, however the walk ends. Several totalizers take each record
// in turn, so each sees the records in the order its own walk would.
void VRLOperationTotalizer::PostWholeCompte(VRLCompte& account,
                                            std::span<VRLOperationTotalizer* const> totalizers, bool add)
{
    for (VRLOperationTotalizer* totalizer : totalizers)
        totalizer->BeginWalk();
    // Every walk ends, even when one end fails (the first failure is raised again).
    const auto endWalks = [totalizers] {
        std::exception_ptr failure;
        for (VRLOperationTotalizer* totalizer : totalizers) {
            try {
                totalizer->EndWalk();
            } catch (...) {
                // Only the first failure is kept, and the loop goes on so that no other totalizer
                // is left inside its walk.
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    };
    try {
        PostOperations(account, totalizers, add);
    } catch (...) {
        // The walks end before the failure goes on to the caller. If ending them fails too, that
        // exception replaces the one being handled.
        endWalks();
        throw;
    }
    // Kept outside the try block, so that a failure here does not end the walks a second time.
    endWalks();
}

namespace {

// Every operation and split line the reader gives to each totalizer that `each(step)` hands to
// `step`, in turn.
template <class Each>
void PostOperationsTo(VRLCompte& account, VRLOperationReader& reader, const Each& each, bool add)
{
    for (const OperationRecord* read = reader.NextOperation(); read != nullptr;
         read = reader.NextOperation()) {
        PrefetchRecordsAhead(read);
        const OperationRecord& operation = *read;
        if (add)
            each(
                [&](VRLOperationTotalizer& totalizer) { totalizer.AddOperation(&account, operation, true); });
        if (operation.splitCount > 0) {
            // Each line is read once and given to all the totalizers before the next one is read.
            // The operation is used again after this loop on removal, so the reader has to keep
            // that record valid while it gives the lines.
            for (const SousOperationRecord* splitLine = reader.NextSousOperation(); splitLine != nullptr;
                 splitLine = reader.NextSousOperation()) {
                each([&](VRLOperationTotalizer& totalizer) {
                    if (add)
                        totalizer.AddSousOperation(&account, operation, *splitLine, true);
                    else
                        totalizer.RemoveSousOperation(&account, operation, *splitLine, true);
                });
            }
        }
        // Removal mirrors addition, taking the operation after its lines; PostRecordsDirect keeps
        // the same order.
        if (!add)
            each([&](VRLOperationTotalizer& totalizer) {
                totalizer.RemoveOperation(&account, operation, true);
            });
    }
}

} // namespace

void VRLOperationTotalizer::PostRecords(VRLCompte& account, VRLOperationReader& reader, bool add)
{
    PostOperationsTo(
        account, reader, [&](const auto& step) { step(*this); }, add);
}

// One totalizer (the common case) walks the records itself.
void VRLOperationTotalizer::PostOperations(VRLCompte& account,
                                           std::span<VRLOperationTotalizer* const> totalizers, bool add)
{
    const std::unique_ptr<VRLOperationReader> reader = account.ReadOperations();
    // The virtual call lets a store replace the handler path with its own. Several totalizers
    // share one reading of the records, so they go through the handlers.
    if (totalizers.size() == 1) {
        totalizers.front()->PostRecords(account, *reader, add);
    } else {
        PostOperationsTo(
            account, *reader,
            [&](const auto& step) {
                for (VRLOperationTotalizer* totalizer : totalizers)
                    step(*totalizer);
            },
            add);
    }
}
