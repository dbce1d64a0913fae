#pragma once
// A run stopped by a kill at one of its writes: the run goes in a child process whose file
// streams stop it (SIGKILL) just before their n-th write point (`CPFileStream::SetWritePointHook`:
// writes, length changes, closes), so that the test then reads back from disk what an
// interrupted writer leaves.

#include "foundation/CPFileStream.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace killed_at_write {

inline long gStopAt = 0;
inline long gPoints = 0;

inline void StopAtPoint()
{
    if (++gPoints == gStopAt)
        std::raise(SIGKILL);
}

// Runs `run` in a child killed at its `point`-th write point (from 1): true when the kill came,
// false when the run ended before it.
template <typename Run> bool StoppedAtWrite(long point, Run run)
{
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        gStopAt = point;
        gPoints = 0;
        CPFileStream::SetWritePointHook(&StopAtPoint);
        run();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return false;
    }
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    return true;
}

} // namespace killed_at_write
