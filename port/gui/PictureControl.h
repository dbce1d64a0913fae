#pragma once
// Static picture controls: a static control of a dialog shows one of the program's bitmaps,
// sized to the picture, in place of its text.

#include <cstdint>

namespace port::gui {

class DialogWindow;

// The program's bitmaps by resource id; 11 is the assistants' picture (150 × 230).
constexpr int32_t kAssistantBitmapId = 11;
// The about picture (567 × 315), under the version line of the about splash.
constexpr int32_t kAboutBitmapId = 999;

// Width and height of a program bitmap; false for an id the program does not have.
bool GetProgramBitmapSize(int32_t bitmapId, int32_t& width, int32_t& height);
// Shows the bitmap in the static control `controlId`, which takes the picture's size; false (and
// the control untouched) when the control is not a static or the bitmap is unknown.
bool ShowProgramPicture(DialogWindow& window, int32_t controlId, int32_t bitmapId);
// Whether the control shows a picture (tests).
bool HasPicture(const DialogWindow& window, int32_t controlId);

} // namespace port::gui
