// Cost of a whole group's transfer text against its accounts' own: ten closed accounts of 3,000
// operations (a third split, one in ten with a note) and 12 budget lines of 24 months with a
// note in every cell. The group's side opens the accounts, exports the group with them into
// memory (the file is then written, untimed) and imports that ".XMD" file into a new empty group
// in a folder of its own (`ImportTransferFile`). The
// baseline, in the same run, opens each account, exports its own text and imports it into a new
// file pair. The counter "ratio" is the group's side over the baseline (goal: at most 1.5).
// `NotedOperationsImport/<n>`: the group import (Fichier > Importer… of the overview) of a group
// of one account of n operations, each with a note; its time and its cost per operation against
// the same at 5,000 in the same run (`per_operation_growth`, 1 when the cost grows with the work).

#include "bench/BenchOperations.h"
#include "bench/BenchQuick.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPText.h"
#include "foundation/DateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/XmdTransferText.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/OperationRecord.h"
#include "model/account/TransferTextSupport.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLUserPostesSet.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinContainer.h"
#include "platform/win/VRLWinUserPreferences.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int kComptes = 10;
const int kOperations = bench::Sized(3000);
constexpr int kPostes = 12;
constexpr int kMonths = 24;
constexpr FourCharCode kGdc = FourCharLo(".GDC");
constexpr FourCharCode kCpt = FourCharLo(".CPT");

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The desktop group opens its account files through windows; here through bare accounts.
class BenchGroupe : public VRLWinUserPreferences {
public:
    using VRLWinUserPreferences::VRLWinUserPreferences;
    VRLCompte* OpenCompteFile(const CPFileSpec& file) override
    {
        auto compte = std::make_unique<VRLWinCompte>(this, file, true);
        compte->Initialise(false, true);
        return compte.release();
    }
};

class BenchContainer : public VRLWinContainer {
public:
    VRLUserPreferences* CreateGroupeDocument(const CPFileSpec& file, bool& isNew) override
    {
        CPFileStream stream(file);
        isNew = !stream.Exists();
        auto* document = new BenchGroupe(TheGlobalPreferences, file);
        CurrentGroupe = document;
        return document;
    }
};

class BenchFolder {
public:
    BenchFolder()
        : mRoot(std::filesystem::temp_directory_path() /
                ("virelle-group-xmd-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(mRoot);
        std::filesystem::create_directories(mRoot / "config");
        ::setenv("XDG_CONFIG_HOME", (mRoot / "config").c_str(), 1);
    }
    ~BenchFolder() { std::filesystem::remove_all(mRoot); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // A file of a sub-folder (made when missing), in the program's form.
    CPFileSpec File(const std::string& folder, const std::string& name, FourCharCode type) const
    {
        std::filesystem::create_directories(mRoot / folder);
        std::string path = (mRoot / folder).string() + "/";
        std::replace(path.begin(), path.end(), '/', '\\');
        CPFileSpec spec;
        SetPString(spec.folder, path);
        SetPString(spec.name, name);
        spec.type = type;
        return spec;
    }

private:
    std::filesystem::path mRoot;
};

void FillPostes(VRLUserPreferences& group)
{
    VRLUserPostesSet& postes = group.GetPostesSet();
    for (int line = 1; line <= kPostes; ++line) {
        Poste poste;
        CPArray_T<BudgetItem> cells;
        for (int month = 0; month < kMonths; ++month) {
            BudgetItem cell;
            cell.month = uint16_t(1 + month % 12);
            cell.year = uint16_t(2024 + month / 12);
            cell.amount = 10.5 * line + month;
            cells.AppendItem(cell);
        }
        Str255 name = Str255::FromUtf8("Poste " + std::to_string(line));
        const int16_t id = postes.NewUniqueId();
        postes.AddRecordWithItems(id, name, poste, cells, nullptr);
        for (int month = 0; month < kMonths; ++month) {
            CPText note(Str255::FromUtf8("Note du mois\r\n" + std::to_string(month)).GetPtr());
            group.SetSmallNote(kSmallNoteOwnerBudget, id, (2024 + month / 12) * 128 + 1 + month % 12, note,
                               VRLSmallNoteInfos{});
        }
    }
}

// The source group: its budget lines and ten closed accounts, all in "Source".
void MakeSource(BenchContainer& container, const BenchFolder& folder)
{
    container.OpenGroupe(folder.File("Source", "Famille", kGdc), false);
    CurrentGroupe->SetAmountDecimals(2);
    FillPostes(*CurrentGroupe);
    for (int n = 1; n <= kComptes; ++n) {
        const CPFileSpec file = folder.File("Source", "Compte " + std::to_string(n), kCpt);
        VRLCompte* made = nullptr;
        container.CreateCompteFile(file, made);
        std::unique_ptr<VRLCompte> compte(made);
        bench::AddBenchOperations(*compte, kOperations);
        CurrentGroupe->AddCompteRef(file);
    }
}

void GroupTransferText(benchmark::State& state)
{
    BenchFolder folder;
    BenchContainer container;
    container.SetProgramFile(folder.File("Programme", "virelle", 0));
    container.SetDataFolder(Str255::FromBytes(PStringView(folder.File("Programme", "", 0).folder)));
    container.Start();
    MakeSource(container, folder);

    double groupSeconds = 0;
    double comptesSeconds = 0;
    int run = 0;
    for (auto _ : state) {
        ++run;
        const std::string target = "Cible" + std::to_string(run);
        const CPFileSpec transfer = folder.File(target, "Famille", FourCharLo(".XMD"));
        container.OpenGroupe(folder.File("Source", "Famille", kGdc), false);

        // The group's side: export with the accounts, import of the file into a new group.
        auto start = Clock::now();
        CPHandleStream text{true, true};
        WriteXmdHeader(text, Str255::FromBytes("VRL3"), Str255::FromBytes("GROUPE"), Str255::FromBytes("2"),
                       kXmdFormWin);
        CurrentGroupe->ExportToText(text, 1, uint8_t(kXmdFormWin), true);
        WriteXmdEnd(text, kXmdFormWin);
        const double exportSeconds = SecondsSince(start);
        // The file is only the way to the import: the baseline writes none either.
        ReplaceXmdFile(transfer, text);
        state.counters["bytes"] = text.GetLength();
        container.OpenGroupe(folder.File(target, "Famille", kGdc), false);
        start = Clock::now();
        const bool imported = CurrentGroupe->ImportTransferFile(transfer);
        const double importSeconds = SecondsSince(start);
        // The fastest run of each side counts: the machine's other work then weighs on neither.
        groupSeconds =
            run == 1 ? exportSeconds + importSeconds : std::min(groupSeconds, exportSeconds + importSeconds);
        state.counters["exportMs"] = exportSeconds * 1000;
        state.counters["importMs"] = importSeconds * 1000;
        if (!imported || CurrentGroupe->GetCompteCount() != kComptes)
            state.SkipWithError("the group import did not read the whole text");

        // The baseline: each account opened, its own text exported and read into a new pair.
        container.OpenGroupe(folder.File("Source", "Famille", kGdc), false);
        start = Clock::now();
        double ownExportSeconds = 0;
        for (int16_t position = 1; position <= kComptes; ++position) {
            CPHandleStream own{true, true};
            {
                const auto opened = Clock::now();
                std::unique_ptr<VRLCompte> compte(CurrentGroupe->OpenCompte(position));
                compte->ExportToText(own, 1, uint8_t(kXmdFormWin));
                compte.reset();
                ownExportSeconds += SecondsSince(opened);
            }
            own.Seek(0, kSeekFromStart);
            VRLCompte* made = nullptr;
            container.CreateCompteFile(
                folder.File(target + "-seul", "Compte " + std::to_string(position), kCpt), made);
            std::unique_ptr<VRLCompte> copy(made);
            if (!copy->ImportFromText(own, uint8_t(kXmdFormWin)))
                state.SkipWithError("an account import did not read its text");
        }
        comptesSeconds = run == 1 ? SecondsSince(start) : std::min(comptesSeconds, SecondsSince(start));
        state.counters["ownExportMs"] = ownExportSeconds * 1000;
        state.SetIterationTime(groupSeconds);
    }
    container.CloseGroupe(&CurrentGroupe);
    state.counters["groupMs"] = groupSeconds * 1000;
    state.counters["comptesMs"] = comptesSeconds * 1000;
    state.counters["ratio"] = comptesSeconds > 0 ? groupSeconds / comptesSeconds : 0;
}

// The import of a group of one account of `count` noted operations into a new group: seconds.
double ImportNotedGroup(BenchContainer& container, const BenchFolder& folder, int count)
{
    const std::string source = "Notes" + std::to_string(count);
    container.OpenGroupe(folder.File(source, "Famille", kGdc), false);
    CurrentGroupe->SetAmountDecimals(2);
    const CPFileSpec file = folder.File(source, "Compte", kCpt);
    {
        VRLCompte* made = nullptr;
        container.CreateCompteFile(file, made);
        std::unique_ptr<VRLCompte> compte(made);
        // Made as one command, outside the timing.
        const CompteCommandScope command(*compte);
        bench::AddBenchOperations(*compte, count);
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte->GetFirstOperation(record, position); more;
             more = compte->GetNextOperation(record, position)) {
            CPText note(Str255::FromUtf8("Note " + std::to_string(record.header.number) + "\r\n").GetPtr());
            compte->SetSmallNote(FourCharLo("oper"), position, 0, note, VRLSmallNoteInfos{});
        }
    }
    CurrentGroupe->AddCompteRef(file);
    const CPFileSpec transfer = folder.File(source + "-xmd", "Famille", FourCharLo(".XMD"));
    CPHandleStream text{true, true};
    WriteXmdHeader(text, Str255::FromBytes("VRL3"), Str255::FromBytes("GROUPE"), Str255::FromBytes("2"),
                   kXmdFormWin);
    CurrentGroupe->ExportToText(text, 1, uint8_t(kXmdFormWin), true);
    WriteXmdEnd(text, kXmdFormWin);
    ReplaceXmdFile(transfer, text);
    container.OpenGroupe(folder.File(source + "-cible", "Famille", kGdc), false);
    const auto start = Clock::now();
    const bool imported = CurrentGroupe->ImportTransferFile(transfer);
    const double seconds = SecondsSince(start);
    container.CloseGroupe(&CurrentGroupe);
    return imported ? seconds : -1;
}

void NotedOperationsImport(benchmark::State& state)
{
    BenchFolder folder;
    BenchContainer container;
    container.SetProgramFile(folder.File("Programme", "virelle", 0));
    container.SetDataFolder(Str255::FromBytes(PStringView(folder.File("Programme", "", 0).folder)));
    container.Start();
    constexpr int kFloor = 5000;
    const int count = int(state.range(0));
    for (auto _ : state) {
        const double floor = ImportNotedGroup(container, folder, kFloor);
        const double seconds = count == kFloor ? floor : ImportNotedGroup(container, folder, count);
        if (floor < 0 || seconds < 0) {
            state.SkipWithError("the group import did not read the whole text");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["import_ms"] = seconds * 1e3;
        state.counters["us_per_operation"] = seconds / count * 1e6;
        state.counters["per_operation_growth"] = (seconds / count) / (floor / kFloor);
    }
}

} // namespace

BENCHMARK(GroupTransferText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(NotedOperationsImport)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
