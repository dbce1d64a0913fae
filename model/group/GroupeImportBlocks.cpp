// The group import's state, its dispatch table and the steps of its settings keys, record-set
// blocks, budget lines and budget cell notes.

#include "foundation/CPArray.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/XmdTransferText.h"
#include "model/account/VRLPosteDataStructure.h"
#include "model/group/GroupeImportState.h"
#include "model/group/GroupeTransferSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kTagGroupe = "GROUPE";
constexpr std::string_view kTagPostes = "PBDG";
constexpr std::string_view kTagPoste = "POSTE";
constexpr std::string_view kTagBudget = "BUDGET";
constexpr std::string_view kTagDizorod = "DIZOROD";
constexpr std::string_view kTagResource = "RESOURCE";
constexpr std::string_view kTagData = "DATA";
constexpr std::string_view kTagId = "ID";
constexpr std::string_view kTagNote = "NOTE";
constexpr std::string_view kTagText = "TEXT";
constexpr std::string_view kTagMois = "MOIS";
constexpr std::string_view kTagAnnee = "ANNEE";
constexpr std::string_view kTagMontant = "MONTANT";

// A budget line's stored form counts its cells in 16 bits.
constexpr int32_t kMaxBudgetCells = 65535;
constexpr int16_t kColorCount = 32;

ImportOutcome Fail()
{
    return ImportOutcome::kFailed;
}

ImportOutcome TakeNom(GroupeImportState&, int)
{
    // The group keeps its own name.
    return ImportOutcome::kGoOn;
}

ImportOutcome EndOfGroupe(GroupeImportState&, int)
{
    return ImportOutcome::kCompleted;
}

// The set tags as texts for the table's names.
const std::vector<std::string>& SetTags()
{
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> made;
        for (const GroupeTransferSet& set : GetGroupeTransferSets())
            made.emplace_back(Str255::FromFourCharCode(set.type).View());
        return made;
    }();
    return tags;
}

std::vector<GroupeImportRow> MakeImportTable()
{
    std::vector<GroupeImportRow> rows;
    rows.push_back({ImportTokenKind::kKey, kGroupeTransferKeyNom, &TakeNom, 0});
    const std::span<const GroupeTransferKey> keys = GetGroupeTransferKeys();
    for (size_t index = 0; index < keys.size(); ++index)
        rows.push_back({ImportTokenKind::kKey, keys[index].key, &ImportGroupeSettingKey, int(index)});
    const std::vector<std::string>& tags = SetTags();
    for (size_t index = 0; index < tags.size(); ++index)
        rows.push_back({ImportTokenKind::kOpening, tags[index], &ImportGroupeRecordSet, int(index)});
    rows.push_back({ImportTokenKind::kOpening, kTagPostes, &ImportPostesFromText, 0});
    rows.push_back({ImportTokenKind::kOpening, kTagDizorod, &ImportDizorodFromText, 0});
    rows.push_back({ImportTokenKind::kClosing, kTagGroupe, &EndOfGroupe, 0});
    return rows;
}

// A whole decimal number within 16 bits, 0 included (the palette's first colour).
bool ParseAnyRecordId(const Str255& text, int16_t& id)
{
    const std::string_view digits = text.View();
    int16_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    id = value;
    return true;
}

// The lines of a "DATA" block left unapplied, up to its closing tag.
bool SkipDataBlock(GroupeImportState& state)
{
    if (!state.ExpectOpening(kTagData))
        return false;
    for (;;) {
        if (state.atEnd || !state.ReadToken())
            return false;
        if (state.IsClosingTag(kTagData))
            return true;
    }
}

// The records of a block whose set takes no new record: the palette applies the fields of its
// own 32 ids and skips others; the securities are read and checked only.
bool ReadFixedRecords(GroupeImportState& state, const CPResourceStructure* descriptor, GroupeSetImport import)
{
    int32_t count = 0;
    if (!state.ReadCount(count))
        return false;
    for (int32_t record = 1; record <= count; ++record) {
        if (!state.ExpectOpening(kTagResource) || !state.ExpectKey(kTagId))
            return false;
        int16_t id = 0;
        const bool colors = import == GroupeSetImport::kColors;
        if (!(colors ? ParseAnyRecordId(state.value, id) : ParseXmdRecordId(state.value, id)))
            return false;
        const bool apply = colors && descriptor != nullptr && id >= 0 && id < kColorCount;
        if (apply ? !ReadXmdData(state.stream, &id, *descriptor, state.form, &state.atEnd)
                  : !SkipDataBlock(state))
            return false;
        if (!state.ExpectClosing(kTagResource))
            return false;
    }
    return true;
}

// The currencies of a block, merged by their codes (their names): the group's currency of a code
// takes the fields the text gives it whatever its id, so a code meets its namesake once however
// the group's ids and the text's fell (ids are given by the clock). A code the group lacks comes
// under the text's id, or under a new one when another currency holds that id; a record without
// a name merges by its id. The group's currency keeps its own name, and the reference its rate.
bool ReadDevisesByCode(GroupeImportState& state, const CPResourceStructure& descriptor)
{
    constexpr int16_t kNameField = 1;
    constexpr int16_t kRateField = 2;
    constexpr int16_t kBaseField = 3;
    struct Field {
        int16_t index;
        Str255 value;
    };
    CPResourceSet& devises = descriptor.GetResourceSet();
    int32_t count = 0;
    if (!state.ReadCount(count))
        return false;
    for (int32_t record = 1; record <= count; ++record) {
        int16_t id = 0;
        if (!state.ExpectOpening(kTagResource) || !state.ExpectKey(kTagId) ||
            !ParseXmdRecordId(state.value, id))
            return false;
        if (!state.ExpectOpening(kTagData))
            return false;
        std::vector<Field> fields;
        const Field* name = nullptr;
        // An unreadable line ends the fields as the closing "DATA" does.
        while (!state.atEnd && state.ReadToken() && !state.IsClosingTag(kTagData)) {
            int16_t index = 0;
            if (!state.isTagLine && descriptor.FindFieldByName(state.tag, index))
                fields.push_back({index, state.value});
        }
        for (const Field& field : fields)
            if (field.index == kNameField && field.value.GetLength() > 0)
                name = &field;

        int16_t target = id;
        const bool known = name != nullptr && devises.NameExists(name->value);
        if (known) {
            target = devises.IdByName(name->value);
        } else if (name != nullptr || !devises.Exists(id)) {
            if (devises.Exists(target))
                target = devises.NewUniqueId();
            Str255 untitled;
            devises.GetUntitledName(untitled);
            CPStackPtr block{uint32_t(devises.GetRecordBlockSize())};
            devises.AddRecord(target, untitled, block.GetPointer(), devises.GetRecordBlockSize(), nullptr);
        }
        CPFieldChanges changes(descriptor, &target);
        for (Field& field : fields) {
            if (known && field.index == kNameField)
                continue;
            if (target == kReferenceDeviseId && (field.index == kRateField || field.index == kBaseField))
                continue;
            descriptor.SetFieldFromText(&target, field.index, field.value);
        }
        changes.Commit();
        if (!state.ExpectClosing(kTagResource))
            return false;
    }
    return true;
}

// A budget line's cells in (year, month) order, one per month: of two cells of one month the
// later in the text is kept.
std::vector<BudgetItem> SortedCells(std::vector<BudgetItem> cells)
{
    std::stable_sort(cells.begin(), cells.end(), [](const BudgetItem& a, const BudgetItem& b) {
        return a.year != b.year ? a.year < b.year : a.month < b.month;
    });
    std::vector<BudgetItem> kept;
    for (const BudgetItem& cell : cells) {
        if (!kept.empty() && kept.back().year == cell.year && kept.back().month == cell.month)
            kept.back() = cell;
        else
            kept.push_back(cell);
    }
    return kept;
}

class PosteLineReader {
public:
    explicit PosteLineReader(GroupeImportState& state) : mState(state), mPostes(state.groupe.GetPostesSet())
    {
        const VRLPosteDataStructure fields(mPostes);
        fields.GetFieldName(1, mNameTag);
        fields.GetFieldName(2, mColorTag);
    }

    // One "POSTE" block. The line 0 (the categories under no budget line) is read and left.
    bool ReadLine()
    {
        GroupeImportState& state = mState;
        if (!state.ExpectOpening(kTagPoste) || !state.ExpectKey(kTagId))
            return false;
        int16_t id = 0;
        const bool skipped = state.value.View() == "0";
        if (!skipped && !ParseXmdRecordId(state.value, id))
            return false;
        if (!state.ExpectOpening(kTagData) || !state.ExpectKey(mNameTag.View()))
            return false;
        Str255 name = state.value;
        if (!state.ExpectKey(mColorTag.View()))
            return false;
        Poste poste;
        InitPoste(poste);
        poste.color = int16_t(stored::PStringToInteger(state.value.GetPtr()));
        if (!state.ExpectClosing(kTagData) || !state.ExpectOpening(kTagBudget))
            return false;
        if (!skipped && !mPostes.Exists(id)) {
            if (name.GetLength() == 0)
                mPostes.GetUntitledName(name);
            const CPArray_T<BudgetItem> none;
            mPostes.AddRecordWithItems(id, name, poste, none, nullptr);
        }
        std::vector<BudgetItem> cells;
        if (!ReadCells(id, !skipped, cells))
            return false;
        if (!skipped)
            Store(id, poste, cells);
        return state.ExpectClosing(kTagPoste);
    }

private:
    // After the opening "BUDGET": a line whose "COUNT" is missing has no cells and no closing
    // "BUDGET".
    bool ReadCells(int16_t id, bool keep, std::vector<BudgetItem>& cells)
    {
        int32_t count = 0;
        if (!mState.ReadCount(count))
            return true;
        if (count > kMaxBudgetCells)
            return false;
        for (int32_t cell = 1; cell <= count; ++cell) {
            if (!ReadCell(id, keep, cells))
                return false;
        }
        return mState.ExpectClosing(kTagBudget);
    }

    bool ReadCell(int16_t id, bool keep, std::vector<BudgetItem>& cells)
    {
        GroupeImportState& state = mState;
        BudgetItem cell;
        if (!state.ExpectOpening(kTagData) || !state.ExpectKey(kTagMois))
            return false;
        cell.month = uint16_t(stored::PStringToInteger(state.value.GetPtr()));
        if (!state.ExpectKey(kTagAnnee))
            return false;
        cell.year = uint16_t(stored::PStringToInteger(state.value.GetPtr()));
        if (!state.ExpectKey(kTagMontant) || !stored::PStringToNumber(state.value.GetPtr(), cell.amount))
            return false;
        // A month the grid does not have is no cell.
        const bool taken = keep && cell.month >= 1 && cell.month <= 12;
        if (taken)
            cells.push_back(cell);
        if (ImportBudgetNoteFromText(state, id, cell.month, cell.year, taken) != ImportOutcome::kGoOn)
            return false;
        return state.ExpectClosing(kTagData);
    }

    void Store(int16_t id, const Poste& poste, const std::vector<BudgetItem>& cells)
    {
        CPArray_T<BudgetItem> items;
        for (const BudgetItem& cell : SortedCells(cells))
            items.AppendItem(cell);
        mPostes.WriteRecordWithItems(id, poste, items);
    }

    GroupeImportState& mState;
    VRLUserPostesSet& mPostes;
    Str255 mNameTag;
    Str255 mColorTag;
};

} // namespace

GroupeImportState::GroupeImportState(VRLUserPreferences& group, CPStream& text, int8_t textForm)
    : XmdTokenReader(text, textForm), groupe(group)
{
    InitGroupeTransferSettings(settings);
}

void GroupeImportState::NoteStreamPosition()
{
    atEnd = stream.GetPos() >= stream.GetLength();
}

std::span<const GroupeImportRow> GetGroupeImportTable()
{
    static const std::vector<GroupeImportRow> table = MakeImportTable();
    return table;
}

ImportOutcome ImportGroupeSettingKey(GroupeImportState& state, int keyIndex)
{
    SetGroupeSetting(state.settings, GetGroupeTransferKeys()[size_t(keyIndex)], state.value);
    return ImportOutcome::kGoOn;
}

ImportOutcome ImportGroupeRecordSet(GroupeImportState& state, int setIndex)
{
    const GroupeTransferSet& set = GetGroupeTransferSets()[size_t(setIndex)];
    const Str255 blockTag = state.tag;
    const std::unique_ptr<CPResourceStructure> descriptor = set.makeDescriptor(state.groupe);
    bool read = false;
    if (set.import == GroupeSetImport::kMerge)
        read = ReadXmdResourceSet(state.stream, *descriptor, state.form, &state.atEnd);
    else if (set.import == GroupeSetImport::kByCode)
        read = ReadDevisesByCode(state, *descriptor);
    else
        read = ReadFixedRecords(state, descriptor.get(), set.import);
    if (!read || state.atEnd)
        return Fail();
    if (!state.ReadToken() || !state.IsClosingTag(blockTag.View()))
        return Fail();
    return ImportOutcome::kGoOn;
}

ImportOutcome ImportPostesFromText(GroupeImportState& state, int)
{
    PosteLineReader reader(state);
    int32_t count = 0;
    if (!state.ReadCount(count))
        return Fail();
    for (int32_t line = 1; line <= count; ++line) {
        if (!reader.ReadLine())
            return Fail();
    }
    return state.ExpectClosing(kTagPostes) ? ImportOutcome::kGoOn : Fail();
}

ImportOutcome ImportBudgetNoteFromText(GroupeImportState& state, int16_t posteId, uint16_t month,
                                       uint16_t year, bool store)
{
    if (!state.ExpectOpening(kTagNote))
        return Fail();
    int32_t count = 0;
    if (!state.ReadCount(count))
        return Fail();
    if (count > 0) {
        std::string text;
        for (int32_t piece = 1; piece <= count; ++piece) {
            if (!state.ExpectKey(kTagText))
                return Fail();
            Str255 line = state.value;
            DecodeSmallNoteLine(line);
            text += line.View();
        }
        if (store) {
            CPText note;
            note.SetCharacters(NewHandleFromData(text.data(), uint32_t(text.size())));
            note.SetStyles(NewHandle());
            VRLSmallNoteInfos placement;
            InitSmallNoteInfos(placement);
            state.groupe.SetSmallNote(kSmallNoteOwnerBudget, posteId, int32_t(year) * 128 + month, note,
                                      placement);
        }
    }
    return state.ExpectClosing(kTagNote) ? ImportOutcome::kGoOn : Fail();
}
