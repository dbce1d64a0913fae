#pragma once
// The copy maker over account files: copies the source's file aliases with its sets, reads the
// source's operations and split lines straight from its ".CPT" file (the blocks kept before its
// working area included), and after the copy settles the destination's history date, working
// area, live count and sums, and its opening balances so that both accounts show the same
// balances.

#include "model/account/MontantSet.h"
#include "model/account/VRLCompteCopyMaker.h"
#include "platform/win/CompteBlockArea.h"

class VRLWinCompte;

class VRLWinCompteCopyMaker : public VRLCompteCopyMaker {
public:
    VRLWinCompteCopyMaker(VRLWinCompte& source, CPDialDialog* progress);

    // Copies into `destination`, converting into `currency` (0 keeps the source's) and dividing
    // the operations at `historyDate` (0 none).
    virtual void Copy(VRLWinCompte& destination, FourCharCode currency, int32_t historyDate);

protected:
    void CopySets() override;
    bool FirstOperation(OperationRecord& record, int32_t& position) override;
    bool NextOperation(OperationRecord& record, int32_t& position) override;
    bool FirstSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position) override;
    bool NextSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position) override;
    void ReadOperation(int32_t position, OperationRecord& record) override;
    void WriteOperation(OperationRecord& record, int32_t& newPosition) override;
    void ReadSousOperation(int32_t position, SousOperationRecord& record) override;
    void WriteSousOperation(int32_t parentPosition, SousOperationRecord& record, int32_t& newPosition) override;

private:
    void SettleHistoryDate(VRLWinCompte& destination);

    VRLWinCompte& mWinSource;
    CompteBlockArea mBlocks;
    int32_t mHistoryDate = 0;
    uint16_t mRecentCount = 0;
    MontantSet mRecentSums;
    int32_t mFirstRecentPosition = 0;
    uint16_t mCopiedCount = 0;
    int32_t mEndPosition = 0;
};
