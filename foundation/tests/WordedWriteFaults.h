#pragma once
// The faults a write can meet (the port's fault hook) and the words the "not stored" texts say for
// each: the rows every table of writes that fail in turn runs over.

#include "port/sys/WriteFaults.h"

#include <cstdint>
#include <string_view>

struct WordedWriteFault {
    uint32_t error;
    bool lasting;
    const char* cause;
};

inline constexpr WordedWriteFault kWordedWriteFaults[] = {{112, true, "est plein"},
                                                         {1117, false, "n'a pas pu écrire"},
                                                         {5, true, "lecture seule"},
                                                         {32, false, "ouvert par un autre programme"}};

// The rows of a table over the `points` write points of one change: the full disk at every point,
// the other faults at the first, the middle and the last; `row(fault, point)` for each.
template <class Row> void ForEachWordedFaultPoint(long points, Row row)
{
    for (const WordedWriteFault& fault : kWordedWriteFaults)
        for (long point = 1; point <= points; ++point)
            if (fault.error == 112 || point == 1 || point == (points + 1) / 2 || point == points)
                row(fault, point);
}

// The port's knob for `fault` from write `point` on (that point alone when the fault does not
// last); `namesFail`: renames and deletes count and fail too.
inline port::WriteFaults KnobOf(const WordedWriteFault& fault, long point, bool namesFail)
{
    port::WriteFaults knob;
    knob.error = fault.error;
    knob.failAt = point;
    knob.lasting = fault.lasting;
    knob.namesFail = namesFail;
    return knob;
}

// Whether a "not stored" text says the change or the settings are kept, to be written by the
// next opening.
inline bool SaysKeptForNextOpening(std::string_view text)
{
    return text.find("est gardée") != std::string_view::npos || text.find("sont gardés") != std::string_view::npos;
}
