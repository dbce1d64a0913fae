/*
 * Tests single operations against their payment mode and sums those that count as card spending
 * still to be debited. Spending is stored as negative amounts, so the raw sum changes sign only at
 * the end, after refunds have been netted against it.
 */
#include "model/account/CardOutstanding.h"

#include "foundation/CPResourceSet_T.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompteReader.h"

namespace {

constexpr double kNegligibleAmount = 0.0001;

constexpr uint8_t kModeCarteCredit = 2;
constexpr uint8_t kModeCarteMagasin = 3;
constexpr uint8_t kDebitRuleDiffere = 2;

} // namespace

bool IsOutstandingCardOperation(const OperationRecord& record, CPResourceSet_T<Mode>& modes)
{
    if (record.state != kStateEngage || record.modeId == 0)
        return false;
    // Amounts strictly between -0.0001 and 0.0001 count as zero, which also spares reading the
    // mode.
    if (record.amount > -kNegligibleAmount && record.amount < kNegligibleAmount)
        return false;
    Mode mode;
    if (!modes.ReadRecordIfExists(record.modeId, mode))
        return false;
    if (mode.type != kModeCarteCredit && mode.type != kModeCarteMagasin)
        return false;
    return mode.debit.enabled != 0 && mode.debit.kind == kDebitRuleDiffere;
}

double OutstandingCardSpending(double sum)
{
    // A sum of -120.0 + 20.0 gives 100.0; a sum of 30.0 gives 0.0.
    return sum < 0.0 ? -sum : 0.0;
}

double ReadOutstandingCardSpending(VRLCompteReader& reader)
{
    double sum = 0.0;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = reader.FirstOperation(record, position); more;
         more = reader.NextOperation(record, position))
        if (IsOutstandingCardOperation(record, reader.GetModesSet()))
            sum += record.amount;
    return OutstandingCardSpending(sum);
}
