/*
 * Holds the handheld's records in memory, loads and saves them as one file, and answers lookups
 * over them. Dates in memory are seconds counted from the start of the date window; Load turns
 * them from the file's form and Save turns a copy back. Most lookups are limited to the current
 * group, so SelectGroupe has to run before them, and account-owned lists also depend on the
 * account chosen in the entry. Lists on screen count positions among a group's own records, while
 * the arrays hold all groups together, and IndexOfNth and PositionOf translate between the two.
 */
#include "handheld/app/CDazodoDataStore.h"

#include "foundation/DateFunctions.h"

#include "port/sys/Clock.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"
#include "port/sys/Folders.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

// The header and owning account of the record at an index of a kind; false past the array.
bool RecordAt(const DazodoDataContents& d, int kind, int index, header& hdr, uint32_t& compteId)
{
    // On failure the owner is 0 and the header is left as it was, so callers look at the header
    // only after a true answer. The false answer past the end is also what stops the scanning
    // loops below.
    compteId = 0;
    auto take = [&](const auto& records, auto owner) {
        if (index < 0 || size_t(index) >= records.size())
            return false;
        const auto& r = records[size_t(index)];
        hdr = r.hdr;
        compteId = owner(r);
        return true;
    };
    const auto none = [](const auto&) { return uint32_t(0); };
    const auto compte = [](const auto& r) { return uint32_t(r.compte_id); };
    switch (kind) {
    case kKindGroupe:
        return take(d.groupes, none);
    case kKindCompte:
        return take(d.comptes, none);
    case kKindOperation:
        return take(d.operations, compte);
    case kKindDevise:
        return take(d.devises, none);
    case kKindCategorie:
        return take(d.categories, compte);
    case kKindAffectation:
        return take(d.affectations, compte);
    case kKindMode:
        return take(d.modes, compte);
    case kKindSousOperation:
        return take(d.sousOperations, compte);
    // The header sits one level deeper here, in the operation the record wraps, so the shared
    // lambda does not fit.
    case kKindPredefinie:
        if (index < 0 || size_t(index) >= d.predefinies.size())
            return false;
        hdr = d.predefinies[size_t(index)].op.hdr;
        compteId = d.predefinies[size_t(index)].op.compte_id;
        return true;
    case kKindChequier:
        return take(d.chequiers, compte);
    default:
        return false;
    }
}

bool FlagSet(uint32_t flags, uint32_t bit)
{
    return (flags & bit) != 0;
}

// The diminishing-gap exchange sort of the store: swaps whole records out of order at a
// halving gap until a pass makes no swap.
template <typename Record, typename Before> void GapSort(std::vector<Record>& records, Before before)
{
    // Ten records are passed at gaps 5, 2 and 1; the last gap runs until neighbours are in order,
    // which sorts the whole. The comparison must be false for equal records, or they would be
    // swapped without end. Equal records may change places at the wider gaps.
    size_t gap = records.size() / 2;
    while (gap > 0) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (size_t i = 0; i + gap < records.size(); ++i) {
                if (before(records[i + gap], records[i])) {
                    std::swap(records[i], records[i + gap]);
                    swapped = true;
                }
            }
        }
        gap = gap > 1 ? gap / 2 : 0;
    }
}

} // namespace

CDazodoDataStore::CDazodoDataStore()
{
    mData.Clear();
    // The current group's id is 0 until SelectGroupe copies a group here.
    std::memset(static_cast<void*>(&mCurrentGroupe), 0, sizeof(mCurrentGroupe));
    std::memset(static_cast<void*>(&mEntry), 0, sizeof(mEntry));
    std::memset(static_cast<void*>(&mCriteria), 0, sizeof(mCriteria));
}

CDazodoDataStore::~CDazodoDataStore() = default;

void CDazodoDataStore::SetLocale(char decimal, char date, char order)
{
    decimalSeparator = decimal;
    dateSeparator = date;
    dateOrder = order;
}

void CDazodoDataStore::OpenDataFile()
{
    if (mFileOpen)
        return;
    std::string program;
    if (!port::GetProgramFilePath(program))
        return;
    const size_t slash = program.rfind('\\');
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0, which leaves the bare file
    // name.
    OpenDataFile(program.substr(0, slash + 1) + kDazodoDataFileName);
}

void CDazodoDataStore::OpenDataFile(std::string_view path)
{
    if (mFileOpen)
        return;
    mFilePath = std::string(path);
    uint32_t attributes = 0;
    // Open means only that the path names an existing file and not a directory; no handle is held.
    // The path is kept even when the test fails.
    mFileOpen = port::GetFileAttributes(mFilePath, attributes) == port::kErrorNone &&
                !(attributes & port::kAttributeDirectory);
}

int CDazodoDataStore::Load()
{
    mData.Clear();
    if (!mFileOpen) {
        mLoadedWhole = false;
        return kDazodoLoadMissing;
    }
    const DazodoReadResult read = LoadDazodoDataFile(mFilePath, mData);
    // Save refuses to write while this is false, so a file read only in part is not overwritten by
    // that part.
    mLoadedWhole = read.whole;
    if (read.result == kDazodoLoadOk)
        ConvertDates(mData, false);
    return read.result;
}

bool CDazodoDataStore::Save()
{
    mSaveError = port::kErrorNone;
    // With no change pending the answer is true and the file is not touched, even when it could
    // not be written.
    if (!dirty)
        return true;
    if (!mFileOpen || !mLoadedWhole) {
        mSaveError = mFileOpen ? port::kErrorAccessDenied : port::kErrorFileNotFound;
        return false;
    }
    // The file gets a converted copy: memory keeps its dates, so a second save writes the same
    // bytes.
    DazodoDataContents copy = mData;
    ConvertDates(copy, true);
    // A typed entry whose account left the device names none in the file (-1), so that the next
    // start and the sync keep it back too.
    if (std::any_of(mGone.begin(), mGone.end(), [](const GoneChoice& g) { return g.field == kFieldCompte; }))
        copy.global.lastEntry.comptePos = kSaisieNoCompte;
    // A failure leaves the dirty mark set, so the next call tries again.
    mSaveError = SaveDazodoDataFile(mFilePath, copy);
    if (mSaveError != port::kErrorNone)
        return false;
    dirty = false;
    return true;
}

// Copies the data file to a free name beside it and, once the copy is proven, lets Save write over
// the original. Answers the copy's path, or an empty string when no copy could be made, in which
// case the guard on saving stays as it was.
std::string CDazodoDataStore::KeepCutFileAside()
{
    std::string bytes;
    if (!mFileOpen || port::ReadFileContents(mFilePath, bytes) != port::kErrorNone)
        return {};
    for (int n = 1; n < 100; ++n) {
        // The names tried are ".coupe", ".coupe2" and so on to ".coupe99".
        const std::string aside = mFilePath + ".coupe" + (n == 1 ? std::string() : std::to_string(n));
        uint32_t attributes = 0;
        // Only a clear "not found" frees a name; an existing file or any other error moves on to
        // the next, so no earlier copy is replaced.
        if (port::GetFileAttributes(aside, attributes) != port::kErrorFileNotFound)
            continue;
        std::string written;
        // The copy is read back and compared byte for byte before the original may be overwritten.
        if (port::ReplaceFileContents(aside, bytes) != port::kErrorNone ||
            port::ReadFileContents(aside, written) != port::kErrorNone || written != bytes)
            return {};
        mLoadedWhole = true;
        dirty = true;
        return aside;
    }
    return {};
}

void CDazodoDataStore::Clear()
{
    // Only the records and settings go; the dirty mark, the file path and the copy of the current
    // group stay.
    mData.Clear();
}

void CDazodoDataStore::ConvertDates(DazodoDataContents& d, bool toFile)
{
    const auto convert = toFile ? &ToFileDate : &FromFileDate;
    // The settings' dates: 0 is no date (the program sets them at start), both ways.
    const auto setting = [&](uint32_t date) { return date == 0 ? 0u : convert(date); };
    d.global.reservedDate = setting(d.global.reservedDate);
    d.global.periodDate = setting(d.global.periodDate);
    d.global.lastEntry.date = setting(d.global.lastEntry.date);
    d.global.lastEntry.dateValeur = setting(d.global.lastEntry.dateValeur);
    // Unlike a setting's date, a 0 in a record is converted like any other value: it is the first
    // second of the window.
    auto stamps = [&](auto& records) {
        for (auto& r : records)
            r.hdr.stamp = convert(r.hdr.stamp);
    };
    stamps(d.groupes);
    stamps(d.comptes);
    stamps(d.devises);
    stamps(d.categories);
    stamps(d.affectations);
    stamps(d.modes);
    stamps(d.chequiers);
    // Operations, split lines and the operations inside predefined records carry two dates besides
    // the stamp. A new date field must be added here, or it would be saved in the memory form.
    auto dated = [&](auto& r) {
        r.hdr.stamp = convert(r.hdr.stamp);
        r.date = convert(r.date);
        r.date_valeur = convert(r.date_valeur);
    };
    for (auto& r : d.operations)
        dated(r);
    for (auto& r : d.sousOperations)
        dated(r);
    for (auto& r : d.predefinies)
        dated(r.op);
}

// The window's reading of the stored form is the desktop's own (DateToSeconds, SecondsToDate):
// one window on both sides.
uint32_t CDazodoDataStore::ToFileDate(uint32_t date)
{
    return uint32_t(SecondsToDate(kFirstDateSeconds + int64_t(date)));
}

uint32_t CDazodoDataStore::FromFileDate(uint32_t value)
{
    return uint32_t(DateToSeconds(int32_t(value)) - kFirstDateSeconds);
}

std::tm CDazodoDataStore::LocalOf(uint32_t date)
{
    // The count is already in local time, so it is split up as if it were UTC; a time zone
    // conversion would shift it a second time.
    const std::time_t t = std::time_t(kFirstDateSeconds + int64_t(date));
    std::tm local{};
    ::gmtime_r(&t, &local);
    return local;
}

uint32_t CDazodoDataStore::DateOf(std::tm local)
{
    // Works on a copy, as timegm rewrites the fields it normalises: day 32 of January becomes 1
    // February.
    local.tm_isdst = 0;
    const int64_t seconds = int64_t(::timegm(&local));
    // Clamping comes before the subtraction, since a time before the window would otherwise wrap
    // to a huge unsigned value.
    return uint32_t(std::clamp(seconds, kFirstDateSeconds, kLastDateSeconds) - kFirstDateSeconds);
}

uint32_t CDazodoDataStore::Now()
{
    // The system's clock, which tests freeze to make "now" repeatable.
    const int64_t local = std::clamp(port::GetLocalTimeSeconds(), kFirstDateSeconds, kLastDateSeconds);
    return uint32_t(local - kFirstDateSeconds);
}

uint32_t CDazodoDataStore::AddDays(uint32_t date, int64_t days)
{
    // Computed in signed 64 bits: one hour into the window moved back by a day is negative here
    // and clamps to 0 rather than wrapping.
    const int64_t moved = int64_t(date) + days * kSecondsPerDay;
    return uint32_t(std::clamp<int64_t>(moved, 0, kLastDateSeconds - kFirstDateSeconds));
}

uint32_t CDazodoDataStore::FirstWindowDay()
{
    return 0;
}

uint32_t CDazodoDataStore::LastWindowDay()
{
    // The leading :: picks the global function; without it the name would find this method.
    return FromFileDate(uint32_t(::LastWindowDay()));
}

void CDazodoDataStore::AppendRecord(uint32_t tag, const void* record)
{
    // The settings are a single block, so they are replaced and not appended, and this path leaves
    // the dirty mark alone. The caller must pass at least as many bytes as the tag's type holds.
    if (tag == kTagGlobalData) {
        std::memcpy(static_cast<void*>(&mData.global), record, sizeof(mData.global));
        return;
    }
    auto append = [&](auto& records) {
        using Record = typename std::remove_reference_t<decltype(records)>::value_type;
        // Every array is offered the record, and the tag lets through those whose record type
        // carries it.
        if (Record::kTag != tag)
            return;
        Record copy;
        // Copying bytes puts no demand on the alignment of the caller's buffer.
        std::memcpy(static_cast<void*>(&copy), record, sizeof(Record));
        records.push_back(copy);
    };
    append(mData.groupes);
    append(mData.comptes);
    append(mData.operations);
    append(mData.sousOperations);
    append(mData.devises);
    append(mData.categories);
    append(mData.affectations);
    append(mData.modes);
    append(mData.predefinies);
    append(mData.chequiers);
    dirty = true;
}

// Marks the record as deleted and leaves it in its array, so the indexes of other records stay
// valid. Operations and split lines are handled here; other tags mark no record.
void CDazodoDataStore::DeleteRecord(uint32_t tag, int index)
{
    dirty = true;
    if (tag == kTagOperation) {
        if (index < 0 || size_t(index) >= mData.operations.size())
            return;
        mData.operations[size_t(index)].hdr.flags |= OHF_DELETED | OHF_MODIFIED;
        return;
    }
    if (tag != kTagSousOperation || index < 0 || size_t(index) >= mData.sousOperations.size())
        return;
    DazodoSousOperation& line = mData.sousOperations[size_t(index)];
    const DazodoOperationIdentity owner = OperationOfLine(line);
    const uint16_t numero = line.numero_sousop;
    // A split line whose operation is gone changes no operation.
    const int op = FindLineOperation(line);
    if (op >= 0) {
        DazodoOperation& operation = mData.operations[size_t(op)];
        NoteHandheldChange(operation, 0);
        // The count stops at 0, as an unsigned or narrow field must not be taken below it.
        if (operation.nbsousop > 0)
            operation.nbsousop = operation.nbsousop - 1;
    }
    // Closes the gap in the numbering of the same operation's remaining lines: of 1, 2 and 3,
    // deleting 2 turns 3 into 2. Lines already deleted keep their number. This runs even when the
    // operation itself was not found.
    for (size_t i = 0; i < mData.sousOperations.size(); ++i) {
        DazodoSousOperation& other = mData.sousOperations[i];
        if (i == size_t(index) || !(OperationOfLine(other) == owner) || FlagSet(other.hdr.flags, OHF_DELETED))
            continue;
        if (other.numero_sousop > numero)
            other.numero_sousop = uint16_t(other.numero_sousop - 1);
    }
    line.hdr.flags |= OHF_DELETED | OHF_MODIFIED;
}

bool CDazodoDataStore::GetRecordId(int kind, int index, uint32_t& id, uint32_t& flags) const
{
    header hdr;
    uint32_t compte = 0;
    // Predefined records are refused although RecordAt could read them; id and flags are then both
    // 0.
    if (kind == kKindPredefinie || !RecordAt(mData, kind, index, hdr, compte)) {
        id = flags = 0;
        return false;
    }
    id = hdr.id;
    flags = hdr.flags;
    return true;
}

// Counts the whole array, with other groups' records and those marked deleted, so it bounds raw
// indexes and not list positions.
int CDazodoDataStore::CountOf(int kind) const
{
    switch (kind) {
    case kKindGroupe:
        return int(mData.groupes.size());
    case kKindCompte:
        return int(mData.comptes.size());
    case kKindOperation:
        return int(mData.operations.size());
    case kKindDevise:
        return int(mData.devises.size());
    case kKindCategorie:
        return int(mData.categories.size());
    case kKindAffectation:
        return int(mData.affectations.size());
    case kKindMode:
        return int(mData.modes.size());
    case kKindSousOperation:
        return int(mData.sousOperations.size());
    case kKindPredefinie:
        return int(mData.predefinies.size());
    case kKindChequier:
        return int(mData.chequiers.size());
    default:
        return 0;
    }
}

int CDazodoDataStore::CurrentCompteIndex() const
{
    // comptePos counts accounts within the current group, so it has to be translated before it can
    // index the array.
    return IndexOfNth(kKindCompte, mEntry.comptePos);
}

uint32_t CDazodoDataStore::CurrentCompteId() const
{
    const int index = CurrentCompteIndex();
    return index < 0 ? 0 : mData.comptes[size_t(index)].hdr.id;
}

uint32_t CDazodoDataStore::SearchCompteId() const
{
    // The criterion counts from 1 and keeps 0 for no account: 3 means position 2 in the group's
    // list.
    if (mCriteria.critCompte <= 0)
        return 0;
    const int index = IndexOfNth(kKindCompte, mCriteria.critCompte - 1);
    return index < 0 ? 0 : mData.comptes[size_t(index)].hdr.id;
}

namespace {

// Whether a record belongs to the current group's list of its kind, for a given account (or,
// with anyAccount, for every account; groupOnly keeps the group's own categories).
struct Membership {
    uint32_t groupeId;
    uint32_t compteId;
    bool anyAccount = false;
};

// Kinds that reach the default have no list by position, so IndexOfNth finds nothing for them.
// Flags are not looked at, so a record marked deleted still holds its place.
bool Belongs(int kind, const header& hdr, uint32_t compteId, const Membership& m)
{
    switch (kind) {
    case kKindCompte:
    case kKindDevise:
    case kKindPredefinie:
        return hdr.groupe_id == m.groupeId;
    case kKindCategorie:
    case kKindAffectation:
    case kKindMode:
        return hdr.groupe_id == m.groupeId && (m.anyAccount || compteId == m.compteId);
    default:
        return false;
    }
}

} // namespace

int CDazodoDataStore::IndexOfNth(int kind, int n) const
{
    if (kind == kKindGroupe)
        return n >= 0 && size_t(n) < mData.groupes.size() ? n : -1;
    // The account is asked for only where the kind is owned by one. CurrentCompteId itself comes
    // back here for accounts, so asking for it in that case would recurse without end.
    const Membership m{
        mCurrentGroupe.hdr.id,
        kind == kKindCategorie || kind == kKindAffectation || kind == kKindMode ? CurrentCompteId() : 0};
    header hdr;
    uint32_t compte = 0;
    int seen = 0;
    for (int i = 0; RecordAt(mData, kind, i, hdr, compte); ++i) {
        // The counter moves only on records that belong: if the group's are at 0, 3 and 4, n = 1
        // answers 3. A negative n matches nothing.
        if (Belongs(kind, hdr, compte, m) && seen++ == n)
            return i;
    }
    return -1;
}

int CDazodoDataStore::IndexOfNthForSearch(int kind, int n) const
{
    if (kind != kKindCategorie && kind != kKindAffectation && kind != kKindMode)
        return -1;
    // An account id of 0 matches records owned by no account, which is how the group's own
    // categories are found.
    const uint32_t compte = SearchCompteId();
    // With no account chosen, categories are the group's own and the other kinds every account's.
    const Membership m{mCurrentGroupe.hdr.id, compte, compte == 0 && kind != kKindCategorie};
    header hdr;
    uint32_t owner = 0;
    int seen = 0;
    for (int i = 0; RecordAt(mData, kind, i, hdr, owner); ++i) {
        if (Belongs(kind, hdr, owner, m) && seen++ == n)
            return i;
    }
    return -1;
}

// The reverse of IndexOfNth for the kinds listed. A record that is out of range or outside the
// list answers 0, the same as the first position, so the result does not tell whether it was
// found.
int CDazodoDataStore::PositionOf(int kind, int index) const
{
    if (kind == kKindGroupe)
        return index >= 0 && size_t(index) < mData.groupes.size() ? index : 0;
    if (kind != kKindCompte && kind != kKindDevise && kind != kKindCategorie && kind != kKindAffectation &&
        kind != kKindMode)
        return 0;
    const Membership m{mCurrentGroupe.hdr.id,
                       kind == kKindCompte || kind == kKindDevise ? 0 : CurrentCompteId()};
    header hdr;
    uint32_t compte = 0;
    if (!RecordAt(mData, kind, index, hdr, compte) || !Belongs(kind, hdr, compte, m))
        return 0;
    int position = 0;
    // Counts the members ahead of the record: with members at 0, 3 and 4, index 3 gives position
    // 1.
    for (int i = 0; i < index && RecordAt(mData, kind, i, hdr, compte); ++i)
        position += Belongs(kind, hdr, compte, m) ? 1 : 0;
    return position;
}

int CDazodoDataStore::FindById(int kind, uint32_t id, int desktopFlag, uint32_t ownerId) const
{
    // An id of 0 stands for no record, so it is not searched for.
    if (id == 0)
        return -1;
    const uint32_t groupe = mCurrentGroupe.hdr.id;
    header hdr;
    uint32_t compte = 0;
    for (int i = 0; RecordAt(mData, kind, i, hdr, compte); ++i) {
        if (hdr.id != id)
            continue;
        switch (kind) {
        case kKindGroupe:
            return i;
        case kKindCompte:
            if (hdr.groupe_id == groupe)
                return i;
            break;
        case kKindOperation:
            // An operation's id is not enough: the owning account, the group and the OHF_IDD flag
            // must agree too, so the same number with the other flag state is passed over.
            if (compte == ownerId && hdr.groupe_id == groupe &&
                FlagSet(hdr.flags, OHF_IDD) == (desktopFlag != 0))
                return i;
            break;
        case kKindCategorie:
        case kKindAffectation:
        case kKindMode:
        case kKindChequier:
            if (compte == ownerId && hdr.groupe_id == groupe)
                return i;
            break;
        default:
            // Kinds without a lookup rule give up at the first equal id.
            return -1;
        }
    }
    return -1;
}

int CDazodoDataStore::FindLineOperation(const DazodoSousOperation& line) const
{
    // A line without a parent id, or of another group than the current one, has no operation to
    // find.
    if (line.priop_id == 0 || line.hdr.groupe_id != mCurrentGroupe.hdr.id)
        return -1;
    const DazodoOperationIdentity owner = OperationOfLine(line);
    for (size_t i = 0; i < mData.operations.size(); ++i)
        if (IdentityOf(mData.operations[i]) == owner)
            return int(i);
    return -1;
}

int CDazodoDataStore::FindLinkedHalf(const DazodoOperation& half) const
{
    if (half.opliee_id == 0 || half.hdr.groupe_id != mCurrentGroupe.hdr.id)
        return -1;
    const DazodoOperationIdentity other = LinkedIdentityOf(half);
    // The half is told apart from the others by address, so the caller must pass the element in
    // the store and not a copy.
    for (size_t i = 0; i < mData.operations.size(); ++i)
        if (&mData.operations[i] != &half && IdentityOf(mData.operations[i]) == other)
            return int(i);
    return -1;
}

int CDazodoDataStore::CountDizorod(uint32_t groupId) const
{
    int count = 0;
    for (const DazodoCompte& c : mData.comptes)
        count += c.hdr.groupe_id == groupId ? 1 : 0;
    return count;
}

int CDazodoDataStore::CountDevises(uint32_t groupId) const
{
    int count = 0;
    for (const DazodoDevise& d : mData.devises)
        count += d.hdr.groupe_id == groupId ? 1 : 0;
    return count;
}

uint32_t CDazodoDataStore::GetCurrencyCode(int index) const
{
    // Takes a raw array index, not a position in the group's list, and answers 0 outside the
    // array.
    return index >= 0 && size_t(index) < mData.devises.size() ? uint32_t(mData.devises[size_t(index)].code)
                                                              : 0;
}

int CDazodoDataStore::FindCurrencyByCode(uint32_t code) const
{
    if (code == 0)
        return -1;
    for (size_t i = 0; i < mData.devises.size(); ++i) {
        const DazodoDevise& d = mData.devises[i];
        // Groups may carry the same code, so the match is limited to the current one.
        if (d.hdr.groupe_id == mCurrentGroupe.hdr.id && d.code == code)
            return int(i);
    }
    return -1;
}

double CDazodoDataStore::GetCurrencyRate(uint32_t code) const
{
    const int index = FindCurrencyByCode(code);
    if (index < 0)
        return 1.0; // a code no currency of the group carries converts at par
    const double base = mData.devises[size_t(index)].base;
    const double taux = mData.devises[size_t(index)].taux;
    // A base of 0 also converts at par, which avoids the division: taux 3 over base 2 gives 1.5.
    return base == 0.0 ? 1.0 : taux / base;
}

// Makes a group current and brings the stored positions back into range for its lists. Answers 1,
// with nothing changed, when there is no group; otherwise 0, a position out of range taking the
// first group.
int CDazodoDataStore::SelectGroupe(int position)
{
    if (mData.groupes.empty())
        return 1;
    if (position < 0 || size_t(position) >= mData.groupes.size())
        position = 0;
    mData.global.groupePos = int16_t(position);
    dirty = true;
    // This is a copy, so a later change to the record in the array does not show here until the
    // group is selected again.
    mCurrentGroupe = mData.groupes[size_t(position)];

    const uint32_t groupe = mCurrentGroupe.hdr.id;
    const uint32_t reference = mCurrentGroupe.devise_code;
    int c = 0;
    int e = 0;
    for (const DazodoDevise& d : mData.devises) {
        if (d.hdr.groupe_id != groupe)
            continue;
        // At the end e is the number of the group's currencies and c the position of its reference
        // currency, or 0 if none matches: a reference in second place of three gives c = 1, e = 3.
        if (d.code == reference)
            c = e;
        ++e;
    }
    const int f = CountDizorod(groupe);

    if (mEntry.comptePos >= f)
        mEntry.comptePos = 0;
    if (mEntry.devisePos >= e)
        mEntry.devisePos = int16_t(c);
    if (mData.global.devisePos >= e)
        mData.global.devisePos = int16_t(c);
    if (e < mCriteria.critDevise)
        mCriteria.critDevise = int16_t(c);
    // A choice equal to the number of accounts is kept: with 3 accounts 3 stays and 4 falls to 0,
    // whereas the zero-based positions above must be below the count.
    if (f < mData.global.compteChoice)
        mData.global.compteChoice = 0;

    // The saved entry takes the positions only after they have been corrected, so both agree.
    SaisieEntry& last = mData.global.lastEntry;
    last.comptePos = mEntry.comptePos;
    last.devisePos = mEntry.devisePos;

    // The remaining positions were chosen in the lists of the group before, and are reset in the
    // entry, its saved copy and the search alike.
    mEntry.compteDestPos = -1;
    mEntry.modePos = mEntry.categoriePos = mEntry.affectationPos = mEntry.virement = 0;
    last.compteDestPos = -1;
    last.modePos = last.categoriePos = last.affectationPos = last.virement = 0;
    mCriteria.critCompte = mCriteria.critCategorie = mCriteria.critAffectation = mCriteria.critMode = 0;
    return 0;
}

void CDazodoDataStore::SortPredefinies()
{
    // Equal names are ordered by account id, the higher first. Sorting moves records, so indexes
    // taken before it no longer hold.
    GapSort(mData.predefinies, [](const DazodoPredefinie& a, const DazodoPredefinie& b) {
        const int order = port::CompareText(DazodoText(a.nom), DazodoText(b.nom), false);
        if (order != 0)
            return order < 0;
        return uint32_t(a.op.compte_id) > uint32_t(b.op.compte_id);
    });
}

void CDazodoDataStore::SortOperations(int key)
{
    // Keys 1 to 4 sort upwards and 17 to 20 are the same keys downwards: 18 becomes 2, reversed.
    // Other keys leave the order as it is.
    const bool descending = key >= 17 && key <= 20;
    const int base = descending ? key - 16 : key;
    if (base < 1 || base > 4)
        return;
    auto compare = [&](const DazodoOperation& a, const DazodoOperation& b) -> int {
        switch (base) {
        case 1:
            return a.date < b.date ? -1 : a.date > b.date ? 1 : 0;
        case 2:
            return a.date_valeur < b.date_valeur ? -1 : a.date_valeur > b.date_valeur ? 1 : 0;
        case 3:
            return port::CompareText(DazodoText(a.libelle), DazodoText(b.libelle), false);
        default: {
            const int64_t x = SignedAmount(a, 0);
            const int64_t y = SignedAmount(b, 0);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        }
    };
    GapSort(mData.operations, [&](const DazodoOperation& a, const DazodoOperation& b) {
        const int order = compare(a, b);
        // Equal records answer false in both directions, which GapSort needs in order to end.
        return descending ? order > 0 : order < 0;
    });
}

void CDazodoDataStore::ResetSearchCriteria()
{
    std::memset(static_cast<void*>(&mCriteria), 0, sizeof(mCriteria));
    mCriteria.criteriaFlags = SCF_PREVU | SCF_ENGAGE | SCF_POINTE;
    // The clock is read once, so the four dates are equal even if a second passes meanwhile.
    const uint32_t now = Now();
    mCriteria.dateDebut = mCriteria.dateFin = mCriteria.valeurDebut = mCriteria.valeurFin = now;
}
