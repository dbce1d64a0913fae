#pragma once
// The text sizes submenu: "9", "10", "11", "12", "14", "16", "18" from the shell's list 2.

#include "ui/views/CPMenu.h"

class CPTextSizesMenu : public CPSubMenu {
public:
    static constexpr int16_t kMenuId = 2;
    static constexpr int16_t kDefaultSize = 12;

    CPTextSizesMenu() : CPSubMenu(kMenuId) {}

    void CheckSize(int16_t size);
    // The item's size; 12 for an item without text.
    int16_t GetSize(int16_t position);
};
