#pragma once
// The list of the record-set pane: every row of one record set, drawn from the set each time
// (main rows bold when the set has a sub-set, sub-records indented), kept in step with the set
// through its broadcasts. Dragged rows are moved by the set itself; double clicks go to the pane.

#include "foundation/CPListener.h"
#include "ui/dialogs/CPDialogTextListItem.h"

class CPResourceSet;
class CPResourceSetPane;

class CPResourceSetPaneList : public CPDialogTextListItem, public CPListener {
public:
    static constexpr int16_t kSubRecordIndent = 10;

    // Pane and set are not owned; the set must outlive the list.
    CPResourceSetPaneList(CPDialog* dialog, CPResourceSetPane* pane, CPResourceSet* set, int32_t controlId,
                          bool takeFocus);
    ~CPResourceSetPaneList() override;

    Str255& GetRowText(int16_t row, Str255& text) const override;
    void SetRowStyle(CPGraphicEnv& env, int16_t row) override;
    void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected) override;
    bool DoubleClickRow(int16_t row) override;
    void BeginRowMoves() override;
    void EndRowMoves() override;
    void MoveRow(int16_t from, int16_t to) override;
    void MoveSelectedRowsTo(int16_t target) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    CPResourceSet* GetResourceSet() const { return mSet; }
    // The record id of a row, and whether it is a record of the sub-set.
    int16_t RecordIdOfRow(int16_t row, bool& subRecord) const;

private:
    void Follow(int32_t message, void* parameter);
    // Every row again, from the set.
    void FillRows();

    CPResourceSetPane* mPane;
    CPResourceSet* mSet;
};
