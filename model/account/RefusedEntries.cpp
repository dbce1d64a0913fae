#include "model/account/RefusedEntries.h"

#include "foundation/CPFileSpec.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

struct Kept {
    CPFileSpec compte;
    RefusedEntry entry;
    RefusedEntryOffer offer = nullptr;
};

std::vector<Kept>& KeptEntries()
{
    static std::vector<Kept> kept;
    return kept;
}

std::vector<Kept>::iterator Find(const CPFileSpec& compte)
{
    auto& kept = KeptEntries();
    return std::find_if(kept.begin(), kept.end(), [&compte](const Kept& each) { return IsSameFile(each.compte, compte); });
}

// The bytes from `first` up to (not including) `end` of two records alike.
template <class Record> bool SameBytes(const Record& a, const Record& b, size_t first, size_t end)
{
    return std::memcmp(reinterpret_cast<const char*>(&a) + first, reinterpret_cast<const char*>(&b) + first,
                       end - first) == 0;
}

} // namespace

void KeepRefusedEntry(const CPFileSpec& compte, const RefusedEntry& entry, RefusedEntryOffer offer)
{
    const auto found = Find(compte);
    if (found != KeptEntries().end()) {
        found->entry = entry;
        found->offer = offer;
        return;
    }
    KeptEntries().push_back({compte, entry, offer});
}

void OfferRefusedEntry(const CPFileSpec& compte)
{
    const auto found = Find(compte);
    if (found != KeptEntries().end() && found->offer != nullptr)
        found->offer(compte);
}

std::optional<RefusedEntry> TakeRefusedEntry(const CPFileSpec& compte)
{
    const auto found = Find(compte);
    if (found == KeptEntries().end())
        return std::nullopt;
    RefusedEntry entry = std::move(found->entry);
    KeptEntries().erase(found);
    return entry;
}

bool HoldsRefusedEntry(const CPFileSpec& compte)
{
    return Find(compte) != KeptEntries().end();
}

bool SameEntry(const OperationRecord& a, const OperationRecord& b)
{
    // What the person gives: everything but the split lines' sums and the transfer's links, which
    // the store makes.
    return SameBytes(a, b, offsetof(OperationRecord, date), offsetof(OperationRecord, splitCount)) &&
           SameBytes(a, b, offsetof(OperationRecord, modeId), offsetof(OperationRecord, counterpartNumber)) &&
           SameBytes(a, b, offsetof(OperationRecord, tiersId), sizeof(OperationRecord));
}

bool SameEntry(const SousOperationRecord& a, const SousOperationRecord& b)
{
    return SameBytes(a, b, offsetof(SousOperationRecord, label), sizeof(SousOperationRecord));
}
