/*
 * Manages the named, numbered records of one type, kept in a storage and optionally arranged by an
 * index object. A change goes to the storage, marks the set modified and is then broadcast to
 * listeners; adding and removing also update the index, and undo that if the storage refuses.
 * CPChangeKept is the exception to this: the change counts as made, listeners are told, and the
 * exception is raised afterwards. CPOrderChanges gathers the index's writes so that a run of
 * changes stores the order once. Whole sets travel as a stream form, written by WriteFormTo and
 * merged record by record by MergeFrom.
 */
#include "foundation/CPResourceSet.h"

#include "foundation/CPArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSetIndex.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/CPStream.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

// First value of the stream form. MergeFrom refuses a higher number and accepts this one or a
// lower one.
constexpr uint32_t kStreamFormVersion = 1;
constexpr int kUniqueNameStem = 250;
// More numbers than a type can hold records: one of them is always free.
constexpr int kLastUniqueNumber = 70000;

int32_t Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Writes all bytes or raises: the stream form must not end silently short.
void WriteAll(CPStream& stream, const void* bytes, uint32_t size)
{
    // The count goes in as the bytes wanted and comes back as the bytes done, so comparing it with
    // the size afterwards reveals a short write.
    int32_t count = static_cast<int32_t>(size);
    if (size > 0) {
        stream.Write(bytes, count);
    }
    if (count != static_cast<int32_t>(size)) {
        throw CPException(kExceptionMessage, kErrorTextList, kTextGeneralError);
    }
}

// Reads up to `size` bytes; answers how many came.
uint32_t ReadSome(CPStream& stream, void* bytes, uint32_t size)
{
    int32_t count = static_cast<int32_t>(size);
    if (size > 0) {
        stream.Read(bytes, count);
    }
    // A negative count is answered as 0, so callers can compare the result with an unsigned size.
    return count > 0 ? static_cast<uint32_t>(count) : 0;
}

bool ReadExactly(CPStream& stream, void* bytes, uint32_t size)
{
    return ReadSome(stream, bytes, size) == size;
}

} // namespace

CPResourceSet::CPResourceSet(CPResourceStorage& storage, uint32_t type, int32_t recordSize)
    : mStorage(&storage), mStorageKey(0), mType(type), mRecordSize(recordSize)
{
    // The storage answers its own key for the type. Calls about this set's records pass that key,
    // not mType, and the destructor hands it back.
    mStorageKey = mStorage->MapType(type);
}

CPResourceSet::~CPResourceSet()
{
    // The storage is used here but not deleted, so it has to outlive the set.
    mStorage->ReleaseType(mStorageKey);
}

uint32_t CPResourceSet::GetType() const
{
    return mType;
}

CPResourceStorage& CPResourceSet::GetStorage() const
{
    return *mStorage;
}

uint32_t CPResourceSet::GetStorageType() const
{
    return mStorageKey;
}

void CPResourceSet::SetRecordSize(int32_t size)
{
    // Records already stored are left as they are. The new size caps later reads and stands in
    // where a caller passes kRecordSizeDefault.
    mRecordSize = size;
}

int32_t CPResourceSet::GetRecordSize() const
{
    return mRecordSize;
}

void CPResourceSet::SetModified(bool modified)
{
    mModified = modified;
}

bool CPResourceSet::IsModified() const
{
    return mModified;
}

Str255& CPResourceSet::GetKindName(Str255& name)
{
    name.InitFromStringTable(kResourceSetTextList, kTextResourcesKind);
    return name;
}

int16_t CPResourceSet::Count()
{
    return mStorage->Count(mStorageKey);
}

Str255& CPResourceSet::GetUndefinedName(Str255& name)
{
    name.InitFromStringTable(kResourceSetTextList, kTextUndefinedName);
    return name;
}

int16_t CPResourceSet::NewUniqueId()
{
    return mStorage->NewUniqueId(mStorageKey);
}

bool CPResourceSet::NamesMustBeUnique()
{
    return true;
}

// Names are tested as the storage keeps them (cut to kResourceNameMax characters), so that the
// number added to a long name lands within what is kept and two records never share a name.
Str255& CPResourceSet::MakeUniqueName(Str255& name)
{
    const Str255 original = name;
    const auto kept = [](std::string_view text) {
        return Str255::FromBytes(text.substr(0, static_cast<size_t>(kResourceNameMax)));
    };
    // A free name goes back exactly as given, even when it is longer than the storage keeps; the
    // cut form is used for the test alone.
    if (!NameExists(kept(original.View()))) {
        return name;
    }
    // With "Note" and "Note 1" taken, "Note" becomes "Note 2". The number is added to the whole
    // original, so a taken "Note 1" is tried next as "Note 1 1", not as "Note 2".
    for (int number = 1; number <= kLastUniqueNumber; ++number) {
        const std::string suffix = " " + std::to_string(number);
        // The stem gives up as many characters as the suffix needs: " 12" takes three from
        // kResourceNameMax. Without this the storage would cut off the number and every candidate
        // for a long name would look the same.
        const size_t stemLength =
            std::min<size_t>({size_t{original.GetLength()}, static_cast<size_t>(kUniqueNameStem),
                              static_cast<size_t>(kResourceNameMax) - suffix.size()});
        const std::string text = std::string(original.View().substr(0, stemLength)) + suffix;
        const Str255 candidate = Str255::FromBytes(text);
        if (!NameExists(candidate)) {
            name = candidate;
            return name;
        }
    }
    return name;
}

int32_t CPResourceSet::GetFixedRecordSize()
{
    // 0 stands for "no fixed size". Callers rely on it both as a test (> 0) and as a harmless
    // lower bound when they size a buffer with std::max.
    return mRecordSize == kVariableRecordSize ? 0 : mRecordSize;
}

int32_t CPResourceSet::GetRecordBlockSize()
{
    return GetFixedRecordSize();
}

void CPResourceSet::InitRecord(int16_t, void*) {}

bool CPResourceSet::Exists(int16_t id)
{
    return mStorage->Exists(mStorageKey, id);
}

bool CPResourceSet::NameExists(const Str255& name)
{
    return mStorage->ExistsNamed(mStorageKey, name);
}

bool CPResourceSet::CanCreateRecords()
{
    return true;
}

Str255& CPResourceSet::GetUntitledName(Str255& name)
{
    name.InitFromStringTable(kResourceSetTextList, kTextUntitledName);
    return name;
}

void CPResourceSet::AddRecord(int16_t id, Str255& name, const void* data, int32_t size, int16_t* position)
{
    AddToStorage(id, name, data, size, position);
}

void CPResourceSet::AddRecordUnder(int16_t, int16_t id, Str255& name, const void* data, int32_t size,
                                   int16_t* position)
{
    // The record to file under is ignored here, so the new one is placed just as AddRecord would
    // place it.
    AddToStorage(id, name, data, size, position);
}

void CPResourceSet::AddToStorage(int16_t id, Str255& name, const void* data, int32_t size, int16_t* position)
{
    // The default marker must become a real size before it is cast to unsigned for the storage. In
    // a variable-size set it means an empty record.
    if (size == kRecordSizeDefault) {
        size = mRecordSize == kVariableRecordSize ? 0 : mRecordSize;
    }
    // The name is changed in place, so the caller, the index, the storage and the message all get
    // the final one.
    if (NamesMustBeUnique()) {
        MakeUniqueName(name);
    }
    // A present id is refused before the ordering hears of it, so its entry stays as it is.
    if (mStorage->Exists(mStorageKey, id)) {
        ThrowErrorCode(kErrAlreadyPresent);
    }
    int16_t newPosition = 0;
    // The index goes first because it gives the position. Should the storage then refuse the
    // record, the entry is taken out again, so the order never lists a record that was not stored.
    if (mIndex != nullptr) {
        mIndex->InsertRecord(id, name, 0, &newPosition);
    }
    // A change the storage kept for its next opening is the file's: the set takes it as made (its
    // order, its listeners), then the refusal goes on to be said as a change kept.
    std::exception_ptr kept;
    try {
        int16_t result = 0;
        mStorage->Add(mStorageKey, id, name, data, static_cast<uint32_t>(size), &result);
    } catch (const CPChangeKept&) {
        kept = std::current_exception();
    } catch (...) {
        if (mIndex != nullptr) {
            mIndex->RemoveRecord(id);
        }
        throw;
    }
    if (position != nullptr) {
        *position = newPosition;
    }
    mModified = true;
    // With false, a failure to store the order is not raised: the record itself is already in the
    // storage, and its addition must still be announced.
    StoreOrderChange(false);
    CPResourceAddedMessage message{id, &name, data, size, position};
    Broadcast(kMsgClassResourceSet, kMsgResourceAdded, &message);
    if (kept)
        std::rethrow_exception(kept);
}

bool CPResourceSet::CanRemoveRecords()
{
    return true;
}

bool CPResourceSet::CanRemoveRecord(int16_t)
{
    return CanRemoveRecords();
}

void CPResourceSet::RemoveRecord(int16_t id, int16_t position)
{
    // A missing record is refused by the storage itself (its name or its removal raises 1): a
    // set that is its own storage need not answer Exists for the removal to go through.
    Str255 name;
    // Fetched before anything changes, for two reasons: a missing record is refused while the
    // index is still untouched, and RestoreRemoved needs the name if the storage won't remove the
    // record.
    mStorage->GetName(mStorageKey, id, name);
    if (mIndex != nullptr) {
        mIndex->RemoveRecord(id);
    }
    std::exception_ptr kept;
    try {
        mStorage->Remove(mStorageKey, id);
    } catch (const CPChangeKept&) {
        kept = std::current_exception();
    } catch (...) {
        // The record is still stored: it gets its place in the order back.
        if (mIndex != nullptr) {
            mIndex->RestoreRemoved(id, name, position);
        }
        throw;
    }
    mModified = true;
    StoreOrderChange(false);
    // Listeners get the position and not the id, so it has to be the place the record held before
    // the removal.
    CPResourceRemovedMessage message{position};
    Broadcast(kMsgClassResourceSet, kMsgResourceRemoved, &message);
    if (kept)
        std::rethrow_exception(kept);
}

void CPResourceSet::RemoveRecordById(int16_t id)
{
    // The position must be asked for while the record is still there. PositionOf raises
    // kErrNotFound for an unknown id, so nothing is removed in that case.
    RemoveRecord(id, PositionOf(id));
}

uint32_t CPResourceSet::GetSize(int16_t id)
{
    return mStorage->GetSize(mStorageKey, id);
}

void CPResourceSet::ReadRecord(int16_t id, void* buffer, int32_t bufferSize)
{
    // The smallest of three sizes is read: with 40 bytes stored, a buffer of 32 and a record size
    // of 24, 24 bytes are asked for. When the stored record is the shortest, the rest of the
    // buffer is not part of the read; a caller that needs zeros there must set them first.
    uint32_t count = GetSize(id);
    if (bufferSize != kRecordSizeDefault) {
        count = std::min(count, static_cast<uint32_t>(bufferSize));
    }
    if (mRecordSize != kVariableRecordSize) {
        count = std::min(count, static_cast<uint32_t>(mRecordSize));
    }
    mStorage->Read(mStorageKey, id, buffer, count);
}

Str255& CPResourceSet::GetName(int16_t id, Str255& name)
{
    return mStorage->GetName(mStorageKey, id, name);
}

int16_t CPResourceSet::IdByName(const Str255& name)
{
    return mStorage->IdByName(mStorageKey, name);
}

bool CPResourceSet::GetRecordColor(int16_t, CPRGBColor&)
{
    return false;
}

bool CPResourceSet::CanModifyRecords()
{
    return true;
}

void CPResourceSet::WriteRecord(int16_t id, const void* data, int32_t size)
{
    GetSize(id);
    if (size == kRecordSizeDefault) {
        // A variable-size set has no size to stand for: the record becomes empty, as when added.
        size = mRecordSize == kVariableRecordSize ? 0 : mRecordSize;
    }
    // The index takes no part, since new bytes don't change a record's place. A failure other than
    // CPChangeKept leaves at once, before the set is marked modified or any listener is told.
    std::exception_ptr kept;
    try {
        mStorage->Write(mStorageKey, id, data, static_cast<uint32_t>(size));
    } catch (const CPChangeKept&) {
        kept = std::current_exception();
    }
    mModified = true;
    CPResourceWrittenMessage message{id, data, size};
    Broadcast(kMsgClassResourceSet, kMsgResourceWritten, &message);
    if (kept)
        std::rethrow_exception(kept);
}

void CPResourceSet::RenameRecord(int16_t id, Str255& name)
{
    Str255 current;
    mStorage->GetName(mStorageKey, id, current);
    // A name that compares equal to the record's present one skips the uniqueness step. Otherwise
    // renaming "Note" to "Note" would clash with the record itself and give "Note 1".
    if (port::CompareText(current.View(), name.View(), false) != 0) {
        MakeUniqueName(name);
    }
    // Same pattern as in WriteRecord: a kept change is announced with the final name and then
    // raised, any other failure leaves before the message.
    std::exception_ptr kept;
    try {
        mStorage->SetName(mStorageKey, id, name);
    } catch (const CPChangeKept&) {
        kept = std::current_exception();
    }
    mModified = true;
    CPResourceRenamedMessage message{id, &name};
    Broadcast(kMsgClassResourceSet, kMsgResourceRenamed, &message);
    if (kept)
        std::rethrow_exception(kept);
}

void CPResourceSet::BroadcastBeginUpdate()
{
    Broadcast(kMsgClassResourceSet, kMsgResourceBeginUpdate);
}

void CPResourceSet::BroadcastEndUpdate()
{
    Broadcast(kMsgClassResourceSet, kMsgResourceEndUpdate);
}

bool CPResourceSet::CopyRecordTo(int16_t id, CPResourceSet& target)
{
    if (!Exists(id)) {
        return false;
    }
    const uint32_t size = GetSize(id);
    // Room for a whole record too: a typed set reads its full record size.
    CPStackPtr block(std::max<uint32_t>(size, static_cast<uint32_t>(GetFixedRecordSize())));
    // The stored size is passed on, not the room in the block, so a record shorter than the fixed
    // size stays that short in the target.
    ReadRecord(id, block.GetPointer(), static_cast<int32_t>(size));
    Str255 name;
    GetName(id, name);
    // A record of this id in the target is overwritten and renamed; otherwise one is added. Any
    // failure there comes back as false.
    return target.StoreRecord(id, name, block.GetPointer(), static_cast<int32_t>(size));
}

bool CPResourceSet::CopyInto(CPPersistent& target)
{
    // The copy goes through the stream form in memory. Writing leaves the stream at its end, so it
    // is moved back to the start before the target reads it.
    CPHandleStream stream(true, true);
    const bool written = WriteFormTo(stream);
    stream.Seek(0, kSeekFromStart);
    auto* set = dynamic_cast<CPResourceSet*>(&target);
    // A target that is not a record set can't say whether it took everything, so the answer then
    // covers the writing alone.
    if (set == nullptr) {
        target.ReadFrom(stream);
        return written;
    }
    // A set that did not take every record answers the copy as failed.
    const bool merged = set->MergeFrom(stream);
    return written && merged;
}

bool CPResourceSet::ReadRecordIfExists(int16_t id, void* buffer, int32_t bufferSize)
{
    // For callers that treat an unreadable record like a missing one: anything raised on the way
    // becomes false. Id 0 is turned down before the storage is asked.
    try {
        if (id == 0 || !Exists(id)) {
            return false;
        }
        ReadRecord(id, buffer, bufferSize);
        return true;
    } catch (...) {
        return false;
    }
}

void CPResourceSet::BeginReadAhead(const int16_t* ids, int32_t count)
{
    mStorage->BeginReadAhead(mStorageKey, ids, count);
}

void CPResourceSet::EndReadAhead()
{
    mStorage->EndReadAhead();
}

bool CPResourceSet::ReadRecordToHandle(int16_t id, Handle& handle)
{
    try {
        if (!Exists(id)) {
            return false;
        }
        const uint32_t size = GetSize(id);
        // A typed set fills a whole record: the handle holds one while the record is read.
        const uint32_t room = std::max<uint32_t>(size, static_cast<uint32_t>(GetFixedRecordSize()));
        // A null handle is created, an existing one resized. For 10 stored bytes in a set of fixed
        // size 24 the handle has 24 bytes during the read and 10 afterwards.
        handle = handle == nullptr ? NewHandleOfSize(room) : SetHandleSize(handle, room);
        bool read = false;
        {
            // The inner block ends the lock before the handle is resized, because resizing may
            // move the data the lock holds in place.
            HandleLock lock(handle);
            read = ReadRecordIfExists(id, lock.GetData(), static_cast<int32_t>(size));
        }
        SetHandleSize(handle, size);
        return read;
    } catch (...) {
        return false;
    }
}

bool CPResourceSet::StoreRecord(int16_t id, const Str255& name, const void* data, int32_t size)
{
    try {
        // Whatever the raising form throws, CPChangeKept included, becomes false here. Callers
        // that must tell a kept change from a refused one use StoreRecordOrRaise.
        StoreRecordOrRaise(id, name, data, size);
        return true;
    } catch (...) {
        return false;
    }
}

void CPResourceSet::StoreRecordOrRaise(int16_t id, const Str255& name, const void* data, int32_t size)
{
    // Adding and renaming may put a number on the name, so they work on a copy and the caller's
    // name stays as passed.
    Str255 newName = name;
    if (Exists(id)) {
        WriteRecord(id, data, size);
        Str255 stored;
        GetName(id, stored);
        // Renaming is skipped when the stored name already matches, which spares listeners a
        // rename message on a plain overwrite.
        if (!port::EqualText(stored.View(), name.View(), true)) {
            RenameRecord(id, newName);
        }
    } else {
        AddRecord(id, newName, data, size, nullptr);
    }
}

bool CPResourceSet::StoreRecordFromHandle(int16_t id, const Str255& name, Handle handle)
{
    // No handle means a record without bytes, not a failure.
    if (handle == nullptr) {
        return StoreRecord(id, name, nullptr, 0);
    }
    // The lock lasts until StoreRecord has returned, since the storage and the listeners work from
    // the pointer it gives.
    HandleLock lock(handle);
    return StoreRecord(id, name, lock.GetData(), static_cast<int32_t>(GetHandleSize(handle)));
}

bool CPResourceSet::ReadArray(int16_t id, CPArray& array)
{
    // Emptied before the checks, so that an id of 0 or a missing record leaves an empty array and
    // not the previous contents.
    array.RemoveAll();
    if (id == 0 || !Exists(id)) {
        return false;
    }
    const uint32_t size = GetSize(id);
    // The block may be larger than the record, to fit a full fixed-size read, but just the stored
    // bytes are handed to the array.
    CPStackPtr block(std::max<uint32_t>(size, static_cast<uint32_t>(GetFixedRecordSize())));
    ReadRecord(id, block.GetPointer(), static_cast<int32_t>(size));
    array.AppendFromBuffer(block.GetPointer(), size);
    return true;
}

bool CPResourceSet::WriteArray(int16_t id, const Str255& name, const CPArray& array)
{
    Handle exported = nullptr;
    // The export makes a new handle that this method must free. The owner is declared before the
    // lock, so on leaving, also by an exception, the lock is released first and the handle freed
    // after it.
    array.ExportToHandle(exported, CPArray::kBlockShortCount);
    CPStackHandle owner(exported);
    HandleLock lock(exported);
    return StoreRecord(id, name, lock.GetData(), static_cast<int32_t>(GetHandleSize(exported)));
}

void CPResourceSet::WriteArrayOrRaise(int16_t id, const Str255& name, const CPArray& array)
{
    Handle exported = nullptr;
    array.ExportToHandle(exported, CPArray::kBlockShortCount);
    CPStackHandle owner(exported);
    HandleLock lock(exported);
    StoreRecordOrRaise(id, name, lock.GetData(), static_cast<int32_t>(GetHandleSize(exported)));
}

int16_t CPResourceSet::IdAt(int16_t position, bool useOrdering)
{
    // Passing false gives the storage's own sequence even when an index is set; without an index
    // both values give that sequence.
    if (useOrdering && mIndex != nullptr) {
        return mIndex->IdAt(position);
    }
    return mStorage->IdAt(mStorageKey, position);
}

Str255& CPResourceSet::GetNameAt(int16_t position, Str255& name)
{
    return GetName(IdAt(position, true), name);
}

int16_t CPResourceSet::PositionOf(int16_t id)
{
    if (mIndex != nullptr) {
        return mIndex->PositionOf(id);
    }
    // Without an ordering positions usually follow ascending ids: a binary search finds the id
    // at once; a set that orders otherwise is walked.
    const int16_t count = Count();
    // For ids 2, 5, 9 and a wanted 9, the middle position 2 holds 5, so the search moves to
    // position 3 and finds it.
    int16_t lo = 1;
    int16_t hi = count;
    while (lo <= hi) {
        const auto mid = static_cast<int16_t>(lo + (hi - lo) / 2);
        const int16_t found = IdAt(mid, true);
        if (found == id) {
            return mid;
        }
        if (found < id) {
            lo = static_cast<int16_t>(mid + 1);
        } else {
            hi = static_cast<int16_t>(mid - 1);
        }
    }
    // For the order 9, 2, 5 the search for 9 looks at positions 2 and 3, finds smaller ids at both
    // and gives up; this walk then finds it at position 1.
    for (int16_t position = 1; position <= count; ++position) {
        if (IdAt(position, true) == id) {
            return position;
        }
    }
    // An unknown id raises instead of answering 0, so a returned position always belongs to a
    // record.
    ThrowErrorCode(kErrNotFound);
}

bool CPResourceSet::CanMove()
{
    return mIndex != nullptr && mIndex->CanMove();
}

void CPResourceSet::BroadcastMessage8()
{
    Broadcast(kMsgClassResourceSet, kMsgResourceRequest8);
}

void CPResourceSet::BroadcastMessage9()
{
    Broadcast(kMsgClassResourceSet, kMsgResourceRequest9);
}

void CPResourceSet::MoveRecord(int16_t from, int16_t to)
{
    // Without an index, or with one that doesn't allow moves, the call changes nothing and sends
    // no message.
    if (mIndex == nullptr || !mIndex->CanMove()) {
        return;
    }
    mIndex->MoveRecord(from, to);
    mModified = true;
    // A move its storage kept for the next opening is the file's: the views are told of it
    // before the refusal goes on.
    std::exception_ptr kept;
    try {
        // A failure other than CPChangeKept passes straight out and skips the moved message.
        // StoreOrderChange has by then gone back to the stored order and announced it, so the move
        // no longer holds.
        StoreOrderChange(true);
    } catch (const CPChangeKept&) {
        kept = std::current_exception();
    }
    CPResourceMovedMessage message{from, to};
    Broadcast(kMsgClassResourceSet, kMsgResourceMoved, &message);
    if (kept)
        std::rethrow_exception(kept);
}

bool CPResourceSet::CanSort()
{
    return mIndex != nullptr && mIndex->CanSort();
}

void CPResourceSet::Sort()
{
    if (mIndex == nullptr || !mIndex->CanSort()) {
        return;
    }
    mIndex->Sort();
    mModified = true;
    // As in MoveRecord, a kept order is announced before the exception goes on, while a refused
    // one leaves without a second sorted message.
    std::exception_ptr kept;
    try {
        StoreOrderChange(true);
    } catch (const CPChangeKept&) {
        kept = std::current_exception();
    }
    Broadcast(kMsgClassResourceSet, kMsgResourceSorted);
    if (kept)
        std::rethrow_exception(kept);
}

int32_t CPResourceSet::CompareRecordNames(const Str255& name1, const void*, int32_t, const Str255& name2,
                                          const void*, int32_t)
{
    // Names alone decide; the record bytes are ignored. The result is brought down to -1, 0 or 1
    // whatever size of number the comparison gives.
    return Sign(port::CompareText(name1.View(), name2.View(), false));
}

bool CPResourceSet::ChooseWith(const Str255& title, int16_t& recordId, bool withNoneRow, bool editable)
{
    WindowPosition position{-1, -1};
    if (editable) {
        return ChooseEditableResourceSetRecord(title, *this, recordId, withNoneRow, position);
    }
    return ChooseResourceSetRecord(title, *this, recordId, withNoneRow, position);
}

bool CPResourceSet::ChooseRecord(const Str255& title, int16_t& recordId, bool withNoneRow)
{
    return ChooseWith(title, recordId, withNoneRow, false);
}

bool CPResourceSet::ChooseOrEditRecord(const Str255& title, int16_t& recordId, bool withNoneRow)
{
    return ChooseWith(title, recordId, withNoneRow, true);
}

bool CPResourceSet::EditRecord(Str255&, void*, int32_t)
{
    // An answer of false counts as "not edited": CreateRecord, ModifyRecord and DuplicateRecord
    // with editFirst then return without storing anything.
    return false;
}

bool CPResourceSet::CreateRecord(int16_t& id, Str255& name, int16_t* position)
{
    // The id is taken first because InitRecord receives it, but the caller's id is set once the
    // edit has been accepted. Until AddRecord runs, nothing has been stored.
    const int16_t newId = NewUniqueId();
    const int32_t size = GetFixedRecordSize();
    CPStackPtr block(static_cast<uint32_t>(size));
    InitRecord(newId, block.GetPointer());
    if (NamesMustBeUnique()) {
        MakeUniqueName(name);
    }
    // The edit may change the name. AddRecord makes it unique once more, so a name typed here can
    // still come back with a number.
    if (!EditRecord(name, block.GetPointer(), size)) {
        return false;
    }
    id = newId;
    AddRecord(newId, name, block.GetPointer(), size, position);
    return true;
}

bool CPResourceSet::ModifyRecord(int16_t id, Str255& name, int16_t* position)
{
    if (!Exists(id)) {
        return false;
    }
    // A variable-size record is edited at its stored size, which EditRecord can't change since it
    // gets the size by value.
    const int32_t size = mRecordSize == kVariableRecordSize ? static_cast<int32_t>(GetSize(id)) : mRecordSize;
    CPStackPtr block(static_cast<uint32_t>(size));
    ReadRecord(id, block.GetPointer(), size);
    GetName(id, name);
    // Editing works on a copy of the bytes and the name, so a refusal leaves the stored record
    // untouched.
    if (!EditRecord(name, block.GetPointer(), size)) {
        return false;
    }
    // Two separate changes, each with its own message. If the write raises, CPChangeKept included,
    // the rename is not reached.
    WriteRecord(id, block.GetPointer(), size);
    RenameRecord(id, name);
    if (position != nullptr) {
        *position = PositionOf(id);
    }
    return true;
}

bool CPResourceSet::DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId,
                                    int16_t* position)
{
    if (!Exists(id)) {
        return false;
    }
    const int32_t size = mRecordSize == kVariableRecordSize ? static_cast<int32_t>(GetSize(id)) : mRecordSize;
    CPStackPtr block(static_cast<uint32_t>(size));
    ReadRecord(id, block.GetPointer(), size);
    // Made unique before the edit, so that the editor starts from a name that is free.
    if (NamesMustBeUnique()) {
        MakeUniqueName(name);
    }
    if (editFirst && !EditRecord(name, block.GetPointer(), size)) {
        return false;
    }
    // Here the id is taken after the edit, as nothing before needs it. The source id goes along so
    // that a set with sub-records can file the copy next to its original.
    newId = NewUniqueId();
    AddRecordUnder(id, newId, name, block.GetPointer(), size, position);
    return true;
}

bool CPResourceSet::AskRenameRecord(int16_t id, Str255& name)
{
    if (!Exists(id)) {
        return false;
    }
    if (!AskTextById(kRecordQuestionTextList, kTextAskName, name)) {
        return false;
    }
    // The name given may come back numbered if another record has it already.
    RenameRecord(id, name);
    return true;
}

bool CPResourceSet::ImportsByPosition()
{
    return false;
}

void CPResourceSet::SetIndex(CPResourceSetIndex* index)
{
    // Just keeps the pointer: nothing is loaded or rebuilt, and the set doesn't delete the index.
    // Null is allowed and means the set has no ordering.
    mIndex = index;
}

CPResourceSetIndex* CPResourceSet::GetIndex() const
{
    return mIndex;
}

void CPResourceSet::LoadOrder()
{
    if (mIndex != nullptr) {
        mIndex->Load();
    }
}

void CPResourceSet::SaveOrder()
{
    if (mIndex != nullptr) {
        mIndex->Save();
    }
}

void CPResourceSet::ValidateOrder()
{
    if (mIndex != nullptr) {
        mIndex->Validate();
    }
}

void CPResourceSet::FollowSubSetOrder()
{
    if (mIndex == nullptr || mSubSet == nullptr) {
        return;
    }
    mIndex->FollowSubSetOrder();
    std::exception_ptr kept;
    try {
        StoreOrderChange(true);
    } catch (const CPChangeKept&) {
        kept = std::current_exception();
    }
    Broadcast(kMsgClassResourceSet, kMsgResourceSorted);
    if (kept)
        std::rethrow_exception(kept);
}

void CPResourceSet::BeginOrderChanges()
{
    // Calls nest, and each needs its own EndOrderChanges. While the depth is above 0,
    // StoreOrderChange notes that a store is due instead of doing it.
    ++mOrderChangesDepth;
}

void CPResourceSet::EndOrderChanges()
{
    // With two levels open, the first end lowers the depth to 1 and returns, and the second
    // reaches 0 and stores. A call without a matching begin is ignored, and a group that changed
    // nothing writes nothing.
    if (mOrderChangesDepth == 0 || --mOrderChangesDepth > 0 || !mOrderChangePending) {
        return;
    }
    // Both flags are cleared before storing, so a store that raises leaves nothing pending for the
    // next group.
    mOrderChangePending = false;
    StoreOrderChange(std::exchange(mOrderArrangedPending, false));
}

CPOrderChanges::CPOrderChanges(CPResourceSet& set) : mSet(&set), mStorage(&set.GetStorage())
{
    // The set starts holding back its order before the storage opens its run; End closes them in
    // the reverse sense, order first. The storage pointer is kept separately because End clears
    // mSet.
    mSet->BeginOrderChanges();
    mStorage->BeginChangeRun();
}

CPOrderChanges::~CPOrderChanges()
{
    if (mSet == nullptr)
        return;
    // Reached with mSet still set when End was not called, for instance as an exception passes
    // through. A destructor must not raise here, so a failure is printed; callers who need to know
    // about it call End themselves.
    try {
        End();
    } catch (...) {
        std::fprintf(stderr, "CPOrderChanges: the changes' order or index could not be written\n");
    }
}

void CPOrderChanges::End()
{
    // Clearing mSet first makes End work once. If it raises, the destructor finds null and doesn't
    // close the run a second time.
    CPResourceSet* const set = std::exchange(mSet, nullptr);
    if (set == nullptr)
        return;
    // The order is stored while the storage's run is still open, so it belongs to the same run as
    // the records. When that fails the run must still be closed before the exception goes on.
    try {
        set->EndOrderChanges();
    } catch (...) {
        mStorage->EndChangeRun();
        throw;
    }
    try {
        // A kept run includes the order just stored, so the order in memory stays right and is not
        // read again.
        mStorage->EndChangeRun();
    } catch (const CPChangeKept&) {
        throw;
    } catch (...) {
        // The run's writes, the order's among them, were refused together.
        set->TakeStoredOrder();
        throw;
    }
}

void CPResourceSet::StoreOrderChange(bool arranged)
{
    // `arranged` tells whether the order was itself the change, as in a move or a sort. Then a
    // failure must be raised; after an added or removed record it is swallowed, since the record
    // change stands without it.
    if (mIndex == nullptr) {
        return;
    }
    if (mOrderChangesDepth > 0) {
        mOrderChangePending = true;
        // One arranged change marks the whole group: three additions and a move raise on failure
        // just as the move alone would.
        mOrderArrangedPending = mOrderArrangedPending || arranged;
        return;
    }
    try {
        mIndex->StoreChange();
    } catch (const CPChangeKept&) {
        if (arranged)
            throw;
    } catch (...) {
        if (!arranged)
            return;
        // The new arrangement was refused, so the set goes back to the stored one before the
        // caller hears of it.
        TakeStoredOrder();
        throw;
    }
}

void CPResourceSet::TakeStoredOrder()
{
    if (mIndex == nullptr) {
        return;
    }
    // Inside the catch of the refused store: a failure to read it again leaves the refusal to be
    // said, never another one.
    try {
        // Listeners are told only after the order has been loaded, as a sort, since any record may
        // have changed place.
        mIndex->Load();
        Broadcast(kMsgClassResourceSet, kMsgResourceSorted);
    } catch (...) {
        std::fprintf(stderr, "CPResourceSet: the stored order could not be read again\n");
    }
}

void CPResourceSet::SetSubSet(CPResourceSet* subSet)
{
    mSubSet = subSet;
    if (mIndex != nullptr) {
        // Rebuilt for null as well, so that an index doesn't go on listing the records of a set
        // that is no longer attached.
        mIndex->Rebuild();
    }
}

bool CPResourceSet::HasSubSet() const
{
    return mSubSet != nullptr;
}

CPResourceSet* CPResourceSet::GetSubSet() const
{
    return mSubSet;
}

CPResourceSetIndex& CPResourceSet::RequireIndex() const
{
    // Used where a question about sub-records has no sensible answer without an index. Counting
    // and flat lookups don't come through here: they fall back to the plain set.
    if (mIndex == nullptr) {
        ThrowErrorCode(kErrNotFound);
    }
    return *mIndex;
}

int16_t CPResourceSet::CountSubRecords(int16_t id)
{
    return mIndex != nullptr ? mIndex->CountSubRecords(id) : 0;
}

int16_t CPResourceSet::SubRecordAt(int16_t id, int16_t rank)
{
    return RequireIndex().SubRecordAt(id, rank);
}

bool CPResourceSet::FindSubRecord(int16_t id, int16_t subId, int16_t& rank)
{
    return RequireIndex().FindSubRecord(id, subId, rank);
}

bool CPResourceSet::MoveUnder(int16_t subId, int16_t id)
{
    if (id != 0 && !Exists(id)) {
        return false;
    }
    const int16_t line = FlatPositionOf(id, true);
    int16_t subLine = 0;
    if (!FindSubRecordPosition(subId, subLine)) {
        return false;
    }
    // `last` is the record's final line with its own sub-records: for A, 1 + 2 = 3.
    const int16_t last = static_cast<int16_t>(line + CountSubRecords(id));
    // One already filed under the record goes last among its own, not past the next record.
    const bool filedThere = subLine > line && subLine <= last;
    MoveRecord(subLine, static_cast<int16_t>(filedThere ? last : last + (line < subLine ? 1 : 0)));
    return true;
}

bool CPResourceSet::FindParent(int16_t subId, int16_t& id)
{
    return RequireIndex().FindParent(subId, id);
}

bool CPResourceSet::FindSubRecordIndex(int16_t subId, int16_t& rank)
{
    return RequireIndex().FindSubRecordIndex(subId, rank);
}

int16_t CPResourceSet::CountAll(bool withSubRecords)
{
    return mIndex != nullptr ? mIndex->CountAll(withSubRecords) : Count();
}

int16_t CPResourceSet::FlatIdAt(int16_t line, bool withSubRecords, bool& isSubRecord)
{
    if (mIndex != nullptr) {
        return mIndex->FlatIdAt(line, withSubRecords, isSubRecord);
    }
    // Without an index there are no sub-records, so a line is simply a position.
    isSubRecord = false;
    return IdAt(line, true);
}

int16_t CPResourceSet::FlatPositionOf(int16_t id, bool withSubRecords)
{
    return mIndex != nullptr ? mIndex->FlatPositionOf(id, withSubRecords) : PositionOf(id);
}

bool CPResourceSet::FindSubRecordPosition(int16_t subId, int16_t& line)
{
    return RequireIndex().FindSubRecordPosition(subId, line);
}

// --- Stream form ---

void CPResourceSet::WriteTo(CPStream& stream) const
{
    // Writing the form reads the set through its virtual operations and marks it modified:
    // record sets are never const objects, only this entry point is.
    const_cast<CPResourceSet*>(this)->WriteFormTo(stream);
}

bool CPResourceSet::WriteFormTo(CPStream& stream)
{
    // The header is the version (4 bytes), the record count (2) and the fixed size (4, 0 if
    // variable). Each record follows as size (4), id (2), name with its length byte, then the
    // bytes. A record named "Note" with 10 bytes takes 4 + 2 + 5 + 10 = 21.
    bool written = true;
    try {
        const int16_t count = Count();
        const int32_t recordSize = GetFixedRecordSize();
        const uint32_t version = kStreamFormVersion;
        WriteAll(stream, &version, sizeof version);
        WriteAll(stream, &count, sizeof count);
        WriteAll(stream, &recordSize, sizeof recordSize);
        std::vector<uint8_t> block;
        for (int16_t position = 1; position <= count; ++position) {
            // Records go out in the set's own ordering, so a merge into an empty set adds them in
            // that sequence.
            const int16_t id = IdAt(position, true);
            const uint32_t size = GetSize(id);
            block.assign(std::max<uint32_t>(size, static_cast<uint32_t>(recordSize)), 0);
            // The stored bytes themselves: a typed set's entry point would read only its structure.
            CPResourceSet::ReadRecord(id, block.data(), static_cast<int32_t>(size));
            Str255 name;
            GetName(id, name);
            WriteAll(stream, &size, sizeof size);
            WriteAll(stream, &id, sizeof id);
            WriteAll(stream, name.GetPtr(), 1u + name.GetLength());
            WriteAll(stream, block.data(), size);
        }
    } catch (...) {
        // Failures are answered, not raised, and the stream keeps whatever was written up to then.
        written = false;
    }
    mModified = true;
    return written;
}

void CPResourceSet::ReadFrom(CPStream& stream)
{
    // The answer about completeness is dropped here; a caller that needs it uses MergeFrom, as
    // CopyInto does.
    MergeFrom(stream);
}

bool CPResourceSet::MergeFrom(CPStream& stream)
{
    bool complete = true;
    std::exception_ptr refused;
    uint32_t version = 0;
    // Checked before the update is announced, so a refused version leaves listeners without a
    // begin that has no end.
    stream.ReadLong(version);
    if (version > kStreamFormVersion) {
        ThrowErrorCode(kErrStreamVersion);
    }
    BroadcastBeginUpdate();
    // Holds back the order for the whole merge: a hundred added records lead to one store of the
    // order at the end.
    CPOrderChanges orderChanges(*this);
    try {
        int16_t count = 0;
        int32_t storedRecordSize = 0;
        stream.ReadShort(count);
        stream.ReadLong(storedRecordSize);
        std::vector<uint8_t> block;
        for (int16_t i = 0; i < count; ++i) {
            // A form that ends early stops the merge: no record takes values of another.
            uint32_t size = 0;
            int16_t id = 0;
            Str255 name;
            uint8_t length = 0;
            if (!ReadExactly(stream, &size, sizeof size) || !ReadExactly(stream, &id, sizeof id) ||
                !ReadExactly(stream, &length, 1)) {
                complete = false;
                break;
            }
            std::string characters(length, '\0');
            if (!ReadExactly(stream, characters.data(), length)) {
                complete = false;
                break;
            }
            name = Str255::FromBytes(characters);
            // The size comes from the stream, so it is limited to what is left before memory is
            // taken. With a size of 1000 and 200 bytes left, 200 are allowed for, and the
            // shortfall ends the merge below.
            const int64_t left = int64_t(stream.GetLength()) - stream.GetPos();
            const uint32_t wanted = static_cast<uint32_t>(std::clamp<int64_t>(left, 0, size));
            block.assign(std::max<uint32_t>(wanted, static_cast<uint32_t>(GetFixedRecordSize())), 0);
            const uint32_t delivered = ReadSome(stream, block.data(), wanted);
            // Id 0 names no record. Its bytes have been read by now, so the next record is still
            // found in the right place.
            if (id != 0) {
                // Incoming data wins over a record with the same id. Its name may still be
                // numbered if a different record in this set holds it.
                if (Exists(id)) {
                    RenameRecord(id, name);
                    WriteRecord(id, block.data(), static_cast<int32_t>(delivered));
                } else {
                    AddRecord(id, name, block.data(), static_cast<int32_t>(delivered), nullptr);
                }
            }
            if (delivered < size) {
                complete = false;
                break;
            }
        }
    } catch (...) {
        // The merge stops here; the records merged so far stay, each whole. A file that refused
        // the write is raised below, with its cause.
        complete = false;
        // The check depends on the exception being handled, so it has to stay inside the catch.
        // Other failures, such as damaged data, are reported by the false answer alone.
        if (IsWriteFailureCode(CaughtWriteError()))
            refused = std::current_exception();
    }
    try {
        // Called here and not left to the destructor, which would just print a failure. It comes
        // before the end of the update, so views that refresh then see the final order.
        orderChanges.End();
    } catch (...) {
        // The begin sent above needs its end on this path too, or listeners would go on waiting
        // for it.
        BroadcastEndUpdate();
        throw;
    }
    BroadcastEndUpdate();
    if (refused)
        std::rethrow_exception(refused);
    return complete;
}
