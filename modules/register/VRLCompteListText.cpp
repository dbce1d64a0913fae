// The register as text: the export of the listed operations to a ".TXT" file, the copy of the
// selected ones to the clipboard, the paste and drop of text, and the commands of notes,
// attachments and original amounts.

#include "foundation/CPClipboard.h"
#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/VRLColumnList.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListNoteActions.h"
#include "modules/register/VRLListPasteAction.h"
#include "modules/register/VRLListView.h"
#include "port/sys/Files.h"
#include "ui/dialogs/CPExportDialog.h"
#include "ui/dialogs/CPImExDlgStructure.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The number in each comment below is the list's number times 100 plus the index: list 353 with
// index 26 is text 35326.
constexpr FourCharCode kTextFileType = FourCharLo(".TXT");
constexpr int16_t kExportTextList = 353;
constexpr int16_t kExportPrompt = 26; // 35326 "Exporter les opérations dans :"
constexpr int16_t kExportTitle = 27;  // 35327 "Exportation d'opérations..."
constexpr int16_t kCopyTextList = 374;
constexpr int16_t kCopyFormatTitle = 44; // 37444 "Format de copie"
constexpr int16_t kCopyButton = 45;      // 37445 "Copier"
constexpr int16_t kErrorList = 258;
constexpr int16_t kErrorGeneric = 1;  // 25801 "Une erreur est intervenue !"
constexpr int16_t kProgressDelay = 1; // seconds before a long export shows its progress

// An operation's line, then, when "Nbr de sous-opérations" is a column, one line per split line
// in the account's order, expanded in the grid or not. `entries`, when given, takes each record
// written with the amount it was entered in.
void WriteOperationWithLines(VRLCompte& compte, const OperationRecord& operation,
                             const VRLColumnList& columns, CPFormattedStream& stream, CPDialDialog* progress,
                             int32_t& step, int32_t total, std::vector<CopiedEntry>* entries = nullptr)
{
    // Entries are noted in the order the records are written, the operation and then its split
    // lines, so the n-th entry belongs to the n-th record of the text. An export passes no vector
    // and nothing is noted.
    const auto note = [entries](bool splitLine, const auto& record) {
        if (entries != nullptr)
            entries->push_back({splitLine, record.amount, record.entryCurrency, record.entryAmount});
    };
    auto advance = [&] {
        // A total of zero, as the copy passes, must not reach the division. The product is made in
        // 64 bits because a 32-bit one would overflow once the step passed 21,474,836. Step 50 of
        // 200 shows 25.
        if (progress != nullptr && total > 0)
            progress->SetProgress(int16_t(int64_t(step) * 100 / total));
        ++step;
    };
    // Writing the operation's own line also answers whether the layout asks for split lines, so
    // the columns are not searched a second time here.
    const bool withLines = compte.WriteOperationColumns(operation, columns, stream);
    note(false, operation);
    if (withLines) {
        SousOperationRecord line;
        int32_t position = 0;
        // The lines are read from the account and not from the grid's rows, which hold them only
        // for expanded operations.
        for (bool more = compte.GetFirstSousOperation(operation.header.number, line, position); more;
             more = compte.GetNextSousOperation(operation.header.number, line, position)) {
            compte.WriteSousOperationColumns(line, columns, stream);
            note(true, line);
            advance();
        }
    }
    advance();
}

// The view owns nothing: it points into the stream's handle. The lock must outlive it, and nothing
// may be written to the stream while it is in use.
std::string_view BytesOf(CPHandleStream& bytes, const HandleLock& lock)
{
    return {reinterpret_cast<const char*>(lock.GetData()), size_t(bytes.GetLength())};
}

} // namespace

// With Shift held the account writes its transfer file instead, and no column is asked for.
// Otherwise the person chooses the columns and then the file; giving up at either dialog leaves
// everything as it was.
void VRLCompteList::ExportOperations()
{
    if ((GetModifierKeys() & kModifierShift) != 0) {
        GetCompte()->ExportTransferFile();
        return;
    }
    CPExportDialog dialog(Str255::FromStringTable(kExportTextList, kExportTitle));
    const VRLOpDataStructure description(*GetCompte());
    // Fields are numbered from 1 and added in the order of the account's description, so a row of
    // the dialog's list stands for the field of the same rank.
    for (int16_t field = 1; field <= description.GetFieldCount(); ++field) {
        Str255 name;
        dialog.GetExportedList()->AddTextRow(description.GetFieldName(field, name));
    }
    if (!dialog.Run())
        return;
    // Built only after the dialog has been accepted, as it takes the layout from the dialog's
    // choices.
    const CPImExDlgStructure columns(&dialog);
    CPFileSpec file;
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kExportTextList, kExportPrompt), Str255(), nullptr,
                         kTextFileType, file, exists))
        return;
    ExportToFile(columns, file);
}

void VRLCompteList::ExportToFile(const CPImExStructure& columns, const CPFileSpec& file)
{
    // The text is made whole first and then takes the old file's place in one step: a failure
    // leaves the old file as it was.
    CPHandleStream bytes(true, true);
    CPTabCrStream text(bytes, true);
    WriteListedOperations(columns, text);
    // Taken once the whole text is written, and held to the end of the method so that the bytes
    // stay in place while the file is replaced.
    const HandleLock lock(bytes.GetHandle());
    // Zero means the file was written; any other value is raised as an error that names the file.
    if (const uint32_t error = port::ReplaceFileContents(PathOf(file), BytesOf(bytes, lock)))
        RaiseFileNotWritten(file, int32_t(error));
}

void VRLCompteList::WriteListedOperations(const CPImExStructure& columns, CPFormattedStream& stream)
{
    // The layout is turned into a column list once, and the heading line and the records all go
    // through that list, which keeps them in the same column order.
    const VRLColumnList list = ColumnsOfLayout(columns);
    if (columns.HasColumnNames()) {
        // The second argument is true for the last column only. With three columns the calls pass
        // false, false, true, which ends the heading line after the third name.
        for (int16_t column = 1; column <= list.GetCount(); ++column)
            stream.WriteField(list.GetFieldName(column).GetPtr(), column == list.GetCount());
    }
    CPDialDialog progress(kExportTextList, kExportTitle, 0, kProgressDelay);
    const int32_t total = CountRows();
    int32_t step = 0;
    // One record buffer serves the whole walk. The number and the row carry the place reached from
    // one call to the next, so the loop's body must leave them alone.
    OperationRecord operation;
    int32_t number = 0;
    int32_t row = 0;
    for (bool more = GetFirstListedOperation(operation, number, row); more;
         more = GetNextListedOperation(operation, number, row))
        WriteOperationWithLines(*GetCompte(), operation, list, stream, &progress, step, total);
    progress.SetProgress(100);
}

// A plain copy takes its layout straight from the account's field description, with no question.
// With Shift held the person picks the columns first, in the export dialog under another title and
// button.
void VRLCompteList::CopySelection()
{
    const VRLOpDataStructure description(*GetCompte());
    if ((GetModifierKeys() & kModifierShift) == 0) {
        CopySelectedOperationsAsText(CPImExStructure(&description));
        return;
    }
    CPExportDialog dialog(Str255::FromStringTable(kCopyTextList, kCopyFormatTitle));
    for (int16_t field = 1; field <= description.GetFieldCount(); ++field) {
        Str255 name;
        dialog.GetExportedList()->AddTextRow(description.GetFieldName(field, name));
    }
    // A copy writes no heading line: WriteSelectedOperations does not look at this flag, and the
    // entries noted beside the text count records only.
    dialog.SetColumnNamesFlag(false);
    dialog.SetOKTitle(Str255::FromStringTable(kCopyTextList, kCopyButton));
    if (!dialog.Run())
        return;
    CopySelectedOperationsAsText(CPImExDlgStructure(&dialog));
}

// The text is built in memory, put on the clipboard, and then described by a note of its currency
// and entered amounts. With no operation selected the text is empty and goes to the clipboard all
// the same.
void VRLCompteList::CopySelectedOperationsAsText(const CPImExStructure& columns)
{
    CPHandleStream bytes(true, true);
    CPTabCrStream text(bytes, true);
    std::vector<CopiedEntry> entries;
    WriteSelectedOperations(columns, text, &entries);
    const HandleLock lock(bytes.GetHandle());
    // When the clipboard refuses the text, the note must not be made either: it would describe a
    // text that is not there.
    if (!GetClipboard().PutText(BytesOf(bytes, lock))) {
        Beep();
        return;
    }
    // The amounts are the account's own: a paste into an account of another currency converts
    // them, or takes back the amount a record was entered in where it is that account's currency.
    NoteCopiedTextCurrency(BytesOf(bytes, lock), GetCompte()->GetDeviseCode(), std::move(entries));
}

void VRLCompteList::WriteSelectedOperations(const CPImExStructure& columns, CPFormattedStream& stream,
                                            std::vector<CopiedEntry>* entries)
{
    if (listView == nullptr)
        return;
    const VRLColumnList list = ColumnsOfLayout(columns);
    std::vector<int32_t> positions;
    // Collected positions count from 0 while the register's rows count from 1, so position 4 is
    // row 5. The loop ends at the first position past the last row.
    listView->CollectSelection(positions);
    int32_t step = 0;
    for (const int32_t position : positions) {
        if (position + 1 > CountRows())
            break;
        ListDataItem row;
        GetRow(position + 1, row);
        // A selected split-line row is passed over. Split lines are written under their operation
        // when the layout has them, so one selected without its operation is not copied.
        if (row.kind != kRowOperation)
            continue;
        OperationRecord operation;
        GetCompte()->GetOperationAt(row.number, operation);
        // No progress is shown for a copy, hence the null dialog and the total of 0.
        WriteOperationWithLines(*GetCompte(), operation, list, stream, nullptr, step, 0, entries);
    }
}

void VRLCompteList::Paste()
{
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListPasteAction>(*this));
}

bool VRLCompteList::DropRows(CPStream& text)
{
    return PostImportAction(std::make_unique<VRLListDropAction>(*this, text));
}

// Posts an action that brings records in and reports its failures here, so that neither of these
// two kinds of exception reaches the caller. After a failure the result is whether the undo
// handler has something to undo.
bool VRLCompteList::PostImportAction(std::unique_ptr<VRLCompteAction> action)
{
    try {
        return PostCompteAction(GetUndoHandler(), std::move(action));
    } catch (const CPException& failure) {
        ReportException(failure);
    } catch (const CPErrorCode& failure) {
        // Code 0 carries no error to show, so it ends the action without a message.
        if (failure.code != 0)
            ShowErrorById(failure.code, kErrorList, kErrorGeneric);
    }
    return GetUndoHandler().CanUndo();
}

// Reads the item chosen in the pop-up and then puts the menu back to item 0. The order matters:
// after the reset the choice is gone, so a second call gives 0. Without a control the answer is
// also 0, which the command below treats as no choice.
int16_t VRLCompteList::TakeNoteMenuChoice()
{
    VRLListMenuControl* control = GetNoteMenuControl();
    if (control == nullptr)
        return 0;
    const int32_t item = control->GetSelectedItem();
    control->SelectItem(0);
    return int16_t(item);
}

// Same reading and reset as for the notes, on the attachments' own pop-up.
int16_t VRLCompteList::TakeEnclosureMenuChoice()
{
    VRLListMenuControl* control = GetEnclosureMenuControl();
    if (control == nullptr)
        return 0;
    const int32_t item = control->GetSelectedItem();
    control->SelectItem(0);
    return int16_t(item);
}

// The items are known by their rank in the pop-up, so a change of its order must be made here too.
// Ranks without a case do nothing.
void VRLCompteList::NoteMenuCommand()
{
    switch (TakeNoteMenuChoice()) {
    case 1:
        ShowNote();
        break;
    case 2:
        RemoveNote();
        break;
    default:
        break;
    }
}

// Here too the cases follow the order of the pop-up's items: 1 chooses the attachment, 4 removes
// it.
void VRLCompteList::EnclosureMenuCommand()
{
    switch (TakeEnclosureMenuChoice()) {
    case 1:
        SetEnclosure();
        break;
    case 2:
        ShowEnclosure();
        break;
    case 3:
        OpenEnclosure();
        break;
    case 4:
        RemoveEnclosure();
        break;
    default:
        break;
    }
}

void VRLCompteList::ShowNote()
{
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListShowNoteAction>(*this));
}

void VRLCompteList::RemoveNote()
{
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListRemoveNoteAction>(*this));
}

void VRLCompteList::SetEnclosure()
{
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListSetEnclosureAction>(*this));
}

void VRLCompteList::ShowEnclosure()
{
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListShowEnclosureAction>(*this));
}

void VRLCompteList::OpenEnclosure()
{
    if ((GetModifierKeys() & kModifierShift) != 0)
        ShowEnclosure();
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListOpenEnclosureAction>(*this));
}

void VRLCompteList::RemoveEnclosure()
{
    PostCompteAction(GetUndoHandler(), std::make_unique<VRLListRemoveEnclosureAction>(*this));
}

// The result tells whether the command is one of these, not whether it may be used; that goes to
// `enabled`, which may be null. For a command of another kind `enabled` is left untouched, so the
// caller can ask elsewhere.
bool VRLCompteList::FindTextCommandStatus(int32_t command, bool selected, bool* enabled)
{
    bool on = false;
    switch (command) {
    case kCmdImport:
    case kCmdExport:
        on = true;
        break;
    case kCmdPaste:
        // Pasting depends on the clipboard holding text, whatever is selected.
        on = IsClipboardTypeAvailable(kClipboardTypeText);
        break;
    case kCmdEnclosureMenu:
    case kCmdNoteMenu:
        // No menu or key carries them until their pop-up menus exist.
        on = false;
        break;
    case kCmdCopy:
    case kCmdFindOriginalMontant:
    case kCmdSetEnclosure:
    case kCmdShowEnclosure:
    case kCmdOpenEnclosure:
    case kCmdRemoveEnclosure:
    case kCmdShowNote:
    case kCmdRemoveNote:
        // These commands work on selected rows, so the caller's word on whether there is a
        // selection decides.
        on = selected;
        break;
    default:
        return false;
    }
    if (enabled != nullptr)
        *enabled = on;
    return true;
}

// Handles the same commands as FindTextCommandStatus; one added to either switch needs its case in
// the other. True means that the command was recognised, even when the person cancelled its dialog
// or nothing changed. The status is not checked again here.
bool VRLCompteList::ObeyTextCommand(int32_t command)
{
    switch (command) {
    case kCmdImport:
        ChooseImportFile();
        return true;
    case kCmdExport:
        ExportOperations();
        return true;
    case kCmdCopy:
        CopySelection();
        return true;
    case kCmdPaste:
        Paste();
        return true;
    case kCmdFindOriginalMontant:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLListFindOriginalMontantAction>(*this));
        return true;
    case kCmdEnclosureMenu:
        EnclosureMenuCommand();
        return true;
    case kCmdSetEnclosure:
        SetEnclosure();
        return true;
    case kCmdShowEnclosure:
        ShowEnclosure();
        return true;
    case kCmdOpenEnclosure:
        OpenEnclosure();
        return true;
    case kCmdRemoveEnclosure:
        RemoveEnclosure();
        return true;
    case kCmdNoteMenu:
        NoteMenuCommand();
        return true;
    case kCmdShowNote:
        ShowNote();
        return true;
    case kCmdRemoveNote:
        RemoveNote();
        return true;
    default:
        return false;
    }
}
