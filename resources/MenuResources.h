#pragma once
// The program's menus and accelerator tables by resource id: each menu is a bar of popups,
// each popup a list of items (command 0 is a separator). Texts are UTF-8 here; a tab in a text
// separates the shortcut shown on the right.

#include <cstdint>
#include <span>

struct MenuItemResource {
    int32_t command;
    const char* text;
};

struct MenuPopupResource {
    const char* title;
    std::span<const MenuItemResource> items;
};

struct MenuResource {
    int16_t id;
    std::span<const MenuPopupResource> popups;
};

// Modifier flags of accelerators, as the views read them; Alt only in accelerator tables.
constexpr uint16_t kAccelShift = 4;
constexpr uint16_t kAccelControl = 8;
constexpr uint16_t kAccelAlt = 16;

struct AcceleratorResource {
    uint16_t virtualKey;
    uint16_t modifiers;
    int32_t command;
};

struct AcceleratorTable {
    int16_t id;
    std::span<const AcceleratorResource> entries;
};

// A toolbar: its buttons' commands in order, 0 for a separator.
struct ToolbarResource {
    int16_t id;
    std::span<const int32_t> buttons;
};

// The main window's menu, accelerator table and toolbar share this id.
constexpr int16_t kMainMenuId = 128;

// The pop-ups that every window menu shares ("Fichier", "Edition" as its common head,
// "Groupe", "Compte", "Fenêtres", "?"); module menus are built from them.
const MenuPopupResource& FichierMenuPopup();
const MenuPopupResource& EditionMenuPopup();
const MenuPopupResource& GroupeMenuPopup();
const MenuPopupResource& CompteMenuPopup();
const MenuPopupResource& FenetresMenuPopup();
const MenuPopupResource& AideMenuPopup();

// The keys every module window has (with Ctrl+A), and those of the "Groupe" menu.
std::span<const AcceleratorResource> ModuleCommonKeys();
std::span<const AcceleratorResource> GroupeMenuKeys();
// The keys of the "Compte" menu.
std::span<const AcceleratorResource> CompteMenuKeys();
// Ctrl+K of "Fenêtres", in the tables of windows whose menu has no "Groupe".
std::span<const AcceleratorResource> WindowsMenuKeys();

// Null when there is no toolbar of that id.
const ToolbarResource* FindToolbarResource(int16_t id);

// Every menu and every accelerator table, in ascending order of id.
std::span<const MenuResource> ProgramMenus();
std::span<const AcceleratorTable> ProgramAccelerators();
// Null when there is none of that id.
const MenuResource* FindMenuResource(int16_t id);
const AcceleratorTable* FindAcceleratorTable(int16_t id);
// The command of a key in a table; 0 when the table has no such key.
int32_t FindAcceleratorCommand(int16_t tableId, uint16_t virtualKey, uint16_t modifiers);
