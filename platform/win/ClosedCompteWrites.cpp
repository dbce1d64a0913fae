#include "platform/win/ClosedCompteWrites.h"

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/VRLWinCompte.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

#pragma pack(push, 1)
// The version of an account's files the program last let go of, kept in its group's file under the
// account's reference id, so that the next start knows them too. `known` 0: the program had them
// open or was writing them (a kill then leaves no version it knows).
struct CompteFilesLeftRecord {
    static constexpr uint32_t kResourceType = FourCharLo("CPTV");
    uint8_t known = 0;
    uint8_t pad1 = 0;
    int64_t sizes[2] = {};
    int64_t modified[2] = {};
};
#pragma pack(pop)
static_assert(sizeof(CompteFilesLeftRecord) == 34);
static_assert(offsetof(CompteFilesLeftRecord, sizes) == 2);
static_assert(offsetof(CompteFilesLeftRecord, modified) == 18);

using CompteFilesLeftSet = CPResourceSet_T<CompteFilesLeftRecord>;

struct FilesStamp {
    int64_t sizes[2] = {};
    int64_t modified[2] = {};
    bool operator==(const FilesStamp&) const = default;
};

bool StampOf(CPFileStream& file, CPFileStream& resources, FilesStamp& stamp)
{
    CPFileStream* files[2] = {&file, &resources};
    for (int i = 0; i < 2; ++i)
        if (port::GetOpenFileStamp(files[i]->GetOSHandle(), stamp.sizes[i], stamp.modified[i]) !=
            port::kErrorNone)
            return false;
    return true;
}

std::vector<std::pair<CPFileSpec, FilesStamp>>& FilesLeft()
{
    static std::vector<std::pair<CPFileSpec, FilesStamp>> left;
    return left;
}

// This run's entry for `compte`: the one of the same path, else one that reaches the same file
// among those of its name (in any letter case), so that a look asks the system nothing for the
// other accounts this run met.
std::vector<std::pair<CPFileSpec, FilesStamp>>::iterator FindLeft(const CPFileSpec& compte)
{
    auto& left = FilesLeft();
    const auto same = std::find_if(left.begin(), left.end(), [&compte](const auto& entry) {
        return FileSpecsEqual(entry.first, compte);
    });
    if (same != left.end())
        return same;
    return std::find_if(left.begin(), left.end(), [&compte](const auto& entry) {
        return port::EqualText(PStringView(entry.first.name), PStringView(compte.name), true) &&
               IsSameFile(entry.first, compte);
    });
}

// The reference id of `compte` in `groupe`; 0 when the group does not hold it.
int16_t ReferenceIdOf(VRLUserPreferences& groupe, const CPFileSpec& compte)
{
    int16_t position = 0;
    int16_t id = 0;
    if (!groupe.FindCompteRefOfFile(compte, position) || !groupe.GetNthCompteId(position, id))
        return 0;
    return id;
}

// What the group keeps of the files' version; false when it keeps nothing (an older group, a new
// reference).
bool ReadStoredFilesLeft(VRLUserPreferences& groupe, const CPFileSpec& compte, CompteFilesLeftRecord& record)
{
    const int16_t id = ReferenceIdOf(groupe, compte);
    if (id == 0)
        return false;
    CompteFilesLeftSet stored(groupe.GetStorage());
    return stored.ReadRecordIfExists(id, record);
}

// Writes the record only when it changes, through the group's own writes.
void StoreFilesLeft(VRLUserPreferences& groupe, const CPFileSpec& compte, const CompteFilesLeftRecord& record)
{
    const int16_t id = ReferenceIdOf(groupe, compte);
    if (id == 0)
        return;
    CompteFilesLeftSet stored(groupe.GetStorage());
    CompteFilesLeftRecord held;
    if (!stored.ReadRecordIfExists(id, held)) {
        Str255 name(compte.name);
        stored.AddRecord(id, name, record, nullptr);
        return;
    }
    if (std::memcmp(&held, &record, sizeof held) != 0)
        stored.WriteRecord(id, record);
}

CompteFilesLeftRecord RecordOf(const FilesStamp& stamp)
{
    CompteFilesLeftRecord record;
    record.known = 1;
    for (int i = 0; i < 2; ++i) {
        record.sizes[i] = stamp.sizes[i];
        record.modified[i] = stamp.modified[i];
    }
    return record;
}

void NoteFilesLeftIn(VRLUserPreferences* groupe, const CPFileSpec& compte, const FilesStamp& stamp)
{
    auto& left = FilesLeft();
    const auto found = FindLeft(compte);
    if (found != left.end())
        left.erase(found);
    left.emplace_back(compte, stamp);
    if (groupe != nullptr)
        StoreFilesLeft(*groupe, compte, RecordOf(stamp));
}

// Whether `stamp` (the files as they stand) is another version than the one last let go of: this
// run's memory first, else what the group keeps. A version the group knows was open when the
// program stopped is another one, unless a journal beside the files settles what they are.
bool OtherThanLeft(VRLUserPreferences* groupe, const CPFileSpec& compte, const FilesStamp& now)
{
    if (const auto found = FindLeft(compte); found != FilesLeft().end())
        return !(now == found->second);
    CompteFilesLeftRecord record;
    if (groupe == nullptr || !ReadStoredFilesLeft(*groupe, compte, record))
        return false;
    if (record.known == 0)
        return !CPFileStream(CompteJournalSpec(compte)).Exists();
    const CompteFilesLeftRecord asNow = RecordOf(now);
    return std::memcmp(&asNow, &record, sizeof record) != 0;
}

// Both files of a closed account open for reading; false when either cannot be.
bool StampOfClosed(const CPFileSpec& compte, FilesStamp& stamp)
{
    CPFileSpec resourceSpec = compte;
    resourceSpec.type = kCompteResourceType;
    CPFileStream file(compte);
    CPFileStream resources(resourceSpec);
    if (!file.Exists() || !resources.Exists())
        return false;
    file.Open(kPermissionRead);
    resources.Open(kPermissionRead);
    return StampOf(file, resources, stamp);
}

} // namespace

void NoteCompteFilesLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources)
{
    try {
        FilesStamp stamp;
        if (StampOf(file, resources, stamp))
            NoteFilesLeftIn(CurrentGroupe, compte, stamp);
    } catch (...) {
        std::fprintf(stderr, "ClosedCompteWrites: the files' version could not be noted\n");
    }
}

void NoteCompteFilesTaken(const CPFileSpec& compte)
{
    try {
        if (CurrentGroupe != nullptr)
            StoreFilesLeft(*CurrentGroupe, compte, CompteFilesLeftRecord{});
    } catch (...) {
        std::fprintf(stderr, "ClosedCompteWrites: the files' version could not be noted\n");
    }
}

void NoteClosedCompteFilesLeft(VRLUserPreferences& groupe, const CPFileSpec& compte)
{
    try {
        FilesStamp stamp;
        if (StampOfClosed(compte, stamp))
            NoteFilesLeftIn(&groupe, compte, stamp);
    } catch (...) {
        std::fprintf(stderr, "ClosedCompteWrites: the files' version could not be noted\n");
    }
}

bool CompteFilesChangedSinceLeft(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources)
{
    try {
        FilesStamp now;
        const bool changed = StampOf(file, resources, now) && OtherThanLeft(CurrentGroupe, compte, now);
        if (changed)
            NoteCompteFilesPutBack();
        return changed;
    } catch (...) {
    }
    return false;
}

bool ClosedCompteFilesChangedSinceLeft(VRLUserPreferences& groupe, const CPFileSpec& compte)
{
    try {
        FilesStamp now;
        return StampOfClosed(compte, now) && OtherThanLeft(&groupe, compte, now);
    } catch (...) {
    }
    return false;
}

bool ClosedCompteFilesAsLeft(VRLUserPreferences& groupe, const CPFileSpec& compte)
{
    try {
        const auto left = FindLeft(compte);
        CompteFilesLeftRecord record;
        FilesStamp now;
        if (left == FilesLeft().end() || !ReadStoredFilesLeft(groupe, compte, record) ||
            !StampOfClosed(compte, now))
            return false;
        const CompteFilesLeftRecord asLeft = RecordOf(left->second);
        return now == left->second && std::memcmp(&asLeft, &record, sizeof record) == 0;
    } catch (...) {
    }
    return false;
}

void ForgetCompteFilesLeft()
{
    FilesLeft().clear();
}

void NoteCompteFilesPutBack()
{
    if (CurrentGroupe != nullptr)
        CurrentGroupe->NoteFilesPutBack();
}

ClosedCompteWrites::ClosedCompteWrites(const CPFileSpec& compte) : mSpec(compte)
{
    try {
        OpenCompteFilesSettled(compte, mCompteFile, mResourceFile);
        mChangedUnseen = CompteFilesChangedSinceLeft(compte, *mCompteFile, *mResourceFile);
        NoteCompteFilesTaken(compte);
        CompteJournal waiting;
        if (ReadCompteJournal(compte, waiting))
            throw CPException(int32_t(port::kErrorSharingViolation), kErrorTextList, kTextFileError);
    } catch (const CPException& error) {
        // The command stops here, none of it stored: said naming this account and why.
        if (error.GetCode() == 0)
            throw;
        throw CommandNotStoredProblem(compte, error, false);
    }
    mHeld = std::make_unique<CPHeldWritesStream>(*mResourceFile, [] { return true; });
    mHeld->Hold();
    mStorage = std::make_unique<CPStreamResourceStorage>(*mHeld, CPResourceOpening::kExisting);
}

ClosedCompteWrites::~ClosedCompteWrites()
{
    mStorage.reset();
    mHeld.reset();
    if (mCompteFile != nullptr && mResourceFile != nullptr)
        NoteCompteFilesLeft(mSpec, *mCompteFile, *mResourceFile);
    mResourceFile.reset();
    mCompteFile.reset();
    // Files changed while the program did not look (put back from a backup): what the group shows
    // of them is what they hold from now on, and a transfer whose other side they no longer hold
    // is said.
    if (!mChangedUnseen)
        return;
    try {
        if (CurrentGroupe != nullptr)
            CurrentGroupe->FollowCompteFiles(mSpec);
        TellLinksLeftAlone(mSpec);
    } catch (...) {
        std::fprintf(stderr, "ClosedCompteWrites: the group could not read the account's figures\n");
    }
}

CPResourceStorage& ClosedCompteWrites::Storage()
{
    return *mStorage;
}

CompteJournal ClosedCompteWrites::PendingJournal() const
{
    CompteJournal journal;
    journal.length = -1;
    TakeHeldResourceWrites(*mHeld, journal);
    return journal;
}

void ClosedCompteWrites::WriteJournal(CompteJournal& journal)
{
    WriteCompteJournal(mSpec, journal, *mCompteFile, mResourceFile.get());
}

void ClosedCompteWrites::PutInPlace(const CompteJournal& journal)
{
    ApplyCompteJournal(*mCompteFile, mResourceFile.get(), journal);
}

void ClosedCompteWrites::Stored()
{
    mHeld->Release();
    mHeld->Hold();
}

void ClosedCompteWrites::Lost()
{
    mHeld->Refuse();
}

CPFileStanding ClosedCompteWrites::FilesStanding(CPFileSpec& file) const
{
    return PairStanding(mCompteFile.get(), mResourceFile.get(), file);
}
