/*
 * Moves field names between two lists, so that a field stands in one or the other, while the
 * empty-column row stays in the non-exported list and is copied on use. Buttons and double clicks
 * both end in UseField or RemoveColumn, which count from 1 where list rows count from 0. Reading a
 * format first sends the exported fields back and then picks them again by name through AddColumn.
 * Run repeats its loop until EndsRun reports the end.
 */
#include "ui/dialogs/CPExportDialog.h"

#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogControlItem.h"
#include "ui/dialogs/CPStackDialogPos.h"

namespace {

// Where every export dialog reopens during the program's run.
WindowPosition sExportPosition{-1, -1};

Str255 EmptyColumn()
{
    // This text is also the mark of an empty column: the rows carry no other flag, so the
    // comparisons with it decide whether a row is a field.
    return Str255::FromStringTable(kImExTextList, kTextEmptyColumn);
}

bool SelectedRow(const CPDialogTextListItem& list, int16_t& row)
{
    return list.GetFirstSelectedRow(row) && row >= 0;
}

// A format names a field by its text; the empty column's own row names none and never leaves.
bool FindField(const CPDialogTextListItem& list, const Str255& name, int16_t& row)
{
    Str255 text;
    return list.FindRowByName(name, row) && list.GetRowText(row, text) != EmptyColumn();
}

} // namespace

CPExportUsedList::CPExportUsedList(CPExportDialog* dialog, int32_t controlId)
    : CPDialogTextListItem(dialog, controlId), mExport(dialog)
{
    SetRowHeight(kRowHeight);
    SetMovableRows(true);
}

bool CPExportUsedList::DoubleClickRow(int16_t row)
{
    // Columns count from 1, so a double click on row 2 removes column 3.
    mExport->RemoveColumn(int16_t(row + 1));
    return false;
}

CPExportUnusedList::CPExportUnusedList(CPExportDialog* dialog, int32_t controlId)
    : CPDialogTextListItem(dialog, controlId), mExport(dialog)
{
    SetRowHeight(kRowHeight);
}

bool CPExportUnusedList::DoubleClickRow(int16_t row)
{
    mExport->UseField(int16_t(row + 1));
    return false;
}

CPExportDialog::CPExportDialog(const Str255& title)
    : CPImExDialog(kExportTemplate, title), mNotExported(this, kNotExportedListId),
      mExported(this, kExportedListId)
{
    // Added before any field, this row is row 0, and fields coming back are appended after it. The
    // use-all loop in Run relies on that.
    mNotExported.AddTextRow(EmptyColumn());
}

CPExportDialog::~CPExportDialog() = default;

int16_t CPExportDialog::GetColumnCount()
{
    return mExported.CountRows();
}

bool CPExportDialog::AddColumn(int16_t, const Str255& name, bool used)
{
    int16_t row = 0;
    // An empty name needs no lookup. A name the list lacks returns false, which makes
    // ReadFormatText stop there.
    if (name.GetLength() > 0 && !FindField(mNotExported, name, row))
        return false;
    if (name.GetLength() > 0 && used) {
        mNotExported.DeleteRow(row);
        mExported.AddTextRow(name);
    } else {
        // A named but unused column leaves its field in the other list and puts an empty column in
        // its place, so later columns keep their positions: A used, B unused, C used gives A,
        // empty, C.
        mExported.AddTextRow(EmptyColumn());
    }
    return true;
}

void CPExportDialog::RemoveColumn(int16_t index)
{
    if (index < 1 || index > mExported.CountRows())
        return;
    Str255 text;
    mExported.GetRowText(int16_t(index - 1), text);
    mExported.DeleteRow(int16_t(index - 1));
    // An empty column just disappears, because its row in the non-exported list was not taken out
    // when it was used.
    if (text == EmptyColumn())
        return;
    // The field returns at the end of the list, not at its former place, and is selected there.
    mNotExported.SelectOnlyRow(mNotExported.AddTextRow(text));
    mNotExported.ShowSelection();
}

Str255& CPExportDialog::GetColumn(int16_t index, Str255& name, bool& used)
{
    used = true;
    // Clearing the name first gives an index out of range an empty name. An empty column also
    // gives one instead of its marker text, which makes WriteFormatText write a bare column line.
    name.InitEmpty();
    if (index >= 1 && index <= mExported.CountRows()) {
        mExported.GetRowText(int16_t(index - 1), name);
        if (name == EmptyColumn())
            name.InitEmpty();
    }
    return name;
}

bool CPExportDialog::FindColumn(Str255&, int16_t&, bool&)
{
    return false;
}

bool CPExportDialog::ReadFormatText(const char* data, int32_t length)
{
    mNotExported.DeselectAll();
    mExported.DeselectAll();
    // The reading calls ClearColumns, which moves fields back into the non-exported list before
    // AddColumn searches it, so both lists change and both are paused.
    return ReadFormatTextPaused(data, length, {&mNotExported, &mExported});
}

void CPExportDialog::UseField(int16_t index)
{
    if (index < 1 || index > mNotExported.CountRows())
        return;
    Str255 text;
    mNotExported.GetRowText(int16_t(index - 1), text);
    const int16_t added = mExported.AddTextRow(text);
    // The empty-column row is kept so that it can be used again. The deletion does not shift the
    // new row's index, which belongs to the other list.
    if (!(text == EmptyColumn()))
        mNotExported.DeleteRow(int16_t(index - 1));
    mExported.SelectOnlyRow(added);
    mExported.ShowSelection();
}

void CPExportDialog::SetColumnNamesFlag(bool columnNames)
{
    LockColumnNames(columnNames, kColumnNamesId);
}

void CPExportDialog::UpdateButtons()
{
    int16_t row = 0;
    EnableItem(kUseId, SelectedRow(mNotExported, row));
    EnableItem(kUseAllId, mNotExported.CountRows() > 0);
    EnableItem(kRemoveId, SelectedRow(mExported, row));
    EnableItem(kRemoveAllId, mExported.CountRows() > 0);
}

bool CPExportDialog::Run()
{
    CPDialogControlItem use(this, kUseId);
    CPDialogControlItem useAll(this, kUseAllId);
    CPDialogControlItem remove(this, kRemoveId);
    CPDialogControlItem removeAll(this, kRemoveAllId);
    CPDialogCheckBox columnNames(this, kColumnNamesId, false);
    const CPStackDialogPos place(this, &sExportPosition);
    SetTitle(GetImExTitle());
    Show();

    for (;;) {
        // The box is set from the flag on each turn, because a loaded format may have changed the
        // flag; the user's own change travels the other way, in EndsRun.
        columnNames.SetChecked(HasColumnNames());
        UpdateButtons();
        const int32_t hit = WaitItemHit();
        int16_t row = 0;
        bool confirmed = false;
        switch (hit) {
        case kRemoveId:
            if (SelectedRow(mExported, row))
                RemoveColumn(int16_t(row + 1));
            break;
        case kRemoveAllId:
            // Taking out the first column until none is left returns the fields in export order.
            while (mExported.CountRows() > 0)
                RemoveColumn(1);
            break;
        case kUseId:
            if (SelectedRow(mNotExported, row))
                UseField(int16_t(row + 1));
            break;
        case kUseAllId:
            // Index 2 is the row just after the empty-column row, and each use moves the next
            // field up into it. With fields A and B the count goes 3, 2, 1 and the empty-column
            // row remains.
            while (mNotExported.CountRows() > 1)
                UseField(2);
            break;
        default:
            if (EndsRun(hit, kLoadId, kSaveId, columnNames, confirmed))
                return confirmed;
        }
    }
}
