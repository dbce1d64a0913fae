#pragma once
// The program's Qt application object, created once on first use so that windows, images
// and fonts can be made by any caller (the program, or a test running offscreen).

namespace port::gui {

// Creates the application object when none exists yet.
void EnsureApplication();

} // namespace port::gui
