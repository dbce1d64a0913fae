#pragma once
// Real window-system events for the tests that only the window system shows right (a drag from
// another program, a mouse held down across windows): the pointer driven by xdotool on the X
// server the test runs on (ctest runs these tests under Xvfb, in the entries named "..._xvfb").

#include <cstdint>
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
// Lets this program's events flow for that long.
void Pump(int milliseconds);
// Runs xdotool with these arguments while this program's events flow; false when it failed.
bool Xdotool(const std::vector<std::string>& arguments);
// Presses the left button at (fromX, fromY) of the screen, moves in steps to (toX, toY) and
// releases there, this program's events flowing all along.
bool DragWithMouse(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

// The screen point of a dialog list's row, `offset` pixels in from the row's left edge, at its
// middle height; false when the list or the row is not there.
bool ListRowOnScreen(DialogWindow& window, int32_t controlId, int32_t row, int32_t offset, int32_t& x,
                     int32_t& y);

// Another program showing a text at (x, y) of the screen, 160 by 80, that a press drags away
// as an editor drags its selected text: proposing a move.
class TextDragSource {
public:
    TextDragSource(std::string_view utf8Text, int32_t x, int32_t y);
    ~TextDragSource();
    bool IsReady() const { return mReady; }
    // Drags the text to (x, y) of the screen and drops it there: what the target answered,
    // "copy", "move" or "ignore" (empty when the source told nothing).
    std::string DropAt(int32_t x, int32_t y);

private:
    std::unique_ptr<QProcess> mProcess;
    std::string mFile;
    int32_t mX;
    int32_t mY;
    bool mReady = false;
};

} // namespace port::gui::windowsystem
