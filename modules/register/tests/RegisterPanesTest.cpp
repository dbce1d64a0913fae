// The register's grid, column header, totals and bottom panes in an off-screen window.

#include "modules/register/tests/RegisterFixture.h"

#include "foundation/CPHandleStream.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLOperationModelObject.h"
#include "modules/register/VRLListDisplayView.h"
#include "modules/register/VRLListSoldesView.h"
#include "modules/register/VRLListTotauxView.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailOpener.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/PopupMenu.h"
#include "port/sys/SystemQueries.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <algorithm>

using namespace registertest;

namespace {

// Lists the ids in the header's order, so a comparison checks both which columns show and where
// they stand. Indexes start at 1, and entries whose id is zero or negative are passed over.
std::vector<int16_t> VisibleColumns(VRLListHeaderView& header)
{
    std::vector<int16_t> ids;
    for (int16_t index = 1; index <= header.CountColumns(); ++index)
        if (header.GetColumnId(index) > 0 && header.IsColumnVisible(index))
            ids.push_back(header.GetColumnId(index));
    return ids;
}

} // namespace

// Column numbers given to Cell are column ids, and rows count from 1. The dates rise in the order
// of the calls to Add, which gives the row order the expectations rely on.
TEST_F(RegisterTest, GridCellsShowSplitMarksComplementsSidesAndBalances)
{
    const int32_t rent = Add(-12.5, Day(1), "Loyer");
    const int32_t salary = Add(100.0, Day(2), "Salaire", 2);
    AddLine(salary, 60.0, "Prime");
    Add(0.0, Day(3), "Rien");
    // The three opening balances add up to 6, the amount the running balances start from: 6 -
    // 12,50 = -6,50 on the first row, then -6,50 + 100 = 93,50 on the second.
    MontantSet report;
    report.Set(1.0, 2.0, 3.0);
    mCompte.SetReport(report);
    OpenWithGrid();
    // This takes a row number, not an operation number: 2 is the salary here because the rent is
    // still listed above it.
    mModule->SetOperationExpanded(2, true);
    // Rows: rent, salary (expanded), its split line, its complement, the zero operation.
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(2, 1), "-");
    // An expense appears without its sign in column 21 and leaves column 22 empty. A zero amount
    // counts as a receipt, so the fifth row shows "0,00" in column 22 and nothing in column 21.
    EXPECT_EQ(Cell(1, 21), "12,50");
    EXPECT_EQ(Cell(1, 22), "");
    EXPECT_EQ(Cell(5, 21), "");
    EXPECT_EQ(Cell(5, 22), "0,00");
    EXPECT_EQ(Cell(3, 7), "Prime");
    EXPECT_EQ(Cell(4, 7), "Complément");
    // The complement is what the split lines leave of the operation: 100 - 60 = 40.
    EXPECT_EQ(Cell(4, 20), "40,00");
    EXPECT_EQ(Cell(2, 23), "T");
    EXPECT_EQ(Cell(3, 2), "");
    // "Solde" adds the opening balances while every operation is listed.
    EXPECT_EQ(Cell(1, 27), "-6,50");
    EXPECT_EQ(Cell(2, 27), "93,50");
    // A split line has no running balance of its own; its operation's row already carries the
    // whole amount.
    EXPECT_EQ(Cell(3, 27), "");
    // With the rent hidden the list is partial, so the balance starts from zero: the salary, now
    // the first row, shows 100,00 and not 106,00.
    mModule->HideOperationRow(rent);
    EXPECT_EQ(Cell(1, 27), "100,00");
    mModule->SetOperationExpanded(1, false);
    EXPECT_EQ(Cell(1, 1), "+");
    mModule->listView->PaintNow();
}

// A register whose editing, ticking and settling commands are enabled and recorded.
class RecordingList : public VRLCompteList {
public:
    using VRLCompteList::VRLCompteList;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        // The three commands are reported enabled whatever the selection or the account allows, so
        // a test sees which command a click or key chooses. Other commands keep the register's own
        // answer.
        if (command != kCmdEditOperation && command != kCmdPointer && command != kCmdRegler)
            return VRLCompteList::FindCommandStatus(command, enabled, checked);
        *enabled = true;
        return true;
    }
    bool ObeyCommand(int32_t command) override
    {
        // The command is noted before it is passed on, so it is recorded even when the register
        // declines it.
        obeyed.push_back(command);
        return VRLCompteList::ObeyCommand(command);
    }
    std::vector<int32_t> obeyed;
};

TEST_F(RegisterTest, DoubleClicksAndReturnFollowTheCounterMode)
{
    const int32_t operation = Add(-5.0, Day(1));
    // The fixture takes ownership in the next call; this plain pointer stays good until the
    // fixture drops the register, and gives access to the recorded commands.
    auto* list = new RecordingList(&mCompte);
    OpenWithGrid(std::unique_ptr<VRLCompteList>(list));
    struct Case {
        uint8_t mode;
        bool shift;
        int32_t command;
    };
    // Shift exchanges the mode's own command for another: ticking while editing, editing while
    // ticking or settling. The addition mode is tried without Shift and edits.
    const Case cases[] = {
        {kCounterEdition, false, kCmdEditOperation},  {kCounterEdition, true, kCmdPointer},
        {kCounterPointage, false, kCmdPointer},       {kCounterPointage, true, kCmdEditOperation},
        {kCounterReglement, false, kCmdRegler},       {kCounterReglement, true, kCmdEditOperation},
        {kCounterAddition, false, kCmdEditOperation},
    };
    for (const Case& c : cases) {
        list->SetCounterMode(c.mode);
        HoldShift(c.shift);
        list->obeyed.clear();
        // Rows count from 0 in ClickCell and SelectOnly, unlike in Cell, so this is the single
        // operation. The record is emptied before each action because the comparison expects
        // exactly one command from it.
        list->listView->ClickCell(0, 7, Point{}, true, 0);
        EXPECT_EQ(list->obeyed, std::vector<int32_t>{c.command}) << int(c.mode) << c.shift;
        list->obeyed.clear();
        EXPECT_TRUE(list->listView->HandleKeyDown(13, 0));
        EXPECT_EQ(list->obeyed, std::vector<int32_t>{c.command}) << int(c.mode) << c.shift;
    }
    HoldShift(false);
    // A single click in the first column expands the operation.
    list->listView->SelectOnly(0);
    list->listView->ClickCell(0, 1, Point{}, false, 0);
    EXPECT_EQ(Rows().front(), Op(operation, true));
}

TEST_F(RegisterTest, HeaderDefinesTheColumnsAndSortsByClicks)
{
    OpenWithGrid();
    VRLListHeaderView& header = *mModule->headerView;
    EXPECT_EQ(VisibleColumns(header), (std::vector<int16_t>{1, 3, 2, 4, 7, 8, 30, 9, 10, 20, 23}));

    // A layout lacking "Note" and "Pièce jointe" gets them before "Libellé"; hidden ones stay hidden.
    header.GetColumns().RemoveItemAt(uint32_t(header.IndexOfId(4)));
    // The index is looked up after the first removal, since taking out a column shifts those
    // behind it.
    header.GetColumns().RemoveItemAt(uint32_t(header.IndexOfId(5)));
    // Column 11 is shown by hand so that the check after InitColumns proves it was hidden again.
    header.SetColumnVisible(header.IndexOfId(11), true);
    header.InitColumns();
    EXPECT_EQ(header.IndexOfId(4) + 1, header.IndexOfId(5));
    EXPECT_EQ(header.IndexOfId(5) + 1, header.IndexOfId(7));
    EXPECT_FALSE(header.IsColumnVisible(header.IndexOfId(11)));

    // Hiding "Montant" shows "Dépense" and "Recette"; hiding one of them brings "Montant" back.
    header.HideColumnById(kColumnMontant);
    EXPECT_TRUE(header.IsColumnVisible(header.IndexOfId(kColumnDepense)));
    EXPECT_TRUE(header.IsColumnVisible(header.IndexOfId(kColumnRecette)));
    // "Dépense" and "Recette" work as a pair: hiding one brings "Montant" back and takes the other
    // away too.
    header.HideColumnById(kColumnRecette);
    EXPECT_TRUE(header.IsColumnVisible(header.IndexOfId(kColumnMontant)));
    EXPECT_FALSE(header.IsColumnVisible(header.IndexOfId(kColumnDepense)));

    // A click sorts by the column first (K, P); with Shift as the second key (P, K).
    CPGraphicEnv env{};
    EXPECT_TRUE(header.ColumnTitleClicked(env, header.IndexOfId(8), Point{}));
    uint8_t primary = 0, secondary = 0;
    mModule->GetSortKeys(primary, secondary);
    EXPECT_EQ(primary, kSortCategorie);
    // The category becomes the first key and the date of ticking the second. The click with Shift
    // below leaves the first key alone and replaces the second by the label.
    EXPECT_EQ(secondary, kSortDatePointage);
    HoldShift(true);
    header.ColumnTitleClicked(env, header.IndexOfId(7), Point{});
    HoldShift(false);
    mModule->GetSortKeys(primary, secondary);
    EXPECT_EQ(primary, kSortCategorie);
    EXPECT_EQ(secondary, kSortLibelle);
    // The running balance depends on the order of the rows, so its column refuses to be a sort key
    // and the click returns false.
    EXPECT_FALSE(header.ColumnTitleClicked(env, header.IndexOfId(27), Point{}));

    // The layout goes to the account with the register and comes back.
    mViews.clear();
    // The panes are already gone at this point, the order the fixture's destructor uses; the
    // header must still have its register when it hands over its layout.
    mModule.reset();
    OpenWithGrid();
    EXPECT_EQ(VisibleColumns(*mModule->headerView),
              (std::vector<int16_t>{1, 3, 2, 4, 7, 8, 30, 9, 10, 20, 23}));
}

TEST_F(RegisterTest, ADamagedStoredLayoutGivesTheDefaultColumns)
{
    const uint8_t damaged[] = {5, 0, 1, 2, 3};
    // The record is stored before the register opens because the header reads its layout while
    // OpenWithGrid runs. The unreadable layout must neither stop the opening nor leave the header
    // without columns.
    mCompte.GetPreferencesSet().StoreRecord(kListColumnsRecord, Str255(), damaged, sizeof(damaged));
    OpenWithGrid();
    EXPECT_EQ(VisibleColumns(*mModule->headerView),
              (std::vector<int16_t>{1, 3, 2, 4, 7, 8, 30, 9, 10, 20, 23}));
}

TEST_F(RegisterTest, TotalsCellsAndBottomFigures)
{
    const int32_t income = Add(100.0, Day(1));
    const int32_t expense = Add(-30.5, Day(2));
    OpenWithGrid();
    VRLListTotauxView totaux(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 29}, 5);
    double value = 0.0;
    int16_t caption = 0, colour = 0;
    // The total is 100 - 30,50 = 69,50. The second call gives the expense alone, with its sign
    // kept and another colour; a position without a cell returns false.
    ASSERT_TRUE(totaux.GetCellValue(1, 4, value, caption, colour));
    EXPECT_DOUBLE_EQ(value, 69.5);
    EXPECT_EQ(caption, 32);
    EXPECT_EQ(colour, 2);
    ASSERT_TRUE(totaux.GetCellValue(2, 1, value, caption, colour));
    EXPECT_DOUBLE_EQ(value, -30.5);
    EXPECT_EQ(colour, 1);
    EXPECT_FALSE(totaux.GetCellValue(2, 4, value, caption, colour));
    EXPECT_EQ(TotalsPanelFromIndex(2), 3);
    EXPECT_EQ(TotalsPanelFromIndex(7), 1);

    VRLListBottomView bottom(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 16}, 6);
    mModule->SetCounterMode(kCounterAddition);
    // With nothing selected the text stops at the sum; the expenses and receipts in parentheses
    // appear once operations are selected.
    EXPECT_EQ(bottom.GetFigureText().ToUtf8(), "Total sélectionné : 0,00");
    mModule->listView->SelectAll(true);
    EXPECT_EQ(bottom.GetFigureText().ToUtf8(), "Total sélectionné : 69,50 (-30,50 * +100,00)");
    mModule->SetCounterMode(kCounterComptage);
    EXPECT_EQ(bottom.GetFigureText().ToUtf8(), "Opérations : 2 sélectionnées et 2 montrées sur 2");
    EXPECT_EQ(bottom.GetModeLabel().ToUtf8(), "Comptage");
    mModule->ResetCounter();
    // Resetting the counter clears the selection but hides nothing: the selected count falls from
    // 2 to 0 while both operations remain shown.
    EXPECT_EQ(bottom.GetFigureText().ToUtf8(), "Opérations : 0 sélectionnées et 2 montrées sur 2");
    // The colour menu's items and the colour modes are numbered differently, hence a conversion
    // each way. The test of the bottom boxes chooses item 5 and finds mode 8.
    EXPECT_EQ(ColourKindOfMenuItem(5), 8);
    EXPECT_EQ(MenuItemOfColourKind(6), 2);
    (void)income;
    (void)expense;
}

TEST_F(RegisterTest, BalancesShowTheDisplayCurrencyBesideTheAccounts)
{
    Add(-10.0, Day(1));
    OpenWithGrid();
    VRLListSoldesView soldes(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 50}, 1);
    double amount = 0.0;
    int16_t base = 0, colour = 0;
    soldes.GetCellValue(5, 1, amount, base, colour);
    // The cell gives a base index into string table 374, and the caption's place is counted from
    // it: base + 2 in the first column, base itself in the third.
    EXPECT_EQ(Str255::FromStringTable(374, int16_t(base + 2)).ToUtf8(), "Solde en banque");
    soldes.GetCellValue(5, 3, amount, base, colour);
    EXPECT_EQ(Str255::FromStringTable(374, base).ToUtf8(), "Solde final");
    EXPECT_EQ(colour, 3);
    Str255 symbol;
    // The symbol is asked of the group, so the expectation follows the account's currency. When
    // the display currency is the same, no second amount follows in parentheses.
    mGroupe.GetDeviseSymbol(int32_t(mCompte.GetDeviseCode()), symbol.GetPtr());
    EXPECT_EQ(soldes.AmountText(12.0).ToUtf8(), "12,00 " + symbol.ToUtf8());
}

namespace {

struct DetailCall {
    int16_t kind;
    int16_t states;
    uint8_t sign, parts;
    bool separateTva;
    uint8_t totalsKind;
};

// Records each detail a pane opens, then drops its filter.
struct RecordingOpener : VRLDetailOpener {
    VRLDetail* CreateCompteDetailModule(VRLCompte&, CPModelObject&, VRLDetailFilter* filter, FourCharCode,
                                        FourCharCode, uint8_t kind, VRLPageSetupSet*, bool ownsFilter) override
    {
        // The filter's settings are copied out because the filter may be deleted just below; a
        // kept pointer would dangle.
        calls.push_back({filter->GetKind(), filter->GetStates(), filter->GetSign(), filter->GetParts(),
                         filter->IsSeparateTva(), kind});
        // With ownsFilter set the opener has taken the filter over and must free it, as no detail
        // window is made to do so.
        if (ownsFilter)
            delete filter;
        return nullptr;
    }
    std::vector<DetailCall> calls;
};

} // namespace

TEST_F(RegisterTest, DoubleClickedCellsOpenTheDetailOfTheirOperations)
{
    OpenWithGrid();
    VRLListSoldesView soldes(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 50}, 1);
    VRLListTotauxView totaux(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 29}, 5);
    // Without detail windows the program beeps.
    mModule->SetBalancesPanel(2);
    soldes.OpenCellDetail(1);
    // No opener is set yet, so the double click can open nothing and beeps once.
    EXPECT_EQ(mBeeps, 1);
    RecordingOpener opener;
    // The opener is a local object registered by address, so it is withdrawn below before the test
    // ends.
    SetDetailOpener(&opener);
    soldes.OpenCellDetail(1); // engagé on "Sommes"
    mModule->SetBalancesPanel(5);
    soldes.OpenCellDetail(1); // engagé on "Soldes"
    totaux.OpenCellDetail(4); // "Total" by state
    mModule->SetTotalsPanel(true, 1);
    totaux.OpenCellDetail(1); // "Dépense"
    mModule->SetTotalsPanel(true, 2);
    totaux.OpenCellDetail(2); // "TVA"
    SetDetailOpener(nullptr);
    const auto& calls = opener.calls;
    // The count is asserted first because the lines below index up to calls[4].
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, kDetailKindSommes);
    // The same cell gives different states according to the panel: 2 on "Sommes" and 6 on
    // "Soldes". The total by state asks for 7.
    EXPECT_EQ(calls[0].states, 2);
    EXPECT_EQ(calls[1].kind, kDetailKindSoldes);
    EXPECT_EQ(calls[1].states, 6);
    EXPECT_EQ(calls[2].kind, kDetailKindListe);
    EXPECT_EQ(calls[2].states, 7);
    EXPECT_EQ(calls[2].sign, 2);
    EXPECT_EQ(calls[3].states, 7);
    EXPECT_EQ(calls[3].sign, 0);
    EXPECT_EQ(calls[3].totalsKind, 1);
    EXPECT_TRUE(calls[4].separateTva);
    EXPECT_EQ(calls[4].parts, 1);
}

TEST_F(RegisterTest, AnotherDisplayCurrencyShowsBesideTheAccountsAndFindStopsAtTheLastMatch)
{
    Add(-10.0, Day(1));
    Add(-20.0, Day(2));
    mGroupe.AddDevise(20, "USD", 2.0);
    OpenWithGrid();
    VRLListSoldesView soldes(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 50}, 1);
    mModule->SetDevise(FourCharLo("USD "));
    const std::string text = soldes.AmountText(12.0).ToUtf8();
    EXPECT_NE(text.find(" ("), std::string::npos) << text;
    EXPECT_EQ(text.back(), ')') << text;
    // Choosing a display currency other than the account's shows the converted column without any
    // call to the header.
    EXPECT_TRUE(mModule->headerView->IsColumnVisible(mModule->headerView->IndexOfId(kColumnConverted)));

    // Every operation matches: the find selects the first, then the second, then beeps.
    mModule->StartFind(VRLSelectionMask());
    int32_t row = 0;
    ASSERT_TRUE(mModule->GetFirstSelectedRow(row));
    EXPECT_EQ(row, 1);
    mModule->ObeyCommand(kCmdSuivant);
    ASSERT_TRUE(mModule->GetFirstSelectedRow(row));
    EXPECT_EQ(row, 2);
    // Nothing matches after the second row, so the find beeps and leaves the selection on row 2
    // instead of starting again from the top.
    mModule->ObeyCommand(kCmdSuivant);
    EXPECT_EQ(mBeeps, 1);
    ASSERT_TRUE(mModule->GetFirstSelectedRow(row));
    EXPECT_EQ(row, 2);
}

TEST_F(RegisterTest, ListedOperationsAsElementsAndSelectedItems)
{
    const int32_t first = Add(-10.0, Day(1));
    const int32_t line = AddLine(first, -4.0);
    const int32_t second = Add(-20.0, Day(2));
    OpenWithGrid();
    mModule->SetOperationExpanded(1, true);
    CPModelObjectPtr node;
    // Elements count operations, not rows: the second one is found although it stands on the
    // fourth row, behind a split line and a complement. Index 3 is refused because there are two
    // operations.
    ASSERT_TRUE(mModule->GetElementByIndex(kClassOperation, 2, node));
    int32_t id = 0;
    ASSERT_TRUE(node->GetID(id));
    EXPECT_FALSE(mModule->GetElementByIndex(kClassOperation, 3, node));

    mModule->listView->SelectAll(true); // the operation, its line, its complement, the other one
    std::vector<ListSelectionItem> items;
    // Four rows are selected but three items come out, since a complement is no record of the
    // account. Passing true below leaves out the split line as well, and 2 remain.
    mModule->CollectSelectedItems(items, false);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].kind, 2);
    EXPECT_EQ(items[1].operationNumber, first);
    EXPECT_EQ(items[1].sousOperationNumber, line);
    EXPECT_EQ(items[2].operationNumber, second);
    items.clear();
    mModule->CollectSelectedItems(items, true);
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(mModule->CountSelectedOperations(), 2);
}

TEST_F(RegisterTest, TheGridTakesTheGroupsListSettings)
{
    OpenWithGrid();
    VRLListView& grid = *mModule->listView;
    const uint8_t on = 1, off = 0;
    // The message goes straight to the grid, as the group would send it: 8 sets the separator
    // lines, 7 the grid lines and 9 the full-row selection, each with a pointer to a one-byte
    // value.
    grid.ListenToMessage(&mGroupe, FourCharHi("USER"), 8, const_cast<uint8_t*>(&on));
    EXPECT_TRUE(grid.HasSeparatorLines());
    grid.ListenToMessage(&mGroupe, FourCharHi("USER"), 7, const_cast<uint8_t*>(&on));
    EXPECT_TRUE(grid.HasGridLines());
    grid.ListenToMessage(&mGroupe, FourCharHi("USER"), 9, const_cast<uint8_t*>(&off));
    EXPECT_FALSE(grid.HasFullRowSelection());
}

TEST_F(RegisterTest, BottomBoxesOpenTheirMenusByPosition)
{
    Add(-10.0, Day(1));
    OpenWithGrid();
    VRLListBottomView bottom(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 600, 16}, 6);
    CPGraphicEnv env{};
    port::gui::ScriptedMenuChoices menus;
    // The answers are used up in the order the menus open: three choices and one escape for the
    // first four clicks. The fifth click must open none, or it would count as unexpected.
    menus.Choose({5}).Choose({3}).Choose({6}).Escape();
    // The second number of the point is the horizontal one, and boxes are 80 wide: 79 is the last
    // place in box 1, 80 the first in box 2, 239 the last in box 3 and 240 the first in box 4.
    bottom.Click(env, Point{5, 80}, 1, 1, 0);  // box 2 "Couleur": "Selon l'affectation"
    bottom.Click(env, Point{5, 239}, 1, 1, 0); // box 3: "Montrer...", not offered headless
    bottom.Click(env, Point{5, 240}, 1, 1, 0); // box 4: "Remise à zéro"
    bottom.Click(env, Point{5, 79}, 1, 1, 0);  // box 1: the panes of the account's properties
    bottom.Click(env, Point{5, 320}, 1, 1, 0); // box 5: no menu
    EXPECT_EQ(menus.Remaining(), 0u);
    EXPECT_EQ(menus.Unexpected(), 0);
    EXPECT_EQ(mModule->GetColourMode(), 8);
    ASSERT_EQ(menus.Shown().size(), 4u);
    EXPECT_EQ(menus.Shown()[1].size(), 4u); // no saved selection: no separator after "Détail..."
    EXPECT_EQ(menus.Shown()[3].front(), "Affectations");
}

TEST_F(RegisterTest, DisplayMenuTogglesColumnsAndRestoresTheOriginalPresentation)
{
    OpenWithGrid();
    VRLListHeaderView& header = *mModule->headerView;
    VRLListDisplayView display(&mCompte, mModule.get(), mWindow.get(), port::gui::DeviceRect{0, 0, 17, 17},
                               4);
    // The position of "Dépense" among the listed columns.
    int32_t position = 0, listed = 0;
    for (int16_t index = 1; index <= header.CountColumns(); ++index) {
        const int16_t id = header.GetColumnId(index);
        Str255 title;
        header.GetColumnTitle(index, title.GetPtr());
        // These conditions must leave out the same columns as the menu does, or the position
        // counted here would choose another entry.
        if (id <= 0 || title.GetLength() == 0 || IsNeverShownColumn(id))
            continue;
        ++listed;
        if (id == kColumnDepense)
            position = listed;
    }
    CPGraphicEnv env{};
    port::gui::ScriptedMenuChoices menus;
    // The first answer toggles "Dépense"; the second, five places after the last column, restores
    // the presentation.
    menus.Choose({position}).Choose({listed + 5});
    display.Click(env, Point{}, 1, 1, 0);
    EXPECT_TRUE(header.IsColumnVisible(header.IndexOfId(kColumnRecette)));
    EXPECT_FALSE(header.IsColumnVisible(header.IndexOfId(kColumnMontant)));
    // The size is moved away from 9 so that the check below shows the restoring put it back.
    mModule->SetListFontSize(12);
    display.Click(env, Point{}, 1, 1, 0); // "Présentation d'origine"
    EXPECT_TRUE(header.IsColumnVisible(header.IndexOfId(kColumnMontant)));
    EXPECT_EQ(mModule->GetListFontSize(), 9);
    for (const std::string& text : menus.Shown().front())
        EXPECT_EQ(text.find("Taux de TVA"), std::string::npos);
}

TEST_F(RegisterTest, AHeaderStreamOfALaterVersionGivesTheDefaultColumns)
{
    OpenWithGrid();
    CPHandleStream stream(true, true);
    // The stream holds a version number and nothing after it, so the header has to give up at the
    // version and not read columns. It is rewound because reading starts at the current position.
    stream.WriteLong(uint32_t(2));
    stream.Seek(0, kSeekFromStart);
    mModule->headerView->ReadColumns(stream);
    EXPECT_EQ(VisibleColumns(*mModule->headerView),
              (std::vector<int16_t>{1, 3, 2, 4, 7, 8, 30, 9, 10, 20, 23}));
}

// The "Mois" column shows every month name whole, "Novembre" and "Décembre" included, in the
// register's font at any size it takes, on screen as the grid draws it.
TEST_F(RegisterTest, TheMonthColumnShowsEveryMonthNameWhole)
{
    for (uint16_t month = 1; month <= 12; ++month)
        Add(-1.0, Day(int(month)), "x", 1, month);
    OpenWithGrid();
    const std::vector<std::string> months = {"Janvier",   "Février", "Mars",     "Avril",
                                             "Mai",       "Juin",    "Juillet",  "Août",
                                             "Septembre", "Octobre", "Novembre", "Décembre"};
    for (const int16_t size : {9, 12, 14}) {
        mModule->SetListFontSize(size);
        port::gui::OffscreenImage image;
        ASSERT_TRUE(image.Create(900, 40));
        // The context keeps the texts as they are drawn. A name shortened to fit its column would
        // differ from the full one, and the exact comparison below would miss it.
        TextsDrawnContext device(image);
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPListWithHeaderView& grid = *mModule->listView;
        // The rows are all drawn in the same place, since the texts matter and not the picture. At
        // size 14 a row is 20 high, within the image's 40.
        for (int32_t row = 1; row <= 12; ++row)
            grid.DrawRow(env, row, Rect{0, 0, int16_t(size + 6), 884}, false);
        const std::vector<std::string>& drawn = device.texts;
        for (const std::string& name : months)
            EXPECT_NE(std::find(drawn.begin(), drawn.end(), name), drawn.end())
                << name << " at size " << size;
    }
}
