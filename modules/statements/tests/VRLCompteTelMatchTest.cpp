// The operation rows (which operations are offered, in which order), the matching of a line with
// them, and the operation proposed from a line with the bank label rules.

#include "modules/statements/tests/TelFixture.h"

#include "model/account/AccountRecords.h"
#include "model/account/RecordOrderings.h"
#include "model/account/tests/MessageRecorder.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/tests/ViewTestSupport.h"

namespace {

// Sets just the kind, amount, date and number; label and memo keep their default values, so a
// match found with such a line cannot depend on its text.
InternetDataItem MakeLine(double amount, int32_t date = 0, const char* number = "")
{
    InternetDataItem line;
    line.kind = kTelLineOperation;
    line.amount = amount;
    line.date = StoredDate(date);
    SetPString(line.number, number);
    return line;
}

} // namespace

// Reads the rows and the matching through the module, so a test opens the module before using
// these helpers. Rows count from 1, which leaves 0 free to mean "no row" in RowOf and Match alike.
class RowsFixture : public TelFixture {
protected:
    // The amounts of the rows, in row order.
    std::vector<double> RowAmounts()
    {
        std::vector<double> amounts;
        OperationRecord record;
        for (uint32_t row = 1; row <= module->GetRows().GetCount(); ++row) {
            module->GetListOperation(int32_t(row), record);
            amounts.push_back(record.amount);
        }
        return amounts;
    }
    // Turns an operation's position in the account into its present row. Positions are what
    // AddOperation returns, while rows shift with each sort, insertion or removal, so tests keep
    // positions and look the row up at the moment of comparing.
    int32_t RowOf(int32_t position)
    {
        for (uint32_t row = 1; row <= module->GetRows().GetCount(); ++row)
            if (module->GetRows().GetItem(row).operationNumber == position)
                return int32_t(row);
        return 0;
    }
    int32_t Match(const InternetDataItem& line, int32_t start = 1)
    {
        // FindMatchingOperation uses this variable both ways: the row to start from on entry, the
        // matching row on success. What it holds after a failure is replaced by 0.
        int32_t row = start;
        return module->FindMatchingOperation(line, row) ? row : 0;
    }
};

TEST_F(RowsFixture, RowsOfferEngageAndPrevuOperationsButSeparateCardsOnlyInCardMode)
{
    const int16_t visa = AddCard("Visa", "4975", true);
    AddOperation(-1.0, kStateEngage, Day(1, 3));
    const int32_t prevu = AddOperation(-2.0, kStatePrevu, Day(2, 3));
    AddOperation(-3.0, kStatePointe, Day(3, 3));
    // The one operation carrying the card's id: it is missing from the ordinary rows and is the
    // whole list in card mode. The pointé -3.0 above it shows in neither list.
    AddOperation(-4.0, kStateEngage, Day(4, 3), visa);
    module->OpenModule();
    // Choosing the card does not change the rows by itself; they change once EnterCardMode
    // succeeds.
    module->SetCurrentCard(visa);
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-1.0, -2.0}));
    ASSERT_TRUE(module->EnterCardMode());
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-4.0}));
    ASSERT_TRUE(module->LeaveCardMode());

    // Pointé, the operation leaves its row; prévu rows go with the setting.
    OperationRecord record;
    compte->GetOperationAt(prevu, record);
    record.state = kStatePointe;
    // Nothing is called on the module between this change and the next reading of the rows: the
    // open list has to follow the account by itself.
    compte->ModifyOperation(prevu, record);
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-1.0}));
    VRLTelPrefs prefs;
    compte->GetTelPrefs(prefs);
    // The earlier prévu operation has already left the rows as pointé, so a new one of -5.0 is
    // added after the setting changes to show that prévu operations are now kept out.
    prefs.showPrevu = 0;
    compte->SetTelPrefs(prefs);
    AddOperation(-5.0, kStatePrevu, Day(5, 3));
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-1.0}));
}

TEST_F(RowsFixture, ChangedOperationsMoveAndSortKeysSurviveClosing)
{
    // Entered out of date order: the days 3, 1, 2 must be listed as 1, 2, 3, giving -2.0, -3.0,
    // -1.0. Moving -2.0 from 1 to 9 March then sends it from the first row to the last.
    AddOperation(-1.0, kStateEngage, Day(3, 3));
    const int32_t second = AddOperation(-2.0, kStateEngage, Day(1, 3));
    AddOperation(-3.0, kStateEngage, Day(2, 3));
    module->OpenModule();
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-2.0, -3.0, -1.0}));
    OperationRecord record;
    compte->GetOperationAt(second, record);
    record.date = StoredDate(Day(9, 3));
    compte->ModifyOperation(second, record);
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-3.0, -1.0, -2.0}));

    module->SetSortCriteria(kSortMontant, kSortDate);
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-1.0, -2.0, -3.0}));
    // The old module is closed before its successor is built, because the assignment constructs
    // the new object first and destroys the old one afterwards. The account object stays the same,
    // so it is what carries the sort keys across.
    module->CloseModule();
    module = std::make_unique<VRLCompteTel>(compte.get());
    module->OpenModule();
    uint8_t primary = 0, secondary = 0;
    module->GetSortCriteria(primary, secondary);
    EXPECT_EQ(primary, kSortMontant);
    EXPECT_EQ(secondary, kSortDate);
    EXPECT_EQ(RowAmounts(), (std::vector<double>{-1.0, -2.0, -3.0}));
}

TEST_F(RowsFixture, RowsListedAtOpeningComeInTheOrderOfTheListsOwnSort)
{
    // Opening gathers the rows in one walk, by numbers (met in order or sorted) or by records;
    // each key pair must give the order the list's own sort gives.
    const struct {
        int32_t date;
        double amount;
        uint8_t state;
        int32_t pointed;
        const char* label;
    } operations[] = {
        {Day(1, 3), -1.0, kStateEngage, 0, "d"},       {Day(2, 3), -2.0, kStatePrevu, 0, "c"},
        {Day(2, 3), -2.0, kStateEngage, 0, "a"},       {Day(4, 3), 5.0, kStateEngage, Day(1, 3), "b"},
        {Day(5, 3), 0.0, kStateEngage, 0, "a"},        {Day(6, 3), -0.0, kStateEngage, 0, "e"},
        {Day(7, 3), 7.5, kStatePrevu, Day(8, 3), "c"}, {Day(7, 3), -1.0, kStateEngage, 0, "b"},
    };
    // The table is full of ties: two operations share the 2nd and -2.0, two share the 7th, two
    // have -1.0, and 0.0 and -0.0 compare equal although their bits differ. The dates never
    // decrease down the table while the amounts do, so keys met in order and keys needing a sort
    // both occur.
    for (const auto& operation : operations) {
        OperationRecord record;
        // Fills in the whole record first; the fields set below would be overwritten if this came
        // after them.
        InitOperationForCompte(record, *compte, false);
        record.date = StoredDate(operation.date);
        record.amount = operation.amount;
        record.state = operation.state;
        record.pointedDate = StoredDate(operation.pointed);
        SetPString(record.label, operation.label);
        int32_t position = 0;
        compte->AddOperation(record, position, false);
    }
    // The first two pairs repeat one key, so the second key cannot break a tie. The label, the one
    // text key here, appears once as first key and once as second.
    const std::pair<uint8_t, uint8_t> keyPairs[] = {
        {kSortDate, kSortDate},    {kSortDatePointage, kSortDatePointage},
        {kSortMontant, kSortDate}, {kSortEtat, kSortMontant},
        {kSortDevise, kSortEtat},  {kSortCreation, kSortModification},
        {kSortLibelle, kSortDate}, {kSortMontant, kSortLibelle},
    };
    // Compares positions rather than amounts: -1.0 and -2.0 each occur twice, so a list of amounts
    // would look the same with two equal rows swapped.
    const auto positions = [this] {
        std::vector<int32_t> list;
        for (uint32_t row = 1; row <= module->GetRows().GetCount(); ++row)
            list.push_back(module->GetRows().GetItem(row).operationNumber);
        return list;
    };
    for (const auto& [primary, secondary] : keyPairs) {
        VRLTelPrefs prefs;
        compte->GetTelPrefs(prefs);
        // The keys go into the preferences before the module is built, so that OpenModule gathers
        // the rows directly in this order instead of being sorted afterwards.
        prefs.sortKey1 = primary;
        prefs.sortKey2 = secondary;
        compte->SetTelPrefs(prefs);
        module = std::make_unique<VRLCompteTel>(compte.get());
        module->OpenModule();
        // A copy taken before SetSortCriteria sorts the list again with the same keys. The size
        // check keeps two equally incomplete lists from passing as equal.
        const std::vector<int32_t> gathered = positions();
        EXPECT_EQ(gathered.size(), std::size(operations));
        module->SetSortCriteria(primary, secondary);
        EXPECT_EQ(gathered, positions()) << int(primary) << ", " << int(secondary);
        module->CloseModule();
    }
}

TEST_F(RowsFixture, OpeningTotalsEveryOperationAsTheAccountsSumsDo)
{
    // The opening's walk adds the totals on sums of its own: each side and state must come out
    // as ExtMontantSet::AddAtState adds them, a state it does not know adding nothing.
    const struct {
        double amount;
        uint8_t state;
    } operations[] = {{-1.25, kStateEngage},
                      {2.5, kStateEngage},
                      {0.0, kStateEngage},
                      {-0.1, kStatePrevu},
                      {0.2, kStatePrevu},
                      {-7.0, kStatePointe},
                      {7.75, kStatePointe},
                      {-0.3, kStateEngage},
                      {9.0, 3},
                      {-9.0, 7},
                      {1e-9, kStatePrevu},
                      {-0.0, kStatePointe}};
    ExtMontantSet expected;
    // The expected sums are added in the same order as the operations are entered. Floating-point
    // sums depend on that order and the comparison below is exact, with no tolerance, so changing
    // either order could make the test fail.
    for (const auto& operation : operations) {
        AddOperation(operation.amount, operation.state, Day(1, 3));
        // The side is chosen by amount > 0.0, so 0.0 and -0.0 both go with the negative amounts.
        // For example, the positive prévu sum is 0.2 + 1e-9.
        expected.AddAtState(operation.state, operation.amount, operation.amount > 0.0);
    }
    module->OpenModule();
    ExtMontantSet totals;
    module->GetTotals(&totals);
    for (const auto& [side, expectedSide] :
         {std::pair{totals.first, expected.first}, std::pair{totals.second, expected.second}}) {
        EXPECT_EQ(side.prevu, expectedSide.prevu);
        EXPECT_EQ(side.engage, expectedSide.engage);
        EXPECT_EQ(side.pointe, expectedSide.pointe);
    }
    // All twelve operations are counted, including the two with states 3 and 7 that add nothing to
    // the totals.
    EXPECT_EQ(module->GetOperationCount(), int32_t(std::size(operations)));
}

TEST_F(RowsFixture, ANewAccountOpensOnAnEmptyFileWithTheDefaults)
{
    module->OpenModule();
    EXPECT_EQ(TelText(), "");
    EXPECT_EQ(module->GetLines().GetCount(), 0u);
    EXPECT_EQ(module->GetColorMode(), 2);
    uint8_t primary = 0, secondary = 0;
    module->GetSortCriteria(primary, secondary);
    EXPECT_EQ(primary, 1);
    EXPECT_EQ(secondary, 1);
    int16_t card = 0;
    // With no card chosen the call returns false, so the value left in `card` is not looked at.
    EXPECT_FALSE(module->GetCurrentCardId(card));
    Str255 title;
    module->GetWindowTitle(title);
    EXPECT_EQ(std::string(title.View()), "Courant (Internet)");
}

TEST_F(RowsFixture, MatchingWidensTheToleranceOnlyWhenNothingFits)
{
    // Both amounts are near -45.00, but the first pass already finds the exact one, so -45.05 is
    // not considered even though it would fit a wider pass.
    const int32_t exact = AddOperation(-45.00, kStateEngage, Day(1, 3));
    const int32_t close = AddOperation(-45.05, kStateEngage, Day(2, 3));
    module->OpenModule();
    EXPECT_EQ(Match(MakeLine(-45.00)), RowOf(exact));

    // -45.05 and -44.92 both fit the second pass: piece numbers differ, the nearer date decides.
    compte->DeleteOperation(exact);
    const int32_t near = AddOperation(-44.92, kStateEngage, Day(20, 3));
    // The line is 0.05 away from -45.05 and 0.08 from -44.92, yet the second wins: within a pass
    // the size of the gap does not count. The 19th is 1 day from the 20th and 17 from the 2nd;
    // with a line of the 3rd the distances are reversed.
    EXPECT_EQ(Match(MakeLine(-45.00, Day(19, 3), "5")), RowOf(near));
    EXPECT_EQ(Match(MakeLine(-45.00, Day(3, 3), "5")), RowOf(close));

    compte->DeleteOperation(near);
    compte->DeleteOperation(close);
    // The two closer operations have to be deleted first, or an earlier pass would stop on them. A
    // gap of 0.50 then needs the third pass, whose limit of 1.0 is exclusive: -44.50 against
    // -45.50 finds nothing.
    const int32_t half = AddOperation(-45.50, kStateEngage, Day(1, 3));
    EXPECT_EQ(Match(MakeLine(-45.00)), RowOf(half)); // the third pass
    EXPECT_EQ(Match(MakeLine(-44.50)), 0);           // 1.0 exactly is too far
    EXPECT_EQ(Match(MakeLine(-45.50), 2), 0);        // from a later row
}

TEST_F(RowsFixture, AmongSeveralEngageWinsThenThePieceThenTheNearestLastDate)
{
    const int32_t prevu = AddOperation(-10.0, kStatePrevu, Day(5, 3), 0, "77");
    const int32_t engage = AddOperation(-10.0, kStateEngage, Day(1, 3));
    module->OpenModule();
    // The prévu operation has the line's very date and piece number, and still loses to the engagé
    // one four days away.
    EXPECT_EQ(Match(MakeLine(-10.0, Day(5, 3), "77")), RowOf(engage));

    compte->DeleteOperation(prevu);
    const int32_t piece = AddOperation(-10.02, kStateEngage, Day(30, 3), 0, "1234567");
    // Both amounts are 0.01 from the line's. The date favours the operation of the 1st, but the
    // equal piece number is looked at before the date and picks the one of the 30th.
    EXPECT_EQ(Match(MakeLine(-10.01, Day(1, 3), "1234567")), RowOf(piece));
    // Equally near dates: the later row.
    const int32_t twin = AddOperation(-10.0, kStateEngage, Day(1, 3));
    const int32_t later = std::max(RowOf(twin), RowOf(engage));
    EXPECT_EQ(Match(MakeLine(-10.0, Day(1, 3), "9")), later);
}

// The same amount every month (a rent, a salary): a line without a piece number goes to the
// operation of its own date, never to the first of its amount; a piece number decides only when
// the line has one and an operation has it too. Engagé still wins over prévu.
TEST_F(RowsFixture, ALineWithoutPieceNumberTakesTheOperationOfItsDate)
{
    struct Operation {
        int16_t month; // the 5th of the month
        uint8_t state;
        const char* piece;
    };
    struct Case {
        const char* name;
        std::vector<Operation> operations;
        int16_t lineMonth;
        const char* lineNumber;
        size_t expected; // index in `operations`
    };
    const uint8_t E = kStateEngage, P = kStatePrevu;
    // In the last case the line falls on 5 August, the very day of the prévu operation. That one
    // is passed over because engagé ones fit, and of these 5 September (31 days) is nearer than 5
    // June (61 days), hence index 2. A number made of blanks counts as none, and " 1001" equals
    // "1001".
    const Case cases[] = {
        {"no numbers, the month before", {{6, E, ""}, {7, E, ""}}, 7, "", 1},
        {"no numbers, the month after", {{7, E, ""}, {8, E, ""}}, 7, "", 0},
        {"no numbers, before and after", {{6, E, ""}, {7, E, ""}, {8, E, ""}}, 7, "", 1},
        {"blank number", {{6, E, ""}, {7, E, ""}}, 7, "  ", 1},
        {"operations numbered, line not", {{6, E, "1001"}, {7, E, "1002"}}, 7, "", 1},
        {"an empty number among numbered", {{6, E, ""}, {7, E, "1002"}}, 6, "", 0},
        {"the line's number decides", {{6, E, "1001"}, {7, E, "1002"}}, 7, "1001", 0},
        {"the line's number, padded", {{6, E, "1001"}, {7, E, ""}}, 7, " 1001", 0},
        {"a number no operation has", {{6, E, "1001"}, {7, E, ""}}, 7, "2002", 1},
        {"planned, no numbers", {{6, P, ""}, {7, P, ""}}, 7, "", 1},
        {"engagé before prévu", {{6, E, ""}, {7, P, ""}}, 7, "", 0},
        {"engagé after prévu", {{6, P, ""}, {7, E, ""}}, 6, "", 1},
        {"two engagé and a prévu", {{6, E, ""}, {8, P, ""}, {9, E, ""}}, 8, "", 2},
    };
    for (const Case& c : cases) {
        // Added in both orders: the rows' order must not decide.
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? ", added last first" : ""));
            // Torn down in the reverse of the order of construction: the module is built on the
            // account, and the account on the files.
            module.reset();
            compte.reset();
            files = std::make_unique<MemoryCompteFiles>(
                File(std::string("Loyers") + (reversed ? "B" : "A"), FourCharLo(".CPT")));
            compte = std::make_unique<MemoryCompte>(*files);
            compte->Initialise(true);
            module = std::make_unique<VRLCompteTel>(compte.get());
            // Indexed like the case's table, not by order of entry, so that `expected` names the
            // same operation in both runs. Reversed, three operations are entered as 2, 1, 0.
            std::vector<int32_t> positions(c.operations.size());
            for (size_t k = 0; k < c.operations.size(); ++k) {
                const size_t i = reversed ? c.operations.size() - 1 - k : k;
                const Operation& operation = c.operations[i];
                // Every operation has the same amount as the line, so the amount cannot decide;
                // state, piece number and date are all that is left.
                positions[i] = AddOperation(-1120.0, operation.state, Day(5, uint16_t(operation.month)), 0,
                                            operation.piece);
            }
            module->OpenModule();
            EXPECT_EQ(Match(MakeLine(-1120.0, Day(5, uint16_t(c.lineMonth)), c.lineNumber)),
                      RowOf(positions[c.expected]));
        }
    }
}

TEST_F(RowsFixture, FirstNextAndNextEntryWalkTheShownLines)
{
    AddOperation(-7.0, kStateEngage, Day(1, 3));
    AddOperation(-7.0, kStateEngage, Day(2, 3));
    // The file is written before the module opens, since opening reads it. Of the three lines just
    // the second, -7, has operations of its amount.
    WriteTel(Oper("01/03/26", "a", "-1") + Oper("01/03/26", "b", "-7") + Oper("03/03/26", "c", "-2"));
    module->OpenModule();
    int32_t row = 0;
    // A line without a match, or a line number past the end such as 9, gives false and leaves the
    // row at 1, not at the 0 it started from.
    EXPECT_FALSE(module->FindFirstMatch(1, row));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(module->FindFirstMatch(9, row));
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(module->FindFirstMatch(2, row));
    EXPECT_EQ(row, 1); // the operation of the line's date
    row = 1;
    // The search starts after the given row: from row 1 it reaches the second -7.0, and from row 2
    // nothing is left.
    EXPECT_TRUE(module->FindNextMatch(2, row));
    EXPECT_EQ(row, 2);
    EXPECT_FALSE(module->FindNextMatch(2, row));
    int32_t entry = 0;
    row = 1;
    EXPECT_TRUE(module->FindNextMatchingEntry(entry, row));
    EXPECT_EQ(entry, 2);
    EXPECT_FALSE(module->FindNextMatchingEntry(entry, row));
    EXPECT_EQ(entry, 2);
}

// The proposed operation.

class ProposalFixture : public TelFixture {
protected:
    OperationRecord Propose(const InternetDataItem& line)
    {
        OperationRecord record;
        InitOperationForCompte(record, *compte, false);
        // A marker set before the conversion: a test can tell whether LineToOperation replaced the
        // statement reference with "@" or left it alone.
        SetPString(record.releve, "R1");
        module->LineToOperation(line, record);
        return record;
    }
    InternetDataItem Line(const char* label, int32_t date, const char* memo = "")
    {
        InternetDataItem line;
        line.kind = kTelLineOperation;
        line.date = StoredDate(date);
        line.amount = -12.5;
        SetPString(line.label, label);
        SetPString(line.memo, memo);
        return line;
    }
    // The pattern becomes the record's name and `label` the text the operation receives. As the
    // tests below show, month -1 keeps the line's month, -2 takes the one before, 0 the one after,
    // and a number such as 7 that month itself.
    void AddRule(const char* pattern, const char* label, int16_t month = -1, int16_t mode = 0,
                 int16_t category = 0)
    {
        LibelleTelematique rule;
        SetPString(rule.label, label);
        rule.monthRule = month;
        rule.modeId = mode;
        rule.categoryId = category;
        auto& rules = compte->GetLibellesSet();
        Str255 name = Str255::FromUtf8(pattern);
        rules.AddRecord(rules.NewUniqueId(), name, rule, nullptr);
    }
    void SetEnterKey(uint8_t ticks)
    {
        VRLTelPrefs prefs;
        compte->GetTelPrefs(prefs);
        prefs.enterKey = ticks;
        compte->SetTelPrefs(prefs);
    }
};

TEST_F(ProposalFixture, LabelMemoAndNumberAreCutAndTheStateFollowsTheEnterKey)
{
    InternetDataItem line = Line(std::string(64, 'L').c_str(), Day(4, 3), std::string(64, 'M').c_str());
    SetPString(line.number, std::string(20, '9'));
    OperationRecord record = Propose(line);
    // 64 letters, the 3 characters of " * " and 64 more make 131, cut to 99: all the L's remain
    // and 32 of the M's. The piece number is cut from 20 digits to 7.
    EXPECT_EQ(Text(record.label), (std::string(64, 'L') + " * " + std::string(64, 'M')).substr(0, 99));
    EXPECT_EQ(Text(record.noPiece), "9999999");
    EXPECT_DOUBLE_EQ(record.amount, -12.5);
    EXPECT_EQ(record.state, kStatePointe);
    EXPECT_EQ(Text(record.releve), "@");
    EXPECT_EQ(record.pointedDate, Day(4, 3));
    EXPECT_EQ(record.date, Day(4, 3));
    EXPECT_EQ(record.month, 3);
    EXPECT_EQ(record.modeId, 0);

    // With the key at 0 the operation stays engagé and keeps its "R1", but the pointed date is
    // still filled from the line. Without a memo, the label gets no " * " either.
    SetEnterKey(0);
    record = Propose(Line("VIR", Day(4, 3)));
    EXPECT_EQ(Text(record.label), "VIR");
    EXPECT_EQ(record.state, kStateEngage);
    EXPECT_EQ(Text(record.releve), "R1");
    EXPECT_EQ(record.pointedDate, Day(4, 3));
}

TEST_F(ProposalFixture, CardModesTickOrBookTheCardLine)
{
    // Turns ordinary ticking off, so the pointé state seen below can come from the card statement
    // mode alone.
    SetEnterKey(0);
    const int16_t visa = AddCard("Visa", "4975");
    WriteTel(Oper("28/02/26", "PRLV CARTE", "-500,00"));
    module->OpenModule();
    ASSERT_TRUE(module->EnterCardStatementMode(1));
    OperationRecord record = Propose(Line("ACHAT", Day(4, 2)));
    EXPECT_EQ(record.state, kStatePointe);
    EXPECT_EQ(Text(record.releve), "@");
    EXPECT_EQ(record.modeId, visa);
    EXPECT_EQ(record.pointedDate, Day(28, 2));
    ASSERT_TRUE(module->LeaveCardMode());
    ASSERT_TRUE(module->EnterCardMode());
    record = Propose(Line("ACHAT", Day(4, 2)));
    EXPECT_EQ(record.state, kStateEngage);
    EXPECT_EQ(record.modeId, visa);
    EXPECT_EQ(record.pointedDate, Day(4, 2)); // the card's rule books on the day
}

TEST_F(ProposalFixture, TheFirstRuleWhosePatternFitsGivesLabelModeCategoryAndMonth)
{
    // The C++ string holds one backslash. The part before it must begin the label, in any case;
    // the part after it must occur in the label or the memo, with its case respected. "CB Leclerc
    // 12" fits both rules and takes the first, while "CB LECLERC" fails on the second part and
    // falls to "cb".
    AddRule("CB\\Leclerc", "Courses", -1, 0, 7);
    AddRule("cb", "Carte", 7);
    const struct {
        const char* label;
        const char* memo;
        const char* result;
    } cases[] = {
        {"CB LECLERC", "", "Carte"}, // "Leclerc" in another case
        {"CB Leclerc 12", "", "Courses"},
        {"CB 12", "chez Leclerc", "Courses"}, // found in the memo
        {"C", "", "C"},                       // shorter than the prefix
        {"PAIEMENT CB", "", "PAIEMENT CB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Propose(Line(c.label, Day(4, 3), c.memo)).label), c.result) << c.label;
    // The "cb" rule moves the operation to month 7 although the line is of March. The 7 checked
    // after it is another field, the category given by the first rule.
    const OperationRecord record = Propose(Line("CB X", Day(4, 3)));
    EXPECT_EQ(record.month, 7);
    EXPECT_EQ(Propose(Line("CB Leclerc", Day(4, 3))).categoryId, 7);
}

TEST_F(ProposalFixture, MonthRulesAndFarLabelDates)
{
    AddRule("PREC", "", -2);
    AddRule("SUIV", "", 0);
    AddRule("COUR", "", -1);
    // Months wrap around the year: the one before January is 12 and the one after December is 1.
    // The rule moves the month alone; the operation's date stays 10 January.
    EXPECT_EQ(Propose(Line("PREC", Day(10, 1))).month, 12);
    EXPECT_EQ(Propose(Line("PREC", Day(10, 1))).date, Day(10, 1));
    EXPECT_EQ(Propose(Line("SUIV", Day(10, 12))).month, 1);
    EXPECT_EQ(Propose(Line("COUR", Day(10, 12))).month, 12);

    const int32_t lineDate = Day(1, 6);
    // "FACT" fits none of the rules, and the date written in the label is taken however far back
    // it is here. With the "COUR" rule, a date 365 days or more before the line's is refused and
    // the line's own date kept.
    for (const int32_t days : {400, 365}) {
        const int32_t far = lineDate - days * 86400;
        const std::string label = "FACT " + DateText(far);
        EXPECT_EQ(Propose(Line(label.c_str(), lineDate)).date, far) << days;
        const std::string ruled = "COUR " + DateText(far);
        EXPECT_EQ(Propose(Line(ruled.c_str(), lineDate)).date, lineDate) << days;
    }
    // The last distance accepted under a rule: 364 days, one less than the 365 refused above.
    // Dates count seconds, hence the 86400 per day.
    const int32_t near = lineDate - 364 * 86400;
    const std::string ruled = "COUR " + DateText(near);
    EXPECT_EQ(Propose(Line(ruled.c_str(), lineDate)).date, near);
}

TEST_F(RowsFixture, DisplaySettingsAreStoredAndAnnounced)
{
    auto top = MakeTopWindow();
    CPListHeaderView header{top.get(), {0, 0, 300, 18}, 1};
    module->SetEntriesHeaderView(&header);
    // Attached before the first setter, so that it records each announcement. Font name and font
    // size both send kMsgTelEntriesFont, which is why it is expected twice, ahead of the colour
    // mode and the balance.
    MessageRecorder messages(static_cast<VRLModule&>(*module));
    module->SetEntriesFontByName(Str255::FromUtf8("Arial").GetPtr());
    module->SetEntriesFontSize(12);
    EXPECT_EQ(module->GetEntriesFont(), 2);
    EXPECT_EQ(header.GetFontId(), 2);
    EXPECT_EQ(header.GetFontSize(), 12);
    module->SetColorMode(4);
    EXPECT_EQ(module->GetColorMode(), 4);
    module->SetBankBalance(Day(3, 3), -12.5);
    // Read from the account rather than from the module, which shows that the setters store their
    // values there and not just in the window.
    VRLTelPrefs prefs;
    compte->GetTelPrefs(prefs);
    EXPECT_EQ(prefs.coloring, 4);
    EXPECT_DOUBLE_EQ(prefs.balance, -12.5);
    EXPECT_EQ(prefs.balanceDate, Day(3, 3));
    EXPECT_EQ(messages.NumbersOf(kMsgClassTel), (std::vector<int32_t>{kMsgTelEntriesFont, kMsgTelEntriesFont,
                                                                       kMsgTelColorMode, kMsgTelBankBalance}));
    // The header is a local object and is destroyed at the end of the test, before the fixture's
    // module, so the module has to let go of it here or it would keep a dangling pointer.
    module->SetEntriesHeaderView(nullptr);
}
