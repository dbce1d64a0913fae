/*
 * Builds a platform popup menu item by item and turns the command the user picks back into a menu
 * and positions. Callers count positions from 1 while the platform menu counts from 0, so the
 * methods subtract 1 on the way in. A submenu is kept twice: the item points to its platform menu,
 * and mSubmenus holds the CPMenu, which lets NumberCommands get from one to the other. PopUp
 * numbers all commands afresh on each call, so items may change freely between calls.
 */
#include "ui/views/CPMenu.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/Collation.h"
#include "ui/views/CPPane.h"

#include <string>

namespace {

// Leaves submenu and command at their defaults; InsertSubMenu fills in the first and
// NumberCommands the second.
port::gui::PopupMenu::Item TextItem(const Str255& text, bool enabled, bool checked)
{
    port::gui::PopupMenu::Item item;
    item.text = std::string(text.View());
    item.enabled = enabled;
    item.checked = checked;
    return item;
}

port::gui::PopupMenu::Item SeparatorItem()
{
    port::gui::PopupMenu::Item item;
    item.separator = true;
    return item;
}

} // namespace

bool ReturnFalse(int32_t)
{
    return false;
}

CPMenu::CPMenu() = default;

CPMenu::CPMenu(int16_t resourceId) : mMenuId(resourceId)
{
    Str255 text;
    // Reads texts until GetIndexedString answers false, so a list without a first text gives an
    // empty menu. During construction the virtual AppendItem call runs CPMenu's own version, even
    // for a derived class.
    for (int16_t index = 1; GetIndexedString(resourceId, index, text); ++index)
        AppendItem(text, true, false);
}

CPMenu::~CPMenu()
{
    RemoveAddedItems();
}

int16_t CPMenu::CountItems()
{
    return int16_t(mMenu.Count());
}

int16_t CPMenu::AppendItem(const Str255& text, bool enabled, bool checked)
{
    return AppendItemEx(text, enabled, checked, 0, 0, 0);
}

int16_t CPMenu::AppendItemEx(const Str255& text, bool enabled, bool checked, int32_t, int32_t, int32_t)
{
    mMenu.Insert(mMenu.Count(), TextItem(text, enabled, checked));
    return 0;
}

// Answers how many names were added, whereas InsertRecordNames answers a position.
int16_t CPMenu::AppendRecordNames(CPResourceSet& set)
{
    const int16_t count = set.Count();
    for (int16_t position = 1; position <= count; ++position) {
        Str255 name;
        AppendItem(set.GetNameAt(position, name), true, false);
    }
    return count;
}

int16_t CPMenu::AppendSeparator()
{
    mMenu.Insert(mMenu.Count(), SeparatorItem());
    return CountItems();
}

// Position 1 puts the item first and CountItems() + 1 puts it last, the index AppendItemEx uses.
int16_t CPMenu::InsertItem(int16_t position, const Str255& text, bool enabled, bool checked)
{
    mMenu.Insert(position - 1, TextItem(text, enabled, checked));
    return position;
}

int16_t CPMenu::InsertRecordNames(int16_t position, CPResourceSet& set)
{
    const int16_t count = set.Count();
    // Moving one place on after each insert keeps the names in the set's order. Three names
    // inserted at 2 land at 2, 3 and 4, and the answer is 5, ready for the next insert; an empty
    // set gives the position back unchanged.
    for (int16_t i = 1; i <= count; ++i) {
        Str255 name;
        InsertItem(position++, set.GetNameAt(i, name), true, false);
    }
    return position;
}

int16_t CPMenu::InsertSeparator(int16_t position)
{
    mMenu.Insert(position - 1, SeparatorItem());
    return position;
}

void CPMenu::RemoveAddedItems()
{
    // Later items move down after each removal, so the index stays the same: with 5 items and
    // mFixedCount 2, index 2 is removed three times.
    while (mMenu.Count() > mFixedCount)
        mMenu.Remove(mFixedCount);
}

void CPMenu::DeleteItem(int16_t position)
{
    if (!ValidPosition(position))
        return;
    mMenu.Remove(position - 1);
    // Keeps mFixedCount on the same leading items; otherwise RemoveAddedItems would spare one item
    // too many.
    if (position <= mFixedCount)
        --mFixedCount;
}

// A position outside the menu changes nothing and is still returned, so the answer does not tell
// whether an item was checked.
int16_t CPMenu::CheckItem(int16_t position)
{
    if (ValidPosition(position))
        mMenu.At(position - 1).checked = true;
    return position;
}

int16_t CPMenu::UncheckItem(int16_t position)
{
    if (ValidPosition(position))
        mMenu.At(position - 1).checked = false;
    return position;
}

void CPMenu::UncheckAllItems()
{
    for (int32_t i = 0; i < mMenu.Count(); ++i)
        mMenu.At(i).checked = false;
}

int16_t CPMenu::EnableItem(int16_t position, bool enabled)
{
    if (ValidPosition(position))
        mMenu.At(position - 1).enabled = enabled;
    return position;
}

int16_t CPMenu::AppendSubMenu(const Str255& text, int32_t ignored, CPMenu* submenu)
{
    return InsertSubMenu(int16_t(CountItems() + 1), text, ignored, submenu);
}

int16_t CPMenu::InsertSubMenu(int16_t position, const Str255& text, int32_t, CPMenu* submenu)
{
    port::gui::PopupMenu::Item item = TextItem(text, true, false);
    // Both pointers are borrowed, so the submenu must outlive its use here. With a null submenu
    // the item acts as a plain one and gets a command of its own.
    item.submenu = submenu ? submenu->GetItemMenu() : nullptr;
    mMenu.Insert(position - 1, item);
    if (submenu)
        mSubmenus.push_back(submenu);
    return position;
}

Str255& CPMenu::GetItemText(int16_t position, Str255& text)
{
    // Cleared first, so a separator or a position outside the menu answers an empty text.
    text.InitEmpty();
    if (ValidPosition(position) && !mMenu.At(position - 1).separator)
        text = Str255::FromBytes(mMenu.At(position - 1).text);
    return text;
}

// The first match wins among equal texts, and position is left untouched when none is found.
bool CPMenu::FindItem(const Str255& text, int16_t& position)
{
    for (int16_t p = 1; p <= CountItems(); ++p) {
        const port::gui::PopupMenu::Item& item = mMenu.At(p - 1);
        if (!item.separator && port::CompareText(item.text, text.View(), false) == 0) {
            position = p;
            return true;
        }
    }
    return false;
}

bool CPMenu::IsItemChecked(int16_t position)
{
    return ValidPosition(position) && mMenu.At(position - 1).checked;
}

void CPMenu::CheckOnly(const Str255& text)
{
    UncheckAllItems();
    int16_t position = 0;
    if (FindItem(text, position))
        CheckItem(position);
}

bool CPMenu::IsItemEnabled(int16_t position)
{
    return ValidPosition(position) && mMenu.At(position - 1).enabled;
}

CPMenu* CPMenu::AttachedMenuOf(const port::gui::PopupMenu* platformMenu)
{
    for (CPMenu* submenu : mSubmenus)
        if (submenu->GetItemMenu() == platformMenu)
            return submenu;
    return nullptr;
}

// topPosition is 0 for the menu being popped up; submenus receive the position of the outermost
// item leading to them. With a text, a submenu of two texts and another text, the commands are 1,
// then 2 and 3 (both with top 2), then 4 with top 3.
void CPMenu::NumberCommands(int16_t topPosition, std::vector<Hit>& hits)
{
    for (int16_t position = 1; position <= CountItems(); ++position) {
        port::gui::PopupMenu::Item& item = mMenu.At(position - 1);
        const int16_t top = topPosition != 0 ? topPosition : position;
        item.command = 0;
        if (item.separator)
            continue;
        if (item.submenu) {
            if (CPMenu* submenu = AttachedMenuOf(item.submenu))
                submenu->NumberCommands(top, hits);
            continue;
        }
        // Commands are indexes into the hits, so that no two items share one however many
        // items a menu holds.
        hits.push_back({this, position, top});
        // Taken after the push, so the first command is 1 and 0 stays free for no choice.
        item.command = int32_t(hits.size());
    }
}

int16_t CPMenu::PopUp(int32_t, CPPane* pane, Point where, int16_t* menuId, int16_t* item)
{
    if (menuId)
        *menuId = 0;
    if (item)
        *item = 0;
    int32_t x = where.h, y = where.v;
    port::gui::ViewWindow* window = pane ? pane->GetPlatformWindow() : nullptr;
    if (pane) {
        // Scrolled coordinates become window ones before the conversion to the screen: v 500 with
        // a scroll origin of 480 is 20 in the window. Without a pane the point goes to Track as
        // given.
        int32_t h = 0, v = 0;
        pane->GetScrollOriginLong(h, v);
        x -= h;
        y -= v;
    }
    if (window)
        window->ClientToScreen(x, y);
    std::vector<Hit> hits;
    // Must come before Track, whose answer is looked up in these hits.
    NumberCommands(0, hits);
    const int32_t command = mMenu.Track(window, x, y);
    if (command < 1 || command > int32_t(hits.size()))
        return 0;
    const Hit& hit = hits[size_t(command - 1)];
    if (menuId)
        *menuId = hit.menu->GetMenuId();
    if (item)
        *item = hit.position;
    return hit.topPosition;
}
