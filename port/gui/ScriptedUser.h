#pragma once
// The user of tests: a queue of steps that every dialog wait plays, one event at a time,
// through the route a person's events take. Building one installs it; destroying it removes
// it and reports the steps left over. A wait that finds no step left fails with an exception
// naming the dialog, instead of hanging.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace port::gui {

class DialogWindow;
struct FileChooserRequest;

// What a wait raises when the script does not fit the dialogs that run.
class ScriptedUserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptedUser {
public:
    ScriptedUser();
    ~ScriptedUser();
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    static ScriptedUser* Current();
    // Where failures go (a test framework's failure); the default writes to the standard error.
    static void SetFailureReporter(std::function<void(const std::string&)> reporter);

    // The next step must play in a dialog of that template.
    ScriptedUser& In(int32_t templateId);

    // The item of that id is hit, as if it had reported itself.
    ScriptedUser& Hit(int32_t id);
    // Left button pressed and released at the centre of the control.
    ScriptedUser& Click(int32_t id, uint16_t modifiers = 0);
    ScriptedUser& Press(int32_t id);
    ScriptedUser& Release(int32_t id);
    // Each character typed on the focused control (upper-case letters with Shift).
    ScriptedUser& Type(std::string_view utf8);
    // A key pressed on the focused control; modifiers Shift 4, Ctrl 8, Alt 16.
    ScriptedUser& Key(uint16_t virtualKey, uint16_t modifiers = 0);
    // The entry (from 1) of a choice control becomes its selection.
    ScriptedUser& Choose(int32_t id, int32_t entry);
    // Rows of list controls count from 0.
    ScriptedUser& ClickRow(int32_t id, int32_t row, uint16_t modifiers = 0);
    ScriptedUser& DoubleClickRow(int32_t id, int32_t row);
    // Presses on the first row, drags to the row before which the rows go, releases there.
    ScriptedUser& DragRows(int32_t id, int32_t firstRow, int32_t beforeRow);
    // The pen at a point of the control (its own coordinates), on whatever is drawn there (a
    // child such as a scroll bar included): down, moved with the button held, up, or a tap.
    ScriptedUser& PressAt(int32_t id, int32_t x, int32_t y);
    ScriptedUser& MoveAt(int32_t id, int32_t x, int32_t y);
    ScriptedUser& ReleaseAt(int32_t id, int32_t x, int32_t y);
    ScriptedUser& TapAt(int32_t id, int32_t x, int32_t y) { return PressAt(id, x, y).ReleaseAt(id, x, y); }
    // The wheel turned over the control's centre, `notches` notches away from the person.
    ScriptedUser& Wheel(int32_t id, int32_t notches);
    ScriptedUser& CloseBox();
    // The answers of the next file chooser: a path in the system's form, or a cancel.
    ScriptedUser& ChooseFile(std::string_view systemPathUtf8);
    ScriptedUser& CancelFile();
    // The next popup menu takes the item at this path of positions from 1 (into submenus); an
    // empty path leaves the menu as Escape does.
    ScriptedUser& ChooseMenu(std::vector<int32_t> path);
    ScriptedUser& EscapeMenu() { return ChooseMenu({}); }
    // In the main window's menu bar: the item of that command in the pop-up of that title.
    ScriptedUser& ChooseMainMenu(std::string_view popupUtf8, int32_t command);
    // Runs when reached, between two events (to look at a dialog while it waits).
    ScriptedUser& Check(std::function<void()> check);

    std::size_t PendingSteps() const { return mEvents.size(); }
    // The request of the last file chooser that took an answer.
    const FileChooserRequest& LastFileRequest() const;

    // For the waits: plays the next event in `window`.
    void PlayNext(DialogWindow& window);
    // Whether the next step is one for a dialog of that template, named so with In().
    bool NextIsIn(int32_t templateId) const;
    // Whether the next step presses a button down (its release follows).
    bool NextIsPress() const;
    // For the file chooser: the next answer (nullopt for a cancel).
    std::optional<std::string> TakeFileAnswer(const FileChooserRequest& request);
    // For popup menus: the path of the next menu choice.
    std::vector<int32_t> TakeMenuChoice(const std::string& menu);
    // For the main window's loop: plays the next step when it is the main window's (a menu
    // choice, which `choose` makes and answers false for a missing or disabled item, or a
    // check); false when the next step is a dialog's.
    bool PlayMainWindowStep(const std::function<bool(const std::string& popupUtf8, int32_t command)>& choose);
    // Sends a failure where the failures of the scripted user go.
    static void ReportFailure(const std::string& failure);

private:
    enum class EventKind : uint8_t {
        kHit,
        kPress,
        kRelease,
        kDoubleClick,
        kMoveTo,
        kWheel,
        kKey,
        kChoose,
        kClose,
        kFile,
        kCancelFile,
        kCheck,
        kMenu,
        kMainMenu,
    };
    struct Event {
        EventKind kind;
        int32_t templateId = 0;
        int32_t id = 0;
        int32_t row = -1; // mouse events on a list row; -1: the control's centre
        bool atPoint = false; // mouse events at (x, y) of the control
        int32_t x = 0;
        int32_t y = 0;
        int32_t value = 0;
        uint16_t modifiers = 0;
        uint16_t virtualKey = 0;
        char32_t character = 0;
        std::string text = {};
        std::function<void()> check = {};
        std::vector<int32_t> path = {};
    };

    ScriptedUser& Add(Event event);
    Event Take(const std::string& where);
    void PlayMouse(DialogWindow& window, const Event& event);
    void PlayKey(DialogWindow& window, const Event& event);
    void PlayChoose(DialogWindow& window, const Event& event);

    std::deque<Event> mEvents;
    int32_t mNextTemplateId = 0;
    ScriptedUser* mPrevious = nullptr;
    std::unique_ptr<FileChooserRequest> mLastFileRequest;
};

} // namespace port::gui
