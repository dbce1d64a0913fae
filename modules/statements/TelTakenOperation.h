#pragma once
// The operation a statement line was taken into, as the line in memory keeps it until the
// compaction writes its record (TelTakenRecord.h): its number, the moment the account made it and
// its amount; number 0 for a line taken into none (deleted from the statement).

#include <cstdint>

struct TelTakenOperation {
    int32_t number = 0;
    int32_t created = 0;
    double amount = 0.0;
};
