#include "foundation/CPObjectArray.h"

#include <cstring>

namespace {

bool IsSameObject(void*, const void* item, int32_t, intptr_t extra)
{
    intptr_t stored;
    std::memcpy(&stored, item, sizeof stored);
    return stored == extra;
}

} // namespace

void* CPObjectArray::GetObjectAt(uint32_t index) const
{
    void* object = nullptr;
    GetItemAt(index, static_cast<void*>(&object));
    return object;
}

void CPObjectArray::AddObject(void* object)
{
    if (object != nullptr)
        AppendItem(static_cast<const void*>(&object));
}

bool CPObjectArray::AddObjectOnce(void* object)
{
    if (object == nullptr || FindObject(object))
        return false;
    AppendItem(static_cast<const void*>(&object));
    return true;
}

bool CPObjectArray::RemoveObject(void* object)
{
    int32_t index = 0;
    if (object == nullptr || !FindObject(object, &index))
        return false;
    RemoveItemAt(uint32_t(index));
    return true;
}

bool CPObjectArray::FindObject(const void* object, int32_t* index) const
{
    return FindItem(nullptr, reinterpret_cast<intptr_t>(object), &IsSameObject, index);
}
