/*
 * Sets the data of one record beside the fields it can fill, in three lists where equal row
 * numbers belong together: data, links and field names. A row is linked when its text in the link
 * list is not empty. Formats and header names place fields and set links through AddColumn and
 * AddField, the user sets links through ToggleLink, and GetColumn reads the outcome. Run steps
 * through the records and has a filler replace the data rows, while SyncLists keeps selection and
 * scrolling alike in the three lists.
 */
#include "ui/dialogs/CPImportDialog.h"

#include "foundation/CPStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogControlItem.h"
#include "ui/dialogs/CPStackDialogPos.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"

#include <string_view>

namespace {

// Where every import dialog reopens during the program's run.
WindowPosition sImportPosition{-1, -1};

constexpr int32_t kImportWhite = 65535;
constexpr int16_t kHeadLength = 2;
constexpr int16_t kHeadHeight = 4;

Str255 ImExText(int16_t index)
{
    return Str255::FromStringTable(kImExTextList, index);
}

bool IsEmptyRow(const CPDialogTextListItem& list, int16_t row)
{
    Str255 text;
    // An empty text means an unlinked row in the link list and a free place in the field list.
    return list.GetRowText(row, text).GetLength() == 0;
}

void SetRow(CPDialogTextListItem& list, int16_t row, const Str255& text)
{
    list.SetRowText(row, text);
}

struct StreamContext {
    CPTabCrStream* text;
    CPImportDialog* dialog;
};

void FillFromStream(int16_t record, void* context)
{
    const StreamContext& source = *static_cast<StreamContext*>(context);
    CPImportDataList& data = *source.dialog->GetDataList();
    data.BeginUpdate();
    source.dialog->ClearDataRows();
    // Going back to the start makes GoToLine count from the same place for each record. If it
    // fails, the data list stays empty.
    source.text->Seek(0, kSeekFromStart);
    if (source.text->GoToLine(record)) {
        for (;;) {
            Str255 field;
            bool endOfLine = false;
            const bool endOfText = source.text->ReadField(field, endOfLine);
            // An empty field gets the placeholder text, so its row does not count as empty:
            // ToggleLink can still link it and EqualizeRows does not trim it.
            source.dialog->AddDataRow(field.GetLength() > 0 ? field : ImExText(kTextEmptyColumn));
            // The test follows the adding, so the last field of the line is kept.
            if (endOfLine || endOfText)
                break;
        }
    }
    data.EndUpdate();
    data.Invalidate();
}

} // namespace

CPImportList::CPImportList(CPImportDialog* dialog, int32_t controlId)
    : CPDialogTextListItem(dialog, controlId), mImport(dialog)
{
    SetRowHeight(kRowHeight);
    // SyncLists copies just the first selected row, so one selected row is all the lists can
    // share.
    SetSelectionMode(kSingleSelection);
}

void CPImportList::OnKey(uint8_t key, int16_t modifiers)
{
    // The base class handles the key first, so that the new selection and top row are the ones
    // copied to the other lists.
    CPDialogTextListItem::OnKey(key, modifiers);
    SyncLists();
}

// The data and link lists have no scroll bar: the wheel over any list scrolls all three.
void CPImportList::OnWheel(int32_t flags, bool vertical, int32_t lines, int32_t unused)
{
    CPDialogTextListItem::OnWheel(flags, vertical, lines, unused);
    SyncLists();
}

bool CPImportList::EndsDialog()
{
    const bool ends = CPDialogTextListItem::EndsDialog();
    // The lists are brought in line before the result is returned, whatever it is.
    SyncLists();
    return ends;
}

void CPImportList::AfterMouseDown(uint16_t, int16_t, int16_t)
{
    SyncLists();
}

void CPImportList::SyncLists()
{
    // The list this is called on is the model, and the loop skips it.
    CPDialogTextListItem* lists[] = {mImport->GetDataList(), mImport->GetFieldList(), mImport->GetLinkList()};
    int16_t row = -1;
    const bool selected = GetFirstSelectedRow(row) && row >= 0;
    const int16_t top = GetTopRow();
    for (CPDialogTextListItem* other : lists) {
        if (other == this)
            continue;
        // The old selection goes even when this list has none, so clearing one list clears the
        // others.
        other->DeselectAll();
        if (selected)
            other->SelectRow(row, true);
        // Scrolling comes after selecting, so the common top row holds whatever selecting a row
        // did to the view.
        other->ScrollTo(top);
    }
}

CPImportRubList::CPImportRubList(CPImportDialog* dialog, int32_t controlId) : CPImportList(dialog, controlId)
{
    // Of the three lists, this constructor makes just the field list movable: the user pairs a
    // field with data by moving it to the data's row.
    SetMovableRows(true);
}

void CPImportRubList::AfterScroll(int32_t, int32_t, int32_t)
{
    SyncLists();
}

void CPImportLinkList::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    SetForeColor(env, kImportWhite, kImportWhite, kImportWhite);
    PaintRect(env, rect);
    ResetGraphicEnv(env);
    // The link text is tested but not drawn, so the different link texts look the same: a line
    // with a head at both ends.
    if (!IsEmptyRow(*this, row)) {
        const int16_t middle = int16_t(rect.top + GetRowHeight() / 2);
        const int16_t left = int16_t(rect.left + 1);
        const int16_t right = int16_t(rect.right - 2);
        MoveTo(env, left, middle);
        LineTo(env, right, middle);
        // The three strokes close a triangle. With a row top of 0, a height of 13 and left at 11,
        // the middle is 6 and the pen goes from (11,6) to (13,8), (13,4) and back to (11,6). The
        // right head mirrors it.
        MoveTo(env, left, middle);
        DrawLineBy(env, kHeadLength, kHeadHeight / 2);
        DrawLineBy(env, 0, -kHeadHeight);
        DrawLineBy(env, -kHeadLength, kHeadHeight / 2);
        MoveTo(env, right, middle);
        DrawLineBy(env, -kHeadLength, -kHeadHeight / 2);
        DrawLineBy(env, 0, kHeadHeight);
        DrawLineBy(env, kHeadLength, -kHeadHeight / 2);
    }
    // This skips CPDialogTextListItem::DrawRow on purpose of the drawing order: that method would
    // paint the row white again, over the arrow, and write the link text.
    CPDialogListItem::DrawRow(env, row, rect, selected);
}

bool CPImportLinkList::DoubleClickRow(int16_t row)
{
    GetImport()->ToggleLink(row);
    return false;
}

CPImportDialog::CPImportDialog()
    : CPImExDialog(kImportTemplate), mData(this, kDataListId), mFields(this, kFieldListId),
      mLinks(this, kLinkListId)
{
}

CPImportDialog::CPImportDialog(const Str255& title)
    : CPImExDialog(kImportTemplate, title), mData(this, kDataListId), mFields(this, kFieldListId),
      mLinks(this, kLinkListId)
{
}

CPImportDialog::~CPImportDialog() = default;

void CPImportDialog::ClearColumns()
{
    // Clearing removes the links and keeps the rows and field names. The inherited loop would not
    // end here, because RemoveColumn deletes from the field list while GetColumnCount counts the
    // link list.
    for (int16_t row = 0; row < mLinks.CountRows(); ++row)
        SetRow(mLinks, row, Str255());
}

int16_t CPImportDialog::GetColumnCount()
{
    return mLinks.CountRows();
}

bool CPImportDialog::AddColumn(int16_t index, const Str255& name, bool used)
{
    const int16_t target = int16_t(index - 1);
    // The search starts at the target row, as earlier rows were placed by earlier columns. With
    // fields A, B, C and a format naming C then A, column 1 gives C, A, B and column 2 finds A
    // already in row 1. The comparison is exact, case included, and an empty name finds an empty
    // field row.
    for (int16_t row = target; row >= 0 && row < mFields.CountRows(); ++row) {
        Str255 text;
        if (mFields.GetRowText(row, text).View() != name.View())
            continue;
        mFields.MoveRow(row, target);
        // The link row moves along, so the rows that shift keep their own links; the target's link
        // is then set anew from the format.
        if (row < mLinks.CountRows() && target < mLinks.CountRows())
            mLinks.MoveRow(row, target);
        if (target < mLinks.CountRows())
            SetRow(mLinks, target, name.GetLength() > 0 && used ? ImExText(kTextFormatLink) : Str255());
        break;
    }
    // A name that is not found changes nothing and the reading goes on, unlike in the export
    // dialog.
    return true;
}

void CPImportDialog::RemoveColumn(int16_t index)
{
    if (index >= 1 && index <= mFields.CountRows())
        mFields.DeleteRow(int16_t(index - 1));
}

Str255& CPImportDialog::GetColumn(int16_t index, Str255& name, bool& used)
{
    const int16_t row = int16_t(index - 1);
    // A row beyond the link list is unused. For an index outside the field list, the name stays as
    // the caller passed it.
    used = row >= 0 && row < mLinks.CountRows() && !IsEmptyRow(mLinks, row);
    if (row >= 0 && row < mFields.CountRows())
        mFields.GetRowText(row, name);
    return name;
}

bool CPImportDialog::FindColumn(Str255& name, int16_t& index, bool& used)
{
    int16_t row = 0;
    if (!mFields.FindRowByName(name, row))
        return false;
    index = int16_t(row + 1);
    // The name is replaced by the list's own spelling: a search for "nom" that matches "Nom"
    // returns "Nom".
    GetColumn(index, name, used);
    return true;
}

bool CPImportDialog::ReadFormatText(const char* data, int32_t length)
{
    mData.DeselectAll();
    mLinks.DeselectAll();
    mFields.DeselectAll();
    // The data list is not paused, since reading a format changes just the links and the fields.
    return ReadFormatTextPaused(data, length, {&mLinks, &mFields});
}

void CPImportDialog::SetFieldCount(int16_t count)
{
    // The links are emptied and the lists can grow but not shrink: with 5 rows, a count of 3 still
    // leaves 5.
    ClearColumns();
    while (mFields.CountRows() < count)
        mFields.AddTextRow(Str255());
    while (mLinks.CountRows() < count)
        mLinks.AddTextRow(Str255());
}

void CPImportDialog::AddField(const Str255& name, bool fromHeader)
{
    int16_t row = 0;
    if (fromHeader) {
        // A header name is looked up among the data rows shown at this moment, so the header line
        // must be in the data list before the call. A name not found there is ignored.
        if (!mData.FindRowByName(name, row))
            return;
        // Both lists are filled up to the matching row: a match in row 4 with 2 fields adds rows
        // 2, 3 and 4. Whatever field stood in that row is overwritten.
        while (mFields.CountRows() <= row)
            mFields.AddTextRow(Str255());
        while (mLinks.CountRows() <= row)
            mLinks.AddTextRow(Str255());
        SetRow(mFields, row, name);
        SetRow(mLinks, row, ImExText(kTextHeaderLink));
        // This sets the flag alone; the check box follows on the next turn of Run.
        SetColumnNames(true);
        return;
    }
    // A field already in the list is not added twice, and its link stays as it is.
    if (mFields.FindRowByName(name, row))
        return;
    // The first free row is used before the list grows, and its link is cleared because the new
    // field has not been linked yet.
    for (row = 0; row < mFields.CountRows(); ++row) {
        if (IsEmptyRow(mFields, row)) {
            SetRow(mFields, row, name);
            if (row < mLinks.CountRows())
                SetRow(mLinks, row, Str255());
            return;
        }
    }
    mFields.AddTextRow(name);
    mLinks.AddTextRow(Str255());
}

void CPImportDialog::ClearDataRows()
{
    while (mData.CountRows() > 0)
        mData.DeleteRow(0);
}

int16_t CPImportDialog::GetDataRowCount()
{
    return mData.CountRows();
}

void CPImportDialog::AddDataRow(const Str255& text)
{
    mData.AddTextRow(text);
}

void CPImportDialog::RemoveDataRow(int16_t index)
{
    if (index >= 1 && index <= mData.CountRows())
        mData.DeleteRow(int16_t(index - 1));
}

Str255& CPImportDialog::GetDataRow(int16_t index, Str255& text)
{
    if (index >= 1 && index <= mData.CountRows())
        mData.GetRowText(int16_t(index - 1), text);
    return text;
}

void CPImportDialog::EqualizeRows()
{
    // With 5 data rows and 3 fields, the fields and links each get 2 rows. The link list is given
    // the same number as the field list, so the two should be equally long beforehand.
    const int16_t difference = int16_t(mData.CountRows() - mFields.CountRows());
    if (difference > 0) {
        mFields.AddEmptyRows(difference);
        mLinks.AddEmptyRows(difference);
    } else if (difference < 0) {
        mData.AddEmptyRows(int16_t(-difference));
    }
    // Rows at the end go while data and field are both empty, and the link goes with them. The
    // first row with either one stops the trimming, so empty rows further up remain.
    while (mData.CountRows() > 0 && IsEmptyRow(mData, int16_t(mData.CountRows() - 1)) &&
           mFields.CountRows() > 0 && IsEmptyRow(mFields, int16_t(mFields.CountRows() - 1))) {
        mData.DeleteRow(int16_t(mData.CountRows() - 1));
        if (mLinks.CountRows() > 0)
            mLinks.DeleteRow(int16_t(mLinks.CountRows() - 1));
        mFields.DeleteRow(int16_t(mFields.CountRows() - 1));
    }
}

void CPImportDialog::SetColumnNamesFlag(bool columnNames)
{
    LockColumnNames(columnNames, kColumnNamesId);
}

void CPImportDialog::ToggleLink(int16_t row)
{
    if (row < 0 || row >= mLinks.CountRows())
        return;
    if (IsEmptyRow(mLinks, row)) {
        // A new link needs both a data text and a field name, and a row past the end of either
        // list counts as empty. Removing a link has no such condition.
        const bool noData = row >= mData.CountRows() || IsEmptyRow(mData, row);
        const bool noField = row >= mFields.CountRows() || IsEmptyRow(mFields, row);
        if (noData || noField) {
            Beep();
            return;
        }
        SetRow(mLinks, row, ImExText(kTextDoubleClickLink));
    } else {
        SetRow(mLinks, row, Str255());
    }
    mLinks.Invalidate();
}

bool CPImportDialog::Run(int16_t recordCount, void* context, RecordFiller filler)
{
    CPDialogControlItem first(this, kFirstId);
    CPDialogControlItem previous(this, kPreviousId);
    CPDialogControlItem next(this, kNextId);
    CPDialogControlItem last(this, kLastId);
    CPDialogCheckBox columnNames(this, kColumnNamesId, false);
    const CPStackDialogPos place(this, &sImportPosition);
    // The filler is not called before the first record button is hit, so record 1 must already be
    // in the data list, for example through ShowRecord.
    int16_t record = 1;
    SetTitle(GetImExTitle());
    Show();

    for (;;) {
        // These states keep the record between 1 and recordCount, as the arithmetic below has no
        // check of its own. With 0 or 1 records all four buttons are off.
        EnableItem(kFirstId, record > 1);
        EnableItem(kPreviousId, record > 1);
        EnableItem(kNextId, record < recordCount);
        EnableItem(kLastId, record < recordCount);
        columnNames.SetChecked(HasColumnNames());
        const int32_t hit = WaitItemHit();
        bool confirmed = false;
        switch (hit) {
        case kFirstId:
        case kPreviousId:
        case kNextId:
        case kLastId:
            record = hit == kFirstId      ? int16_t(1)
                     : hit == kPreviousId ? int16_t(record - 1)
                     : hit == kNextId     ? int16_t(record + 1)
                                          : recordCount;
            filler(record, context);
            // The refilled data list is the model here, so the other two take over its selection
            // and top row.
            mData.SyncLists();
            break;
        default:
            if (EndsRun(hit, kLoadId, kSaveId, columnNames, confirmed))
                return confirmed;
        }
    }
}

bool CPImportDialog::RunWithStream(int16_t recordCount, CPTabCrStream* text)
{
    // The context can live on the stack, because the filler is called from within Run alone.
    StreamContext context{text, this};
    return Run(recordCount, &context, FillFromStream);
}

void CPImportDialog::ShowRecord(int16_t record, CPTabCrStream* text)
{
    StreamContext context{text, this};
    // The same filler serves outside the loop, with the record number given by the caller.
    FillFromStream(record, &context);
}
