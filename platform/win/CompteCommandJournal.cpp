#include "platform/win/CompteCommandJournal.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "platform/win/VRLWinCompte.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr FourCharCode kCompteResourcesType = FourCharLo(".RSC");
constexpr uint32_t kJournalMagic = FourCharLo("CJRN");
constexpr uint32_t kJournalEnd = FourCharLo("CEND");
// 1: the ".CPT" writes only; 2: then the ".RSC" length and writes.
constexpr uint32_t kJournalVersion = 1;
constexpr uint32_t kJournalVersionWithResources = 2;
// 3: both, then the versions of the files the writes were made for.
constexpr uint32_t kJournalVersionOfFiles = 3;
// 4: the same, then what each write's range held before, to take a begun command out again.
constexpr uint32_t kJournalVersionWithPrior = 4;
// The part of a file whose version a journal names beside the ranges it writes.
constexpr int32_t kVersionHeadSize = 512;
// What a journal that could not be removed is left holding: it decides nothing.
constexpr uint32_t kJournalCleared = FourCharLo("CCLR");

#pragma pack(push, 1)
struct JournalHead {
    uint32_t magic;
    uint32_t version;
    uint64_t command;
    uint8_t lead;
    // 1: the failure of its store was said (MarkCompteJournalSaid); 0 in older code's journals.
    uint8_t said;
    uint8_t pad[2];
    int32_t otherCount;
    int32_t length;
    int32_t writeCount;
};
struct JournalTail {
    uint32_t bodySize;
    uint32_t checksum; // FNV-1a of the body
    uint32_t marker;
};
#pragma pack(pop)
static_assert(sizeof(JournalHead) == 32);
static_assert(offsetof(JournalHead, said) == 17);
static_assert(sizeof(JournalTail) == 12);
static_assert(offsetof(JournalTail, checksum) == 4);

uint32_t Checksum(const uint8_t* bytes, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

// The body's checksum, or its checksum before its mark of a said failure was written (the mark
// goes first, then its checksum: a journal between the two is whole and marked).
bool ChecksumHolds(std::vector<uint8_t>& bytes, size_t body, uint32_t checksum)
{
    if (checksum == Checksum(bytes.data(), body))
        return true;
    constexpr size_t kSaid = offsetof(JournalHead, said);
    if (body < sizeof(JournalHead) || bytes[kSaid] != 1)
        return false;
    bytes[kSaid] = 0;
    const bool before = checksum == Checksum(bytes.data(), body);
    bytes[kSaid] = 1;
    return before;
}

template <typename T> void Put(std::vector<uint8_t>& out, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof value);
}

// Reads a T at `at` within `size`; false past the end.
template <typename T> bool Take(const std::vector<uint8_t>& in, size_t size, size_t& at, T& value)
{
    if (size - at < sizeof value)
        return false;
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
    return true;
}

void PutWrites(std::vector<uint8_t>& bytes, const std::vector<CompteJournalWrite>& writes)
{
    for (const CompteJournalWrite& write : writes) {
        Put(bytes, write.offset);
        Put(bytes, int32_t(write.bytes.size()));
        bytes.insert(bytes.end(), write.bytes.begin(), write.bytes.end());
    }
}

bool TakeWrites(const std::vector<uint8_t>& bytes, size_t body, size_t& at, int32_t count,
                std::vector<CompteJournalWrite>& writes)
{
    for (int32_t i = 0; i < count; ++i) {
        CompteJournalWrite write;
        int32_t size = 0;
        if (!Take(bytes, body, at, write.offset) || !Take(bytes, body, at, size) || size < 0 ||
            size_t(size) > body - at || write.offset < 0)
            return false;
        write.bytes.assign(bytes.begin() + std::ptrdiff_t(at),
                           bytes.begin() + std::ptrdiff_t(at + size_t(size)));
        at += size_t(size);
        writes.push_back(std::move(write));
    }
    return true;
}

void CheckError(uint32_t error)
{
    if (error != 0)
        throw CPException(int32_t(error), kErrorTextList, kTextFileError);
}

bool SameCommand(const CompteJournal& a, const CompteJournal& b)
{
    return a.command == b.command && a.command != 0;
}

constexpr char kSeparator = '\\';
constexpr std::string_view kParent = "..\\";

// A folder of the program's form: absolute ('\' first, or a drive) unless a journal made it
// relative.
bool IsAbsoluteFolder(std::string_view folder)
{
    return (!folder.empty() && folder.front() == kSeparator) || (folder.size() >= 2 && folder[1] == ':');
}

bool SameText(std::string_view a, std::string_view b)
{
    return port::CompareText(a, b, false) == 0;
}

// `to` seen from `from`, both absolute and ending with '\': what `to` adds below their common
// folder, after one "..\" per folder of `from` below it. Empty when they are the same.
std::string RelativeFolder(std::string_view from, std::string_view to)
{
    size_t common = 0; // past the last '\' of the part both begin with
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (from[i] == kSeparator && to[i] == kSeparator && SameText(from.substr(0, i), to.substr(0, i)))
            common = i + 1;
    }
    std::string relative;
    for (size_t i = common; i < from.size(); ++i)
        if (from[i] == kSeparator)
            relative.append(kParent);
    relative.append(to.substr(common));
    return relative;
}

// `relative` put below `folder`, its "..\" taking one folder off each; false when that would
// climb above the root or pass 255 characters.
bool JoinFolder(std::string_view folder, std::string_view relative, std::string& joined, bool& inside)
{
    joined.assign(folder);
    inside = true;
    while (relative.starts_with(kParent)) {
        inside = false;
        relative.remove_prefix(kParent.size());
        if (joined.size() < 2)
            return false;
        const size_t cut = joined.rfind(kSeparator, joined.size() - 2);
        if (cut == std::string::npos)
            return false;
        joined.resize(cut + 1);
    }
    joined.append(relative);
    return joined.size() <= kPStringMax;
}

CPFileSpec InFolder(const CPFileSpec& file, std::string_view folder)
{
    CPFileSpec spec = file;
    SetPString(spec.folder, folder);
    return spec;
}

} // namespace

CompteJournalName::CompteJournalName(const CPFileSpec& compte, const CPFileSpec& other) : mStored(other)
{
    const std::string_view from = PStringView(compte.folder);
    const std::string_view to = PStringView(other.folder);
    if (!IsAbsoluteFolder(from) || !IsAbsoluteFolder(to) || from.back() != kSeparator ||
        to.back() != kSeparator)
        return;
    const std::string relative = RelativeFolder(from, to);
    // Too long to store relative (a deep folder far from the journal's): kept absolute, which
    // the journal then settles only beside itself.
    if (relative.size() <= kPStringMax)
        SetPString(mStored.folder, relative);
}

CompteJournalName CompteJournalName::FromStored(const CPFileSpec& stored)
{
    CompteJournalName name;
    name.mStored = stored;
    return name;
}

std::vector<CompteJournalPlace> CompteJournalPlaces(const CPFileSpec& compte, const CompteJournalName& name)
{
    const CPFileSpec& stored = name.Stored();
    const std::string_view own = PStringView(compte.folder);
    const std::string_view folder = PStringView(stored.folder);
    std::vector<CompteJournalPlace> places;
    if (!IsAbsoluteFolder(folder)) {
        std::string joined;
        bool inside = false;
        if (JoinFolder(own, folder, joined, inside))
            places.push_back({InFolder(stored, joined), inside});
        return places;
    }
    // An older journal's absolute path: the account of that name beside the journal first (the
    // folder may have moved with its journals), the old place only to read whether it waits.
    places.push_back({InFolder(stored, own), true});
    if (!SameText(folder, own))
        places.push_back({stored, false});
    return places;
}

void TakeHeldResourceWrites(CPHeldWritesStream& held, CompteJournal& journal)
{
    for (CPHeldWritesStream::HeldWrite& write : held.HeldWrites())
        journal.resourceWrites.push_back({write.offset, std::move(write.bytes)});
    journal.resourceLength = held.HeldLength();
}

CPFileSpec CompteJournalSpec(const CPFileSpec& compte)
{
    CPFileSpec spec = compte;
    spec.type = kCompteJournalType;
    return spec;
}

namespace {

void PutVersion(std::vector<uint8_t>& bytes, const CompteFileVersion& version,
                const std::vector<CompteJournalWrite>& writes)
{
    Put(bytes, version.length);
    Put(bytes, version.head);
    for (const CompteJournalWrite& write : writes)
        Put(bytes, write.before);
}

void PutPrior(std::vector<uint8_t>& bytes, const std::vector<CompteJournalWrite>& writes)
{
    for (const CompteJournalWrite& write : writes) {
        Put(bytes, int32_t(write.prior.size()));
        for (const CompteJournalPrior& run : write.prior) {
            Put(bytes, run.at);
            Put(bytes, int32_t(run.bytes.size()));
            bytes.insert(bytes.end(), run.bytes.begin(), run.bytes.end());
        }
    }
}

bool TakePrior(const std::vector<uint8_t>& bytes, size_t body, size_t& at, std::vector<CompteJournalWrite>& writes)
{
    for (CompteJournalWrite& write : writes) {
        int32_t runs = 0;
        if (!Take(bytes, body, at, runs) || runs < 0 || size_t(runs) > write.bytes.size())
            return false;
        for (int32_t i = 0; i < runs; ++i) {
            CompteJournalPrior run;
            int32_t size = 0;
            if (!Take(bytes, body, at, run.at) || !Take(bytes, body, at, size) || size < 0 || run.at < 0 ||
                size_t(size) > body - at || size_t(run.at) + size_t(size) > write.bytes.size())
                return false;
            run.bytes.assign(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size_t(size)));
            at += size_t(size);
            write.prior.push_back(std::move(run));
        }
    }
    return true;
}

// The checksum of `held` (the range's bytes before the command), and the runs of it that `bytes`
// changes, runs closer than a few bytes taken as one: one pass, the comparison riding along the
// checksum's multiplications.
uint32_t ChecksumAndChangedRuns(const std::vector<uint8_t>& held, const std::vector<uint8_t>& bytes,
                                std::vector<CompteJournalPrior>& runs)
{
    constexpr size_t kGap = 8;
    runs.clear();
    uint32_t hash = 2166136261u;
    size_t runStart = 0;
    size_t runEnd = 0; // past the last changed byte of the open run; 0: none open
    bool open = false;
    const uint8_t* h = held.data();
    const uint8_t* b = bytes.data();
    for (size_t i = 0; i < held.size(); ++i) {
        hash = (hash ^ h[i]) * 16777619u;
        if (h[i] == b[i])
            continue;
        if (open && i - runEnd >= kGap) {
            runs.push_back({int32_t(runStart), std::vector<uint8_t>(h + runStart, h + runEnd)});
            open = false;
        }
        if (!open) {
            runStart = i;
            open = true;
        }
        runEnd = i + 1;
    }
    if (open)
        runs.push_back({int32_t(runStart), std::vector<uint8_t>(h + runStart, h + runEnd)});
    return hash;
}

bool TakeVersion(const std::vector<uint8_t>& bytes, size_t body, size_t& at, CompteFileVersion& version,
                 std::vector<CompteJournalWrite>& writes)
{
    if (!Take(bytes, body, at, version.length) || !Take(bytes, body, at, version.head))
        return false;
    for (CompteJournalWrite& write : writes)
        if (!Take(bytes, body, at, write.before))
            return false;
    return true;
}

// The bytes of `file` from `offset`, up to `size` of them and to its end.
std::vector<uint8_t> BytesAt(CPFileStream& file, int32_t offset, int32_t size, int32_t length)
{
    const int32_t held = std::clamp(length - offset, 0, size);
    std::vector<uint8_t> bytes(static_cast<size_t>(held));
    if (held == 0)
        return bytes;
    int32_t count = held;
    file.ReadAt(offset, bytes.data(), count);
    if (count != held)
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    return bytes;
}

// The first block of a file of `length` bytes, as read, with the writes laid over it.
uint32_t HeadOver(CPFileStream& file, int32_t length, const std::vector<CompteJournalWrite>& writes)
{
    const int32_t size = std::min(length, kVersionHeadSize);
    std::vector<uint8_t> head = BytesAt(file, 0, size, file.GetLength());
    if (int32_t(head.size()) != size)
        return ~Checksum(head.data(), head.size());
    for (const CompteJournalWrite& write : writes) {
        for (size_t i = 0; i < write.bytes.size(); ++i) {
            const int64_t at = int64_t(write.offset) + int64_t(i);
            if (at >= size)
                break;
            head[size_t(at)] = write.bytes[i];
        }
    }
    return Checksum(head.data(), head.size());
}

void NoteVersion(CPFileStream& file, CompteFileVersion& version, std::vector<CompteJournalWrite>& writes)
{
    version = CompteFileVersion{};
    version.length = file.GetLength();
    for (CompteJournalWrite& write : writes) {
        const std::vector<uint8_t> held =
            BytesAt(file, write.offset, int32_t(write.bytes.size()), version.length);
        // Only what the write changes needs keeping: a deletion's block differs by a few bytes.
        write.before = ChecksumAndChangedRuns(held, write.bytes, write.prior);
    }
    version.head = HeadOver(file, version.length, writes);
}

// What `file` is to `version`: that version as it was (kAsBefore), that version with some or all
// of `writes` in place and its length set to `length` (-1: as the writes leave it) or not yet
// (kWritesBegun), or another.
CompteFilesFound FileAsVersion(CPFileStream& file, const CompteFileVersion& version, int32_t length,
                               const std::vector<CompteJournalWrite>& writes)
{
    if (version.length < 0)
        return CompteFilesFound::kAsBefore;
    const int32_t now = file.GetLength();
    int32_t end = version.length;
    for (const CompteJournalWrite& write : writes)
        end = std::max(end, write.offset + int32_t(write.bytes.size()));
    // The writes go in order, then the length is set: between the two lengths while they go in.
    if (now != length && (now < version.length || now > end))
        return CompteFilesFound::kOtherVersion;
    bool begun = now != version.length;
    for (const CompteJournalWrite& write : writes) {
        const int32_t size = int32_t(write.bytes.size());
        const std::vector<uint8_t> held = BytesAt(file, write.offset, size, now);
        const size_t before = size_t(std::clamp(version.length - write.offset, 0, size));
        if (held.size() >= before && Checksum(held.data(), before) == write.before && held.size() == before)
            continue;
        if (held != write.bytes)
            return CompteFilesFound::kOtherVersion;
        begun = true;
    }
    if (HeadOver(file, version.length, writes) != version.head)
        return CompteFilesFound::kOtherVersion;
    return begun ? CompteFilesFound::kWritesBegun : CompteFilesFound::kAsBefore;
}

} // namespace

void WriteCompteJournal(const CPFileSpec& compte, CompteJournal& journal, CPFileStream& file,
                        CPFileStream* resources)
{
    // A journal that writes nothing into a file (a lead's kept only to decide for others) names no
    // version of it: what comes after in that file is no concern of the journal.
    journal.version = CompteFileVersion{};
    journal.resourceVersion = CompteFileVersion{};
    if (!journal.writes.empty() || journal.length >= 0)
        NoteVersion(file, journal.version, journal.writes);
    if (!journal.resourceWrites.empty() || journal.resourceLength >= 0) {
        if (resources == nullptr)
            throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
        NoteVersion(*resources, journal.resourceVersion, journal.resourceWrites);
    }
    journal.versioned = true;
    journal.undoable = true;

    std::vector<uint8_t> bytes;
    JournalHead head{};
    head.magic = kJournalMagic;
    head.version = kJournalVersionWithPrior;
    head.command = journal.command;
    head.lead = journal.lead ? 1 : 0;
    head.said = journal.said ? 1 : 0;
    head.otherCount = int32_t(journal.others.size());
    head.length = journal.length;
    head.writeCount = int32_t(journal.writes.size());
    Put(bytes, head);
    for (const CompteJournalName& other : journal.others)
        Put(bytes, other.Stored());
    PutWrites(bytes, journal.writes);
    Put(bytes, journal.resourceLength);
    Put(bytes, int32_t(journal.resourceWrites.size()));
    PutWrites(bytes, journal.resourceWrites);
    PutVersion(bytes, journal.version, journal.writes);
    PutVersion(bytes, journal.resourceVersion, journal.resourceWrites);
    PutPrior(bytes, journal.writes);
    PutPrior(bytes, journal.resourceWrites);
    JournalTail tail{};
    tail.bodySize = uint32_t(bytes.size());
    tail.checksum = Checksum(bytes.data(), bytes.size());
    tail.marker = kJournalEnd;
    Put(bytes, tail);

    CPFileStream out(CompteJournalSpec(compte));
    out.Create(0, kCompteJournalType, true);
    out.Open(kPermissionReadWrite);
    int32_t count = int32_t(bytes.size());
    out.WriteAt(0, bytes.data(), count);
    if (count != int32_t(bytes.size()))
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    // Closing flushes it to the disk before any write it names reaches its file.
    out.Close();
}

CompteFilesFound CompteJournalFilesFound(CPFileStream& file, CPFileStream* resources,
                                         const CompteJournal& journal)
{
    if (!journal.versioned)
        return CompteFilesFound::kWritesBegun;
    try {
        const CompteFilesFound compte = FileAsVersion(file, journal.version, journal.length, journal.writes);
        if (compte == CompteFilesFound::kOtherVersion || journal.resourceVersion.length < 0)
            return compte;
        if (resources == nullptr)
            return CompteFilesFound::kOtherVersion;
        const CompteFilesFound records = FileAsVersion(*resources, journal.resourceVersion,
                                                       journal.resourceLength, journal.resourceWrites);
        return std::max(compte, records);
    } catch (const CPException&) {
        return CompteFilesFound::kOtherVersion;
    }
}

bool ReadCompteJournal(const CPFileSpec& compte, CompteJournal& journal)
{
    std::vector<uint8_t> bytes;
    try {
        CPFileStream file(CompteJournalSpec(compte));
        if (!file.Exists())
            return false;
        file.Open(kPermissionRead);
        const int32_t length = file.GetLength();
        if (length < int32_t(sizeof(JournalHead) + sizeof(JournalTail)))
            return false;
        bytes.resize(size_t(length));
        int32_t count = length;
        file.ReadAt(0, bytes.data(), count);
        if (count != length)
            return false;
    } catch (...) {
        return false;
    }
    JournalTail tail;
    std::memcpy(&tail, bytes.data() + bytes.size() - sizeof tail, sizeof tail);
    const size_t body = bytes.size() - sizeof tail;
    if (tail.marker != kJournalEnd || tail.bodySize != body || !ChecksumHolds(bytes, body, tail.checksum))
        return false;
    size_t at = 0;
    JournalHead head;
    if (!Take(bytes, body, at, head) || head.magic != kJournalMagic ||
        (head.version != kJournalVersion && head.version != kJournalVersionWithResources &&
         head.version != kJournalVersionOfFiles && head.version != kJournalVersionWithPrior) ||
        head.otherCount < 0 || head.writeCount < 0)
        return false;
    CompteJournal read;
    read.command = head.command;
    read.lead = head.lead != 0;
    read.said = head.said != 0;
    read.length = head.length;
    for (int32_t i = 0; i < head.otherCount; ++i) {
        CPFileSpec other;
        if (!Take(bytes, body, at, other))
            return false;
        read.others.push_back(CompteJournalName::FromStored(other));
    }
    if (!TakeWrites(bytes, body, at, head.writeCount, read.writes))
        return false;
    if (head.version != kJournalVersion) {
        int32_t count = 0;
        if (!Take(bytes, body, at, read.resourceLength) || !Take(bytes, body, at, count) || count < 0 ||
            !TakeWrites(bytes, body, at, count, read.resourceWrites))
            return false;
    }
    if (head.version == kJournalVersionOfFiles || head.version == kJournalVersionWithPrior) {
        if (!TakeVersion(bytes, body, at, read.version, read.writes) ||
            !TakeVersion(bytes, body, at, read.resourceVersion, read.resourceWrites))
            return false;
        read.versioned = true;
    }
    if (head.version == kJournalVersionWithPrior) {
        if (!TakePrior(bytes, body, at, read.writes) || !TakePrior(bytes, body, at, read.resourceWrites))
            return false;
        read.undoable = true;
    }
    if (at != body)
        return false;
    journal = std::move(read);
    return true;
}

namespace {

void ApplyWrites(CPFileStream& file, int32_t length, const std::vector<CompteJournalWrite>& writes)
{
    for (const CompteJournalWrite& write : writes) {
        int32_t count = int32_t(write.bytes.size());
        file.WriteAt(write.offset, write.bytes.data(), count);
        if (count != int32_t(write.bytes.size()))
            throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    }
    if (length >= 0 && file.GetLength() != length)
        file.SetLength(length);
    // On the disk before the journal that would write it again goes.
    CheckError(port::FlushFile(file.GetOSHandle()));
}

} // namespace

void ApplyCompteJournal(CPFileStream& file, CPFileStream* resources, const CompteJournal& journal)
{
    if (!journal.writes.empty() || journal.length >= 0)
        ApplyWrites(file, journal.length, journal.writes);
    if (journal.resourceWrites.empty() && journal.resourceLength < 0)
        return;
    if (resources == nullptr)
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    ApplyWrites(*resources, journal.resourceLength, journal.resourceWrites);
}

namespace {

void TakeOutWrites(CPFileStream& file, const CompteFileVersion& version, const std::vector<CompteJournalWrite>& writes)
{
    if (version.length < 0)
        return;
    // Each range as the version held it; what lay past its end goes with the length.
    for (const CompteJournalWrite& write : writes) {
        for (const CompteJournalPrior& run : write.prior) {
            int32_t count = int32_t(run.bytes.size());
            file.WriteAt(write.offset + run.at, run.bytes.data(), count);
            if (count != int32_t(run.bytes.size()))
                throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
        }
    }
    if (file.GetLength() != version.length)
        file.SetLength(version.length);
    CheckError(port::FlushFile(file.GetOSHandle()));
}

} // namespace

void TakeOutCompteJournal(CPFileStream& file, CPFileStream* resources, const CompteJournal& journal)
{
    if (!journal.undoable)
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    TakeOutWrites(file, journal.version, journal.writes);
    if (journal.resourceVersion.length < 0)
        return;
    if (resources == nullptr)
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    TakeOutWrites(*resources, journal.resourceVersion, journal.resourceWrites);
}

namespace {

// The journals this run's stores left beside their accounts, and why (CompteJournalLeft): known
// by the account's file and the command's number.
struct LeftJournal {
    CPFileSpec compte;
    uint64_t command = 0;
    CompteJournalLeft left = CompteJournalLeft::kRefused;
};
std::vector<LeftJournal>& JournalsLeftInThisRun()
{
    static std::vector<LeftJournal> left;
    return left;
}

void ForgetLeft(const CPFileSpec& compte)
{
    std::erase_if(JournalsLeftInThisRun(),
                  [&compte](const LeftJournal& entry) { return IsSameFile(entry.compte, compte); });
}

// This run's memory of the journal beside `compte` (`journal`, none when it does not read whole).
const LeftJournal* LeftInThisRun(const CPFileSpec& compte, const CompteJournal* journal)
{
    for (const LeftJournal& entry : JournalsLeftInThisRun())
        if (IsSameFile(entry.compte, compte) && (journal == nullptr || entry.command == journal->command))
            return &entry;
    return nullptr;
}

// Whether the store that left the journal beside `compte` said what its settling now finds
// (`finished`: the command put in place, else dropped): its mark, or this run's memory of it. The
// memory goes once the journal is `gone`; a journal that stays is settled again at the next
// opening, silently as well.
bool TakeSaid(const CPFileSpec& compte, const CompteJournal* journal, bool finished, bool gone)
{
    const LeftJournal* found = LeftInThisRun(compte, journal);
    const bool remembered = found != nullptr && found->left == (finished ? CompteJournalLeft::kSaidStored
                                                                         : CompteJournalLeft::kRefused);
    if (found != nullptr && gone)
        ForgetLeft(compte);
    return remembered || (finished && journal != nullptr && journal->said);
}

// The journal beside `compte` settled: removed, and the outcome as its store said it or not.
CompteJournalOutcome Settled(const CPFileSpec& compte, const CompteJournal* journal, bool finished)
{
    const bool gone = RemoveCompteJournal(compte);
    const bool said = TakeSaid(compte, journal, finished, gone);
    if (finished)
        return said ? CompteJournalOutcome::kFinishedAsSaid : CompteJournalOutcome::kFinished;
    return said ? CompteJournalOutcome::kDroppedAsSaid : CompteJournalOutcome::kDropped;
}

} // namespace

void MarkCompteJournalSaid(const CPFileSpec& compte, uint64_t command)
{
    NoteCompteJournalLeft(compte, command, CompteJournalLeft::kSaidStored);
    try {
        CPFileStream file(CompteJournalSpec(compte));
        file.Open(kPermissionReadWrite);
        const int32_t length = file.GetLength();
        if (length < int32_t(sizeof(JournalHead) + sizeof(JournalTail)))
            return;
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        int32_t count = length;
        file.ReadAt(0, bytes.data(), count);
        const size_t body = bytes.size() - sizeof(JournalTail);
        JournalTail tail;
        std::memcpy(&tail, bytes.data() + body, sizeof tail);
        constexpr size_t kSaid = offsetof(JournalHead, said);
        if (count != length || tail.marker != kJournalEnd || tail.bodySize != body || bytes[kSaid] != 0 ||
            tail.checksum != Checksum(bytes.data(), body))
            return;
        const uint8_t mark = 1;
        count = 1;
        file.WriteAt(int32_t(kSaid), &mark, count);
        bytes[kSaid] = mark;
        tail.checksum = Checksum(bytes.data(), body);
        count = int32_t(sizeof tail.checksum);
        file.WriteAt(int32_t(body + offsetof(JournalTail, checksum)), &tail.checksum, count);
        file.Close();
    } catch (...) {
        std::fprintf(stderr, "CompteCommandJournal: a journal could not be marked as said\n");
    }
}

bool LeftByStop(CompteJournalOutcome outcome)
{
    return outcome == CompteJournalOutcome::kFinished || outcome == CompteJournalOutcome::kDropped;
}

void NoteCompteJournalLeft(const CPFileSpec& compte, uint64_t command, CompteJournalLeft left)
{
    try {
        ForgetLeft(compte);
        JournalsLeftInThisRun().push_back({compte, command, left});
    } catch (...) {
        std::fprintf(stderr, "CompteCommandJournal: a journal left could not be remembered\n");
    }
}

void ForgetCompteJournalsLeft()
{
    JournalsLeftInThisRun().clear();
}

bool RemoveCompteJournal(const CPFileSpec& compte)
{
    CPFileStream file(CompteJournalSpec(compte));
    try {
        if (file.Exists())
            file.Delete();
        return true;
    } catch (...) {
    }
    try {
        file.Open(kPermissionReadWrite);
        int32_t count = int32_t(sizeof kJournalCleared);
        file.WriteAt(0, &kJournalCleared, count);
        file.SetLength(count);
        file.Close();
        return true;
    } catch (...) {
        std::fprintf(stderr, "CompteCommandJournal: a journal could not be removed\n");
        return false;
    }
}

namespace {

// The name under which a lead's journal is kept, beside its account, for the accounts elsewhere
// that still wait for it once its account stores another command: "<name>.<command>.CPJ". False
// when the name would be too long to hold it.
bool KeptLeadJournalName(const CPFileSpec& compte, uint64_t command, CPFileSpec& kept)
{
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(command));
    const std::string name = std::string(PStringView(compte.name)) + suffix;
    if (name.size() > kPStringMax)
        return false;
    kept = compte;
    SetPString(kept.name, name);
    return true;
}

} // namespace

CPFileSpec SetAsideCompteJournalSpec(const CPFileSpec& compte, uint64_t command)
{
    // Eight digits of the command's number: enough to tell its journals from another's beside them.
    char number[24];
    std::snprintf(number, sizeof number, ".%08llx", static_cast<unsigned long long>(command & 0xFFFFFFFFu));
    Str255 name = Str255::FromStringTable(kWinCompteFilesList, kTextKeptAsideName);
    const std::string base = std::string(PStringView(compte.name)) + number;
    ReplacePlaceholder(name.GetPtr(), 1, Str255::FromBytes(base).GetPtr());
    CPFileSpec kept = compte;
    SetPString(kept.name, name.View().substr(0, kPStringMax - 4));
    return kept;
}

void KeepWaitingLeadJournal(const CPFileSpec& compte)
{
    CompteJournal waiting;
    if (!ReadCompteJournal(compte, waiting) || !waiting.lead || waiting.HasWrites())
        return;
    CPFileSpec kept;
    if (!KeptLeadJournalName(compte, waiting.command, kept))
        return;
    CPFileStream file(CompteJournalSpec(compte));
    file.Rename(kept.name);
}

namespace {

// A journal of the command `lead` decides, left beside the account `other`, not a lead.
bool WaitsFor(const CPFileSpec& other, const CompteJournal& lead, CompteJournal& journal)
{
    return ReadCompteJournal(other, journal) && !journal.lead && SameCommand(journal, lead);
}

// Another account's pair of files, its resources when `withResources`, opened for `step`; true
// when the account has no file, false when the pair cannot be opened or written (held, refused).
bool WriteOtherAccount(const CPFileSpec& other, bool withResources,
                       void (*step)(CPFileStream&, CPFileStream*, const CompteJournal&),
                       const CompteJournal& journal)
{
    try {
        CPFileStream file(other);
        if (!file.Exists())
            return true;
        file.Open(kPermissionReadWrite);
        CPFileSpec resourceSpec = other;
        resourceSpec.type = kCompteResourcesType;
        CPFileStream resources(resourceSpec);
        if (withResources)
            resources.Open(kPermissionReadWrite);
        step(file, withResources ? &resources : nullptr, journal);
        resources.Close();
        file.Close();
    } catch (...) {
        return false;
    }
    return true;
}

// Another account's journal of a decided command written again into its file, when that file is
// free; false when it is held (the lead's journal then stays for its own opening).
bool SettleOtherAccount(const CPFileSpec& other, const CompteJournal& journal)
{
    const bool withResources = !journal.resourceWrites.empty() || journal.resourceLength >= 0;
    if (!WriteOtherAccount(other, withResources, ApplyCompteJournal, journal))
        return false;
    RemoveCompteJournal(other);
    return true;
}

// Another account's journal of a command set aside taken out of its file, which holds some of its
// writes: the file as before the command. False when it cannot be (held, refused).
bool TakeOutOtherAccount(const CPFileSpec& other, const CompteJournal& journal)
{
    return WriteOtherAccount(other, journal.resourceVersion.length >= 0, TakeOutCompteJournal, journal);
}

// The lead `journal` of `compte` settles another account of its command where it lies in its
// own folder (or below); true once nothing of that account waits for it any more. An account
// elsewhere settles at its own opening, reading this journal: nothing is written there.
bool SettleOther(const CPFileSpec& compte, const CompteJournalName& name, const CompteJournal& lead)
{
    for (const CompteJournalPlace& place : CompteJournalPlaces(compte, name)) {
        CompteJournal journal;
        if (!WaitsFor(place.file, lead, journal))
            continue;
        return place.inside && SettleOtherAccount(place.file, journal);
    }
    return true;
}

// Whether the lead of the command that `journal` (not a lead) belongs to stored it.
bool LeadDecided(const CPFileSpec& compte, const CompteJournal& journal)
{
    if (journal.others.empty())
        return false;
    for (const CompteJournalPlace& place : CompteJournalPlaces(compte, journal.others.front())) {
        CompteJournal lead;
        if (ReadCompteJournal(place.file, lead) && lead.lead && SameCommand(lead, journal))
            return true;
        CPFileSpec kept;
        if (KeptLeadJournalName(place.file, journal.command, kept) && ReadCompteJournal(kept, lead) &&
            lead.lead && SameCommand(lead, journal))
            return true;
    }
    return false;
}

// The files of another account of a command to the version its journal names (as before when
// they cannot be looked at: gone, or held by an opener, which settled its journal).
CompteFilesFound PartFilesFound(const CPFileSpec& part, const CompteJournal& journal)
{
    try {
        CPFileStream file(part);
        if (!file.Exists())
            return CompteFilesFound::kAsBefore;
        file.Open(kPermissionRead);
        CPFileSpec resourceSpec = part;
        resourceSpec.type = kCompteResourcesType;
        CPFileStream resources(resourceSpec);
        const bool withResources = journal.resourceVersion.length >= 0;
        if (withResources)
            resources.Open(kPermissionRead);
        return CompteJournalFilesFound(file, withResources ? &resources : nullptr, journal);
    } catch (...) {
        return CompteFilesFound::kAsBefore;
    }
}

// Another account of the command that a settling account finds: its place, its journal (the
// file it lies in: its own, or a lead's kept one) and whether the settling may write there.
struct CommandPart {
    CPFileSpec compte;
    CPFileSpec journalFile; // the ".CPT" spec whose journal it is
    CompteJournal journal;
    bool inside = false;
};

bool SetAsideThere(const CPFileSpec& compte, uint64_t command)
{
    CPFileStream kept(CompteJournalSpec(SetAsideCompteJournalSpec(compte, command)));
    return kept.Exists();
}

// The other accounts of `journal`'s command that still wait, seen from `compte`; `setAside` is
// set when one of them found its files changed already and kept its journal aside.
std::vector<CommandPart> OtherParts(const CPFileSpec& compte, const CompteJournal& journal, bool& setAside)
{
    std::vector<CommandPart> parts;
    const auto look = [&](const CPFileSpec& from, const CompteJournal& lead, bool fromInside) {
        for (const CompteJournalName& name : lead.others) {
            for (const CompteJournalPlace& place : CompteJournalPlaces(from, name)) {
                if (IsSameFile(place.file, compte))
                    break;
                setAside = setAside || SetAsideThere(place.file, lead.command);
                CompteJournal other;
                if (!WaitsFor(place.file, lead, other))
                    continue;
                parts.push_back({place.file, place.file, std::move(other), fromInside && place.inside});
                break;
            }
        }
    };
    if (journal.lead) {
        look(compte, journal, true);
        return parts;
    }
    if (journal.others.empty())
        return parts;
    for (const CompteJournalPlace& place : CompteJournalPlaces(compte, journal.others.front())) {
        setAside = setAside || SetAsideThere(place.file, journal.command);
        CPFileSpec file = place.file;
        CompteJournal lead;
        bool found = ReadCompteJournal(file, lead) && lead.lead && SameCommand(lead, journal);
        if (!found && KeptLeadJournalName(place.file, journal.command, file))
            found = ReadCompteJournal(file, lead) && lead.lead && SameCommand(lead, journal);
        if (!found)
            continue;
        look(place.file, lead, place.inside);
        parts.push_back({place.file, file, std::move(lead), place.inside});
        break;
    }
    return parts;
}

// The first account of the command whose files are not the version its journal was written for
// (`changed`), or whose journal was kept aside for that; false when every one is.
bool SomeFilesChanged(const std::vector<CommandPart>& parts, bool setAside, CPFileSpec& changed)
{
    for (const CommandPart& part : parts) {
        if (PartFilesFound(part.compte, part.journal) == CompteFilesFound::kOtherVersion) {
            changed = part.compte;
            return true;
        }
    }
    return setAside;
}

void SetAsideJournalOf(const CPFileSpec& journalFile, uint64_t command)
{
    try {
        CPFileStream file(CompteJournalSpec(journalFile));
        file.Rename(SetAsideCompteJournalSpec(journalFile, command).name);
        return;
    } catch (...) {
    }
    RemoveCompteJournal(journalFile);
}

// The command's journals kept aside, its own and every other one this account may write to, so
// that none of them decides any more; and it is said, naming the account whose files changed. An
// account whose files hold some of the command's writes already (a stop while they went in) is put
// back as before the command, so that no part of it stands anywhere while another part's files
// were put back; only a journal of older code, which cannot say what its writes covered, is
// finished there, so that no file is left with half its part.
void SetAsideCommand(const CPFileSpec& compte, const CPFileSpec& journalFile, uint64_t command,
                     const std::vector<CommandPart>& parts, const CPFileSpec& changed)
{
    for (const CommandPart& part : parts) {
        if (!part.inside)
            continue;
        if (PartFilesFound(part.compte, part.journal) == CompteFilesFound::kWritesBegun &&
            IsSameFile(part.journalFile, part.compte)) {
            if (part.journal.undoable)
                TakeOutOtherAccount(part.compte, part.journal);
            else if (SettleOtherAccount(part.compte, part.journal))
                continue;
        }
        SetAsideJournalOf(part.journalFile, command);
    }
    SetAsideJournalOf(journalFile, command);
    ForgetLeft(compte);
    const auto fileName = [](const CPFileSpec& file) {
        CPFileSpec named = file;
        named.folder[0] = 0;
        uint8_t path[kPStringMax + 1];
        return Str255::FromBytes(PStringView(FileSpecToPath(named, path)));
    };
    // Each name shortened in its middle when the three would not hold in the text.
    Str255 message = Str255::FromStringTable(kWinCompteFilesList, kTextCommandSetAside);
    const size_t room = kPStringMax - std::min<size_t>(kPStringMax, message.GetLength() - 6);
    const Str255 own = fileName(compte);
    const Str255 other = fileName(changed);
    const Str255 kept = fileName(CompteJournalSpec(SetAsideCompteJournalSpec(journalFile, command)));
    const size_t ownRoom = std::min<size_t>(own.GetLength(), room / 3);
    const size_t otherRoom = std::min<size_t>(other.GetLength(), (room - ownRoom) / 2);
    ReplacePlaceholder(message.GetPtr(), 1, NameShownIn(own, ownRoom).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, NameShownIn(other, otherRoom).GetPtr());
    ReplacePlaceholder(message.GetPtr(), 3, NameShownIn(kept, room - ownRoom - otherRoom).GetPtr());
    ShowAlert(message);
}

// The lead journals kept beside `compte` (KeepWaitingLeadJournal) settle the accounts of their
// folder as its own journal does, and go once no account waits for them.
void SettleKeptLeadJournals(const CPFileSpec& compte)
{
    std::string folder(PStringView(compte.folder));
    if (folder.size() > 1 && folder.back() == '\\')
        folder.pop_back();
    std::vector<port::FolderEntry> entries;
    if (port::ListFolder(folder, entries) != port::kErrorNone)
        return;
    const std::string prefix = std::string(PStringView(compte.name)) + ".";
    constexpr size_t kCommandDigits = 16;
    constexpr std::string_view kType = ".CPJ";
    for (const port::FolderEntry& entry : entries) {
        const std::string_view name = entry.name;
        if (name.size() != prefix.size() + kCommandDigits + kType.size() ||
            !port::EqualText(name.substr(0, prefix.size()), prefix, true) ||
            !port::EqualText(name.substr(name.size() - kType.size()), kType, true))
            continue;
        CPFileSpec kept = compte;
        SetPString(kept.name, name.substr(0, name.size() - kType.size()));
        CompteJournal journal;
        if (!ReadCompteJournal(kept, journal) || !journal.lead)
            continue;
        bool setAside = false;
        CPFileSpec changed = compte;
        const std::vector<CommandPart> parts = OtherParts(compte, journal, setAside);
        if (SomeFilesChanged(parts, setAside, changed)) {
            SetAsideCommand(compte, kept, journal.command, parts, changed);
            continue;
        }
        bool allSettled = true;
        for (const CompteJournalName& other : journal.others)
            allSettled = SettleOther(compte, other, journal) && allSettled;
        if (allSettled)
            RemoveCompteJournal(kept);
    }
}

} // namespace

CompteJournalOutcome SettleCompteJournal(const CPFileSpec& compte, CPFileStream& file,
                                         CPFileStream& resources)
{
    SettleKeptLeadJournals(compte);
    CPFileStream probe(CompteJournalSpec(compte));
    if (!probe.Exists()) {
        ForgetLeft(compte);
        return CompteJournalOutcome::kNone;
    }
    CompteJournal journal;
    if (!ReadCompteJournal(compte, journal)) {
        // Cut short (empty included: made, not yet written): the command was stopped before it
        // was stored, nothing of it is in the file. A cleared one is what a removal that failed
        // left.
        const bool cleared = [&probe] {
            try {
                probe.Open(kPermissionRead);
                uint32_t mark = 0;
                int32_t count = int32_t(sizeof mark);
                const bool alone = probe.GetLength() == count;
                probe.ReadAt(0, &mark, count);
                probe.Close();
                return alone && count == int32_t(sizeof mark) && mark == kJournalCleared;
            } catch (...) {
                return false;
            }
        }();
        if (cleared) {
            RemoveCompteJournal(compte);
            return CompteJournalOutcome::kNone;
        }
        return Settled(compte, nullptr, false);
    }
    if (const LeftJournal* left = LeftInThisRun(compte, &journal);
        left != nullptr && left->left == CompteJournalLeft::kInPlace) {
        // Its command's writes are in place since: never written again over what came after.
        if (RemoveCompteJournal(compte))
            ForgetLeft(compte);
        return CompteJournalOutcome::kNone;
    }
    // A stored command is finished only on the files it was written for, every one of them: one
    // put back from a backup since (or another version copied over it) leaves the whole command
    // unwritten, anywhere, and so does a lead that found so and kept its journal aside.
    bool setAside = false;
    CPFileSpec changed = compte;
    const std::vector<CommandPart> parts = OtherParts(compte, journal, setAside);
    if (!journal.lead && !setAside && !LeadDecided(compte, journal))
        return Settled(compte, &journal, false);
    const CompteFilesFound own = CompteJournalFilesFound(file, &resources, journal);
    if (own == CompteFilesFound::kOtherVersion || SomeFilesChanged(parts, setAside, changed)) {
        if (own == CompteFilesFound::kWritesBegun && journal.undoable)
            TakeOutCompteJournal(file, &resources, journal);
        else if (own == CompteFilesFound::kWritesBegun)
            ApplyCompteJournal(file, &resources, journal);
        SetAsideCommand(compte, compte, journal.command, parts, changed);
        return CompteJournalOutcome::kSetAside;
    }
    if (!journal.lead) {
        ApplyCompteJournal(file, &resources, journal);
        return Settled(compte, &journal, true);
    }
    const bool ownWrites = journal.HasWrites();
    ApplyCompteJournal(file, &resources, journal);
    bool allSettled = true;
    for (const CompteJournalName& other : journal.others)
        allSettled = SettleOther(compte, other, journal) && allSettled;
    if (allSettled) {
        const CompteJournalOutcome outcome = Settled(compte, &journal, true);
        return ownWrites ? outcome : CompteJournalOutcome::kNone;
    }
    if (!ownWrites)
        return CompteJournalOutcome::kNone;
    // Kept only to decide for the accounts still to settle: this file's part is in place and must
    // never be written again over what comes after it.
    journal.writes.clear();
    journal.length = -1;
    journal.resourceWrites.clear();
    journal.resourceLength = -1;
    try {
        WriteCompteJournal(compte, journal, file, &resources);
    } catch (...) {
        RemoveCompteJournal(compte);
    }
    return TakeSaid(compte, &journal, true, true) ? CompteJournalOutcome::kFinishedAsSaid
                                                  : CompteJournalOutcome::kFinished;
}

bool WaitingCompteJournal(const CPFileSpec& compte, CPFileStream& file, CPFileStream* resources,
                          CompteJournal& journal)
{
    if (!ReadCompteJournal(compte, journal) || (!journal.lead && !LeadDecided(compte, journal)))
        return false;
    if (const LeftJournal* left = LeftInThisRun(compte, &journal);
        left != nullptr && left->left != CompteJournalLeft::kSaidStored)
        return false;
    bool setAside = false;
    CPFileSpec changed = compte;
    const std::vector<CommandPart> parts = OtherParts(compte, journal, setAside);
    return CompteJournalFilesFound(file, resources, journal) != CompteFilesFound::kOtherVersion &&
           !SomeFilesChanged(parts, setAside, changed);
}

bool SettleOrLeaveWaiting(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources, bool writable,
                          CompteJournal& waiting, CompteJournalOutcome& outcome, int32_t& cause)
{
    outcome = CompteJournalOutcome::kNone;
    cause = 0;
    if (!writable) {
        // Files that take no write: a waiting command is read over them, any other journal is left
        // for an opening that can settle it (what it would drop never reached the files).
        return !WaitingCompteJournal(compte, file, &resources, waiting);
    }
    try {
        outcome = SettleCompteJournal(compte, file, resources);
    } catch (const CPFileFailure& failure) {
        if (!WaitingCompteJournal(compte, file, &resources, waiting))
            throw;
        cause = failure.GetCode();
        return false;
    }
    return true;
}

void HoldWaitingWrites(CPHeldWritesStream& held, const std::vector<CompteJournalWrite>& writes, int32_t length)
{
    held.Hold();
    for (const CompteJournalWrite& write : writes) {
        int32_t count = int32_t(write.bytes.size());
        held.Seek(write.offset, kSeekFromStart);
        held.Write(write.bytes.data(), count);
    }
    if (length >= 0)
        held.SetLength(length);
}
