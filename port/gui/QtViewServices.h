#pragma once
// The view services of the desktop: the mouse cursor by id (the system's standard cursors and
// the program's own) and the screen area windows may occupy. Installed by the program.

#include "foundation/CPViewServices.h"

class QPixmap;

namespace port::gui {

// The picture of one of the program's own cursors (1002 a double click ticks, 1003 it settles,
// 1015 the panels' question mark in a star of arrows); none for the others.
QPixmap ProgramCursorPicture(int16_t cursorId);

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
