// Shown lines by mode, taking and restoring lines, the card modes with the settlement of a
// deferred debit, the current card and the card-line operations of the importers.

#include "modules/statements/tests/TelFixture.h"

#include "model/account/AccountRecords.h"
#include "model/account/tests/FrozenClock.h"
#include "model/account/tests/MessageRecorder.h"

namespace {

// Lists are numbered from 1, so the loop runs up to and including GetCount(). The labels are
// copied into strings of their own, which stay valid for the comparison when the list is rebuilt
// afterwards.
std::vector<std::string> Labels(VRLCompteTel::Lines& lines)
{
    std::vector<std::string> labels;
    for (uint32_t i = 1; i <= lines.GetCount(); ++i)
        labels.push_back(std::string(PStringView(lines.GetItem(i).label)));
    return labels;
}

} // namespace

// The numbers are compared as a whole sequence, so a missing, extra or reordered message fails the
// test even though there is no line to show.
TEST_F(TelFixture, RebuildingAnEmptyListStillBracketsItsMessages)
{
    MessageRecorder messages(module->GetShownLines());
    module->RebuildShownLines();
    EXPECT_EQ(
        messages.NumbersOf(kArrayMessageClass),
        (std::vector<int32_t>{kMsgArrayLoadBegins, kMsgArrayEmptying, kMsgArrayEmptied, kMsgArrayLoadEnds}));
}

TEST_F(TelFixture, TakingAndRestoringInReverseAndRetakingLeavesTheSameMarks)
{
    LoadText(Oper("01/03/26", "a", "1") + Oper("02/03/26", "b", "2") + Oper("03/03/26", "c", "3") +
             Oper("04/03/26", "d", "4"));
    module->RebuildShownLines();
    // TakeShownLine receives a position in the shown list but returns the line's index in the full
    // list. Position 1 is therefore asked for three times, while the returned indexes are 1, 2 and
    // 3.
    std::vector<int32_t> taken;
    for (const int32_t position : {1, 1, 1}) // a, b, c: each leaves the list at once
        taken.push_back(module->TakeShownLine(position));
    EXPECT_EQ(taken, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Labels(module->GetShownLines()), (std::vector<std::string>{"d"}));
    // RestoreLine works the other way round: it receives a full-list index and returns the
    // position at which the line reappears. Restoring 3, 2, 1 puts c, then b, then a at the top,
    // so each call returns 1. Inserting at the front keeps the positions in the order of the first
    // taking, ready to be replayed forwards.
    std::vector<int32_t> positions;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it)
        positions.insert(positions.begin(), module->RestoreLine(*it));
    EXPECT_EQ(Labels(module->GetShownLines()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(positions, (std::vector<int32_t>{1, 1, 1}));
    for (const int32_t position : positions)
        EXPECT_NE(module->TakeShownLine(position), 0);
    EXPECT_EQ(Labels(module->GetShownLines()), (std::vector<std::string>{"d"}));
    for (uint32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(Line(i).taken, i < 4 ? 1 : 0) << i;
    // Restoring what is not taken in this mode does nothing.
    EXPECT_EQ(module->RestoreLine(4), 0);
}

// The two modes keep separate marks, takenInCardMode and taken. RestoreLine looks at the mark of
// the mode in force, so once card mode is left it finds nothing to undo for this line and returns
// 0.
TEST_F(TelFixture, ALineTakenInCardModeIsNotRestoredInNormalMode)
{
    AddCard("Visa", "4975");
    LoadText(Card("01/03/26", "a", "-1", "4975") + Oper("02/03/26", "debit", "-1"));
    module->OpenModule();
    ASSERT_TRUE(module->EnterCardMode());
    ASSERT_EQ(module->GetShownLines().GetCount(), 1u);
    const int32_t index = module->TakeShownLine(1);
    EXPECT_EQ(Line(uint32_t(index)).takenInCardMode, 1);
    EXPECT_EQ(Line(uint32_t(index)).taken, 0);
    ASSERT_TRUE(module->LeaveCardMode());
    EXPECT_EQ(module->RestoreLine(index), 0);
    EXPECT_EQ(Labels(module->GetShownLines()), (std::vector<std::string>{"debit"}));
}

// The tick travels through the file as square brackets around the card number, and reading removes
// them again and sets takenInCardMode. With 20 characters in the number, the bracketed field is 22
// characters long and must not be cut.
TEST_F(TelFixture, ACardLineTickedInCardModeKeepsItsTickAndNumberWhenTheModuleIsClosedAndOpened)
{
    const int32_t day = Day(1, 3);
    // The clock stands one day (86400 seconds) after the date of the lines, so the outcome does
    // not depend on the day the test is run.
    FrozenClock clock(day + 86400);
    // A card number typed with its blanks: 18, 19 and 20 characters, 20 being what a card holds.
    for (const std::string number : {"4975 1234 1234 123", "4975 1234 1234 1234", "4975 1234 1234 12345"}) {
        SCOPED_TRACE(number);
        module = std::make_unique<VRLCompteTel>(compte.get());
        const int16_t card = AddCard("Visa", number.c_str());
        WriteTel(Card(DateText(day), "a", "-1", number) + Card(DateText(day), "b", "-2", number));
        module->OpenModule();
        ASSERT_TRUE(module->EnterCardMode());
        ASSERT_EQ(module->GetShownLines().GetCount(), 2u);
        module->TakeShownLine(1);
        ASSERT_TRUE(module->LeaveCardMode());
        // The second round writes out a tick that was itself read from the file. It would show
        // brackets being doubled or lost, or the number being shortened, on each pass.
        for (int round = 1; round <= 2; ++round) {
            module->CloseModule();
            EXPECT_EQ(TelText(), Card(DateText(day), "a", "-1", "[" + number + "]") +
                                     Card(DateText(day), "b", "-2", number))
                << round;
            // A new module object holds nothing from the previous one, so the marks checked below
            // can come only from the file.
            module = std::make_unique<VRLCompteTel>(compte.get());
            module->OpenModule();
            ASSERT_EQ(module->GetLines().GetCount(), 2u);
            EXPECT_EQ(Text(Line(1).number), number);
            EXPECT_EQ(Line(1).takenInCardMode, 1) << round;
            EXPECT_EQ(Text(Line(2).number), number);
            EXPECT_EQ(Line(2).takenInCardMode, 0) << round;
            ASSERT_TRUE(module->EnterCardMode());
            EXPECT_EQ(Labels(module->GetShownLines()), std::vector<std::string>{"b"}) << round;
            ASSERT_TRUE(module->LeaveCardMode());
        }
        module->CloseModule();
        // Without this removal the next pass would have two cards, and the card list would then be
        // limited to the current card instead of showing the lines of all cards.
        compte->GetModesSet().RemoveRecordById(card);
    }
}

// Numbers are matched by their digits, so "4975 1234" belongs to the card "4975-1234". A line
// without a number cannot be attributed to another card and is shown as well, while "5555" and the
// ordinary operation are left out. The two lines of -1 shown give an amount to tick of 2.0, with
// the sign reversed.
TEST_F(TelFixture, WithSeveralCardsTheCardListShowsTheCurrentCardsDigitsAndUnnumberedLines)
{
    const int16_t visa = AddCard("Visa", "4975-1234");
    AddCard("Magasin", "5555", false, kModeTypeCarteMagasin);
    AddCard("Chéquier", "4975", false, kModeTypeCheque);
    LoadText(Card("01/03/26", "dashes", "-1", "4975 1234") + Card("01/03/26", "other", "-1", "5555") +
             Card("01/03/26", "none", "-1", "") + Oper("01/03/26", "oper", "-1"));
    module->OpenModule();
    module->SetCurrentCard(visa);
    ASSERT_TRUE(module->EnterCardMode());
    EXPECT_EQ(Labels(module->GetShownLines()), (std::vector<std::string>{"dashes", "none"}));
    EXPECT_DOUBLE_EQ(module->GetCardAmountToTick(), 2.0);
}

// The ticked total is subtracted from the debit: -500 less -200 leaves -300, and ticking -600
// leaves +100. A remainder of 0.00005 counts as settled: the line is taken and keeps its full
// amount of -500. A remainder of 0.0001 either way is already too large, so the line stays untaken
// and carries that remainder.
TEST_F(TelFixture, CardStatementSettlesTheDeferredDebitWhenTheTickedTotalMeetsIt)
{
    AddCard("Visa", "4975");
    const struct {
        const char* debit;
        double ticked;
        uint8_t taken;
        double left;
    } cases[] = {
        {"-500,00", -500.00005, 1, -500.0}, {"-500,00", -499.99, 0, -0.01}, {"-500,00", -200.0, 0, -300.0},
        {"-500,00", -600.0, 0, 100.0},      {"-0,0001", 0.0, 0, -0.0001},   {"0,0001", 0.0, 0, 0.0001},
    };
    for (const auto& c : cases) {
        module = std::make_unique<VRLCompteTel>(compte.get());
        WriteTel(Oper("28/02/26", "PRLV CARTE", c.debit));
        module->OpenModule();
        // The argument is the position of the debit in the shown list. While this mode is active
        // ordinary card mode is refused, and the statement date is the date of the debit line.
        ASSERT_TRUE(module->EnterCardStatementMode(1));
        EXPECT_FALSE(module->EnterCardMode());
        EXPECT_EQ(module->GetCardStatementDate(), Day(28, 2));
        module->AddCardStatementTaken(c.ticked);
        ASSERT_TRUE(module->LeaveCardMode());
        EXPECT_FALSE(module->LeaveCardMode());
        EXPECT_EQ(Line(1).taken, c.taken) << c.debit << " " << c.ticked;
        EXPECT_NEAR(Line(1).amount, c.left, 1e-9) << c.debit << " " << c.ticked;
        module->CloseModule();
    }
}

TEST_F(TelFixture, TheDeferredDebitIsFoundAgainAfterTheFileIsCompactedAndRead)
{
    AddCard("Visa", "4975");
    WriteTel(Oper("01/02/26", "gone", "-1") + Oper("28/02/26", "PRLV CARTE", "-500,00"));
    module->OpenModule();
    module->TakeShownLine(1);
    ASSERT_TRUE(module->EnterCardStatementMode(1));
    Compact();
    Load();
    module->AddCardStatementTaken(-200.0);
    ASSERT_TRUE(module->LeaveCardMode());
    ASSERT_EQ(module->GetLines().GetCount(), 1u);
    EXPECT_DOUBLE_EQ(Line(1).amount, -300.0);
}

// With a single card the list is not filtered by number, so the line numbered "0000" counts too:
// 20 + 30 = 50.
TEST_F(TelFixture, AllCardsModeTotalsTheShownCardLines)
{
    AddCard("Visa", "4975");
    WriteTel(Card("01/03/26", "a", "-20", "4975") + Card("02/03/26", "b", "-30", "0000"));
    module->OpenModule();
    ASSERT_TRUE(module->EnterCardMode());
    EXPECT_TRUE(module->IsAllCardsMode());
    EXPECT_DOUBLE_EQ(module->GetCardAmountToTick(), 50.0);
}

// The digits are compared as text and not as a value, so a leading zero matters. Two strings
// without any digit are equal, which is why "" matches "abc".
TEST(StatementCards, DigitsAloneCompare)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"4975-1234", "4975 1234", true},
        {"0123", "123", false},
        {"", "abc", true},
        {"4975", "4976", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameDigits(Str255::FromUtf8(c.a).GetPtr(), Str255::FromUtf8(c.b).GetPtr()), c.same)
            << c.a << " " << c.b;
}

TEST_F(TelFixture, NewCardLinesDifferByDateAmountLabelOrCard)
{
    AddCard("Visa", "4975");
    AddCard("Amex", "3700");
    LoadText(Card("01/03/26", "ACHAT", "0", "4975"));
    InternetDataItem line = Line(1);
    // The identifier plays no part in the comparison: a different one does not make the line new.
    line.lineId = 999;
    EXPECT_FALSE(module->IsNewCardLine(line));
    // Amounts are the same below a difference of 0.0001, and that value itself already makes the
    // line new. Labels are case-sensitive, and card numbers compare by digits, so "49-75" is still
    // the same card.
    const struct {
        double amount;
        const char* label;
        const char* number;
        bool isNew;
    } cases[] = {
        {0.0001, "ACHAT", "4975", true}, {-0.0001, "ACHAT", "4975", true}, {0.00009, "ACHAT", "4975", false},
        {0.0, "achat", "4975", true},    {0.0, "ACHAT", "3700", true},     {0.0, "ACHAT", "49-75", false},
    };
    for (const auto& c : cases) {
        line.amount = c.amount;
        SetPString(line.label, c.label);
        SetPString(line.number, c.number);
        EXPECT_EQ(module->IsNewCardLine(line), c.isNew) << c.amount << " " << c.label << " " << c.number;
    }
    // The line is copied afresh so that the date is the one field that differs from the stored
    // line.
    line = Line(1);
    line.date = StoredDate(Day(2, 3));
    EXPECT_TRUE(module->IsNewCardLine(line));
}

TEST_F(TelFixture, MarkedCardLinesAreTakenAtTheNextReadingAndNeverHideTheImportsCopy)
{
    const int16_t visa = AddCard("Visa", "4975");
    AddCard("Amex", "3700");
    WriteTel(Card("01/03/26", "ACHAT", "-10,00", "4975") + Card("02/03/26", "AUTRE", "-5,00", "3700") +
             Card(DateText(GetCurrentDateTime()), "RECENT", "-7,00", "[4975]"));
    module->OpenModule();
    module->SetCurrentCard(visa);
    // The current card is Visa, so ACHAT and RECENT are recorded and the Amex line is not. A
    // recorded line no longer counts as a match in IsNewCardLine, which is why an identical copy
    // is new below.
    module->MarkCardLines(nullptr);
    EXPECT_EQ(module->GetTakenLineIds().GetCount(), 2u); // its lines taken in card mode too
    // The import lists the same purchase again: it is new, and appended.
    InternetDataItem copy = Line(1);
    EXPECT_TRUE(module->IsNewCardLine(copy));
    // The copy is written last in the file but comes second after reading, next to its original,
    // because the lines are put in date order. The recorded mark must stay with the original and
    // not pass to this twin.
    Make("Courant.TEL", TelText() + Card("01/03/26", "ACHAT", "-10,00", "4975"));
    Load();
    ASSERT_EQ(module->GetLines().GetCount(), 4u);
    const std::vector<std::string> labels{"ACHAT", "ACHAT", "AUTRE", "RECENT"};
    EXPECT_EQ(Labels(module->GetLines()), labels);
    const uint8_t taken[] = {1, 0, 0, 1}; // the old purchase and the line taken in card mode
    for (uint32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(Line(i).taken, taken[i - 1]) << i;
}

// For a card created with this last flag set, MarkCardLines records no line. The stored line
// therefore still matches itself, and IsNewCardLine returns false.
TEST_F(TelFixture, ACardWithItsOwnStatementRecordsNothing)
{
    const int16_t visa = AddCard("Visa", "4975", true);
    WriteTel(Card("01/03/26", "ACHAT", "-10,00", "4975"));
    module->OpenModule();
    module->SetCurrentCard(visa);
    module->MarkCardLines(nullptr);
    EXPECT_EQ(module->GetTakenLineIds().GetCount(), 0u);
    EXPECT_FALSE(module->IsNewCardLine(Line(1)));
}

TEST_F(TelFixture, TheCurrentCardIsStoredAndFallsBackToTheFirstCardAtOpening)
{
    const int16_t visa = AddCard("Visa", "4975");
    const int16_t amex = AddCard("Amex", "3700");
    MessageRecorder messages(static_cast<VRLModule&>(*module), sizeof(int16_t));
    module->SetCurrentCard(amex);
    int16_t id = 0;
    ASSERT_TRUE(module->GetCurrentCardId(id));
    EXPECT_EQ(id, amex);
    // The popup selection counts from 1, so the second card gives 2.
    EXPECT_EQ(module->GetCardPopupSelection(), 2);
    Str255 number;
    ASSERT_TRUE(module->GetCurrentCardNumber(number.GetPtr()));
    EXPECT_EQ(std::string(number.View()), "3700");
    EXPECT_EQ(messages.NumbersOf(kMsgClassTel), (std::vector<int32_t>{kMsgTelCurrentCard}));
    // Removing the current card does not select another at once: the identifier can no longer be
    // obtained until OpenModule falls back to the first remaining card.
    compte->GetModesSet().RemoveRecord(amex, 0);
    EXPECT_FALSE(module->GetCurrentCardId(id));
    module->OpenModule();
    ASSERT_TRUE(module->GetCurrentCardId(id));
    EXPECT_EQ(id, visa);
    int16_t found = 0;
    EXPECT_TRUE(module->FindCardByNumber(Str255::FromUtf8("49 75").GetPtr(), nullptr, &found));
    EXPECT_EQ(found, visa);
}

// Writing the mode record is enough to refresh the shown list, as nothing here asks for a rebuild.
// Once the current card carries "3700", the line that used to belong to it disappears and the
// other one is shown.
TEST_F(TelFixture, TheCardListFollowsAChangeOfTheCurrentCardsNumber)
{
    const int16_t visa = AddCard("Visa", "4975");
    AddCard("Amex", "3700");
    WriteTel(Card("01/03/26", "visa", "-1", "4975") + Card("02/03/26", "amex", "-2", "3700"));
    module->OpenModule();
    module->SetCurrentCard(visa);
    ASSERT_TRUE(module->EnterCardMode());
    EXPECT_EQ(Labels(module->GetShownLines()), (std::vector<std::string>{"visa"}));
    Mode card;
    compte->GetModesSet().ReadRecord(visa, &card, int32_t(sizeof card));
    SetPString(card.cardNumber, "3700");
    compte->GetModesSet().WriteRecord(visa, card);
    EXPECT_EQ(Labels(module->GetShownLines()), (std::vector<std::string>{"amex"}));
}
