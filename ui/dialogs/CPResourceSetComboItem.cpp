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
    const int16_t count = mSet->Count();
    ReloadMenuList();
    mCommands.InsertCommands(*mSet, [this](const Str255& text) { InsertItem(1, &text); });
    mCommands.recordsBefore = CountItems();
    mCommands.firstRecordPosition = int16_t(mCommands.recordsBefore + 1);
    Str255 name;
    for (int16_t position = 1; position <= count; ++position)
        AppendItem(&mSet->GetName(mSet->IdAt(position, true), name));
}

void CPResourceSetComboItem::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                             void*)
{
    if (ResourceSetMessageRebuilds(messageClass, message))
        Rebuild();
}

bool CPResourceSetComboItem::EndsDialog()
{
    const int16_t previousRecord = GetSelectedRecord();
    const int16_t previousPosition = GetRememberedSelection();
    if (mCommands.openEntry.present) {
        const Str255 text = CPResourceSetCommands::OpenText(*mSet, previousRecord);
        SetItemText(mCommands.openEntry.position, &text);
        SetItemEnabled(mCommands.openEntry.position, previousRecord != 0);
    }
    CPDialogComboItem::EndsDialog();
    const int16_t newPosition = GetRememberedSelection();
    const CPResourceSetCommands::Kind kind = mCommands.At(newPosition);
    if (kind != CPResourceSetCommands::Kind::kNone) {
        mCommands.Run(
            *mSet, kind, previousRecord, previousPosition,
            Str255::FromStringTable(kCommandTextList, kTextComboSortQuestion),
            [this](int16_t position) { SelectPosition(position); }, [this](int16_t id) { SelectRecord(id); });
    } else if (newPosition != previousPosition) {
        SelectPosition(newPosition);
        SelectionChanged();
    }
    return false;
}

bool CPResourceSetComboItem::ChooseInDialog(int16_t& position, int16_t& modifiers, uint8_t& key)
{
    int16_t record = mCommands.RecordAtPosition(*mSet, position);
    Str255 title;
    mSet->GetKindName(title);
    CPChooseResourceSetDialog dialog(&title, nullptr, *mSet, true, nullptr, false);
    WindowPosition centred{-1, -1};
    WindowPosition& where = GetContext() ? *GetContext() : centred;
    if (!dialog.ChooseOne(record, key, modifiers, where))
        return false;
    if (record != 0 && mSet->Exists(record))
        position = int16_t(mCommands.firstRecordPosition + mSet->PositionOf(record) - 1);
    else if (mCommands.recordsBefore > 0)
        position = mCommands.recordsBefore;
    else
        position = mCommands.firstRecordPosition;
    return true;
}
