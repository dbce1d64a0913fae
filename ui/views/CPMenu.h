#pragma once
// The popup menu of the desktop: context menus of lists, tables, graphs and reports are built
// item by item or from a text list, popped up at a point of a pane and answered with the
// chosen item. Items are addressed by their position from 1; a menu may carry submenus, each a
// CPMenu of its own (not owned), and the answer then also names the submenu and its item.

#include "foundation/Point.h"
#include "port/gui/PopupMenu.h"

#include <cstdint>
#include <vector>

class CPPane;
class CPResourceSet;
class Str255;

class CPMenu {
public:
    // An empty menu of id 0.
    CPMenu();
    // The menu of a resource id; without a menu resource, the texts 1, 2... of the text list
    // of that number.
    explicit CPMenu(int16_t resourceId);
    virtual ~CPMenu();
    CPMenu(const CPMenu&) = delete;
    CPMenu& operator=(const CPMenu&) = delete;

    virtual int16_t GetMenuId() { return mMenuId; }
    virtual int16_t CountItems();
    virtual int16_t AppendItem(const Str255& text, bool enabled, bool checked);
    virtual int16_t AppendItemEx(const Str255& text, bool enabled, bool checked, int32_t, int32_t, int32_t);
    virtual int16_t AppendRecordNames(CPResourceSet& set);
    virtual int16_t AppendSeparator();
    virtual int16_t InsertItem(int16_t position, const Str255& text, bool enabled, bool checked);
    virtual int16_t InsertRecordNames(int16_t position, CPResourceSet& set);
    virtual int16_t InsertSeparator(int16_t position);
    virtual void RemoveAddedItems();
    virtual void DeleteItem(int16_t position);
    virtual int16_t CheckItem(int16_t position);
    virtual int16_t UncheckItem(int16_t position);
    virtual void UncheckAllItems();
    virtual int16_t EnableItem(int16_t position, bool enabled);
    virtual int16_t AppendSubMenu(const Str255& text, int32_t, CPMenu* submenu);
    virtual int16_t InsertSubMenu(int16_t position, const Str255& text, int32_t, CPMenu* submenu);
    // Pops the menu up at a point of the pane (in its scrolled coordinates). Answers the
    // position of the chosen item, or of the item opening the submenu it was chosen in; 0 when
    // nothing was chosen. The menu id and item position of the chosen item go to the out
    // arguments that are given (0 and 0 for nothing).
    virtual int16_t PopUp(int32_t, CPPane* pane, Point where, int16_t* menuId, int16_t* item);

    Str255& GetItemText(int16_t position, Str255& text);
    bool FindItem(const Str255& text, int16_t& position);
    bool IsItemChecked(int16_t position);
    bool IsItemEnabled(int16_t position);
    // Unchecks every item, then checks the one of that text when there is one.
    void CheckOnly(const Str255& text);
    int16_t GetFixedCount() const { return mFixedCount; }
    port::gui::PopupMenu* GetItemMenu() { return &mMenu; }

private:
    struct Hit {
        CPMenu* menu;
        int16_t position;
        int16_t topPosition;
    };
    // Gives every item of the menu and its attached submenus a command of its own.
    void NumberCommands(int16_t topPosition, std::vector<Hit>& hits);
    CPMenu* AttachedMenuOf(const port::gui::PopupMenu* platformMenu);
    bool ValidPosition(int16_t position) { return position >= 1 && position <= CountItems(); }

    int16_t mMenuId = 0;
    std::vector<CPMenu*> mSubmenus;
    int16_t mFixedCount = 0;
    port::gui::PopupMenu mMenu;
};

// A menu meant to be used as a submenu.
class CPSubMenu : public CPMenu {
public:
    explicit CPSubMenu(int16_t resourceId) : CPMenu(resourceId) {}
};

// A stand-alone no-op kept with the menus.
bool ReturnFalse(int32_t);
