#pragma once
// The main window of the desktop program: the multiple-document frame with a menu bar, a
// toolbar row and keyboard accelerators built from resources by id. Every command goes to one
// router: its status is asked when a menu opens and at idle (a command nobody answers shows
// disabled), its execution when an item, a button or a key is chosen. Tool tips come from the
// router's table, else from the menu item that carries the command. Texts are Windows-1252.

#include "port/gui/MdiWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QTimer;
class QToolBar;
struct MenuResource;

namespace port::gui {

class CommandRouter {
public:
    virtual ~CommandRouter() = default;
    // False when nobody answers the command: its items and buttons show disabled.
    virtual bool CommandStatus(int32_t command, bool& enabled, bool& checked) = 0;
    virtual void ObeyCommand(int32_t command) = 0;
    // The application's own tip for a button; false to take the menu item's text.
    virtual bool CommandToolTip(int32_t /*command*/, std::string& /*text*/) { return false; }
};

// A menu bar made from a menu resource: pop-ups of items, each with its command (0 for a
// separator) and its text, the shortcut after a tab. Positions count from 0.
class FrameMenu {
public:
    explicit FrameMenu(const MenuResource& resource);
    ~FrameMenu();
    FrameMenu(const FrameMenu&) = delete;
    FrameMenu& operator=(const FrameMenu&) = delete;

    int32_t PopupCount() const { return int32_t(mPopups.size()); }
    std::string PopupTitle(int32_t popup) const;
    int32_t ItemCount(int32_t popup) const;
    int32_t ItemCommand(int32_t popup, int32_t item) const;
    std::string ItemText(int32_t popup, int32_t item) const;
    bool IsItemEnabled(int32_t popup, int32_t item) const;
    bool IsItemChecked(int32_t popup, int32_t item) const;
    void SetItemText(int32_t popup, int32_t item, std::string_view text);
    void RemoveItemsFrom(int32_t popup, int32_t item);
    void AppendItem(int32_t popup, int32_t command, std::string_view text);
    // The pop-up and item that hold the command, -1 for none.
    bool FindCommand(int32_t command, int32_t& popup, int32_t& item) const;
    // Asks the router for the state of every item of the pop-up.
    void UpdatePopup(int32_t popup, CommandRouter* router);

private:
    friend class MainFrame;
    struct Item {
        int32_t command;
        std::string text;
        QAction* action;
    };
    struct Popup {
        std::string title;
        std::unique_ptr<QMenu> menu;
        std::vector<Item> items;
    };

    void AddItem(Popup& popup, int32_t command, std::string_view text);

    std::vector<Popup> mPopups;
    std::function<void(int32_t)> mChosen;
};

// A toolbar made from a toolbar resource: buttons by command, separators, and controls put in
// place of buttons. Its commands go to its own router, or the frame's when it has none.
class FrameToolBar {
public:
    ~FrameToolBar();
    FrameToolBar(const FrameToolBar&) = delete;
    FrameToolBar& operator=(const FrameToolBar&) = delete;

    int16_t GetId() const { return mId; }
    void SetRouter(CommandRouter* router) { mRouter = router; }
    int32_t ButtonCount() const { return int32_t(mButtons.size()); }
    int32_t ButtonCommand(int32_t index) const { return mButtons[size_t(index)].command; }
    bool IsButtonEnabled(int32_t index) const;
    bool IsVisible() const;
    // Restored when minimised, raised and made the active window.
    void BringToFront();
    // Puts a drop-down list of that width in place of the button; false without the button.
    // The list reports each choice the user makes with the button's command.
    bool PlaceComboBox(int32_t command, int32_t width);
    // The list put in place of the button, or none.
    void SetComboEntries(int32_t command, const std::vector<std::string>& entries);
    std::vector<std::string> ComboEntries(int32_t command) const;
    void SelectComboEntry(int32_t command, int32_t index);
    // Shows or hides a drop-down list placed on the bar (a hidden list takes no room).
    void ShowComboBox(int32_t command, bool shown);
    bool IsComboBoxShown(int32_t command) const;
    // A click of the left button on the button of that command, as a person makes it; false
    // without a shown button.
    bool ClickButton(int32_t command);
    int32_t SelectedComboEntry(int32_t command) const;
    // Plays the user's choice of entry `index` (from 0) in the list, the list taking the focus
    // as a click in it does.
    void ChooseComboEntry(int32_t command, int32_t index);
    // Puts a text field of that width in place of the button, showing `initial` (Windows-1252),
    // which the field empties the first time it takes the focus. Enter in the field runs
    // `enterCommand` before any accelerator; false without the button.
    bool PlaceEdit(int32_t command, int32_t width, int32_t enterCommand, const std::string& initial);
    std::string EditText(int32_t command) const;
    void SetEditText(int32_t command, const std::string& text);
    // Plays the user focusing the field, typing a text and pressing Enter.
    void EnterEditText(int32_t command, const std::string& text);
    void UpdateStates();

private:
    friend class MainFrame;
    struct Button {
        int32_t command;
        QAction* action;
        QComboBox* combo;
        class SearchEdit* edit = nullptr;
    };
    FrameToolBar(class MainFrame& frame, int16_t id);
    CommandRouter* Router() const;
    const Button* FindButton(int32_t command) const;

    MainFrame& mFrame;
    int16_t mId;
    QToolBar* mBar;
    std::vector<Button> mButtons;
    CommandRouter* mRouter = nullptr;
};

// The placement of the main window: show state (1 normal, 2 minimised, 3 maximised) and the
// normal rectangle on the screen.
struct FramePlacement {
    int32_t showCommand = 1;
    DeviceRect normal;
};

class MainFrame : public MdiFrame {
public:
    MainFrame();
    ~MainFrame() override;

    void SetRouter(CommandRouter* router) { mRouter = router; }
    CommandRouter* GetRouter() const { return mRouter; }
    // What the close box runs (the frame stays open unless it closes it).
    void SetCloseHandler(std::function<void()> handler) { mCloseHandler = std::move(handler); }
    // Runs at every idle pass, before the toolbar's states are asked.
    void SetIdleHandler(std::function<void()> handler) { mIdleHandler = std::move(handler); }
    // Runs as a pop-up of the shown menu opens, before its states are asked: a list the pop-up
    // holds (the window list) is made again from what it names now.
    void SetMenuOpeningHandler(std::function<void(FrameMenu& menu, int32_t popup)> handler)
    {
        mMenuOpeningHandler = std::move(handler);
    }
    void SetTitle(std::string_view title);
    std::string GetTitle() const;

    // The menu bar shown (not owned; none for no menu).
    void SetMenu(FrameMenu* menu);
    FrameMenu* GetMenu() const { return mMenu; }
    // The keys of an accelerator table take effect (none for 0); false when it is missing.
    bool SetAccelerators(int16_t tableId);
    int16_t GetAccelerators() const { return mAccelerators; }
    // A new hidden toolbar of the frame from the resource of that id; none when it is missing.
    std::unique_ptr<FrameToolBar> MakeToolBar(int16_t id);
    // Hides every other toolbar of the frame and shows this one (none shows none).
    void ShowToolBar(FrameToolBar* bar);
    FrameToolBar* GetShownToolBar() const { return mShownBar; }

    // The tip of a button: the router's, else the text of the menu item with the command
    // (shortcut included); empty when neither has one.
    std::string ToolTipText(int32_t command) const;
    // Asks the router for the shown toolbar's states (the frame also does it at idle).
    void UpdateCommandStates();
    // What a person does, through the toolkit's events: clicks the pop-up's title in the menu
    // bar (its states asked), then the item of the command, whose command runs once the click's
    // event has returned. False when there is no such item or it is disabled.
    bool ChooseMenuCommand(std::string_view popupTitle, int32_t command);
    // What a person does to look at a pop-up: clicks its title in the menu bar (its list made
    // again, its states asked); it stays open until a key or a click closes it. False when the
    // menu has no pop-up of that title or it did not open.
    bool OpenMenu(std::string_view popupTitle);
    // A key pressed in the shown main window, sent to its focused widget as a person's key: the
    // command of the accelerator runs when enabled (answered), once the key's event returned.
    bool PressKey(uint16_t virtualKey, uint16_t modifiers);
    // Asks the router and runs the command when it is enabled.
    bool RunCommandIfEnabled(int32_t command);

    FramePlacement GetPlacement() const;
    void SetPlacement(const FramePlacement& placement);
    void ShowMaximized();
    bool IsVisible() const;
    // Restored when minimised, raised and made the active window.
    void BringToFront();
    // The screen area windows may take (without panels), in pixels.
    DeviceRect AvailableArea() const;

    // The program's loop; a scripted user plays its main-window steps in it. Answers the
    // code given to EndLoop.
    int32_t RunLoop();
    void EndLoop(int32_t code);
    // Closes the window for good.
    void Destroy();

private:
    class Events;

    friend class FrameToolBar;
    void ScheduleScriptedStep();
    void PlayScriptedStep();
    bool OpenMenuPopup(int32_t popup);
    void ForgetToolBar(FrameToolBar& bar);
    // Runs the command of a menu item, key or button (of `bar`, when still there) once the event
    // that chose it has returned: see DeferredClose.h. A key's `spentModifiers` (its own Shift)
    // do not read as held while its command runs.
    void RunCommandAfterEvent(int32_t command, const FrameToolBar* bar = nullptr,
                              uint16_t spentModifiers = 0);

    CommandRouter* mRouter = nullptr;
    std::function<void()> mCloseHandler;
    std::function<void()> mIdleHandler;
    std::function<void(FrameMenu&, int32_t)> mMenuOpeningHandler;
    FrameMenu* mMenu = nullptr;
    int16_t mAccelerators = 0;
    std::vector<QAction*> mShortcuts;
    FrameToolBar* mShownBar = nullptr;
    std::vector<FrameToolBar*> mToolBars;
    std::unique_ptr<QTimer> mIdle;
    std::unique_ptr<Events> mEvents;
    bool mLooping = false;
};

} // namespace port::gui
