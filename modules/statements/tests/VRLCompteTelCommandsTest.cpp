// The window's commands on the module: their status by selection and mode, ticking, dating,
// adding and deleting lines with undo and redo, the card modes' switches and checks, the keys
// and the balance question.

#include "modules/statements/tests/AnsweringTel.h"
#include "modules/statements/tests/TelFixture.h"

#include "foundation/CPActionHandler.h"
#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountRecords.h"
#include "model/account/tests/MessageRecorder.h"
#include "modules/common/VRLCompteLoadInternetDataAssistant.h"
#include "modules/common/VRLEnclosureFiles.h"
#include "modules/statements/VRLCompteTelAction.h"
#include "modules/statements/VRLTelListSelection.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/sys/Beep.h"
#include "port/sys/SystemQueries.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

// An action that hides a line, changes an operation, then fails.
class FailingAction : public VRLCompteTelAction {
public:
    explicit FailingAction(VRLCompteTel* module) : VRLCompteTelAction(409, 6, 409, 5, module) {}

protected:
    // Fails only after both a line and an operation have been changed, so the caller has two kinds
    // of change to take back. It reads item 1 of both selections, so a line and a row must be
    // selected before the action is posted.
    bool DoAction() override
    {
        // Held as a local copy, so the address given to MarkLineProcessed belongs to this function
        // and not to the selection.
        const InternetDataItem line = mSelectedLines.GetItem(1);
        MarkLineProcessed(&line);
        OperationRecord record;
        const int32_t position = mSelectedRows.GetItem(1).operationNumber;
        // The whole record is read first and written back with one field changed, so the other
        // fields keep their values.
        GetCompte().GetOperationAt(position, record);
        record.state = kStatePointe;
        ModifyOperation(position, &record);
        throw CPException(1);
    }
};

} // namespace

// Drives the module through its commands and keys with scripted dialogs in place of a user.
// Answers must be queued before the command that asks for them, because ObeyCommand runs its
// dialogs before it returns. Line and row numbers here count from 1 and refer to what is shown at
// that moment, while operation positions refer to the account.
class TelCommands : public TelFixture {
protected:
    void SetUp() override
    {
        // The base fixture must run first: it provides the account that the replacement module
        // below is built on.
        TelFixture::SetUp();
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++beeps; });
        // The fixture's own module is destroyed before its replacement is built, so two modules
        // never work on the same account at once.
        module.reset();
        tel = new AnsweringTel(compte.get());
        // The smart pointer owns the module from here on; tel is a plain second pointer to the
        // same object and must not be deleted.
        module.reset(tel);
    }
    void TearDown() override
    {
        // The hook captures this, so it is removed before the fixture is taken down; a later beep
        // would otherwise call into a dead test object.
        port::SetBeepHook(nullptr);
        TelFixture::TearDown();
    }

    // Opens the module on these lines ("OPER" unless a card number is given).
    void Open(const std::string& text)
    {
        WriteTel(text);
        module->OpenModule();
    }
    std::vector<int32_t> Selected(VRLTelListSelection& selection)
    {
        std::vector<int32_t> items;
        selection.GetSelectedItems(items);
        return items;
    }
    std::vector<int32_t> Lines() { return Selected(module->GetLinesSelection()); }
    std::vector<int32_t> Rows() { return Selected(module->GetRowsSelection()); }
    // Replaces both selections: everything is deselected first, so nothing the module selected by
    // itself is left over. Empty lists therefore mean that nothing is selected.
    void Select(std::vector<int32_t> lines, std::vector<int32_t> rows)
    {
        module->GetLinesSelection().DeselectAll();
        module->GetRowsSelection().DeselectAll();
        for (const int32_t line : lines)
            module->GetLinesSelection().SelectItem(line, true);
        for (const int32_t row : rows)
            module->GetRowsSelection().SelectItem(row, true);
    }
    // Finds the shown row that holds the operation at this account position, or 0 when it is not
    // shown. Rows can be renumbered when operations are added or the mode changes, so callers ask
    // again instead of keeping the number.
    int32_t RowOf(int32_t position)
    {
        for (uint32_t row = 1; row <= module->GetRows().GetCount(); ++row)
            if (module->GetRows().GetItem(row).operationNumber == position)
                return int32_t(row);
        return 0;
    }
    OperationRecord Operation(int32_t position)
    {
        OperationRecord record;
        compte->GetOperationAt(position, record);
        return record;
    }
    // Also fails the test when the module does not know the command, so a false result means known
    // but disabled. The check mark is written only when the caller passes a place for it.
    bool Enabled(int32_t command, bool* checked = nullptr)
    {
        bool enabled = false;
        bool check = false;
        EXPECT_TRUE(module->FindCommandStatus(command, &enabled, &check)) << command;
        if (checked != nullptr)
            *checked = check;
        return enabled;
    }
    // Keeps the order in which the commands are given, so an expected list must follow the order
    // of kModuleCommands.
    std::vector<int32_t> EnabledOf(std::initializer_list<int32_t> commands)
    {
        std::vector<int32_t> on;
        for (const int32_t command : commands)
            if (Enabled(command))
                on.push_back(command);
        return on;
    }
    // Takes the first 30 bytes of each recorded dialog, questions as well as alerts, in the order
    // they came up. StringText cuts at the same length, so the two can be compared directly.
    std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : dialogs.Calls())
            texts.push_back(call.text.substr(0, 30));
        return texts;
    }
    // The number holds a string table and an index: 35320 is string 20 of table 353, since 35320 /
    // 100 = 353 and 35320 % 100 = 20.
    static std::string StringText(int32_t id)
    {
        return Str255::FromStringTable(int16_t(id / 100), int16_t(id % 100)).ToUtf8().substr(0, 30);
    }
    // The same command undoes and then redoes: a second call in a row brings the action back, and
    // the tests below rely on this.
    void Undo() { module->GetUndoHandler().ObeyCommand(CPActionHandler::kCmdUndo); }
    // Changes two preferences and keeps the others as stored. Leaving out the second argument sets
    // clearAfterDating to 0, whatever it was before.
    void SetEnterKey(uint8_t key, uint8_t clearAfterDating = 0)
    {
        VRLTelPrefs prefs;
        compte->GetTelPrefs(prefs);
        prefs.enterKey = key;
        prefs.clearAfterDating = clearAfterDating;
        compte->SetTelPrefs(prefs);
    }

    CPScriptedDialogServices dialogs;
    // Not owned: it is the object held by module, seen through its test type so that its scripted
    // answers can be set.
    AnsweringTel* tel = nullptr;
    int beeps = 0;
    static constexpr std::initializer_list<int32_t> kModuleCommands = {3400, 3401, 3402, 3403, 3404, 3405,
                                                                       3406, 3410, 3411, 3412, 3413, 3414,
                                                                       3415, 3416, 3417, 3418, 9202, 57632};
};

TEST_F(TelCommands, StatusFollowsSelectionsAndModes)
{
    Open(Oper(DateText(Day(2, 3)), "PAIN", "-50,00") + Oper(DateText(Day(3, 3)), "LOYER", "-700,00"));
    const int32_t bread = AddOperation(-50.0, kStateEngage, Day(1, 3));
    // With nothing selected, the commands that work on a line or a pair are absent from the
    // enabled list.
    EXPECT_EQ(EnabledOf(kModuleCommands), (std::vector<int32_t>{3410, 3413, 3414, 3418, 9202}));

    AddCard("Visa", "4975");
    // Compared with the list above, the account's first card adds 3411 and nothing else.
    EXPECT_EQ(EnabledOf(kModuleCommands), (std::vector<int32_t>{3410, 3411, 3413, 3414, 3418, 9202}));

    Select({1}, {RowOf(bread)});
    bool checked = false;
    EXPECT_TRUE(Enabled(3401));
    EXPECT_TRUE(Enabled(3402));
    EXPECT_TRUE(Enabled(3412));

    // 3411 is a switch: the first call enters the all cards mode and the same command further down
    // leaves it.
    module->ObeyCommand(3411);
    ASSERT_TRUE(module->IsAllCardsMode());
    Select({}, {});
    EXPECT_FALSE(Enabled(3412, &checked));
    EXPECT_TRUE(Enabled(3411, &checked));
    EXPECT_TRUE(checked);
    module->ObeyCommand(3411);
    ASSERT_FALSE(module->IsCardMode());

    Select({1}, {RowOf(bread)});
    module->ObeyCommand(3412);
    ASSERT_TRUE(module->IsCardStatementMode());
    // The operation is given the card's id as its mode, which is what makes it appear among the
    // rows of the card statement.
    const int32_t card = AddOperation(-20.0, kStateEngage, Day(1, 3), module->GetCards().IdAt(1, true));
    Select({}, {RowOf(card)});
    EXPECT_FALSE(Enabled(3401));
    // While a card statement is being ticked the other card mode can be neither entered nor shown
    // as checked; 3412 stays enabled, as it is also the way out.
    EXPECT_FALSE(Enabled(3411, &checked));
    EXPECT_FALSE(checked);
    EXPECT_TRUE(Enabled(3412, &checked));
    EXPECT_TRUE(checked);
}

TEST_F(TelCommands, PointerTicksThePairAndUndoGivesItBack)
{
    // The piece numbers 1234 and 1235 differ on purpose: with equal amounts the pair is still
    // matched, and ticking it asks nothing.
    Open(Oper(DateText(Day(5, 3)), "PAIN", "-50,00", "1234") + Oper(DateText(Day(6, 3)), "LOYER", "-700,00"));
    const int32_t bread = AddOperation(-50.0, kStateEngage, Day(1, 3), 0, "1235");
    const int32_t rent = AddOperation(-700.0, kStateEngage, Day(2, 3));
    ASSERT_TRUE(module->SelectFirstMatchedLine());
    EXPECT_EQ(Lines(), std::vector<int32_t>{1});
    EXPECT_EQ(Rows(), std::vector<int32_t>{RowOf(bread)});

    // Return with the default preferences ticks.
    EXPECT_TRUE(module->HandleKeyPress(13, 0));
    EXPECT_TRUE(dialogs.Calls().empty());
    const OperationRecord ticked = Operation(bread);
    EXPECT_EQ(ticked.state, kStatePointe);
    // The ticked date is that of the statement line, 5 March, not the operation's own 1 March.
    EXPECT_EQ(ticked.pointedDate, Day(5, 3));
    EXPECT_EQ(Text(ticked.releve), "@");
    // The operation keeps its own piece number; the line's 1234 does not replace it.
    EXPECT_EQ(Text(ticked.noPiece), "1235");
    ASSERT_EQ(module->GetShownLines().GetCount(), 1u);
    EXPECT_EQ(Lines(), std::vector<int32_t>{1});
    EXPECT_EQ(Rows(), std::vector<int32_t>{RowOf(rent)});

    EXPECT_EQ(module->GetUndoHandler().GetLastAction()->GetUndoTextNumber(), 40906);
    Undo();
    EXPECT_EQ(Operation(bread).state, kStateEngage);
    EXPECT_EQ(Text(Operation(bread).releve), "");
    EXPECT_EQ(module->GetShownLines().GetCount(), 2u);
    // Undo also restores the selection as it was before the command, not just the line and the
    // operation.
    EXPECT_EQ(Lines(), std::vector<int32_t>{1});
    EXPECT_EQ(Rows(), std::vector<int32_t>{RowOf(bread)});
    Undo(); // redo
    EXPECT_EQ(Operation(bread).state, kStatePointe);
    EXPECT_EQ(module->GetShownLines().GetCount(), 1u);
}

TEST_F(TelCommands, SumsThatDifferAlertOrAsk)
{
    // One run of the pointing command: the amounts selected on both sides, the answers queued, the
    // texts expected and the state left behind. An empty answers list with one text means an alert
    // that offers no choice.
    struct Case {
        std::vector<double> lines;
        std::vector<double> operations;
        std::vector<bool> answers; // to the questions, in order
        std::vector<int32_t> texts;
        double firstAmount; // of the first operation afterwards
        bool done;
    };
    // Two lines of -30 and -20 against one operation of -49.99 ask first, and a yes gives the
    // operation the lines' total, -50. With several operations (-50 against -45) there is no
    // single amount to correct, so the command stops. One line of -30 against -29 raises two
    // questions; refusing the second keeps piece number 12 but still ticks. A gap of 0.004 raises
    // nothing and leaves -50.0.
    const std::vector<Case> cases = {
        {{-30.0, -20.0}, {-49.99}, {true}, {35320}, -50.0, true},
        {{-30.0, -20.0}, {-49.99}, {false}, {35320}, -49.99, false},
        {{-30.0, -20.0}, {-40.0, -5.0}, {}, {35318}, -40.0, false},
        {{-30.0}, {-40.0, -5.0}, {}, {35319}, -40.0, false},
        {{-30.0}, {-29.0}, {true, false}, {35321, 35322}, -30.0, true},
        {{-50.004}, {-50.0}, {}, {}, -50.0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::PrintToString(test.lines) + " / " +
                     ::testing::PrintToString(test.operations));
        // Rebuilds the account and module for this case, as ticking changes both. The calls stay
        // balanced: the framework's own SetUp is closed by the first TearDown here, and its final
        // TearDown closes the last SetUp.
        TearDown();
        SetUp();
        // The scripted dialogs are a member of the test object and outlive the rebuild, so the
        // calls of the previous case are dropped here.
        dialogs.ClearCalls();
        std::string text;
        for (size_t i = 0; i < test.lines.size(); ++i) {
            Str255 amount;
            NumberToPString(test.lines[i], amount.GetPtr(), 3, false);
            // The lines carry piece number 99 and the operations 12, so the check below can tell
            // whether the number was replaced.
            text += Oper(DateText(Day(uint16_t(5 + i), 3)), "L", std::string(amount.View()), "99");
        }
        Open(text);
        std::vector<int32_t> positions;
        for (const double amount : test.operations)
            positions.push_back(AddOperation(amount, kStateEngage, Day(1, 3), 0, "12"));
        std::vector<int32_t> lines, rows;
        for (size_t i = 1; i <= test.lines.size(); ++i)
            lines.push_back(int32_t(i));
        // Rows are looked up once all operations exist, because a further addition could move the
        // ones already shown.
        for (const int32_t position : positions)
            rows.push_back(RowOf(position));
        Select(lines, rows);
        for (const bool answer : test.answers)
            answer ? dialogs.AnswerYes() : dialogs.Cancel();
        module->ObeyCommand(3402);
        std::vector<std::string> expected;
        for (const int32_t id : test.texts)
            expected.push_back(StringText(id));
        EXPECT_EQ(AlertTexts(), expected);
        // The amount questions are OK/Cancel questions: OK is their default button, as Oui is
        // the piece number's.
        for (const CPDialogCall& call : dialogs.Calls())
            EXPECT_FALSE(call.cancelDefault) << call.text;
        EXPECT_EQ(Operation(positions[0]).amount, test.firstAmount);
        EXPECT_EQ(Operation(positions[0]).state == kStatePointe, test.done);
        EXPECT_EQ(Text(Operation(positions[0]).noPiece), "12");
        // A command that was refused or stopped leaves no action behind, so undo is available
        // exactly in the cases that were carried out.
        EXPECT_EQ(module->GetUndoHandler().CanUndo(), test.done);
    }
}

TEST_F(TelCommands, DaterKeepsTheStateAndLinesUnlessErasing)
{
    for (const uint8_t erase : {0, 1}) {
        // Shown as an int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(erase));
        TearDown();
        SetUp();
        dialogs.ClearCalls();
        SetEnterKey(0, erase);
        Open(Oper(DateText(Day(5, 3)), "PAIN", "-50,00"));
        const int32_t bread = AddOperation(-50.0, kStateEngage, Day(1, 3));
        Select({1}, {RowOf(bread)});
        // Key 3 dates here with the Enter preference at 0, while key 13 ticks in the earlier test.
        EXPECT_TRUE(module->HandleKeyPress(3, 0));
        EXPECT_EQ(Operation(bread).state, kStateEngage);
        EXPECT_EQ(Operation(bread).pointedDate, Day(5, 3));
        // Dating leaves the line in the list unless clearAfterDating is set; undo gives one shown
        // line in both cases.
        EXPECT_EQ(module->GetShownLines().GetCount(), erase != 0 ? 0u : 1u);
        if (erase == 0) {
            // The pair stays selected, so that "Pointer" can follow at once.
            EXPECT_EQ(Lines(), std::vector<int32_t>{1});
            EXPECT_EQ(Rows(), std::vector<int32_t>{RowOf(bread)});
            EXPECT_TRUE(Enabled(kCmdTelPointer));
        }
        EXPECT_EQ(module->GetUndoHandler().GetLastAction()->GetUndoTextNumber(), 40908);
        Undo();
        EXPECT_EQ(Text(Operation(bread).releve), "");
        EXPECT_EQ(module->GetShownLines().GetCount(), 1u);
    }
}

TEST_F(TelCommands, AddStopsAtCancelAndUndoRemovesWhatWasAdded)
{
    SetEnterKey(1);
    Open(Oper(DateText(Day(5, 3)), "UN", "-1,00") + Oper(DateText(Day(6, 3)), "DEUX", "-2,00") +
         Oper(DateText(Day(7, 3)), "TROIS", "-3,00"));
    // Accepts the first operation proposed and refuses from the second on, so the three selected
    // lines give one addition and then a stop.
    tel->accept = [](int run, OperationRecord&) { return run == 1; };
    const int32_t before = compte->GetOperationCount();
    Select({1, 2, 3}, {});
    module->ObeyCommand(3400);
    ASSERT_EQ(compte->GetOperationCount(), before + 1);
    const auto* action = dynamic_cast<VRLCompteAction*>(module->GetUndoHandler().GetLastAction());
    ASSERT_NE(action, nullptr);
    // The position comes from the action's log, since the place at which the account inserts the
    // new operation is not assumed here.
    const OperationRecord added = Operation(action->GetLogItem(1).operationNumber);
    EXPECT_EQ(added.amount, -1.0);
    EXPECT_EQ(added.state, kStatePointe);
    // Pointé, the first line is done; the others stay.
    EXPECT_EQ(module->GetShownLines().GetCount(), 2u);
    EXPECT_EQ(module->GetUndoHandler().GetLastAction()->GetUndoTextNumber(), 40902);
    Undo();
    EXPECT_EQ(compte->GetOperationCount(), before);
    EXPECT_EQ(module->GetShownLines().GetCount(), 3u);
    // All three lines are selected again, including the two that were never added.
    EXPECT_EQ(Lines(), (std::vector<int32_t>{1, 2, 3}));

    // Cancel at once: nothing to undo.
    tel->accept = [](int, OperationRecord&) { return false; };
    module->ObeyCommand(3400);
    // The addition undone above could still have been redone; the cancelled command leaves neither
    // undo nor redo.
    EXPECT_FALSE(module->GetUndoHandler().CanUndo());
    EXPECT_FALSE(module->GetUndoHandler().CanRedo());
}

TEST_F(TelCommands, DeleteHidesAndUndoShowsAgain)
{
    Open(Oper(DateText(Day(5, 3)), "UN", "-1,00") + Oper(DateText(Day(6, 3)), "DEUX", "-2,00"));
    Select({2}, {});
    EXPECT_TRUE(module->HandleKeyPress(8, 0));
    ASSERT_EQ(module->GetShownLines().GetCount(), 1u);
    EXPECT_EQ(Text(module->GetShownLines().GetItem(1).label), "UN");
    EXPECT_EQ(module->GetUndoHandler().GetLastAction()->GetUndoTextNumber(), 40904);
    Undo();
    EXPECT_EQ(module->GetShownLines().GetCount(), 2u);
    // The line returns to its old place, 2, and is selected again.
    EXPECT_EQ(Lines(), std::vector<int32_t>{2});
    Undo();
    EXPECT_EQ(module->GetShownLines().GetCount(), 1u);
    // Backspace with nothing selected: handled, nothing done.
    Select({}, {});
    EXPECT_TRUE(module->HandleKeyPress(8, 0));
    // A false result means the key was not taken, unlike Backspace with an empty selection, which
    // is handled although it does nothing.
    EXPECT_FALSE(module->HandleKeyPress('a', 0));
}

TEST_F(TelCommands, CardTickingChecksTheDebitAndCountsTickedAmountsThroughUndo)
{
    const int16_t visa = AddCard("Visa", "4975");
    // The three account lines are a debit, a credit and a zero amount, in that order; only the
    // debit can open a card statement. The two card lines add up to that debit: 20 + 30 = 50.
    Open(Oper(DateText(Day(30, 3)), "CB DIFFERE", "-50,00") + Oper(DateText(Day(31, 3)), "VIR", "12,00") +
         Oper(DateText(Day(31, 3)), "ZERO", "0,00") + Card(DateText(Day(10, 3)), "A", "-20,00", "4975") +
         Card(DateText(Day(11, 3)), "B", "-30,00", "4975"));
    // Created after the module is opened, so it records just the messages sent by the commands
    // below.
    MessageRecorder pages(*static_cast<VRLModule*>(module.get()), sizeof(int16_t));

    Select({}, {});
    module->ObeyCommand(3412);
    Select({2}, {});
    module->ObeyCommand(3412);
    Select({3}, {});
    module->ObeyCommand(3412);
    // With no line selected the first text appears; the credit and the zero amount both give the
    // second. None of the three attempts enters the card mode.
    EXPECT_EQ(AlertTexts(),
              (std::vector<std::string>{StringText(35316), StringText(35317), StringText(35317)}));
    EXPECT_FALSE(module->IsCardMode());

    Select({1}, {});
    module->ObeyCommand(3412);
    ASSERT_TRUE(module->IsCardStatementMode());
    const int32_t a = AddOperation(-20.0, kStateEngage, Day(10, 3), visa);
    const int32_t b = AddOperation(-30.0, kStateEngage, Day(11, 3), visa);
    // The line numbers now refer to the card's lines A and B, since entering the mode replaced the
    // list.
    Select({1, 2}, {RowOf(a), RowOf(b)});
    module->ObeyCommand(3402);
    // The counter holds a positive amount although the operations are negative: -20 and -30 give
    // 50. It must follow undo and redo too, or the comparison with the debit would be wrong.
    EXPECT_DOUBLE_EQ(module->GetCardStatementTaken(), 50.0);
    // Card operations take the date of the bank's debit, 30 March, and not that of their own line,
    // 10 March.
    EXPECT_EQ(Operation(a).pointedDate, Day(30, 3));
    Undo();
    EXPECT_DOUBLE_EQ(module->GetCardStatementTaken(), 0.0);
    Undo();
    EXPECT_DOUBLE_EQ(module->GetCardStatementTaken(), 50.0);

    // Leaving the mode forgets the kept action; the deferred debit is settled.
    module->ObeyCommand(3412);
    EXPECT_FALSE(module->IsCardMode());
    EXPECT_EQ(module->GetUndoHandler().GetLastAction(), nullptr);
    std::vector<int16_t> announced;
    for (const RecordedMessage& message : pages.Messages())
        if (message.messageClass == kMsgClassTel && message.message == kMsgTelCardPage)
            announced.push_back(message.ParameterAs<int16_t>());
    // Page 2 is announced on entering and page 1 on leaving. The three refused attempts announced
    // nothing, or there would be more entries.
    EXPECT_EQ(announced, (std::vector<int16_t>{2, 1}));
}

TEST_F(TelCommands, ConsultationComesBackToTheRememberedLine)
{
    AddCard("Visa", "4975");
    std::string text;
    // Five different amounts, -1 to -5, so the operation of -4 can match no line but the fourth.
    for (uint16_t day = 1; day <= 5; ++day)
        text += Oper(DateText(Day(day, 3)), "L", "-" + std::to_string(day) + ",00");
    Open(text + Card(DateText(Day(9, 3)), "A", "-20,00", "4975"));
    const int32_t four = AddOperation(-4.0, kStateEngage, Day(1, 3));
    Select({4}, {});
    module->ObeyCommand(3411);
    ASSERT_TRUE(module->IsAllCardsMode());
    EXPECT_EQ(module->GetShownLines().GetCount(), 1u);
    // Dating is refused in consultation, also when asked without its status.
    module->ObeyCommand(3401);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{StringText(35323)});
    module->ObeyCommand(3411);
    EXPECT_EQ(Lines(), std::vector<int32_t>{4});
    EXPECT_EQ(Rows(), std::vector<int32_t>{RowOf(four)});
}

TEST_F(TelCommands, SearchSelectsTheMatchAndNextBeepsAtTheEnd)
{
    Open(Oper(DateText(Day(5, 3)), "PAIN", "-50,00", "77") + Oper(DateText(Day(6, 3)), "AUTRE", "-9,00"));
    const int32_t first = AddOperation(-50.0, kStateEngage, Day(1, 3));
    // Both operations have the line's amount, so the date decides: this one falls on the line's
    // own day, 5 March, and is the one selected.
    const int32_t second = AddOperation(-50.0, kStateEngage, Day(5, 3));
    Select({1}, {});
    module->ObeyCommand(3404);
    EXPECT_EQ(Rows(), std::vector<int32_t>{RowOf(second)});
    Select({1}, {1});
    module->ObeyCommand(3405);
    EXPECT_EQ(Rows(), std::vector<int32_t>{2});
    EXPECT_EQ(beeps, 0);
    // There is no third match, so the module beeps and leaves row 2 selected instead of starting
    // again from the top.
    module->ObeyCommand(3405);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Rows(), std::vector<int32_t>{2});
    (void)first;

    // No match: the add sequence for the line.
    const int32_t before = compte->GetOperationCount();
    // No operation has the amount of this line, -9, so the search goes on to add one.
    Select({2}, {});
    module->ObeyCommand(3404);
    EXPECT_EQ(compte->GetOperationCount(), before + 1);
}

TEST_F(TelCommands, AFailureInsideACommandTakesBackWhatItDid)
{
    Open(Oper(DateText(Day(5, 3)), "PAIN", "-50,00"));
    const int32_t bread = AddOperation(-50.0, kStateEngage, Day(1, 3));
    Select({1}, {RowOf(bread)});
    // The handler takes ownership of the action, undoes its partial work and lets the exception
    // through to the caller.
    EXPECT_THROW(module->GetUndoHandler().PostAction(std::make_unique<FailingAction>(module.get())),
                 CPException);
    EXPECT_EQ(Operation(bread).state, kStateEngage);
    EXPECT_EQ(module->GetShownLines().GetCount(), 1u);
    // A failed action is not kept, so it can be neither undone nor redone later.
    EXPECT_EQ(module->GetUndoHandler().GetLastAction(), nullptr);
}

// The balance asked after a statement reads as every typed amount: the decimal comma, '.' and
// blanks grouping thousands, no more decimals than the group keeps ("1.234" was 1,23 shown with
// 1,234 kept behind). A text it cannot read is refused with what to type and comes back as
// typed; nothing is stored.
TEST_F(TelCommands, BalanceQuestionReadsTypedAmountsOneWayAndAsksAgain)
{
    Open("");
    const std::string amount =
        "Ce nombre est incorrect. La virgule marque les décimales ; le point et l'espace "
        "ne séparent que les milliers. Ce champ garde au plus 2 décimale(s).";
    const std::string word = "Ce nombre est incorrect. Tapez le nombre seul, sans devise ni autre mot.";
    const std::string tooLong =
        "Ce nombre est incorrect. Ce nombre a trop de chiffres : 15 au plus, décimales comprises.";
    // "1.234,5" reads as 1234.5, the point grouping thousands. "12 50" is refused because a group
    // needs three digits. "12,340" passes since its third decimal is a zero and nothing is lost,
    // while "1,234" would lose its 4. A number followed by a word gets the message about words,
    // but a word alone gets the one about decimals.
    const struct {
        const char* answer;
        double stored;    // when read
        std::string said; // the refusal, empty when read
    } cases[] = {{"1 234,56", 1234.56, ""},
                 {"1.234", 1234, ""},
                 {"1.234,5", 1234.5, ""},
                 {"-12,30", -12.3, ""},
                 {"12,340", 12.34, ""},
                 {"1,234", 0, amount},
                 {"1234.56", 0, amount},
                 {"12 50", 0, amount},
                 {"1.2.3", 0, amount},
                 {"12,50 EUR", 0, word},
                 {"12,50 DB", 0, word},
                 {"douze", 0, amount},
                 {"12345678901234567890", 0, tooLong}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const bool read = c.said.empty();
        VRLTelPrefs prefs;
        compte->GetTelPrefs(prefs);
        // Set again for each answer, so a refused text can be told from a stored one: the balance
        // must still be 7.
        prefs.balance = 7.0;
        module->SetTelPrefs(prefs);
        dialogs.ClearCalls();
        dialogs.AnswerText(c.answer);
        // A refused text makes the question come back, so a second answer is queued to end it.
        if (!read)
            dialogs.Cancel();
        module->AskInternetBalance();
        EXPECT_DOUBLE_EQ(compte->GetTelPrefs(prefs).balance, read ? c.stored : 7.0);
        const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(alerts.size(), read ? 0u : 1u);
        if (!read) {
            EXPECT_EQ(alerts[0].text, c.said);
        }
        const auto questions = dialogs.CallsOf(CPDialogCallKind::kAskText);
        ASSERT_EQ(questions.size(), read ? 1u : 2u);
        // The proposal is the stored balance written with a decimal comma and two decimals.
        EXPECT_EQ(questions[0].proposal, "7,00");
        if (!read) {
            // The second question proposes the typed text unchanged, so the user corrects it
            // instead of starting again.
            EXPECT_EQ(questions[1].proposal, c.answer);
        }
    }
}

TEST_F(TelCommands, LoadingOffersSixTypesAndACancelChangesNothing)
{
    Open("");
    dialogs.Cancel();
    module->ObeyCommand(3418);
    const auto files = dialogs.CallsOf(CPDialogCallKind::kAskOpenFile);
    ASSERT_EQ(files.size(), 1u);
    // The order counts as well as the content, as the vectors are compared item by item.
    EXPECT_EQ(files[0].fileTypes,
              (std::vector<FourCharCode>{FourCharLo(".QIF"), FourCharLo(".OFX"), FourCharLo(".TXT"),
                                         FourCharLo(".CSV"), FourCharLo(".TSV"), FourCharLo("\0\0.*")}));
}

TEST_F(TelCommands, AttachedProgramsAndScriptsAreNotOpened)
{
    // The cases cover a type in capitals, and a script and a program recognised with no type in
    // their names. The program's text is split in two literals because the E after \x7F would
    // otherwise be read as another hexadecimal digit.
    const struct {
        const char* name;
        std::string contents;
        bool safe;
    } cases[] = {
        {"facture.pdf", "%PDF-1.4", true},
        {"lanceur.desktop", "[Desktop Entry]", false},
        {"script.SH", "echo", false},
        {"sans_type", "#!/bin/sh\n", false},
        {"programme",
         "\x7F"
         "ELF....",
         false},
        {"note.txt", "bonjour", true},
    };
    for (const auto& test : cases) {
        Make(test.name, test.contents);
        CPFileSpec spec;
        Str255 path = Str255::FromUtf8(std::string(PStringView(Folder().folder)) + test.name);
        MakeFileSpecFromPath(path.GetPtr(), spec);
        EXPECT_EQ(IsSafeToOpen(spec), test.safe) << test.name;
        if (!test.safe) {
            dialogs.ClearCalls();
            // Refused files are also sent through the opening function, which must give the alert
            // and return false. The accepted ones are not opened by this test.
            EXPECT_FALSE(OpenEnclosureFile(spec));
            EXPECT_EQ(AlertTexts(), std::vector<std::string>{StringText(35398)}) << test.name;
        }
    }
}

TEST_F(TelCommands, InternetLoadingRunsTheAssistantAndImportsByItsFormat)
{
    constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
    constexpr int32_t kMonthFirstRadio = 161;
    Open("");
    Make("releve.qif", "!Type:Bank\r\nD03/05/2026\r\nT-12.50\r\nPBOULANGERIE\r\n^\r\n");
    const std::string path = std::string(PStringView(Folder().folder)) + "releve.qif";
    VRLInternetSettings before;
    compte->GetInternetSettings(before);

    // Left at its first page: nothing imported, nothing stored.
    port::gui::ScriptedUser user;
    // Steps are queued for the assistant's window and used up when the command below opens it.
    user.In(kAssistant).Hit(CPUserAssistant::kQuitId);
    module->ObeyCommand(kCmdTelLoadInternet);
    VRLInternetSettings settings;
    compte->GetInternetSettings(settings);
    // Compared byte for byte, so a change in any field of the settings is noticed.
    EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0);
    EXPECT_EQ(module->GetShownLines().GetCount(), 0u);

    // American dates: the QIF file reads month first; the settings are kept.
    VRLTelPrefs prefs;
    compte->GetTelPrefs(prefs);
    // Turns off the balance question that could follow the import, for which no answer is queued.
    prefs.askBalance = 0;
    compte->SetTelPrefs(prefs);
    user.In(kAssistant).Hit(CPUserAssistant::kNextId);
    // The radio button is on the second page, so the first page is passed with its own step before
    // it.
    user.In(kAssistant).Click(kMonthFirstRadio).Hit(CPUserAssistant::kNextId);
    dialogs.AnswerFile(path);
    module->ObeyCommand(kCmdTelLoadInternet);
    ASSERT_EQ(module->GetShownLines().GetCount(), 1u);
    // 03/05/2026 read month first is 5 March; read day first it would be 3 May.
    EXPECT_EQ(module->GetShownLines().GetItem(1).date, Day(5, 3));
    compte->GetInternetSettings(settings);
    EXPECT_EQ(settings.format, VRLCompteLoadInternetDataAssistant::kFormatQifMonthFirst);

    // With Shift the file is asked at once, no assistant.
    port::SetModifierKeyQuery([] {
        port::ModifierKeyState state;
        state.shift = true;
        return state;
    });
    dialogs.Cancel();
    module->ObeyCommand(kCmdTelLoadInternet);
    // The query is global, so it is cleared at once; otherwise later code would still see Shift as
    // held down.
    port::SetModifierKeyQuery({});
    // One file question comes from the completed import and one from the Shift call; the assistant
    // that was left early never reached it.
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskOpenFile).size(), 2u);
    EXPECT_EQ(user.PendingSteps(), 0u);
}

TEST_F(TelCommands, ModeSwitchesForgetTheKeptAction)
{
    AddCard("Visa", "4975");
    Open(Oper(DateText(Day(5, 3)), "UN", "-1,00") + Oper(DateText(Day(6, 3)), "DEUX", "-2,00") +
         Card(DateText(Day(3, 3)), "A", "-20,00", "4975") + Card(DateText(Day(4, 3)), "B", "-30,00", "4975"));
    const auto kept = [this] { return module->GetUndoHandler().GetLastAction() != nullptr; };
    // The deletion is there to give the handler an action to keep; without it the check after the
    // switch would prove nothing.
    Select({2}, {});
    module->ObeyCommand(kCmdTelDelete);
    ASSERT_TRUE(kept());
    module->ObeyCommand(kCmdTelCardConsultation); // in
    EXPECT_FALSE(kept());
    Select({1}, {});
    module->ObeyCommand(kCmdTelDelete);
    ASSERT_TRUE(kept());
    module->ObeyCommand(kCmdTelCardConsultation); // out
    EXPECT_FALSE(kept());
    EXPECT_FALSE(module->GetUndoHandler().CanRedo());
}

TEST_F(TelCommands, LabelRulesAndPreferencesOpenTheirPanes)
{
    Open(Oper(DateText(Day(5, 3)), "PRLV EDF", "-50,00"));
    const struct {
        int32_t command;
        int16_t pane;
    } cases[] = {{kCmdTelMemorise, kTelPaneLabels},
                 {kCmdTelLabels, kTelPaneLabels},
                 {kCmdTelPreferences, kTelPaneInternet}};
    for (const auto& test : cases) {
        // Reset before each command, so the pane left by the previous case cannot make this one
        // pass.
        compte->SetPropertiesPane(0);
        Select({1}, {});
        EXPECT_TRUE(module->ObeyCommand(test.command));
        EXPECT_EQ(compte->GetPropertiesPane(), test.pane) << test.command;
    }
    // Nothing selected: "Mémoriser..." does nothing.
    compte->SetPropertiesPane(0);
    Select({}, {});
    module->ObeyCommand(kCmdTelMemorise);
    EXPECT_EQ(compte->GetPropertiesPane(), 0);
}

TEST_F(TelCommands, ACardChosenInConsultationShowsItsLines)
{
    const int16_t visa = AddCard("Visa", "4975");
    const int16_t amex = AddCard("Amex", "3712");
    Open(Card(DateText(Day(3, 3)), "VISA A", "-20,00", "4975") +
         Card(DateText(Day(4, 3)), "AMEX B", "-30,00", "3712"));
    module->ObeyCommand(kCmdTelCardConsultation);
    ASSERT_TRUE(module->IsAllCardsMode());
    // Of the two cards, the first one added is shown on entering, so the other card's line is left
    // out.
    ASSERT_EQ(module->GetShownLines().GetCount(), 1u);
    EXPECT_EQ(Text(module->GetShownLines().GetItem(1).label), "VISA A");
    const int32_t amexOperation = AddOperation(-30.0, kStateEngage, Day(4, 3), amex);
    // The answer is the card's position in the list, not its id, and must be set before the
    // command that asks for it.
    tel->chosenCard = module->GetCards().PositionOf(amex);
    module->ObeyCommand(kCmdTelChooseCard);
    int16_t current = 0;
    ASSERT_TRUE(module->GetCurrentCardId(current));
    EXPECT_EQ(current, amex);
    ASSERT_EQ(module->GetShownLines().GetCount(), 1u);
    EXPECT_EQ(Text(module->GetShownLines().GetItem(1).label), "AMEX B");
    // The card's operation is offered and the pair selected.
    EXPECT_EQ(Rows(), std::vector<int32_t>{RowOf(amexOperation)});
    (void)visa;
}

TEST_F(TelCommands, ACardMadeWhileTheWindowIsOpenBecomesCurrentAndGivesItsMode)
{
    Open(Card(DateText(Day(5, 3)), "LIBRAIRIE", "-20,00", "4975"));
    int16_t current = 0;
    // A card number in the statement is not enough: without a card in the account there is no
    // current card.
    ASSERT_FALSE(module->GetCurrentCardId(current));
    const int16_t visa = AddCard("Visa", "4975");
    // The module picks up the new card without being reopened.
    ASSERT_TRUE(module->GetCurrentCardId(current));
    EXPECT_EQ(current, visa);
    module->StartCardConsultation();
    ASSERT_EQ(module->GetShownLines().GetCount(), 1u);
    OperationRecord record;
    InitOperationForCompte(record, *compte, false);
    module->LineToOperation(Shown(1), record);
    // The operation made from the line gets the id of the card.
    EXPECT_EQ(record.modeId, visa);
    // The current card removed: the next card takes its place.
    const int16_t master = AddCard("Master", "5132");
    // The second card is added before the first is removed, so there is one left to take its
    // place.
    compte->GetModesSet().RemoveRecordById(visa);
    ASSERT_TRUE(module->GetCurrentCardId(current));
    EXPECT_EQ(current, master);
}
