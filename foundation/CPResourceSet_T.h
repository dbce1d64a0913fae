#pragma once
// The record set of one record structure X: records pass as X values, the record size is the
// size of X, and every untyped entry point leads to the typed operation, so a set derived for a
// record type replaces one place per behaviour. X names its type as X::kResourceType, or the
// derived set passes the type to the constructor.

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

template <typename X> class CPResourceSet_T : public CPResourceSet {
    static_assert(std::is_trivially_copyable_v<X>, "records are stored as plain bytes");

public:
    explicit CPResourceSet_T(CPResourceStorage& storage, uint32_t type = X::kResourceType)
        : CPResourceSet(storage, type, static_cast<int32_t>(sizeof(X)))
    {
    }

    // --- Typed operations ---
    virtual void InitRecord(int16_t id, X& record) { record = X{}; }
    virtual void WriteRecord(int16_t id, const X& record) { CPResourceSet::WriteRecord(id, &record, kSize); }
    virtual void ReadRecord(int16_t id, X& record) { CPResourceSet::ReadRecord(id, &record, kSize); }
    virtual void AddRecord(int16_t id, Str255& name, const X& record, int16_t* position)
    {
        CPResourceSet::AddRecord(id, name, &record, kSize, position);
    }
    virtual void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const X& record,
                                int16_t* position)
    {
        CPResourceSet::AddRecordUnder(parentId, id, name, &record, kSize, position);
    }
    virtual bool ReadRecordIfExists(int16_t id, X& record)
    {
        return CPResourceSet::ReadRecordIfExists(id, &record, kSize);
    }
    // Every record in the order of IdAt(position, useOrdering), each as ReadRecordIfExists reads
    // it into a default X (`found` false where it reads none), the storage fetching them
    // together; nothing of the fetch is kept once it returns.
    struct PositionedRecord {
        int16_t id = 0;
        bool found = false;
        X record{};
    };
    std::vector<PositionedRecord> ReadRecordsInOrder(bool useOrdering)
    {
        const int16_t count = Count();
        std::vector<PositionedRecord> records(size_t(std::max<int16_t>(count, 0)));
        std::vector<int16_t> ids(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            ids[i] = IdAt(int16_t(i + 1), useOrdering);
        }
        struct Ahead {
            CPResourceSet& set;
            ~Ahead() { set.EndReadAhead(); }
        } ahead{*this};
        BeginReadAhead(ids.data(), int32_t(ids.size()));
        for (size_t i = 0; i < records.size(); ++i) {
            records[i].id = ids[i];
            records[i].found = ReadRecordIfExists(ids[i], records[i].record);
        }
        return records;
    }
    virtual bool StoreRecord(int16_t id, const Str255& name, const X& record)
    {
        return CPResourceSet::StoreRecord(id, name, &record, kSize);
    }
    virtual bool EditRecord(Str255& name, X& record)
    {
        return CPResourceSet::EditRecord(name, &record, kSize);
    }
    virtual int32_t CompareRecords(const Str255& name1, const X& record1, const Str255& name2,
                                   const X& record2)
    {
        return CPResourceSet::CompareRecordNames(name1, &record1, kSize, name2, &record2, kSize);
    }

    // --- Untyped entry points, led to the typed operations ---
    // A given size below the size of X takes only that many bytes from the caller (the rest of
    // the record is the default X): the caller's block is never read past its end.
    int32_t GetRecordBlockSize() override { return std::max(GetFixedRecordSize(), kSize); }
    void InitRecord(int16_t id, void* data) override
    {
        X record{};
        InitRecord(id, record);
        std::memcpy(data, &record, sizeof(X));
    }
    void AddRecord(int16_t id, Str255& name, const void* data, int32_t size, int16_t* position) override
    {
        AddRecord(id, name, FromBytes(data, size), position);
    }
    void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const void* data, int32_t size,
                        int16_t* position) override
    {
        AddRecordUnder(parentId, id, name, FromBytes(data, size), position);
    }
    // Fills a whole X whatever the buffer size: the caller's buffer must hold an X.
    void ReadRecord(int16_t id, void* buffer, int32_t) override
    {
        X record = FromBytes(buffer, kRecordSizeDefault);
        ReadRecord(id, record);
        std::memcpy(buffer, &record, sizeof(X));
    }
    void WriteRecord(int16_t id, const void* data, int32_t size) override
    {
        WriteRecord(id, FromBytes(data, size));
    }
    bool ReadRecordIfExists(int16_t id, void* buffer, int32_t) override
    {
        X record = FromBytes(buffer, kRecordSizeDefault);
        if (!ReadRecordIfExists(id, record)) {
            return false;
        }
        std::memcpy(buffer, &record, sizeof(X));
        return true;
    }
    bool StoreRecord(int16_t id, const Str255& name, const void* data, int32_t size) override
    {
        return StoreRecord(id, name, FromBytes(data, size));
    }
    int32_t CompareRecordNames(const Str255& name1, const void* data1, int32_t size1, const Str255& name2,
                               const void* data2, int32_t size2) override
    {
        return CompareRecords(name1, FromBytes(data1, size1), name2, FromBytes(data2, size2));
    }
    bool EditRecord(Str255& name, void* data, int32_t size) override
    {
        X record = FromBytes(data, size);
        const bool accepted = EditRecord(name, record);
        std::memcpy(data, &record, UsableSize(size));
        return accepted;
    }

    // --- The record procedures on a local X ---
    bool CreateRecord(int16_t& id, Str255& name, int16_t* position) override
    {
        X record{};
        const int16_t newId = NewUniqueId();
        InitRecord(newId, record);
        if (NamesMustBeUnique()) {
            MakeUniqueName(name);
        }
        if (!EditRecord(name, record)) {
            return false;
        }
        id = newId;
        AddRecord(newId, name, record, position);
        return true;
    }
    bool ModifyRecord(int16_t id, Str255& name, int16_t* position) override
    {
        if (!Exists(id)) {
            return false;
        }
        X record{};
        ReadRecord(id, record);
        GetName(id, name);
        if (!EditRecord(name, record)) {
            return false;
        }
        const int16_t kept = StoreEditedRecord(id, name, record);
        if (position != nullptr) {
            *position = PositionOf(kept);
        }
        return true;
    }
    bool DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId, int16_t* position) override
    {
        if (!Exists(id)) {
            return false;
        }
        X record{};
        ReadRecord(id, record);
        if (NamesMustBeUnique()) {
            MakeUniqueName(name);
        }
        if (editFirst && !EditRecord(name, record)) {
            return false;
        }
        newId = NewUniqueId();
        AddRecordUnder(id, newId, name, record, position);
        return true;
    }

protected:
    // Stores what the edit dialog of ModifyRecord accepted: the record, then its name. A set
    // whose change must reach its files whole makes the two writes one command here. Answers the
    // id of the record that holds the edit now: `id`, or the one it was merged into.
    virtual int16_t StoreEditedRecord(int16_t id, Str255& name, const X& record)
    {
        WriteRecord(id, record);
        RenameRecord(id, name);
        return id;
    }

    static constexpr int32_t kSize = static_cast<int32_t>(sizeof(X));

    static size_t UsableSize(int32_t size)
    {
        return size < 0 || size >= kSize ? sizeof(X) : static_cast<size_t>(size);
    }
    // The default X overlaid with the first bytes of a caller's block (the whole X for size -1).
    static X FromBytes(const void* data, int32_t size)
    {
        X record{};
        if (data != nullptr) {
            std::memcpy(&record, data, UsableSize(size));
        }
        return record;
    }
};
