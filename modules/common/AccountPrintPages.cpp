/*
 * Lays out an account window's printed page as header band, content and footer band. Counting and
 * drawing both hand the body the same content rectangle, so the page count matches what is drawn;
 * a change to one must be made to the other.
 */
#include "modules/common/AccountPrintPages.h"

#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLModule.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPPrintable.h"

void CountAccountPages(CPPrintable* body, Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // Set first so that a page without a body still counts as one by one.
    across = down = 1;
    acrossFirst = true;
    if (body != nullptr)
        body->CountPages(GetPrintContentRect(pageRect), across, down, acrossFirst);
}

void DrawAccountPage(VRLCompte& account, VRLModule* shown, CPPrintable* body, CPPrintDoc* job,
                     CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Str255 name;
    account.GetFileName(name);
    DrawTitledPage(name, shown, body, job, page, env, pageRect);
}

void DrawTitledPage(const Str255& title, VRLModule* shown, CPPrintable* body, CPPrintDoc* job,
                    CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Rect header, footer;
    GetPrintHeaderRect(pageRect, header);
    GetPrintFooterRect(pageRect, footer);
    ResetGraphicEnv(env);
    // Buffer for the currency note, declared outside the call so that it is still alive while the
    // header is drawn.
    Str255 devise;
    DrawPrintHeader(env, header, Str255(title).GetPtr(),
                    shown != nullptr ? shown->PrintedDeviseNote(devise) : nullptr);
    if (body != nullptr)
        body->DrawPrintPage(job, page, env, GetPrintContentRect(pageRect));
    DrawPrintFooter(job, page, env, footer);
}
