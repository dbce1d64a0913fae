/*
 * Walks the register's selected rows to open or delete their small notes, to set, show, open or
 * delete their file links, and to look up the original currency amount behind a row. The note and
 * link classes supply per-row hooks: VRLListRowsAction::DoCommand runs BeforeRows once, then hands
 * each row to OperationRow or SousOperationRow by its kind. The two classes that use a linked file
 * add a stage, resolving it before UseFile gets it. The amount search has its own loop, which
 * writes through ModifyOperation and ModifySousOperation and reports whether a row changed.
 */
#include "modules/register/VRLListNoteActions.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/FileFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLEnclosureFiles.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/register/ListDataItems.h"

namespace {

constexpr int16_t kUndoTextList = 408;
constexpr int16_t kUndoOriginal = 35; // 40835 "Annuler Rechercher les montants d'origine"
constexpr int16_t kRedoOriginal = 34; // 40834 "Refaire Rechercher les montants d'origine"
constexpr int16_t kQuestionList = 353;
constexpr int16_t kOriginalPrompt = 91; // 35391 "Devise d'origine ?"

} // namespace

bool VRLListRowsAction::DoCommand()
{
    if (!BeforeRows())
        return false;
    // A row of another kind is passed over. A split line is named by two numbers, its operation's
    // and its own.
    for (const ListDataItem& row : mRows) {
        if (row.kind == kRowOperation)
            OperationRow(row.number);
        else if (row.kind == kRowSousOperation)
            SousOperationRow(row.parentNumber, row.number);
    }
    return false;
}

void VRLListShowNoteAction::OperationRow(int32_t operation)
{
    GetCompte().OpenOperationSmallNote(operation);
}

void VRLListShowNoteAction::SousOperationRow(int32_t operation, int32_t line)
{
    GetCompte().OpenSousOperationSmallNote(operation, line);
}

void VRLListRemoveNoteAction::OperationRow(int32_t operation)
{
    if (GetCompte().TestOperationField(operation))
        GetCompte().DeleteSmallNote(kSmallNoteOwnerOperation, operation, 0);
}

void VRLListRemoveNoteAction::SousOperationRow(int32_t operation, int32_t line)
{
    if (GetCompte().TestSousOperationField(operation, line))
        GetCompte().DeleteSmallNote(kSmallNoteOwnerSousOperation, operation, line);
}

bool VRLListSetEnclosureAction::BeforeRows()
{
    // Asked once, ahead of the walk, so every row gets the same file from mFile. A cancel returns
    // false and no link is touched.
    return AskOpenFileSpec(Str255(), nullptr, nullptr, 0, mFile);
}

void VRLListSetEnclosureAction::OperationRow(int32_t operation)
{
    GetCompte().SetOperationFileLink(operation, mFile);
}

void VRLListSetEnclosureAction::SousOperationRow(int32_t operation, int32_t line)
{
    GetCompte().SetSousOperationFileLink(operation, line, mFile);
}

void VRLListFoundEnclosureAction::OperationRow(int32_t operation)
{
    // Declared afresh for each row, so a link that does not resolve cannot hand on the previous
    // row's file: the row is skipped and the walk goes on.
    CPFileSpec file;
    if (GetCompte().ResolveOperationFileLink(operation, file))
        UseFile(file);
}

void VRLListFoundEnclosureAction::SousOperationRow(int32_t operation, int32_t line)
{
    CPFileSpec file;
    if (GetCompte().ResolveSousOperationFileLink(operation, line, file))
        UseFile(file);
}

void VRLListShowEnclosureAction::UseFile(const CPFileSpec& file)
{
    ShowFolderInExplorer(file);
}

void VRLListOpenEnclosureAction::UseFile(const CPFileSpec& file)
{
    OpenEnclosureFile(file);
}

void VRLListRemoveEnclosureAction::OperationRow(int32_t operation)
{
    if (GetCompte().OperationHasFileLink(operation))
        GetCompte().DeleteOperationFileLink(operation);
}

void VRLListRemoveEnclosureAction::SousOperationRow(int32_t operation, int32_t line)
{
    if (GetCompte().SousOperationHasFileLink(operation, line))
        GetCompte().DeleteSousOperationFileLink(operation, line);
}

VRLListFindOriginalMontantAction::VRLListFindOriginalMontantAction(VRLCompteList& list)
    : VRLCompteListAction(list, kUndoTextList, kUndoOriginal, kUndoTextList, kRedoOriginal)
{
}

bool VRLListFindOriginalMontantAction::FindOriginal(double amount, uint32_t original, double& found)
{
    // The null test must stay first, as the group does the search. `found` is to be read only
    // after a true answer.
    return CurrentGroupe != nullptr &&
           CurrentGroupe->FindRoundDeviseAmount(amount, int32_t(original),
                                                int32_t(GetCompte().GetDeviseCode()), found);
}

bool VRLListFindOriginalMontantAction::DoCommand()
{
    if (CurrentGroupe == nullptr)
        return false;
    int16_t id = 0;
    // Id 0 counts as no choice, even when the dialog itself answers true.
    if (!ChooseResourceSetRecord(Str255::FromStringTable(kQuestionList, kOriginalPrompt),
                                 CurrentGroupe->GetDevisesSet(), id, false,
                                 *CurrentGroupe->GetWindowPosition1()) ||
        id == 0)
        return false;
    const uint32_t original = uint32_t(CurrentGroupe->GetDeviseCode(id));
    const int16_t decimals = GroupAmountDecimals();
    bool changed = false;
    for (const ListDataItem& row : mRows) {
        double found = 0.0;
        if (row.kind == kRowOperation) {
            OperationRecord operation;
            GetCompte().GetOperationAt(row.number, operation);
            // A row without a match is left before any write, so it does not count as changed.
            if (!FindOriginal(operation.amount, original, found))
                continue;
            operation.entryCurrency = original;
            // Only the entry currency and entry amount are replaced; the operation's own amount
            // goes back as it was read. With 2 decimals, a found 19.999 is stored as 20.00.
            operation.entryAmount = RoundDecimal(found, decimals);
            ModifyOperation(row.number, &operation);
            changed = true;
        } else if (row.kind == kRowSousOperation) {
            SousOperationRecord line;
            GetCompte().GetSousOperationAt(row.number, line);
            if (!FindOriginal(line.amount, original, found))
                continue;
            line.entryCurrency = original;
            line.entryAmount = RoundDecimal(found, decimals);
            // The line is read by its own number alone, but written back with its operation's
            // number as well.
            ModifySousOperation(row.parentNumber, &line, row.number, false);
            changed = true;
        }
    }
    // False when no selected row had a match, as then there is nothing to undo.
    return changed;
}
