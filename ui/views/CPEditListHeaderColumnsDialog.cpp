/*
 * Lets the user save a list header's current columns under a name and manage the layouts already
 * saved. Row commands first turn the row into a record id through ExistingIdOfRow, and do nothing
 * when it gives 0. Adding, modifying and duplicating all end in StorePresentation, which writes
 * the header's live column array into the chosen record; only deletion bypasses it. The dialog
 * owns neither the columns nor the set.
 */
#include "ui/views/CPEditListHeaderColumnsDialog.h"

#include "foundation/CPArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"

namespace {

constexpr int16_t kTextConfirmDelete = 7; // 26807 "Etes-vous sûr de vouloir supprimer "^1" ?"
constexpr int16_t kTextConfirmModify = 8; // 26808 "Etes-vous sûr de vouloir modifier "^1" ?"

} // namespace

CPEditListHeaderColumnsDialog::CPEditListHeaderColumnsDialog(const Str255* title, CPArray& headerColumns,
                                                             CPResourceSet& presentations,
                                                             ConstPStr defaultName)
    : CPChooseResourceSetDialog(title, nullptr, presentations, false, nullptr, true),
      mHeaderColumns(&headerColumns), mPresentations(&presentations), mDefaultName(defaultName)
{
}

int16_t CPEditListHeaderColumnsDialog::ExistingIdOfRow(int16_t row) const
{
    const int16_t id = ValueOfRow(row);
    return id != 0 && mPresentations->Exists(id) ? id : 0;
}

bool CPEditListHeaderColumnsDialog::ConfirmAbout(int16_t textIndex, int16_t id)
{
    Str255 name;
    mPresentations->GetName(id, name);
    Str255 question = Str255::FromStringTable(kRecordQuestionTextList, textIndex);
    // The record's name takes the place of the "^1" mark in the question, so the user sees which
    // presentation is meant.
    ReplacePlaceholder(question.GetPtr(), 1, name.GetPtr());
    return AskConfirm(question);
}

void CPEditListHeaderColumnsDialog::StorePresentation(int16_t id, const Str255& name)
{
    StoreOutsideCommand(*mPresentations, OutsideStore::kChange, [&] { mPresentations->WriteArrayOrRaise(id, name, *mHeaderColumns); });
}

void CPEditListHeaderColumnsDialog::AddPresentation()
{
    // The text prompt starts from the caller's default name if there is one, otherwise from an
    // untitled name supplied by the set.
    Str255 name;
    if (mDefaultName)
        name = Str255::FromBytes(PStringView(mDefaultName));
    else
        mPresentations->GetUntitledName(name);
    if (!AskTextById(kRecordQuestionTextList, kTextAskName, name))
        return;
    // A name already given to a presentation saves over it rather than beside it.
    if (mPresentations->NameExists(name)) {
        const int16_t id = mPresentations->IdByName(name);
        Str255 stored;
        mPresentations->GetName(id, stored);
        // Writes back the record's own stored name, not the typed text, so only the columns are
        // replaced.
        StorePresentation(id, stored);
        return;
    }
    const int16_t id = mPresentations->NewUniqueId();
    // The record is created without data first, so that StorePresentation has an existing id to
    // write the columns into.
    mPresentations->AddRecord(id, name, nullptr, 0, nullptr);
    StorePresentation(id, name);
}

void CPEditListHeaderColumnsDialog::ModifyPresentation(int16_t row)
{
    const int16_t id = ExistingIdOfRow(row);
    // The id test comes first: no question is asked about a record that has gone.
    if (id == 0 || !ConfirmAbout(kTextConfirmModify, id))
        return;
    Str255 name;
    mPresentations->GetName(id, name);
    StorePresentation(id, name);
}

void CPEditListHeaderColumnsDialog::DuplicatePresentation(int16_t row)
{
    const int16_t id = ExistingIdOfRow(row);
    if (id == 0)
        return;
    Str255 name;
    mPresentations->GetName(id, name);
    int16_t copyId = 0;
    // The copy only provides a new record. Its content is then overwritten with the header's
    // current columns, not left as the source's layout.
    if (mPresentations->DuplicateRecord(id, name, false, copyId, nullptr))
        StorePresentation(copyId, name);
}

void CPEditListHeaderColumnsDialog::DeletePresentation(int16_t row)
{
    const int16_t id = ExistingIdOfRow(row);
    if (id == 0 || !ConfirmAbout(kTextConfirmDelete, id))
        return;
    mPresentations->RemoveRecord(id, mPresentations->PositionOf(id));
}

bool RunEditListHeaderColumnsDialog(const Str255& title, CPArray& headerColumns, CPResourceSet& presentations,
                                    ConstPStr defaultName, int16_t& id, WindowPosition& position)
{
    CPEditListHeaderColumnsDialog dialog(&title, headerColumns, presentations, defaultName);
    int16_t chosen = 0;
    // The caller's id is written only on success; a dialog that closes without a chosen record
    // counts as cancelled.
    if (!dialog.ChooseOne(chosen, position) || chosen == 0)
        return false;
    id = chosen;
    return true;
}
