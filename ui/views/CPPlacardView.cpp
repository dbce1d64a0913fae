/*
 * Paints the whole bevel at each draw, ignoring the update rectangle.
 */
#include "ui/views/CPPlacardView.h"

#include "ui/views/ShapeDrawing.h"

void CPPlacardView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    DrawBevelPlain(env, frame, IsColorContext(env));
}
