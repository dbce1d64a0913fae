#pragma once
// The system's colour chooser, opened in full on an 8-bit colour. Tests install a
// ScriptedColorChooser that answers in its place; while a ScriptedUser is installed and no
// answer is queued, the chooser raises ScriptedUserError instead of waiting for a person.

#include <cstdint>
#include <deque>
#include <optional>

namespace port::gui {

struct ChosenColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// nullopt when the user cancelled.
std::optional<ChosenColor> RunColorChooser(const ChosenColor& current);

class ScriptedColorChooser {
public:
    ScriptedColorChooser();
    ~ScriptedColorChooser();
    ScriptedColorChooser(const ScriptedColorChooser&) = delete;
    ScriptedColorChooser& operator=(const ScriptedColorChooser&) = delete;

    ScriptedColorChooser& Answer(ChosenColor color);
    ScriptedColorChooser& Cancel();
    std::size_t PendingAnswers() const { return mAnswers.size(); }
    // The colour the last chooser opened on.
    const ChosenColor& LastCurrent() const { return mLast; }

    std::optional<ChosenColor> Take(const ChosenColor& current);

private:
    std::deque<std::optional<ChosenColor>> mAnswers;
    ChosenColor mLast;
    ScriptedColorChooser* mPrevious = nullptr;
};

} // namespace port::gui
