// The printed register over an account file of 30,000 operations in 20 categories (one in ten
// with two split lines), sorted by category with a new page at each category, its panes in an
// off-screen window as the register window lays them. The baseline, in the same run, is the
// drawing of one printed page of rows (bands, balances, column header, rows, totals) into an A4
// image. Goal: counting the pages (the whole cutting, with its running totals) within 5
// baselines.

#include "foundation/CPFileSpec.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListSoldesView.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kOperations = 30000;
constexpr int kCategories = 20;
constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr Rect kA4{0, 0, 842, 595};
constexpr uint8_t kSortCategory = 4;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The account file, made once per run in a temporary folder.
class BenchAccount {
public:
    BenchAccount()
    {
        char pattern[] = "/tmp/register-print-bench-XXXXXX";
        mFolder = mkdtemp(pattern);
        std::string path = mFolder + "/Courant.CPT";
        std::replace(path.begin(), path.end(), '/', '\\');
        MakeFileSpecFromPath(Str255::FromUtf8(path).GetPtr(), mSpec);
        auto compte = Open();
        for (int16_t id = 1; id <= kCategories; ++id) {
            Str255 name = Str255::FromUtf8("Catégorie " + std::to_string(id));
            compte->GetCategoriesSet().AddRecord(id, name, Categorie{}, nullptr);
        }
        for (int i = 0; i < kOperations; ++i) {
            OperationRecord record;
            InitOperationForCompte(record, *compte, false);
            record.date = 86400 * (i / 10);
            record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
            record.state = uint8_t(i % 3);
            record.categoryId = int16_t(1 + i % kCategories);
            SetPString(record.label, "Opération " + std::to_string(i % 500));
            int32_t position = 0;
            compte->AddOperation(record, position, false);
            if (i % 10 != 0)
                continue;
            for (const double amount : {record.amount / 4, record.amount / 2}) {
                OperationRecord parent;
                compte->GetOperationAt(position, parent);
                SousOperationRecord line;
                InitSousOperationOf(line, parent);
                line.amount = amount;
                int32_t linePosition = 0;
                compte->AddSousOperation(position, line, linePosition);
            }
        }
    }
    ~BenchAccount() { std::filesystem::remove_all(mFolder); }

    std::unique_ptr<VRLWinCompte> Open()
    {
        auto compte = std::make_unique<VRLWinCompte>(nullptr, mSpec, false);
        compte->Initialise(false, true);
        return compte;
    }

private:
    std::string mFolder;
    CPFileSpec mSpec;
};

// The register with the panes its pages print, laid as the register window lays them.
struct RegisterWindow {
    explicit RegisterWindow(VRLWinCompte& compte)
        : top(nullptr, {0, 0, kWidth, kHeight}, nullptr), list(new VRLWinCompteList(&compte))
    {
        panes.push_back(std::make_unique<VRLListSoldesView>(&compte, list, &top,
                                                            port::gui::DeviceRect{-1, -1, kWidth, 49}, 1));
        panes.push_back(std::make_unique<VRLListView>(&compte, list, &top,
                                                      port::gui::DeviceRect{0, 65, kWidth, kHeight - 44}, 2));
        panes.push_back(std::make_unique<VRLListHeaderView>(
            &compte, list, &top, port::gui::DeviceRect{-1, 48, kWidth - 16, 65}, 3));
        panes.push_back(std::make_unique<VRLListTotauxView>(
            &compte, list, &top, port::gui::DeviceRect{-1, kHeight - 44, kWidth, kHeight - 15}, 5));
        list->OpenWindow();
        list->SetSortKeys(kSortCategory, 0);
        VRLCompteListPrefs options = *list->GetListParams();
        options.pageBreakOnPrimary = 1;
        options.printTotalsFirstPage = 1;
        options.showTotaux = 1;
        list->SetPrintOptions(options);
    }
    void Close(std::unique_ptr<VRLWinCompte>& compte)
    {
        panes.clear();
        compte.reset();
    }

    port::gui::ViewWindow top;
    VRLWinCompteList* list; // the account deletes it
    std::vector<std::unique_ptr<CPPane>> panes;
};

// One printed page of rows drawn into an A4 image, as the print job draws it.
double DrawOnePage(VRLCompteList& list, port::gui::OffscreenImage& image, int16_t number)
{
    port::gui::PainterContext device(image);
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    CPPrintPage page(&env, number, 1, number);
    page.SetRect(kA4);
    const Clock::time_point start = Clock::now();
    list.PrintPage(nullptr, &page, env, kA4);
    return Seconds(start);
}

void RegisterPrintPages(benchmark::State& state)
{
    MemoryGroupe groupe;
    groupe.SetAmountDecimals(2);
    static BenchAccount account;
    port::gui::OffscreenImage image(kA4.right, kA4.bottom);
    double counting = 0, drawing = 0;
    int16_t pages = 0;
    for (auto _ : state) {
        auto compte = account.Open();
        auto window = std::make_unique<RegisterWindow>(*compte);
        int16_t across = 0;
        bool acrossFirst = false;
        const Clock::time_point start = Clock::now();
        window->list->CountPages(kA4, across, pages, acrossFirst);
        const double seconds = Seconds(start);
        counting += seconds;
        drawing += DrawOnePage(*window->list, image, 2);
        window->Close(compte);
        state.SetIterationTime(seconds);
    }
    state.counters["pages"] = pages;
    state.counters["count_ms"] = counting * 1000 / double(state.iterations());
    state.counters["page_ms"] = drawing * 1000 / double(state.iterations());
    state.counters["count_pages_baselines"] = drawing > 0 ? counting / drawing : 0;
}

} // namespace

BENCHMARK(RegisterPrintPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
