// What the group's schedule calendar asks of an account: the date of its last statement,
// reminders of its large committed or planned operations and the days its balances cross the
// thresholds of its schedule settings.

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/EcheancierItems.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"

#include <algorithm>
#include <cstring>

namespace {

// Amounts strictly between -0.0001 and 0.0001 count as zero, so the rounding residue of a double
// is not taken for an operation with an amount.
constexpr double kZeroBand = 0.0001;

// Labels are Pascal strings: byte 0 holds the length and the text follows. A label longer than
// kEcheancierLabelMax is cut, and bytes after the copied text keep what the item already held.
void CopyItemLabel(VRLUserEcheancierItem& item, ConstPStr label)
{
    const uint8_t length = std::min<uint8_t>(label[0], kEcheancierLabelMax);
    item.label[0] = length;
    std::memcpy(item.label + 1, label + 1, length);
}

// Both comparisons are strict, and the negative threshold is kept as a positive size: with 500 set
// there, -600 is reminded and -500 is not.
bool IsReminded(const OperationRecord& operation, const EcheancierAlerts& prefs)
{
    if (operation.state == kStatePointe)
        return false;
    // With a threshold of 0, a residue such as 0.00005 would otherwise pass the test below.
    if (operation.amount > -kZeroBand && operation.amount < kZeroBand)
        return false;
    return (prefs.operationPositive.enabled != 0 && operation.amount > prefs.operationPositive.amount) ||
           (prefs.operationNegative.enabled != 0 && operation.amount < -prefs.operationNegative.amount);
}

// Search callback for FindItem: `context` is the item looked for, `item` the list entry it is
// compared with.
bool MatchesItem(void* context, const VRLUserEcheancierItem* item, int32_t, intptr_t)
{
    return MatchEcheancierItem(*static_cast<const VRLUserEcheancierItem*>(context), *item);
}

// One balance walk: from the item of the last statement, each cumulated amount against the
// one before it, the first against the balance in the bank.
struct BalanceWalk {
    // The walk holds a reference and a raw label pointer, so the settings and the name must
    // outlive it.
    const EcheancierAlerts& prefs;
    ConstPStr label;
    int32_t lastStatement;
    double start;

    void Run(const TresorCumul& cumul, uint8_t state, CPArray_T<VRLUserEcheancierItem>& items) const
    {
        int32_t index = 0;
        cumul.FindDateIndex(lastStatement, index);
        // Starting from the balance in the bank lets the very first cumulated amount count as a
        // crossing.
        double previous = start;
        double current = 0.0;
        // `previous` moves on in the loop header, so an item left by `continue` still becomes the
        // base of the next comparison.
        for (; cumul.GetCumulAt(index, current); ++index, previous = current) {
            int32_t direction = 0;
            // Only the step over the threshold counts, not each amount beyond it. With 1000, going
            // from 1000 to 1200 gives direction 1, and 1200 to 1300 gives nothing. Both tests
            // cannot hold for one step, as one needs a rise and the other a fall.
            if (prefs.balancePositive.enabled != 0 && previous <= prefs.balancePositive.amount &&
                current > prefs.balancePositive.amount)
                direction = 1;
            else if (prefs.balanceNegative.enabled != 0 && previous >= prefs.balanceNegative.amount &&
                     current < prefs.balanceNegative.amount)
                direction = -1;
            VRLUserEcheancierItem item;
            int32_t crossed = 0;
            if (direction == 0 || !cumul.GetItemDate(index, crossed))
                continue;
            item.date = StoredDate(crossed);
            item.kind = kEcheancierItemBalance;
            CopyItemLabel(item, label);
            item.amount = current;
            item.state = state;
            item.direction = direction;
            // The kStateEngage walk adds its crossings unconditionally. The other walk leaves out
            // a crossing that MatchEcheancierItem pairs with an entry already listed, so it has to
            // run second.
            if (state == kStateEngage || !items.FindItem(&item, 0, &MatchesItem))
                items.AppendItem(item);
        }
    }
};

} // namespace

// Finds the latest effective date among the operations in kStatePointe, whatever their order in
// the file. When there is none the answer is false and `date` is left as the caller set it.
bool VRLCompte::ScanOperationsOfState(int32_t& date)
{
    bool found = false;
    int32_t last = 0;
    OperationRecord operation;
    int32_t position = 0;
    for (bool more = GetFirstOperation(operation, position); more;
         more = GetNextOperation(operation, position)) {
        if (operation.state != kStatePointe)
            continue;
        const int32_t effective = GetOperationEffectiveDate(operation).Stored();
        // The first hit is taken without a comparison, because the 0 in `last` is only a starting
        // value and not a date found.
        if (!found || CompareDateTimes(effective, last) > 0)
            last = effective;
        found = true;
    }
    if (found)
        date = last;
    return found;
}

// Rebuilds the list from nothing: operation reminders first, then balance crossings. The two parts
// depend on separate settings, so either may be absent.
void VRLCompte::FillEcheancier(CPArray_T<VRLUserEcheancierItem>& items)
{
    EcheancierAlerts prefs;
    GetEcheancierPrefs(prefs);
    items.RemoveAll();

    if (prefs.operationPositive.enabled != 0 || prefs.operationNegative.enabled != 0) {
        OperationRecord operation;
        int32_t position = 0;
        for (bool more = GetFirstOperation(operation, position); more;
             more = GetNextOperation(operation, position)) {
            if (!IsReminded(operation, prefs))
                continue;
            VRLUserEcheancierItem item;
            item.kind = kEcheancierItemOperation;
            item.operationNumber = operation.header.number;
            // A planned operation is listed at its own date, the others at their effective date.
            item.date =
                operation.state == kStatePrevu ? operation.date.Date() : GetOperationEffectiveDate(operation);
            CopyItemLabel(item, operation.label);
            item.amount = operation.amount;
            item.state = operation.state;
            items.AppendItem(item);
        }
    }

    VRLCompteTotaux* totaux = GetTotaux();
    // Without totals the operation reminders already added stay in the list.
    if ((prefs.balancePositive.enabled == 0 && prefs.balanceNegative.enabled == 0) || totaux == nullptr)
        return;
    // Stays 0 when no operation is in kStatePointe; the walks then look up their starting index
    // with 0.
    int32_t lastStatement = 0;
    ScanOperationsOfState(lastStatement);
    const TresorCumul& bank = totaux->GetBankCumul();
    int32_t bankIndex = 0;
    bank.FindDateIndex(lastStatement, bankIndex);
    double start = 0.0;
    // An account with no bank amount at that index starts its walks from 0.
    if (!bank.GetCumulAt(bankIndex, start))
        start = 0.0;
    Str255 name;
    GetFileName(name);
    const BalanceWalk walk{prefs, name.GetPtr(), lastStatement, start};
    walk.Run(totaux->GetRealCumul(), kStateEngage, items);
    walk.Run(totaux->GetTresorCumul(), kStatePrevu, items);
}
