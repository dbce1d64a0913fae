// Speed of the account files, over an account of 30,000 operations built outside the timing.
// (1) Opening the account (header, blocks, the check of the totals by state and the totals) as a
//     ratio to reading the file's bytes raw, once from the totals snapshot and once with a full
//     rebuild (goal: at most 3). The raw read is the system's copy of the file's bytes from its
//     cache: pread through a descriptor opened before the timing, into a buffer of its own mapping
//     (not the heap's) written whole before the loop, so that it measures the same in any build,
//     whatever the program's memory keeps or gives back between iterations; the fastest of three
//     reads after an untimed one, so that it is the copy alone, not the write-back of the file
//     the previous closing rewrote.
// (2) One operation added and written through (block, header, totals) as a ratio to one plain
//     256-byte write at the same offset (goal: at most 5). Nothing is flushed to the disk.
// (3) One command ("Effacer" of a selection) deleting 2,000 operations that each hold a note
//     (its records of the ".RSC" go with it) as a ratio to the same command over 2,000 operations
//     without notes: what the records' changes add to a command, stored with it through its
//     journal. The files are put back between iterations, outside the timing.
// (4) An import of 1,000 operations of one split line each into an account whose numbers ran out
//     (every one held by an operation made and taken back in the session that filled it: they
//     and their lines are free for new ones), as a ratio to the same import into an empty
//     account: what finding a free block and number costs an add.
// (5) The opening of a closed account of a group, its 1,000 waiting transfer creations collected,
//     posted by an account of the group that holds their 1,000 transfers among 30,000 operations
//     (each looked for in that account, read once), as a ratio to the same opening when they were
//     posted by an account outside the group (nothing to look in): what checking each link costs.

#include "bench/BenchAccounts.h"
#include "bench/BenchQuick.h"
#include "foundation/CPArray.h"
#include "foundation/CPText.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const int kOperations = bench::Sized(30000);

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The account file of the benchmark, made once per run in a temporary folder.
void FillAccount(VRLWinCompte& compte)
{
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record;
        record.date = StoredDate(86400 * (i / 10));
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
        record.state = uint8_t(i % 3);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

const bench::BenchAccountFile& Account()
{
    static const bench::BenchAccountFile account("compte-bench", FillAccount);
    return account;
}

void OpeningAgainstRawRead(benchmark::State& state, bool useSavedTotals)
{
    const bench::BenchAccountFile& account = Account();
    account.Open(true).reset(); // closed with its snapshot
    double opening = 0.0;
    double raw = 0.0;
    // Room for the file as it grows (the snapshot is written back at each closing).
    const size_t room = size_t(std::filesystem::file_size(account.Path())) * 2 + (size_t(1) << 20);
    void* mapped =
        ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped == MAP_FAILED) {
        state.SkipWithError("no memory for the raw read");
        return;
    }
    char* bytes = static_cast<char*>(mapped);
    std::memset(bytes, 1, room);
    for (auto _ : state) {
        const size_t size = std::min(room, size_t(std::filesystem::file_size(account.Path())));
        const int fd = ::open(account.Path().c_str(), O_RDONLY);
        // The copy of the cached bytes: the fastest of three reads after an untimed one, which
        // waits out what the previous closing left the system to do with the file.
        double fastest = 0.0;
        bool whole = true;
        for (int read = 0; read < 4; ++read) {
            const auto start = Clock::now();
            size_t done = 0;
            while (done < size) {
                const ssize_t n = ::pread(fd, bytes + done, size - done, off_t(done));
                if (n <= 0)
                    break;
                done += size_t(n);
            }
            benchmark::DoNotOptimize(bytes);
            const double took = Seconds(start);
            whole = whole && done == size;
            if (read > 0 && (read == 1 || took < fastest))
                fastest = took;
        }
        raw += fastest;
        ::close(fd);
        if (!whole)
            state.SkipWithError("the raw read fell short");
        auto t1 = Clock::now();
        auto compte = account.Open(useSavedTotals);
        opening += Seconds(t1);
        state.SetIterationTime(fastest + Seconds(t1));
        compte.reset(); // closing writes the snapshot back, outside the timing
    }
    ::munmap(mapped, room);
    const double n = double(state.iterations());
    state.counters["open_ms"] = n > 0 ? opening / n * 1e3 : 0;
    state.counters["raw_ms"] = n > 0 ? raw / n * 1e3 : 0;
    state.counters["ratio"] = raw > 0 ? opening / raw : 0;
}

void OpeningFromSnapshot(benchmark::State& state)
{
    OpeningAgainstRawRead(state, true);
}

void OpeningWithRebuild(benchmark::State& state)
{
    OpeningAgainstRawRead(state, false);
}

void WriteThroughAgainstPlainWrite(benchmark::State& state)
{
    const bench::BenchAccountFile& account = Account();
    auto compte = account.Open(true);
    // The plain writes go to a copy: written into the account's own file, they would be another
    // program's writes in place, which the account refuses at its close.
    const std::string plainPath = account.Path() + ".plain";
    std::filesystem::copy_file(account.Path(), plainPath, std::filesystem::copy_options::overwrite_existing);
    const int fd = ::open(plainPath.c_str(), O_WRONLY);
    uint8_t block[kStoredBlockSize] = {};
    double add = 0.0;
    double plain = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            OperationRecord record;
            record.amount = -12.5;
            record.state = 1;
            int32_t position = 0;
            auto t0 = Clock::now();
            compte->AddOperation(record, position, false);
            add += Seconds(t0);
            auto t1 = Clock::now();
            std::memcpy(block, &record, sizeof record);
            benchmark::DoNotOptimize(::pwrite(fd, block, sizeof block, position));
            plain += Seconds(t1);
        }
        state.SetIterationTime(add + plain);
    }
    ::close(fd);
    std::filesystem::remove(plainPath);
    state.counters["ratio"] = plain > 0 ? add / plain : 0;
}

constexpr int kNoted = 2000;

void FillDeletable(VRLWinCompte& compte, bool noted)
{
    for (int i = 0; i < kNoted; ++i) {
        OperationRecord record;
        record.date = StoredDate(86400 * (i / 10));
        record.amount = -1.0 - i % 50;
        record.state = 1;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        if (noted) {
            CPText note(Str255::FromUtf8("Note de l'opération " + std::to_string(i) + "\r\n").GetPtr());
            compte.SetSmallNote(FourCharLo("oper"), position, 0, note, VRLSmallNoteInfos{});
        }
    }
}

std::string FileBytes(const std::string& path)
{
    std::string bytes(std::filesystem::file_size(path), '\0');
    const int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::pread(fd, bytes.data(), bytes.size(), 0));
    ::close(fd);
    return bytes;
}

void PutBytes(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    benchmark::DoNotOptimize(::pwrite(fd, bytes.data(), bytes.size(), 0));
    ::close(fd);
}

// Seconds of one command deleting every operation of the account, opened from its saved files.
double DeleteAllInOneCommand(const bench::BenchAccountFile& account, const std::string& cpt,
                             const std::string& rsc)
{
    const std::string path = account.Path();
    const std::string resources = path.substr(0, path.size() - 4) + ".RSC";
    PutBytes(path, cpt);
    PutBytes(resources, rsc);
    auto compte = account.Open(true);
    std::vector<int32_t> positions;
    OperationRecord record;
    int32_t position = 0;
    for (bool more = compte->GetFirstOperation(record, position); more;
         more = compte->GetNextOperation(record, position))
        positions.push_back(position);
    const auto start = Clock::now();
    {
        const CompteCommandScope command(*compte);
        for (int32_t each : positions)
            compte->DeleteOperation(each);
    }
    const double seconds = Seconds(start);
    compte.reset();
    return seconds;
}

void NotedDeletionAgainstPlain(benchmark::State& state)
{
    static const bench::BenchAccountFile noted("compte-notes",
                                               [](VRLWinCompte& c) { FillDeletable(c, true); });
    static const bench::BenchAccountFile plain("compte-plain",
                                               [](VRLWinCompte& c) { FillDeletable(c, false); });
    const auto saved = [](const bench::BenchAccountFile& account) {
        const std::string path = account.Path();
        return std::make_pair(FileBytes(path), FileBytes(path.substr(0, path.size() - 4) + ".RSC"));
    };
    const auto notedFiles = saved(noted);
    const auto plainFiles = saved(plain);
    double withNotes = 0.0;
    double without = 0.0;
    for (auto _ : state) {
        const double a = DeleteAllInOneCommand(noted, notedFiles.first, notedFiles.second);
        const double b = DeleteAllInOneCommand(plain, plainFiles.first, plainFiles.second);
        withNotes += a;
        without += b;
        state.SetIterationTime(a + b);
    }
    const double n = double(state.iterations());
    state.counters["noted_ms"] = n > 0 ? withNotes / n * 1e3 : 0;
    state.counters["plain_ms"] = n > 0 ? without / n * 1e3 : 0;
    state.counters["ratio"] = without > 0 ? withNotes / without : 0;
}

// Adds `count` operations of one split line each; the time it took, their positions.
double ImportInto(VRLWinCompte& compte, int count, std::vector<int32_t>& positions)
{
    positions.clear();
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        OperationRecord record;
        record.amount = -12.5;
        record.state = 1;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        SousOperationRecord line;
        line.amount = -12.5;
        int32_t at = 0;
        compte.AddSousOperation(position, line, at);
        positions.push_back(position);
    }
    return Seconds(start);
}

// Every number given, then taken back in the same session, each operation with a split line.
void UseUpAccount(VRLWinCompte& compte)
{
    std::vector<int32_t> positions;
    ImportInto(compte, kLastOperationNumber, positions);
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        compte.DeleteOperation(*it);
}

void ImportIntoUsedUpAccount(benchmark::State& state)
{
    static const bench::BenchAccountFile usedUp("compte-used-up-bench", UseUpAccount);
    auto compte = usedUp.Open(true);
    double full = 0.0;
    double empty = 0.0;
    std::vector<int32_t> positions;
    for (auto _ : state) {
        full += ImportInto(*compte, 1000, positions);
        // Taken back in this session: free again for the next iteration.
        for (auto it = positions.rbegin(); it != positions.rend(); ++it)
            compte->DeleteOperation(*it);
        const bench::BenchAccountFile fresh("compte-empty-bench", [](VRLWinCompte&) {});
        auto plain = fresh.Open(true);
        empty += ImportInto(*plain, 1000, positions);
        state.SetIterationTime(full + empty);
    }
    const double n = double(state.iterations());
    state.counters["used_up_ms"] = n > 0 ? full / n * 1e3 : 0;
    state.counters["empty_ms"] = n > 0 ? empty / n * 1e3 : 0;
    state.counters["ratio"] = empty > 0 ? full / empty : 0;
}

const int kWaitingCreations = bench::Sized(1000);

// `count` operations, the first `transfers` of them transfers (links 1, 2 …), each posted as a
// waiting creation into the closed account `into`.
void FillWithPostedTransfers(VRLWinCompte& compte, int count, int transfers, const CPFileSpec& into)
{
    const CompteCommandScope command(compte);
    for (int i = 0; i < count; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, count);
        record.amount = -(10.0 + i % 97);
        if (i < transfers) {
            record.targetId = 1;
            record.transferLink = i + 1;
        }
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        if (i < transfers)
            compte.PostCreationEvent(into, record, true);
    }
}

// The opening of `file` with its waiting events collected, timed; the events stay.
double OpenAndCollect(const CPFileSpec& file)
{
    const auto start = Clock::now();
    auto compte = bench::OpenBenchCompte(file, true);
    CPArray_T<VRLOpenEvent> events;
    compte->CollectOpeningEvents(false, 0x7FFFFFFF, events);
    const double took = Seconds(start);
    benchmark::DoNotOptimize(events.GetCount());
    return took;
}

void WaitingCreationsCheckedAgainstOutside(benchmark::State& state)
{
    bench::BenchGroupAccounts group("compte-events");
    VRLWinCompte& courant = group.AddEmptyCompte("Courant");
    group.AddEmptyCompte("Epargne");
    group.AddEmptyCompte("Livret");
    const CPFileSpec epargne = group.Spec("Epargne.CPT");
    const CPFileSpec livret = group.Spec("Livret.CPT");
    group.Comptes()[1].reset();
    group.Comptes()[2].reset();
    FillWithPostedTransfers(courant, kOperations, kWaitingCreations, epargne);
    {
        bench::BenchFolder outsideFolder("compte-events-outside");
        auto outside = bench::OpenBenchCompte(outsideFolder.Spec("Dehors.CPT"), true);
        FillWithPostedTransfers(*outside, kOperations, kWaitingCreations, livret);
    }
    double checked = 0.0;
    double unchecked = 0.0;
    for (auto _ : state) {
        const double inGroup = OpenAndCollect(epargne);
        const double fromOutside = OpenAndCollect(livret);
        checked += inGroup;
        unchecked += fromOutside;
        state.SetIterationTime(inGroup + fromOutside);
    }
    const double n = double(state.iterations());
    state.counters["checked_ms"] = n > 0 ? checked / n * 1e3 : 0;
    state.counters["outside_ms"] = n > 0 ? unchecked / n * 1e3 : 0;
    state.counters["ratio"] = unchecked > 0 ? checked / unchecked : 0;
}

} // namespace

BENCHMARK(OpeningFromSnapshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpeningWithRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WriteThroughAgainstPlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(NotedDeletionAgainstPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImportIntoUsedUpAccount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(WaitingCreationsCheckedAgainstOutside)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
