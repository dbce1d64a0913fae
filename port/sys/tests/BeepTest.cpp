/*
 * Checks that a beep reaches the installed hook, and does nothing before installation or after
 * removal.
 */
#include "port/sys/Beep.h"

#include <gtest/gtest.h>

TEST(Beep, SilentByDefaultAndGoesThroughInstalledHook)
{
    port::Beep(); // no hook: nothing happens, nothing fails
    int beeps = 0;
    port::SetBeepHook([&beeps] { ++beeps; });
    port::Beep();
    port::Beep();
    port::SetBeepHook({});
    port::Beep();
    EXPECT_EQ(beeps, 2);
}
