// Cost per record of the record-set work that grows with the set: a tab-separated text imported
// from a file into a set, a walk of the set by position, and a ".XMD" record-set block read into
// an empty set. Each is run at 10,000 and 20,000 records in the same run; the counter "ratio" is
// the cost per record at 20,000 over that at 10,000 (1 for work that grows with the set's size).

#include "bench/BenchQuick.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/Str255.h"
#include "foundation/XmdTransferText.h"
#include "port/sys/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

const int kSmall = bench::Sized(10000);
const int kLarge = bench::Sized(20000);
constexpr uint32_t kType = FourCharLo("CATE");

using Clock = std::chrono::steady_clock;

#pragma pack(push, 1)
struct BenchRecord {
    int32_t limit;
    double amount;
};
#pragma pack(pop)
static_assert(sizeof(BenchRecord) == 12);
static_assert(offsetof(BenchRecord, amount) == 4);

// Name, "Limite" and "Montant", read and written through the set by id.
class BenchStructure : public CPResourceStructure {
public:
    explicit BenchStructure(CPResourceSet& set) : CPResourceStructure(3, set) {}

    Str255& GetFieldName(int16_t index, Str255& name) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::GetFieldName(index, name);
        name = Str255::FromBytes(index == 2 ? "Limite" : "Montant");
        return name;
    }
    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::GetFieldInfo(index, code, type, offset, size);
        code = index == 2 ? FourCharHi("limi") : FourCharHi("mont");
        type = index == 2 ? kFieldTypeLong : kFieldTypeNumber;
        offset = int16_t(index == 2 ? offsetof(BenchRecord, limit) : offsetof(BenchRecord, amount));
        size = int16_t(index == 2 ? 4 : 8);
    }
    void GetFieldValue(const void* record, int16_t index, void* value) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::GetFieldValue(record, index, value);
        BenchRecord data{};
        GetResourceSet().ReadRecord(IdOf(record), &data, sizeof data);
        CPDataStructure::GetFieldValue(&data, index, value);
    }
    void SetFieldValue(void* record, int16_t index, const void* value) const override
    {
        if (index == kNameFieldIndex)
            return CPResourceStructure::SetFieldValue(record, index, value);
        BenchRecord data{};
        GetResourceSet().ReadRecord(IdOf(record), &data, sizeof data);
        CPDataStructure::SetFieldValue(&data, index, value);
        GetResourceSet().WriteRecord(IdOf(record), &data, sizeof data);
    }

private:
    static int16_t IdOf(const void* record)
    {
        int16_t id;
        std::memcpy(&id, record, sizeof id);
        return id;
    }
};

// A set over a storage in memory, with its description.
struct BenchSet {
    CPHandleStream file{true, true};
    CPStreamResourceStorage storage{file};
    CPResourceSet set{storage, kType, sizeof(BenchRecord)};
    BenchStructure description{set};
};

std::string RecordName(int i)
{
    return "Catégorie " + std::to_string(i);
}

void Fill(BenchSet& bench, int count)
{
    for (int i = 1; i <= count; ++i) {
        Str255 name = Str255::FromBytes(RecordName(i));
        const BenchRecord record{i, i / 4.0};
        bench.set.AddRecord(int16_t(i), name, &record, sizeof record, nullptr);
    }
}

double SecondsOf(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A folder of its own holding the tab text, removed with it.
class TextFile {
public:
    explicit TextFile(int count)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-bench-XXXXXX").string();
        mFolder = mkdtemp(pattern.data());
        std::ofstream out(mFolder + "/Import.TXT", std::ios::binary);
        out << "Nom\tLimite\tMontant\r\n";
        for (int i = 1; i <= count; ++i)
            out << Str255::FromBytes(RecordName(i)).View() << '\t' << i << '\t' << i % 97 << ",25\r\n";
        out.close();
        std::string path = mFolder + "/Import.TXT";
        for (char& c : path)
            c = c == '/' ? '\\' : c;
        MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), mSpec);
    }
    ~TextFile() { std::filesystem::remove_all(mFolder); }
    const CPFileSpec& Spec() const { return mSpec; }

private:
    std::string mFolder;
    CPFileSpec mSpec;
};

double ImportSeconds(int count)
{
    TextFile text(count);
    CPFileStream file(text.Spec());
    file.Open(kPermissionRead);
    CPTabCrStream tab(file, false);
    BenchSet bench;
    CPImExStructure format(&bench.description);
    const double seconds =
        SecondsOf([&] { bench.set.ImportRecords(tab, bench.description, format, false, false); });
    if (bench.set.Count() != count)
        std::abort();
    return seconds;
}

// Each walk reads every record by position, then writes the set's stream form (which walks
// it as well); the walk is repeated so that the time is well above the clock's grain.
double WalkSeconds(int count)
{
    constexpr int kWalks = 10;
    BenchSet bench;
    Fill(bench, count);
    int64_t sum = 0;
    const double seconds = SecondsOf([&] {
        for (int walk = 0; walk < kWalks; ++walk) {
            const int16_t records = bench.set.Count();
            for (int16_t position = 1; position <= records; ++position) {
                BenchRecord record{};
                bench.set.ReadRecord(bench.set.IdAt(position, true), &record, sizeof record);
                sum += record.limit;
            }
            CPHandleStream form(true, true);
            if (!bench.set.WriteFormTo(form))
                std::abort();
        }
    });
    benchmark::DoNotOptimize(sum);
    return seconds / kWalks;
}

double XmdSeconds(int count)
{
    BenchSet source;
    Fill(source, count);
    CPHandleStream text(true, true);
    int16_t level = 1;
    WriteXmdResourceSet(text, level, kType, source.description, kXmdFormWin);
    BenchSet target;
    const double seconds = SecondsOf([&] {
        text.Seek(0, kSeekFromStart);
        ReadXmdToken(text, kXmdFormWin, nullptr, nullptr, nullptr, nullptr, nullptr);
        bool atEnd = false;
        if (!ReadXmdResourceSet(text, target.description, kXmdFormWin, &atEnd))
            std::abort();
    });
    if (target.set.Count() != count)
        std::abort();
    return seconds;
}

// Runs one kind of work at both sizes and reports the cost per record of each and their ratio.
// The fastest run of each size is kept: other work on the machine only ever adds time.
void PerRecordRatio(benchmark::State& state, double (*run)(int count))
{
    // New ids follow one another from 1, as in a document opened at a fixed moment.
    port::SetFrozenMillisecondCounter(0);
    CPScriptedDialogServices quiet;
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        const double smallSeconds = run(kSmall);
        const double largeSeconds = run(kLarge);
        small = small == 0 ? smallSeconds : std::min(small, smallSeconds);
        large = large == 0 ? largeSeconds : std::min(large, largeSeconds);
        state.SetIterationTime(smallSeconds + largeSeconds);
    }
    port::SetFrozenMillisecondCounter(std::nullopt);
    const double smallPerRecord = small / kSmall;
    const double largePerRecord = large / kLarge;
    state.counters["us_per_record_10k"] = smallPerRecord * 1e6;
    state.counters["us_per_record_20k"] = largePerRecord * 1e6;
    state.counters["ratio"] = smallPerRecord > 0 ? largePerRecord / smallPerRecord : 0;
}

void TabImport(benchmark::State& state)
{
    PerRecordRatio(state, ImportSeconds);
}
void WalkByPosition(benchmark::State& state)
{
    PerRecordRatio(state, WalkSeconds);
}
void XmdImport(benchmark::State& state)
{
    PerRecordRatio(state, XmdSeconds);
}

BENCHMARK(TabImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WalkByPosition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(XmdImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
