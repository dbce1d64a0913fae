#pragma once
// The test of a filtered view over records of structure X: the record's bytes are read as an
// X (a shorter record leaves the rest of the X at its default) and passed to AcceptRecord.

#include "foundation/CPSubResourceSetFilter.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

class Str255;

template <typename X> class CPSubResourceSetFilter_T : public CPSubResourceSetFilter {
    static_assert(std::is_trivially_copyable_v<X>, "records are read as plain bytes");

public:
    bool Accept(const Str255& name, const void* data, int32_t size) override
    {
        X record{};
        if (data != nullptr && size > 0) {
            std::memcpy(&record, data, size < int32_t(sizeof(X)) ? size_t(size) : sizeof(X));
        }
        return AcceptRecord(name, record);
    }

    virtual bool AcceptRecord(const Str255& name, const X& record) = 0;
};
