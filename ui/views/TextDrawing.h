#pragma once
// The text operations of the drawing layer: measuring, drawing on a baseline (left, centred,
// right, at the pen, in a box), shortening to a width, and font metrics. Texts are Pascal
// strings drawn byte for byte in the environment's font, selected for each call only.

#include "foundation/PStringFunctions.h"

#include <cstdint>

struct CPGraphicEnv;

constexpr uint8_t kBoxAlignLeft = 1;
constexpr uint8_t kBoxAlignRight = 2;
constexpr uint8_t kBoxAlignCentre = 3;
constexpr uint8_t kBoxAlignTop = 1;
constexpr uint8_t kBoxAlignBottom = 2;

int16_t StringWidth(CPGraphicEnv& env, ConstPStr text);

void DrawString(CPGraphicEnv& env, int16_t h, int16_t v, ConstPStr text);
void DrawStringAtPen(CPGraphicEnv& env, ConstPStr text);
void DrawStringCentered(CPGraphicEnv& env, int16_t h1, int16_t h2, int16_t v, ConstPStr text);
void DrawStringRight(CPGraphicEnv& env, int16_t h, int16_t v, ConstPStr text);
void DrawTextInBox(CPGraphicEnv& env, uint8_t hAlign, int16_t left, int16_t right, uint8_t vAlign,
                   int16_t top, int16_t bottom, ConstPStr text);

// Shortening in place; the text is answered.
PStr TruncateToWidth(CPGraphicEnv& env, PStr text, int16_t width, int32_t unused, bool ellipsis);
PStr TruncateEndToWidth(CPGraphicEnv& env, PStr text, int16_t width, int32_t unused, bool ellipsis);
PStr TruncateStartToWidth(CPGraphicEnv& env, PStr text, int16_t width);

// Whether a text is a figure: digits with a sign, group separators, a decimal mark or a percent
// sign, nothing else. Cut to a width, a figure would read as another one (a balance without its
// minus sign, a large one without its first digits).
bool IsFigureText(ConstPStr text);
// A figure too wide for `width` on screen: as many '#' marks as fit, so that its column is widened.
void MarkFigureTooWide(CPGraphicEnv& env, PStr text, int16_t width);
// Lowers the environment's text size until `text` fits `width`, down to size 4 (the text stays
// whole even if it is still too wide then): a printed figure nobody can widen.
void ShrinkTextToWidth(CPGraphicEnv& env, ConstPStr text, int16_t width);

int16_t GetFontHeight(CPGraphicEnv& env);
// The font's own ascent and descent in pixels.
int16_t GetFontAscent(CPGraphicEnv& env);
int16_t GetFontDescent(CPGraphicEnv& env);
