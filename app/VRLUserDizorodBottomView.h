#pragma once
// The strip along the bottom of the accounts overview: its "Préférences" button pops up the
// panes of the group preferences, sorted by name, and opens the window at the chosen one.

#include "ui/views/CPPlacardView.h"

#include <cstdint>
#include <utility>
#include <vector>

class Str255;
class VRLUserDizorod;
class VRLUserPreferences;

constexpr int16_t kPrefsButtonWidth = 80;

// The group preference panes (numbers 1 to 11) sorted by name: number and name.
std::vector<std::pair<int16_t, Str255>> SortedGroupePrefsPanes();

class VRLUserDizorodBottomView : public CPPlacardView {
public:
    VRLUserDizorodBottomView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                             const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLUserDizorodBottomView() override;

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;

private:
    VRLUserDizorod& mModule;
    VRLUserPreferences& mGroupe;
};
