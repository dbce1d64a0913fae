/*
 * Keeps the filter items of the totals and moves them to and from a stream. Items are plain
 * structures copied by value, yet their pointers are owned by the array, so RemoveAll and the
 * destructor release that memory explicitly before the entries go. Reading builds each item
 * locally and appends it once complete; until then, the error paths free it themselves, and a
 * failure empties the array before the exception goes on.
 */
#include "model/totals/FiltresArray.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPStream.h"
#include "foundation/TypedValueList.h"

void FiltreItem::Free()
{
    if (criteria != nullptr)
        DisposeHandle(criteria);
    delete totals;
    totals = nullptr;
    delete converted;
    converted = nullptr;
}

FiltresArray::~FiltresArray()
{
    // The base array knows nothing of the memory behind the item pointers, so it has to be freed
    // before the base destructor runs.
    FiltresArray::RemoveAll();
}

void FiltresArray::RemoveAll()
{
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        // This is a copy, but its pointers are the same as in the stored item, so freeing through
        // it releases the real memory. The stored entries then dangle until the base call below
        // drops them.
        FiltreItem item = GetItem(i);
        item.Free();
    }
    CPArray_T<FiltreItem>::RemoveAll();
}

int32_t FiltresArray::FindFiltre(int16_t filterId) const
{
    for (uint32_t i = 1; i <= GetCount(); ++i)
        if (GetItem(i).filterId == filterId)
            return int32_t(i);
    return 0;
}

// Equal ids are kept, and the new item goes after them: inserting 5 into 2, 5, 5, 9 gives position
// 4. FindFiltre still answers the first of them. The array takes over the item's pointers, so the
// caller must not free them afterwards.
int32_t FiltresArray::InsertFiltre(const FiltreItem& item)
{
    uint32_t at = 1;
    while (at <= GetCount() && GetItem(at).filterId <= item.filterId)
        ++at;
    InsertItemAt(at, item);
    return int32_t(at);
}

void ReadCheckedArray(CPStream& stream, CPArray& array, uint32_t itemSize)
{
    int32_t count = 0;
    int32_t size = 0;
    stream.ReadLong(count);
    stream.ReadLong(size);
    const int64_t left = int64_t(stream.GetLength()) - stream.GetPos();
    // The product is computed in 64 bits, so a huge count cannot wrap around and pass. Three items
    // of 52 bytes, for instance, need 156 bytes left.
    if (uint32_t(size) != itemSize || count < 0 || int64_t(count) * itemSize > left) {
        array.RemoveAll();
        ThrowErrorCode(kErrBadCountedBlock);
    }
    // Goes back over the count and the size, four bytes each, because the array's own reading
    // expects to start with them.
    stream.Seek(-8, kSeekFromCurrent);
    array.ReadFrom(stream);
}

namespace {

int64_t BytesLeft(CPStream& stream)
{
    return int64_t(stream.GetLength()) - stream.GetPos();
}

} // namespace

void FiltresArray::ReadFrom(CPStream& stream)
{
    RemoveAll();
    try {
        int32_t count = 0;
        stream.ReadLong(count);
        // An item takes at least 9 bytes.
        if (count < 0 || int64_t(count) * 9 > BytesLeft(stream))
            ThrowErrorCode(kErrBadCountedBlock);
        for (int32_t i = 0; i < count; ++i) {
            FiltreItem item;
            uint8_t pending = 0;
            uint8_t splitLines = 0;
            int32_t criteriaSize = 0;
            stream.ReadShort(item.filterId);
            stream.ReadByte(pending);
            stream.ReadByte(splitLines);
            stream.ReadLong(criteriaSize);
            // Checked before the allocation, so a damaged size cannot request more memory than the
            // stream could fill.
            if (criteriaSize < 0 || criteriaSize > BytesLeft(stream))
                ThrowErrorCode(kErrBadCountedBlock);
            item.pending = pending != 0;
            item.splitLines = splitLines != 0;
            if (criteriaSize > 0) {
                item.criteria = NewHandleOfSize(uint32_t(criteriaSize));
                {
                    HandleLock lock(item.criteria);
                    stream.ReadBytes(lock.GetData(), criteriaSize);
                }
                if (!TypedValueList::Validate(item.criteria)) {
                    // The item is not in the array yet, so the RemoveAll in the outer handler
                    // would not reach its memory.
                    item.Free();
                    ThrowErrorCode(kErrBadCountedBlock);
                }
            }
            uint8_t hasTotals = 0;
            if (BytesLeft(stream) < 1) {
                item.Free();
                ThrowErrorCode(kErrBadCountedBlock);
            }
            stream.ReadByte(hasTotals);
            if (hasTotals != 0) {
                item.totals = new CPArray_T<FiltreTotalItem>();
                try {
                    ReadCheckedArray(stream, *item.totals, sizeof(FiltreTotalItem));
                } catch (...) {
                    item.Free();
                    throw;
                }
            }
            // From here on the array owns the criteria and totals.
            AppendItem(item);
        }
    } catch (...) {
        RemoveAll();
        throw;
    }
}

void FiltresArray::WriteTo(CPStream& stream) const
{
    stream.WriteLong(int32_t(GetCount()));
    for (uint32_t i = 1; i <= GetCount(); ++i) {
        // A shallow copy used for reading only; it must not be freed. The converted totals are
        // left out, so they are null after the array is read back.
        const FiltreItem item = GetItem(i);
        stream.WriteShort(item.filterId);
        stream.WriteByte(uint8_t(item.pending ? 1 : 0));
        stream.WriteByte(uint8_t(item.splitLines ? 1 : 0));
        stream.WriteHandle(item.criteria);
        stream.WriteByte(uint8_t(item.totals != nullptr ? 1 : 0));
        if (item.totals != nullptr)
            item.totals->WriteTo(stream);
    }
}
