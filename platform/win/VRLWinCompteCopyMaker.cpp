#include "platform/win/VRLWinCompteCopyMaker.h"

#include "foundation/CPException.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileAliases.h"
#include "foundation/SystemUtilities.h"
#include "model/account/ResourceSetRecords.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinCompteReader.h"

#include <cstddef>

namespace {

// Amounts strictly inside this band are no money (the system's zero amount).
constexpr double kZeroAmount = 0.0001;

// The opening that gives the copy the source's balance. Both balances are sums of the same
// amounts, kept in another order on each side (the source's were added and taken back as its
// operations changed): a difference within the zero amount is their rounding, and the opening
// stays as copied rather than take it. The opening is money: it is stored at the group's
// decimals, whatever the sums behind it left in the last bits.
double SettledOpening(double opening, double sourceBalance, double copyBalance, int16_t decimals)
{
    const double difference = sourceBalance - copyBalance;
    if (difference > -kZeroAmount && difference < kZeroAmount)
        return RoundDecimal(opening, decimals);
    return RoundDecimal(opening + difference, decimals);
}

} // namespace

VRLWinCompteCopyMaker::VRLWinCompteCopyMaker(VRLWinCompte& source, CPDialDialog* progress)
    : VRLCompteCopyMaker(source, progress), mWinSource(source)
{
}

void VRLWinCompteCopyMaker::Copy(VRLWinCompte& destination, FourCharCode currency, int32_t historyDate)
{
    MontantSet sourceBalance;
    mSource.GetBalance(sourceBalance);
    mHistoryDate = historyDate;
    mRecentCount = 0;
    mRecentSums = MontantSet();
    mFirstRecentPosition = 0;
    mCopiedCount = 0;
    mEndPosition = 0;
    // Only the copy goes without the link to the previous year's account: the source keeps it.
    SetWithoutPreviousYearLink(historyDate != mSource.GetHistoryDate());

    Run(destination, currency);
    // Before the history date moves: the copy's history counter then starts above every number
    // the source gave.
    mWinSource.CarryRepairInto(destination);
    if (historyDate != 0)
        SettleHistoryDate(destination);
    // Deleted blocks follow the copied ones as they are: a sync finds a deletion made since it
    // last ran as a deletion, never as a part of the file lost. Freed ones, which nothing outside
    // the file knows (made and deleted in one session, or let go by the sync), give their space
    // back. The history part's other blocks are what a take into the working area left there,
    // under a number that lives on in the working area or went with it: they are not kept.
    const uint8_t* blocks = mBlocks.GetData();
    const int32_t historyEnd = mWinSource.GetOperationArea().GetFirstPosition() - kCompteHeaderBlockSize;
    for (int32_t offset = 0; offset + kStoredBlockSize <= mBlocks.GetSize(); offset += kStoredBlockSize) {
        const uint8_t kind = blocks[offset + offsetof(StoredRecordHeader, kind)];
        if (kind != kBlockKindOperation && kind != kBlockKindSousOperation)
            break;
        if (offset >= historyEnd && blocks[offset + offsetof(StoredRecordHeader, flag)] != kBlockFreed)
            destination.AppendDeletedBlock(blocks + offset);
    }

    MontantSet balance;
    destination.GetBalance(balance);
    MontantSet report;
    destination.GetReport(report);
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    report.prevu = SettledOpening(report.prevu, ConvertAmount(sourceBalance.prevu), balance.prevu, decimals);
    report.engage =
        SettledOpening(report.engage, ConvertAmount(sourceBalance.engage), balance.engage, decimals);
    report.pointe =
        SettledOpening(report.pointe, ConvertAmount(sourceBalance.pointe), balance.pointe, decimals);
    destination.SetReport(report);
    destination.ChangeHeader([](CompteFileHeader& header) { header.rebuildTotals = 1; });
    if (currency != 0)
        mWinSource.ChangeHeader([](CompteFileHeader& header) { header.copyMarker = 1; });
}

void VRLWinCompteCopyMaker::SettleHistoryDate(VRLWinCompte& destination)
{
    if (mCopiedCount == 0) {
        MontantSet sums;
        destination.SetWorkingArea(0, 0, destination.GetOperationCount(), destination.GetSommes(sums));
    } else if (mRecentCount == 0) {
        destination.SetWorkingArea(mHistoryDate, mEndPosition - kCompteHeaderBlockSize, 0, MontantSet());
    } else {
        destination.SetWorkingArea(mHistoryDate, mFirstRecentPosition - kCompteHeaderBlockSize, mRecentCount,
                                   mRecentSums);
    }
}

void VRLWinCompteCopyMaker::CopySets()
{
    // Aliases first: the previous-year link and the operations' file links refer to them by id.
    CPResourceSet_T<CPAliasResource> sourceAliases(mSource.GetStorage());
    CPResourceSet_T<CPAliasResource> targetAliases(mDestination->GetStorage());
    if (!sourceAliases.CopyInto(targetAliases))
        throw CPException(kCopyErrorsList, kTextCopyProblem);
    VRLCompteCopyMaker::CopySets();
}

bool VRLWinCompteCopyMaker::FirstOperation(OperationRecord& record, int32_t& position)
{
    ReadCompteBlocks(*mWinSource.GetCompteStream(), mBlocks);
    return mBlocks.FirstOperation(record, position);
}

bool VRLWinCompteCopyMaker::NextOperation(OperationRecord& record, int32_t& position)
{
    return mBlocks.NextOperation(record, position);
}

bool VRLWinCompteCopyMaker::FirstSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                               int32_t& position)
{
    return mBlocks.FirstSousOperation(operationNumber, record, position);
}

bool VRLWinCompteCopyMaker::NextSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                              int32_t& position)
{
    return mBlocks.NextSousOperation(operationNumber, record, position);
}

void VRLWinCompteCopyMaker::ReadOperation(int32_t position, OperationRecord& record)
{
    mBlocks.Read(position, &record, int32_t(sizeof record));
}

void VRLWinCompteCopyMaker::ReadSousOperation(int32_t position, SousOperationRecord& record)
{
    mBlocks.Read(position, &record, int32_t(sizeof record));
}

void VRLWinCompteCopyMaker::WriteOperation(OperationRecord& record, int32_t& newPosition)
{
    VRLCompteCopyMaker::WriteOperation(record, newPosition);
    if (CompareDateTimes(record.date.Stored(), mHistoryDate) >= 0) {
        if (mFirstRecentPosition == 0)
            mFirstRecentPosition = newPosition;
        mRecentSums.AddAtState(record.state, record.amount);
        ++mRecentCount;
    }
    mEndPosition = newPosition + kStoredBlockSize;
    ++mCopiedCount;
}

void VRLWinCompteCopyMaker::WriteSousOperation(int32_t parentPosition, SousOperationRecord& record,
                                               int32_t& newPosition)
{
    VRLCompteCopyMaker::WriteSousOperation(parentPosition, record, newPosition);
    // A split line follows its operation: with the last operation before the history date, it
    // belongs to the history part, whose end is then after it.
    mEndPosition = newPosition + kStoredBlockSize;
}
