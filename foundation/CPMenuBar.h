#pragma once
// The menu bar of the application's main window as the command handlers see it: top-level
// menus by position, their items found by command number. The application shell installs the
// real one at start-up; tests install a CPFakeMenuBar. Texts are Windows-1252.

#include "foundation/PStringFunctions.h"

#include <cstdint>

class Str255;

class CPMenuBar {
public:
    virtual ~CPMenuBar() = default;

    virtual int32_t GetMenuCount() const = 0;
    // False when the top-level menu has no pop-up or its pop-up has no item with the command.
    virtual bool MenuHoldsCommand(int32_t menu, int32_t command) const = 0;
    // The item's whole text (accelerator part included), at most 255 characters.
    virtual void GetItemText(int32_t menu, int32_t command, Str255& text) const = 0;
    // Replaces the item's text, keeping its command number.
    virtual void SetItemText(int32_t menu, int32_t command, ConstPStr text) = 0;
};

// The main window's menu bar, or none (no main window or no menu bar). Not owned.
CPMenuBar* GetMainMenuBar();
void SetMainMenuBar(CPMenuBar* menuBar);
