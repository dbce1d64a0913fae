// The OFX reader over the same statements written as SGML, as indented XML and as XML on one
// line, and over small bodies that show its edge cases and refusals.

#include "modules/statements/formats/OFXReader.h"
#include "modules/statements/formats/tests/StatementTestText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The defaulted comparison goes member by member and compares the amounts exactly, so an expected
// -45.1 must be the very double the reader produces.
struct ReadTransaction {
    int32_t date;
    std::string name;
    double amount;
    std::string checkNumber;
    std::string memo;
    std::string fitId;
    bool operator==(const ReadTransaction&) const = default;
};

struct ReadStatement {
    uint8_t kind;
    std::string accountId;
    std::string accountType;
    std::vector<ReadTransaction> transactions;
    bool hasBalance = false;
    double balance = 0.0;
    bool operator==(const ReadStatement&) const = default;
};

// Every statement of the file, read in the order the import reads them.
std::vector<ReadStatement> ReadAll(const std::string& bytes)
{
    StatementText text(bytes);
    // The probe runs on the same layer first, and the reader then depends on it having gone back
    // to the start.
    EXPECT_TRUE(IsOFXFile(text.Tab()));
    OFXReader reader(text.Tab());
    std::vector<ReadStatement> statements;
    EXPECT_TRUE(reader.ReadHeader());
    uint8_t kind = 0;
    while (reader.NextMessageSet(kind)) {
        OFXAccountInfo account;
        while (reader.ReadAccount(kind, account)) {
            ReadStatement statement{
                kind, std::string(account.accountId.View()), std::string(account.accountType.View()), {}};
            OFXTransaction transaction;
            while (reader.ReadTransaction(transaction)) {
                statement.transactions.push_back(
                    {transaction.date, std::string(transaction.name.View()), transaction.amount,
                     std::string(transaction.checkNumber.View()), std::string(transaction.memo.View()),
                     std::string(transaction.fitId.View())});
            }
            // Asked after the transactions and before EndStatement, in the order of the file. Card
            // statements are not asked, so theirs stays without a balance.
            if (kind == kOFXKindBank)
                statement.hasBalance = reader.ReadLedgerBalance(statement.balance);
            EXPECT_TRUE(reader.EndStatement(kind));
            statements.push_back(statement);
        }
    }
    return statements;
}

// One statement's body around the given transaction elements.
std::string Body(const std::string& transactionElements, const std::string& messageSet = "BANKMSGSRSV1",
                 const std::string& after = "")
{
    // The elements stand inside a single transaction and get a line end after them, so a case may
    // leave its last element unclosed. `after` goes between the transaction list and the
    // statement's end, where a ledger balance belongs.
    return "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<" + messageSet +
           ">\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>1\r\n</"
           "BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
           "<STMTTRN>\r\n" +
           transactionElements + "\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n" + after +
           "</STMTRS>\r\n</STMTTRNRS>\r\n</" + messageSet + ">\r\n</OFX>\r\n";
}

ReadTransaction OnlyTransaction(const std::string& bytes)
{
    const std::vector<ReadStatement> statements = ReadAll(bytes);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and a zeroed transaction goes back, rather than an index past the end.
    if (statements.size() != 1 || statements[0].transactions.size() != 1) {
        ADD_FAILURE() << "one transaction expected";
        return {};
    }
    return statements[0].transactions[0];
}

TEST(OFXReader, SgmlAndXmlFormsGiveTheSameStatements)
{
    // One expectation serves the three files, so a difference between the forms shows up as a
    // failure of the file named in the trace.
    const std::vector<ReadStatement> expected{
        {kOFXKindBank,
         "00012345",
         "CHECKING",
         {{Day(15, 3, 2005), Win("Prélèvement"), -45.1, "", "Pain & Vin", "A1"},
          {Day(31, 12, 1999), Win("Virement reçu"), 1234.56, "", "", "A2"}},
         true,
         1500.25},
        // Without a ledger balance: the next statement is still read.
        {kOFXKindBank, "999", "SAVINGS", {{Day(10, 3, 2005), Win("Intérêts"), 10, "", "", "B1"}}, false, 0},
        {kOFXKindCard,
         "4970123412341234",
         "",
         {{Day(12, 3, 2005), "Librairie", -20, "", "", "C1"}},
         false,
         0}};
    for (const char* name : {"statement-sgml.ofx", "statement-indented.ofx", "statement-oneline.ofx"}) {
        SCOPED_TRACE(name);
        const std::vector<ReadStatement> statements = ReadAll(FixtureBytes(name));
        EXPECT_EQ(statements, expected);
        ASSERT_FALSE(statements.empty());
        // Compared with bytes written out, so that this check does not depend on Win, which the
        // expected names go through.
        EXPECT_EQ(statements[0].transactions[0].name, "Pr\xE9l\xE8vement");
    }
}

TEST(OFXReader, ElementsReadAsWritten)
{
    struct Case {
        const char* elements;
        ReadTransaction expected;
    };
    const std::string longName(200, 'n');
    // Element names match in any case, values lose their outer blanks, and a value ends at its
    // line's end or its closing tag. Dates read as eight digits or as day/month/year. &#x20AC;
    // becomes the single byte 80, &#x4E00; has no byte and becomes "?", and the unknown &copy;
    // stays as written. An element left out gives 0 or an empty text.
    const Case cases[] = {
        {"<TrnAmt>5\r\n<name>x", {0, "x", 5, "", "", ""}},
        {"<NAME>   Boulangerie   \r\n<TRNAMT>1", {0, "Boulangerie", 1, "", "", ""}},
        {"<TRNAMT>-45.10</TRNAMT><DTPOSTED>20050315</DTPOSTED>", {Day(15, 3, 2005), "", -45.1, "", "", ""}},
        {"<DTPOSTED>15/03/2005\r\n<TRNAMT>1", {Day(15, 3, 2005), "", 1, "", "", ""}},
        {"<DTPOSTED>19500101\r\n<TRNAMT>1", {Day(1, 1, 1950), "", 1, "", "", ""}},
        {"<MEMO>&lt;a&gt; &quot;b&quot; &apos;c&apos; &#233;&#x20AC;&#x4E00; &copy;\r\n<TRNAMT>1",
         {0, "", 1, "", "<a> \"b\" 'c' \xE9\x80? &copy;", ""}},
        {"<CHECKNUM>123\r\n<TRNAMT>1", {0, "", 1, "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elements);
        EXPECT_EQ(OnlyTransaction(Body(c.elements)), c.expected);
    }
    // 200 characters are cut to the 127 a name holds, without a refusal.
    EXPECT_EQ(OnlyTransaction(Body("<NAME>" + longName + "\r\n<TRNAMT>1")).name, longName.substr(0, 127));
    // The same element gave an empty number under BANKMSGSRSV1 above: the check number is kept
    // only under the second message set.
    EXPECT_EQ(OnlyTransaction(Body("<CHECKNUM>123\r\n<TRNAMT>1", "BANKMSGSRSV2")).checkNumber, "123");
}

TEST(OFXReader, LedgerBalanceCountsOnlyWithItsAmount)
{
    const std::string withAmount = "<LEDGERBAL>\r\n<BALAMT>12.5\r\n</LEDGERBAL>\r\n";
    // A block with a date but no amount must not pass for a balance of zero.
    const std::string without = "<LEDGERBAL>\r\n<DTASOF>20050101\r\n</LEDGERBAL>\r\n";
    EXPECT_TRUE(ReadAll(Body("<TRNAMT>1", "BANKMSGSRSV1", withAmount))[0].hasBalance);
    EXPECT_EQ(ReadAll(Body("<TRNAMT>1", "BANKMSGSRSV1", withAmount))[0].balance, 12.5);
    EXPECT_FALSE(ReadAll(Body("<TRNAMT>1", "BANKMSGSRSV1", without))[0].hasBalance);
}

TEST(OFXReader, DamagedValuesAndBodiesAreRefused)
{
    struct Case {
        std::string bytes;
        int32_t refusal;
    };
    const std::string whole = Body("<TRNAMT>1");
    // An empty amount is refused, not read as 0. 20870101 is a real day yet refused, while
    // 19500101 is accepted above, so the year has an upper limit. The last case drops ten bytes,
    // "</OFX>" with the line ends on both sides of it, so the body never closes.
    const Case cases[] = {
        {Body("<TRNAMT>12,5x"), 25811},
        {Body("<TRNAMT>"), 25811},
        {Body("<TRNAMT>1", "BANKMSGSRSV1", "<LEDGERBAL>\r\n<BALAMT>abc\r\n</LEDGERBAL>\r\n"), 25811},
        {Body("<DTPOSTED>20051340\r\n<TRNAMT>1"), 25809},
        {Body("<DTPOSTED>20870101\r\n<TRNAMT>1"), 25809},
        {Body("<DTPOSTED>31/02/2005\r\n<TRNAMT>1"), 25809},
        {whole.substr(0, whole.size() - 10), 35384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The refusal passes up through ReadAll, whose own expectations up to that point must hold
        // as well.
        EXPECT_EQ(RefusalText([&] { ReadAll(c.bytes); }), c.refusal);
    }
}

TEST(OFXReader, ProbeWantsAnOpeningBody)
{
    // The opening tag is enough, in either case and without the OFXHEADER line. A closing tag
    // ahead of it, or a header line with no body, is not.
    const std::pair<const char*, bool> cases[] = {
        {"OFXHEADER:100\r\n\r\n<OFX>\r\n</OFX>\r\n", true},
        {"<ofx><SIGNONMSGSRSV1></SIGNONMSGSRSV1></ofx>", true},
        {"</OFX>\r\n<OFX>\r\n", false},
        {"OFXHEADER:100\r\n<SIGNONMSGSRSV1>\r\n", false},
        {"", false},
    };
    for (const auto& [bytes, expected] : cases) {
        StatementText text(bytes);
        EXPECT_EQ(IsOFXFile(text.Tab()), expected) << bytes;
        // The layer must be back at its start after a refusal too, since the next probe reads the
        // same layer.
        EXPECT_EQ(text.Tab().GetPos(), 0);
    }
}

} // namespace
