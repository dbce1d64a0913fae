/*
 * Runs the list and buttons that manage a record set inside the preferences dialog. Run builds the
 * controls, carries out an optional request, then loops: it reads the selection, computes the
 * button states, waits for a hit and passes it to HandleButton, until an exit hit is returned. The
 * actions are virtual methods that work on list rows and turn them into record ids through the
 * set's flat order, where records of a sub-set can appear among its own. Actions started by Run go
 * through ReportedAction, so a failure is shown and the loop continues. Printing is separate:
 * names kept by SetPrintSelection are paged and drawn later.
 */
#include "ui/dialogs/CPResourceSetPane.h"

#include "foundation/CPArray.h"
#include "foundation/CPDataStructure.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ForeignText.h"
#include "foundation/FourCharCode.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/DialogWindow.h"
#include "port/sys/Files.h"
#include "ui/dialogs/CPDialogButton.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPExportDialog.h"
#include "ui/dialogs/CPImExDlgStructure.h"
#include "ui/dialogs/CPImportDialog.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPResourceSetPaneList.h"
#include "ui/dialogs/ReportedAction.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr FourCharCode kTextFileType = FourCharLo(".TXT");
constexpr int16_t kRecordErrorTextList = 258;
constexpr int16_t kTextCannotDelete = 6;    // 25806 "Impossible de supprimer ^1 !"
constexpr int16_t kTextColumnsNotEven = 16; // 25816
constexpr int16_t kTextNoColumns = 17;      // 25817
constexpr int16_t kTextImportPrompt = 5;    // 26805 "Fichier de ^1 à importer :"
constexpr int16_t kTextDeleteQuestion = 15; // 26815
constexpr int16_t kTextExportPrompt = 16;   // 26816 "Fichier d'exportation ?"
constexpr int16_t kSelectionExportTextList = 284;
constexpr int16_t kTextSelectionExportTitle = 1; // 28401
// The order here is the index shared by mStates and the buttons created in Run: kAddId is 0,
// kSortId is 7. mStates has eight places, so another id needs a larger array.
constexpr int32_t kButtonIds[] = {
    CPResourceSetPane::kAddId,    CPResourceSetPane::kModifyId, CPResourceSetPane::kDuplicateId,
    CPResourceSetPane::kDeleteId, CPResourceSetPane::kImportId, CPResourceSetPane::kExportId,
    CPResourceSetPane::kPrintId,  CPResourceSetPane::kSortId,
};
constexpr int16_t kPrintFont = 1;
constexpr int16_t kPrintSize = 9;

// Gives -1 for ids that have no state, such as the list or the line. Code that indexes mStates
// directly must pass one of the listed ids.
int StateIndex(int32_t relativeId)
{
    for (int index = 0; index < int(std::size(kButtonIds)); ++index)
        if (kButtonIds[index] == relativeId)
            return index;
    return -1;
}

// The selected rows from `first` on, in order.
std::vector<int16_t> SelectedRows(const CPResourceSetPaneList& list, int16_t first)
{
    std::vector<int16_t> rows;
    int16_t row = first;
    // When `first` is not selected itself, the call moves `row` on to the next selected one; if
    // there is none, the result is empty.
    if (!list.IsRowSelected(row) && !list.GetNextSelectedRow(row))
        return rows;
    do
        rows.push_back(row);
    while (list.GetNextSelectedRow(row));
    return rows;
}

} // namespace

// The items of one run of the pane.
struct CPResourceSetPane::RunItems {
    std::unique_ptr<CPResourceSetPaneList> list;
    std::unique_ptr<CPDialogLineItem> line;
    std::vector<std::unique_ptr<CPDialogButton>> buttons;
};

CPResourceSetPane::CPResourceSetPane(CPPrefsDialog* dialog, const CPDataStructure* description,
                                     const Str255& name, int32_t reference, const Str255& title,
                                     CPResourceSet* set)
    : CPPrefsPane(dialog, name, kPaneId, reference, title), mSet(set), mDescription(description)
{
}

CPResourceSetPane::CPResourceSetPane(CPPrefsDialog* dialog, const CPDataStructure* description,
                                     int16_t nameList, int16_t nameIndex, int32_t reference,
                                     int16_t titleList, int16_t titleIndex, CPResourceSet* set)
    : CPPrefsPane(dialog, nameList, nameIndex, kPaneId, reference, titleList, titleIndex), mSet(set),
      mDescription(description)
{
}

CPResourceSetPane::~CPResourceSetPane() = default;

bool CPResourceSetPane::GetButtonState(int32_t relativeId) const
{
    // The index test makes an id without a state read as disabled rather than reach outside the
    // array.
    const int index = StateIndex(relativeId);
    return index >= 0 && mStates[index];
}

bool CPResourceSetPane::HasFields() const
{
    // Import and export both depend on this: a null description, or one without fields, leaves no
    // columns to match.
    return mDescription && mDescription->GetFieldCount() > 0;
}

int32_t CPResourceSetPane::Run(int16_t idBase, const void* request)
{
    CPDialog* dialog = GetDialog();
    RunItems items;
    items.list = std::make_unique<CPResourceSetPaneList>(dialog, this, mSet, idBase + kListId, true);
    items.line = std::make_unique<CPDialogLineItem>(dialog, idBase + kLineId, true);
    for (int32_t id : kButtonIds)
        items.buttons.push_back(std::make_unique<CPDialogButton>(dialog, idBase + id));
    // These point into this call's frame, so they are valid only while Run is active.
    mItems = &items;
    mList = items.list.get();
    mIdBase = idBase;
    // Declared after `items` and therefore destroyed before it: both pointers are null by the time
    // the controls go, also when an exception leaves Run.
    struct Detach {
        CPResourceSetPane* pane;
        ~Detach()
        {
            pane->mItems = nullptr;
            pane->mList = nullptr;
        }
    } detach{this};

    // Carried out before the first wait, with the list already in place because a modify request
    // selects its row there. If it fails, the pane still opens normally.
    if (request)
        ReportedAction([&] { CarryOut(*static_cast<const CPPrefsPaneRequest*>(request)); });

    for (;;) {
        int16_t first = 0;
        const bool selection = mList->GetFirstSelectedRow(first);
        // The search moves the row it is given, so it works on a copy and `first` stays intact.
        // With rows 2 and 5 selected, first is 2, next is 5 and several is true.
        int16_t next = first;
        const bool several = selection && mList->GetNextSelectedRow(next);
        // Recomputed on each turn, as the last action or a click in the list may have changed what
        // is selected or allowed.
        UpdateButtonStates(mList, selection, first, several);
        ApplyButtonStates();

        const int32_t hit = dialog->WaitItemHit();
        // This id belongs to the dialog and not to the pane's block, so it is compared before
        // idBase is subtracted.
        if (hit == CPPrefsDialog::kDefaultsId) {
            ReportedAction([this] { RestoreDefaults(); });
            mList->Invalidate();
            continue;
        }
        // With idBase 100, a hit on control 103 becomes 3, kModifyId.
        const int32_t relative = hit - idBase;
        if (relative != kLineId && StateIndex(relative) >= 0) {
            ReportedAction([&] { HandleButton(relative, mList, selection, first, several); });
            // A record made or changed in its own dialog: the focus comes back to the list that
            // shows it, so the next Return answers the window's OK, not the button again.
            if ((relative == kAddId || relative == kModifyId || relative == kDuplicateId ||
                 relative == kImportId) &&
                dialog->GetWindow())
                dialog->GetWindow()->SetFocusControl(mList->GetControlId());
            continue;
        }
        // A hit that is neither a button nor an exit, such as one in the list, goes round again
        // and refreshes the buttons.
        if (dialog->IsExitHit(hit))
            return hit;
    }
}

void CPResourceSetPane::ApplyButtonStates()
{
    // The print button stays disabled even if an override of UpdateButtonStates sets its state to
    // true.
    for (size_t index = 0; index < mItems->buttons.size(); ++index)
        mItems->buttons[index]->SetEnabled(kButtonIds[index] != kPrintId && mStates[index]);
}

void CPResourceSetPane::CarryOut(const CPPrefsPaneRequest& request)
{
    if (request.kind == CPPrefsPaneRequest::kAddRecord) {
        AddEditedRecord(request.name, request.data);
        return;
    }
    // A request of another kind, or for a record that is not in the set, is ignored and the pane
    // simply opens.
    if (request.kind != CPPrefsPaneRequest::kModifyRecord || !mSet->Exists(request.recordId))
        return;
    // The flat position counts from 1 and rows from 0: position 4 is row 3.
    mList->SelectOnlyRow(int16_t(mSet->FlatPositionOf(request.recordId, true) - 1));
    // The row is read back from the list, so no edit opens if the selection did not take effect.
    int16_t row = 0;
    if (mList->GetFirstSelectedRow(row))
        ModifyRow(row);
}

void CPResourceSetPane::UpdateButtonStates(CPResourceSetPaneList* list, bool selection, int16_t firstRow,
                                           bool several)
{
    bool subRecord = false;
    // Called for its subRecord answer alone; the id is not needed. Only the first selected row is
    // examined here, so the actions on several rows test each row again.
    if (selection)
        list->RecordIdOfRow(firstRow, subRecord);
    const bool canAdd = mSet->CanCreateRecords();
    mStates[StateIndex(kAddId)] = canAdd;
    // Sub-set records may be modified, since ModifyRow redirects to their own set, but
    // duplicating, deleting and exporting are refused for them.
    mStates[StateIndex(kModifyId)] = selection && !several && mSet->CanModifyRecords();
    mStates[StateIndex(kDuplicateId)] = selection && !subRecord && !several && canAdd;
    mStates[StateIndex(kDeleteId)] = selection && !subRecord && mSet->CanRemoveRecords();
    // Either right is enough, as an import may add records or change existing ones.
    mStates[StateIndex(kImportId)] = HasFields() && (canAdd || mSet->CanModifyRecords());
    mStates[StateIndex(kExportId)] = HasFields() && selection && !subRecord;
    mStates[StateIndex(kPrintId)] = false;
    mStates[StateIndex(kSortId)] = mSet->CanSort();
}

// The selection arguments are those the button states were computed from. Row actions are skipped
// without a selection, because firstRow then names no selected row.
bool CPResourceSetPane::HandleButton(int32_t relativeId, CPResourceSetPaneList* list, bool selection,
                                     int16_t firstRow, bool)
{
    switch (relativeId) {
    case kAddId:
        AddNewRecord();
        break;
    case kModifyId:
        if (selection)
            ModifyRow(firstRow);
        break;
    case kDuplicateId:
        if (selection)
            DuplicateRow(firstRow);
        break;
    case kDeleteId:
        if (selection)
            DeleteSelectedRows(list, firstRow);
        break;
    case kImportId:
        ImportTextFile();
        break;
    case kExportId:
        if (selection)
            ExportTextFile(list, firstRow);
        break;
    case kPrintId:
        if (selection)
            SetPrintSelection(list, firstRow);
        break;
    case kSortId:
        SortRecords();
        break;
    default:
        break;
    }
    return false;
}

void CPResourceSetPane::DeleteSelectedRows(CPResourceSetPaneList* list, int16_t firstRow)
{
    // The question is asked once for the whole selection, before the list enters its update state,
    // so that a refusal has nothing to undo.
    if (!AskConfirmById(kRecordQuestionTextList, kTextDeleteQuestion))
        return;
    list->BeginUpdate();
    // A failure ends the loop and is shown; the rows removed so far stay removed.
    ReportedAction([&] {
        int16_t row = firstRow;
        for (;;) {
            // With rows 2 and 3 selected, deleting row 2 moves the other up to 2; stepping back to
            // 1 lets the search find it there. A row that was refused stays in place, so the
            // search goes on from it.
            if (DeleteRow(row))
                --row; // the rows below moved up
            if (!list->GetNextSelectedRow(row))
                break;
        }
    });
    list->Invalidate();
    // Stands outside the reported action, so BeginUpdate is matched even when a deletion fails.
    list->EndUpdate();
}

void CPResourceSetPane::OnListDoubleClick(CPResourceSetPaneList* list)
{
    int16_t first = 0;
    const bool selection = list->GetFirstSelectedRow(first);
    int16_t next = first;
    const bool several = selection && list->GetNextSelectedRow(next);
    // The selection may have changed since the states were computed for the last wait, so they are
    // refreshed before Modify is tested. Going through HandleButton keeps any override of it in
    // effect.
    UpdateButtonStates(list, selection, first, several);
    if (mStates[StateIndex(kModifyId)])
        ReportedAction([&] { HandleButton(kModifyId, list, selection, first, several); });
}

bool CPResourceSetPane::EditRecord(Str255& name, void* data, int32_t size)
{
    return mSet->EditRecord(name, data, size);
}

void CPResourceSetPane::AddNewRecord()
{
    Str255 name;
    mSet->GetUntitledName(name);
    int16_t id = 0;
    int16_t position = 0;
    mSet->CreateRecord(id, name, &position);
}

void CPResourceSetPane::AddEditedRecord(const Str255& name, const void* data)
{
    const int32_t size = mSet->GetFixedRecordSize();
    // Zero-filled, so an edit without supplied data starts from zeros. The max keeps a negative
    // size from turning into a huge unsigned one. When given, `data` must hold at least the set's
    // fixed record size.
    std::vector<uint8_t> block(size_t(std::max<int32_t>(size, 0)));
    if (data && !block.empty())
        std::memcpy(block.data(), data, block.size());
    // EditRecord changes the name and the block in place, so both are copies and the caller's
    // request is left untouched. A false result adds nothing.
    Str255 edited = name;
    if (!EditRecord(edited, block.data(), size))
        return;
    // Made unique after the edit, because the name typed there may already be in use.
    mSet->MakeUniqueName(edited);
    int16_t position = 0;
    mSet->AddRecord(mSet->NewUniqueId(), edited, block.data(), size, &position);
}

void CPResourceSetPane::ModifyRow(int16_t row)
{
    bool subRecord = false;
    const int16_t id = mSet->FlatIdAt(int16_t(row + 1), true, subRecord);
    CPResourceSet* target = mSet;
    if (subRecord) {
        // The id of a sub-set record has meaning only in the sub-set; looked up in mSet it could
        // be missing or belong to a different record. The name and the edit therefore both go to
        // the target.
        target = mSet->GetSubSet();
        if (!target || !target->Exists(id))
            return;
    }
    Str255 name;
    target->GetName(id, name);
    int16_t position = 0;
    target->ModifyRecord(id, name, &position);
}

void CPResourceSetPane::DuplicateRow(int16_t row)
{
    bool subRecord = false;
    const int16_t id = mSet->FlatIdAt(int16_t(row + 1), true, subRecord);
    // Repeats the test behind the button state, so a direct call with such a row does nothing
    // either.
    if (subRecord)
        return;
    Str255 name;
    mSet->GetName(id, name);
    int16_t newId = 0;
    int16_t position = 0;
    mSet->DuplicateRecord(id, name, true, newId, &position);
}

bool CPResourceSetPane::DeleteRow(int16_t row)
{
    bool subRecord = false;
    const int16_t id = mSet->FlatIdAt(int16_t(row + 1), true, subRecord);
    if (subRecord)
        return false;
    // This asks about the one record, whereas the button state asked about the set in general. A
    // refusal is shown and returned as false, not raised, so DeleteSelectedRows carries on with
    // the next row.
    if (mSet->CanRemoveRecord(id)) {
        mSet->RemoveRecord(id, int16_t(row + 1));
        return true;
    }
    Str255 name;
    mSet->GetName(id, name);
    Str255 message = Str255::FromStringTable(kRecordErrorTextList, kTextCannotDelete);
    ReplacePlaceholder(message.GetPtr(), 1, name.GetPtr());
    ShowAlert(message);
    return false;
}

void CPResourceSetPane::SortRecords()
{
    if (mSet->CanSort())
        mSet->Sort();
}

// Works in stages: the file is read into memory, its columns are checked, the user matches them to
// fields, and only then does the set change. Leaving at an earlier stage imports nothing.
void CPResourceSetPane::ImportTextFile()
{
    if (!HasFields())
        return;
    const int16_t fieldCount = mDescription->GetFieldCount();
    Str255 prompt = Str255::FromStringTable(kRecordQuestionTextList, kTextImportPrompt);
    Str255 kind;
    mSet->GetKindName(kind);
    ReplacePlaceholder(prompt.GetPtr(), 1, kind.GetPtr());
    CPFileSpec spec;
    if (!AskOpenFileSpec(prompt, nullptr, &kTextFileType, 1, spec))
        return;

    // The file's bytes are read as every imported text's: another alphabet or a zero byte
    // refuses it, naming its line.
    CPHandleStream memory(true, true);
    // ReportedAction has already shown the failure when it returns false. The file stream is local
    // to the action, so it is gone before the import dialog opens.
    if (!ReportedAction([&] {
            CPFileStream file(spec);
            file.Open(kPermissionRead);
            ReadForeignStream(file, memory);
        }))
        return;
    CPTabCrStream text(memory, false);
    if (memory.GetLength() == 0 || !text.GoToLine(1)) {
        ShowAlertById(kRecordErrorTextList, kTextNoColumns);
        return;
    }
    const int32_t lines = text.CountLines(false);
    // Counting the lines has used the stream, so it returns to the first line before the columns
    // are counted.
    text.GoToLine(1);
    bool end = false;
    // The first line sets the expected number of columns, and `end` reports whether it was also
    // the last. If it has 4 fields, a later line with 3 refuses the whole file.
    const int16_t columns = text.CountFields(false, end);
    // Every line counts, the last one too, however it ends.
    while (!end) {
        if (text.CountFields(false, end) != columns) {
            ShowAlertById(kRecordErrorTextList, kTextColumnsNotEven);
            return;
        }
    }

    CPImportDialog dialog;
    // Bound to the dialog, whose choices it supplies to ImportRecords after the run; the dialog
    // must therefore stay alive until then.
    CPImExDlgStructure structure(&dialog);
    dialog.ShowRecord(1, &text);
    dialog.SetFieldCount(fieldCount);
    // Each field is passed twice, a whole pass with true before the pass with false: for fields A
    // and B the order is A, B, A, B.
    for (bool fromHeader : {true, false}) {
        for (int16_t field = 1; field <= fieldCount; ++field) {
            Str255 name;
            mDescription->GetFieldName(field, name);
            dialog.AddField(name, fromHeader);
        }
    }
    dialog.EqualizeRows();
    // The dialog takes a 16-bit line count, so 40000 lines are announced as 32767. ImportRecords
    // still receives the whole stream.
    if (!dialog.RunWithStream(int16_t(std::min<int32_t>(lines, INT16_MAX)), &text))
        return;
    mSet->ImportRecords(text, *mDescription, structure, true, true);
}

void CPResourceSetPane::ExportTextFile(CPResourceSetPaneList* list, int16_t firstRow)
{
    if (!HasFields())
        return;
    CPExportDialog dialog(Str255::FromStringTable(kSelectionExportTextList, kTextSelectionExportTitle));
    const int16_t fieldCount = mDescription->GetFieldCount();
    for (int16_t field = 1; field <= fieldCount; ++field) {
        Str255 name;
        mDescription->GetFieldName(field, name);
        dialog.GetExportedList()->AddTextRow(name);
    }
    // Cancelling here or in the file question below returns before any text is produced or a file
    // touched.
    if (!dialog.Run())
        return;
    Str255 kind;
    mSet->GetKindName(kind);
    CPFileSpec spec;
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kRecordQuestionTextList, kTextExportPrompt), kind, nullptr,
                         kTextFileType, spec, exists))
        return;

    CPArray_T<int16_t> ids;
    for (int16_t row : SelectedRows(*list, firstRow)) {
        bool subRecord = false;
        const int16_t id = mSet->FlatIdAt(int16_t(row + 1), true, subRecord);
        // The button state vouches for the first row only; sub-set records further down the
        // selection are left out here.
        if (!subRecord && mSet->Exists(id))
            ids.AppendItem(id);
    }
    // The whole text is written first; the file is then replaced in one step, so a failure keeps
    // the old file.
    CPHandleStream bytes(true, true);
    CPTabCrStream text(bytes, true);
    CPImExDlgStructure structure(&dialog);
    mSet->ExportRecords(text, ids, *mDescription, structure);
    // The view below points straight into the handle's memory, so the lock must last until the
    // file has been replaced.
    const HandleLock lock(bytes.GetHandle());
    const std::string_view data(reinterpret_cast<const char*>(lock.GetData()), size_t(bytes.GetLength()));
    // Zero means success. Other codes are raised, and reach the user through the ReportedAction
    // around the button.
    if (const uint32_t error = port::ReplaceFileContents(PathOf(spec), data))
        RaiseFileNotWritten(spec, int32_t(error));
}

void CPResourceSetPane::SetPrintSelection(CPResourceSetPaneList* list, int16_t firstRow)
{
    mPrintNames.clear();
    Str255 name;
    // The same buffer serves each row; the vector stores copies, so the kept names no longer
    // depend on the list or the set.
    for (int16_t row : SelectedRows(*list, firstRow))
        mPrintNames.push_back(list->GetRowText(row, name));
}

int16_t CPResourceSetPane::LinesPerPage(const Rect& pageRect) const
{
    // A page 700 high holds 700 / 14 = 50 lines. The minimum of 1 covers rectangles lower than one
    // line and keeps CountPages from dividing by zero.
    return int16_t(std::max(1, (pageRect.bottom - pageRect.top) / kPrintLineHeight));
}

void CPResourceSetPane::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    const int16_t perPage = LinesPerPage(pageRect);
    across = 1;
    // Rounded up: 101 names at 50 per page give (101 + 49) / 50 = 3 pages. Without names there is
    // still one page, which stays blank.
    down = int16_t(std::max<size_t>(1, (mPrintNames.size() + perPage - 1) / perPage));
    acrossFirst = false;
}

void CPResourceSetPane::DrawPrintPage(CPPrintDoc*, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    const int16_t perPage = LinesPerPage(pageRect);
    SetTextStyle(env, kPrintFont, kPrintSize, 0, 0);
    // Page numbers count from 1, so with 50 lines per page the second page starts at index 50.
    // LinesPerPage must see the same rectangle height as in CountPages, or names would be repeated
    // or left out.
    const size_t first = size_t(page->GetNumber() - 1) * size_t(perPage);
    for (size_t index = first; index < mPrintNames.size() && index < first + size_t(perPage); ++index) {
        // The first name is drawn at top + 14 and the second at top + 28, which leaves room for
        // the text above its drawing position.
        const auto v = int16_t(pageRect.top + kPrintLineHeight * int16_t(index - first + 1));
        DrawString(env, pageRect.left, v, mPrintNames[index].GetPtr());
    }
}
