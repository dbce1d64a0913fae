/*
 * Shows every record of a set as a list row and turns the user's actions into calls on the set.
 * The set's broadcasts come back through ListenToMessage to Follow, which adds, deletes or refills
 * rows, so the set stays the one source of content and order. Text, colour and indent are looked
 * up by row through RecordIdOfRow. Rows count from 0 while positions in the set count from 1, so
 * each crossing between them adds or subtracts one.
 */
#include "ui/dialogs/CPResourceSetPaneList.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPResourceSet.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPResourceSetPane.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextStyle.h"

#include <utility>
#include <vector>

CPResourceSetPaneList::CPResourceSetPaneList(CPDialog* dialog, CPResourceSetPane* pane, CPResourceSet* set,
                                             int32_t controlId, bool takeFocus)
    : CPDialogTextListItem(dialog, controlId), mPane(pane), mSet(set)
{
    SetRowHeight(kRowHeight);
    SetSelectionMode(kExtendedSelection);
    SetMovableRows(mSet->CanMove());

    BeginUpdate();
    FillRows();
    if (takeFocus && dialog->GetWindow())
        dialog->GetWindow()->SetFocusControl(controlId);
    EndUpdate();

    // Listening starts last, when the rows are already in place, so that no broadcast is followed
    // by a half-filled list.
    mSet->AddListener(this);
}

void CPResourceSetPaneList::FillRows()
{
    // Redraw is off while the rows go and come back, so the control does not repaint for each one.
    Control().SetRedraw(false);
    DeleteAllRows();
    Str255 text;
    const int16_t rows = mSet->CountAll(true);
    for (int16_t row = 0; row < rows; ++row)
        AddTextRow(GetRowText(row, text));
    Control().SetRedraw(true);
}

CPResourceSetPaneList::~CPResourceSetPaneList()
{
    mSet->RemoveListener(this);
}

// The id alone does not tell which set holds the record: callers must look at subRecord before
// they ask the main set or the sub-set about it.
int16_t CPResourceSetPaneList::RecordIdOfRow(int16_t row, bool& subRecord) const
{
    subRecord = false;
    return mSet->FlatIdAt(int16_t(row + 1), true, subRecord);
}

Str255& CPResourceSetPaneList::GetRowText(int16_t row, Str255& text) const
{
    bool subRecord = false;
    const int16_t id = RecordIdOfRow(row, subRecord);
    if (!subRecord)
        return mSet->GetName(id, text);
    // For a sub-record without a sub-set the text stays as the caller passed it.
    if (CPResourceSet* subSet = mSet->GetSubSet())
        subSet->GetName(id, text);
    return text;
}

void CPResourceSetPaneList::SetRowStyle(CPGraphicEnv& env, int16_t row)
{
    // The base style comes first because the colour below is optional: a record without one keeps
    // what the base class chose.
    CPDialogTextListItem::SetRowStyle(env, row);
    bool subRecord = false;
    const int16_t id = RecordIdOfRow(row, subRecord);
    CPRGBColor color;
    if (!subRecord) {
        if (mSet->GetRecordColor(id, color))
            SetForeColor(env, color);
        SetTextFace(env, mSet->HasSubSet() ? kTextStyleBold : 0);
        return;
    }
    CPResourceSet* subSet = mSet->GetSubSet();
    if (subSet && subSet->GetRecordColor(id, color))
        SetForeColor(env, color);
    SetTextFace(env, 0);
}

void CPResourceSetPaneList::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    bool subRecord = false;
    RecordIdOfRow(row, subRecord);
    Rect shown = rect;
    if (subRecord)
        shown.left = int16_t(shown.left + kSubRecordIndent);
    CPDialogTextListItem::DrawRow(env, row, shown, selected);
    // The base class draws in the shifted rectangle only, so the indent of a selected sub-record
    // is highlighted apart. With rect.left at 4, the row is drawn from 14 and the margin covers 4
    // to 14.
    if (subRecord && selected) {
        Rect margin = rect;
        margin.right = shown.left;
        HighlightRow(env, row, margin, true);
    }
}

bool CPResourceSetPaneList::DoubleClickRow(int16_t)
{
    mPane->OnListDoubleClick(this);
    return false;
}

// The base method is not called here: Follow calls it when kMsgResourceRequest8 arrives, and
// EndRowMoves is paired with kMsgResourceRequest9 in the same way.
void CPResourceSetPaneList::BeginRowMoves()
{
    mSet->BroadcastMessage8();
}

void CPResourceSetPaneList::EndRowMoves()
{
    mSet->BroadcastMessage9();
}

void CPResourceSetPaneList::MoveRow(int16_t from, int16_t to)
{
    mSet->MoveRecord(int16_t(from + 1), int16_t(to + 1));
}

void CPResourceSetPaneList::MoveSelectedRowsTo(int16_t target)
{
    // Take the rows A, a1, a2, B, b1, C, with small letters for sub-records. Dragging A onto b1
    // (target 4) also selects a1 and a2, and the target moves on to 5, the row of C, so that the
    // group of B stays whole.
    if (mSet->HasSubSet()) {
        // A main record takes its sub-records along.
        const int16_t rows = CountRows();
        bool mainMoved = false;
        for (int16_t row = 0; row < rows; ++row) {
            bool subRecord = false;
            // The comma runs RecordIdOfRow for its effect on subRecord and then tests the flag, so
            // selected sub-records are skipped here.
            if (!IsRowSelected(row) || (RecordIdOfRow(row, subRecord), subRecord))
                continue;
            // Without a selected main record the target stays where the user dropped, since
            // sub-records may land among others.
            mainMoved = true;
            for (int16_t next = int16_t(row + 1); next < rows; ++next) {
                bool nextSub = false;
                RecordIdOfRow(next, nextSub);
                if (!nextSub)
                    break;
                SelectRow(next, true);
            }
        }
        // A main record lands after the whole group it is dropped in, never among its
        // sub-records.
        for (bool sub = true; mainMoved && sub && target < rows && !IsRowSelected(target);) {
            // The walk stops at a main record, at the end of the list or at a selected row, which
            // belongs to the dragged group itself.
            RecordIdOfRow(target, sub);
            if (sub)
                ++target;
        }
    }
    // The rows a drag moves are one change of the person's: stored together, or refused and said,
    // the list then showing the order the files hold with the dragged records still selected.
    std::vector<std::pair<int16_t, bool>> dragged;
    // Ids are kept instead of rows, because a row number may stand for another record once moves
    // have been made or taken back.
    for (int16_t row = 0; row < CountRows(); ++row)
        if (IsRowSelected(row)) {
            bool subRecord = false;
            const int16_t id = RecordIdOfRow(row, subRecord);
            dragged.emplace_back(id, subRecord);
        }
    const bool stored = StoreOutsideCommand(*mSet, OutsideStore::kChange, [&] {
        CPOrderChanges moves(*mSet);
        CPDialogTextListItem::MoveSelectedRowsTo(target);
        // Reached only when the base class has moved the rows without an exception.
        moves.End();
    });
    if (stored)
        return;
    DeselectAll();
    for (const auto& [id, subRecord] : dragged) {
        int16_t line = 0;
        // Both lookups give a position from 1, so position 4 selects row 3. A record that is not
        // found stays unselected.
        if (subRecord ? mSet->FindSubRecordPosition(id, line) : (line = mSet->FlatPositionOf(id, true)) > 0)
            SelectRow(int16_t(line - 1), true);
    }
    ShowSelection();
}

void CPResourceSetPaneList::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                            void* parameter)
{
    if (messageClass != kMsgClassResourceSet)
        return;
    // A broadcast goes on to the other listeners whatever this list makes of it.
    try {
        Follow(message, parameter);
    } catch (...) {
        Beep();
    }
}

void CPResourceSetPaneList::Follow(int32_t message, void* parameter)
{
    switch (message) {
    case kMsgResourceBeginUpdate:
        BeginUpdate();
        break;
    case kMsgResourceEndUpdate:
        EndUpdate();
        break;
    case kMsgResourceAdded: {
        const auto* added = static_cast<const CPResourceAddedMessage*>(parameter);
        // The row of the record among all rows, sub-records counted.
        const int16_t row =
            InsertRow(int16_t(mSet->FlatPositionOf(int16_t(added->id), true) - 1), nullptr, 0);
        // The new record becomes the only selection, whatever was selected before.
        SelectOnlyRow(row);
        ShowSelection();
        Invalidate();
        break;
    }
    case kMsgResourceSetChanged:
        // The whole content changed (a view over the set that could not tell which of its rows
        // went, after a merge): the rows are the set's again.
        DeselectAll();
        FillRows();
        Invalidate();
        break;
    case kMsgResourceSorted:
        // The order read again from the files may hold other records than the rows (a removal
        // or a filing taken back): the rows follow the set.
        if (Control().Count() != mSet->CountAll(true)) {
            DeselectAll();
            FillRows();
        }
        Invalidate();
        break;
    case kMsgResourceWritten:
    case kMsgResourceRenamed:
        Invalidate();
        break;
    case kMsgResourceRemoved: {
        const auto* removed = static_cast<const CPResourceRemovedMessage*>(parameter);
        // The row comes from the position carried by the message, not from a search for the record
        // in the set.
        DeleteRow(int16_t(removed->position - 1));
        Invalidate();
        break;
    }
    case kMsgResourceRequest8:
        CPDialogTextListItem::BeginRowMoves();
        break;
    case kMsgResourceRequest9:
        CPDialogTextListItem::EndRowMoves();
        break;
    default:
        break;
    }
}
