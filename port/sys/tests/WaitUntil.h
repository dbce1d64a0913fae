#pragma once
// A test's wait for what another process or thread does (a file it writes, a line it logs, a
// window it shows, its end): the condition is looked at again and again until it holds, with
// `between` run in the meantime (this program's events, its posted tasks). A busy machine only
// makes the wait longer. Only if the condition never holds does the wait give up, after a limit
// far beyond what any load makes one step take, saying on stderr what did not come.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>
#include <thread>

inline constexpr std::chrono::seconds kWaitSafetyLimit{180};

inline bool WaitUntil(const std::function<bool()>& done, std::string_view what,
                      const std::function<void()>& between = {})
{
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > kWaitSafetyLimit) {
            std::fprintf(stderr, "still waiting for %.*s after %lld s: given up\n", int(what.size()),
                         what.data(), static_cast<long long>(kWaitSafetyLimit.count()));
            return false;
        }
        if (between)
            between();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
