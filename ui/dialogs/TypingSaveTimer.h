#pragma once
// Paces the saving of a text a person types: the save runs once typing pauses, and also while it
// goes on without a pause, at most a few seconds after the first change not saved yet, so that a
// crash loses only the last seconds typed. Used by the notes window and the small notes.

#include "port/gui/TimerSource.h"

#include <cstdint>
#include <functional>

// The pause in typing after which the text is saved.
constexpr int32_t kTypingSavePause = 1000;
// The longest a change waits while typing goes on.
constexpr int32_t kTypingSaveLongest = 3000;

class TypingSaveTimer {
public:
    explicit TypingSaveTimer(std::function<void()> save) : mSave(std::move(save)) {}

    // The text changed: the pause counts again; the longest wait counts from the first change.
    void Changed();
    // The text was saved otherwise (or is no more): nothing is waiting.
    void Stop();
    bool IsWaiting() const { return mPause.IsRunning(); }

private:
    void Fire();

    std::function<void()> mSave;
    port::gui::Timer mPause;
    port::gui::Timer mLongest;
};
