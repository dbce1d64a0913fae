// Uses of a stored date field, one per STORED_DATE_CASE: case 0 holds the sound uses, which
// build without a warning; every other case is a raw ordering or arithmetic of a stored date, or
// its raw form taken or given without its name, which must not build
// (cmake/CheckRefusedUses.cmake compiles each case).

#include "foundation/CPDate.h"

#include <algorithm>
#include <vector>

#pragma pack(push, 1)
struct Record {
    StoredDate date;
    StoredDate pointedDate;
};
#pragma pack(pop)

enum Kind { kFirstKind, kLastKind };
bool Later(int32_t date, int32_t than);

bool Use(const Record& a, const Record& b, int32_t now)
{
#if STORED_DATE_CASE == 0
    std::vector<Record> records{a, b};
    std::sort(records.begin(), records.end(),
              [](const Record& x, const Record& y) { return x.date.Date() < y.date.Date(); });
    const int32_t stored = a.date.Stored();
    Record c = a;
    c.date = CPDate::FromStored(now).PlusDays(1);
    c.pointedDate = StoredDate(stored);
    // Integers and enumerators compare as they always did, beside the stored date's refusals.
    const int key = now;
    return a.date == b.date && a.pointedDate != 0 && c.date.Date() >= CPDate::FromStored(now) &&
           a.date.Date().DaysUntil(b.date) > 0 && key < kLastKind && kFirstKind <= key;
#elif STORED_DATE_CASE == 1
    return a.date < b.date;
#elif STORED_DATE_CASE == 2
    return a.date > now;
#elif STORED_DATE_CASE == 3
    return now <= a.pointedDate;
#elif STORED_DATE_CASE == 4
    return a.date - b.date > 0;
#elif STORED_DATE_CASE == 5
    Record c = a;
    c.date = a.date + 86400;
    return c.date == 0;
#elif STORED_DATE_CASE == 6
    Record c = a;
    c.date += 86400;
    return c.date == 0;
#elif STORED_DATE_CASE == 7
    return a.date >= CPDate::FromStored(now);
#elif STORED_DATE_CASE == 8
    return std::max(a.date, b.date) == 0;
#elif STORED_DATE_CASE == 9
    return Later(a.date, now);
#elif STORED_DATE_CASE == 10
    Record c = a;
    c.date = now;
    return c.date == b.date;
#elif STORED_DATE_CASE == 11
    const int64_t key = a.pointedDate;
    return key > now;
#endif
}
