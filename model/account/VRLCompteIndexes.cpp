// References of the account's records to its categories, affectations, payment modes,
// securities, cheque books and destination accounts: one table-driven walk per kind, over every
// operation the file stores (its history part too), replaces, clears, merges by name or tests the
// use of an id, so a removed record leaves no dangling id.

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Marks a field that a kind does not have. It is negative because 0 is a valid offset, that of a
// record's first field.
constexpr int32_t kNone = -1;

// A reference field of the records of one set.
struct SetReference {
    // Takes the account as an argument, so one static table serves all accounts.
    CPResourceSet& (*set)(VRLCompte& compte);
    int32_t recordSize;
    // Byte offset of a 16-bit id inside the record.
    int32_t offset;
    int32_t flagOffset;       // the reference counts only while this byte is 0 (kNone: always)
    bool replaceOnlyWhenFlag; // the flag also guards the replacement
    // Only counted references make IsIndexUsed answer true. ReplaceIndex rewrites the others too,
    // so a category named only by a predefined operation tests as unused, yet its id there is
    // still cleared.
    bool counted;
    bool recount; // the set's count is taken again before each position
};

// Describes where the id of one kind can occur: in operations, split lines, default values and
// records of other sets. ReplaceIndex and IsIndexUsed read this description instead of having code
// per kind; a new place that stores such an id has to be added to the table or it will be missed
// by both.
struct IndexKind {
    CPResourceSet& (*set)(VRLCompte& compte);
    int32_t operationOffset; // kNone: operations hold no such reference
    bool titresOnly;         // only operations whose "Titre ?" byte is set
    int32_t sousOperationOffset;
    int32_t defaultsOffset;
    // Makes IsIndexUsed look in the sets before it walks the operations. The answer is the same in
    // either order.
    bool setsCountedFirst;
    std::vector<SetReference> sets;
};

// This function and those after it give the differently typed sets one common signature, so that
// the table can hold them as plain function pointers.
CPResourceSet& Categories(VRLCompte& compte)
{
    return compte.GetCategoriesSet();
}
CPResourceSet& Affectations(VRLCompte& compte)
{
    return compte.GetAffectationsSet();
}
CPResourceSet& Modes(VRLCompte& compte)
{
    return compte.GetModesSet();
}
CPResourceSet& Titres(VRLCompte& compte)
{
    return compte.GetTitresSet();
}
CPResourceSet& Chequiers(VRLCompte& compte)
{
    return compte.GetChequiersSet();
}
CPResourceSet& Targets(VRLCompte& compte)
{
    return compte.GetTargetsSet();
}
CPResourceSet& OpPreds(VRLCompte& compte)
{
    return compte.GetOpPredsSet();
}
CPResourceSet& SsOpPreds(VRLCompte& compte)
{
    return compte.GetSsOpPredsSet();
}
CPResourceSet& OpAutos(VRLCompte& compte)
{
    return compte.GetOpAutosSet();
}
CPResourceSet& Libelles(VRLCompte& compte)
{
    return compte.GetLibellesSet();
}

// A reference that no flag guards and whose set is counted once before the walk.
SetReference Plain(CPResourceSet& (*set)(VRLCompte&), int32_t size, int32_t offset, bool counted = false)
{
    return {set, size, offset, kNone, false, counted, false};
}

// Gives the description of a kind. The table is built at the first call and lives until the
// program ends, so the reference can be kept.
const IndexKind& KindOf(VRLCompte::IndexKindId kind)
{
    // The enumerator's value is the index, so the rows must stand in the order of IndexKindId, and
    // a kind added there needs its row at the same place.
    static const IndexKind kKinds[] = {
        {Categories,
         offsetof(OperationRecord, categoryId),
         false,
         offsetof(SousOperationRecord, categoryId),
         offsetof(OperationDefaults, categoryId),
         false,
         {Plain(OpPreds, sizeof(OpPredefinie), offsetof(OpPredefinie, categoryId)),
          Plain(SsOpPreds, sizeof(SousOpPredefinie), offsetof(SousOpPredefinie, categoryId)),
          Plain(OpAutos, sizeof(OperationAuto), offsetof(OperationAuto, categoryId)),
          Plain(Libelles, sizeof(LibelleTelematique), offsetof(LibelleTelematique, categoryId))}},
        {Affectations,
         offsetof(OperationRecord, affectationId),
         false,
         offsetof(SousOperationRecord, affectationId),
         offsetof(OperationDefaults, affectationId),
         false,
         {Plain(OpPreds, sizeof(OpPredefinie), offsetof(OpPredefinie, affectationId)),
          Plain(SsOpPreds, sizeof(SousOpPredefinie), offsetof(SousOpPredefinie, affectationId)),
          Plain(OpAutos, sizeof(OperationAuto), offsetof(OperationAuto, affectationId)),
          Plain(Libelles, sizeof(LibelleTelematique), offsetof(LibelleTelematique, affectationId))}},
        {Modes,
         offsetof(OperationRecord, modeId),
         false,
         kNone,
         offsetof(OperationDefaults, modeId),
         false,
         {Plain(OpPreds, sizeof(OpPredefinie), offsetof(OpPredefinie, modeId)),
          Plain(OpAutos, sizeof(OperationAuto), offsetof(OperationAuto, modeId)),
          Plain(Libelles, sizeof(LibelleTelematique), offsetof(LibelleTelematique, modeId))}},
        {Titres, offsetof(OperationRecord, titreId), true, kNone, kNone, false, {}},
        {Chequiers,
         kNone,
         false,
         kNone,
         kNone,
         false,
         {{Modes, sizeof(Mode), offsetof(Mode, chequierId), offsetof(Mode, chequierAtEntry), false, true,
           false}}},
        {Targets,
         offsetof(OperationRecord, targetId),
         false,
         kNone,
         kNone,
         true,
         {{Modes, sizeof(Mode), offsetof(Mode, int6), offsetof(Mode, byte4), true, true, false},
          {OpAutos, sizeof(OperationAuto), offsetof(OperationAuto, targetId), kNone, false, true, true},
          {OpPreds, sizeof(OpPredefinie), offsetof(OpPredefinie, targetId), kNone, false, true, true}}},
    };
    return kKinds[int(kind)];
}

// The id is copied byte by byte because the record is handled as raw bytes, for which a cast
// pointer could break alignment or aliasing rules.
int16_t ReadId(const uint8_t* record, int32_t offset)
{
    int16_t id = 0;
    std::memcpy(&id, record + offset, sizeof id);
    return id;
}

void WriteId(uint8_t* record, int32_t offset, int16_t id)
{
    std::memcpy(record + offset, &id, sizeof id);
}

// A set flag hides the reference from the usage test, and from a replacement only when
// replaceOnlyWhenFlag says so. For a mode with chequierAtEntry 1 and chequierId 5, cheque book 5
// is not in use through it, but replacing 5 still rewrites the field. A mode with byte4 set is
// passed over in both cases for its int6.
bool Refers(const SetReference& reference, const std::vector<uint8_t>& record, int16_t id, bool forReplace)
{
    const bool flagClear = reference.flagOffset == kNone || record[size_t(reference.flagOffset)] == 0;
    if (!flagClear && (!forReplace || reference.replaceOnlyWhenFlag))
        return false;
    return ReadId(record.data(), reference.offset) == id;
}

// For securities the id counts only when isTitre is set; in other operations the field is ignored
// whatever it contains.
bool OperationRefers(const IndexKind& kind, const OperationRecord& record, int16_t id)
{
    if (kind.operationOffset == kNone || (kind.titresOnly && record.isTitre == 0))
        return false;
    return ReadId(reinterpret_cast<const uint8_t*>(&record), kind.operationOffset) == id;
}

// Looks through one set and stops at the first record that refers to the id. Positions run from 1,
// and one buffer of the record's size is reused for each read.
bool SetRefers(VRLCompte& compte, const SetReference& reference, int16_t id)
{
    CPResourceSet& set = reference.set(compte);
    std::vector<uint8_t> record(size_t(reference.recordSize));
    const int16_t count = set.Count();
    for (int16_t position = 1; position <= count; ++position) {
        set.ReadRecord(set.IdAt(position, true), record.data(), reference.recordSize);
        if (Refers(reference, record, id, false))
            return true;
    }
    return false;
}

// The operations and split lines of the history part that refer to one id: found (a usage
// test stops at the first) or re-pointed to another id.
class HistoryReferences : public VRLCompte::HistoryPartVisitor {
public:
    // `newId` matters only when `replace` is true; a usage test passes 0 for it.
    HistoryReferences(const IndexKind& kind, int16_t id, bool replace, int16_t newId)
        : mKind(kind), mId(id), mReplace(replace), mNewId(newId)
    {
    }
    bool Found() const { return mFound; }

    VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
    {
        if (!OperationRefers(mKind, operation, mId))
            return VRLCompte::HistoryVisit::kGoOn;
        return Refer(reinterpret_cast<uint8_t*>(&operation), mKind.operationOffset);
    }
    // The line is judged by its own field alone, so the operation it belongs to is not looked at.
    VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord& line) override
    {
        auto* bytes = reinterpret_cast<uint8_t*>(&line);
        if (mKind.sousOperationOffset == kNone || ReadId(bytes, mKind.sousOperationOffset) != mId)
            return VRLCompte::HistoryVisit::kGoOn;
        return Refer(bytes, mKind.sousOperationOffset);
    }

private:
    // Both kinds of record end here once they match. A usage test changes nothing and stops the
    // visit; a replacement alters the record in place and answers kRewrite for it.
    VRLCompte::HistoryVisit Refer(uint8_t* record, int32_t offset)
    {
        mFound = true;
        if (!mReplace)
            return VRLCompte::HistoryVisit::kStop;
        WriteId(record, offset, mNewId);
        return VRLCompte::HistoryVisit::kRewrite;
    }

    // Refers to a row of the static table, which outlives the visitor.
    const IndexKind& mKind;
    int16_t mId;
    bool mReplace;
    int16_t mNewId;
    bool mFound = false;
};

} // namespace

// This implementation calls the visitor for nothing, so with it HistoryReferences::Found stays
// false and a replacement touches only the operations walked directly.
void VRLCompte::VisitHistoryPart(HistoryPartVisitor&) {}

// Answers that nothing was taken and leaves both output arguments as they were.
bool VRLCompte::TakeOperationFromHistory(int32_t, OperationRecord&, int32_t&)
{
    return false;
}

// Answers that no transfer was found, with the output record left as it was.
bool VRLCompte::FindHistoryTransfer(int32_t, OperationRecord&)
{
    return false;
}

namespace {

constexpr char kMergedEntriesName[] = "Fusions";
// The merges an account keeps: the latest, older ones dropped first.
constexpr size_t kMergedEntriesKept = 512;

// Merges are remembered for categories, affectations and modes only. MergedEntry answers 0 for the
// other kinds.
bool KeepsMerges(VRLCompte::IndexKindId kind)
{
    return kind == VRLCompte::IndexKindId::kCategorie || kind == VRLCompte::IndexKindId::kAffectation ||
           kind == VRLCompte::IndexKindId::kMode;
}

// Gives the merges in the order they were made, oldest first, or an empty list when the record
// does not exist. The number of entries comes from the record's size, so a trailing part smaller
// than one entry is dropped.
std::vector<MergedEntryRecord> ReadMerges(CPResourceSet& preferences)
{
    std::vector<MergedEntryRecord> merges;
    if (!preferences.Exists(kPrefMergedEntries))
        return merges;
    merges.resize(preferences.GetSize(kPrefMergedEntries) / sizeof(MergedEntryRecord));
    if (!merges.empty())
        preferences.ReadRecord(kPrefMergedEntries, merges.data(),
                               int32_t(merges.size() * sizeof(MergedEntryRecord)));
    return merges;
}

} // namespace

// Tells which existing entry took over an id that was merged away, or 0 when none is known. With
// merges 5 to 8 and then 8 to 12, where 8 has gone and 12 exists, asking for 5 first finds 8,
// which is not in the list, and then 12, which is returned.
int16_t VRLCompte::MergedEntry(IndexKindId kindId, int16_t id)
{
    if (id == 0 || !KeepsMerges(kindId))
        return 0;
    const std::vector<MergedEntryRecord> merges = ReadMerges(GetPreferencesSet());
    CPResourceSet& set = KindOf(kindId).set(*this);
    // The latest merge of each id holds; a chain of merges ends at an entry the list holds, and
    // at most one step per merge kept.
    int16_t current = id;
    // The bound also ends a loop in the data: with 5 to 8 and 8 to 5 kept and neither entry
    // existing, the search gives up after three steps and answers 0.
    for (size_t step = 0; step <= merges.size(); ++step) {
        int16_t next = 0;
        // There is no early exit, since a later merge of the same id must override an earlier one.
        for (const MergedEntryRecord& merge : merges) {
            const int16_t oldId = merge.oldId;
            if (merge.kind == uint8_t(kindId) && oldId == current)
                next = merge.newId;
        }
        if (next == 0)
            return 0;
        // The first entry that exists ends the search, even if a merge of that same id is also on
        // record.
        if (set.Exists(next))
            return next;
        current = next;
    }
    return 0;
}

// Moves the uses of `oldId` to `newId`, or clears them when `newId` is 0. The entry itself stays
// in its set: a caller that wants it gone removes it afterwards, because an id already missing
// from the set makes this method return without doing anything.
void VRLCompte::ReplaceIndex(IndexKindId kindId, int16_t oldId, int16_t newId)
{
    const IndexKind& kind = KindOf(kindId);
    // Id 0 means no reference, so replacing it would give `newId` to every record that has none.
    if (oldId == 0 || !kind.set(*this).Exists(oldId))
        return;
    // Every operation and record changed reaches the files in one change.
    const CompteCommandScope command(*this);
    // A merge is kept first: its uses then move, and the entry leaves the list.
    if (newId != 0 && newId != oldId && KeepsMerges(kindId)) {
        std::vector<MergedEntryRecord> merges = ReadMerges(GetPreferencesSet());
        // Makes room for the entry added below: with 512 merges kept, 512 - 512 + 1 = 1 is erased
        // from the front, which leaves 511 and then 512 again.
        if (merges.size() >= kMergedEntriesKept)
            merges.erase(merges.begin(), merges.begin() + ptrdiff_t(merges.size() - kMergedEntriesKept + 1));
        MergedEntryRecord merge;
        merge.kind = uint8_t(kindId);
        merge.oldId = oldId;
        merge.newId = newId;
        merges.push_back(merge);
        // The list is stored whole as one record, replacing the former one.
        GetPreferencesSet().StoreRecordOrRaise(kPrefMergedEntries, Str255::FromBytes(kMergedEntriesName),
                                               merges.data(), int32_t(merges.size() * sizeof(MergedEntryRecord)));
    }

    if (kind.operationOffset != kNone) {
        OperationRecord operation;
        int32_t position = 0;
        for (bool more = GetFirstOperation(operation, position); more;
             more = GetNextOperation(operation, position)) {
            // Only operations that refer to the id are stored again; the others are just read.
            if (OperationRefers(kind, operation, oldId)) {
                WriteId(reinterpret_cast<uint8_t*>(&operation), kind.operationOffset, newId);
                ModifyOperation(position, operation);
            }
            // Lines are examined even when their operation does not refer to the id, since each
            // line has its own. An operation without lines is skipped.
            if (kind.sousOperationOffset == kNone || operation.splitCount < 1)
                continue;
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool line_ = GetFirstSousOperation(operation.header.number, line, linePosition); line_;
                 line_ = GetNextSousOperation(operation.header.number, line, linePosition)) {
                auto* bytes = reinterpret_cast<uint8_t*>(&line);
                if (ReadId(bytes, kind.sousOperationOffset) != oldId)
                    continue;
                WriteId(bytes, kind.sousOperationOffset, newId);
                // Takes the position of the operation as well as that of the line.
                ModifySousOperation(position, line, linePosition);
            }
        }
        // The walk above is followed by a visit to the history part, where one visitor handles
        // operations and lines alike. Cheque books skip both, as operations hold no reference to
        // them.
        HistoryReferences history(kind, oldId, true, newId);
        VisitHistoryPart(history);
    }

    // Values offered for new operations must follow too, or the next operation entered could bring
    // the replaced id back.
    if (kind.defaultsOffset != kNone) {
        OperationDefaults defaults;
        GetDefaultValues(defaults);
        auto* bytes = reinterpret_cast<uint8_t*>(&defaults);
        if (ReadId(bytes, kind.defaultsOffset) == oldId) {
            WriteId(bytes, kind.defaultsOffset, newId);
            SetDefaultValues(defaults);
        }
    }

    for (const SetReference& reference : kind.sets) {
        CPResourceSet& set = reference.set(*this);
        std::vector<uint8_t> record(size_t(reference.recordSize));
        const int16_t count = set.Count();
        // With `recount` the limit is read again before each position, otherwise the count taken
        // before the loop holds for the whole walk.
        for (int16_t position = 1; position <= (reference.recount ? set.Count() : count); ++position) {
            const int16_t id = set.IdAt(position, true);
            set.ReadRecord(id, record.data(), reference.recordSize);
            // True selects the replacement rule, under which a set flag does not necessarily
            // protect the field.
            if (!Refers(reference, record, oldId, true))
                continue;
            WriteId(record.data(), reference.offset, newId);
            // The record goes back under its own id; only the reference inside it has changed.
            set.WriteRecord(id, record.data(), reference.recordSize);
        }
    }
}

// Gives an entry a new name, or merges it into the entry that already has that name. In the second
// case `id` no longer exists on return, and its uses point to the other entry. An unknown id is
// ignored.
void VRLCompte::RenameIndex(IndexKindId kindId, int16_t id, const Str255& name)
{
    CPResourceSet& set = KindOf(kindId).set(*this);
    if (!set.Exists(id))
        return;
    // A rename onto another entry's name moves its uses there and removes it: one change.
    const CompteCommandScope command(*this);
    if (!set.NameExists(name)) {
        Str255 newName = name;
        set.RenameRecord(id, newName);
        return;
    }
    const int16_t other = set.IdByName(name);
    // The name may already be this entry's own. Going on would remove the entry while its uses
    // still point to it.
    if (other == id)
        return;
    // The uses move before the removal, because ReplaceIndex does nothing for an id that its set
    // no longer holds.
    ReplaceIndex(kindId, id, other);
    set.RemoveRecordById(id);
}

// Answers true at the first use found, in the sets, the operations, their lines or the history
// part. References in the default values are not considered, although ReplaceIndex rewrites them.
bool VRLCompte::IsIndexUsed(IndexKindId kindId, int16_t id)
{
    const IndexKind& kind = KindOf(kindId);
    // Kept as a lambda because it runs either before or after the operations, depending on the
    // kind, and never in both places.
    auto setsRefer = [&] {
        for (const SetReference& reference : kind.sets) {
            if (reference.counted && SetRefers(*this, reference, id))
                return true;
        }
        return false;
    };
    if (kind.setsCountedFirst && setsRefer())
        return true;
    if (kind.operationOffset != kNone) {
        OperationRecord operation;
        int32_t position = 0;
        for (bool more = GetFirstOperation(operation, position); more;
             more = GetNextOperation(operation, position)) {
            if (OperationRefers(kind, operation, id))
                return true;
            // Without split lines there is nothing more to test for this operation.
            if (kind.sousOperationOffset == kNone || operation.splitCount < 1)
                continue;
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool line_ = GetFirstSousOperation(operation.header.number, line, linePosition); line_;
                 line_ = GetNextSousOperation(operation.header.number, line, linePosition)) {
                if (ReadId(reinterpret_cast<const uint8_t*>(&line), kind.sousOperationOffset) == id)
                    return true;
            }
        }
        // In this mode the visitor rewrites nothing and only remembers whether it met the id.
        HistoryReferences history(kind, id, false, 0);
        VisitHistoryPart(history);
        if (history.Found())
            return true;
    }
    // Reached by a kind with setsCountedFirst only after its sets gave no match, so they are not
    // read a second time.
    return !kind.setsCountedFirst && setsRefer();
}

// A resource type that is not in the table is reported as unused. `kind` is read only after
// KindOfType has set it.
bool VRLCompte::IndexReferences::IsRecordUsed(uint32_t type, int16_t id)
{
    IndexKindId kind;
    return KindOfType(type, kind) && mCompte.IsIndexUsed(kind, id);
}

// Opens the command on the account that EndRemoval closes, so the two calls must come in pairs,
// with the ClearRecord calls between them.
void VRLCompte::IndexReferences::BeginRemoval()
{
    BeginCompteCommand(mCompte);
}

void VRLCompte::IndexReferences::EndRemoval()
{
    EndCompteCommand(mCompte);
}

// Replacing by 0 clears the references and keeps no merge. It has to come while the record is
// still in its set, otherwise ReplaceIndex returns at once. Types without a kind are ignored.
void VRLCompte::IndexReferences::ClearRecord(uint32_t type, int16_t id)
{
    IndexKindId kind;
    if (KindOfType(type, kind))
        mCompte.ReplaceIndex(kind, id, 0);
}

// Translates a resource type into its kind. On a false answer `kind` is not set, so callers must
// test the result first.
bool VRLCompte::IndexReferences::KindOfType(uint32_t type, IndexKindId& kind)
{
    static constexpr struct {
        uint32_t type;
        IndexKindId kind;
    } kTypes[] = {
        {Categorie::kResourceType, IndexKindId::kCategorie},
        {Affectation::kResourceType, IndexKindId::kAffectation},
        {Mode::kResourceType, IndexKindId::kMode},
        {Titre::kResourceType, IndexKindId::kTitre},
        {Chequier::kResourceType, IndexKindId::kChequier},
        {CompteTarget::kResourceType, IndexKindId::kTarget},
    };
    for (const auto& entry : kTypes) {
        if (entry.type == type) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

namespace {

// The account's record named like the group's record, copied in when asked.
template <typename Record, typename Adjust>
int16_t FromGroupe(CPResourceSet_T<Record>& groupSet, CPResourceSet_T<Record>& compteSet, int16_t groupId,
                   bool create, Adjust adjust)
{
    // Records are matched by name, because an id of the group means nothing in the account: a
    // group category 7 may well be category 3 here. The answer is the account's id, or 0 when the
    // group has no such record or when no match exists and none is to be created.
    if (groupId == 0 || !groupSet.Exists(groupId))
        return 0;
    Str255 name;
    groupSet.GetName(groupId, name);
    // An account record of that name is used as it stands; the group's contents are not copied
    // over it.
    if (compteSet.NameExists(name))
        return compteSet.IdByName(name);
    if (!create)
        return 0;
    Record record;
    groupSet.ReadRecord(groupId, record);
    // The adjustment comes before the record is added, so ids that are valid only in the group are
    // never stored in the account.
    adjust(record);
    const int16_t id = compteSet.NewUniqueId();
    compteSet.AddRecord(id, name, record, nullptr);
    return id;
}

} // namespace

// With `create` false this is a pure look-up that leaves the account unchanged. Without an open
// group the answer is 0.
int16_t VRLCompte::CategorieFromGroupe(int16_t groupId, bool create)
{
    if (CurrentGroupe == nullptr)
        return 0;
    return FromGroupe<Categorie>(CurrentGroupe->GetCategoriesSet(), GetCategoriesSet(), groupId, create,
                                 [](Categorie&) {});
}

// Works as for categories; the record is copied without adjustment.
int16_t VRLCompte::AffectationFromGroupe(int16_t groupId, bool create)
{
    if (CurrentGroupe == nullptr)
        return 0;
    return FromGroupe<Affectation>(CurrentGroupe->GetAffectationsSet(), GetAffectationsSet(), groupId, create,
                                   [](Affectation&) {});
}

int16_t VRLCompte::ModeFromGroupe(int16_t groupId, bool create)
{
    if (CurrentGroupe == nullptr)
        return 0;
    // Cheque books and destination accounts are the account's own.
    return FromGroupe<Mode>(CurrentGroupe->GetModesSet(), GetModesSet(), groupId, create, [](Mode& mode) {
        // These ids would otherwise be looked up in the account's own sets, where the same number
        // can belong to an unrelated cheque book or destination account.
        mode.chequierId = 0;
        mode.int6 = 0;
    });
}
