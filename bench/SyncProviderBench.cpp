// Speed of the sync provider's merge over the real engine: a group of three accounts of 3,000
// operations each (every tenth with two split lines), chosen for a device. Ratios in one run:
// RunSynchro without change against the engine walk alone (open the group and its accounts, walk
// every operation and split line through the exports; goal: at most 3), and with 300 handheld
// changes per account (200 changed, 100 new) against the unchanged run, printed per change, and
// that cost per change against the same changes made through the engine's exports alone.
// Each side's time is the best of nine rounds; the ratio of processor times is printed beside.
// Beside them, a sync of the working copy with one change on each side (load, merge, save): its
// median and best wall-clock time in milliseconds.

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
#include "sync/provider/SynchroDriver.h"
#include "sync/provider/SynchroEngineExports.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <time.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 3;
constexpr int kOperations = 3000;
constexpr int kChanges = 300;
const uint8_t kDevice[] = {5, 'B', 'e', 'n', 'c', 'h'};

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's processor time: the files' writes and syncs wait on the disk, which other work
// on the machine makes uneven; the processor time shows the merge's own work.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

CPFileSpec SpecOf(const std::string& path)
{
    std::string windows = path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    CPFileSpec spec;
    MakeFileSpecFromPath(Str255::FromUtf8(windows).GetPtr(), spec);
    return spec;
}

class BenchGroupe {
public:
    BenchGroupe()
    {
        char pattern[] = "/tmp/sync-provider-bench-XXXXXX";
        mFolder = mkdtemp(pattern);
        std::filesystem::create_directories(mFolder + "/config");
        ::setenv("XDG_CONFIG_HOME", (mFolder + "/config").c_str(), 1);
        SetSynchroExports(EngineExports());
        const CPFileSpec groupeFile = SpecOf(mFolder + "/Famille.GDC");
        MakeFiles(groupeFile);
        ChooseForDevice(groupeFile);
        uint8_t path[256] = {};
        VRLSynchroGetDataPath(kPlatformPocketPC, kDevice, path);
        mDataPath = std::string(PStringView(path));
        SynchroniseDataFile(kPlatformPocketPC, "Bench", mDataPath); // the handheld's first file
        LoadDazodoDataFile(mDataPath, mPulled);
    }
    ~BenchGroupe() { std::filesystem::remove_all(mFolder); }

    void MakeFiles(const CPFileSpec& groupeFile)
    {
        VRLWinContainer container;
        container.SetProgramFile(SpecOf(mFolder + "/virelle"));
        container.Start();
        container.OpenGroupe(groupeFile, false);
        const int32_t now = int32_t(std::time(nullptr));
        for (int c = 0; c < kComptes; ++c) {
            const CPFileSpec file = SpecOf(mFolder + "/Compte" + std::to_string(c) + ".CPT");
            auto* compte = new VRLWinCompte(CurrentGroupe, file, false);
            compte->Initialise(false, true);
            for (int i = 0; i < kOperations; ++i) {
                OperationRecord record;
                InitOperation(record);
                record.date = StoredDate(now - 86400 * (i % 60)); // within the history window
                record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
                record.state = uint8_t(i % 3);
                record.month = uint16_t(1 + i % 12);
                int32_t position = 0;
                compte->AddOperation(record, position, false);
                for (int k = 0; i % 10 == 0 && k < 2; ++k) {
                    SousOperationRecord line;
                    InitSousOperation(line);
                    line.amount = record.amount / 2;
                    line.month = record.month;
                    int32_t linePosition = 0;
                    compte->AddSousOperation(position, line, linePosition);
                }
            }
            const int16_t at = CurrentGroupe->AddCompteRef(file);
            int16_t id = 0;
            CurrentGroupe->GetNthCompteId(at, id);
            mComptes.push_back(id);
            delete compte;
        }
    }

    void ChooseForDevice(const CPFileSpec& groupeFile)
    {
        CPFileSpec settings;
        GetDeviceSettingsFile(kPlatformPocketPC, kDevice, settings);
        CPFileStream stream(settings);
        stream.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(stream);
        AddFileAlias(nullptr, groupeFile, storage, mGroupeId);
        VRLDazodoDizorodArrayResourceSet set(storage);
        VRLDazodoSynchroGroupeComptes comptes;
        for (const int16_t id : mComptes) {
            VRLDazodoSynchroGroupeCompte item;
            item.compteId = id;
            comptes.AppendItem(item);
        }
        set.StoreRecord(mGroupeId, Str255(groupeFile.name), VRLDazodoSynchroGroupeHeader{}, comptes);
    }

    // `work(group handle, account handle)` over each account of the group, opened through the
    // engine's exports as a sync opens them.
    template <typename Work> void WithEngineComptes(Work work)
    {
        VRLDazodoSynchroPrefs prefs;
        VRLDazodoSynchroData data;
        VRLSynchroInit(kPlatformPocketPC, kDevice, &prefs, &data);
        VRLDazodoSynchroGroupe groupe;
        int g = 0;
        VRLSynchroOpenGroupe(mGroupeId, &groupe, &g);
        for (const int16_t id : mComptes) {
            VRLDazodoSynchroCompte compte;
            int c = 0;
            VRLSynchroOpenCompte(mGroupeId, g, id, &compte, &c);
            work(g, c);
            VRLSynchroCloseCompte(g, c);
        }
        VRLSynchroCloseGroupe(g);
        VRLSynchroClose(prefs, data);
    }

    // Opens the group and its accounts and walks every operation and split line.
    int EngineWalk()
    {
        int count = 0;
        WithEngineComptes([&](int g, int c) {
            VRLDazodoSynchroOperation op;
            int cursor = 0;
            for (bool more = VRLSynchroGetFirstOperation(g, c, &op, &cursor); more;
                 more = VRLSynchroGetNextOperation(g, c, &op, &cursor)) {
                ++count;
                VRLDazodoSynchroSousOp line;
                int lc = 0;
                for (bool l = VRLSynchroGetFirstSousOperation(g, c, cursor, op, &line, &lc); l;
                     l = VRLSynchroGetNextSousOperation(g, c, cursor, op, &line, &lc))
                    benchmark::DoNotOptimize(line.amount);
            }
        });
        return count;
    }

    size_t Merge(const DazodoDataContents& pulled)
    {
        CDazodoDataFile source, target;
        source.Data() = pulled;
        SetDazodoText(source.Global().deviceName, "Bench");
        RunSynchro(kPlatformPocketPC, source, target);
        return target.Data().operations.size();
    }

    // The pulled file with 300 changes per account: 200 operations changed, 100 new.
    DazodoDataContents Changed() const
    {
        DazodoDataContents changed = mPulled;
        const uint32_t stamp = uint32_t(std::time(nullptr));
        for (int c = 0; c < kComptes; ++c) {
            int modified = 0;
            for (DazodoOperation& op : changed.operations) {
                if (op.compte_id == uint16_t(mComptes[size_t(c)]) && modified < kChanges * 2 / 3 &&
                    op.hdr.id % 7 == 0) {
                    op.montant += 1;
                    op.hdr.flags |= OHF_MODIFIED;
                    op.hdr.stamp = stamp;
                    ++modified;
                }
            }
            for (int i = modified; i < kChanges; ++i) {
                DazodoOperation op = changed.operations.front();
                op.hdr.id = changed.global.nextId++;
                op.hdr.flags = (kDesktopRecordFlags & ~OHF_IDD) | OHF_NEW | OHF_MODIFIED;
                op.compte_id = uint16_t(mComptes[size_t(c)]);
                op.nbsousop = 0;
                op.hdr.stamp = stamp;
                SetDazodoText(op.libelle, "Nouvelle " + std::to_string(i));
                changed.operations.push_back(op);
            }
        }
        return changed;
    }

    // As many changes made straight through the engine's exports, each account open once for the
    // pass: the baseline of the merge's cost per change, which pays no journal, no pair's settle
    // and no rebuild. Made last: the group's files keep them.
    double EngineChanges()
    {
        const auto t0 = Clock::now();
        WithEngineComptes([&](int g, int c) {
            std::vector<VRLDazodoSynchroOperation> changed;
            VRLDazodoSynchroOperation op;
            int cursor = 0;
            for (bool more = VRLSynchroGetFirstOperation(g, c, &op, &cursor);
                 more && changed.size() < size_t(kChanges * 2 / 3);
                 more = VRLSynchroGetNextOperation(g, c, &op, &cursor))
                if (op.number % 7 == 0) {
                    op.amount += op.amount < 0 ? -0.01 : 0.01;
                    changed.push_back(op);
                }
            for (VRLDazodoSynchroOperation& each : changed)
                VRLSynchroModifyOperation(g, c, &each);
            for (int i = int(changed.size()); i < kChanges && !changed.empty(); ++i) {
                VRLDazodoSynchroOperation added = changed.front();
                added.number = 0;
                int at = 0;
                VRLSynchroAddOperation(g, c, &added, &at);
            }
        });
        return Seconds(t0);
    }

    const DazodoDataContents& Pulled() const { return mPulled; }

    // One change on each side, as a person makes between two syncs: an operation added to the
    // first account on the desktop, one amount changed on the handheld in the working copy.
    void ChangeOneASide(int round)
    {
        {
            VRLWinContainer container;
            container.SetProgramFile(SpecOf(mFolder + "/virelle"));
            container.Start();
            container.OpenGroupe(SpecOf(mFolder + "/Famille.GDC"), false);
            auto* compte = new VRLWinCompte(CurrentGroupe, SpecOf(mFolder + "/Compte0.CPT"), false);
            compte->Initialise(false, true);
            OperationRecord record;
            InitOperation(record);
            record.date = StoredDate(int32_t(std::time(nullptr)));
            record.amount = -1.0 - round;
            int32_t position = 0;
            compte->AddOperation(record, position, false);
            delete compte;
        }
        DazodoDataContents pulled;
        LoadDazodoDataFile(mDataPath, pulled);
        for (DazodoOperation& op : pulled.operations) {
            if (op.compte_id == uint16_t(mComptes[1]) && op.hdr.id % 5 == uint32_t(round % 5)) {
                op.montant += 1;
                op.hdr.flags |= OHF_MODIFIED;
                op.hdr.stamp = uint32_t(std::time(nullptr));
                break;
            }
        }
        SaveDazodoDataFile(mDataPath, pulled);
    }
    // The merge of the working copy as a sync runs it: load, merge both ways, save.
    bool SyncWorkingCopy() { return SynchroniseDataFile(kPlatformPocketPC, "Bench", mDataPath); }

private:
    std::string mFolder;
    std::string mDataPath;
    std::vector<int16_t> mComptes;
    int16_t mGroupeId = 0;
    DazodoDataContents mPulled;
};

void MergeAgainstEngineWalk(benchmark::State& state)
{
    BenchGroupe groupe;
    // Each timing is the best of nine, walk and merge alternating, so that the machine's other
    // work weighs on neither side more than on the other.
    constexpr int kRounds = 9;
    double walk = 1e9, merge = 1e9, changedMerge = 0.0, walkCpu = 1e9, mergeCpu = 1e9, engineChanges = 0.0;
    for (auto _ : state) {
        int count = 0;
        size_t sent = 0;
        for (int round = 0; round < kRounds; ++round) {
            auto t0 = Clock::now();
            double c0 = CpuSeconds();
            count = groupe.EngineWalk();
            walk = std::min(walk, Seconds(t0));
            walkCpu = std::min(walkCpu, CpuSeconds() - c0);
            auto t1 = Clock::now();
            c0 = CpuSeconds();
            sent = groupe.Merge(groupe.Pulled());
            merge = std::min(merge, Seconds(t1));
            mergeCpu = std::min(mergeCpu, CpuSeconds() - c0);
        }
        const DazodoDataContents changed = groupe.Changed();
        auto t2 = Clock::now();
        groupe.Merge(changed);
        changedMerge = Seconds(t2);
        engineChanges = groupe.EngineChanges();
        if (count != kComptes * kOperations || sent != size_t(count))
            state.SkipWithError("the merge did not send every operation");
        state.SetIterationTime(walk + merge + changedMerge);
    }
    state.counters["merge/walk"] = walk > 0 ? merge / walk : 0;
    state.counters["merge/walk cpu"] = walkCpu > 0 ? mergeCpu / walkCpu : 0;
    state.counters["ms per change"] = (changedMerge - merge) * 1000.0 / (kComptes * kChanges);
    // Against the engine's own change: a settle or a journal paid once per change shows here.
    state.counters["engine ms per change"] = engineChanges * 1000.0 / (kComptes * kChanges);
    state.counters["change/engine change"] = engineChanges > 0 ? (changedMerge - merge) / engineChanges : 0;
}

// A sync of the working copy with one change a side: its wall-clock time, median and best of
// nine rounds (each round makes its two changes first, untimed).
void SyncWithOneChangeASide(benchmark::State& state)
{
    BenchGroupe groupe;
    constexpr int kRounds = 9;
    std::vector<double> times;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            groupe.ChangeOneASide(round);
            const auto t0 = Clock::now();
            if (!groupe.SyncWorkingCopy())
                state.SkipWithError("the sync did not run");
            times.push_back(Seconds(t0));
            ClearSynchroJournal(kPlatformPocketPC, "Bench"); // as the push that follows does
        }
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times[times.size() / 2]);
    }
    state.counters["median ms"] = times[times.size() / 2] * 1000.0;
    state.counters["best ms"] = times.front() * 1000.0;
}

} // namespace

BENCHMARK(SyncWithOneChangeASide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(MergeAgainstEngineWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
