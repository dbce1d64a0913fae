// The group balance: categories matched by name over the group's accounts, amounts in the
// reference currency, a cell's group detail, and the category edits through the group.

#include "modules/reports/VRLUserBilan.h"
#include "modules/reports/VRLUserFiltres.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/SystemUtilities.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "modules/common/tests/CategorieDialogScript.h"
#include "modules/common/tests/PrintedPageTexts.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/reports/VRLCompteBilan.h"
#include "modules/reports/VRLCompteFiltres.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "modules/reports/crosstab/VRLCompteAffectations.h"
#include "modules/reports/crosstab/VRLCompteBilanCroise.h"
#include "modules/reports/crosstab/VRLUserAffectations.h"
#include "modules/reports/crosstab/tests/CrossTabTestViews.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "modules/reports/tests/DetailLineAmounts.h"
#include "modules/reports/tests/SplitOperations.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPTableSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vrluserbilantest {

namespace {

constexpr FourCharCode kDollar = FourCharLo("USD ");

template <class Base> class TestUserBilanOf : public Base {
public:
    template <class... Args> explicit TestUserBilanOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        mViews = std::make_unique<ReportViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                               this->GetRows());
        this->SetUpWindow();
    }
    ~TestUserBilanOf() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews->view.get(); }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};
using TestUserBilan = TestUserBilanOf<VRLUserBilan>;
using TestUserSubBilan = TestUserBilanOf<VRLUserSubBilan>;

// A filter report, the account's or the group's, with its table views and no window.
template <class Report> class TestReportOf : public Report {
public:
    template <class... Args> explicit TestReportOf(Args&&... args) : Report(std::forward<Args>(args)...)
    {
        mViews = std::make_unique<ReportViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                               this->GetRows());
        this->Open();
    }
    ~TestReportOf() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews ? mViews->view.get() : nullptr; }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }
    VRLListMenuControl* GetFeuilleControl() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};

class UserBilanTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        port::gui::EnsureApplication();
        container.Start();
        Make("Courant.CPT");
        Make("Dollars.CPT");
        const CPFileSpec group = File("Famille", FourCharLo(".GDC"));
        groupe = std::make_unique<MemoryGroupe>("EUR", &group);
        groupe->AddDevise(2, "USD");
        Devise devise;
        InitDevise(devise);
        groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
        devise.rate = 0.5;
        devise.base = 1.0;
        groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
        courantFiles = std::make_unique<MemoryCompteFiles>(File("Courant", FourCharLo(".CPT")));
        dollarsFiles = std::make_unique<MemoryCompteFiles>(File("Dollars", FourCharLo(".CPT")));
        groupe->AddCompteRef(courantFiles->spec);
        groupe->AddCompteRef(dollarsFiles->spec);
        courant = std::make_unique<MemoryCompte>(*courantFiles);
        courant->Initialise(true);
        dollars = std::make_unique<MemoryCompte>(*dollarsFiles);
        dollars->Initialise(true);
        dollars->SetDeviseCode(kDollar);
        groupe->Open(false, false);
        BilanPrefs prefs;
        InitModulePeriodPrefs(prefs);
        prefs.periodStart = StoredDate(MakeDate(1, 1, 2025));
        prefs.periodEnd = StoredDate(MakeDate(1, 3, 2025));
        groupe->SetBilanPrefs(0, prefs);
    }
    void TearDown() override
    {
        dollars.reset();
        courant.reset();
        groupe.reset();
        FileTestFolder::TearDown();
    }
    static int16_t AddCategorie(CPResourceSet& set, const char* name, uint8_t type)
    {
        Categorie record;
        record.kind = type;
        Str255 text = Str255::FromUtf8(name);
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
        return id;
    }
    static void Add(MemoryCompte& compte, double amount, int16_t categorie, uint16_t month,
                    int16_t affectation = 0)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.categoryId = categorie;
        record.affectationId = affectation;
        record.state = 2;
        record.date = StoredDate(MakeDate(10, month, 2025));
        record.month = month;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
    static double Value(VRLUserBilan& bilan, int16_t row, int16_t column, int16_t kind = 1)
    {
        CPRGBColor color{};
        int16_t style = 0;
        uint8_t alignment = 0;
        bilan.GetTable().PrepareRow(row);
        return bilan.GetTable().GetCellValue(row, column, kind, color, style, alignment);
    }

    // The group's views over every account: a row of the "Bilan global" (its month and its total),
    // the "Détail global" of the year's operations (its lines and its totals) and the ledger book's
    // lines, each a figure to compare.
    struct GroupViews {
        struct Figure {
            const char* view;
            std::function<double()> figure;
        };
        GroupViews(VRLUserPreferences& groupe, VRLUserBilan& bilan, int16_t row)
            : detail(groupe, new VRLUserSumDetailFilter(groupe, false, 7, 2), 0, 0, kColorByState, nullptr,
                     true)
        {
            detail.Open();
            LivreDizorodParams params{};
            params.start = MakeDate(1, 1, 2025);
            params.end = MakeDate(31, 12, 2025);
            params.byte8 = kLivreDizorodOpenDizorod;
            params.byte9 = 1;
            book = std::make_unique<VRLLivreDizorod>(groupe, params, &format);
            figures = {
                {"Bilan global, the month", [&bilan, row] { return Value(bilan, row, 2); }},
                {"Bilan global, the total", [&bilan, row] { return Value(bilan, row, 4); }},
                {"Détail global, the lines",
                 [this] {
                     double sum = 0.0;
                     for (const double amount : DetailLineAmounts(detail))
                         sum += amount;
                     return sum;
                 }},
                {"Détail global, the totals",
                 [this] {
                     ExtMontantSet totals;
                     detail.GetStateTotals(totals);
                     return totals.Total();
                 }},
                {"Livre de comptes, the lines",
                 [this] {
                     // Counted as it prints, from the operations as they are.
                     int16_t across = 0, down = 0;
                     bool acrossFirst = true;
                     book->CountPages(Rect{0, 0, 842, 595}, across, down, acrossFirst);
                     double sum = 0.0;
                     for (const VRLLivreDizorodItem& item : book->GetItems())
                         sum += item.amount;
                     return sum;
                 }},
            };
        }
        GroupViews(const GroupViews&) = delete;
        GroupViews& operator=(const GroupViews&) = delete;

        VRLDetail detail;
        CPPrintFormat format;
        std::unique_ptr<VRLLivreDizorod> book;
        std::vector<Figure> figures;
    };

    VRLContainer container;
    std::unique_ptr<MemoryGroupe> groupe;
    std::unique_ptr<MemoryCompteFiles> courantFiles, dollarsFiles;
    std::unique_ptr<MemoryCompte> courant, dollars;
};

// The group's categories keep their objectives in the reference currency; Edition > Editer... on
// a row asks one in the currency the balance shows, named in the title.
TEST_F(UserBilanTest, TheCategoryDialogAsksTheObjectiveInTheCurrencyTheBalanceShows)
{
    Devise devise;
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    SetPString(devise.name, "Dollar");
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    Categorie record;
    groupe->GetCategoriesSet().ReadRecord(loyer, &record, sizeof record);
    record.objective = -100.0;
    groupe->GetCategoriesSet().WriteRecord(loyer, &record, sizeof record);
    VRLDesktopEditDialogServices desktop;
    VRLEditDialogServices* previous = SetEditDialogServices(&desktop);
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    bilan.SetDevise(kDollar);
    bilan.GetTableView()->GetSelection()->SelectRow(1, 0);
    std::string title, opened;
    port::gui::ScriptedUser user;
    AnswerCategorieDialog(user, title, opened, "-300");
    bilan.ObeyCommand(kCmdUserBilanEdit);
    SetEditDialogServices(previous);
    EXPECT_EQ(title, "Catégorie (Dollar)");
    EXPECT_EQ(opened, "-200,00");
    groupe->GetCategoriesSet().ReadRecord(loyer, &record, sizeof record);
    EXPECT_DOUBLE_EQ(+record.objective, -150.0);
}

// Every view over the group's accounts counts in the reference currency: an account in francs and
// one in dollars give the same sums, made in euros, in the balance's cells, the group detail's lines
// and totals, and the ledger book's lines.
TEST_F(UserBilanTest, EveryGroupViewCountsInTheReferenceCurrency)
{
    groupe->AddDevise(3, "FRF");
    Devise franc;
    InitDevise(franc);
    groupe->GetDevisesSet().ReadRecord(3, &franc, sizeof franc);
    franc.rate = 1.0 / 6.55957;
    franc.base = 1.0;
    groupe->GetDevisesSet().WriteRecord(3, &franc, sizeof franc);
    courant->SetDeviseCode(FourCharLo("FRF "));
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    Add(*courant, -655.96, AddCategorie(courant->GetCategoriesSet(), "Loyer", 1), 2); // -100,00 €
    Add(*dollars, -100.0, AddCategorie(dollars->GetCategoriesSet(), "Loyer", 1), 2);  // -50,00 €
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    GroupViews views(*groupe, bilan, bilan.GetRows().FindLineOfId(loyer));
    for (const auto& v : views.figures) {
        SCOPED_TRACE(v.view);
        EXPECT_NEAR(v.figure(), -150.0, 1e-9);
    }
}

// Twenty expenses of 9,55 $ at 0,9 in the dollar account land on half a cent each (8,595 €): every
// report shown in euros, the group's and the account's, and the total of a cell's "Détail" in
// euros give the lines converted once each, -172,00 €, where their sum converted is -171,90 €.
TEST_F(UserBilanTest, EveryReportInOneCurrencyGivesTheSameOperationsTheSameFigure)
{
    Devise devise;
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    devise.rate = 0.9;
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    const FourCharCode euro = FourCharCode(groupe->GetReferenceDeviseCode());
    const int16_t courses = AddCategorie(groupe->GetCategoriesSet(), "Courses", 1);
    const int16_t ownCourses = AddCategorie(dollars->GetCategoriesSet(), "Courses", 1);
    Affectation allocation{};
    Str255 name = Str255::FromUtf8("Maison");
    const int16_t maison = groupe->GetAffectationsSet().NewUniqueId();
    groupe->GetAffectationsSet().AddRecord(maison, name, &allocation, int32_t(sizeof allocation), nullptr);
    const int16_t ownMaison = dollars->GetAffectationsSet().NewUniqueId();
    dollars->GetAffectationsSet().AddRecord(ownMaison, name, &allocation, int32_t(sizeof allocation), nullptr);
    // A filter of every operation, the group's and the account's.
    name = Str255::FromUtf8("Tout");
    groupe->GetRecordSets()->filters->AddRecord(4, name, VRLSelectionMask(), nullptr);
    dollars->GetFiltersSet().AddRecord(dollars->GetFiltersSet().NewUniqueId(), name, VRLSelectionMask(), nullptr);
    double lines = 0.0;
    for (int n = 0; n < 20; ++n) {
        Add(*dollars, -9.55, ownCourses, 2, ownMaison);
        lines += groupe->ConvertToReference(int32_t(kDollar), -9.55);
    }
    lines = RoundDecimal(lines, 2);
    ASSERT_NEAR(lines, -172.0, 1e-9);
    ASSERT_NEAR(groupe->ConvertToReference(int32_t(kDollar), -9.55 * 20), -171.90, 1e-9);

    TestUserBilan global(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    global.SetDevise(euro);
    GroupViews group(*groupe, global, global.GetRows().FindLineOfId(courses));

    // The account's Bilan over January to March, its Bilan croisé over the year, both in euros.
    VRLCompteBilanPrefs bilanPrefs;
    InitModulePeriodPrefs(bilanPrefs);
    dollars->GetBilanPrefs(0, bilanPrefs);
    bilanPrefs.periodStart = StoredDate(MakeDate(1, 1, 2025));
    bilanPrefs.periodEnd = StoredDate(MakeDate(31, 3, 2025));
    dollars->SetBilanPrefs(0, bilanPrefs);
    WithViews<VRLCompteBilan> bilan(dollars.get(), kBilanGeneral, dollars->GetCategoriesSet(), true);
    bilan.SetDevise(euro);
    const int16_t bilanRow = bilan.GetRows().FindLineOfId(ownCourses);
    VRLCompteBilanCroisePrefs croisePrefs;
    dollars->GetBilanCroisePrefs(croisePrefs);
    croisePrefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
    croisePrefs.period.periodEnd = StoredDate(MakeDate(31, 12, 2025));
    dollars->SetBilanCroisePrefs(croisePrefs);
    WithViews<VRLCompteBilanCroise> croise(dollars.get(), true);
    croise.SetDevise(euro);
    const int16_t croiseRow = croise.GetRows().FindLineOfId(ownCourses);
    const int16_t croiseTotal = int16_t(croise.GetColumns().GetLineCount());
    // The allocation and filter reports, the account's and the group's, over January to March.
    VRLModulePeriodPrefsByte allocationPrefs;
    InitModulePeriodPrefs(allocationPrefs.period);
    allocationPrefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
    allocationPrefs.period.periodEnd = StoredDate(MakeDate(31, 3, 2025));
    dollars->SetAffectationsPrefs(allocationPrefs);
    groupe->SetAffectationsPrefs(allocationPrefs);
    WithViews<VRLCompteAffectations> allocations(dollars.get(), true);
    allocations.SetDevise(euro);
    const int16_t allocationRow = allocations.GetRows().FindLineOfId(ownMaison);
    WithViews<VRLUserAffectations> groupAllocations(groupe.get(), true);
    groupAllocations.SetDevise(euro);
    const int16_t groupAllocationRow = groupAllocations.GetRows().FindLineOfId(maison);
    FiltresPrefs filterPrefs;
    InitModulePeriodPrefsB(filterPrefs);
    filterPrefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
    filterPrefs.period.periodEnd = StoredDate(MakeDate(31, 3, 2025));
    dollars->SetFiltresPrefs(filterPrefs);
    groupe->SetFiltresPrefs(filterPrefs);
    TestReportOf<VRLCompteFiltres> filtres(dollars.get(), true);
    filtres.SetDevise(euro);
    TestReportOf<VRLUserFiltres> groupFiltres(groupe.get(), true);
    groupFiltres.SetDevise(euro);
    // The "Détail" of the account's Bilan's cell, its lines in dollars, its total shown in euros.
    VRLDetail detail(*dollars, CellFilter(bilan.GetTable().GetCellDetail(bilanRow, 2, 1)), kDollar, euro,
                     kColorByState, nullptr, true);
    detail.Open();
    const auto shownTotal = [&detail] {
        ExtMontantSet totals;
        MontantDepRec parts;
        const FourCharCode in = detail.GetTotalsToShow(totals, parts);
        return detail.ConvertAmount(in, totals.Total(), 0, 0.0);
    };

    std::vector<GroupViews::Figure> views = group.figures;
    views.insert(views.end(),
                 {
                     {"the account's Bilan, the month", [&] { return CellValue(bilan, bilanRow, 2); }},
                     {"the account's Bilan, the total", [&] { return CellValue(bilan, bilanRow, 4); }},
                     {"the account's Bilan croisé, the row's total",
                      [&] { return CellValue(croise, croiseRow, croiseTotal); }},
                     {"the account's allocations, the month",
                      [&] { return CellValue(allocations, allocationRow, 2); }},
                     {"the account's allocations, the total",
                      [&] { return CellValue(allocations, allocationRow, 4); }},
                     {"the group's allocations, the month",
                      [&] { return CellValue(groupAllocations, groupAllocationRow, 2); }},
                     {"the account's Filtres, the month", [&] { return CellValue(filtres, 1, 2); }},
                     {"the account's Filtres, the total", [&] { return CellValue(filtres, 1, 4); }},
                     {"the group's Filtres, the month", [&] { return CellValue(groupFiltres, 1, 2); }},
                     {"the Détail of the account's Bilan's cell, its total in euros", shownTotal},
                 });
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        EXPECT_NEAR(RoundDecimal(v.figure(), 2), lines, 1e-9);
    }

    // A twenty-first expense while the reports are open, then a new rate (0,7: 6,685 € a line).
    Add(*dollars, -9.55, ownCourses, 2, ownMaison);
    for (const auto& v : views) {
        SCOPED_TRACE(std::string("one more: ") + v.view);
        EXPECT_NEAR(RoundDecimal(v.figure(), 2), -180.60, 1e-9);
    }
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    devise.rate = 0.7;
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    for (const auto& v : views) {
        SCOPED_TRACE(std::string("at 0,7: ") + v.view);
        EXPECT_NEAR(RoundDecimal(v.figure(), 2), -140.49, 1e-9);
    }
}

// The "Bilan global" shown in francs: a cell and the total of its own "Détail" are the same euros
// converted once, even where each line converted on its own rounds the other way.
TEST_F(UserBilanTest, ACellShownInAnotherCurrencyIsTheTotalOfItsDetailConverted)
{
    const FourCharCode franc = FourCharLo("FRF ");
    groupe->AddDevise(3, "FRF");
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    const int16_t compteLoyer = AddCategorie(courant->GetCategoriesSet(), "Loyer", 1);
    // 100,01 € is 656,0226 F: three lines of 656,02 F, and 300,03 € is 1 968,07 F.
    for (int n = 0; n < 3; ++n)
        Add(*courant, -100.01, compteLoyer, 2);
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    bilan.SetDevise(franc);
    const int16_t row = bilan.GetRows().FindLineOfId(loyer);
    const double cell = Value(bilan, row, 2);
    auto* filter =
        static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(bilan.GetTable().GetCellDetail(row, 2, 1)));
    ASSERT_NE(filter, nullptr);
    const FourCharCode reference = FourCharCode(groupe->GetReferenceDeviseCode());
    VRLDetail detail(*groupe, filter, reference, franc, kColorByState, nullptr, true);
    detail.Open();
    ExtMontantSet totals;
    detail.GetStateTotals(totals);
    EXPECT_NEAR(cell, -1968.07, 1e-9);
    EXPECT_NEAR(detail.ConvertAmount(reference, totals.Total(), 0, 0.0), cell, 1e-9);
}

// The group's filter report over the same group: its filters match the accounts' operations by
// category name.
class TestUserFiltres : public TestReportOf<VRLUserFiltres> {
public:
    explicit TestUserFiltres(VRLUserPreferences* groupe) : TestReportOf<VRLUserFiltres>(groupe, true) {}
};

// The group's balance and filter report printed in another currency than the reference name it
// after the title (the filters after their sheet's name).
TEST_F(UserBilanTest, APrintedPageNamesTheCurrencyItsAmountsAreShownIn)
{
    Devise devise;
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    SetPString(devise.name, "Dollar");
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    TestUserFiltres filtres(groupe.get());
    const struct {
        const char* report;
        VRLModule& module;
    } reports[] = {{"Bilan global", bilan}, {"Filtres", filtres}};
    for (const auto& report : reports) {
        SCOPED_TRACE(report.report);
        for (const auto& [shown, named] :
             {std::pair<FourCharCode, bool>{kDollar, true}, {FourCharCode(0), false}}) {
            report.module.SetDevise(shown);
            const std::vector<std::string> texts = PrintedPageTexts(report.module);
            EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                                  [](const std::string& text) { return text.ends_with(" [Dollar]"); }),
                      named);
        }
    }
}

TEST_F(UserBilanTest, CategoriesSumOverTheAccountsInTheReferenceCurrency)
{
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    AddCategorie(groupe->GetCategoriesSet(), "Salaire", 2);
    Add(*courant, -500.0, AddCategorie(courant->GetCategoriesSet(), "Loyer", 1), 2);
    Add(*dollars, -100.0, AddCategorie(dollars->GetCategoriesSet(), "loyer", 1), 2);
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    // Loyer, Salaire, Non défini, Total, Cumul; months 1-3, Total.
    ASSERT_EQ(bilan.GetRows().GetLineCount(), 5);
    const int16_t row = bilan.GetRows().FindLineOfId(loyer);
    EXPECT_DOUBLE_EQ(Value(bilan, row, 2), -550.0);
    EXPECT_DOUBLE_EQ(Value(bilan, row, 4), -550.0);
    EXPECT_DOUBLE_EQ(Value(bilan, 5, 3), -550.0);

    auto* filter =
        static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(bilan.GetTable().GetCellDetail(row, 2, 1)));
    ASSERT_NE(filter, nullptr);
    VRLDetail detail(*groupe, filter, 0, 0, kColorByState, nullptr, true);
    detail.Open();
    EXPECT_EQ(detail.CountItems(), 2);
}

TEST_F(UserBilanTest, TypedBalanceAndMergeThroughTheGroup)
{
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    const int16_t logement = AddCategorie(groupe->GetCategoriesSet(), "Logement", 1);
    AddCategorie(groupe->GetCategoriesSet(), "Salaire", 2);
    Add(*courant, -500.0, AddCategorie(courant->GetCategoriesSet(), "Loyer", 1), 2);
    Add(*courant, -70.0, AddCategorie(courant->GetCategoriesSet(), "Logement", 1), 2);
    TestUserSubBilan depenses(groupe.get(), 1, true);
    // Loyer, Logement, Total, Cumul.
    ASSERT_EQ(depenses.GetRows().GetLineCount(), 4);
    EXPECT_EQ(groupe->GetBilanModule(1), &depenses);
    depenses.MergeCategories({loyer}, logement);
    EXPECT_FALSE(groupe->GetCategoriesSet().Exists(loyer));
    EXPECT_EQ(depenses.GetRows().GetLineCount(), 3);
    // The account's categories merged too: every operation is still counted.
    EXPECT_DOUBLE_EQ(Value(depenses, 1, 2), -570.0);

    CPScriptedDialogServices dialogs;
    depenses.GetTableView()->GetSelection()->SelectRow(1, 0);
    dialogs.AnswerText("Salaire").Cancel();
    depenses.ObeyCommand(kCmdUserBilanRename);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm).size(), 1u);
    EXPECT_TRUE(groupe->GetCategoriesSet().Exists(logement));
}

TEST_F(UserBilanTest, GroupFilterReportCountsStatesAndSharedOperations)
{
    const int16_t courses = AddCategorie(groupe->GetCategoriesSet(), "Courses", 1);
    const int16_t account = AddCategorie(courant->GetCategoriesSet(), "courses", 1);
    for (auto [amount, state] : {std::pair{-120.50, uint8_t(0)}, std::pair{20.0, uint8_t(2)}}) {
        OperationRecord record;
        InitOperationForCompte(record, *courant, false);
        record.amount = amount;
        record.categoryId = account;
        record.state = state;
        record.date = StoredDate(MakeDate(10, 3, 2025));
        record.month = 3;
        int32_t position = 0;
        courant->AddOperation(record, position, false);
    }
    VRLUserRecordSets& sets = *groupe->GetRecordSets();
    VRLSelectionMask onlyCourses;
    onlyCourses.categories = IdList({courses});
    Str255 name = Str255::FromUtf8("Alimentation");
    sets.filters->AddRecord(4, name, onlyCourses, nullptr);
    name = Str255::FromUtf8("Tout");
    sets.filters->AddRecord(5, name, VRLSelectionMask(), nullptr);
    FiltresPrefs prefs;
    InitModulePeriodPrefsB(prefs);
    prefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
    prefs.period.periodEnd = StoredDate(MakeDate(1, 6, 2025));
    groupe->SetFiltresPrefs(prefs);

    TestUserFiltres report(groupe.get());
    EXPECT_EQ(groupe->GetFiltresModule(), &report);
    auto cell = [&report](int16_t row, int16_t column, CPRGBColor& color) {
        int16_t style = 0;
        uint8_t alignment = 0;
        report.GetTable().PrepareRow(row);
        return report.GetTable().GetCellValue(row, column, 1, color, style, alignment);
    };
    CPRGBColor expense{}, income{}, colour{};
    groupe->GetColor(1, expense);
    groupe->GetColor(2, income);
    EXPECT_DOUBLE_EQ(cell(1, 3, colour), -100.50);
    EXPECT_EQ(colour, expense);
    EXPECT_DOUBLE_EQ(cell(3, 3, colour), -201.0); // both filters hold it
    report.SetShownStates(false, false, true);
    EXPECT_DOUBLE_EQ(cell(1, 3, colour), 20.0);
    EXPECT_EQ(colour, income);

    // A filter moved to a sheet further down, still empty, comes first in it.
    CPResourceSet& sheets = *sets.filterSheets;
    name = Str255::FromUtf8("Maison");
    sheets.AddRecord(7, name, nullptr, 0, nullptr);
    report.GetTableView()->GetSelection()->SelectRow(2, 0);
    CPScriptedDialogServices dialogs;
    dialogs.AnswerRecord(7);
    report.MoveFilterToSheet();
    ASSERT_EQ(CountSheetFilters(sheets, 7), 1);
    EXPECT_EQ(SheetFilterAt(sheets, 7, 1), 5);
    report.SelectSheet(7);
    EXPECT_EQ(report.GetRows().GetLineCount(), 3);
}

// The group's filter over split operations of two accounts (one in dollars): the detail of a
// cell lists the lines that make it, with the split lines searched and without.
TEST_F(UserBilanTest, GroupFilterDetailsListTheLinesThatMakeTheCell)
{
    const int16_t courses = AddCategorie(groupe->GetCategoriesSet(), "Courses", 1);
    const int16_t ici = AddCategorie(courant->GetCategoriesSet(), "courses", 1);
    const int16_t cadeaux = AddCategorie(courant->GetCategoriesSet(), "Cadeaux", 1);
    const int16_t la = AddCategorie(dollars->GetCategoriesSet(), "Courses", 1);
    const int16_t maison = AddCategorie(dollars->GetCategoriesSet(), "Maison", 1);
    AddSplitOperation(*courant, -143.51, 0, 2,
                      {{-34.19, cadeaux}, {-55.49, ici}, {-44.13, cadeaux}, {-9.70, ici}});
    AddSplitOperation(*courant, -96.00, ici, 2, {{-30.00, cadeaux}, {-56.00, ici}});
    AddSplitOperation(*courant, -75.25, ici, 2, {});
    AddSplitOperation(*dollars, -180.00, 0, 2, {{-120.00, la}, {-60.00, maison}});
    AddSplitOperation(*dollars, -130.00, la, 3, {{-110.00, la}, {-20.00, maison}});

    VRLUserRecordSets& sets = *groupe->GetRecordSets();
    FiltresPrefs prefs;
    InitModulePeriodPrefsB(prefs);
    prefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
    prefs.period.periodEnd = StoredDate(MakeDate(1, 3, 2025));
    groupe->SetFiltresPrefs(prefs);
    struct Case {
        bool splitLines;
        size_t february;
        size_t period;
    };
    // Searched: -55.49, -10.00 (what -96.00 leaves), -56.00, -75.25, 120 $; in March 110 $.
    // Whole operations: -96.00, -75.25; in March 130 $.
    for (const Case& c : {Case{true, 5, 6}, Case{false, 2, 3}}) {
        VRLSelectionMask mask;
        mask.categories = IdList({courses});
        mask.amountMode = VRLSelectionMask::kModeBetween;
        mask.amountKind = VRLSelectionMask::kKindAny;
        mask.amountLow = -150.0;
        mask.amountHigh = -50.0;
        mask.splitLines = c.splitLines ? 1 : 0;
        Str255 name = Str255::FromUtf8("Courses moyennes");
        sets.filters->AddRecord(4, name, mask, nullptr);
        {
            TestUserFiltres report(groupe.get());
            for (auto [column, count] :
                 {std::pair{int16_t(2), c.february}, std::pair{int16_t(4), c.period}}) {
                CPRGBColor color{};
                int16_t style = 0;
                uint8_t alignment = 0;
                report.GetTable().PrepareRow(1);
                const double cell = report.GetTable().GetCellValue(1, column, 1, color, style, alignment);
                auto* filter = static_cast<VRLDetailFilter*>(
                    static_cast<CPCellViewer*>(report.GetTable().GetCellDetail(1, column, 1)));
                ASSERT_NE(filter, nullptr);
                VRLDetail detail(*groupe, filter, 0, 0, kColorByState, nullptr, true);
                detail.Open();
                EXPECT_EQ(size_t(detail.CountItems()), count) << c.splitLines << " " << column;
                ExtMontantSet totals;
                detail.GetStateTotals(totals);
                EXPECT_NEAR(totals.Total(), cell, 0.005) << c.splitLines << " " << column;
            }
        }
        sets.filters->RemoveRecordById(4);
    }
}

// The group's selection details over the same split operations: "Détail global..." lists each
// split line that meets the selection on its own and what an operation that meets it leaves; the
// search lists the whole operations that meet it, by a split line when the split lines are
// searched. Each totals its lines.
TEST_F(UserBilanTest, GroupSelectionDetailsListTheLinesThatMeetTheSelection)
{
    const int16_t courses = AddCategorie(groupe->GetCategoriesSet(), "Courses", 1);
    const int16_t ici = AddCategorie(courant->GetCategoriesSet(), "courses", 1);
    const int16_t cadeaux = AddCategorie(courant->GetCategoriesSet(), "Cadeaux", 1);
    const int16_t la = AddCategorie(dollars->GetCategoriesSet(), "Courses", 1);
    const int16_t maison = AddCategorie(dollars->GetCategoriesSet(), "Maison", 1);
    AddSplitOperation(*courant, -143.51, 0, 2,
                      {{-34.19, cadeaux}, {-55.49, ici}, {-44.13, cadeaux}, {-9.70, ici}});
    AddSplitOperation(*courant, -96.00, ici, 2, {{-30.00, cadeaux}, {-56.00, ici}});
    AddSplitOperation(*courant, -75.25, ici, 2, {});
    AddSplitOperation(*dollars, -180.00, 0, 2, {{-120.00, la}, {-60.00, maison}});
    AddSplitOperation(*dollars, -130.00, la, 3, {{-110.00, la}, {-20.00, maison}});
    const auto usd = [this](double amount) { return groupe->ConvertToReference(kDollar, amount); };
    struct Case {
        bool detailForm;
        bool splitLines;
        std::vector<double> lines;
    };
    const std::vector<double> ownLines = {-55.49, -10.00, -56.00, -75.25, usd(-120.00), usd(-110.00)};
    const Case cases[] = {
        {true, true, ownLines},
        {true, false, ownLines},
        {false, true, {-143.51, -96.00, -75.25, usd(-180.00), usd(-130.00)}},
        {false, false, {-96.00, -75.25, usd(-130.00)}},
    };
    for (const Case& c : cases) {
        const std::string what =
            std::string(c.detailForm ? "detail" : "search") + (c.splitLines ? ", split lines searched" : "");
        VRLSelectionMask mask;
        mask.categories = IdList({courses});
        mask.amountMode = VRLSelectionMask::kModeBetween;
        mask.amountKind = VRLSelectionMask::kKindAny;
        mask.amountLow = -150.0;
        mask.amountHigh = -50.0;
        mask.splitLines = c.splitLines ? 1 : 0;
        Handle criteria = nullptr;
        mask.EncodeWithGroupeSets(criteria, *groupe);
        ASSERT_NE(criteria, nullptr);
        const Str255 name = Str255::FromUtf8("Courses moyennes");
        VRLDetailFilter* filter = nullptr;
        if (c.detailForm)
            filter = new VRLUserDetailDetailFilter(*groupe, kCompteKindSearch, criteria, name);
        else
            filter = new VRLUserFindDetailFilter(*groupe, kCompteKindSearch, criteria, name);
        VRLDetail detail(*groupe, filter, 0, 0, kColorByState, nullptr, true);
        detail.Open();
        std::vector<double> lines = DetailLineAmounts(detail);
        std::vector<double> expected = c.lines;
        std::sort(lines.begin(), lines.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(lines.size(), expected.size()) << what;
        double sum = 0.0;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i], expected[i], 1e-9) << what;
            sum += expected[i];
        }
        ExtMontantSet totals;
        detail.GetStateTotals(totals);
        EXPECT_NEAR(totals.Total(), sum, 0.005) << what;
    }
}

} // namespace

} // namespace vrluserbilantest
