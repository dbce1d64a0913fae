/*
 * Checks how an account turns automatic operations and predefined split lines into real ones: the
 * sign and rounding of the amount, the month, the label, and what happens when a formula fails or
 * the user cancels. The fixture builds the schedules and predefined lines, passes them through the
 * account and gathers the alerts that were shown. Schedules are handed over directly, while
 * predefined lines must first be stored in the account, because they are looked up by id.
 */
#include "foundation/CPArray.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AutoOperations : public ::testing::Test {
protected:
    AutoOperations() { mCompte.Initialise(false); }

    // Builds a schedule with the label "Loyer", due on 15 January 2027 unless the test gives
    // another date. The texts are stored as Pascal strings, with the length in the first byte.
    static OperationAuto Auto(uint8_t type, const char* formula, int32_t next = MakeDate(15, 1, 2027))
    {
        OperationAuto automatic;
        automatic.next = StoredDate(next);
        automatic.type = type;
        CopyPString(automatic.label, Str255::FromUtf8("Loyer").GetPtr());
        CopyPString(automatic.amountFormula, Str255::FromUtf8(formula).GetPtr());
        return automatic;
    }
    // Returns the record even when the account answers false through `made`, so a test can check
    // what a failed call left in it.
    OperationRecord Make(const OperationAuto& automatic, bool& made, uint8_t state = kStateEngage)
    {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, false);
        made = mCompte.MakeOperationFromAuto(automatic, record, state, false);
        return record;
    }
    void AddPredefinie(int16_t id, uint8_t type, const char* formula, int16_t monthRule = kMonthRuleCurrent)
    {
        SousOpPredefinie line;
        line.type = type;
        // Zero means the amount comes from the formula without a question to the user.
        line.hasAmount = 0;
        line.monthRule = monthRule;
        CopyPString(line.label, Str255::FromUtf8("Part " + std::to_string(id)).GetPtr());
        CopyPString(line.amountFormula, Str255::FromUtf8(formula).GetPtr());
        Str255 name = Str255::FromUtf8("Part " + std::to_string(id));
        mCompte.GetSsOpPredsSet().AddRecord(id, name, line, nullptr);
    }
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const CPDialogCall& call : mDialogs.CallsOf(CPDialogCallKind::kAlert))
            texts.push_back(call.text);
        return texts;
    }

    CPScriptedDialogServices mDialogs;
    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

TEST_F(AutoOperations, AmountTakesTheSignOfTheTypeAndFictiveSkipsTheFormula)
{
    struct Case {
        uint8_t type;
        const char* formula;
        uint8_t fictive;
        double expected;
    };
    const Case cases[] = {
        {0, "50", 0, -50.0},
        {1, "-50", 0, -50.0},
        {1, "20*3", 0, 60.0},
        {0, "not a formula", 1, 0.0},
        // A formula's value is money of the account when the operation is made.
        {0, "100/3", 0, -33.33},
        {1, "2/3", 0, 0.67},
        {0, "45*6.55957", 0, -295.18},
        {1, "0.005", 0, 0.01},
    };
    for (const Case& c : cases) {
        OperationAuto automatic = Auto(c.type, c.formula);
        automatic.fictive = c.fictive;
        bool made = false;
        const OperationRecord record = Make(automatic, made);
        EXPECT_TRUE(made) << c.formula;
        EXPECT_DOUBLE_EQ(record.amount, c.expected) << c.formula;
        EXPECT_EQ(record.fictive, c.fictive);
    }
    // The fictive case holds a text that is no formula; no alert means it was never evaluated.
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(AutoOperations, OperationTakesTheScheduleFields)
{
    OperationAuto automatic = Auto(0, "12");
    automatic.monthRule = kMonthRulePrevious;
    automatic.categoryId = 3;
    automatic.affectationId = 5;
    automatic.targetId = 2;
    bool made = false;
    const OperationRecord record = Make(automatic, made, kStatePrevu);
    ASSERT_TRUE(made);
    EXPECT_EQ(record.date.Stored(), MakeDate(15, 1, 2027));
    EXPECT_EQ(record.state, kStatePrevu);
    // The schedule is due in January and its rule asks for the month before, so the month wraps
    // from 1 to 12.
    EXPECT_EQ(record.month, 12); // the month before January
    EXPECT_EQ(record.categoryId, 3);
    EXPECT_EQ(record.affectationId, 5);
    EXPECT_EQ(record.targetId, 2);
    // The target is taken over, but no transfer is linked yet.
    EXPECT_EQ(record.transferLink, 0);
    EXPECT_EQ(PStringView(record.label), "Loyer");
}

TEST_F(AutoOperations, FailingFormulaAlertsAndAnswersFalse)
{
    // Starts as true, so the false below must have been set by the call.
    bool made = true;
    const OperationRecord record = Make(Auto(0, "3#"), made);
    EXPECT_FALSE(made);
    EXPECT_DOUBLE_EQ(record.amount, 0.0);
    // The label's length byte is zero: a failing formula leaves the label unfilled.
    EXPECT_EQ(record.label[0], 0);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Impossible d'évaluer la formule : 3# !"});

    OperationRecord unknown;
    InitOperationForCompte(unknown, mCompte, false);
    EXPECT_FALSE(mCompte.MakeOperationFromAutoId(77, unknown, kStateEngage, false));
}

TEST_F(AutoOperations, FormulaAndLabelSeeTheScheduleBeingGenerated)
{
    OperationAuto automatic = Auto(0, "Nième()*10", MakeDate(10, 3, 2027));
    // Two operations are already done. The formula sees that count as it stands, so 2*10 gives -20
    // for type 0, while the label counts the one being made and shows the third. The month name
    // comes from the due date in March.
    automatic.doneCount = 2;
    CopyPString(automatic.label, Str255::FromUtf8("Loyer «MoisAuto» («NièmeAuto»)").GetPtr());
    bool made = false;
    const OperationRecord record = Make(automatic, made);
    ASSERT_TRUE(made);
    EXPECT_DOUBLE_EQ(record.amount, -20.0);
    EXPECT_EQ(std::string(PStringView(record.label)), Str255::FromUtf8("Loyer Mars (3ème)").View());
}

TEST_F(AutoOperations, LabelIsCutTo99Characters)
{
    OperationAuto automatic = Auto(0, "1");
    CopyPString(automatic.label, Str255::FromUtf8(std::string(150, 'x')).GetPtr());
    bool made = false;
    const OperationRecord record = Make(automatic, made);
    // The first byte is the length, so 150 characters were cut to 99.
    EXPECT_EQ(record.label[0], 99);
}

// Type 1 makes the amount positive and type 0 negative. Type 2 follows the parent: 30 under a
// parent of -100 gives -30, -30 under it gives 30, and 30 under a parent of 100 stays 30. The
// month starts from the parent's 12, so the rule for the next month gives 1.
TEST_F(AutoOperations, SplitLineAmountAndMonthFollowTheTypeAndTheParent)
{
    struct Case {
        uint8_t type;
        const char* formula;
        double parentAmount;
        int16_t monthRule;
        double expected;
        uint16_t month;
    };
    const Case cases[] = {
        {1, "-12.5", -40.0, kMonthRuleCurrent, 12.5, 12}, {0, "12", 40.0, kMonthRuleCurrent, -12.0, 12},
        {2, "30", -100.0, kMonthRuleCurrent, -30.0, 12},  {2, "-30", -100.0, kMonthRuleCurrent, 30.0, 12},
        {2, "30", 100.0, kMonthRuleNext, 30.0, 1},     {1, "100/3", -100.0, kMonthRuleCurrent, 33.33, 12},
        {2, "-10/3", -100.0, kMonthRuleCurrent, 3.33, 12},
    };
    int16_t id = 1;
    for (const Case& c : cases) {
        AddPredefinie(id, c.type, c.formula, c.monthRule);
        OperationRecord parent;
        InitOperationForCompte(parent, mCompte, false);
        parent.amount = c.parentAmount;
        parent.month = 12;
        SousOperationRecord line;
        ASSERT_TRUE(mCompte.MakeSousOperationFromPredefinie(id, parent, line)) << c.formula;
        EXPECT_DOUBLE_EQ(line.amount, c.expected) << c.formula;
        EXPECT_EQ(line.month, c.month) << c.formula;
        // Each case stores its line under a new id, since the lines of the earlier cases remain in
        // the set.
        ++id;
    }
}

TEST_F(AutoOperations, AmountAskedUntilAnsweredAndCancelGivesNoLine)
{
    SousOpPredefinie line;
    line.type = 1;
    // Makes the account ask for the amount instead of using the formula.
    line.hasAmount = 1;
    CopyPString(line.label, Str255::FromUtf8("Loyer").GetPtr());
    Str255 name = Str255::FromUtf8("Loyer");
    mCompte.GetSsOpPredsSet().AddRecord(1, name, line, nullptr);
    OperationRecord parent;
    InitOperationForCompte(parent, mCompte, false);

    // An empty answer is no amount, so the question comes a second time; the 7 then ends it.
    mDialogs.AnswerText("").AnswerText("7");
    SousOperationRecord made;
    ASSERT_TRUE(mCompte.MakeSousOperationFromPredefinie(1, parent, made));
    EXPECT_DOUBLE_EQ(made.amount, 7.0);
    const auto questions = mDialogs.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Montant de : Loyer ?");

    mDialogs.Cancel();
    EXPECT_FALSE(mCompte.MakeSousOperationFromPredefinie(1, parent, made));
    // An id without a predefined line gives false too, without an alert.
    EXPECT_FALSE(mCompte.MakeSousOperationFromPredefinie(42, parent, made));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(AutoOperations, ListAddsTheSplitLinesThatStillExistInOrder)
{
    AddPredefinie(4, 0, "10");
    AddPredefinie(7, 0, "5");
    CPArray_T<int16_t> ids;
    // No predefined line has id 9. The stored list keeps it all the same; it is passed over only
    // when the lines are made.
    for (const int16_t id : {4, 9, 7})
        ids.AppendItem(id);
    mCompte.SetAutoSousOperations(12, Str255::FromUtf8("Loyer"), ids);
    CPArray_T<int16_t> read;
    ASSERT_TRUE(mCompte.GetAutoSousOperations(12, read));
    ASSERT_EQ(read.GetCount(), 3u);
    EXPECT_FALSE(mCompte.GetAutoSousOperations(0, read));
    // A failed read empties the array, so the three ids of the read before do not linger.
    EXPECT_EQ(read.GetCount(), 0u);

    OperationRecord parent;
    InitOperationForCompte(parent, mCompte, false);
    parent.amount = -15.0;
    int32_t position = 0;
    mCompte.AddOperation(parent, position, false);
    mCompte.AddPredefinedSousOperations(position, ids);

    std::vector<std::string> labels;
    SousOperationRecord line;
    int32_t linePosition = 0;
    // The split lines are found through the operation's number, which the record holds after
    // AddOperation.
    for (bool more = mCompte.GetFirstSousOperation(parent.header.number, line, linePosition); more;
         more = mCompte.GetNextSousOperation(parent.header.number, line, linePosition))
        labels.emplace_back(PStringView(line.label));
    EXPECT_EQ(labels, (std::vector<std::string>{"Part 4", "Part 7"}));
    // The sum is kept in the stored operation, so the local record must be read again. Both lines
    // have type 0: -10 and -5 give -15.
    mCompte.GetOperationAt(position, parent);
    EXPECT_DOUBLE_EQ(parent.splitSum, -15.0);
}

} // namespace
