// Each change of a ".RSC" file stopped by a kill at every write the file stream makes (the
// storage's data, index, header and journal writes): the file then opens, read-only and then to
// write, with every record as it was before the change or as the change made it, never a record
// in part, a record lost or an index refused. Read back from the file on disk.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"
#include "foundation/tests/KilledAtWrite.h"
#include "foundation/tests/PlantedResourceEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace resourcestoragekilledtest {

namespace {

constexpr FourCharCode kRscType = FourCharLo(".RSC");
constexpr uint32_t kType = FourCharLo("DEVI");
constexpr uint32_t kOtherType = FourCharLo("MODE");

struct Record {
    std::string name;
    std::vector<uint8_t> bytes;
    bool operator==(const Record&) const = default;
};
using Records = std::map<std::pair<uint32_t, int16_t>, Record>;

std::vector<uint8_t> Bytes(int seed, size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(seed * 31 + i * 7 + 1);
    return bytes;
}

Records ReadAll(CPStreamResourceStorage& storage)
{
    Records records;
    for (const uint32_t type : {kType, kOtherType}) {
        for (int16_t n = 1; n <= storage.Count(type); ++n) {
            const int16_t id = storage.IdAt(type, n);
            Record record;
            Str255 name;
            record.name = storage.GetName(type, id, name).ToUtf8();
            record.bytes.resize(storage.GetSize(type, id));
            storage.Read(type, id, record.bytes.data(), uint32_t(record.bytes.size()));
            records[{type, id}] = record;
        }
    }
    return records;
}

struct Change {
    const char* what;
    std::function<void(CPStreamResourceStorage&)> make;
};

// Adds before and after the records, into a freed block, rewrites in place larger and smaller,
// moves a record out of its block, renames and removes: the index grows, shrinks and shifts.
const std::vector<Change>& Changes()
{
    static const std::vector<Change> changes = {
        {"add in the middle",
         [](auto& s) { s.Add(kType, 40, Str255::FromUtf8("QMN"), Bytes(15, 54).data(), 54, nullptr); }},
        {"add first",
         [](auto& s) { s.Add(kType, -5, Str255::FromUtf8("QWT"), Bytes(5, 54).data(), 54, nullptr); }},
        {"add into a freed block",
         [](auto& s) { s.Add(kOtherType, 9, Str255::FromUtf8("QFP"), Bytes(9, 40).data(), 40, nullptr); }},
        {"add empty", [](auto& s) { s.Add(kType, 31, Str255::FromUtf8("Vide"), nullptr, 0, nullptr); }},
        {"write in place", [](auto& s) { s.Write(kType, 12, Bytes(99, 54).data(), 54); }},
        {"write smaller", [](auto& s) { s.Write(kType, 14, Bytes(98, 20).data(), 20); }},
        {"write larger", [](auto& s) { s.Write(kType, 16, Bytes(97, 900).data(), 900); }},
        {"write into a freed block", [](auto& s) { s.Write(kType, 18, Bytes(96, 150).data(), 150); }},
        {"rename", [](auto& s) { s.SetName(kType, 20, Str255::FromUtf8("Renommée")); }},
        {"remove", [](auto& s) { s.Remove(kType, 22); }},
        {"remove the last", [](auto& s) { s.Remove(kOtherType, 8); }},
    };
    return changes;
}

class ResourceStorageKilled : public FileTestFolder, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        CPFileStream file(File("Start", kRscType));
        file.Create(0, kRscType, false);
        file.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(file);
        for (int16_t id = 10; id < 30; ++id)
            storage.Add(kType, id, Str255::FromUtf8("Devise " + std::to_string(id)), Bytes(id, 54).data(), 54,
                        nullptr);
        for (int16_t id = 1; id <= 8; ++id)
            storage.Add(kOtherType, id, Str255::FromUtf8("Mode " + std::to_string(id)), Bytes(id, 120).data(),
                        120, nullptr);
        // Free blocks of 54 and of 200 bytes.
        storage.Remove(kType, 29);
        storage.Write(kOtherType, 3, Bytes(3, 200).data(), 200);
        storage.Remove(kOtherType, 3);
        mBefore = ReadAll(storage);
    }

    std::string Path(const char* name) const { return Disk(std::string(name) + ".RSC"); }

    template <typename Use> void WithStorage(const char* name, uint8_t permission, Use use)
    {
        CPFileStream file(File(name, kRscType));
        file.Open(permission);
        CPStreamResourceStorage storage(file);
        use(storage);
    }

    // The change from the start, killed at that write; false when it ended before it.
    bool StoppedAtPoint(const Change& change, long point)
    {
        std::filesystem::copy_file(Path("Start"), Path("Sets"),
                                   std::filesystem::copy_options::overwrite_existing);
        return killed_at_write::StoppedAtWrite(
            point, [&] { WithStorage("Sets", kPermissionReadWrite, change.make); });
    }

    // Every record as before the change or as after it.
    void Check(const Records& found, const std::string& what)
    {
        std::set<std::pair<uint32_t, int16_t>> keys;
        for (const Records* records : std::initializer_list<const Records*>{&mBefore, &mAfter, &found})
            for (const auto& [key, record] : *records)
                keys.insert(key);
        for (const auto& key : keys) {
            const auto state = [&key](const Records& records) -> std::optional<Record> {
                const auto at = records.find(key);
                return at == records.end() ? std::nullopt : std::optional<Record>(at->second);
            };
            const std::optional<Record> now = state(found);
            EXPECT_TRUE(now == state(mBefore) || now == state(mAfter))
                << what << ": record " << key.second << (now ? " " + now->name : " missing");
        }
    }

    void CheckOpenings(const std::string& what)
    {
        for (const uint8_t permission : {kPermissionRead, kPermissionReadWrite}) {
            const std::string how = what + (permission == kPermissionRead ? ", read" : ", opened to write");
            try {
                WithStorage("Sets", permission,
                            [&](CPStreamResourceStorage& storage) { Check(ReadAll(storage), how); });
            } catch (const CPException& e) {
                ADD_FAILURE() << how << ": " << e.GetCode() << " " << e.MessageView();
            } catch (const CPErrorCode& e) {
                ADD_FAILURE() << how << ": code " << e.code;
            }
        }
    }

    Records mBefore;
    Records mAfter;

    std::vector<uint8_t> ContentBytes(const char* name)
    {
        const std::string bytes = Contents(std::string(name) + ".RSC");
        return {bytes.begin(), bytes.end()};
    }

    // The file's version word.
    int32_t VersionOf(const char* name)
    {
        const std::string bytes = Contents(std::string(name) + ".RSC");
        int32_t version = 0;
        std::memcpy(&version, bytes.data(), sizeof version);
        return version;
    }

    // The change made, then killed at every write, each file left opened as before or as after;
    // `versions`: the versions a file may hold at a kill.
    void ExpectWholeAtEveryKill(const Change& change, const std::set<int32_t>& versions)
    {
        std::filesystem::copy_file(Path("Start"), Path("Sets"));
        WithStorage("Sets", kPermissionReadWrite, [&](CPStreamResourceStorage& storage) {
            change.make(storage);
            mAfter = ReadAll(storage);
        });
        ASSERT_NE(mAfter, mBefore) << change.what;
        EXPECT_EQ(VersionOf("Sets"), kResFileVersion) << change.what;
        EXPECT_EQ(StoredFormFault(ContentBytes("Sets")), "") << change.what;
        long point = 1;
        for (; StoppedAtPoint(change, point); ++point) {
            EXPECT_EQ(versions.count(VersionOf("Sets")), 1u) << change.what << ", write " << point;
            CheckOpenings(std::string(change.what) + ", write " + std::to_string(point));
            // Once the opening has written a journal the kill left again.
            if (VersionOf("Sets") == kResFileVersion) {
                EXPECT_EQ(StoredFormFault(ContentBytes("Sets")), "") << change.what << ", write " << point;
            }
        }
        CheckOpenings(std::string(change.what) + ", uninterrupted");
        EXPECT_GT(point, 1) << change.what;
    }
};

TEST_P(ResourceStorageKilled, EveryRecordIsAsBeforeOrAsAfterAtAKillAtAnyWrite)
{
    ExpectWholeAtEveryKill(Changes()[GetParam()], {kResFileVersion});
}

INSTANTIATE_TEST_SUITE_P(AddWriteRenameRemove, ResourceStorageKilled,
                         ::testing::Range<size_t>(0, Changes().size()));

// The same changes made to a file of version 2 (its entries in any order, as earlier versions of
// this program wrote), whose first change writes it back in the stored form: at a kill at any
// write the file is that form as before or the stored form as after, never a mix.
class ResourceStorageKilledOldForm : public ResourceStorageKilled {
protected:
    void SetUp() override
    {
        ResourceStorageKilled::SetUp();
        {
            CPFileStream file(File("Start", kRscType));
            file.Open(kPermissionReadWrite);
            RewriteInSlotsForm(file);
        }
        ASSERT_EQ(VersionOf("Start"), kResSlotsFileVersion);
        WithStorage("Start", kPermissionReadWrite,
                    [&](CPStreamResourceStorage& storage) { ASSERT_EQ(ReadAll(storage), mBefore); });
        ASSERT_EQ(VersionOf("Start"), kResSlotsFileVersion) << "an opening alone changes nothing";
    }
};

TEST_P(ResourceStorageKilledOldForm, EveryRecordIsAsBeforeOrAsAfterAtAKillAtAnyWriteOfTheConversion)
{
    ExpectWholeAtEveryKill(Changes()[GetParam()], {kResSlotsFileVersion, kResFileVersion});
}

INSTANTIATE_TEST_SUITE_P(AddWriteRenameRemove, ResourceStorageKilledOldForm,
                         ::testing::Range<size_t>(0, Changes().size()));

// The journal a kill left at the end of the file just before the change's writes in place: the
// opening writes it again whether it is of the form written now (a sum over words) or of the
// form earlier versions wrote (a hash byte by byte), and leaves the file as before the change
// when a byte of it is wrong.
class ResourceStorageJournal : public ResourceStorageKilled {
protected:
    struct Trailer {
        uint32_t bodySize;
        uint32_t checksum;
        uint32_t cutLength;
        uint32_t marker;
    };
    static uint32_t ByteHash(const std::string& body, uint32_t cutLength)
    {
        uint32_t hash = 2166136261u;
        const auto add = [&hash](uint8_t byte) { hash = (hash ^ byte) * 16777619u; };
        for (const char c : body)
            add(uint8_t(c));
        for (int shift = 0; shift < 32; shift += 8)
            add(uint8_t(cutLength >> shift));
        return hash;
    }
    // The sum over words that journals of the form written now have carried from the first: a
    // running sum of the 64-bit words (the last one the bytes left over) and a sum of it, folded.
    static uint32_t WordSums(const std::string& body, uint32_t cutLength)
    {
        uint64_t sum = 0;
        uint64_t sumOfSums = 0;
        size_t at = 0;
        for (; at + 8 <= body.size(); at += 8) {
            uint64_t word;
            std::memcpy(&word, body.data() + at, sizeof word);
            sum += word;
            sumOfSums += sum;
        }
        uint64_t last = 0;
        std::memcpy(&last, body.data() + at, body.size() - at);
        sum += last;
        sumOfSums += sum;
        const auto mix = [](uint64_t x) {
            x ^= x >> 33;
            x *= 0xff51afd7ed558ccdull;
            x ^= x >> 33;
            x *= 0xc4ceb9fe1a85ec53ull;
            return x ^ (x >> 33);
        };
        const uint64_t folded =
            mix(sum ^ (uint64_t(body.size()) << 32 | cutLength)) ^ mix(sumOfSums + 0x9E3779B97F4A7C15ull);
        return uint32_t(folded ^ (folded >> 32));
    }
    // The first whole journal a kill leaves after the file's end during the change; empty if none.
    std::string FirstJournalLeft(const Change& change)
    {
        const uint64_t startLength = std::filesystem::file_size(Path("Start"));
        for (long point = 1; StoppedAtPoint(change, point); ++point) {
            const std::string bytes = Contents("Sets.RSC");
            Trailer trailer{};
            if (bytes.size() <= startLength + sizeof trailer)
                continue;
            std::memcpy(&trailer, bytes.data() + bytes.size() - sizeof trailer, sizeof trailer);
            if (trailer.marker == kResJournalMarker &&
                trailer.cutLength + trailer.bodySize + sizeof trailer == bytes.size())
                return bytes;
        }
        return {};
    }
};

// Every change's journal carries the same checksum as journals written before (whatever the
// body's length in words), so that the opening writes those again.
TEST_F(ResourceStorageJournal, AJournalsChecksumIsTheSumOverWordsJournalsAlwaysCarried)
{
    int journals = 0;
    for (const Change& change : Changes()) {
        const std::string left = FirstJournalLeft(change);
        if (left.empty())
            continue;
        ++journals;
        Trailer trailer{};
        std::memcpy(&trailer, left.data() + left.size() - sizeof trailer, sizeof trailer);
        EXPECT_EQ(trailer.checksum, WordSums(left.substr(trailer.cutLength, trailer.bodySize), trailer.cutLength))
            << change.what << ", " << trailer.bodySize << " bytes";
    }
    EXPECT_GE(journals, 5);
}

TEST_F(ResourceStorageJournal, AJournalOfEitherFormIsWrittenAgainAndADamagedOneIsNot)
{
    const Change& change = Changes()[0]; // an add in the middle: the index shifts
    std::filesystem::copy_file(Path("Start"), Path("Sets"));
    WithStorage("Sets", kPermissionReadWrite, [&](CPStreamResourceStorage& storage) {
        change.make(storage);
        mAfter = ReadAll(storage);
    });
    // The first kill that leaves a whole journal after the file's end.
    const std::string left = FirstJournalLeft(change);
    ASSERT_FALSE(left.empty());
    Trailer trailer{};
    std::memcpy(&trailer, left.data() + left.size() - sizeof trailer, sizeof trailer);
    std::string older = left;
    Trailer olderTrailer = trailer;
    olderTrailer.marker = kResJournalByteMarker;
    olderTrailer.checksum = ByteHash(left.substr(trailer.cutLength, trailer.bodySize), trailer.cutLength);
    std::memcpy(older.data() + older.size() - sizeof trailer, &olderTrailer, sizeof trailer);
    const auto damaged = [&trailer](std::string bytes) {
        bytes[trailer.cutLength + trailer.bodySize / 2] ^= 0x10;
        return bytes;
    };
    struct Row {
        const char* what;
        std::string bytes;
        bool written;
    };
    const std::vector<Row> rows{
        {"journal written now", left, true},
        {"journal of an earlier version", older, true},
        {"journal written now, a byte wrong", damaged(left), false},
        {"journal of an earlier version, a byte wrong", damaged(older), false},
    };
    for (const Row& row : rows) {
        for (const uint8_t permission : {kPermissionRead, kPermissionReadWrite}) {
            std::ofstream(Path("Sets"), std::ios::binary | std::ios::trunc) << row.bytes;
            WithStorage("Sets", permission, [&](CPStreamResourceStorage& storage) {
                EXPECT_EQ(ReadAll(storage), row.written ? mAfter : mBefore) << row.what;
            });
        }
    }
}

} // namespace

}  // namespace resourcestoragekilledtest
