#include "model/totals/VRLOperationTotalizer.h"

#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/totals/VRLTotaux.h"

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
    mTaxIncluded = on;
    Recompute();
}

bool VRLOperationTotalizer::AcceptsOperation(VRLCompte*, const OperationRecord&)
{
    return true;
}

void VRLOperationTotalizer::AddOperation(VRLCompte* account, const OperationRecord& operation, bool silent)
{
    if (AcceptsOperation(account, operation))
        PostOperationCell(account, operation, AmountOf(operation), silent);
}

void VRLOperationTotalizer::ModifyOperation(VRLCompte* account, const OperationRecord& previous,
                                            const OperationRecord& current)
{
    if (AcceptsOperation(account, previous))
        PostOperationCell(account, previous, -RestOf(previous), false);
    if (AcceptsOperation(account, current))
        PostOperationCell(account, current, RestOf(current), false);
}

void VRLOperationTotalizer::RemoveOperation(VRLCompte* account, const OperationRecord& operation, bool silent)
{
    if (AcceptsOperation(account, operation))
        PostOperationCell(account, operation, -AmountOf(operation), silent);
}

bool VRLOperationTotalizer::AcceptsSousOperation(VRLCompte*, const OperationRecord&, const SousOperationRecord&)
{
    return true;
}

void VRLOperationTotalizer::AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                                             const SousOperationRecord& splitLine, bool silent)
{
    if (!AcceptsSousOperation(account, operation, splitLine))
        return;
    if (AcceptsOperation(account, operation))
        PostOperationCell(account, operation, -AmountOf(splitLine), silent);
    PostSousOperationCell(account, operation, splitLine, AmountOf(splitLine), silent);
}

void VRLOperationTotalizer::ModifySousOperation(VRLCompte* account, const OperationRecord& operation,
                                                const SousOperationRecord& previous,
                                                const SousOperationRecord& current)
{
    const bool operationAccepted = AcceptsOperation(account, operation);
    if (AcceptsSousOperation(account, operation, previous)) {
        if (operationAccepted)
            PostOperationCell(account, operation, AmountOf(previous), false);
        PostSousOperationCell(account, operation, previous, -AmountOf(previous), false);
    }
    if (AcceptsSousOperation(account, operation, current)) {
        if (operationAccepted)
            PostOperationCell(account, operation, -AmountOf(current), false);
        PostSousOperationCell(account, operation, current, AmountOf(current), false);
    }
}

void VRLOperationTotalizer::RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                                                const SousOperationRecord& splitLine, bool silent)
{
    if (!AcceptsSousOperation(account, operation, splitLine))
        return;
    if (AcceptsOperation(account, operation))
        PostOperationCell(account, operation, AmountOf(splitLine), silent);
    PostSousOperationCell(account, operation, splitLine, -AmountOf(splitLine), silent);
}

void VRLOperationTotalizer::PostOperationCell(VRLCompte*, const OperationRecord&, double, bool) {}

void VRLOperationTotalizer::PostSousOperationCell(VRLCompte*, const OperationRecord&, const SousOperationRecord&,
                                                  double, bool)
{
}

bool VRLOperationTotalizer::AcceptsCompte(VRLCompte*)
{
    return true;
}

void VRLOperationTotalizer::ListenToMessage(CPBroadcaster*, FourCharCode, int32_t, void*) {}

void VRLOperationTotalizer::Recompute()
{
    Clear();
    Compute();
}

void VRLOperationTotalizer::AddCompte(VRLCompte& account, bool silent)
{
    OperationRecord operation;
    SousOperationRecord splitLine;
    int32_t position = 0;
    for (bool more = account.GetFirstOperation(operation, position); more;
         more = account.GetNextOperation(operation, position)) {
        AddOperation(&account, operation, true);
        if (operation.splitCount <= 0)
            continue;
        int32_t splitPosition = 0;
        for (bool line = account.GetFirstSousOperation(operation.header.number, splitLine, splitPosition); line;
             line = account.GetNextSousOperation(operation.header.number, splitLine, splitPosition))
            AddSousOperation(&account, operation, splitLine, true);
    }
    if (!silent)
        Broadcast(kMsgClassTotaux, kMsgTotalizerCompte);
}

void VRLOperationTotalizer::RemoveCompte(VRLCompte& account, bool silent)
{
    OperationRecord operation;
    SousOperationRecord splitLine;
    int32_t position = 0;
    for (bool more = account.GetFirstOperation(operation, position); more;
         more = account.GetNextOperation(operation, position)) {
        if (operation.splitCount > 0) {
            int32_t splitPosition = 0;
            for (bool line = account.GetFirstSousOperation(operation.header.number, splitLine, splitPosition);
                 line; line = account.GetNextSousOperation(operation.header.number, splitLine, splitPosition))
                RemoveSousOperation(&account, operation, splitLine, true);
        }
        RemoveOperation(&account, operation, true);
    }
    if (!silent)
        Broadcast(kMsgClassTotaux, kMsgTotalizerCompte);
}

double VRLOperationTotalizer::AmountOf(const OperationRecord& operation) const
{
    return mTaxIncluded ? operation.amount : operation.amount - operation.tvaAmount;
}

double VRLOperationTotalizer::AmountOf(const SousOperationRecord& splitLine) const
{
    return mTaxIncluded ? splitLine.amount : splitLine.amount - splitLine.tvaAmount;
}

double VRLOperationTotalizer::RestOf(const OperationRecord& operation) const
{
    const double rest = operation.amount - operation.splitSum;
    return mTaxIncluded ? rest : rest - (operation.tvaAmount - operation.splitTvaSum);
}
