/*
 * Checks how the statements module groups operations by statement number, in date order, and how
 * its table, columns and commands follow changes to the account. Tests add operations, open a
 * TestReleves on the shared account, and read either the statement records or the text of the
 * cells. Many changes are made while the module is open, so they also check that it follows the
 * account by itself. Amounts are chosen so that each balance can be added up by hand.
 */
#include "modules/common/VRLCompteReleves.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompte.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "modules/reports/VRLDetailFilter.h"
#include "ui/views/CPTableSelection.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The statements module with the table views its window would give it.
class TestReleves : public VRLCompteReleves {
public:
    TestReleves(VRLCompte* compte, bool attached) : VRLCompteReleves(compte, attached)
    {
        // The views are built on the module's own table and headers, so they must be dropped
        // before those are, which the destructor does.
        mViews = std::make_unique<ReportViews>(GetTable(), GetTopLeft(), GetColumns(), GetRows());
    }
    ~TestReleves() override { mViews.reset(); }
    // Null until the constructor has built the views, and again as soon as the destructor starts
    // to drop them.
    CPTableView* GetTableView() override { return mViews ? mViews->view.get() : nullptr; }
    VRLListMenuControl* GetDeviseControl() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};

struct RelevesTest : AccountModuleTest {
    // Start is called once the object is complete, so that it can reach the overrides. The flag
    // decides whether the module registers itself with the account.
    std::unique_ptr<TestReleves> Open(bool attached = true)
    {
        auto module = std::make_unique<TestReleves>(&compte, attached);
        module->Start();
        return module;
    }
    static std::string Number(const VRLReleveItem& item)
    {
        // The number is a length byte followed by its characters: 2, '1', '2' reads as "12".
        return std::string(reinterpret_cast<const char*>(item.number + 1), item.number[0]);
    }
    std::vector<VRLReleveItem> Releves(TestReleves& module)
    {
        // The list is brought up to date before it is counted. Statements are numbered from 1 and
        // the vector from 0, hence the shift in the loop.
        module.UpdateReleves();
        std::vector<VRLReleveItem> items(size_t(module.GetReleveCount()));
        for (size_t i = 0; i < items.size(); ++i)
            module.GetReleve(int32_t(i + 1), items[i]);
        return items;
    }
    std::string CellText(TestReleves& module, int16_t row, int16_t column)
    {
        CPTable& table = module.GetTable();
        // The row is prepared before any of its cells is read.
        table.PrepareRow(row);
        Str255 text;
        CPRGBColor color{};
        int16_t style = 0;
        uint8_t alignment = 0;
        table.GetCellText(row, column, 1, text, color, style, alignment);
        return text.ToUtf8();
    }
};

TEST_F(RelevesTest, NoPointedOperationGivesOnePlaceholderAtThePointeOpeningBalance)
{
    MontantSet report;
    report.pointe = 150.0;
    compte.SetReport(report);
    AddPointe(-20.0, Day(3, 2), "1", 0, 1); // engagé: not on a statement
    auto module = Open();
    const auto releves = Releves(*module);
    ASSERT_EQ(releves.size(), 1u);
    EXPECT_EQ(Number(releves[0]), "?");
    EXPECT_EQ(releves[0].firstDate, 0);
    // The unary plus gives the macro a plain value instead of a reference to the record's field.
    EXPECT_EQ(+releves[0].opening, 150.0);
    EXPECT_EQ(+releves[0].closing, 150.0);
    EXPECT_EQ(CellText(*module, 1, kRelevesDebut), "");
    EXPECT_EQ(CellText(*module, 1, kRelevesSoldeInitial), CellText(*module, 1, kRelevesSoldeFinal));
    EXPECT_EQ(CellText(*module, 1, kRelevesDebit), "");
}

TEST_F(RelevesTest, RunsOfEqualNumbersMakeStatementsThatOpenAtThePreviousClosing)
{
    // Statements are runs of neighbouring operations, not groups by number, so "12" appears twice,
    // and case separates "a1" from "A1". From 0 the closings are 15, 10, 9, 16 and 24.
    AddPointe(-10.0, Day(1, 3), "12");
    AddPointe(25.0, Day(2, 3), "12");
    AddPointe(-5.0, Day(3, 3), "13");
    AddPointe(-1.0, Day(4, 3), "12");
    AddPointe(0.0, Day(5, 3), "12");
    AddPointe(7.0, Day(6, 3), "a1");
    AddPointe(8.0, Day(7, 3), "A1");
    AddPointe(100.0, Day(8, 3), "A1", 0, 2, 1); // fictive: never listed
    auto module = Open();
    const auto releves = Releves(*module);
    ASSERT_EQ(releves.size(), 5u);
    const std::vector<std::string> numbers{Number(releves[0]), Number(releves[1]), Number(releves[2]),
                                           Number(releves[3]), Number(releves[4])};
    EXPECT_EQ(numbers, (std::vector<std::string>{"12", "13", "12", "a1", "A1"}));
    EXPECT_EQ(+releves[0].debits, 10.0);
    EXPECT_EQ(+releves[0].credits, 25.0);
    EXPECT_EQ(+releves[0].closing, 15.0);
    for (size_t i = 1; i < releves.size(); ++i)
        EXPECT_EQ(+releves[i].opening, +releves[i - 1].closing) << i;
    // The zero amount extends the run's dates only.
    EXPECT_EQ(releves[2].lastDate, Day(5, 3));
    EXPECT_EQ(+releves[2].debits, 1.0);
    EXPECT_EQ(+releves[2].credits, 0.0);
    // The first statement opens at 0, so its total, 25 less 10, is also its closing balance of 15.
    EXPECT_EQ(CellText(*module, 1, kRelevesTotal), CellText(*module, 1, kRelevesSoldeFinal));
}

TEST_F(RelevesTest, RemovingOneOfTwoCloseAmountsOfADayRemovesThatOne)
{
    AddPointe(10.20, Day(1, 3), "1");
    const int32_t other = AddPointe(10.70, Day(1, 3), "1");
    const int32_t removed = AddPointe(10.20, Day(1, 3), "1", 3);
    auto module = Open();
    // The module is already open, so its list has to follow the deletion. Two operations share the
    // day and the amount 10.20; what remains must be 10.20 and 10.70, together 20.90.
    compte.DeleteOperation(removed);
    EXPECT_EQ(module->GetOpItemCount(), 2);
    EXPECT_EQ(+Releves(*module)[0].closing, 20.90);
    compte.DeleteOperation(other);
    EXPECT_EQ(+Releves(*module)[0].closing, 10.20);
    // A change of state takes an operation off; a label change keeps it.
    const int32_t position = AddPointe(5.0, Day(2, 3), "1");
    OperationRecord record = Read(position);
    SetPString(record.label, "Loyer");
    compte.ModifyOperation(position, record);
    EXPECT_EQ(module->GetOpItemCount(), 2);
    record.state = 1;
    compte.ModifyOperation(position, record);
    EXPECT_EQ(module->GetOpItemCount(), 1);
}

TEST_F(RelevesTest, ColumnsFollowTheSeparateModes)
{
    // The mode starts without a statement of its own, so the table has just its seven fixed
    // columns.
    const int16_t card = AddMode("Carte", false);
    AddPointe(-30.0, Day(1, 3), "7", card);
    AddPointe(-12.0, Day(2, 3), "7", card);
    AddPointe(50.0, Day(3, 3), "7");
    auto module = Open();
    CPTableHeader& columns = module->GetColumns();
    EXPECT_EQ(columns.GetLineCount(), 7);
    std::vector<int16_t> separators;
    for (int16_t line = 1; line <= columns.GetLineCount(); ++line)
        if (columns.IsSeparatorLine(line))
            separators.push_back(line);
    EXPECT_EQ(separators, (std::vector<int16_t>{3, 5, 7}));

    Mode mode{};
    compte.GetModesSet().ReadRecord(card, mode);
    // Writing the mode is all it takes for the open module to add column 8, titled with the mode's
    // name.
    mode.separateStatement = 1;
    compte.GetModesSet().WriteRecord(card, mode);
    ASSERT_EQ(columns.GetLineCount(), 8);
    EXPECT_TRUE(columns.IsSeparatorLine(8));
    Str255 title;
    int16_t style = 0;
    CPRGBColor color{};
    EXPECT_EQ(columns.GetLineTitle(8, title, style, color).ToUtf8(), "Carte");
    // Both debits were paid by card, so the two cells hold the same 42. The mode column shows it
    // signed and the debit column without a sign.
    EXPECT_EQ(CellText(*module, 1, 8), CellText(*module, 1, kRelevesDebit).insert(0, "-"));

    // A deleted separate mode leaves the columns.
    compte.GetModesSet().RemoveRecordById(card);
    EXPECT_EQ(columns.GetLineCount(), 7);
}

TEST_F(RelevesTest, NegativeCellsTakeTheExpenseColourAndDateCellsBeep)
{
    AddPointe(-30.0, Day(1, 3), "7");
    auto module = Open();
    CPTable& table = module->GetTable();
    table.PrepareRow(1);
    CPRGBColor debit{}, total{}, expense{}, income{};
    int16_t style = 0;
    uint8_t alignment = 0;
    // The debit cell holds 30 as a positive figure and takes the income colour, while the total
    // holds -30 and takes the expense colour.
    table.GetCellValue(1, kRelevesDebit, 1, debit, style, alignment);
    table.GetCellValue(1, kRelevesTotal, 1, total, style, alignment);
    CurrentGroupe->GetColor(1, expense);
    CurrentGroupe->GetColor(2, income);
    EXPECT_EQ(total, expense);
    EXPECT_EQ(debit, income);
    // A date has no operations behind it: the answer is null with one beep. The count checked
    // again further down shows that a valid cell adds none.
    EXPECT_EQ(table.GetCellDetail(1, kRelevesDebut, 1), nullptr);
    EXPECT_EQ(mBeeps, 1);
    // The statement's operations of both signs, every mode.
    std::unique_ptr<VRLDetailFilter> detail(
        static_cast<VRLDetailFilter*>(static_cast<CPCellViewer*>(table.GetCellDetail(1, kRelevesTotal, 1))));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetSign(), 2);
    EXPECT_EQ(detail->GetStates(), 4);
    EXPECT_EQ(mBeeps, 1);
    bool enabled = true;
    EXPECT_TRUE(module->FindCommandStatus(kCmdCellDetail, &enabled, nullptr));
    // No cell is selected, so the command is recognised but disabled.
    EXPECT_FALSE(enabled);
}

TEST_F(RelevesTest, RenameMergesRunsCutsTheNumberAndUndoesInOneStep)
{
    AddPointe(-10.0, Day(1, 3), "12");
    AddPointe(-20.0, Day(2, 3), "12");
    AddPointe(-5.0, Day(3, 3), "13");
    const int32_t later = AddPointe(-1.0, Day(9, 3), "12");
    auto module = Open();
    // Only a whole selected row enables the command. Neither an empty selection nor a single cell
    // does.
    bool enabled = true;
    module->FindCommandStatus(kCmdRenameReleve, &enabled, nullptr);
    EXPECT_FALSE(enabled);
    module->GetTableView()->GetSelection()->SelectCell(1, 1, 0);
    module->FindCommandStatus(kCmdRenameReleve, &enabled, nullptr);
    EXPECT_FALSE(enabled);
    module->GetTableView()->GetSelection()->SelectRow(1, 0);
    module->FindCommandStatus(kCmdRenameReleve, &enabled, nullptr);
    EXPECT_TRUE(enabled);

    CPScriptedDialogServices dialogs;
    // The run of days 1 and 2 becomes "13" and joins the "13" of day 3. The "12" of day 9 lies
    // outside that run and keeps its number, which leaves two statements.
    dialogs.AnswerText("13");
    EXPECT_TRUE(module->ObeyCommand(kCmdRenameReleve));
    auto releves = Releves(*module);
    ASSERT_EQ(releves.size(), 2u);
    EXPECT_EQ(Number(releves[0]), "13");
    EXPECT_EQ(Number(releves[1]), "12");
    EXPECT_EQ(Read(later).releve[0], 2); // outside the run's dates

    module->GetTableView()->GetSelection()->SelectRow(1, 0);
    // A number holds at most five characters, so the sixth is cut.
    dialogs.AnswerText("123456");
    module->ObeyCommand(kCmdRenameReleve);
    EXPECT_EQ(Number(Releves(*module)[0]), "12345");

    ASSERT_TRUE(module->GetUndoHandler().CanUndo());
    // One undo brings "13" back for all three operations of the merged statement, not just for one
    // of them.
    module->ObeyCommand(57643);
    releves = Releves(*module);
    ASSERT_EQ(releves.size(), 2u);
    EXPECT_EQ(Number(releves[0]), "13");
}

TEST_F(RelevesTest, ThePlaceholderRenamesNothing)
{
    // Without operations the table holds only the "?" line. The answer is accepted, but with
    // nothing to rename no undo step is recorded.
    auto module = Open();
    module->GetTableView()->GetSelection()->SelectRow(1, 0);
    CPScriptedDialogServices dialogs;
    dialogs.AnswerText("5");
    module->ObeyCommand(kCmdRenameReleve);
    EXPECT_FALSE(module->GetUndoHandler().CanUndo());
}

TEST_F(RelevesTest, OnlyTheRegisteredModuleKeepsItsCurrency)
{
    {
        auto registered = Open(true);
        EXPECT_EQ(compte.GetRelevesModule(), registered.get());
        // A second module opened while the first is registered must neither replace it nor leave
        // its currency in the account's settings.
        auto further = Open(false);
        further->SetDevise(FourCharLo("USD "));
        further.reset();
        VRLCompteRelevesPrefs prefs;
        EXPECT_EQ(compte.GetRelevesPrefs(prefs).currency, 0u);
        registered->SetDevise(FourCharLo("EUR "));
    }
    EXPECT_EQ(compte.GetRelevesModule(), nullptr);
    VRLCompteRelevesPrefs prefs;
    EXPECT_EQ(compte.GetRelevesPrefs(prefs).currency, FourCharLo("EUR "));
    auto reopened = Open();
    EXPECT_EQ(reopened->GetDevise(), FourCharLo("EUR "));
}

TEST_F(RelevesTest, TheStoredCurrencyConvertsTheReopenedTable)
{
    groupe.AddDevise(2, "USD", 2.0);
    AddPointe(-100.0, Day(1, 3), "7");
    // The temporary module lives until the end of the statement, so the cell is read while it is
    // open and the module is closed before the next line.
    const std::string inEuros = CellText(*Open(), 1, kRelevesDebit);
    // Opens, sets the currency and closes in one statement, which leaves the choice stored for the
    // next module.
    Open()->SetDevise(FourCharLo("USD "));
    auto reopened = Open();
    EXPECT_EQ(reopened->GetDevise(), FourCharLo("USD "));
    EXPECT_EQ(inEuros, "100,00");
    EXPECT_NE(CellText(*reopened, 1, kRelevesDebit), inEuros);
}

} // namespace
