// The group balances: live balances of open accounts, recorded ones of closed accounts, empty
// lines, the detailed display, conversion into the display currency, drill-down and the
// settings kept by the main window only.

#include "modules/treasury/VRLUserSoldes.h"

#include "foundation/CPRGBColor.h"
#include "model/account/OperationRecord.h"
#include "modules/common/VRLUserModuleCreatorObject.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "modules/treasury/tests/GroupTablesFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using TestSoldes = TestGroupTable<VRLUserSoldes>;

// Drives the group balances module through its own table, on two accounts and a Total: row 1 is
// courant, row 2 is dollars and row 3 adds them up. SetUp gives courant an opening balance split
// over the three states. The tests then change an account, the currency or the display and read
// cells back through Value and Detail, so a reading depends on the display mode and currency set
// just before it.
class UserSoldesTest : public GroupTablesTest {
protected:
    void SetUp() override
    {
        GroupTablesTest::SetUp();
        MontantSet report;
        // The arguments are prévu, engagé and pointé in that order, so Banque reads 30, Réel 30 +
        // 20 = 50 and Final 60 in the tests below.
        report.Set(10.0, 20.0, 30.0);
        courant->SetReport(report);
    }
    // Rows past the accounts go to GetTotalValue, the others to GetCellValue; both fill in the
    // colour, which is handed on when color is not null. In the detailed display kind picks the
    // state's line, 1 to 3.
    static double Value(VRLUserSoldes& soldes, int16_t row, int16_t column, int16_t kind = 1,
                        CPRGBColor* color = nullptr)
    {
        CPRGBColor cellColor{};
        int16_t style = 0;
        uint8_t alignment = 0;
        VRLUserSoldesTable& table = soldes.GetTable();
        table.PrepareRow(row);
        // The last line is the Total: with 3 lines accounts is 2, so rows 1 and 2 read accounts
        // and row 3 reads the total.
        const int16_t accounts = int16_t(soldes.GetRows().GetLineCount() - 1);
        const double value = row > accounts
                                 ? table.GetTotalValue(column, kind, cellColor, style, alignment)
                                 : table.GetCellValue(row, column, kind, cellColor, style, alignment);
        if (color != nullptr)
            *color = cellColor;
        return value;
    }
    // The caller owns the filter returned. The casts are unchecked, so a non-null result has to be
    // a VRLDetailFilter; a null one stays null, which is how the tests tell a cell that opens
    // nothing.
    std::unique_ptr<VRLDetailFilter> Detail(VRLUserSoldes& soldes, int16_t row, int16_t column, int16_t kind)
    {
        return std::unique_ptr<VRLDetailFilter>(static_cast<VRLDetailFilter*>(
            static_cast<CPCellViewer*>(soldes.GetTable().GetCellDetail(row, column, kind))));
    }
};

TEST_F(UserSoldesTest, OpeningBalancesGiveTheThreeBalancesSimpleAndByState)
{
    TestSoldes soldes(groupe.get(), true);
    ASSERT_EQ(soldes.GetRows().GetLineCount(), 3);
    ASSERT_EQ(soldes.GetColumns().GetLineCount(), kSoldesColumns);
    EXPECT_EQ(Value(soldes, 1, kSoldesReport), 60.0);
    EXPECT_EQ(Value(soldes, 1, kSoldesTotal), 60.0);
    EXPECT_EQ(Value(soldes, 1, kSoldesBanque), 30.0);
    EXPECT_EQ(Value(soldes, 1, kSoldesReel), 50.0);
    EXPECT_EQ(Value(soldes, 1, kSoldesFinal), 60.0);
    // The Total equals courant's own 60, as the dollars line adds nothing here.
    EXPECT_EQ(Value(soldes, 3, kSoldesFinal), 60.0);

    soldes.ObeyCommand(kCmdSoldesDetailed);
    ASSERT_TRUE(soldes.IsDetailedDisplay());
    EXPECT_EQ(soldes.GetTableView()->GetLinesPerRow(), 3);
    // Kinds 1 to 3: pointé, engagé, prévu; each balance only on its own state's line.
    struct Case {
        int16_t column;
        double values[3];
    };
    // Réel shows how a balance is placed: pointé 30 plus engagé 20 gives 50, which stands on the
    // engagé line, kind 2, with 0 on the other two lines.
    const Case cases[] = {
        {kSoldesTotal, {30.0, 20.0, 10.0}},
        {kSoldesBanque, {30.0, 0.0, 0.0}},
        {kSoldesReel, {0.0, 50.0, 0.0}},
        {kSoldesFinal, {0.0, 0.0, 60.0}},
    };
    for (const Case& c : cases)
        for (int16_t kind = 1; kind <= 3; ++kind) {
            EXPECT_EQ(Value(soldes, 1, c.column, kind), c.values[kind - 1]) << c.column << " " << kind;
            EXPECT_EQ(Value(soldes, 3, c.column, kind), c.values[kind - 1]) << "Total " << c.column;
        }
    CPRGBColor mark{};
    EXPECT_EQ(soldes.GetTable().HasValueKindTitle(1, mark), uint8_t('T'));
    EXPECT_EQ(soldes.GetTable().HasValueKindTitle(3, mark), uint8_t('P'));
}

TEST_F(UserSoldesTest, ColoursFollowTheSignOrTheBalanceState)
{
    MontantSet report;
    // Only the pointé part is below zero, so the dollars line is negative in the opening balance
    // and in Banque alike, while courant stays positive.
    report.Set(0.0, 0.0, -5.0);
    dollars->SetReport(report);
    TestSoldes soldes(groupe.get(), true);
    CPRGBColor color{}, expected{};
    Value(soldes, 2, kSoldesReport, 1, &color);
    // Colour 1 goes with a negative opening balance, colour 2 with a positive one.
    EXPECT_EQ(color, groupe->GetColor(1, expected));
    Value(soldes, 1, kSoldesReport, 1, &color);
    EXPECT_EQ(color, groupe->GetColor(2, expected));
    // A balance column keeps its state's colour, whatever the sign.
    Value(soldes, 2, kSoldesBanque, 1, &color);
    // Banque is negative on this line too, yet it takes colour 5 and not colour 1.
    EXPECT_EQ(color, groupe->GetColor(5, expected));
    Value(soldes, 1, kSoldesReel, 1, &color);
    EXPECT_EQ(color, groupe->GetColor(4, expected));
}

TEST_F(UserSoldesTest, AnotherCurrencyIsConvertedLineByLineAndTotalled)
{
    MontantSet report;
    report.Set(0.0, 0.0, 100.0);
    dollars->SetReport(report);
    TestSoldes soldes(groupe.get(), true);
    // A dollar counts for half a unit of the first display currency: 100 gives 50, and courant's
    // 60 brings the Total to 110.
    EXPECT_EQ(Value(soldes, 2, kSoldesTotal), 50.0);
    EXPECT_EQ(Value(soldes, 3, kSoldesTotal), 110.0);
    // The open module converts the other way round from here: courant's 60 becomes 120, the
    // dollars line stays at its own 100 and the Total is 220.
    soldes.SetDevise(kDollar);
    EXPECT_EQ(Value(soldes, 1, kSoldesTotal), 120.0);
    EXPECT_EQ(Value(soldes, 2, kSoldesTotal), 100.0);
    EXPECT_EQ(Value(soldes, 3, kSoldesTotal), 220.0);
}

TEST_F(UserSoldesTest, ClosedExcludedAndProtectedAccountsGiveRecordedOrEmptyLines)
{
    TestSoldes soldes(groupe.get(), true);
    // Takes account 2 out of the balances but not out of the table: row 2 is still read below.
    groupe->SetCompteOfKind(2, kCompteKindSoldes, false);
    // The module stays open while the account object goes, so the readings after this can no
    // longer come from the account itself.
    courant.reset();
    // The closed account's line is what the group recorded from it.
    EXPECT_EQ(Value(soldes, 1, kSoldesTotal), 60.0);
    EXPECT_EQ(Value(soldes, 1, kSoldesReel), 50.0);
    EXPECT_EQ(Value(soldes, 3, kSoldesFinal), 60.0);
    // Left out of the balances: named, empty.
    Str255 title;
    int16_t style = 0;
    CPRGBColor color{};
    soldes.GetRows().GetLineTitle(2, title, style, color);
    EXPECT_EQ(title.ToUtf8(), "Dollars");
    EXPECT_EQ(style, kStyleBold);
    for (int16_t column = 1; column <= kSoldesColumns; ++column)
        EXPECT_EQ(Value(soldes, 2, column), 0.0) << column;
    // The argument style = 0 resets the variable and passes it in one go, so the bold style left
    // by row 2 cannot be taken for row 1's.
    soldes.GetRows().GetLineTitle(1, title, style = 0, color);
    EXPECT_EQ(style, 0);

    // A closed account gives no detail: a beep.
    EXPECT_EQ(Detail(soldes, 1, kSoldesSomme, 1), nullptr);
    EXPECT_EQ(beeps, 1);

    UserCompte record;
    InitUserCompte(record);
    ASSERT_TRUE(groupe->ReadCompteRefAt(1, record));
    // With byte88 at 1 the recorded figures are no longer shown: the 60 read above becomes 0. The
    // record is read whole first, so that only this field differs when it is written back.
    record.byte88 = 1;
    groupe->WriteCompteRefAt(1, record);
    soldes.GetTable().TableChanged();
    EXPECT_EQ(Value(soldes, 1, kSoldesTotal), 0.0);
}

TEST_F(UserSoldesTest, CellsOpenTheOperationsOfTheirStates)
{
    TestSoldes soldes(groupe.get(), true);
    soldes.SetDetailedDisplay(true);
    // The states are a sum of 4 for pointé, 2 for engagé and 1 for prévu. Kinds 1 to 3 therefore
    // give 4, 2 and 1, while Réel asks for 4 + 2 = 6 and Final for 7.
    struct Case {
        int16_t row, column, kind;
        int16_t states;
    };
    // Account line: the kind's state; balance columns: their states whatever the kind.
    const Case cases[] = {
        {1, kSoldesSomme, 2, 2}, {1, kSoldesTotal, 1, 4}, {1, kSoldesBanque, 3, 4}, {1, kSoldesReel, 1, 6},
        {1, kSoldesFinal, 1, 7}, {3, kSoldesSomme, 3, 1}, {3, kSoldesTotal, 1, 4},  {3, kSoldesReel, 2, 6},
    };
    for (const Case& c : cases) {
        auto filter = Detail(soldes, c.row, c.column, c.kind);
        ASSERT_NE(filter, nullptr) << c.row << " " << c.column;
        EXPECT_EQ(filter->GetStates(), c.states) << c.row << " " << c.column;
        // A Total cell spans the accounts and has to give the group's filter class; an account's
        // cell must not.
        EXPECT_EQ(dynamic_cast<VRLUserDetailFilter*>(filter.get()) != nullptr, c.row == 3) << c.column;
    }
    // The Total line's opening balances and plus-values open nothing, silently.
    EXPECT_EQ(Detail(soldes, 3, kSoldesReport, 1), nullptr);
    EXPECT_EQ(Detail(soldes, 3, kSoldesPlusValue, 1), nullptr);
    EXPECT_EQ(beeps, 0);
}

TEST_F(UserSoldesTest, OnlyTheMainWindowKeepsItsSettingsAndItIsTheRecordedModule)
{
    {
        TestSoldes soldes(groupe.get(), true);
        EXPECT_EQ(groupe->GetSoldesModule(), &soldes);
        soldes.ObeyCommand(kCmdSoldesDetailed);
        soldes.SetDevise(kDollar);
        // The main window handed its settings over as they changed: a second one opens with them.
        TestSoldes second(groupe.get(), false);
        EXPECT_TRUE(second.IsDetailedDisplay());
        // Puts the second window back to the simple display. The detailed display found again
        // after the block shows that this change was not stored.
        second.ObeyCommand(kCmdSoldesDetailed);
        EXPECT_EQ(groupe->GetSoldesModule(), &soldes);
    }
    // Locals go in reverse order, so second is destroyed before soldes, and the group's record is
    // null once the main window is gone.
    EXPECT_EQ(groupe->GetSoldesModule(), nullptr);
    TestSoldes again(groupe.get(), true);
    EXPECT_TRUE(again.IsDetailedDisplay());
    EXPECT_EQ(again.GetDevise(), kDollar);
    EXPECT_EQ(again.GetTableView()->GetLinesPerRow(), 3);
}

TEST_F(UserSoldesTest, ANewOperationRebuildsTheLine)
{
    TestSoldes soldes(groupe.get(), true);
    OperationRecord record;
    InitOperationForCompte(record, *courant, false);
    record.amount = -15.0;
    record.state = 1;
    record.date = StoredDate(MakeDate(10, 2, 2025));
    int32_t position = 0;
    courant->AddOperation(record, position, false);
    // The open module takes the operation in without a refresh call: the sum column shows -15, and
    // Final becomes 60 - 15 = 45.
    EXPECT_EQ(Value(soldes, 1, kSoldesSomme), -15.0);
    EXPECT_EQ(Value(soldes, 1, kSoldesFinal), 45.0);
}

// The group's module node opens its module by code; other codes open nothing.
TEST_F(UserSoldesTest, TheModuleNodeAnswersTheRecordedModuleByItsCode)
{
    TestSoldes soldes(groupe.get(), true);
    VRLUserModuleCreatorObject node(*groupe);
    EXPECT_EQ(node.GetObject(), nullptr);
    // The code is taken from the type property only: the same text given as a name is refused and
    // leaves the code at 0.
    EXPECT_FALSE(node.SetProperty(kPropertyName, CPPropertyValue::Text(Str255::FromUtf8("eSol"))));
    EXPECT_EQ(node.GetModuleCode(), 0u);
    ASSERT_TRUE(node.SetProperty(kPropertyType, CPPropertyValue::Text(Str255::FromUtf8("eSol"))));
    EXPECT_EQ(node.GetObject(), soldes.GetObject());
    // An integer is accepted as well as a text, and so is a code that opens nothing: setting it
    // succeeds, and only GetObject answers null.
    ASSERT_TRUE(node.SetProperty(kPropertyType, CPPropertyValue::Integer(int32_t(FourCharLo("eXyz")))));
    EXPECT_EQ(node.GetObject(), nullptr);
}

} // namespace
