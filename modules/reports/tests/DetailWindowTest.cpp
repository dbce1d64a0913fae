// The detail window's views over a detail module, offscreen: the column header's layouts, the
// bottom strip's text, keys and double clicks sent as a person makes them, the rows dragged out
// as text.

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/register/CopiedTextCurrency.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetailBottomView.h"
#include "modules/reports/VRLDetailDisplayView.h"
#include "modules/reports/VRLDetailHeaderView.h"
#include "modules/reports/VRLDetailListView.h"
#include "modules/reports/VRLDetailTotauxView.h"
#include "modules/reports/tests/DetailFixture.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/ViewWindow.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace {

// A list that keeps the text of its drag items.
class RecordingListView : public VRLDetailListView {
public:
    using VRLDetailListView::VRLDetailListView;
    void AddFlavor(DragReference, int32_t item, FourCharCode type, int32_t size, const void* data,
                   int32_t) override
    {
        // The bytes are copied by their given size, as they need not end in a zero and may not
        // outlive the call. Nothing is passed on to the base class, so no real drag takes place.
        items.emplace_back(item, type, std::string(static_cast<const char*>(data), size_t(size)));
    }
    std::vector<std::tuple<int32_t, FourCharCode, std::string>> items;
};

// A list that draws every text cell through the plain cell drawing, empty ones too.
class PlainCellsListView : public VRLDetailListView {
public:
    using VRLDetailListView::VRLDetailListView;
    // Three columns keep the detail list's own drawing. The others skip that class and go straight
    // to its base, so whatever it does specially for them is left out and can be compared against.
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override
    {
        if (columnId == kDetailColumnNote || columnId == kDetailColumnEnclosure ||
            columnId == kDetailColumnState)
            VRLDetailListView::DrawCell(env, row, columnId, cell, flags, selected);
        else
            CPListWithHeaderView::DrawCell(env, row, columnId, cell, flags, selected);
    }
};

struct DetailWindowTest : DetailTest {
    DetailWindowTest()
    {
        port::gui::EnsureApplication();
        // The base fixture has set this hook already. It is set again after EnsureApplication, so
        // mBeeps counts whatever hook that call leaves behind.
        port::SetBeepHook([this] { ++mBeeps; });
    }
    // Views must be gone before the base destructor deletes details. CloseViews also empties
    // mDetails, so the base's own CloseAll then finds nothing to do.
    ~DetailWindowTest() override { CloseViews(); }

    // The five views in an offscreen window, then the lines.
    VRLDetail& OpenWindow(VRLDetailFilter* filter)
    {
        // The account's currency is read here, once. A test that wants another one has to set it
        // before calling OpenWindow.
        const FourCharCode devise = compte.GetDeviseCode();
        auto* detail = new VRLDetail(compte, filter, devise, devise, kColorByState, nullptr, true);
        // Entered before the views are built, so CloseAll deletes the detail even if the test
        // stops early.
        mDetails.push_back(detail);
        mTop =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 800, 400}, nullptr);
        mTotaux = std::make_unique<VRLDetailTotauxView>(*detail, mTop.get(),
                                                        port::gui::DeviceRect{-1, -1, 800, 28}, 1);
        mList = std::make_unique<RecordingListView>(*detail, mTop.get(),
                                                    port::gui::DeviceRect{0, 43, 800, 384}, 2);
        mHeader = std::make_unique<VRLDetailHeaderView>(*detail, mTop.get(),
                                                        port::gui::DeviceRect{-1, 27, 784, 43}, 3);
        mDisplay = std::make_unique<VRLDetailDisplayView>(*detail, mTop.get(),
                                                          port::gui::DeviceRect{783, 27, 800, 43}, 4);
        mBottom = std::make_unique<VRLDetailBottomView>(*detail, mTop.get(),
                                                        port::gui::DeviceRect{-1, 384, 800, 400}, 5);
        detail->Open();
        return *detail;
    }
    // The order matters: the views were built on the detail and inside mTop, so they go first,
    // then the detail, then the window. Calling it twice does no harm, as the pointers are then
    // null. It must come before a second OpenWindow, which would otherwise replace mTop while the
    // old views still stand in it.
    void CloseViews()
    {
        mBottom.reset();
        mDisplay.reset();
        mHeader.reset();
        mList.reset();
        mTotaux.reset();
        CloseAll();
        mTop.reset();
    }
    std::vector<int16_t> VisibleColumns()
    {
        std::vector<int16_t> ids;
        // Column indexes start at 1. The ids returned are in the order of display, which is why
        // the test can compare them with a plain list.
        for (int16_t index = 1; index <= mHeader->CountColumns(); ++index) {
            int16_t id = 0;
            bool visible = false;
            Str255 title;
            mHeader->GetColumnTitleInfo(index, id, visible, title.GetPtr());
            if (visible)
                ids.push_back(id);
        }
        return ids;
    }

    std::unique_ptr<port::gui::ViewWindow> mTop;
    std::unique_ptr<VRLDetailTotauxView> mTotaux;
    std::unique_ptr<RecordingListView> mList;
    std::unique_ptr<VRLDetailHeaderView> mHeader;
    std::unique_ptr<VRLDetailDisplayView> mDisplay;
    std::unique_ptr<VRLDetailBottomView> mBottom;
};

TEST_F(DetailWindowTest, HeaderFromNothingAndFromAStoredLayout)
{
    OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    EXPECT_EQ(VisibleColumns(), (std::vector<int16_t>{2, 4, 7, 28, 8, 30, 9, 10, 20, 23}));

    // A stored layout without "Compte", "Libellé" 300 wide: "Compte" comes before the state,
    // the width back within its limits.
    CPListHeaderColumns& columns = mHeader->GetColumns();
    for (uint32_t i = 1; i <= columns.GetCount(); ++i) {
        CPListHeaderItem item = columns.GetItem(i);
        if (item.id == kDetailColumnLibelle) {
            item.width = 300;
            columns.SetItemAt(i, item);
        }
        if (item.id == kDetailColumnCompte)
            columns.RemoveItemAt(i);
    }
    // Reads the altered columns again as if they had been stored: a column that is missing is put
    // back and a width out of range is brought within its limits.
    mHeader->DefineColumns();
    const int16_t compteAt = mHeader->IndexOfId(kDetailColumnCompte);
    // The column put back does not go to the end: the one right after it must be the state column.
    EXPECT_EQ(mHeader->GetColumnId(int16_t(compteAt + 1)), kDetailColumnState);
    const int16_t libelle = mHeader->IndexOfId(kDetailColumnLibelle);
    int16_t id = 0, width = 0, minWidth = 0, maxWidth = 0;
    bool visible = false;
    uint16_t flags = 0;
    Str255 title;
    mHeader->GetColumnInfo(libelle, id, visible, width, minWidth, maxWidth, title.GetPtr(), flags);
    // The stored 300 is over the limit, so the column comes back at 200 or less.
    EXPECT_LE(width, 200);
    for (const int16_t hidden : {1, 11, 12, 13, 24, 25, 29})
        EXPECT_FALSE(mHeader->IsVisibleById(hidden)) << hidden;
}

// The layout read in place is the one the plain header reads, as columns are shown, hidden,
// swapped and resized.
TEST_F(DetailWindowTest, ColumnLayoutsReadInPlaceAreThePlainOnes)
{
    OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    // Compares the header's own GetColumnLayout with the base class's for each column. Visibility
    // and flags start out different on the two sides, so a call that fails to write them is
    // noticed.
    auto same = [&](const char* step) {
        for (int16_t index = 0; index <= mHeader->CountColumns(); ++index) {
            int16_t id = -1, width = -1, plainId = -1, plainWidth = -1;
            bool visible = false, plainVisible = true;
            uint16_t flags = 1, plainFlags = 2;
            if (index == 0) {
                // Index 0 is before the first column and must raise, so there is nothing to
                // compare for it.
                EXPECT_ANY_THROW(mHeader->GetColumnLayout(index, id, visible, width, flags)) << step;
                continue;
            }
            mHeader->GetColumnLayout(index, id, visible, width, flags);
            // The qualified name calls the base version directly, past the override tested on the
            // line above.
            mHeader->CPListHeaderView::GetColumnLayout(index, plainId, plainVisible, plainWidth, plainFlags);
            EXPECT_EQ(std::make_tuple(id, visible, width, flags),
                      std::make_tuple(plainId, plainVisible, plainWidth, plainFlags))
                << step << " column " << index;
        }
    };
    same("default");
    // The steps build on each other: each is applied to the layout left by the one before, with a
    // comparison after it.
    mHeader->SetVisibleById(kDetailColumnSolde, true);
    mHeader->SetVisibleById(kDetailColumnDate, false);
    same("shown and hidden");
    mHeader->ToggleColumnById(kDetailColumnMontant);
    same("amount swapped");
    mHeader->FitToWidth();
    same("fitted");
}

TEST_F(DetailWindowTest, BottomStripCountsAndSumsTheSelection)
{
    Add(-30.0, 2, Day(1, 3));
    Add(50.0, 2, Day(2, 3));
    OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    // With nothing selected the sums are zero but keep their signs in the text, -0,00 for debits
    // and +0,00 for credits.
    EXPECT_EQ(mBottom->GetText().ToUtf8(),
              "2 lignes, 0 sélectionnée(s) pour un total de 0,00 (-0,00 ; +0,00)");
    // Debits and credits are summed apart as well as together: -30 and +50 give 20.
    mList->SelectAll(true);
    EXPECT_EQ(mBottom->GetText().ToUtf8(),
              "2 lignes, 2 sélectionnée(s) pour un total de 20,00 (-30,00 ; +50,00)");
    // Here the function behind the text is called directly. With no line at all the words are in
    // the singular without "(s)", whereas two lines with none selected gave "sélectionnée(s)"
    // above.
    EXPECT_EQ(DetailBottomText(0, 0, 0.0, 0.0).ToUtf8(),
              "0 ligne, 0 sélectionnée pour un total de 0,00 (-0,00 ; +0,00)");
}

TEST_F(DetailWindowTest, EnterOnAReportLineDoesNothingAndTheTotalCellBeeps)
{
    Add(-30.0, 2, Day(1, 3));
    VRLDetail& detail = OpenWindow(new VRLCompteTotalDetailFilter(compte, false, false, 4, 2));
    // The operation stands between the report line before it and the plus-value line after it.
    ASSERT_EQ(detail.CountItems(), 3);
    // List rows count from 0 while the detail's items count from 1, so row 0 is item 1.
    mList->SelectOnly(0); // the report line
    bool enabled = true, checked = false;
    ASSERT_TRUE(detail.FindCommandStatus(kCmdDetailEdit, &enabled, &checked));
    EXPECT_FALSE(enabled);
    // 13 is the code of the return key. Posted tasks are run before the check, as an action put
    // off until later would otherwise be missed.
    mList->GetControl().Window().SendKey(13);
    port::gui::RunPostedTasks();
    EXPECT_EQ(mBeeps, 0);
    mList->SelectOnly(1); // the operation
    ASSERT_TRUE(detail.FindCommandStatus(kCmdDetailEdit, &enabled, &checked));
    EXPECT_TRUE(enabled);

    // A double click on the "Total" cell of the strip opens nothing.
    Rect content = mTotaux->GetPanelContent(1);
    int16_t h = 0, v = 0;
    mTotaux->GetScrollPosition(h, v);
    // A point 20 inside the right edge of the panel, where the total cell is. The horizontal
    // scroll is taken off to turn a position in the content into one in the window.
    const int32_t totalX = content.right - 20 - h;
    // A double click is sent in full: a press and release, then a second press with the double
    // flag set and its release. Posted tasks are run afterwards, so a beep that is put off still
    // counts.
    mTotaux->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, false, totalX, 12);
    mTotaux->GetViewWindow().SendMouseUp(port::gui::kMouseLeft, totalX, 12);
    mTotaux->GetViewWindow().SendMouseDown(port::gui::kMouseLeft, true, totalX, 12);
    mTotaux->GetViewWindow().SendMouseUp(port::gui::kMouseLeft, totalX, 12);
    port::gui::RunPostedTasks();
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(DetailWindowTest, ThreeDraggedRowsLeaveAsOneTextItem)
{
    Add(-1.0, 2, Day(1, 3));
    Add(-2.0, 2, Day(2, 3));
    Add(-3.0, 2, Day(3, 3));
    OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    mList->SelectAll(true);
    mList->AddItemFlavors(0, 1);
    // Three rows are selected, but they leave as a single item holding one text, not as one item
    // per row.
    ASSERT_EQ(mList->items.size(), 1u);
    EXPECT_EQ(std::get<1>(mList->items[0]), kFlavorText);
    const std::string& text = std::get<2>(mList->items[0]);
    // Each row ends with a carriage return, the last one too, hence three and not two.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3);
    EXPECT_NE(text.find("-3,00"), std::string::npos);
}

// Rows dragged out of a "Détail" in dollars go with the dollar, as a copy does: dropped on a
// register of another currency, their amounts are converted.
TEST_F(DetailWindowTest, DraggedRowsGoWithTheCurrencyOfTheirAmounts)
{
    constexpr FourCharCode kDollar = FourCharLo("USD ");
    // Set before OpenWindow, which takes the account's currency for both currencies of the detail.
    compte.SetDeviseCode(kDollar);
    Add(-1.0, 2, Day(1, 3));
    OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    mList->SelectAll(true);
    mList->AddItemFlavors(0, 1);
    ASSERT_EQ(mList->items.size(), 1u);
    // The text that was dragged is what the currency is looked up by, so the test uses exactly the
    // string handed to AddFlavor.
    EXPECT_EQ(CopiedTextCurrency(std::get<2>(mList->items[0])), kDollar);
}

TEST_F(DetailWindowTest, RowTextsOfReportAndSplitLines)
{
    const int32_t op = Add(-100.0, 2, Day(4, 3));
    AddLine(op, -60.0);
    VRLDetail& detail = OpenWindow(new VRLCompteTotalDetailFilter(compte, false, true, 4, 2));
    // Report line, the operation's own line of -40 (-100 less the split -60), the split line of
    // -60, then the plus-value line.
    ASSERT_EQ(detail.CountItems(), 4);
    Str255 text;
    mList->PrepareDraw();
    // The row is loaded before its texts are asked for, and again for each other row. LoadRow and
    // GetCellText count rows from 1, unlike SelectOnly.
    mList->LoadRow(1);
    EXPECT_EQ(mList->GetCellText(1, kDetailColumnLibelle, text).ToUtf8(), "Report pointé (Courant)");
    // A report line belongs to no single day, so its date is shown as dashes.
    EXPECT_EQ(mList->GetCellText(1, kDetailColumnDate, text).ToUtf8(), "--/--/--");
    EXPECT_EQ(mList->GetCellText(1, kDetailColumnState, text).ToUtf8(), "T");
    mList->LoadRow(4);
    EXPECT_EQ(mList->GetCellText(4, kDetailColumnLibelle, text).ToUtf8(), "Plus-value pointée (Courant)");
    mList->LoadRow(3);
    EXPECT_EQ(mList->GetCellText(3, kDetailColumnMontant, text).ToUtf8(), "-60,00");
    // The running balance at row 3 adds up the rows above it: 0, then -40, then -60, which gives
    // -100.
    EXPECT_EQ(mList->GetCellText(3, kDetailColumnSolde, text).ToUtf8(), "-100,00");
}

TEST_F(DetailWindowTest, RowsDrawnWithoutTheirEmptyCellsShowTheSamePixels)
{
    // Report and plus-value lines, debits and credits, a split operation: cells empty and full
    // in every column shown.
    const int32_t op = Add(-100.0, 2, Day(4, 3));
    AddLine(op, -60.0);
    Add(250.0, 1, Day(6, 3));
    Add(-12.5, 0, Day(8, 3));
    VRLDetail& detail = OpenWindow(new VRLCompteTotalDetailFilter(compte, false, true, 7, 2));
    for (const int16_t id : {kDetailColumnSolde, kDetailColumnPiece, kDetailColumnMode, kDetailColumnReleve,
                             kDetailColumnDateP, kDetailColumnCompte})
        mHeader->SetVisibleById(id, true);
    // Same detail, same parent and same rectangle as mList, so the drawing of the cells is the
    // only difference between the images. It is local to the test and so goes before the fixture
    // deletes the detail it was built on.
    PlainCellsListView plain(detail, mTop.get(), port::gui::DeviceRect{0, 43, 800, 384}, 9);
    mList->PaintNow();
    plain.PaintNow();
    const port::gui::OffscreenImage& shown = mList->GetPlatformWindow()->RetainedImage();
    const port::gui::OffscreenImage& expected = plain.GetPlatformWindow()->RetainedImage();
    // The sizes are checked first, since the loops read both images with the bounds of one.
    ASSERT_EQ(shown.Width(), expected.Width());
    ASSERT_EQ(shown.Height(), expected.Height());
    int differences = 0;
    for (int32_t y = 0; y < shown.Height(); ++y)
        for (int32_t x = 0; x < shown.Width(); ++x)
            differences += shown.Pixel(x, y) != expected.Pixel(x, y);
    // The differing pixels are counted and checked once, so a broken drawing gives one failure and
    // not one for each pixel.
    EXPECT_EQ(differences, 0);
}

TEST_F(DetailWindowTest, SoldeOfFarRowsFollowsEveryChangeAsAFreshSumDoes)
{
    // Enough lines for marks past row 512 and 1024; the running balance of the open list is
    // asked before and after each change, and compared with a list that sums from row 1.
    constexpr int kOperations = 1300;
    std::vector<int32_t> ops;
    // Dates rise with i, so at first operation i stands on row i + 1: index 100 is before row 512,
    // 700 is between 512 and 1024, and 1200 is after both. Amounts vary in size and sign, so a
    // balance off by a row does not come out right by chance.
    for (int i = 0; i < kOperations; ++i)
        ops.push_back(Add((i % 3 == 0 ? 1.0 : -1.0) * (10.37 + i % 89), 2, Day(1, 1) + i, 1));
    VRLDetail& detail = OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    // A date of 0 means that the date is kept. The change goes through the account, so the open
    // list learns of it as it would in use.
    const auto modify = [&](int index, double amount, int32_t date) {
        OperationRecord record = Read(ops[size_t(index)]);
        record.amount = amount;
        if (date != 0)
            record.date = StoredDate(date);
        compte.ModifyOperation(ops[size_t(index)], record);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases are applied one after the other to the same account and the same list, so each
    // starts from what the last one left. The indexes into ops name operations, not rows, once a
    // case has moved a line.
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"a row before the first mark", [&] { modify(100, 999.99, 0); }},
        {"a row between marks", [&] { modify(700, -0.01, 0); }},
        {"a row past the last mark", [&] { modify(1200, 5.5, 0); }},
        {"a row moved to the top", [&] { modify(900, 42.0, Day(1, 12, 2005)); }},
        {"a row moved to the end", [&] { modify(3, -7.25, Day(1, 1, 2010)); }},
        {"a row removed", [&] { compte.DeleteOperation(ops[600]); }},
        {"a row added in the middle", [&] { Add(12.34, 2, Day(1, 1) + 800, 1); }},
        {"sorted by amount", [&] { detail.SortBy(kDetailSortAmount); }},
        {"rebuilt",
         [&] {
             detail.ClearItems();
             detail.Rebuild();
         }},
    };
    const auto solde = [](VRLDetailListView& list, int32_t row) {
        Str255 text;
        return list.GetCellText(row, kDetailColumnSolde, text).ToUtf8();
    };
    for (const Case& c : cases) {
        // Asks for far rows before the change, so the open list holds sums it has kept. Without
        // this it would have nothing out of date, and the test would pass for no reason. Going
        // from row 1300 back to 40 and on to 1100 also uses those sums in both directions.
        for (const int32_t row : {1300, 40, 1100})
            solde(*mList, row);
        c.change();
        const int32_t count = detail.CountItems();
        // Rows on either side of 512 and 1024 catch a mark that is off by one. They are not asked
        // in rising order, so an answer may not rely on the row asked just before.
        for (const int32_t row : {count, 511, 512, 513, 1024, 1025, 700, 2, count - 1}) {
            // A new list for each row has kept no sums yet, so it has to add up from the first
            // row.
            VRLDetailListView fresh(detail, mTop.get(), port::gui::DeviceRect{0, 43, 800, 384}, 9);
            EXPECT_EQ(solde(*mList, row), solde(fresh, row)) << c.name << " row " << row;
        }
    }
}

// Every date sort lists the window's days in the calendar's order, whatever order they came in,
// and "Solde" runs down them: dates from 20 January 2038 are stored below those of 1950.
TEST_F(DetailWindowTest, DateSortsListTheWindowInTheCalendarsOrderWithTheirSolde)
{
    int32_t firstOf1970 = 0;
    // The first day of 1970 is taken from typed text, where the other dates of the table come from
    // Day.
    ASSERT_TRUE(PStringToWholeDate(Str255::FromUtf8("01/01/1970").GetPtr(), firstOf1970));
    struct Row {
        int32_t date;
        double amount;
        const char* montant;
        const char* solde;
    };
    // In calendar order, with the balance each row must show: -10, then -30, -35, -75 and so on to
    // -265. The amounts are all debits, so a row out of place changes the balance from there on.
    const std::vector<Row> rows = {
        {Day(1, 1, 1950), -10.0, "-10,00", "-10,00"},   {Day(31, 12, 1969), -20.0, "-20,00", "-30,00"},
        {firstOf1970, -5.0, "-5,00", "-35,00"},         {Day(19, 1, 2038), -40.0, "-40,00", "-75,00"},
        {Day(20, 1, 2038), -50.0, "-50,00", "-125,00"}, {Day(15, 3, 2040), -60.0, "-60,00", "-185,00"},
        {Day(6, 2, 2086), -80.0, "-80,00", "-265,00"},
    };
    // Indexes into rows, each one once, starting with the latest date, so the arrival order is far
    // from the calendar's.
    const std::vector<size_t> arrival = {6, 2, 4, 0, 5, 1, 3};
    const auto add = [&](size_t at) {
        Add(rows[at].amount, 1, rows[at].date, uint16_t(GetMonthOfDate(rows[at].date)));
    };
    const auto check = [&](VRLDetail& detail, const char* step) {
        // The assertion leaves only this lambda, not the test, but it does so before the loop can
        // read past the end of rows.
        ASSERT_EQ(detail.CountItems(), int32_t(rows.size())) << step;
        // A new list each time, so that the balances come from the order of the detail's lines and
        // not from sums an earlier list has kept.
        VRLDetailListView fresh(detail, mTop.get(), port::gui::DeviceRect{0, 43, 800, 384}, 9);
        for (int32_t row = 1; row <= detail.CountItems(); ++row) {
            Str255 text;
            fresh.PrepareDraw();
            fresh.LoadRow(row);
            EXPECT_EQ(fresh.GetCellText(row, kDetailColumnMontant, text).ToUtf8(),
                      rows[size_t(row - 1)].montant)
                << step << " row " << row;
            EXPECT_EQ(fresh.GetCellText(row, kDetailColumnSolde, text).ToUtf8(), rows[size_t(row - 1)].solde)
                << step << " row " << row;
        }
    };
    // Lines added one at a time into the open list.
    VRLDetail& growing = OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    for (const size_t at : arrival)
        add(at);
    check(growing, "added while open");
    // The operations stay in the account, so the next window loads in one go the same lines that
    // were added singly above.
    CloseViews();
    // Lines loaded when the list opens, sorted again, rebuilt.
    VRLDetail& detail = OpenWindow(new VRLCompteDetailFilter(compte, false, false, 7, 2, 2));
    check(detail, "loaded");
    // By amount the line of 2086, -80, comes before that of 1950, -10, so the date sort that
    // follows has real work to do.
    detail.SortBy(kDetailSortAmount);
    detail.SortBy(kDetailSortDate);
    check(detail, "sorted by amount, then by date");
    detail.ClearItems();
    detail.Rebuild();
    check(detail, "rebuilt");
}

} // namespace

namespace {

TEST_F(DetailWindowTest, FindStopsOnTheNextMatchAndBeepsPastTheLast)
{
    Add(-1.0, 2, Day(1, 3));
    Add(-2.0, 2, Day(2, 3));
    VRLDetail& detail = OpenWindow(new VRLCompteTotalDetailFilter(compte, false, false, 4, 2));
    ASSERT_EQ(detail.CountItems(), 4); // report, two operations, plus-value
    bool enabled = true, checked = false;
    // The selection is where a search starts from; here it is the report line.
    mList->SelectOnly(0);
    detail.FindCommandStatus(kCmdDetailFindNext, &enabled, &checked);
    EXPECT_FALSE(enabled);                      // no criteria given yet
    // Setting the criteria also searches at once: the selection moves without a call to
    // FindNextFromSelection. A mask left at its defaults accepts both operations.
    detail.SetFindCriteria(VRLSelectionMask()); // every operation; starts at the first row
    int32_t position = -1;
    ASSERT_TRUE(mList->GetFirstSelected(position));
    EXPECT_EQ(position, 1); // the report line never matches
    detail.FindNextFromSelection();
    ASSERT_TRUE(mList->GetFirstSelected(position));
    EXPECT_EQ(position, 2);
    detail.FindNextFromSelection(); // only the plus-value line is left
    EXPECT_EQ(mBeeps, 1);
    ASSERT_TRUE(mList->GetFirstSelected(position));
    // A search that finds nothing beeps and leaves the selection where it was; it does not start
    // again from the top.
    EXPECT_EQ(position, 2);
}

// Where split lines are lines of their own, "Atteindre" stops on each line that meets its
// criteria alone, never on a line because another line of its operation does; where lines are
// whole operations, on an operation one line of which meets them.
TEST_F(DetailWindowTest, FindTestsEachSplitLineAlone)
{
    // The three split lines add up to exactly -143.51, so nothing is left for the operation's own
    // line and only they can be found in its place.
    const int32_t split = Add(-143.51);
    AddLine(split, -55.49);
    AddLine(split, -34.19);
    AddLine(split, -53.83);
    Add(-20.0);
    Add(-58.0);
    VRLSelectionMask mask;
    mask.amountMode = VRLSelectionMask::kModeBetween;
    mask.amountKind = VRLSelectionMask::kKindAny;
    // From -60 to -50: -55.49, -53.83 and -58 are inside, -34.19 and -20 are not. The whole
    // operation, -143.51, is outside by itself and is found only through its lines.
    mask.amountLow = -60.0;
    mask.amountHigh = -50.0;
    mask.splitLines = 1;
    struct Case {
        bool splitLinesAreLines;
        std::vector<double> found;
    };
    for (const Case& c : {Case{true, {-55.49, -53.83, -58.0}}, Case{false, {-143.51, -58.0}}}) {
        VRLDetail& detail =
            OpenWindow(new VRLCompteDetailFilter(compte, false, c.splitLinesAreLines, 7, 2, 2));
        const int beeps = mBeeps;
        std::vector<double> found;
        detail.SetFindCriteria(mask);
        // The beep marks the end of the search, so the loop runs while the count is unchanged. The
        // limit of 10 stops it if a search ever came round to the first match again, as there are
        // at most three to find.
        for (int32_t position = -1; mBeeps == beeps && found.size() < 10;) {
            ASSERT_TRUE(mList->GetFirstSelected(position));
            DetailItem item;
            // From a row, which counts from 0, to an item, which counts from 1.
            detail.GetItem(position + 1, item);
            double amount = 0.0;
            bool income = false, tva = false;
            detail.GetItemAmount(item, amount, income, tva);
            found.push_back(amount);
            detail.FindNextFromSelection();
        }
        // The operations share one date, so the order in which their lines are met is not part of
        // what is tested.
        std::sort(found.begin(), found.end());
        std::vector<double> expected = c.found;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << c.splitLinesAreLines;
        // The second case opens another window in the same members, so the first has to be taken
        // down here.
        CloseViews();
    }
}

} // namespace

namespace {

// A filter that changes its lines the plain way: the old record's lines out, then the new ones in.
class PlainChangeFilter : public VRLCompteDetailFilter {
public:
    using VRLCompteDetailFilter::VRLCompteDetailFilter;
    void ModifyOperation(VRLCompte& account, int32_t opNum, const OperationRecord& oldOp,
                         const OperationRecord& newOp) override
    {
        // The old record is used to take lines out, and the new one to put them in. Each removal
        // must use the values the lines were added with, or the totals would keep a difference.
        // Split lines are moved separately from the operation's own line, out with false and back
        // in with true.
        RemoveOperation(account, opNum, oldOp);
        MoveSousOperations(account, opNum, oldOp, false);
        AddOperation(account, opNum, newOp, false);
        MoveSousOperations(account, opNum, newOp, true);
    }
};

// Says which line it is by its values, not by its row, so lines can be matched between two lists
// that order equal lines differently. The comparison follows the order of the members, which lets
// the key be kept in a set and sorted.
struct LineKey {
    int kind, op, sousOp, date, state;
    auto operator<=>(const LineKey&) const = default;
};

LineKey KeyOf(VRLDetail& detail, int32_t index)
{
    DetailItem item;
    detail.GetItem(index, item);
    // The amount is left out of the key, so a line whose amount alone has changed is still the
    // same line.
    return {item.kind, item.opNumber, item.sousOpNumber, item.date.Stored(), item.state};
}

// A detail list alone in its window, over its own detail.
struct ListWindow {
    // Owns its detail, unlike the fixture's windows, and does not enter it in mDetails. Two of
    // them can therefore stand side by side over one account.
    ListWindow(VRLCompte& compte, VRLDetailFilter* filter)
    {
        const FourCharCode devise = compte.GetDeviseCode();
        detail = std::make_unique<VRLDetail>(compte, filter, devise, devise, kColorByState, nullptr, true);
        top =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 800, 300}, nullptr);
        list =
            std::make_unique<VRLDetailListView>(*detail, top.get(), port::gui::DeviceRect{0, 0, 800, 300}, 2);
        detail->Open();
    }
    ~ListWindow()
    {
        // Left to the members' own order, the window would go before the detail. Here the list
        // goes first, as it was built on both, then the detail, and the window last.
        list.reset();
        detail.reset();
    }
    std::set<LineKey> SelectedLines()
    {
        std::set<LineKey> keys;
        for (int32_t row = 0; row < list->GetRowCount(); ++row)
            if (list->IsRowSelected(row))
                keys.insert(KeyOf(*detail, row + 1));
        // Row numbers are turned into item numbers by adding 1, as they are in Select.
        return keys;
    }
    // Sets each row one way or the other, so what was selected before does not remain.
    void Select(const std::set<LineKey>& keys)
    {
        for (int32_t row = 0; row < list->GetRowCount(); ++row)
            list->SelectRow(row, keys.count(KeyOf(*detail, row + 1)) != 0);
    }
    std::unique_ptr<VRLDetail> detail;
    std::unique_ptr<port::gui::ViewWindow> top;
    std::unique_ptr<VRLDetailListView> list;
};

// The same lines under the same sort keys, row by row (lines of equal keys in any order), the
// same totals.
void ExpectSameLines(VRLDetail& fast, VRLDetail& plain, const std::string& what)
{
    // Stops this function only; the calling test goes on. With unequal counts the rows could not
    // be compared in pairs.
    ASSERT_EQ(fast.CountItems(), plain.CountItems()) << what;
    // Collect the lines of one stretch of equal sort keys. Inside such a stretch the two lists may
    // differ in order but must hold the same lines.
    std::vector<LineKey> fastRun, plainRun;
    for (int32_t i = 1; i <= plain.CountItems(); ++i) {
        DetailItem a, b;
        fast.GetItem(i, a);
        plain.GetItem(i, b);
        // Row by row the two lists must be level in the sort, even where the lines themselves are
        // not the same ones.
        ASSERT_EQ(plain.CompareItems(a, b), 0) << what << " row " << i;
        fastRun.push_back(KeyOf(fast, i));
        plainRun.push_back(KeyOf(plain, i));
        DetailItem next;
        // A stretch ends at the last row or where the next row compares different. If rows 1 and 2
        // are equal and row 3 is not, the first stretch closes at row 2 with two keys. The next
        // item is read only if there is one, because the test for the last row comes first.
        if (i == plain.CountItems() || (plain.GetItem(i + 1, next), plain.CompareItems(b, next) != 0)) {
            std::sort(fastRun.begin(), fastRun.end());
            std::sort(plainRun.begin(), plainRun.end());
            EXPECT_EQ(fastRun, plainRun) << what << " rows to " << i;
            fastRun.clear();
            plainRun.clear();
        }
    }
    ExtMontantSet fastTotals, plainTotals;
    fast.GetStateTotals(fastTotals);
    plain.GetStateTotals(plainTotals);
    // The two details added and subtracted in different orders, so a rounding difference is
    // allowed.
    EXPECT_NEAR(fastTotals.TotalPointe(), plainTotals.TotalPointe(), 1e-9) << what;
    EXPECT_NEAR(fastTotals.Total(), plainTotals.Total(), 1e-9) << what;
    MontantDepRec fastParts, plainParts;
    fast.GetPartTotals(fastParts);
    plain.GetPartTotals(plainParts);
    EXPECT_NEAR(fastParts.debit, plainParts.debit, 1e-9) << what;
    EXPECT_NEAR(fastParts.credit, plainParts.credit, 1e-9) << what;
}

// Two windows over the same account, one with the usual filter and one with the plain filter, get
// each change from a single call. Whatever the plain one ends up with in lines, totals, selection
// and scroll is what the other must show.
TEST_F(DetailWindowTest, AChangedOperationGivesTheLinesSelectionAndScrollOfItsRemovalAndAddition)
{
    uint32_t seed = 4242;
    // The same generator as in the module's tests: a fixed seed, so a failing step can be met
    // again. The bound must be above 0.
    const auto random = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return int32_t((seed >> 8) % below);
    };
    // Five dates only, so that many lines share a date; one operation in four with VAT, one in
    // five with two split lines.
    std::vector<int32_t> operations, withLines;
    for (int i = 0; i < 90; ++i) {
        // random(400) - 200 is whole, so with 0.5 added the amounts go from -199.5 to 199.5 and
        // none of them starts at zero.
        const int32_t op = Add(double(random(400) - 200) + 0.5, uint8_t(random(3)),
                               Day(uint16_t(1 + random(5)), 3), 3, i % 4 == 0 ? 3.0 : 0.0);
        operations.push_back(op);
        if (i % 5 == 0) {
            AddLine(op, -20.0, 1.0);
            AddLine(op, 15.0);
            // Noted apart, for the case that changes only operations with split lines.
            withLines.push_back(op);
        }
    }
    using Change = std::function<void(OperationRecord&)>;
    struct Case {
        const char* name;
        int16_t states;
        uint8_t sortKey;
        bool splitOnly;
        Change change;
    };
    // In the case with states 6, state 0 is filtered out: a record in state 0 goes to 1 or 2 and
    // gains its lines, another goes to 0 and loses them. Each change of that case therefore
    // crosses the filter.
    const std::vector<Case> cases = {
        {"amount", 7, kDetailSortDate, false, [&](OperationRecord& r) { r.amount += random(50) + 1; }},
        {"date earlier", 7, kDetailSortDate, false,
         [&](OperationRecord& r) {
             r.date = StoredDate(SecondsToDate(DateToSeconds(r.date.Stored()) - 1 - random(4)));
         }},
        {"date later", 7, kDetailSortDate, false,
         [&](OperationRecord& r) {
             r.date = StoredDate(SecondsToDate(DateToSeconds(r.date.Stored()) + 1 + random(4)));
         }},
        {"date onto equal keys", 7, kDetailSortDate, false,
         [&](OperationRecord& r) { r.date = StoredDate(Day(uint16_t(1 + random(5)), 3)); }},
        {"state", 7, kDetailSortDate, false,
         [&](OperationRecord& r) { r.state = uint8_t((r.state + 1) % 3); }},
        {"state, sorted by state", 7, kDetailSortState, false,
         [&](OperationRecord& r) { r.state = uint8_t(random(3)); }},
        {"split lines, date and amount", 7, kDetailSortDate, true,
         [&](OperationRecord& r) {
             r.date = StoredDate(Day(uint16_t(1 + random(5)), 3));
             r.amount -= 10.0;
         }},
        {"filtered out or in by its state", 6, kDetailSortDate, false,
         [&](OperationRecord& r) { r.state = r.state == 0 ? uint8_t(1 + random(2)) : 0; }},
        {"sorted by amount", 7, kDetailSortAmount, false,
         [&](OperationRecord& r) { r.amount = random(300) - 150; }},
    };
    for (const Case& c : cases) {
        // Both are local to the case, so they are closed at its end. The account is not reset:
        // each case goes on with the records as the last one left them.
        ListWindow fast(compte, new VRLCompteDetailFilter(compte, true, true, c.states, 2, 2));
        ListWindow plain(compte, new PlainChangeFilter(compte, true, true, c.states, 2, 2));
        fast.detail->SortBy(c.sortKey);
        plain.detail->SortBy(c.sortKey);
        // Compared once before any change, so a difference in loading is not taken for one made by
        // a change.
        ExpectSameLines(*fast.detail, *plain.detail, c.name);
        for (int step = 0; step < 12; ++step) {
            const std::string what = std::string(c.name) + ", change " + std::to_string(step);
            std::set<LineKey> chosen;
            // Six draws, but perhaps fewer lines, as the set drops one drawn twice. They are drawn
            // from the plain list and chosen by key, so that both windows select the same lines
            // even where equal ones stand in another order.
            for (int n = 0; n < 6; ++n)
                chosen.insert(KeyOf(*plain.detail, 1 + random(uint32_t(plain.detail->CountItems()))));
            for (ListWindow* window : {&fast, &plain}) {
                window->Select(chosen);
                // Back to the top first, so both lists reach the offset from the same place
                // whatever the last step did to them.
                window->list->ScrollToTop();
                window->list->ScrollToOffset(30);
            }
            // Makes sure the lists start level; only then does a difference after the change say
            // anything about the change.
            ASSERT_EQ(fast.list->GetFirstVisibleRow(), plain.list->GetFirstVisibleRow()) << what;
            const std::vector<int32_t>& pool = c.splitOnly ? withLines : operations;
            const int32_t op = pool[size_t(random(uint32_t(pool.size())))];
            // Read again from the account at each step, since an earlier step may have changed the
            // same operation, and the change must touch only the fields it names.
            OperationRecord record = Read(op);
            c.change(record);
            compte.ModifyOperation(op, record);
            ExpectSameLines(*fast.detail, *plain.detail, what);
            // Compared by key, so a changed line counts as selected under its new date and state.
            // What happens to the selection of a line taken out and put back is not spelled out
            // here: the plain filter decides it.
            EXPECT_EQ(fast.SelectedLines(), plain.SelectedLines()) << what;
            EXPECT_EQ(fast.list->GetFirstVisibleRow(), plain.list->GetFirstVisibleRow()) << what;
            // The list must have followed the detail's count, also when the change has added or
            // removed lines.
            EXPECT_EQ(fast.list->GetRowCount(), fast.detail->CountItems()) << what;
        }
    }
}

} // namespace
