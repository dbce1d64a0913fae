#pragma once
// A popup menu of the desktop: items with Windows-1252 texts, command numbers, check marks,
// greyed states, separators and submenus, popped up at a screen point as a modal menu loop
// that answers the chosen command (0 when the user leaves it). A test installs a chooser in
// place of the person.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace port::gui {

class ViewWindow;

class PopupMenu {
public:
    struct Item {
        std::string text;
        int32_t command = 0;
        bool enabled = true;
        bool checked = false;
        bool separator = false;
        PopupMenu* submenu = nullptr; // not owned
    };

    int32_t Count() const { return int32_t(mItems.size()); }
    // Index from 0; an index past the end appends.
    void Insert(int32_t index, Item item);
    void Remove(int32_t index);
    Item& At(int32_t index) { return mItems[size_t(index)]; }
    const Item& At(int32_t index) const { return mItems[size_t(index)]; }

    // Runs the menu at a screen point; the chosen item's command, 0 for none.
    int32_t Track(ViewWindow* owner, int32_t screenX, int32_t screenY);
    // Runs the menu upward from a screen point (its bottom left corner there), moved as little
    // as needed to lie within the screen area `left, top, right, bottom` (a handheld's screen,
    // whose menus open from the soft-key bar at its foot).
    int32_t TrackUpward(int32_t screenX, int32_t screenBottom, int32_t left, int32_t top, int32_t right,
                        int32_t bottom);

private:
    // A test's chooser or the scripted user answers in place of a person: true with its command.
    bool Scripted(int32_t& command);

    std::vector<Item> mItems;
};

// Answers a tracked menu in place of a person: the command of the chosen item, 0 for none.
using PopupMenuChooser = std::function<int32_t(const PopupMenu&)>;
// Installs a chooser (none restores the real menu); answers the previous one.
PopupMenuChooser SetPopupMenuChooser(PopupMenuChooser chooser);

// A person's key on the open popup menu (a press and a release, sent to the menu as the window
// system sends keys while a menu holds the keyboard); false when no menu is open. For tests.
bool PressKeyInOpenMenu(uint16_t virtualKey);

// A chooser for tests, installed while it lives: each tracked menu takes the next path of
// 1-based positions (into submenus), or Escape (an empty path); with none left the test fails
// by answering 0 and counting it.
class ScriptedMenuChoices {
public:
    ScriptedMenuChoices();
    ~ScriptedMenuChoices();
    ScriptedMenuChoices(const ScriptedMenuChoices&) = delete;
    ScriptedMenuChoices& operator=(const ScriptedMenuChoices&) = delete;

    ScriptedMenuChoices& Choose(std::vector<int32_t> path);
    ScriptedMenuChoices& Escape() { return Choose({}); }
    size_t Remaining() const { return mPaths.size() - mNext; }
    int32_t Unexpected() const { return mUnexpected; }
    // The menus tracked so far, as their item texts.
    const std::vector<std::vector<std::string>>& Shown() const { return mShown; }

private:
    std::vector<std::vector<int32_t>> mPaths;
    size_t mNext = 0;
    int32_t mUnexpected = 0;
    std::vector<std::vector<std::string>> mShown;
    PopupMenuChooser mPrevious;
};

} // namespace port::gui
