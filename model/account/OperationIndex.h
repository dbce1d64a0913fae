#pragma once
// Where each live operation of an account is, by its number, its counterpart link and its
// transfer link: the account's finds (`FindOperation`, `FindOperationByLink`) take one look here
// instead of walking the operations. Built by one walk at the first find, then kept by the
// account's part of every store (added, changed, deleted). A position found is read back and
// checked before it is answered: a block changed behind the account's back makes the index walk
// again, never answer a wrong operation.

#include <climits>
#include <cstdint>
#include <unordered_map>

struct OperationRecord;

class VRLOperationIndex {
public:
    enum Key : uint8_t { kByNumber, kByCounterpartLink, kByTransferLink, kKeys };

    bool IsBuilt() const { return mBuilt; }
    void Clear();
    void MarkBuilt() { mBuilt = true; }

    // A live operation at `position` (built or not: once built, kept).
    void Add(int32_t position, const OperationRecord& record);
    void Remove(int32_t position, const OperationRecord& record);
    void Change(int32_t position, const OperationRecord& before, const OperationRecord& after);

    // Calls `visit(position)` for each position the index holds under `value`, lowest first,
    // until it answers true; true when one did. Value 0 of a link is never held.
    template <typename Visit>
    bool Each(Key key, int32_t value, Visit visit) const;

private:
    static int32_t ValueOf(Key key, const OperationRecord& record);
    void Insert(Key key, int32_t value, int32_t position);
    void Erase(Key key, int32_t value, int32_t position);

    std::unordered_multimap<int32_t, int32_t> mMaps[kKeys];
    bool mBuilt = false;
};

template <typename Visit>
bool VRLOperationIndex::Each(Key key, int32_t value, Visit visit) const
{
    if (key != kByNumber && value == 0)
        return false;
    const auto [begin, end] = mMaps[key].equal_range(value);
    if (begin == end)
        return false;
    // One operation by far the most often; several (a damaged file) in file order.
    auto next = begin;
    if (++next == end)
        return visit(begin->second);
    int32_t low = INT32_MIN;
    for (;;) {
        int32_t best = INT32_MAX;
        bool found = false;
        for (auto it = begin; it != end; ++it)
            if (it->second > low && it->second <= best) {
                best = it->second;
                found = true;
            }
        if (!found)
            return false;
        if (visit(best))
            return true;
        low = best;
    }
}
