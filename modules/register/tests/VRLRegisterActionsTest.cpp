// The register's add and edit loops, apply-to, the grid's menu, the gathering, record and date
// actions, over an account in memory.

#include "foundation/CPActionHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/SystemUtilities.h"
#include "foundation/tests/WindowDays.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/account/VRLModeWithChequierSet.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/CompteOperations.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"
#include "modules/register/VRLAdjustDatesActions.h"
#include "modules/register/VRLListGroupActions.h"
#include "modules/register/VRLListRecordActions.h"
#include "modules/register/VRLOperationEditActions.h"
#include "modules/register/tests/OperationDialogScripts.h"
#include "modules/register/tests/RegisterFixture.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/PopupMenu.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Clock.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <cmath>
#include <cstring>
#include <map>

namespace registertest {
namespace {

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;

// Records keep their labels as Pascal strings; UTF-8 lets them be compared with the literals of
// the tests.
std::string Text(const uint8_t* pascal)
{
    return Str255(pascal).ToUtf8();
}

// The add action with the dialog answered by prepared records, one per pass.
class PreparedAddAction : public VRLListAddOperationsAction {
public:
    PreparedAddAction(VRLCompteList& list, std::vector<OperationRecord> records)
        : VRLListAddOperationsAction(list), mRecords(std::move(records))
    {
    }

protected:
    // Stands in for the window: the dialog pointer is left untouched and the record is filled
    // directly. Clearing `more` asks for no further entry. A pass that is not for a new operation,
    // or that comes after the last prepared record, returns false as a dialog that was not
    // accepted.
    bool RunDialog(std::unique_ptr<VRLCompteOperationDialog>&, bool isNew, int16_t, OperationRecord& record,
                   bool& more, bool&, int16_t&) override
    {
        if (!isNew || mNext >= mRecords.size())
            return false;
        record = mRecords[mNext++];
        more = false;
        return true;
    }

private:
    std::vector<OperationRecord> mRecords;
    // Moves on only when a record is handed out, so a refused pass uses none up.
    size_t mNext = 0;
};

class RegisterActionsTest : public RegisterTest {
protected:
    // Takes rows counted from 1, while SelectRow counts from 0. The selection is cleared first, as
    // SelectRow adds to what is already selected.
    void Select(std::initializer_list<int32_t> rows)
    {
        mModule->listView->SelectAll(false);
        for (const int32_t row : rows)
            mModule->listView->SelectRow(row - 1, true);
    }
    // Only the alerts, in the order they came; yes or no questions and text prompts are left out,
    // so a test can compare the whole list.
    std::vector<std::string> Alerts()
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mDialogs.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }
    // Read anew on each call. Undo, redo and grouping delete and add operations, so a test asks
    // again instead of keeping a position from before.
    std::vector<int32_t> Positions() { return AllOperationPositions(mCompte); }
    // Split lines are looked up by their operation's number, not its position, so the record is
    // read first. Amounts are rounded to cents so that the pairs can be compared with plain
    // equality.
    std::vector<std::pair<std::string, double>> LinesOf(int32_t position)
    {
        const int32_t number = Read(position).header.number;
        std::vector<std::pair<std::string, double>> lines;
        SousOperationRecord line;
        int32_t linePosition = 0;
        for (bool more = mCompte.GetFirstSousOperation(number, line, linePosition); more;
             more = mCompte.GetNextSousOperation(number, line, linePosition))
            lines.emplace_back(Text(line.label), RoundDecimal(line.amount, 2));
        return lines;
    }
    // Returns the id the set gave out, which is what an operation stores in modeId.
    int16_t AddMode(const char* name, const Mode& mode)
    {
        Str255 text = Str255::FromUtf8(name);
        const int16_t id = mCompte.GetModesSet().NewUniqueId();
        mCompte.GetModesSet().AddRecord(id, text, mode, nullptr);
        return id;
    }

    // Three ways of answering: mDialogs takes alerts, questions and text prompts, mEditDialogs
    // takes the dialogs that edit a record in place, and mUser presses the controls of real dialog
    // windows.
    CPScriptedDialogServices mDialogs;
    VRLScriptedEditDialogServices mEditDialogs;
    port::gui::ScriptedUser mUser;
};

TEST_F(RegisterActionsTest, SplitLinesFromTheOperationDialogAreLoggedWithTheOperation)
{
    OpenWithGrid();
    ScriptNewOperationWithTwoSplitLines(mUser);
    // The action is run directly and not through a command, which keeps it at hand for reading its
    // log afterwards.
    VRLListAddOperationsAction action(*mModule);
    ASSERT_TRUE(action.Do());
    std::vector<int16_t> kinds;
    // Log items are counted from 1.
    for (int32_t n = 1; n <= action.GetLogCount(); ++n)
        kinds.push_back(action.GetLogItem(n).kind);
    // The operation is logged first, so that its lines have something to belong to, then one entry
    // for each of the two lines, then the operation again as the accepted dialog left it.
    EXPECT_EQ(kinds, (std::vector<int16_t>{1, 4, 4, 2}));
    ASSERT_EQ(Positions().size(), 1u);
    const int32_t position = Positions().front();
    EXPECT_EQ(+Read(position).splitCount, 2);
    // Only the size of the sum is compared, not the sign the lines took.
    EXPECT_DOUBLE_EQ(std::fabs(Read(position).splitSum), 50.0);

    ASSERT_TRUE(action.Undo());
    EXPECT_EQ(mCompte.GetOperationCount(), 0);
    ASSERT_TRUE(action.Redo());
    // Redo adds the operation again, so its position is looked up again before its lines are read.
    ASSERT_EQ(Positions().size(), 1u);
    EXPECT_EQ(LinesOf(Positions().front()).size(), 2u);
}

TEST(TitrePrices, APurchaseOrASaleReplacesItsPriceAndTheOtherFollows)
{
    // Prices go in and come out through the same two arguments; the case holds them before and
    // after, and whether a change is reported.
    struct Case {
        double amount, quantity, buy, sell;
        bool changed;
        double newBuy, newSell;
    };
    // The new price is the amount without its sign over the quantity: 50 / 4 = 12.5 for a
    // purchase, 30 / 2 = 15 for a sale. The other price is scaled by the same ratio: 11 * 12.5 /
    // 10 = 13.75, or 10 * 15 / 12 = 12.5 when selling. In the last row 40 / 4 = 10 is already the
    // buying price, so nothing changes although the selling price differs.
    const Case cases[] = {
        {50.0, 4.0, 10.0, 10.0, true, 12.5, 12.5},  // equal prices stay equal
        {50.0, 4.0, 10.0, 11.0, true, 12.5, 13.75}, // the other in proportion
        {-30.0, 2.0, 10.0, 12.0, true, 12.5, 15.0}, // a sale
        {50.0, 4.0, 0.0, 11.0, true, 12.5, 12.5},   // nothing to scale: both the new price
        {50.0, 0.0, 10.0, 10.0, false, 10.0, 10.0}, // no unit price without a quantity
        {0.0, 4.0, 10.0, 10.0, false, 10.0, 10.0},
        {40.0, 4.0, 10.0, 11.0, false, 10.0, 11.0}, // the same price: nothing asked
    };
    for (const Case& c : cases) {
        // Copies, as the function writes the new prices into its arguments.
        double buy = c.buy, sell = c.sell;
        EXPECT_EQ(ComputeTitrePrices(c.amount, c.quantity, buy, sell), c.changed) << c.amount << " " << c.buy;
        EXPECT_DOUBLE_EQ(buy, c.newBuy);
        EXPECT_DOUBLE_EQ(sell, c.newSell);
        // A quantity of 0 or an old price of 0 would be a divisor, so the results are also checked
        // to be finite numbers.
        EXPECT_TRUE(std::isfinite(buy) && std::isfinite(sell));
    }
}

TEST_F(RegisterActionsTest, ASecuritiesOperationOffersItsCashLineOrItsPrice)
{
    Titre titre;
    InitTitre(titre);
    titre.buyPrice = 10.0;
    titre.sellPrice = 10.0;
    Str255 name = Str255::FromUtf8("Action A");
    // The id 3 ties the security to the titreId of the purchase below.
    mCompte.GetTitresSet().AddRecord(3, name, titre, nullptr);
    OpenWithGrid();
    OperationRecord purchase;
    InitOperationForCompte(purchase, mCompte, true);
    purchase.titreId = 3;
    purchase.quantity = 4.0;
    purchase.amount = 50.0;
    // Alone in the account: no cash line, then the price question.
    mDialogs.AnswerYes();
    PreparedAddAction first(*mModule, {purchase});
    ASSERT_TRUE(first.Do());
    mCompte.GetTitresSet().ReadRecord(3, titre);
    // 50 / 4 = 12.5, and as both prices were 10 both move to 12.5.
    EXPECT_DOUBLE_EQ(+titre.buyPrice, 12.5);
    EXPECT_DOUBLE_EQ(+titre.sellPrice, 12.5);
    EXPECT_EQ(mDialogs.Calls().back().text, "Mettre à jour le cours de Action A ?");

    // Beside a cash operation: the cash line of a 90-character label, then no price question.
    Add(-5.0, Day(3), "Frais");
    // Long enough that the suffix added for the cash line no longer fits whole.
    const std::string label(90, 'x');
    SetPString(purchase.label, label.c_str());
    mDialogs.ClearCalls();
    mDialogs.AnswerYes();
    PreparedAddAction second(*mModule, {purchase});
    ASSERT_TRUE(second.Do());
    // The single question is the one about the cash line. The first purchase already set the price
    // to 12.5 and 50 / 4 gives 12.5 again, so there is no price change to ask about.
    EXPECT_EQ(mDialogs.Calls().size(), 1u);
    EXPECT_EQ(second.GetLogCount(), 2);
    const OperationRecord& cash = second.GetLogItem(2).operation;
    // 90 characters and the 9 of " (liquidi" make 99: the suffix is cut short and the label itself
    // is kept whole.
    EXPECT_EQ(Text(cash.label), label + " (liquidi");
    // The cash line carries the opposite amount, and neither a quantity nor the securities flag,
    // so it counts as an ordinary operation.
    EXPECT_DOUBLE_EQ(+cash.amount, -50.0);
    EXPECT_EQ(cash.isTitre, 0);
    EXPECT_DOUBLE_EQ(+cash.quantity, 0.0);
}

TEST_F(RegisterActionsTest, EditingWithSplitLinesLogsEachPassAndTheLinesBetween)
{
    const int32_t position = Add(-100.0, Day(3), "Courses");
    OpenWithGrid();
    Select({1});
    // The split button leaves the operation dialog for the split line dialogs; once those are
    // cancelled the operation dialog comes back and needs its own OK, hence four scripted dialogs
    // for one edit.
    mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(operationdialog::kSplitButton);
    mUser.In(VRLDizoroDsOperationDialog::kTemplateId)
        .Check([] { port::gui::DialogWindow::Active()->SetControlText(splitdialog::kAmount, "30"); })
        .Hit(kOk);
    mUser.In(VRLDizoroDsOperationDialog::kTemplateId).Hit(kCancel);
    mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(kOk);
    ASSERT_TRUE(mModule->ObeyCommand(kCmdEditOperation));
    // The handler hands out a general action; the cast reaches the change log that account actions
    // keep.
    auto* action = dynamic_cast<VRLCompteAction*>(mModule->GetUndoHandler().GetLastAction());
    ASSERT_NE(action, nullptr);
    std::vector<int16_t> kinds;
    for (int32_t n = 1; n <= action->GetLogCount(); ++n)
        kinds.push_back(action->GetLogItem(n).kind);
    // The operation as the first pass left it, the line added in between, then the operation from
    // the second pass. One undo takes back all three.
    EXPECT_EQ(kinds, (std::vector<int16_t>{2, 4, 2}));
    EXPECT_EQ(+Read(position).splitCount, 1);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(+Read(position).splitCount, 0);
}

TEST_F(RegisterActionsTest, PredefinedSplitLinesAreAddedThroughTheChangeLog)
{
    // Two predefined lines with the ids 1 and 2; their formulas use the decimal comma.
    for (const auto& [id, formula] : {std::pair<int16_t, const char*>{1, "12,5"}, {2, "7"}}) {
        SousOpPredefinie line;
        line.type = 0;
        line.hasAmount = 0;
        SetPString(line.amountFormula, formula);
        Str255 name = Str255::FromUtf8("Part " + std::to_string(id));
        mCompte.GetSsOpPredsSet().AddRecord(id, name, line, nullptr);
    }
    const int32_t position = Add(-30.0, Day(3), "Courses");
    OpenWithGrid();
    CPArray_T<int16_t> ids;
    ids.AppendItem(int16_t(1));
    ids.AppendItem(int16_t(2));
    ids.AppendItem(int16_t(9)); // gone: no line
    VRLListAddSsOperationAction action(*mModule);
    // The account adds the lines itself and notes them in the action it is given; the action's Do
    // is not called, yet its Undo works from that log.
    mCompte.AddPredefinedSousOperationsWithAction(action, position, ids, false);
    // Three ids but two entries: the id with no record behind it is passed over without stopping
    // the others.
    ASSERT_EQ(action.GetLogCount(), 2);
    EXPECT_EQ(action.GetLogItem(1).kind, VRLCompteActionItem::kSousOperationAdded);
    // 12.5 + 7 = 19.5, whatever the sign.
    EXPECT_DOUBLE_EQ(std::fabs(Read(position).splitSum), 19.5);
    ASSERT_TRUE(action.Undo());
    EXPECT_EQ(+Read(position).splitCount, 0);
}

// The lines a predefined operation generates, logged outside a command, are noted as they were
// left too: one relabelled since in another window refuses the undo with a word.
TEST_F(RegisterActionsTest, PredefinedSplitLinesChangedSinceRefuseTheUndo)
{
    SousOpPredefinie predefined;
    predefined.type = 0;
    predefined.hasAmount = 0;
    SetPString(predefined.amountFormula, "12,5");
    Str255 name = Str255::FromUtf8("Part");
    mCompte.GetSsOpPredsSet().AddRecord(1, name, predefined, nullptr);
    const int32_t position = Add(-30.0, Day(3), "Courses");
    OpenWithGrid();
    // The first pass is undone and leaves the operation without lines, so the second starts from
    // the same state. The pass that is refused has to come last, as its line stays.
    for (const bool changedSince : {false, true}) {
        SCOPED_TRACE(changedSince ? "a generated line relabelled since" : "nothing since");
        // New for each pass, so that the count of alerts starts from zero.
        CPScriptedDialogServices dialogs;
        CPArray_T<int16_t> ids;
        ids.AppendItem(int16_t(1));
        VRLListAddSsOperationAction action(*mModule);
        mCompte.AddPredefinedSousOperationsWithAction(action, position, ids, false);
        ASSERT_EQ(action.GetLogCount(), 1);
        if (changedSince) {
            SousOperationRecord line;
            int32_t linePosition = 0;
            ASSERT_TRUE(mCompte.GetFirstSousOperation(Read(position).header.number, line, linePosition));
            SetPString(line.label, "Lessive");
            // As another window's action changes it (a change of no action ends the undo list).
            const CPActionHandler::PerformingScope anotherWindowsAction;
            // Only the label differs from what the action noted; that alone is enough to refuse
            // the undo.
            mCompte.ModifySousOperation(position, line, linePosition);
        }
        // When refused, Undo returns false, the generated line stays in place and one alert is
        // shown. Otherwise the line goes without a word.
        EXPECT_EQ(action.Undo(), !changedSince);
        EXPECT_EQ(+Read(position).splitCount, changedSince ? 1 : 0);
        EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), changedSince ? 1u : 0u);
    }
}

TEST_F(RegisterActionsTest, EditingSeveralRowsAppliesTheDialogsValuesInOneUndo)
{
    const int32_t first = Add(-12.5, Day(3), "a");
    const int32_t second = Add(30.0, Day(4), "b");
    OpenWithGrid();
    Select({1, 2});
    bool enabled = false, checked = false;
    // The edit command must be enabled with two rows selected, where it opens the apply-to dialog
    // instead of the operation dialog.
    ASSERT_TRUE(mModule->FindCommandStatus(kCmdEditOperation, &enabled, &checked));
    EXPECT_TRUE(enabled);
    // The callback plays the user: it writes into the record the dialog was given. Only values
    // whose flag is set are applied, so labels and dates stay as they are.
    mEditDialogs.Accept([](VRLEditDialogCall& call) {
        auto& options = *static_cast<ApplyOptions*>(call.record);
        options.typeFlag = 1;
        options.type = 1; // Recette
        options.monthFlag = 1;
        options.month = 7;
    });
    ASSERT_TRUE(mModule->ObeyCommand(kCmdEditOperation));
    // The type gives the sign: as income, -12.5 becomes 12.5, while 30 was positive already and
    // does not move.
    EXPECT_DOUBLE_EQ(+Read(first).amount, 12.5);
    EXPECT_DOUBLE_EQ(+Read(second).amount, 30.0);
    EXPECT_EQ(+Read(first).month, 7);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_DOUBLE_EQ(+Read(first).amount, -12.5);
    EXPECT_EQ(+Read(second).month, 3);
}

// Answers the grid's menu: records what it shows and chooses through `choose`.
struct MenuProbe {
    // Everything wanted from the submenus is noted while the menu is open, since their pointers do
    // not outlive it. The months and categories submenus are used without a check, so the probe
    // suits only menus that have both.
    MenuProbe()
    {
        previous = port::gui::SetPopupMenuChooser([this](const port::gui::PopupMenu& menu) {
            shown.clear();
            for (int32_t i = 0; i < menu.Count(); ++i)
                shown.push_back(menu.At(i));
            const port::gui::PopupMenu* monthsMenu = MonthsOf(menu);
            months = monthsMenu->Count();
            // Items count from 0, so 2 is March.
            marchChecked = monthsMenu->At(2).checked;
            const port::gui::PopupMenu& categoriesMenu = *SubmenuOf(menu, 1);
            categories = categoriesMenu.Count();
            categoryChecked = false;
            for (int32_t i = 0; i < categoriesMenu.Count(); ++i)
                categoryChecked = categoryChecked || categoriesMenu.At(i).checked;
            // With no `choose` set the answer is 0, which picks nothing: the menu is only looked
            // at.
            return choose ? choose(menu) : 0;
        });
    }
    // The installed chooser holds a pointer to this probe, so it has to be taken out before the
    // probe goes.
    ~MenuProbe() { port::gui::SetPopupMenuChooser(previous); }
    // The submenus in order: modes, categories, affectations, months.
    static const port::gui::PopupMenu* SubmenuOf(const port::gui::PopupMenu& menu, int index)
    {
        // The index goes down only on items that have a submenu, as the && stops before it for the
        // others; plain commands in between do not shift the count. With too few submenus the
        // result is null.
        for (int32_t i = 0; i < menu.Count(); ++i)
            if (menu.At(i).submenu != nullptr && index-- == 0)
                return menu.At(i).submenu;
        return nullptr;
    }
    static const port::gui::PopupMenu* MonthsOf(const port::gui::PopupMenu& menu)
    {
        return SubmenuOf(menu, 3);
    }
    std::vector<port::gui::PopupMenu::Item> shown; // submenus are gone once the menu closes
    int32_t months = 0;
    bool marchChecked = false;
    int32_t categories = 0;
    bool categoryChecked = false;
    // Set between two right clicks to turn a look at the menu into a choice; it returns the
    // command of the item picked.
    std::function<int32_t(const port::gui::PopupMenu&)> choose;
    port::gui::PopupMenuChooser previous;
};

TEST_F(RegisterActionsTest, TheGridsMenuOffersTheCommandsAndAppliesAChosenValue)
{
    Add(-1.0, Day(3), "a");
    Add(-2.0, Day(4), "b");
    OpenWithGrid();
    MenuProbe probe;
    Select({1});
    // RightClickRow counts from 0, unlike the Select helper, so this is the row just selected.
    mModule->listView->RightClickRow(0, Point{2, 2});
    // 17 commands and 4 submenus; "Générer un document..." only once the register answers it.
    bool enabled = false, checked = false;
    // The number of commands is taken from whether the register answers 3018, so the test holds in
    // both states.
    const size_t commandCount = mModule->FindCommandStatus(3018, &enabled, &checked) ? 17 : 16;
    ASSERT_EQ(probe.shown.size(), commandCount + 4);
    size_t commands = 0;
    for (const auto& item : probe.shown)
        commands += item.submenu == nullptr ? 1 : 0;
    EXPECT_EQ(commands, commandCount);
    // Counted from the end, where the place does not depend on the optional command. Grouping is
    // off while a single row is selected.
    EXPECT_FALSE(probe.shown[probe.shown.size() - 4].enabled); // 3003 "Grouper en sous-opérations"
    EXPECT_TRUE(probe.shown.front().enabled);
    EXPECT_EQ(probe.months, 12);
    EXPECT_TRUE(probe.marchChecked); // both rows of March
    std::vector<std::string> titles;
    for (const auto& item : probe.shown)
        if (item.submenu != nullptr)
            titles.push_back(item.text);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles[3], "Mois");
    Select({1, 2});
    // The item at 4 is the fifth month, and its command is returned as if clicked. It applies to
    // the whole selection, not only to the row under the pointer, and one undo restores both.
    probe.choose = [](const port::gui::PopupMenu& menu) {
        return MenuProbe::MonthsOf(menu)->At(4).command;
    }; // "Mai"
    mModule->listView->RightClickRow(0, Point{2, 2});
    EXPECT_EQ(+Read(Positions()[0]).month, 5);
    EXPECT_EQ(+Read(Positions()[1]).month, 5);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(+Read(Positions()[0]).month, 3);
    EXPECT_EQ(+Read(Positions()[1]).month, 3);
}

TEST_F(RegisterActionsTest, TheGridsMenuReachesTheThreeHundredthCategoryAndSkipsAGoneOne)
{
    auto& categories = mCompte.GetCategoriesSet();
    for (int16_t id = 1; id <= 300; ++id) {
        // A named variable, as the set is handed the name itself and not a temporary.
        Str255 name = Str255::FromUtf8("Catégorie " + std::to_string(id));
        categories.AddRecord(id, name, Categorie{}, nullptr);
    }
    const int32_t position = Add(-1.0, Day(3), "a");
    OperationRecord record = Read(position);
    record.categoryId = 301; // a category deleted since
    mCompte.ModifyOperation(position, record);
    OpenWithGrid();
    MenuProbe probe;
    Select({1});
    // Item 0 comes ahead of the categories, so item 300 is the three hundredth category and the
    // submenu has 301 items.
    probe.choose = [](const port::gui::PopupMenu& menu) {
        return MenuProbe::SubmenuOf(menu, 1)->At(300).command;
    };
    mModule->listView->RightClickRow(0, Point{2, 2});
    EXPECT_EQ(probe.categories, 301);
    // The operation's category no longer exists, so no item is ticked, not even by mistake the
    // last one.
    EXPECT_FALSE(probe.categoryChecked);
    // Compared with the id at place 300 in the set and not with the number 300, since the menu
    // follows the set's order.
    EXPECT_EQ(Read(position).categoryId, categories.IdAt(300, true));
}

TEST_F(RegisterActionsTest, TheDateActionsMovePlannedAndCommittedDates)
{
    const int32_t now = GetCurrentDateTime();
    // The ticked operation of 27 March is the last statement the others are measured against.
    const int32_t statement = Add(-1.0, Day(27), "relevé", kStatePointe);
    Mode rule;
    rule.debit.enabled = 1;
    rule.debit.kind = 2;
    rule.debit.date1 = 5;
    rule.debit.date2 = 25;
    const int16_t mode = AddMode("Carte", rule);
    const int32_t ruled = Add(-10.0, Day(10), "carte");
    OperationRecord record = Read(ruled);
    record.modeId = mode;
    mCompte.ModifyOperation(ruled, record);
    const int32_t plain = Add(-20.0, Day(12), "sans mode");
    // Six hours ago and, below, twenty-five hours ahead: one on the side that moves to tomorrow,
    // the other already past today.
    const int32_t planned = Add(-30.0, now - 6 * 3600, "prévu", kStatePrevu);
    const int32_t tomorrow = Add(-40.0, now + 86400 + 3600, "demain", kStatePrevu);
    OpenWithGrid();

    mDialogs.AnswerYes();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdAdjustDatesPointage));
    // The mode's rule decides first: the operation of 10 March goes to 5 May. The one without a
    // mode takes the day after the statement, 28 March.
    EXPECT_EQ(Read(ruled).pointedDate, Day(5, 5));
    EXPECT_EQ(Read(plain).pointedDate, Day(28));
    // The action reads the clock itself a little after the test did, hence the five seconds
    // allowed.
    EXPECT_NEAR(Read(planned).pointedDate.Stored(), now + 86400, 5);
    // 0 means no pointed date: what already lies ahead, and the ticked operation, are left alone.
    EXPECT_EQ(Read(tomorrow).pointedDate, 0);
    EXPECT_EQ(Read(statement).pointedDate, 0);
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(Read(ruled).pointedDate, 0);

    mDialogs.AnswerYes();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdAdjustOpPrevues));
    // This action moves the operation's own date, where the previous one set the pointed date. The
    // planned operation of tomorrow and the committed one keep theirs.
    EXPECT_NEAR(Read(planned).date.Stored(), now + 86400, 5);
    EXPECT_EQ(Read(tomorrow).date, now + 86400 + 3600);
    EXPECT_EQ(Read(plain).date, Day(12));
}

// Over the whole window: a committed operation takes the day after the last statement only when
// it is dated on or before it, a planned one tomorrow only when dated on or before today; the
// days stored below 1970 and from 20 January 2038 on keep their order.
TEST_F(RegisterActionsTest, TheDateActionsMoveOnlyTheDatesUpToTheirLimitOverTheWholeWindow)
{
    // Sets the clock back when the scope ends, also when an ASSERT leaves the test early, so later
    // tests see the real time.
    struct FrozenNow {
        explicit FrozenNow(int32_t now) { port::SetFrozenLocalTime(DateToSeconds(now)); }
        ~FrozenNow() { port::SetFrozenLocalTime(std::nullopt); }
    };
    // The ten hours are added in plain seconds and the result converted back, giving 17 December
    // 2026 at 10:00 in the stored form.
    const int32_t now = SecondsToDate(DateToSeconds(MakeDate(17, 12, 2026)) + 10 * 3600);
    const FrozenNow frozen(now);
    const int32_t lastStatement = Day(27, 11, 2026);
    Add(-1.0, lastStatement, "relevé", kStatePointe);
    // One window day with the positions of its two operations, committed and planned, so that both
    // can be checked against the same date.
    struct Row {
        int32_t date;
        int32_t committed;
        int32_t planned;
    };
    std::vector<Row> rows;
    for (const int32_t date : windowdays::WindowDates())
        rows.push_back({date, Add(-2.0, date, "engagé"), Add(-3.0, date, "prévu", kStatePrevu)});
    OpenWithGrid();

    mDialogs.AnswerYes();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdAdjustDatesPointage));
    for (const Row& row : rows) {
        const std::string name = windowdays::WindowDayName(row.date);
        // Stored values at the ends of the window do not sort as plain integers, so the
        // expectation goes through CompareDateTimes. With the statement on 27 November, an
        // operation of that day moves to the 28th and one dated the 28th keeps 0.
        const bool committedMoves = CompareDateTimes(row.date, lastStatement) <= 0;
        const bool plannedMoves = CompareDateTimes(row.date, now) <= 0;
        EXPECT_EQ(Read(row.committed).pointedDate.Stored(), committedMoves ? AddDays(lastStatement, 1) : 0)
            << name;
        // With the clock frozen the result is exact: 18 December at 10:00, time of day included.
        EXPECT_EQ(Read(row.planned).pointedDate.Stored(), plannedMoves ? AddDays(now, 1) : 0) << name;
        EXPECT_EQ(Read(row.planned).date.Stored(), row.date) << name;
    }
    // Needed before the second action, whose checks expect the pointed dates to be back at 0.
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());

    mDialogs.AnswerYes();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdAdjustOpPrevues));
    for (const Row& row : rows) {
        const std::string name = windowdays::WindowDayName(row.date);
        const bool plannedMoves = CompareDateTimes(row.date, now) <= 0;
        EXPECT_EQ(Read(row.planned).date.Stored(), plannedMoves ? AddDays(now, 1) : row.date) << name;
        EXPECT_EQ(Read(row.committed).date.Stored(), row.date) << name;
        EXPECT_EQ(Read(row.planned).pointedDate.Stored(), 0) << name;
    }
}

TEST_F(RegisterActionsTest, GroupingMakesOneOperationOfSplitLinesAndRedoAsksNothing)
{
    Add(10.0, Day(3), "un");
    Add(-4.0, Day(4), "deux");
    Add(2.5, Day(5), "trois");
    OpenWithGrid();
    Select({1, 2, 3});
    // Accepted without a callback, the dialog keeps the values the action proposed.
    mEditDialogs.Accept();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdGrouper));
    ASSERT_EQ(Positions().size(), 1u);
    const int32_t group = Positions().front();
    // 10 - 4 + 2.5 = 8.5. The three operations are replaced by one committed operation, and their
    // labels and amounts live on as its lines.
    EXPECT_DOUBLE_EQ(+Read(group).amount, 8.5);
    EXPECT_EQ(Read(group).state, kStateEngage);
    EXPECT_EQ(Read(group).month, 3);
    EXPECT_EQ(LinesOf(group),
              (std::vector<std::pair<std::string, double>>{{"un", 10.0}, {"deux", -4.0}, {"trois", 2.5}}));
    CPActionHandler& handler = mModule->GetUndoHandler();
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 3);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 1);
    // Still one call after undo and redo: the accepted values are kept with the action.
    EXPECT_EQ(mEditDialogs.Calls().size(), 1u);
}

// Operations grouped become split lines that say which operation each came from, an operation's
// own split lines too: a statement line taken into one of them still finds its money.
TEST_F(RegisterActionsTest, GroupedSplitLinesSayWhichOperationTheyCameFrom)
{
    const int32_t plain = Add(-38.2, Day(3), "maif");
    const int32_t split = Add(-20.0, Day(4), "courses");
    // 15 of the 20 are split, so grouping has to produce a line for the remaining 5 as well.
    AddLine(split, -15.0, "pain");
    const int16_t maif = int16_t(Read(plain).header.number);
    const int16_t courses = int16_t(Read(split).header.number);
    OpenWithGrid();
    Select({1, 2});
    mEditDialogs.Accept();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdGrouper));
    ASSERT_EQ(Positions().size(), 1u);
    const int32_t number = Read(Positions().front()).header.number;
    std::map<int16_t, double> sums;
    SousOperationRecord line;
    int32_t linePosition = 0;
    // Amounts are added up by the operation each line came from: -15 and -5 both count for the
    // second one and give its full -20.
    for (bool more = mCompte.GetFirstSousOperation(number, line, linePosition); more;
         more = mCompte.GetNextSousOperation(number, line, linePosition))
        sums[line.groupedFrom] += line.amount;
    EXPECT_EQ(sums, (std::map<int16_t, double>{{maif, -38.2}, {courses, -20.0}}));
}

TEST_F(RegisterActionsTest, GroupingTakesTheMeanMonthAndRefusesMixedTicking)
{
    struct Case {
        int32_t firstDate;
        uint16_t firstMonth;
        int32_t secondDate;
        uint16_t secondMonth;
        uint16_t month;
    };
    // The mean is taken across the year end: December and the January after it count as 12 and 13,
    // the mean is 12.5 and 12 is expected. Averaging 12 and 1 alone would give 6. January and
    // March give 2.
    const Case cases[] = {
        {Day(10, 12, 2006), 12, Day(10, 1, 2007), 1, 12},
        {Day(10, 1, 2007), 1, Day(10, 3, 2007), 3, 2},
    };
    OpenWithGrid();
    // Empties the account before adding, so rows 1 and 2 are just the two operations of the case.
    // Positions returns a list of its own, which deleting does not disturb.
    auto replaceOperations = [this](std::initializer_list<OperationRecord> records) {
        for (const int32_t position : Positions())
            mCompte.DeleteOperation(position);
        // The elements of an initializer_list are const, so each is copied before it is handed
        // over.
        for (OperationRecord record : records) {
            int32_t position = 0;
            mCompte.AddOperation(record, position, false);
        }
        Select({1, 2});
    };
    // The month is set apart from the date, as it is a field of its own that grouping averages.
    auto operation = [this](double amount, int32_t date, uint16_t month, uint8_t state) {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, false);
        record.amount = amount;
        record.date = StoredDate(date);
        record.month = month;
        record.state = state;
        return record;
    };
    for (const Case& c : cases) {
        replaceOperations({operation(1.0, c.firstDate, c.firstMonth, kStateEngage),
                           operation(2.0, c.secondDate, c.secondMonth, kStateEngage)});
        mEditDialogs.Accept();
        ASSERT_TRUE(mModule->ObeyCommand(kCmdGrouper));
        EXPECT_EQ(Read(Positions().front()).month, c.month);
    }
    replaceOperations({operation(1.0, Day(3), 3, kStatePointe), operation(2.0, Day(4), 3, kStateEngage)});
    // No answer is prepared for the group dialog: the refusal comes before it, and both operations
    // stay.
    ASSERT_TRUE(mModule->ObeyCommand(kCmdGrouper));
    EXPECT_EQ(Alerts(),
              std::vector<std::string>{"Impossible de grouper des opérations pointées avec d'autres non "
                                       "pointées !"});
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
}

TEST(RemiseNumber, TheDigitsCountUpFromTheEnd)
{
    // The count starts at the last character and carries leftwards as long as it meets digits:
    // "099" gives "100". A letter or the start of the text stops the carry, so "A99" becomes "A00"
    // and "999" becomes "000", and the length does not change. Without a digit at the end nothing
    // moves.
    const std::pair<const char*, const char*> cases[] = {
        {"41", "42"},   {"099", "100"}, {"R-19", "R-20"}, {"A99", "A00"},
        {"999", "000"}, {"", ""},       {"R-", "R-"},
    };
    for (const auto& [from, to] : cases) {
        // A length byte and up to seven characters, cleared for each case.
        uint8_t number[8] = {};
        SetPString(number, from);
        ProposeNextRemiseNumber(number);
        EXPECT_EQ(Text(number), to) << from;
    }
}

TEST_F(RegisterActionsTest, TheDepositDocumentFillsOneLinePerOperationAndLeavesTheRestEmpty)
{
    RemiseDocumentContext context;
    context.account = &mCompte;
    // Given by hand and not computed here: 10 + 20 + 30.
    context.total = 60.0;
    for (int n = 1; n <= 3; ++n) {
        const int32_t position = Add(10.0 * n, Day(n), ("cheque " + std::to_string(n)).c_str());
        context.operations.push_back(position);
    }
    std::vector<std::string> lines;
    Str255 value;
    for (int line = 1; line <= 10; ++line) {
        // The context keeps its place between calls, so the same two names asked again answer for
        // the next operation. Asking in another order within a line could mix two operations.
        ASSERT_TRUE(ResolveRemiseDocumentVariable(Str255::FromUtf8("N"), value, &context));
        std::string text = value.ToUtf8();
        ASSERT_TRUE(ResolveRemiseDocumentVariable(Str255::FromUtf8("libelle"), value, &context));
        lines.push_back(text + "|" + value.ToUtf8());
    }
    EXPECT_EQ(lines[0], "1|cheque 1");
    EXPECT_EQ(lines[2], "3|cheque 3");
    // Past the last operation the names are still known and give empty text, so the unused lines
    // of the document come out blank.
    for (size_t line = 3; line < 10; ++line)
        EXPECT_EQ(lines[line], "|");
    ASSERT_TRUE(ResolveRemiseDocumentVariable(Str255::FromUtf8("T"), value, &context));
    EXPECT_EQ(value.ToUtf8(), "3");
    ASSERT_TRUE(ResolveRemiseDocumentVariable(Str255::FromUtf8("TOTAL"), value, &context));
    EXPECT_EQ(value.ToUtf8(), "60,00");
    // The account's letter variables answer the other names.
    BankInfo bank;
    // Read, changed and written back, so the other bank fields keep their values.
    mCompte.GetBankInfo(bank);
    SetPString(bank.bankName, "Banque Zenith");
    mCompte.SetBankInfo(bank);
    ASSERT_TRUE(ResolveRemiseDocumentVariable(Str255::FromUtf8("BANQUE"), value, &context));
    EXPECT_EQ(value.ToUtf8(), "Banque Zenith");
    // A name is matched whole: one letter too many and it is unknown, which is told by false.
    EXPECT_FALSE(ResolveRemiseDocumentVariable(Str255::FromUtf8("BANQUES"), value, &context));
}

TEST_F(RegisterActionsTest, ADepositGroupsTheChequesAndUndoGivesThemAndTheNumberBack)
{
    RemiseSettings settings;
    SetPString(settings.number, "R-19");
    mCompte.SetRemiseSettings(settings);
    const int32_t first = Add(100.0, Day(3), "Cheque Dupont", kStatePrevu);
    const int32_t second = Add(50.0, Day(4), "Cheque Durand");
    // 20 of the 50 are split, so the deposit should show 30 for the rest and 20 for the line.
    AddLine(second, 20.0, "part");
    OpenWithGrid();
    Select({1, 2});
    std::string label;
    // Runs while the dialog is up, when the proposed values can be seen: the stored number R-19 is
    // already counted up to R-20 there.
    mEditDialogs.Accept([&label](VRLEditDialogCall& call) {
        label = Text(static_cast<VRLRemiseValues*>(call.record)->label);
        EXPECT_EQ(Text(static_cast<VRLRemiseValues*>(call.record)->settings.number), "R-20");
    });
    ASSERT_TRUE(mModule->ObeyCommand(kCmdRemiser));
    // Only the first ten characters are fixed; what follows is not compared.
    EXPECT_EQ(label.substr(0, 10), "Remise du ");
    ASSERT_EQ(Positions().size(), 1u);
    const int32_t deposit = Positions().front();
    EXPECT_DOUBLE_EQ(+Read(deposit).amount, 150.0);
    EXPECT_EQ(LinesOf(deposit),
              (std::vector<std::pair<std::string, double>>{
                  {"Cheque Dupont", 100.0}, {"Cheque Durand", 30.0}, {"Cheque Durand/part", 20.0}}));
    // The number accepted in the dialog is now the account's own; undo has to restore it along
    // with the two cheques, or the next deposit would skip one.
    mCompte.GetRemiseSettings(settings);
    EXPECT_EQ(Text(settings.number), "R-20");

    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 2);
    mCompte.GetRemiseSettings(settings);
    EXPECT_EQ(Text(settings.number), "R-19");
    (void)first;
}

// A deposit commits its cheques at the moment it is made (their pointed date, and the grouped
// deposit's, carry the time of day): today's balances, read at today's midnight as the cash-flow
// windows read a day, hold them, grouped or not.
TEST_F(RegisterActionsTest, ADepositMadeTodayIsInTodaysBalance)
{
    for (const uint8_t group : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(group != 0 ? "grouped" : "each cheque committed");
        // The second pass must not find the first pass's deposit, which would count in today's
        // balance too.
        for (const int32_t position : Positions())
            mCompte.DeleteOperation(position);
        Add(1260.0, Day(3), "Cheque Dupont", kStatePrevu);
        Add(2400.0, Day(4), "Cheque Durand", kStatePrevu);
        // The grid is opened in the first pass only and serves both.
        if (group != 0)
            OpenWithGrid();
        Select({1, 2});
        mEditDialogs.Accept([group](VRLEditDialogCall& call) {
            auto& values = *static_cast<VRLRemiseValues*>(call.record);
            values.settings.group = group;
            values.settings.print = 0;
            values.settings.copyNumber = uint8_t(group == 0 ? 1 : 0);
        });
        ASSERT_TRUE(mModule->ObeyCommand(kCmdRemiser));
        MontantSet today, yesterday;
        // Today with its time of day dropped. The cheques are committed at a later moment of the
        // same day, and the balance at midnight must still include them.
        const int32_t midnight = CPDate::Now().Day().Stored();
        mCompte.GetTotaux()->GetCumulsAt(midnight, today);
        mCompte.GetTotaux()->GetCumulsAt(AddDays(midnight, -1), yesterday);
        // Taking yesterday's balance away leaves only what today brought: 1260 + 2400 = 3660.
        EXPECT_DOUBLE_EQ(today.engage - yesterday.engage, 3660.0);
    }
}

TEST_F(RegisterActionsTest, ADepositDocumentWithoutItsTemplatesFolderChangesNothing)
{
    const int32_t position = Add(100.0, Day(3), "a", kStatePrevu);
    OpenWithGrid();
    Select({1});
    mEditDialogs.Accept([](VRLEditDialogCall& call) {
        auto& values = *static_cast<VRLRemiseValues*>(call.record);
        // Not grouped but with a document, so the run depends on the templates. The command still
        // counts as handled, yet the cheque stays planned and no action is left to undo.
        values.settings.group = 0;
        values.settings.print = 1;
    });
    ASSERT_TRUE(mModule->ObeyCommand(kCmdRemiser));
    EXPECT_EQ(Read(position).state, kStatePrevu);
    EXPECT_FALSE(mModule->GetUndoHandler().CanUndo());
}

TEST_F(RegisterActionsTest, ADepositRefusesATickedOperation)
{
    Add(100.0, Day(3), "a");
    Add(50.0, Day(4), "b", kStatePointe);
    OpenWithGrid();
    Select({1, 2});
    ASSERT_TRUE(mModule->ObeyCommand(kCmdRemiser));
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Certaines opérations sont pointées et ne peuvent donc être "
                                                 "remisées !"});
    // The ticked operation is found before the dialog is opened, so nothing was asked.
    EXPECT_TRUE(mEditDialogs.Calls().empty());
}

TEST_F(RegisterActionsTest, ACancelledChequeTakesTheBooksNextNumberWhichUndoLeaves)
{
    Chequier book;
    // Ten cheques from 1000 on, without a prefix.
    SetPString(book.prefix, "");
    book.firstNumber = 1000;
    book.count = 10;
    Str255 name = Str255::FromUtf8("Carnet");
    mCompte.GetChequiersSet().AddRecord(1, name, book, nullptr);
    Mode cheque;
    cheque.chequierId = 1;
    const int16_t mode = AddMode("Chèque", cheque);
    // A mode without a book, to show that the action picks the one that has one.
    AddMode("Espèces", Mode{});
    OpenWithGrid();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdChequeAnnule));
    ASSERT_EQ(Positions().size(), 1u);
    const OperationRecord record = Read(Positions().front());
    EXPECT_EQ(Text(record.label), "Chèque annulé");
    EXPECT_EQ(record.state, kStatePointe);
    EXPECT_EQ(record.fictive, 1);
    EXPECT_EQ(record.modeId, mode);
    EXPECT_DOUBLE_EQ(+record.amount, 0.0);
    EXPECT_EQ(record.pointedDate, record.date);
    // The first number of the book, padded with zeros to seven digits.
    EXPECT_EQ(Text(record.noPiece), "0001000");
    ASSERT_TRUE(mModule->GetUndoHandler().UndoLastAction());
    EXPECT_EQ(mCompte.GetOperationCount(), 0);
    mCompte.GetChequiersSet().ReadRecord(1, book);
    // The operation is gone but the book stays past its first cheque: a used number is not offered
    // again, unlike the deposit number, which undo gives back.
    EXPECT_EQ(+book.nextOffset, 2);
}

TEST_F(RegisterActionsTest, TheChequeModesFollowTheModesAndAnnounceARemovalByTheirPlace)
{
    Mode withBook;
    withBook.chequierId = 4; // a book deleted since still counts
    Mode atEntry;
    atEntry.chequierAtEntry = 1;
    const int16_t first = AddMode("Chèque", withBook);
    AddMode("Espèces", Mode{});
    const int16_t third = AddMode("Chèque au choix", atEntry);
    // A view of the modes set that keeps only modes with a book or with a book chosen at entry, so
    // two of the three appear.
    VRLModeWithChequierSet modes(mCompte.GetModesSet());
    ASSERT_EQ(modes.Count(), 2);
    EXPECT_EQ(modes.IdAt(1, true), first);
    EXPECT_EQ(modes.IdAt(2, true), third);
    struct Recorder : CPListener {
        void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                             void* parameter) override
        {
            // The parameter is cast only once class and message match, as its type depends on
            // them.
            if (messageClass == kMsgClassResourceSet && message == kMsgResourceRemoved)
                removed.push_back(static_cast<CPResourceRemovedMessage*>(parameter)->position);
        }
        std::vector<int32_t> removed;
    } recorder;
    modes.AddListener(&recorder);
    CPResourceSet& parent = mCompte.GetModesSet();
    parent.RemoveRecord(third, parent.PositionOf(third));
    // The removal is made in the parent set but announced with the mode's place in this smaller
    // set, 2, which is what a list showing it needs.
    EXPECT_EQ(recorder.removed, std::vector<int32_t>{2});
    EXPECT_EQ(modes.Count(), 1);
}

TEST_F(RegisterActionsTest, PredefineAndAutomateMakeRecordsThatUndoRemoves)
{
    // Makes the amount text below show its grouping: "1 234,50".
    mGroupe.SetUseThousandsSeparator(true);
    const int32_t position = Add(-1234.5, Day(31, 1), "Loyer", kStatePointe);
    OpenWithGrid();
    Select({1});
    VRLScriptedAccountModuleServices windows;
    const CPPrefsPaneRequest* shownRequest = nullptr;
    int16_t shownId = 0;
    // Notes which record the properties window was asked to show; a null request is allowed for
    // and counts as id 0.
    windows.properties = [&](VRLCompte&, const CPPrefsPaneRequest* request) {
        shownRequest = request;
        shownId = request != nullptr ? request->recordId : 0;
    };
    // The name first, then two yes or no answers, in the order the command asks for them.
    mDialogs.AnswerText("Loyer mensuel").AnswerYes().AnswerNo();
    ASSERT_TRUE(mModule->ObeyCommand(kCmdPredefinir));
    CPResourceSet& predefined = mCompte.GetOpPredsSet();
    ASSERT_EQ(predefined.Count(), 1);
    const int16_t id = predefined.IdAt(1, true);
    EXPECT_EQ(shownId, id);
    OpPredefinie record;
    predefined.ReadRecord(id, &record, sizeof record);
    // The expense of -1234.5 is kept as type 0 with a formula that has no sign.
    EXPECT_EQ(record.type, 0);
    EXPECT_EQ(Text(record.amountFormula), "1 234,50");
    EXPECT_EQ(record.hasAmount, 1);
    EXPECT_EQ(record.hasDate, 0);
    // The ticked state of the source is not carried over: what the record generates starts as
    // committed, in the current month.
    EXPECT_EQ(record.state, kStateEngage);
    EXPECT_EQ(record.monthRule, kMonthRuleCurrent);
    CPActionHandler& handler = mModule->GetUndoHandler();
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(predefined.Count(), 0);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(predefined.Count(), 1);

    mDialogs.AnswerText("Loyer auto");
    ASSERT_TRUE(mModule->ObeyCommand(kCmdAutomatiser));
    CPResourceSet& autos = mCompte.GetOpAutosSet();
    ASSERT_EQ(autos.Count(), 1);
    OperationAuto automatic;
    autos.ReadRecord(autos.IdAt(1, true), &automatic, sizeof automatic);
    // The source is dated 31 January and repeats monthly; February has no 31st, so the next date
    // is its last day, the 28th.
    EXPECT_EQ(automatic.next, Day(28, 2));
    EXPECT_EQ(automatic.periodUnit, kUnitMonths);
    EXPECT_EQ(automatic.hasAdvance, 1);
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(autos.Count(), 0);
    (void)position;
    (void)shownRequest;
}

TEST_F(RegisterActionsTest, ShowingATransferNeedsALinkedTransfer)
{
    // An ordinary operation with no linked transfer behind it.
    Add(-10.0, Day(3), "pas un virement");
    OpenWithGrid();
    Select({1});
    // The command counts as handled even when it can only answer with an alert.
    ASSERT_TRUE(mModule->ObeyCommand(kCmdShowVirement));
    EXPECT_EQ(Alerts(),
              std::vector<std::string>{"Vous devez sélectionner une opération ayant fait l'objet d'un "
                                       "virement avec lien dynamique."});
}

} // namespace
} // namespace registertest
