// The QIF import into the register of a new account file: a generated file of bank
// transactions (200 categories, one in ten with two split lines) imported through the file
// import action, against the same records added through the account itself (goal: within 2×);
// the reader alone against reading the file's fields as plain tab text (goal: within 2×); and the
// cost per transaction at 30,000 against 3,000 (goal: within 1.5×).

#include "bench/BenchAccounts.h"
#include "bench/BenchDesktop.h"
#include "bench/BenchQif.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPBroadcastArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "model/account/OperationFieldTexts.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/register/VRLListImportFileAction.h"
#include "modules/register/VRLWinCompteList.h"
#include "modules/statements/formats/QIFReader.h"
#include "platform/win/VRLWinCompte.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCategories = 200;
constexpr int kSmall = 3000;
constexpr int kLarge = 30000;

// The end time is read on entry, so call it first in a return statement or store its result before
// any check or cleanup that must stay out of the measure.
double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `count` bank transactions of 2007; one in ten with two split lines.
std::string QifText(int count)
{
    // The day runs from 1 to 28 so that it exists in every month, and the month from 1 to 12:
    // transaction 30 gives 1 + 2 and 1 + 6, the text "3/7/07".
    return bench::QifText(count, kCategories, [](int i) {
        return std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/07";
    });
}

// A new account file with its register (no window): the folder is removed afterwards.
class NewAccount {
public:
    NewAccount() : mFolder("register-qif-bench")
    {
        // The initialiser list has already built the folder, so the path exists when the account
        // is opened here.
        compte = bench::OpenBenchCompte(mFolder.Spec("Import.CPT"));
        list = new VRLWinCompteList(compte.get()); // the account deletes it
        // No OpenWindow is called on this path, so the list is attached and its totals computed by
        // hand, before the caller starts its clock.
        list->AttachToCompte();
        list->RecomputeTotals();
    }
    // The account closes before its folder goes.
    ~NewAccount() { compte.reset(); }
    CPFileSpec Write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps the line ends as generated. The stream is a temporary that closes at
        // the end of this statement, so the whole file is on disk before its spec is returned.
        std::ofstream(mFolder.Path() + "/" + name, std::ios::binary) << bytes;
        return mFolder.Spec(name);
    }

    std::unique_ptr<VRLWinCompte> compte;
    // Not owned here: the pointer is dead once compte is reset.
    VRLWinCompteList* list = nullptr;

private:
    // Declared last, hence destroyed first among the members. Without the explicit reset in the
    // destructor, the folder would go while the account is still open.
    bench::BenchFolder mFolder;
};

// Each call builds its own account, so every import starts from an empty register. Writing the
// file and closing the account fall outside the measured time.
double ImportThroughAction(const std::string& qif, int count)
{
    NewAccount account;
    const CPFileSpec file = account.Write("Releve.QIF", qif);
    const Clock::time_point start = Clock::now();
    // The clock covers both the building of the action and its run through the register's undo
    // handler.
    PostCompteAction(account.list->GetUndoHandler(),
                     std::make_unique<VRLListImportFileAction>(*account.list, file));
    const double seconds = Seconds(start);
    // A wrong count is reported on stderr without stopping the run: the time is still returned and
    // enters the averages.
    if (account.compte->GetOperationCount() != count)
        std::fprintf(stderr, "RegisterQifImportBench: %d operations imported of %d\n",
                     int(account.compte->GetOperationCount()), count);
    return seconds;
}

// The same records, read beforehand, added through the account under the rows' bulk load.
double AddThroughAccount(const std::string& qif)
{
    struct Transaction {
        OperationRecord operation;
        std::vector<SousOperationRecord> lines;
    };
    NewAccount account;
    VRLCompte& compte = *account.compte;
    std::vector<Transaction> records;
    CPHandleStream bytes(true, true);
    int32_t size = int32_t(qif.size());
    bytes.Write(qif.data(), size);
    CPTabCrStream text(bytes, false);
    text.Seek(0, kSeekFromStart);
    QIFReader reader(text, kQIFLayoutStandard, false);
    Str255 header;
    // The loop below reads each remaining record as a transaction without testing its kind, so the
    // header line has to be consumed first.
    reader.ReadHeaderLine(header);
    // The categories exist before any IdByName call, and outside the timing. Their names must
    // match those in the generated text for the lookups to find them.
    for (int16_t id = 0; id < kCategories; ++id)
        FindOrCreateReference(compte.GetCategoriesSet(), Str255::FromUtf8("Catégorie " + std::to_string(id)));
    uint8_t kind = 0;
    while (reader.PeekLineKind(kind)) {
        QIFTransaction transaction;
        bool splitFollows = false;
        bool opening = false;
        reader.ReadTransaction(transaction, splitFollows, opening);
        Transaction record;
        InitOperationForCompte(record.operation, compte, false);
        record.operation.date = StoredDate(transaction.date);
        record.operation.amount = transaction.amount;
        CopyPString(record.operation.label, transaction.payee.GetPtr());
        // The id comes from this account's own set, so the prepared records suit this account and
        // no other.
        record.operation.categoryId = compte.GetCategoriesSet().IdByName(transaction.category);
        while (splitFollows) {
            QIFSplit split;
            reader.ReadSplit(split, splitFollows);
            SousOperationRecord line;
            // The line is initialised from its operation first; its own amount and category are
            // then written over that.
            InitSousOperationOf(line, record.operation);
            line.amount = split.amount;
            line.categoryId = compte.GetCategoriesSet().IdByName(split.category);
            record.lines.push_back(line);
        }
        records.push_back(record);
    }
    // Parsing and category lookups are finished here, leaving the account's own work to be timed.
    const Clock::time_point start = Clock::now();
    {
        // The inner block ends the load before the clock is read, so whatever the load does on
        // closing is counted too.
        CPStackArrayLoad load(account.list->GetRows());
        for (Transaction& record : records) {
            // Declared anew for each record, so the split lines below are added with the position
            // of their own operation.
            int32_t position = 0;
            compte.AddOperation(record.operation, position, false);
            for (SousOperationRecord& line : record.lines) {
                int32_t linePosition = 0;
                compte.AddSousOperation(position, line, linePosition);
            }
        }
    }
    return Seconds(start);
}

double ReadWithQifReader(CPTabCrStream& text)
{
    const Clock::time_point start = Clock::now();
    // Rewinding here lets the same stream serve every iteration, whichever function read it last.
    text.Seek(0, kSeekFromStart);
    QIFReader reader(text, kQIFLayoutStandard, false);
    uint8_t kind = 0;
    int transactions = 0;
    while (reader.PeekLineKind(kind)) {
        // A line of another kind must still be read, or PeekLineKind would meet it again and the
        // loop would not advance.
        if (kind != kQIFLineRecord) {
            Str255 value;
            reader.ReadHeaderLine(value);
            continue;
        }
        QIFTransaction transaction;
        bool splitFollows = false;
        bool opening = false;
        if (reader.ReadTransaction(transaction, splitFollows, opening))
            ++transactions;
        // Split lines are read though their values are dropped: they stand between this
        // transaction and the next, and parsing them is part of the reader's cost.
        while (splitFollows) {
            QIFSplit split;
            reader.ReadSplit(split, splitFollows);
        }
    }
    benchmark::DoNotOptimize(transactions);
    return Seconds(start);
}

// The floor for the reader: the same bytes cut into fields, with no meaning given to them. Line
// ends are ignored because the count is of fields, not lines.
double ReadFields(CPTabCrStream& text)
{
    const Clock::time_point start = Clock::now();
    text.Seek(0, kSeekFromStart);
    int fields = 0;
    while (text.GetPos() < text.GetLength()) {
        Str255 field;
        bool endOfLine = false;
        text.ReadField(field, endOfLine);
        ++fields;
    }
    benchmark::DoNotOptimize(fields);
    return Seconds(start);
}

void RegisterQifImport(benchmark::State& state)
{
    const bench::BenchDesktop desktop;
    const std::string small = QifText(kSmall);
    const std::string large = QifText(kLarge);
    CPHandleStream bytes(true, true);
    int32_t size = int32_t(large.size());
    bytes.Write(large.data(), size);
    CPTabCrStream text(bytes, false);

    double importSmall = 0, importLarge = 0, added = 0, reader = 0, fields = 0;
    for (auto _ : state) {
        importSmall += ImportThroughAction(small, kSmall);
        const double l = ImportThroughAction(large, kLarge);
        importLarge += l;
        added += AddThroughAccount(large);
        reader += ReadWithQifReader(text);
        fields += ReadFields(text);
        // The benchmark's own time is the large import alone; the other measures appear as
        // counters.
        state.SetIterationTime(l);
    }
    const double n = double(state.iterations());
    state.counters["import_ms_30000"] = importLarge / n * 1e3;
    state.counters["add_ms_30000"] = added / n * 1e3;
    state.counters["import_to_add_ratio"] = importLarge / added;
    state.counters["reader_ms"] = reader / n * 1e3;
    state.counters["fields_ms"] = fields / n * 1e3;
    state.counters["reader_to_fields_ratio"] = reader / fields;
    state.counters["import_us_per_tx_3000"] = importSmall / n / kSmall * 1e6;
    state.counters["import_us_per_tx_30000"] = importLarge / n / kLarge * 1e6;
    // Sums are enough here, since the iteration count cancels out. With 0.3 s for the small size
    // and 3.6 s for the large, it is 0.00012 / 0.0001 = 1.2.
    state.counters["scaling_ratio"] = (importLarge / kLarge) / (importSmall / kSmall);
}

} // namespace

BENCHMARK(RegisterQifImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
