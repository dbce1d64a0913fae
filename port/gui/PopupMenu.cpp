#include "port/gui/PopupMenu.h"

#include "port/gui/GuiApplication.h"
#include "port/gui/QtText.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace port::gui {

namespace {

PopupMenuChooser& Chooser()
{
    // The slot is created on first use and handed out by reference, so that SetPopupMenuChooser
    // can replace its content.
    static PopupMenuChooser chooser;
    return chooser;
}

// Builds the Qt menu, each action keeping its command.
void Fill(QMenu& menu, const PopupMenu& source)
{
    // A separator wins over a submenu, and a submenu over a command, so the command of an item
    // that opens a submenu is not used. Submenus are filled by recursion and must therefore not
    // contain themselves.
    for (int32_t i = 0; i < source.Count(); ++i) {
        const PopupMenu::Item& item = source.At(i);
        const QString text = ToQtText(item.text);
        if (item.separator) {
            menu.addSeparator();
        } else if (item.submenu) {
            QMenu* sub = menu.addMenu(text);
            sub->setEnabled(item.enabled);
            Fill(*sub, *item.submenu);
        } else {
            QAction* action = menu.addAction(text);
            action->setEnabled(item.enabled);
            // Only a marked item is made checkable, so an unmarked one carries no check state that
            // a click could toggle.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setData(item.command);
        }
    }
}

// The command of the item at a path of positions from 1 (into submenus); 0 for none.
int32_t CommandAtPath(const PopupMenu& menu, const std::vector<int32_t>& path)
{
    // The path {2, 1} enters the submenu of the second item and answers the command of its first
    // item. The walk ends at the first item without a submenu, and later positions are ignored. An
    // empty path, or one that ends on a submenu, falls out of the loop and answers 0.
    const PopupMenu* current = &menu;
    for (int32_t position : path) {
        if (position < 1 || position > current->Count())
            return 0;
        const PopupMenu::Item& item = current->At(position - 1);
        if (!item.submenu)
            return item.enabled && !item.separator ? item.command : 0;
        current = item.submenu;
    }
    return 0;
}

// "One, Two, ..." for the scripted user's messages.
std::string Describe(const PopupMenu& menu)
{
    std::string text;
    for (int32_t i = 0; i < menu.Count() && i < 5; ++i)
        text += (i ? ", " : "") + menu.At(i).text;
    return "(" + text + (menu.Count() > 5 ? ", ...)" : ")");
}

} // namespace

void PopupMenu::Insert(int32_t index, Item item)
{
    // A negative index inserts at the front.
    index = std::clamp<int32_t>(index, 0, Count());
    mItems.insert(mItems.begin() + index, std::move(item));
}

void PopupMenu::Remove(int32_t index)
{
    if (index >= 0 && index < Count())
        mItems.erase(mItems.begin() + index);
}

bool PopupMenu::Scripted(int32_t& command)
{
    // The chooser takes precedence over the scripted user. The command is written only when the
    // answer is true.
    if (Chooser()) {
        command = Chooser()(*this);
        return true;
    }
    if (ScriptedUser* user = ScriptedUser::Current()) {
        command = CommandAtPath(*this, user->TakeMenuChoice(Describe(*this)));
        return true;
    }
    return false;
}

int32_t PopupMenu::Track(ViewWindow* owner, int32_t screenX, int32_t screenY)
{
    int32_t command = 0;
    if (Scripted(command))
        return command;
    EnsureApplication();
    QMenu menu(owner ? owner->Widget() : nullptr);
    Fill(menu, *this);
    // The result is null when the menu is left without a choice, which becomes command 0.
    QAction* chosen = menu.exec(QPoint(screenX, screenY));
    return chosen ? chosen->data().toInt() : 0;
}

int32_t PopupMenu::TrackUpward(int32_t screenX, int32_t screenBottom, int32_t left, int32_t top,
                               int32_t right, int32_t bottom)
{
    int32_t command = 0;
    if (Scripted(command))
        return command;
    EnsureApplication();
    QMenu menu;
    Fill(menu, *this);
    // The style must be applied before the size is measured, or the placement below could work
    // with a different size from the one shown.
    menu.ensurePolished();
    const QSize size = menu.sizeHint();
    // Right and bottom edges first, so that a menu larger than the area keeps its top left.
    const int32_t x = std::max(left, std::min(screenX, right - size.width()));
    // With an area from 0 to 320, a bottom at 300 and a menu 120 high, the top lands at 180. A
    // menu 400 high would start at -100 and is held at 0.
    const int32_t y = std::max(top, std::min(screenBottom, bottom) - size.height());
    QAction* chosen = menu.exec(QPoint(x, y));
    return chosen ? chosen->data().toInt() : 0;
}

bool PressKeyInOpenMenu(uint16_t virtualKey)
{
    QWidget* menu = QApplication::activePopupWidget();
    if (menu == nullptr)
        return false;
    const QtKeyStroke stroke = QtKeyFromVirtualKey(virtualKey, false);
    QKeyEvent press(QEvent::KeyPress, stroke.qtKey, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
    QKeyEvent release(QEvent::KeyRelease, stroke.qtKey, Qt::NoModifier);
    // The press may have closed the menu, so the release is sent only while the same menu is still
    // the active one.
    if (QApplication::activePopupWidget() == menu)
        QApplication::sendEvent(menu, &release);
    return true;
}

PopupMenuChooser SetPopupMenuChooser(PopupMenuChooser chooser)
{
    PopupMenuChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

ScriptedMenuChoices::ScriptedMenuChoices()
{
    // The chooser keeps a pointer to this object, which must therefore stay at its address while
    // installed. The texts are recorded before a path is taken, so an unexpected menu shows up in
    // Shown() as well.
    mPrevious = SetPopupMenuChooser([this](const PopupMenu& menu) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < menu.Count(); ++i)
            texts.push_back(menu.At(i).text);
        mShown.push_back(std::move(texts));
        if (mNext >= mPaths.size()) {
            ++mUnexpected;
            return int32_t(0);
        }
        return CommandAtPath(menu, mPaths[mNext++]);
    });
}

ScriptedMenuChoices::~ScriptedMenuChoices()
{
    SetPopupMenuChooser(std::move(mPrevious));
}

ScriptedMenuChoices& ScriptedMenuChoices::Choose(std::vector<int32_t> path)
{
    mPaths.push_back(std::move(path));
    return *this;
}

} // namespace port::gui
