/*
 * Keeps a combo list in step with one record set and translates between combo positions and record
 * ids. The shared state is mCommands, which knows how many entries precede the records and where
 * the first record stands. Broadcasts that call for it lead to Rebuild, which passes
 * ReloadMenuList to mCommands as a callback; later selections and lookups are read against the
 * layout this leaves.
 */
#include "ui/dialogs/CPResourceSetComboItem.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPChooseResourceSetDialog.h"
#include "ui/dialogs/CPDialogTextListItem.h"

namespace {

constexpr int16_t kCommandTextList = 271;
constexpr int16_t kTextComboSortQuestion = 6; // 27106

} // namespace

CPResourceSetComboItem::CPResourceSetComboItem(CPDialog* dialog, int32_t controlId, int32_t secondControlId,
                                               int16_t listId, CPResourceSet* set, int16_t initialRecordId,
                                               bool withNew, bool withOpen, bool withList, bool withSort,
                                               WindowPosition* context, int32_t lastValue)
    : CPDialogComboItem(dialog, controlId, secondControlId, listId, 1, context, lastValue), mSet(set),
      mCommands(withNew, withOpen, withList, withSort)
{
    mCommands.recordsBefore = 1;
    mCommands.firstRecordPosition = 1;
    Rebuild();
    // Registered once the list has been built, and undone in the destructor so that the set does
    // not broadcast to a destroyed item.
    mSet->AddListener(this, false);
    SelectRecord(initialRecordId);
}

CPResourceSetComboItem::~CPResourceSetComboItem()
{
    mSet->RemoveListener(this);
}

int16_t CPResourceSetComboItem::GetLastChoice() const
{
    return int16_t(mCommands.recordsBefore + mSet->Count());
}

void CPResourceSetComboItem::ReloadMenuList()
{
    // Commands are deleted by position, so this comes first, while mCommands still describes the
    // old list. Zeroing the fields earlier would lose that layout.
    mCommands.DeleteCommands([this](int16_t position) { DeleteItem(position); });
    CPDialogComboItem::ReloadMenuList();
    mCommands.recordsBefore = 0;
    mCommands.firstRecordPosition = 0;
}

const Str255* CPResourceSetComboItem::InsertItem(int16_t position, const Str255* text)
{
    mCommands.ShiftFrom(position);
    return CPDialogComboItem::InsertItem(position, text);
}

void CPResourceSetComboItem::SelectRecord(int16_t recordId)
{
    SelectPosition(mCommands.PositionOfRecord(*mSet, recordId));
}

int16_t CPResourceSetComboItem::GetSelectedRecord() const
{
    return mCommands.RecordAtPosition(*mSet, GetRememberedSelection());
}

void CPResourceSetComboItem::Rebuild()
{
    mCommands.Rebuild(*this, *mSet, [this] { ReloadMenuList(); });
}

void CPResourceSetComboItem::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                             void*)
{
    if (ResourceSetMessageRebuilds(messageClass, message))
        Rebuild();
}

bool CPResourceSetComboItem::EndsDialog()
{
    // The base's own answer is dropped inside the callback: whichever path Hit takes, the item
    // reports that the dialog goes on.
    mCommands.Hit(
        *this, *mSet, Str255::FromStringTable(kCommandTextList, kTextComboSortQuestion),
        [this] { CPDialogComboItem::EndsDialog(); }, [this] { SelectionChanged(); });
    return false;
}

bool CPResourceSetComboItem::ChooseInDialog(int16_t& position, int16_t& modifiers, uint8_t& key)
{
    int16_t record = mCommands.RecordAtPosition(*mSet, position);
    Str255 title;
    mSet->GetKindName(title);
    CPChooseResourceSetDialog dialog(&title, nullptr, *mSet, true, nullptr, false);
    // Without a context the dialog works on this local position, which is forgotten on return.
    WindowPosition centred{-1, -1};
    WindowPosition& where = GetContext() ? *GetContext() : centred;
    if (!dialog.ChooseOne(record, key, modifiers, where))
        return false;
    // Set positions count from 1: with firstRecordPosition 2, the third record gives 2 + 3 - 1 =
    // 4. Record 0, or one no longer in the set, falls back to an entry outside this calculation.
    if (record != 0 && mSet->Exists(record))
        position = int16_t(mCommands.firstRecordPosition + mSet->PositionOf(record) - 1);
    else if (mCommands.recordsBefore > 0)
        position = mCommands.recordsBefore;
    else
        position = mCommands.firstRecordPosition;
    return true;
}
