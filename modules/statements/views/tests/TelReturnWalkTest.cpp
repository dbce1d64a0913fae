// The statement window's Return through a month of lines, as a person walks it: clicks on lines,
// Return, "Ajouter..." from a line's menu, Annuler. The questions come up as the program shows
// them and are answered with Return, which is OK. No operation's amount changes unless the person
// accepts it with OK,
// the operation selected is always the one proposed for the line selected, and one Annuler
// takes back the whole of the last command.

#include "modules/statements/tests/TelFixture.h"

#include "foundation/CPAction.h"
#include "foundation/CPActionHandler.h"
#include "foundation/tests/TestSeeds.h"
#include "modules/statements/VRLTelListSelection.h"
#include "modules/statements/views/VRLTelDataListView.h"
#include "modules/statements/views/VRLTelListView.h"
#include "modules/statements/views/VRLTelViews.h"
#include "modules/statements/views/tests/TelTestFrames.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int16_t kAddItem = 1; // "Ajouter..." in a line's menu
constexpr int32_t kOperationDialog = 1001;

// What a person can tell of an operation: amount, state, bank date, statement mark.
using Seen = std::tuple<double, uint8_t, int32_t, std::string>;

class TelReturnWalk : public TelFixture {
protected:
    void SetUp() override
    {
        TelFixture::SetUp();
        port::gui::EnsureApplication();
        mPrevious = SetDialogServices(&mDesktop);
    }
    void TearDown() override
    {
        mViews.reset();
        mTop.reset();
        SetDialogServices(mPrevious);
        TelFixture::TearDown();
    }

    // December's statement against the year's engagé operations: an October credit of 500,00
    // that the month's first line proposes, an operation for most lines, one of 80,50 near
    // the garage's 80,00, and lines without any.
    void OpenMonth()
    {
        mOctober = AddOperation(500.0, kStateEngage, Day(15, 10));
        mSavings = AddOperation(-200.0, kStateEngage, Day(3, 12));
        AddOperation(-12.3, kStateEngage, Day(4, 12));
        AddOperation(-61.2, kStateEngage, Day(8, 12));
        AddOperation(-45.0, kStateEngage, Day(14, 12), 0, "1234567");
        AddOperation(-80.5, kStateEngage, Day(20, 11));
        WriteTel(Oper(DateText(Day(1, 12)), "REMISE CHEQUE", "500,00") +
                 Oper(DateText(Day(2, 12)), "FRAIS TENUE DE COMPTE", "-4,50") +
                 Oper(DateText(Day(3, 12)), "VIR LIVRET EPARGNE", "-200,00") +
                 Oper(DateText(Day(5, 12)), "CB BOULANGERIE", "-12,30") +
                 Oper(DateText(Day(10, 12)), "PRLV EDF", "-61,20") +
                 Oper(DateText(Day(15, 12)), "CHEQUE", "-45,00", "1234567") +
                 Oper(DateText(Day(20, 12)), "CB GARAGE", "-80,00") +
                 Oper(DateText(Day(28, 12)), "INTERETS", "1,15"));
        mTop = MakeTopWindow(800, 600);
        mViews = std::make_unique<VRLTelViews>(compte.get(), module.get(), mTop.get(), TelTestFrames());
        module->OpenModule();
        mViews->DefineColumns();
        module->SelectFirstMatchedLine();
        mOriginal = Operations();
    }

    port::gui::ViewWindow& Lines() { return mViews->dataList->GetControl().Window(); }

    // A press of a button on shown line `line`.
    void PressLine(int32_t line, int32_t button)
    {
        Rect rect;
        mViews->dataList->GetRowRect(line, rect);
        PressOnView(Lines(), 100, (rect.top + rect.bottom) / 2, button);
    }
    void ClickLine(int32_t line) { PressLine(line, port::gui::kMouseLeft); }
    // Return in the lines list; a question or an alert it brings up is answered with Return: the
    // amount question's OK, then the piece number's Yes.
    void PressReturn()
    {
        port::gui::ScriptedUser user;
        if (AsksSomething()) {
            user.Key(port::gui::kKeyReturn);
            if (Selected(module->GetRowsSelection()).size() == 1) {
                if (PiecesDiffer())
                    user.Key(port::gui::kKeyReturn);
                NoteChosen();
            }
        }
        Lines().SendText(uint8_t(port::gui::kKeyReturn));
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
    // "Ajouter..." from the line's menu, the operation dialog confirmed as it opens.
    void AddFromLine(int32_t line)
    {
        port::gui::ScriptedUser user;
        user.ChooseMenu({kAddItem}).In(kOperationDialog).Hit(CPDialog::kOkId);
        PressLine(line, port::gui::kMouseRight);
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
    void Annuler() { module->ProcessCommand(CPActionHandler::kCmdUndo); }
    // The person picks an operation for the line, then Return; the amount question is answered
    // by a click on OK, the piece number's by Return.
    void ChooseOperationAndConfirm(int32_t row)
    {
        Rect rect;
        mViews->list->GetRowRect(row, rect);
        PressOnView(mViews->list->GetControl().Window(), 100, (rect.top + rect.bottom) / 2);
        port::gui::ScriptedUser user;
        if (AsksSomething()) {
            user.Hit(CPDialog::kOkId);
            if (PiecesDiffer())
                user.Key(port::gui::kKeyReturn);
            NoteChosen();
        }
        Lines().SendText(uint8_t(port::gui::kKeyReturn));
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
    // The operations selected take the lines' sum: the person accepted it.
    void NoteChosen()
    {
        for (const int32_t chosen : Selected(module->GetRowsSelection())) {
            OperationRecord record;
            compte->GetOperationAt(module->GetRows().GetItem(uint32_t(chosen)).operationNumber, record);
            mChosen[record.header.number] = LinesSum();
        }
    }
    double LinesSum()
    {
        double sum = 0.0;
        for (const int32_t line : Selected(module->GetLinesSelection()))
            sum += Shown(uint32_t(line)).amount;
        return Rounded(sum);
    }
    bool PiecesDiffer()
    {
        const std::vector<int32_t> lines = Selected(module->GetLinesSelection());
        const std::vector<int32_t> rows = Selected(module->GetRowsSelection());
        if (lines.size() != 1 || rows.size() != 1)
            return false;
        OperationRecord record;
        compte->GetOperationAt(module->GetRows().GetItem(uint32_t(rows.front())).operationNumber, record);
        return PStringView(record.noPiece) != PStringView(Shown(uint32_t(lines.front())).number);
    }

    std::vector<int32_t> Selected(VRLTelListSelection& selection)
    {
        std::vector<int32_t> items;
        selection.GetSelectedItems(items);
        return items;
    }
    double Rounded(double amount) { return std::round(amount * 100.0) / 100.0; }
    // Whether Pointer on the selections asks or alerts: the sums of lines and operations differ.
    bool AsksSomething()
    {
        const std::vector<int32_t> lines = Selected(module->GetLinesSelection());
        const std::vector<int32_t> rows = Selected(module->GetRowsSelection());
        if (lines.empty() || rows.empty())
            return false;
        double linesSum = 0.0, rowsSum = 0.0;
        for (const int32_t line : lines)
            linesSum += Shown(uint32_t(line)).amount;
        for (const int32_t row : rows) {
            OperationRecord record;
            compte->GetOperationAt(module->GetRows().GetItem(uint32_t(row)).operationNumber, record);
            rowsSum += record.amount;
        }
        return std::fabs(Rounded(linesSum) - Rounded(rowsSum)) >= 0.0001;
    }
    // Every operation of the account by its number, as a person sees it.
    std::map<int32_t, Seen> Operations()
    {
        std::map<int32_t, Seen> seen;
        for (int32_t position = 1; position <= int32_t(compte->GetOperationCount()); ++position) {
            OperationRecord record;
            compte->GetOperationAt(position, record);
            seen[record.header.number] = {record.amount, record.state, record.pointedDate.Stored(),
                                          std::string(PStringView(record.releve))};
        }
        return seen;
    }
    std::vector<int32_t> ShownIds()
    {
        std::vector<int32_t> ids;
        for (uint32_t i = 1; i <= module->GetShownLines().GetCount(); ++i)
            ids.push_back(Shown(i).lineId);
        return ids;
    }
    // The operation selected belongs to the one line selected: its first match.
    void CheckProposal(const std::string& where)
    {
        const std::vector<int32_t> rows = Selected(module->GetRowsSelection());
        if (rows.empty())
            return;
        const std::vector<int32_t> lines = Selected(module->GetLinesSelection());
        ASSERT_EQ(lines.size(), 1u) << where << ": an operation selected beside " << lines.size() << " lines";
        int32_t match = 1;
        const bool found = module->FindFirstMatch(lines.front(), match);
        EXPECT_TRUE(found && rows == std::vector<int32_t>{match})
            << where << ": line " << lines.front() << " has " << (found ? match : 0) << " proposed, row "
            << rows.front() << " selected";
    }
    // No operation there before the walk has another amount than its own or the one the person
    // accepted for it with OK.
    void CheckAmounts(const std::string& where)
    {
        const std::map<int32_t, Seen> now = Operations();
        for (const auto& [number, before] : mOriginal) {
            const auto found = now.find(number);
            if (found == now.end())
                continue;
            const double amount = std::get<0>(found->second);
            const auto chosen = mChosen.find(number);
            if (chosen != mChosen.end() && std::fabs(amount - chosen->second) < 0.005)
                continue;
            EXPECT_DOUBLE_EQ(amount, std::get<0>(before))
                << where << ": operation " << number << " rewritten";
        }
    }

    CPDesktopDialogServices mDesktop;
    CPDialogServices* mPrevious = nullptr;
    std::unique_ptr<port::gui::ViewWindow> mTop;
    std::unique_ptr<VRLTelViews> mViews;
    std::map<int32_t, Seen> mOriginal;
    // Operations whose amount the person accepted to change, and to what.
    std::map<int32_t, double> mChosen;
    int32_t mOctober = 0;
    int32_t mSavings = 0;
};

// The steps of the report: "Ajouter..." on a line without operation, then the savings transfer's
// line clicked and Return pressed twice.
TEST_F(TelReturnWalk, ALineClickedAfterAnAddTicksItsOwnOperation)
{
    OpenMonth();
    ASSERT_EQ(Selected(module->GetLinesSelection()), std::vector<int32_t>{1});
    ClickLine(2);
    CheckProposal("line without operation clicked");
    AddFromLine(2);
    CheckProposal("after the add");
    ClickLine(2); // "VIR LIVRET EPARGNE", now second
    CheckProposal("savings line clicked");
    PressReturn();
    OperationRecord october, savings;
    compte->GetOperationAt(mOctober, october);
    compte->GetOperationAt(mSavings, savings);
    EXPECT_EQ(october.state, kStateEngage);
    EXPECT_EQ(savings.state, kStatePointe);
    EXPECT_EQ(savings.pointedDate, Day(3, 12));
    // The second Return ticks the next pair proposed: the October credit against the 500,00
    // line, on that line's date.
    PressReturn();
    CheckAmounts("two Returns");
    compte->GetOperationAt(mOctober, october);
    EXPECT_TRUE(october.state == kStateEngage || october.pointedDate == Day(1, 12));
}

// A line whose proposal differs in amount: Return asks « Modifier celui de l'opération ? », and
// Return answers OK, as the question's default button: the operation takes the line's amount and
// is ticked; Escape answers Annuler and nothing changes.
TEST_F(TelReturnWalk, ReturnAnswersTheAmountQuestionWithOkAndEscapeWithAnnuler)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Return");
        TearDown();
        SetUp();
        OpenMonth();
        ClickLine(7); // "CB GARAGE" 80,00 against the operation of 80,50
        CheckProposal("garage line clicked");
        const std::map<int32_t, Seen> before = Operations();
        const std::vector<int32_t> shown = ShownIds();
        const std::vector<int32_t> rows = Selected(module->GetRowsSelection());
        ASSERT_EQ(rows.size(), 1u);
        const int32_t position = module->GetRows().GetItem(uint32_t(rows.front())).operationNumber;
        port::gui::ScriptedUser user;
        user.Key(escape ? port::gui::kKeyEscape : port::gui::kKeyReturn);
        Lines().SendText(uint8_t(port::gui::kKeyReturn));
        EXPECT_EQ(user.PendingSteps(), 0u);
        OperationRecord record;
        compte->GetOperationAt(position, record);
        if (escape) {
            EXPECT_EQ(Operations(), before);
            EXPECT_EQ(ShownIds(), shown);
        } else {
            EXPECT_DOUBLE_EQ(record.amount, -80.0);
            EXPECT_EQ(record.state, kStatePointe);
            EXPECT_EQ(ShownIds().size(), shown.size() - 1);
        }
    }
}

TEST_F(TelReturnWalk, SeededWalksKeepAmountsAndProposals)
{
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    for (const uint32_t seed : TestSeeds({11, 12, 13, 14, 15, 16, 17, 18})) {
        AnnouncedSeed(seed);
        TearDown();
        SetUp();
        mChosen.clear();
        OpenMonth();
        std::mt19937 random(seed);
        // The account and the lines before the last command kept, and after it.
        std::map<int32_t, Seen> before = Operations(), after = before;
        std::vector<int32_t> shownBefore = ShownIds(), shownAfter = shownBefore;
        // The command Annuler takes back: the one kept by the window when the state last
        // changed (a command refused later keeps none).
        const CPAction* kept = nullptr;
        bool undone = false;
        // The operations selected are the person's own choice, not a proposal.
        bool chosenByHand = false;
        // Whether the selections the kept command started from were the person's own choice:
        // Annuler gives them back.
        bool keptFromHand = false;
        const int failures = result.total_part_count();
        for (int step = 1; step <= 50 && result.total_part_count() == failures; ++step) {
            std::ostringstream where;
            where << "seed " << seed << " step " << step;
            const uint32_t shown = module->GetShownLines().GetCount();
            const uint32_t rows = module->GetRows().GetCount();
            const int draw = int(random() % 24);
            const std::map<int32_t, Seen> operations = Operations();
            const std::vector<int32_t> lines = ShownIds();
            const std::vector<int32_t> linesSelected = Selected(module->GetLinesSelection());
            const bool oneLine = linesSelected.size() == 1;
            const bool handAtStart = chosenByHand;
            if (draw < 7 && shown > 0) {
                const int32_t line = int32_t(random() % shown) + 1;
                where << " click " << line;
                ClickLine(line);
            } else if (draw < 9) {
                const bool down = random() % 2 == 0;
                where << (down ? " Down" : " Up");
                Lines().SendKey(down ? port::gui::kKeyDown : port::gui::kKeyUp);
            } else if (draw < 15) {
                where << " Return";
                PressReturn();
            } else if (draw < 17 && oneLine) {
                where << " add " << linesSelected.front();
                AddFromLine(linesSelected.front());
            } else if (draw < 19 && oneLine && rows > 0) {
                const int32_t row = int32_t(random() % rows) + 1;
                where << " choose " << row << " and OK";
                ChooseOperationAndConfirm(row);
            } else {
                where << " Annuler";
                const bool undoes = kept != nullptr && module->GetUndoHandler().GetLastAction() == kept;
                Annuler();
                if (undoes) {
                    EXPECT_EQ(Operations(), undone ? after : before) << where.str();
                    EXPECT_EQ(ShownIds(), undone ? shownAfter : shownBefore) << where.str();
                    undone = !undone;
                    chosenByHand = undone && keptFromHand;
                }
            }
            const bool changed = Operations() != operations || ShownIds() != lines;
            if (changed && where.str().find("Annuler") == std::string::npos) {
                before = operations;
                shownBefore = lines;
                after = Operations();
                shownAfter = ShownIds();
                kept = module->GetUndoHandler().GetLastAction();
                keptFromHand = handAtStart || where.str().find("choose") != std::string::npos;
                undone = false;
                chosenByHand = false;
            } else if (where.str().find("Annuler") == std::string::npos &&
                       Selected(module->GetLinesSelection()) != linesSelected) {
                chosenByHand = false;
            }
            CheckAmounts(where.str());
            if (!chosenByHand)
                CheckProposal(where.str());
        }
    }
}

} // namespace
