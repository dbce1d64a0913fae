// The group balance: categories matched by name over the group's accounts, amounts in the
// reference currency, a cell's group detail, and the category edits through the group.

#include "modules/reports/VRLUserBilan.h"
#include "modules/reports/VRLUserFiltres.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/SystemUtilities.h"
#include "foundation/tests/FileTestFolder.h"
#include "foundation/tests/TestSeeds.h"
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
#include "modules/reports/crosstab/VRLUserBilanCroise.h"
#include "modules/reports/crosstab/tests/CrossTabTestViews.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "modules/reports/tests/DetailLineAmounts.h"
#include "modules/reports/tests/SplitOperations.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vrluserbilantest {

namespace {

// Builds a group of two accounts whose reference currency is the euro, then checks that its
// reports give the same sums however they are reached. The fixture makes the accounts, the
// dollar's rate and a short period; a test adds categories, operations and preferences, then opens
// the reports. Figures are kept as closures that read an open report again at each call, so one
// report can be checked before and after an operation, a split line or a rate changes. Group and
// account categories have separate ids and meet by name, so tests add the same name to both sets.
constexpr FourCharCode kDollar = FourCharLo("USD ");

// Wraps a group balance so that it runs with table views and no window of its own. The views are
// made from the base's table, columns and rows, so they can be built only once the base
// constructor has finished; virtual calls made during that constructor still reach the base's
// versions, not these overrides.
template <class Base> class TestUserBilanOf : public Base {
public:
    template <class... Args> explicit TestUserBilanOf(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        // Comes before SetUpWindow because GetTableView dereferences mViews without a check: a
        // request for the table view before this line would read through a null pointer.
        mViews = std::make_unique<ReportViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                               this->GetRows());
        this->SetUpWindow();
    }
    // Drops the views while the base is still alive, since they were made from its table, top
    // left, columns and rows.
    ~TestUserBilanOf() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews->view.get(); }
    // There is no currency menu here, so a test chooses the shown currency by calling SetDevise.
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
        // The views exist before Open, so the report can find its table view while it opens; until
        // this line GetTableView gives null.
        mViews = std::make_unique<ReportViews>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                               this->GetRows());
        this->Open();
    }
    ~TestReportOf() override { mViews.reset(); }
    // Gives null before the views are made and after the destructor drops them, so a call at
    // either end of the report's life gets no view instead of a bad read.
    CPTableView* GetTableView() override { return mViews ? mViews->view.get() : nullptr; }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }
    VRLListMenuControl* GetFeuilleControl() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};

// Each test gets a fresh folder, group and pair of accounts. The euro account is courant and the
// other is dollars, though some tests give either one another currency, so read the account's
// currency code and not the member's name.
class UserBilanTest : public FileTestFolder {
public:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        port::gui::EnsureApplication();
        container.Start();
        Make("Courant.CPT");
        Make("Dollars.CPT");
        const CPFileSpec group = File("Famille", FourCharLo(".GDC"));
        // Currency 2 is the dollar in every test that reads or writes record 2. Tests that need a
        // third currency add it as record 3, so these ids must stay as they are.
        groupe = std::make_unique<MemoryGroupe>("EUR", &group);
        groupe->AddDevise(2, "USD");
        Devise devise;
        InitDevise(devise);
        groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
        // With a base of 1, a rate of 0.5 makes one dollar worth 0.50 €: -100.00 $ counts as
        // -50.00 €. Tests that need rounding cases write another rate over this one and leave the
        // base as it is.
        devise.rate = 0.5;
        devise.base = 1.0;
        groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
        courantFiles = std::make_unique<MemoryCompteFiles>(File("Courant", FourCharLo(".CPT")));
        dollarsFiles = std::make_unique<MemoryCompteFiles>(File("Dollars", FourCharLo(".CPT")));
        // The accounts' files are referenced in the group before it is opened below, and the
        // accounts themselves are initialised in between. By the time Open runs, both accounts
        // exist and the dollar one already has its currency.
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
        // The end is given as the first of March but the whole month counts: operations dated the
        // 10th of March are expected in a period that ends this way. A balance over this period
        // has columns 1 to 3 for January to March and column 4 for the total.
        prefs.periodEnd = StoredDate(MakeDate(1, 3, 2025));
        groupe->SetBilanPrefs(0, prefs);
    }
    void TearDown() override
    {
        // The accounts go before the group that refers to them, and the group before the folder is
        // torn down. The MemoryCompteFiles objects outlive this method, since they are destroyed
        // with the fixture.
        dollars.reset();
        courant.reset();
        groupe.reset();
        FileTestFolder::TearDown();
    }
    // The type separates expenses from income: categories made with 1 appear in the sub-balance
    // opened for type 1, and "Salaire", made with 2, does not. The id returned is valid in the
    // given set alone, so a group id must not be put in an account's operation.
    static int16_t AddCategorie(CPResourceSet& set, const char* name, uint8_t type)
    {
        Categorie record;
        record.kind = type;
        Str255 text = Str255::FromUtf8(name);
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, &record, int32_t(sizeof record), nullptr);
        return id;
    }
    // Adds a whole operation with no split line, dated the 10th so that it falls well inside its
    // month. The category and allocation are ids of the account's own sets. The amount is in the
    // account's currency, and an allocation of 0 leaves the operation without one.
    static void Add(MemoryCompte& compte, double amount, int16_t categorie, uint16_t month,
                    int16_t affectation = 0)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.categoryId = categorie;
        record.affectationId = affectation;
        // State 2 is the one shown by the third flag of SetShownStates, as the filter report test
        // relies on; that test builds its own records to get two different states.
        record.state = 2;
        record.date = StoredDate(MakeDate(10, month, 2025));
        // The month is stored beside the date and has to agree with it, so both come from the same
        // argument.
        record.month = month;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
    static double Value(VRLUserBilan& bilan, int16_t row, int16_t column, int16_t kind = 1)
    {
        CPRGBColor color{};
        int16_t style = 0;
        uint8_t alignment = 0;
        // The row has to be prepared before a cell of it is read. Doing so at each call also makes
        // the figure follow operations and rates changed since the last read. The colour, style
        // and alignment are required by GetCellValue and dropped here.
        bilan.GetTable().PrepareRow(row);
        return bilan.GetTable().GetCellValue(row, column, kind, color, style, alignment);
    }

    // The group's views over every account: a row of the "Bilan global" (its month and its total),
    // the "Détail global" of the year's operations (its lines and its totals) and the ledger book's
    // lines, each a figure to compare.
    struct GroupViews {
        // A label for the failure trace and a closure that works out the amount when called.
        // Holding the closure and not its result is what lets a test change the data and compare
        // the same open views again.
        struct Figure {
            const char* view;
            std::function<double()> figure;
        };
        // Keeps a reference to the balance and copies the row number, so the balance must outlive
        // this object and the row must not move. The detail and the book cover the whole of 2025,
        // wider than the balance's period; the two agree because tests put their operations in
        // February.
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
            // The labels do more than name a failure: ReportsInEuros takes a view whose label
            // starts with "Bilan" as a figure of "Courses" and the others as figures of every
            // operation. Renaming one without keeping its prefix changes the amount it is compared
            // with.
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
                     // Counting the pages is what makes the book's items, so it must run before
                     // GetItems, and again at each call for the figure to include later changes.
                     // The page counts themselves are not used.
                     book->CountPages(Rect{0, 0, 842, 595}, across, down, acrossFirst);
                     double sum = 0.0;
                     for (const VRLLivreDizorodItem& item : book->GetItems())
                         sum += item.amount;
                     return sum;
                 }},
            };
        }
        // The closures in figures hold this object's address. A copy would carry closures that
        // still read the detail and the book of the original, so copying is ruled out.
        GroupViews(const GroupViews&) = delete;
        GroupViews& operator=(const GroupViews&) = delete;

        VRLDetail detail;
        // Declared before the book, which is given its address: members are destroyed in reverse
        // order, so the format is still there when the book goes.
        CPPrintFormat format;
        std::unique_ptr<VRLLivreDizorod> book;
        std::vector<Figure> figures;
    };

    VRLContainer container;
    std::unique_ptr<MemoryGroupe> groupe;
    // The accounts are built from these objects by reference, so these are declared first and
    // destroyed last.
    std::unique_ptr<MemoryCompteFiles> courantFiles, dollarsFiles;
    std::unique_ptr<MemoryCompte> courant, dollars;
};

// The group's categories keep their objectives in the reference currency; Edition > Editer... on
// a row asks one in the currency the balance shows, named in the title.
TEST_F(UserBilanTest, TheCategoryDialogAsksTheObjectiveInTheCurrencyTheBalanceShows)
{
    Devise devise;
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    // The dialog's title takes the name stored in the currency record, not its code, so the name
    // is set to a known text before the balance is opened.
    SetPString(devise.name, "Dollar");
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    Categorie record;
    groupe->GetCategoriesSet().ReadRecord(loyer, &record, sizeof record);
    // At 0.5 € for a dollar, this objective of -100.00 € must open as -200,00 in the dialog. The
    // -300 typed there is in dollars too, and must be stored back as -150.00 €.
    record.objective = -100.0;
    groupe->GetCategoriesSet().WriteRecord(loyer, &record, sizeof record);
    VRLDesktopEditDialogServices desktop;
    VRLEditDialogServices* previous = SetEditDialogServices(&desktop);
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    bilan.SetDevise(kDollar);
    bilan.GetTableView()->GetSelection()->SelectRow(1, 0);
    std::string title, opened;
    port::gui::ScriptedUser user;
    // The answer is prepared before the command, because the dialog opens and closes within
    // ObeyCommand. The title and the amount it opened with are filled in during that call and can
    // be checked only after it.
    AnswerCategorieDialog(user, title, opened, "-300");
    bilan.ObeyCommand(kCmdUserBilanEdit);
    // Puts back the services found at the start, since desktop is a local object and must not stay
    // installed after the test returns.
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
    // The currency's value in euros is the rate, so the usual 6.55957 francs to the euro is
    // inverted. The line of -655.96 F is worth -100.00005 € or so and counts as -100.00 once
    // rounded to the cent; the tolerance of 1e-9 would show a line that was not rounded.
    franc.rate = 1.0 / 6.55957;
    franc.base = 1.0;
    groupe->GetDevisesSet().WriteRecord(3, &franc, sizeof franc);
    courant->SetDeviseCode(FourCharLo("FRF "));
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    Add(*courant, -655.96, AddCategorie(courant->GetCategoriesSet(), "Loyer", 1), 2); // -100,00 €
    Add(*dollars, -100.0, AddCategorie(dollars->GetCategoriesSet(), "Loyer", 1), 2);  // -50,00 €
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    // The row is found by the group's category id, while the operations carry the ids of their own
    // accounts. A sum of -150.00 therefore needs both accounts' "Loyer" to be matched by name:
    // -100.00 from the francs and -50.00 from the dollars.
    GroupViews views(*groupe, bilan, bilan.GetRows().FindLineOfId(loyer));
    for (const auto& v : views.figures) {
        SCOPED_TRACE(v.view);
        EXPECT_NEAR(v.figure(), -150.0, 1e-9);
    }
}

// Every report shown in euros over the dollar account (or the group), each a figure of its row:
// the category "Courses", the category "Loisirs" or the allocation "Maison" and the filter of every
// operation (the whole operations).
struct ReportsInEuros {
    // Tells which expected sum a figure is compared with: the lines in "Courses", those in
    // "Loisirs", or the operations whole. With unsplit operations in "Courses", the first and last
    // are equal and "Loisirs" is zero; split operations make all three differ.
    enum Row { kCourses, kLoisirs, kWhole };
    struct Figure {
        const char* view;
        Row row;
        std::function<double()> figure;
    };
    // The plain names are ids in the group's sets and the names starting with own are ids in the
    // account's sets. The group's reports find their rows by the former, while operations and the
    // account's reports use the latter.
    struct Ids {
        int16_t courses, ownCourses, loisirs, ownLoisirs, maison, ownMaison;
    };

    // The account's Bilan over January to March, its Bilan croisé over the year, its allocation
    // and filter reports and the group's over January to March, the "Détail" of the account's
    // Bilan's February cell of "Courses", its lines in the account's currency, its total shown in
    // euros.
    ReportsInEuros(VRLUserPreferences& groupe, MemoryCompte& dollars, const Ids& ids)
        : euro(FourCharCode(groupe.GetReferenceDeviseCode())),
          global(&groupe, 0, groupe.GetCategoriesSet(), true),
          group(groupe, SetDevise(global, euro), global.GetRows().FindLineOfId(ids.courses)),
          bilan(&SetPeriod(dollars), kBilanGeneral, dollars.GetCategoriesSet(), true),
          croise(&SetCroisePeriod(dollars), true),
          allocations(&SetAllocationPeriod(groupe, dollars), true),
          groupAllocations(&groupe, true),
          filtres(&SetFilterPeriod(groupe, dollars), true),
          groupFiltres(&groupe, true),
          detail(dollars, CellFilter(SetDevise(bilan, euro).GetTable().GetCellDetail(
                              bilan.GetRows().FindLineOfId(ids.ownCourses), 2, 1)),
                 dollars.GetDeviseCode(), euro, kColorByState, nullptr, true)
    {
        // These reports are switched to euros here; global and bilan were switched already in the
        // initialiser list, because group and detail are built from them and need them in euros by
        // then.
        croise.SetDevise(euro);
        allocations.SetDevise(euro);
        groupAllocations.SetDevise(euro);
        filtres.SetDevise(euro);
        groupFiltres.SetDevise(euro);
        detail.Open();
        // Rows are looked up once and copied into the closures below. This holds while the reports
        // are open because the tests change operations and rates but add no category or allocation
        // after this point.
        const int16_t bilanRow = bilan.GetRows().FindLineOfId(ids.ownCourses);
        const int16_t bilanLoisirs = bilan.GetRows().FindLineOfId(ids.ownLoisirs);
        const int16_t globalLoisirs = global.GetRows().FindLineOfId(ids.loisirs);
        const int16_t croiseRow = croise.GetRows().FindLineOfId(ids.ownCourses);
        // The cross balance's last column is its total, so its number is the count of columns.
        const int16_t croiseTotal = int16_t(croise.GetColumns().GetLineCount());
        const int16_t allocationRow = allocations.GetRows().FindLineOfId(ids.ownMaison);
        const int16_t groupAllocationRow = groupAllocations.GetRows().FindLineOfId(ids.maison);
        // The group's views: the Bilan global's row of "Courses", the Détail global's and the
        // ledger book's lines of every operation.
        for (const GroupFigure& v : group.figures)
            figures.push_back({v.view, std::string_view(v.view).starts_with("Bilan") ? kCourses : kWhole, v.figure});
        figures.insert(
            figures.end(),
            {
                {"Bilan global, Loisirs' month", kLoisirs, [=, this] { return UserBilanTest::Value(global, globalLoisirs, 2); }},
                {"the account's Bilan, the month", kCourses, [=, this] { return CellValue(bilan, bilanRow, 2); }},
                {"the account's Bilan, the total", kCourses, [=, this] { return CellValue(bilan, bilanRow, 4); }},
                {"the account's Bilan, Loisirs' month", kLoisirs,
                 [=, this] { return CellValue(bilan, bilanLoisirs, 2); }},
                {"the account's Bilan croisé, the row's total", kCourses,
                 [=, this] { return CellValue(croise, croiseRow, croiseTotal); }},
                {"the account's allocations, the month", kWhole,
                 [=, this] { return CellValue(allocations, allocationRow, 2); }},
                {"the account's allocations, the total", kWhole,
                 [=, this] { return CellValue(allocations, allocationRow, 4); }},
                {"the group's allocations, the month", kWhole,
                 [=, this] { return CellValue(groupAllocations, groupAllocationRow, 2); }},
                {"the account's Filtres, the month", kWhole, [this] { return CellValue(filtres, 1, 2); }},
                {"the account's Filtres, the total", kWhole, [this] { return CellValue(filtres, 1, 4); }},
                {"the group's Filtres, the month", kWhole, [this] { return CellValue(groupFiltres, 1, 2); }},
                {"the Détail of the account's Bilan's cell, its total in euros", kCourses,
                 [this] {
                     // GetTotalsToShow returns the currency in which it filled the totals, and the
                     // conversion starts from that answer. The figure thus does not presume
                     // whether the sums came in the account's currency or in euros.
                     ExtMontantSet totals;
                     MontantDepRec parts;
                     const FourCharCode in = detail.GetTotalsToShow(totals, parts);
                     return detail.ConvertAmount(in, totals.Total(), 0, 0.0);
                 }},
            });
    }
    // The closures keep this object's address and read its report members through it, so a copy
    // would read the reports of the original.
    ReportsInEuros(const ReportsInEuros&) = delete;
    ReportsInEuros& operator=(const ReportsInEuros&) = delete;

    using GroupFigure = UserBilanTest::GroupViews::Figure;
    // Returns the report it was given so that a switch of currency can be made inside another
    // member's initialiser, where no separate statement fits.
    template <class Report> static Report& SetDevise(Report& report, FourCharCode devise)
    {
        report.SetDevise(devise);
        return report;
    }
    // Like the other period helpers, writes the preferences and hands the account back, so that
    // the write happens just before the report built from it. The preferences are read before the
    // dates are changed, which keeps the account's other settings. January to March puts February
    // in column 2 and the total in column 4.
    static MemoryCompte& SetPeriod(MemoryCompte& dollars)
    {
        VRLCompteBilanPrefs bilanPrefs;
        InitModulePeriodPrefs(bilanPrefs);
        dollars.GetBilanPrefs(0, bilanPrefs);
        bilanPrefs.periodStart = StoredDate(MakeDate(1, 1, 2025));
        bilanPrefs.periodEnd = StoredDate(MakeDate(31, 3, 2025));
        dollars.SetBilanPrefs(0, bilanPrefs);
        return dollars;
    }
    // Covers the whole year, unlike the other reports of this struct. The figures still agree
    // because the operations are all in February, and only the row's total is read from this
    // report.
    static MemoryCompte& SetCroisePeriod(MemoryCompte& dollars)
    {
        VRLCompteBilanCroisePrefs croisePrefs;
        dollars.GetBilanCroisePrefs(croisePrefs);
        croisePrefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
        croisePrefs.period.periodEnd = StoredDate(MakeDate(31, 12, 2025));
        dollars.SetBilanCroisePrefs(croisePrefs);
        return dollars;
    }
    // Writes the same period to the account and to the group, though it returns the account alone.
    // The group's allocation report has no helper of its own and depends on this call having been
    // made first.
    static MemoryCompte& SetAllocationPeriod(VRLUserPreferences& groupe, MemoryCompte& dollars)
    {
        VRLModulePeriodPrefsByte allocationPrefs;
        InitModulePeriodPrefs(allocationPrefs.period);
        allocationPrefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
        allocationPrefs.period.periodEnd = StoredDate(MakeDate(31, 3, 2025));
        dollars.SetAffectationsPrefs(allocationPrefs);
        groupe.SetAffectationsPrefs(allocationPrefs);
        return dollars;
    }
    // As with the allocations, one call sets the period of both filter reports, so the account's
    // must be initialised before the group's.
    static MemoryCompte& SetFilterPeriod(VRLUserPreferences& groupe, MemoryCompte& dollars)
    {
        FiltresPrefs filterPrefs;
        InitModulePeriodPrefsB(filterPrefs);
        filterPrefs.period.periodStart = StoredDate(MakeDate(1, 1, 2025));
        filterPrefs.period.periodEnd = StoredDate(MakeDate(31, 3, 2025));
        dollars.SetFiltresPrefs(filterPrefs);
        groupe.SetFiltresPrefs(filterPrefs);
        return dollars;
    }

    // The order of these members matters, because they are initialised in this order whatever the
    // constructor's list says. The shown currency comes first; global must precede group and bilan
    // must precede detail, which read rows and cells from them; allocations and filtres must
    // precede the group's versions, whose period they write.
    FourCharCode euro;
    TestUserBilan global;
    UserBilanTest::GroupViews group;
    WithViews<VRLCompteBilan> bilan;
    WithViews<VRLCompteBilanCroise> croise;
    WithViews<VRLCompteAffectations> allocations;
    WithViews<VRLUserAffectations> groupAllocations;
    TestReportOf<VRLCompteFiltres> filtres;
    TestReportOf<VRLUserFiltres> groupFiltres;
    VRLDetail detail;
    std::vector<Figure> figures;
};

// The categories "Courses" and "Loisirs" and the allocation "Maison", the group's and the dollar
// account's, and a filter "Tout" of every operation in each.
ReportsInEuros::Ids AddReportRecords(VRLUserPreferences& groupe, MemoryCompte& dollars)
{
    // Each name is added twice, once to the group and once to the account, and gets an id in each
    // set. The equal names are what ties them: a spelling changed on one side would leave the
    // account's operations out of the group's row.
    ReportsInEuros::Ids ids{};
    ids.courses = UserBilanTest::AddCategorie(groupe.GetCategoriesSet(), "Courses", 1);
    ids.ownCourses = UserBilanTest::AddCategorie(dollars.GetCategoriesSet(), "Courses", 1);
    ids.loisirs = UserBilanTest::AddCategorie(groupe.GetCategoriesSet(), "Loisirs", 1);
    ids.ownLoisirs = UserBilanTest::AddCategorie(dollars.GetCategoriesSet(), "Loisirs", 1);
    Affectation allocation{};
    Str255 name = Str255::FromUtf8("Maison");
    ids.maison = groupe.GetAffectationsSet().NewUniqueId();
    groupe.GetAffectationsSet().AddRecord(ids.maison, name, &allocation, int32_t(sizeof allocation), nullptr);
    ids.ownMaison = dollars.GetAffectationsSet().NewUniqueId();
    dollars.GetAffectationsSet().AddRecord(ids.ownMaison, name, &allocation, int32_t(sizeof allocation), nullptr);
    name = Str255::FromUtf8("Tout");
    // A default selection mask sets no condition, so this filter takes every operation. It is the
    // one filter the test gives the group, and the figures read it as row 1 of the report.
    groupe.GetRecordSets()->filters->AddRecord(4, name, VRLSelectionMask(), nullptr);
    dollars.GetFiltersSet().AddRecord(dollars.GetFiltersSet().NewUniqueId(), name, VRLSelectionMask(), nullptr);
    return ids;
}

// Twenty expenses of 9,55 $ at 0,9 in the dollar account land on half a cent each (8,595 €): every
// report shown in euros, the group's and the account's, and the total of a cell's "Détail" in
// euros give the lines converted once each, -172,00 €, where their sum converted is -171,90 €.
TEST_F(UserBilanTest, EveryReportInOneCurrencyGivesTheSameOperationsTheSameFigure)
{
    Devise devise;
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    // At this rate 9.55 $ is 8.595 €, exactly between two cents. Each line rounds to 8.60, so
    // twenty make 172.00, while 191.00 $ converted in one go makes 171.90. The ten cents between
    // them show which way a report counts.
    devise.rate = 0.9;
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    const ReportsInEuros::Ids ids = AddReportRecords(*groupe, *dollars);
    double lines = 0.0;
    for (int n = 0; n < 20; ++n) {
        Add(*dollars, -9.55, ids.ownCourses, 2, ids.ownMaison);
        lines += groupe->ConvertToReference(int32_t(kDollar), -9.55);
    }
    // Each converted line is already a whole number of cents; this rounding just removes the
    // binary error gathered by adding them.
    lines = RoundDecimal(lines, 2);
    // These two assertions check the premise: if both ways of counting gave one amount, the
    // comparisons below could not tell them apart.
    ASSERT_NEAR(lines, -172.0, 1e-9);
    ASSERT_NEAR(groupe->ConvertToReference(int32_t(kDollar), -9.55 * 20), -171.90, 1e-9);

    ReportsInEuros reports(*groupe, *dollars, ids);
    const auto expect = [&](const std::string& when, double courses) {
        for (const auto& v : reports.figures) {
            SCOPED_TRACE(when + v.view);
            // No operation of this test is in "Loisirs", so its figures must stay at zero at every
            // stage, whatever the rate.
            EXPECT_NEAR(RoundDecimal(v.figure(), 2), v.row == ReportsInEuros::kLoisirs ? 0.0 : courses, 1e-9);
        }
    };
    expect("", lines);

    // A twenty-first expense while the reports are open, then a new rate (0,7: 6,685 € a line).
    Add(*dollars, -9.55, ids.ownCourses, 2, ids.ownMaison);
    // Twenty-one lines of 8.60 € make 180.60. The reports are the ones opened earlier, not new
    // ones, so this also checks that an added operation reaches them.
    expect("one more: ", -180.60);
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    devise.rate = 0.7;
    groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    // At 0.7 a line is 6.685 € and rounds to 6.69, so twenty-one make 140.49; their sum of 200.55
    // $ converted at once would round to 140.39 or 140.38.
    expect("at 0,7: ", -140.49);
}

// Split operations count line by line in every report: each split line and what the operation's
// split lines leave of it (its own line) converted once, the operation the sum of them. Ten
// operations of -30,15 $ at 0,95, split -20,05 $ "Courses" (the operation's own line) and
// -10,10 $ "Loisirs": every report in euros gives "Courses" -190,50 (ten lines of -19,05), where
// the Bilan gave -190,40 and the Bilan global a cell of -110,84 whose "Détail" summed to -110,86;
// "Loisirs" -96,00 and the whole operations -286,50 (their amounts converted whole: -286,40). The
// same in an account of a third currency, after an operation split while the reports are open,
// a split line changed, one deleted, and a new rate.
struct SplitReportsCase {
    // A description for the reader of the case; the currency, not this text, names the test
    // instance.
    const char* name;
    const char* currency; // the account's
    FourCharCode code;
    double rate, newRate;
};

// Joins the fixture to the parameter, so each case starts from a newly built group and its rate or
// currency cannot affect the next.
class SplitOperationsInEveryReport : public UserBilanTest, public ::testing::WithParamInterface<SplitReportsCase> {};

TEST_P(SplitOperationsInEveryReport, CountLineByLine)
{
    const SplitReportsCase& c = GetParam();
    const FourCharCode code = c.code;
    // The dollar is already in the group from SetUp, while the pound is not and takes record 3.
    // The id is looked up afterwards so that setRate writes the right record in both cases.
    if (groupe->FindDeviseId(int32_t(code)) == 0)
        groupe->AddDevise(3, c.currency);
    const int16_t id = groupe->FindDeviseId(int32_t(code));
    const auto setRate = [&](double rate) {
        Devise devise;
        groupe->GetDevisesSet().ReadRecord(id, &devise, sizeof devise);
        devise.rate = rate;
        // The base is written as well as the rate, so that the rate is the value of one unit in
        // euros for a currency just added as for the dollar.
        devise.base = 1.0;
        groupe->GetDevisesSet().WriteRecord(id, &devise, sizeof devise);
    };
    setRate(c.rate);
    // In the second case the account called dollars holds pounds from here on.
    dollars->SetDeviseCode(code);
    const ReportsInEuros::Ids ids = AddReportRecords(*groupe, *dollars);

    // The operations as entered, each its own line and its split line: the model of every figure.
    struct Entered {
        // The position is kept to change or delete the split line later, so the test depends on
        // earlier positions staying valid when operations of the same date are added.
        int32_t position;
        double own, line;
    };
    std::vector<Entered> entered;
    const auto split = [&](double own, double line) {
        OperationRecord record;
        InitOperationForCompte(record, *dollars, false);
        // The stored amount is the whole operation, and the own line is what its split line
        // leaves: -20.05 and -10.10 give an operation of -30.15. The operation carries the
        // category "Courses", which therefore applies to the -20.05 that is left.
        record.amount = own + line;
        record.categoryId = ids.ownCourses;
        record.affectationId = ids.ownMaison;
        record.state = 2;
        record.date = StoredDate(MakeDate(10, 2, 2025));
        record.month = 2;
        int32_t position = 0;
        dollars->AddOperation(record, position, false);
        // Reads the operation back as stored, so that the split line is initialised from it and
        // not from the local record filled before the addition. Split lines are later found by the
        // number in the operation's header.
        dollars->GetOperationAt(position, record);
        SousOperationRecord splitLine;
        InitSousOperationOf(splitLine, record);
        splitLine.amount = line;
        splitLine.categoryId = ids.ownLoisirs;
        splitLine.affectationId = ids.ownMaison;
        splitLine.month = 2;
        int32_t linePosition = 0;
        dollars->AddSousOperation(position, splitLine, linePosition);
        entered.push_back({position, own, line});
    };
    // Works out the expected amounts apart from the reports: each part is converted and rounded on
    // its own, then added. In the pound case an own line of -20.05 at 1.15 is -23.0575, rounded to
    // -23.06, and ten make -230.60; converted as one sum they would make -230.58 or so.
    const auto model = [&](ReportsInEuros::Row row) {
        double sum = 0.0;
        for (const Entered& e : entered) {
            const double own = groupe->ConvertToReference(int32_t(code), e.own);
            const double line = groupe->ConvertToReference(int32_t(code), e.line);
            sum += row == ReportsInEuros::kCourses ? own : row == ReportsInEuros::kLoisirs ? line : own + line;
        }
        return RoundDecimal(sum, 2);
    };
    for (int n = 0; n < 10; ++n)
        split(-20.05, -10.10);

    ReportsInEuros reports(*groupe, *dollars, ids);
    const auto expect = [&](const std::string& when) {
        for (const auto& v : reports.figures) {
            SCOPED_TRACE(when + v.view);
            EXPECT_NEAR(RoundDecimal(v.figure(), 2), model(v.row), 1e-9);
        }
    };
    expect("");
    // Written amounts for one case check the model itself, since a fault shared by the model and
    // the reports would otherwise pass unseen. The pound case relies on the model alone.
    if (std::string(c.currency) == "USD") {
        EXPECT_NEAR(model(ReportsInEuros::kCourses), -190.50, 1e-9);
        EXPECT_NEAR(model(ReportsInEuros::kLoisirs), -96.00, 1e-9);
        EXPECT_NEAR(model(ReportsInEuros::kWhole), -286.50, 1e-9);
    }

    split(-20.05, -10.10);
    expect("one more: ");
    // The last one's split line changed to -10,15 $: its own line is then -20,00 $.
    const Entered last = entered.back();
    OperationRecord parent;
    dollars->GetOperationAt(last.position, parent);
    SousOperationRecord splitLine;
    int32_t linePosition = 0;
    // The split line must be found before it can be changed, and the call also fills linePosition,
    // which the change needs. A failure stops the test here, since the steps after it would work
    // on an empty record.
    ASSERT_TRUE(dollars->GetFirstSousOperation(parent.header.number, splitLine, linePosition));
    splitLine.amount = -10.15;
    dollars->ModifySousOperation(last.position, splitLine, linePosition);
    // The model is kept in step by hand. The operation's amount stays at -30.15, so a smaller or
    // larger split line moves the difference to the own line and the whole changes by rounding
    // alone.
    entered.back() = {last.position, -20.0, -10.15};
    expect("a line changed: ");
    // The first one's split line deleted: the operation is its own line, -30,15 $.
    dollars->GetOperationAt(entered.front().position, parent);
    ASSERT_TRUE(dollars->GetFirstSousOperation(parent.header.number, splitLine, linePosition));
    dollars->DeleteSousOperation(entered.front().position, linePosition);
    // A line of 0.0 adds nothing to "Loisirs" in the model, while the full -30.15 now counts under
    // "Courses", the operation's own category.
    entered.front() = {entered.front().position, -30.15, 0.0};
    expect("a line deleted: ");
    // Comes last, with one operation changed and one no longer split, so the new rate has to reach
    // all three shapes of operation in the open reports.
    setRate(c.newRate);
    expect("a new rate: ");
}

// The instances are named after the currency code because a GoogleTest name may hold letters,
// digits and underscores but no spaces, which the descriptions have.
INSTANTIATE_TEST_SUITE_P(UserBilanTest, SplitOperationsInEveryReport,
                         ::testing::Values(SplitReportsCase{"a dollar account", "USD", kDollar, 0.95, 0.7},
                                           SplitReportsCase{"a pound account", "GBP", FourCharLo("GBP "), 1.15,
                                                            1.1}),
                         [](const ::testing::TestParamInfo<SplitReportsCase>& info) {
                             return std::string(info.param.currency);
                         });

// The "Bilan global" shown in francs: a cell and the total of its own "Détail" are the same euros
// converted once, even where each line converted on its own rounds the other way.
TEST_F(UserBilanTest, ACellShownInAnotherCurrencyIsTheTotalOfItsDetailConverted)
{
    const FourCharCode franc = FourCharLo("FRF ");
    // No rate is written for the franc in this test: the expected amounts depend on the one
    // AddDevise gives it, 6.55957 francs to the euro.
    groupe->AddDevise(3, "FRF");
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    const int16_t compteLoyer = AddCategorie(courant->GetCategoriesSet(), "Loyer", 1);
    // 100,01 € is 656,0226 F: three lines of 656,02 F, and 300,03 € is 1 968,07 F.
    for (int n = 0; n < 3; ++n)
        Add(*courant, -100.01, compteLoyer, 2);
    TestUserBilan bilan(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    // The currency is set before the cell is read, so the cell is in francs. Three lines shown at
    // 656.02 would add up to 1 968.06, one centime away from the 1 968.07 expected.
    bilan.SetDevise(franc);
    const int16_t row = bilan.GetRows().FindLineOfId(loyer);
    const double cell = Value(bilan, row, 2);
    // The cell itself supplies the filter that defines its detail, so the detail opened below
    // covers the same operations as the cell by construction of the report and not by criteria
    // repeated in the test.
    auto* filter =
        static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(bilan.GetTable().GetCellDetail(row, 2, 1)));
    ASSERT_NE(filter, nullptr);
    const FourCharCode reference = FourCharCode(groupe->GetReferenceDeviseCode());
    // The detail counts in the reference currency and shows in francs. Its totals therefore come
    // in euros and are converted once below, in the same way as the cell.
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

// Every report's Total column and Total row are the sums of the figures printed beside them, each
// cell converted on its own, in the reference currency and in two others (the dollar account's own
// and a third), on screen and on the printed page, before and after a new rate: the group's Bilan,
// allocations, Bilan croisé and Filtres, and the dollar account's Bilan and Bilan croisé over a
// year of a euro rent of -850,00 and seeded dollar and euro expenses.
TEST_F(UserBilanTest, EveryReportsTotalsAreTheSumsOfTheFiguresPrintedBesideThem)
{
    const FourCharCode euro = FourCharLo("EUR "), franc = FourCharLo("FRF ");
    groupe->AddDevise(3, "FRF");
    Devise devise;
    groupe->GetDevisesSet().ReadRecord(3, &devise, sizeof devise);
    devise.rate = 1.0 / 6.55957;
    groupe->GetDevisesSet().WriteRecord(3, &devise, sizeof devise);
    // Reads the record before changing it, so the name and base are kept and only the rate moves.
    // It shares the devise variable with the franc's setup above, which is finished by then.
    const auto setDollarRate = [&](double rate) {
        groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
        devise.rate = rate;
        groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    };
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    const int16_t pharmacie = AddCategorie(groupe->GetCategoriesSet(), "Pharmacie", 1);
    const int16_t courantLoyer = AddCategorie(courant->GetCategoriesSet(), "Loyer", 1);
    const int16_t courantPharmacie = AddCategorie(courant->GetCategoriesSet(), "Pharmacie", 1);
    const int16_t dollarsPharmacie = AddCategorie(dollars->GetCategoriesSet(), "Pharmacie", 1);
    Affectation allocation{};
    Str255 name = Str255::FromUtf8("Maison");
    const int16_t maison = groupe->GetAffectationsSet().NewUniqueId();
    groupe->GetAffectationsSet().AddRecord(maison, name, &allocation, int32_t(sizeof allocation), nullptr);
    const int16_t courantMaison = courant->GetAffectationsSet().NewUniqueId();
    courant->GetAffectationsSet().AddRecord(courantMaison, name, &allocation, int32_t(sizeof allocation),
                                            nullptr);
    const int16_t dollarsMaison = dollars->GetAffectationsSet().NewUniqueId();
    dollars->GetAffectationsSet().AddRecord(dollarsMaison, name, &allocation, int32_t(sizeof allocation),
                                            nullptr);
    name = Str255::FromUtf8("Tout");
    groupe->GetRecordSets()->filters->AddRecord(4, name, VRLSelectionMask(), nullptr);

    // The year, for every report.
    BilanPrefs prefs;
    InitModulePeriodPrefs(prefs);
    prefs.periodStart = StoredDate(MakeDate(1, 1, 2025));
    prefs.periodEnd = StoredDate(MakeDate(31, 12, 2025));
    // The preferences of every report are written before the reports are constructed further down,
    // so each opens on the twelve months.
    groupe->SetBilanPrefs(0, prefs);
    VRLModulePeriodPrefsByte allocationPrefs;
    InitModulePeriodPrefs(allocationPrefs.period);
    allocationPrefs.period.periodStart = prefs.periodStart;
    allocationPrefs.period.periodEnd = prefs.periodEnd;
    groupe->SetAffectationsPrefs(allocationPrefs);
    FiltresPrefs filterPrefs;
    InitModulePeriodPrefsB(filterPrefs);
    filterPrefs.period.periodStart = prefs.periodStart;
    filterPrefs.period.periodEnd = prefs.periodEnd;
    groupe->SetFiltresPrefs(filterPrefs);
    VRLCompteBilanPrefs bilanPrefs;
    InitModulePeriodPrefs(bilanPrefs);
    dollars->GetBilanPrefs(0, bilanPrefs);
    bilanPrefs.periodStart = prefs.periodStart;
    bilanPrefs.periodEnd = prefs.periodEnd;
    dollars->SetBilanPrefs(0, bilanPrefs);
    VRLCompteBilanCroisePrefs croisePrefs;
    dollars->GetBilanCroisePrefs(croisePrefs);
    croisePrefs.period.periodStart = prefs.periodStart;
    croisePrefs.period.periodEnd = prefs.periodEnd;
    dollars->SetBilanCroisePrefs(croisePrefs);
    BilanCroisePrefs groupCroisePrefs;
    groupe->GetBilanCroisePrefs(groupCroisePrefs);
    groupCroisePrefs.period.periodStart = prefs.periodStart;
    groupCroisePrefs.period.periodEnd = prefs.periodEnd;
    groupe->SetBilanCroisePrefs(groupCroisePrefs);

    constexpr double kRates[] = {0.9, 1.17353, 0.85213, 0.5};
    // The seed is announced and put in the trace, so a failing run can be repeated with the same
    // amounts and rates. The draws come from one generator in a fixed order: adding or moving a
    // draw changes the values that follow it.
    const uint32_t seed = AnnouncedSeed(TestSeeds({7})[0]);
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    setDollarRate(kRates[random() % std::size(kRates)]);
    // Draws a whole number of cents from 1 to 20000, giving an expense from -0.01 to -200.00. Zero
    // is not drawn, so each operation adds something to its month.
    const auto cents = [&] { return -double(std::uniform_int_distribution<int>(1, 20000)(random)) / 100.0; };
    for (uint16_t month = 1; month <= 12; ++month) {
        // Each month gets a fixed rent, one euro expense and two dollar expenses. No month is
        // empty, and the "Pharmacie" row mixes amounts kept in euros with amounts converted from
        // dollars.
        Add(*courant, -850.0, courantLoyer, month, courantMaison);
        Add(*courant, cents(), courantPharmacie, month, courantMaison);
        for (int n = 0; n < 2; ++n)
            Add(*dollars, cents(), dollarsPharmacie, month, dollarsMaison);
    }

    TestUserBilan global(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    WithViews<VRLUserAffectations> groupAllocations(groupe.get(), true);
    WithViews<VRLUserBilanCroise> groupCroise(groupe.get(), true);
    TestUserFiltres groupFiltres(groupe.get());
    WithViews<VRLCompteBilan> bilan(dollars.get(), kBilanGeneral, dollars->GetCategoriesSet(), true);
    WithViews<VRLCompteBilanCroise> croise(dollars.get(), true);
    constexpr int16_t kMonths = 12;
    CPRGBColor color{};
    int16_t style = 0;
    uint8_t alignment = 0;
    // One report's lines: its rows (a cell of the row by column) and its Total row, each with the
    // columns that add up into its last one.
    struct Report {
        // Holds references to the reports declared above, so the list must not outlive them. The
        // rows are copied numbers, found once, since no category is added afterwards.
        const char* name;
        VRLModule& module;
        CPTable& table;
        CPTableView& view;
        std::vector<int16_t> rows;
        int16_t columns; // the columns that add up; the next is their total
    };
    // Every text of every page the table prints on.
    const auto PrintedTableTexts = [](CPTableView& view) {
        const Rect pageRect{0, 0, 842, 595};
        int16_t across = 0, down = 0;
        bool acrossFirst = false;
        // The counts give a grid of pages, and every page has to be drawn because a wide table
        // puts its Total column on a later one.
        view.CountPages(pageRect, across, down, acrossFirst);
        std::vector<std::string> texts;
        for (int16_t column = 1; column <= across; ++column)
            for (int16_t row = 1; row <= down; ++row) {
                // A new recorder for each page, so its DrawText calls are collected once and not
                // again with the following page. The recorded bytes are turned into UTF-8 for
                // comparison.
                port::gui::RecordingContext device;
                CPGraphicEnv env;
                InitGraphicEnv(env, &device);
                // Pages are numbered across, then down: with two across, the first page of the
                // second row is (2 - 1) * 2 + 1, the third.
                CPPrintPage page(&env, int16_t((row - 1) * across + column), column, row);
                view.DrawPrintPage(nullptr, &page, env, pageRect);
                for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
                    texts.push_back(Str255::FromBytes(call.text).ToUtf8());
            }
        return texts;
    };
    // A cross balance has one column for its total after those that add up, hence one less than
    // the count. The other reports have a column for each of the twelve months and their total in
    // the thirteenth.
    const auto croiseColumns = [](auto& report) { return int16_t(report.GetColumns().GetLineCount() - 1); };
    const std::vector<Report> reports = {
        {"Bilan global",
         global,
         global.GetTable(),
         *global.GetTableView(),
         {global.GetRows().FindLineOfId(loyer), global.GetRows().FindLineOfId(pharmacie)},
         kMonths},
        {"the group's allocations",
         groupAllocations,
         groupAllocations.GetTable(),
         *groupAllocations.GetTableView(),
         {groupAllocations.GetRows().FindLineOfId(maison)},
         kMonths},
        {"the group's Bilan croisé",
         groupCroise,
         groupCroise.GetTable(),
         *groupCroise.GetTableView(),
         {groupCroise.GetRows().FindLineOfId(loyer), groupCroise.GetRows().FindLineOfId(pharmacie)},
         croiseColumns(groupCroise)},
        {"the group's Filtres",
         groupFiltres,
         groupFiltres.GetTable(),
         *groupFiltres.GetTableView(),
         {1},
         kMonths},
        {"the account's Bilan",
         bilan,
         bilan.GetTable(),
         *bilan.GetTableView(),
         {bilan.GetRows().FindLineOfId(dollarsPharmacie)},
         kMonths},
        {"the account's Bilan croisé",
         croise,
         croise.GetTable(),
         *croise.GetTableView(),
         {croise.GetRows().FindLineOfId(dollarsPharmacie)},
         croiseColumns(croise)},
    };
    int16_t decimals = 2;
    bool grouped = false;
    // Replaces the defaults above with the number format the reports use, so that the text looked
    // for on a page is written with the same decimals and grouping.
    ReportNumberFormat(decimals, grouped);
    // NumberToPString writes a length byte followed by the characters. The buffer needs one byte
    // more than the longest text, and the string is read from the second byte.
    const auto text = [&](double value) {
        uint8_t written[kPStringMax + 1];
        NumberToPString(value, written, uint16_t(decimals), grouped);
        return std::string(reinterpret_cast<const char*>(written + 1), written[0]);
    };
    int uneven = 0;
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Report& report : reports) {
            for (const auto& [shown, currency] :
                 {std::pair{euro, "euros"}, std::pair{kDollar, "dollars"}, std::pair{franc, "francs"}}) {
                SCOPED_TRACE(std::string(report.name) + " in " + currency);
                report.module.SetDevise(shown);
                std::vector<std::string> sums;
                // Adds the shown figures of one line and compares them with the total shown after
                // them. The reader is passed in, so the same check serves an ordinary row and the
                // Total row, which are read by different calls.
                const auto addsUp = [&](const char* line, const std::function<double(int16_t)>& cell) {
                    SCOPED_TRACE(line);
                    double sum = 0.0;
                    for (int16_t column = 1; column <= report.columns; ++column)
                        sum += cell(column);
                    // Removes the binary error of adding up to twelve or more decimal amounts;
                    // without it the sum might differ from the shown total by a tiny fraction or
                    // print as another cent.
                    sum = RoundDecimal(sum, decimals);
                    const double total = cell(int16_t(report.columns + 1));
                    EXPECT_NEAR(total, sum, 1e-9);
                    if (std::fabs(total - sum) > 1e-9)
                        ++uneven;
                    sums.push_back(text(sum));
                };
                for (const int16_t row : report.rows) {
                    // Line numbers start at 1, so a lower one means the category was not found,
                    // and the row must not be read.
                    ASSERT_GE(row, 1);
                    report.table.PrepareRow(row);
                    addsUp("a row", [&](int16_t column) {
                        return report.table.GetCellValue(row, column, 1, color, style, alignment);
                    });
                }
                // The Total row has its own preparation, which must come after the currency is
                // chosen and before its values are read.
                report.table.PrepareTotals();
                addsUp("the Total row", [&](int16_t column) {
                    return report.table.GetTotalValue(column, 1, color, style, alignment);
                });
                // The printed pages show the same sums.
                const std::vector<std::string> printed = PrintedTableTexts(report.view);
                // Looks for the sums worked out from the cells, not for the totals read from the
                // table. A sum may appear anywhere on the pages, but must match a whole drawn
                // text.
                for (const std::string& sum : sums)
                    EXPECT_TRUE(std::find(printed.begin(), printed.end(), sum) != printed.end()) << sum;
            }
        }
    };
    check("as entered");
    // Adding 0.05 to a rate from the list gives 0.95, 1.22353, 0.90213 or 0.55, none of which is
    // in the list, so the second rate differs from the first whatever was drawn.
    setDollarRate(kRates[random() % std::size(kRates)] + 0.05);
    check("after a new rate");
    EXPECT_EQ(uneven, 0);
}

// The group's balance and filter report printed in another currency than the reference name it
// after the title (the filters after their sheet's name).
TEST_F(UserBilanTest, APrintedPageNamesTheCurrencyItsAmountsAreShownIn)
{
    Devise devise;
    groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
    // The suffix looked for on the page is the currency's stored name in brackets, so the name is
    // fixed here.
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
            // A code of 0 chooses no currency: the amounts stay in the reference and no name may
            // follow the title. Doing this after the dollar also checks that the earlier suffix is
            // gone.
            report.module.SetDevise(shown);
            const std::vector<std::string> texts = PrintedPageTexts(report.module);
            EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                                  [](const std::string& text) { return text.ends_with(" [Dollar]"); }),
                      named);
        }
    }
}

// The group's "Loyer" gathers "Loyer" of one account and "loyer" of the other, so the match
// ignores case. It counts -500.00 € and -100.00 $ at 0.5, or -550.00. March has no operation, yet
// its "Cumul" in row 5 is still -550.00, because that row carries the earlier months forward. The
// cell's detail must list both accounts' operations.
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

// A balance of type 1 leaves out "Salaire", which has type 2. Merging "Loyer" into "Logement" must
// change the accounts as well as the group: if the account kept its own "Loyer", its -500.00 would
// match no category of this balance and the row would show -70.00 alone, not -570.00.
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
    // The answers are queued before the command that uses them: first the new name, then a
    // refusal. "Salaire" is already taken, so one confirmation is expected, and refusing it must
    // leave the category in place.
    dialogs.AnswerText("Salaire").Cancel();
    depenses.ObeyCommand(kCmdUserBilanRename);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm).size(), 1u);
    EXPECT_TRUE(groupe->GetCategoriesSet().Exists(logement));
}

// Two operations of one category differ in state and sign: -120.50 in state 0 and 20.00 in state
// 2. Together they give -100.50 in the expense colour. With the third state alone shown, the cell
// becomes 20.00 and its colour must change to the income one.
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
    // The filters are added with ids 4 and 5 and appear as rows 1 and 2, with their total in row
    // 3. Both take the two operations, so the total counts them twice: twice -100.50 is -201.00.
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
    // Sheet 7 is the answer queued for the dialog that MoveFilterToSheet opens. The selected row 2
    // is "Tout", whose id is 5, so 5 is what must be found in first place on that sheet.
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
    // The operations include two with no category of their own, -143.51 and -180.00 $, which can
    // match through a split line alone. Others are in "Courses" themselves, one of them with
    // -10.00 left after its split lines and one with nothing left, which therefore has no own line
    // to list.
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
    // March belongs to the period although it ends on the first, so the operation of 10 March
    // makes the difference between the two counts of each case.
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
        // The bounds leave out the split line of -9.70. The dollar lines fall inside them both as
        // entered and at 0.5: -120.00 $ is -60.00 € and -110.00 $ is -55.00 €.
        mask.amountLow = -150.0;
        mask.amountHigh = -50.0;
        mask.splitLines = c.splitLines ? 1 : 0;
        Str255 name = Str255::FromUtf8("Courses moyennes");
        sets.filters->AddRecord(4, name, mask, nullptr);
        {
            // The report lives in a block of its own, so it is closed before its filter is removed
            // below and before the next case adds another filter with the same id.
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
                // Checks the count of lines as well as the total, since two mistakes in the lines
                // could cancel out in the sum.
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
    // The expected dollar lines are converted at the group's rate: -120.00 becomes -60.00 and
    // -110.00 becomes -55.00.
    const auto usd = [this](double amount) { return groupe->ConvertToReference(kDollar, amount); };
    struct Case {
        bool detailForm;
        bool splitLines;
        std::vector<double> lines;
    };
    // One list serves both detail cases, because that form judges each split line on its own
    // whatever the mask's splitLines says. The -10.00 is outside the bounds by itself; it is
    // listed as what remains of the -96.00, which is within them.
    const std::vector<double> ownLines = {-55.49, -10.00, -56.00, -75.25, usd(-120.00), usd(-110.00)};
    // In a search the flag does matter. With split lines searched, -143.51 is found through its
    // line of -55.49 and -180.00 $ through its -120.00 $; without, neither has the category
    // itself, so three operations remain.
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
        // Turns the mask into the encoded criteria that both filter classes take, using the
        // group's sets because the category id in the mask is the group's. Both filters thus start
        // from exactly the same selection.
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
        // Both lists are sorted because the order of the lines in a detail is not what this test
        // checks.
        std::sort(lines.begin(), lines.end());
        std::sort(expected.begin(), expected.end());
        // Stops before the loop below, which indexes both lists by the size of one.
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


// The cross balance shown in another currency than its totals' counts each month converted on its
// own, as the balance does: twelve dollar expenses, one a month, shown in dollars are their sum as
// entered, the same figure as the balance's; the group's and the account's cross balance alike, in
// every currency and after a new rate (the euro a currency beside a dollar reference is the same
// case seen from the other side).
TEST_F(UserBilanTest, TheCrossBalanceGivesTheBalancesFiguresInEveryCurrency)
{
    const FourCharCode euro = FourCharLo("EUR ");
    // Changes the rate alone and keeps the base from SetUp, so the value given is that of one
    // dollar in euros.
    const auto setDollarRate = [&](double rate) {
        Devise devise;
        groupe->GetDevisesSet().ReadRecord(2, &devise, sizeof devise);
        devise.rate = rate;
        groupe->GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    };
    setDollarRate(0.9);
    const int16_t loyer = AddCategorie(groupe->GetCategoriesSet(), "Loyer", 1);
    const int16_t pharmacie = AddCategorie(groupe->GetCategoriesSet(), "Pharmacie", 1);
    const int16_t courantLoyer = AddCategorie(courant->GetCategoriesSet(), "Loyer", 1);
    const int16_t dollarsPharmacie = AddCategorie(dollars->GetCategoriesSet(), "Pharmacie", 1);
    BilanPrefs prefs;
    InitModulePeriodPrefs(prefs);
    prefs.periodStart = StoredDate(MakeDate(1, 1, 2025));
    prefs.periodEnd = StoredDate(MakeDate(31, 12, 2025));
    groupe->SetBilanPrefs(0, prefs);
    BilanCroisePrefs groupCroisePrefs;
    groupe->GetBilanCroisePrefs(groupCroisePrefs);
    groupCroisePrefs.period.periodStart = prefs.periodStart;
    groupCroisePrefs.period.periodEnd = prefs.periodEnd;
    groupe->SetBilanCroisePrefs(groupCroisePrefs);
    VRLCompteBilanPrefs bilanPrefs;
    InitModulePeriodPrefs(bilanPrefs);
    dollars->GetBilanPrefs(0, bilanPrefs);
    bilanPrefs.periodStart = prefs.periodStart;
    bilanPrefs.periodEnd = prefs.periodEnd;
    dollars->SetBilanPrefs(0, bilanPrefs);
    VRLCompteBilanCroisePrefs croisePrefs;
    dollars->GetBilanCroisePrefs(croisePrefs);
    croisePrefs.period.periodStart = prefs.periodStart;
    croisePrefs.period.periodEnd = prefs.periodEnd;
    dollars->SetBilanCroisePrefs(croisePrefs);
    // The amounts are close together on purpose of the rounding they produce: at 0.9 their euro
    // cents add up to 168.71, which converted back at once is 187.46 $. Converted month by month
    // they give 187.44, the sum as entered, so the two methods can be told apart.
    const double entered[12] = {-15.62, -15.63, -15.61, -15.67, -15.59, -15.62,
                                -15.60, -15.64, -15.63, -15.58, -15.61, -15.64};
    double dollarsEntered = 0.0;
    for (uint16_t month = 1; month <= 12; ++month) {
        Add(*courant, -850.0, courantLoyer, month);
        Add(*dollars, entered[month - 1], dollarsPharmacie, month);
        dollarsEntered += entered[month - 1];
    }
    dollarsEntered = RoundDecimal(dollarsEntered, 2);
    ASSERT_NEAR(dollarsEntered, -187.44, 1e-9);

    TestUserBilan global(groupe.get(), 0, groupe->GetCategoriesSet(), true);
    WithViews<VRLUserBilanCroise> groupCroise(groupe.get(), true);
    WithViews<VRLCompteBilan> bilan(dollars.get(), kBilanGeneral, dollars->GetCategoriesSet(), true);
    WithViews<VRLCompteBilanCroise> croise(dollars.get(), true);
    CPRGBColor color{};
    int16_t style = 0;
    uint8_t alignment = 0;
    // Prepares the row at every read, because the same reports are read again after a new rate and
    // in another currency.
    const auto cell = [&](CPTable& table, int16_t row, int16_t column) {
        table.PrepareRow(row);
        return table.GetCellValue(row, column, 1, color, style, alignment);
    };
    // A cross balance's row: its last column is its Total.
    const auto croiseTotal = [&](auto& report, int16_t id) {
        return cell(report.GetTable(), report.GetRows().FindLineOfId(id), report.GetColumns().GetLineCount());
    };
    const auto balanceTotal = [&](auto& report, int16_t id) {
        // The balance's own columns follow its months. The 12 is the number of months in the
        // period set above and has to change with it.
        return cell(report.GetTable(), report.GetRows().FindLineOfId(id), int16_t(12 + kBilanColumnTotal));
    };
    int16_t unequal = 0;
    for (const double rate : {0.9, 0.93}) {
        setDollarRate(rate);
        for (const auto& [shown, currency] : {std::pair{kDollar, "dollars"}, std::pair{euro, "euros"}}) {
            SCOPED_TRACE(std::string(currency) + " at " + std::to_string(rate));
            // All four reports are switched before the array below is filled, since its
            // initialisers read the cells at once.
            for (VRLModule* module : std::initializer_list<VRLModule*>{&global, &groupCroise, &bilan, &croise})
                module->SetDevise(shown);
            const struct {
                const char* what;
                double croise, balance;
            } rows[] = {
                {"the group's Pharmacie", croiseTotal(groupCroise, pharmacie), balanceTotal(global, pharmacie)},
                {"the group's Loyer", croiseTotal(groupCroise, loyer), balanceTotal(global, loyer)},
                {"the account's Pharmacie", croiseTotal(croise, dollarsPharmacie),
                 balanceTotal(bilan, dollarsPharmacie)},
            };
            for (const auto& row : rows) {
                SCOPED_TRACE(row.what);
                EXPECT_NEAR(row.croise, row.balance, 1e-9);
                // Counts the differences across the rates and currencies, so the last check gives
                // one figure for the whole test beside the traced failures.
                unequal += std::fabs(row.croise - row.balance) > 1e-9 ? 1 : 0;
            }
            // What was entered in the shown currency is shown as entered (at 0,9 each dollar line
            // kept in euros at the cent comes back whole; at other rates a line's cent may not).
            if (shown == kDollar && rate == 0.9) {
                EXPECT_NEAR(rows[0].croise, dollarsEntered, 1e-9);
                EXPECT_NEAR(rows[2].croise, dollarsEntered, 1e-9);
            } else if (shown == euro) {
                // Twelve rents of -850.00 make -10200.00. They are entered in euros, so this
                // amount must hold at both dollar rates.
                EXPECT_NEAR(rows[1].croise, -10200.0, 1e-9);
            }
        }
    }
    EXPECT_EQ(unequal, 0);
}

} // namespace

} // namespace vrluserbilantest
