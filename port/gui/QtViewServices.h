#pragma once
// The view services of the desktop: the mouse cursor by id (the system's standard cursors and
// the program's own) and the screen area windows may occupy. Installed by the program.

#include "foundation/CPViewServices.h"

namespace port::gui {

class QtViewServices : public CPViewServices {
public:
    void SetCursor(int16_t cursorId) override;
    int16_t GetScreenWidth() override;
    int16_t GetScreenHeight() override;
    int16_t GetCursorId() const { return mCursorId; }

private:
    int16_t mCursorId = kCursorArrow;
};

} // namespace port::gui
