/*
 * Performs undoable actions and keeps the latest one that did something, so that a single menu
 * command can undo it and then redo it. Two flags record which replay is open: a performed action
 * raises undo, a successful undo raises redo, a successful redo raises undo again, and they are
 * never both up. A named command and a performing scope surround an action while it runs. Before a
 * replay or a menu update, an action whose target is gone is dropped. The menu text is picked from
 * the same flags that decide what the command does.
 */
#include "foundation/CPActionHandler.h"

#include "foundation/CPAction.h"
#include "foundation/CPNamedCommand.h"
#include "foundation/Str255.h"
#include "port/sys/StringTable.h"

#include <string_view>

namespace {

// The accelerator part of the undo item, behind its tab.
constexpr char kUndoAccelerator[] = "\tCtrl+Z";

// The whole text of a string-table number, at most 255 characters, no substitution.
Str255 LoadMenuText(int32_t number)
{
    Str255 text;
    SetPString(text.GetPtr(), port::LoadStringText(uint32_t(number)));
    return text;
}

} // namespace

// Turns "Annuler Effacer" into "Effacer": the prefix has 7 characters, so the name starts at
// offset 8. A text equal to the prefix, or without a blank behind it, stays whole. The size test
// comes first so that the character after the prefix exists when it is read.
Str255 CPActionHandler::CommandName(const CPAction& action)
{
    Str255 name = LoadMenuText(action.GetUndoTextNumber());
    const Str255 undo = LoadMenuText(int32_t(kUndoTextList) * 100 + kTextUndo);
    const std::string_view text = PStringView(name.GetPtr());
    const std::string_view prefix = PStringView(undo.GetPtr());
    if (text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix && text[prefix.size()] == ' ')
        name = Str255::FromBytes(text.substr(prefix.size() + 1));
    return name;
}

CPActionHandler::CPActionHandler(void* owner) : mOwner(owner) {}

CPActionHandler::~CPActionHandler() = default;

bool CPActionHandler::PostAction(std::unique_ptr<CPAction> action)
{
    // A new action ends what could be undone before, even when it does nothing.
    ClearLastAction();
    if (action == nullptr)
        return false;
    // Both objects are locals that start before Do, so an exception from Do ends them too; the
    // action is then freed and the handler stays empty.
    const CPNamedCommand named(CommandName(*action));
    const PerformingScope performing;
    if (!action->Do())
        return false;
    SetLastAction(std::move(action));
    return true;
}

void CPActionHandler::SetLastAction(std::unique_ptr<CPAction> action)
{
    mAction = std::move(action);
    mCanUndo = true;
    mCanRedo = false;
}

void CPActionHandler::ClearLastAction()
{
    mAction.reset();
    mCanUndo = false;
    mCanRedo = false;
}

bool CPActionHandler::KeepsLiveAction()
{
    if (mAction != nullptr && mAction->IsOrphaned())
        ClearLastAction();
    return mAction != nullptr;
}

bool CPActionHandler::UndoLastAction()
{
    if (!mCanUndo || !KeepsLiveAction()) {
        mCanUndo = mCanRedo = false;
        return false;
    }
    // Both flags go down before the replay, so an undo that answers false leaves nothing to offer,
    // although the action object stays until it is replaced or cleared.
    mCanUndo = false;
    mCanRedo = false;
    // A replay that failed part-way is not offered again: the action is dropped.
    try {
        const CPNamedCommand named(LoadMenuText(mAction->GetUndoTextNumber()));
        const PerformingScope performing;
        mCanRedo = mAction->Undo();
    } catch (...) {
        mAction.reset();
        throw;
    }
    return mCanRedo;
}

bool CPActionHandler::RedoLastAction()
{
    if (!mCanRedo || !KeepsLiveAction()) {
        mCanUndo = mCanRedo = false;
        return false;
    }
    mCanUndo = false;
    mCanRedo = false;
    try {
        const CPNamedCommand named(LoadMenuText(mAction->GetRedoTextNumber()));
        const PerformingScope performing;
        mCanUndo = mAction->Redo();
    } catch (...) {
        mAction.reset();
        throw;
    }
    return mCanUndo;
}

bool CPActionHandler::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command != kCmdUndo)
        return false;
    Str255 text = LoadMenuText(int32_t(kUndoTextList) * 100 + kTextUndo);
    *enabled = false;
    // Comes before the flags are read, because it may free the action and lower them.
    KeepsLiveAction();
    if (mAction != nullptr && mCanUndo) {
        text = LoadMenuText(mAction->GetUndoTextNumber());
        *enabled = true;
    } else if (mAction != nullptr && mCanRedo) {
        text = LoadMenuText(mAction->GetRedoTextNumber());
        *enabled = true;
    }
    // Only as much of the accelerator as fits is appended; the words are never cut.
    Str255 accelerator = Str255::FromBytes(kUndoAccelerator);
    InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), accelerator.GetPtr());
    SetMenuItemText(kCmdUndo, text.GetPtr());
    return true;
}

bool CPActionHandler::ObeyCommand(int32_t command)
{
    if (command != kCmdUndo)
        return false;
    if (mCanUndo)
        UndoLastAction();
    else if (mCanRedo)
        RedoLastAction();
    return true;
}
