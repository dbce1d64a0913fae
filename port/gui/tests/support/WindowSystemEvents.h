#pragma once
// Real window-system events for the tests that only the window system shows right (a drag from
// another program, a mouse held down across windows): the pointer driven by xdotool on the X
// server the test runs on (ctest runs these tests under Xvfb, in the entries named "..._xvfb").

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QProcess;

namespace port::gui {
class DialogWindow;
}

namespace port::gui::windowsystem {

// Why the test cannot run here (no X display, or a tool missing), or an empty text.
std::string Missing();

// Every wait below ends on what it waits for; none counts on the machine's speed. Only if that
// never comes does it give up, after the safety limit of port/sys/tests/WaitUntil.h, and say
// what did not come.
// Lets this program's events flow until `done` holds; false (and a line on stderr naming
// `what`) when the safety limit passed first.
bool PumpUntil(const std::function<bool()>& done, std::string_view what);
// Brings this program's events up to the window system's: every event the X server made so
// far (as for an xdotool command that has ended) is delivered.
void SyncWithWindowSystem();
// Waits until every visible window of this program is shown on the screen (mapped, exposed).
bool WaitWindowsShown();
// Runs xdotool with these arguments while this program's events flow, then delivers every
// event it made; false when it failed.
bool Xdotool(std::vector<std::string> arguments);
// Presses the left button at (fromX, fromY) of the screen, moves in steps to (toX, toY) and
// releases there, this program's events flowing all along and delivered at the end.
bool DragWithMouse(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

// The screen point of a dialog list's row, `offset` pixels in from the row's left edge, at its
// middle height; false when the list or the row is not there.
bool ListRowOnScreen(DialogWindow& window, int32_t controlId, int32_t row, int32_t offset, int32_t& x,
                     int32_t& y);

// Another program showing a text at (x, y) of the screen, 160 by 80, that a press drags away
// as an editor drags its selected text: proposing a move. It keeps serving the dragged text
// after the drop until it goes, so the target reads it whenever it gets to it.
class TextDragSource {
public:
    TextDragSource(std::string_view utf8Text, int32_t x, int32_t y);
    ~TextDragSource();
    // Its window is on the screen; otherwise Problem() says why not.
    bool IsReady() const { return mReady; }
    const std::string& Problem() const { return mProblem; }
    // Drags the text to (x, y) of the screen and drops it there, step by step, each step
    // waiting for the one before to be seen (the source's drag started, this program's window
    // under the pointer at the point, the drag ended on both sides): what the target answered,
    // "copy", "move" or "ignore" (empty, with Problem() set, when a step never came).
    std::string DropAt(int32_t x, int32_t y);

private:
    // The next line the source prints, waiting for it; false when the source ended first.
    bool ReadLine(std::string& line, std::string_view what);

    std::unique_ptr<QProcess> mProcess;
    std::string mFile;
    std::string mProblem;
    int32_t mX;
    int32_t mY;
    bool mReady = false;
};

} // namespace port::gui::windowsystem
