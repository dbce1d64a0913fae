#pragma once
// The panes of the group's preferences dialog, by the number each is added under: the dialog
// opens on one by that number, so a window or an assistant names the pane it opens, never a bare
// number (the overview's menu of panes, which lists them by number, converts with PaneOfNumber).

#include <cstdint>

enum class GroupPrefsPane : int16_t {
    kNone = 0, // no pane: the dialog opens on the first of its sorted list
    kIdentite = 1,
    kAffichage = 2,
    kCouleurs = 3,
    kDevises = 4,
    kModes = 5,
    kCategories = 6,
    kAffectations = 7,
    kFiltres = 8,
    kPostes = 9,
    kSelections = 10,
    kSauvegardes = 11,
};

constexpr int16_t kGroupPrefsPaneCount = 11;

// The pane of a number the dialog itself gave (1 to kGroupPrefsPaneCount), else kNone.
constexpr GroupPrefsPane PaneOfNumber(int16_t number)
{
    return number >= 1 && number <= kGroupPrefsPaneCount ? static_cast<GroupPrefsPane>(number)
                                                         : GroupPrefsPane::kNone;
}
