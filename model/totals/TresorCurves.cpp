#include "model/totals/TresorCurves.h"

#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/totals/TresorCumul.h"

namespace {

bool InBank(const OperationRecord& operation)
{
    return operation.state == kStatePointe;
}

bool InReal(const OperationRecord& operation)
{
    return operation.state == kStateEngage || operation.state == kStatePointe;
}

bool InFinal(const OperationRecord&)
{
    return true;
}

} // namespace

void TresorCurves::SetOpenings(const MontantSet& soldes) const
{
    bank.SetOpening(soldes.pointe);
    real.SetOpening(soldes.engage + soldes.pointe);
    final.SetOpening(soldes.prevu + soldes.engage + soldes.pointe);
}

void TresorCurves::Add(const OperationRecord& operation, bool batch) const
{
    if (InBank(operation))
        bank.AddOperation(operation, batch);
    if (InReal(operation))
        real.AddOperation(operation, batch);
    final.AddOperation(operation, batch);
}

void TresorCurves::Remove(const OperationRecord& operation) const
{
    if (InBank(operation))
        bank.RemoveOperation(operation);
    if (InReal(operation))
        real.RemoveOperation(operation);
    final.RemoveOperation(operation);
}

// A curve that holds the operation both before and after, at the same date and for the same
// amount, is left as it is (a ticked operation stays in the final balance): taking the amount out
// and back would move every later date twice for nothing. At the same date with another amount,
// the amount is replaced in place (ReplaceAmount: the same balances as taking it out and back).
void TresorCurves::Move(const OperationRecord* previous, const OperationRecord* current) const
{
    const bool sameDate = previous != nullptr && current != nullptr &&
                          GetOperationEffectiveDay(*previous) == GetOperationEffectiveDay(*current);
    const bool sameEntry = sameDate && previous->amount == current->amount;
    const auto move = [&](TresorCumul& curve, bool (*holds)(const OperationRecord&)) {
        const bool before = previous != nullptr && holds(*previous);
        const bool after = current != nullptr && holds(*current);
        if (before && after && sameEntry)
            return;
        if (before && after && sameDate) {
            curve.ReplaceAmount(GetOperationEffectiveDay(*current).Stored(), previous->amount,
                                current->amount);
            return;
        }
        if (before)
            curve.RemoveOperation(*previous);
        if (after)
            curve.AddOperation(*current, false);
    };
    move(bank, InBank);
    move(real, InReal);
    move(final, InFinal);
}

void TresorCurves::Cumulate() const
{
    bank.Cumulate();
    real.Cumulate();
    final.Cumulate();
}
