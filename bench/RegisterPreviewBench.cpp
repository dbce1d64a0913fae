// The register's print preview over accounts of 3,000 and 30,000 operations, a quarter of them
// with labels of 70 to 99 characters that wrap on paper, its panes as the register window lays
// them. "first_page_ms" is Fichier > Apercu avant impression... until page 1 is laid out and
// recorded (what the person waits for before the window paints again); "all_pages_ms" the rest
// of the count, done after page 1 shows. Goal: page 1 within the time the previous version took
// before its labels wrapped, whatever the count's length ("first_page_growth" at 30,000 against
// 3,000 rows: the fit reads every row once, the first page lays out its own).

#include "bench/BenchAccounts.h"
#include "bench/BenchQuick.h"
#include "bench/BenchRegisterWindow.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/PrinterSystem.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintPreview.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const char* const kLongLabels[] = {
    "Supermarché du Centre commercial des Quatre Chemins, courses de la semaine et produits d'entretien",
    "Station du Périphérique nord, plein de gazole et lavage complet du véhicule familial",
    "Remise de chèques clients Durand Fontaine Wissembourg pour la facture de novembre",
    "Prélèvement mensuel de l'assurance habitation et responsabilité civile du foyer"};

void Fill(VRLWinCompte& compte, int count)
{
    for (int i = 0; i < count; ++i) {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.date = StoredDate(86400 * (i / 10));
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
        record.state = uint8_t(i % 3);
        const std::string label =
            i % 4 == 0 ? std::string(kLongLabels[(i / 4) % 4]) : "Boulangerie " + std::to_string(i % 500);
        CopyPString(record.label, Str255::FromUtf8(label.substr(0, 99)).GetPtr());
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
}

struct Measure {
    double first = 0, all = 0;
    int pages = 0;
};

Measure PreviewOf(const bench::BenchAccountFile& account)
{
    auto compte = account.Open();
    bench::BenchRegisterWindow window(*compte, bench::kPaneSoldes | bench::kPaneGrid | bench::kPaneHeader |
                                                   bench::kPaneTotaux);
    window.list->OpenWindow();
    Measure measure;
    {
        CPPrintFormat format;
        CPPrintPreview preview(0, window.list, format, Str255::FromUtf8("Aperçu"));
        Clock::time_point start = Clock::now();
        preview.RecordPages();
        measure.first = Seconds(start);
        start = Clock::now();
        preview.FinishCount();
        measure.all = Seconds(start);
        measure.pages = preview.GetPageCount();
    }
    window.Close(compte);
    return measure;
}

void RegisterPreviewFirstPage(benchmark::State& state)
{
    port::gui::ScriptedPrinters printers({port::gui::kPdfWriterName});
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    static const bench::BenchAccountFile small("register-preview-small",
                                               [](VRLWinCompte& compte) { Fill(compte, bench::Sized(3000)); });
    static const bench::BenchAccountFile large("register-preview-large",
                                               [](VRLWinCompte& compte) { Fill(compte, bench::Sized(30000)); });
    Measure smallTotal, largeTotal;
    for (auto _ : state) {
        const Measure s = PreviewOf(small), l = PreviewOf(large);
        smallTotal.first += s.first;
        smallTotal.all += s.all;
        smallTotal.pages = s.pages;
        largeTotal.first += l.first;
        largeTotal.all += l.all;
        largeTotal.pages = l.pages;
        state.SetIterationTime(l.first);
    }
    const auto n = double(state.iterations());
    state.counters["pages_3000"] = smallTotal.pages;
    state.counters["pages_30000"] = largeTotal.pages;
    state.counters["first_page_ms_3000"] = smallTotal.first * 1000 / n;
    state.counters["first_page_ms_30000"] = largeTotal.first * 1000 / n;
    state.counters["all_pages_ms_30000"] = largeTotal.all * 1000 / n;
    state.counters["first_page_growth"] = smallTotal.first > 0 ? largeTotal.first / smallTotal.first : 0;
}

} // namespace

BENCHMARK(RegisterPreviewFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
