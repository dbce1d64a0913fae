#pragma once
// A scope in which a record set takes records of any size: the set's record size is saved and
// set to variable at construction, and put back at the end of the scope, whatever ends it.

#include "foundation/CPResourceSet.h"

#include <cstdint>

class VRLStackResourceSize {
public:
    explicit VRLStackResourceSize(CPResourceSet& set, int32_t size = kVariableRecordSize)
        : mSet(set), mSavedSize(set.GetRecordSize())
    {
        mSet.SetRecordSize(size);
    }
    ~VRLStackResourceSize() { mSet.SetRecordSize(mSavedSize); }
    VRLStackResourceSize(const VRLStackResourceSize&) = delete;
    VRLStackResourceSize& operator=(const VRLStackResourceSize&) = delete;

private:
    CPResourceSet& mSet;
    int32_t mSavedSize;
};
