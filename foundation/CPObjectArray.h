#pragma once
// An array of object pointers that it does not own, compared by identity: the lists of
// listeners, broadcasters and dependants.

#include "foundation/CPArray.h"

#include <cstdint>

class CPObjectArray : public CPArray {
public:
    CPObjectArray() : CPArray(sizeof(void*)) {}

    void SetObjectAt(uint32_t index, void* object) { SetItemAt(index, static_cast<const void*>(&object)); }
    void* GetObjectAt(uint32_t index) const;
    // A null pointer is not appended.
    void AddObject(void* object);
    // Appends a non-null pointer that no entry holds yet.
    bool AddObjectOnce(void* object);
    // Removes the first entry equal to a non-null pointer.
    bool RemoveObject(void* object);
    void RemoveObjectAt(uint32_t index) { RemoveItemAt(index); }
    // The first entry equal to the pointer; a null pointer finds the first null entry.
    bool FindObject(const void* object, int32_t* index = nullptr) const;
};
