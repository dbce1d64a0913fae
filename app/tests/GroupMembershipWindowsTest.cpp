// The group's membership changed while its windows are open: a conversion used in place of the
// account, an account taken out of the group, one added, a module unticked in the reference's
// dialog. After each, every group window open at the time (the "Détail global", the "Bilan
// global" and the detail of one of its cells, the allocation and cross balances, the budget, the
// ledger book's preview, the cash flow, the overview) counts the accounts the group's files now
// name, each once, in the modules its reference names; an edit kept for "Annuler" in the
// "Détail global" goes with its account or is undone and redone where its account still counts;
// the register of an account replaced by its converted file is closed.

#include "app/tests/OverviewFixture.h"

#include "app/VRLMFCCompteAffectations.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCDetail.h"
#include "app/VRLMFCLivreDizorod.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserBudget.h"
#include "app/VRLUserDizorodListView.h"
#include "modules/reports/budget/VRLUserBudgetTable.h"
#include "app/tests/ExampleGroupOperations.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "modules/treasury/VRLUserTresor.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kMadame = "Compte chèque Madame";
// The operations each window is asked about, one in Madame's account, one in an account outside
// the group at first; and the one edited in the "Détail global".
constexpr const char* kMadameMarker = "Témoin de Madame";
constexpr const char* kTiersMarker = "Témoin de Tiers";
constexpr const char* kEdited = "Ligne éditée au détail";
constexpr const char* kCategorie = "Témoin";
constexpr const char* kAffectation = "Témoin affecté";
constexpr const char* kPoste = "Ligne témoin";
constexpr double kMadameAmount = -321.0;
constexpr double kTiersAmount = -1000.0;
constexpr double kEditedBefore = -50.0;
constexpr double kEditedAfter = -55.0;

constexpr int32_t kCmdGlobalDetail = 2014;
constexpr int32_t kCmdUserBilan = 2012;
constexpr int32_t kCmdUserAffectations = 2026;
constexpr int32_t kCmdUserBilanCroise = 2027;
constexpr int32_t kCmdUserBudget = 2016;
constexpr int32_t kCmdLivre = 2150;
constexpr int32_t kCmdRemoveFromGroupe = 57632;
constexpr int32_t kOperationDialog = 1001;
constexpr int32_t kOperationAmount = 13;
constexpr int32_t kReferenceDialog = 1010;
constexpr int32_t kReferenceBilanBox = 7;
constexpr int32_t kLivrePageSetupDialog = 980;

std::string OnDisk(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string LabelOf(const OperationRecord& record)
{
    return Str255(record.label).ToUtf8();
}

// The line `n` of a detail and the label of its operation.
std::string LineLabel(VRLDetail& detail, int32_t n, DetailItem& item)
{
    detail.GetItem(n, item);
    OperationRecord record;
    InitOperationForCompte(record, *item.compte, false);
    item.compte->GetOperationAt(item.opNumber, record);
    return LabelOf(record);
}

// The id of the record of that name in the set, added (under nothing) when missing.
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

// An operation `days` from today in the account, in the category (and the allocation, for the
// marker's category) every window is asked about.
void AddOperationOn(VRLCompte& compte, const char* label, double amount, int days, const char* categorieName)
{
    const int16_t categorie = NamedRecord<Categorie>(compte.GetCategoriesSet(), categorieName, [](Categorie& r) {
        InitCategorie(r);
        r.kind = 1;
    });
    const int16_t affectation =
        std::string(categorieName) == kCategorie
            ? NamedRecord<Affectation>(compte.GetAffectationsSet(), kAffectation,
                                       [](Affectation& r) { InitAffectation(r); })
            : int16_t(0);
    const CompteCommandScope command(compte);
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    const int32_t date = int32_t(GetCurrentDateTime() + int64_t(days) * kSecondsPerDay);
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

// The amount of the account's operation of that label; NaN without one.
double AmountOf(VRLCompte& compte, const char* label)
{
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    int32_t position = 0;
    for (bool found = compte.GetFirstOperation(record, position); found;
         found = compte.GetNextOperation(record, position))
        if (LabelOf(record) == label)
            return record.amount;
    return std::nan("");
}

// The figures of a table's line of that title, every column and kind.
std::vector<double> LineFigures(CPTable& table, const std::string& title)
{
    CPTableHeader* rows = table.GetRowsHeader();
    CPTableHeader* columns = table.GetColumnsHeader();
    std::vector<double> figures;
    for (int16_t row = 1; row <= rows->GetLineCount(); ++row) {
        Str255 text;
        int16_t style = 0;
        CPRGBColor color{};
        if (rows->GetLineTitle(row, text, style, color).ToUtf8() != title)
            continue;
        table.PrepareRow(row);
        for (int16_t column = 1; column <= columns->GetLineCount(); ++column) {
            for (int16_t kind = 1; kind <= 3; ++kind) {
                uint8_t alignment = 0;
                figures.push_back(table.GetCellValue(row, column, kind, color, style, alignment));
            }
        }
        table.ReleaseRow(row);
    }
    return figures;
}

// The largest figure of those: the line's total over the period (every operation is of today).
double Largest(const std::vector<double>& figures)
{
    double largest = 0.0;
    for (const double figure : figures)
        if (std::isfinite(figure) && std::fabs(figure) > std::fabs(largest))
            largest = figure;
    return largest;
}

class GroupMembershipWindows : public OverviewFixture {
public:
    using OverviewFixture::OpenCompteNamed;
    using OverviewFixture::mUser;
    using OverviewFixture::overview;

protected:
    void TearDown() override
    {
        OverviewFixture::TearDown();
        port::gui::RunDeferredCloses();
    }

public:
    fs::path Exemples() const { return Disk("data/virelle/Exemples"); }
    std::string SystemPathOf(const std::string& relative) const { return Disk(relative).string(); }
    // Groupe > command in the overview's menus.
    bool ChooseGroupe(int32_t command)
    {
        overview->GetFrame()->ShowAndActivate();
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        const bool chosen = frame.ChooseMenuCommand("Groupe", command) || frame.RunCommandIfEnabled(command);
        port::gui::RunDeferredCloses();
        return chosen;
    }
    // Every account of the group opened, so that no window asks to open one.
    void OpenEveryCompte()
    {
        for (int16_t position = 1; position <= groupe->GetCompteCount(); ++position)
            groupe->OpenCompte(position);
        port::gui::RunDeferredCloses();
    }
    void SelectOverviewRowOf(const std::string& compte)
    {
        overview->GetFrame()->ShowAndActivate();
        ASSERT_GT(RowOf(compte), 0) << compte;
        overview->listView->SelectOnly(int16_t(RowOf(compte) - 1));
    }

    // The windows, opened from the group's menu as a person opens them.
    VRLMFCUserDetail* globalDetail = nullptr;
    VRLMFCUserDetail* cellDetail = nullptr;
    VRLUserBilan* bilan = nullptr;
    VRLModule* affectations = nullptr;
    VRLModule* croise = nullptr;
    VRLMFCUserBudget* budget = nullptr;
    VRLMFCLivreDizorodPreview* livre = nullptr;
    VRLUserTresor* tresor = nullptr;
};

} // namespace


namespace {

// The windows asked after each change.
enum Window : int {
    kGlobalDetail,
    kBilanGlobal,
    kBilanCellDetail,
    kAffectations,
    kBilanCroise,
    kBudget,
    kLivre,
    kTresor,
    kWindowCount
};
const char* const kWindowNames[kWindowCount] = {"Détail global", "Bilan global",      "the Bilan's cell detail",
                                                "Bilan par affectations", "Bilan croisé", "Budget",
                                                "Livre de comptes",       "Trésorerie globale"};

// Whether Madame's and Tiers's operations count in each window.
struct Counted {
    bool madame[kWindowCount];
    bool tiers[kWindowCount];
};
constexpr Counted kAtFirst = {{true, true, true, true, true, true, true, true}, {}};

// One change of the group's membership, made as a person makes it.
struct Change {
    const char* name;
    std::function<void(GroupMembershipWindows&)> make;
    Counted counted; // afterwards
    // The overview's rows of Madame's and Tiers's accounts afterwards, empty for none.
    const char* madameRow;
    const char* tiersRow;
    // Whether the edit kept in the "Détail global" (an operation of Madame's) is still offered.
    bool editKept;
    // Whether Madame's register (of her file before the change) is open afterwards.
    bool madameOpen;
};

} // namespace

namespace {

const std::vector<Change>& Changes()
{
    static const std::vector<Change> changes = {
        {"Convertir en devise..., the converted account used in place",
         [](GroupMembershipWindows& test) {
             VRLCompte* madame = test.OpenCompteNamed(kMadame);
             ASSERT_NE(madame, nullptr);
             VRLScriptedAccountModuleServices assistants;
             assistants.answer = true;
             assistants.convertChoice = {FourCharLo("FRF "), true, true};
             test.mUser.ChooseFile(test.SystemPathOf("files/Madame francs.CPT"));
             madame->OpenListModule(0);
             EXPECT_TRUE(AppFixture::Choose("Fichier", VRLCompte::kCmdConvertDevise));
         },
         kAtFirst,
         "Madame francs",
         "",
         false,
         false},
        {"Retirer du groupe in the overview",
         [](GroupMembershipWindows& test) {
             test.SelectOverviewRowOf(kMadame);
             test.mUser.In(port::gui::kMessageBoxTemplateId).Hit(1);
             EXPECT_TRUE(AppFixture::Choose("Edition", kCmdRemoveFromGroupe));
         },
         {},
         "",
         "",
         false,
         true},
        {"Ajouter des comptes... in the overview",
         [](GroupMembershipWindows& test) {
             test.overview->GetFrame()->ShowAndActivate();
             test.mUser.In(port::gui::kMessageBoxTemplateId).Hit(1);
             test.mUser.ChooseFile(test.SystemPathOf("files/Tiers.CPT")).CancelFile();
             EXPECT_TRUE(AppFixture::Choose("Dizorod", kCmdAddDizorod));
         },
         {{true, true, true, true, true, true, true, true}, {true, true, true, true, true, true, true, true}},
         kMadame,
         "Tiers",
         true,
         true},
        {"« Bilan » unticked in Informations...",
         [](GroupMembershipWindows& test) {
             test.SelectOverviewRowOf(kMadame);
             test.mUser.In(kReferenceDialog).Click(kReferenceBilanBox).Click(1);
             EXPECT_TRUE(AppFixture::Choose("Edition", kCmdEditCompteRefs));
         },
         {{true, false, false, false, false, true, false, true}, {}},
         kMadame,
         "",
         true,
         true},
    };
    return changes;
}

class GroupMembershipChange : public GroupMembershipWindows, public ::testing::WithParamInterface<int> {};

} // namespace

// Each change of the group's membership × each group window open at the time, against the files:
// every window counts an account's operation once where the account now counts in its module,
// never where it does not, also once the "Bilan global" is closed and opened again while its
// cell's detail stays open; an edit kept for "Annuler" whose account left the "Détail global" is
// no longer offered and Ctrl+Z writes nothing, one whose account still counts is undone and redone
// there, every window following; the replaced account's register is closed.
TEST_P(GroupMembershipChange, EveryWindowCountsTheAccountsTheGroupNowHoldsAfterIt)
{
    const Change& change = Changes()[size_t(GetParam())];
    {
        ASSERT_TRUE(StartProgram());
        OpenEveryCompte();
        VRLCompte* madame = OpenCompteNamed(kMadame);
        ASSERT_NE(madame, nullptr);
        AddOperationOn(*madame, kMadameMarker, kMadameAmount, 0, kCategorie);
        AddOperationOn(*madame, kEdited, kEditedBefore, -10, "Édition");
        VRLCompte* tiers = nullptr;
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Tiers.CPT"), tiers));
        AddOperationOn(*tiers, kTiersMarker, kTiersAmount, 0, kCategorie);
        groupe->SetCategoriePoste(Str255::FromUtf8(kCategorie), Str255::FromUtf8(kPoste), true);

        // The windows, each from the group's menu; a printer, so that the book's preview counts.
        port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
        {
            // "Tout" in the detail's selection.
            VRLScriptedEditDialogServices edits;
            edits.Accept();
            ASSERT_TRUE(ChooseGroupe(kCmdGlobalDetail));
        }
        ASSERT_TRUE(ChooseGroupe(kCmdUserBilan));
        ASSERT_TRUE(ChooseGroupe(kCmdUserAffectations));
        ASSERT_TRUE(ChooseGroupe(kCmdUserBilanCroise));
        ASSERT_TRUE(ChooseGroupe(kCmdUserBudget));
        ASSERT_TRUE(ChooseGroupe(kCmdOpenUserTresor));
        {
            LivreDizorodParams params;
            groupe->GetLivreDizorodPrefs(params);
            int16_t year = 0, month = 0;
            GetYearMonthOfDate(GetCurrentDateTime(), year, month);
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
        ASSERT_EQ(WindowOwners<VRLMFCUserDetail>().size(), 1u);
        VRLMFCUserDetail& detail = *WindowOwners<VRLMFCUserDetail>().front();
        ASSERT_EQ(WindowOwners<VRLMFCUserBilan>().size(), 1u);
        ASSERT_EQ(WindowOwners<VRLMFCUserAffectations>().size(), 1u);
        ASSERT_EQ(WindowOwners<VRLMFCUserBilanCroise>().size(), 1u);
        ASSERT_EQ(WindowOwners<VRLMFCUserBudget>().size(), 1u);
        ASSERT_EQ(WindowOwners<VRLMFCLivreDizorodPreview>().size(), 1u);
        auto* tresor = dynamic_cast<VRLUserTresor*>(groupe->GetTresorModule());
        ASSERT_NE(tresor, nullptr);

        // The detail of the Bilan global's cell of the category's line over the whole period.
        {
            VRLMFCUserBilan& bilan = *WindowOwners<VRLMFCUserBilan>().front();
            bilan.GetFrame().ShowAndActivate();
            CPTable& table = bilan.GetTable();
            CPTableHeader* rows = table.GetRowsHeader();
            int16_t line = 0;
            for (int16_t row = 1; row <= rows->GetLineCount() && line == 0; ++row) {
                Str255 title;
                int16_t style = 0;
                CPRGBColor color{};
                if (rows->GetLineTitle(row, title, style, color).ToUtf8() == kCategorie)
                    line = row;
            }
            ASSERT_GT(line, 0);
            bilan.GetTableView()->GetSelection()->SelectCell(table.GetColumnsHeader()->GetLineCount(), line, 1);
            ASSERT_TRUE(TheMainFrame->GetFrame().RunCommandIfEnabled(kCmdCellDetail));
            port::gui::RunDeferredCloses();
            ASSERT_EQ(WindowOwners<VRLMFCUserDetail>().size(), 2u);
        }
        VRLMFCUserDetail& cellDetail = *WindowOwners<VRLMFCUserDetail>().back();

        // What each window shows: the sum of the two operations where it counts them, Madame's and
        // Tiers's operations each as often as they show.
        struct Seen {
            double figure = 0.0;
            int madame = 0;
            int tiers = 0;
        };
        const auto linesOf = [](VRLMFCUserDetail& module) {
            Seen seen;
            for (int32_t n = 1; n <= module.CountItems(); ++n) {
                DetailItem item;
                const std::string label = LineLabel(module, n, item);
                if (label == kMadameMarker || label == kTiersMarker) {
                    seen.figure += item.amount;
                    ++(label == kMadameMarker ? seen.madame : seen.tiers);
                }
            }
            return seen;
        };
        const auto tresorToday = [&] {
            const int32_t today = int32_t(GetCurrentDateTime());
            MontantSet before, after;
            tresor->GetTresorTotaux()->GetCumulsAt(int32_t(today - 2 * kSecondsPerDay), before);
            tresor->GetTresorTotaux()->GetCumulsAt(int32_t(today + 2 * kSecondsPerDay), after);
            return after.prevu - before.prevu;
        };
        // The other accounts' operations of these days in the cash flow, as they were at first.
        const double tresorOthers = tresorToday() - kMadameAmount;
        const auto seenIn = [&](Window window) -> Seen {
            switch (window) {
            case kGlobalDetail:
                return linesOf(detail);
            case kBilanCellDetail:
                return linesOf(cellDetail);
            case kBilanGlobal:
                return {Largest(LineFigures(WindowOwners<VRLMFCUserBilan>().front()->GetTable(), kCategorie))};
            case kAffectations:
                return {Largest(
                    LineFigures(WindowOwners<VRLMFCUserAffectations>().front()->GetTable(), kAffectation))};
            case kBilanCroise:
                return {Largest(LineFigures(WindowOwners<VRLMFCUserBilanCroise>().front()->GetTable(), kCategorie))};
            case kBudget:
                return {Largest(LineFigures(static_cast<CPTable&>(WindowOwners<VRLMFCUserBudget>().front()->GetTable()),
                                            kPoste))};
            case kLivre: {
                VRLMFCLivreDizorodPreview& preview = *WindowOwners<VRLMFCLivreDizorodPreview>().front();
                preview.GetWindow()->ShowAndActivate();
                // A book left without a line has no page to print: nothing of an earlier print is read.
                fs::remove(Disk("files/Livre.pdf"));
                const std::string text = preview.GetPageCount() > 0 ? PrintedText("Livre.pdf") : std::string();
                Seen seen;
                seen.madame = CountAlone(text, kMadameMarker, true);
                seen.tiers = CountAlone(text, kTiersMarker, true);
                seen.figure = seen.madame * kMadameAmount + seen.tiers * kTiersAmount;
                return seen;
            }
            case kTresor:
                return {tresorToday() - tresorOthers};
            default:
                return {};
            }
        };
        const auto expectWindows = [&](const Counted& counted, const std::string& when) {
            for (int window = 0; window < kWindowCount; ++window) {
                const Seen seen = seenIn(Window(window));
                const double expected = (counted.madame[window] ? kMadameAmount : 0.0) +
                                        (counted.tiers[window] ? kTiersAmount : 0.0);
                EXPECT_NEAR(seen.figure, expected, 0.005) << kWindowNames[window] << ", " << when;
                if (window == kGlobalDetail || window == kBilanCellDetail || window == kLivre) {
                    EXPECT_EQ(seen.madame, counted.madame[window] ? 1 : 0) << kWindowNames[window] << ", " << when;
                    EXPECT_EQ(seen.tiers, counted.tiers[window] ? 1 : 0) << kWindowNames[window] << ", " << when;
                }
            }
        };
        expectWindows(kAtFirst, "before the change");

        // An operation of Madame's edited in the "Détail global".
        int32_t editedLine = 0;
        for (int32_t n = 1; n <= detail.CountItems() && editedLine == 0; ++n) {
            DetailItem item;
            if (LineLabel(detail, n, item) == kEdited)
                editedLine = n;
        }
        ASSERT_GT(editedLine, 0);
        detail.GetFrame()->ShowAndActivate();
        detail.listView->SelectOnly(editedLine - 1);
        mUser.In(kOperationDialog)
            .Check([] { port::gui::DialogWindow::Active()->SetControlText(kOperationAmount, "55,00"); })
            .Hit(kOperationAmount)
            .Hit(1);
        ASSERT_TRUE(TheMainFrame->GetFrame().PressKey('E', kAccelControl));
        port::gui::RunDeferredCloses();
        ASSERT_EQ(AmountOf(*madame, kEdited), kEditedAfter);
        change.make(*this);
        port::gui::RunDeferredCloses();
        EXPECT_EQ(mUser.PendingSteps(), 0u);
        const fs::path madameFile = Exemples() / (std::string(kMadame) + ".CPT");
        const std::string madameBytes = OnDisk(madameFile);

        expectWindows(change.counted, "after the change");
        // The Bilan global closed and opened again, its cell's detail still open.
        WindowOwners<VRLMFCUserBilan>().front()->GetFrame().ShowAndActivate();
        ASSERT_TRUE(Choose("Fichier", kCmdClose));
        ASSERT_TRUE(ChooseGroupe(kCmdUserBilan));
        ASSERT_EQ(WindowOwners<VRLMFCUserBilan>().size(), 1u);
        EXPECT_NEAR(seenIn(kBilanGlobal).figure,
                    (change.counted.madame[kBilanGlobal] ? kMadameAmount : 0.0) +
                        (change.counted.tiers[kBilanGlobal] ? kTiersAmount : 0.0),
                    0.005)
            << "the Bilan global opened again";

        // The overview's rows of the two accounts, and Madame's register.
        std::vector<std::string> rows;
        for (int32_t n = 1; n <= overview->CountItems(); ++n) {
            Str255 name;
            const VRLUserDizorodItem item = overview->GetItem(n);
            if (item.compteId == 0)
                continue;
            const std::string text = groupe->GetDizorodSet().GetName(item.compteId, name).ToUtf8();
            if (text.find("Madame") != std::string::npos || text == "Tiers")
                rows.push_back(text);
        }
        std::vector<std::string> expectedRows;
        for (const char* row : {change.madameRow, change.tiersRow})
            if (*row != 0)
                expectedRows.push_back(row);
        EXPECT_EQ(rows, expectedRows);
        EXPECT_EQ(OpenCompteNamed(kMadame) != nullptr, change.madameOpen);

        // Annuler and Refaire in the "Détail global".
        detail.GetFrame()->ShowAndActivate();
        EXPECT_EQ(Enabled(CPActionHandler::kCmdUndo), change.editKept);
        if (!change.editKept) {
            Choose("Edition", CPActionHandler::kCmdUndo);
            EXPECT_TRUE(OnDisk(madameFile) == madameBytes) << "Ctrl+Z wrote the file the detail no longer shows";
            return;
        }
        for (const double amount : {kEditedBefore, kEditedAfter}) {
            // The book's print above brought its preview forward.
            detail.GetFrame()->ShowAndActivate();
            ASSERT_TRUE(Choose("Edition", CPActionHandler::kCmdUndo));
            EXPECT_EQ(AmountOf(*madame, kEdited), amount);
            int seen = 0;
            for (int32_t n = 1; n <= detail.CountItems(); ++n) {
                DetailItem item;
                if (LineLabel(detail, n, item) == kEdited) {
                    EXPECT_EQ(item.amount, amount);
                    ++seen;
                }
            }
            EXPECT_EQ(seen, 1);
            expectWindows(change.counted, amount == kEditedBefore ? "after Annuler" : "after Refaire");
        }
        Stop();
    }
}

namespace {

std::string ChangeName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const kNames[] = {"ConversionUsedInPlace", "RemovedFromTheGroup", "AddedToTheGroup",
                                         "BilanUnticked"};
    return kNames[info.param];
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EachChange, GroupMembershipChange, ::testing::Range(0, int(Changes().size())), ChangeName);
