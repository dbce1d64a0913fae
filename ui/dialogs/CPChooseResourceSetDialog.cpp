/*
 * Maps list rows to record ids and carries out the edit buttons on the set. Rows count from 0 and
 * set positions from 1, and a none row shifts them by one, so RowOfValue and ValueOfRow must stay
 * inverse for real records. ValueOfRow answers 0 when a row has no record, which the Can methods
 * and the edit actions use to refuse it.
 */
#include "ui/dialogs/CPChooseResourceSetDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPResourceSetListItem.h"

namespace {

constexpr int16_t kTextDeleteQuestion = 15; // 26815 "Souhaitez-vous effacer la ou les lignes sélectionnées ?"
constexpr int16_t kRecordErrorTextList = 258;
constexpr int16_t kTextCannotDelete = 6; // 25806 "Impossible de supprimer ^1 !"

} // namespace

CPChooseResourceSetDialog::CPChooseResourceSetDialog(const Str255* title, const Str255* cancelCaption,
                                                     CPResourceSet& set, bool withNone,
                                                     const Str255* noneText, bool editable)
    : CPChooseItemDialog(title, cancelCaption, editable), mSet(set), mWithNone(withNone),
      mSetList(std::make_unique<CPResourceSetListItem>(this, &set, withNone, noneText, kListId))
{
    SetList(mSetList.get());
}

CPChooseResourceSetDialog::~CPChooseResourceSetDialog()
{
    // Clears the base's plain pointer before the list it points to is deleted.
    SetList(nullptr);
    mSetList.reset();
}

int16_t CPChooseResourceSetDialog::RowOfValue(int32_t value) const
{
    const auto id = int16_t(value);
    // Id 0 or an id the set lacks falls back to row 0: the none row if there is one, otherwise the
    // first row.
    if (id == 0 || !mSet.Exists(id))
        return 0;
    // Position 3 is row 3 below a none row, and row 2 without one.
    return int16_t(mSet.PositionOf(id) - (mWithNone ? 0 : 1));
}

int16_t CPChooseResourceSetDialog::ValueOfRow(int16_t row) const
{
    if (mWithNone && row == 0)
        return 0;
    // Row 2 is position 2 with a none row, and position 3 without one.
    const auto position = int16_t(mWithNone ? row : row + 1);
    if (position < 1 || position > mSet.Count())
        return 0;
    return mSet.IdAt(position, true);
}

bool CPChooseResourceSetDialog::CanAddItem()
{
    return mSet.CanCreateRecords();
}

void CPChooseResourceSetDialog::AddItem()
{
    Str255 name;
    mSet.GetUntitledName(name);
    int16_t id = 0;
    int16_t position = 0;
    mSet.CreateRecord(id, name, &position);
}

bool CPChooseResourceSetDialog::CanModifyItem(int16_t row)
{
    // The none row cannot be modified; unlike the other buttons, this one asks the set for no
    // permission.
    return ValueOfRow(row) != 0;
}

void CPChooseResourceSetDialog::ModifyItem(int16_t row)
{
    const int16_t id = ValueOfRow(row);
    if (id == 0)
        return;
    Str255 name;
    mSet.GetName(id, name);
    int16_t position = 0;
    mSet.ModifyRecord(id, name, &position);
}

bool CPChooseResourceSetDialog::CanDuplicateItem(int16_t row)
{
    // A duplicate is a new record, so the set must allow creation too.
    return mSet.CanCreateRecords() && ValueOfRow(row) != 0;
}

void CPChooseResourceSetDialog::DuplicateItem(int16_t row)
{
    const int16_t id = ValueOfRow(row);
    if (id == 0)
        return;
    Str255 name;
    mSet.GetName(id, name);
    int16_t newId = 0;
    int16_t position = 0;
    mSet.DuplicateRecord(id, name, true, newId, &position);
}

bool CPChooseResourceSetDialog::CanDeleteItem(int16_t row)
{
    // This asks about the set as a whole; whether this one record may go is checked in DeleteItem,
    // which can then explain a refusal.
    return mSet.CanRemoveRecords() && ValueOfRow(row) != 0;
}

void CPChooseResourceSetDialog::DeleteItem(int16_t row)
{
    const int16_t id = ValueOfRow(row);
    if (id == 0)
        return;
    // A record still in use stays, and the user confirms every deletion.
    if (!mSet.CanRemoveRecord(id)) {
        Str255 name;
        mSet.GetName(id, name);
        // The refusal comes before the confirmation, so the user is not asked about a deletion
        // that cannot happen. The record's name replaces ^1 in the text.
        Str255 message = Str255::FromStringTable(kRecordErrorTextList, kTextCannotDelete);
        ReplacePlaceholder(message.GetPtr(), 1, name.GetPtr());
        ShowAlert(message);
        return;
    }
    if (!AskConfirmById(kRecordQuestionTextList, kTextDeleteQuestion))
        return;
    mSet.RemoveRecord(id, mSet.PositionOf(id));
}
