#pragma once
// The register's row changes held over one large change of its account: the totals follow each
// change at once, while the rows of the operations touched are merged into the sorted rows in
// one pass, before the rows are next read or when the change ends.

#include <cstdint>
#include <unordered_map>

struct VRLCompteListRowChanges {
    // Where an operation the change touched stands now.
    struct Placed {
        bool listed = false;   // it has a row
        bool expanded = false; // with its split-line rows
    };
    // The operations touched: their rows of before are dropped, and a row is placed anew, in
    // order, for each one still listed.
    std::unordered_map<int32_t, Placed> touched;
    // The operation rows of before (number: expanded), read at the first question.
    std::unordered_map<int32_t, bool> before;
    bool beforeRead = false;
    // The last operation added or changed: its row alone is selected after the merge, as each
    // such change selects it alone.
    bool selectAlone = false;
    int32_t selected = 0;
};
