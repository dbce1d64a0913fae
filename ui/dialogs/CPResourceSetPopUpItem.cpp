/*
 * Keeps a choice item's entries in step with a record set: command entries first, then other fixed
 * entries, then the records in set order. CPResourceSetCommands does the position arithmetic and
 * is shared by the pop-up and the combo through templates. Rebuild clears and refills the entries
 * and records where the records begin, which the conversions between id and position rely on. A
 * user's hit goes from EndsDialog to Hit, which either runs a command and puts a record selection
 * back, or accepts the newly chosen entry.
 */
#include "ui/dialogs/CPResourceSetPopUpItem.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

namespace {

constexpr int16_t kCommandTextList = 271;
constexpr int16_t kTextNew = 1;               // 27101 "^1..."
constexpr int16_t kTextOpen = 2;              // 27102 "Ouvrir..."
constexpr int16_t kTextOpenName = 3;          // 27103 "Ouvrir ^1..."
constexpr int16_t kTextList = 4;              // 27104 "^1..."
constexpr int16_t kTextSort = 5;              // 27105 "Trier..."
constexpr int16_t kTextPopUpSortQuestion = 7; // 27107 "Attention, le tri précédent sera perdu, continuer ?"

// The name replaces ^1 in the text; texts without a placeholder are asked for with a null name.
Str255 CommandText(int16_t index, const Str255* name)
{
    Str255 text = Str255::FromStringTable(kCommandTextList, index);
    if (name)
        ReplacePlaceholder(text.GetPtr(), 1, name->GetPtr());
    return text;
}

} // namespace

bool ResourceSetMessageRebuilds(FourCharCode messageClass, int32_t message)
{
    if (messageClass != kMsgClassResourceSet)
        return false;
    switch (message) {
    case kMsgResourceEndUpdate:
    case kMsgResourceAdded:
    case kMsgResourceRenamed:
    case kMsgResourceRemoved:
    // CPResourceSetPaneList ends its row moves on this same message, so a series of moves brings
    // the entries up to date at its end.
    case kMsgResourceRequest9:
    case kMsgResourceSorted:
        return true;
    default:
        return false;
    }
}

CPResourceSetCommands::CPResourceSetCommands(bool withNew, bool withOpen, bool withList, bool withSort)
{
    newEntry.wanted = withNew;
    openEntry.wanted = withOpen;
    listEntry.wanted = withList;
    sortEntry.wanted = withSort;
}

void CPResourceSetCommands::DeleteCommands(const std::function<void(int16_t)>& deleteEntry)
{
    for (Entry* entry : {&newEntry, &openEntry, &listEntry, &sortEntry}) {
        if (!entry->present)
            continue;
        // Deleting entry 1 each time works because the present commands stand at the top in the
        // order of this loop: once one is gone, the next has moved up to 1. An entry inserted
        // above them would be deleted in their place.
        deleteEntry(1);
        entry->present = false;
        entry->position = 0;
    }
}

void CPResourceSetCommands::InsertCommands(CPResourceSet& set,
                                           const std::function<void(const Str255&)>& insertFirst)
{
    const auto place = [&insertFirst](Entry& entry, bool shown, const Str255& text) {
        if (!entry.wanted || !shown)
            return;
        // The insertion must come before the position is noted. In the pop-up it goes through
        // InsertItem and ShiftFrom, which push down the commands already placed; an entry noted
        // too early would be pushed to 2 as well.
        insertFirst(text);
        entry.present = true;
        entry.position = 1;
    };
    Str255 name;
    // Each entry goes in at the top, so the last one inserted ends first. With all four placed,
    // new stands at 1, open at 2, list at 3 and sort at 4.
    place(sortEntry, set.CanSort(), CommandText(kTextSort, nullptr));
    place(listEntry, true, CommandText(kTextList, &set.GetKindName(name)));
    place(openEntry, set.CanModifyRecords(), CommandText(kTextOpen, nullptr));
    place(newEntry, set.CanCreateRecords(), CommandText(kTextNew, &set.GetUntitledName(name)));
}

// A position of 0 means not placed and stays 0. An insertion at 1 turns recordsBefore 4 into 5 and
// firstRecordPosition 5 into 6.
void CPResourceSetCommands::ShiftFrom(int16_t position)
{
    for (int16_t* remembered : {&newEntry.position, &openEntry.position, &listEntry.position,
                                &sortEntry.position, &recordsBefore, &firstRecordPosition})
        if (*remembered > 0 && *remembered >= position)
            ++*remembered;
}

CPResourceSetCommands::Kind CPResourceSetCommands::At(int16_t position) const
{
    if (newEntry.present && position == newEntry.position)
        return Kind::kNew;
    if (openEntry.present && position == openEntry.position)
        return Kind::kOpen;
    if (listEntry.present && position == listEntry.position)
        return Kind::kList;
    if (sortEntry.present && position == sortEntry.position)
        return Kind::kSort;
    return Kind::kNone;
}

Str255 CPResourceSetCommands::OpenText(CPResourceSet& set, int16_t recordId)
{
    if (recordId == 0)
        return CommandText(kTextOpen, nullptr);
    Str255 name;
    return CommandText(kTextOpenName, &set.GetName(recordId, name));
}

// With the first record at entry 5, the third record of the set stands at 5 + 3 - 1 = 7. An id the
// set no longer holds is treated like 0.
int16_t CPResourceSetCommands::PositionOfRecord(CPResourceSet& set, int16_t recordId) const
{
    if (recordId != 0 && set.Exists(recordId))
        return int16_t(firstRecordPosition + set.PositionOf(recordId) - 1);
    return recordsBefore;
}

int16_t CPResourceSetCommands::RecordAtPosition(CPResourceSet& set, int16_t position) const
{
    if (position < firstRecordPosition)
        return 0;
    // The inverse of PositionOfRecord: entry 7 with the first record at 5 gives position 3 in the
    // set.
    return set.IdAt(int16_t(position - firstRecordPosition + 1), true);
}

template <typename Item>
void CPResourceSetCommands::Rebuild(Item& item, CPResourceSet& set, const std::function<void()>& clear)
{
    const int16_t count = set.Count();
    clear();
    InsertCommands(set, [&item](const Str255& text) { item.InsertItem(1, &text); });
    // Counted after the commands are in and before the records, so entries that survive the
    // clearing are included. Four commands and one fixed entry give 5, and the records start at 6.
    recordsBefore = item.CountItems();
    firstRecordPosition = int16_t(recordsBefore + 1);
    Str255 name;
    for (int16_t position = 1; position <= count; ++position)
        item.AppendItem(&set.GetName(set.IdAt(position, true), name));
}

template <typename Item>
void CPResourceSetCommands::Hit(Item& item, CPResourceSet& set, const Str255& sortQuestion,
                                const std::function<void()>& takeIn, const std::function<void()>& otherChosen)
{
    // Both values must be read before takeIn, which replaces the remembered selection with the
    // entry the user picked.
    const int16_t previousRecord = item.GetSelection();
    const int16_t previousPosition = item.GetRememberedSelection();
    if (openEntry.present) {
        const Str255 text = OpenText(set, previousRecord);
        item.SetItemText(openEntry.position, &text);
        // With no record selected there is nothing to open, so the entry is disabled.
        item.SetItemEnabled(openEntry.position, previousRecord != 0);
    }
    takeIn();
    const int16_t newPosition = item.GetRememberedSelection();
    const Kind kind = At(newPosition);
    // A command entry does not stay selected: Run selects a record or the former position again.
    // Choosing the same entry twice does nothing, and otherChosen is not called.
    if (kind != Kind::kNone) {
        Run(item, set, kind, previousRecord, previousPosition, sortQuestion);
    } else if (newPosition != previousPosition) {
        item.SelectPosition(newPosition);
        otherChosen();
    }
}

template <typename Item>
void CPResourceSetCommands::Run(Item& item, CPResourceSet& set, Kind kind, int16_t previousRecord,
                                int16_t previousPosition, const Str255& sortQuestion) const
{
    Str255 name;
    switch (kind) {
    case Kind::kNew:
        // A failed creation leaves the choice as it was.
        try {
            set.GetUntitledName(name);
            int16_t id = 0;
            // A refusal returns false and restores the former position silently, while the two
            // exception types caught below also beep. Other exceptions pass through.
            int16_t setPosition = 0;
            // The new record is selected by its id: a set without ordering gives no position.
            if (set.CreateRecord(id, name, &setPosition))
                item.SetSelection(id);
            else
                item.SelectPosition(previousPosition);
        } catch (const CPException&) {
            item.SelectPosition(previousPosition);
            Beep();
        } catch (const CPErrorCode&) {
            item.SelectPosition(previousPosition);
            Beep();
        }
        return;
    case Kind::kOpen:
        if (previousRecord == 0) {
            Beep();
        } else {
            int16_t setPosition = 0;
            set.ModifyRecord(previousRecord, set.GetName(previousRecord, name), &setPosition);
        }
        // The selection is restored by id, since a change to the record can rebuild the entries
        // and move it to another position.
        item.SetSelection(previousRecord);
        return;
    case Kind::kList: {
        int16_t record = previousRecord;
        const bool chosen = set.ChooseOrEditRecord(set.GetKindName(name), record, recordsBefore > 0);
        // When nothing was chosen the former record is selected again; if it was deleted
        // meanwhile, PositionOfRecord falls back to the entry before the records.
        item.SetSelection(chosen ? record : previousRecord);
        return;
    }
    case Kind::kSort:
        if (AskConfirm(sortQuestion))
            set.Sort();
        // Done whether or not the user agreed. After a sort the same record is found at its new
        // position.
        item.SetSelection(previousRecord);
        return;
    case Kind::kNone:
        return;
    }
}

// The template bodies are in this source file, so each item type that uses them needs its
// instantiations here, or its own source will not link.
template void CPResourceSetCommands::Rebuild(CPResourceSetPopUpItem&, CPResourceSet&,
                                             const std::function<void()>&);
template void CPResourceSetCommands::Rebuild(CPResourceSetComboItem&, CPResourceSet&,
                                             const std::function<void()>&);
template void CPResourceSetCommands::Hit(CPResourceSetPopUpItem&, CPResourceSet&, const Str255&,
                                         const std::function<void()>&, const std::function<void()>&);
template void CPResourceSetCommands::Hit(CPResourceSetComboItem&, CPResourceSet&, const Str255&,
                                         const std::function<void()>&, const std::function<void()>&);

CPResourceSetPopUpItem::CPResourceSetPopUpItem(CPDialog* dialog, int32_t controlId, CPResourceSet* set,
                                               int16_t listId, int16_t initialRecordId, bool withNew,
                                               bool withOpen, bool withList, bool withSort)
    : CPDialogPopUpItem(dialog, controlId, listId, 0), mSet(set),
      mCommands(withNew, withOpen, withList, withSort)
{
    // A virtual call in a constructor stays in this class, so an override of Rebuild in a derived
    // class does not run here.
    Rebuild();
    mSet->AddListener(this, false);
    SetSelection(0);
    SetChanged(false);
    if (initialRecordId != 0)
        SetSelection(initialRecordId);
}

CPResourceSetPopUpItem::~CPResourceSetPopUpItem()
{
    // Listening ends before the entries go, so that no broadcast rebuilds them during destruction.
    mSet->RemoveListener(this);
    RemoveAddedItems();
}

void CPResourceSetPopUpItem::RemoveAddedItems()
{
    // The commands go first, while they still stand at the top where DeleteCommands expects them.
    mCommands.DeleteCommands([this](int16_t position) { DeleteItem(position); });
    CPDialogPopUpItem::RemoveAddedItems();
}

const Str255* CPResourceSetPopUpItem::InsertItem(int16_t position, const Str255* text)
{
    // Any insertion, also one from outside Rebuild, shifts the remembered positions along with the
    // entries.
    mCommands.ShiftFrom(position);
    return CPDialogPopUpItem::InsertItem(position, text);
}

void CPResourceSetPopUpItem::SetSelection(int16_t recordId)
{
    SelectPosition(mCommands.PositionOfRecord(*mSet, recordId));
}

int16_t CPResourceSetPopUpItem::GetSelection() const
{
    return mCommands.RecordAtPosition(*mSet, GetRememberedSelection());
}

int16_t CPResourceSetPopUpItem::GetLastChoice() const
{
    // With 5 entries before 3 records, the records fill entries 6 to 8 and the last choice is 8.
    return int16_t(mCommands.recordsBefore + mSet->Count());
}

void CPResourceSetPopUpItem::Rebuild()
{
    mCommands.Rebuild(*this, *mSet, [this] { RemoveAddedItems(); });
}

void CPResourceSetPopUpItem::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                             void*)
{
    if (ResourceSetMessageRebuilds(messageClass, message))
        Rebuild();
}

bool CPResourceSetPopUpItem::EndsDialog()
{
    // The base call serves only to take in the user's selection: its result is dropped and false
    // is returned whichever entry was hit.
    mCommands.Hit(
        *this, *mSet, Str255::FromStringTable(kCommandTextList, kTextPopUpSortQuestion),
        [this] { CPDialogPopUpItem::EndsDialog(); }, [this] { SetChanged(true); });
    return false;
}
