#pragma once
// The live operations of an account that keep the mark of a statement line they were taken from
// (`OperationRecord::bankLine`), by mark: the statement asks it, at each reading, whether the
// account holds a line already, one look per line instead of a walk of the account. The working
// part's half holds positions, kept by the account's part of every store (added, changed,
// deleted) and read back when used; the history part's half holds what names each operation.
// Each half names the version of its part it was made from, which every change the account makes
// other than through its store moves (its blocks moved or repaired, its history part moved from,
// rewritten or read again), and is made again, by one walk of its part, once that moved.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class VRLCompte;
struct OperationRecord;

// An operation that keeps a mark: its position in the working part (0 for one of the history
// part), its number, the moment the account made it and its amount.
struct VRLBankLineHolder {
    int32_t position = 0;
    int32_t number = 0;
    int32_t created = 0;
    double amount = 0.0;
};

class VRLBankLineIndex {
public:
    // The account changed its blocks, or its history part, other than through the store.
    void BlocksChanged()
    {
        ++mBlocksVersion;
        ++mHistoryVersion;
    }
    void HistoryPartChanged() { ++mHistoryVersion; }

    bool IsWorkingPartCurrent() const { return mWorkingBuilt && mWorkingFrom == mBlocksVersion; }
    bool IsHistoryPartCurrent() const { return mHistoryBuilt && mHistoryFrom == mHistoryVersion; }
    // A new half, empty, made from the part as it now is; the walk then adds each operation.
    void StartWorkingPart();
    void StartHistoryPart();
    void ForgetWorkingPart() { mWorkingBuilt = false; }
    void ForgetHistoryPart() { mHistoryBuilt = false; }
    void AddHistoryOperation(const OperationRecord& record);

    // The store's changes of the working part (kept once that half is made).
    void Add(int32_t position, const OperationRecord& record);
    void Remove(int32_t position, const OperationRecord& record);
    void Change(int32_t position, const OperationRecord& before, const OperationRecord& after);

    // A whole walk of the working part that a caller makes anyway (a window listing every
    // operation, in the account's walk order) makes that half when it is due: each operation
    // walked is noted, and the half is made of them at the end when nothing changed the part
    // meanwhile.
    class WorkingWalk {
    public:
        explicit WorkingWalk(VRLBankLineIndex& index);
        void Note(int32_t position, const OperationRecord& record);
        void Done();

    private:
        VRLBankLineIndex& mIndex;
        const uint32_t mBlocksVersion;
        const uint32_t mStoreChanges;
        const bool mWanted;
        std::vector<std::pair<uint32_t, int32_t>> mMarks;
    };

    // The live operations of `compte` that keep `mark`, the working part's first, each in file
    // order, from its current index: each working position is read back and checked, and one that
    // no longer holds the mark (its block changed behind the store) has the half walked again.
    static void FindHolders(VRLCompte& compte, uint32_t mark, std::vector<VRLBankLineHolder>& holders);

    bool IsEmpty() const { return mWorking.empty() && mHistory.empty(); }
    // Whether an operation of either part is held under `mark` (one look, nothing read back).
    bool Holds(uint32_t mark) const { return mWorking.contains(mark) || mHistory.contains(mark); }
    // The working positions held under `mark`, lowest first.
    std::vector<int32_t> WorkingPositions(uint32_t mark) const;
    // The history part's operations held under `mark`, in the part's order.
    const std::vector<VRLBankLineHolder>* HistoryHolders(uint32_t mark) const;

private:
    void Insert(uint32_t mark, int32_t position);
    void Erase(uint32_t mark, int32_t position);

    std::unordered_multimap<uint32_t, int32_t> mWorking;
    std::unordered_map<uint32_t, std::vector<VRLBankLineHolder>> mHistory;
    uint32_t mBlocksVersion = 0;
    uint32_t mHistoryVersion = 0;
    uint32_t mStoreChanges = 0;
    uint32_t mWorkingFrom = 0;
    uint32_t mHistoryFrom = 0;
    bool mWorkingBuilt = false;
    bool mHistoryBuilt = false;
};
