#include "platform/win/CompteCommandJournal.h"

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/Str255.h"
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

void WriteCompteJournal(const CPFileSpec& compte, const CompteJournal& journal)
{
    std::vector<uint8_t> bytes;
    JournalHead head{};
    const bool withResources = !journal.resourceWrites.empty() || journal.resourceLength >= 0;
    head.magic = kJournalMagic;
    head.version = withResources ? kJournalVersionWithResources : kJournalVersion;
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
    if (withResources) {
        Put(bytes, journal.resourceLength);
        Put(bytes, int32_t(journal.resourceWrites.size()));
        PutWrites(bytes, journal.resourceWrites);
    }
    JournalTail tail{};
    tail.bodySize = uint32_t(bytes.size());
    tail.checksum = Checksum(bytes.data(), bytes.size());
    tail.marker = kJournalEnd;
    Put(bytes, tail);

    CPFileStream file(CompteJournalSpec(compte));
    file.Create(0, kCompteJournalType, true);
    file.Open(kPermissionReadWrite);
    int32_t count = int32_t(bytes.size());
    file.WriteAt(0, bytes.data(), count);
    if (count != int32_t(bytes.size()))
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    // Closing flushes it to the disk before any write it names reaches its file.
    file.Close();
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
        (head.version != kJournalVersion && head.version != kJournalVersionWithResources) ||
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
    if (head.version == kJournalVersionWithResources) {
        int32_t count = 0;
        if (!Take(bytes, body, at, read.resourceLength) || !Take(bytes, body, at, count) || count < 0 ||
            !TakeWrites(bytes, body, at, count, read.resourceWrites))
            return false;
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

// Another account's journal of a decided command written again into its file, when that file is
// free; false when it is held (the lead's journal then stays for its own opening).
bool SettleOtherAccount(const CPFileSpec& other, const CompteJournal& journal)
{
    try {
        CPFileStream file(other);
        if (!file.Exists())
            return true;
        file.Open(kPermissionReadWrite);
        CPFileSpec resourceSpec = other;
        resourceSpec.type = kCompteResourcesType;
        CPFileStream resources(resourceSpec);
        const bool withResources = !journal.resourceWrites.empty() || journal.resourceLength >= 0;
        if (withResources)
            resources.Open(kPermissionReadWrite);
        ApplyCompteJournal(file, withResources ? &resources : nullptr, journal);
        resources.Close();
        file.Close();
    } catch (...) {
        return false;
    }
    RemoveCompteJournal(other);
    return true;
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
    if (!journal.lead) {
        if (!LeadDecided(compte, journal))
            return Settled(compte, &journal, false);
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
        WriteCompteJournal(compte, journal);
    } catch (...) {
        RemoveCompteJournal(compte);
    }
    return TakeSaid(compte, &journal, true, true) ? CompteJournalOutcome::kFinishedAsSaid
                                                  : CompteJournalOutcome::kFinished;
}
