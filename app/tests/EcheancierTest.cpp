// The month calendar and the group schedule: the grid's geometry, the items collected from
// open, stored and closed accounts, their order, texts and lines in the day cells, the month
// commands and the schedule window opened by command 2009.

#include "app/VRLMFCToolBar.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/calendar/CPCalendarView.h"
#include "app/calendar/VRLMFCUserEcheancier.h"
#include "app/calendar/VRLUserEcheancier.h"
#include "app/calendar/VRLUserEcheancierView.h"
#include "app/tests/AppFixture.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/EcheancierItems.h"
#include "model/account/OperationRecord.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "platform/window/VRLWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/PictureBytes.h"
#include "port/gui/QtPrintTarget.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/SystemQueries.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/tests/CoveredTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Dates in these tests are counts of seconds, so adding kDay to one moves it to the same time on
// the next day.
constexpr int32_t kDay = 86400;

// A calendar of 700 x 620 pixels: columns of 100, rows of 100 under the day-name strip.
class Calendar : public ::testing::Test {
protected:
    // EnsureApplication comes first because the host is a window, and the host comes before the
    // view, whose constructor takes its pointer.
    Calendar()
    {
        port::gui::EnsureApplication();
        mHost =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 700, 620}, nullptr);
        mView =
            std::make_unique<CPCalendarView>(nullptr, mHost.get(), port::gui::DeviceRect{0, 0, 700, 620}, 1);
    }
    // Columns and rows count from 1, Monday being column 1. They mean something just when shown is
    // true; previous and next tell that the day belongs to a neighbour of the shown month.
    struct Cell {
        bool shown;
        int16_t column, row;
        bool previous, next;
    };
    // The cell starts zeroed and DateToCell fills it through its out parameters, so the answer is
    // for the month last given to SetShownDate.
    Cell Where(int32_t date)
    {
        Cell cell{};
        cell.shown = mView->DateToCell(date, cell.column, cell.row, &cell.previous, &cell.next);
        return cell;
    }

    // The view is built on the raw pointer of the host. Members are destroyed in reverse order, so
    // the view goes first and the host outlives it; swapping the two declarations would break
    // that.
    std::unique_ptr<port::gui::ViewWindow> mHost;
    std::unique_ptr<CPCalendarView> mView;
    // Rect is written top, left, bottom, right, while DeviceRect above takes the width before the
    // height: both describe an area 700 wide and 620 high.
    const Rect mFrame{0, 0, 620, 700};
};

// The grid has 6 rows of 7 cells. January 2024 starts on a Monday and its 31st is the Wednesday of
// row 5, so 1 February takes column 4 of that row. February 2027 fills rows 1 to 4 exactly, so 14
// March is cell 42, the last, and 15 March has none.
TEST_F(Calendar, PlacesTheDaysOfTheShownMonthAndItsNeighbours)
{
    struct Case {
        const char* what;
        int32_t shown, date;
        bool shownCell;
        int16_t column, row;
        bool previous, next;
    };
    // January 2024 and February 2027 start on a Monday; March 2024 on a Friday.
    const Case cases[] = {
        {"a Monday the 1st", MakeDate(15, 1, 2024), MakeDate(1, 1, 2024), true, 1, 1, false, false},
        {"no day before it in row 1", MakeDate(15, 1, 2024), MakeDate(31, 12, 2023), false, 0, 0, false,
         false},
        {"the next month from row 5", MakeDate(15, 1, 2024), MakeDate(1, 2, 2024), true, 4, 5, false, true},
        {"a common February ends in row 4", MakeDate(1, 2, 2027), MakeDate(28, 2, 2027), true, 7, 4, false,
         false},
        {"March then fills row 5", MakeDate(1, 2, 2027), MakeDate(1, 3, 2027), true, 1, 5, false, true},
        {"row 6 of the next month", MakeDate(1, 2, 2027), MakeDate(14, 3, 2027), true, 7, 6, false, true},
        {"past the 42 cells", MakeDate(1, 2, 2027), MakeDate(15, 3, 2027), false, 0, 0, false, false},
        {"February's Monday in row 1", MakeDate(10, 3, 2024), MakeDate(26, 2, 2024), true, 1, 1, true, false},
        {"a Friday the 1st", MakeDate(10, 3, 2024), MakeDate(1, 3, 2024), true, 5, 1, false, false},
        {"two months away", MakeDate(10, 3, 2024), MakeDate(10, 1, 2024), false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // Any day of the month selects its grid: the cases pass the 1st, the 10th or the 15th.
        mView->SetShownDate(c.shown);
        const Cell cell = Where(c.date);
        // A wrong visibility ends the test, as the column and row would then say nothing. Days
        // without a cell are not compared further, so the zeros in their cases are mere fillers.
        ASSERT_EQ(cell.shown, c.shownCell) << c.what;
        if (!c.shownCell)
            continue;
        EXPECT_EQ(cell.column, c.column) << c.what;
        EXPECT_EQ(cell.row, c.row) << c.what;
        EXPECT_EQ(cell.previous, c.previous) << c.what;
        EXPECT_EQ(cell.next, c.next) << c.what;
    }
}

TEST_F(Calendar, CellsAndPointsFillTheFrame)
{
    mView->SetShownDate(MakeDate(10, 3, 2024));
    Rect cell;
    // The strip takes 20 pixels, leaving 607 for 6 rows: 607 / 6 gives 101, so row 6 starts at 20
    // + 5 * 101 = 525 and runs on to 627. Columns are 705 / 7 = 100 wide, so column 7 starts at
    // 600 and runs on to 705.
    CPCalendarView::CellRect(Rect{0, 0, 627, 705}, 7, 6, cell);
    EXPECT_EQ(cell, (Rect{525, 600, 627, 705})) << "the last column and row take the remainder";
    CPCalendarView::CellRect(mFrame, 2, 1, cell);
    EXPECT_EQ(cell, (Rect{20, 100, 120, 200}));

    int32_t date = 0;
    // Points are vertical first: 5 is inside the strip and 150 falls in column 2. With March 2024
    // starting on a Friday, row 1 begins on Monday 26 February, hence the 27th.
    mView->DateAtPoint(mFrame, Point{5, 150}, date);
    EXPECT_TRUE(SameDay(date, MakeDate(27, 2, 2024))) << "the strip answers the row-1 cell below it";
    // (130 - 20) / 100 gives the second row and 450 the fifth column: the Friday one week after
    // the 1st.
    mView->DateAtPoint(mFrame, Point{130, 450}, date);
    EXPECT_TRUE(SameDay(date, MakeDate(8, 3, 2024)));
}

TEST_F(Calendar, DrawsTodayAndTheSelectionInAnyCell)
{
    const int32_t today = GetCurrentDateTime();
    // Whether today still has a cell in the month of 40 days ago depends on the day of the run.
    // Run on 14 March 2027, the grid is February's and today is its last cell; run a day later,
    // today is outside it. The expected count is therefore taken from Where below.
    mView->SetShownDate(AddDays(today, -40));
    mView->SetSelectedDate(today);
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    mView->Draw(env, mFrame, mFrame);
    std::vector<std::string> names;
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
        names.push_back(call.text);
    // The day names are drawn before any other text, and the week starts on Monday.
    EXPECT_EQ(names.front(), "Lundi");
    int todayFills = 0;
    // Today is also the selected day here, so a single fill in this colour shows that the
    // selection does not repeat today's background.
    for (const port::gui::DrawCall& call : device.CallsNamed("FillRect"))
        if (call.brush == 0xF9D1D1u)
            ++todayFills;
    const bool shown = Where(today).shown;
    EXPECT_EQ(todayFills, shown ? 1 : 0);
}

// The group schedule over a group with account files in a temporary folder.
class CountingGroupe : public MemoryGroupe {
public:
    using MemoryGroupe::MemoryGroupe;
    // The position is noted before the base class tries to open the account, so an attempt that
    // fails is counted too.
    VRLCompte* OpenCompte(int16_t position) override
    {
        opened.push_back(position);
        return MemoryGroupe::OpenCompte(position);
    }
    // Positions in the order of the calls, with repeats kept.
    std::vector<int16_t> opened;
};

class Schedule : public GroupAccountsTest<CountingGroupe> {
protected:
    // The base SetUp has to run first, since mGroupe is used right after it. The application must
    // exist before a test makes a ViewWindow.
    void SetUp() override
    {
        GroupAccountsTest<CountingGroupe>::SetUp();
        port::gui::EnsureApplication();
        mGroupe->Open(false, false);
    }
    // Makes the account at this position, counted from 1, take part in the schedule. Passing false
    // as the last argument takes it out again.
    void Tick(int16_t position) { mGroupe->SetCompteOfKind(position, kCompteKindEcheancier, true); }
    // Items and stored records refer to an account by id and not by its position in the group, so
    // tests convert through this.
    int16_t IdAt(int16_t position)
    {
        int16_t id = 0;
        mGroupe->GetNthCompteId(position, id);
        return id;
    }
    // InitOperationForCompte fills the whole record for the account first; the four fields given
    // here are set after it, or they would be overwritten. The date goes through StoredDate, the
    // form records hold.
    static void AddOperation(VRLCompte& compte, double amount, uint8_t state, int32_t date, const char* label)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, compte, false);
        operation.amount = amount;
        operation.state = state;
        operation.date = StoredDate(date);
        CopyPString(operation.label, Str255::FromUtf8(label).GetPtr());
        int32_t position = 0;
        compte.AddOperation(operation, position, false);
    }
    // Returns a copy, so a list taken here keeps its content when the module collects again. To
    // change the module's own items, a test has to go through GetItems directly.
    static std::vector<VRLUserEcheancierItem> Items(VRLUserEcheancier& module) { return module.GetItems(); }
    // Kind 1 is an operation's reminder and kind 2 a balance crossing a threshold. Fields not
    // passed stay zero, state and direction among them, which the comparisons and texts then see
    // as 0.
    static VRLUserEcheancierItem Item(uint8_t kind, int32_t date, double amount, int16_t compte = 1,
                                      int32_t number = 0)
    {
        VRLUserEcheancierItem item{};
        item.kind = kind;
        item.date = StoredDate(date);
        item.amount = amount;
        item.compte = compte;
        item.operationNumber = number;
        return item;
    }
    // Writes a well-formed record under the account's id, with amounts left in that account's
    // currency. A failed ASSERT leaves just this helper: it marks the test as failed but the
    // caller goes on.
    void Store(int16_t id, const std::vector<VRLUserEcheancierItem>& items)
    {
        CPArray_T<VRLUserEcheancierItem> array;
        for (const VRLUserEcheancierItem& item : items)
            array.AppendItem(item);
        VRLUserEcheancierHeader header;
        ASSERT_TRUE(
            mGroupe->GetRecordSets()->events->StoreRecordWithItems(id, Str255::FromUtf8("x"), header, array));
    }
};

TEST_F(Schedule, ItemsSortCrossingsFirstThenByDateAndLargerAmount)
{
    const int32_t day = MakeDate(5, 3, 2024);
    // The expected value is exactly -1 when a comes first, 1 when b does and 0 when they tie.
    struct Case {
        const char* what;
        VRLUserEcheancierItem a, b;
        int expected;
    };
    // Each case lets the next rule point the other way or tie. The crossing is a day later and
    // still first; a date one minute earlier beats 500 against 1; -300 beats 200 by size; 5 and -5
    // tie in size, so account 2 falls behind account 1.
    const Case cases[] = {
        {"a crossing before a reminder", Item(2, day + kDay, 1.0), Item(1, day, 1.0), -1},
        {"the earlier date", Item(1, day, 1.0), Item(1, day + 60, 500.0), -1},
        {"the larger amount whatever its sign", Item(1, day, -300.0), Item(1, day, 200.0), -1},
        {"the lower account", Item(1, day, 5.0, 2), Item(1, day, -5.0, 1), 1},
        {"the lower operation", Item(1, day, 5.0, 1, 3), Item(1, day, 5.0, 1, 9), -1},
        {"equal", Item(1, day, 5.0, 1, 3), Item(1, day, 5.0, 1, 3), 0},
    };
    // Both items come from Item, so their dates have passed through StoredDate just as collected
    // ones do.
    for (const Case& c : cases)
        EXPECT_EQ(CompareEcheancierItems(c.a, c.b), c.expected) << c.what;
}

// Both accounts have a file, but neither is open nor has a record of items, so there is nothing to
// list without opening them.
TEST_F(Schedule, AccountsNeitherOpenNorStoredAskOnceAndOpenNoneOnNo)
{
    AddCompteFile("Courant");
    AddCompteFile("Epargne");
    Tick(1);
    Tick(2);
    CPScriptedDialogServices dialogs;
    // The answer is scripted before Show, which puts one question for the two accounts together.
    dialogs.AnswerNo();
    // The second argument, true, makes the module take the group's schedule slot.
    VRLUserEcheancier module(mGroupe.get(), true);
    EXPECT_EQ(mGroupe->GetModuleSlot(GroupeModuleSlot::kEcheancier), &module);
    module.Show();
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
    EXPECT_TRUE(mGroupe->opened.empty());
    EXPECT_EQ(module.GetItems().size(), 0u);

    dialogs.AnswerYes();
    // The refusal is not remembered: attaching again puts the question again. On yes, both
    // accounts are opened, in the order of their positions.
    module.AttachDizorod();
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 2u);
    EXPECT_EQ(mGroupe->opened, (std::vector<int16_t>{1, 2}));
}

TEST_F(Schedule, StoredItemsOfAClosedAccountAreReadAndABadRecordIsDropped)
{
    AddCompteFile("Courant");
    AddCompteFile("Epargne");
    Tick(1);
    Tick(2);
    const int32_t day = MakeDate(5, 3, 2024);
    // The item is stored with account 0 on purpose, so that the id found after reading can only
    // come from the collection.
    Store(IdAt(1), {Item(1, day, -50.0, 0, 7)});
    // Epargne's record is half an item too long: it is not read, and the account is asked for.
    std::vector<uint8_t> damaged(sizeof(VRLUserEcheancierHeader) + 2 + sizeof(VRLUserEcheancierItem) + 33, 0);
    // The other bytes stay zero; it is the length of the record that gets it refused.
    damaged[0] = 1;
    damaged[sizeof(VRLUserEcheancierHeader)] = 1;
    Str255 name = Str255::FromUtf8("Epargne");
    CPResourceSet& events = *mGroupe->GetRecordSets()->events;
    // The bytes go straight into the record set, as Store could write only a well-formed record.
    events.AddRecord(IdAt(2), name, damaged.data(), int32_t(damaged.size()), nullptr);

    CPScriptedDialogServices dialogs;
    // One question is expected, for Epargne: Courant's record spares it from being asked for. With
    // the answer no, Epargne adds nothing and Courant's item is the whole list.
    dialogs.AnswerNo();
    VRLUserEcheancier module(mGroupe.get(), false);
    module.Show();
    const auto items = Items(module);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].compte, IdAt(1)) << "the item takes the reference's id";
    EXPECT_EQ(items[0].operationNumber, 7);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u);
    EXPECT_EQ(mGroupe->GetModuleSlot(GroupeModuleSlot::kEcheancier), nullptr) << "not registered";
}

// The schedule lists every account's items in the group's reference currency, whether they come
// from an open account in francs or from the stored record of a closed one in dollars: their
// amounts, their order on a day and the figures its lines draw are in euros.
TEST_F(Schedule, EveryAccountsItemsAreListedInTheReferenceCurrency)
{
    // A rate is the worth of one unit in the reference currency: -300 dollars become -150 euros
    // and -655.96 francs become -100.00 after rounding to cents.
    mGroupe->AddDevise(2, "USD", 0.5);
    mGroupe->AddDevise(3, "FRF", 1.0 / 6.55957);
    MemoryCompte& francs = AddCompte("Francs");
    francs.SetDeviseCode(FourCharLo("FRF "));
    AddCompteFile("Dollars");
    // A closed account has no object to set a currency on, so it is set in the group's reference
    // to it: int86 takes 2, the number USD was added under. The reference is read first and
    // written back whole, which keeps its other fields.
    UserCompte reference;
    ASSERT_TRUE(mGroupe->ReadCompteRefAt(2, reference));
    reference.int86 = 2;
    ASSERT_TRUE(mGroupe->WriteCompteRefAt(2, reference));
    Tick(1);
    Tick(2);
    const int32_t now = GetCurrentDateTime();
    // The 15th exists in each month, and a year ahead keeps the planned operation from being
    // overdue, which would move its line to today's cell.
    const int32_t day = MakeDate(15, uint16_t(GetMonthOfDate(now)), uint16_t(GetYearOfDate(now) + 1));
    AddOperation(francs, -655.96, kStatePrevu, day, "Loyer");
    Store(IdAt(2), {Item(kEcheancierItemOperation, day, -300.0, 0, 7)});
    // What the account computes by itself, still in francs and with its crossings included. The
    // expected amounts are built from this list rather than from the one operation added above.
    CPArray_T<VRLUserEcheancierItem> computed;
    francs.FillEcheancier(computed);

    // The view takes the module and the host by reference or pointer, so both are declared before
    // it and outlive it. Show collects the items; SetShownDate then brings their month into the
    // grid.
    VRLUserEcheancier module(mGroupe.get(), false);
    port::gui::ViewWindow host(nullptr, port::gui::DeviceRect{0, 0, 700, 620}, nullptr);
    VRLUserEcheancierView view(module, &host, port::gui::DeviceRect{0, 0, 700, 620}, 1);
    module.Show();
    view.SetShownDate(day);
    const struct {
        const char* account;
        int16_t id;
        std::vector<double> amounts; // in the account's currency, as it computes or stores them
        double rate;
    } accounts[] = {
        {"the open account in francs", IdAt(1),
         [&] {
             std::vector<double> amounts;
             // CPArray_T counts its items from 1, hence the bounds.
             for (uint32_t n = 1; n <= computed.GetCount(); ++n)
                 amounts.push_back(computed.GetItem(n).amount);
             return amounts;
         }(),
         1.0 / 6.55957},
        {"the stored record of the account in dollars", IdAt(2), {-300.0}, 0.5},
    };
    for (const auto& account : accounts) {
        SCOPED_TRACE(account.account);
        std::vector<double> listed, expected;
        for (const VRLUserEcheancierItem& item : Items(module))
            if (item.compte == account.id)
                listed.push_back(item.amount);
        // The conversion is repeated independently here, rounded to the cent as the listed amounts
        // have to be: -300 * 0.5 gives -150.00.
        for (double amount : account.amounts)
            expected.push_back(std::round(amount * account.rate * 100.0) / 100.0);
        // The module lists crossings first, then by date and size, an order the computed list need
        // not share, so both are sorted and only the amounts are compared.
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        // Has to stop the test when the lengths differ, because the loop below indexes both
        // vectors with one counter.
        ASSERT_EQ(listed.size(), expected.size());
        for (size_t n = 0; n < listed.size(); ++n)
            EXPECT_NEAR(listed[n], expected[n], 1e-9);
    }
    // On the day, the 150 euros of the dollars before the 100 euros of the francs.
    std::vector<std::string> reminders;
    // Crossings are left out because they sort ahead of every reminder and would hide the order of
    // the two operations.
    for (const VRLUserEcheancierItem& item : Items(module))
        if (item.kind == kEcheancierItemOperation)
            reminders.push_back(item.compte == IdAt(1) ? "francs" : "dollars");
    EXPECT_EQ(reminders, (std::vector<std::string>{"dollars", "francs"}));
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    const Rect frame{0, 0, 620, 700};
    view.Draw(env, frame, frame);
    // Figures are drawn without decimals. -300 and -656 are the amounts before conversion, the
    // second being -655.96 rounded, so finding either would mean that a line skipped the
    // conversion.
    std::vector<std::string> drawn;
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
        drawn.push_back(call.text);
    // The francs' balance crossing zero on the day draws its -100 too.
    for (const auto& [figure, shown] :
         {std::pair{"-150", true}, {"-100", true}, {"-300", false}, {"-656", false}})
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), figure) > 0, shown) << figure;
}

TEST_F(Schedule, OpenAccountsAreCollectedAgainAtTheNextDrawingAndUntickingRemovesThem)
{
    MemoryCompte& courant = AddCompte("Courant");
    Tick(1);
    const int32_t day = MakeDate(5, 3, 2030);
    AddOperation(courant, -500.0, kStateEngage, day, "Loyer");
    VRLUserEcheancier module(mGroupe.get(), true);
    module.Show();
    // The operation can bring a crossing item along with its reminder, so the first count has a
    // lower bound and no exact value.
    const size_t first = Items(module).size();
    ASSERT_GE(first, 1u);

    AddOperation(courant, -800.0, kStateEngage, day, "Voiture");
    EXPECT_EQ(Items(module).size(), first) << "collected at the next drawing, not at the message";
    // The second operation does not add a second entry: the module follows one account, whatever
    // its number of operations.
    ASSERT_EQ(module.GetCompteInfos().GetCount(), 1u);
    // Does directly what the next drawing would trigger: accounts marked as changed are collected
    // again.
    module.RebuildChangedDizorod();
    std::vector<VRLUserEcheancierItem> reminders;
    for (const VRLUserEcheancierItem& item : Items(module))
        if (item.kind == kEcheancierItemOperation)
            reminders.push_back(item);
    ASSERT_EQ(reminders.size(), 2u);
    // Both operations fall on the same date, so 800 comes before 500 although it was added later.
    EXPECT_EQ(PStringView(reminders[0].label), "Voiture") << "the larger amount first";

    // Unlike an added operation, a change of participation acts at once: the items go, and come
    // back when the account is ticked again, with no call to RebuildChangedDizorod.
    mGroupe->SetCompteOfKind(1, kCompteKindEcheancier, false);
    EXPECT_TRUE(Items(module).empty());
    mGroupe->SetCompteOfKind(1, kCompteKindEcheancier, true);
    EXPECT_GE(Items(module).size(), 2u);
}

TEST_F(Schedule, ItemTexts)
{
    VRLUserEcheancier module(mGroupe.get(), false);
    const int32_t now = GetCurrentDateTime();
    // Builds an item with just the fields the text depends on. State tells final (0) from real (1)
    // for a crossing and planned (0) from committed (1) for an operation; the sign of direction
    // tells which threshold was passed.
    auto text = [&](uint8_t kind, uint8_t state, int32_t direction, int32_t date, double amount) {
        VRLUserEcheancierItem item = Item(kind, date, amount);
        item.state = state;
        item.direction = direction;
        return module.GetItemText(item).ToUtf8();
    };
    EXPECT_EQ(text(2, 0, 1, now, 10), "Le solde final a dépassé le seuil positif");
    EXPECT_EQ(text(2, 1, 1, now, 10), "Le solde réel a dépassé le seuil positif");
    EXPECT_EQ(text(2, 0, -1, now, 10), "Le solde final a dépassé le seuil négatif");
    EXPECT_EQ(text(2, 1, -1, now, 10), "Le solde réel a dépassé le seuil négatif");
    // A planned operation whose date has passed gets the overdue wording in place of the expense
    // one. The committed ones further down are dated yesterday too and keep their plain wording.
    EXPECT_EQ(text(1, 0, 0, now - kDay, -5), "Opération prévue avec date de règlement passée");
    EXPECT_EQ(text(1, 0, 0, now + kDay, -5), "Dépense prévue");
    EXPECT_EQ(text(1, 0, 0, now + kDay, 5), "Recette prévue");
    EXPECT_EQ(text(1, 1, 0, now - kDay, -5), "Dépense engagée");
    EXPECT_EQ(text(1, 1, 0, now - kDay, 5), "Recette engagée");
    // A crossing without a direction has no text.
    EXPECT_EQ(text(2, 0, 0, now, 5), "");
}

TEST_F(Schedule, APlannedOperationDatedYesterdayIsDrawnInTodaysCell)
{
    MemoryCompte& courant = AddCompte("Courant");
    Tick(1);
    const int32_t now = GetCurrentDateTime();
    AddOperation(courant, -500.0, kStatePrevu, AddDays(now, -1), "Loyer");
    VRLUserEcheancier module(mGroupe.get(), false);
    port::gui::ViewWindow host(nullptr, port::gui::DeviceRect{0, 0, 700, 620}, nullptr);
    VRLUserEcheancierView view(module, &host, port::gui::DeviceRect{0, 0, 700, 620}, 1);
    module.Show();

    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    const Rect frame{0, 0, 620, 700};
    // Draw also stores in each item, in reserved56, where its line was put. Items must therefore
    // be read after drawing, or the offset is not yet that of this frame.
    view.Draw(env, frame, frame);
    VRLUserEcheancierItem reminder{};
    for (const VRLUserEcheancierItem& item : Items(module))
        if (item.kind == kEcheancierItemOperation)
            reminder = item;
    // The reminder starts zeroed, so this fails when no operation was collected and the checks
    // below would look at an empty item.
    ASSERT_EQ(reminder.kind, kEcheancierItemOperation);
    // The offset is measured from the top of the cell. The unary plus passes its value as an int
    // instead of the field itself.
    EXPECT_GE(+reminder.reserved56, 16) << "a line below the day number";

    Rect cell;
    bool previous = false, next = false;
    ASSERT_TRUE(view.DateRect(frame, now, cell, previous, next));
    Str255 text;
    Rect area;
    // Five pixels below the top of the line and 20 in from the cell's left edge. With an offset of
    // 16, for instance, the point lies 21 pixels below the top of the cell.
    const Point onLine{int16_t(cell.top + reminder.reserved56 + 5), int16_t(cell.left + 20)};
    // The text joins the account's name, the label and the item's own text, and area receives the
    // rectangle of that single line.
    ASSERT_TRUE(view.GetTextAt(onLine, text, area));
    EXPECT_EQ(text.ToUtf8(), "Courant, Loyer : Opération prévue avec date de règlement passée.");
    EXPECT_EQ(area.bottom - area.top, kEcheancierLineHeight);
    // An account no longer in the group: the text starts with the label.
    for (VRLUserEcheancierItem& item : module.GetItems())
        item.compte = 999;
    ASSERT_TRUE(view.GetTextAt(onLine, text, area));
    EXPECT_EQ(text.ToUtf8(), "Loyer : Opération prévue avec date de règlement passée.");
    bool iconDrawn = false;
    // The first argument of a DrawIcon call is the icon. The overdue mark must be among those
    // drawn in the large frame.
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawIcon"))
        iconDrawn |= call.args.at(0) == kIconEcheancierLate;
    EXPECT_TRUE(iconDrawn);

    // Cells of 30 pixels show no line at all.
    const Rect small{0, 0, 200, 700};
    view.Draw(env, small, small);
    for (const VRLUserEcheancierItem& item : Items(module)) {
        // EcheancierDisplayDate gives the day an item is shown on, which for an overdue planned
        // operation is today and not its own date. An offset of -1 marks a line that was not
        // drawn, replacing the one left by the larger frame.
        if (SameDay(EcheancierDisplayDate(item, now), now)) {
            EXPECT_EQ(+item.reserved56, -1);
        }
    }
}

TEST_F(Schedule, PrintsTheShownMonthOnOnePageBetweenTheBands)
{
    VRLUserEcheancier module(mGroupe.get(), false);
    port::gui::ViewWindow host(nullptr, port::gui::DeviceRect{0, 0, 700, 620}, nullptr);
    VRLUserEcheancierView view(module, &host, port::gui::DeviceRect{0, 0, 700, 620}, 1);
    view.SetShownDate(MakeDate(10, 3, 2024));
    int16_t across = 0, down = 0;
    bool acrossFirst = true;
    // The page is 800 high and 560 wide. The outputs start at 0, so the values of 1 have to come
    // from CountPages.
    module.CountPages(Rect{0, 0, 800, 560}, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    module.DrawPrintPage(nullptr, nullptr, env, Rect{0, 0, 800, 560});
    bool title = false, march = false;
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawText")) {
        // The title is searched as a part, since other text may stand before it, and converted
        // with Str255 because drawn texts are not held in UTF-8. The month must also be drawn as a
        // text of its own, which the title cannot satisfy.
        title |= call.text.find(Str255::FromUtf8("(Echéancier) - Mars 2024").View()) != std::string::npos;
        march |= call.text == "Mars";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(march);
}

// Lines of a day with long labels sharing their beginning and figures of ten digits, printed
// on pages of several sizes and drawn in windows of several sizes: every figure is drawn whole,
// a label whole, cut with a few letters and its mark, or left out, and no text of a line meets
// another text, a line of the grid or a cell painted after it.
TEST_F(Schedule, EveryLineKeepsItsFigureWholeAndNoTextOverAnother)
{
    MemoryCompte& courant = AddCompte("Courant");
    Tick(1);
    const int32_t now = GetCurrentDateTime();
    const int32_t day = MakeDate(15, uint16_t(GetMonthOfDate(now)), uint16_t(GetYearOfDate(now) + 1));
    // The first two labels differ only in their last word, so once cut they can look alike. The
    // figures run from two digits to ten, so the room left for a label varies from line to line.
    const struct {
        double amount;
        const char* label;
    } lines[] = {{-9876543210.98, "Prélèvement assurance habitation janvier"},
                 {-1517479.55, "Prélèvement assurance habitation février"},
                 {1234567890.12, "Prélèvement assurance"},
                 {-12.0, "Virement"}};
    for (const auto& line : lines)
        AddOperation(courant, line.amount, kStatePrevu, day, line.label);
    // Set before any drawing, so that the figures drawn match those built below with separators
    // and no decimals.
    mGroupe->SetUseThousandsSeparator(true);
    VRLUserEcheancier module(mGroupe.get(), false);
    port::gui::ViewWindow host(nullptr, port::gui::DeviceRect{0, 0, 700, 620}, nullptr);
    VRLUserEcheancierView view(module, &host, port::gui::DeviceRect{0, 0, 700, 620}, 1);
    module.Show();
    view.SetShownDate(day);
    std::vector<std::string> figures, labels;
    for (const auto& line : lines)
        labels.emplace_back(Str255::FromUtf8(line.label).View());
    // Taken from the items and not from the lines above, because the balance crossing has a figure
    // of its own.
    for (const VRLUserEcheancierItem& item : Items(module)) {
        Str255 figure;
        NumberToPString(item.amount, figure.GetPtr(), 0, true);
        figures.emplace_back(figure.View());
    }
    // Tells whether a drawn text belongs to a line: a whole figure, a whole label, or the
    // beginning of a label followed by the mark. "Virem..." qualifies through "Virement". A lone
    // "..." qualifies too, as an empty beginning fits any label; the check on cut labels further
    // down rejects it.
    auto ofALine = [&](const std::string& text) {
        if (std::find(figures.begin(), figures.end(), text) != figures.end())
            return true;
        for (const std::string& label : labels)
            if (text == label ||
                (text.ends_with("...") && label.starts_with(text.substr(0, text.size() - 3))))
                return true;
        return false;
    };
    // Only the wide page and the wide window must keep a label; elsewhere the figures may take all
    // the room.
    const struct {
        const char* name;
        Rect frame;
        bool print;
        bool labelled; // a line at least keeps its label
    } pages[] = {{"page", Rect{0, 0, 800, 560}, true, false},
                 {"wide page", Rect{0, 0, 800, 1100}, true, true},
                 {"narrow page", Rect{0, 0, 560, 400}, true, false},
                 {"small page", Rect{0, 0, 420, 300}, true, false},
                 {"window", Rect{0, 0, 620, 700}, false, false},
                 {"wide window", Rect{0, 0, 620, 1200}, false, true},
                 {"small window", Rect{0, 0, 500, 420}, false, false}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        // Each size gets a fresh recorder, so texts of the previous one cannot make up for a
        // missing figure.
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        if (page.print)
            module.DrawPrintPage(nullptr, nullptr, env, page.frame);
        else
            view.Draw(env, page.frame, page.frame);
        std::map<std::string, int> drawn;
        for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
            ++drawn[call.text];
        // The figure of every line shown (the account's crossing of zero among them), whole.
        int shownLines = 0;
        std::string missing;
        // The offsets are those of the drawing just made, on paper or on screen; an item with none
        // above 0 has no line in this size.
        for (const VRLUserEcheancierItem& item : Items(module)) {
            if (item.reserved56 <= 0)
                continue;
            ++shownLines;
            Str255 figure;
            NumberToPString(item.amount, figure.GetPtr(), 0, true);
            // Looking up a missing figure adds it to the map with a count of 0. The loops on
            // labels below pass over figures, so these entries change nothing there.
            if (drawn[std::string(figure.View())] == 0)
                missing += "[" + figure.ToUtf8() + "]";
        }
        // Keeps the checks from passing on an empty page: at least two lines must have been shown.
        ASSERT_GE(shownLines, 2);
        EXPECT_EQ(missing, "") << "every line's figure whole";
        bool labelled = false;
        for (const auto& [text, count] : drawn)
            labelled =
                labelled || (ofALine(text) && std::find(figures.begin(), figures.end(), text) == figures.end());
        if (page.labelled) {
            EXPECT_TRUE(labelled);
        }
        // The length of 6 includes the three dots, so a cut label keeps at least three characters
        // of its beginning.
        for (const auto& [text, count] : drawn) {
            if (!text.ends_with("..."))
                continue;
            bool ofLabel = false;
            for (const std::string& label : labels)
                ofLabel = ofLabel || (text.size() >= 6 && label.starts_with(text.substr(0, text.size() - 3)));
            EXPECT_TRUE(ofLabel) << "a cut label keeps a few letters: " << text;
        }
        // The predicate limits the check to texts of the day's lines; day numbers and names are
        // not judged by it.
        const std::vector<std::string> covered = CoveredTexts(device, ofALine);
        EXPECT_EQ(covered, std::vector<std::string>{});
    }
}

// The day's balance (an account crossing zero) is printed with the mark the screen draws before
// it, a red arrow down, so that on paper it is not read as one more operation of the day: the
// page printed to PDF, seen as a picture, holds the arrow where the page's drawing puts it.
TEST_F(Schedule, ThePrintedDaysBalanceKeepsItsMark)
{
    MemoryCompte& courant = AddCompte("Courant");
    Tick(1);
    const int32_t now = GetCurrentDateTime();
    const int32_t day = MakeDate(15, uint16_t(GetMonthOfDate(now)), uint16_t(GetYearOfDate(now) + 1));
    AddOperation(courant, -500.0, kStatePrevu, day, "Loyer");
    VRLUserEcheancier module(mGroupe.get(), false);
    port::gui::ViewWindow host(nullptr, port::gui::DeviceRect{0, 0, 700, 620}, nullptr);
    VRLUserEcheancierView view(module, &host, port::gui::DeviceRect{0, 0, 700, 620}, 1);
    module.Show();
    view.SetShownDate(day);
    const std::vector<VRLUserEcheancierItem> items = Items(module);
    // Without a crossing there would be no arrow to look for, so the test stops here rather than
    // fail later on the picture.
    ASSERT_TRUE(std::any_of(items.begin(), items.end(), [](const VRLUserEcheancierItem& item) {
        return item.kind == kEcheancierItemBalance;
    }));

    // The process number keeps test runs going on at the same time out of each other's folder.
    const std::string folder = ::testing::TempDir() + "virelle-echeancier-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string pdf = folder + "/Echeancier.pdf";
    port::gui::QtPrintTarget target(port::gui::PrintSettings{}, pdf);
    ASSERT_GT(target.StartDoc("Echeancier"), 0);
    ASSERT_GT(target.StartPage(), 0);
    const port::gui::PrinterCaps caps = target.Caps();
    // Converts the printable area from device dots to points, 72 to the inch: 4800 dots at 600 per
    // inch are 576 points.
    const int32_t width = caps.horzRes * 72 / caps.dpiX, height = caps.vertRes * 72 / caps.dpiY;
    // Maps points onto device dots. Both vertical extents are negative, so their ratio is positive
    // and the vertical axis keeps its direction.
    target.SetMapping(width, -height, caps.horzRes, -caps.vertRes);
    const Rect page{0, 0, int16_t(height), int16_t(width)};
    CPGraphicEnv env;
    InitGraphicEnv(env, &target.Context());
    module.DrawPrintPage(nullptr, nullptr, env, page);
    target.EndPage();
    // The document has to be ended before the PDF is read by the command below.
    target.EndDoc();

    // Where the page's drawing puts the arrow, in points.
    port::gui::RecordingContext device;
    InitGraphicEnv(env, &device);
    // The same page rectangle is drawn again into a recorder, so the arrow's position comes out in
    // the same points as on paper.
    module.DrawPrintPage(nullptr, nullptr, env, page);
    std::vector<port::gui::DrawCall> arrows;
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawIcon"))
        if (call.args[0] == kIconEcheancierDown)
            arrows.push_back(call);
    // The operation's own line must not carry this arrow, so exactly one is expected.
    ASSERT_EQ(arrows.size(), 1u);
    const port::gui::DrawCall& arrow = arrows[0];

    // The page as a picture at one pixel a point: the arrow's red inside its square.
    ASSERT_EQ(std::system(("pdftoppm -png -r 72 -singlefile '" + pdf + "' '" + folder + "/page'").c_str()),
              0);
    std::ifstream png(folder + "/page.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
    const std::unique_ptr<port::gui::BytesPicture> picture =
        port::gui::LoadPictureFromBytes(bytes.data(), bytes.size());
    ASSERT_NE(picture, nullptr);
    int red = 0;
    // The recorded place is relative to the origin in force at the call; adding that origin gives
    // the place on the page. The fourth argument is the side of the icon's square.
    const int32_t left = arrow.args[1] + arrow.originX, top = arrow.args[2] + arrow.originY;
    for (int32_t y = top; y < top + arrow.args[3]; ++y)
        for (int32_t x = left; x < left + arrow.args[3]; ++x) {
            const uint32_t pixel = picture->image.Pixel(x, y);
            const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Counts a range of reds, as smoothing blends the edges with the paper: 0xE02010
            // counts, white does not because its green is 255. The 20 required leave room for such
            // blended pixels.
            red += r > 150 && g < 110 && b < 110 ? 1 : 0;
        }
    EXPECT_GE(red, 20) << "red pixels in the arrow's square at " << left << ", " << top;
    std::filesystem::remove_all(folder);
}

TEST_F(Schedule, MonthCommandsKeepTheDayInsideTheMonthAndRetitle)
{
    VRLUserEcheancier module(mGroupe.get(), false);
    port::gui::ViewWindow host(nullptr, port::gui::DeviceRect{0, 0, 700, 620}, nullptr);
    VRLUserEcheancierView view(module, &host, port::gui::DeviceRect{0, 0, 700, 620}, 1);
    // From 31 January the next month has no such day and the shown date becomes the 28th, 2025
    // being a common year. Going back is only required to return to January.
    view.SetShownDate(MakeDate(31, 1, 2025));
    // Moving through the months changes the shown date and must leave the selection alone.
    const int32_t selected = view.GetSelectedDate();
    bool enabled = false;
    EXPECT_TRUE(module.FindCommandStatus(kCmdMoisSuivant, &enabled, nullptr) && enabled);
    EXPECT_TRUE(module.ObeyCommand(kCmdMoisSuivant));
    EXPECT_EQ(GetMonthOfDate(view.GetShownDate()), 2);
    EXPECT_EQ(GetDayOfMonth(view.GetShownDate()), 28);
    EXPECT_TRUE(module.ObeyCommand(kCmdMoisPrecedent));
    EXPECT_EQ(GetMonthOfDate(view.GetShownDate()), 1);
    EXPECT_EQ(view.GetSelectedDate(), selected);
    EXPECT_NE(module.MakeTitle().ToUtf8().find("(Echéancier) - Janvier 2025"), std::string::npos);

    // Both flags start as true, so finding them false proves that the call wrote them. The command
    // is recognised, yet disabled and unchecked.
    bool checked = true;
    enabled = true;
    EXPECT_TRUE(module.FindCommandStatus(kCmdEcheancierToggleAutoOpen, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(checked);
}

} // namespace

// Runs the started application with its example group, so that the schedule is opened by the real
// command in a real window.
class EcheancierWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        // No account of the example group takes part: nothing is asked.
        for (int16_t position = 1; position <= CurrentGroupe->GetCompteCount(); ++position)
            CurrentGroupe->SetCompteOfKind(position, kCompteKindEcheancier, false);
    }
    void TearDown() override
    {
        // The query is global and would make later tests see Shift held down. Clearing it here
        // also covers a test that an ASSERT ended early.
        port::SetModifierKeyQuery(nullptr);
        AppFixture::TearDown();
    }
    // Null when the slot is empty, and also when it holds a module of another class.
    static VRLMFCUserEcheancier* Registered()
    {
        return dynamic_cast<VRLMFCUserEcheancier*>(
            CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kEcheancier));
    }
};

TEST_F(EcheancierWindow, Command2009OpensOneScheduleAndShiftAFurtherOne)
{
    // The started application may already have windows, so the counts are relative to this one.
    const int32_t base = mApp->CountWindows();
    bool enabled = false;
    ASSERT_TRUE(CurrentGroupe->FindCommandStatus(kCmdEcheancier, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(CurrentGroupe->ObeyCommand(kCmdEcheancier));
    VRLMFCUserEcheancier* first = Registered();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mApp->CountWindows(), base + 1);
    // Compares addresses: the main frame must show this window's own tool bar, not merely a
    // similar one.
    EXPECT_EQ(TheMainFrame->GetFrame().GetShownToolBar(), &first->GetFrame()->GetToolBar().GetBar());
    Str255 title;
    first->GetFrame()->GetTitle(title);
    EXPECT_NE(title.ToUtf8().find(" (Echéancier) - "), std::string::npos) << title.ToUtf8();
    EXPECT_TRUE(Enabled(kCmdMoisSuivant));
    EXPECT_FALSE(Enabled(kCmdEcheancierToggleAutoOpen));

    // With a schedule already registered, the plain command opens no other window.
    CurrentGroupe->ObeyCommand(kCmdEcheancier);
    EXPECT_EQ(mApp->CountWindows(), base + 1);
    port::SetModifierKeyQuery([] {
        port::ModifierKeyState state;
        state.shift = true;
        return state;
    });
    // With Shift held a second window opens, but the slot stays with the first.
    CurrentGroupe->ObeyCommand(kCmdEcheancier);
    EXPECT_EQ(mApp->CountWindows(), base + 2);
    EXPECT_EQ(Registered(), first);

    // Closing the registered one frees the group's slot and stores the place under 1029.
    EXPECT_TRUE(first->ObeyCommand(kCmdClose));
    EXPECT_EQ(Registered(), nullptr);
    EXPECT_EQ(mApp->CountWindows(), base + 1);
    EXPECT_TRUE(CurrentGroupe->GetRecordSets()->windowPlacements->Exists(kEcheancierKindId));
}

// With the graphic environment's margins (those of the environment shipped), the schedule opens
// inside the room module windows have, as every window's first placement.
TEST_F(EcheancierWindow, OpensInsideTheRoomTheGraphicEnvironmentLeaves)
{
    // Has to be set before the command, as the window is placed when it opens.
    SetShowViewMarginsSource([] { return std::optional<ScreenMargins>(ScreenMargins{232, 100, 0, 0}); });
    ASSERT_TRUE(CurrentGroupe->ObeyCommand(kCmdEcheancier));
    VRLMFCUserEcheancier* schedule = Registered();
    ASSERT_NE(schedule, nullptr);
    Rect room; // the screen less the environment's margins
    schedule->GetFrame()->GetScreenBounds(room);
    Rect frame;
    schedule->GetFrame()->GetFrame(frame);
    // The source is global, so it is put back once both rectangles are read and before the
    // comparisons; the room measured must still be the one with these margins.
    SetShowViewMarginsSource(nullptr);
    EXPECT_GE(frame.left, room.left);
    EXPECT_GE(frame.top, room.top);
    EXPECT_LE(frame.right, room.right);
    EXPECT_LE(frame.bottom, room.bottom);
}
