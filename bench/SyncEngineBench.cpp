// Speed of the sync engine's operation walk, over an account of 30,000 operations (every tenth
// with three split lines) built outside the timing and opened through the engine's exports as
// the sync provider opens it: every operation through VRLSynchroGetFirstOperation and
// VRLSynchroGetNextOperation, latest date included, as a ratio to the account's own walk
// (GetFirstOperation, GetNextOperation) over the same open account (goal: at most 2).

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FileAliases.h"
#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinContainer.h"
#include "sync/engine/DeviceSyncFiles.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
// The dates in MakeFiles are int products: the last operation falls on day 20000 + 2999 = 22999,
// or 1,987,113,600 seconds. Day 24855 is the last that fits in 32 bits, so a count above 48,560
// overflows there.
constexpr int kOperations = 30000;
// The first byte counts the characters after it, so it must change with the name. ChooseForDevice
// and VRLSynchroInit both take this array, which lets the engine find the settings stored for the
// device.
const uint8_t kDevice[] = {5, 'B', 'e', 'n', 'c', 'h'};

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Slashes become backslashes before the path is parsed, so "/tmp/x/Courant.CPT" is passed on as
// "\tmp\x\Courant.CPT".
CPFileSpec SpecOf(const std::string& path)
{
    std::string windows = path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    CPFileSpec spec;
    MakeFileSpecFromPath(Str255::FromUtf8(windows).GetPtr(), spec);
    return spec;
}

// A group with one account of the benchmark's size, chosen for the device, in a temporary
// folder that also holds the user's configuration; the engine opened on it.
class BenchRun {
public:
    BenchRun()
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/sync-bench-XXXXXX";
        mFolder = mkdtemp(pattern);
        std::filesystem::create_directories(mFolder + "/config");
        ::setenv("XDG_CONFIG_HOME", (mFolder + "/config").c_str(), 1);
        const CPFileSpec groupeFile = SpecOf(mFolder + "/Famille.GDC");
        // The files come first because the account's id exists only once the group refers to it;
        // ChooseForDevice stores that id. The container is local to MakeFiles, so it is gone
        // before the engine opens the same files.
        const int16_t compteId = MakeFiles(groupeFile, SpecOf(mFolder + "/Courant.CPT"));
        const int16_t groupeId = ChooseForDevice(groupeFile, compteId);

        VRLDazodoSynchroPrefs prefs;
        VRLDazodoSynchroData data;
        VRLSynchroInit(kPlatformPocketPC, kDevice, &prefs, &data);
        VRLDazodoSynchroGroupe groupe;
        // groupeId is the stored id, mGroupe the handle received here. Opening the account takes
        // both, so the group has to be opened first.
        VRLSynchroOpenGroupe(groupeId, &groupe, &mGroupe);
        VRLDazodoSynchroCompte compte;
        VRLSynchroOpenCompte(groupeId, mGroupe, compteId, &compte, &mCompte);
    }
    ~BenchRun()
    {
        // The engine is closed before the folder that holds its open files is deleted.
        VRLSynchroClose(VRLDazodoSynchroPrefs{}, VRLDazodoSynchroData{});
        std::filesystem::remove_all(mFolder);
    }

    int Groupe() const { return mGroupe; }
    int Compte() const { return mCompte; }

private:
    int16_t MakeFiles(const CPFileSpec& groupeFile, const CPFileSpec& compteFile)
    {
        VRLWinContainer container;
        container.SetProgramFile(SpecOf(mFolder + "/virelle"));
        container.Start();
        container.OpenGroupe(groupeFile, false);
        auto* compte = new VRLWinCompte(CurrentGroupe, compteFile, false);
        compte->Initialise(false, true);
        for (int i = 0; i < kOperations; ++i) {
            OperationRecord record;
            InitOperation(record);
            record.date = StoredDate(86400 * (20000 + i / 10));
            // Amounts run from 10 to 106 in size and every third is a credit: operation 0 gets 10,
            // operation 1 gets -11, operation 3 gets 13.
            record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
            record.state = uint8_t(i % 3);
            record.month = uint16_t(1 + i % 12);
            int32_t position = 0;
            compte->AddOperation(record, position, false);
            // The test on i sits in the loop condition, so nine operations in ten make no pass;
            // the others add 9,000 lines in all. The position set by AddOperation ties each line
            // to its operation.
            for (int k = 0; i % 10 == 0 && k < 3; ++k) {
                SousOperationRecord line;
                InitSousOperation(line);
                line.amount = record.amount / 3;
                line.month = uint16_t(1 + (i + k) % 12);
                int32_t linePosition = 0;
                compte->AddSousOperation(position, line, linePosition);
            }
        }
        const int16_t positionInGroupe = CurrentGroupe->AddCompteRef(compteFile);
        int16_t id = 0;
        CurrentGroupe->GetNthCompteId(positionInGroupe, id);
        // Deleted by hand while the container and its group still exist, since the container is
        // destroyed only on return.
        delete compte;
        return id;
    }
    int16_t ChooseForDevice(const CPFileSpec& groupeFile, int16_t compteId)
    {
        CPFileSpec settings;
        GetDeviceSettingsFile(kPlatformPocketPC, kDevice, settings);
        // The stream, the storage over it and the set over that are destroyed in reverse order, so
        // each outlives what refers to it.
        CPFileStream stream(settings);
        stream.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(stream);
        int16_t id = 0;
        // The id received here is the key of the record stored below and the one later given to
        // VRLSynchroOpenGroupe.
        AddFileAlias(nullptr, groupeFile, storage, id);
        VRLDazodoDizorodArrayResourceSet set(storage);
        VRLDazodoSynchroGroupeComptes comptes;
        VRLDazodoSynchroGroupeCompte item;
        item.compteId = compteId;
        comptes.AppendItem(item);
        set.StoreRecord(id, Str255(groupeFile.name), VRLDazodoSynchroGroupeHeader{}, comptes);
        return id;
    }

    std::string mFolder;
    int mGroupe = 0;
    int mCompte = 0;
};

BenchRun& Run()
{
    // Built on the first call, before the timed loop, and destroyed at process exit, so the
    // handles stay open throughout.
    static BenchRun run;
    return run;
}

void EngineWalkAgainstAccountWalk(benchmark::State& state)
{
    BenchRun& run = Run();
    // Looked up by the engine's own handle, so both walks read one account object.
    VRLCompte* compte = FindCompte(run.Compte());
    double engine = 0.0;
    double account = 0.0;
    // Each walk runs twice and the second run is timed, so neither profits from the other.
    const auto engineWalk = [&run] {
        VRLDazodoSynchroOperation record;
        int cursor = 0;
        int count = 0;
        for (bool more = VRLSynchroGetFirstOperation(run.Groupe(), run.Compte(), &record, &cursor); more;
             more = VRLSynchroGetNextOperation(run.Groupe(), run.Compte(), &record, &cursor)) {
            benchmark::DoNotOptimize(record.latestDate);
            ++count;
        }
        return count;
    };
    const auto accountWalk = [compte] {
        OperationRecord operation;
        int32_t position = 0;
        int count = 0;
        for (bool more = compte->GetFirstOperation(operation, position); more;
             more = compte->GetNextOperation(operation, position)) {
            benchmark::DoNotOptimize(operation.amount);
            ++count;
        }
        return count;
    };
    for (auto _ : state) {
        engineWalk();
        auto t0 = Clock::now();
        const int count = engineWalk();
        const double engineTime = Seconds(t0);
        engine += engineTime;
        accountWalk();
        auto t1 = Clock::now();
        const int plain = accountWalk();
        const double accountTime = Seconds(t1);
        account += accountTime;
        // Split lines are not counted, so both walks must give exactly 30,000; a walk that stopped
        // early would falsify the ratio.
        if (count != kOperations || plain != kOperations)
            state.SkipWithError("the walks did not see every operation");
        state.SetIterationTime(engineTime + accountTime);
    }
    // A ratio of sums over the iterations, not a mean of ratios: 0.08 s against 0.05 s gives 1.6.
    state.counters["ratio"] = account > 0 ? engine / account : 0;
}

} // namespace

BENCHMARK(EngineWalkAgainstAccountWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
