#pragma once
// The tests' quick run of a benchmark (VIRELLE_BENCH_QUICK set): the largest work sizes cut to a
// tenth, so that every benchmark is seen to run to its end without the minutes a measure takes.

#include <cstdlib>

namespace bench {

inline bool QuickRun()
{
    static const bool quick = std::getenv("VIRELLE_BENCH_QUICK") != nullptr;
    return quick;
}

// `size` in a measure, a tenth of it in a quick run.
inline int Sized(int size)
{
    return QuickRun() ? (size + 9) / 10 : size;
}

} // namespace bench
