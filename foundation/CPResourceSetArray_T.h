#pragma once
// A typed record set whose records are a header H followed by an int16-counted list of items I
// (the block form of CPArray). Records have variable size; the typed header operations keep the
// items, and the array operations read and write header and items together. The untyped entry
// points carry whole records: a block longer than H is a header with its items (copies, merges
// and the stream form pass records that way), a block of at most H bytes is a header alone.

#include "foundation/CPArray.h"
#include "foundation/CPResourceSet_T.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstring>
#include <vector>

template <typename H, typename I> class CPResourceSetArray_T : public CPResourceSet_T<H> {
    using Base = CPResourceSet_T<H>;

public:
    explicit CPResourceSetArray_T(CPResourceStorage& storage, uint32_t type = H::kResourceType)
        : Base(storage, type)
    {
        this->SetRecordSize(kVariableRecordSize);
    }

    using Base::AddRecord;
    using Base::AddRecordUnder;
    using Base::ReadRecord;
    using Base::ReadRecordIfExists;
    using Base::StoreRecord;
    using Base::WriteRecord;

    virtual void AddRecord(int16_t id, Str255& name, const H& header, const CPArray_T<I>& items,
                           int16_t* position)
    {
        const std::vector<uint8_t> block = BuildBlock(header, items);
        CPResourceSet::AddRecord(id, name, block.data(), static_cast<int32_t>(block.size()), position);
    }
    // Places a whole record under a parent (sets of sub-records); the base ignores the parent.
    virtual void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const H& header,
                                const CPArray_T<I>& items, int16_t* position)
    {
        const std::vector<uint8_t> block = BuildBlock(header, items);
        CPResourceSet::AddRecordUnder(parentId, id, name, block.data(), static_cast<int32_t>(block.size()),
                                      position);
    }
    virtual void WriteRecord(int16_t id, const H& header, const CPArray_T<I>& items)
    {
        const std::vector<uint8_t> block = BuildBlock(header, items);
        CPResourceSet::WriteRecord(id, block.data(), static_cast<int32_t>(block.size()));
    }
    // The items are appended: the array is not emptied first.
    virtual void ReadRecord(int16_t id, H& header, CPArray_T<I>& items)
    {
        const std::vector<uint8_t> block = ReadWhole(id);
        header = HeaderOf(block);
        AppendItems(block, items);
    }
    virtual bool ReadRecordIfExists(int16_t id, H& header, CPArray_T<I>& items)
    {
        if (id == 0 || !this->Exists(id)) {
            return false;
        }
        ReadRecord(id, header, items);
        return true;
    }
    // Write or add, never raising, as every store of a set: the answer tells whether it was stored.
    virtual bool StoreRecord(int16_t id, const Str255& name, const H& header, const CPArray_T<I>& items)
    {
        try {
            StoreItemsOrRaise(id, name, header, items);
            return true;
        } catch (...) {
            return false;
        }
    }
    // The same, raising the storage's failure (a write the person is told of, with its cause).
    void StoreItemsOrRaise(int16_t id, const Str255& name, const H& header, const CPArray_T<I>& items)
    {
        const std::vector<uint8_t> block = BuildBlock(header, items);
        const int32_t size = static_cast<int32_t>(block.size());
        Str255 newName = name;
        if (this->Exists(id)) {
            CPResourceSet::WriteRecord(id, block.data(), size);
            Str255 stored;
            this->GetName(id, stored);
            if (!port::EqualText(stored.View(), name.View(), true)) {
                CPResourceSet::RenameRecord(id, newName);
            }
        } else {
            CPResourceSet::AddRecord(id, newName, block.data(), size, nullptr);
        }
    }

    // --- Untyped entry points ---
    // A block longer than H is a whole record: it goes to the array operations, or is stored as
    // given when its item part is not a well-formed list. A shorter one is the header alone.
    void AddRecord(int16_t id, Str255& name, const void* data, int32_t size, int16_t* position) override
    {
        H header{};
        CPArray_T<I> items;
        if (!IsWholeRecord(size)) {
            Base::AddRecord(id, name, data, size, position);
        } else if (SplitBlock(data, size, header, items)) {
            AddRecord(id, name, header, items, position);
        } else {
            CPResourceSet::AddRecord(id, name, data, size, position);
        }
    }
    void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const void* data, int32_t size,
                        int16_t* position) override
    {
        H header{};
        CPArray_T<I> items;
        if (!IsWholeRecord(size)) {
            Base::AddRecordUnder(parentId, id, name, data, size, position);
        } else if (SplitBlock(data, size, header, items)) {
            AddRecordUnder(parentId, id, name, header, items, position);
        } else {
            CPResourceSet::AddRecordUnder(parentId, id, name, data, size, position);
        }
    }
    void WriteRecord(int16_t id, const void* data, int32_t size) override
    {
        H header{};
        CPArray_T<I> items;
        if (!IsWholeRecord(size)) {
            Base::WriteRecord(id, data, size);
        } else if (SplitBlock(data, size, header, items)) {
            WriteRecord(id, header, items);
        } else {
            CPResourceSet::WriteRecord(id, data, size);
        }
    }
    bool StoreRecord(int16_t id, const Str255& name, const void* data, int32_t size) override
    {
        H header{};
        CPArray_T<I> items;
        if (!IsWholeRecord(size)) {
            return Base::StoreRecord(id, name, data, size);
        }
        try {
            if (SplitBlock(data, size, header, items)) {
                return StoreRecord(id, name, header, items);
            }
        } catch (...) {
            return false;
        }
        return CPResourceSet::StoreRecord(id, name, data, size);
    }
    // The header, then as many stored bytes after it as the buffer size allows: a buffer larger
    // than H receives the items too. Size -1 reads the header alone (the buffer holds an H). A
    // stored record may be shorter than H: the header never passes the given buffer size.
    void ReadRecord(int16_t id, void* buffer, int32_t bufferSize) override
    {
        H header{};
        ReadRecord(id, header);
        CopyHeaderTo(header, buffer, bufferSize);
        CopyItemsTo(id, buffer, bufferSize);
    }
    bool ReadRecordIfExists(int16_t id, void* buffer, int32_t bufferSize) override
    {
        H header{};
        if (!ReadRecordIfExists(id, header)) {
            return false;
        }
        CopyHeaderTo(header, buffer, bufferSize);
        CopyItemsTo(id, buffer, bufferSize);
        return true;
    }
    bool ReadArray(int16_t id, CPArray& array) override
    {
        array.RemoveAll();
        if (id == 0 || !this->Exists(id)) {
            return false;
        }
        AppendItems(ReadWhole(id), array);
        return true;
    }
    // Never raises, as the store it stands for: false when the record could not be stored.
    bool WriteArray(int16_t id, const Str255& name, const CPArray& array) override
    {
        try {
            H header{};
            const bool exists = this->Exists(id);
            if (exists) {
                ReadRecord(id, header);
            }
            const std::vector<uint8_t> block = BuildBlock(header, array);
            const int32_t size = static_cast<int32_t>(block.size());
            Str255 newName = name;
            if (exists) {
                CPResourceSet::WriteRecord(id, block.data(), size);
                CPResourceSet::RenameRecord(id, newName);
            } else {
                CPResourceSet::AddRecord(id, newName, block.data(), size, nullptr);
            }
            return true;
        } catch (...) {
            return false;
        }
    }

    void InitRecord(int16_t id, H& header) override { header = H{}; }
    // Replaces the header and keeps the items that follow it.
    void WriteRecord(int16_t id, const H& header) override
    {
        std::vector<uint8_t> block = ReadWhole(id);
        block.resize(std::max(block.size(), sizeof(H)));
        std::memcpy(block.data(), &header, sizeof(H));
        CPResourceSet::WriteRecord(id, block.data(), static_cast<int32_t>(block.size()));
    }
    void ReadRecord(int16_t id, H& header) override { header = HeaderOf(ReadWhole(id)); }

private:
    static std::vector<uint8_t> BuildBlock(const H& header, const CPArray& items)
    {
        const uint32_t itemsSize = items.GetExportSize(CPArray::kBlockShortCount);
        std::vector<uint8_t> block(sizeof(H) + itemsSize);
        std::memcpy(block.data(), &header, sizeof(H));
        items.ExportToBuffer(block.data() + sizeof(H), itemsSize);
        return block;
    }
    static bool IsWholeRecord(int32_t size) { return size > static_cast<int32_t>(sizeof(H)); }
    // Header and items of a whole record block; false when the part after the header is not an
    // int16 count followed by exactly that many items.
    static bool SplitBlock(const void* data, int32_t size, H& header, CPArray_T<I>& items)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        std::memcpy(&header, bytes, sizeof(H));
        const size_t tail = static_cast<size_t>(size) - sizeof(H);
        int16_t count = 0;
        if (tail < sizeof count) {
            return false;
        }
        std::memcpy(&count, bytes + sizeof(H), sizeof count);
        if (count < 0 || tail != sizeof count + static_cast<size_t>(count) * sizeof(I)) {
            return false;
        }
        if (count > 0) {
            items.AppendItems(static_cast<uint32_t>(count), bytes + sizeof(H) + sizeof count);
        }
        return true;
    }
    // The stored bytes after the header, within a buffer larger than H.
    void CopyItemsTo(int16_t id, void* buffer, int32_t bufferSize)
    {
        if (!IsWholeRecord(bufferSize)) {
            return;
        }
        const std::vector<uint8_t> block = ReadWhole(id);
        if (block.size() > sizeof(H)) {
            const size_t count = std::min(block.size(), static_cast<size_t>(bufferSize)) - sizeof(H);
            std::memcpy(static_cast<uint8_t*>(buffer) + sizeof(H), block.data() + sizeof(H), count);
        }
    }
    static void CopyHeaderTo(const H& header, void* buffer, int32_t bufferSize)
    {
        const size_t size = Base::UsableSize(bufferSize);
        if (size > 0) {
            std::memcpy(buffer, &header, size);
        }
    }
    // The whole stored record.
    std::vector<uint8_t> ReadWhole(int16_t id)
    {
        std::vector<uint8_t> block(this->GetSize(id));
        CPResourceSet::ReadRecord(id, block.data(), static_cast<int32_t>(block.size()));
        return block;
    }
    static H HeaderOf(const std::vector<uint8_t>& block)
    {
        H header{};
        if (!block.empty()) {
            std::memcpy(&header, block.data(), std::min(block.size(), sizeof(H)));
        }
        return header;
    }
    static void AppendItems(const std::vector<uint8_t>& block, CPArray& items)
    {
        if (block.size() > sizeof(H)) {
            items.AppendFromBuffer(block.data() + sizeof(H), static_cast<uint32_t>(block.size() - sizeof(H)));
        }
    }
};
