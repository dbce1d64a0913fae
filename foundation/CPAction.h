#pragma once
// An undoable change made in a module window (register edits, budget edits, exports...). The
// window's CPActionHandler performs it, keeps it and undoes or redoes it through Edit > Undo;
// its menu texts are string-table numbers (list x 100 + index).

#include "foundation/CPNullObject.h"

#include <cstdint>

class CPAction : public CPNullObject {
public:
    CPAction(int16_t undoList, int16_t undoIndex, int16_t redoList, int16_t redoIndex)
        : mUndoList(undoList), mUndoIndex(undoIndex), mRedoList(redoList), mRedoIndex(redoIndex)
    {
    }
    CPAction(const CPAction&) = delete;
    CPAction& operator=(const CPAction&) = delete;
    virtual ~CPAction() = default;

    // Each answers whether something was done; the base does nothing.
    virtual bool Do() { return false; }
    virtual bool Undo() { return false; }
    virtual bool Redo() { return false; }
    // Whether what the action changed is gone (its document closed): the handler then drops it,
    // and its menu item with it, before it is shown or used.
    virtual bool IsOrphaned() { return false; }

    int32_t GetUndoTextNumber() const { return int32_t(mUndoList) * 100 + mUndoIndex; }
    int32_t GetRedoTextNumber() const { return int32_t(mRedoList) * 100 + mRedoIndex; }

private:
    int16_t mUndoList;
    int16_t mUndoIndex;
    int16_t mRedoList;
    int16_t mRedoIndex;
};
