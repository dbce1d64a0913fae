/*
 * Answers menu calls from vectors in memory while standing in as the main menu bar. Menus are
 * addressed by the position AddMenu returned, items by command number. Lookups share FindItem, for
 * which a bad position or a menu without pop-up simply holds nothing.
 */
#include "foundation/CPFakeMenuBar.h"

CPFakeMenuBar::CPFakeMenuBar() : mPrevious(GetMainMenuBar())
{
    SetMainMenuBar(this);
}

CPFakeMenuBar::~CPFakeMenuBar()
{
    // Puts back the bar found at construction, so nested fakes must be destroyed in reverse order.
    SetMainMenuBar(mPrevious);
}

int32_t CPFakeMenuBar::AddMenu(bool withPopup)
{
    mMenus.push_back(Menu{withPopup, {}});
    return int32_t(mMenus.size()) - 1;
}

void CPFakeMenuBar::AddItem(int32_t menu, int32_t command, std::string_view utf8Text)
{
    // Unlike the lookups, a bad position throws std::out_of_range here.
    mMenus.at(size_t(menu)).items.push_back(Item{command, Str255::FromUtf8(utf8Text)});
}

std::optional<std::string> CPFakeMenuBar::ItemTextUtf8(int32_t menu, int32_t command) const
{
    const Item* item = FindItem(menu, command);
    if (item == nullptr)
        return std::nullopt;
    return item->text.ToUtf8();
}

int32_t CPFakeMenuBar::GetMenuCount() const
{
    return int32_t(mMenus.size());
}

bool CPFakeMenuBar::MenuHoldsCommand(int32_t menu, int32_t command) const
{
    return FindItem(menu, command) != nullptr;
}

void CPFakeMenuBar::GetItemText(int32_t menu, int32_t command, Str255& text) const
{
    if (const Item* item = FindItem(menu, command))
        text = item->text;
}

void CPFakeMenuBar::SetItemText(int32_t menu, int32_t command, ConstPStr text)
{
    if (!MenuHoldsCommand(menu, command))
        return;
    // FindItem gives a const item, so the search is repeated; with duplicate commands both reach
    // the first one.
    for (Item& item : mMenus[size_t(menu)].items) {
        if (item.command == command) {
            item.text = text;
            return;
        }
    }
}

const CPFakeMenuBar::Item* CPFakeMenuBar::FindItem(int32_t menu, int32_t command) const
{
    if (menu < 0 || size_t(menu) >= mMenus.size() || !mMenus[size_t(menu)].hasPopup)
        return nullptr;
    for (const Item& item : mMenus[size_t(menu)].items) {
        if (item.command == command)
            return &item;
    }
    return nullptr;
}
