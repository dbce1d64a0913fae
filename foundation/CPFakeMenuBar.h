#pragma once
// A menu bar in memory for tests of command handlers: menus with or without a pop-up, items
// by command number. It installs itself as the main menu bar while it lives.

#include "foundation/CPMenuBar.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class CPFakeMenuBar : public CPMenuBar {
public:
    CPFakeMenuBar();
    ~CPFakeMenuBar() override;
    CPFakeMenuBar(const CPFakeMenuBar&) = delete;
    CPFakeMenuBar& operator=(const CPFakeMenuBar&) = delete;

    // Appends a top-level menu (with an empty pop-up unless `withPopup` is false); answers its
    // position.
    int32_t AddMenu(bool withPopup = true);
    // Appends an item; the text is given in UTF-8.
    void AddItem(int32_t menu, int32_t command, std::string_view utf8Text);
    // The item's text in UTF-8, or nullopt when the menu holds no such item.
    std::optional<std::string> ItemTextUtf8(int32_t menu, int32_t command) const;

    int32_t GetMenuCount() const override;
    bool MenuHoldsCommand(int32_t menu, int32_t command) const override;
    void GetItemText(int32_t menu, int32_t command, Str255& text) const override;
    void SetItemText(int32_t menu, int32_t command, ConstPStr text) override;

private:
    struct Item {
        int32_t command;
        Str255 text;
    };
    struct Menu {
        bool hasPopup;
        std::vector<Item> items;
    };

    const Item* FindItem(int32_t menu, int32_t command) const;

    std::vector<Menu> mMenus;
    CPMenuBar* mPrevious;
};
