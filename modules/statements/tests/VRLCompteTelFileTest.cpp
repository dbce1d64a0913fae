// The statement file: reading it into lines (marks, numbers found in labels, balances, damaged
// files), the label analyses, and compaction (amounts, brackets, malformed records, safety).

#include "modules/statements/tests/TelFixture.h"

#include "foundation/CPAction.h"
#include "foundation/CPActionHandler.h"
#include "foundation/StoredFormatReaders.h"
#include "model/account/AccountRecords.h"
#include "model/account/tests/FrozenClock.h"
#include "model/account/tests/MessageRecorder.h"
#include "port/sys/Files.h"

#include <filesystem>

namespace {

// Statement text is written to disk and loaded into lines, then the tests compare those lines, or
// the file left after a compaction, with expected values. The usual path is LoadText on records
// built by Oper and Card, Line to get a copy of a line by its 1-based position in date order,
// SetItemAt to store an edited copy, then Compact and TelText. A line's id is the offset of its
// record in the file, which ties recorded ids, lines in memory and the file together. KeptAction
// is a minimal action that gives the undo handler something to forget.
class KeptAction : public CPAction {
public:
    KeptAction() : CPAction(0, 0, 0, 0) {}
    bool Do() override { return true; }
};

} // namespace

// Brackets around the number mark a card line as taken in card mode. Such a line becomes fully
// taken once its age goes beyond kTakenCardLineAge. Age alone is not enough: the plain "4975"
// stays untaken after 61 days.
TEST_F(TelFixture, CardLinesInBracketsAreTakenInCardModeAndTakenAfterSixtyDays)
{
    const int32_t day = Day(2, 1);
    // The limit itself is excluded: at exactly kTakenCardLineAge seconds the line is still
    // untaken, one second later it is taken. "[]" is a marked line with an empty number, while a
    // lone "[" is ordinary number text and marks nothing.
    const struct {
        const char* number;
        int32_t age;
        const char* read;
        uint8_t takenInCardMode, taken;
    } cases[] = {
        {"[4975]", 61 * 86400, "4975", 1, 1},
        {"[4975]", kTakenCardLineAge, "4975", 1, 0},
        {"[4975]", kTakenCardLineAge + 1, "4975", 1, 1},
        {"[]", 61 * 86400, "", 1, 1},
        {"[", 61 * 86400, "[", 0, 0},
        {"4975", 61 * 86400, "4975", 0, 0},
    };
    for (const auto& c : cases) {
        // The age is measured against the current time, so the clock is frozen before loading, at
        // the line's own date plus the age of the case.
        FrozenClock clock(day + c.age);
        LoadText(Card(DateText(day), "CARTE", "-10,00", c.number));
        ASSERT_EQ(module->GetLines().GetCount(), 1u) << c.number;
        const InternetDataItem line = Line(1);
        EXPECT_EQ(Text(line.number), c.read) << c.number;
        EXPECT_EQ(line.takenInCardMode, c.takenInCardMode) << c.number << " " << c.age;
        EXPECT_EQ(line.taken, c.taken) << c.number << " " << c.age;
    }
}

TEST_F(TelFixture, OperationLinesTakeTheirPieceNumberFromLabelThenMemo)
{
    // A number already in its own field wins ("88"). Otherwise the label is searched, and a run
    // longer than seven digits gives its last seven: 12345678 reads as 2345678. In "PRLV 12 REF
    // 1234567" the run "12" ends the search of the label, so the longer run behind it is ignored
    // and the memo is tried next.
    const struct {
        const char* label;
        const char* number;
        const char* memo;
        const char* read;
    } cases[] = {
        {"CHEQUE 1234567", "", "", "1234567"},
        {"CHEQUE 12345678", "", "", "2345678"},
        {"PRLV 12 REF 1234567", "", "CHQ 7654321", "7654321"}, // the first run of two digits decides
        {"PRLV 12 REF 1234567", "", "", ""},
        {"CHEQUE 1234567", "88", "", "88"},
    };
    for (const auto& c : cases) {
        LoadText(Oper("05/03/26", c.label, "-1,00", c.number, c.memo));
        ASSERT_EQ(module->GetLines().GetCount(), 1u) << c.label;
        EXPECT_EQ(Text(Line(1).number), c.read) << c.label;
    }
    // Card lines never look for one.
    LoadText(Card("05/03/26", "CHEQUE 1234567", "-1,00", ""));
    EXPECT_EQ(Text(Line(1).number), "");
}

TEST_F(TelFixture, ReadingSortsByDateThenFileOrderCutsTextsAndKeepsTheLastBalance)
{
    MessageRecorder messages(static_cast<VRLModule&>(*module), sizeof(double));
    const std::string longLabel(80, 'L');
    const std::string longNumber(25, '9');
    // The records are deliberately out of date order, with an unknown record type and two balances
    // among them. Sorted, they give A (1 March), the long label (6 March), then B and C, which
    // share 7 March and so keep their file order.
    LoadText("SOLD\t01/03/26\t100,00\r\n" + Oper("07/03/26", "B", "-2") + "SOLD\t02/03/26\t-5,50\r\n" +
             Oper("06/03/26", longLabel, "1", longNumber) + Oper("07/03/26", "C", "3") +
             "XXXX\tanything\r\n" + Oper("01/03/26", "A", "-1 234,5"));
    ASSERT_EQ(module->GetLines().GetCount(), 4u);
    EXPECT_EQ(Text(Line(1).label), "A");
    EXPECT_DOUBLE_EQ(Line(1).amount, -1234.5);
    // Texts are cut to what a line can hold: 64 characters for the label, 20 for the number.
    EXPECT_EQ(Text(Line(2).label), std::string(64, 'L'));
    EXPECT_EQ(Text(Line(2).number), std::string(20, '9'));
    EXPECT_EQ(Text(Line(3).label), "B");
    EXPECT_EQ(Text(Line(4).label), "C");
    EXPECT_LT(Line(3).lineId, Line(4).lineId);
    EXPECT_EQ(Line(3).kind, kTelLineOperation);
    VRLTelPrefs prefs;
    compte->GetTelPrefs(prefs);
    // The second balance record replaces the first in the preferences, amount and date together,
    // yet a message is sent for each of the two.
    EXPECT_DOUBLE_EQ(prefs.balance, -5.5);
    EXPECT_EQ(prefs.balanceDate, Day(2, 3));
    EXPECT_EQ(messages.NumbersOf(kMsgClassTel),
              (std::vector<int32_t>{kMsgTelBankBalance, kMsgTelBankBalance}));
}

// A damaged line (a write cut short, a line of other fields) is passed over: every whole line
// behind it is read, and the recorded ids are taken once the reading reaches the end.
TEST_F(TelFixture, DamagedLinesArePassedOverAndEveryWholeLineBehindThemRead)
{
    const std::string good = Oper("01/03/26", "A", "1");
    // An OPER record has six tab-separated fields and an empty one still counts, so one field
    // fewer or more makes it damaged. The expected count includes the good line in front and,
    // unless the bad line ends the file, the good line behind. A lone CR closes a record, hence
    // three lines there, whereas a lone LF does not.
    const struct {
        std::string bad;
        bool last;      // the bad line ends the file
        uint32_t lines; // lines read
    } cases[] = {
        {"\r\n", false, 2},
        {"OPER\r\n", false, 2},
        {"OPER\t01/03/26\tB\t2\t\r\n", false, 2},      // five fields
        {"OPER\t01/03/26\tB\t2\t\t\tX\r\n", false, 2}, // seven fields
        {"SOLD\t01/03/26\t1\t4\r\n", false, 2},
        {"OPER\t01/03/26\tB\t2\t\tmemo\n", false, 2}, // LF alone
        {"OPER\t01/03/26\tB\t2\t\tmemo\r", false, 3}, // CR alone
        {"OPER\t30/09/2", false, 2},                  // cut short, the next line glued to it
        {"OPER\t01/03/26\tB\t2\t\tmemo", true, 1},    // no line end after text
        {"OPER\t01/03/26\tB\t2\t\t", true, 2},        // no line end, empty memo
    };
    for (const auto& c : cases) {
        // The first good record starts at offset 0, so recording id 0 must mark that line as
        // taken. The list being empty afterwards shows that the reading got to the end and used
        // the ids up.
        module->GetTakenLineIds().AppendItem(uint32_t(0));
        LoadText(good + c.bad + (c.last ? "" : good));
        EXPECT_EQ(module->GetLines().GetCount(), c.lines) << c.bad;
        EXPECT_EQ(Line(1).taken, 1) << c.bad;
        EXPECT_EQ(module->GetTakenLineIds().GetCount(), 0u) << c.bad;
        // The expectations above do not stop the loop when they fail, so the list is emptied here
        // to keep a leftover id out of the next case.
        module->GetTakenLineIds().RemoveAll();
    }
}

TEST_F(TelFixture, FieldsLongerThan255CharactersKeepTheirStartAndTheLineItsFields)
{
    // The rest of an overlong field must be skipped up to its tab. If it spilled over, the amount
    // -7,5 and the number 12 behind the 300-character label would be read from the wrong fields.
    LoadText(Oper("01/03/26", std::string(300, 'L'), "-7,5", "12", std::string(255, 'M')) +
             Oper("02/03/26", "B", "1", "", std::string(400, 'M')));
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    EXPECT_EQ(Text(Line(1).label), std::string(64, 'L'));
    EXPECT_DOUBLE_EQ(Line(1).amount, -7.5);
    EXPECT_EQ(Text(Line(1).number), "12");
    EXPECT_EQ(Text(Line(2).label), "B");
}

TEST_F(TelFixture, BadDatesReadZeroAndBadAmountsTheirLeadingDigits)
{
    // Neither date can be read, so both lines get date 0 and stay in file order. In "12,5x7" the
    // reading stops at the x with the digits 1, 2, 5 collected and the comma not applied, which
    // gives 125 and not 12.5. "abc" has no leading digit and gives 0.
    LoadText(Oper("32/13/26", "A", "12,5x7") + Oper("", "B", "abc"));
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    EXPECT_EQ(Line(1).date, 0);
    EXPECT_DOUBLE_EQ(Line(1).amount, 125.0);
    EXPECT_DOUBLE_EQ(Line(2).amount, 0.0);
}

TEST_F(TelFixture, DatesAndAmountsReadAsTheGeneralReadersReadThem)
{
    // The file's own "dd/mm/yy" and "dd/mm/yyyy" dates, and amounts of up to 15 digits, are read
    // without the general readers: both must give the same date (0 where it refuses the text)
    // and the same double, to the last bit.
    const std::vector<std::string> dates = {
        "05/03/26",   "01/01/00",   "31/12/49",   "01/01/50",    "31/12/99",   "29/02/24",   "29/02/23",
        "31/04/26",   "30/04/26",   "31/12/26",   "00/03/26",    "32/03/26",   "05/00/26",   "05/13/26",
        "05/03/2026", "29/02/2000", "29/02/2100", "15/06/0049",  "15/06/0099", "15/06/1904", "01/01/1950",
        "31/12/1949", "06/02/2086", "07/02/2086", "31/12/9999",  "5/3/26",     "05-03-26",   "05/03/2",
        "01/01/1970", "31/12/1969", "19/01/2038", "20/01/2038",  "05/03/202",  " 5/03/26",   "05/03/26 ",
        "0a/03/26",   "05/03/2x26", "05/03",      "05/03/26/27",
    };
    // Several entries lie around the 15-digit limit: 123456789012345 has 15 digits,
    // 1234567890123456 has 16, and 1234567890123,456 also has 16 once its decimals are counted.
    // 9007199254740993 is 2^53 + 1, which no double can hold, so both readers must round it the
    // same way.
    const std::vector<std::string> amounts = {"1,00",
                                              "-1 234,50",
                                              "+12.5",
                                              "0,1",
                                              "0,3",
                                              "-0",
                                              "-0,00",
                                              "",
                                              "-",
                                              "123456789012345",
                                              "1234567890123456",
                                              "12345678901234,5",
                                              "1234567890123,456",
                                              ",5",
                                              "5,",
                                              "1,2,3",
                                              "12.34.5",
                                              "0,000000000000001",
                                              "--5",
                                              "12 345 678,9",
                                              "9007199254740993",
                                              "0,29",
                                              "-1,005"};
    // The two lists are walked side by side. The shorter one is filled up with its first entry, so
    // once the amounts run out the remaining dates are paired with "1,00".
    const size_t count = std::max(dates.size(), amounts.size());
    const auto dateOf = [&](size_t i) { return i < dates.size() ? dates[i] : dates[0]; };
    const auto amountOf = [&](size_t i) { return i < amounts.size() ? amounts[i] : amounts[0]; };
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += Oper(dateOf(i), std::to_string(i), amountOf(i));
    FrozenClock clock(Day(10, 3));
    LoadText(text);
    ASSERT_EQ(module->GetLines().GetCount(), count);
    for (uint32_t index = 1; index <= count; ++index) {
        const InternetDataItem line = Line(index);
        // Loading sorts by date, so a line's position no longer tells which case it came from. The
        // label carries the case number for this lookup.
        const size_t i = std::stoul(Text(line.label));
        const Str255 date = Str255::FromUtf8(dateOf(i));
        int32_t expectedDate = 0;
        // A refused text must count as date 0, whatever the general reader left in the variable.
        if (!stored::PStringToDate(date.GetPtr(), expectedDate))
            expectedDate = 0;
        EXPECT_EQ(line.date, expectedDate) << dateOf(i);
        const Str255 amount = Str255::FromUtf8(amountOf(i));
        double expectedAmount = 0.0;
        ASSERT_TRUE(stored::PStringToNumber(amount.GetPtr(), expectedAmount)) << amountOf(i);
        // The comparison is exact on purpose: EXPECT_DOUBLE_EQ would accept values a few units
        // apart in the last place.
        EXPECT_EQ(line.amount, expectedAmount) << amountOf(i);
    }
}

TEST_F(TelFixture, LoadingCreatesAMissingFileAndForgetsTheKeptAction)
{
    module->GetTakenLineIds().AppendItem(uint32_t(0));
    module->GetUndoHandler().PostAction(std::make_unique<KeptAction>());
    // Checks that the action really was kept, otherwise finding none after Load would prove
    // nothing.
    ASSERT_NE(module->GetUndoHandler().GetLastAction(), nullptr);
    Load();
    EXPECT_TRUE(std::filesystem::exists(Disk("Courant.TEL")));
    EXPECT_EQ(TelText(), "");
    EXPECT_EQ(module->GetUndoHandler().GetLastAction(), nullptr);
    EXPECT_EQ(module->GetTakenLineIds().GetCount(), 1u); // an empty file takes nothing
}

TEST(StatementLabels, DatesAreFoundInShortRunsOfDigitsAndSeparators)
{
    const struct {
        const char* label;
        bool found;
        int32_t date;
    } cases[] = {
        {"CB LECLERC 12/05/26 X", true, MakeDate(12, 5, 2026)},
        {"FACT 3.04.26", true, MakeDate(3, 4, 2026)},
        {"REF 1234 FIN", false, 0},        // four characters
        {"REF 123456789 X", false, 0},     // every window holds more than six digits
        {"RUN 1234567 X", false, 0},       // seven digits
        {"12/05", false, 0},               // fewer than six characters
        {"PAIEMENT 31/02/26 X", false, 0}, // not a day
    };
    for (const auto& c : cases) {
        // The date starts at -1 so that the last check can show a failed search leaves the
        // caller's variable untouched.
        int32_t date = -1;
        EXPECT_EQ(VRLCompteTel::FindDateInLabel(Str255::FromUtf8(c.label).GetPtr(), date), c.found)
            << c.label;
        EXPECT_EQ(date, c.found ? c.date : -1) << c.label;
    }
}

// Compaction.

TEST_F(TelFixture, CompactionDropsBalancesAndTakenLinesAndRewritesChangedAmountsOnly)
{
    LoadText("SOLD\t01/03/26\t5\r\n" + Oper("01/03/26", "A", "12.5", "", "memo") +
             Oper("02/03/26", "B", "-1 234,5") + Oper("03/03/26", "C", "7"));
    auto& lines = module->GetLines();
    InternetDataItem b = Line(2);
    // Storing a line back does not count as a change; the value does. B still equals the -1234.5
    // read from the file, so "-1 234,5" keeps its single decimal, while A, changed to the same
    // value, is written in the group's format as "-1 234,50".
    b.amount = -1234.5 + 0.0; // unchanged: its text stays
    lines.SetItemAt(2, b);
    InternetDataItem c = Line(3);
    c.taken = 1;
    lines.SetItemAt(3, c);
    InternetDataItem a = Line(1);
    a.amount = -1234.5;
    lines.SetItemAt(1, a);
    Compact();
    EXPECT_EQ(TelText(), Oper("01/03/26", "A", "-1 234,50", "", "memo") + Oper("02/03/26", "B", "-1 234,5"));
}

TEST_F(TelFixture, ChangedAmountsKeepEveryDecimalTheGroupWouldDrop)
{
    // With zero decimals in the group, 12.34 would be written as "12" and lose its cents. The
    // writer must add the decimals the value needs, but none to 1500, which stays "1500".
    groupe.SetAmountDecimals(0);
    groupe.SetUseThousandsSeparator(false);
    LoadText(Oper("01/03/26", "A", "1") + Oper("01/03/26", "B", "1"));
    const double amounts[] = {12.34, 1500.0};
    for (uint32_t i = 1; i <= 2; ++i) {
        InternetDataItem line = Line(i);
        line.amount = amounts[i - 1];
        module->GetLines().SetItemAt(i, line);
    }
    Compact();
    EXPECT_EQ(TelText(), Oper("01/03/26", "A", "12,34") + Oper("01/03/26", "B", "1500"));
}

TEST_F(TelFixture, CompactionBracketsCardLinesTakenInCardModeAndUnbracketsRestoredOnes)
{
    LoadText(Card("01/03/26", "A", "-1", "4975") + Card("01/03/26", "B", "-2", "[4975]") +
             Card("01/03/26", "C", "-3", "") + Card("01/03/26", "D", "-4", "[") +
             Card("01/03/26", "E", "-5", "4975") + Oper("01/03/26", "F", "-6", "123"));
    // Line returns a copy, so the changed marks have to be stored back before Compact can see
    // them.
    auto mark = [this](uint32_t index, uint8_t inCardMode, uint8_t taken) {
        InternetDataItem line = Line(index);
        line.takenInCardMode = inCardMode;
        line.taken = taken;
        module->GetLines().SetItemAt(index, line);
    };
    mark(1, 1, 0);
    // Loading "[4975]" set the card mode mark. Clearing it must remove the brackets from the file,
    // or the next load would set the mark again.
    mark(2, 0, 0); // restored in card mode
    mark(3, 1, 0);
    mark(4, 1, 0);
    mark(5, 1, 1);
    mark(6, 1, 0); // an operation line keeps its number
    Compact();
    // The brackets go around the number as it stands, so an empty one becomes "[]" and a lone "["
    // becomes "[[]". E is gone because it is fully taken, which outweighs its card mode mark.
    EXPECT_EQ(TelText(), Card("01/03/26", "A", "-1", "[4975]") + Card("01/03/26", "B", "-2", "4975") +
                             Card("01/03/26", "C", "-3", "[]") + Card("01/03/26", "D", "-4", "[[]") +
                             Oper("01/03/26", "F", "-6", "123"));
}

// A damaged line does not stop the compaction: it stays as it is, the rest is compacted; a whole
// record glued after half a line gets its own line.
TEST_F(TelFixture, DamagedLinesStayAsTheyAreAndTheRestIsCompacted)
{
    // The damaged records are an OPER with five fields, an OPER with seven, a SOLD without an
    // amount and an ECCB with eight fields. The damaged SOLD stays although whole balance records
    // are dropped.
    for (const std::string bad : {"OPER\t01/03/26\tX\t1\t\r\n", "OPER\t01/03/26\tX\t1\t\t\t\r\n",
                                  "SOLD\t01/03/26\r\n", "ECCB\t01/03/26\tX\t1\t\t\tY\t\r\n"}) {
        const std::string text =
            Oper("01/03/26", "A", "1") + "SOLD\t01/03/26\t5\r\n" + bad + Oper("02/03/26", "B", "2");
        LoadText(text);
        InternetDataItem line = Line(1);
        line.taken = 1;
        module->GetLines().SetItemAt(1, line);
        Compact();
        EXPECT_EQ(TelText(), bad + Oper("02/03/26", "B", "2")) << bad;
    }
    LoadText(Oper("01/03/26", "A", "1") + "OPER\t30/09/2" + Oper("30/09/26", "B", "2"));
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    Compact();
    // Here the half line does not survive: "OPER\t30/09/2" is dropped and the record glued to it
    // starts a line of its own. No line was marked as taken, so this happens in any case.
    EXPECT_EQ(TelText(), Oper("01/03/26", "A", "1") + Oper("30/09/26", "B", "2"));
    Load();
    EXPECT_EQ(module->GetLines().GetCount(), 2u);
}

TEST_F(TelFixture, LinesTheReadingNeverReachedAreKeptAsTheFileHasThem)
{
    // The last line, cut short, is not read: it has no twin in memory.
    const std::string after = Oper("03/03/26", "C", "3,0000") + "En-tête\tlibre\r" + "SOLD\t01/03/26\t5\r\n";
    LoadText(Oper("01/03/26", "A", "1") + "\r\n" + "OPER\r\n" + after + "OPER\t01/03/26\tZ\t1\t\tm");
    ASSERT_EQ(module->GetLines().GetCount(), 2u);
    InternetDataItem line = Line(1);
    line.taken = 1;
    module->GetLines().SetItemAt(1, line);
    Compact();
    // A is dropped as taken, and the blank line and the whole balance go too. The unread "OPER"
    // stays, and "3,0000" keeps its four decimals because C's amount did not change. The free text
    // that ended in a lone CR and the last line that had no end both come out with CR LF.
    EXPECT_EQ(TelText(), "OPER\r\n" + Oper("03/03/26", "C", "3,0000") + "En-tête\tlibre\r\n" +
                             "OPER\t01/03/26\tZ\t1\t\tm\r\n");
}

TEST_F(TelFixture, CompactionOfAFileHeldElsewhereOrMissingDoesNothing)
{
    const std::string text = Oper("01/03/26", "A", "1");
    LoadText(text);
    InternetDataItem line = Line(1);
    line.taken = 1;
    module->GetLines().SetItemAt(1, line);
    uint8_t path[256];
    FileSpecToPath(TelSpec(), path);
    port::FileHandle held = port::kInvalidFileHandle;
    // Opening the file without sharing keeps the compaction from getting at it, so the taken line
    // must still be in the file afterwards. The handle is closed before TelText reads the file
    // again.
    ASSERT_EQ(port::OpenExistingFile(PStringView(path), port::kAccessRead, port::kShareNone, held), 0u);
    Compact();
    port::CloseFile(held);
    EXPECT_EQ(TelText(), text);

    std::filesystem::remove(Disk("Courant.TEL"));
    // Unlike Load, Compact must not create the missing file.
    Compact();
    EXPECT_FALSE(std::filesystem::exists(Disk("Courant.TEL")));
}

TEST_F(TelFixture, CompactedLinesKeepTheirIdentityInTheNewFile)
{
    LoadText(Oper("01/03/26", "A", "1") + "SOLD\t01/03/26\t5\r\n" + Oper("02/03/26", "B", "2") +
             Card("03/03/26", "C", "-3", "4975"));
    InternetDataItem first = Line(1);
    first.taken = 1;
    module->GetLines().SetItemAt(1, first);
    // Builds the shown list before the compaction, so that it already refers to B by its old
    // offset. The later check on Shown(1) proves that the new ids reach this list as well as the
    // module's lines.
    module->RebuildShownLines();
    Compact();
    // The ids of the lines kept are their offsets in the new file; the taken one can match none.
    EXPECT_LT(Line(1).lineId, 0);
    // With A and the balance gone, B starts the new file at offset 0 and the card line follows
    // right after B's record. The reload below must give B the same id from the file itself, as an
    // id that differed would point at another record.
    EXPECT_EQ(Line(2).lineId, 0);
    EXPECT_EQ(Line(3).lineId, int32_t(Oper("02/03/26", "B", "2").size()));
    EXPECT_EQ(Shown(1).lineId, 0);
    Load();
    EXPECT_EQ(Line(1).lineId, 0);
    EXPECT_EQ(Text(Line(1).label), "B");
}
