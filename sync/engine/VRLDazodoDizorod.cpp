// What the handheld keeps beside the operations: the group's currencies and lists, the accounts
// chosen for the device, each account's lists, predefined operations and cheque books, and the
// cheque books' next numbers coming back from the handheld.

#include "foundation/CPResourceSet_T.h"
#include "foundation/FileAliases.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinCompte.h"
#include "sync/engine/DeviceHeldNumbers.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/SynchroRecordForms.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoContainer.h"
#include "sync/engine/VRLDazodoEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr uint8_t kModeTypeVirement = 4;

// Step by step as every n-th list function: the record at position n of the set's order, its id
// and (unless the caller fills it otherwise) its name, then the fields `fill` copies.
template <typename X, typename Exchange, typename Fill>
bool ReadNthRecord(CPResourceSet_T<X>& set, int n, Exchange* out, bool withName, Fill fill)
{
    X record{};
    // Positions count from 1. With three records, n of 1 to 3 is served, while 0 and 4 return
    // false and leave out untouched, which is how a caller stepping through the list finds its
    // end.
    if (out == nullptr || n < 1 || n > set.Count())
        return false;
    const int16_t id = set.IdAt(int16_t(n), true);
    // The id is stored before fill runs because a fill may rely on it: the currency list looks up
    // its code by out.id.
    out->id = id;
    set.ReadRecord(id, record);
    if (withName) {
        Str255 name;
        set.GetName(id, name);
        CopySynchroText(out->name, name.GetPtr(), kPStringMax);
    }
    fill(record, *out);
    return true;
}

void FillCategorie(const Categorie& record, VRLDazodoSynchroCategorie& out)
{
    // A category of no type is given as one (0): it gives an operation no side on the handheld.
    out.kind = record.kind == 0 || record.kind == 2 || record.kind == 3 ? record.kind : 1;
    // Only the size of the objective goes out: -250 and 250 both give 250.
    out.objective = std::fabs(record.objective);
}

// The handheld's rule numbers are the stored ones plus one, so that 0 can mean a disabled rule:
// kind 1 becomes 2 with one date, kind 2 becomes 3 with two dates, and any other enabled kind
// becomes 1. Dates a rule does not use are not written and keep what the caller's record held.
void FillRule(const ModeRule& rule, int32_t& kind, int32_t& date1, int32_t& date2)
{
    if (rule.enabled == 0) {
        kind = 0;
        return;
    }
    if (rule.kind == 1) {
        kind = 2;
        date1 = rule.date1;
    } else if (rule.kind == 2) {
        kind = 3;
        date1 = rule.date1;
        date2 = rule.date2;
    } else {
        kind = 1;
    }
}

// Types 1, 2, 3 and 5 go out one higher, as 2, 3, 4 and 6, and an unknown type becomes 1. The
// rules for debit and credit are filled for an account's mode only; for a group's mode those
// fields stay as the caller passed them.
void FillMode(const Mode& record, VRLDazodoSynchroMode& out, bool ofCompte)
{
    switch (record.type) {
    case 1:
        out.kind = 2;
        break;
    case 2:
        out.kind = 3;
        break;
    case 3:
        out.kind = 4;
        break;
    case kModeTypeVirement:
        // A group's mode of this type goes out as 5 whatever byte4 holds. An account's mode does
        // so only when byte4 is set, and otherwise falls back to 1 like an unknown type.
        out.kind = !ofCompte || record.byte4 != 0 ? 5 : 1;
        break;
    case 5:
        out.kind = 6;
        break;
    default:
        out.kind = 1;
    }
    out.chequierId = record.chequierId;
    out.reserved = 0;
    if (ofCompte) {
        FillRule(record.debit, out.debitRule, out.debitDate1, out.debitDate2);
        FillRule(record.credit, out.creditRule, out.creditDate1, out.creditDate2);
    }
}

// Where each operation and split line number of an open account stands in its file, gathered in
// one pass over the blocks' heads at the first question and kept until the account changes or
// closes: the sync asks it for every entry the handheld holds, at every account's first opening.
// Deleted blocks stay where they are: a number no block holds was never stored or went with a
// part of the file that was lost.
class StoredNumbers {
public:
    int StateOf(uint32_t number, uint32_t line) const
    {
        if (line == 0) {
            const auto found = mOperations.find(number);
            return found != mOperations.end() ? found->second : kSynchroStoredNone;
        }
        const auto found = mLines.find(LineKey(number, line));
        return found != mLines.end() ? found->second : kSynchroStoredNone;
    }
    // The number and line of the block a sync's add marked `mark`.
    bool MarkedBy(uint64_t mark, uint32_t& number, uint32_t& line) const
    {
        // Mark 0 means no mark, so it finds nothing. number and line are left alone when the
        // answer is false.
        const auto found = mMarks.find(mark);
        if (mark == 0 || found == mMarks.end())
            return false;
        number = found->second.number;
        line = found->second.line;
        return true;
    }
    // Over every block the file stores, the part a history date keeps out of the walks
    // included: an operation older than that date is stored, not lost.
    void Gather(VRLWinCompte& compte)
    {
        // The one kept object serves one account after another, so whatever the previous account
        // left is dropped before the walk.
        mOperations.clear();
        mLines.clear();
        mMarks.clear();
        mLiveMarks.clear();
        compte.VisitStoredBlocks([this](const uint8_t* block) {
            StoredRecordHeader header;
            // The block is raw file bytes, so the header is copied out rather than read through a
            // cast pointer, which could be misaligned.
            std::memcpy(&header, block, sizeof header);
            // Each flag other than the live one counts as deleted here, the freed one included;
            // only the mark handling below tells freed blocks apart.
            const int state = header.flag == kBlockLive ? kSynchroStoredLive : kSynchroStoredDeleted;
            uint32_t number = uint32_t(header.number), line = 0;
            int* held = nullptr;
            if (header.kind == kBlockKindOperation) {
                held = &mOperations[number];
            } else {
                // In a split line's block the header's number is the line, and the operation it
                // belongs to stands in parentNumber, so the two are swapped into place here.
                int16_t parent = 0;
                std::memcpy(&parent, block + offsetof(SousOperationRecord, parentNumber), sizeof parent);
                line = number;
                // The parent is stored in 16 signed bits. Going through uint16_t keeps numbers
                // above 32767 right: stored -1 reads as 65535, where a direct widening would give
                // 4294967295.
                number = uint16_t(parent);
                held = &mLines[LineKey(number, line)];
            }
            // A freed block is no entry: a mark it carries is of an entry deleted and freed, or of
            // an add whose record never went over it.
            if (const uint64_t mark = AddMarkOf(block); mark != 0 && header.flag != kBlockFreed) {
                // Several blocks may carry the same mark. The entry is overwritten until a live
                // block has claimed it, so a live block wins wherever it stands in the file, and
                // without one the last deleted block seen is kept.
                Marked& marked = mMarks[mark];
                if (!marked.live)
                    marked = {number, line, state == kSynchroStoredLive};
                if (state == kSynchroStoredLive)
                    mLiveMarks[MarkKey(number, line)] = mark;
            }
            Keep(*held, state);
        });
    }
    // The mark the live block of that number carries; 0 none.
    uint64_t MarkOf(uint32_t number, uint32_t line) const
    {
        // Only live blocks are recorded in this map, so the answer is 0 both for a deleted entry
        // and for a live one that was added without a mark.
        const auto found = mLiveMarks.find(MarkKey(number, line));
        return found != mLiveMarks.end() ? found->second : 0;
    }
    int handle = 0;
    const VRLCompte* compte = nullptr;

private:
    // A split line is found by the low 16 bits of its parent's number, as the file holds it.
    static uint64_t LineKey(uint32_t number, uint32_t line)
    {
        return uint64_t(uint16_t(number)) << 32 | line;
    }
    // An operation by its whole number, a split line as LineKey finds it.
    static uint64_t MarkKey(uint32_t number, uint32_t line)
    {
        // Bit 63 separates the two kinds of key: a LineKey uses no bit above 47, so operation 5
        // (2^63 + 5) cannot meet any split line's key in mLiveMarks.
        return line == 0 ? uint64_t(1) << 63 | number : LineKey(number, line);
    }
    // A live block wins over deleted ones of the same number.
    static void Keep(int& held, int state)
    {
        // Because a live state is not replaced, the result does not depend on the order in which
        // live and deleted blocks of one number are visited.
        if (held != kSynchroStoredLive)
            held = state;
    }
    std::unordered_map<uint32_t, int> mOperations;
    std::unordered_map<uint64_t, int> mLines;
    struct Marked {
        uint32_t number = 0, line = 0;
        bool live = false;
    };
    std::unordered_map<uint64_t, Marked> mMarks;
    std::unordered_map<uint64_t, uint64_t> mLiveMarks; // MarkKey -> mark
};

// A single index exists for the whole process. Questions that alternate between two accounts
// gather it anew at each switch, so it is cheapest to finish with one account before asking about
// the next.
StoredNumbers& KeptStoredNumbers()
{
    static StoredNumbers kept;
    return kept;
}

const StoredNumbers& StoredNumbersOf(int compteHandle, VRLWinCompte& compte)
{
    StoredNumbers& kept = KeptStoredNumbers();
    // Both the handle and the address must match. The address alone would not do, since a new
    // document can be allocated where a deleted one stood, and the old account's numbers would
    // then answer for it.
    if (kept.handle != compteHandle || kept.compte != &compte) {
        kept.Gather(compte);
        kept.handle = compteHandle;
        kept.compte = &compte;
    }
    return kept;
}

// The three relative rules get 13, 14 and 15, above the calendar months. Any other value passes
// through as it is, so 3 stays 3.
uint32_t SynchroMonthCode(int16_t month)
{
    switch (month) {
    case kMonthRulePrevious:
        return 13;
    case kMonthRuleCurrent:
        return 14;
    case kMonthRuleNext:
        return 15;
    default:
        return uint16_t(month);
    }
}

void FillPredefinie(const OpPredefinie& record, VRLDazodoSynchroPredefinie& out, FourCharCode devise)
{
    CopySynchroText(out.label, record.label, kPStringMax);
    out.categoryId = record.categoryId;
    out.affectationId = record.affectationId;
    out.modeId = record.modeId;
    double amount = 0.0;
    // The formula is read as a number only when hasAmount and fictive are both 0. In the other
    // cases, and when the text is no plain number, the amount goes out as 0; the assignment also
    // wipes whatever a failed reading left in it.
    if (record.hasAmount != 0 || record.fictive != 0 ||
        !stored::PStringToNumber(record.amountFormula, amount))
        amount = 0.0;
    out.amount = amount;
    // Only the first byte of expenseFlag is written, 1 for type 0 and 0 for any other type. The
    // remaining bytes keep the caller's values, so a reader should look at that byte alone.
    reinterpret_cast<uint8_t*>(&out.expenseFlag)[0] = record.type == 0 ? 1 : 0;
    out.devise = devise;
    out.month = SynchroMonthCode(record.monthRule);
    // States 0, 1 and 2 go out as 1, 2 and 3. A higher state writes nothing, and out.state keeps
    // what the caller's record held.
    if (record.state <= 2)
        out.state = uint32_t(record.state) + 1;
}

void FillChequier(const Chequier& record, VRLDazodoSynchroChequier& out)
{
    // The limit is the field's size less one, for the length byte a Pascal string begins with.
    CopySynchroText(out.prefix, record.prefix, sizeof record.prefix - 1);
    out.firstNumber = uint32_t(record.firstNumber);
    out.count = record.count;
    // The stored offset goes out unconverted, and VRLSynchroSetCompteChequier compares what comes
    // back with the same field.
    out.next = record.nextOffset;
}

// The chosen accounts of the group id that the group still has, in stored order; false when
// the device's sync settings cannot be had.
bool ReadChosenComptes(VRLUserPreferences& groupe, int16_t groupeId, VRLDazodoSynchroGroupeComptes& comptes)
{
    VRLDazodoSynchroGroupeHeader header;
    if (!ReadDeviceGroupAccounts(SyncPlatformCode, SyncDeviceName.GetPtr(), groupeId, header, comptes))
        return false;
    CPResourceSet& references = groupe.GetDizorodSet();
    // The position advances only past an item that stays. Removing one moves its successor into
    // the same place: of three items with the second gone, the old third is now at position 2 and
    // must still be tested. The count is read again at each turn for the same reason.
    for (uint32_t position = 1; position <= comptes.GetCount();) {
        VRLDazodoSynchroGroupeCompte item;
        comptes.GetItemAt(position, item);
        if (references.Exists(item.compteId))
            ++position;
        else
            comptes.RemoveItemAt(position);
    }
    return true;
}

// The file the device's settings name for an account: beside the group's file.
CPFileSpec ListedCompteFile(VRLUserPreferences& groupe, const VRLDazodoSynchroGroupeCompte& item)
{
    CPFileSpec file;
    // The group's own spec supplies the folder; only the name and type are replaced.
    groupe.GetFileSpec(file);
    CopyPString(file.name, item.name);
    file.type = kCompteFileType;
    return file;
}

// An account that left the group (or its reference) since the device's settings were stored:
// the file the settings name for the id, beside the group's file, so that what the handheld
// still holds for it can reach it. None when the settings give no name or the file is gone.
VRLCompte* OpenLeftCompte(VRLUserPreferences& groupe, int16_t groupeId, int16_t compteId)
{
    VRLDazodoSynchroGroupeHeader header;
    VRLDazodoSynchroGroupeComptes comptes;
    VRLDazodoContainer* container = EngineContainer();
    if (container == nullptr ||
        !ReadDeviceGroupAccounts(SyncPlatformCode, SyncDeviceName.GetPtr(), groupeId, header, comptes))
        return nullptr;
    for (uint32_t n = 1; n <= comptes.GetCount(); ++n) {
        VRLDazodoSynchroGroupeCompte item;
        comptes.GetItemAt(n, item);
        // An entry without a name cannot lead to a file, so the search goes on to a later entry of
        // the same id. The first entry that has a name decides the result, found or not.
        if (item.compteId != compteId || item.name[0] == 0)
            continue;
        const CPFileSpec file = ListedCompteFile(groupe, item);
        VRLCompte* document = nullptr;
        // FindDocument has to be asked first: for an account already open OpenCompte returns
        // false, and that would be taken here for a failure.
        if (container->FindDocument(file, document) || container->OpenCompte(file, document, 0))
            return document;
        return nullptr;
    }
    return nullptr;
}

void MarkCompteOpened(VRLCompte& compte)
{
    MarkSynchroChange(compte, kSyncMarkOpened);
}

// The count of a document's set; 0 for a handle that names nothing.
template <typename Document, typename SetOf> int CountOf(Document* document, SetOf setOf)
{
    return GuardedCall(0, [&] { return document != nullptr ? int(setOf(*document).Count()) : 0; });
}

// Record n of a document's set, named after its record.
template <typename Document, typename SetOf, typename Exchange, typename Fill>
bool NthOf(Document* document, SetOf setOf, int n, Exchange* out, Fill fill)
{
    return GuardedCall(
        false, [&] { return document != nullptr && ReadNthRecord(setOf(*document), n, out, true, fill); });
}

// These selectors return auto& so that the callers work on the document's own set; a plain auto
// return would try to copy it.
const auto kGroupeCategories = [](VRLUserPreferences & groupe) -> auto&
{
    return groupe.GetCategoriesSet();
};
const auto kGroupeAffectations = [](VRLUserPreferences & groupe) -> auto&
{
    return groupe.GetAffectationsSet();
};
const auto kGroupeModes = [](VRLUserPreferences & groupe) -> auto&
{
    return groupe.GetModesSet();
};
const auto kCompteCategories = [](VRLCompte & compte) -> auto&
{
    return compte.GetCategoriesSet();
};
const auto kCompteAffectations = [](VRLCompte & compte) -> auto&
{
    return compte.GetAffectationsSet();
};
const auto kCompteModes = [](VRLCompte & compte) -> auto&
{
    return compte.GetModesSet();
};
const auto kComptePredefinies = [](VRLCompte & compte) -> auto&
{
    return compte.GetOpPredsSet();
};
const auto kCompteChequiers = [](VRLCompte & compte) -> auto&
{
    return compte.GetChequiersSet();
};
// For records whose id and name, already filled by ReadNthRecord, are all that goes out.
const auto kNoFields = [](const auto&, auto&) {};

} // namespace

namespace {

// Kept for LeftCompteFiles, which is given the group document but not the id the device's settings
// are stored under.
int16_t& OpenGroupeId()
{
    static int16_t id = 0;
    return id;
}

} // namespace

// Has to be called before LeftCompteFiles is asked about a group; until then the id is 0 and the
// settings are looked up under that.
void NoteOpenGroupeId(int16_t groupeId)
{
    OpenGroupeId() = groupeId;
}

// Picks the accounts ReadChosenComptes throws out: listed in the device's settings but no longer
// among the group's references. Only file specs are built; nothing is opened and no file is
// checked to exist. Unreadable settings give an empty list, the same answer as when no account has
// left.
std::vector<CPFileSpec> LeftCompteFiles(VRLUserPreferences& groupe)
{
    std::vector<CPFileSpec> files;
    VRLDazodoSynchroGroupeHeader header;
    VRLDazodoSynchroGroupeComptes comptes;
    if (!ReadDeviceGroupAccounts(SyncPlatformCode, SyncDeviceName.GetPtr(), OpenGroupeId(), header, comptes))
        return files;
    CPResourceSet& references = groupe.GetDizorodSet();
    for (uint32_t n = 1; n <= comptes.GetCount(); ++n) {
        VRLDazodoSynchroGroupeCompte item;
        comptes.GetItemAt(n, item);
        if (item.name[0] != 0 && !references.Exists(item.compteId))
            files.push_back(ListedCompteFile(groupe, item));
    }
    return files;
}

void ForgetStoredNumbers(const VRLCompte& compte)
{
    StoredNumbers& kept = KeptStoredNumbers();
    // Another account's index is left in place. Clearing the handle and address is enough to make
    // the next question gather again, and the old maps are emptied then. A change that adds,
    // deletes or renumbers blocks must come through here, or later questions get the earlier
    // state.
    if (kept.compte == &compte) {
        kept.handle = 0;
        kept.compte = nullptr;
    }
}

namespace {

// The accounts the run opened for its handheld, by their files' identities.
std::vector<CompteIdentity> sRunComptes;

} // namespace

void ForgetRunComptes()
{
    // VRLSynchroFreeDeletedNumbers fills this list and VRLSynchroKeepHeldNumbers stores it, so
    // clearing it between the two would leave the stored record without its accounts.
    sRunComptes.clear();
}

namespace {
// The one mark waiting for the next add, 0 when there is none. It belongs to no account until a
// TakenAddMark picks it up.
uint64_t sAddMark = 0;
} // namespace

void SetSynchroAddMark(uint64_t mark)
{
    sAddMark = mark;
}

// Moves the waiting mark to the document for as long as this object lives, so it should enclose
// exactly one add. The global mark is cleared even when the document is not a VRLWinCompte, so
// that it cannot pass to a later add of another account.
TakenAddMark::TakenAddMark(VRLCompte& compte) : mCompte(compte)
{
    if (auto* stored = dynamic_cast<VRLWinCompte*>(&mCompte))
        stored->MarkNextAdd(sAddMark);
    sAddMark = 0;
}

// Withdraws the mark if the add did not use it, for instance because it threw. Otherwise the
// document's next, unrelated add would carry it, and VRLSynchroFindAddMark would point to the
// wrong entry.
TakenAddMark::~TakenAddMark()
{
    if (auto* stored = dynamic_cast<VRLWinCompte*>(&mCompte))
        stored->MarkNextAdd(0);
}

extern "C" {

int VRLSynchroGetNbOfDevises(int groupeHandle)
{
    return CountOf(
        FindGroupe(groupeHandle),
        [](VRLUserPreferences & groupe) -> auto& { return groupe.GetDevisesSet(); });
}

bool VRLSynchroGetNthDevise(int groupeHandle, int n, VRLDazodoSynchroDevise* devise)
{
    return GuardedCall(false, [&] {
        VRLUserPreferences* groupe = FindGroupe(groupeHandle);
        if (groupe == nullptr)
            return false;
        VRLUserDevisesSet& set = groupe->GetDevisesSet();
        // The name is not copied by ReadNthRecord here because this set uses it for the currency's
        // code; the readable name comes from the record itself.
        return ReadNthRecord(
            set, n, devise, false, [&set](const Devise& record, VRLDazodoSynchroDevise& out) {
                CopySynchroText(out.name, record.name, sizeof record.name - 1);
                Str255 code;
                set.GetName(out.id, code);
                out.code = SynchroDeviseCode(code.GetPtr());
                reinterpret_cast<uint8_t*>(&out.referenceFlag)[0] = out.id == kReferenceDeviseId ? 1 : 0;
                out.rate = record.rate;
                out.base = record.base;
            });
    });
}

int VRLSynchroGetNbOfGroupeCategories(int groupeHandle)
{
    return CountOf(FindGroupe(groupeHandle), kGroupeCategories);
}

bool VRLSynchroGetNthGroupeCategorie(int groupeHandle, int n, VRLDazodoSynchroCategorie* record)
{
    return NthOf(FindGroupe(groupeHandle), kGroupeCategories, n, record, FillCategorie);
}

int VRLSynchroGetNbOfGroupeAffectations(int groupeHandle)
{
    return CountOf(FindGroupe(groupeHandle), kGroupeAffectations);
}

bool VRLSynchroGetNthGroupeAffectation(int groupeHandle, int n, VRLDazodoSynchroAffectation* record)
{
    return NthOf(FindGroupe(groupeHandle), kGroupeAffectations, n, record, kNoFields);
}

int VRLSynchroGetNbOfGroupeModes(int groupeHandle)
{
    return CountOf(FindGroupe(groupeHandle), kGroupeModes);
}

bool VRLSynchroGetNthGroupeMode(int groupeHandle, int n, VRLDazodoSynchroMode* record)
{
    // The false marks a group's mode, which leaves the debit and credit rules unfilled.
    return NthOf(FindGroupe(groupeHandle), kGroupeModes, n, record,
                 [](const Mode& mode, VRLDazodoSynchroMode& out) { FillMode(mode, out, false); });
}

int VRLSynchroGetNbOfDizorod(short groupeId, int groupeHandle)
{
    return GuardedCall(0, [&] {
        VRLUserPreferences* groupe = FindGroupe(groupeHandle);
        VRLDazodoSynchroGroupeComptes comptes;
        // The count and VRLSynchroGetNthCompte both go through ReadChosenComptes, so positions
        // from 1 up to this count match there. Each call reads the settings again, so a change to
        // them between two calls can shift the positions.
        if (groupe == nullptr || !ReadChosenComptes(*groupe, groupeId, comptes))
            return 0;
        return int(comptes.GetCount());
    });
}

bool VRLSynchroGetNthCompte(short groupeId, int groupeHandle, int n, short* compteId)
{
    return GuardedCall(false, [&] {
        VRLUserPreferences* groupe = FindGroupe(groupeHandle);
        VRLDazodoSynchroGroupeComptes comptes;
        if (groupe == nullptr || !ReadChosenComptes(*groupe, groupeId, comptes))
            return false;
        // n is tested for being below 1 before the cast; a negative n would otherwise become a
        // huge unsigned number.
        if (n < 1 || uint32_t(n) > comptes.GetCount())
            return false;
        VRLDazodoSynchroGroupeCompte item;
        comptes.GetItemAt(uint32_t(n), item);
        if (compteId != nullptr)
            *compteId = item.compteId;
        return true;
    });
}

bool VRLSynchroOpenCompte(short groupeId, int groupeHandle, short compteId, VRLDazodoSynchroCompte* record,
                          int* compteHandle)
{
    return GuardedCall(false, [&] {
        VRLUserPreferences* groupe = FindGroupe(groupeHandle);
        if (groupe == nullptr)
            return false;
        int16_t position = 0;
        VRLCompte* compte = nullptr;
        // Cleared first so that the test after the opening can tell this call's failure from one
        // an earlier call left behind.
        SetLastCompteOpenFailure(kSynchroReasonNone);
        // An account still in the group is opened through its reference, one that has left it
        // through the file the device's settings name. An id that exists but has no reference
        // position takes neither way, and is reported as gone below.
        if (groupe->GetDizorodSet().Exists(compteId) && groupe->GetCompteRefPosition(compteId, position)) {
            compte = groupe->OpenCompte(position);
        }
        else if (!groupe->GetDizorodSet().Exists(compteId))
            compte = OpenLeftCompte(*groupe, groupeId, compteId);
        if (compte == nullptr) {
            // No file found where the reference points: nothing was raised to say why.
            if (LastCompteOpenFailure() == kSynchroReasonNone)
                SetLastCompteOpenFailure(kSynchroReasonGone);
            return false;
        }
        const int handle = EngineHandles().Add(VRLDazodoHandles::Kind::kCompte, compte);

        VRLDazodoSynchroCompte filled;
        filled.compteId = compteId;
        filled.devise = compte->GetDeviseCode();
        Str255 name;
        compte->GetFileName(name);
        MontantSet report;
        compte->GetReport(report);
        // The walks hand out the history part's operations too: the opening before them.
        if (auto* stored = dynamic_cast<VRLWinCompte*>(compte)) {
            const CompteBlockArea& history = stored->GetHistoryArea();
            OperationRecord operation;
            int32_t at = 0;
            // Each history operation is taken back out of the report, because the handheld will
            // receive it as an operation and would count it twice. With a report of 1000 and
            // history operations of -50 and 200, the opening sent is 1000 + 50 - 200 = 850, and
            // adding the two operations brings it back to 1000.
            for (bool more = history.FirstOperation(operation, at); more;
                 more = history.NextOperation(operation, at))
                report.AddAtState(operation.state, -operation.amount);
        }
        filled.reportPointe = report.pointe;
        filled.reportEngage = report.engage;
        filled.reportPrevu = report.prevu;
        VRLDazodoSynchroGroupeHeader header;
        VRLDazodoSynchroGroupeComptes comptes;
        // The device's short name replaces the file name when the settings list this id. Settings
        // that cannot be read do not fail the opening; the file name then stands.
        if (ReadDeviceGroupAccounts(SyncPlatformCode, SyncDeviceName.GetPtr(), groupeId, header, comptes)) {
            for (uint32_t n = 1; n <= comptes.GetCount(); ++n) {
                VRLDazodoSynchroGroupeCompte item;
                comptes.GetItemAt(n, item);
                if (item.compteId == compteId) {
                    name = Str255(item.shortName);
                    break;
                }
            }
        }
        CopySynchroText(filled.name, name.GetPtr(), kPStringMax);
        MarkCompteOpened(*compte);
        // The caller's record and handle are written only at the end, so a refused opening leaves
        // them as they were. Either pointer may be null.
        if (record != nullptr)
            *record = filled;
        if (compteHandle != nullptr)
            *compteHandle = handle;
        return true;
    });
}

bool VRLSynchroCloseCompte(int, int compteHandle)
{
    return GuardedCall(false, [&] {
        VRLCompte* compte = FindCompte(compteHandle);
        if (compte == nullptr)
            return false;
        // The handle and the kept index both refer to the document, so they go before it is
        // deleted, and the file spec is copied out while it can still be asked. CompteClosed comes
        // after the delete, since it settles files the document must no longer be using.
        EngineHandles().Remove(compteHandle);
        ForgetStoredNumbers(*compte);
        CPFileSpec file;
        compte->GetFileSpec(file);
        delete compte;
        if (VRLDazodoContainer* container = EngineContainer())
            container->CompteClosed(file);
        return true;
    });
}

bool VRLSynchroGetCompteRepair(int, int compteHandle, VRLDazodoSynchroRepair* repair)
{
    return GuardedCall(false, [&] {
        auto* compte = dynamic_cast<VRLWinCompte*>(FindCompte(compteHandle));
        if (compte == nullptr)
            return false;
        // Repaired at this opening, or at an opening the transfers' mend of another account made
        // earlier in the run.
        CompteRepairFound found;
        // A repair of this opening takes precedence over one recorded earlier in the run. False
        // means there is no repair to tell of or no such account; a null repair pointer merely
        // asks whether there was one.
        if (compte->Repaired())
            found = compte->RepairFound();
        else if (!TakeRepairOfRun(*compte, found))
            return false;
        if (repair != nullptr) {
            repair->headerCount = int32_t(found.headerCount);
            repair->blockCount = int32_t(found.blockCount);
            repair->cutBytes = found.cutBytes;
            repair->mendedBlocks = int32_t(found.mendedBlocks);
            repair->historyBytes = found.historyBytes;
        }
        return true;
    });
}

bool VRLSynchroTakeDesktopRepair(int, int compteHandle, bool clear)
{
    return GuardedCall(false, [&] {
        VRLCompte* compte = FindCompte(compteHandle);
        if (compte == nullptr)
            return false;
        VRLSynchroDazodoState state;
        compte->GetSynchroDazodoState(state);
        if ((state.desktopRepairLost & kRepairLostToTell) == 0)
            return false;
        if (clear) {
            // Only this one bit is cleared and the others in desktopRepairLost are kept. With
            // clear false the call is a mere question and can be repeated; once cleared, the next
            // call returns false.
            state.desktopRepairLost = uint8_t(state.desktopRepairLost & ~kRepairLostToTell);
            // The change is announced before the write, so that the account's files are already
            // marked to be kept when the new state reaches them.
            NoteCompteChanged(*compte);
            compte->SetSynchroDazodoState(state);
        }
        return true;
    });
}

int VRLSynchroGetStoredState(int, int compteHandle, unsigned int number, unsigned int line)
{
    return GuardedCall(-1, [&] {
        auto* compte = dynamic_cast<VRLWinCompte*>(FindCompte(compteHandle));
        // -1 stands for a handle that names no account and is kept apart from the stored states,
        // so a caller must not read it as a missing entry.
        if (compte == nullptr)
            return -1;
        return StoredNumbersOf(compteHandle, *compte).StateOf(number, line);
    });
}

void VRLSynchroMarkNextAdd(uint64_t mark)
{
    // The mark is not tied to an account or checked. A second call before any add replaces the
    // first mark, and 0 takes a waiting one back.
    SetSynchroAddMark(mark);
}

bool VRLSynchroFindAddMark(int, int compteHandle, uint64_t mark, unsigned int* number, unsigned int* line)
{
    return GuardedCall(false, [&] {
        auto* compte = dynamic_cast<VRLWinCompte*>(FindCompte(compteHandle));
        uint32_t foundNumber = 0, foundLine = 0;
        if (compte == nullptr ||
            !StoredNumbersOf(compteHandle, *compte).MarkedBy(mark, foundNumber, foundLine))
            return false;
        // Either output may be null when the caller wants only the other or just the yes or no.
        if (number != nullptr)
            *number = foundNumber;
        if (line != nullptr)
            *line = foundLine;
        return true;
    });
}

bool VRLSynchroGetAddMark(int, int compteHandle, unsigned int number, unsigned int line, uint64_t* mark)
{
    return GuardedCall(false, [&] {
        auto* compte = dynamic_cast<VRLWinCompte*>(FindCompte(compteHandle));
        if (compte == nullptr || mark == nullptr)
            return false;
        *mark = StoredNumbersOf(compteHandle, *compte).MarkOf(number, line);
        // True says only that the account was found. An entry that has no mark, is deleted or does
        // not exist gives true with a mark of 0.
        return true;
    });
}

int VRLSynchroFreeDeletedNumbers(int, int compteHandle, const unsigned int* held, int count)
{
    return GuardedCall(-1, [&] {
        auto* compte = dynamic_cast<VRLWinCompte*>(FindCompte(compteHandle));
        if (compte == nullptr || count < 0 || (count > 0 && held == nullptr))
            return -1;
        const CompteIdentity identity = compte->GetHeader().identity;
        // The account is noted before the early returns below, so that VRLSynchroKeepHeldNumbers
        // covers accounts that had nothing to free as well. The search keeps each identity in the
        // list once, even when the call is repeated.
        if (std::find(sRunComptes.begin(), sRunComptes.end(), identity) == sRunComptes.end())
            sRunComptes.push_back(identity);
        // An account whose counter has room gives none again.
        if (NumberFromCounter(compte->GetHeader().numberCounter) != 0)
            return 0;
        // What the other devices set up may hold, as their last syncs left them; none known: any.
        std::vector<bool> numbers;
        // Without a full picture of the other devices no number is given back: one of them might
        // still use it for its old entry, and a new operation under that number would be mistaken
        // for it.
        if (!NumbersHandheldsMayHold(identity, numbers, {SyncPlatformCode, SyncDeviceName.GetPtr()}))
            return 0;
        // Makes sure there is a flag for each number up to kLastOperationNumber, with new ones set
        // to not held. A list that is already longer is not cut, and held numbers beyond its end
        // are ignored below.
        numbers.resize(std::max(numbers.size(), size_t(kLastOperationNumber) + 1), false);
        for (int i = 0; i < count; ++i)
            if (held[i] < numbers.size())
                numbers[held[i]] = true;
        NoteCompteChanged(*compte);
        // By now numbers joins what the other devices may hold with what this one reports, so a
        // deleted number is spared if either side has it. The result is the count freed; 0 also
        // covers the two early returns, and -1 bad arguments.
        return int(compte->FreeDeletedOperations(numbers));
    });
}

bool VRLSynchroKeepHeldNumbers(uint16_t platform, const uint8_t* deviceName, const unsigned int* held,
                               int count, bool anyCompte)
{
    return GuardedCall(false, [&] {
        if (deviceName == nullptr || count < 0 || (count > 0 && held == nullptr))
            return false;
        DeviceHeldNumbers record;
        // An account whose file carries no identity may be any.
        record.anyCompte = anyCompte || std::any_of(sRunComptes.begin(), sRunComptes.end(),
                                                    [](const CompteIdentity& c) { return c.IsNone(); });
        record.comptes = sRunComptes;
        // One flag for each 16-bit number sorts the list and removes repeats: held numbers 7, 3, 7
        // are written as 3, 7. Zero and anything above 65535 are dropped, so the later cast to
        // uint16_t loses nothing.
        std::vector<bool> numbers(size_t(UINT16_MAX) + 1, false);
        for (int i = 0; i < count; ++i)
            if (held[i] > 0 && held[i] < numbers.size())
                numbers[held[i]] = true;
        for (size_t number = 1; number < numbers.size(); ++number)
            if (numbers[number])
                record.numbers.push_back(uint16_t(number));
        return WriteDeviceHeldNumbers(platform, deviceName, record);
    });
}

unsigned int VRLSynchroGetNextOperationNumber(int, int compteHandle)
{
    return GuardedCall(0u, [&] {
        auto* compte = dynamic_cast<VRLWinCompte*>(FindCompte(compteHandle));
        // A negative result is raised to 0 before the conversion, which would otherwise turn it
        // into a huge number. 0 therefore means that no number can be given, or that there is no
        // such account.
        return compte != nullptr ? unsigned(std::max(compte->NextOperationNumber(), 0)) : 0u;
    });
}

int VRLSynchroGetNbOfCompteCategories(int, int compteHandle)
{
    return CountOf(FindCompte(compteHandle), kCompteCategories);
}

bool VRLSynchroGetNthCompteCategorie(int, int compteHandle, int n, VRLDazodoSynchroCategorie* record)
{
    return NthOf(FindCompte(compteHandle), kCompteCategories, n, record, FillCategorie);
}

int VRLSynchroGetNbOfCompteAffectations(int, int compteHandle)
{
    return CountOf(FindCompte(compteHandle), kCompteAffectations);
}

bool VRLSynchroGetNthCompteAffectation(int, int compteHandle, int n, VRLDazodoSynchroAffectation* record)
{
    return NthOf(FindCompte(compteHandle), kCompteAffectations, n, record, kNoFields);
}

int VRLSynchroGetNbOfCompteModes(int, int compteHandle)
{
    return CountOf(FindCompte(compteHandle), kCompteModes);
}

bool VRLSynchroGetNthCompteMode(int, int compteHandle, int n, VRLDazodoSynchroMode* record)
{
    // The true marks an account's mode: its debit and credit rules are filled, and byte4 takes
    // part in choosing the kind.
    return NthOf(FindCompte(compteHandle), kCompteModes, n, record,
                 [](const Mode& mode, VRLDazodoSynchroMode& out) { FillMode(mode, out, true); });
}

int VRLSynchroGetNbOfComptePredefinies(int, int compteHandle)
{
    return CountOf(FindCompte(compteHandle), kComptePredefinies);
}

bool VRLSynchroGetNthComptePredefinie(int, int compteHandle, int n, VRLDazodoSynchroPredefinie* record)
{
    VRLCompte* compte = FindCompte(compteHandle);
    // The lambda uses compte without a test because NthOf runs the fill only for a document that
    // is not null. The currency comes from the account, as the stored operation is not asked for
    // one.
    return NthOf(compte, kComptePredefinies, n, record,
                 [compte](const OpPredefinie& predefinie, VRLDazodoSynchroPredefinie& out) {
                     FillPredefinie(predefinie, out, compte->GetDeviseCode());
                 });
}

int VRLSynchroGetNbOfCompteChequiers(int, int compteHandle)
{
    return CountOf(FindCompte(compteHandle), kCompteChequiers);
}

bool VRLSynchroGetNthCompteChequier(int, int compteHandle, int n, VRLDazodoSynchroChequier* record)
{
    return NthOf(FindCompte(compteHandle), kCompteChequiers, n, record, FillChequier);
}

bool VRLSynchroSetCompteChequier(int, int compteHandle, const VRLDazodoSynchroChequier& record)
{
    return GuardedCall(false, [&] {
        VRLCompte* compte = FindCompte(compteHandle);
        if (compte == nullptr || record.id == 0)
            return false;
        VRLCompteChequiersSet& set = compte->GetChequiersSet();
        // Only a book the account still has is updated; none is created from what the handheld
        // sends.
        if (!set.Exists(record.id))
            return false;
        Chequier chequier;
        set.ReadRecord(record.id, chequier);
        // The desktop's next cheque only moves forward, and only for the same book.
        if (uint32_t(chequier.firstNumber) == record.firstNumber &&
            uint32_t(record.next) > uint32_t(int32_t(chequier.nextOffset))) {
            // With a stored offset of 4, a 7 from the handheld is written, while 4 or 2 changes
            // nothing. A different first number means the id now stands for another book, and that
            // too is left alone. The call still returns true in these cases, so true means the
            // book was found, not that it was changed.
            chequier.nextOffset = int16_t(record.next);
            NoteCompteChanged(*compte);
            set.WriteRecord(record.id, chequier);
        }
        return true;
    });
}

} // extern "C"
