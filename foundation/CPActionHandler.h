#pragma once
// The undo handler of a module window: performs posted actions, keeps the last performed one
// and serves Edit > Undo, which undoes it and, after an undo, redoes it (one level).

#include "foundation/CPCommandHandler.h"

#include <cstdint>
#include <memory>

class CPAction;
class Str255;

class CPActionHandler : public CPCommandHandler {
public:
    static constexpr int32_t kCmdUndo = 57643;
    static constexpr int16_t kUndoTextList = 269;
    static constexpr int16_t kTextUndo = 1; // 26901 "Annuler"

    // `owner` is the object (the module) that built the handler; not owned.
    explicit CPActionHandler(void* owner);
    ~CPActionHandler() override;
    CPActionHandler(const CPActionHandler&) = delete;
    CPActionHandler& operator=(const CPActionHandler&) = delete;

    void CommandHook() override {}
    // Command 57643 only: the undo, redo or plain "Annuler" text followed by "\tCtrl+Z" goes to
    // the menu; enabled when something can be undone or redone. The check mark is never set.
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    // Command 57643 only: undoes when possible, else redoes when possible; always handled.
    bool ObeyCommand(int32_t command) override;

    // Drops the kept action, then performs this one and keeps it when it did something.
    virtual bool PostAction(std::unique_ptr<CPAction> action);
    // Keeps an action already performed; it can be undone.
    virtual void SetLastAction(std::unique_ptr<CPAction> action);
    virtual void ClearLastAction();
    virtual bool UndoLastAction();
    virtual bool RedoLastAction();

    // The name of the command an action makes, as the undo item shows it after "Annuler"
    // ("Effacer"); Annuler and Refaire are named by their whole items ("Annuler Effacer").
    static Str255 CommandName(const CPAction& action);

    // While an action is done, undone or redone: what changes then is the action's own, which its
    // undo can take back. A change made while none is (a transfer file's import, a sync, a
    // conversion) cannot be: the kept actions of what it changed end there (`CPAction::IsOrphaned`).
    class PerformingScope {
    public:
        PerformingScope() { ++sPerforming; }
        ~PerformingScope() { --sPerforming; }
        PerformingScope(const PerformingScope&) = delete;
        PerformingScope& operator=(const PerformingScope&) = delete;
    };
    // Inside an action's Do, a step that its undo does not take back (the transfer file's import
    // given to the import action): changes made in it count as made by no action.
    class NotUndoableScope {
    public:
        NotUndoableScope() : mOuter(sPerforming) { sPerforming = 0; }
        ~NotUndoableScope() { sPerforming = mOuter; }
        NotUndoableScope(const NotUndoableScope&) = delete;
        NotUndoableScope& operator=(const NotUndoableScope&) = delete;

    private:
        int mOuter;
    };
    static bool IsPerforming() { return sPerforming > 0; }

    void* GetOwner() const { return mOwner; }
    CPAction* GetLastAction() const { return mAction.get(); }
    bool CanUndo() const { return mCanUndo; }
    bool CanRedo() const { return mCanRedo; }

private:
    // Drops the kept action when it answers that what it changed is gone; true when one is kept.
    bool KeepsLiveAction();

    static inline int sPerforming = 0;

    void* mOwner;
    std::unique_ptr<CPAction> mAction;
    bool mCanUndo = false;
    bool mCanRedo = false;
};
