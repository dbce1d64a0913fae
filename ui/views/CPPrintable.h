#pragma once
// What can be printed as a grid of pages; the print handler drives it page by page.

#include "foundation/Rect.h"

#include <cstdint>

class CPPrintDoc;
class CPPrintPage;
struct CPGraphicEnv;

class CPPrintable {
public:
    CPPrintable() = default;
    virtual ~CPPrintable() = default;

    virtual void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst);
    // The count of a preview, in steps: the pages a first look needs, then more at each further
    // call; each answers true once the count is complete (the same pages CountPages gives).
    // Here CountPages does it all at once. A print counts with CountPages.
    virtual bool CountFirstPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst);
    virtual bool CountMorePages(int16_t& across, int16_t& down);
    // A number that changes whenever what the printable prints changes (its rows, their order,
    // their size): a preview recorded from one state knows by it that it no longer shows the
    // printable. 0 here: a printable that never says so.
    virtual uint32_t GetPrintedState() { return 0; }
    virtual void BeginPrint(CPPrintDoc* job, CPPrintPage* page);
    virtual void EndPrint(CPPrintDoc* job);
    // BeginPrint, DrawPrintPage, EndPrint.
    virtual void PrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect);
    virtual void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect);
};

// The state of the part a printable prints (a module's table, graph or text), 0 for none.
inline uint32_t PrintedStateOf(CPPrintable* part)
{
    return part != nullptr ? part->GetPrintedState() : 0;
}
