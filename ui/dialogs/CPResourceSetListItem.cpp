/*
 * Maintains one list row per record of a set and maps rows, set positions and record ids onto one
 * another. Positions count from 1 and rows from 0, so a leading none row makes the two numbers
 * coincide. After the constructor has created the rows, the set's broadcasts adjust or repaint
 * them, while names and colours are looked up in the set when a row is asked for them. Callers
 * exchange record ids, held as check marks or as a selection depending on HasCheckBoxes.
 */
#include "ui/dialogs/CPResourceSetListItem.h"

#include "foundation/CPArray.h"
#include "foundation/CPRGBColor.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "port/gui/DialogListBox.h"
#include "ui/views/CPGraphicEnv.h"

CPResourceSetListItem::CPResourceSetListItem(CPDialog* dialog, CPResourceSet* set, bool withNone,
                                             const Str255* noneText, int32_t controlId, int32_t value)
    : CPDialogTextListItem(dialog, controlId, 1, 9, 0, 0, 1, value), mSet(set), mWithNone(withNone),
      mNoneText(noneText)
{
    BeginUpdate();
    AddEmptyRows(int16_t(mSet->Count() + (mWithNone ? 1 : 0)));
    EndUpdate();
    // The rows exist before the first message can arrive, so an insertion or deletion applies to a
    // list that already matches the set.
    mSet->AddListener(this);
}

CPResourceSetListItem::~CPResourceSetListItem()
{
    mSet->RemoveListener(this);
}

int16_t CPResourceSetListItem::RecordIdOfRow(int16_t row) const
{
    if (mWithNone && row == 0)
        return 0;
    return mSet->IdAt(PositionOfRow(row), true);
}

int16_t CPResourceSetListItem::RowOfRecordId(int16_t id) const
{
    // Id 0 stands for the none row and is not looked up in the set; without that row it has no
    // place in the list.
    if (id == 0)
        return mWithNone ? 0 : -1;
    if (!mSet->Exists(id))
        return -1;
    // Position 3 is row 2 in a plain list and row 3 below a none row.
    return RowOfPosition(mSet->PositionOf(id));
}

void CPResourceSetListItem::SetSelectedRecordIds(const CPArray_T<int16_t>& ids)
{
    DeselectAll();
    for (uint32_t index = 1; index <= ids.GetCount(); ++index) {
        const int16_t row = RowOfRecordId(ids.GetItem(index));
        // Ids without a row, such as those of deleted records, are skipped and the rest still
        // applied.
        if (row < 0)
            continue;
        if (HasCheckBoxes())
            SetRowChecked(row, true);
        else
            SelectRow(row, true);
    }
}

void CPResourceSetListItem::GetSelectedRecordIds(CPArray_T<int16_t>& ids) const
{
    // The result replaces what the array held. A chosen none row contributes id 0.
    ids.RemoveAll();
    if (HasCheckBoxes()) {
        for (int16_t row = 0; row < CountRows(); ++row)
            if (IsRowChecked(row))
                ids.AppendItem(RecordIdOfRow(row));
        return;
    }
    int16_t row = 0;
    for (bool found = GetFirstSelectedRow(row); found; found = GetNextSelectedRow(row))
        ids.AppendItem(RecordIdOfRow(row));
}

void CPResourceSetListItem::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                            void* parameter)
{
    if (messageClass != kMsgClassResourceSet)
        return;
    switch (message) {
    case kMsgResourceBeginUpdate:
        BeginUpdate();
        break;
    case kMsgResourceEndUpdate:
        EndUpdate();
        break;
    case kMsgResourceAdded: {
        const auto* added = static_cast<const CPResourceAddedMessage*>(parameter);
        // The message names the record by id, so the set must already contain it when it
        // broadcasts the addition.
        const int16_t row = RowOfPosition(mSet->PositionOf(int16_t(added->id)));
        InsertRow(row, nullptr, 0);
        SelectOnlyRow(row);
        ShowSelection();
        Invalidate();
        break;
    }
    case kMsgResourceRemoved: {
        const auto* removed = static_cast<const CPResourceRemovedMessage*>(parameter);
        // The position travels with the message, since a removed record can no longer be relied on
        // to be found by its id.
        DeleteRow(RowOfPosition(int16_t(removed->position)));
        Invalidate();
        break;
    }
    case kMsgResourceRequest8:
        BeginRowMoves();
        break;
    case kMsgResourceRequest9:
        EndRowMoves();
        break;
    case kMsgResourceWritten:
    case kMsgResourceRenamed:
    case kMsgResourceSorted:
        Invalidate();
        break;
    default:
        break;
    }
}

Str255& CPResourceSetListItem::GetRowText(int16_t row, Str255& text) const
{
    if (mWithNone && row == 0) {
        if (mNoneText)
            text = *mNoneText;
        else
            mSet->GetUndefinedName(text);
        return text;
    }
    return mSet->GetNameAt(PositionOfRow(row), text);
}

void CPResourceSetListItem::SetRowStyle(CPGraphicEnv& env, int16_t row)
{
    // The base style goes first so that a record's own colour overrides it.
    CPDialogTextListItem::SetRowStyle(env, row);
    if (mWithNone && row == 0)
        return;
    CPRGBColor color;
    if (mSet->GetRecordColor(RecordIdOfRow(row), color))
        SetForeColor(env, color);
}

void CPResourceSetListItem::SetRowChecked(int16_t row, bool checked)
{
    // The check mark lives in the control's item data, 1 or 0, which IsRowChecked reads back.
    Control().SetItemData(row, checked ? 1 : 0);
    Refresh();
}

bool CPResourceSetListItem::IsRowChecked(int16_t row) const
{
    return Control().ItemData(row) != 0;
}
