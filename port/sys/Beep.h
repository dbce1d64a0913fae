#pragma once
// The warning beep of alerts and errors. Silent until the windowing layer installs the
// sound of the desktop; tests install a counter.

#include <functional>

namespace port {

void Beep();

// An empty function makes the beep silent again.
using BeepHook = std::function<void()>;
void SetBeepHook(BeepHook hook);

} // namespace port
