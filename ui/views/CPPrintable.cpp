/*
 * Gives the default behaviour of a printable: a single page, counted in one step, with nothing
 * drawn on it. PrintPage fixes the order in which the hooks run, so a subclass can override just
 * the drawing.
 */
#include "ui/views/CPPrintable.h"

void CPPrintable::CountPages(Rect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    acrossFirst = false;
}

bool CPPrintable::CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountPages(pageRect, across, down, acrossFirst);
    return true;
}

// Answers complete without touching the counts, because CountFirstPages has already delivered them
// all.
bool CPPrintable::CountMorePages(int16_t&, int16_t&)
{
    return true;
}

void CPPrintable::BeginPrint(CPPrintDoc*, CPPrintPage*) {}

void CPPrintable::EndPrint(CPPrintDoc*) {}

void CPPrintable::PrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    BeginPrint(job, page);
    DrawPrintPage(job, page, env, pageRect);
    EndPrint(job);
}

void CPPrintable::DrawPrintPage(CPPrintDoc*, CPPrintPage*, CPGraphicEnv&, Rect) {}
