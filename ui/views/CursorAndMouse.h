#pragma once
// Cursors, the mouse button and position during tracking loops. SetCursorById and
// GetScreenBounds are the foundation's (foundation/CPViewServices.h).

#include "foundation/CPViewServices.h"
#include "foundation/Point.h"

#include <cstdint>

constexpr int16_t kCursorResizeHorizontal = 32644;
constexpr int16_t kCursorResizeVertical = 32645;
constexpr int16_t kCursorHand = 32649;
// The program's own cursors.
constexpr int16_t kCursorDivider = 993;
constexpr int16_t kCursorListHeader = 996;
constexpr int16_t kCursorTableHeader = 997;

// One of the program's cursors; 993 is the standard hand.
void SetCursorEx(int32_t cursorId);
// True while the left button has not been released.
bool StillDown();
// The mouse position in screen coordinates.
Point& GetMouseLocation(Point& where);
