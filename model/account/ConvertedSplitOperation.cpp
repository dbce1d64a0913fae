#include "model/account/ConvertedSplitOperation.h"

#include "foundation/SystemUtilities.h"
#include "model/account/OperationRecord.h"
#include "model/group/VRLUserPreferences.h"

#include <utility>

ConvertedSplitOperation::ConvertedSplitOperation(const OperationRecord& written, Convert convert)
    : mConvert(std::move(convert)), mWrittenAmount(written.amount), mWrittenTva(written.tvaAmount)
{
}

void ConvertedSplitOperation::AddLine(const SousOperationRecord& written,
                                      const SousOperationRecord& converted)
{
    // Summed in the order the lines come, as the account sums them when they are added.
    mWrittenLines += written.amount;
    mWrittenLinesTva += written.tvaAmount;
    mConvertedLines += converted.amount;
    mConvertedLinesTva += converted.tvaAmount;
    ++mLineCount;
}

void ConvertedSplitOperation::Settle(OperationRecord& converted) const
{
    if (mLineCount == 0)
        return;
    // What the lines leave is 0 for a wholly split operation: nothing to convert, nothing added.
    const double rest = mWrittenAmount - mWrittenLines;
    const double tvaRest = mWrittenTva - mWrittenLinesTva;
    // Kept at the group's cent, as every amount the person types.
    const int16_t decimals = int16_t(CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2);
    converted.amount = RoundDecimal(rest == 0.0 ? mConvertedLines : mConvertedLines + mConvert(rest), decimals);
    converted.tvaAmount =
        RoundDecimal(tvaRest == 0.0 ? mConvertedLinesTva : mConvertedLinesTva + mConvert(tvaRest), decimals);
    converted.splitSum = mConvertedLines;
    converted.splitTvaSum = mConvertedLinesTva;
}

bool ConvertedSplitOperation::Changes(const OperationRecord& converted) const
{
    OperationRecord settled = converted;
    Settle(settled);
    const double amount = converted.amount, tva = converted.tvaAmount;
    return settled.amount != amount || settled.tvaAmount != tva;
}
