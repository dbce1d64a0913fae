#pragma once
// All records of one four-character type in a storage: each a byte block with an int16 id and a
// name. Every change is written to the storage at once and then broadcast as an 'RSRC' message;
// the set keeps names unique when asked, presents its records through an optional ordering and
// offers the record procedures (create, modify, duplicate, rename, choose) that lists share.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPPersistent.h"
#include "foundation/FourCharCode.h"
#include "foundation/MemoryHandles.h"

#include <cstdint>

class AmountMarkSurvey;
class CPArray;
template <typename X> class CPArray_T;
class CPDataStructure;
class CPFormattedStream;
class CPImExStructure;
class CPResourceSetIndex;
class CPResourceStorage;
class CPStream;
class Str255;
struct CPRGBColor;

// Messages of class 'RSRC', sent after the storage and the ordering have changed.
constexpr FourCharCode kMsgClassResourceSet = FourCharHi("RSRC");
constexpr int32_t kMsgResourceSetChanged = 1; // whole content (filtered views, rebuilt sets)
constexpr int32_t kMsgResourceBeginUpdate = 2;
constexpr int32_t kMsgResourceEndUpdate = 3;
constexpr int32_t kMsgResourceAdded = 4;   // CPResourceAddedMessage
constexpr int32_t kMsgResourceWritten = 5; // CPResourceWrittenMessage
constexpr int32_t kMsgResourceRenamed = 6; // CPResourceRenamedMessage
constexpr int32_t kMsgResourceRemoved = 7; // CPResourceRemovedMessage
constexpr int32_t kMsgResourceRequest8 = 8;
constexpr int32_t kMsgResourceRequest9 = 9;
constexpr int32_t kMsgResourceMoved = 10; // CPResourceMovedMessage
constexpr int32_t kMsgResourceSorted = 11;

// Size or buffer size standing for "the set's record size" / "no limit".
constexpr int32_t kRecordSizeDefault = -1;
// Record size of a set of variable-size records.
constexpr int32_t kVariableRecordSize = -1;

// Texts of the record sets.
constexpr int16_t kResourceSetTextList = 270;
constexpr int16_t kTextUntitledName = 1;  // 27001 "Sans-nom"
constexpr int16_t kTextUndefinedName = 2; // 27002 "Non défini"
constexpr int16_t kTextResourcesKind = 3; // 27003 "Ressources"
constexpr int16_t kRecordQuestionTextList = 268;
constexpr int16_t kTextAskName = 6; // 26806 "Veuillez indiquer le nom :"

// The parameters of the messages. Ids are int16 values held in the low half of 32-bit fields,
// so a listener that needs only the id reads the first field.
struct CPResourceAddedMessage {
    int32_t id;
    Str255* name; // the caller's name, already made unique
    const void* data;
    int32_t size;
    int16_t* position; // the caller's out position, or null
};

struct CPResourceWrittenMessage {
    int32_t id;
    const void* data;
    int32_t size;
};

struct CPResourceRenamedMessage {
    int32_t id;
    Str255* name;
};

struct CPResourceRemovedMessage {
    int32_t position; // the 1-based position the record had before its removal
};

struct CPResourceMovedMessage {
    int16_t from;
    int16_t to;
};

class CPResourceSet : public CPPersistent, public CPBroadcaster {
public:
    // The storage, the ordering and the sub-set are not owned; the storage outlives the set.
    CPResourceSet(CPResourceStorage& storage, uint32_t type, int32_t recordSize);
    ~CPResourceSet() override;
    CPResourceSet(const CPResourceSet&) = delete;
    CPResourceSet& operator=(const CPResourceSet&) = delete;

    // Stream form: uint32 version 1, int16 count, int32 record size, then per record uint32
    // size, int16 id, the name as a Pascal string and the data. Reading merges into the set.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;
    // ReadFrom with its outcome: false when the form ended early or a record was refused (the
    // records taken before stay, each whole). A version above 1 raises 6 before any change; a
    // record the file refused for want of room, a lock, read-only or a disk error is raised with
    // the system's error number once the records before it are settled, so that the writer can
    // say why.
    virtual bool MergeFrom(CPStream& stream);
    // WriteTo with its outcome: false when the form could not be written whole. Never raises.
    bool WriteFormTo(CPStream& stream);

    virtual uint32_t GetType() const;
    virtual CPResourceStorage& GetStorage() const;
    virtual uint32_t GetStorageType() const;
    virtual void SetRecordSize(int32_t size);
    virtual int32_t GetRecordSize() const;
    virtual void SetModified(bool modified);
    virtual bool IsModified() const;
    virtual Str255& GetKindName(Str255& name);
    virtual int16_t Count();
    virtual Str255& GetUndefinedName(Str255& name);
    virtual int16_t NewUniqueId();
    virtual bool NamesMustBeUnique();
    // A taken name (case ignored) gets a blank and the first free number from 1.
    virtual Str255& MakeUniqueName(Str255& name);
    // The record size, 0 for a variable-size set.
    virtual int32_t GetFixedRecordSize();
    // The room a block handed to InitRecord and EditRecord must have: the record size, or for a
    // typed set of variable-size records the typed part those operations fill.
    virtual int32_t GetRecordBlockSize();
    virtual void InitRecord(int16_t id, void* data);
    virtual bool Exists(int16_t id);
    virtual bool NameExists(const Str255& name);
    virtual bool CanCreateRecords();
    virtual Str255& GetUntitledName(Str255& name);
    // `name` is made unique in place; `position` (may be null) receives the ordering's position.
    virtual void AddRecord(int16_t id, Str255& name, const void* data, int32_t size, int16_t* position);
    virtual void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const void* data, int32_t size,
                                int16_t* position);
    virtual bool CanRemoveRecords();
    virtual bool CanRemoveRecord(int16_t id);
    // `position` is what message 7 carries: the record's position before the removal.
    virtual void RemoveRecord(int16_t id, int16_t position);
    virtual void RemoveRecordById(int16_t id);
    virtual uint32_t GetSize(int16_t id);
    // Reads the stored size, lowered to the buffer size and to the record size unless -1.
    virtual void ReadRecord(int16_t id, void* buffer, int32_t bufferSize);
    virtual Str255& GetName(int16_t id, Str255& name);
    virtual int16_t IdByName(const Str255& name);
    virtual bool GetRecordColor(int16_t id, CPRGBColor& color);
    virtual bool CanModifyRecords();
    virtual void WriteRecord(int16_t id, const void* data, int32_t size);
    virtual void RenameRecord(int16_t id, Str255& name);
    virtual void BroadcastBeginUpdate();
    virtual void BroadcastEndUpdate();
    // The record keeps its id and name in the target. False when it is missing or not stored.
    virtual bool CopyRecordTo(int16_t id, CPResourceSet& target);
    // This set's stream form read by the target; false when the form could not be written whole
    // or, for a record-set target, when the target did not take every record.
    virtual bool CopyInto(CPPersistent& target);
    virtual bool ReadRecordIfExists(int16_t id, void* buffer, int32_t bufferSize);
    // Around reads of these records one after the other, with nothing else between: the
    // storage may fetch them together (CPResourceStorage::BeginReadAhead).
    void BeginReadAhead(const int16_t* ids, int32_t count);
    void EndReadAhead();
    // Creates or resizes `handle` to the record's size and reads the record into it.
    virtual bool ReadRecordToHandle(int16_t id, Handle& handle);
    // Write or add, never raising: the answer tells whether the record was stored.
    virtual bool StoreRecord(int16_t id, const Str255& name, const void* data, int32_t size);
    // The same, raising the storage's failure (a write the person is told of, with its cause).
    void StoreRecordOrRaise(int16_t id, const Str255& name, const void* data, int32_t size);
    virtual bool StoreRecordFromHandle(int16_t id, const Str255& name, Handle handle);
    // The array's items from a record holding an int16-counted block; the array is emptied first.
    virtual bool ReadArray(int16_t id, CPArray& array);
    virtual bool WriteArray(int16_t id, const Str255& name, const CPArray& array);
    // The same, raising the storage's failure.
    virtual void WriteArrayOrRaise(int16_t id, const Str255& name, const CPArray& array);
    // With `useOrdering` and an ordering, the ordering's position; otherwise ascending id order.
    virtual int16_t IdAt(int16_t position, bool useOrdering);
    virtual Str255& GetNameAt(int16_t position, Str255& name);
    virtual int16_t PositionOf(int16_t id);
    virtual bool CanMove();
    virtual void BroadcastMessage8();
    virtual void BroadcastMessage9();
    virtual void MoveRecord(int16_t from, int16_t to);
    virtual bool CanSort();
    virtual void Sort();
    // -1, 0 or 1 by the names, case significant; data and sizes are not looked at here.
    virtual int32_t CompareRecordNames(const Str255& name1, const void* data1, int32_t size1,
                                       const Str255& name2, const void* data2, int32_t size2);
    // The record-choice dialog over this set; `recordId` in and out.
    virtual bool ChooseRecord(const Str255& title, int16_t& recordId, bool withNoneRow);
    virtual bool ChooseOrEditRecord(const Str255& title, int16_t& recordId, bool withNoneRow);
    // The edit hook of creation, modification and duplication; false here.
    virtual bool EditRecord(Str255& name, void* data, int32_t size);
    virtual bool CreateRecord(int16_t& id, Str255& name, int16_t* position);
    virtual bool ModifyRecord(int16_t id, Str255& name, int16_t* position);
    virtual bool DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId, int16_t* position);
    virtual bool AskRenameRecord(int16_t id, Str255& name);
    virtual bool ImportsByPosition();
    // Text import and export (CPResourceSetImportExport.cpp). The stream, the description and the
    // column format belong to the caller; `fieldCount` fields of the line at the stream's position
    // are read, the column `nameColumn` (0 for none) is left out; numbers are read by the marks
    // surveyed over the whole text.
    virtual void ImportRecordFields(int16_t id, CPFormattedStream& stream, const CPDataStructure& description,
                                    const CPImExStructure& format, int16_t fieldCount, int16_t nameColumn,
                                    AmountMarkSurvey& marks);
    // Creates or updates records by name (or by position when ImportsByPosition answers true).
    // False when the text has no column for the name (alert 25808 shown, nothing imported) or a
    // number that does not read (alert 42963 naming its line, nothing imported): the numbers
    // are read as every imported text's are (AmountMarkSurvey), "1.150,00" and "1 150,00" alike.
    virtual bool ImportRecords(CPFormattedStream& stream, const CPDataStructure& description,
                               const CPImExStructure& format, bool replaceExisting, bool askFirst);
    // One line per id, in the array's order, after the header line when the format has one.
    virtual void ExportRecords(CPFormattedStream& stream, const CPArray_T<int16_t>& ids,
                               const CPDataStructure& description, const CPImExStructure& format);
    virtual void ExportAllRecords(CPFormattedStream& stream, const CPDataStructure& description,
                                  const CPImExStructure& format);
    virtual void SetIndex(CPResourceSetIndex* index);
    virtual CPResourceSetIndex* GetIndex() const;
    virtual void LoadOrder();
    virtual void SaveOrder();
    virtual void ValidateOrder();
    // The sub-set's order changed (sorted, a record moved): the sub-records filed under no record
    // follow it, and the set's views are told as after a sort.
    virtual void FollowSubSetOrder();
    // A stored order is written through at every change of it (a record added or removed, a
    // move, a sort), so a crash keeps it. Between these two (nested, counted) the changes are
    // written once, at the last end: bulk paths (merges, imports, a drag of several rows) open
    // such a span. The end raises as the span's changes would (StoreOrderChange).
    virtual void BeginOrderChanges();
    virtual void EndOrderChanges();
    // The order as the files hold it, read again after a refused store of it; the views are told
    // as after a sort. A set whose order another follows takes that one back too.
    virtual void TakeStoredOrder();
    // The ordering rebuilt its list from the records (its check by content found them changed):
    // the stored order follows at once, as after any change of it; never raises.
    void OrderRebuilt() { StoreOrderChange(false); }
    virtual void SetSubSet(CPResourceSet* subSet);
    virtual bool HasSubSet() const;
    virtual CPResourceSet* GetSubSet() const;
    virtual int16_t CountSubRecords(int16_t id);
    virtual int16_t SubRecordAt(int16_t id, int16_t rank);
    virtual bool FindSubRecord(int16_t id, int16_t subId, int16_t& rank);
    // Places a sub-record under a record of a two-level list.
    virtual bool MoveUnder(int16_t subId, int16_t id);
    virtual bool FindParent(int16_t subId, int16_t& id);
    virtual bool FindSubRecordIndex(int16_t subId, int16_t& rank);
    virtual int16_t CountAll(bool withSubRecords);
    virtual int16_t FlatIdAt(int16_t line, bool withSubRecords, bool& isSubRecord);
    virtual int16_t FlatPositionOf(int16_t id, bool withSubRecords);
    virtual bool FindSubRecordPosition(int16_t subId, int16_t& line);

protected:
    // The ordering, or the integer error kErrNotFound for the tree operations that need one.
    CPResourceSetIndex& RequireIndex() const;

private:
    void AddToStorage(int16_t id, Str255& name, const void* data, int32_t size, int16_t* position);
    bool ChooseWith(const Str255& title, int16_t& recordId, bool withNoneRow, bool editable);
    // Writes the ordering's stored form, or leaves it for the end of the open span. An order the
    // person arranged (`arranged`: a move, a sort, a filing) is a change like a record's: refused,
    // the order the files hold comes back (TakeStoredOrder) and the refusal goes on; kept by the
    // storage for its next opening, it stays as made and the refusal goes on. The order a record's
    // addition or removal or a rebuild leaves is the one the next opening rebuilds from the
    // records: its refused store says nothing.
    void StoreOrderChange(bool arranged);

    CPResourceStorage* mStorage;
    CPResourceSetIndex* mIndex = nullptr;
    CPResourceSet* mSubSet = nullptr;
    uint32_t mStorageKey;
    uint32_t mType;
    int32_t mRecordSize;
    bool mModified = false;
    int32_t mOrderChangesDepth = 0;
    bool mOrderChangePending = false;
    bool mOrderArrangedPending = false;
};

// A span of changes over one set: its ordering, and the storage's own index (a run of changes, see
// CPResourceStorage::BeginChangeRun), written once when it ends. End raises when that write fails;
// a span left by an error writes at its destruction and logs a failure there.
class CPOrderChanges {
public:
    explicit CPOrderChanges(CPResourceSet& set);
    ~CPOrderChanges();
    CPOrderChanges(const CPOrderChanges&) = delete;
    CPOrderChanges& operator=(const CPOrderChanges&) = delete;
    void End();

private:
    CPResourceSet* mSet;
    CPResourceStorage* mStorage;
};
