#pragma once
// The test of a filtered view: whether a record, given by its name and data, belongs to it.

#include <cstdint>

class Str255;

class CPSubResourceSetFilter {
public:
    virtual ~CPSubResourceSetFilter() = default;

    virtual bool Accept(const Str255& name, const void* data, int32_t size) = 0;

protected:
    CPSubResourceSetFilter() = default;
    CPSubResourceSetFilter(const CPSubResourceSetFilter&) = default;
    CPSubResourceSetFilter& operator=(const CPSubResourceSetFilter&) = default;
};
