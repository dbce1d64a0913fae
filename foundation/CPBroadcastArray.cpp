/*
 * Lets CPArray make each change and then tells the listeners about it. Single-item changes pass
 * the address of a local position, which lives only until Broadcast returns. ReadFrom and
 * AppendItems instead hold a CPStackArrayLoad, which drives BeginLoad and EndLoad through the
 * shared mLoading flag.
 */
#include "foundation/CPBroadcastArray.h"

bool CPBroadcastArray::BeginLoad()
{
    // The answer is the state found here, which CPStackArrayLoad keeps: an inner guard gets true
    // and so leaves EndLoad to the outer one.
    if (mLoading)
        return true;
    mLoading = true;
    Broadcast(kArrayMessageClass, kMsgArrayLoadBegins);
    return false;
}

bool CPBroadcastArray::EndLoad()
{
    if (!mLoading)
        return false;
    mLoading = false;
    Broadcast(kArrayMessageClass, kMsgArrayLoadEnds);
    return true;
}

void CPBroadcastArray::ReadFrom(CPStream& stream)
{
    CPStackArrayLoad load(*this);
    CPArray::ReadFrom(stream);
}

void CPBroadcastArray::RemoveAll()
{
    Broadcast(kArrayMessageClass, kMsgArrayEmptying);
    CPArray::RemoveAll();
    Broadcast(kArrayMessageClass, kMsgArrayEmptied);
}

void CPBroadcastArray::AppendItems(uint32_t n, const void* items)
{
    CPStackArrayLoad load(*this);
    CPArray::AppendItems(n, items);
}

void CPBroadcastArray::SetItemAt(uint32_t index, const void* item)
{
    // The array changes before the message goes out, so a listener that reads the item while
    // handling it finds the new value.
    CPArray::SetItemAt(index, item);
    int32_t position = int32_t(index);
    Broadcast(kArrayMessageClass, kMsgArrayItemSet, &position);
}

void CPBroadcastArray::AppendItem(const void* item, int32_t* index)
{
    // A local takes the position because the message needs it even when the caller passes no
    // index.
    int32_t position = 0;
    CPArray::AppendItem(item, &position);
    if (index != nullptr)
        *index = position;
    Broadcast(kArrayMessageClass, kMsgArrayItemAppended, &position);
}

void CPBroadcastArray::InsertItemAt(uint32_t index, const void* item)
{
    CPArray::InsertItemAt(index, item);
    int32_t position = int32_t(index);
    Broadcast(kArrayMessageClass, kMsgArrayItemInserted, &position);
}

void CPBroadcastArray::RemoveItemAt(uint32_t index)
{
    CPArray::RemoveItemAt(index);
    int32_t position = int32_t(index);
    Broadcast(kArrayMessageClass, kMsgArrayItemRemoved, &position);
}

void CPBroadcastArray::MoveItem(uint32_t from, uint32_t to)
{
    CPArray::MoveItem(from, to);
    BroadcastPair(kMsgArrayItemMoved, from, to);
}

void CPBroadcastArray::SwapItems(uint32_t a, uint32_t b)
{
    CPArray::SwapItems(a, b);
    BroadcastPair(kMsgArrayItemsSwapped, a, b);
}

void CPBroadcastArray::BroadcastPair(int32_t message, uint32_t first, uint32_t second)
{
    int16_t positions[2] = {int16_t(first), int16_t(second)};
    Broadcast(kArrayMessageClass, message, positions);
}
