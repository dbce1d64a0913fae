#include "modules/common/VRLCompteTitres.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/FileAliases.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/VRLScriptedQuoteServices.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "port/gui/ScriptedUser.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "modules/reports/VRLDetailFilter.h"
#include "ui/views/CPTableSelection.h"

#include <algorithm>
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
        mFolder = std::filesystem::temp_directory_path() /
                  ("titres-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    ~TitresTest() override { std::filesystem::remove_all(mFolder); }

    // A file of the test folder, written, and its path as the program writes paths.
    std::string WriteFile(const std::string& name, const std::string& contents)
    {
        std::ofstream(mFolder / name, std::ios::binary) << contents;
        std::string path = (mFolder / name).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
    bool Enabled(VRLModule& module, int32_t command, bool* checked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(module.FindCommandStatus(command, &enabled, &mark)) << command;
        if (checked != nullptr)
            *checked = mark;
        return enabled;
    }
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
    dialogs.AnswerText("01/04/26");
    titres.ObeyCommand(kCmdPeriodStart);
    titres.ObeyCommand(kCmdPreviousPeriod);
    uint16_t month = 0, year = 0;
    titres.GetPeriod().GetStartMonth(month, year);
    EXPECT_EQ(month, 1);
    titres.GetPeriod().GetEndMonth(month, year);
    EXPECT_EQ(month, 3);

    dialogs.AnswerLong(0).AnswerLong(121).AnswerLong(5);
    titres.ObeyCommand(kCmdMonthCount);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u);
    EXPECT_EQ(titres.GetPeriod().GetMonthCount(), 5);
    for (int32_t command = kCmdPeriod3; command <= kCmdPeriod24; ++command) {
        bool checked = true;
        Enabled(titres, command, &checked);
        EXPECT_FALSE(checked) << command;
    }
}

TEST_F(TitresTest, FiguresLinesFollowThePampSettingAndAnEmptyAccountShowsOnlyTotal)
{
    TestTitres titres(&compte);
    EXPECT_EQ(titres.GetColumns().GetLineCount(), 1);
    EXPECT_EQ(titres.GetRows().GetLineCount(), 11);
    for (int16_t figure = 1; figure <= 11; ++figure)
        EXPECT_EQ(Cell(titres, figure, 1), 0.0) << figure;

    const int16_t id = AddTitre("Alpha", "", 12.5);
    Titre titre = ReadTitre(id);
    titre.initialQuantity = 4.0;
    titre.initialBalance = 40.0;
    compte.GetTitresSet().WriteRecord(id, titre);
    std::vector<double> before;
    for (int16_t figure = 1; figure <= 11; ++figure)
        before.push_back(Cell(titres, figure, 1));
    titres.ObeyCommand(kCmdShowPamp);
    ASSERT_EQ(titres.GetRows().GetLineCount(), 14);
    for (int16_t figure = 1; figure <= 11; ++figure)
        EXPECT_EQ(Cell(titres, figure, 1), before[size_t(figure - 1)]) << figure;
    // A price has no total.
    EXPECT_EQ(Cell(titres, kFigureQuote, 1), 12.5);
    EXPECT_EQ(Cell(titres, kFigureQuote, 2), 0.0);
}

TEST_F(TitresTest, APriceUpdatedTodayIsBold)
{
    const int16_t today = AddTitre("Alpha", "", 10.0);
    AddTitre("Beta", "", 11.0);
    Titre titre = ReadTitre(today);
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
    VRLScriptedQuoteServices quotes;
    const int16_t id = AddTitre("Alpha", "FR0000120271", 10.0);
    TestTitres titres(&compte);
    CPTableSelection& selection = *titres.GetTableView()->GetSelection();
    selection.SelectRow(kFigureQuote, 0);
    EXPECT_FALSE(Enabled(titres, kCmdQuoteTitre));
    EXPECT_FALSE(Enabled(titres, kCmdUpdateTitreQuote));
    selection.SelectColumn(2, 0); // the Total column
    EXPECT_FALSE(Enabled(titres, kCmdQuoteTitre));
    selection.SelectCell(1, kFigureQuote, 0);
    EXPECT_TRUE(Enabled(titres, kCmdQuoteTitre));
    EXPECT_TRUE(Enabled(titres, kCmdCellDetail));

    VRLScriptedEditDialogServices edits;
    edits.Accept([](VRLEditDialogCall& call) { static_cast<Titre*>(call.record)->sellPrice = 20.0; });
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
    EXPECT_FALSE(Enabled(titres, kCmdCellDetail));
}

TEST_F(TitresTest, AddingASecurityAddsOneRecordOnlyWhenAccepted)
{
    TestTitres titres(&compte);
    VRLScriptedEditDialogServices edits;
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
    const std::string good = WriteFile("Cours.TXT", "Alpha\t\t11,5\t12,5\r\n");
    const std::string bad = WriteFile("Faux.TXT", "Alpha\t12,5\r\n");
    TestTitres titres(&compte);
    port::gui::ScriptedUser user;
    CPScriptedDialogServices dialogs;

    // Unlinked, "Suite" at once reads a file without linking it.
    user.In(CPUserAssistant::kTemplateId).Hit(CPUserAssistant::kNextId);
    dialogs.AnswerFile(good);
    titres.ObeyCommand(kCmdUpdateFromFile);
    EXPECT_EQ(+ReadTitre(id).sellPrice, 12.5);
    EXPECT_FALSE(titres.IsUpdateLinked());

    // The same with the box ticked links it.
    user.In(CPUserAssistant::kTemplateId).Click(150).Hit(CPUserAssistant::kNextId);
    dialogs.AnswerFile(good);
    titres.ObeyCommand(kCmdUpdateFromFile);
    ASSERT_TRUE(titres.IsUpdateLinked());
    const int16_t alias = titres.GetUpdateAliasId();

    // Linked, "Suite" at once updates from the linked file.
    WriteFile("Cours.TXT", "Alpha\t\t11,5\t14\r\n");
    user.In(CPUserAssistant::kTemplateId).Hit(CPUserAssistant::kNextId);
    titres.ObeyCommand(kCmdUpdateFromFile);
    EXPECT_EQ(+ReadTitre(id).sellPrice, 14.0);

    // Changing to a malformed file keeps the link on the old one.
    user.In(CPUserAssistant::kTemplateId).Click(162).Hit(CPUserAssistant::kNextId);
    dialogs.AnswerFile(bad);
    titres.ObeyCommand(kCmdUpdateFromFile);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().text, "Erreur de format de fichier de mise à jour des cours !");
    EXPECT_TRUE(titres.IsUpdateLinked());
    EXPECT_EQ(titres.GetUpdateAliasId(), alias);
    CPFileSpec own, linked;
    compte.GetFileSpec(own);
    ASSERT_TRUE(ResolveFileAlias(compte.GetStorage(), alias, false, nullptr, nullptr, 0, &own, linked));
    EXPECT_EQ(Str255(linked.name).ToUtf8(), "Cours");

    // An alias gone from the account gives the unlinked form: "Suite" reads without linking.
    RemoveFileAlias(compte.GetStorage(), alias);
    user.In(CPUserAssistant::kTemplateId).Hit(CPUserAssistant::kNextId);
    dialogs.AnswerFile(good);
    titres.ObeyCommand(kCmdUpdateFromFile);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskOpenFile).size(), 4u);
}

TEST_F(TitresTest, AFileThatCannotBeWrittenIsNotLinked)
{
    AddTitre("Alpha", "", 10.0);
    TestTitres titres(&compte);
    port::gui::ScriptedUser user;
    CPScriptedDialogServices dialogs;
    user.In(CPUserAssistant::kTemplateId).Click(160).Click(150).Hit(CPUserAssistant::kNextId);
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
    user.In(CPUserAssistant::kTemplateId).Hit(CPUserAssistant::kNextId);
    dialogs.AnswerFile(file);
    titres.ObeyCommand(kCmdUpdateFromFile);
    EXPECT_EQ(+ReadTitre(alpha).sellPrice, 2.0);
    EXPECT_EQ(+ReadTitre(beta).sellPrice, 10.0);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("ligne 3"), std::string::npos);
}

TEST_F(TitresTest, SettingsComeBackWithTheNextModule)
{
    {
        TestTitres titres(&compte);
        titres.ObeyCommand(kCmdShowPamp);
        titres.ObeyCommand(kCmdPeriod3 + 1);
        titres.ObeyCommand(kCmdShowPrevu);
    }
    TestTitres again(&compte);
    EXPECT_TRUE(again.GetShowPamp());
    EXPECT_EQ(again.GetPeriod().GetMonthCount(), 6);
    EXPECT_FALSE(again.IsPrevuShown());
}

} // namespace
