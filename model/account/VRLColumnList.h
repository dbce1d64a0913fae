#pragma once
// The columns of one text-export line of the register: a field name per column, taken from the
// operation and split-line descriptors; an empty name writes an empty field.

#include "foundation/CPImExStructure.h"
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

// The columns of an import or export layout, in its order; a column not used is an empty one.
inline VRLColumnList ColumnsOfLayout(const CPImExStructure& layout)
{
    VRLColumnList columns;
    const int16_t count = layout.GetColumnCount();
    for (int16_t column = 1; column <= count; ++column) {
        Str255 name;
        bool used = false;
        layout.GetColumn(column, name, used);
        columns.AddColumn(used ? name : Str255());
    }
    return columns;
}
