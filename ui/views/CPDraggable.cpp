/*
 * Remembers a drag's start and item count, then offers flavours item by item through overridable
 * hooks. BeginDrag has to run before AddFlavors, because the count it stores bounds that loop; a
 * count of 0 adds nothing.
 */
#include "ui/views/CPDraggable.h"

#include "foundation/CPHandleStream.h"
#include "foundation/MemoryHandles.h"

bool CPDraggable::BeginDrag(void*, int32_t, int32_t, Point start, int16_t itemCount, bool& started)
{
    mDragStart = start;
    mItemCount = itemCount;
    started = false;
    return false;
}

void CPDraggable::AddFlavors(DragReference drag)
{
    for (int16_t item = 1; item <= mItemCount; ++item)
        AddItemFlavors(drag, item);
}

void CPDraggable::AddFlavorStream(DragReference drag, int32_t item, FourCharCode type, CPHandleStream& stream,
                                  int32_t flags)
{
    Handle handle = stream.GetHandle();
    // The handle stays locked until AddFlavor returns, keeping the pointer valid during the call;
    // a null handle passes null data.
    const uint8_t* data = handle ? LockHandle(handle) : nullptr;
    AddFlavor(drag, item, type, int32_t(GetHandleSize(handle)), data, flags);
    if (handle)
        UnlockHandle(handle);
}

// Items carry no platform data here, so the walk has nothing to do for any of them.
void CPDraggable::WalkItems(DragReference, int32_t, int32_t, int32_t, int32_t) {}
