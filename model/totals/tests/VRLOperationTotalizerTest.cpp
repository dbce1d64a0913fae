// The cross-tab totalizers: postings of operations and split lines, the VAT mode, the cells by
// resource and month and by two resources, and their messages.

#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/totals/VRLOperation2ResTotalizer.h"
#include "model/totals/VRLOperationResTimeTotalizer.h"
#include "model/totals/VRLTotaux.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Posts hand-built records straight into two small totalizers, mostly with a null account, and
// reads back their cells and the messages they send. The subclasses supply only the keys, which
// are category with month or category with affectation, while the postings, period and VAT mode
// come from the base classes. Postings are incremental, so the tests keep one order: the operation
// first, then its split line, with the operation's split sum already updated.
class Recorder : public CPListener {
public:
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        // Other message classes are dropped, so tests can compare the whole list exactly, order
        // included.
        if (messageClass == kMsgClassTotaux)
            messages.push_back(message);
    }
    std::vector<int32_t> messages;
};

// Cells by category and month; accepts only operations of a state other than prévu when asked.
class CategoryMonths : public VRLOperationResTimeTotalizer {
public:
    int16_t GetOperationResource(VRLCompte*, const OperationRecord& operation) override
    {
        return operation.categoryId;
    }
    int16_t GetSousOperationResource(VRLCompte*, const OperationRecord&, const SousOperationRecord& splitLine) override
    {
        return splitLine.categoryId;
    }
    bool AcceptsOperation(VRLCompte*, const OperationRecord& operation) override
    {
        return !skipPrevu || operation.state != kStatePrevu;
    }
    // The cells are posted before the base is called. Posting the account with true announces no
    // cell, which is why the VAT test sees one message for the whole recomputation.
    void Compute() override
    {
        ++computes;
        if (compte != nullptr)
            AddCompte(*compte, true);
        VRLOperationTotalizer::Compute();
    }
    // Asks for a series that starts and ends at the same month and keeps only its total. A month
    // without a cell reads as zero.
    ExtMontantSet Cell(int16_t resource, uint16_t month, uint16_t year)
    {
        CPArray_T<VRLResTimeTotalItem> series;
        ExtMontantSet total;
        GetMonthSeries(resource, month, year, month, year, series, total);
        return total;
    }

    // Not owned. While it is null, a recomputation posts no records.
    VRLCompte* compte = nullptr;
    bool skipPrevu = false;
    int computes = 0;
};

// Cells by category (row) and affectation (column).
class CategoryAffectations : public VRLOperation2ResTotalizer {
public:
    int16_t GetOperationRow(VRLCompte*, const OperationRecord& operation) override { return operation.categoryId; }
    int16_t GetOperationColumn(VRLCompte*, const OperationRecord& operation) override
    {
        return operation.affectationId;
    }
    int16_t GetSousOperationRow(VRLCompte*, const OperationRecord&, const SousOperationRecord& splitLine) override
    {
        return splitLine.categoryId;
    }
    int16_t GetSousOperationColumn(VRLCompte*, const OperationRecord&, const SousOperationRecord& splitLine) override
    {
        return splitLine.affectationId;
    }
    // Posts nothing itself, so the cells hold only what a test adds by hand.
    void Compute() override
    {
        ++computes;
        VRLOperationTotalizer::Compute();
    }
    // Lets a test tell a real recomputation from a call that changed nothing.
    int computes = 0;
};

// The month of attribution is separate from the date, which supplies the year. Affectation, split
// sum and VAT keep the record's defaults unless a test sets them.
OperationRecord Op(double amount, int16_t category, uint16_t month, int32_t date, uint8_t state = kStateEngage)
{
    OperationRecord op;
    op.amount = amount;
    op.categoryId = category;
    op.month = month;
    op.date = StoredDate(date);
    op.state = state;
    return op;
}

// Sets no date or state: the posting takes those from the operation passed with the line.
SousOperationRecord Split(double amount, int16_t category, uint16_t month)
{
    SousOperationRecord split;
    split.amount = amount;
    split.categoryId = category;
    split.month = month;
    return split;
}

// Passed as it is to AddToCell, but converted with StoredDate when it goes into a record.
const int32_t kMarch = MakeDate(15, 3, 2024);

} // namespace

TEST(ResTimeTotalizer, SplitLinesTakeTheirPartFromTheOperationsCell)
{
    CategoryMonths totalizer;
    OperationRecord op = Op(-100.0, 1, 3, kMarch);
    totalizer.AddOperation(nullptr, op, false);
    const SousOperationRecord income = Split(40.0, 2, 4);
    // The operation was posted whole, at -100. Posting the line then takes 40 out of that cell,
    // -100 - 40 = -140, and puts 40 in the line's own cell.
    op.splitSum = 40.0;
    totalizer.AddSousOperation(nullptr, op, income, false);
    // An income split line of an expense: the operation's cell takes it on the expense side.
    EXPECT_DOUBLE_EQ(totalizer.Cell(1, 3, 2024).first.engage, -140.0);
    // The line's own sign chooses the income side, and its own month, April, chooses the cell.
    EXPECT_DOUBLE_EQ(totalizer.Cell(2, 4, 2024).second.engage, 40.0);

    // Covered whole: nothing stays in the operation's cell, and modifying it posts nothing there.
    CategoryMonths covered;
    OperationRecord whole = Op(-100.0, 1, 3, kMarch);
    covered.AddOperation(nullptr, whole, true);
    // The remainder is -100 - (-100) = 0, so the modification below has nothing to take out or put
    // back.
    whole.splitSum = -100.0;
    covered.AddSousOperation(nullptr, whole, Split(-100.0, 2, 3), true);
    Recorder recorder;
    covered.AddListener(&recorder);
    covered.ModifyOperation(nullptr, whole, whole);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_DOUBLE_EQ(covered.Cell(1, 3, 2024).Total(), 0.0);
    // The recorder is declared after the totalizer and so destroyed before it; it must be detached
    // first.
    covered.RemoveListener(&recorder);
}

TEST(ResTimeTotalizer, OperationsOutOfTheAcceptTestContributeNothing)
{
    CategoryMonths totalizer;
    totalizer.skipPrevu = true;
    OperationRecord op = Op(-100.0, 1, 3, kMarch);
    totalizer.AddOperation(nullptr, op, true);
    OperationRecord planned = op;
    planned.state = kStatePrevu;
    // The old record is accepted, so its -100 is taken out; the new one is refused, so nothing
    // replaces it.
    totalizer.ModifyOperation(nullptr, op, planned);
    EXPECT_DOUBLE_EQ(totalizer.Cell(1, 3, 2024).Total(), 0.0);

    // A split line of a refused operation leaves the operation's cell alone.
    planned.splitSum = -30.0;
    totalizer.AddSousOperation(nullptr, planned, Split(-30.0, 2, 3), true);
    EXPECT_DOUBLE_EQ(totalizer.Cell(1, 3, 2024).Total(), 0.0);
    // The split line still gets its own cell, under the state of its refused operation.
    EXPECT_DOUBLE_EQ(totalizer.Cell(2, 3, 2024).first.prevu, -30.0);
    OperationRecord accepted = planned;
    accepted.state = kStateEngage;
    // Nothing of the refused record was in the cell, so only the unsplit remainder is posted: -100
    // - (-30) = -70.
    totalizer.ModifyOperation(nullptr, planned, accepted);
    EXPECT_DOUBLE_EQ(totalizer.Cell(1, 3, 2024).first.engage, -70.0);
}

TEST(ResTimeTotalizer, TinyAmountsMakeNoCellAndCancellingCellsArePurged)
{
    CategoryMonths totalizer;
    Recorder recorder;
    totalizer.AddListener(&recorder);
    // An amount this close to zero neither creates a cell nor sends a message.
    totalizer.AddToCell(kStateEngage, 1, kMarch, 3, true, 0.00005, false);
    EXPECT_EQ(totalizer.GetCells().GetCount(), 0u);
    EXPECT_TRUE(recorder.messages.empty());
    totalizer.AddToCell(kStateEngage, 1, kMarch, 3, false, -100.0, false);
    // Fills the income side of the cell whose expense side holds -100. The sides cancel to a total
    // of 0, which makes the cell one to purge.
    totalizer.AddToCell(kStateEngage, 1, kMarch, 3, true, 100.0, false);
    totalizer.AddToCell(kStateEngage, 0, kMarch, 3, true, 5.0, true);
    totalizer.AddToCell(kStateEngage, 9, kMarch, 3, true, 5.0, true);
    // Only the two postings ending in false are announced; the two ending in true are silent.
    EXPECT_EQ(recorder.messages, (std::vector<int32_t>{kMsgTotalizerCell, kMsgTotalizerCell}));
    totalizer.RemoveListener(&recorder);
    totalizer.Purge(); // no watched set: resource 9 is gone, resource 0 stays
    ASSERT_EQ(totalizer.GetCells().GetCount(), 1u);
    EXPECT_EQ(totalizer.GetCells().GetItem(1).resource, 0);
}

TEST(ResTimeTotalizer, SeriesAndYearsOfAttribution)
{
    CategoryMonths totalizer;
    // A January 2025 date attributed to month 12 belongs to December 2024, not December 2025.
    totalizer.AddToCell(kStateEngage, 1, MakeDate(3, 1, 2025), 12, true, 10.0, true);
    totalizer.AddToCell(kStateEngage, 1, MakeDate(3, 2, 2025), 2, true, 20.0, true);
    CPArray_T<VRLResTimeTotalItem> series;
    ExtMontantSet total;
    totalizer.GetMonthSeries(1, 11, 2024, 2, 2025, series, total);
    // Both ends count and empty months keep an entry: November, December, January, February. Items
    // are numbered from 1, so December is item 2.
    ASSERT_EQ(series.GetCount(), 4u);
    const ExtMontantSet december = series.GetItem(2).amounts;
    const ExtMontantSet january = series.GetItem(3).amounts;
    EXPECT_EQ(series.GetItem(2).year, 2024);
    EXPECT_DOUBLE_EQ(december.second.engage, 10.0);
    EXPECT_TRUE(january.IsZero());
    EXPECT_DOUBLE_EQ(total.second.engage, 30.0);
}

TEST(ResTimeTotalizer, VatModeRecomputesOnlyWhenItChanges)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    OperationRecord op = Op(120.0, 1, 3, kMarch);
    op.tvaAmount = 20.0;
    int32_t position = 0;
    compte.AddOperation(op, position, false);

    CategoryMonths totalizer;
    totalizer.compte = &compte;
    // Setting the account pointer posts nothing by itself, so the first cells need this call.
    totalizer.Recompute();
    EXPECT_DOUBLE_EQ(totalizer.Cell(1, 3, 2024).second.engage, 120.0);
    Recorder recorder;
    totalizer.AddListener(&recorder);
    // VAT is already included by default, so this changes nothing and sends nothing.
    totalizer.SetTaxIncluded(true);
    EXPECT_TRUE(recorder.messages.empty());
    totalizer.SetTaxIncluded(false);
    EXPECT_EQ(recorder.messages, (std::vector<int32_t>{kMsgTotalizerComputed}));
    // Without VAT the amount is 120 - 20 = 100.
    EXPECT_DOUBLE_EQ(totalizer.Cell(1, 3, 2024).second.engage, 100.0);
    totalizer.RemoveListener(&recorder);

    // The removal must use the VAT mode of the posting: it takes out 100, where 120 would leave
    // -20.
    totalizer.RemoveCompte(compte, false);
    EXPECT_DOUBLE_EQ(totalizer.Cell(1, 3, 2024).Total(), 0.0);
}

TEST(TwoResTotalizer, PeriodDecidesByMonthOfAttribution)
{
    CategoryAffectations totalizer;
    totalizer.SetPeriod(11, 2024, 2, 2025);
    totalizer.SetPeriod(11, 2024, 2, 2025);
    // The second call repeats the same period and does not recompute.
    EXPECT_EQ(totalizer.computes, 1);

    struct Case {
        uint16_t month;
        int32_t date;
        bool accepted;
    };
    // Both end months are inside. Month 12 dated January 2025 means December 2024, which is
    // accepted; dated January 2026 it means December 2025, which is refused.
    for (const Case& c : {Case{11, MakeDate(5, 11, 2024), true}, Case{2, MakeDate(5, 2, 2025), true},
                          Case{12, MakeDate(3, 1, 2025), true}, Case{12, MakeDate(3, 1, 2026), false},
                          Case{3, MakeDate(5, 3, 2025), false}, Case{10, MakeDate(5, 10, 2024), false}})
        EXPECT_EQ(totalizer.AcceptsOperation(nullptr, Op(1.0, 1, c.month, c.date)), c.accepted)
            << c.month << " " << c.date;

    // A split line is tested by its own month: one inside the period moves its part to its own
    // cell without touching the cell of an operation that lies outside.
    OperationRecord outside = Op(-100.0, 1, 10, MakeDate(5, 11, 2024));
    // Dated 5 November but attributed to October 2024, so it falls before the period and posts
    // nothing.
    totalizer.AddOperation(nullptr, outside, true);
    SousOperationRecord split = Split(-30.0, 2, 11);
    totalizer.AddSousOperation(nullptr, outside, split, true);
    ExtMontantSet cell;
    EXPECT_TRUE(totalizer.GetCell(1, 0, cell).IsZero());
    // Column 0 is the affectation that the helper leaves in the split line.
    EXPECT_DOUBLE_EQ(totalizer.GetCell(2, 0, cell).first.engage, -30.0);
}

TEST(TwoResTotalizer, RowsHaveOneCellPerColumn)
{
    CategoryAffectations totalizer;
    totalizer.AddToCell(kStatePointe, 1, 4, true, 10.0, true);
    totalizer.AddToCell(kStatePointe, 1, 6, false, -3.0, true);
    CPArray_T<int16_t> columns;
    // The row follows the order asked for, not the order of posting. Column 5 received nothing and
    // still gets a zero cell.
    for (int16_t column : {6, 5, 4})
        columns.AppendItem(column);
    CPArray_T<VRL2ResTotalItem> row;
    ExtMontantSet total;
    totalizer.GetRow(1, columns, row, total);
    ASSERT_EQ(row.GetCount(), 3u);
    EXPECT_EQ(row.GetItem(1).column, 6);
    const ExtMontantSet empty = row.GetItem(2).amounts;
    EXPECT_TRUE(empty.IsZero());
    // Both sides count in the total: 10 - 3 = 7.
    EXPECT_DOUBLE_EQ(total.Total(), 7.0);
}
