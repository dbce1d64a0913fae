/*
 * Provides what the group's table windows have in common: the exchange between display currency
 * and currency list, the window title, and printing passed on to shared helpers. A module may have
 * no window or no currency list; the methods that use them then do nothing or fall back on a plain
 * answer.
 */
#include "modules/treasury/VRLUserTableModule.h"

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/register/VRLCompteList.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kFrameTitlesList = 359;

} // namespace

VRLUserTableModule::VRLUserTableModule(VRLUserPreferences* groupe, uint8_t kind, int16_t pageSetupId,
                                       bool mainInstance)
    : VRLUserModule(groupe, kind, pageSetupId), mMainInstance(mainInstance)
{
}

FourCharCode VRLUserTableModule::GetPopupDevise()
{
    VRLListMenuControl* popup = GetDevisePopup();
    if (popup == nullptr)
        return GetDevise();
    // The list knows positions, not codes. ShowDeviseInPopup makes the reverse trip through
    // GetDevisePosition, so the menu must keep the order of the group's currencies.
    return FourCharCode(GetGroupe()->GetNthDeviseCode(int16_t(popup->GetSelectedItem())));
}

void VRLUserTableModule::ShowDeviseInPopup(FourCharCode code)
{
    if (VRLListMenuControl* popup = GetDevisePopup())
        popup->SelectItem(GetGroupe()->GetDevisePosition(int32_t(code)));
}

void VRLUserTableModule::SetWindowTitle(int16_t index)
{
    CPWindow* window = GetWindow();
    if (window == nullptr)
        return;
    Str255 title = Str255::FromStringTable(kFrameTitlesList, index);
    const Str255 name = GetGroupe()->GetGroupeFileName();
    // The name is put into the text in place: "^1 (Solde global)" for a group called Maison
    // becomes "Maison (Solde global)".
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    window->SetTitle(title);
}

Str255& VRLUserTableModule::GetPrintTitle(Str255& title)
{
    title.InitEmpty();
    if (CPWindow* window = GetWindow())
        window->GetTitle(title);
    return title;
}

void VRLUserTableModule::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

uint32_t VRLUserTableModule::GetPrintedState()
{
    return PrintedStateOf(GetTableView());
}

void VRLUserTableModule::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Str255 title;
    // The title is obtained through a virtual method, so a derived module can print another
    // heading than its window title, as VRLUserTitres does.
    DrawTitledPage(GetPrintTitle(title), this, GetTableView(), job, page, env, pageRect);
}
