// The QIF reader over texts in memory: the file test and its layout and date guesses, the
// records of transactions, splits and account headers, amounts and dates in their many forms.

#include "modules/statements/formats/QIFReader.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/SystemUtilities.h"
#include "modules/statements/formats/tests/SeveralAccountsQif.h"
#include "port/sys/Beep.h"
#include "port/sys/TextEncoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A QIF text in memory, its lines ended by CR LF.
class QIFText {
public:
    // Takes source literals in UTF-8 and stores them as Windows-1252 bytes, so that an accented
    // letter such as "é" is one byte for the reader, as the expected values turned back by Text()
    // suppose.
    explicit QIFText(const std::string& utf8Lines)
    {
        const std::string text = port::Utf8ToWin1252(utf8Lines);
        int32_t count = int32_t(text.size());
        mBytes.Write(text.data(), count);
        // Writing leaves the position behind the last byte, so the stream is rewound or the first
        // read would start at the end of the text.
        mBytes.Seek(0, kSeekFromStart);
    }
    CPTabCrStream& Stream() { return mText; }

private:
    // Must stay declared above mText: members are built in the order of declaration, and the text
    // layer is constructed over this stream and destroyed before it.
    CPHandleStream mBytes{true, true};
    CPTabCrStream mText{mBytes, false};
};

// Ends the last line with CR LF too, so {"T1", "^"} gives "T1\r\n^\r\n"; an empty string in the
// list gives a blank line.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Turns the reader's Windows-1252 text back into UTF-8, so that expected values can be written as
// plain literals.
std::string Text(const Str255& text)
{
    return port::Win1252ToUtf8(std::string(PStringView(text.GetPtr())));
}

// The next transaction of `reader`, read as the import reads it; `read` is the reader's answer.
struct OneTransaction {
    // Constructing the object reads one record and moves the reader on; a refused date or amount
    // leaves the constructor as an exception, and then there is no object to look at.
    explicit OneTransaction(QIFReader& reader)
        : read(reader.ReadTransaction(transaction, splitFollows, opening))
    {
    }

    QIFTransaction transaction;
    bool splitFollows = false;
    bool opening = false;
    // Declared last because its initializer runs ReadTransaction, which fills the three members
    // above. Placed before them, it would have their own initializers run afterwards and wipe out
    // what was read.
    bool read;
};

// Runs the call and turns its refusal into a number: 25809 for the date message, 25811 for the
// amount message, -1 for another CPException, 0 when nothing is thrown. Both messages share the
// code kExceptionMessage, so the texts themselves are compared. An exception of another type
// passes through to the test.
int32_t ExceptionText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CPException& failure) {
        EXPECT_EQ(failure.GetCode(), kExceptionMessage);
        return failure.MessageView() ==
                       PStringView(Str255::FromStringTable(kErrorTextList, kTextDateError).GetPtr())
                   ? 25809
               : failure.MessageView() ==
                       PStringView(Str255::FromStringTable(kErrorTextList, kTextAmountError).GetPtr())
                   ? 25811
                   : -1;
    }
    return 0;
}

// A valid header on the second line does not help when the first is blank, and an empty text is
// refused as well. Either output pointer may be null, alone or together with the other.
TEST(QIFReader, FirstLineDecidesWhetherTheTextIsQIF)
{
    QIFText bank(Lines({"!Type:Bank", "D01/02/05", "T1", "^"}));
    EXPECT_TRUE(IsQIFFile(bank.Stream(), nullptr, nullptr));
    QIFText empty(Lines({"", "!Type:Bank"}));
    EXPECT_FALSE(IsQIFFile(empty.Stream(), nullptr, nullptr));
    QIFText columns(Lines({"Date;Libellé", "01/02/05;Pain"}));
    uint8_t layout = 1;
    EXPECT_FALSE(IsQIFFile(columns.Stream(), &layout, nullptr));
    QIFText nothing("");
    EXPECT_FALSE(IsQIFFile(nothing.Stream(), nullptr, nullptr));
}

// Runs the file test with both outputs asked for, so that it goes on past the header and looks
// through the records for the layout and for a date that settles the order of day and month.
TEST(QIFReader, AnalysisFindsTheLayoutAndTheDateOrder)
{
    struct Case {
        std::string text;
        uint8_t layout;
        uint8_t monthFirst;
    };
    // Text in N with a filled memo gives layout 2; N holding "Chèque" in capitals or not, with an
    // empty memo, gives 3; a number in N keeps 1, and so does the !Type:CCard case though its N
    // and M look like the first one's. For dates, 12/31/05 can only be month first, as there is no
    // month 31, while 05/06/07 fits both orders and leaves 0. The deciding date may come in a
    // later record, even after splits.
    const Case cases[] = {
        {Lines({"!Type:Bank", "D01/02/05", "NBoulangerie", "MCarte", "T-3", "^"}), 2, 0},
        {Lines({"!TYPE:bank ", "D01/02/05", "PBoulangerie", "M", "NChèque", "^"}), 3, 0},
        {Lines({"!Type\xC2\xA0: Bank", "D01/02/05", "PBoulangerie", "M", "NCHÈQUE", "^"}), 3, 0},
        {Lines({"!Type:Bank", "D01/02/05", "PBoulangerie", "MCarte", "N123", "^"}), 1, 0},
        {Lines({"!Type:CCard", "NBoulangerie", "MCarte", "^"}), 1, 0},
        {Lines({"!Type:Bank", "D12/31/05", "T1", "^", "D05/06/07", "^"}), 1, 1},
        {Lines({"!Type:Bank", "D05/06/07", "T1", "^"}), 1, 0},
        {Lines({"!Type:Bank", "D05/06/07", "T1", "SA", "$1", "SB", "$2", "^", "D12/31/05", "^"}), 1, 1},
        // A layout found first: the dates after it still answer for the order.
        {Lines({"!Type:Bank", "D01/02/05", "NBoulangerie", "MCarte", "^", "D12/31/05", "PX", "M", "NCarte",
                "^"}),
         2, 1},
    };
    for (const Case& c : cases) {
        QIFText text(c.text);
        // These start values are also the answers for a text that settles nothing.
        uint8_t layout = 1;
        uint8_t monthFirst = 0;
        EXPECT_TRUE(IsQIFFile(text.Stream(), &layout, &monthFirst)) << c.text;
        EXPECT_EQ(layout, c.layout) << c.text;
        EXPECT_EQ(monthFirst, c.monthFirst) << c.text;
        EXPECT_EQ(text.Stream().GetPos(), 0);
    }
}

// Found by fuzzing: a bad amount or date that ends the analysis left the stream mid-text.
TEST(QIFReader, TheFileTestLeavesTheStreamWhereItFoundItOnEveryPath)
{
    // The second text breaks off at "$douze", which is no amount, and the third at 31 February.
    // Both hold 12/31/05 further on, which would mean month first if the analysis got that far, so
    // monthFirst staying 0 shows that it did not.
    const std::string texts[] = {
        Lines({"!Type:Bank", "D01/02/05", "T1", "^"}),
        Lines({"!Type:Bank", "D01/02/05", "T1", "SA", "$douze", "^", "D12/31/05", "^"}),
        Lines({"!Account", "NCourant", "/31/02/05", "^", "!Type:Bank", "D12/31/05", "^"}),
        Lines({"Date;Libellé", "01/02/05;Pain"}),
    };
    // A refused amount beeps, so the hook is replaced by an empty one while these texts are read.
    // It outlives the test unless it is reset, hence the null at the end.
    port::SetBeepHook([] {});
    for (const std::string& t : texts) {
        // Position 7 falls inside the first line, after "!Type:B" for example, so a test that
        // simply rewound to 0 would be caught. What it answers from there does not matter and is
        // not checked.
        for (const int32_t at : {0, 7}) {
            QIFText text(t);
            text.Stream().Seek(at, kSeekFromStart);
            uint8_t layout = 1;
            uint8_t monthFirst = 0;
            IsQIFFile(text.Stream(), &layout, &monthFirst);
            EXPECT_EQ(text.Stream().GetPos(), at) << t;
            EXPECT_EQ(layout, 1) << t;
            EXPECT_EQ(monthFirst, 0) << t;
            // Without outputs the test may take another way through the text, and the position has
            // to come back on that one too.
            IsQIFFile(text.Stream(), nullptr, nullptr);
            EXPECT_EQ(text.Stream().GetPos(), at) << t;
        }
    }
    port::SetBeepHook(nullptr);
}

// Reads one record with all its common fields, then checks that its "^" was consumed along with
// it.
TEST(QIFReader, TransactionFieldsInTheStandardLayout)
{
    QIFText text(Lines({"D15/03/05", "T-45,10", "PBoulangerie", "MCarte bleue", "N1234567890",
                        "A12 rue Haute", "ABât. B", "A75001 Paris", "L[Épargne]", "^"}));
    QIFReader reader(text.Stream(), kQIFLayoutStandard, false);
    uint8_t kind = 0;
    // Peeking names the kind of the next line without consuming it, so the record read below still
    // begins with its D line.
    ASSERT_TRUE(reader.PeekLineKind(kind));
    EXPECT_EQ(kind, kQIFLineRecord);
    const OneTransaction one(reader);
    ASSERT_TRUE(one.read);
    EXPECT_FALSE(one.splitFollows);
    EXPECT_FALSE(one.opening);
    const QIFTransaction& transaction = one.transaction;
    EXPECT_EQ(transaction.date, MakeDate(15, 3, 2005));
    EXPECT_EQ(transaction.amount, -45.1);
    EXPECT_EQ(Text(transaction.payee), "Boulangerie");
    EXPECT_EQ(Text(transaction.memo), "Carte bleue");
    // The number is cut to its first seven characters: "1234567890" is kept as "1234567".
    EXPECT_EQ(Text(transaction.number), "1234567");
    // Repeated A lines add up to one address, joined by a single blank.
    EXPECT_EQ(Text(transaction.address), "12 rue Haute Bât. B 75001 Paris");
    EXPECT_EQ(Text(transaction.category), "[Épargne]");
    EXPECT_FALSE(reader.PeekLineKind(kind));
}

// Layout 2 takes the memo from N and leaves P as the payee; layout 3 takes it from P and leaves
// the payee empty. In both, the M line's "Carte" does not end up in the memo and the number stays
// empty.
TEST(QIFReader, OtherLayoutsPutTheLabelInTheMemo)
{
    const std::string lines = Lines({"PLabel P", "MCarte", "NLabel N", "^"});
    const std::pair<uint8_t, std::string> cases[] = {{2, "Label N"}, {3, "Label P"}};
    for (const auto& [layout, memo] : cases) {
        QIFText text(lines);
        QIFReader reader(text.Stream(), layout, false);
        const OneTransaction one(reader);
        ASSERT_TRUE(one.read);
        EXPECT_EQ(Text(one.transaction.memo), memo);
        EXPECT_EQ(Text(one.transaction.payee), layout == 2 ? "Label P" : "");
        EXPECT_EQ(Text(one.transaction.number), "");
    }
}

TEST(QIFReader, DatesReadDayFirstOrMonthFirst)
{
    struct Case {
        const char* line;
        bool monthFirst;
        int32_t date; // 0: "Date incorrecte !"
    };
    // A year may follow an apostrophe and a part may be padded with blanks. Two-digit years fall
    // in two centuries: 98 is 1998, 05 is 2005. 12/31/2005 read day first has month 31 and is
    // refused, like 31 February.
    const Case cases[] = {
        {"D12/31/2005", true, MakeDate(31, 12, 2005)},
        {"D12/31'05", true, MakeDate(31, 12, 2005)},
        {"D12/31/2005", false, 0},
        {"D1/ 5/98", false, MakeDate(1, 5, 1998)},
        {"D 1/ 5/ 98", false, MakeDate(1, 5, 1998)},
        {"D01/02'04", false, MakeDate(1, 2, 2004)},
        {"D31/02/05", false, 0},
    };
    for (const Case& c : cases) {
        QIFText text(Lines({c.line, "^"}));
        QIFReader reader(text.Stream(), kQIFLayoutStandard, c.monthFirst);
        if (c.date == 0) {
            // The braces matter: OneTransaction(reader); as a statement would declare a variable
            // named reader instead of reading a record.
            EXPECT_EQ(ExceptionText([&] { OneTransaction{reader}; }), 25809) << c.line;
            continue;
        }
        const OneTransaction one(reader);
        ASSERT_TRUE(one.read) << c.line;
        EXPECT_EQ(one.transaction.date, c.date) << c.line;
    }
}

TEST(QIFReader, AmountsInTheirWrittenForms)
{
    // Alone, a text reads as every statement reader reads it: "1.234" and "1,234" read two ways.
    const std::pair<const char*, double> cases[] = {
        {"1.234,56", 1234.56}, {"-1,234.56", -1234.56}, {"1 234", 1234.0}, {"12;50", 12.5},
        {"EUR 12.50", 12.5},   {"-45,10", -45.1},       {"7", 7.0},        {"12,50 DB", -12.5},
    };
    for (const auto& [written, value] : cases) {
        double amount = 0.0;
        EXPECT_TRUE(QIFReader::ParseAmount(Str255::FromUtf8(written), amount)) << written;
        EXPECT_DOUBLE_EQ(amount, value) << written;
    }
    // "1,234", "1.234" and "12,345" may hold thousands or three decimals, and nothing here decides
    // between them. The others are no number at all: "-1O,40" has a letter O for a zero, and "12
    // 50" a group of two digits.
    for (const char* written : {"1,234", "1.234", "1.2.3", "-1O,40", "1'234.56", "12 50", "12,345"}) {
        double amount = 0.0;
        EXPECT_FALSE(QIFReader::ParseAmount(Str255::FromUtf8(written), amount)) << written;
    }

    int beeps = 0;
    // Set after the ParseAmount loops, so that the count covers the refused transaction alone,
    // which must beep once.
    port::SetBeepHook([&] { ++beeps; });
    QIFText text(Lines({"T12,5x", "^"}));
    QIFReader reader(text.Stream(), kQIFLayoutStandard, false);
    EXPECT_EQ(ExceptionText([&] { OneTransaction{reader}; }), 25811);
    EXPECT_EQ(beeps, 1);
    // The hook refers to the local beeps, so it has to be gone before the test returns.
    port::SetBeepHook(nullptr);
}

// A reader without the import's amounts notes the decimal mark of the file's amounts first: a
// text that reads two ways follows it, wherever in the file the deciding amount stands.
TEST(QIFReader, ATextThatReadsTwoWaysFollowsTheMarkOfTheFilesAmounts)
{
    // With "1.234,56" in the file the comma is decimal, so "-1.000" is -1000; with "1,234.56" the
    // point is decimal and the same text is -1. "12,340" is 12340 or 12.34 in the same way. The
    // amount "7" shows no mark, so "1.234" stays undecided and is refused.
    const struct {
        const char* first;
        const char* second;
        double expected; // of the first; 0: refused
    } cases[] = {
        {"T-1.000", "T1.234,56", -1000}, {"T-1.000", "T1,234.56", -1}, {"T12,340", "T1,234.56", 12340},
        {"T12,340", "T-5,5", 12.34},     {"T1.234", "T7", 0},
    };
    for (const auto& c : cases) {
        QIFText text(Lines({"!Type:Bank", "D01/02/05", c.first, "^", "D02/02/05", c.second, "^"}));
        QIFReader reader(text.Stream(), kQIFLayoutStandard, false);
        Str255 header;
        // Consumes the "!Type:Bank" line, so that the next read starts at the record.
        reader.ReadHeaderLine(header);
        if (c.expected == 0) {
            EXPECT_EQ(ExceptionText([&] { OneTransaction{reader}; }), 25811) << c.first;
            // Skips the letter T: the reader keeps the refused text without its field code, still
            // available after the exception.
            EXPECT_EQ(reader.GetFailedAmountText().View(), std::string_view(c.first + 1));
            continue;
        }
        const OneTransaction one(reader);
        ASSERT_TRUE(one.read) << c.first;
        EXPECT_DOUBLE_EQ(one.transaction.amount, c.expected) << c.first << " " << c.second;
    }
}

// ReadTransaction stops at the first S line and sets splitFollows; each ReadSplit then reads one
// split and says in the same flag whether another comes. The last one also consumes the "^", so
// all splits must be read before the next transaction, which here starts at D02/02/05.
TEST(QIFReader, SplitsFollowTheirTransaction)
{
    QIFText text(Lines({"D01/02/05", "T-25", "SAlimentation", "$-20", "Ecourses", "SLoisirs", "$-5", "^",
                        "D02/02/05", "T1", "^"}));
    QIFReader reader(text.Stream(), kQIFLayoutStandard, false);
    OneTransaction one(reader);
    ASSERT_TRUE(one.read);
    bool& splitFollows = one.splitFollows;
    ASSERT_TRUE(splitFollows);
    QIFSplit first;
    ASSERT_TRUE(reader.ReadSplit(first, splitFollows));
    EXPECT_TRUE(splitFollows);
    EXPECT_EQ(Text(first.category), "Alimentation");
    EXPECT_EQ(first.amount, -20.0);
    EXPECT_EQ(Text(first.memo), "courses");
    QIFSplit second;
    ASSERT_TRUE(reader.ReadSplit(second, splitFollows));
    EXPECT_FALSE(splitFollows);
    EXPECT_EQ(Text(second.category), "Loisirs");
    EXPECT_EQ(second.amount, -5.0);
    EXPECT_EQ(Text(second.memo), "");
    const OneTransaction next(reader);
    ASSERT_TRUE(next.read);
    EXPECT_EQ(next.transaction.date, MakeDate(2, 2, 2005));
}

// A transaction cut off before its "^" is not handed out, though its fields were read. A split cut
// off the same way still counts, and only the following call answers false.
TEST(QIFReader, EndOfTextInsideARecord)
{
    QIFText cut(Lines({"D01/02/05", "T1", "PCut"}));
    QIFReader reader(cut.Stream(), kQIFLayoutStandard, false);
    OneTransaction one(reader);
    EXPECT_FALSE(one.read);
    bool& splitFollows = one.splitFollows;

    QIFText lastSplit(Lines({"SA", "$-2"}));
    QIFReader splits(lastSplit.Stream(), kQIFLayoutStandard, false);
    QIFSplit split;
    EXPECT_TRUE(splits.ReadSplit(split, splitFollows));
    EXPECT_EQ(split.amount, -2.0);
    QIFSplit none;
    EXPECT_FALSE(splits.ReadSplit(none, splitFollows));
}

TEST(QIFReader, OpeningBalanceNeedsTheClearedMarkFirst)
{
    // The mark must be X, must stand before the payee, and the payee must match in case: "C*",
    // "Popening balance" and a CX after the payee each leave the record an ordinary transaction.
    const std::pair<std::string, bool> cases[] = {
        {Lines({"CX", "POpening Balance", "^"}), true},  {Lines({"CX", "PSolde initial", "^"}), true},
        {Lines({"C*", "POpening Balance", "^"}), false}, {Lines({"POpening Balance", "^"}), false},
        {Lines({"CX", "Popening balance", "^"}), false}, {Lines({"POpening Balance", "CX", "^"}), false},
    };
    for (const auto& [lines, expected] : cases) {
        QIFText text(lines);
        QIFReader reader(text.Stream(), kQIFLayoutStandard, false);
        const OneTransaction one(reader);
        ASSERT_TRUE(one.read);
        EXPECT_EQ(one.opening, expected) << lines;
    }
}

TEST(QIFReader, HeadersAccountsAndLongTexts)
{
    const std::string longMemo(200, 'm');
    // The string behind c_str() is a temporary that lives until the end of this statement, long
    // enough because Lines copies it. The calls below follow the order of these lines, each
    // consuming its own.
    QIFText text(
        Lines({"!Option:AutoSwitch", "!Account", "NCompte courant", "TBank", "$1,000.00", "/31/12/04", "^",
               "!Type:Bank", "!Clear:AutoSwitch", "!", ("M" + longMemo).c_str(), "^"}));
    QIFReader reader(text.Stream(), kQIFLayoutStandard, false);
    uint8_t kind = 0;
    Str255 value;
    ASSERT_TRUE(reader.PeekLineKind(kind));
    EXPECT_EQ(kind, kQIFLineOption);
    EXPECT_TRUE(reader.SkipOptionLine(value));
    ASSERT_TRUE(reader.PeekLineKind(kind));
    EXPECT_EQ(kind, kQIFLineHeader);
    EXPECT_EQ(reader.ReadHeaderLine(value), kQIFHeaderAccount);
    QIFAccountInfo info;
    // Called right after the !Account header, it reads the block up to its "^", leaving the reader
    // at the !Type line.
    ASSERT_TRUE(reader.ReadAccountInfo(info));
    EXPECT_EQ(Text(info.name), "Compte courant");
    EXPECT_TRUE(info.hasBalance);
    EXPECT_EQ(info.balance, 1000.0);
    EXPECT_EQ(info.balanceDate, MakeDate(31, 12, 2004));
    EXPECT_EQ(reader.ReadHeaderLine(value), kQIFHeaderType);
    EXPECT_EQ(Text(value), "Bank");
    // "!Clear:AutoSwitch" arrives as an ordinary header of no known kind, while
    // "!Option:AutoSwitch" above was a line kind of its own. The single "!" that follows is a
    // header too, without a name.
    EXPECT_EQ(reader.ReadHeaderLine(value), kQIFHeaderOther);
    EXPECT_EQ(reader.ReadHeaderLine(value), kQIFHeaderBare);
    const OneTransaction one(reader);
    ASSERT_TRUE(one.read);
    EXPECT_EQ(one.transaction.memo.GetLength(), kQIFTextMax);
}

} // namespace

namespace {

// The payees of the operations the reader hands out, as every import walks the text.
std::vector<std::string> Payees(CPTabCrStream& stream, const Str255& kept)
{
    stream.Seek(0, kSeekFromStart);
    QIFReader reader(stream, kQIFLayoutStandard, false);
    // Comes before the walk, since it decides which records the reader hands out.
    reader.KeepAccount(kept);
    std::vector<std::string> payees;
    bool movements = false;
    uint8_t kind = 0;
    // Peeking consumes nothing, so each branch has to read on or the loop would never end.
    while (reader.PeekLineKind(kind)) {
        if (kind == kQIFLineOption) {
            Str255 text;
            reader.SkipOptionLine(text);
        } else if (kind == kQIFLineHeader) {
            Str255 value;
            const uint8_t code = reader.ReadHeaderLine(value);
            // Recomputed at each header: a !Type line of a movement section opens the records, and
            // any other header, !Account included, closes them until the next one.
            movements = code == kQIFHeaderType && IsQifMovementSection(value.View());
            if (code == kQIFHeaderAccount) {
                QIFAccountInfo info;
                reader.ReadAccountInfo(info);
            }
        } else if (!movements) {
            reader.SkipLine();
        } else if (OneTransaction one(reader); one.read) {
            payees.push_back(Text(one.transaction.payee));
        }
    }
    return payees;
}

} // namespace

// A text of several accounts (an account list, then each account's block and its section) names
// the accounts that hold operations; a reader that keeps one hands out that account's operations
// only, the list's further blocks never read as operations.
TEST(QIFReader, SeveralAccountsAreListedAndOneIsKept)
{
    const std::string bytes = SeveralAccountsQif();
    // A fixture that cannot be opened gives an empty string; stopping here names that cause rather
    // than failing on missing accounts.
    ASSERT_FALSE(bytes.empty());
    QIFText text(bytes);
    std::vector<std::string> names;
    for (const Str255& name : ListQifAccounts(text.Stream()))
        names.push_back(Text(name));
    EXPECT_EQ(names, (std::vector<std::string>{"Courant", "Livret", "Dollars"}));
    struct Case {
        const char* kept;
        std::vector<std::string> payees;
    };
    // "livret " still finds "Livret", so case and a trailing blank do not count, while a name the
    // text does not hold yields no operation rather than all of them.
    const Case cases[] = {
        {"Courant", {"Virement vers Livret", "Boulangerie", "Salaire"}},
        {"livret ", {"Virement depuis Courant", "Interets"}},
        {"Dollars", {"Bookstore", "Refund"}},
        {"Autre", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        EXPECT_EQ(Payees(text.Stream(), Str255::FromUtf8(c.kept)), c.payees);
    }
    // One account, or none named: the whole text is its one account.
    QIFText one(Lines({"!Account", "NCourant", "TBank", "^", "!Type:Bank", "D01/01/26", "T-1", "PA", "^"}));
    EXPECT_EQ(ListQifAccounts(one.Stream()).size(), 1u);
    QIFText bare(Lines({"!Type:Bank", "D01/01/26", "T-1", "PA", "^"}));
    EXPECT_TRUE(ListQifAccounts(bare.Stream()).empty());
    // An empty name keeps no account in particular, so the operations of a text without account
    // blocks all come through.
    EXPECT_EQ(Payees(bare.Stream(), Str255()), (std::vector<std::string>{"A"}));
}
