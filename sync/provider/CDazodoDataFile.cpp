/*
 * Holds one data file in memory as a global block plus one vector per record kind, and lets sync
 * code fill, search, load and save it. Records arrive as raw bytes with a tag, are copied into the
 * vector that the tag selects, and set the dirty mark that Save tests before it writes. A path has
 * to be set before Load or Save, since both work on the stored one. Lookups are linear scans in
 * file order.
 */
#include "sync/provider/CDazodoDataFile.h"

#include "port/device/DeviceRapi.h"

#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstring>

CDazodoDataFile::CDazodoDataFile()
{
    mData.Clear();
}

void CDazodoDataFile::InitGlobalData()
{
    // The zeroing comes first because it would wipe the assignments below; a field not named here
    // starts at 0.
    DazodoGlobalData& g = mData.global;
    std::memset(static_cast<void*>(&g), 0, sizeof(g));
    g.options = kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
    g.nextId = 1;
    g.useDateValeur = 1;
    g.registerDateMode = 2;
    g.lastEntry.etat = kEtatEngage;
}

void CDazodoDataFile::InitRecord(uint32_t tag, void* record)
{
    const uint32_t size = DazodoRecordSize(tag);
    // The caller's buffer must hold DazodoRecordSize(tag) bytes, and at least a header whatever
    // the tag, because the flags are written in every case.
    std::memset(record, 0, size);
    header& h = *static_cast<header*>(record);
    h.flags = kDesktopRecordFlags;
    if (tag == kTagDevise) {
        auto& devise = *static_cast<DazodoDevise*>(record);
        devise.base = 1.0;
        devise.taux = 1.0;
    } else if (tag == kTagMode) {
        auto& mode = *static_cast<DazodoMode*>(record);
        mode.regle_debit = kRegleAucune;
        mode.regle_credit = kRegleAucune;
    }
}

namespace {

// The source must supply sizeof(Record) readable bytes but needs no alignment, since they pass
// through a local copy. push_back can move the storage, so a pointer or reference to an earlier
// record may not outlive a Put, while its index does.
template <typename Record> void Append(std::vector<Record>& records, const void* record)
{
    Record copy;
    std::memcpy(static_cast<void*>(&copy), record, sizeof(Record));
    records.push_back(copy);
}

} // namespace

void CDazodoDataFile::PutRecord(uint32_t tag, const void* record)
{
    switch (tag) {
    case kTagGlobalData:
        std::memcpy(static_cast<void*>(&mData.global), record, sizeof(mData.global));
        // Returning here skips the mark below: when only the global data changed, Save writes
        // nothing unless MarkChanged is called.
        return;
    case kTagGroupe:
        Append(mData.groupes, record);
        break;
    case kTagCompte:
        Append(mData.comptes, record);
        break;
    case kTagOperation:
        Append(mData.operations, record);
        break;
    case kTagSousOperation:
        Append(mData.sousOperations, record);
        break;
    case kTagDevise:
        Append(mData.devises, record);
        break;
    case kTagCategorie:
        Append(mData.categories, record);
        break;
    case kTagAffectation:
        Append(mData.affectations, record);
        break;
    case kTagMode:
        Append(mData.modes, record);
        break;
    case kTagPredefinie:
        Append(mData.predefinies, record);
        break;
    case kTagChequier:
        Append(mData.chequiers, record);
        break;
    default:
        break;
    }
    mDirty = true;
}

void CDazodoDataFile::SetPath(std::u16string_view path)
{
    // The cut comes before the conversion, so it counts UTF-16 units: a path of 300 loses its last
    // 41. The overload for narrow text stores its path uncut.
    mPath = port::Utf16ToWin1252(path.substr(0, std::min<size_t>(path.size(), 259)));
}

int CDazodoDataFile::Load()
{
    // A device without a data file gives an empty working copy: the settings stay a new file's.
    const DazodoGlobalData kept = mData.global;
    // The reader fills mData in place, which is why the settings are copied out beforehand.
    const DazodoReadResult read = LoadDazodoDataFile(mPath, mData);
    if (read.result == kDazodoLoadOk && !read.header)
        mData.global = kept;
    // A failed load also resets this, so the flag describes the latest Load and not an earlier
    // one.
    mWhole = read.result == kDazodoLoadOk && read.whole;
    return read.result;
}

bool CDazodoDataFile::Save()
{
    if (!mDirty)
        return true;
    port::device::CountFaultPoint(); // a test may stop the process before the working copy's save
    const uint32_t error = SaveDazodoDataFile(mPath, mData);
    mSaveError = error;
    if (error == port::kErrorNone) {
        // Only a write that worked clears the mark; after a failure it stays set and a later Save
        // tries again.
        mDirty = false;
        return true;
    }
    return false;
}

void CDazodoDataFile::Clear()
{
    // Only the contents go: the path, the dirty mark and the last save error keep their values.
    mData.Clear();
}

bool CDazodoDataFile::FindGroupe(uint32_t id, size_t& index) const
{
    for (size_t i = 0; i < mData.groupes.size(); ++i) {
        const header& h = mData.groupes[i].hdr;
        // The number alone is not enough: a record with the same id but without OHF_IDD is passed
        // over.
        if ((h.flags & OHF_IDD) && h.id == id) {
            index = i;
            return true;
        }
    }
    return false;
}

bool CDazodoDataFile::FindCompte(uint32_t groupeId, uint32_t id, size_t& index) const
{
    for (size_t i = 0; i < mData.comptes.size(); ++i) {
        const header& h = mData.comptes[i].hdr;
        if (h.groupe_id == groupeId && (h.flags & OHF_IDD) && h.id == id) {
            index = i;
            return true;
        }
    }
    return false;
}

namespace {

template <typename Record>
bool FindInList(const std::vector<Record>& records, uint32_t groupeId, uint32_t compteId, uint32_t id,
                Record& record, size_t& index)
{
    for (size_t i = 0; i < records.size(); ++i) {
        // All three numbers must agree, so entry 5 of account 0 does not answer a request for
        // entry 5 of account 2. Without a match, record and index keep what the caller had in
        // them.
        if (records[i].hdr.groupe_id == groupeId && records[i].compte_id == compteId && records[i].hdr.id == id) {
            record = records[i];
            index = i;
            return true;
        }
    }
    return false;
}

} // namespace

bool CDazodoDataFile::FindCategorie(uint32_t groupeId, uint32_t compteId, uint32_t id, DazodoCategorie& record,
                                    size_t& index) const
{
    return FindInList(mData.categories, groupeId, compteId, id, record, index);
}

bool CDazodoDataFile::FindAffectation(uint32_t groupeId, uint32_t compteId, uint32_t id, DazodoAffectation& record,
                                    size_t& index) const
{
    return FindInList(mData.affectations, groupeId, compteId, id, record, index);
}

bool CDazodoDataFile::FindMode(uint32_t groupeId, uint32_t compteId, uint32_t id, DazodoMode& record,
                                    size_t& index) const
{
    return FindInList(mData.modes, groupeId, compteId, id, record, index);
}

void AnsiToWide(const char* text, char16_t* out, size_t capacity)
{
    if (capacity == 0)
        return;
    const std::u16string wide = port::Win1252ToUtf16(text);
    // One place is kept for the terminator: with a capacity of 8, a text of 10 characters keeps 7
    // and the 0 goes to out[7].
    const size_t kept = std::min(wide.size(), capacity - 1);
    std::copy_n(wide.data(), kept, out);
    out[kept] = 0;
}

void WideToAnsi(const char16_t* text, char* out, size_t capacity)
{
    if (capacity == 0)
        return;
    const std::string ansi = port::Utf16ToWin1252(text);
    // The limit applies to the converted bytes, not to the UTF-16 units that came in.
    const size_t kept = std::min(ansi.size(), capacity - 1);
    std::copy_n(ansi.data(), kept, out);
    out[kept] = 0;
}
