// Cost of setting from text and reading back the 18 fields of 30,000 operations through the
// operation descriptor, over an account of 500 categories, 50 modes and 50 affectations. The
// counter "ratio" is that cost over the same loops without the four reference fields (category,
// affectation, mode, security), measured in the same run (goal: at most 3).

#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/tests/MemoryCompte.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

// Fills an in-memory account with named records, prepares the texts for each operation, then times
// RunLoops with and without the reference fields. Both passes share the same operations, texts and
// descriptor, so their difference comes from the skipped fields. The names made by TextsOf have to
// match those AddNamed stores, in prefix and in number range.
constexpr int kOperations = 30000;
constexpr int16_t kReferenceFields[] = {5, 6, 8, 16};

using Clock = std::chrono::steady_clock;

void AddNamed(CPResourceSet& set, const std::string& prefix, int count)
{
    // At least one byte is allocated, so data() points to real storage even when the block size is
    // zero.
    std::vector<uint8_t> data(size_t(std::max<int32_t>(set.GetRecordBlockSize(), 1)));
    for (int i = 1; i <= count; ++i) {
        const int16_t id = set.NewUniqueId();
        set.InitRecord(id, data.data());
        Str255 name = Str255::FromUtf8(prefix + std::to_string(i));
        set.AddRecord(id, name, data.data(), int32_t(data.size()), nullptr);
    }
}

bool IsReference(int16_t index)
{
    for (const int16_t field : kReferenceFields)
        if (field == index)
            return true;
    return false;
}

// The texts of one operation's fields, varied by its number.
std::array<Str255, kOpFieldCount + 1> TextsOf(int n)
{
    std::array<Str255, kOpFieldCount + 1> texts;
    // Entry 0 is a filler because field indexes start at 1. The table needs kOpFieldCount + 1
    // entries, or the loop below reads past its end.
    const char* fixed[] = {"",      "12/03/24", "15/03/24", "Courses", "0001234", "", "",
                           "mars",  "",         "pointé",   "-42,50",  "-42,50",  "", "Non",
                           "00012", "Non",      "",         "0",       "0"};
    for (int16_t i = 1; i <= kOpFieldCount; ++i)
        texts[size_t(i)] = Str255::FromUtf8(fixed[i]);
    // The + 1 matches AddNamed's numbering from 1: n = 1234 gives category 235, and affectation
    // and mode 35.
    texts[5] = Str255::FromUtf8("Catégorie " + std::to_string(n % 500 + 1));
    texts[6] = Str255::FromUtf8("Affectation " + std::to_string(n % 50 + 1));
    texts[8] = Str255::FromUtf8("Mode " + std::to_string(n % 50 + 1));
    texts[16] = Str255::FromUtf8("");
    return texts;
}

double RunLoops(const VRLOpDataStructure& description, std::vector<OperationRecord>& ops,
                const std::vector<std::array<Str255, kOpFieldCount + 1>>& texts, bool withReferences)
{
    const auto start = Clock::now();
    size_t length = 0;
    for (size_t n = 0; n < ops.size(); ++n) {
        for (int16_t index = 1; index <= kOpFieldCount; ++index) {
            // Leaves 14 of the 18 fields; if all fields cost the same, the ratio would be 18 / 14,
            // about 1.29.
            if (!withReferences && IsReference(index))
                continue;
            // Working on a copy keeps the shared texts unchanged for the next pass; both passes
            // pay for it.
            Str255 text = texts[n][size_t(index)];
            description.SetFieldFromText(&ops[n], index, text);
            Str255 back;
            length += description.GetFieldText(&ops[n], index, back).GetLength();
        }
    }
    benchmark::DoNotOptimize(length);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FieldsWithReferencesAgainstWithout(benchmark::State& state)
{
    // Declaration order matters: locals are destroyed in reverse, so the files outlive the account
    // and the account outlives the descriptor.
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    AddNamed(compte.GetCategoriesSet(), "Catégorie ", 500);
    AddNamed(compte.GetModesSet(), "Mode ", 50);
    AddNamed(compte.GetAffectationsSet(), "Affectation ", 50);
    const VRLOpDataStructure description(compte);

    std::vector<OperationRecord> ops(kOperations);
    std::vector<std::array<Str255, kOpFieldCount + 1>> texts;
    texts.reserve(kOperations);
    for (int n = 0; n < kOperations; ++n) {
        InitOperation(ops[size_t(n)]);
        texts.push_back(TextsOf(n));
    }

    double with = 0;
    double without = 0;
    for (auto _ : state) {
        // The operations aren't reset between passes, so after the first one fields are set over
        // values already there.
        const double a = RunLoops(description, ops, texts, true);
        const double b = RunLoops(description, ops, texts, false);
        with += a;
        without += b;
        // The reported time covers both passes together; only the ratio separates them.
        state.SetIterationTime(a + b);
    }
    state.counters["ratio"] = without > 0 ? with / without : 0;
}

} // namespace

BENCHMARK(FieldsWithReferencesAgainstWithout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
