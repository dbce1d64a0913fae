#pragma once
// The faults a write can meet (the port's fault hook) and the words the "not stored" texts say for
// each: the rows every table of writes that fail in turn runs over.

#include <cstdint>

struct WordedWriteFault {
    uint32_t error;
    bool lasting;
    const char* cause;
};

inline constexpr WordedWriteFault kWordedWriteFaults[] = {{112, true, "est plein"},
                                                         {1117, false, "n'a pas pu écrire"},
                                                         {5, true, "lecture seule"},
                                                         {32, false, "ouvert par un autre programme"}};
