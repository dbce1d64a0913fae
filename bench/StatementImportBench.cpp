// The downloaded statement readers against counting the same file's fields with ReadField: an
// OFX statement of 10,000 transactions written one tag a line and on one line (goal: within
// 8×), a record-coded ".CSV" statement and an account-number statement of 10,000 lines (goal:
// within 2×). And the import of 1,000 OFX transactions into a ".TEL" of 10,000 lines against one
// reading of the resulting ".TEL" (goal: within 4×). And those 1,000 lines loaded again once each
// was taken into an operation of the account, each then asked of the account: against the same
// load from a ".TEL" that does not say what they were taken into, and from one as long whose
// records of them no reader reads (the cost of the looks alone; goal: within 1.3×). And a ".TEL"
// of 10,000 lines to take read over an account that keeps the marks of 1,000 of them, against the
// same reading over one that keeps none (goal: within 1.5×).

#include "bench/BenchAccounts.h"
#include "bench/BenchDesktop.h"
#include "bench/BenchFiles.h"
#include "foundation/CPCSVStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/formats/OFXReader.h"
#include "modules/statements/formats/TelCompteReader.h"
#include "modules/statements/formats/TelRecordReader.h"
#include "platform/win/VRLWinCompte.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 10000;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Date(int i)
{
    return std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/2007";
}

// One bank statement of `count` transactions, one tag a line, or its body on one line.
std::string OfxText(int count, bool oneLine)
{
    const std::string end = oneLine ? "" : "\r\n";
    std::string body = "<OFX>" + end + "<SIGNONMSGSRSV1>" + end + "</SIGNONMSGSRSV1>" + end +
                       "<BANKMSGSRSV1>" + end + "<STMTTRNRS>" + end + "<STMTRS>" + end + "<BANKACCTFROM>" +
                       end + "<ACCTID>12345" + end + "</BANKACCTFROM>" + end + "<BANKTRANLIST>" + end;
    for (int i = 0; i < count; ++i) {
        const std::string day = std::to_string(20070101 + i % 28);
        body += "<STMTTRN>" + end + "<TRNTYPE>DEBIT" + end + "<DTPOSTED>" + day + "120000" + end +
                "<TRNAMT>-" + std::to_string(10 + i % 97) + ".50" + end + "<FITID>" + std::to_string(i) +
                end + "<NAME>Operation " + std::to_string(i % 500) + end + "<MEMO>Carte bleue" + end +
                "</STMTTRN>" + end;
    }
    body += "</BANKTRANLIST>" + end + "<LEDGERBAL>" + end + "<BALAMT>12.5" + end + "</LEDGERBAL>" + end +
            "</STMTRS>" + end + "</STMTTRNRS>" + end + "</BANKMSGSRSV1>" + end + "</OFX>";
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n" + body + "\r\n";
}

std::string RecordText(int count)
{
    const auto line = [](const std::string& code, const std::string& date, const std::string& label,
                         const std::string& amount) {
        return code + ";;;;EUR;;;12345;;" + date + ";;;" + label + ";;1234567;;;" + amount + ";;\r\n";
    };
    std::string text = line("Code Enregistrement", "", "", "");
    text += line("7", "31/12/2007", "", "1000,00");
    for (int i = 0; i < count; ++i)
        text += i % 3 == 2 ? line("5", "", "suite " + std::to_string(i), "")
                           : line("4", Date(i), "Operation " + std::to_string(i % 500), "-12,50");
    return text + "Fin du Relev\xE9;;;;;;;;;;;;;;;;;;;\r\n";
}

std::string CompteText(int count)
{
    std::string text =
        "Num Compte\t12345\r\nLibell\xE9\tCompte\r\na\tb\r\nc\td\r\nSolde\t1.234,56 EUR\r\ne\tf\r\n"
        "Date\tLibell\xE9\tMontant\tDevise\r\n";
    for (int i = 0; i < count; ++i)
        text += Date(i) + "\tOperation " + std::to_string(i % 500) + "\t-1 234,50\tEUR\r\n";
    return text;
}

struct MemoryText {
    explicit MemoryText(const std::string& bytes)
    {
        int32_t size = int32_t(bytes.size());
        stream.Write(bytes.data(), size);
        stream.Seek(0, kSeekFromStart);
    }
    CPHandleStream stream{true, true};
    CPTabCrStream tab{stream, false};
    CPCSVStream csv{stream, ';', true};
};

double CountFields(CPFormattedStream& text)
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

double ReadOfx(CPTabCrStream& text)
{
    const Clock::time_point start = Clock::now();
    OFXReader reader(text);
    int transactions = 0;
    uint8_t kind = 0;
    if (reader.ReadHeader()) {
        while (reader.NextMessageSet(kind)) {
            OFXAccountInfo account;
            while (reader.ReadAccount(kind, account)) {
                OFXTransaction transaction;
                while (reader.ReadTransaction(transaction))
                    ++transactions;
                double balance = 0;
                reader.ReadLedgerBalance(balance);
                reader.EndStatement(kind);
            }
        }
    }
    benchmark::DoNotOptimize(transactions);
    return Seconds(start);
}

double ReadRecords(CPCSVStream& text)
{
    const Clock::time_point start = Clock::now();
    TelRecordReader reader(text);
    TelRecordHeader header;
    int lines = 0;
    if (reader.ReadHeader(header)) {
        TelRecordLine line;
        while (reader.ReadLine(line))
            ++lines;
    }
    benchmark::DoNotOptimize(lines);
    return Seconds(start);
}

double ReadComptes(CPTabCrStream& text)
{
    const Clock::time_point start = Clock::now();
    TelCompteReader reader(text);
    TelCompteHeader header;
    int lines = 0;
    if (reader.ReadHeader(header)) {
        TelCompteLine line;
        while (reader.ReadLine(line))
            ++lines;
    }
    benchmark::DoNotOptimize(lines);
    return Seconds(start);
}

// The shortest of each run's times: the machine's other work only ever adds to a time.
void StatementReaders(benchmark::State& state)
{
    MemoryText ofxLines(OfxText(kLines, false));
    MemoryText ofxOneLine(OfxText(kLines, true));
    MemoryText records(RecordText(kLines));
    MemoryText comptes(CompteText(kLines));
    const auto shortest = [](double& best, double t) { best = best == 0 ? t : std::min(best, t); };
    double ofx = 0, ofxLine = 0, ofxFields = 0, record = 0, recordFields = 0, compte = 0, compteFields = 0;
    for (auto _ : state) {
        const double t = ReadOfx(ofxLines.tab);
        shortest(ofx, t);
        shortest(ofxFields, CountFields(ofxLines.tab));
        shortest(ofxLine, ReadOfx(ofxOneLine.tab));
        shortest(record, ReadRecords(records.csv));
        shortest(recordFields, CountFields(records.csv));
        shortest(compte, ReadComptes(comptes.tab));
        shortest(compteFields, CountFields(comptes.tab));
        state.SetIterationTime(t);
    }
    // The one-line body is measured against the fields of the same statement a tag a line.
    state.counters["ofx_lines_ratio"] = ofx / ofxFields;
    state.counters["ofx_one_line_ratio"] = ofxLine / ofxFields;
    state.counters["record_csv_ratio"] = record / recordFields;
    state.counters["account_number_ratio"] = compte / compteFields;
}

} // namespace

namespace {

constexpr int kTelLines = 10000;
constexpr int kImported = 1000;

// A ".TEL" of `count` operation lines of 2007.
std::string TelText(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "OPER\t" + std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/07\tOperation " +
                std::to_string(i % 500) + "\t-12,50\t\t\r\n";
    return text;
}

void StatementFileImport(benchmark::State& state)
{
    const bench::BenchDesktop desktop;
    bench::BenchFolder folder("statement-import-bench");
    auto compte = bench::OpenBenchCompte(folder.Spec("Courant.CPT"));
    VRLCompteTel module(compte.get());
    VRLTelPrefs prefs;
    module.GetTelPrefs(prefs);
    prefs.askBalance = 0;
    const std::string tel = TelText(kTelLines);
    // Transactions of 2008, after every line of the file.
    const std::string ofx = OfxText(kImported, false);
    std::string ofx2008 = ofx;
    for (size_t at = ofx2008.find("<DTPOSTED>2007"); at != std::string::npos;
         at = ofx2008.find("<DTPOSTED>2007", at))
        ofx2008.replace(at + 10, 4, "2008");
    std::ofstream(folder.Path() + "/Releve.ofx", std::ios::binary) << ofx2008;
    const CPFileSpec telSpec = folder.Spec("Courant.TEL");
    const CPFileSpec ofxSpec = folder.Spec("Releve.ofx");

    double import = 0, reading = 0;
    for (auto _ : state) {
        std::ofstream(folder.Path() + "/Courant.TEL", std::ios::binary | std::ios::trunc) << tel;
        prefs.lastImported = 0;
        module.SetTelPrefs(prefs);
        module.LoadTelFile(telSpec);
        Clock::time_point start = Clock::now();
        module.ImportStatementFile(telSpec, ofxSpec, false);
        const double t = Seconds(start);
        import = import == 0 ? t : std::min(import, t);
        // The result read from memory, as the module reads its file.
        std::ifstream written(folder.Path() + "/Courant.TEL", std::ios::binary);
        MemoryText result(std::string(std::istreambuf_iterator<char>(written), {}));
        start = Clock::now();
        module.ReadTelFile(result.stream);
        const double r = Seconds(start);
        reading = reading == 0 ? r : std::min(reading, r);
        state.SetIterationTime(t);
        if (module.GetLines().GetCount() != uint32_t(kTelLines + kImported))
            std::fprintf(stderr, "StatementImportBench: %u lines after the import\n",
                         module.GetLines().GetCount());
    }
    state.counters["import_to_read_ratio"] = import / reading;
}

// The 1,000 lines of a bank file, each taken into an operation of the account that keeps its mark,
// loaded again: each line's operation is asked of the account, and the account's marks of each
// line read. Against the same load where the statement knows the
// lines received but not what they were taken into.
void StatementFileImportOfTakenLines(benchmark::State& state)
{
    const bench::BenchDesktop desktop;
    bench::BenchFolder folder("statement-taken-bench");
    auto compte = bench::OpenBenchCompte(folder.Spec("Courant.CPT"));
    VRLCompteTel module(compte.get());
    VRLTelPrefs prefs;
    module.GetTelPrefs(prefs);
    prefs.askBalance = 0;
    prefs.lastImported = 0;
    module.SetTelPrefs(prefs);
    std::ofstream(folder.Path() + "/Releve.ofx", std::ios::binary) << OfxText(kImported, false);
    const CPFileSpec telSpec = folder.Spec("Courant.TEL");
    const CPFileSpec ofxSpec = folder.Spec("Releve.ofx");
    const auto telBytes = [&] {
        std::ifstream written(folder.Path() + "/Courant.TEL", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(written), {});
    };
    // The file loaded, then every line taken into an operation made for it.
    std::ofstream(folder.Path() + "/Courant.TEL", std::ios::binary | std::ios::trunc);
    module.ImportStatementFile(telSpec, ofxSpec, false);
    for (uint32_t i = 1; i <= module.GetLines().GetCount(); ++i) {
        InternetDataItem line = module.GetLines().GetItem(i);
        OperationRecord operation;
        InitOperation(operation);
        operation.date = line.date;
        operation.amount = line.amount;
        // As "Ajouter..." takes a line: the operation keeps its mark.
        operation.bankLine = TelLineMark(line);
        int32_t position = 0;
        compte->AddOperation(operation, position, false);
        line.taken = 1;
        line.takenInto = {operation.header.number, operation.header.created, operation.amount};
        module.GetLines().SetItemAt(i, line);
    }
    module.CompactStatementFile(telSpec);
    const std::string taken = telBytes();
    // Without the records of what the lines were taken into; with them under a code no reader reads.
    std::string plain;
    std::string unread;
    for (size_t at = 0; at < taken.size();) {
        const size_t end = std::min(taken.find("\r\n", at), taken.size()) + 2;
        const bool record = taken.compare(at, 5, "DREP\t") == 0;
        if (!record)
            plain.append(taken, at, end - at);
        unread += (record ? "X" : "") + taken.substr(at + (record ? 1 : 0), end - at - (record ? 1 : 0));
        at = end;
    }

    const auto load = [&](const std::string& text) {
        std::ofstream(folder.Path() + "/Courant.TEL", std::ios::binary | std::ios::trunc) << text;
        module.LoadTelFile(telSpec);
        const Clock::time_point start = Clock::now();
        module.ImportStatementFile(telSpec, ofxSpec, false);
        const double t = Seconds(start);
        if (module.GetLines().GetCount() != 0)
            std::fprintf(stderr, "StatementImportBench: %u lines offered again\n", module.GetLines().GetCount());
        return t;
    };
    const auto shortest = [](double& best, double t) { best = best == 0 ? t : std::min(best, t); };
    double takenTime = 0, plainTime = 0, unreadTime = 0;
    for (auto _ : state) {
        const double t = load(taken);
        shortest(takenTime, t);
        shortest(plainTime, load(plain));
        shortest(unreadTime, load(unread));
        state.SetIterationTime(t);
    }
    state.counters["taken_ms"] = takenTime * 1000;
    state.counters["plain_ms"] = plainTime * 1000;
    state.counters["taken_to_plain_ratio"] = takenTime / plainTime;
    state.counters["taken_to_unread_ratio"] = takenTime / unreadTime;
}

// A ".TEL" of 10,000 lines to take read while the account keeps the marks of 1,000 of them (taken
// since the file was copied) among 20,000 operations: every line asked of the account's index of
// the marks, the 1,000 taken again. Against the same reading over the same operations keeping no
// mark (goal: within 1.5×).
void StatementFileReadingOverMarks(benchmark::State& state)
{
    const bench::BenchDesktop desktop;
    bench::BenchFolder folder("statement-marks-bench");
    constexpr int kOperations = 20000;
    constexpr int kMarked = 1000;
    const std::string tel = TelText(kTelLines);
    const auto account = [&](const char* name, bool marks) {
        auto compte = bench::OpenBenchCompte(folder.Spec(name));
        VRLCompteTel reader(compte.get());
        MemoryText text(tel);
        reader.ReadTelFile(text.stream);
        for (int i = 0; i < kOperations; ++i) {
            OperationRecord operation = bench::ThreeYearsOperation(i, kOperations);
            operation.amount = -12.5;
            if (marks && i < kMarked)
                operation.bankLine =
                    TelLineMark(reader.GetLines().GetItem(uint32_t(1 + i * (kTelLines / kMarked))));
            int32_t position = 0;
            compte->AddOperation(operation, position, false);
        }
        return compte;
    };
    auto marked = account("Marques.CPT", true);
    auto plain = account("Courant.CPT", false);
    VRLCompteTel overMarks(marked.get());
    VRLCompteTel overNone(plain.get());
    const auto read = [&](VRLCompteTel& module) {
        MemoryText text(tel);
        const Clock::time_point start = Clock::now();
        module.ReadTelFile(text.stream);
        return Seconds(start);
    };
    // The indexes made before the timing, as an opening's listing of the operations makes them.
    read(overMarks);
    read(overNone);
    const auto shortest = [](double& best, double t) { best = best == 0 ? t : std::min(best, t); };
    double marksTime = 0, noneTime = 0;
    for (auto _ : state) {
        shortest(noneTime, read(overNone));
        const double t = read(overMarks);
        shortest(marksTime, t);
        state.SetIterationTime(t);
        uint32_t held = 0;
        for (uint32_t i = 1; i <= overMarks.GetLines().GetCount(); ++i)
            held += overMarks.GetLines().GetItem(i).taken == 0 ? 1 : 0;
        if (held != uint32_t(kTelLines - kMarked))
            std::fprintf(stderr, "StatementImportBench: %u lines to take over the marks\n", held);
    }
    state.counters["marks_ms"] = marksTime * 1000;
    state.counters["none_ms"] = noneTime * 1000;
    state.counters["marks_to_none_ratio"] = marksTime / noneTime;
}

} // namespace

BENCHMARK(StatementFileReadingOverMarks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(StatementFileImportOfTakenLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StatementFileImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StatementReaders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
