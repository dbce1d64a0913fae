/*
 * Keeps a list's rows in step with one source, either a broadcast array or a resource set. Setting
 * a source registers the list as its listener and matches the row count; after that the source's
 * messages are turned into row insertions, deletions and refreshes. Setting one source clears the
 * other, so at most one is followed at a time.
 */
#include "ui/views/CPList.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPResourceSet.h"

void CPList::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                             void* parameter)
{
    // The sender is compared with the current source, so messages from a source that has since
    // been replaced have no effect.
    if (mArray && messageClass == kArrayMessageClass && sender == static_cast<CPBroadcaster*>(mArray))
        FollowArray(message, parameter);
    else if (mResourceSet && messageClass == kMsgClassResourceSet &&
             sender == static_cast<CPBroadcaster*>(mResourceSet))
        FollowResourceSet(message, parameter);
}

void CPList::FollowArray(int32_t message, void* parameter)
{
    // Messages count items from 1, and insertion and removal pass one less: item 3 goes on as 2. A
    // null parameter reads as 0 and so goes on as -1.
    const auto index = [parameter] { return parameter ? *static_cast<int32_t*>(parameter) : 0; };
    switch (message) {
    case kMsgArrayEmptied:
        Clear();
        break;
    case kMsgArrayLoadBegins:
        Suspend();
        break;
    case kMsgArrayLoadEnds:
        Resume();
        break;
    case kMsgArrayItemSet:
        RowChanged(index());
        break;
    case kMsgArrayItemAppended:
    case kMsgArrayItemInserted:
        InsertRows(1, index() - 1);
        break;
    case kMsgArrayItemRemoved:
        DeleteRows(1, index() - 1);
        break;
    default:
        break;
    }
}

void CPList::FollowResourceSet(int32_t message, void* parameter)
{
    switch (message) {
    case kMsgResourceBeginUpdate:
        Suspend();
        break;
    case kMsgResourceEndUpdate:
        Resume();
        break;
    case kMsgResourceAdded:
        if (parameter) {
            // The message carries an id, so the set is asked for its one-based position; a removal
            // message brings the position itself.
            const int16_t position =
                mResourceSet->PositionOf(int16_t(static_cast<CPResourceAddedMessage*>(parameter)->id));
            InsertRows(1, position - 1);
        }
        break;
    case kMsgResourceWritten:
    case kMsgResourceRenamed:
    case kMsgResourceMoved:
    case kMsgResourceSorted:
        // These leave the number of records alone, so no rows are added or removed.
        RefreshAll();
        break;
    case kMsgResourceRemoved:
        if (parameter)
            DeleteRows(1, static_cast<CPResourceRemovedMessage*>(parameter)->position - 1);
        break;
    case kMsgResourceRequest8:
        BeginReorder();
        break;
    case kMsgResourceRequest9:
        EndReorder();
        break;
    default:
        break;
    }
}

void CPList::SetArray(CPBroadcastArray* array)
{
    // Null detaches the source and leaves the rows as they are.
    if (array) {
        array->AddListener(this, false);
        SetRowCount(int32_t(array->GetCount()));
    }
    mArray = array;
    mResourceSet = nullptr;
}

bool CPList::GetArray(CPBroadcastArray*& array)
{
    array = mArray;
    return mArray != nullptr;
}

void CPList::SetResourceSet(CPResourceSet* set)
{
    if (set) {
        set->AddListener(this, false);
        SetRowCount(set->Count());
    }
    mResourceSet = set;
    mArray = nullptr;
}

bool CPList::GetResourceSet(CPResourceSet*& set)
{
    set = mResourceSet;
    return mResourceSet != nullptr;
}

int32_t CPList::SetRowCount(int32_t n)
{
    // Only the difference is inserted or deleted, at position 0: going from 5 rows to 3 deletes 2.
    const int32_t d = n - GetRowCount();
    if (d > 0)
        InsertRows(d, 0);
    else if (d < 0)
        DeleteRows(-d, 0);
    return GetRowCount();
}

void CPList::Clear()
{
    SetRowCount(0);
}

// Answers whether the list was already suspended. Calls are not counted, so one Resume ends any
// number of them.
bool CPList::Suspend()
{
    if (mSuspended)
        return true;
    mSuspended = true;
    return false;
}

bool CPList::Resume()
{
    if (!mSuspended)
        return false;
    // Row changes made during the suspension are settled against the array's count while the flag
    // is still set.
    if (mArray)
        SetRowCount(int32_t(mArray->GetCount()));
    mSuspended = false;
    return true;
}

// Stores nothing here and only answers the resulting count; SetRowCount ignores that answer and
// reads GetRowCount again.
int32_t CPList::InsertRows(int32_t count, int32_t)
{
    return count + GetRowCount();
}

int32_t CPList::DeleteRows(int32_t count, int32_t)
{
    return GetRowCount() - count;
}

bool CPList::SetReorderByDrag(bool on)
{
    mReorderByDrag = on;
    RefreshAll();
    return on;
}

// Rows count from 0 and both sources from 1, so moving row 0 to row 2 asks for 1 to 3. Only the
// source is changed here; without one nothing happens.
void CPList::MoveRow(int32_t from, int32_t to)
{
    if (mArray)
        mArray->MoveItem(uint32_t(from + 1), uint32_t(to + 1));
    else if (mResourceSet)
        mResourceSet->MoveRecord(int16_t(from + 1), int16_t(to + 1));
}
