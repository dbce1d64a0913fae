#pragma once
// The fonts submenu: the installed font families in the locale's alphabetical order.

#include "ui/views/CPMenu.h"

#include <string>
#include <vector>

class CPTextFontsMenu : public CPSubMenu {
public:
    static constexpr int16_t kMenuId = 1;

    // The installed families.
    CPTextFontsMenu();
    // The given families, in the order a platform would enumerate them.
    explicit CPTextFontsMenu(const std::vector<std::string>& families);

    // Inserts the face before the first item that sorts after it; true lets the listing go on.
    virtual bool AddFont(const Str255& face);
    void CheckFont(int16_t fontId);
    // The font id of the item's face; 0 for an item without text.
    int16_t GetFont(int16_t position);
};
