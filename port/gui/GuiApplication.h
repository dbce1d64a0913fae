#pragma once
// The program's Qt application object, created once on first use so that windows, images
// and fonts can be made by any caller (the program, or a test running offscreen). Creating it
// installs the desktop's beep, the real key-state query and the event route of the dialogs.

#include <cstdint>

namespace port::gui {

// Creates the application object when none exists yet.
void EnsureApplication();

// While one lives, the key-state query answers the modifiers of the event being routed
// (Shift 4, right button 2, Ctrl 8) instead of the keyboard's state.
class ScopedInputModifiers {
public:
    explicit ScopedInputModifiers(uint16_t flags);
    ~ScopedInputModifiers();
    ScopedInputModifiers(const ScopedInputModifiers&) = delete;
    ScopedInputModifiers& operator=(const ScopedInputModifiers&) = delete;

private:
    int32_t mPrevious;
};

} // namespace port::gui
