/*
 * Holds refused entries in memory, one for each account file as IsSameFile tells them apart, until
 * they are taken back. Offering calls the function kept with the entry but leaves the entry in
 * place; taking hands it over and removes it. The SameEntry functions tell whether two records
 * hold the same given content.
 */
#include "model/account/RefusedEntries.h"

#include "foundation/CPFileSpec.h"
#include "model/account/CounterpartMemory.h"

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
    // Created at first use and shared by the functions below; adding or erasing may invalidate
    // iterators from Find.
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
    // A newer refusal replaces both the entry and its offer, so a file never has two.
    if (found != KeptEntries().end()) {
        found->entry = entry;
        found->offer = offer;
        return;
    }
    KeptEntries().push_back({compte, entry, offer});
}

void OfferRefusedEntry(const CPFileSpec& compte)
{
    // `found` must not be used after the offer runs, since the offer may change the list.
    const auto found = Find(compte);
    if (found != KeptEntries().end() && found->offer != nullptr)
        found->offer(compte);
}

std::optional<RefusedEntry> TakeRefusedEntry(const CPFileSpec& compte)
{
    const auto found = Find(compte);
    if (found == KeptEntries().end())
        return std::nullopt;
    // Moved out before the erase, which destroys the element.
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
    // What the person gives: everything but what the store makes (the header, the split lines'
    // sums, the transfer's links, the note and document references).
    const auto given = [](const OperationRecord& record) {
        // Works on a copy, so the caller's record keeps its fields; records differing only in
        // noteRef, say 0 and 12, come out alike.
        OperationRecord entry = record;
        entry.header = StoredRecordHeader{};
        entry.splitCount = 0;
        entry.splitSum = 0.0;
        entry.splitTvaSum = 0.0;
        entry.counterpartNumber = 0;
        entry.transferLink = 0;
        entry.noteRef = 0;
        entry.documentRef = 0;
        return entry;
    };
    return SameOperationContent(given(a), given(b));
}

bool SameEntry(const SousOperationRecord& a, const SousOperationRecord& b)
{
    // Fields before `label` are ignored. Bytes are compared, not values, so 0.0 and -0.0 differ.
    return SameBytes(a, b, offsetof(SousOperationRecord, label), sizeof(SousOperationRecord));
}
