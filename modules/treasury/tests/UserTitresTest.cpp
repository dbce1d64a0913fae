// The group portfolio: one column per security of the portfolio accounts, the figures of the
// account's portfolio converted into the display currency, the period, the quote downloads and
// the settings kept by the main window only.

#include "modules/treasury/VRLUserSoldes.h"
#include "modules/treasury/VRLUserTitres.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/VRLScriptedQuoteServices.h"
#include "model/group/VRLUserTitresSet.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/common/VRLCompteTitres.h"
#include "modules/treasury/tests/GroupTablesFixture.h"
#include "ui/views/CPTableSelection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using TestTitres = TestGroupTable<VRLUserTitres>;

// Checks the group portfolio module against securities put straight into the two accounts' own
// sets. Each test adds its securities and operations first, then opens a module on the group and
// reads figures by row and securities by column, with the Total as the last column. Commands go
// through ObeyCommand, and scripted dialog and quote services stand in for the user and the
// network while they are in scope. Windows opened with true are the main one, whose settings the
// group keeps.
class UserTitresTest : public GroupTablesTest {
protected:
    // Adds a security to one account's set and returns its new id, which operations need as their
    // titreId. An empty isin makes a security without a code, and quantity is what the account
    // holds before its first operation. The quote is in the account's own currency, so one given
    // to dollars is read back converted.
    static int16_t AddTitre(VRLCompte& compte, const char* name, const char* isin, double quote,
                            double quantity = 0.0)
    {
        Titre titre;
        InitTitre(titre);
        SetPString(titre.isin, isin);
        titre.sellPrice = quote;
        titre.initialQuantity = quantity;
        Str255 text = Str255::FromUtf8(name);
        auto& titres = compte.GetTitresSet();
        const int16_t id = titres.NewUniqueId();
        titres.AddRecord(id, text, titre, nullptr);
        return id;
    }
    // Rows are figures and columns are securities, the reverse of the balances table. The Total is
    // a column here, so GetCellValue serves it too and no separate total call is needed.
    static double Cell(TestTitres& module, int16_t figure, int16_t column, int16_t* style = nullptr)
    {
        CPRGBColor color{};
        int16_t cellStyle = 0;
        uint8_t alignment = 0;
        module.GetTable().PrepareRow(figure);
        const double value = module.GetTable().GetCellValue(figure, column, 1, color, cellStyle, alignment);
        if (style != nullptr)
            *style = cellStyle;
        return value;
    }
    // Both flags start at false, so a command for which the module sets nothing reads as disabled
    // and unchecked.
    static bool Enabled(VRLModule& module, int32_t command, bool* checked = nullptr)
    {
        bool enabled = false, mark = false;
        module.FindCommandStatus(command, &enabled, &mark);
        if (checked != nullptr)
            *checked = mark;
        return enabled;
    }
    static std::string Title(TestTitres& module, int16_t figure)
    {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color{};
        return module.GetRows().GetLineTitle(figure, title, style, color).ToUtf8();
    }
};

// The default period is the current year to its last day, as the account's portfolio has it: a
// sale in December counts.
TEST_F(UserTitresTest, TheDefaultPeriodRunsOverTheWholeYear)
{
    const int16_t id = AddTitre(*courant, "ACME", "", 15.0);
    const uint16_t year = uint16_t(GetCurrentYear());
    struct Trade {
        int day, month;
        double quantity, amount; // a purchase's amount is positive, a sale's negative
    };
    // The purchase brings 100 and the two sales take 40 and 10, leaving 50 at the end, 50 sold and
    // 600 + 150 = 750 of sales. Quantities are positive for sales as well; the sign of the amount
    // tells them apart. A period ending on 1 December would miss the last sale and give 60, 40 and
    // 600.
    for (const Trade& t :
         {Trade{10, 3, 100.0, 1000.0}, Trade{10, 9, 40.0, -600.0}, Trade{20, 12, 10.0, -150.0}}) {
        OperationRecord record;
        InitOperationForCompte(record, *courant, true);
        record.titreId = id;
        record.quantity = t.quantity;
        record.amount = t.amount;
        record.state = kStatePointe;
        record.date = StoredDate(MakeDate(t.day, t.month, year));
        record.month = uint8_t(t.month);
        int32_t position = 0;
        courant->AddOperation(record, position, false);
    }
    TestTitres titres(groupe.get(), true);
    EXPECT_EQ(titres.GetPeriod().GetStart(), MakeDate(1, 1, year));
    EXPECT_EQ(titres.GetPeriod().GetEnd(), MakeDate(31, 12, year));
    Str255 end;
    DateToShortText(MakeDate(31, 12, year), end.GetPtr());
    // The title of the end quantity carries the period's last day as a short date, so it has to
    // follow the period.
    EXPECT_NE(Title(titres, kFigureQuantityEnd).find(end.ToUtf8()), std::string::npos);
    EXPECT_EQ(Cell(titres, kFigureQuantityEnd, 1), 50.0);
    EXPECT_EQ(Cell(titres, kFigureQuantitySold, 1), 50.0);
    EXPECT_EQ(Cell(titres, kFigureSales, 1), 750.0);

    // A period stored with its end on the first day of its last month (as it used to be) runs to
    // that month's last day too.
    TitresPrefs prefs;
    groupe->GetTitresPrefs(prefs);
    // Only the two dates are replaced: the other settings are the ones just read from the group.
    prefs.periodStart = StoredDate(MakeDate(1, 1, year));
    prefs.periodEnd = StoredDate(MakeDate(1, 12, year));
    groupe->SetTitresPrefs(prefs);
    // Opened as a further window, which still starts from the stored settings, while the first
    // window keeps its own period.
    TestTitres stored(groupe.get(), false);
    EXPECT_EQ(stored.GetPeriod().GetEnd(), MakeDate(31, 12, year));
    EXPECT_EQ(Cell(stored, kFigureSales, 1), 750.0);

    EXPECT_EQ(titres.GetRows().GetLineCount(), kTitresFigures);
    // The command is a switch: the first call adds the average price rows and the second takes
    // them away.
    titres.ObeyCommand(kCmdShowPamp);
    EXPECT_EQ(titres.GetRows().GetLineCount(), kTitresFiguresWithPamp);
    titres.ObeyCommand(kCmdShowPamp);
    EXPECT_EQ(titres.GetRows().GetLineCount(), kTitresFigures);
}

TEST_F(UserTitresTest, EachAccountsSecurityIsALineInTheDisplayCurrency)
{
    // Both accounts hold a security of the same name. They must stay two columns and not be
    // merged, hence 2 securities and the Total, 3 columns.
    AddTitre(*courant, "Action", "", 10.0, 4.0);
    AddTitre(*dollars, "Action", "", 20.0, 2.0);
    TestTitres titres(groupe.get(), true);
    ASSERT_EQ(titres.GetColumns().GetLineCount(), 3);
    Str255 first, second;
    int16_t style = 0;
    CPRGBColor color{};
    titres.GetColumns().GetLineTitle(1, first, style, color);
    titres.GetColumns().GetLineTitle(2, second, style, color);
    EXPECT_EQ(first.ToUtf8(), "Action");
    EXPECT_EQ(second.ToUtf8(), "Action");
    // The dollar price is converted; quantities are not.
    EXPECT_EQ(Cell(titres, kFigureQuote, 1), 10.0);
    // 20 dollars at half a unit each give 10. The 2 securities held are then worth 20, which with
    // the other column's 4 x 10 = 40 makes the Total 60.
    EXPECT_EQ(Cell(titres, kFigureQuote, 2), 10.0);
    EXPECT_EQ(Cell(titres, kFigureQuantityEnd, 2), 2.0);
    EXPECT_EQ(Cell(titres, kFigureValuation, 1), 40.0);
    EXPECT_EQ(Cell(titres, kFigureValuation, 2), 20.0);
    // The Total column: no price, no average prices.
    EXPECT_EQ(Cell(titres, kFigureValuation, 3), 60.0);
    EXPECT_EQ(Cell(titres, kFigureQuote, 3), 0.0);
    // The average price rows are listed only while this setting is on, so it is set before they
    // are read.
    titres.SetShowPrixMoyen(true);
    EXPECT_EQ(Cell(titres, kFigurePampStart, 3), 0.0);
    EXPECT_EQ(Cell(titres, kFigurePampEnd, 3), 0.0);

    titres.SetDevise(kDollar);
    // Seen in dollars the first account's price doubles from 10 to 20, and the second column is
    // worth 2 x 20 = 40 again in its own currency.
    EXPECT_EQ(Cell(titres, kFigureQuote, 1), 20.0);
    EXPECT_EQ(Cell(titres, kFigureValuation, 2), 40.0);
    EXPECT_EQ(Cell(titres, kFigureQuantityEnd, 1), 4.0);
}

TEST_F(UserTitresTest, OnlyTheStatesShownAreSummedTheTotalFollows)
{
    const int16_t id = AddTitre(*courant, "Action", "", 10.0);
    const uint16_t year = uint16_t(GetCurrentYear());
    struct Purchase {
        uint8_t state;
        double quantity;
    };
    // The quantities 1, 2 and 4 give a different sum for each choice of states, so the total alone
    // tells which ones were counted: 7 is all three and 1 is prévu alone.
    for (const Purchase& p :
         {Purchase{kStatePrevu, 1.0}, Purchase{kStateEngage, 2.0}, Purchase{kStatePointe, 4.0}}) {
        OperationRecord record;
        InitOperationForCompte(record, *courant, true);
        record.titreId = id;
        record.quantity = p.quantity;
        record.amount = 10.0 * p.quantity;
        record.state = p.state;
        record.date = StoredDate(MakeDate(10, 3, year));
        record.month = 3;
        int32_t position = 0;
        courant->AddOperation(record, position, false);
    }
    TestTitres titres(groupe.get(), true);
    EXPECT_EQ(Cell(titres, kFigureQuantityEnd, 1), 7.0);
    EXPECT_EQ(Cell(titres, kFigureValuation, 2), 70.0);
    // All three states are shown at first, so these two switches hide engagé and pointé and leave
    // prévu: 1 security at 10, both in its column and in the Total.
    titres.ObeyCommand(kCmdShowEngage);
    titres.ObeyCommand(kCmdShowPointe);
    EXPECT_EQ(Cell(titres, kFigureQuantityEnd, 1), 1.0);
    EXPECT_EQ(Cell(titres, kFigureValuation, 1), 10.0);
    EXPECT_EQ(Cell(titres, kFigureValuation, 2), 10.0);
    bool checked = true;
    // Showing all is on offer here because two states are hidden.
    EXPECT_TRUE(Enabled(titres, kCmdShowAll, &checked));
    titres.ObeyCommand(kCmdShowAll);
    EXPECT_EQ(Cell(titres, kFigureQuantityEnd, 1), 7.0);
}

TEST_F(UserTitresTest, PeriodCommandsMoveAndSizeThePeriod)
{
    TestTitres titres(groupe.get(), true);
    CPScriptedDialogServices dialogs;
    titres.ObeyCommand(kCmdPeriod3);
    bool checked = false;
    EXPECT_TRUE(Enabled(titres, kCmdPeriod3, &checked));
    EXPECT_TRUE(checked);
    // Three months before 31 May would be 31 February, so the start falls back to 28 February. The
    // period covers that month, March and April, and ends on 30 April.
    dialogs.AnswerText("31/05/26");
    titres.ObeyCommand(kCmdPeriodStart);
    titres.ObeyCommand(kCmdPreviousPeriod);
    EXPECT_EQ(titres.GetPeriod().GetStart(), MakeDate(28, 2, 2026));
    EXPECT_EQ(titres.GetPeriod().GetEnd(), MakeDate(30, 4, 2026));
    // No date: nothing changes.
    dialogs.AnswerText("");
    titres.ObeyCommand(kCmdPeriodStart);
    EXPECT_EQ(titres.GetPeriod().GetStart(), MakeDate(28, 2, 2026));

    // 0 and 121 are refused with an alert each and the question comes back; 5 is taken. As the
    // same dialogs object has counted since the start of the test, 2 alerts also show that the
    // empty date above raised none.
    dialogs.AnswerLong(0).AnswerLong(121).AnswerLong(5);
    titres.ObeyCommand(kCmdMonthCount);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u);
    EXPECT_EQ(titres.GetPeriod().GetMonthCount(), 5);
}

TEST_F(UserTitresTest, QuoteFailuresAreCountedOnlyForSecuritiesWithACode)
{
    AddTitre(*courant, "Alpha", "FR0000120271", 1.0);
    AddTitre(*dollars, "Beta", "FR0000120272", 1.0);
    // Gamma has no code. Were it counted as a failure, the first case below would have two and
    // would give the plural alert.
    AddTitre(*dollars, "Gamma", "", 1.0);
    TestTitres titres(groupe.get(), true);
    EXPECT_FALSE(Enabled(titres, kCmdUpdateFromInternet));
    // The download command depends on a quote service being in place: it is disabled just before
    // this line and enabled just after.
    VRLScriptedQuoteServices quotes;
    EXPECT_TRUE(Enabled(titres, kCmdUpdateFromInternet));
    TestTitres second(groupe.get(), false);
    // A further window does not offer the download, even with the service there.
    EXPECT_FALSE(Enabled(second, kCmdUpdateFromInternet));

    struct Case {
        const char* alpha;
        bool betaFails;
        const char* alert;
    };
    // A single failure is reported with its own text; with two, Alpha and Beta, the alert is the
    // general one and no text is quoted.
    const Case cases[] = {
        {"serveur muet", false, "Une erreur est intervenue (serveur muet)"},
        {"", true, "Plusieurs erreurs sont intervenues !"},
    };
    for (const Case& c : cases) {
        quotes.SetAnswer("Alpha", {false, 0.0, c.alpha});
        quotes.SetAnswer("Beta", {!c.betaFails, 3.0, ""});
        // New dialogs for each case, so the alert count starts again from 0.
        CPScriptedDialogServices dialogs;
        titres.ObeyCommand(kCmdUpdateFromInternet);
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), 1u) << c.alert;
        EXPECT_EQ(alerts[0].text, c.alert);
    }
    // Beta's failure leaves the price of its earlier answer, in euros.
    EXPECT_EQ(Cell(titres, kFigureQuote, 2), 1.5);

    // One selected security's failure, with its text.
    titres.GetTableView()->GetSelection()->SelectCell(1, kFigureQuote, 0);
    EXPECT_TRUE(Enabled(titres, kCmdUpdateTitreQuote));
    quotes.SetAnswer("Alpha", {false, 0.0, "hors ligne"});
    CPScriptedDialogServices dialogs;
    titres.ObeyCommand(kCmdUpdateTitreQuote);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Une erreur est intervenue (hors ligne)");
    // The Total column selects no security.
    titres.GetTableView()->GetSelection()->SelectColumn(4, 0);
    EXPECT_FALSE(Enabled(titres, kCmdQuoteTitre));
}

TEST_F(UserTitresTest, AStoredQuoteChangesPriceAndValuationOfItsLine)
{
    AddTitre(*dollars, "Beta", "FR0000120272", 1.0, 3.0);
    TestTitres titres(groupe.get(), true);
    VRLScriptedQuoteServices quotes;
    quotes.SetAnswer("Beta", {true, 8.0, ""});
    // The command works on the selected security, so the cell is selected before it is sent. The
    // answer of 8 dollars shows as 4, and the 3 held are worth 12.
    titres.GetTableView()->GetSelection()->SelectCell(1, kFigureQuote, 0);
    titres.ObeyCommand(kCmdUpdateTitreQuote);
    EXPECT_EQ(Cell(titres, kFigureQuote, 1), 4.0);
    EXPECT_EQ(Cell(titres, kFigureValuation, 1), 12.0);
}

TEST_F(UserTitresTest, PriceCellsEditTheSecurityOtherCellsBeep)
{
    const int16_t id = AddTitre(*dollars, "Beta", "", 1.0);
    TestTitres titres(groupe.get(), true);
    VRLScriptedEditDialogServices edits;
    // Stands in for the user of the edit dialog: it changes the price in the record the dialog was
    // given and accepts.
    edits.Accept([](VRLEditDialogCall& call) { static_cast<Titre*>(call.record)->sellPrice = 6.0; });
    // A price cell opens the edit dialog in place of a detail, so the result is null although
    // something happened; the recorded call is what tells it from a refusal.
    EXPECT_EQ(titres.GetTable().GetCellDetail(kFigureQuote, 1, 1), nullptr);
    ASSERT_EQ(edits.Calls().size(), 1u);
    Titre titre;
    InitTitre(titre);
    dollars->GetTitresSet().ReadRecord(id, titre);
    // The macro binds its arguments by reference; unary plus gives it the value and not the field
    // itself.
    EXPECT_EQ(+titre.sellPrice, 6.0);
    EXPECT_EQ(Cell(titres, kFigureQuote, 1), 3.0);
    EXPECT_EQ(titres.GetTable().GetCellDetail(kFigurePurchases, 1, 1), nullptr);
    EXPECT_EQ(beeps, 1);
    // Column 2 is the Total. Its price cell opens no dialog and does not beep either: both counts
    // stay at 1.
    EXPECT_EQ(titres.GetTable().GetCellDetail(kFigureQuote, 2, 1), nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(edits.Calls().size(), 1u);
}

TEST_F(UserTitresTest, OnlyTheMainWindowKeepsItsSettings)
{
    {
        TestTitres titres(groupe.get(), true);
        EXPECT_EQ(groupe->GetTitresModule(), &titres);
        titres.ObeyCommand(kCmdShowPamp);
        // The period commands have consecutive numbers, and the one after three months sets six,
        // as the reopened window shows.
        titres.ObeyCommand(kCmdPeriod3 + 1);
        titres.ObeyCommand(kCmdShowEngage);
        // A further window works on the stored settings and keeps nothing.
        TestTitres second(groupe.get(), false);
        // The second window switches the average prices off and all states on, the opposite of the
        // main one. Had it stored them, the last window would show neither six months with average
        // prices nor a hidden engagé.
        second.ObeyCommand(kCmdShowPamp);
        second.ObeyCommand(kCmdShowAll);
    }
    EXPECT_EQ(groupe->GetTitresModule(), nullptr);
    TestTitres again(groupe.get(), true);
    EXPECT_TRUE(again.IsShowPrixMoyen());
    EXPECT_EQ(again.GetRows().GetLineCount(), kTitresFiguresWithPamp);
    EXPECT_FALSE(again.IsEngageShown());
    EXPECT_TRUE(again.IsPrevuShown());
    EXPECT_EQ(again.GetPeriod().GetMonthCount(), 6);
}

} // namespace

namespace {

// Stored settings that cannot be meant: a display mode other than 2 is the simple one, a period
// ending before it starts is one month.
TEST_F(UserTitresTest, StoredSettingsOutOfRangeReadAsTheNearestSoundOnes)
{
    TitresPrefs titresPrefs;
    groupe->GetTitresPrefs(titresPrefs);
    titresPrefs.periodStart = StoredDate(MakeDate(1, 6, 2026));
    // The end, February, comes before the start, June. The start is kept and the period becomes
    // the single month of June.
    titresPrefs.periodEnd = StoredDate(MakeDate(1, 2, 2026));
    groupe->SetTitresPrefs(titresPrefs);
    SoldesPrefs soldesPrefs;
    // 7 is neither of the display modes, so the module opens with one line per row.
    soldesPrefs.flag = 7;
    groupe->SetSoldesPrefs(soldesPrefs);

    TestTitres titres(groupe.get(), true);
    EXPECT_EQ(titres.GetPeriod().GetMonthCount(), 1);
    EXPECT_EQ(titres.GetPeriod().GetStart(), MakeDate(1, 6, 2026));
    TestGroupTable<VRLUserSoldes> soldes(groupe.get(), true);
    EXPECT_FALSE(soldes.IsDetailedDisplay());
    EXPECT_EQ(soldes.GetTableView()->GetLinesPerRow(), 1);
}

} // namespace
