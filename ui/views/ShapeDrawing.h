#pragma once
// The shape operations of the drawing layer: lines, rectangles, ovals and arcs, highlight
// marks, inverted drag feedback, bevels, list row backgrounds, small figures, icons and
// clipping. Rectangles cover left..right - 1 and top..bottom - 1; lines leave out their end.

#include "foundation/Rect.h"

#include <cstdint>

struct CPGraphicEnv;

constexpr int16_t kIconToggleOff = 10010;
constexpr int16_t kIconToggleOn = 10014;

void MoveTo(CPGraphicEnv& env, int16_t h, int16_t v);
void LineTo(CPGraphicEnv& env, int16_t h, int16_t v);
void DrawLineBy(CPGraphicEnv& env, int16_t dh, int16_t dv);

void FrameRect(CPGraphicEnv& env, const Rect& rect);
void PaintRect(CPGraphicEnv& env, const Rect& rect);
void EraseRect(CPGraphicEnv& env, const Rect& rect);
void ClearRectWhite(CPGraphicEnv& env, const Rect& rect);
void PaintOval(CPGraphicEnv& env, const Rect& rect);

// Angles in degrees clockwise from 12 o'clock; the figure is the circle of the rectangle's width.
void PaintArc(CPGraphicEnv& env, Rect rect, int16_t start, int16_t arc);
void FrameArc(CPGraphicEnv& env, Rect rect, int16_t start, int16_t arc);

// Highlight marks: the highlight colour merged with NOT the screen.
void DrawSelectionFrame(CPGraphicEnv& env, const Rect& rect);
void DrawSelectionLine(CPGraphicEnv& env, int16_t h, int16_t v, int16_t length);

// Drag feedback inverted through a 50 % pattern: drawing the same border twice restores the
// screen. DrawDragFrame takes device coordinates; the lines follow the device's origin. A
// position of 0 or less means none.
void DrawDragFrame(CPGraphicEnv& env, const Rect* previous, const Rect* next);
void DrawDragVLine(CPGraphicEnv& env, int16_t previousH, int16_t newH, int16_t top, int16_t bottom);
void DrawDragHLine(CPGraphicEnv& env, int16_t previousV, int16_t newV, int16_t left, int16_t right);

// Bevels of buttons, headers and placards; they end with black on white.
void DrawBevel(CPGraphicEnv& env, const Rect& rect, bool colour, bool pressed);
void DrawBevelPlain(CPGraphicEnv& env, const Rect& rect, bool colour);
void DrawBevelEx(CPGraphicEnv& env, const Rect& rect, bool colour, bool enabled, bool pressed);
void DrawBevelBox(CPGraphicEnv& env, const Rect& rect, bool colour);
void DrawBevelBoxOf(CPGraphicEnv& env, const Rect& rect, bool colour);

// A list row's background; backColor keeps the colour used.
void FillRowBackground(CPGraphicEnv& env, const Rect& rect, int32_t unused, bool selected, bool shaded,
                       int16_t row);

void DrawDownTriangle(CPGraphicEnv& env, int16_t h, int16_t v, int16_t width);
void DrawGripRidges(CPGraphicEnv& env, Rect rect, bool vertical, int16_t count);

void DrawIconInRect(CPGraphicEnv& env, int16_t iconId, int16_t h, int16_t v, int16_t size);
void DrawIconAt(CPGraphicEnv& env, int16_t iconId, int16_t h, int16_t v);
void DrawToggleIcon(CPGraphicEnv& env, Rect rect, bool enabled, bool on);

// Replaces the clip by the rectangle, shifted by the origin into device coordinates.
void ClipToRect(CPGraphicEnv& env, const Rect& rect);
