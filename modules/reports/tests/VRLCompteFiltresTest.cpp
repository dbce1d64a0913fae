// The account's filter report: each filter of the current sheet by month, the sheets and the
// filters managed from the report, and the settings the recorded window keeps.

#include "modules/reports/VRLCompteFiltres.h"

#include "foundation/CPRGBColor.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/totals/VRLSelectionMask.h"
#include "model/totals/tests/CriteriaTestSupport.h"
#include "modules/common/tests/AccountModuleFixture.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetail.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/tests/DetailLineAmounts.h"
#include "modules/reports/tests/SplitOperations.h"
#include "port/gui/RecordingContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableSelection.h"
#include "ui/views/CPTableView.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sheet list as the window shows it: the line selected.
struct FakeList : VRLListMenuControl {
    int32_t selected = 0;
    int32_t GetSelectedItem() override { return selected; }
    void SelectItem(int32_t item) override { selected = item; }
};

// The selection dialog confirmed as it stands.
struct ConfirmingSelection : VRLEditDialogServices {
    bool RunAccountSelection(VRLCompte&, Str255&, VRLSelectionMask&,
                             const VRLSelectionDialogOptions&) override
    {
        return true;
    }
};

class TestFiltres : public VRLCompteFiltres {
public:
    TestFiltres(VRLCompte* compte, bool isMain) : VRLCompteFiltres(compte, isMain)
    {
        mViews = std::make_unique<ReportViews>(GetTable(), GetTopLeft(), GetColumns(), GetRows());
        Open();
    }
    ~TestFiltres() override { mViews.reset(); }
    CPTableView* GetTableView() override { return mViews ? mViews->view.get() : nullptr; }
    VRLListMenuControl* GetDevisePopup() override { return nullptr; }
    VRLListMenuControl* GetFeuilleControl() override { return &list; }

    FakeList list;
    std::unique_ptr<ReportViews> mViews;
};

struct FiltresTest : AccountModuleTest {
    FiltresTest() { mPrevious = SetEditDialogServices(&mSelection); }
    ~FiltresTest() override { SetEditDialogServices(mPrevious); }

    int16_t AddCategorie(const char* name)
    {
        Categorie record;
        Str255 text = Str255::FromUtf8(name);
        auto& set = compte.GetCategoriesSet();
        const int16_t id = set.NewUniqueId();
        set.AddRecord(id, text, record, nullptr);
        return id;
    }
    // A filter of the categories given (none: every operation).
    int16_t AddFilter(const char* name, std::initializer_list<int16_t> categories = {})
    {
        VRLSelectionMask mask;
        if (categories.size() != 0)
            mask.categories = IdList(categories);
        Str255 text = Str255::FromUtf8(name);
        auto& filters = compte.GetFiltersSet();
        const int16_t id = filters.NewUniqueId();
        filters.AddRecord(id, text, mask, nullptr);
        return id;
    }
    int16_t AddSheet(const char* name)
    {
        auto& sheets = compte.GetFiltersSetsSet();
        Str255 text = Str255::FromUtf8(name);
        const int16_t id = sheets.NewUniqueId();
        sheets.AddRecord(id, text, nullptr, 0, nullptr);
        return id;
    }
    void AddOperation(double amount, int16_t categorie, uint16_t month, uint16_t year, uint8_t state = 2)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.amount = amount;
        record.categoryId = categorie;
        record.date = StoredDate(MakeDate(10, month, year));
        record.month = month;
        record.state = state;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
    }
    void StorePeriod(uint16_t month, uint16_t year, int16_t months, int16_t mode = 1, bool moyenne = false)
    {
        VRLCompteFiltresPrefs prefs;
        InitModulePeriodPrefsB(prefs);
        CPMonthPeriod period;
        period.SetStart(MakeDate(1, month, year));
        period.SetMonthCount(uint32_t(months));
        prefs.period.periodStart = StoredDate(period.GetStart());
        prefs.period.periodEnd = StoredDate(period.GetEnd());
        prefs.period.columns = mode;
        prefs.period.byte8 = moyenne ? 1 : 0;
        compte.SetFiltresPrefs(prefs);
    }
    static double Value(VRLCompteFiltres& report, int16_t row, int16_t column, int16_t kind = 1,
                        CPRGBColor* colour = nullptr)
    {
        CPRGBColor color{};
        int16_t style = 0;
        uint8_t alignment = 0;
        report.GetTable().PrepareRow(row);
        const double value = report.GetTable().GetCellValue(row, column, kind, color, style, alignment);
        if (colour != nullptr)
            *colour = color;
        return value;
    }
    static std::vector<std::string> RowTitles(VRLCompteFiltres& report)
    {
        std::vector<std::string> titles;
        for (int16_t line = 1; line <= report.GetRows().GetLineCount(); ++line) {
            Str255 title;
            int16_t style = 0;
            CPRGBColor color{};
            titles.push_back(report.GetRows().GetLineTitle(line, title, style, color).ToUtf8());
        }
        return titles;
    }
    static std::string ColumnTitle(VRLCompteFiltres& report, int16_t line)
    {
        Str255 title;
        int16_t style = 0;
        CPRGBColor color{};
        return report.GetColumns().GetLineTitle(line, title, style, color).ToUtf8();
    }
    static bool Enabled(VRLModule& module, int32_t command)
    {
        bool enabled = false;
        EXPECT_TRUE(module.FindCommandStatus(command, &enabled, nullptr)) << command;
        return enabled;
    }
    static void SelectRow(TestFiltres& report, int16_t row)
    {
        CPTableSelection* selection = report.GetTableView()->GetSelection();
        selection->Clear();
        selection->SelectRow(row, 0);
    }
    std::vector<std::string> SheetFilters(int16_t sheet)
    {
        std::vector<std::string> names;
        auto& sheets = compte.GetFiltersSetsSet();
        for (int16_t n = 1; n <= CountSheetFilters(sheets, sheet); ++n) {
            Str255 name;
            compte.GetFiltersSet().GetName(SheetFilterAt(sheets, sheet, n), name);
            names.push_back(name.ToUtf8());
        }
        return names;
    }
    std::vector<double> DetailAmounts(VRLCompteFiltres& report, int16_t row, int16_t column, int16_t kind)
    {
        auto* filter = static_cast<VRLDetailFilter*>(
            static_cast<CPCellViewer*>(report.GetTable().GetCellDetail(row, column, kind)));
        double total = 0.0;
        return filter != nullptr ? DetailLines(filter, total) : std::vector<double>();
    }
    // The amounts of the lines of a detail over `filter` (taken), and the detail's own total.
    std::vector<double> DetailLines(VRLDetailFilter* filter, double& total)
    {
        std::vector<double> amounts;
        VRLDetail detail(compte, filter, 0, 0, kColorByState, nullptr, true);
        detail.Open();
        amounts = DetailLineAmounts(detail);
        ExtMontantSet totals;
        detail.GetStateTotals(totals);
        total = totals.Total();
        return amounts;
    }

    ConfirmingSelection mSelection;
    VRLEditDialogServices* mPrevious = nullptr;
};

TEST_F(FiltresTest, EmptySheetShowsTotalAndCumulOnly)
{
    StorePeriod(11, 2024, 4);
    TestFiltres report(&compte, true);
    EXPECT_EQ(RowTitles(report), (std::vector<std::string>{"Total", "Cumul"}));
    EXPECT_EQ(report.GetColumns().GetLineCount(), 5);
    EXPECT_EQ(ColumnTitle(report, 1), "Novembre 24");
    EXPECT_EQ(ColumnTitle(report, 3), "Janvier 25");
    EXPECT_EQ(ColumnTitle(report, 4), "Février 25");
    EXPECT_EQ(ColumnTitle(report, 5), "Total");
    EXPECT_DOUBLE_EQ(Value(report, 1, 5), 0.0);
}

TEST_F(FiltresTest, FilterLinesSumTheirMonthsAndCountSharedOperationsTwice)
{
    const int16_t loyer = AddCategorie("Loyer");
    const int16_t salaire = AddCategorie("Salaire");
    AddFilter("Logement", {loyer});
    AddFilter("Tout");
    AddOperation(-500.0, loyer, 1, 2025);
    AddOperation(-499.99, loyer, 3, 2025);
    AddOperation(2000.0, salaire, 2, 2025, 0);
    StorePeriod(1, 2025, 12, kModeMontants, true);
    TestFiltres report(&compte, true);
    ASSERT_EQ(RowTitles(report), (std::vector<std::string>{"Logement", "Tout", "Total", "Cumul"}));
    CPRGBColor expense{}, income{}, colour{};
    groupe.GetColor(1, expense);
    groupe.GetColor(2, income);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 1, &colour), -500.0);
    EXPECT_EQ(colour, expense);
    EXPECT_DOUBLE_EQ(Value(report, 2, 2, 1, &colour), 2000.0);
    EXPECT_EQ(colour, income);
    EXPECT_DOUBLE_EQ(Value(report, 1, 13), -999.99);
    // Moyenne: the total divided by 12 before rounding (-83.3325 → -83.33).
    EXPECT_DOUBLE_EQ(Value(report, 1, 14), -83.33);
    // The Total line counts the loyer in both filters.
    EXPECT_DOUBLE_EQ(Value(report, 3, 1), -1000.0);
    EXPECT_DOUBLE_EQ(Value(report, 4, 2), 1000.0);
    EXPECT_DOUBLE_EQ(Value(report, 4, 13), 0.0); // no cumul after the months

    // States hidden leave their amounts out; mode 3 puts each state on its own line.
    report.SetShownStates(false, true, true);
    EXPECT_DOUBLE_EQ(Value(report, 2, 2), 0.0);
    report.ObeyCommand(kCmdModeMontants + 2);
    EXPECT_EQ(report.GetTableView()->GetLinesPerRow(), 3);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 3), -500.0);
    EXPECT_DOUBLE_EQ(Value(report, 1, 1, 1), 0.0);

    // A new operation reaches the table through the totals.
    AddOperation(-20.0, loyer, 4, 2025);
    EXPECT_DOUBLE_EQ(Value(report, 1, 4, 3), -20.0);
    EXPECT_DOUBLE_EQ(Value(report, 3, 4, 3), -40.0);

    // Without a sheet besides the base sheet a filter has nowhere to go.
    SelectRow(report, 1);
    EXPECT_TRUE(Enabled(report, kCmdRenameFilter));
    EXPECT_FALSE(Enabled(report, kCmdMoveFilterTo));
    EXPECT_FALSE(Enabled(report, kCmdCopyFilterTo));
    SelectRow(report, 3);
    EXPECT_FALSE(Enabled(report, kCmdClear));
}

TEST_F(FiltresTest, CellDetailsOpenTheFilterMonthAndRefuseSums)
{
    const int16_t loyer = AddCategorie("Loyer");
    AddFilter("Logement", {loyer});
    AddOperation(-400.0, loyer, 3, 2024);
    AddOperation(-450.0, loyer, 3, 2025);
    AddOperation(-460.0, loyer, 4, 2025);
    StorePeriod(1, 2025, 12, kModePeriodesN1);
    TestFiltres report(&compte, true);
    EXPECT_DOUBLE_EQ(Value(report, 1, 3, 2), -400.0);
    EXPECT_EQ(DetailAmounts(report, 1, 3, 2), std::vector<double>{-400.0});
    EXPECT_EQ(DetailAmounts(report, 1, 3, 1), std::vector<double>{-450.0});
    EXPECT_EQ(DetailAmounts(report, 1, 13, 1), (std::vector<double>{-450.0, -460.0}));

    CPScriptedDialogServices dialogs;
    for (int16_t row : {2, 3})
        EXPECT_TRUE(DetailAmounts(report, row, 3, 1).empty());
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "Impossible d'obtenir le détail de sommes de filtres, désolé !");
}

// Split operations mixing categories: a filter on one category and an amount range takes each
// split line on its own, so the detail of a cell lists the lines that make the cell; the
// selection detail (Compte > Détail...) over the same criteria lists those of the whole period.
TEST_F(FiltresTest, CellDetailsListTheLinesThatMakeTheCell)
{
    const int16_t courses = AddCategorie("Alimentation:Supermarché");
    const int16_t cadeaux = AddCategorie("Cadeaux");
    const int16_t maison = AddCategorie("Maison:Équipement");
    // Its own category and amount match, but its lines cover it (to the last bits of a double)
    // and none of them matches: nothing when the split lines are searched.
    AddSplitOperation(compte, -87.90, courses, 1, {{-34.19, cadeaux}, {-44.13, maison}, {-9.58, courses}});
    // No category of its own (as imported split transactions come): only its lines count.
    AddSplitOperation(compte, -143.51, 0, 1,
                      {{-34.19, cadeaux}, {-55.49, courses}, {-44.13, maison}, {-9.70, courses}});
    // What its lines leave counts beside the lines that match.
    AddSplitOperation(compte, -96.00, courses, 1, {{-30.00, cadeaux}, {-56.00, courses}});
    AddSplitOperation(compte, -75.25, courses, 1, {});
    AddSplitOperation(compte, -30.00, courses, 1, {});
    AddSplitOperation(compte, -62.40, 0, 2, {{-62.40, courses}});
    struct Case {
        bool splitLines;
        std::vector<double> january;
        std::vector<double> period;
    };
    const Case cases[] = {
        {true, {-55.49, -10.00, -56.00, -75.25}, {-55.49, -10.00, -56.00, -75.25, -62.40}},
        {false, {-87.90, -96.00, -75.25}, {-87.90, -96.00, -75.25}},
    };
    // The lines listed are those expected, and `total` (the cell's, or the detail's own) is theirs.
    const auto expectLines = [](std::vector<double> lines, std::vector<double> expected, double total,
                                const std::string& what) {
        std::sort(lines.begin(), lines.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(lines.size(), expected.size()) << what;
        double sum = 0.0;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i], expected[i], 1e-9) << what;
            sum += lines[i];
        }
        EXPECT_NEAR(sum, total, 0.005) << what;
    };
    for (const Case& c : cases) {
        VRLSelectionMask mask;
        mask.categories = IdList({courses});
        mask.amountMode = VRLSelectionMask::kModeBetween;
        mask.amountKind = VRLSelectionMask::kKindAny;
        mask.amountLow = -100.0;
        mask.amountHigh = -50.0;
        mask.splitLines = c.splitLines ? 1 : 0;
        Str255 name = Str255::FromUtf8(c.splitLines ? "Courses moyennes" : "Courses entières");
        const int16_t filter = compte.GetFiltersSet().NewUniqueId();
        compte.GetFiltersSet().AddRecord(filter, name, mask, nullptr);
        StorePeriod(1, 2025, 3);
        TestFiltres report(&compte, false);
        const int16_t row = 1;
        ASSERT_EQ(RowTitles(report).front(), name.ToUtf8());
        for (auto [column, expected] : {std::pair{int16_t(1), c.january}, std::pair{int16_t(4), c.period}})
            expectLines(DetailAmounts(report, row, column, 1), expected, Value(report, row, column),
                        name.ToUtf8() + " column " + std::to_string(column));
        // The selection detail, built as the account builds it for Compte > Détail...
        Handle criteria = nullptr;
        mask.EncodeWithDizoroDets(criteria, compte);
        ASSERT_NE(criteria, nullptr);
        double total = 0.0;
        const std::vector<double> lines =
            DetailLines(new VRLDizoroDelectionDetailFilter(compte, false, 7, 2, criteria, name), total);
        expectLines(lines, c.period, total, name.ToUtf8() + " selection");
        compte.GetFiltersSet().RemoveRecordById(filter);
    }
}

// In "Dépenses, Recettes" each line ends with its value kinds' letters: a long filter name is cut
// before them, whatever the header's width.
TEST_F(FiltresTest, ALongFilterNameStopsBeforeTheKindLetters)
{
    AddFilter("Courses moyennes du supermarché et du marché couvert");
    StorePeriod(1, 2025, 3, kModeDepensesRecettes);
    TestFiltres report(&compte, true);
    CPTableView& view = *report.GetTableView();
    ASSERT_TRUE(view.ShowsLineSymbols());
    ASSERT_EQ(view.GetLinesPerRow(), 2);
    CPTableHeaderView& rows = *report.mViews->rows;
    for (int16_t width = 80; width <= 140; ++width) {
        view.SetHeaderSize(kRowHeaderOrientation, width);
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        Rect frame;
        rows.GetFrame(frame);
        rows.Draw(env, frame, frame);
        int32_t titleEnd = 0;
        int letters = 0;
        for (const port::gui::DrawCall& call : device.CallsNamed("DrawText")) {
            if (call.text == "D" || call.text == "R") {
                ++letters;
                EXPECT_LE(titleEnd, call.args[0]) << "width " << width << ", letter " << call.text;
            } else {
                titleEnd = call.args[0] + int32_t(call.text.size()) * (call.font.pixelHeight / 2);
            }
        }
        EXPECT_EQ(letters, 6) << width; // the filter, Total and Cumul, two letters each
    }
}

// A filter's name prints whole where the page has room for it beside the page's columns, however
// narrow its header is on screen; it is cut only where even one column leaves no room for it.
TEST_F(FiltresTest, AFilterNamePrintsWholeWhenThePageHasRoom)
{
    const std::string name = "Alimentation et gros montants";
    AddFilter(name.c_str());
    StorePeriod(1, 2026, 12, kModeDepensesRecettes);
    TestFiltres report(&compte, true);
    CPTableView& view = *report.GetTableView();
    view.SetHeaderSize(kRowHeaderOrientation, 90);
    const int16_t column = view.GetColumnWidth(1);
    for (const int16_t pageWidth : {540, 400, 300, 250, 200}) {
        SCOPED_TRACE("page width " + std::to_string(pageWidth));
        const Rect pageRect{0, 0, 700, pageWidth};
        int16_t across = 0, down = 0;
        bool acrossFirst = false;
        view.CountPages(pageRect, across, down, acrossFirst);
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, 1, 1, 1);
        view.DrawPrintPage(nullptr, &page, env, pageRect);
        std::string printed;
        for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
            if (call.text.starts_with("Alim"))
                printed = call.text;
        const int32_t columns = view.GetPages().GetItem(1).columnCount;
        const int32_t whole = report.mViews->rows->WidestBoxWidth(env);
        if (whole + column + 1 <= pageWidth) {
            EXPECT_EQ(printed, name) << columns << " columns";
        } else {
            EXPECT_EQ(columns, 1);
            EXPECT_TRUE(printed.ends_with("...")) << printed;
        }
    }
}

TEST_F(FiltresTest, SheetsChosenCreatedRenamedAndDeleted)
{
    AddFilter("Autos");
    const int16_t maison = AddSheet("Maison");
    TestFiltres report(&compte, true);
    EXPECT_EQ(report.list.selected, kFeuilleLineBase);

    CPScriptedDialogServices dialogs;
    // Empty, then taken, then new: the question comes back after each refusal.
    dialogs.AnswerText("").AnswerText("Maison").AnswerText("Vacances");
    report.list.selected = kFeuilleLineNew;
    report.ObeyCommand(kCmdFeuilleList);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].text, "Nom de feuille de filtres incorrect !");
    EXPECT_EQ(alerts[1].text, "Nom de feuille de filtres déjà existant !");
    const int16_t vacances = report.GetCurrentFeuille();
    ASSERT_NE(vacances, 0);
    EXPECT_EQ(RowTitles(report), (std::vector<std::string>{"Total", "Cumul"}));
    EXPECT_EQ(report.list.selected, kFeuilleLineBase + compte.GetFiltersSetsSet().PositionOf(vacances));

    // Its own name is a name a sheet has.
    dialogs.ClearCalls();
    dialogs.AnswerText("Vacances").Cancel();
    report.list.selected = kFeuilleLineRename;
    report.ObeyCommand(kCmdFeuilleList);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);

    // Deleting the sheet shown moves its filters to the base sheet, which is then shown.
    report.SelectFeuille(maison);
    const int16_t velo = AddFilter("Vélo");
    PlaceFilterFirstInSheet(compte.GetFiltersSetsSet(), velo, maison);
    EXPECT_EQ(RowTitles(report), (std::vector<std::string>{"Vélo", "Total", "Cumul"}));
    dialogs.ClearCalls();
    dialogs.AnswerYes();
    report.list.selected = kFeuilleLineDelete;
    report.ObeyCommand(kCmdFeuilleList);
    EXPECT_FALSE(compte.GetFiltersSetsSet().Exists(maison));
    EXPECT_EQ(report.GetCurrentFeuille(), 0);
    EXPECT_EQ(RowTitles(report), (std::vector<std::string>{"Autos", "Vélo", "Total", "Cumul"}));
    const auto messages = dialogs.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Les filtres de la feuille que vous avez supprimée ont été déplacés vers la feuille de base.");

    // The base sheet stays; the list goes back to the sheet shown.
    EXPECT_EQ(report.list.selected, kFeuilleLineBase);
    dialogs.ClearCalls();
    report.list.selected = kFeuilleLineDelete;
    report.ObeyCommand(kCmdFeuilleList);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert)[0].text,
              "Vous ne pouvez supprimer la feuille de filtres de base !");
}

TEST_F(FiltresTest, FiltersLandFirstInTheirSheetAndCopiesAfterTheirOriginal)
{
    AddFilter("Autos");
    AddFilter("Banque");
    const int16_t maison = AddSheet("Maison");
    const int16_t vide = AddSheet("Vide");
    TestFiltres report(&compte, true);
    report.SelectFeuille(maison);

    CPScriptedDialogServices dialogs;
    dialogs.AnswerText("Eau");
    report.ObeyCommand(kCmdAddFilter);
    dialogs.AnswerText("Electricité");
    report.ObeyCommand(kCmdAddFilter);
    EXPECT_EQ(SheetFilters(maison), (std::vector<std::string>{"Electricité", "Eau"}));

    // Filter commands need a whole filter line.
    EXPECT_FALSE(Enabled(report, kCmdEditFilter));
    SelectRow(report, 1);
    EXPECT_TRUE(Enabled(report, kCmdEditFilter));
    report.ObeyCommand(kCmdDuplicateFilter);
    EXPECT_EQ(SheetFilters(maison), (std::vector<std::string>{"Electricité", "Electricité 1", "Eau"}));

    // Moved to a later, empty sheet: first in it.
    SelectRow(report, 3);
    dialogs.AnswerRecord(vide);
    report.ObeyCommand(kCmdMoveFilterTo);
    EXPECT_EQ(SheetFilters(vide), std::vector<std::string>{"Eau"});
    EXPECT_EQ(SheetFilters(maison), (std::vector<std::string>{"Electricité", "Electricité 1"}));

    // Copied to the base sheet: first in it, the original stays.
    SelectRow(report, 1);
    dialogs.AnswerRecord(0);
    report.ObeyCommand(kCmdCopyFilterTo);
    EXPECT_EQ(SheetFilters(0).front(), "Electricité 2");
    EXPECT_EQ(SheetFilters(maison).size(), 2u);

    // Deleting asks by name.
    SelectRow(report, 2);
    dialogs.ClearCalls();
    dialogs.AnswerYes();
    report.ObeyCommand(kCmdClear);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskConfirm)[0].text, "Supprimer le filtre Electricité 1 ?");
    EXPECT_EQ(SheetFilters(maison), std::vector<std::string>{"Electricité"});
}

TEST_F(FiltresTest, TheRecordedReportStoresItsSettingsAndSheet)
{
    const int16_t maison = AddSheet("Maison");
    StorePeriod(3, 2025, 6);
    {
        TestFiltres report(&compte, true);
        EXPECT_EQ(compte.GetFiltresModule(), &report);
        report.SelectFeuille(maison);
        report.ObeyCommand(kCmdShowMoyenne);
        report.ObeyCommand(kCmdModeMontants + 1);
        // The recorded report handed its sheet over when it was chosen: another window shows it.
        TestFiltres extra(&compte, false);
        EXPECT_EQ(extra.GetCurrentFeuille(), maison);
        extra.ObeyCommand(kCmdMonths24);
    }
    EXPECT_EQ(compte.GetFiltresModule(), nullptr);
    VRLCompteFiltresPrefs prefs;
    compte.GetFiltresPrefs(prefs);
    EXPECT_EQ(prefs.filterSheetId, maison);
    EXPECT_EQ(prefs.period.byte8, 1);
    EXPECT_EQ(prefs.period.columns, kModeDepensesRecettes);
    {
        TestFiltres again(&compte, true);
        EXPECT_EQ(again.GetCurrentFeuille(), maison);
        EXPECT_EQ(again.GetPeriod().GetMonthCount(), 6);
        EXPECT_EQ(again.GetColumns().GetLineCount(), 8);
        // The sheet shown removed elsewhere: the base sheet comes back.
        compte.GetFiltersSetsSet().RemoveRecordById(maison);
        EXPECT_EQ(again.GetCurrentFeuille(), 0);
        EXPECT_EQ(again.list.selected, kFeuilleLineBase);
    }
    // A stored sheet that is gone shows the base sheet; the record keeps it until stored again.
    compte.GetFiltresPrefs(prefs);
    prefs.filterSheetId = 999;
    compte.SetFiltresPrefs(prefs);
    TestFiltres gone(&compte, false);
    EXPECT_EQ(gone.GetCurrentFeuille(), 0);
    EXPECT_EQ(gone.list.selected, kFeuilleLineBase);
}

} // namespace
