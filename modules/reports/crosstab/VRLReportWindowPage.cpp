/*
 * Draws a report's printed page as three bands cut from the same page rectangle; without a window
 * the title is left as constructed, and without a table view only the header and footer are drawn.
 */
#include "modules/reports/crosstab/VRLReportWindowPage.h"

#include "foundation/Str255.h"
#include "modules/common/VRLModule.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPPrintable.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

void DrawReportWindowPage(VRLModule& module, CPTableView* view, CPPrintDoc* job, CPPrintPage* page,
                          CPGraphicEnv& env, Rect pageRect)
{
    Rect header, footer;
    GetPrintHeaderRect(pageRect, header);
    GetPrintFooterRect(pageRect, footer);
    // Gives the header a known drawing state, whatever was drawn before.
    ResetGraphicEnv(env);
    Str255 title;
    if (CPWindow* window = module.GetWindow())
        window->GetTitle(title);
    Str255 devise;
    DrawPrintHeader(env, header, title.GetPtr(), module.PrintedDeviseNote(devise));
    if (view != nullptr)
        view->DrawPrintPage(job, page, env, GetPrintContentRect(pageRect));
    DrawPrintFooter(job, page, env, footer);
}
