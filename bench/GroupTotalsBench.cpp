// Speed of the group totals over ten account files of 30,000 operations each (every tenth
// split in two, categories from one shared list placed under four budget lines), built once in
// a temporary folder outside the timing.
// (1) A rebuild of every position with categories, budget lines and cash flow enabled, as a
//     ratio to one pass over the same 300,000 operation blocks in memory, each copied into its
//     record and added into a MontantSet by state and a per-category sum (goal: at most 10).
// (2) The same ratio with two of the accounts kept in "USD " (no goal).

#include "bench/BenchAccounts.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserTotaux.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr int kCategories = 20;
constexpr int kPostes = 4;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Str255 CategoryName(int n)
{
    return Str255::FromUtf8("Catégorie " + std::to_string(n));
}

// The shared categories, then three years of operations, one in ten split in two.
void FillCompte(VRLWinCompte& compte)
{
    CPResourceSet& categories = compte.GetCategoriesSet();
    for (int n = 1; n <= kCategories; ++n) {
        Str255 name = CategoryName(n);
        Categorie categorie;
        categories.AddRecord(int16_t(n), name, &categorie, int32_t(sizeof categorie), nullptr);
    }
    for (int i = 0; i < kOperations; ++i) {
        OperationRecord record = bench::ThreeYearsOperation(i, kOperations);
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
        record.categoryId = int16_t(1 + i % kCategories);
        record.state = uint8_t(i % 3);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        if (i % 10 != 0)
            continue;
        for (int line = 0; line < 2; ++line) {
            SousOperationRecord split;
            InitSousOperation(split);
            split.amount = record.amount / 4;
            split.categoryId = int16_t(1 + (i + line + 1) % kCategories);
            split.month = record.month;
            int32_t splitPosition = 0;
            compte.AddSousOperation(position, split, splitPosition);
        }
    }
}

// The group, its container and its ten open accounts, made once per run.
class BenchGroupe : public bench::BenchGroupAccounts {
public:
    BenchGroupe() : BenchGroupAccounts("groupe-bench")
    {
        Groupe().AddDevise(2, "USD", 0.9);
        Groupe().Open(false, false);
        for (int n = 1; n <= kCategories; ++n) {
            Str255 name = CategoryName(n);
            const Categorie categorie;
            Groupe().GetCategoriesSet().AddRecord(int16_t(n), name, categorie, nullptr);
            const Str255 poste = Str255::FromUtf8("Poste " + std::to_string(1 + n % kPostes));
            if (!Groupe().SetCategoriePoste(name, poste, true))
                std::abort();
        }
        AddComptes(kComptes, FillCompte);
        CollectBlocks();
        VRLUserTotaux& totaux = Groupe().GetTotaux();
        totaux.EnableCategories();
        totaux.EnablePostes();
        totaux.EnableTresor();
    }

    VRLUserTotaux& Totaux() { return Groupe().GetTotaux(); }
    const std::vector<uint8_t>& Blocks() const { return mBlocks; }

private:
    // The operation blocks of every account, side by side in memory.
    void CollectBlocks()
    {
        for (auto& compte : Comptes()) {
            OperationRecord record;
            int32_t position = 0;
            for (bool more = compte->GetFirstOperation(record, position); more;
                 more = compte->GetNextOperation(record, position)) {
                const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
                mBlocks.insert(mBlocks.end(), bytes, bytes + sizeof record);
            }
        }
    }

    std::vector<uint8_t> mBlocks;
};

BenchGroupe& Groupe()
{
    static BenchGroupe groupe;
    return groupe;
}

// One pass over the blocks: copied into a record, summed by state and by category.
void OnePass(const std::vector<uint8_t>& blocks)
{
    MontantSet sums;
    std::array<double, 1 << 16> byCategory{};
    OperationRecord record;
    for (size_t at = 0; at + sizeof record <= blocks.size(); at += sizeof record) {
        std::memcpy(&record, blocks.data() + at, sizeof record);
        sums.AddAtState(record.state, record.amount);
        byCategory[uint16_t(record.categoryId)] += record.amount;
    }
    benchmark::DoNotOptimize(sums);
    benchmark::DoNotOptimize(byCategory.data());
}

void RebuildAgainstOnePass(benchmark::State& state)
{
    BenchGroupe& groupe = Groupe();
    VRLUserTotaux& totaux = groupe.Totaux();
    // The fastest of each, so that a busy machine spoils the ratio less.
    double rebuild = 1e9;
    double pass = 1e9;
    for (auto _ : state) {
        totaux.ResetAll();
        auto t0 = Clock::now();
        totaux.Rebuild(TotauxDimensions::All());
        rebuild = std::min(rebuild, Seconds(t0));
        auto t1 = Clock::now();
        OnePass(groupe.Blocks());
        pass = std::min(pass, Seconds(t1));
        state.SetIterationTime(Seconds(t0));
    }
    state.counters["operations"] = double(groupe.Blocks().size() / sizeof(OperationRecord));
    ExtMontantSet sum;
    CPArray_T<PosteTotalItem> cells;
    int16_t poste = 0;
    groupe.Groupe().GetCategoriePosteId(CategoryName(1), poste);
    totaux.GetPosteCells(poste, 1, 2022, 12, 2024, cells, sum);
    state.counters["line1"] = sum.Total();
    state.counters["rebuild_ms"] = rebuild * 1e3;
    state.counters["pass_ms"] = pass * 1e3;
    state.counters["ratio"] = pass > 0 ? rebuild / pass : 0;
}

void RebuildAllInEuros(benchmark::State& state)
{
    RebuildAgainstOnePass(state);
}

void RebuildWithTwoAccountsInDollars(benchmark::State& state)
{
    BenchGroupe& groupe = Groupe();
    for (int n : {0, 1})
        groupe.Compte(n).SetDeviseCode(FourCharLo("USD "));
    RebuildAgainstOnePass(state);
    for (int n : {0, 1})
        groupe.Compte(n).SetDeviseCode(FourCharLo("EUR "));
}

} // namespace

BENCHMARK(RebuildAllInEuros)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(RebuildWithTwoAccountsInDollars)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
