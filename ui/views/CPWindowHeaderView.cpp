/*
 * Draws the header as one bevel over the whole frame, telling the bevel whether the context has
 * colour.
 */
#include "ui/views/CPWindowHeaderView.h"

#include "ui/views/ShapeDrawing.h"

void CPWindowHeaderView::Draw(CPGraphicEnv& env, Rect frame, Rect)
{
    DrawBevelPlain(env, frame, IsColorContext(env));
}
