// Speed of the formula evaluator over 100,000 typical amount formulas, with the time per
// formula and its ratio to reading the same count of plain amount texts in the same run.

#include "foundation/CPStandardFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kFormulaCount = 100000;

// What users type in amount fields: plain amounts, sums and shares, tax and the usual functions.
constexpr const char* kTypicalFormulas[] = {
    "1 234,56",       "120*3",       "TVA(120;20)",         "(1500-200)/12",
    "HT(99,90;20)",   "12,5*4+3,2",  "MAX(0;250-300)",      "1 000,00/3",
    "-45,30",         "2*(19,99+5)", "ABS(MIN(-3;4;-7,5))", "850+120+37,40-12",
    "ENT(1234,99/7)", "3^2*100",     "(450,75+(12*3,5))/2", "MIN(1200;MAX(300;845,20))",
};

constexpr const char* kPlainAmounts[] = {"1 234,56", "360", "20", "108,33", "83,25", "53,2", "0", "333,33"};

template <size_t N> std::vector<Str255> Repeat(const char* const (&texts)[N])
{
    std::vector<Str255> all;
    all.reserve(kFormulaCount);
    for (int i = 0; i < kFormulaCount; ++i)
        all.push_back(Str255::FromUtf8(texts[i % N]));
    return all;
}

double EvaluateAll(const std::vector<Str255>& formulas, CPFunctionsProvider* provider)
{
    double sum = 0;
    for (const Str255& formula : formulas) {
        double value = 0;
        int16_t error = 0, position = 0, length = 0;
        stored::EvaluateFormula(formula.GetPtr(), provider, value, error, position, length);
        sum += value;
    }
    return sum;
}

// Seconds per text for reading plain amounts: the best of a few runs.
double BaselineSecondsPerRead()
{
    const std::vector<Str255> amounts = Repeat(kPlainAmounts);
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        double sum = 0;
        for (const Str255& amount : amounts) {
            double value = 0;
            stored::PStringToNumber(amount.GetPtr(), value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / kFormulaCount);
    }
    return best;
}

void BM_EvaluateTypicalFormulas(benchmark::State& state)
{
    const std::vector<Str255> formulas = Repeat(kTypicalFormulas);
    CPStandardFunctions standard;
    const double baseline = BaselineSecondsPerRead();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(EvaluateAll(formulas, &standard));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        total += elapsed.count();
    }
    const double perFormula = total / (double(state.iterations()) * kFormulaCount);
    state.SetItemsProcessed(int64_t(state.iterations()) * kFormulaCount);
    state.counters["ns_per_formula"] = perFormula * 1e9;
    state.counters["ratio_to_amount_read"] = perFormula / baseline;
}

} // namespace

BENCHMARK(BM_EvaluateTypicalFormulas)->Unit(benchmark::kMillisecond);
