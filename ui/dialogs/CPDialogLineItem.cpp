/*
 * Draws etched shapes by setting a shadow line beside a highlight line one pixel further right or
 * down, which makes the groove look cut into the dialog.
 */
#include "ui/dialogs/CPDialogLineItem.h"

#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

namespace {

constexpr int32_t kShadowColor = 16;
constexpr int32_t kHighlightColor = 20;

void Line(CPGraphicEnv& env, int16_t h1, int16_t v1, int16_t h2, int16_t v2)
{
    MoveTo(env, h1, v1);
    LineTo(env, h2, v2);
}

} // namespace

CPDialogLineItem::CPDialogLineItem(CPDialog* dialog, int32_t controlId, bool flag)
    : CPDialogCustomItem(dialog, controlId, true), mFlag(flag)
{
}

void CPDialogLineItem::Draw(CPGraphicEnv& env)
{
    const Rect r = GetLocalBounds();
    // A square control counts as vertical. With top 0, a horizontal line puts the shadow at 1 and
    // the highlight at 2.
    const bool horizontal = r.right - r.left > r.bottom - r.top;
    for (const auto& [color, offset] : {std::pair{kShadowColor, 1}, std::pair{kHighlightColor, 2}}) {
        SetForeToSystemColor(env, color);
        if (horizontal)
            Line(env, r.left, int16_t(r.top + offset), r.right, int16_t(r.top + offset));
        else
            Line(env, int16_t(r.left + offset), r.top, int16_t(r.left + offset), r.bottom);
    }
}

CPDialogRectItem::CPDialogRectItem(CPDialog* dialog, int32_t controlId, bool flag)
    : CPDialogCustomItem(dialog, controlId, true), mFlag(flag)
{
}

void CPDialogRectItem::Draw(CPGraphicEnv& env)
{
    Rect r = GetLocalBounds();
    // Shrinking by one leaves room inside the bounds for the highlight along the right and bottom
    // edges.
    r.right = int16_t(r.right - 1);
    r.bottom = int16_t(r.bottom - 1);
    SetForeToSystemColor(env, kShadowColor);
    FrameRect(env, r);
    SetForeToSystemColor(env, kHighlightColor);
    // With local bounds 10 wide and 6 high, right is now 9 and bottom 5: the inner highlight runs
    // from 1, 4 up to 1, 1 and across to 8, 1, the outer one from 9, 0 down to 9, 5 and back to 0,
    // 5.
    MoveTo(env, int16_t(r.left + 1), int16_t(r.bottom - 1));
    LineTo(env, int16_t(r.left + 1), int16_t(r.top + 1));
    LineTo(env, int16_t(r.right - 1), int16_t(r.top + 1));
    MoveTo(env, r.right, r.top);
    LineTo(env, r.right, r.bottom);
    LineTo(env, r.left, r.bottom);
}
