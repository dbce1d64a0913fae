// The record-coded and column-headed ".CSV" readers over the fixtures of tests/data and over
// small texts that show their edge cases and refusals.

#include "foundation/CPFileSpec.h"
#include "modules/statements/formats/TelColumnReader.h"
#include "modules/statements/formats/TelRecordReader.h"
#include "modules/statements/formats/tests/StatementTestText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The path goes through a Pascal string, whose buffer has one byte more than the longest text for
// the length. The probes under test look at the extension in the spec as well as at the bytes.
CPFileSpec Spec(const char* path)
{
    CPFileSpec spec;
    uint8_t text[kPStringMax + 1];
    SetPString(text, path);
    MakeFileSpecFromPath(text, spec);
    return spec;
}

// A record-coded line of twenty fields (or `count`).
std::string Record(const std::string& code, const std::string& date = "", const std::string& label = "",
                   const std::string& amount = "", size_t count = 20)
{
    // Twenty fields give nineteen separators. Below 18 only the code is set, because index 17, the
    // amount, would not exist; counts of 19 and 21 still carry a full operation and differ in
    // shape alone.
    std::vector<std::string> fields(count);
    fields[0] = code;
    if (count >= 18) {
        fields[4] = "EUR";
        fields[7] = "42";
        fields[9] = date;
        fields[12] = label;
        fields[17] = amount;
    }
    std::string line;
    for (size_t i = 0; i < count; ++i)
        line += (i == 0 ? "" : ";") + fields[i];
    return line + "\r\n";
}

const std::string kTitles = Record("Code Enregistrement");

std::vector<TelRecordLine> ReadRecords(StatementText& text, TelRecordHeader& header)
{
    TelRecordReader reader(text.Csv());
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
    // returns the lines cannot do.
    EXPECT_TRUE(reader.ReadHeader(header));
    std::vector<TelRecordLine> lines;
    TelRecordLine line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

TEST(TelRecordReader, ReadsTheFixture)
{
    StatementText text(FixtureBytes("record.csv"));
    // The same bytes are taken under ".Csv" and refused under ".txt", so the extension decides
    // here, whatever its case. The reading below then works on the layer the probes have used.
    EXPECT_TRUE(IsTelRecordFile(Spec("\\tmp\\releve.Csv"), text.Csv()));
    EXPECT_FALSE(IsTelRecordFile(Spec("\\tmp\\releve.txt"), text.Csv()));
    TelRecordHeader header;
    const std::vector<TelRecordLine> lines = ReadRecords(text, header);
    EXPECT_EQ(header.accountId.View(), "00012345");
    EXPECT_EQ(header.balanceDate, Day(28, 2, 2007));
    EXPECT_EQ(header.balance, 1200);
    // A currency is a four-character code, so the three letters are filled up with a blank.
    EXPECT_EQ(header.currency, FourCharLo("EUR "));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].label.View(), "A, B, C");
    EXPECT_EQ(lines[0].number.View(), "1234567");
    EXPECT_EQ(lines[0].amount, -12.5);
    EXPECT_EQ(lines[0].date, Day(15, 2, 2007));
    EXPECT_EQ(lines[1].label.View(), "Salaire");
    EXPECT_EQ(lines[2].label.View(), "Dernier");
}

// Of several "7" lines the one with the latest day gives the balance, so 28/02/2007 must come out
// whether it stands first or second.
TEST(TelRecordReader, LatestBalanceLineInEitherOrder)
{
    for (const auto& [first, second] :
         {std::pair{"31/01/2007", "28/02/2007"}, std::pair{"28/02/2007", "31/01/2007"}}) {
        StatementText text(kTitles + Record("7", first, "", "1") + Record("7", second, "", "2"));
        TelRecordHeader header;
        ASSERT_TRUE(TelRecordReader(text.Csv()).ReadHeader(header));
        EXPECT_EQ(header.balanceDate, Day(28, 2, 2007));
    }
    // On equal days the first line stays: the balance is 1 and not the 2 of the second line, so a
    // later line must be strictly later to replace it.
    StatementText same(kTitles + Record("7", "31/01/2007", "", "1") + Record("7", "31/01/2007", "", "2"));
    TelRecordHeader header;
    ASSERT_TRUE(TelRecordReader(same.Csv()).ReadHeader(header));
    EXPECT_EQ(header.balance, 1);
}

TEST(TelRecordReader, ShapesOfLines)
{
    const std::string balance = Record("7", "31/01/2007", "", "1");
    // The end line in capitals with its empty fields; cases below also write it in mixed case,
    // with two separators or with none, and it ends the reading each time.
    const std::string end = Win("FIN DU RELEVÉ") + ";;;;;;;;;;;;;;;;;;;\r\n";
    struct Case {
        std::string file;
        int32_t refusal;
        bool recognised;
        std::vector<std::string> labels;
    };
    // A line of 21 fields is refused, while one of 19 with nothing after it just leaves the file
    // unrecognised. No balance line, or no operation, is not recognised either. A "5" line after
    // an operation with no label supplies it ("B"); the "5" before the first operation and the "3"
    // line leave no trace. What follows the end line, even a later balance or "junk", is not read.
    const Case cases[] = {
        {kTitles + balance + Record("4", "01/01/2007", "", "1", 21), 25818, false, {}},
        {kTitles + balance + Record("4", "01/01/2007", "", "1", 19), 0, false, {}},
        {kTitles + balance + "\r\n" + end, 0, false, {}},
        {kTitles + Record("4", "01/01/2007", "A", "1"), 0, false, {}},
        {kTitles + balance + Record("5", "", "X") + Record("3", "", "Y") +
             Record("4", "01/01/2007", "", "1") + Record("5", "", "B") + Record("4", "01/01/2007", "C", "1"),
         0,
         true,
         {"B", "C"}},
        {kTitles + balance + Record("4", "01/01/2007", "A", "1") + end + Record("7", "01/01/2009", "", "9") +
             "junk",
         0,
         true,
         {"A"}},
        // The end line with or without its empty fields.
        {kTitles + balance + Record("4", "01/01/2007", "A", "1") + Win("Fin du Relevé") + "\r\n",
         0,
         true,
         {"A"}},
        {kTitles + balance + Record("4", "01/01/2007", "A", "1") + Win("Fin du Relevé"), 0, true, {"A"}},
        {kTitles + balance + Record("4", "01/01/2007", "A", "1") + Win("Fin du Relevé;;") + "\r\n",
         0,
         true,
         {"A"}},
        {kTitles + balance + Record("4", "01/01/2007", "A", "1x"), 25811, true, {}},
        {kTitles + Record("7", "31/02/2007", "", "1"), 25809, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        StatementText text(c.file);
        // Kept outside the lambda so that a refusal does not lose what was read before it.
        std::vector<std::string> labels;
        bool recognised = false;
        EXPECT_EQ(RefusalText([&] {
                      TelRecordReader reader(text.Csv());
                      TelRecordHeader header;
                      // Set before the lines are read, so it tells where a refusal arose: "1x" is
                      // refused by ReadLine with recognised already true, 31/02/2007 by ReadHeader
                      // with it still false.
                      recognised = reader.ReadHeader(header);
                      TelRecordLine line;
                      while (recognised && reader.ReadLine(line))
                          labels.emplace_back(line.label.View());
                  }),
                  c.refusal);
        EXPECT_EQ(recognised, c.recognised);
        EXPECT_EQ(labels, c.labels);
    }
    StatementText small(Record("code enregistrement"));
    EXPECT_FALSE(IsTelRecordFile(Spec("\\tmp\\a.csv"), small.Csv()));
}

TEST(TelColumnReader, ReadsTheFixture)
{
    StatementText text(FixtureBytes("column.csv"));
    // The probe has run over the layer before the reader is built, as in an import, so the header
    // must still be found afterwards.
    ASSERT_TRUE(IsTelColumnFile(Spec("\\tmp\\releve.csv"), text.Csv()));
    EXPECT_FALSE(IsTelColumnFile(Spec("\\tmp\\releve.TXT"), text.Csv()));
    TelColumnReader reader(text.Csv());
    TelColumnHeader header;
    ASSERT_TRUE(reader.ReadHeader(header));
    EXPECT_EQ(header.accountId.View(), "00012345");
    EXPECT_EQ(header.accountLabel.View(), Win("Compte chèques"));
    EXPECT_EQ(header.balanceDate, Day(31, 1, 2007));
    EXPECT_EQ(header.balance, 1234.56);
    TelColumnLine line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line.amount, -12.5);
    EXPECT_EQ(line.label.View(), "Pain");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line.amount, 100);
    EXPECT_EQ(line.label.View(), "Salaire");
    EXPECT_EQ(line.currency, FourCharLo("EUR "));
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(TelColumnReader, HeaderAndLineShapes)
{
    std::string fixture = FixtureBytes("column.csv");
    // Everything before the first operation's date is kept as a valid heading, to which each case
    // below adds its own lines.
    const std::string header = fixture.substr(0, fixture.find("15/01/2007"));
    std::string part = header;
    part.replace(part.find("CTE ENTR"), 8, "CTE PART");
    std::string other = header;
    other.replace(other.find("CTE ENTR"), 8, "CTE AUTR");
    std::string unaccented = header;
    // Both texts are 21 bytes long, so nothing but the accented byte changes, and that is enough
    // for the probe to refuse. If the fixture lacked the text, replace would throw on npos.
    unaccented.replace(unaccented.find("Libell\xE9 interbancaire"), 21, "Libelle interbancaire");
    for (const auto& [bytes, recognised] :
         {std::pair{part, true}, std::pair{other, false}, std::pair{unaccented, false}}) {
        StatementText text(bytes);
        EXPECT_EQ(IsTelColumnFile(Spec("\\tmp\\a.CSV"), text.Csv()), recognised);
    }
    struct Case {
        std::string lines;
        size_t read;
        int32_t refusal;
    };
    // A full line has six separators. One without a date (";x") is skipped and the next still
    // counts. A line one separator short, or an empty one, ends the reading: quietly when no
    // operation follows, with 25818 when one does. A bad amount gives 25811 and a bad day 25809.
    const Case cases[] = {
        {";x;;;;;\r\n01/02/2007;A;-1;;EUR;;\r\n", 1, 0},
        {"01/02/2007;A;-1;;EUR;;\r\n\r\n\r\n", 1, 0},
        {"01/02/2007;A;-1;;EUR;\r\n", 0, 0},
        {"01/02/2007;A;-1;;EUR;\r\n02/02/2007;B;-1;;EUR;;\r\n", 0, 25818},
        {"01/02/2007;A;-1;;EUR;;\r\n\r\n02/02/2007;B;-1;;EUR;;\r\n", 1, 25818},
        {"01/02/2007;A;-1x;;EUR;;\r\n", 0, 25811},
        {"41/02/2007;A;-1;;EUR;;\r\n", 0, 25809},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        StatementText text(header + c.lines);
        TelColumnReader reader(text.Csv());
        TelColumnHeader read;
        ASSERT_TRUE(reader.ReadHeader(read));
        size_t count = 0;
        EXPECT_EQ(RefusalText([&] {
                      TelColumnLine line;
                      while (reader.ReadLine(line))
                          ++count;
                  }),
                  c.refusal);
        // A refusal cuts the loop, so the count is compared only for the cases that read to their
        // end.
        if (c.refusal == 0) {
            EXPECT_EQ(count, c.read);
        }
    }
}

} // namespace
