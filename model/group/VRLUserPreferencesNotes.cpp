// Notes of the budget cells ('budg'): one note per budget line, month and year, linked from the
// cell's item in the budget line's extras (note id at byte 4) and kept as up to three records of
// that id in the group's note sets.

#include "foundation/CPException.h"
#include "foundation/CPText.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/SmallNoteRecords.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"

#include <cstring>
#include <string>

namespace {

constexpr size_t kPosteExtraNoteIdOffset = 4;

void SetNoteIdOf(PosteExtraItem& item, int16_t id)
{
    std::memcpy(&item.bytes[kPosteExtraNoteIdOffset], &id, sizeof id);
}

VRLUserRecordSets& OpenSets(VRLUserPreferences& group)
{
    VRLUserRecordSets* sets = group.GetRecordSets();
    if (sets == nullptr)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    return *sets;
}

// The cell of a note: its key split back into month and year, and its item in the extras (a
// key item, note id 0, when the cell has none).
struct NotedCell {
    NotedCell(VRLUserPreferences& group, int32_t posteId, int32_t key)
        : poste(int16_t(posteId)), month(key % 128), year(key / 128)
    {
        item = MakePosteExtraItem(int16_t(month), int16_t(year), Str255());
        group.GetPosteExtraItem(poste, int16_t(month), int16_t(year), item);
    }

    int16_t poste;
    int32_t month;
    int32_t year;
    PosteExtraItem item;
};

// The budget line's name, "-", the month, "/", the year, within 255 characters.
Str255 NoteName(VRLUserPreferences& group, const NotedCell& cell)
{
    std::string name;
    if (cell.poste != 0) {
        Str255 poste;
        name = group.GetPostesSet().GetName(cell.poste, poste).View();
    }
    for (const std::string& part :
         {std::string("-"), std::to_string(cell.month), std::string("/"), std::to_string(cell.year)}) {
        if (name.size() >= kPStringMax)
            break;
        name += part.substr(0, kPStringMax - name.size());
    }
    return Str255::FromBytes(name);
}

} // namespace

int16_t PosteExtraItemNoteId(const PosteExtraItem& item)
{
    int16_t id = 0;
    std::memcpy(&id, &item.bytes[kPosteExtraNoteIdOffset], sizeof id);
    return id;
}

void VRLUserPreferences::SetSmallNote(FourCharCode kind, int32_t id, int32_t subId, const CPText& text,
                                      const VRLSmallNoteInfos& infos)
{
    if (kind != kSmallNoteOwnerBudget)
        return;
    VRLUserRecordSets& sets = OpenSets(*this);
    CPResourceSet& texts = *sets.notesText;
    CPResourceSet& styles = *sets.notesStyle;
    CPResourceSet& placements = *sets.notesInfos;
    NotedCell cell(*this, id, subId);
    const int16_t previousId = PosteExtraItemNoteId(cell.item);
    int16_t noteId = previousId;
    if (HasSmallNoteBytes(text.GetCharacters())) {
        // A new id free in the three sets, so that no stale style or placement joins the note.
        while (noteId == 0 || (previousId == 0 && (styles.Exists(noteId) || placements.Exists(noteId))))
            noteId = texts.NewUniqueId();
        const Str255 name = NoteName(*this, cell);
        StoreSmallNoteHandle(texts, noteId, name, text.GetCharacters());
        // A note saved without style loses the style it had: old runs must not dress new text.
        if (HasSmallNoteBytes(text.GetStyles()))
            StoreSmallNoteHandle(styles, noteId, name, text.GetStyles());
        else
            RemoveSmallNoteRecord(styles, noteId);
        StoreSmallNoteRecord(placements, noteId, name, &infos, int32_t(sizeof infos));
    } else if (previousId != 0) {
        RemoveSmallNoteRecord(texts, previousId);
        RemoveSmallNoteRecord(styles, previousId);
        RemoveSmallNoteRecord(placements, previousId);
        noteId = 0;
    }
    if (noteId == previousId)
        return;
    SetNoteIdOf(cell.item, noteId);
    SetPosteExtraItem(cell.poste, int16_t(cell.month), int16_t(cell.year), cell.item);
}

bool VRLUserPreferences::GetSmallNote(FourCharCode kind, int32_t id, int32_t subId, CPText& text,
                                      VRLSmallNoteInfos& infos)
{
    if (kind != kSmallNoteOwnerBudget)
        return false;
    VRLUserRecordSets& sets = OpenSets(*this);
    text.Clear();
    const NotedCell cell(*this, id, subId);
    const int16_t noteId = PosteExtraItemNoteId(cell.item);
    if (noteId == 0)
        return false;
    text.SetCharacters(ReadSmallNoteHandle(*sets.notesText, noteId));
    text.SetStyles(ReadSmallNoteHandle(*sets.notesStyle, noteId));
    ReadSmallNotePlacement(*sets.notesInfos, noteId, infos);
    return true;
}

void VRLUserPreferences::DeleteSmallNote(FourCharCode kind, int32_t id, int32_t subId)
{
    if (kind != kSmallNoteOwnerBudget)
        return;
    VRLUserRecordSets& sets = OpenSets(*this);
    NotedCell cell(*this, id, subId);
    const int16_t noteId = PosteExtraItemNoteId(cell.item);
    if (noteId == 0)
        return;
    RemoveSmallNoteRecord(*sets.notesText, noteId);
    RemoveSmallNoteRecord(*sets.notesStyle, noteId);
    RemoveSmallNoteRecord(*sets.notesInfos, noteId);
    if (TheContainer != nullptr)
        TheContainer->DiscardSmallNote(this, kind, id, subId);
    SetNoteIdOf(cell.item, 0);
    SetPosteExtraItem(cell.poste, int16_t(cell.month), int16_t(cell.year), cell.item);
}
