#pragma once
// The interface of every command target (documents, the group, the container, modules, views,
// undo handlers): each answers a command's status and its execution, and passes on what it
// does not know. Any handler may read and change the text of a main-window menu item.

#include "foundation/PStringFunctions.h"

#include <cstdint>

class Str255;

// "Tout sélectionner": lists and modules answer it.
constexpr int32_t kCmdSelectAll = 57642;
// The file commands every window answers in its own way.
constexpr int32_t kCmdSave = 57603;
constexpr int32_t kCmdSaveAs = 57604;
constexpr int32_t kCmdPageSetup = 57605;
constexpr int32_t kCmdPrint = 57607;
constexpr int32_t kCmdPrintPreview = 57609;

class CPCommandHandler {
public:
    virtual ~CPCommandHandler() = default;

    // A hook without arguments; every handler of the system leaves it empty.
    virtual void CommandHook() = 0;
    // Replaces the text of the first main-window menu item with the command. The item's
    // accelerator part (from its first tab) is kept when the new text holds no tab.
    virtual void SetMenuItemText(int32_t command, ConstPStr text);
    // The item's whole text (accelerator part included), empty when no menu holds the command.
    virtual Str255& GetMenuItemText(int32_t command, Str255& text);
    // A handler that knows the command sets *enabled (and *checked where it shows a check
    // mark) and answers true; otherwise it answers false and leaves both untouched.
    virtual bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) = 0;
    virtual bool ObeyCommand(int32_t command) = 0;
    // Obeys the command only when its status is handled and enabled.
    virtual bool ProcessCommand(int32_t command);
    // A key offered to the handler: the virtual-key code (33 page up, 34 page down...) and the
    // modifier flags (4 Shift, 8 Control, 2 right button). The base handles none.
    virtual bool HandleKeyPress(uint8_t key, int16_t modifiers);

protected:
    CPCommandHandler() = default;
    CPCommandHandler(const CPCommandHandler&) = default;
    CPCommandHandler& operator=(const CPCommandHandler&) = default;
};
