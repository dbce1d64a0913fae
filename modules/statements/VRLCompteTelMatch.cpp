// Matching a statement line with the operation rows: the amount within 0.0001, else 0.1, else
// 1.0; among several, engagé over prévu, then the same piece number when the line has one, then
// the nearest date.
// The rows' amounts are kept sorted beside the rows, so that a search reads only the operations
// of its candidates.

#include "modules/statements/VRLCompteTel.h"

#include "foundation/DateFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "modules/statements/formats/StatementFieldFunctions.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The widths are tried in this order and the first that yields a row ends the search, so they must
// stay ascending. The comparison is strict: a difference of exactly 1.0 fits none of them. The
// search window in CollectCandidates has to stay wider than the last value.
constexpr double kMatchTolerances[] = {0.0001, 0.1, 1.0};

} // namespace

// Reads every operation once, in row order; rows count from 1. Sorting is left to the first
// search, so rows inserted before it are simply appended.
void VRLCompteTel::BuildMatchIndex()
{
    mMatchIndex.clear();
    const uint32_t count = mRows.GetCount();
    mMatchIndex.reserve(count);
    OperationRecord record;
    for (uint32_t row = 1; row <= count; ++row) {
        GetListOperation(int32_t(row), record);
        mMatchIndex.push_back({record.amount, int32_t(row)});
    }
    mMatchIndexValid = true;
    mMatchIndexSorted = false;
}

void VRLCompteTel::SortMatchIndex()
{
    // The row breaks ties between equal amounts, which gives the sort one definite order.
    std::sort(mMatchIndex.begin(), mMatchIndex.end(), [](const MatchEntry& a, const MatchEntry& b) {
        return a.amount < b.amount || (a.amount == b.amount && a.row < b.row);
    });
    mMatchIndexSorted = true;
}

// Keeps a built index in step with the rows, where `row` is the position the new operation now
// holds. Without a built index there is nothing to adjust, as the next search reads all rows
// anyway.
void VRLCompteTel::MatchRowInserted(int32_t row, double amount)
{
    if (!mMatchIndexValid)
        return;
    // Shifting comes before adding, or the new entry would be moved too. Inserting at row 3 of
    // four turns entries 3 and 4 into 4 and 5, then adds the new 3.
    for (MatchEntry& entry : mMatchIndex)
        if (entry.row >= row)
            ++entry.row;
    if (!mMatchIndexSorted) {
        mMatchIndex.push_back({amount, row});
        return;
    }
    // The entry goes after those of equal amount. Order by amount holds, but rows among equals may
    // no longer ascend; CollectCandidates sorts its finds by row for that reason.
    const auto at =
        std::upper_bound(mMatchIndex.begin(), mMatchIndex.end(), amount,
                         [](double value, const MatchEntry& entry) { return value < entry.amount; });
    mMatchIndex.insert(at, {amount, row});
}

void VRLCompteTel::MatchRowRemoved(int32_t row)
{
    if (!mMatchIndexValid)
        return;
    // The entry is erased before the later rows move down; the other way round, old row 4 would
    // become 3 and be erased with it. Neither step changes the order by amount, so the sorted flag
    // stays true.
    std::erase_if(mMatchIndex, [row](const MatchEntry& entry) { return entry.row == row; });
    for (MatchEntry& entry : mMatchIndex)
        if (entry.row > row)
            --entry.row;
}

// Fills `candidates` with rows from `start` on, in ascending order, or leaves it empty when no
// amount is near enough.
void VRLCompteTel::CollectCandidates(const InternetDataItem& line, int32_t start,
                                     std::vector<int32_t>& candidates)
{
    if (!mMatchIndexValid)
        BuildMatchIndex();
    if (!mMatchIndexSorted)
        SortMatchIndex();
    const double amount = line.amount;
    // The index is searched a little wider; the difference decides, as the rows would.
    const auto first =
        std::lower_bound(mMatchIndex.begin(), mMatchIndex.end(), amount - 1.001,
                         [](const MatchEntry& entry, double value) { return entry.amount < value; });
    std::vector<std::pair<int32_t, double>> near;
    for (auto it = first; it != mMatchIndex.end() && it->amount < amount + 1.001; ++it)
        if (it->row >= start)
            near.emplace_back(it->row, it->amount - amount);
    // Pairs sort by row first. The choice among candidates relies on this order, both for the
    // first piece number found and for the last of equally near dates.
    std::sort(near.begin(), near.end());
    for (const double tolerance : kMatchTolerances) {
        // Each width starts afresh. For a line of -50.00 and rows of -50.05 and -50.60, 0.0001
        // finds nothing and 0.1 keeps only the first, so 1.0 is never tried.
        candidates.clear();
        for (const auto& [row, difference] : near)
            if (difference > -tolerance && difference < tolerance)
                candidates.push_back(row);
        if (!candidates.empty())
            return;
    }
}

// `row` goes in as the lowest row to consider and comes out as the match; it is left unchanged
// when false is returned.
bool VRLCompteTel::FindMatchingOperation(const InternetDataItem& line, int32_t& row)
{
    std::vector<int32_t> candidates;
    CollectCandidates(line, row, candidates);
    if (candidates.empty())
        return false;
    if (candidates.size() > 1) {
        std::vector<OperationRecord> records(candidates.size());
        bool prevu = false, engage = false;
        for (size_t i = 0; i < candidates.size(); ++i) {
            GetListOperation(candidates[i], records[i]);
            prevu = prevu || records[i].state == kStatePrevu;
            engage = engage || records[i].state == kStateEngage;
        }
        // Filtering happens only when both states occur, so at least one candidate is kept.
        // Candidates in any other state are then dropped along with the prévu ones.
        if (prevu && engage) {
            std::vector<int32_t> kept;
            std::vector<OperationRecord> keptRecords;
            for (size_t i = 0; i < candidates.size(); ++i) {
                if (records[i].state != kStateEngage)
                    continue;
                kept.push_back(candidates[i]);
                keptRecords.push_back(records[i]);
            }
            // Both vectors are swapped together, so that records[i] still describes candidates[i].
            candidates.swap(kept);
            records.swap(keptRecords);
        }
        if (candidates.size() > 1) {
            // A piece number decides only when the line has one: two empty numbers say nothing,
            // and a monthly amount would go to the first month's operation.
            const std::string_view number = TrimStatementBlanks(PStringView(line.number));
            for (size_t i = 0; i < candidates.size() && !number.empty(); ++i) {
                if (port::EqualText(TrimStatementBlanks(PStringView(records[i].noPiece)), number, false)) {
                    row = candidates[i];
                    return true;
                }
            }
            // The nearest date; of equally near ones the last row.
            size_t best = 0;
            // -1 means no gap measured yet. For a line of the 10th with operations on the 8th (row
            // 4) and the 12th (row 9), the gaps are equal and `<=` lets row 9 win.
            int64_t bestGap = -1;
            for (size_t i = 0; i < candidates.size(); ++i) {
                const int64_t gap = std::llabs(DateDifference(records[i].date.Stored(), line.date.Stored()));
                if (bestGap < 0 || gap <= bestGap) {
                    best = i;
                    bestGap = gap;
                }
            }
            row = candidates[best];
            return true;
        }
    }
    row = candidates.front();
    return true;
}

bool VRLCompteTel::FindFirstMatch(int32_t entry, int32_t& row)
{
    row = 1;
    if (entry < 1 || entry > int32_t(mShownLines.GetCount()))
        return false;
    return FindMatchingOperation(mShownLines.GetItem(uint32_t(entry)), row);
}

bool VRLCompteTel::FindNextMatch(int32_t entry, int32_t& row)
{
    // Stepping past the current match keeps it from being found again. The step remains in `row`
    // even when no further match exists.
    ++row;
    if (entry < 1 || entry > int32_t(mShownLines.GetCount()))
        return false;
    return FindMatchingOperation(mShownLines.GetItem(uint32_t(entry)), row);
}

bool VRLCompteTel::FindNextMatchingEntry(int32_t& entry, int32_t& row)
{
    const int32_t count = int32_t(mShownLines.GetCount());
    for (int32_t next = std::max(entry, 0) + 1; next <= count; ++next) {
        // Each entry is searched from the same starting row, through a copy, so `entry` and `row`
        // change together and only on success.
        int32_t found = row;
        if (FindMatchingOperation(mShownLines.GetItem(uint32_t(next)), found)) {
            entry = next;
            row = found;
            return true;
        }
    }
    return false;
}
