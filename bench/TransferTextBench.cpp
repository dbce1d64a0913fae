// Cost of an account's whole transfer text: the export into memory and the import of that text
// into a new empty account, for 30,000 operations (one in three split in two lines, one in ten
// with a note) and every record set filled. The accounts are ".CPT"/".RSC" pairs in a temporary
// folder, over an in-memory group.
// The counter "ratio" is export plus import over reading the same bytes token by token to the
// end, measured in the same run (goal: at most 5); "importRatio" is the import alone over it.
// TransferFileImport imports the account's ".XMD" file (header, account, end) through
// `ImportTransferFile` and the same bytes from memory, each into a new account; "fileRatio" is
// the file over the memory, fastest runs (goal: at most 1.5).

#include "bench/BenchOperations.h"
#include "bench/BenchQuick.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPText.h"
#include "foundation/Str255.h"
#include "foundation/XmdTransferText.h"
#include "model/account/CompteTransferSets.h"
#include "model/account/OperationRecord.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const int kOperations = bench::Sized(30000);
constexpr int kRecordsPerSet = 20;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FillSets(VRLCompte& compte)
{
    for (const CompteTransferSet& row : GetCompteTransferSets()) {
        const std::unique_ptr<CPResourceStructure> descriptor = row.makeDescriptor(compte);
        CPResourceSet& set = descriptor->GetResourceSet();
        std::vector<uint8_t> block(size_t(std::max<int32_t>(set.GetRecordBlockSize(), 1)), 0);
        for (int i = 1; i <= kRecordsPerSet; ++i) {
            Str255 name = Str255::FromUtf8("Enregistrement " + std::to_string(i));
            set.AddRecord(int16_t(i), name, block.data(), int32_t(block.size()), nullptr);
        }
    }
    for (int i = 1; i <= kRecordsPerSet; ++i) {
        const std::string text = "Note " + std::to_string(i) + "\r\n" + std::string(300, 'x');
        Str255 name = Str255::FromUtf8("Note " + std::to_string(i));
        compte.GetNotesTextSet().AddRecord(int16_t(i), name, text.data(), int32_t(text.size()), nullptr);
    }
}

// A folder of its own under the system's temporary folder, removed at the end.
class BenchFolder {
public:
    BenchFolder()
        : mRoot(std::filesystem::temp_directory_path() / ("virelle-xmd-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot);
    }
    ~BenchFolder() { std::filesystem::remove_all(mRoot); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // An account file of the folder, in the program's form ('\' separators).
    CPFileSpec Compte(const std::string& name) const { return File(name, kCompteFileType); }

    CPFileSpec File(const std::string& name, FourCharCode type) const
    {
        std::string path = mRoot.string() + "/";
        std::replace(path.begin(), path.end(), '/', '\\');
        CPFileSpec spec;
        SetPString(spec.folder, path);
        SetPString(spec.name, name);
        spec.type = type;
        return spec;
    }
    std::filesystem::path Path(const std::string& fileName) const { return mRoot / fileName; }

private:
    std::filesystem::path mRoot;
};

std::unique_ptr<VRLWinCompte> NewCompte(const BenchFolder& folder, const std::string& name)
{
    auto compte = std::make_unique<VRLWinCompte>(nullptr, folder.Compte(name), false);
    compte->Initialise(false, true);
    return compte;
}

// The account every case reads: every record set and the operations filled.
std::unique_ptr<VRLWinCompte> FilledSource(const BenchFolder& folder)
{
    std::unique_ptr<VRLWinCompte> source = NewCompte(folder, "Source");
    FillSets(*source);
    bench::AddBenchOperations(*source, kOperations, kRecordsPerSet);
    return source;
}

void TransferText(benchmark::State& state)
{
    MemoryGroupe groupe{"EUR"};
    BenchFolder folder;
    std::unique_ptr<VRLWinCompte> source = FilledSource(folder);

    double exportSeconds = 0;
    double importSeconds = 0;
    double tokenSeconds = 0;
    int targets = 0;
    for (auto _ : state) {
        CPHandleStream text{true, true};
        auto start = Clock::now();
        source->ExportToText(text, 1, uint8_t(kXmdFormWin));
        exportSeconds = SecondsSince(start);

        std::unique_ptr<VRLWinCompte> target = NewCompte(folder, "Cible" + std::to_string(++targets));
        text.Seek(0, kSeekFromStart);
        start = Clock::now();
        const bool imported = target->ImportFromText(text, uint8_t(kXmdFormWin));
        importSeconds = SecondsSince(start);
        if (!imported || target->GetOperationCount() != kOperations)
            state.SkipWithError("the import did not read the whole text");

        text.Seek(0, kSeekFromStart);
        start = Clock::now();
        bool atEnd = false;
        int64_t tokens = 0;
        Str255 tag;
        Str255 value;
        bool isTagLine = false;
        bool isClosing = false;
        while (!atEnd && ReadXmdToken(text, kXmdFormWin, &tag, &isTagLine, &isClosing, &value, &atEnd))
            ++tokens;
        tokenSeconds = SecondsSince(start);
        benchmark::DoNotOptimize(tokens);
        state.SetIterationTime(exportSeconds + importSeconds);
    }
    state.counters["exportMs"] = exportSeconds * 1000;
    state.counters["importMs"] = importSeconds * 1000;
    state.counters["tokensMs"] = tokenSeconds * 1000;
    state.counters["ratio"] = tokenSeconds > 0 ? (exportSeconds + importSeconds) / tokenSeconds : 0;
    state.counters["importRatio"] = tokenSeconds > 0 ? importSeconds / tokenSeconds : 0;
}

// The transfer file as the account's export writes it.
std::string TransferFileBytes(VRLCompte& compte)
{
    CPHandleStream text{true, true};
    WriteXmdHeader(text, Str255::FromUtf8("Virelle"), Str255::FromUtf8("COMPTE"), Str255::FromUtf8("2"),
                   kXmdFormWin);
    compte.ExportToText(text, 1, uint8_t(kXmdFormWin));
    WriteXmdEnd(text, kXmdFormWin);
    std::string bytes(size_t(text.GetLength()), '\0');
    text.Seek(0, kSeekFromStart);
    int32_t count = int32_t(bytes.size());
    text.Read(bytes.data(), count);
    return bytes;
}

void TransferFileImport(benchmark::State& state)
{
    MemoryGroupe groupe{"EUR"};
    BenchFolder folder;
    std::unique_ptr<VRLWinCompte> source = FilledSource(folder);
    const std::string bytes = TransferFileBytes(*source);
    std::ofstream(folder.Path("Source.XMD"), std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
    const CPFileSpec file = folder.File("Source", FourCharLo(".XMD"));

    // Each iteration runs both imports, in turns first, and the fastest run of each counts: the
    // machine's other work then weighs on neither side.
    double fileSeconds = 0;
    double memorySeconds = 0;
    int targets = 0;
    for (auto _ : state) {
        ++targets;
        double fileRun = 0;
        double memoryRun = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool fileTurn = (turn + targets) % 2 == 0;
            std::unique_ptr<VRLWinCompte> target =
                NewCompte(folder, (fileTurn ? "Fichier" : "Memoire") + std::to_string(targets));
            CPHandleStream text{true, true};
            int32_t count = int32_t(bytes.size());
            text.Write(bytes.data(), count);
            text.Seek(0, kSeekFromStart);
            const auto start = Clock::now();
            bool imported = false;
            if (fileTurn) {
                imported = target->ImportTransferFile(file);
            } else {
                Str255 creator;
                Str255 contentType;
                Str255 contentVersion;
                int8_t form = kXmdFormWin;
                int32_t date = 0;
                imported = ReadXmdHeader(text, creator, contentType, contentVersion, form, date) &&
                           target->ImportFromText(text, uint8_t(form));
            }
            (fileTurn ? fileRun : memoryRun) = SecondsSince(start);
            if (!imported || target->GetOperationCount() != kOperations)
                state.SkipWithError("an import did not read the whole text");
        }
        fileSeconds = targets == 1 ? fileRun : std::min(fileSeconds, fileRun);
        memorySeconds = targets == 1 ? memoryRun : std::min(memorySeconds, memoryRun);
        state.SetIterationTime(fileRun);
    }
    state.counters["bytes"] = double(bytes.size());
    state.counters["fileMs"] = fileSeconds * 1000;
    state.counters["memoryMs"] = memorySeconds * 1000;
    state.counters["fileRatio"] = memorySeconds > 0 ? fileSeconds / memorySeconds : 0;
}

} // namespace

BENCHMARK(TransferFileImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(TransferText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
