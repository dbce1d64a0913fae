/*
 * Reaches a command's menu text through the main menu bar, and runs a command only after asking
 * for its status. Without a main menu bar the text methods leave the menus alone.
 */
#include "foundation/CPCommandHandler.h"

#include "foundation/CPMenuBar.h"
#include "foundation/Str255.h"

namespace {

constexpr uint8_t kTab = '\t';

// 1-based position of the first tab, or 0.
int FindTab(ConstPStr text)
{
    for (int i = 1; i <= PStringLength(text); ++i) {
        if (text[i] == kTab)
            return i;
    }
    return 0;
}

} // namespace

void CPCommandHandler::SetMenuItemText(int32_t command, ConstPStr text)
{
    CPMenuBar* bar = GetMainMenuBar();
    if (bar == nullptr)
        return;
    for (int32_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
        if (!bar->MenuHoldsCommand(menu, command))
            continue;
        Str255 current;
        bar->GetItemText(menu, command, current);
        Str255 replacement(text);
        const int tab = FindTab(current.GetPtr());
        // With "Copy<tab>Ctrl+C" as current text, tab is 5 and the length 11, so 7 characters from
        // the tab on are kept; the new text "Copier" gets them at position 7 and becomes
        // "Copier<tab>Ctrl+C".
        if (tab != 0 && FindTab(text) == 0) {
            Str255 accelerator;
            accelerator.InitFromSubstring(current.GetPtr(), int16_t(tab),
                                          int16_t(current.GetLength() - tab + 1));
            InsertPString(replacement.GetPtr(), int16_t(replacement.GetLength() + 1), accelerator.GetPtr());
        }
        bar->SetItemText(menu, command, replacement.GetPtr());
        return;
    }
}

Str255& CPCommandHandler::GetMenuItemText(int32_t command, Str255& text)
{
    text.InitEmpty();
    CPMenuBar* bar = GetMainMenuBar();
    if (bar == nullptr)
        return text;
    for (int32_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
        if (bar->MenuHoldsCommand(menu, command))
            bar->GetItemText(menu, command, text);
    }
    return text;
}

bool CPCommandHandler::ProcessCommand(int32_t command)
{
    // Both flags start false, so a handler that answers true without setting enabled counts as
    // disabled and the command is not obeyed.
    bool enabled = false;
    bool checked = false;
    if (!FindCommandStatus(command, &enabled, &checked) || !enabled)
        return false;
    return ObeyCommand(command);
}

bool CPCommandHandler::HandleKeyPress(uint8_t key, int16_t modifiers)
{
    return false;
}
