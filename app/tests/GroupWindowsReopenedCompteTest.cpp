// An account of the group closed and opened again, taken out and added back, converted, given
// another currency or unticked for two modules and ticked again while every group window is open and looked
// at between the two halves of the change: each window (the Bilan global and the detail of one of its cells,
// the allocation and cross balances, the budget, the Trésorerie globale and its curves, the "Détail global",
// the ledger book, the portfolio, the Solde global) shows what the same window shows in a session started
// afresh over the same files, and the Trésorerie's « Solde réel » is the overview's. Rows with operations
// before today in "Compte Epargne" or none, in a group whose reference currency is the euro or the dollar.

#include "app/tests/OverviewFixture.h"

#include "app/VRLMFCCompteAffectations.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCLivreDizorod.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserBudget.h"
#include "app/VRLMFCUserSoldes.h"
#include "app/VRLMFCUserTitres.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/tests/ScriptedConvertDevise.h"
#include "model/totals/VRLTotaux.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "modules/treasury/VRLUserTresor.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GroupWindowsReopenedCompteTest {

namespace fs = std::filesystem;

constexpr const char* kEpargne = "Compte Epargne";
constexpr const char* kTitres = "Compte Titres";
constexpr const char* kPoste = "Ligne témoin";
constexpr const char* kAffectation = "Témoin affecté";
constexpr const char* kNonDefini = "Non défini";

constexpr int32_t kCmdSoldeGlobal = 2010;
constexpr int32_t kCmdUserBilan = 2012;
constexpr int32_t kCmdGlobalDetail = 2014;
constexpr int32_t kCmdUserTitres = 2015;
constexpr int32_t kCmdUserBudget = 2016;
constexpr int32_t kCmdUserAffectations = 2026;
constexpr int32_t kCmdUserBilanCroise = 2027;
constexpr int32_t kCmdChangeReferenceDevise = 1027;
constexpr int32_t kCmdLivre = 2150;
constexpr int32_t kCmdRemoveFromGroupe = 57632;
constexpr int32_t kLivrePageSetupDialog = 980;
constexpr int32_t kReferenceDialog = 1010;
constexpr int32_t kReferenceTresorBox = 6;
constexpr int32_t kReferenceBilanBox = 7;

// What a change does to "Compte Epargne" or "Compte Titres" while the windows are open.
enum class Change {
    kTitresReopened,  // Fichier > Fermer, then opened again
    kEpargneReopened, // the same for the account that holds the operations
    kEpargneRemovedAndAdded,
    kEpargneConverted,         // Convertir en devise... to dollars, the copy used, then opened
    kEpargneDeviseChanged,     // its currency set to the dollar
    kEpargneUntickedAndTicked, // « Trésorerie » and « Bilan » unticked in Informations..., then ticked
};

struct Row {
    const char* name;
    Change change;
    bool operations; // three operations before today in "Compte Epargne"
    bool dollars;    // the group's reference currency changed to the dollar first
};

std::vector<Row> Rows()
{
    const struct {
        const char* name;
        Change change;
    } changes[] = {
        {"TitresClosedAndOpened", Change::kTitresReopened},
        {"EpargneClosedAndOpened", Change::kEpargneReopened},
        {"EpargneRemovedAndAddedBack", Change::kEpargneRemovedAndAdded},
        {"EpargneConverted", Change::kEpargneConverted},
        {"EpargneCurrencyChanged", Change::kEpargneDeviseChanged},
        {"EpargneModulesUntickedAndTicked", Change::kEpargneUntickedAndTicked},
    };
    std::vector<Row> rows;
    for (const auto& change : changes)
        for (const bool operations : {true, false})
            for (const bool dollars : {false, true})
                rows.push_back({change.name, change.change, operations, dollars});
    return rows;
}

std::string RowName(const ::testing::TestParamInfo<int>& info)
{
    const Row row = Rows()[size_t(info.param)];
    return std::string(row.name) + (row.operations ? "WithOperations" : "WithNone") +
           (row.dollars ? "InDollars" : "InEuros");
}

std::string Amount(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value + 0.0);
    return text == std::string("-0.00") ? "0.00" : text;
}

// A printed text with the day it was printed on ("DD/MM/YY" in the pages' heads) put aside, so
// that a session that starts after midnight prints the same pages.
std::string WithoutPrintDay(std::string text)
{
    Str255 day;
    DateToShortText(GetCurrentDateTime(), day.GetPtr());
    const std::string shown = day.ToUtf8();
    for (size_t at = text.find(shown); at != std::string::npos; at = text.find(shown, at))
        text.replace(at, shown.size(), "(jour)");
    return text;
}

// Every cell of the table, each kind, as the window shows it: one line per row, its title first.
std::string TableFigures(CPTable& table)
{
    CPTableHeader* rows = table.GetRowsHeader();
    CPTableHeader* columns = table.GetColumnsHeader();
    std::string figures;
    for (int16_t row = 1; row <= rows->GetLineCount(); ++row) {
        Str255 text;
        int16_t style = 0;
        CPRGBColor color{};
        figures += rows->GetLineTitle(row, text, style, color).ToUtf8() + ":";
        table.PrepareRow(row);
        for (int16_t column = 1; column <= columns->GetLineCount(); ++column)
            for (int16_t kind = 1; kind <= 3; ++kind) {
                uint8_t alignment = 0;
                figures += " " + Amount(table.GetCellValue(row, column, kind, color, style, alignment));
            }
        table.ReleaseRow(row);
        figures += "\n";
    }
    return figures;
}

CPTable& TableOf(CPTableView* view)
{
    return *view->GetTable();
}

// The lines of a detail, label and amount, in the order shown.
std::string DetailFigures(VRLDetail& detail)
{
    std::string figures;
    for (int32_t n = 1; n <= detail.CountItems(); ++n) {
        DetailItem item;
        detail.GetItem(n, item);
        OperationRecord record;
        InitOperationForCompte(record, *item.compte, false);
        item.compte->GetOperationAt(item.opNumber, record);
        figures += Str255(record.label).ToUtf8() + " " + Amount(item.amount) + "\n";
    }
    return figures;
}

// The id of the record of that name in the set, added when missing.
template <class Record, class Init> int16_t NamedRecord(CPResourceSet& set, const char* name, Init init)
{
    const Str255 text = Str255::FromUtf8(name);
    if (set.NameExists(text))
        return set.IdByName(text);
    Record record;
    init(record);
    Str255 copy = text;
    const int16_t id = set.NewUniqueId();
    set.AddRecord(id, copy, &record, int32_t(sizeof record), nullptr);
    return id;
}

// An operation `days` from today, under the category of that name (none when empty) and, when
// asked, the allocation every allocation balance is read for.
void AddOperation(VRLCompte& compte, int32_t today, const char* label, double amount, int days,
                  const char* categorieName, bool affected)
{
    const int16_t categorie = *categorieName == 0 ? int16_t(0)
                                                  : NamedRecord<Categorie>(compte.GetCategoriesSet(),
                                                                           categorieName, [](Categorie& r) {
                                                                               InitCategorie(r);
                                                                               r.kind = 1;
                                                                           });
    const int16_t affectation = affected
                                    ? NamedRecord<Affectation>(compte.GetAffectationsSet(), kAffectation,
                                                               [](Affectation& r) { InitAffectation(r); })
                                    : int16_t(0);
    const CompteCommandScope command(compte);
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    const int32_t date = int32_t(today + int64_t(days) * kSecondsPerDay);
    record.amount = amount;
    record.date = StoredDate(date);
    record.month = uint16_t(GetMonthOfDate(date));
    record.state = 1;
    record.categoryId = categorie;
    record.affectationId = affectation;
    CopyPString(record.label, Str255::FromUtf8(label).GetPtr());
    int32_t position = 0;
    compte.AddOperation(record, position, false);
}

// What every window shows, by window.
using Shown = std::map<std::string, std::string>;

class ReopenedCompte : public OverviewFixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        OverviewFixture::TearDown();
        port::gui::RunDeferredCloses();
    }

    // The group now open, with its overview.
    void FollowCurrentGroupe()
    {
        groupe = dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe);
        ASSERT_NE(groupe, nullptr);
        overview = groupe->GetUserDizorod();
        ASSERT_NE(overview, nullptr);
        overview->SetClassement(0);
    }
    bool ChooseGroupe(int32_t command)
    {
        overview->GetFrame()->ShowAndActivate();
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        const bool chosen = frame.ChooseMenuCommand("Groupe", command) || frame.RunCommandIfEnabled(command);
        port::gui::RunDeferredCloses();
        return chosen;
    }
    void OpenEveryCompte()
    {
        for (int16_t position = 1; position <= groupe->GetCompteCount(); ++position)
            groupe->OpenCompte(position);
        port::gui::RunDeferredCloses();
    }
    // The account's file in the folder of the group's files.
    std::string PathOf(const std::string& file) const
    {
        return (Disk("data/virelle/Exemples") / (file + ".CPT")).string();
    }
    VRLCompte* OpenFile(const std::string& file)
    {
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(PathOf(file))).GetPtr(), spec);
        VRLCompte* compte = nullptr;
        mApp->OpenCompte(spec, compte);
        port::gui::RunDeferredCloses();
        return compte;
    }
    // Fichier > Fermer in the account's register.
    void CloseCompte(const std::string& file)
    {
        VRLCompte* compte = OpenCompteNamed(file);
        ASSERT_NE(compte, nullptr) << file;
        compte->OpenListModule(0);
        ASSERT_TRUE(Choose("Fichier", kCmdClose)) << file;
        port::gui::RunDeferredCloses();
        ASSERT_EQ(OpenCompteNamed(file), nullptr) << file;
    }
    void SelectOverviewRowOf(const std::string& compte)
    {
        overview->GetFrame()->ShowAndActivate();
        ASSERT_GT(RowOf(compte), 0) << compte;
        overview->listView->SelectOnly(int16_t(RowOf(compte) - 1));
    }

    // Every group window, each from the group's menu as a person opens it, and the detail of the
    // Bilan global's cell of the uncategorised line over the whole period.
    void OpenEveryWindow()
    {
        {
            VRLScriptedEditDialogServices edits; // "Tout" in the detail's selection
            edits.Accept();
            ASSERT_TRUE(ChooseGroupe(kCmdGlobalDetail));
        }
        for (const int32_t command : {kCmdUserBilan, kCmdUserAffectations, kCmdUserBilanCroise,
                                      kCmdUserBudget, kCmdOpenUserTresor, kCmdUserTitres, kCmdSoldeGlobal})
            ASSERT_TRUE(ChooseGroupe(command)) << command;
        {
            LivreDizorodParams params;
            groupe->GetLivreDizorodPrefs(params);
            int16_t year = 0, month = 0;
            GetYearMonthOfDate(mToday, year, month);
            params.start = MakeDate(1, 1, uint16_t(year - 1));
            params.end = MakeDate(31, 12, uint16_t(year));
            params.byte8 = kLivreDizorodBilanDizorod;
            params.byte9 = 1;
            groupe->SetLivreDizorodPrefs(params);
            mUser.In(CPUserAssistant::kTemplateId)
                .Hit(CPUserAssistant::kNextId)
                .In(CPUserAssistant::kTemplateId)
                .Hit(CPUserAssistant::kNextId)
                .In(kLivrePageSetupDialog)
                .Hit(1);
            ASSERT_TRUE(ChooseGroupe(kCmdLivre));
        }
        ASSERT_EQ(WindowOwners<VRLMFCUserBilan>().size(), 1u);
        VRLMFCUserBilan& bilan = *WindowOwners<VRLMFCUserBilan>().front();
        bilan.GetFrame().ShowAndActivate();
        CPTable& table = bilan.GetTable();
        CPTableHeader* rows = table.GetRowsHeader();
        int16_t line = 0;
        for (int16_t row = 1; row <= rows->GetLineCount() && line == 0; ++row) {
            Str255 title;
            int16_t style = 0;
            CPRGBColor color{};
            if (rows->GetLineTitle(row, title, style, color).ToUtf8() == kNonDefini)
                line = row;
        }
        ASSERT_GT(line, 0);
        bilan.GetTableView()->GetSelection()->SelectCell(table.GetColumnsHeader()->GetLineCount(), line, 1);
        ASSERT_TRUE(TheMainFrame->GetFrame().RunCommandIfEnabled(kCmdCellDetail));
        port::gui::RunDeferredCloses();
        ASSERT_EQ(WindowOwners<VRLMFCUserDetail>().size(), 2u);
    }

    // The overview's total of the real balances, as it shows it.
    std::string OverviewReel()
    {
        VRLUserDizorodListView& list = *overview->listView;
        const int32_t total = overview->CountItems();
        list.ComputeRow(total);
        Str255 text;
        return list.GetCellText(int16_t(total), kColumnReel, text).ToUtf8();
    }

    // The « Solde réel » the Trésorerie globale prints.
    static std::string PrintedReel(const std::string& printed)
    {
        const std::string key = "Solde réel : ";
        const size_t at = printed.find(key);
        if (at == std::string::npos)
            return "(none)";
        const size_t end = printed.find_first_of(" \n", at + key.size());
        return printed.substr(at + key.size(), end - at - key.size());
    }

    // What every window shows now: tables cell by cell, details line by line, the Trésorerie
    // globale and the ledger book as printed (Fichier > Imprimer... to the PDF printer), the
    // Trésorerie's three curves at every tenth day around today and their extremes (the chart's
    // scale).
    Shown ShownByEveryWindow(bool printed = true)
    {
        Shown shown;
        // The window of that kind, the only one open.
        const auto one = [](const auto& owners) {
            EXPECT_EQ(owners.size(), 1u);
            return owners.empty() ? nullptr : owners.front();
        };
        shown["Bilan global"] = TableFigures(one(WindowOwners<VRLMFCUserBilan>())->GetTable());
        shown["Bilan par affectations"] =
            TableFigures(TableOf(one(WindowOwners<VRLMFCUserAffectations>())->GetTableView()));
        shown["Bilan croisé"] =
            TableFigures(TableOf(one(WindowOwners<VRLMFCUserBilanCroise>())->GetTableView()));
        shown["Budget"] = TableFigures(TableOf(one(WindowOwners<VRLMFCUserBudget>())->GetTableView()));
        shown["Portefeuille global"] = TableFigures(one(WindowOwners<VRLMFCUserTitres>())->GetTable());
        shown["Solde global"] = TableFigures(one(WindowOwners<VRLMFCUserSoldes>())->GetTable());
        const std::vector<VRLMFCUserDetail*> details = WindowOwners<VRLMFCUserDetail>();
        EXPECT_EQ(details.size(), 2u);
        if (details.size() == 2) {
            shown["Détail global"] = DetailFigures(*details.front());
            shown["the Bilan's cell detail"] = DetailFigures(*details.back());
        }
        auto* tresor = dynamic_cast<VRLUserTresor*>(groupe->GetTresorModule());
        EXPECT_NE(tresor, nullptr);
        if (tresor != nullptr && printed) {
            std::string curves;
            VRLTotaux& totaux = *tresor->GetTresorTotaux();
            const int64_t today = mToday;
            for (int days = -120; days <= 30; days += 10) {
                MontantSet at;
                totaux.GetCumulsAt(int32_t(today + int64_t(days) * kSecondsPerDay), at);
                curves += std::to_string(days) + ": " + Amount(at.pointe) + " " + Amount(at.engage) + " " +
                          Amount(at.prevu) + "\n";
            }
            shown["Trésorerie globale's curves"] = curves;
            const std::string printed = WithoutPrintDay(PrintedTextOf(*tresor, "Tresorerie.pdf"));
            shown["Trésorerie globale, printed"] = printed;
            shown["Trésorerie globale's Solde réel"] = PrintedReel(printed);
        }
        if (!printed)
            return shown;
        VRLMFCLivreDizorodPreview& livre = *one(WindowOwners<VRLMFCLivreDizorodPreview>());
        livre.GetWindow()->ShowAndActivate();
        fs::remove(Disk("files/Livre.pdf"));
        shown["Livre de comptes, printed"] =
            livre.GetPageCount() > 0 ? WithoutPrintDay(PrintedText("Livre.pdf")) : std::string();
        return shown;
    }

    // The program started, in dollars when the row says so, every account open, Epargne's
    // operations in place, every group window open.
    void StartWithEveryWindow(const Row& row, bool first)
    {
        ASSERT_TRUE(StartProgram());
        if (first) {
            // The dollar, worth 0,90 €.
            Devise dollar;
            dollar.rate = 0.9;
            SetPString(dollar.name, "Dollar");
            Str255 code = Str255::FromUtf8("USD");
            CPResourceSet& devises = CurrentGroupe->GetDevisesSet();
            devises.AddRecord(devises.NewUniqueId(), code, &dollar, int32_t(sizeof dollar), nullptr);
        }
        if (first && row.dollars) {
            ScriptedConvertDevise assistant(int32_t(FourCharLo("USD ")), true);
            mUser.ChooseFile(Disk("data/virelle/Exemples/Dizorod de la famille [USD]").string());
            ASSERT_TRUE(CurrentGroupe->ObeyCommand(kCmdChangeReferenceDevise));
            port::gui::RunDeferredCloses();
        }
        FollowCurrentGroupe();
        if (row.dollars) {
            ASSERT_EQ(groupe->GetGroupeFileName().ToUtf8(), "Dizorod de la famille [USD]");
        }
        OpenEveryCompte();
        if (first && row.operations) {
            VRLCompte* epargne = OpenCompteNamed(kEpargne);
            ASSERT_NE(epargne, nullptr);
            AddOperation(*epargne, mToday, "Intérêts reçus", 100.0, -90, "Intérêts", true);
            AddOperation(*epargne, mToday, "Frais de tenue", -20.0, -60, "Frais bancaires", false);
            AddOperation(*epargne, mToday, "Versement", 50.0, -30, "", false);
        }
        if (first) {
            // Another account's operation, which every window keeps showing, and the ledger book
            // lists whatever Epargne holds.
            VRLCompte* madame = OpenCompteNamed("Compte chèque Madame");
            ASSERT_NE(madame, nullptr);
            AddOperation(*madame, mToday, "Témoin de Madame", -321.0, -10, "Frais bancaires", true);
        }
        if (first)
            groupe->SetCategoriePoste(Str255::FromUtf8("Frais bancaires"), Str255::FromUtf8(kPoste), true);
        port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
        OpenEveryWindow();
    }

    // The change, every window looked at between its two halves, as the screen draws them.
    // The day the operations are placed around, read once for both sessions.
    const int32_t mToday = GetCurrentDateTime();

    void Make(Change change)
    {
        const auto look = [this] { ShownByEveryWindow(false); };
        switch (change) {
        case Change::kTitresReopened:
            CloseCompte(kTitres);
            look();
            ASSERT_NE(OpenFile(kTitres), nullptr);
            break;
        case Change::kEpargneReopened:
            CloseCompte(kEpargne);
            look();
            ASSERT_NE(OpenFile(kEpargne), nullptr);
            break;
        case Change::kEpargneRemovedAndAdded:
            SelectOverviewRowOf(kEpargne);
            mUser.In(port::gui::kMessageBoxTemplateId).Hit(1);
            ASSERT_TRUE(Choose("Edition", kCmdRemoveFromGroupe));
            ASSERT_EQ(RowOf(kEpargne), 0);
            look();
            overview->GetFrame()->ShowAndActivate();
            mUser.In(port::gui::kMessageBoxTemplateId).Hit(1).ChooseFile(PathOf(kEpargne)).CancelFile();
            ASSERT_TRUE(Choose("Dizorod", kCmdAddDizorod));
            ASSERT_GT(RowOf(kEpargne), 0);
            break;
        case Change::kEpargneConverted: {
            VRLCompte* epargne = OpenCompteNamed(kEpargne);
            ASSERT_NE(epargne, nullptr);
            VRLScriptedAccountModuleServices assistants;
            assistants.answer = true;
            assistants.convertChoice = {FourCharLo("USD "), true, true};
            mUser.ChooseFile(PathOf("Epargne dollars"));
            epargne->OpenListModule(0);
            ASSERT_TRUE(AppFixture::Choose("Fichier", VRLCompte::kCmdConvertDevise));
            port::gui::RunDeferredCloses();
            look();
            ASSERT_NE(OpenFile("Epargne dollars"), nullptr);
            break;
        }
        case Change::kEpargneUntickedAndTicked:
            for (int round = 0; round < 2; ++round) {
                if (round == 1)
                    look();
                SelectOverviewRowOf(kEpargne);
                mUser.In(kReferenceDialog).Click(kReferenceTresorBox).Click(kReferenceBilanBox).Click(1);
                ASSERT_TRUE(Choose("Edition", kCmdEditCompteRefs));
                port::gui::RunDeferredCloses();
            }
            break;
        case Change::kEpargneDeviseChanged: {
            VRLCompte* epargne = OpenCompteNamed(kEpargne);
            ASSERT_NE(epargne, nullptr);
            const CompteCommandScope command(*epargne);
            epargne->SetDeviseCode(FourCharLo("USD "));
            break;
        }
        }
        port::gui::RunDeferredCloses();
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
};

// Each change × with operations or none × euro or dollar: after the change, every window shows
// what it shows in a fresh session over the same files, and the Trésorerie globale's « Solde
// réel » is the overview's, then and in the fresh session.
TEST_P(ReopenedCompte, EveryGroupWindowShowsWhatAFreshSessionShows)
{
    const Row row = Rows()[size_t(GetParam())];
    Shown after;
    std::string overviewAfter;
    {
        StartWithEveryWindow(row, true);
        if (HasFatalFailure())
            return;
        const Shown before = ShownByEveryWindow();
        EXPECT_EQ(before.at("Trésorerie globale's Solde réel"), OverviewReel()) << "before the change";
        Make(row.change);
        if (HasFatalFailure())
            return;
        after = ShownByEveryWindow();
        overviewAfter = OverviewReel();
        EXPECT_EQ(after.at("Trésorerie globale's Solde réel"), overviewAfter) << "after the change";
        Stop();
    }
    StartWithEveryWindow(row, false);
    if (HasFatalFailure())
        return;
    const Shown fresh = ShownByEveryWindow();
    EXPECT_EQ(OverviewReel(), overviewAfter) << "the overview of a fresh session";
    ASSERT_EQ(fresh.size(), after.size());
    for (const auto& [window, figures] : fresh)
        EXPECT_EQ(after[window], figures) << window << " after the change, against a fresh session";
    Stop();
}

INSTANTIATE_TEST_SUITE_P(EachChange, ReopenedCompte, ::testing::Range(0, int(Rows().size())), RowName);

} // namespace GroupWindowsReopenedCompteTest
