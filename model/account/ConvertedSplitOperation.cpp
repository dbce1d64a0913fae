#include "model/account/ConvertedSplitOperation.h"

#include "model/account/OperationRecord.h"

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
    converted.amount = rest == 0.0 ? mConvertedLines : mConvertedLines + mConvert(rest);
    converted.tvaAmount = tvaRest == 0.0 ? mConvertedLinesTva : mConvertedLinesTva + mConvert(tvaRest);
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
