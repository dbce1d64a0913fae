#pragma once
// A counted persistent collection: the count of items, stored as an int32. CPArray builds on it.

#include "foundation/CPPersistent.h"

#include <cstdint>

class CPCollection : public CPPersistent {
public:
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;
    virtual uint32_t GetCount() const { return mCount; }

protected:
    CPCollection() = default;
    CPCollection(const CPCollection&) = default;
    CPCollection& operator=(const CPCollection&) = default;

    uint32_t mCount = 0;
};
