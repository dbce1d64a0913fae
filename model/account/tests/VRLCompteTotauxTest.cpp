// The account's running totals over the in-memory account: accumulation by dimension, the
// account's messages, the filter items, the securities, the cash-flow queries and the stored
// form.

#include "model/account/VRLCompteTotaux.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// SetUp creates records for these two ids. Category 0 has no record; operations whose category was
// cleared count there.
constexpr int16_t kCatA = 1;
constexpr int16_t kCatB = 2;

// Keeps the totals' messages in order of arrival. Tests register one from their own stack, so each
// takes it off the totals again before it goes out of scope.
class Recorder : public CPListener {
public:
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        // Messages of other classes are dropped, so a count or an empty list speaks of the totals
        // alone.
        if (messageClass == kMsgClassTotaux)
            messages.push_back(message);
    }
    int Count(int32_t message) const { return int(std::count(messages.begin(), messages.end(), message)); }
    std::vector<int32_t> messages;
};

// Joins the totals under test to an in-memory account. Operations go in through the account and
// results are read from the totals, so the tests also cover the way a change travels from one to
// the other.
class CompteTotaux : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The categories are added before Attach, so the totals first meet them in the account's
        // contents and not as changes.
        for (auto [id, text] : {std::pair<int16_t, const char*>{kCatA, "A"}, {kCatB, "B"}}) {
            Str255 name = Str255::FromUtf8(text);
            Categorie category;
            compte.GetCategoriesSet().AddRecord(id, name, InitCategorie(category), nullptr);
        }
        // Once attached, the totals follow the account's later changes. The reset and rebuild then
        // give each test a known start; tests that start over repeat that pair in the same order.
        totaux.Attach();
        totaux.ResetAll();
        totaux.RebuildAll();
    }

    // The month of attribution is given apart from the date and carries no year: the totals work
    // the year out from the date. The sign of the amount picks the side of the cell.
    static OperationRecord Op(double amount, int16_t category, uint16_t month, int32_t date,
                              uint8_t state = kStateEngage)
    {
        OperationRecord op;
        op.amount = amount;
        op.categoryId = category;
        op.month = month;
        op.date = StoredDate(date);
        op.state = state;
        return op;
    }
    // Returns the place the account gave the operation, which later split, modify and delete calls
    // need. Nothing is called on the totals here: they have to learn of the operation from the
    // account.
    int32_t Add(OperationRecord op)
    {
        int32_t position = 0;
        compte.AddOperation(op, position, false);
        return position;
    }
    // Reads one month of one category. In the result, first holds the negative amounts and second
    // the positive ones; a month without amounts reads as zero, not as an error.
    ExtMontantSet Cell(int16_t category, uint16_t month, uint16_t year)
    {
        ExtMontantSet cell;
        totaux.GetCategorieCell(category, month, year, cell);
        return cell;
    }
    // A default mask accepts every operation these tests add, so such a filter shows the sum over
    // all categories.
    int16_t AddFilter(int16_t id, VRLSelectionMask mask)
    {
        Str255 name = Str255::FromUtf8(("F" + std::to_string(id)).c_str());
        compte.GetFiltersSet().AddRecord(id, name, mask, nullptr);
        return id;
    }

    // Dates count in seconds, so tests add or take away 86400 to reach the next or previous day.
    const int32_t kMarch = MakeDate(15, 3, 2024);
    // The order of these three members matters: each is built from the one above it. Destruction
    // runs the other way, so the totals go while their account still exists.
    MemoryCompteFiles files;
    MemoryCompte compte{files};
    VRLCompteTotaux totaux{compte};
};

} // namespace

// 100.0 with 19.6 of VAT gives the category 100 - 19.6 = 80.4, while the filter gets the full 100.
TEST_F(CompteTotaux, OperationNetOfVatGoesToItsCategoryAndWholeToItsFilters)
{
    AddFilter(5, VRLSelectionMask());
    totaux.ResetAll();
    totaux.RebuildAll();
    OperationRecord op = Op(100.0, kCatA, 3, kMarch);
    op.tvaAmount = 19.6;
    Add(op);
    EXPECT_DOUBLE_EQ(Cell(kCatA, 3, 2024).second.engage, 80.4);
    EXPECT_DOUBLE_EQ(totaux.GetCategoriesTotal().second.engage, 80.4);
    ExtMontantSet filter;
    totaux.GetFiltreCell(5, 3, 2024, filter);
    EXPECT_DOUBLE_EQ(filter.second.engage, 100.0);
}

// The split takes -30 of the -100, leaving -70 in A. Changing the operation's category then moves
// just that -70, so B holds -30 - 70 = -100 and A returns to 0.
TEST_F(CompteTotaux, SplitLinesMoveTheirPartAndModificationsMoveOnlyTheRest)
{
    const int32_t position = Add(Op(-100.0, kCatA, 3, kMarch));
    SousOperationRecord split;
    split.amount = -30.0;
    split.categoryId = kCatB;
    split.month = 3;
    int32_t splitPosition = 0;
    compte.AddSousOperation(position, split, splitPosition);
    EXPECT_DOUBLE_EQ(Cell(kCatA, 3, 2024).first.engage, -70.0);
    EXPECT_DOUBLE_EQ(Cell(kCatB, 3, 2024).first.engage, -30.0);

    // Starts from the record as the account now holds it, so the category is the one thing that
    // changes.
    OperationRecord changed;
    compte.GetOperationAt(position, changed);
    changed.categoryId = kCatB;
    compte.ModifyOperation(position, changed);
    EXPECT_DOUBLE_EQ(Cell(kCatA, 3, 2024).first.engage, 0.0);
    EXPECT_DOUBLE_EQ(Cell(kCatB, 3, 2024).first.engage, -100.0);

    // The deleted line's -30 falls back to its operation, which is itself in B by now, so the cell
    // keeps its -100.
    compte.DeleteSousOperation(position, splitPosition);
    EXPECT_DOUBLE_EQ(Cell(kCatB, 3, 2024).first.engage, -100.0);
    compte.DeleteOperation(position);
    EXPECT_DOUBLE_EQ(Cell(kCatB, 3, 2024).first.engage, 0.0);
    EXPECT_DOUBLE_EQ(totaux.GetCategoriesTotal().Total(), 0.0);
}

TEST_F(CompteTotaux, SidesFollowTheSignAndZeroMakesNoCell)
{
    Add(Op(-40.0, kCatA, 3, kMarch));
    Add(Op(25.0, kCatA, 3, kMarch));
    Add(Op(0.0, kCatB, 3, kMarch));
    const ExtMontantSet cell = Cell(kCatA, 3, 2024);
    EXPECT_DOUBLE_EQ(cell.first.engage, -40.0);
    EXPECT_DOUBLE_EQ(cell.second.engage, 25.0);
    CPArray_T<CatTotalItem> row;
    ExtMontantSet sum;
    // A row has one item for each month asked for, with or without amounts. The count of 1 is
    // therefore March itself, and the zero sum is what shows that the empty operation added
    // nothing.
    totaux.GetCategorieCells(kCatB, 3, 2024, 3, 2024, row, sum);
    EXPECT_EQ(row.GetCount(), 1u);
    EXPECT_TRUE(sum.IsZero());
}

// January 2024 and January 2025 both lie six months from July 2024, so this is the tie between two
// years: the later one wins.
TEST_F(CompteTotaux, MonthOfAttributionTakesTheNearestYear)
{
    Add(Op(10.0, kCatA, 1, MakeDate(20, 7, 2024)));
    EXPECT_DOUBLE_EQ(Cell(kCatA, 1, 2025).second.engage, 10.0);
    EXPECT_TRUE(Cell(kCatA, 1, 2024).IsZero());
}

// A cleared operation counts in all three curves, a committed one in the real and final curves,
// and a planned one in the final curve alone. In cumuls, pointe, engage and prevu stand for the
// bank, real and final curves, so one operation can show in several fields.
TEST_F(CompteTotaux, StatesReachTheirCashFlowCurves)
{
    struct Case {
        uint8_t state;
        double bank, real, final;
    };
    for (const Case& c :
         {Case{kStatePointe, 10, 10, 10}, Case{kStateEngage, 0, 10, 10}, Case{kStatePrevu, 0, 0, 10}}) {
        totaux.ResetAll();
        totaux.RebuildAll();
        const int32_t position = Add(Op(10.0, kCatA, 3, kMarch, c.state));
        MontantSet cumuls;
        totaux.GetCumulsAt(kMarch, cumuls);
        EXPECT_DOUBLE_EQ(cumuls.pointe, c.bank) << int(c.state);
        EXPECT_DOUBLE_EQ(cumuls.engage, c.real) << int(c.state);
        EXPECT_DOUBLE_EQ(cumuls.prevu, c.final) << int(c.state);
        // Rebuilding reads the account again, so the operation has to go before the next state is
        // tried, or its 10 would be counted there too.
        compte.DeleteOperation(position);
    }
}

// The split has its own month, so its -30 belongs to B in April while the other -70 stays with A
// in March. This checks that a rebuild follows the line's month as the step by step path does.
TEST_F(CompteTotaux, RebuildMatchesIncrementalAndSendsNoCellMessages)
{
    const int32_t position = Add(Op(-100.0, kCatA, 3, kMarch, kStatePointe));
    SousOperationRecord split;
    split.amount = -30.0;
    split.categoryId = kCatB;
    split.month = 4;
    int32_t splitPosition = 0;
    compte.AddSousOperation(position, split, splitPosition);
    Add(Op(50.0, kCatB, 3, kMarch + 86400, kStatePrevu));
    const ExtMontantSet a = Cell(kCatA, 3, 2024);
    const ExtMontantSet b = Cell(kCatB, 4, 2024);
    MontantSet before;
    totaux.GetCumulsAt(kMarch + 86400, before);

    // Listening starts after the operations are in, so the counts cover the reset and rebuild
    // alone.
    Recorder recorder;
    totaux.AddListener(&recorder);
    totaux.ResetAll();
    totaux.RebuildAll();
    totaux.RemoveListener(&recorder);
    EXPECT_EQ(recorder.Count(kMsgTotauxCategorie), 0);
    EXPECT_EQ(recorder.Count(kMsgTotauxTresor), 1); // the opening balances
    EXPECT_EQ(recorder.Count(kMsgTotauxUpdated), 1);
    EXPECT_DOUBLE_EQ(Cell(kCatA, 3, 2024).first.pointe, a.first.pointe);
    EXPECT_DOUBLE_EQ(Cell(kCatB, 4, 2024).first.pointe, b.first.pointe);
    MontantSet after;
    totaux.GetCumulsAt(kMarch + 86400, after);
    EXPECT_DOUBLE_EQ(after.prevu, before.prevu);
    // The bank curve takes the whole operation, split part included, and leaves out the planned 50
    // of the next day.
    EXPECT_DOUBLE_EQ(after.pointe, -100.0);
}

// A storage that keeps an operation's split lines ahead of it: searched from the operation's
// place there is none; from the start they come at places (negative here) before every operation.
class LinesFirstCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // The sign is turned on the way out, so a line the base class keeps at place 4 is reported at
    // -4. Callers must hand that value back unchanged to go on with the walk.
    bool GetFirstSousOperation(int32_t parent, SousOperationRecord& line, int32_t& position) override
    {
        const bool found = MemoryCompte::GetFirstSousOperation(parent, line, position);
        position = -position;
        return found;
    }
    bool GetNextSousOperation(int32_t parent, SousOperationRecord& line, int32_t& position) override
    {
        // A place that is not negative did not come from this class's walk, so the search ends
        // there; zero counts as such a place too.
        if (position >= 0)
            return false;
        // The base class needs its own positive place to go on from; the result is turned negative
        // again for the next call.
        position = -position;
        const bool found = MemoryCompte::GetNextSousOperation(parent, line, position);
        position = -position;
        return found;
    }
};

// Builds its own account because the fixture holds a plain MemoryCompte, whose places are not
// turned round.
TEST(CompteTotauxWalk, RebuildFindsSplitLinesStoredBeforeTheirOperation)
{
    MemoryCompteFiles files;
    LinesFirstCompte compte{files};
    VRLCompteTotaux totaux{compte};
    Str255 name = Str255::FromUtf8("B");
    Categorie category;
    compte.GetCategoriesSet().AddRecord(kCatB, name, InitCategorie(category), nullptr);
    totaux.Attach();
    OperationRecord operation;
    operation.amount = -100.0;
    operation.month = 3;
    operation.date = StoredDate(MakeDate(15, 3, 2024));
    operation.state = kStatePointe;
    int32_t position = 0;
    compte.AddOperation(operation, position, false);
    SousOperationRecord split;
    split.amount = -30.0;
    split.categoryId = kCatB;
    split.month = 3;
    int32_t splitPosition = 0;
    compte.AddSousOperation(position, split, splitPosition);

    // The totals were attached while the line was added, so they are emptied first: the -30 read
    // below can then come only from the rebuild's own walk.
    totaux.ResetAll();
    totaux.RebuildAll();
    ExtMontantSet cell;
    totaux.GetCategorieCell(kCatB, 3, 2024, cell);
    EXPECT_DOUBLE_EQ(cell.first.pointe, -30.0);
}

// Dimension 8 leaves the cells as they are and sends no category message. Enabling the categories
// empties them, and the amounts do not come back by themselves even though the operation is still
// in the account.
TEST_F(CompteTotaux, EnablingEmptiesAndDimensionEightTouchesNothing)
{
    Add(Op(10.0, kCatA, 3, kMarch));
    Recorder recorder;
    totaux.AddListener(&recorder);
    totaux.UpdateDimension(&compte, 8, false);
    EXPECT_DOUBLE_EQ(Cell(kCatA, 3, 2024).second.engage, 10.0);
    EXPECT_EQ(recorder.Count(kMsgTotauxCategorie), 0);
    totaux.RemoveListener(&recorder);
    totaux.EnableCategories();
    EXPECT_TRUE(Cell(kCatA, 3, 2024).IsZero());
}

TEST_F(CompteTotaux, FilterItemsFollowTheirRecords)
{
    VRLSelectionMask onlyA;
    onlyA.categories = IdList({kCatA});
    AddFilter(5, VRLSelectionMask());
    AddFilter(6, std::move(onlyA));
    Add(Op(10.0, kCatA, 3, kMarch));
    Add(Op(20.0, kCatB, 3, kMarch));
    totaux.ResetAll();
    totaux.RebuildAll();
    // Both operations are positive and committed, so this one field holds all that a filter
    // gathers here.
    auto filter = [this](int16_t id) {
        ExtMontantSet cell;
        totaux.GetFiltreCell(id, 3, 2024, cell);
        return cell.second.engage;
    };
    // Filter 5 takes both operations, 10 + 20 = 30, and filter 6 only the 10 in A. Once its mask
    // names B, filter 6 must show 20, with no trace of the former 10.
    EXPECT_DOUBLE_EQ(filter(5), 30.0);
    EXPECT_DOUBLE_EQ(filter(6), 10.0);

    // Rewritten: only that filter is computed again.
    VRLSelectionMask onlyB;
    onlyB.categories = IdList({kCatB});
    compte.GetFiltersSet().WriteRecord(6, onlyB);
    EXPECT_DOUBLE_EQ(filter(6), 20.0);
    EXPECT_DOUBLE_EQ(filter(5), 30.0);

    // Renamed: nothing changes; removed: its item goes.
    Str255 name = Str255::FromUtf8("Autre");
    compte.GetFiltersSet().RenameRecord(5, name);
    EXPECT_DOUBLE_EQ(filter(5), 30.0);
    compte.GetFiltersSet().RemoveRecordById(5);
    // A filter that no longer exists reads as zero, like an empty month.
    EXPECT_DOUBLE_EQ(filter(5), 0.0);
    EXPECT_DOUBLE_EQ(filter(6), 20.0);

    // Added: computed at once.
    AddFilter(7, VRLSelectionMask());
    EXPECT_DOUBLE_EQ(filter(7), 30.0);
}

// March 2024 to February 2025, both ends included, makes twelve items numbered from 1: May is item
// 3 and January 2025 item 11. June has an item although nothing falls in it, so an item's number
// follows from its month alone.
TEST_F(CompteTotaux, RowsRunMonthByMonthAcrossTheYear)
{
    Add(Op(10.0, kCatA, 5, MakeDate(15, 5, 2024)));
    Add(Op(20.0, kCatA, 1, MakeDate(15, 1, 2025)));
    CPArray_T<CatTotalItem> row;
    ExtMontantSet sum;
    totaux.GetCategorieCells(kCatA, 3, 2024, 2, 2025, row, sum);
    // Stops the test on a short row, since the lines below fetch items by number.
    ASSERT_EQ(row.GetCount(), 12u);
    EXPECT_EQ(row.GetItem(1).month, 3);
    EXPECT_EQ(row.GetItem(11).month, 1);
    EXPECT_EQ(row.GetItem(11).year, 2025);
    const ExtMontantSet may = row.GetItem(3).amounts;
    const ExtMontantSet june = row.GetItem(4).amounts;
    EXPECT_DOUBLE_EQ(may.second.engage, 10.0);
    EXPECT_TRUE(june.IsZero());
    EXPECT_DOUBLE_EQ(sum.second.engage, 30.0);
}

TEST_F(CompteTotaux, DeletedCategoryLosesItsCellsAndCategoryZeroStays)
{
    Add(Op(10.0, kCatB, 3, kMarch));
    Add(Op(5.0, 0, 3, kMarch));
    // The account clears the category from its operations: their amounts move to category 0.
    compte.GetCategoriesSet().RemoveRecordById(kCatB);
    EXPECT_TRUE(Cell(kCatB, 3, 2024).IsZero());
    // The 5 already there plus the 10 from the deleted category.
    EXPECT_DOUBLE_EQ(Cell(0, 3, 2024).second.engage, 15.0);
}

// ---- securities ---------------------------------------------------------------------------

namespace {

constexpr int16_t kTitre = 3;

// The quantity is positive for purchases and sales alike; the sign of the amount tells them apart,
// positive for a purchase. The month stays 1 whatever the date, as the securities tests read by
// period and not by month of attribution.
OperationRecord TitreOp(double amount, double quantity, int32_t date)
{
    OperationRecord op;
    op.amount = amount;
    op.quantity = quantity;
    op.isTitre = 1;
    op.titreId = kTitre;
    op.date = StoredDate(date);
    op.month = 1;
    op.state = kStatePointe;
    return op;
}

// Adds one security and a period covering 2024 to the account fixture. Operations dated outside
// that year test what lies beyond the period.
class CompteTitres : public CompteTotaux {
protected:
    void AddTitre(double quantity, double balance, double sellPrice, double average)
    {
        Titre titre;
        titre.initialQuantity = quantity;
        titre.initialBalance = balance;
        titre.sellPrice = sellPrice;
        titre.initialAverage = average;
        Str255 name = Str255::FromUtf8("Action");
        compte.GetTitresSet().AddRecord(kTitre, name, titre, nullptr);
    }
    TitreTotalItem Totals()
    {
        TitreTotalItem item;
        totaux.GetTitreTotals(period, kTitre, item);
        return item;
    }
    CPPeriod period{MakeDate(1, 1, 2024), MakeDate(31, 12, 2024)};
};

} // namespace

// The latent gain is the holding at its sell price less its balance: 10 x 120 - 1000 = 200. With a
// single security, the valuation over all of them gives the same figure.
TEST_F(CompteTitres, InitialPositionIsValuedAtTheSellPrice)
{
    AddTitre(10.0, 1000.0, 120.0, 100.0);
    const TitreTotalItem item = Totals();
    EXPECT_DOUBLE_EQ(item.b[8].pointe, 200.0);
    EXPECT_DOUBLE_EQ(item.a[8].pointe, 200.0);
    MontantSet valuation;
    EXPECT_DOUBLE_EQ(totaux.GetTitresValuation(valuation).pointe, 200.0);
}

// These figures are asked of the account, not of the fixture's totals. The gain appears in the
// cleared amount alone and is added to the opening balance and the sums.
TEST_F(CompteTitres, AccountLatentGainsAreTheValuationAndJoinItsBalance)
{
    compte.Initialise(false);
    AddTitre(10.0, 1000.0, 120.0, 100.0);
    MontantSet gains;
    EXPECT_DOUBLE_EQ(compte.GetPlusValues(gains).pointe, 200.0);
    EXPECT_DOUBLE_EQ(gains.engage, 0.0);
    MontantSet report;
    MontantSet sommes;
    MontantSet balance;
    compte.GetReport(report);
    compte.GetSommes(sommes);
    EXPECT_DOUBLE_EQ(compte.GetBalance(balance).pointe, report.pointe + sommes.pointe + 200.0);
}

TEST_F(CompteTitres, SellingOutClearsTheBalanceAndLatePurchasesStayInHalfB)
{
    AddTitre(10.0, 1000.0, 120.0, 100.0);
    // The result is dropped: this first read comes before the sale, so the totals have already
    // been asked for with the opening position when the sale arrives.
    Totals();
    // Sells all 10 units for 1200. The balance must then show 0 and not the -200 that 1000 - 1200
    // would leave.
    Add(TitreOp(-1200.0, 10.0, MakeDate(10, 6, 2024)));
    TitreTotalItem item = Totals();
    EXPECT_DOUBLE_EQ(item.a[6].pointe, 0.0);
    EXPECT_DOUBLE_EQ(item.a[7].pointe, 0.0);
    EXPECT_DOUBLE_EQ(totaux.GetTitresTotal().a[7].pointe, 0.0);

    // Dated after the end of the period, 31 December 2024.
    Add(TitreOp(500.0, 5.0, MakeDate(10, 3, 2025)));
    item = Totals();
    EXPECT_DOUBLE_EQ(item.b[2].pointe, 5.0);
    EXPECT_DOUBLE_EQ(item.a[2].pointe, 0.0);
    EXPECT_DOUBLE_EQ(item.b[8].pointe, 5.0 * 120.0 - item.b[7].pointe);
}

// A position sold out shows no balance whatever order the changes came in, as a rebuild shows.
TEST_F(CompteTitres, SoldOutTotalsDoNotDependOnTheOrderOfTheChanges)
{
    // Nothing is held at the start, so in the second order the sale arrives before the purchase
    // that covers it.
    AddTitre(0.0, 0.0, 120.0, 0.0);
    const std::vector<OperationRecord> operations = {TitreOp(1000.0, 10.0, MakeDate(1, 2, 2024)),
                                                     TitreOp(-1200.0, 10.0, MakeDate(1, 6, 2024)),
                                                     TitreOp(500.0, 5.0, MakeDate(1, 9, 2024))};
    // Gathers figures of the security and of the total over securities, so that one comparison
    // covers both.
    const auto shown = [&] {
        const TitreTotalItem item = Totals();
        const TitreTotalItem& total = totaux.GetTitresTotal();
        return std::vector<double>{item.a[6].pointe, item.a[7].pointe,  item.a[8].pointe,
                                   item.b[7].pointe, total.a[7].pointe, total.a[8].pointe};
    };
    std::vector<std::vector<double>> seen;
    for (const std::vector<int>& order : {std::vector<int>{0, 1, 2}, {1, 0, 2}, {2, 1, 0}}) {
        std::vector<int32_t> positions;
        for (const int index : order)
            positions.push_back(Add(operations[size_t(index)]));
        seen.push_back(shown());
        // Taken out again, the last one first undone second: nothing is left.
        for (const int32_t position : positions)
            compte.DeleteOperation(position);
        // The comparison is exact, so adding and deleting may not leave even a rounding remainder.
        // It also relies on a recorded position staying valid while the operations before it are
        // deleted.
        EXPECT_EQ(shown(), std::vector<double>(6, 0.0));
    }
    for (const OperationRecord& operation : operations)
        Add(operation);
    // Sets the period with all three operations in place, giving a fourth set of figures to hold
    // against the three reached change by change.
    totaux.SetPeriod(period);
    seen.push_back(shown());
    for (const std::vector<double>& each : seen)
        EXPECT_EQ(each, seen.front());
    // Ties the sets to a known figure, 10 - 10 + 5 units; without it, four equal but wrong sets
    // would pass.
    EXPECT_DOUBLE_EQ(seen.front()[0], 5.0);
}

// The purchase sets a price of 1000 / 10 = 100. Selling 5 for 600 realises 600 - 5 x 100 = 100.
// The 5 units left cost 500 and are worth 5 x 120 = 600, hence 100 at the end; nothing was held at
// the start.
TEST_F(CompteTitres, RealisedGainByWeightedAveragePrice)
{
    AddTitre(0.0, 0.0, 120.0, 0.0);
    Add(TitreOp(1000.0, 10.0, MakeDate(1, 2, 2024)));
    Add(TitreOp(-600.0, 5.0, MakeDate(1, 3, 2024)));
    Add(TitreOp(0.0, 0.0, MakeDate(1, 4, 2024))); // a purchase of no quantity keeps the price
    double gain = 0.0, start = 0.0, end = 0.0;
    totaux.ComputeTitreFiscData(period, kTitre, gain, start, end, true, true, true);
    EXPECT_DOUBLE_EQ(gain, 100.0);
    EXPECT_DOUBLE_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(end, 100.0);
}

TEST_F(CompteTitres, UnknownSecurityIsZeroedAndSetMessagesWaitUntilMaintained)
{
    TitreTotalItem item;
    // Fills the item with leftover bytes, so the zeros checked below must have been written by the
    // call.
    std::memset(static_cast<void*>(&item), 0x5A, sizeof item);
    totaux.GetTitreTotals(period, 99, item);
    EXPECT_DOUBLE_EQ(item.b[8].pointe, 0.0);
    EXPECT_DOUBLE_EQ(item.a[0].prevu, 0.0);

    // While securities are not maintained, adding one to the account must not make the totals send
    // anything.
    totaux.SetMaintained(kDimTitres, false);
    Recorder recorder;
    totaux.AddListener(&recorder);
    AddTitre(1.0, 1.0, 1.0, 1.0);
    EXPECT_TRUE(recorder.messages.empty());
    totaux.RemoveListener(&recorder);
}

// ---- cash flow ----------------------------------------------------------------------------

TEST_F(CompteTotaux, ScaleRoundsToOneSignificantDigit)
{
    struct Case {
        double lowest;
        double top, step, bottom;
    };
    for (const Case& c : {Case{0.0, 2000, 1000, -1000}, Case{-4321.0, 2000, 1000, -5000}}) {
        totaux.ResetAll();
        totaux.RebuildAll();
        // The operation is never taken out again and a rebuild would count it, so the case that
        // adds one has to come last.
        if (c.lowest != 0.0)
            Add(Op(c.lowest, kCatA, 3, kMarch, kStatePointe));
        CPPeriod period(MakeDate(1, 3, 2024), MakeDate(31, 3, 2024));
        TresorScaleRequest request;
        request.pixelsPerUnit = 0.01;
        request.pixelsPerDay = 2;
        request.showBank = true;
        request.period = &period;
        TresorScale scale;
        totaux.ComputeTresorScale(request, scale);
        EXPECT_DOUBLE_EQ(scale.top, c.top) << c.lowest;
        EXPECT_DOUBLE_EQ(scale.step, c.step) << c.lowest;
        EXPECT_DOUBLE_EQ(scale.bottom, c.bottom) << c.lowest;
        // The request also carries results back. The width is the distance between the first and
        // last day, 30 days x 2 pixels, and not 31 x 2; the height is the span times the scale,
        // 3000 x 0.01 = 30 in the first case.
        EXPECT_EQ(request.width, 60);
        EXPECT_EQ(request.height, int16_t((c.top - c.bottom) * 0.01));
    }
}

TEST_F(CompteTotaux, BankStatisticsOverDays)
{
    // The opening balance is set before UpdateSoldes is called, and the bank balance then starts
    // from 50.
    compte.SetReport(MontantSet{0.0, 0.0, 50.0});
    totaux.UpdateSoldes();
    Add(Op(10.0, kCatA, 3, kMarch, kStatePointe));
    double minimum = 0, maximum = 0, mean = 0, deviation = 0;
    totaux.GetBankBalanceStatistics(kMarch, kMarch, minimum, maximum, mean, deviation);
    EXPECT_DOUBLE_EQ(minimum, 60.0);
    EXPECT_DOUBLE_EQ(maximum, 60.0);
    EXPECT_DOUBLE_EQ(mean, 60.0);
    EXPECT_DOUBLE_EQ(deviation, 0.0);
    // The two days stand at 50 and 60. Each lies 5 from the mean of 55, and the squares are
    // divided by the number of days: the root of (25 + 25) / 2 is 5.
    totaux.GetBankBalanceStatistics(kMarch - 86400, kMarch, minimum, maximum, mean, deviation);
    EXPECT_DOUBLE_EQ(minimum, 50.0);
    EXPECT_DOUBLE_EQ(maximum, 60.0);
    EXPECT_DOUBLE_EQ(mean, 55.0);
    EXPECT_DOUBLE_EQ(deviation, 5.0);
    // The end lies before the start, so there is no day to average: mean and deviation are 0,
    // while minimum and maximum both give the 50 held before the operation.
    totaux.GetBankBalanceStatistics(kMarch, kMarch - 1, minimum, maximum, mean, deviation);
    EXPECT_DOUBLE_EQ(minimum, 50.0);
    EXPECT_DOUBLE_EQ(maximum, 50.0);
    EXPECT_DOUBLE_EQ(mean, 0.0);
    EXPECT_DOUBLE_EQ(deviation, 0.0);
}

// ---- stored form --------------------------------------------------------------------------

namespace {

// Writing leaves the stream at its end, hence the seek before reading back. The string is used as
// a plain byte buffer with its own length, so zero bytes inside are kept.
std::string StoredBytes(const VRLCompteTotaux& totaux)
{
    CPHandleStream stream(true, true);
    totaux.WriteTo(stream);
    std::string bytes(size_t(stream.GetLength()), '\0');
    stream.Seek(0, kSeekFromStart);
    int32_t count = int32_t(bytes.size());
    stream.Read(bytes.data(), count);
    return bytes;
}

// The reverse of StoredBytes. Whatever ReadFrom throws goes on to the caller, which the tests of
// damaged forms depend on.
void Load(VRLCompteTotaux& totaux, const std::string& bytes)
{
    CPHandleStream stream(true, true);
    int32_t count = int32_t(bytes.size());
    stream.Write(bytes.data(), count);
    stream.Seek(0, kSeekFromStart);
    totaux.ReadFrom(stream);
}

} // namespace

TEST_F(CompteTotaux, StoredFormReadsBackEqualWithItsMarkersInOrder)
{
    AddFilter(5, VRLSelectionMask());
    totaux.ResetAll();
    totaux.RebuildAll();
    Add(Op(10.0, kCatA, 3, kMarch, kStatePointe));
    Add(Op(-4.0, kCatB, 4, kMarch + 86400));
    CPArray_T<ListDataItem> list;
    list.AppendItem(ListDataItem{1, 2, 0x06050403, {}});
    totaux.StoreListData(list);
    const std::string bytes = StoredBytes(totaux);

    // Each search starts after the previous marker, so a marker out of order is not found and the
    // test stops there. The last one must also end the stream, with nothing written behind it.
    size_t at = 0;
    for (uint32_t marker : {0xA5C25F2Bu, 0x5C9B8D2Au, 0x1F596A2Fu, 0x6A8FA5A3u, 0x5E76D3A6u, 0x4E194F33u,
                            0x61E8B28Cu, 0xA3AB671Fu}) {
        const std::string key(reinterpret_cast<const char*>(&marker), 4);
        const size_t found = bytes.find(key, at);
        ASSERT_NE(found, std::string::npos) << std::hex << marker;
        at = found + 4;
    }
    EXPECT_EQ(at, bytes.size());

    VRLCompteTotaux read(compte);
    read.Attach();
    Load(read, bytes);
    // Writing the loaded totals again and comparing the bytes covers the whole stored content
    // without a check for each field.
    EXPECT_EQ(StoredBytes(read), bytes);
    CPArray_T<ListDataItem>* data = nullptr;
    EXPECT_TRUE(read.TakeListData(data));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetCount(), 1u);
    // The list data can be taken once; a second call finds nothing.
    EXPECT_FALSE(read.TakeListData(data));
}

// The bytes are taken while both records exist and loaded after they are gone, so loading has to
// check the stored ids against the account as it is then.
TEST_F(CompteTotaux, StoredFormDropsWhatWasDeletedSince)
{
    AddFilter(5, VRLSelectionMask());
    totaux.ResetAll();
    totaux.RebuildAll();
    Add(Op(10.0, kCatB, 3, kMarch));
    const std::string bytes = StoredBytes(totaux);
    compte.GetFiltersSet().RemoveRecordById(5);
    compte.GetCategoriesSet().RemoveRecordById(kCatB);
    VRLCompteTotaux read(compte);
    read.Attach();
    Load(read, bytes);
    ExtMontantSet cell;
    read.GetCategorieCell(kCatB, 3, 2024, cell);
    EXPECT_TRUE(cell.IsZero());
    read.GetFiltreCell(5, 3, 2024, cell);
    EXPECT_TRUE(cell.IsZero());
}

TEST_F(CompteTotaux, DamagedStoredFormsFail)
{
    // Two operations on two days give the final curve two entries, which the count checks at the
    // end patch.
    Add(Op(10.0, kCatA, 3, kMarch));
    Add(Op(5.0, kCatA, 3, kMarch + 86400));
    const std::string good = StoredBytes(totaux);
    VRLCompteTotaux read(compte);
    read.Attach();

    std::string version = good;
    // A version that is not known has its own error code, apart from the general read error that
    // damaged content gives.
    version[0] = 1;
    try {
        Load(read, version);
        FAIL() << "version 1 read";
    } catch (const CPErrorCode& error) {
        EXPECT_EQ(error.code, kTotauxBadVersion);
    }

    // The same totals object takes every damaged form and must still load a valid one at the end,
    // so a failed read may not leave it unusable.
    auto expectReadError = [&](const std::string& bytes, const char* what) {
        try {
            Load(read, bytes);
            ADD_FAILURE() << what;
        } catch (const CPException& error) {
            EXPECT_EQ(error.GetCode(), kExceptionMessage) << what;
        }
    };
    std::string marker = good;
    // One flipped bit must be enough. The offset follows the stored layout and has to move if
    // anything ahead of the marker changes size.
    marker[4 + 48] ^= 0x01;
    expectReadError(marker, "marker");
    expectReadError(good.substr(0, good.size() - 3), "truncated");
    expectReadError(good.substr(0, good.size() / 2), "half");
    // The category cells' item size is not 54.
    std::string size = good;
    // Finds the second marker of the stored form, low byte first, and steps past it; the item size
    // lies four bytes further on.
    const size_t cells = size.find(std::string("\x2A\x8D\x9B\x5C", 4)) + 4;
    size[cells + 4] = 53;
    expectReadError(size, "item size");

    // The final curve's two days (date, count, balance): counts no operations can give, as a
    // damaged or hand-made file holds. Before, the last made the days' fold overflow.
    const size_t curve = good.find(std::string("\x33\x4F\x19\x4E", 4)) + 4 + 17 + 8;
    // Works on a copy, so each damage stands alone. With sameDay the second entry is dated one
    // hour after the first, which makes the reader add the two counts together.
    const auto patched = [&](int32_t firstCount, bool sameDay) {
        std::string bytes = good;
        std::memcpy(&bytes[curve + 4], &firstCount, 4);
        if (sameDay) {
            int32_t date = 0;
            std::memcpy(&date, &bytes[curve], 4);
            date += 3600;
            std::memcpy(&bytes[curve + 16], &date, 4);
        }
        return bytes;
    };
    expectReadError(patched(0, false), "a day with no amount");
    // Adding the second entry's count of 1 to INT32_MAX goes past what 32 bits hold.
    expectReadError(patched(-5, false), "a negative count");
    expectReadError(patched(INT32_MAX, true),
                    "a day's counts past the 32-bit limit, at two times of one day");
    // The counterpart that must load: two times of one day are allowed, and 1 + 1 = 2 fits. An
    // exception here would fail the test.
    Load(read, patched(1, true));
}
