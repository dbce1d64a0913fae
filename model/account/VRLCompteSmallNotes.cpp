// Small notes of operations and split lines: the characters, the style runs and the window
// placement of a note in three record sets under the note id its item stores. The desktop shell
// opens the note windows; the account is their note handler.

#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/SmallNoteRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"

#include <algorithm>
#include <string_view>

namespace {

// Length in bytes of the names given to a note's text and placement records; its style record
// takes the label up to kPStringMax.
constexpr size_t kShortNameLength = 16;

// The operation, or the split line when its position is not 0, that a note belongs to.
class NoteItem {
public:
    // Reads the item once, into the member that matches its kind. What is changed through NoteId
    // stays in this copy until Rewrite hands it to the account.
    NoteItem(VRLCompte& compte, int32_t operationPosition, int32_t sousOperationPosition)
        : mCompte(compte), mOperationPosition(operationPosition),
          mSousOperationPosition(sousOperationPosition)
    {
        if (IsSousOperation())
            mCompte.GetSousOperationAt(mSousOperationPosition, mSousOperation);
        else
            mCompte.GetOperationAt(mOperationPosition, mOperation);
    }

    bool IsSousOperation() const { return mSousOperationPosition != 0; }
    FourCharCode Owner() const
    {
        return IsSousOperation() ? kSmallNoteOwnerSousOperation : kSmallNoteOwnerOperation;
    }
    // Returned by reference so that the callers can set or clear the id in place. A split line
    // keeps its note id in reserved162.
    int16_t& NoteId() { return IsSousOperation() ? mSousOperation.reserved162 : mOperation.noteRef; }
    ConstPStr Label() const { return IsSousOperation() ? mSousOperation.label : mOperation.label; }
    // Cuts the label to at most `length` bytes: with 16, a label of 40 bytes gives its first 16
    // and one of 5 bytes is kept whole.
    Str255 LabelName(size_t length) const
    {
        const std::string_view label = PStringView(Label());
        uint8_t name[kPStringMax + 1];
        return Str255(SetPString(name, label.substr(0, std::min(length, label.size()))));
    }
    void Rewrite()
    {
        // A split line is stored with its operation's position as well as its own.
        if (IsSousOperation())
            mCompte.ModifySousOperation(mOperationPosition, mSousOperation, mSousOperationPosition);
        else
            mCompte.ModifyOperation(mOperationPosition, mOperation);
    }

private:
    VRLCompte& mCompte;
    int32_t mOperationPosition;
    int32_t mSousOperationPosition;
    OperationRecord mOperation;
    SousOperationRecord mSousOperation;
};

} // namespace

void VRLCompte::SetSmallNote(FourCharCode, int32_t operationPosition, int32_t sousOperationPosition,
                             const CPText& text, const VRLSmallNoteInfos& placement)
{
    // The note's three records and the operation naming them reach the files as one change.
    const CompteCommandScope command(*this);
    NoteItem item(*this, operationPosition, sousOperationPosition);
    // The id as stored before the change, kept to tell a new note from a replaced one and to see
    // at the end whether the item must be rewritten.
    const int16_t previousId = item.NoteId();
    CPResourceSet& texts = GetSmallNotesTextSet();
    CPResourceSet& styles = GetSmallNotesStyleSet();
    CPResourceSet& placements = GetSmallNotesInfosSet();
    // The characters alone decide whether there is a note: empty text removes an existing one even
    // if styles are given, and does nothing when there was none.
    if (HasSmallNoteBytes(text.GetCharacters())) {
        // An existing note keeps its id, as the loop below runs only from 0. For a new note, an id
        // such as 12 that is still used in the style or placement set is refused and another is
        // requested.
        int16_t id = previousId;
        // A new id free in the three sets, so that no stale style or placement joins the note.
        while (id == 0 || (previousId == 0 && (styles.Exists(id) || placements.Exists(id))))
            id = texts.NewUniqueId();
        const Str255 shortName = item.LabelName(kShortNameLength);
        StoreSmallNoteHandle(texts, id, shortName, text.GetCharacters());
        if (HasSmallNoteBytes(text.GetStyles()))
            StoreSmallNoteHandle(styles, id, item.LabelName(kPStringMax), text.GetStyles());
        StoreSmallNoteRecord(placements, id, shortName, &placement, int32_t(sizeof placement));
        item.NoteId() = id;
    } else if (previousId != 0) {
        RemoveSmallNoteRecord(texts, previousId);
        RemoveSmallNoteRecord(styles, previousId);
        RemoveSmallNoteRecord(placements, previousId);
        item.NoteId() = 0;
    }
    // The item stores only the id, so a note going from 0 to 7 or from 7 to 0 rewrites it, while
    // new text under the same id 7 leaves it alone.
    if (item.NoteId() != previousId)
        item.Rewrite();
}

// The kind of item comes from the split line position, not from the code passed first. Without a
// note the text comes back empty and the placement untouched, so the caller must have initialised
// it.
bool VRLCompte::GetSmallNote(FourCharCode, int32_t operationPosition, int32_t sousOperationPosition,
                             CPText& text, VRLSmallNoteInfos& placement)
{
    text.Clear();
    NoteItem item(*this, operationPosition, sousOperationPosition);
    const int16_t id = item.NoteId();
    if (id == 0)
        return false;
    text.SetCharacters(ReadSmallNoteHandle(GetSmallNotesTextSet(), id));
    text.SetStyles(ReadSmallNoteHandle(GetSmallNotesStyleSet(), id));
    ReadSmallNotePlacement(GetSmallNotesInfosSet(), id, placement);
    return true;
}

void VRLCompte::DeleteSmallNote(FourCharCode, int32_t operationPosition, int32_t sousOperationPosition)
{
    // The removal of the records and the rewriting of the item that named them belong to one
    // change.
    const CompteCommandScope command(*this);
    NoteItem item(*this, operationPosition, sousOperationPosition);
    if (item.NoteId() == 0)
        return;
    // The id is needed to find the three records, so it is cleared only after they are gone.
    RemoveSmallNote(item.NoteId(), item.Owner(), operationPosition, sousOperationPosition);
    item.NoteId() = 0;
    item.Rewrite();
}

// Removes the records and has the container close the note's window, but leaves the item alone:
// the caller must clear the id stored there.
void VRLCompte::RemoveSmallNote(int16_t noteId, FourCharCode owner, int32_t operationPosition,
                                int32_t sousOperationPosition)
{
    if (noteId == 0)
        return;
    RemoveSmallNoteRecord(GetSmallNotesTextSet(), noteId);
    RemoveSmallNoteRecord(GetSmallNotesStyleSet(), noteId);
    RemoveSmallNoteRecord(GetSmallNotesInfosSet(), noteId);
    if (TheContainer != nullptr)
        TheContainer->CloseSmallNote(this, owner, operationPosition, sousOperationPosition);
}

bool VRLCompte::TestOperationField(int32_t position)
{
    OperationRecord record;
    GetOperationAt(position, record);
    return OperationRecordHasSmallNote(record);
}

bool VRLCompte::TestSousOperationField(int32_t, int32_t position)
{
    SousOperationRecord record;
    GetSousOperationAt(position, record);
    return SousOperationRecordHasSmallNote(record);
}

void VRLCompte::OpenOperationSmallNote(int32_t position)
{
    // Split line position 0 stands for the operation itself.
    OpenSousOperationSmallNote(position, 0);
}

void VRLCompte::OpenSousOperationSmallNote(int32_t operationPosition, int32_t position)
{
    CPText text;
    VRLSmallNoteInfos placement;
    // These defaults are what a new note opens with, since GetSmallNote fills the placement only
    // when the item has one.
    InitSmallNoteInfos(placement);
    NoteItem item(*this, operationPosition, position);
    // The result is not needed: an item without a note goes on to open with empty text and note id
    // 0.
    GetSmallNote(item.Owner(), operationPosition, position, text, placement);
    // The container keeps the open note windows; without one (or without windows) none opens.
    if (TheContainer == nullptr ||
        !TheContainer->OpenSmallNote(this, item.Owner(), operationPosition, position, item.NoteId(),
                                     Str255(item.Label()), text, placement, nullptr))
        Beep();
}
