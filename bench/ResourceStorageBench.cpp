// Cost of one change to a ".RSC" file: 1,000 records of 38 bytes are added, rewritten and removed
// in one file, and the time per change is reported next to a plain write of the same 38 bytes to
// a file by the system's own call (pwrite), measured in the same run, and next to the same write
// through the program's file stream (`us_per_stream_write`).
// `ResourceStorageChangeByCount/<n>`: one change (a note's three records added, then removed, as
// a note is made and taken away) in a file already holding n records of those three types, outside
// any command: the time per record change, and its ratio to the same at 500 records in the same run
// (`growth`, 1 when a change costs what it changes), and a plain write of the same bytes at a place
// of its own in a file by the system's own call, measured in the same run (`us_per_plain_write`).

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRecordCount = 1000;
constexpr int kChangesPerRun = 3 * kRecordCount;
constexpr uint32_t kType = FourCharLo("CATE");
constexpr FourCharCode kRscType = FourCharLo(".RSC");
constexpr FourCharCode kTmpType = FourCharLo(".TMP");

using Clock = std::chrono::steady_clock;

// A fresh file in a temporary folder, removed with the folder.
class TempFile {
public:
    explicit TempFile(FourCharCode type)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-bench-XXXXXX").string();
        mFolder = mkdtemp(pattern.data());
        std::string path = mFolder + "/Bench";
        for (char& c : path) {
            c = c == '/' ? '\\' : c;
        }
        const Str255 text = Str255::FromBytes(path);
        MakeFileSpecFromPath(text.GetPtr(), mSpec);
        mStream = std::make_unique<CPFileStream>(mSpec);
        mStream->Create(0, type, true);
        mStream->Open(kPermissionReadWrite);
    }
    ~TempFile()
    {
        mStream.reset();
        std::filesystem::remove_all(mFolder);
    }
    CPFileStream& Stream() { return *mStream; }

private:
    std::string mFolder;
    CPFileSpec mSpec;
    std::unique_ptr<CPFileStream> mStream;
};

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Adds, rewrites and removes every record once: the seconds taken.
double RunStorageChanges()
{
    TempFile file(kRscType);
    CPStreamResourceStorage storage(file.Stream());
    std::array<uint8_t, 38> record{};
    const Str255 name = Str255::FromBytes("Catégorie");
    const Clock::time_point start = Clock::now();
    for (int16_t id = 1; id <= kRecordCount; ++id) {
        record[0] = static_cast<uint8_t>(id);
        storage.Add(kType, id, name, record.data(), record.size(), nullptr);
    }
    for (int16_t id = 1; id <= kRecordCount; ++id) {
        record[1] = static_cast<uint8_t>(id);
        storage.Write(kType, id, record.data(), record.size());
    }
    for (int16_t id = 1; id <= kRecordCount; ++id) {
        storage.Remove(kType, id);
    }
    return SecondsSince(start);
}

// The same number of plain 38-byte writes, each at its own place in a file, by the system's call.
double RunPlainWrites()
{
    TempFile file(kTmpType);
    std::array<uint8_t, 38> record{};
    const int fd = file.Stream().GetOSHandle();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kChangesPerRun; ++i) {
        record[0] = static_cast<uint8_t>(i);
        const off_t at = off_t(i % kRecordCount) * off_t(record.size());
        benchmark::DoNotOptimize(::pwrite(fd, record.data(), record.size(), at));
    }
    return SecondsSince(start);
}

// The same writes through the program's file stream.
double RunStreamWrites()
{
    TempFile file(kTmpType);
    std::array<uint8_t, 38> record{};
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kChangesPerRun; ++i) {
        record[0] = static_cast<uint8_t>(i);
        file.Stream().Seek((i % kRecordCount) * static_cast<int32_t>(record.size()), kSeekFromStart);
        file.Stream().WriteBytes(record.data(), static_cast<int32_t>(record.size()));
    }
    return SecondsSince(start);
}

void ResourceStorageChanges(benchmark::State& state)
{
    double storageSeconds = 0;
    double plainSeconds = 0;
    double streamSeconds = 0;
    for (auto _ : state) {
        const double seconds = RunStorageChanges();
        storageSeconds += seconds;
        plainSeconds += RunPlainWrites();
        streamSeconds += RunStreamWrites();
        state.SetIterationTime(seconds);
    }
    const double changes = static_cast<double>(state.iterations()) * kChangesPerRun;
    state.counters["us_per_change"] = storageSeconds / changes * 1e6;
    state.counters["us_per_plain_write"] = plainSeconds / changes * 1e6;
    state.counters["us_per_stream_write"] = streamSeconds / changes * 1e6;
    state.counters["ratio"] = plainSeconds > 0 ? storageSeconds / plainSeconds : 0;
}

// A file of `count` records spread over three types, then `changes` notes added and removed:
// seconds per record change.
double ChangesAt(int count, int changes)
{
    TempFile file(kRscType);
    CPStreamResourceStorage storage(file.Stream());
    constexpr uint32_t kTypes[3] = {FourCharLo("NOTX"), FourCharLo("NOST"), FourCharLo("NOIN")};
    std::array<uint8_t, 60> record{};
    const Str255 name = Str255::FromBytes("");
    for (int n = 0; n < count; ++n)
        storage.Add(kTypes[n % 3], int16_t(1 + n / 3), name, record.data(), record.size(), nullptr);
    const int16_t first = int16_t(1 + count / 3 + 1);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < changes; ++i)
        for (const uint32_t type : kTypes)
            storage.Add(type, int16_t(first + i), name, record.data(), record.size(), nullptr);
    for (int i = 0; i < changes; ++i)
        for (const uint32_t type : kTypes)
            storage.Remove(type, int16_t(first + i));
    return SecondsSince(start) / (6.0 * changes);
}

void ResourceStorageChangeByCount(benchmark::State& state)
{
    constexpr int kChanges = 100;
    const int count = int(state.range(0));
    for (auto _ : state) {
        const double floor = ChangesAt(500, kChanges);
        const double seconds = ChangesAt(count, kChanges);
        const double plain = RunPlainWrites() / kChangesPerRun;
        state.SetIterationTime(seconds * 6 * kChanges);
        state.counters["us_per_change"] = seconds * 1e6;
        state.counters["growth"] = floor > 0 ? seconds / floor : 0;
        state.counters["us_per_plain_write"] = plain * 1e6;
    }
}

BENCHMARK(ResourceStorageChanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ResourceStorageChangeByCount)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
