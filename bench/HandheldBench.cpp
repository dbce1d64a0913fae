// Speed of VRLPocket's start-up load, over a data file of 3 accounts of 3,000 operations each
// (10 % of them with two split lines), made outside the timing.
// CVrlApp::LoadData (read, date conversion, defaults, group selection, lock state, sort of the
// predefined operations) as a ratio to reading the same file into the ten record arrays with
// the data-file library alone (goal: at most 10). Then the start of the program with the
// register of the month filled and painted in a 240 x 320 frame (goal: at most 15 such
// reads), and a month change with its refill and repaint (goal: at most 3).

#include "handheld/app/CMainFrame.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/device/DeviceSettings.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/OffscreenImage.h"
#include "port/sys/Files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAccounts = 3;
constexpr int kOperationsPerAccount = 3000;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The data file of the benchmark, in a temporary folder that also holds the device tree.
class BenchFile {
public:
    BenchFile()
    {
        char pattern[] = "/tmp/handheld-bench-XXXXXX";
        mFolder = ::mkdtemp(pattern);
        ::setenv("VIRELLE_DEVICE_FOLDER", (mFolder + "/device").c_str(), 1);
        DazodoDataContents c;
        c.Clear();
        c.global.options = 14;
        c.global.nextId = 1;
        c.global.periodDate = 1199188800;
        // The due scan ran today, in the device's zone that the program applies at start: the
        // start offers nothing to answer, in the hour before midnight of either zone too.
        port::device::ApplyDeviceTimeZone(port::device::LoadDeviceSettings());
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        c.global.echeanceDay = int16_t(local.tm_mday);
        DazodoGroupe groupe;
        groupe.hdr = {1, kDesktopRecordFlags, 0, 0, {}};
        groupe.devise_code = 'E' | 'U' << 8 | 'R' << 16;
        SetDazodoText(groupe.nom, "Famille");
        c.groupes.push_back(groupe);
        DazodoDevise devise;
        devise.hdr.groupe_id = 1;
        devise.code = groupe.devise_code;
        c.devises.push_back(devise);
        uint32_t id = 1000;
        for (int a = 0; a < kAccounts; ++a) {
            DazodoCompte compte;
            compte.hdr = {uint32_t(10 + a), kDesktopRecordFlags, 1, 0, {}};
            compte.devise_code = groupe.devise_code;
            SetDazodoText(compte.nom, "Compte " + std::to_string(a + 1));
            c.comptes.push_back(compte);
            for (int i = 0; i < kOperationsPerAccount; ++i) {
                DazodoOperation op;
                op.hdr = {++id, kDesktopRecordFlags, 1, 0, {}};
                op.compte_id = compte.hdr.id;
                op.montant = uint64_t(1000 + i % 977);
                op.date = op.date_valeur = 1199188800 + uint32_t(i) * 3600;
                op.devise_code = groupe.devise_code;
                op.etat = uint8_t(i % 3);
                SetDazodoText(op.libelle, "Op\xE9ration " + std::to_string(i % 200));
                if (i % 10 == 0) {
                    op.nbsousop = 2;
                    for (uint16_t n = 1; n <= 2; ++n) {
                        DazodoSousOperation line;
                        line.hdr = {++id, kDesktopRecordFlags, 1, 0, {}};
                        line.compte_id = op.compte_id;
                        line.priop_id = op.hdr.id;
                        line.numero_sousop = n;
                        line.montant = op.montant / 2;
                        c.sousOperations.push_back(line);
                    }
                }
                c.operations.push_back(op);
            }
        }
        for (int p = 0; p < 30; ++p) {
            DazodoPredefinie pred;
            pred.op.hdr.groupe_id = 1;
            pred.op.compte_id = uint32_t(10 + p % kAccounts);
            SetDazodoText(pred.nom, "Pr\xE9"
                                    "d\xE9"
                                    "finie " +
                                        std::to_string(p % 12));
            c.predefinies.push_back(pred);
        }
        mPath = mFolder + "/VRLDazodoData.vrl";
        std::ofstream(mPath, std::ios::binary) << WriteDazodoData(c);
    }
    ~BenchFile()
    {
        ::unsetenv("VIRELLE_DEVICE_FOLDER");
        std::filesystem::remove_all(mFolder);
    }
    std::string ProgramPath() const { return port::FromSystemPath(mPath); }

private:
    std::string mFolder;
    std::string mPath;
};

void LoadData(benchmark::State& state)
{
    BenchFile file;
    const std::string path = file.ProgramPath();
    // The program works in the device's time zone, set once at start.
    port::device::ApplyDeviceTimeZone(port::device::LoadDeviceSettings());
    CVrlApp app;
    CDazodoDataStore store;
    app.store = &store;
    app.SetDataFilePath(path);
    double load = 0;
    double raw = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        DazodoDataContents contents;
        benchmark::DoNotOptimize(LoadDazodoDataFile(path, contents));
        const double rawOnce = Seconds(t0);
        t0 = Clock::now();
        if (!app.LoadData())
            state.SkipWithError("the data file did not load");
        const double loadOnce = Seconds(t0);
        raw += rawOnce;
        load += loadOnce;
        state.SetIterationTime(loadOnce);
    }
    state.counters["ratio"] = raw > 0 ? load / raw : 0;
    app.store = nullptr;
}

double RawRead(const std::string& path)
{
    const auto t0 = Clock::now();
    DazodoDataContents contents;
    benchmark::DoNotOptimize(LoadDazodoDataFile(path, contents));
    return Seconds(t0);
}

// Start, register of the month, first paint; then a month change with refill and repaint.
void RegisterScreen(benchmark::State& state)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    BenchFile file;
    const std::string path = file.ProgramPath();
    double start = 0, change = 0, raw = 0;
    for (auto _ : state) {
        raw += RawRead(path);
        auto t0 = Clock::now();
        CVrlApp app;
        app.SetDataFilePath(path);
        if (!app.InitInstance()) {
            state.SkipWithError("the program did not start");
            break;
        }
        app.GetDocument()->OnCommand(pocket::kCmdListe);
        port::gui::OffscreenImage image;
        app.GetFrame()->Device().Render(image);
        const double startOnce = Seconds(t0);
        t0 = Clock::now();
        DazodoGlobalData& g = app.Store().Global();
        g.periodDate = CDazodoDataStore::FirstDayOfNextMonth(g.periodDate);
        app.GetFrame()->View().Screen(kModeListe).Refresh(true);
        app.GetFrame()->Device().Render(image);
        change += Seconds(t0);
        start += startOnce;
        state.SetIterationTime(startOnce);
    }
    state.counters["start_ratio"] = raw > 0 ? start / raw : 0;
    state.counters["month_ratio"] = raw > 0 ? change / raw : 0;
}

} // namespace

BENCHMARK(RegisterScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LoadData)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
