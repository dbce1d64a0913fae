/*
 * Beep calls the function last given to SetBeepHook and does nothing while that function is empty.
 */
#include "port/sys/Beep.h"

#include <utility>

namespace port {

namespace {

BeepHook& Hook()
{
    static BeepHook hook;
    return hook;
}

} // namespace

void Beep()
{
    if (Hook())
        Hook()();
}

void SetBeepHook(BeepHook hook)
{
    Hook() = std::move(hook);
}

} // namespace port
