// The report tables of the example group ("Bilan", "Bilan global", "Budget", "Bilan croisé")
// with a year of ordinary operations and one of twelve digits: on screen no figure is drawn
// over another cell (one too wide for its cell shows as marks), and on paper every figure
// prints whole.

#include "app/tests/ExampleGroupOperations.h"

#include "app/VRLMFCCompteBilan.h"
#include "app/VRLMFCCompteBilanCroise.h"
#include "app/VRLMFCUserBilan.h"
#include "app/VRLMFCUserBudget.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/SystemQueries.h"
#include "resources/MenuResources.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableHeader.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int32_t kCmdUserBilan = 2012;
constexpr int32_t kCmdBudget = 2016;
constexpr int32_t kMessageBoxNo = 7;

// Every figure of the table's cells, each kind of value, as the cells give them.
std::map<std::string, int> TableFigures(CPTableView& view)
{
    CPTableCellsView& cells = *view.GetCellsView();
    CPTableHeader* rows = view.GetTable()->GetRowsHeader();
    RecordedEnv recorded;
    for (int16_t row = 1; row <= cells.GetRowCount(); ++row) {
        cells.BeginLine(rows, row);
        for (int16_t column = 1; column <= cells.GetColumnCount(); ++column)
            cells.DrawCellValues(recorded.env, rows, row, column, Rect{0, 0, cells.GetRowHeight(row), 4000},
                                 false);
        cells.EndLine(rows, row);
    }
    std::map<std::string, int> figures;
    for (const auto& call : recorded.device.CallsNamed("DrawText"))
        if (IsFigureCell(call.text))
            ++figures[call.text];
    return figures;
}

class ReportTableFigures : public ExampleGroupOperations {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        int16_t year = 0, month = 0;
        GetYearMonthOfDate(GetCurrentDateTime(), year, month);
        StartWithOperations(300, uint16_t(year));
        // The budget's lines: every category under one heading.
        CPResourceSet& categories = mCompte->GetCategoriesSet();
        for (int16_t position = 1; position <= categories.Count(); ++position) {
            Str255 name;
            categories.GetName(categories.IdAt(position, true), name);
            CurrentGroupe->SetCategoriePoste(name, Str255::FromUtf8("Dépenses courantes"), true);
        }
    }
    void TearDown() override
    {
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }
    // A command of the group, its offer to open the group's other accounts answered "Non".
    static void ChooseGroupe(int32_t command)
    {
        port::gui::ScriptedUser user;
        user.In(port::gui::kMessageBoxTemplateId).Hit(kMessageBoxNo);
        port::gui::MainFrame& frame = TheMainFrame->GetFrame();
        EXPECT_TRUE(frame.ChooseMenuCommand("Groupe", command) || frame.RunCommandIfEnabled(command));
    }
    // The report tables the account and the group open from their menus: each opens its window in
    // front and answers its table view.
    struct Report {
        const char* name;
        std::function<CPTableView*()> open;
    };
    std::vector<Report> Reports()
    {
        return {
            {"Bilan",
             [this] {
                 mCompte->GetListModule()->GetWindow()->ShowAndActivate();
                 EXPECT_TRUE(TheMainFrame->GetFrame().PressKey('B', kAccelControl));
                 return LastTableOf<VRLMFCCompteBilan>();
             }},
            {"Bilan global",
             [this] {
                 ChooseGroupe(kCmdUserBilan);
                 return LastTableOf<VRLMFCUserBilan>();
             }},
            {"Budget",
             [] {
                 ChooseGroupe(kCmdBudget);
                 auto* budget = dynamic_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule());
                 return budget != nullptr ? budget->GetTableView() : nullptr;
             }},
            {"Bilan croisé",
             [this] {
                 mCompte->GetListModule()->GetWindow()->ShowAndActivate();
                 EXPECT_TRUE(
                     TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdOpenBilanCroise));
                 return LastTableOf<VRLMFCCompteBilanCroise>();
             }},
        };
    }
    template <class Owner> CPTableView* LastTableOf()
    {
        const auto owners = WindowOwners<Owner>();
        return owners.empty() ? nullptr : owners.back()->GetTableView();
    }
};

} // namespace

TEST_F(ReportTableFigures, FiguresStandApartOnScreenAndPrintWhole)
{
    const std::vector<Report> reports = Reports();
    for (const auto& report : reports) {
        SCOPED_TRACE(report.name);
        CPTableView* view = report.open();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetFirstHeaderOrientation(), 0);
        const std::map<std::string, int> figures = TableFigures(*view);
        // The twelve-digit figure is among them, with its sign and group separators.
        bool huge = false;
        for (const auto& [figure, count] : figures)
            huge = huge || figure.starts_with("-9 87");
        EXPECT_TRUE(huge);

        // On screen each figure stays inside its cell, whole, or shows as marks.
        CPTableCellsView& cells = *view->GetCellsView();
        const int16_t width = cells.GetColumnWidth(1);
        port::gui::OffscreenImage image;
        ASSERT_TRUE(image.Create(2000, 1000));
        PlacedTextsContext device(image);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        Rect area;
        cells.GetFrame(area);
        cells.Draw(env, area, area);
        int32_t marks = 0;
        for (const auto& placed : device.placed) {
            if (placed.text.find_first_not_of('#') == std::string::npos) {
                ++marks;
            } else {
                ASSERT_TRUE(IsFigureCell(placed.text)) << placed.text;
                EXPECT_TRUE(figures.contains(placed.text)) << placed.text;
            }
            const int32_t column = (placed.x + 1) / width;
            EXPECT_GE(placed.x, column * width - 1) << placed.text;
            EXPECT_LE(placed.x + placed.width, (column + 1) * width - 1) << placed.text;
        }
        EXPECT_GT(marks, 0);

        // On paper every figure prints whole.
        const std::string printed = PrintedText(std::string(report.name) + ".pdf");
        std::string missing;
        for (const auto& [figure, count] : figures)
            if (CountAlone(printed, figure) < count)
                missing += "[" + figure + "] ";
        EXPECT_EQ(missing, "") << printed;
        EXPECT_EQ(printed.find('#'), std::string::npos);
    }
}

// The report tables printed at sizes 9, 12 and 14, with categories whose names share their
// beginning: every row's title prints whole where the page has room for it (the printed row
// header is as wide as its widest title as the printer measures it, not as the screen's
// header is held).
TEST_F(ReportTableFigures, RowTitlesPrintWholeAtEverySize)
{
    int32_t day = 1;
    for (const char* name : {"Courses du dimanche", "Courses du dimanche matin au marché"}) {
        // In the account and in the group, which lists its own categories.
        AddUnderFood(CurrentGroupe->GetCategoriesSet(), name);
        const int16_t id = AddUnderFood(mCompte->GetCategoriesSet(), name);
        OperationRecord operation;
        InitOperationForCompte(operation, *mCompte, false);
        operation.amount = -25.5;
        int16_t year = 0, month = 0;
        GetYearMonthOfDate(GetCurrentDateTime(), year, month);
        operation.month = uint16_t(month);
        operation.date = StoredDate(MakeDate(uint16_t(day++), uint16_t(month), uint16_t(year)));
        operation.state = 1;
        operation.categoryId = id;
        int32_t position = 0;
        mCompte->AddOperation(operation, position, false);
    }
    std::vector<Report> reports = Reports();
    std::erase_if(reports, [](const Report& report) {
        return report.name != std::string("Bilan global") && report.name != std::string("Bilan croisé");
    });
    for (const auto& report : reports) {
        SCOPED_TRACE(report.name);
        CPTableView* view = report.open();
        ASSERT_NE(view, nullptr);
        CPTableHeader* rows = view->GetTable()->GetRowsHeader();
        ASSERT_NE(rows, nullptr);
        std::vector<std::string> titles;
        bool sunday = false;
        for (int16_t line = 1; line <= rows->GetLineCount(); ++line) {
            Str255 title;
            int16_t style = 0;
            CPRGBColor color{};
            titles.push_back(rows->GetLineTitle(line, title, style, color).ToUtf8());
            sunday = sunday || titles.back().find("Courses du dimanche matin") != std::string::npos;
        }
        EXPECT_TRUE(sunday);
        for (const int16_t size : {9, 12, 14}) {
            SCOPED_TRACE(size);
            view->SetTextSize(size);
            const std::string printed = PrintedText(std::string(report.name) + std::to_string(size) + ".pdf");
            std::string cut;
            for (const std::string& title : titles)
                if (!title.empty() && printed.find(title) == std::string::npos)
                    cut += "[" + title + "] ";
            EXPECT_EQ(cut, "") << printed.substr(0, 2000);
        }
    }
}
