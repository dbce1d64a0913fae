#pragma once
// What the register's panes share: amounts written with the open group's decimals, colours of
// the group's palette, cells side by side in a band, the pop-up mark, the program's own small
// icons of the grid and the pop-up menus of the register's menu resources.

#include "foundation/Point.h"
#include "foundation/Rect.h"
#include "foundation/Str255.h"

#include <cstdint>

struct CPGraphicEnv;
class CPMenu;

// Icons of the grid, drawn by the program itself.
constexpr int16_t kIconStatePrevu = 1020;
constexpr int16_t kIconStateEngage = 1021;
constexpr int16_t kIconStatePointe = 1022;
constexpr int16_t kIconContracted = 10010;
constexpr int16_t kIconExpanded = 10014;
constexpr int16_t kIconNote = 10016;
constexpr int16_t kIconEnclosure = 10018;
constexpr int16_t kIconSize = 16;

// The amount with the open group's decimals and thousands separator (2 and none without one).
Str255 FormatAmount(double amount);
// A count: no decimals, no separator.
Str255 FormatCount(int64_t count);
// The group palette's colour (black without a group or without that colour).
void SetPaletteColor(CPGraphicEnv& env, int16_t index);

// Cell `cell` of `count` side by side in `band`, 6 pixels apart.
Rect GetColumnRect(const Rect& band, int16_t cell, int16_t count);
// The cell (1 to count) of a panel under a point of the panel, edges included; 0 in a gap.
int16_t CellAtPoint(const Rect& content, Point where, int16_t count);
// A bevelled box for a cell, framed when printing.
void DrawColumnCell(CPGraphicEnv& env, const Rect& band, int16_t cell, int16_t count, bool colour,
                    bool printing);
// The small downward triangle of a pop-up box, 7 pixels wide at (h, v).
void DrawPopupArrow(CPGraphicEnv& env, int16_t h, int16_t v);
// One of the grid's icons, 16 x 16 with its top-left at (h, v).
void DrawRegisterIcon(CPGraphicEnv& env, int16_t iconId, int16_t h, int16_t v);

// Appends the items of the first pop-up of a menu resource (positions as in the resource).
void AppendMenuResource(CPMenu& menu, int16_t resourceId);

class CPPane;

// What a press in a pane asks: nothing, the pane's pop-up menu (right button, or held), its
// double-click action, or a drag (which no pane of the register starts).
enum class PanePress { kNothing, kMenu, kDouble, kDrag };
PanePress ClassifyPress(CPPane& pane, Point where, int16_t kind, int16_t count, int32_t modifiers);
