/*
 * Checks the securities module: its period and display settings, the figures it computes, its
 * dialogs, and price updates from quote services or from a text file. In its table each figure is
 * a row and each security a column, followed by a last Total column. Tests write securities and
 * operations into the shared account, send commands to a TestTitres and read back cells or stored
 * records. Answers for dialogs, quotes and simulated input are queued before the command that
 * consumes them. The largest test rebuilds the expected figures separately from the operations and
 * compares them cell by cell.
 */
#include "modules/common/VRLCompteTitres.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/FileAliases.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/VRLScriptedQuoteServices.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/reports/VRLDetailFilter.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPTableSelection.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class TestTitres : public VRLCompteTitres {
public:
    explicit TestTitres(VRLCompte* compte) : VRLCompteTitres(compte)
    {
        // The views exist before the window opens, because GetTableView uses them without a null
        // check.
        mViews = std::make_unique<ReportViews>(GetTable(), GetTopLeft(), GetColumns(), GetRows());
        OpenWindow();
    }
    ~TestTitres() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews->view.get(); }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }

    std::unique_ptr<ReportViews> mViews;
};

struct TitresTest : AccountModuleTest {
    TitresTest()
    {
        // The folder carries the running test's name, so that tests of this fixture do not share
        // files. It is removed with all its contents when the test ends.
        mFolder = std::filesystem::temp_directory_path() /
                  ("titres-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    ~TitresTest() override { std::filesystem::remove_all(mFolder); }

    // A file of the test folder, written, and its path as the program writes paths.
    std::string WriteFile(const std::string& name, const std::string& contents)
    {
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // its path is used. Binary mode keeps line ends as given, and writing the same name again
        // replaces the contents.
        std::ofstream(mFolder / name, std::ios::binary) << contents;
        std::string path = (mFolder / name).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    // The module has to recognise the command, or the test fails here. The check mark is handed
    // back only when asked for.
    bool Enabled(VRLModule& module, int32_t command, bool* checked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(module.FindCommandStatus(command, &enabled, &mark)) << command;
        if (checked != nullptr)
            *checked = mark;
        return enabled;
    }
    // Takes the figure, which is the row, before the column. With n securities, column n + 1 is
    // the Total. The style is returned only when a pointer is given.
    double Cell(TestTitres& module, int16_t figure, int16_t column, int16_t* style = nullptr)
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
    Titre ReadTitre(int16_t id)
    {
        Titre titre;
        // Gives the record defined contents before the stored ones are read into it.
        InitTitre(titre);
        compte.GetTitresSet().ReadRecord(id, titre);
        return titre;
    }

    std::filesystem::path mFolder;
};

TEST_F(TitresTest, ANewAccountShowsTheCalendarYearInEveryState)
{
    TestTitres titres(&compte);
    uint16_t month = 0, year = 0;
    // Only the month is checked, so the test does not depend on the year in which it runs.
    titres.GetPeriod().GetStartMonth(month, year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(titres.GetPeriod().GetMonthCount(), 12);
    EXPECT_EQ(GetDayOfMonth(titres.GetPeriod().GetEnd()), 31);
    EXPECT_TRUE(titres.IsPrevuShown() && titres.IsEngageShown() && titres.IsPointeShown());
    EXPECT_FALSE(titres.GetShowPamp());
    EXPECT_EQ(titres.GetDevise(), 0u);
}

TEST_F(TitresTest, PeriodCommandsMoveAndSizeThePeriod)
{
    TestTitres titres(&compte);
    titres.ObeyCommand(kCmdPeriod3);
    CPScriptedDialogServices dialogs;
    // Three months from 1 April run to the end of June. Going back moves by the period's own
    // length, to January through March.
    dialogs.AnswerText("01/04/26");
    titres.ObeyCommand(kCmdPeriodStart);
    titres.ObeyCommand(kCmdPreviousPeriod);
    uint16_t month = 0, year = 0;
    titres.GetPeriod().GetStartMonth(month, year);
    EXPECT_EQ(month, 1);
    titres.GetPeriod().GetEndMonth(month, year);
    EXPECT_EQ(month, 3);

    // 0 and 121 are each refused with an alert, and the question is asked again until 5 is
    // accepted.
    dialogs.AnswerLong(0).AnswerLong(121).AnswerLong(5);
    titres.ObeyCommand(kCmdMonthCount);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u);
    EXPECT_EQ(titres.GetPeriod().GetMonthCount(), 5);
    for (int32_t command = kCmdPeriod3; command <= kCmdPeriod24; ++command) {
        // Starts as true so that a mark which was never written would show. Five months matches
        // none of the preset lengths, so none may be ticked.
        bool checked = true;
        Enabled(titres, command, &checked);
        EXPECT_FALSE(checked) << command;
    }
}

TEST_F(TitresTest, FiguresLinesFollowThePampSettingAndAnEmptyAccountShowsOnlyTotal)
{
    TestTitres titres(&compte);
    // With no securities the one column is the Total.
    EXPECT_EQ(titres.GetColumns().GetLineCount(), 1);
    EXPECT_EQ(titres.GetRows().GetLineCount(), 11);
    for (int16_t figure = 1; figure <= 11; ++figure)
        EXPECT_EQ(Cell(titres, figure, 1), 0.0) << figure;

    const int16_t id = AddTitre("Alpha", "", 12.5);
    Titre titre = ReadTitre(id);
    // An opening position makes some figures differ from 0, so a line that moved when the setting
    // changes would be noticed.
    titre.initialQuantity = 4.0;
    titre.initialBalance = 40.0;
    compte.GetTitresSet().WriteRecord(id, titre);
    std::vector<double> before;
    for (int16_t figure = 1; figure <= 11; ++figure)
        before.push_back(Cell(titres, figure, 1));
    // The setting adds three lines after the eleven, whose values must stay where they were.
    titres.ObeyCommand(kCmdShowPamp);
    ASSERT_EQ(titres.GetRows().GetLineCount(), 14);
    for (int16_t figure = 1; figure <= 11; ++figure)
        EXPECT_EQ(Cell(titres, figure, 1), before[size_t(figure - 1)]) << figure;
    // A price has no total.
    EXPECT_EQ(Cell(titres, kFigureQuote, 1), 12.5);
    // Column 2 is the Total here, as the account has a single security.
    EXPECT_EQ(Cell(titres, kFigureQuote, 2), 0.0);
}

TEST_F(TitresTest, APriceUpdatedTodayIsBold)
{
    const int16_t today = AddTitre("Alpha", "", 10.0);
    AddTitre("Beta", "", 11.0);
    Titre titre = ReadTitre(today);
    // Only Alpha is marked as updated today. Beta is the control that must stay plain.
    titre.updated = StoredDate(GetCurrentDateTime());
    compte.GetTitresSet().WriteRecord(today, titre);
    TestTitres titres(&compte);
    int16_t style = 0;
    Cell(titres, kFigureQuote, 1, &style);
    EXPECT_EQ(style, kStyleBold);
    Cell(titres, kFigureQuote, 2, &style);
    EXPECT_EQ(style, 0);
}

TEST_F(TitresTest, FigureLinesSelectNoSecurityAndThePriceCellEditsIt)
{
    // Quotes are available from the start, so a disabled command can only be due to the selection.
    VRLScriptedQuoteServices quotes;
    const int16_t id = AddTitre("Alpha", "FR0000120271", 10.0);
    TestTitres titres(&compte);
    CPTableSelection& selection = *titres.GetTableView()->GetSelection();
    // A whole row is one figure across all securities, and so names none of them.
    selection.SelectRow(kFigureQuote, 0);
    EXPECT_FALSE(Enabled(titres, kCmdQuoteTitre));
    EXPECT_FALSE(Enabled(titres, kCmdUpdateTitreQuote));
    selection.SelectColumn(2, 0); // the Total column
    EXPECT_FALSE(Enabled(titres, kCmdQuoteTitre));
    // SelectCell takes the column first and then the figure, the reverse of GetCellDetail below.
    selection.SelectCell(1, kFigureQuote, 0);
    EXPECT_TRUE(Enabled(titres, kCmdQuoteTitre));
    EXPECT_TRUE(Enabled(titres, kCmdCellDetail));

    VRLScriptedEditDialogServices edits;
    edits.Accept([](VRLEditDialogCall& call) { static_cast<Titre*>(call.record)->sellPrice = 20.0; });
    // Asking for the detail of the price opens the edit dialog, whose scripted answer changes the
    // price and accepts.
    titres.GetTable().GetCellDetail(kFigureQuote, 1, 1);
    ASSERT_EQ(edits.Calls().size(), 1u);
    EXPECT_EQ(+ReadTitre(id).sellPrice, 20.0);
    // The security's purchases: its operations on the income side.
    std::unique_ptr<VRLDetailFilter> purchases(static_cast<VRLDetailFilter*>(
        static_cast<CPCellViewer*>(titres.GetTable().GetCellDetail(kFigurePurchases, 1, 1))));
    ASSERT_NE(purchases, nullptr);
    EXPECT_EQ(purchases->GetKind(), kDetailKindTitres);
    EXPECT_EQ(purchases->GetSign(), 1);
    selection.SelectCell(1, kFigurePurchases, 0);
    // GetCellDetail gave a filter for this cell just above, yet the command is disabled here:
    // Alpha has no purchases.
    EXPECT_FALSE(Enabled(titres, kCmdCellDetail));
}

// A cell that opens the security's dialog opens it on the field it shows, its text selected: a
// price typed at once changes the price, never the security's name.
TEST_F(TitresTest, ACellOpensTheSecurityOnTheFieldItShows)
{
    VRLDesktopEditDialogServices desktop;
    // The dialog services are shared, and this object is local. The previous ones must be put back
    // before the test ends, or a pointer to a destroyed object would remain.
    VRLEditDialogServices* previous = SetEditDialogServices(&desktop);
    const int16_t id = AddTitre("ACME", "FR0000000001", 133.0);
    Titre acme = ReadTitre(id);
    // Differs from the selling price of 133, so the two prices cannot be mistaken for each other.
    acme.buyPrice = 100.0;
    compte.GetTitresSet().WriteRecord(id, acme);
    TestTitres titres(&compte);
    // Each case pairs a figure with what is typed and with the record field expected to change.
    const struct {
        int16_t figure;
        const char* typed;
        double Titre::*field;
    } cases[] = {
        {kFigureQuote, "140", &Titre::sellPrice},
        {kFigureQuantityStart, "12", &Titre::initialQuantity},
        {kFigureBalanceStart, "950", &Titre::initialBalance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figure);
        titres.GetTableView()->GetSelection()->SelectCell(1, c.figure, 0);
        port::gui::ScriptedUser user;
        // No field is clicked before typing, so the text goes wherever the dialog put the focus.
        // The script is prepared first because the command below runs the dialog.
        user.In(1018).Type(c.typed).Click(1);
        titres.ObeyCommand(kCmdCellDetail);
        Titre titre = ReadTitre(id);
        EXPECT_EQ(+(titre.*c.field), std::stod(c.typed));
        Str255 name;
        compte.GetTitresSet().GetName(id, name);
        // The name would read "140" or similar if the typing had gone to the first field instead.
        EXPECT_EQ(name.ToUtf8(), "ACME");
    }
    SetEditDialogServices(previous);
}

TEST_F(TitresTest, AddingASecurityAddsOneRecordOnlyWhenAccepted)
{
    TestTitres titres(&compte);
    VRLScriptedEditDialogServices edits;
    // The first dialog is cancelled and must leave no record behind. The second is accepted and
    // adds the one security, whose column joins the Total.
    edits.Cancel().Accept();
    titres.ObeyCommand(kCmdAddTitre);
    EXPECT_EQ(compte.GetTitresSet().Count(), 0);
    titres.ObeyCommand(kCmdAddTitre);
    EXPECT_EQ(compte.GetTitresSet().Count(), 1);
    EXPECT_EQ(titres.GetColumns().GetLineCount(), 2);
}

TEST_F(TitresTest, InternetCommandsNeedQuoteServices)
{
    AddTitre("Alpha", "FR0000120271", 10.0);
    TestTitres titres(&compte);
    titres.GetTableView()->GetSelection()->SelectColumn(1, 0);
    EXPECT_FALSE(Enabled(titres, kCmdUpdateFromInternet));
    EXPECT_FALSE(Enabled(titres, kCmdQuoteTitre));
    // Creating the object is the only change since the refusals above; the selected column is the
    // same.
    VRLScriptedQuoteServices quotes;
    EXPECT_TRUE(Enabled(titres, kCmdUpdateFromInternet));
    EXPECT_TRUE(Enabled(titres, kCmdUpdateTitreQuote));
}

TEST_F(TitresTest, OnlyASecurityWithACodeCountsItsFailure)
{
    const int16_t first = AddTitre("Alpha", "", 10.0);
    AddTitre("Beta", "FR0000120271", 10.0);
    const int16_t third = AddTitre("Gamma", "", 10.0);
    Titre titre = ReadTitre(first);
    // Any value other than 0 would do: it lets the 0 expected below show that the update cleared
    // it.
    titre.updated = StoredDate(42);
    compte.GetTitresSet().WriteRecord(first, titre);
    VRLScriptedQuoteServices quotes;
    quotes.SetAnswer("Beta", {false, 0.0, "serveur muet"});
    TestTitres titres(&compte);
    CPScriptedDialogServices dialogs;
    titres.ObeyCommand(kCmdUpdateFromInternet);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Une erreur est intervenue (serveur muet)");
    // Alpha and Gamma have no code and are never asked for. That is why a single alert appears,
    // for Beta's failure.
    EXPECT_EQ(quotes.QuoteCalls(), std::vector<std::string>{"Beta"});
    EXPECT_EQ(ReadTitre(first).updated, 0);
    EXPECT_EQ(ReadTitre(third).updated, 0);
}

TEST_F(TitresTest, ProgressMovesBySecurityAndQuotesAreStored)
{
    VRLScriptedQuoteServices quotes;
    for (const char* name : {"A", "B", "C", "D"}) {
        AddTitre(name, "FR0000120271", 1.0);
        quotes.SetAnswer(name, {true, 33.5, ""});
    }
    TestTitres titres(&compte);
    CPScriptedDialogServices dialogs;
    titres.ObeyCommand(kCmdUpdateFromInternet);
    std::vector<int32_t> bars;
    for (const CPDialogCall& call : dialogs.CallsOf(CPDialogCallKind::kProgressBar))
        if (call.value > 0)
            bars.push_back(call.value);
    EXPECT_EQ(bars, (std::vector<int32_t>{25, 50, 75, 100}));
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAlert).empty());
    EXPECT_EQ(+ReadTitre(compte.GetTitresSet().IdAt(1, true)).sellPrice, 33.5);
}

TEST_F(TitresTest, TheAssistantReadsUnlinkedAndUpdatesLinked)
{
    const int16_t id = AddTitre("Alpha", "", 10.0);
    // The fields are separated by tabs: name, code, buying price, selling price, with a decimal
    // comma. The price expected below is the last one, 12.5. The second file lacks two of the
    // fields and is malformed.
    const std::string good = WriteFile("Cours.TXT", "Alpha\t\t11,5\t12,5\r\n");
    const std::string bad = WriteFile("Faux.TXT", "Alpha\t12,5\r\n");
    TestTitres titres(&compte);
    port::gui::ScriptedUser user;
    CPScriptedDialogServices dialogs;

    // Unlinked, "Suite" at once reads a file without linking it.
    user.In(CPUserAssistant::kTemplateId).Key(port::gui::kKeyReturn);
    dialogs.AnswerFile(good);
    titres.ObeyCommand(kCmdUpdateFromFile);
    EXPECT_EQ(+ReadTitre(id).sellPrice, 12.5);
    EXPECT_FALSE(titres.IsUpdateLinked());

    // The same with the box ticked links it.
    user.In(CPUserAssistant::kTemplateId).Click(150).Key(port::gui::kKeyReturn);
    dialogs.AnswerFile(good);
    titres.ObeyCommand(kCmdUpdateFromFile);
    ASSERT_TRUE(titres.IsUpdateLinked());
    // Kept to show later that the failed change left the very same link in place.
    const int16_t alias = titres.GetUpdateAliasId();

    // Linked, "Suite" at once updates from the linked file.
    WriteFile("Cours.TXT", "Alpha\t\t11,5\t14\r\n");
    user.In(CPUserAssistant::kTemplateId).Key(port::gui::kKeyReturn);
    titres.ObeyCommand(kCmdUpdateFromFile);
    EXPECT_EQ(+ReadTitre(id).sellPrice, 14.0);

    // Changing to a malformed file keeps the link on the old one.
    user.In(CPUserAssistant::kTemplateId).Click(162).Key(port::gui::kKeyReturn);
    dialogs.AnswerFile(bad);
    titres.ObeyCommand(kCmdUpdateFromFile);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().text, "Erreur de format de fichier de mise à jour des cours !");
    EXPECT_TRUE(titres.IsUpdateLinked());
    EXPECT_EQ(titres.GetUpdateAliasId(), alias);
    CPFileSpec own, linked;
    compte.GetFileSpec(own);
    // The link must still lead to the first file, "Cours", and not to "Faux".
    ASSERT_TRUE(ResolveFileAlias(compte.GetStorage(), alias, false, nullptr, nullptr, 0, &own, linked));
    EXPECT_EQ(Str255(linked.name).ToUtf8(), "Cours");

    // An alias gone from the account gives the unlinked form: "Suite" reads without linking.
    RemoveFileAlias(compte.GetStorage(), alias);
    user.In(CPUserAssistant::kTemplateId).Key(port::gui::kKeyReturn);
    dialogs.AnswerFile(good);
    titres.ObeyCommand(kCmdUpdateFromFile);
    // Four questions for a file: the plain reading, the linking, the failed change, and the
    // reading after the alias was removed. The linked update asked none.
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskOpenFile).size(), 4u);
}

TEST_F(TitresTest, AFileThatCannotBeWrittenIsNotLinked)
{
    AddTitre("Alpha", "", 10.0);
    TestTitres titres(&compte);
    port::gui::ScriptedUser user;
    CPScriptedDialogServices dialogs;
    user.In(CPUserAssistant::kTemplateId).Click(160).Click(150).Key(port::gui::kKeyReturn);
    // Here "x" is an ordinary file, so nothing can be created beneath it, and the write fails even
    // if the program would make folders.
    dialogs.AnswerFile(WriteFile("x", "") + "\\absent\\Cours.TXT");
    titres.ObeyCommand(kCmdUpdateFromFile);
    EXPECT_FALSE(titres.IsUpdateLinked());
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
}

TEST_F(TitresTest, ALineWithoutNumbersIsNamed)
{
    const int16_t alpha = AddTitre("Alpha", "", 10.0);
    const int16_t beta = AddTitre("Beta", "", 10.0);
    const std::string file =
        WriteFile("Cours.TXT", "Nom\tCode\tAchat\tVente\r\nAlpha\t\t1\t2\r\nBeta\t\tx\ty\r\n");
    TestTitres titres(&compte);
    port::gui::ScriptedUser user;
    CPScriptedDialogServices dialogs;
    user.In(CPUserAssistant::kTemplateId).Key(port::gui::kKeyReturn);
    dialogs.AnswerFile(file);
    titres.ObeyCommand(kCmdUpdateFromFile);
    // The file is refused whole: Alpha keeps its price too.
    EXPECT_EQ(+ReadTitre(alpha).sellPrice, 10.0);
    EXPECT_EQ(+ReadTitre(beta).sellPrice, 10.0);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("à la ligne 3 du document, «\u00A0Cours d'achat\u00A0» de «\u00A0Beta"),
              std::string::npos)
        << alerts[0].text;
}

// What a security's line holds, by the states shown: a line that sales left no quantity holds no
// "Solde" and no "Plus-value", whatever the states of its purchases and sales, with and without
// an opening position, sold before the period or within it. Each line against a sum made from its
// operations; the account's latent gains, read from pointé up, the same way over the whole history.
TEST_F(TitresTest, ALineHoldingNothingHasNoBalanceAndNoGainWhateverItsStates)
{
    // One price for all securities, so a valuation is simply the quantity times 220.
    constexpr double kPrice = 220.0;
    struct Move {
        double quantity; // signed: a sale below 0
        double amount;
        uint8_t state;
        bool before; // dated before the period start
    };
    // One security with its opening position and its moves. The id is filled in once the record
    // has been added.
    struct Line {
        std::string name;
        double openingQuantity = 0.0;
        double openingBalance = 0.0;
        std::vector<Move> moves;
        int16_t id = 0;
    };
    const char* const kStates[] = {"prévu", "engagé", "pointé"};
    const char* const kTimings[] = {"in the period", "before it", "bought before, sold in it"};
    // Gathers every combination of opening position, timing and states: 63 lines without an
    // opening and 72 with one, 135 in all. Each becomes a security of its own.
    std::vector<Line> lines;
    for (const bool opening : {false, true}) {
        const double held = opening ? 10.0 : 0.0;
        for (int timing = 0; timing < 3; ++timing) {
            auto line = [&](std::string kind, std::vector<Move> moves) {
                Line made;
                // The name spells out the whole case, so that a failure message tells which
                // combination broke.
                made.name = kind + (opening ? ", opening 10" : "") + ", " + kTimings[timing];
                for (const Move& move : moves)
                    made.name +=
                        std::string(", ") + (move.quantity < 0 ? "sale " : "purchase ") + kStates[move.state];
                made.openingQuantity = held;
                // The opening position of 10 costs 90 apiece, a balance of 900.
                made.openingBalance = held * 90.0;
                made.moves = std::move(moves);
                // The first move before the period when the timing says so, the second within it.
                for (size_t i = 0; i < made.moves.size(); ++i)
                    made.moves[i].before = timing == 1 || (timing == 2 && i == 0);
                lines.push_back(std::move(made));
            };
            for (uint8_t buy = 0; buy < 3; ++buy) {
                // With a single move, the third timing gives the same layout as the second.
                line("bought", {{5.0, 1000.0, buy, false}});
                if (opening)
                    line("opening sold out", {{-10.0, -900.0, buy, false}});
                for (uint8_t sell = 0; sell < 3; ++sell) {
                    // Without an opening this leaves 5 - 2 = 3 at a balance of 1000 - 460 = 540,
                    // hence a gain of 3 * 220 - 540 = 120.
                    line("sold in part", {{5.0, 1000.0, buy, false}, {-2.0, -460.0, sell, false}});
                    // The sale takes everything but at another amount than the cost: 1100 against
                    // 1000, or 2050 against 1900 with the opening. A balance of -100 or -150 is
                    // left over, which the table must not show.
                    line("sold out",
                         {{5.0, 1000.0, buy, false}, {-(5.0 + held), -(1100.0 + held * 95.0), sell, false}});
                }
            }
        }
    }

    // The module is opened on an empty account, so its columns have to follow the securities added
    // below.
    TestTitres titres(&compte);
    const int32_t start = titres.GetPeriod().GetStart();
    for (Line& line : lines) {
        line.id = AddTitre(line.name.c_str(), "", kPrice);
        Titre titre = ReadTitre(line.id);
        titre.initialQuantity = line.openingQuantity;
        titre.initialBalance = line.openingBalance;
        compte.GetTitresSet().WriteRecord(line.id, titre);
        int32_t day = 0;
        for (const Move& move : line.moves) {
            OperationRecord record;
            InitOperationForCompte(record, compte, false);
            record.isTitre = 1;
            record.titreId = line.id;
            // The quantity is stored without its sign. The sign of the amount tells a sale from a
            // purchase.
            record.quantity = std::fabs(move.quantity);
            record.amount = move.amount;
            record.state = move.state;
            // Keeps a sale after its purchase: days -40 and -39 when both come before the period,
            // -40 and 41 when they lie on either side of its start.
            record.date = StoredDate(AddDays(start, (move.before ? -40 : 40) + day++));
            int32_t position = 0;
            compte.AddOperation(record, position, false);
        }
    }

    // By state: quantity and balance at the period's start and end, and the quantities sold.
    struct ByState {
        // Index 0 is prévu, 1 engagé, 2 pointé, the same numbers as the operations' states.
        double startQuantity[3] = {}, startBalance[3] = {}, quantity[3] = {}, balance[3] = {}, sold[3] = {};
    };
    auto byState = [](const Line& line) {
        ByState sums;
        // The opening position counts as pointé, both at the start and at the end of the period.
        sums.startQuantity[2] = sums.quantity[2] = line.openingQuantity;
        sums.startBalance[2] = sums.balance[2] = line.openingBalance;
        for (const Move& move : line.moves) {
            sums.quantity[move.state] += move.quantity;
            sums.balance[move.state] += move.amount;
            // The quantity is negative here, so subtracting it adds to the total sold. A sale of 2
            // counts as 2.
            if (move.quantity < 0)
                sums.sold[move.state] -= move.quantity;
            // A move before the period counts at its start as well as at its end; one within it
            // counts at the end only.
            if (move.before) {
                sums.startQuantity[move.state] += move.quantity;
                sums.startBalance[move.state] += move.amount;
            }
        }
        return sums;
    };
    // Quantity, balance and gain of the states kept: nothing when sales left no quantity there.
    struct Held {
        double quantity = 0.0, balance = 0.0, gain = 0.0;
    };
    // Example: 5 bought in pointé for 1000 and 5 sold in prévu for 1100. With pointé alone, 5 are
    // held with a gain of 5 * 220 - 1000 = 100. With both states nothing is left, and the balance
    // of -100 is dropped as well.
    auto held = [&](const double* quantity, const double* balance, const double* sold, const bool* kept) {
        Held h;
        double sales = 0.0;
        for (int state = 0; state < 3; ++state)
            if (kept[state]) {
                h.quantity += quantity[state];
                h.balance += balance[state];
                sales += sold[state];
            }
        // Both conditions are needed: a quantity of 0 clears the balance only where there were
        // sales. The tolerance absorbs rounding in the sums.
        if (sales != 0.0 && std::fabs(h.quantity) < 1e-9)
            return Held{};
        h.gain = h.quantity * kPrice - h.balance;
        return h;
    };
    // The period's halves clear a state's balance where that state's own sales left nothing.
    auto clearedByState = [](const double* quantity, const double* balance, const double* sold, double* out) {
        for (int state = 0; state < 3; ++state)
            out[state] = sold[state] != 0.0 && quantity[state] == 0.0 ? 0.0 : balance[state];
    };

    // Each bit is one state, so 5 shows prévu and pointé without engagé. The loop covers the seven
    // choices that show at least one state.
    for (int shown = 1; shown < 8; ++shown) {
        const bool kept[3] = {(shown & 1) != 0, (shown & 2) != 0, (shown & 4) != 0};
        titres.SetShownStates(kept[0], kept[1], kept[2]);
        double totalBalance = 0.0, totalGain = 0.0;
        for (size_t column = 1; column <= lines.size(); ++column) {
            const Line& line = lines[column - 1];
            SCOPED_TRACE(line.name + ", shown " + std::to_string(shown));
            const ByState sums = byState(line);
            double startBalance[3], balance[3];
            clearedByState(sums.startQuantity, sums.startBalance, sums.sold, startBalance);
            clearedByState(sums.quantity, sums.balance, sums.sold, balance);
            // The sales passed for the start are those of the whole history, including the ones
            // made within the period.
            const Held begin = held(sums.startQuantity, startBalance, sums.sold, kept);
            const Held end = held(sums.quantity, balance, sums.sold, kept);
            // Securities appear in the order in which they were added, and columns count from 1.
            const int16_t at = int16_t(column);
            EXPECT_NEAR(Cell(titres, kFigureQuantityStart, at), begin.quantity, 1e-9);
            EXPECT_NEAR(Cell(titres, kFigureBalanceStart, at), begin.balance, 1e-6);
            EXPECT_NEAR(Cell(titres, kFigureQuantityEnd, at), end.quantity, 1e-9);
            EXPECT_NEAR(Cell(titres, kFigureValuation, at), end.quantity * kPrice, 1e-6);
            EXPECT_NEAR(Cell(titres, kFigureBalanceEnd, at), end.balance, 1e-6);
            EXPECT_NEAR(Cell(titres, kFigureGain, at), end.gain, 1e-6);
            // The totals are added up from the expected values, not from the cells, so the Total
            // column is checked on its own.
            totalBalance += end.balance;
            totalGain += end.gain;
        }
        // The Total follows the last security: column 136 for the 135 lines.
        const int16_t total = int16_t(lines.size() + 1);
        EXPECT_NEAR(Cell(titres, kFigureBalanceEnd, total), totalBalance, 1e-6) << shown;
        EXPECT_NEAR(Cell(titres, kFigureGain, total), totalGain, 1e-6) << shown;
    }

    // The account's latent gains: pointé, then pointé and engagé, then all three hold what those
    // states hold over the whole history (no state cleared on its own there).
    const bool fromPointe[3][3] = {{false, false, true}, {false, true, true}, {true, true, true}};
    double expected[3] = {};
    for (const Line& line : lines) {
        const ByState sums = byState(line);
        for (int i = 0; i < 3; ++i)
            expected[i] += held(sums.quantity, sums.balance, sums.sold, fromPointe[i]).gain;
    }
    MontantSet gains;
    compte.GetPlusValues(gains);
    EXPECT_NEAR(gains.pointe, expected[0], 1e-6);
    // The account gives each state only what it adds to the ones before, so the fields are summed
    // to compare with the cumulative values.
    EXPECT_NEAR(gains.pointe + gains.engage, expected[1], 1e-6);
    EXPECT_NEAR(gains.Total(), expected[2], 1e-6);
}

TEST_F(TitresTest, SettingsComeBackWithTheNextModule)
{
    {
        TestTitres titres(&compte);
        titres.ObeyCommand(kCmdShowPamp);
        // The command after the three-month one sets six months, as checked below.
        titres.ObeyCommand(kCmdPeriod3 + 1);
        // Prévu is shown by default, so sending the command once hides it.
        titres.ObeyCommand(kCmdShowPrevu);
    }
    // Created only after the first module has closed, so the values can come from nowhere but the
    // account.
    TestTitres again(&compte);
    EXPECT_TRUE(again.GetShowPamp());
    EXPECT_EQ(again.GetPeriod().GetMonthCount(), 6);
    EXPECT_FALSE(again.IsPrevuShown());
}

} // namespace
