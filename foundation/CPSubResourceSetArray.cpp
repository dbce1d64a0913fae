/*
 * Keeps a list of the parent's accepted records as pairs of id and parent position, and answers
 * lookups by walking it. Each lookup goes through Count, which rebuilds the list if it was
 * invalidated, so callers need no build step. Names are not kept but read from the parent at each
 * search.
 */
#include "foundation/CPSubResourceSetArray.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPSubResourceSetFilter.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <algorithm>

CPSubResourceSetArray::CPSubResourceSetArray(CPResourceSet& parent, CPSubResourceSetFilter& filter)
    : mParent(parent), mFilter(filter)
{
}

void CPSubResourceSetArray::EnsureBuilt()
{
    if (!mValid) {
        Rebuild();
    }
}

void CPSubResourceSetArray::Rebuild()
{
    // Cleared first and set again at the very end, so an exception from a read or from the filter
    // leaves a half-filled list marked for rebuilding.
    mValid = false;
    const int16_t count = mParent.Count();
    const int32_t recordSize = mParent.GetRecordSize();
    // A typed parent fills a whole record whatever the stored size: the block always holds one.
    const uint32_t minimum = recordSize == kVariableRecordSize ? 0 : static_cast<uint32_t>(recordSize);
    CPStackHandle scratch(minimum);
    RemoveAll();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = mParent.IdAt(position, true);
        const uint32_t size = mParent.GetSize(id);
        Str255 name;
        mParent.GetName(id, name);
        // The block is sized for the larger of the two: with a record size of 40 and 24 stored
        // bytes it holds 40, yet the filter is told 24.
        SetHandleSize(scratch.GetHandle(), std::max(size, minimum));
        // Locked after the resize, which may move the block, and released at the end of each pass,
        // before the next resize.
        HandleLock lock(scratch.GetHandle());
        mParent.ReadRecord(id, lock.GetData(), static_cast<int32_t>(size));
        if (mFilter.Accept(name, lock.GetData(), static_cast<int32_t>(size))) {
            AppendItem(CPSubResourceItem{id, position});
        }
    }
    mValid = true;
}

int16_t CPSubResourceSetArray::Count()
{
    EnsureBuilt();
    return static_cast<int16_t>(GetCount());
}

bool CPSubResourceSetArray::FindRecord(int16_t id, int16_t& viewPosition, int16_t* parentPosition)
{
    const int16_t count = Count();
    for (int16_t line = 1; line <= count; ++line) {
        const CPSubResourceItem item = GetItem(static_cast<uint32_t>(line));
        if (item.id == id) {
            viewPosition = line;
            if (parentPosition != nullptr) {
                *parentPosition = item.parentPosition;
            }
            return true;
        }
    }
    return false;
}

bool CPSubResourceSetArray::PositionOf(int16_t parentPosition, int16_t& viewPosition)
{
    const int16_t count = Count();
    for (int16_t line = 1; line <= count; ++line) {
        // With entries at parent positions 2, 5 and 7, position 5 gives view position 2, and
        // position 4 gives false and leaves the output untouched.
        if (GetItem(static_cast<uint32_t>(line)).parentPosition == parentPosition) {
            viewPosition = line;
            return true;
        }
    }
    return false;
}

int16_t CPSubResourceSetArray::PositionOfOrThrow(int16_t id)
{
    int16_t viewPosition = 0;
    if (!FindRecord(id, viewPosition, nullptr)) {
        ThrowErrorCode(kErrNotFound);
    }
    return viewPosition;
}

int16_t CPSubResourceSetArray::FindName(const Str255& name)
{
    const int16_t count = Count();
    for (int16_t line = 1; line <= count; ++line) {
        Str255 recordName;
        mParent.GetName(GetItem(static_cast<uint32_t>(line)).id, recordName);
        // The first match wins, so among records of equal name the one earliest in the parent's
        // order is found.
        if (port::EqualText(recordName.View(), name.View(), true)) {
            return line;
        }
    }
    return 0;
}

bool CPSubResourceSetArray::ContainsName(const Str255& name)
{
    return FindName(name) != 0;
}

int16_t CPSubResourceSetArray::IdByName(const Str255& name)
{
    const int16_t line = FindName(name);
    if (line == 0) {
        ThrowErrorCode(kErrNotFound);
    }
    return GetItem(static_cast<uint32_t>(line)).id;
}

int16_t CPSubResourceSetArray::IdAt(int16_t viewPosition)
{
    // Count also builds the list, so GetItem below reads current entries.
    if (viewPosition < 1 || viewPosition > Count()) {
        ThrowErrorCode(kErrNotFound);
    }
    return GetItem(static_cast<uint32_t>(viewPosition)).id;
}

Str255& CPSubResourceSetArray::NameAt(int16_t viewPosition, Str255& name)
{
    return mParent.GetName(IdAt(viewPosition), name);
}
