/*
 * Formats numbers and draws the small shapes the register's panes have in common, keeping no state
 * of its own. Amounts and palette colours are read from the open group at each call, so a changed
 * setting shows at the next drawing, and each has a fallback when no group is open. Cell drawing
 * and hit testing share one geometry function, which keeps clicks in line with what is drawn. Most
 * helpers change the environment's fore colour and do not restore the former one.
 */
#include "modules/register/RegisterDrawing.h"

#include "foundation/CPRGBColor.h"
#include "foundation/NumberDateTexts.h"
#include "model/group/VRLUserPreferences.h"
#include "resources/MenuResources.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CPPane.h"
#include "ui/views/ShapeDrawing.h"

namespace {

// Counted between cells only: a band of n cells has n - 1 gaps.
constexpr int16_t kCellGap = 6;
constexpr int16_t kDefaultDecimals = 2;

// Takes int so that sums such as h + 7 - k are narrowed here and not at each call.
void Line(CPGraphicEnv& env, int h1, int v1, int h2, int v2)
{
    MoveTo(env, int16_t(h1), int16_t(v1));
    LineTo(env, int16_t(h2), int16_t(v2));
}

void FillBox(CPGraphicEnv& env, int left, int top, int right, int bottom, int32_t r, int32_t g, int32_t b)
{
    SetForeColor(env, r, g, b);
    PaintRect(env, Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)});
}

} // namespace

Str255 FormatAmount(double amount)
{
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : kDefaultDecimals;
    const bool group = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    Str255 text;
    NumberToPString(amount, text.GetPtr(), uint16_t(decimals), group);
    return text;
}

Str255 FormatCount(int64_t count)
{
    Str255 text;
    // A double holds whole numbers exactly up to 2^53, far beyond a count of records.
    NumberToPString(double(count), text.GetPtr(), 0, false);
    return text;
}

void SetPaletteColor(CPGraphicEnv& env, int16_t index)
{
    CPRGBColor color;
    if (CurrentGroupe == nullptr) {
        SetForeColor(env, 0, 0, 0);
        return;
    }
    CurrentGroupe->GetColor(index, color);
    SetForeColor(env, color);
}

Rect GetColumnRect(const Rect& band, int16_t cell, int16_t count)
{
    // Division drops the remainder, which stays unused at the right. A band from 0 to 212 with 3
    // cells gives (212 - 12) / 3 = 66, so the cells start at 0, 72 and 144 and the last ends at
    // 210. The max keeps a count of 0 from dividing by zero.
    const int32_t width = (band.right - band.left - kCellGap * (count - 1)) / std::max<int16_t>(count, 1);
    const int32_t left = band.left + (cell - 1) * (width + kCellGap);
    return Rect{band.top, int16_t(left), band.bottom, int16_t(left + width)};
}

int16_t CellAtPoint(const Rect& content, Point where, int16_t count)
{
    // Moved to start at 0 horizontally, as the point is measured from the panel's left edge. The
    // width is unchanged, so the cells come out as wide as those drawn.
    const Rect inPanel{content.top, 0, content.bottom, int16_t(content.right - content.left)};
    for (int16_t cell = 1; cell <= count; ++cell) {
        const Rect rect = GetColumnRect(inPanel, cell, count);
        if (where.v >= rect.top && where.v <= rect.bottom && where.h >= rect.left && where.h <= rect.right)
            return cell;
    }
    return 0;
}

void DrawColumnCell(CPGraphicEnv& env, const Rect& band, int16_t cell, int16_t count, bool colour,
                    bool printing)
{
    const Rect rect = GetColumnRect(band, cell, count);
    DrawBevelBox(env, rect, colour);
    if (printing)
        FrameRect(env, rect);
}

void DrawPopupArrow(CPGraphicEnv& env, int16_t h, int16_t v)
{
    SetForeColor(env, 0, 0, 0);
    // Each row loses a pixel at both ends: from h + 1 to h + 7 at the top, down to the single
    // point h + 4 on the fourth row.
    for (int k = 0; k < 4; ++k)
        Line(env, h + 1 + k, v + k, h + 7 - k, v + k);
}

void DrawRegisterIcon(CPGraphicEnv& env, int16_t iconId, int16_t h, int16_t v)
{
    switch (iconId) {
    case kIconContracted: // a triangle pointing right
        SetForeColor(env, 0, 0, 0);
        // Upright lines that shorten towards the right: v + 3 to v + 11 at first, only v + 7 at
        // the fifth, which is the tip.
        for (int k = 0; k < 5; ++k)
            Line(env, h + 5 + k, v + 3 + k, h + 5 + k, v + 11 - k);
        break;
    case kIconExpanded: // a triangle pointing down
        SetForeColor(env, 0, 0, 0);
        for (int k = 0; k < 5; ++k)
            Line(env, h + 3 + k, v + 5 + k, h + 11 - k, v + 5 + k);
        break;
    case kIconNote: // a yellow sheet with a folded corner
        FillBox(env, h + 3, v + 3, h + 13, v + 13, 65535, 58000, 8000);
        SetForeColor(env, 0, 0, 0);
        Line(env, h + 3, v + 3, h + 9, v + 3);
        Line(env, h + 9, v + 3, h + 12, v + 6);
        Line(env, h + 12, v + 6, h + 12, v + 12);
        Line(env, h + 12, v + 12, h + 3, v + 12);
        Line(env, h + 3, v + 12, h + 3, v + 3);
        Line(env, h + 9, v + 3, h + 9, v + 6);
        Line(env, h + 9, v + 6, h + 12, v + 6);
        break;
    case kIconEnclosure: // a paper clip
        SetForeColor(env, 20000, 20000, 20000);
        Line(env, h + 6, v + 4, h + 6, v + 12);
        Line(env, h + 6, v + 12, h + 10, v + 12);
        Line(env, h + 10, v + 12, h + 10, v + 2);
        Line(env, h + 10, v + 2, h + 8, v + 2);
        Line(env, h + 8, v + 2, h + 8, v + 10);
        break;
    case kIconStatePrevu: // an empty circle-like box in the "Prévu" colour
        SetPaletteColor(env, 3);
        FrameRect(env, Rect{int16_t(v + 4), int16_t(h + 3), int16_t(v + 11), int16_t(h + 10)});
        break;
    case kIconStateEngage: // a half-filled box
        SetPaletteColor(env, 4);
        FrameRect(env, Rect{int16_t(v + 4), int16_t(h + 3), int16_t(v + 11), int16_t(h + 10)});
        // Fills from v + 7 down, the lower 4 of the box's 7 rows.
        PaintRect(env, Rect{int16_t(v + 7), int16_t(h + 3), int16_t(v + 11), int16_t(h + 10)});
        break;
    case kIconStatePointe: // a tick
        SetPaletteColor(env, 5);
        Line(env, h + 3, v + 7, h + 5, v + 10);
        Line(env, h + 5, v + 10, h + 10, v + 3);
        // The short stroke again, one pixel to the right, to thicken it.
        Line(env, h + 4, v + 7, h + 6, v + 10);
        break;
    default:
        break;
    }
    // Leaves black behind for whatever is drawn next, even after an unknown icon id, which draws
    // nothing.
    SetForeColor(env, 0, 0, 0);
}

void AppendMenuResource(CPMenu& menu, int16_t resourceId)
{
    const MenuResource* resource = FindMenuResource(resourceId);
    // An unknown or empty resource adds nothing to the menu.
    if (resource == nullptr || resource->popups.empty())
        return;
    for (const MenuItemResource& item : resource->popups.front().items) {
        // A separator takes a position too, so item numbers stay those of the resource; constants
        // such as kMenuHide count on this.
        if (item.command == 0)
            menu.AppendSeparator();
        else
            menu.AppendItem(Str255::FromUtf8(item.text), true, false);
    }
}

PanePress ClassifyPress(CPPane& pane, Point where, int16_t kind, int16_t count, int32_t modifiers)
{
    const uint8_t button = pane.GetMouseButton();
    // Tested before the double click, so a right double click also asks for the menu.
    if (button == kMouseRightPress || button == kMouseRightDouble)
        return PanePress::kMenu;
    if (button == kMouseLeftDouble || kind == 2)
        return PanePress::kDouble;
    // Only a press not yet classified is tracked, since tracking is what tells a held button from
    // a drag. A plain short click ends as kNothing.
    switch (pane.TrackClick(where, 1, count, modifiers)) {
    case kClickLong:
        return PanePress::kMenu;
    case kClickDrag:
        return PanePress::kDrag;
    default:
        return PanePress::kNothing;
    }
}
