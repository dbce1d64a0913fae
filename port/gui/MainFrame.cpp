/*
 * Wraps Qt's menus, toolbars, shortcuts and main window so that the program deals in command
 * numbers and a CommandRouter, which says whether a command is enabled or checked and carries it
 * out. A menu item, a toolbar button or a shortcut posts its command through RunCommandAfterEvent,
 * which asks the router again once the event has returned, while a toolbar's combo box or text
 * field obeys its command straight from the signal. An idle timer and the opening of a pop-up
 * refresh the shown states from the same router. Calls into the program pass the event door, and
 * what still escapes ends in ReportDispatchFailure. The frame keeps plain pointers to its
 * toolbars, so a bar's destructor has to take it off the frame's list. The rest plays a person's
 * clicks and keys for scripted runs, which step through the loop one timer shot at a time.
 */
#include "port/gui/MainFrame.h"

#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ModalScope.h"
#include "port/gui/MouseTracking.h"
#include "port/gui/QtKeyPress.h"
#include "port/gui/QtText.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ToolbarIcons.h"
#include "port/gui/VirtualKeys.h"
#include "resources/MenuResources.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <exception>

// Declared by the toolkit for its own test tool: offers a key to the shortcuts of the active
// window, as the window system's key press does; true when a shortcut took it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace port::gui {

namespace {

constexpr int kIdleMilliseconds = 250;
constexpr int kToolTipLimit = 79;
constexpr int32_t kButtonSize = 16;

// Menu texts are kept in Windows-1252, so a title or text to compare with them must pass through
// here first, as PlayScriptedStep does with a step's pop-up title.
std::string FromUtf8(std::string_view utf8)
{
    return port::Utf8ToWin1252(std::string(utf8));
}

// A failure that passed the door of every event (GuiApplication.h), which says the others: the
// program goes on. A scripted user's failure ends the loop, so that a test fails instead of hanging.
void ReportDispatchFailure(MainFrame& frame)
{
    // The bare throw raises again the exception being handled, so this may be called from inside a
    // catch block and nowhere else: with no current exception it would end the program.
    try {
        throw;
    } catch (const ScriptedUserError& error) {
        ScriptedUser::ReportFailure(error.what());
        frame.EndLoop(-1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Virelle: a command failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Virelle: a command failed\n");
    }
}

// The modifiers of a table's key that only make up the key: Shift, unless the same key without
// it runs the same command (the register's Ctrl+Shift+C copies as Ctrl+C does, Shift choosing how).
uint16_t SpentModifiers(const AcceleratorTable& table, const AcceleratorResource& entry)
{
    // Answers Shift or nothing; Ctrl and Alt are not reported. For Ctrl+Shift+T, if the table has
    // no Ctrl+T entry with the same command, the result is kAccelShift; if it has one, the result
    // is 0 and the command still sees Shift held.
    if ((entry.modifiers & kAccelShift) == 0)
        return 0;
    for (const AcceleratorResource& other : table.entries)
        if (other.virtualKey == entry.virtualKey && other.modifiers == (entry.modifiers & ~kAccelShift) &&
            other.command == entry.command)
            return 0;
    return kAccelShift;
}

// Builds the key a shortcut listens to: the Qt key code with the modifier bits set in the same
// integer. SetAccelerators also compares these sequences to find duplicates, so whatever tells two
// keys apart must be part of the result.
QKeySequence KeyOf(const AcceleratorResource& entry)
{
    const QtKeyStroke stroke = QtKeyFromVirtualKey(entry.virtualKey, false);
    int key = stroke.qtKey;
    if (entry.modifiers & kAccelControl)
        key |= Qt::ControlModifier;
    if (entry.modifiers & kAccelShift)
        key |= Qt::ShiftModifier;
    if (entry.modifiers & kAccelAlt)
        key |= Qt::AltModifier;
    // Keeps a keypad key's sequence different from that of the same key on the main keyboard.
    if (stroke.keypad)
        key |= Qt::KeypadModifier;
    return QKeySequence(key);
}

// Tool tips show the shortcut after a blank rather than a tab.
QString ShownTip(const std::string& tip)
{
    QString text = ToQtText(tip);
    text.replace('\t', "  ");
    return text;
}

} // namespace

// FrameMenu

FrameMenu::FrameMenu(const MenuResource& resource)
{
    // Each title is held twice: as Windows-1252 text, by which ChooseMenuCommand and OpenMenu find
    // the pop-up, and inside the QMenu for display.
    for (const MenuPopupResource& source : resource.popups) {
        Popup popup;
        popup.title = FromUtf8(source.title);
        popup.menu = std::make_unique<QMenu>(QString::fromUtf8(source.title));
        for (const MenuItemResource& item : source.items)
            AddItem(popup, item.command, FromUtf8(item.text));
        mPopups.push_back(std::move(popup));
    }
}

FrameMenu::~FrameMenu()
{
    // The menu may be closed by its own item: its pop-ups go once their events have returned.
    for (Popup& popup : mPopups) {
        // The items' handlers hold a pointer to this FrameMenu, while the actions outlive it until
        // the deferred deletion. Cutting the connections first keeps a late trigger from reaching
        // a destroyed object.
        for (Item& item : popup.items)
            QObject::disconnect(item.action, nullptr, nullptr, nullptr);
        DeleteAfterEvent(popup.menu.release());
    }
}

void FrameMenu::AddItem(Popup& popup, int32_t command, std::string_view text)
{
    // Command 0 stands for a separator. It still gets an entry in the item list, so item indices
    // count separators too.
    QAction* action = command == 0 ? popup.menu->addSeparator() : popup.menu->addAction(ToQtText(text));
    if (command != 0) {
        QObject::connect(action, &QAction::triggered, action, [this, command] {
            if (mChosen) {
                // A copy is called, so that a handler which replaces mChosen or destroys this menu
                // does not destroy the function object while it runs.
                const std::function<void(int32_t)> chosen = mChosen;
                chosen(command);
            }
        });
    }
    popup.items.push_back({command, std::string(text), action});
}

std::string FrameMenu::PopupTitle(int32_t popup) const
{
    // Pop-up and item indices are not checked, here or in the accessors below. They must come from
    // PopupCount and ItemCount or from a FindCommand that returned true; the -1 of a failed search
    // would read out of bounds.
    return mPopups[size_t(popup)].title;
}

int32_t FrameMenu::ItemCount(int32_t popup) const
{
    return int32_t(mPopups[size_t(popup)].items.size());
}

int32_t FrameMenu::ItemCommand(int32_t popup, int32_t item) const
{
    return mPopups[size_t(popup)].items[size_t(item)].command;
}

std::string FrameMenu::ItemText(int32_t popup, int32_t item) const
{
    return mPopups[size_t(popup)].items[size_t(item)].text;
}

bool FrameMenu::IsItemEnabled(int32_t popup, int32_t item) const
{
    return mPopups[size_t(popup)].items[size_t(item)].action->isEnabled();
}

bool FrameMenu::IsItemChecked(int32_t popup, int32_t item) const
{
    return mPopups[size_t(popup)].items[size_t(item)].action->isChecked();
}

void FrameMenu::SetItemText(int32_t popup, int32_t item, std::string_view text)
{
    Item& entry = mPopups[size_t(popup)].items[size_t(item)];
    entry.text = std::string(text);
    entry.action->setText(ToQtText(text));
}

// Cuts the pop-up's list from the given index to its end, so that AppendItem can fill it again. An
// index equal to the item count removes nothing; a negative one is not allowed, as the loop would
// go on past an empty list.
void FrameMenu::RemoveItemsFrom(int32_t popup, int32_t item)
{
    Popup& entry = mPopups[size_t(popup)];
    while (int32_t(entry.items.size()) > item) {
        QAction* action = entry.items.back().action;
        entry.menu->removeAction(action);
        // Deleted at once, unlike in the destructor, so this must not run inside the action's own
        // triggered signal. Commands chosen in an attached menu meet that rule because
        // RunCommandAfterEvent postpones them.
        delete action;
        entry.items.pop_back();
    }
}

void FrameMenu::AppendItem(int32_t popup, int32_t command, std::string_view text)
{
    AddItem(mPopups[size_t(popup)], command, text);
}

// The first match in menu order wins when a command is listed twice. Asking for 0 would find a
// separator. On failure both indices are set to -1.
bool FrameMenu::FindCommand(int32_t command, int32_t& popup, int32_t& item) const
{
    for (size_t p = 0; p < mPopups.size(); ++p) {
        for (size_t i = 0; i < mPopups[p].items.size(); ++i) {
            if (mPopups[p].items[i].command == command) {
                popup = int32_t(p);
                item = int32_t(i);
                return true;
            }
        }
    }
    popup = item = -1;
    return false;
}

void FrameMenu::UpdatePopup(int32_t popup, CommandRouter* router)
{
    for (Item& item : mPopups[size_t(popup)].items) {
        if (item.command == 0)
            continue;
        bool enabled = false, checked = false;
        // A router that does not know the command may have written to the flags before it answered
        // false, so both are cleared: an unknown command is shown disabled and unmarked.
        if (router == nullptr || !router->CommandStatus(item.command, enabled, checked))
            enabled = checked = false;
        item.action->setEnabled(enabled);
        // Only a checked item shows a mark, as in the system's menus.
        item.action->setCheckable(checked);
        item.action->setChecked(checked);
    }
}

// FrameToolBar

FrameToolBar::FrameToolBar(MainFrame& frame, int16_t id) : mFrame(frame), mId(id)
{
    // The bar has no parent yet; MakeToolBar hands it to the frame's window.
    mBar = new QToolBar(QString("Toolbar %1").arg(id));
    mBar->setMovable(false);
    mBar->setFloatable(false);
    mBar->setIconSize(QSize(kButtonSize, kButtonSize));
    mBar->setContextMenuPolicy(Qt::PreventContextMenu);
}

FrameToolBar::~FrameToolBar()
{
    // The bar is hidden while it is still whole, which also clears the frame's pointer to the
    // shown bar. ForgetToolBar then takes it off the list, so a command of this bar that is still
    // posted finds it missing and is dropped. The Qt widget goes last and deferred, since one of
    // its own events may still be running.
    if (mFrame.GetShownToolBar() == this)
        mFrame.ShowToolBar(nullptr);
    for (Button& button : mButtons)
        if (button.action != nullptr)
            QObject::disconnect(button.action, nullptr, nullptr, nullptr);
    mFrame.ForgetToolBar(*this);
    DeleteAfterEvent(mBar);
}

CommandRouter* FrameToolBar::Router() const
{
    // A router of the bar's own takes precedence over the frame's, for its states as well as its
    // commands.
    return mRouter ? mRouter : mFrame.GetRouter();
}

const FrameToolBar::Button* FrameToolBar::FindButton(int32_t command) const
{
    for (const Button& button : mButtons)
        if (button.command == command)
            return &button;
    return nullptr;
}

bool FrameToolBar::IsButtonEnabled(int32_t index) const
{
    // The index counts buttons without the separators, which MakeToolBar does not store.
    const Button& button = mButtons[size_t(index)];
    return button.action != nullptr && button.action->isEnabled();
}

bool FrameToolBar::IsVisible() const
{
    return !mBar->isHidden();
}

// Swaps the first button of this command that has no combo box yet for one, and answers false when
// there is none. The entry keeps its command number, by which the other combo methods find it.
bool FrameToolBar::PlaceComboBox(int32_t command, int32_t width)
{
    for (Button& button : mButtons) {
        if (button.command != command || button.combo != nullptr)
            continue;
        auto* combo = new QComboBox;
        combo->setFixedWidth(width);
        combo->setEditable(false);
        // The widget goes in before the old action, which marks the place, so the action can be
        // removed only afterwards. The action returned here takes its place in the entry, so
        // enabling or hiding it reaches the combo box.
        QAction* place = mBar->insertWidget(button.action, combo);
        mBar->removeAction(button.action);
        delete button.action;
        button.action = place;
        button.combo = combo;
        // Qt emits activated for a person's choice, even of the entry already selected, and not
        // for setCurrentIndex. SelectComboEntry can therefore set the entry without running the
        // command.
        QObject::connect(combo, &QComboBox::activated, combo, [this, command](int) {
            try {
                PassEventDoor([&] {
                    if (CommandRouter* router = Router())
                        router->ObeyCommand(command);
                });
            } catch (...) {
                ReportDispatchFailure(mFrame);
            }
        });
        return true;
    }
    return false;
}

// The text field of a toolbar: Enter runs its command before the window's accelerators, and its
// first text is emptied the first time it takes the focus.
class SearchEdit : public QLineEdit {
public:
    SearchEdit(const std::string& initial, std::function<void()> enter)
        : mInitial(ToQtText(initial)), mEnter(std::move(enter))
    {
        setText(mInitial);
    }
    void TakeFocus()
    {
        // Empties the field once at most, and only while it still holds the first text: a text put
        // there by SetEditText before the first focus is kept.
        if (!mFocused && text() == mInitial)
            clear();
        mFocused = true;
    }
    void Enter() { mEnter(); }

protected:
    bool event(QEvent* event) override
    {
        // Before a key is matched against shortcuts, Qt offers it to the focused widget as a
        // ShortcutOverride. Accepting it there makes Enter arrive as an ordinary key press below,
        // even when the accelerator table lists Enter too.
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            Enter();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        TakeFocus();
        QLineEdit::focusInEvent(event);
    }

private:
    QString mInitial;
    std::function<void()> mEnter;
    bool mFocused = false;
};

// Replaces a button by a text field in the same way as PlaceComboBox. The field is found later by
// `command`, while Enter runs `enterCommand`, which may be another one.
bool FrameToolBar::PlaceEdit(int32_t command, int32_t width, int32_t enterCommand, const std::string& initial)
{
    for (Button& button : mButtons) {
        if (button.command != command || button.combo != nullptr || button.edit != nullptr)
            continue;
        auto* edit = new SearchEdit(initial, [this, enterCommand] {
            try {
                PassEventDoor([&] {
                    if (CommandRouter* router = Router())
                        router->ObeyCommand(enterCommand);
                });
            } catch (...) {
                ReportDispatchFailure(mFrame);
            }
        });
        // The field is 4 pixels narrower than the width asked for: 120 gives 116.
        edit->setFixedWidth(width - 4);
        QAction* place = mBar->insertWidget(button.action, edit);
        mBar->removeAction(button.action);
        delete button.action;
        button.action = place;
        button.edit = edit;
        return true;
    }
    return false;
}

std::string FrameToolBar::EditText(int32_t command) const
{
    const Button* button = FindButton(command);
    // A command without a text field answers an empty string, the same as a field that is empty.
    return button != nullptr && button->edit != nullptr ? FromQtText(button->edit->text()) : std::string();
}

void FrameToolBar::SetEditText(int32_t command, const std::string& text)
{
    const Button* button = FindButton(command);
    if (button != nullptr && button->edit != nullptr)
        button->edit->setText(ToQtText(text));
}

void FrameToolBar::EnterEditText(int32_t command, const std::string& text)
{
    const Button* button = FindButton(command);
    if (button == nullptr || button->edit == nullptr)
        return;
    // Follows what a person does: focus, typing, Enter. TakeFocus marks the first focus as used
    // without moving the real one, so a later click into the field does not empty it, even if the
    // text given equals the first text.
    button->edit->TakeFocus();
    button->edit->setText(ToQtText(text));
    button->edit->Enter();
}

void FrameToolBar::SetComboEntries(int32_t command, const std::vector<std::string>& entries)
{
    const Button* button = FindButton(command);
    if (button == nullptr || button->combo == nullptr)
        return;
    // Refilling changes the current index several times; blocked signals keep that from listeners.
    // Afterwards Qt has selected entry 0, or -1 for an empty list, so a caller who wants another
    // entry selects it after this call.
    QSignalBlocker quiet(button->combo);
    button->combo->clear();
    for (const std::string& entry : entries)
        button->combo->addItem(ToQtText(entry));
}

std::vector<std::string> FrameToolBar::ComboEntries(int32_t command) const
{
    std::vector<std::string> entries;
    const Button* button = FindButton(command);
    if (button != nullptr && button->combo != nullptr)
        for (int index = 0; index < button->combo->count(); ++index)
            entries.push_back(FromQtText(button->combo->itemText(index)));
    return entries;
}

void FrameToolBar::SelectComboEntry(int32_t command, int32_t index)
{
    const Button* button = FindButton(command);
    if (button == nullptr || button->combo == nullptr)
        return;
    QSignalBlocker quiet(button->combo);
    button->combo->setCurrentIndex(index);
}

void FrameToolBar::ShowComboBox(int32_t command, bool shown)
{
    const Button* button = FindButton(command);
    // A toolbar shows and hides its widgets through their actions, so the visibility is set on the
    // action rather than on the combo box.
    if (button != nullptr && button->combo != nullptr)
        button->action->setVisible(shown);
}

bool FrameToolBar::IsComboBoxShown(int32_t command) const
{
    const Button* button = FindButton(command);
    // Asks the action's own flag, so the answer can be true while the whole bar is hidden.
    return button != nullptr && button->combo != nullptr && button->action->isVisible();
}

int32_t FrameToolBar::SelectedComboEntry(int32_t command) const
{
    const Button* button = FindButton(command);
    return button != nullptr && button->combo != nullptr ? button->combo->currentIndex() : -1;
}

void FrameToolBar::ChooseComboEntry(int32_t command, int32_t index)
{
    const Button* button = FindButton(command);
    if (button == nullptr || button->combo == nullptr)
        return;
    // A person's choice is a click in the list, which takes the focus.
    if ((button->combo->focusPolicy() & Qt::ClickFocus) != 0)
        button->combo->setFocus(Qt::MouseFocusReason);
    button->combo->setCurrentIndex(index);
    // Setting the index does not emit activated, so it is sent by hand. The command runs inside
    // this emit and may change the bar, so nothing may use `button` after it.
    emit button->combo->activated(index);
}

void FrameToolBar::UpdateStates()
{
    CommandRouter* router = Router();
    for (Button& button : mButtons) {
        if (button.command == 0 || button.action == nullptr)
            continue;
        bool enabled = false, checked = false;
        // The checked answer is not shown on a toolbar. A missing router, or one that does not
        // know the command, leaves the button disabled.
        if (router == nullptr || !router->CommandStatus(button.command, enabled, checked))
            enabled = false;
        button.action->setEnabled(enabled);
        if (button.combo == nullptr)
            button.action->setToolTip(ShownTip(mFrame.ToolTipText(button.command)));
    }
}

// MainFrame

// The close box and the idle pass of the main window.
class MainFrame::Events : public QObject {
public:
    explicit Events(MainFrame& frame) : mFrame(frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            // Ignoring the event and returning true keeps Qt from closing the window itself. It
            // stays until the close handler acts, so a handler that asks a question can still
            // leave it open.
            event->ignore();
            // Asked while a long task runs (between a print's pages): carried out when it ends.
            if (IsLongTaskRunning()) {
                // The watched window is the key under which the close is kept: several requests
                // during one task run a single close.
                CloseAfterLongTask(watched, [this] { RunClose(); });
                return true;
            }
            RunClose();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Refused while a dialog or a question is open, as the window system refuses a close box
    // under a modal: the program would end under the dialog's own loop. The dialog comes forward.
    void RunClose()
    {
        if (IsModalOpen()) {
            RaiseOpenModal();
            return;
        }
        try {
            PassEventDoor([&] {
                if (mFrame.mCloseHandler)
                    mFrame.mCloseHandler();
            });
        } catch (...) {
            ReportDispatchFailure(mFrame);
        }
    }

    MainFrame& mFrame;
};

MainFrame::MainFrame()
    : MdiFrame(1024, 700), mIdle(std::make_unique<QTimer>()), mEvents(std::make_unique<Events>(*this))
{
    Window()->installEventFilter(mEvents.get());
    // The menu bar stays a widget inside the window, where OpenMenuPopup can ask for a title's
    // position and click it.
    Window()->menuBar()->setNativeMenuBar(false);
    // The toolkit's own list of toolbars (a right-click on the menu bar) would show a window's
    // toolbar over another's: the frame alone chooses the bar shown.
    Window()->setContextMenuPolicy(Qt::PreventContextMenu);
    // The frame's windows show the program's icon, never the toolkit's.
    QApplication::setWindowIcon(ProgramIcon());
    // The idle handler comes before the refresh, so the toolbar shows what it has just changed.
    // With mEvents as context, the connection ends when that object goes.
    QObject::connect(mIdle.get(), &QTimer::timeout, mEvents.get(), [this] {
        try {
            PassEventDoor([&] {
                if (mIdleHandler)
                    mIdleHandler();
                UpdateCommandStates();
            });
        } catch (...) {
            ReportDispatchFailure(*this);
        }
    });
    // With a pass each 250 ms a button's look can lag behind the program's state, one reason why
    // RunCommandAfterEvent asks the router again before it obeys.
    mIdle->start(kIdleMilliseconds);
}

MainFrame::~MainFrame()
{
    // The timer and the event filter are stopped first, so neither calls into a frame half taken
    // down. The menu is detached rather than deleted here.
    mIdle->stop();
    Window()->removeEventFilter(mEvents.get());
    SetMenu(nullptr);
    for (QAction* shortcut : mShortcuts)
        delete shortcut;
}

void MainFrame::ForgetToolBar(FrameToolBar& bar)
{
    // Leaves the window's layout and the list together. RunCommandAfterEvent relies on that list
    // to tell whether a bar still exists.
    Window()->removeToolBar(bar.mBar);
    std::erase(mToolBars, &bar);
}

void MainFrame::RunCommandAfterEvent(int32_t command, const FrameToolBar* bar, uint16_t spentModifiers)
{
    // The command may close the window whose menu, key or button chose it: it runs once that
    // event has returned, and only when the toolbar that sent it is still there.
    RunAfterEvent([this, command, bar, spentModifiers] {
        try {
            PassEventDoor([&] {
                // No bar means a menu item or a key, which goes to the frame's router; a button's
                // command goes to its bar's router.
                if (bar == nullptr) {
                    // A key's own modifiers, still held as it runs, are no choice of the person's.
                    const ScopedSpentModifiers spent(spentModifiers);
                    RunCommandIfEnabled(command);
                    return;
                }
                // The bar may have been destroyed since the click, so its pointer is merely
                // compared with the list and is not followed until it has been found there.
                if (std::find(mToolBars.begin(), mToolBars.end(), bar) == mToolBars.end())
                    return;
                bool enabled = false, checked = false;
                CommandRouter* router = bar->Router();
                if (router != nullptr && router->CommandStatus(command, enabled, checked) && enabled)
                    router->ObeyCommand(command);
            });
        } catch (...) {
            ReportDispatchFailure(*this);
        }
    });
}

void MainFrame::SetTitle(std::string_view title)
{
    Window()->setWindowTitle(ToQtText(title));
}

std::string MainFrame::GetTitle() const
{
    return FromQtText(Window()->windowTitle());
}

// Swaps the menu shown in the bar; null removes it. The old pop-ups are taken off and cut from the
// frame's opening handler, but not deleted, so the menu can be set again later.
void MainFrame::SetMenu(FrameMenu* menu)
{
    if (mMenu == menu)
        return;
    QMenuBar* bar = Window()->menuBar();
    if (mMenu != nullptr)
        for (FrameMenu::Popup& popup : mMenu->mPopups) {
            bar->removeAction(popup.menu->menuAction());
            QObject::disconnect(popup.menu.get(), &QMenu::aboutToShow, nullptr, nullptr);
        }
    mMenu = menu;
    if (menu == nullptr)
        return;
    menu->mChosen = [this](int32_t command) { RunCommandAfterEvent(command); };
    for (int32_t index = 0; index < menu->PopupCount(); ++index) {
        QMenu* popup = menu->mPopups[size_t(index)].menu.get();
        bar->addMenu(popup);
        // Runs just before the pop-up is shown. The opening handler may rebuild the item list, so
        // the states are set after it; the other way round, new items would appear without the
        // router's answer.
        QObject::connect(popup, &QMenu::aboutToShow, mEvents.get(), [this, menu, index] {
            try {
                PassEventDoor([&] {
                    if (mMenuOpeningHandler)
                        mMenuOpeningHandler(*menu, index);
                    menu->UpdatePopup(index, mRouter);
                });
            } catch (...) {
                ReportDispatchFailure(*this);
            }
        });
    }
}

// The old shortcuts go in any case. Table 0 means no accelerators and succeeds; an unknown table
// answers false and also leaves the frame with none.
bool MainFrame::SetAccelerators(int16_t tableId)
{
    // A key's own command may change the table: its actions go once the key's event returned.
    for (QAction* shortcut : mShortcuts) {
        Window()->removeAction(shortcut);
        QObject::disconnect(shortcut, nullptr, nullptr, nullptr);
        DeleteAfterEvent(shortcut);
    }
    mShortcuts.clear();
    mAccelerators = 0;
    if (tableId == 0)
        return true;
    const AcceleratorTable* table = FindAcceleratorTable(tableId);
    if (table == nullptr)
        return false;
    mAccelerators = tableId;
    // A table may list a key twice; the toolkit then runs neither action, so each key gets one
    // action, the command of its first entry (the one FindAcceleratorCommand answers).
    std::vector<QKeySequence> given;
    for (const AcceleratorResource& entry : table->entries) {
        const QKeySequence key = KeyOf(entry);
        // If a table lists Ctrl+D first with command 5 and again with command 9, only the action
        // for 5 is made.
        if (std::find(given.begin(), given.end(), key) != given.end())
            continue;
        given.push_back(key);
        auto* shortcut = new QAction(Window());
        shortcut->setShortcut(key);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        const int32_t command = entry.command;
        const uint16_t spent = SpentModifiers(*table, entry);
        QObject::connect(shortcut, &QAction::triggered, shortcut,
                         [this, command, spent] { RunCommandAfterEvent(command, nullptr, spent); });
        Window()->addAction(shortcut);
        mShortcuts.push_back(shortcut);
    }
    return true;
}

// The caller owns the bar and the frame keeps a raw pointer until the bar's destructor calls
// ForgetToolBar, so the bar must be destroyed before the frame. Null for an unknown id.
std::unique_ptr<FrameToolBar> MainFrame::MakeToolBar(int16_t id)
{
    const ToolbarResource* resource = FindToolbarResource(id);
    if (resource == nullptr)
        return nullptr;
    std::unique_ptr<FrameToolBar> bar(new FrameToolBar(*this, id));
    FrameToolBar* raw = bar.get();
    for (const int32_t command : resource->buttons) {
        if (command == 0) {
            raw->mBar->addSeparator();
            continue;
        }
        QAction* action = raw->mBar->addAction(ToolbarIcon(command), QString());
        QObject::connect(action, &QAction::triggered, action,
                         [this, raw, command] { RunCommandAfterEvent(command, raw); });
        raw->mButtons.push_back({command, action, nullptr});
    }
    Window()->addToolBar(Qt::TopToolBarArea, raw->mBar);
    raw->mBar->hide();
    mToolBars.push_back(raw);
    return bar;
}

void MainFrame::ShowToolBar(FrameToolBar* bar)
{
    // Every other bar of the frame goes, whatever showed it: one window's toolbar at a time.
    for (FrameToolBar* other : mToolBars) {
        // isHidden tells whether the bar itself was hidden, whereas isVisible would also be false
        // for a bar merely waiting in a frame not shown yet, and that bar would then come up with
        // the frame.
        if (other != bar && !other->mBar->isHidden())
            other->mBar->hide();
    }
    mShownBar = bar;
    if (bar != nullptr) {
        bar->mBar->show();
        // Refreshed now, so that the bar does not show old states until the next idle pass.
        bar->UpdateStates();
    }
}

std::string MainFrame::ToolTipText(int32_t command) const
{
    std::string tip;
    // The router's own text comes first, then the text of the menu item with the same command. If
    // neither exists the tip is empty.
    if (mRouter == nullptr || !mRouter->CommandToolTip(command, tip)) {
        int32_t popup = -1, item = -1;
        if (mMenu == nullptr || !mMenu->FindCommand(command, popup, item))
            return {};
        tip = mMenu->ItemText(popup, item);
    }
    // Counts bytes: a text of 90 is cut to its first 79. Menu texts from the resource have one
    // byte for each character, so the cut splits none.
    if (tip.size() > size_t(kToolTipLimit))
        tip.resize(size_t(kToolTipLimit));
    return tip;
}

void MainFrame::UpdateCommandStates()
{
    if (mShownBar != nullptr)
        mShownBar->UpdateStates();
}

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    SendMouseEvent(widget, event);
}

void Click(QWidget* widget, const QPoint& at)
{
    // The pointer moves there before the press, as a real one does, so widgets that follow the
    // mouse know where it is.
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

} // namespace

// True means that the click was sent, not that the command ran: a disabled button takes no click.
// False means there is no such button or its action is hidden.
bool FrameToolBar::ClickButton(int32_t command)
{
    const Button* button = FindButton(command);
    QWidget* widget = button != nullptr ? mBar->widgetForAction(button->action) : nullptr;
    if (widget == nullptr || !button->action->isVisible())
        return false;
    Click(widget, widget->rect().center());
    // The click has only posted the command; this runs it before the caller looks at the result.
    RunPostedTasks();
    return true;
}

bool MainFrame::ChooseMenuCommand(std::string_view popupTitle, int32_t command)
{
    if (mMenu == nullptr)
        return false;
    for (int32_t popup = 0; popup < mMenu->PopupCount(); ++popup) {
        if (mMenu->PopupTitle(popup) != popupTitle)
            continue;
        const auto itemOf = [&] {
            int32_t item = 0;
            while (item < mMenu->ItemCount(popup) && mMenu->ItemCommand(popup, item) != command)
                ++item;
            return item;
        };
        // The pop-up's title matched but the command is not in it, so the search goes on, in case
        // another pop-up has the same title.
        if (itemOf() == mMenu->ItemCount(popup))
            continue;
        if (!OpenMenuPopup(popup))
            return false;
        QMenu* menu = mMenu->mPopups[size_t(popup)].menu.get();
        // Opening may have made the pop-up's list again: the item is looked up anew.
        const int32_t item = itemOf();
        if (item == mMenu->ItemCount(popup)) {
            // A pop-up that stayed open would keep taking the mouse and keys, so it is closed
            // before each refusal after opening.
            menu->hide();
            return false;
        }
        QAction* action = mMenu->mPopups[size_t(popup)].items[size_t(item)].action;
        if (!action->isEnabled()) {
            menu->hide();
            return false;
        }
        Click(menu, menu->actionGeometry(action).center());
        RunPostedTasks();
        return true;
    }
    return false;
}

bool MainFrame::OpenMenu(std::string_view popupTitle)
{
    if (mMenu == nullptr)
        return false;
    for (int32_t popup = 0; popup < mMenu->PopupCount(); ++popup)
        if (mMenu->PopupTitle(popup) == popupTitle)
            return OpenMenuPopup(popup);
    return false;
}

bool MainFrame::OpenMenuPopup(int32_t popup)
{
    QMenu* menu = mMenu->mPopups[size_t(popup)].menu.get();
    QMenuBar* bar = Window()->menuBar();
    // A person clicks the title in the menu bar; a frame not shown yet opens the pop-up in place.
    const QRect title = bar->actionGeometry(menu->menuAction());
    if (Window()->isVisible() && title.isValid())
        Click(bar, title.center());
    // Reached when the click was not possible or did not open the menu. Unlike exec, popup returns
    // at once, so the caller can go on to click an item.
    if (!menu->isVisible())
        menu->popup(Window()->mapToGlobal(QPoint(0, 0)));
    return menu->isVisible();
}

bool MainFrame::PressKey(uint16_t virtualKey, uint16_t modifiers)
{
    if (mAccelerators == 0 || !Window()->isVisible())
        return false;
    const int32_t command = FindAcceleratorCommand(mAccelerators, virtualKey, modifiers);
    bool enabled = false, checked = false;
    // Asked before the key is sent, since the command itself may change its own status. The answer
    // tells whether an enabled command belonged to the key; the key is sent either way.
    const bool runs =
        command != 0 && mRouter != nullptr && mRouter->CommandStatus(command, enabled, checked) && enabled;
    // The key goes where a person's key goes: to the focused widget of the active main window,
    // offered to the window's shortcuts first.
    if (!Window()->isActiveWindow()) {
        Window()->activateWindow();
        // Activation arrives as an event, so it is handled here before the focused widget is asked
        // for.
        QCoreApplication::processEvents();
    }
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != Window())
        target = Window();
    const QtKeyPress press = QtKeyPressOf(virtualKey, modifiers);
    // A key that a shortcut takes must not also reach the widget as typing, so the key press is
    // sent only when none did. The release follows in both cases.
    if (!qt_sendShortcutOverrideEvent(target, 0, press.key, press.modifiers, press.text, false, 1)) {
        QKeyEvent down(QEvent::KeyPress, press.key, press.modifiers, press.text);
        QCoreApplication::sendEvent(target, &down);
    }
    QKeyEvent release(QEvent::KeyRelease, press.key, press.modifiers, press.text);
    QCoreApplication::sendEvent(target, &release);
    ReleaseModifiers(press.modifiers);
    RunPostedTasks();
    return runs;
}

bool MainFrame::RunCommandIfEnabled(int32_t command)
{
    bool enabled = false, checked = false;
    if (mRouter == nullptr || !mRouter->CommandStatus(command, enabled, checked) || !enabled)
        return false;
    mRouter->ObeyCommand(command);
    return true;
}

FramePlacement MainFrame::GetPlacement() const
{
    FramePlacement placement;
    const Qt::WindowStates state = Window()->windowState();
    // 3 is maximized, 2 minimized, 1 normal; a window with both states counts as maximized.
    placement.showCommand = (state & Qt::WindowMaximized) ? 3 : (state & Qt::WindowMinimized) ? 2 : 1;
    // While maximized or minimized, the window's current geometry is not the one to return to, so
    // the normal geometry is taken, with the current one as fallback when Qt has no valid normal
    // geometry.
    const QRect normal = placement.showCommand == 1 ? Window()->geometry() : Window()->normalGeometry();
    const QRect rect = normal.isValid() ? normal : Window()->geometry();
    // Right and bottom lie one past the last pixel: left 100 and width 800 give 900, where
    // QRect::right() would give 899.
    placement.normal = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    return placement;
}

void MainFrame::SetPlacement(const FramePlacement& placement)
{
    const DeviceRect& r = placement.normal;
    // A maximized placement does not use the stored rectangle; ShowMaximized takes the screen's
    // available area.
    if (placement.showCommand == 3) {
        ShowMaximized();
        return;
    }
    Window()->setGeometry(r.left, r.top, r.Width(), r.Height());
    if (placement.showCommand == 2) {
        Window()->showMinimized();
        return;
    }
    Window()->showNormal();
    Window()->activateWindow();
}

void MainFrame::ShowMaximized()
{
    // Without a window manager nobody maximises: the frame takes the available area itself.
    const DeviceRect area = AvailableArea();
    Window()->setGeometry(area.left, area.top, area.Width(), area.Height());
    Window()->showMaximized();
    // Shown, the program's window has the keyboard, as a window manager would give it; with none,
    // nobody else does.
    Window()->activateWindow();
}

bool MainFrame::IsVisible() const
{
    return Window()->isVisible();
}

void MainFrame::BringToFront()
{
    if (Window()->isMinimized())
        Window()->showNormal();
    Window()->raise();
    Window()->activateWindow();
}

DeviceRect MainFrame::AvailableArea() const
{
    const QScreen* screen = Window()->screen() ? Window()->screen() : QGuiApplication::primaryScreen();
    // Without a screen, a fixed area of 1024 by 768 stands in, so that a size is still given.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

int32_t MainFrame::RunLoop()
{
    mLooping = true;
    // The first step is queued before exec, so it is played from inside the running loop.
    if (ScriptedUser::Current() != nullptr)
        ScheduleScriptedStep();
    const int code = QApplication::exec();
    mLooping = false;
    return code;
}

void MainFrame::EndLoop(int32_t code)
{
    // Clearing mLooping at once stops further scripted steps before exec has returned. It also
    // lets the first exit code stand: after EndLoop(-1), a following EndLoop(0) changes nothing.
    if (mLooping)
        QApplication::exit(code);
    mLooping = false;
}

void MainFrame::Destroy()
{
    // Hides the window and ends the idle passes but frees nothing; the objects go with the
    // destructor.
    mIdle->stop();
    Window()->hide();
}

void MainFrame::ScheduleScriptedStep()
{
    // A zero timer plays one step per turn, so events already waiting get handled between steps.
    // With mEvents as context, a pending shot is dropped when the frame goes.
    QTimer::singleShot(0, mEvents.get(), [this] { PlayScriptedStep(); });
}

void MainFrame::PlayScriptedStep()
{
    ScriptedUser* user = ScriptedUser::Current();
    if (!mLooping || user == nullptr)
        return;
    try {
        // With no step left nobody would end the loop and the run would hang, so this counts as a
        // failure, which ends the loop with -1.
        if (user->PendingSteps() == 0)
            throw ScriptedUserError("no scripted step left while the main window waits");
        if (!user->PlayMainWindowStep([this](const std::string& popup, int32_t command) {
                return ChooseMenuCommand(FromUtf8(popup), command);
            }))
            throw ScriptedUserError("a dialog's step reached the main window");
    } catch (...) {
        ReportDispatchFailure(*this);
        return;
    }
    // The step just played may have ended the loop, and then no further one is queued.
    if (mLooping)
        ScheduleScriptedStep();
}

} // namespace port::gui
