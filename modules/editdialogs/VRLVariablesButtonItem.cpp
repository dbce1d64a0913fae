/*
 * Runs a chooser over the provider's variables, in which the dictionary's words can be edited, and
 * inserts the chosen entry into the target field. The chooser's edit methods act on the dictionary
 * alone; the list rows follow in ListenToMessage, from the messages the dictionary sends to its
 * listeners. Rows count from 0, while dictionary positions and provider descriptors count from 1,
 * hence the many additions and subtractions of 1.
 */
#include "modules/editdialogs/VRLVariablesButtonItem.h"

#include "foundation/CPResourceSet.h"
#include "foundation/CPVariablesProvider.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPDialogTextListItem.h"

namespace {

constexpr int16_t kTitleList = 268;
constexpr int16_t kTextChooseVariable = 12; // 26812 "Sélectionnez une variable"

WindowPosition sCentred{-1, -1};

} // namespace

VRLChooseVariableDialog::VRLChooseVariableDialog(const Str255& title, CPVariablesProvider& variables,
                                                 CPResourceSet& dictionary, const Str255* proposedWord)
    : CPChooseVariableDlg(title, variables), mDictionary(dictionary), mProposedWord(proposedWord)
{
    mDictionary.AddListener(this);
}

VRLChooseVariableDialog::~VRLChooseVariableDialog() = default;

// The words come first in the list: with 3 words, rows 0 to 2 are words and row 3 is the first
// formula variable, which can be chosen but not modified, duplicated or deleted.
bool VRLChooseVariableDialog::IsWordRow(int16_t row)
{
    return row >= 0 && row < mDictionary.Count();
}

bool VRLChooseVariableDialog::CanAddItem()
{
    return mDictionary.CanCreateRecords();
}

void VRLChooseVariableDialog::AddItem()
{
    // A local copy goes to CreateRecord, so the owner's proposed word stays as it is; without one
    // the name keeps its initial value.
    Str255 name;
    if (mProposedWord)
        name = *mProposedWord;
    int16_t id = 0;
    mDictionary.CreateRecord(id, name, nullptr);
}

bool VRLChooseVariableDialog::CanModifyItem(int16_t row)
{
    return mDictionary.CanModifyRecords() && IsWordRow(row);
}

void VRLChooseVariableDialog::ModifyItem(int16_t row)
{
    Str255 name;
    // Row 0 is dictionary position 1; the id found there, not the row, identifies the record in
    // the calls below.
    const int16_t id = mDictionary.IdAt(int16_t(row + 1), true);
    mDictionary.GetName(id, name);
    mDictionary.ModifyRecord(id, name, nullptr);
}

bool VRLChooseVariableDialog::CanDuplicateItem(int16_t row)
{
    return mDictionary.CanCreateRecords() && IsWordRow(row);
}

void VRLChooseVariableDialog::DuplicateItem(int16_t row)
{
    Str255 name;
    const int16_t id = mDictionary.IdAt(int16_t(row + 1), true);
    mDictionary.GetName(id, name);
    // The new id is not needed here: the row is inserted when the added message arrives.
    int16_t newId = 0;
    mDictionary.DuplicateRecord(id, name, true, newId, nullptr);
}

bool VRLChooseVariableDialog::CanDeleteItem(int16_t row)
{
    // IsWordRow is tested before IdAt, so that the id is looked up only for a position from 1 to
    // the count of words.
    return mDictionary.CanRemoveRecords() && IsWordRow(row) &&
           mDictionary.CanRemoveRecord(mDictionary.IdAt(int16_t(row + 1), true));
}

void VRLChooseVariableDialog::DeleteItem(int16_t row)
{
    mDictionary.RemoveRecord(mDictionary.IdAt(int16_t(row + 1), true), int16_t(row + 1));
}

void VRLChooseVariableDialog::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                              void* parameter)
{
    // The parameter is cast and read in the cases below, so a message without one is dropped here.
    if (messageClass != kMsgClassResourceSet || parameter == nullptr)
        return;
    CPDialogTextListItem* list = GetList();
    Str255 name;
    switch (message) {
    case kMsgResourceAdded: {
        const int16_t id = int16_t(static_cast<CPResourceAddedMessage*>(parameter)->id);
        // The dictionary decides where the new word stands: position 4 becomes row 3, and the rows
        // after it move down.
        const int16_t row = int16_t(mDictionary.PositionOf(id) - 1);
        list->InsertTextRow(mDictionary.GetName(id, name), row);
        // Leaves the new row as the only one selected, whatever was selected before.
        for (int16_t other = 0; other < list->CountRows(); ++other)
            list->SelectRow(other, other == row);
        list->ScrollTo(row);
        list->Invalidate();
        break;
    }
    case kMsgResourceWritten:
    case kMsgResourceRenamed: {
        // Both messages lead to the same update, but each carries the id in its own structure, so
        // the cast must follow the message.
        const int16_t id =
            int16_t(message == kMsgResourceWritten ? static_cast<CPResourceWrittenMessage*>(parameter)->id
                                                   : static_cast<CPResourceRenamedMessage*>(parameter)->id);
        list->SetRowText(int16_t(mDictionary.PositionOf(id) - 1), mDictionary.GetName(id, name));
        list->Invalidate();
        break;
    }
    case kMsgResourceRemoved:
        // The row comes from the position in the message, as the removed record can no longer be
        // looked up by its id.
        list->DeleteRow(int16_t(static_cast<CPResourceRemovedMessage*>(parameter)->position - 1));
        list->Invalidate();
        break;
    default:
        break;
    }
}

VRLVariablesButtonItem::VRLVariablesButtonItem(CPDialog* dialog, int32_t buttonId, int32_t targetId,
                                               CPVariablesProvider* variables, CPResourceSet* dictionary,
                                               Str255* proposedWord, WindowPosition* position)
    : CPVariablesButtonItem(dialog, buttonId, targetId, variables, position), mTarget(targetId),
      mProvider(variables), mDictionary(dictionary), mProposedWord(proposedWord), mWhere(position)
{
}

bool VRLVariablesButtonItem::EndsDialog()
{
    if (!mProvider || !mDictionary)
        return false;
    // Declared outside the block so that the chooser is destroyed before the target field is
    // changed.
    Str255 text;
    {
        VRLChooseVariableDialog chooser(Str255::FromStringTable(kTitleList, kTextChooseVariable), *mProvider,
                                        *mDictionary, mProposedWord);
        int16_t row = 0;
        // A cancelled choice leaves the target's text and selection alone.
        if (!chooser.ChooseOne(row, mWhere ? *mWhere : sCentred))
            return false;
        // The count is taken afresh so that the row stands for what it shows, after the words
        // were added or removed in the chooser.
        mProvider->Count();
        VariableDescriptor descriptor{};
        // Row 0 is descriptor 1. The descriptor gives the text to insert, for a word as for a
        // variable.
        mProvider->GetDescriptor(int16_t(row + 1), descriptor);
        text = VariableText(descriptor);
    }
    CPDialogTextItem target(GetDialog(), mTarget);
    target.ReplaceSelection(text);
    return false;
}
