#pragma once
// A record set written out as text for tests that compare a set before and after: one line a
// record, its id, name and data bytes, in the set's order.

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <string>
#include <vector>

inline std::string DumpResourceSet(CPResourceSet& set)
{
    std::string dump;
    const int16_t count = set.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = set.IdAt(position, true);
        Str255 name;
        set.GetName(id, name);
        std::string bytes(size_t(std::max<int32_t>(set.GetSize(id), 0)), '\0');
        if (!bytes.empty())
            set.ReadRecord(id, bytes.data(), int32_t(bytes.size()));
        dump += std::to_string(id) + " " + std::string(name.View()) + " " + bytes + "\n";
    }
    return dump;
}

// The lines a set shows, by ids: its records, with the sub-records (negative) and the marker (0)
// of a tree.
inline std::vector<int> ShownLines(CPResourceSet& set)
{
    std::vector<int> lines;
    for (int16_t line = 1; line <= set.CountAll(true); ++line) {
        bool isSubRecord = false;
        const int16_t id = set.FlatIdAt(line, true, isSubRecord);
        lines.push_back(isSubRecord ? -id : id);
    }
    return lines;
}
