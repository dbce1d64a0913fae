#pragma once
// The text list of the records of one record set by name, in the set's order, optionally after
// a leading none row standing for record id 0. Rows hold no text: each row draws the name of the
// record at its position, so renames, moves and sorts only repaint; additions and removals
// insert and delete rows from the set's broadcasts. The choice is read and set as record ids.

#include "foundation/CPListener.h"
#include "ui/dialogs/CPDialogTextListItem.h"

template <typename X> class CPArray_T;
class CPResourceSet;

class CPResourceSetListItem : public CPDialogTextListItem, public CPListener {
public:
    // The set and the none-row text are not owned and must outlive the item.
    CPResourceSetListItem(CPDialog* dialog, CPResourceSet* set, bool withNone, const Str255* noneText,
                          int32_t controlId, int32_t value = 0);
    ~CPResourceSetListItem() override;

    virtual void SetSelectedRecordIds(const CPArray_T<int16_t>& ids);
    virtual void GetSelectedRecordIds(CPArray_T<int16_t>& ids) const;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    Str255& GetRowText(int16_t row, Str255& text) const override;
    void SetRowStyle(CPGraphicEnv& env, int16_t row) override;
    void SetRowChecked(int16_t row, bool checked) override;
    bool IsRowChecked(int16_t row) const override;

    CPResourceSet* GetResourceSet() const { return mSet; }
    bool HasNoneRow() const { return mWithNone; }
    // The record id a row stands for (0 for the none row), and the row of a record id (-1 when
    // the set has no such record).
    int16_t RecordIdOfRow(int16_t row) const;
    int16_t RowOfRecordId(int16_t id) const;

private:
    int16_t PositionOfRow(int16_t row) const { return int16_t(mWithNone ? row : row + 1); }
    int16_t RowOfPosition(int16_t position) const { return int16_t(mWithNone ? position : position - 1); }

    CPResourceSet* mSet;
    bool mWithNone;
    const Str255* mNoneText;
};
