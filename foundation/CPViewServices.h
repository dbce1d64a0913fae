#pragma once
// What the foundation asks of the view framework: the mouse cursor and the screen bounds.
// The windowing layer installs its implementation at start-up; without it a headless one
// answers (a 1024 x 768 screen), as in the sync libraries and the tests.

#include "foundation/Rect.h"

#include <cstdint>

// The system's standard cursors by id.
constexpr int16_t kCursorArrow = 32512;
constexpr int16_t kCursorWait = 32514;

class CPViewServices {
public:
    virtual ~CPViewServices() = default;

    virtual void SetCursor(int16_t cursorId) = 0;
    // The full-screen client area of the display: width and height in pixels.
    virtual int16_t GetScreenWidth() = 0;
    virtual int16_t GetScreenHeight() = 0;
};

// Remembers the cursor and answers a screen of a given size; nothing is shown.
class CPHeadlessViewServices : public CPViewServices {
public:
    void SetCursor(int16_t cursorId) override { mCursorId = cursorId; }
    int16_t GetScreenWidth() override { return mWidth; }
    int16_t GetScreenHeight() override { return mHeight; }

    void SetScreenSize(int16_t width, int16_t height);
    int16_t GetCursorId() const { return mCursorId; }

private:
    int16_t mWidth = 1024;
    int16_t mHeight = 768;
    int16_t mCursorId = kCursorArrow;
};

// The installed services are not owned; installing none restores the headless default.
// Answers the services installed before.
CPViewServices* SetViewServices(CPViewServices* services);
CPViewServices& GetViewServices();

// Sets the mouse cursor to the standard cursor of that id (kCursorWait, kCursorArrow).
void SetCursorById(int16_t cursorId);

// The wait cursor while it lives, the arrow again however the scope ends.
class CPWaitCursor {
public:
    CPWaitCursor() { SetCursorById(kCursorWait); }
    ~CPWaitCursor() { SetCursorById(kCursorArrow); }
    CPWaitCursor(const CPWaitCursor&) = delete;
    CPWaitCursor& operator=(const CPWaitCursor&) = delete;
};

// Top 0, left 0, bottom the height and right the width of the full-screen client area.
Rect& GetScreenBounds(Rect& bounds);
