// The balance-header, account-number and tagged readers over the fixtures of tests/data and
// over small texts that show their edge cases and refusals.

#include "modules/statements/formats/StatementAmountReader.h"
#include "modules/statements/formats/TelCompteReader.h"
#include "modules/statements/formats/TelSoldeReader.h"
#include "modules/statements/formats/TelTagReader.h"
#include "modules/statements/formats/tests/StatementTestText.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Takes strings rather than literals, so that Windows-1252 bytes from Win() can be put in; nothing
// is converted here. Each line, the last included, ends in CR LF.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Ten lines found by position: the second is blank, the third starts with the account number, the
// fifth holds the former balance, the seventh the balance with its date, the ninth the column
// names. Operations start after the tenth. The tests replace lines by index, so adding or moving
// one here shifts them all. "\xE9" is "é" in Windows-1252.
const std::vector<std::string> kSoldeHeader{"Relev\xE9",
                                            "",
                                            "123 COMPTE",
                                            "",
                                            "Ancien Solde : 1,00",
                                            "x",
                                            "Solde au 31/01/2007 1234,56",
                                            "x",
                                            "Date operation;Date de Valeur;Libelle;Montant;Devise",
                                            "----"};

std::string SoldeFile(std::initializer_list<std::string> operations)
{
    std::string text;
    for (const std::string& line : kSoldeHeader)
        text += line + "\r\n";
    for (const std::string& line : operations)
        text += line + "\r\n";
    return text;
}

// Reads the header, then operations until ReadLine answers false. A refusal leaves as an
// exception, and the lines gathered so far are lost with it.
std::vector<TelSoldeLine> ReadSoldeLines(StatementText& text)
{
    TelSoldeReader reader(text.Tab());
    TelSoldeHeader header;
    EXPECT_TRUE(reader.ReadHeader(header));
    std::vector<TelSoldeLine> lines;
    TelSoldeLine line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

TEST(TelSoldeReader, ReadsTheFixture)
{
    StatementText text(FixtureBytes("solde.txt"));
    ASSERT_TRUE(IsTelSoldeFile(text.Tab()));
    // The reader is laid over the stream the file test has just looked at, without a rewind, so
    // this also relies on the test putting the position back.
    TelSoldeReader reader(text.Tab());
    TelSoldeHeader header;
    ASSERT_TRUE(reader.ReadHeader(header));
    EXPECT_EQ(header.accountId.View(), "00012345678");
    EXPECT_EQ(header.balance, 1234.56);
    TelSoldeLine line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line.date, Day(15, 1, 2007));
    EXPECT_EQ(line.label.View(), "LABEL");
    EXPECT_EQ(line.amount, -45.3);
    // Currencies are four-character codes, the three letters filled up with a blank.
    EXPECT_EQ(line.currency, FourCharLo("EUR "));
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line.label.View(), "Virement");
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(TelSoldeReader, HeaderMismatchesAreNotRecognised)
{
    // One change at a time to a header that otherwise passes: a small "a" in "Ancien", text on the
    // blank second line, "du" for "au" before the date, and column names cut down to one. Each is
    // enough to make the file unknown.
    const std::pair<size_t, const char*> changes[] = {
        {4, "ancien Solde : 1,00"}, {1, "x"}, {6, "Solde du 31/01/2007 1234,56"}, {8, "Date operation"}};
    for (const auto& [index, line] : changes) {
        std::vector<std::string> header = kSoldeHeader;
        header[index] = line;
        std::string bytes;
        for (const std::string& l : header)
            bytes += l + "\r\n";
        StatementText text(bytes);
        EXPECT_FALSE(IsTelSoldeFile(text.Tab())) << line;
    }
    StatementText badBalance(SoldeFile({}));
    std::string bytes = SoldeFile({});
    // Replaces the first digit of the balance, giving "Solde au 31/01/2007 :234,56", which the
    // reader must refuse as an amount.
    bytes.replace(bytes.find("1234,56"), 1, ":");
    StatementText colon(bytes);
    TelSoldeHeader header;
    EXPECT_EQ(RefusalText([&] { TelSoldeReader(colon.Tab()).ReadHeader(header); }), 25811);
}

TEST(TelSoldeReader, TheBalanceIsTheWholeAmountToTheLineEnd)
{
    // Everything after the date is one amount, so blanks between thousands, a currency and
    // parentheses belong to it: "-12 345,67" is -12345.67, not -12. A line that stops after the
    // date gives a balance of 0.
    const std::pair<const char*, double> balances[] = {
        {"Solde au 20/06/2027 -12 345,67", -12345.67},
        {"Solde au 20/06/2027 1.234.567,89", 1234567.89},
        {"Solde au 20/06/2027 1 234,56 EUR", 1234.56},
        {"Solde au 20/06/2027 (12,50)", -12.5},
        {"Solde au 20/06/2027", 0},
    };
    for (const auto& [line, expected] : balances) {
        std::vector<std::string> header = kSoldeHeader;
        header[6] = line;
        std::string bytes;
        for (const std::string& l : header)
            bytes += l + "\r\n";
        StatementText text(bytes);
        EXPECT_TRUE(IsTelSoldeFile(text.Tab())) << line;
        TelSoldeHeader read;
        EXPECT_TRUE(TelSoldeReader(text.Tab()).ReadHeader(read)) << line;
        EXPECT_DOUBLE_EQ(read.balance, expected) << line;
    }
    // A balance that does not read is the file's, refused at its line (the 7th).
    for (const char* line :
         {"Solde au 31/01/2007:1234,56", "Solde au 31/01/2007 12,3x", "Solde au 31/01/2007 1.234"}) {
        std::vector<std::string> header = kSoldeHeader;
        header[6] = line;
        std::string bytes;
        for (const std::string& l : header)
            bytes += l + "\r\n";
        StatementText text(bytes);
        // The file is still recognised with such a balance, so that the user's error comes from
        // ReadHeader with its place, not from a file nobody claims.
        EXPECT_TRUE(IsTelSoldeFile(text.Tab())) << line;
        TelSoldeHeader read;
        try {
            TelSoldeReader(text.Tab()).ReadHeader(read);
            ADD_FAILURE() << line << " read";
        } catch (const StatementValueError& error) {
            // The error points to the offset of the line's first byte in the file, not to that of
            // the amount. "Ancien Solde : 1,00" stands earlier but does not contain "Solde au", so
            // the search finds the right line.
            EXPECT_EQ(error.GetLineStart(), int32_t(bytes.find("Solde au"))) << line;
        }
    }
}

TEST(TelSoldeReader, OperationLinesEndOrAreRefused)
{
    struct Case {
        std::string file;
        size_t lines;
        int32_t refusal;
    };
    // The first two are a letter O in the amount and a month 13. Trailing blank lines or a lone
    // "Total" end the reading quietly, but "Total;;3" is split into fields and refused for its
    // date. The 25818 cases have a blank or shortened line with a good operation after it: ending
    // there quietly would lose that operation.
    const Case cases[] = {
        {SoldeFile({"15/01/2007;15/01/2007;A;-45,3O;EUR"}), 0, 25811},
        {SoldeFile({"15/13/2007;15/01/2007;A;-45,30;EUR"}), 0, 25809},
        {SoldeFile({"15/01/2007;15/01/2007;A;1;EUR", "", "", ""}), 1, 0},
        {SoldeFile({"15/01/2007;15/01/2007;A;1;EUR", "Total"}), 1, 0},
        {SoldeFile({"15/01/2007;15/01/2007;A;1;EUR", "Total;;3"}), 1, 25809},
        // A line that ends the reading while operations follow it is damage.
        {SoldeFile({"15/01/2007;15/01/2007;A;1;EUR", "", "16/01/2007;16/01/2007;B;2;EUR"}), 1, 25818},
        {SoldeFile({"15/01/2007;15/01/2007;A", "16/01/2007;16/01/2007;B;2;EUR"}), 0, 25818},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        StatementText text(c.file);
        std::vector<TelSoldeLine> lines;
        EXPECT_EQ(RefusalText([&] { lines = ReadSoldeLines(text); }), c.refusal);
        // The assignment above happens only when ReadSoldeLines returns, so after a refusal the
        // vector is empty and its size says nothing about the lines read before.
        if (c.refusal == 0) {
            EXPECT_EQ(lines.size(), c.lines);
        }
    }
}

struct CompteRead {
    TelCompteHeader header;
    std::vector<TelCompteLine> lines;
};

// Takes the common base of the tab and ";" layers, so one helper serves both kinds of file. It
// runs the file test, the header and the lines over the same stream, in the order the reader
// needs.
CompteRead ReadCompte(CPFormattedStream& layer)
{
    CompteRead read;
    EXPECT_TRUE(IsTelCompteFile(layer));
    TelCompteReader reader(layer);
    EXPECT_TRUE(reader.ReadHeader(read.header));
    TelCompteLine line;
    while (reader.ReadLine(line))
        read.lines.push_back(line);
    return read;
}

TEST(TelCompteReader, ReadsAccountAndCardStatements)
{
    StatementText tab(FixtureBytes("compte-tab.txt"));
    const CompteRead account = ReadCompte(tab.Tab());
    EXPECT_EQ(account.header.accountId.View(), "00012345");
    EXPECT_EQ(account.header.balance, 1234.56);
    EXPECT_FALSE(account.header.cardStatement);
    ASSERT_EQ(account.lines.size(), 2u);
    EXPECT_EQ(account.lines[0].date, Day(15, 1, 2007));
    EXPECT_EQ(account.lines[0].label.View(), "Pain");
    EXPECT_EQ(account.lines[0].amount, -12.5);
    EXPECT_EQ(account.lines[1].amount, 1234.56);

    StatementText csv(FixtureBytes("compte-semicolon.csv"));
    // The layer is part of the recognition: the same bytes fail through tabs and pass through the
    // ";" layer just below.
    EXPECT_FALSE(IsTelCompteFile(csv.Tab()));
    const CompteRead quoted = ReadCompte(csv.Csv());
    ASSERT_EQ(quoted.lines.size(), 2u);
    EXPECT_EQ(quoted.lines[0].label.View(), "Pain  Complet");
    EXPECT_EQ(quoted.lines[1].amount, 100);

    StatementText card(FixtureBytes("compte-card.txt"));
    const CompteRead outstanding = ReadCompte(card.Tab());
    EXPECT_TRUE(outstanding.header.cardStatement);
    ASSERT_EQ(outstanding.lines.size(), 2u);
    EXPECT_EQ(outstanding.lines[0].amount, 12.5);
    // Labels stay in Windows-1252, so the expected literal is converted before the comparison.
    EXPECT_EQ(outstanding.lines[1].label.View(), Win("Cinéma"));
}

TEST(TelCompteReader, HeaderKeysAndCardMarks)
{
    // Builds the seven header lines with only the first one and the type left open, so each case
    // below differs from a good file in one place.
    const auto file = [](const std::string& first, const std::string& type) {
        return Lines({first, "Type\t" + type, "a\tb", "c\td", "Solde\t1", "e\tf", "Date\tL\tM\tD"});
    };
    // The key may be "Num Compte" or "numéro compte" with its accent, but not "Numero Compte"
    // without it, and a third field on that line refuses the file. The card mark must start the
    // type field: " Carte bleue" with a blank in front is still recognised as a statement, yet not
    // as a card's.
    const std::tuple<std::string, bool, bool> cases[] = {
        {file("Num Compte\t1", "Compte"), true, false},
        {file(Win("numéro compte\t1"), "Compte"), true, false},
        {file("Numero Compte\t1", "Compte"), false, false},
        {file("Num Compte\t1\tx", "Compte"), false, false},
        {file("Num Compte\t1", "Carte bleue"), true, true},
        {file("Num Compte\t1", " Carte bleue"), true, false},
    };
    for (const auto& [bytes, recognised, card] : cases) {
        SCOPED_TRACE(bytes);
        StatementText text(bytes);
        EXPECT_EQ(IsTelCompteFile(text.Tab()), recognised);
        TelCompteHeader header;
        TelCompteReader reader(text.Tab());
        // The answer is not checked, because the cases the file test refuses come through here
        // too; they must simply leave cardStatement false.
        reader.ReadHeader(header);
        EXPECT_EQ(header.cardStatement, card);
    }
}

TEST(TelCompteReader, OperationLinesEndOrAreRefused)
{
    const std::string header =
        Lines({"Num Compte\t1", "Type\tCompte", "a\tb", "c\td", "Solde\t1", "e\tf", "Date\tL\tM\tD"});
    struct Case {
        std::string lines;
        size_t read;
        int32_t refusal;
    };
    // An operation has four fields. A fifth one on the last line ends the reading with one
    // operation read, while a line of three followed by a good one is refused as damage, since
    // stopping would drop the good one. "Total" with three tabs has four fields as well, so it is
    // taken for an operation and fails on its date.
    const Case cases[] = {
        {Lines({"01/02/2007\tA\t1\tEUR", "01/02/2007\tB\t2\tEUR\tx"}), 1, 0},
        {Lines({"01/02/2007\tA\t1\tEUR", "01/02/2007\tB\t2", "03/02/2007\tC\t3\tEUR"}), 1, 25818},
        {Lines({"32/02/2007\tA\t1\tEUR"}), 0, 25809},
        {Lines({"01/02/2007\tA\t1\tEUR", "Total\t\t\t"}), 1, 25809},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        StatementText text(header + c.lines);
        TelCompteReader reader(text.Tab());
        TelCompteHeader read;
        ASSERT_TRUE(reader.ReadHeader(read));
        size_t count = 0;
        EXPECT_EQ(RefusalText([&] {
                      TelCompteLine line;
                      while (reader.ReadLine(line))
                          ++count;
                  }),
                  c.refusal);
        if (c.refusal == 0) {
            EXPECT_EQ(count, c.read);
        }
    }
}

// Goes through the file as an import does: file test, header, then for each account ReadCompte
// followed by its operations or by SkipCompte. The flag end tells when the current account is
// finished, and ReadCompte answering false tells that no account is left.
TEST(TelTagReader, ReadsAccountsAndOperations)
{
    StatementText text(FixtureBytes("tagged.txt"));
    ASSERT_TRUE(IsTelTagFile(text.Tab()));
    TelTagReader reader(text.Tab());
    TelTagHeader header;
    ASSERT_TRUE(reader.ReadHeader(header));
    EXPECT_EQ(header.variant.View(), "FilBanque->CMI");

    TelTagCompte compte;
    bool end = false;
    ASSERT_TRUE(reader.ReadCompte(compte, end));
    EXPECT_FALSE(end);
    EXPECT_EQ(compte.kind, kTelTagKindCurrent);
    EXPECT_EQ(compte.accountNumber.View(), "00012345");
    EXPECT_EQ(compte.currency, FourCharLo("EUR "));
    EXPECT_EQ(compte.openingBalance, 1000);
    std::vector<TelTagOperation> operations;
    TelTagOperation operation;
    // The flag is tested before the call, because once the account has ended the next thing in the
    // text is another account, not an operation.
    while (!end && reader.ReadOperation(operation, end))
        operations.push_back(operation);
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[0].date, Day(15, 1, 2007));
    EXPECT_EQ(operations[0].amount, -12.5);
    EXPECT_EQ(operations[1].currency, FourCharLo("USD "));
    // An operation in another currency carries a second amount of its own next to its currency,
    // here 2400 beside USD.
    EXPECT_EQ(operations[1].ownAmount, 2400);

    // The record is cleared before each account: the card account has no number of its own.
    ASSERT_TRUE(reader.ReadCompte(compte, end));
    EXPECT_EQ(compte.kind, kTelTagKindCard);
    EXPECT_EQ(compte.accountNumber.View(), "");
    EXPECT_EQ(compte.cardNumber.View(), "49701234123412345678");
    // Passes over the rest of the card account without reading its operations, which leaves the
    // reader where the next ReadCompte can start, here at the end of the file.
    ASSERT_TRUE(reader.SkipCompte());
    EXPECT_FALSE(reader.ReadCompte(compte, end));
}

TEST(TelTagReader, ProbeAndRefusals)
{
    // The mark is compared in exact case and must be followed by a tab or a line end:
    // "FilBanque->CMI2" begins like a known one and is refused.
    for (const auto& [first, expected] :
         std::initializer_list<std::pair<const char*, bool>>{{"CyberMUT->CMI\t", true},
                                                             {"CyberMUT->CyberGestion\r\n", true},
                                                             {"cybermut->cmi\t", false},
                                                             {"FilBanque->CMI2\t", false}}) {
        StatementText text(first);
        EXPECT_EQ(IsTelTagFile(text.Tab()), expected) << first;
    }
    // The impossible date 32/01/2007 belongs to the operation, so ReadCompte still succeeds and
    // the refusal comes from ReadOperation.
    StatementText badDate("FilBanque->CMI\ta\tb\t[CCourant\t|\tD32/01/2007\t]");
    TelTagReader reader(badDate.Tab());
    TelTagHeader header;
    TelTagCompte compte;
    TelTagOperation operation;
    bool end = false;
    ASSERT_TRUE(reader.ReadHeader(header));
    ASSERT_TRUE(reader.ReadCompte(compte, end));
    EXPECT_EQ(RefusalText([&] { reader.ReadOperation(operation, end); }), 25809);
    // Here the bad amount, "1O" with a letter O, stands among the account's own fields, so
    // ReadCompte itself refuses.
    StatementText badAmount("FilBanque->CMI\ta\tb\t[Depot\tI1O\t]");
    TelTagReader amountReader(badAmount.Tab());
    ASSERT_TRUE(amountReader.ReadHeader(header));
    EXPECT_EQ(RefusalText([&] { amountReader.ReadCompte(compte, end); }), 25811);
}

} // namespace

TEST(StatementFields, AmountsAreOneNumberWithTheirGroups)
{
    // With two different marks the last is the decimal one; a mark that repeats, as in
    // "1.234.567", can only group thousands. "0,250" and "12,3400" cannot be groups and are
    // decimals, whose zeros past the second place are dropped. Parentheses, a trailing minus, "DB"
    // and "Débit" make the amount negative, and an empty text is 0. "\x80" is the euro sign and
    // "\xA0" the no-break space in Windows-1252. Some literals are split because a hex escape
    // would swallow the digits after it.
    const std::pair<const char*, double> readable[] = {
        {"1.234.567,89", 1234567.89},
        {"1.234,56", 1234.56},
        {"-1.234,56", -1234.56},
        {"1 234,56", 1234.56},
        {"1234.56", 1234.56},
        {"1234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"1.234.567", 1234567},
        {"12,50-", -12.5},
        {"+3", 3},
        {"", 0},
        {" 0,5 ", 0.5},
        {".5", 0.5},
        {"0,250", 0.25},
        {"12,3400", 12.34},
        {"(12,50)", -12.5},
        {"( 12,50 )", -12.5},
        {"1 234,56 EUR", 1234.56},
        {"(1 234,56) EUR", -1234.56},
        {"EUR -7,10", -7.1},
        {"12,50\x80", 12.5},
        {"12,50 \x80", 12.5},
        {"1 234", 1234},
        {"1 234.5", 1234.5},
        {"1\xA0"
         "234,5",
         1234.5},
        {"1\xE2\x80\xAF"
         "234,5",
         1234.5},
        {"12,50 DB", -12.5},
        {"12,50 CR", 12.5},
        {"12,50\tDB", -12.5}, // a tab is a blank
        {"1\t234,56\t", 1234.56},
        {"12,50 D\xE9"
         "bit",
         -12.5},
        {"USD 12,50", 12.5}, // a reader that knows no account takes any currency as the statement's
        {"9999999999999,99", 9999999999999.99},
    };
    for (const auto& [text, expected] : readable) {
        // A new reader for each text: a reader remembers the decimal mark it has seen, so a shared
        // one would let "1.234,56" decide how later texts are read.
        StatementAmountReader amounts;
        // Starts at a value no case expects, so that a failed read cannot pass for the 0 of the
        // empty text.
        double amount = -99;
        EXPECT_NO_THROW(amount = amounts.Read(text)) << text;
        EXPECT_DOUBLE_EQ(amount, expected) << text;
    }
    using Kind = StatementValueError::Kind;
    // The kind tells why: kAmountMark when a text reads two ways, as "1.234"; kAmountDecimals when
    // the mark is clear but more than two decimals count, as "1.234,567"; kAmountWord for a word
    // that is no currency or sign; kAmountSigns when the sign is given twice, as "-12,50 DB";
    // kAmountDigits when the number is too long. 10000000000000 is refused, while 9999999999999,99
    // above still reads.
    const std::pair<const char*, Kind> refused[] = {
        {"1.2.3", Kind::kAmount},
        {"12,5,0", Kind::kAmount},
        {"1,2.3", Kind::kAmount},
        {"1.23,4.5", Kind::kAmount},
        {"12.34,56", Kind::kAmount},
        {"1 234,5x", Kind::kAmount},
        {"EUR", Kind::kAmount},
        {",", Kind::kAmount},
        {"--1", Kind::kAmount},
        {"1.234.56,7", Kind::kAmount},
        {"1-2", Kind::kAmount},
        {"-18,4O", Kind::kAmount},
        {"1'234.56", Kind::kAmount},
        {"12,50EUR", Kind::kAmount},
        {"(-12,50)", Kind::kAmount},
        {"-(12,50)", Kind::kAmount},
        {"()", Kind::kAmount},
        {"(12,50", Kind::kAmount},
        {"1.234", Kind::kAmountMark},
        {"1,234", Kind::kAmountMark},
        {"-1.000", Kind::kAmountMark},
        {"123,456", Kind::kAmountMark},
        {"1,2345", Kind::kAmountDecimals},
        {"1.234,567", Kind::kAmountDecimals},
        {"1 234,567", Kind::kAmountDecimals},
        {"1234.567", Kind::kAmountDecimals},
        {"12 50", Kind::kAmount},
        {"1 23,45", Kind::kAmount},
        {"12\xE2\x80\xAF"
         "50",
         Kind::kAmount},
        {"12,50 ABCD", Kind::kAmountWord},
        {"12,50 DB CR", Kind::kAmountSigns},
        {"-12,50 DB", Kind::kAmountSigns},
        {"(12,50)\tCR", Kind::kAmountSigns},
        {"12\t50", Kind::kAmount},
        {"7,00\tUSD\tX", Kind::kAmountWord},
        {"12345678901234567890", Kind::kAmountDigits},
        {"10000000000000", Kind::kAmountDigits},
    };
    for (const auto& [text, kind] : refused) {
        StatementAmountReader amounts;
        try {
            // The 12 is where the caller says the line starts; it has to come back unchanged in
            // the error, along with the text as it was written.
            amounts.Read(text, 12);
            ADD_FAILURE() << text << " read";
        } catch (const StatementValueError& error) {
            EXPECT_EQ(error.GetKind(), kind) << text;
            EXPECT_EQ(error.GetText(), text);
            EXPECT_EQ(error.GetLineStart(), 12) << text;
        }
    }
}

// Once the account is known, its currency alone may stand beside an amount: another one is never
// taken for it.
TEST(StatementFields, AnAccountsReaderTakesItsCurrencyAndNoOther)
{
    StatementAmountReader amounts;
    // Gives the account's code and its sign, here the euro's "\x80" in Windows-1252. From then on
    // both are accepted on either side of the number, inside parentheses and next to "DB", and the
    // code in small letters too.
    amounts.SetAccountCurrency("EUR ", "\x80");
    EXPECT_DOUBLE_EQ(amounts.Read("12,50 EUR"), 12.5);
    EXPECT_DOUBLE_EQ(amounts.Read("eur 12,50"), 12.5);
    EXPECT_DOUBLE_EQ(amounts.Read("12,50\x80"), 12.5);
    EXPECT_DOUBLE_EQ(amounts.Read("(12,50 \x80)"), -12.5);
    EXPECT_DOUBLE_EQ(amounts.Read("12,50 \x80 DB"), -12.5);
    // Other codes and signs are refused as foreign words, and so is "EURO", since the code has to
    // match whole and not just by its beginning.
    for (const char* text : {"12,50 USD", "$12,50", "12,50 \xA3", "12,50 EURO", "CHF 12,50"}) {
        try {
            // Gives no line start (-1) but a line number, 4, which the error must return.
            amounts.Read(text, -1, 4);
            ADD_FAILURE() << text << " read";
        } catch (const StatementValueError& error) {
            EXPECT_EQ(error.GetKind(), StatementValueError::Kind::kAmountWord) << text;
            EXPECT_EQ(error.GetLine(), 4) << text;
        }
    }
}

TEST(StatementFields, ATextThatReadsTwoWaysFollowsTheMarkTheFileShows)
{
    using Kind = StatementValueError::Kind;
    struct Case {
        std::vector<std::string> file; // the file's amounts, the last the one looked at
        double expected;
        std::optional<Kind> refused;
    };
    // "12,50" makes the comma decimal, so "-1.000" is -1000, and "1,234" is 1.234, refused because
    // its third decimal counts; "12,340" passes as 12.34, since its third is a zero. "1.234.567"
    // settles the comma as decimal too, by using the point for groups. "12,50" beside "3.75"
    // contradict each other, and "1 234" shows no mark at all, so in both files "1.234" stays
    // undecided.
    const Case cases[] = {
        {{"1.234,56", "1.234"}, 1234, {}},
        {{"1 234,56", "1.234"}, 1234, {}},
        {{"1.234.567", "1,234"}, 0, Kind::kAmountDecimals},
        {{"12,50", "1,234"}, 0, Kind::kAmountDecimals},
        {{"12,50", "12,340"}, 12.34, {}},
        {{"12.50", "-1.000"}, -1, {}},
        {{"12,50", "-1.000"}, -1000, {}},
        {{"1,234.56", "1,234"}, 1234, {}},
        {{"0,250", "1.234,560", "12,345"}, 0, Kind::kAmountDecimals},
        // Marks that disagree decide nothing.
        {{"12,50", "3.75", "1.234"}, 0, Kind::kAmountMark},
        {{"100", "1 234", "1.234"}, 0, Kind::kAmountMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.back());
        StatementAmountReader amounts;
        // First of two passes over the amounts: between BeginSurvey and EndSurvey the reader only
        // notes marks, so a text that reads two ways must not throw yet. The values and refusals
        // that count come from the second pass.
        amounts.BeginSurvey();
        for (const std::string& text : c.file)
            EXPECT_NO_THROW(amounts.Read(text)) << text;
        amounts.EndSurvey();
        // Reads all but the last text outside the try block: these have to pass in each case, and
        // only the last one may be refused. Writing i + 1 < size() avoids subtracting from an
        // unsigned size.
        for (size_t i = 0; i + 1 < c.file.size(); ++i)
            amounts.Read(c.file[i]);
        try {
            EXPECT_DOUBLE_EQ(amounts.Read(c.file.back()), c.expected);
            // Reached only when the text was read, so a case that expected a refusal fails here.
            EXPECT_FALSE(c.refused.has_value());
        } catch (const StatementValueError& error) {
            // An empty optional equals no kind, so a refusal that no case asked for fails as well.
            EXPECT_EQ(c.refused, error.GetKind());
        }
    }
    // The survey sees the whole file: an amount follows the marks of those after it too.
    StatementAmountReader surveyed;
    surveyed.BeginSurvey();
    surveyed.Read("1.234");
    surveyed.Read("1.234,56");
    surveyed.EndSurvey();
    EXPECT_EQ(surveyed.Read("1.234"), 1234);
    // A format without groups of thousands (OFX): the file's mark decides as in any format, and
    // a point or a comma is decimal when its amounts show no mark.
    for (const auto& [file, read] : std::vector<std::pair<std::vector<std::string>, std::vector<double>>>{
             {{"-1.000", "12,340"}, {-1, 12.34}},
             {{"1.234,56", "-1.000"}, {1234.56, -1000}},
             {{"1,234.56", "12,340"}, {1234.56, 12340}},
             {{"12.50", "-1.000"}, {12.5, -1}}}) {
        SCOPED_TRACE(file.back());
        StatementAmountReader ofx;
        // Changes only what happens when the survey finds no mark: "-1.000" is then -1. A mark
        // found in the file still wins, as "1.234,56" makes the same text -1000.
        ofx.SetUndecidedMarkDecimal();
        ofx.BeginSurvey();
        for (const std::string& text : file)
            ofx.Read(text);
        ofx.EndSurvey();
        std::vector<double> amounts;
        for (const std::string& text : file)
            amounts.push_back(ofx.Read(text));
        EXPECT_EQ(amounts, read);
    }
    StatementAmountReader ofx;
    ofx.SetUndecidedMarkDecimal();
    EXPECT_THROW(ofx.Read("-1.000"), StatementValueError); // the file not looked at yet
    // An empty survey is enough to count the file as looked at; with no mark found, the point is
    // then taken as decimal.
    ofx.BeginSurvey();
    ofx.EndSurvey();
    EXPECT_EQ(ofx.Read("-1.000"), -1);
    // Read as a decimal, 1.234 has a third decimal that is not zero, one more than this reader
    // takes, so it is refused where "-1.000" passed.
    EXPECT_THROW(ofx.Read("1.234"), StatementValueError);
    // The group's decimals: three keep "12,345".
    StatementAmountReader three(3);
    // "0,250" can only be a decimal, so reading it settles the comma without a survey. "12,345"
    // then follows it, and its three decimals are kept because the reader was built for three.
    three.Read("0,250");
    EXPECT_EQ(three.Read("12,345"), 12.345);
}

TEST(StatementFields, TabStatementAmountsWithDotsBetweenThousands)
{
    // A balance-header statement writes its amounts as the bank does.
    StatementText text(SoldeFile(
        {"01/02/2007;01/02/2007;Virement;1.234.567,89;EUR", "02/02/2007;02/02/2007;Loyer;-1.234,56;EUR"}));
    // Goes through the whole balance-header reader rather than the amount reader alone, so it
    // shows that the operation's field reaches it with its points and comma in place.
    const std::vector<TelSoldeLine> lines = ReadSoldeLines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].amount, 1234567.89);
    EXPECT_DOUBLE_EQ(lines[1].amount, -1234.56);

    StatementText bad(SoldeFile({"01/02/2007;01/02/2007;Virement;1.2.3;EUR"}));
    try {
        ReadSoldeLines(bad);
        ADD_FAILURE() << "1.2.3 read";
    } catch (const StatementValueError& error) {
        // The refusal keeps its kind and the written text on its way out through ReadLine, not
        // just a general message.
        EXPECT_EQ(error.GetKind(), StatementValueError::Kind::kAmount);
        EXPECT_EQ(error.GetText(), "1.2.3");
    }
}
