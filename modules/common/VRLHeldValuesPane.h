#pragma once
// The item loop of the preference panes that hold a copy of their values (identity, display,
// backup): "Défaut" shows the defaults and marks the pane modified, "Revenir" shows the held
// values and clears the mark, a hit on a setting control marks the pane modified when its item
// reports a change, and an exit other than Annuler takes the values once every item is valid.

#include <cstdint>
#include <functional>
#include <vector>

class CPPrefsPane;

struct VRLHeldValuesActions {
    std::vector<int32_t> settingHits;
    std::function<void()> showDefaults;
    std::function<void()> showHeld;
    std::function<void()> takeValues;
    // A hit of the pane's own (true when handled); may be empty.
    std::function<bool(int32_t)> otherHit;
    // Run before each wait (a display that follows the fields); may be empty.
    std::function<void()> eachPass;
    // Asked before the values are taken at an exit other than Annuler (false keeps the pane);
    // may be empty.
    std::function<bool()> acceptExit;
};

// Answers the hit that ended the pane.
int32_t RunHeldValuesPane(CPPrefsPane& pane, const VRLHeldValuesActions& actions);
