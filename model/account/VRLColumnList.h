#pragma once
// The columns of one text-export line of the register: a field name per column, taken from the
// operation and split-line descriptors; an empty name writes an empty field.

#include "foundation/Str255.h"

#include <cstdint>
#include <vector>

class VRLColumnList {
public:
    VRLColumnList() = default;
    explicit VRLColumnList(std::vector<Str255> names) : mNames(std::move(names)) {}

    int16_t GetCount() const { return int16_t(mNames.size()); }
    // Column `index` counted from 1.
    const Str255& GetFieldName(int16_t index) const { return mNames[size_t(index - 1)]; }
    void AddColumn(const Str255& name) { mNames.push_back(name); }

private:
    std::vector<Str255> mNames;
};
