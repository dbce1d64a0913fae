// Every reader of a date from outside over the window's days: each day reads as itself, and
// 1 January 1970, whose midnight is the records' "no date", is kept as that day.

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "modules/statements/formats/OFXReader.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/tests/StatementTestText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct WindowDay {
    int day;
    int month;
    int year;
};

// "dd/mm/yyyy", or "yyyymmdd" when compact.
std::string Text(const WindowDay& d, bool compact = false)
{
    // Both forms fit: {6, 2, 2086} gives "06/02/2086", ten characters, or "20860206" when compact.
    char text[32];
    if (compact)
        std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
    return text;
}

// The argument brings its own "D" code, and the rest of the record is fixed. The helpers use
// EXPECT because a fatal ASSERT does not compile in a function that returns a value.
int32_t ReadQIF(const std::string& dateLine)
{
    StatementText text(dateLine + "\r\nT-30.00\r\nPQ1970\r\n^\r\n");
    QIFReader reader(text.Tab(), kQIFLayoutStandard, false);
    QIFTransaction transaction;
    bool splitFollows = false, opening = false;
    EXPECT_TRUE(reader.ReadTransaction(transaction, splitFollows, opening)) << dateLine;
    return transaction.date;
}

int32_t ReadOFX(const std::string& posted)
{
    StatementText text("OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n"
                       "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>1\r\n"
                       "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>" +
                       posted +
                       "\r\n<TRNAMT>-30.00\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTRS>\r\n"
                       "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
    OFXReader reader(text.Tab());
    EXPECT_TRUE(reader.ReadHeader());
    uint8_t kind = 0;
    OFXAccountInfo account;
    OFXTransaction transaction;
    // Message set, account, then transaction: && stops at the first step that fails, so no later
    // step runs from the wrong place in the text.
    EXPECT_TRUE(reader.NextMessageSet(kind) && reader.ReadAccount(kind, account) &&
                reader.ReadTransaction(transaction))
        << posted;
    return transaction.date;
}

int32_t ReadWith(bool (*reader)(ConstPStr, int32_t&), const std::string& text)
{
    // Not 0, so a reader that returns true without writing is not mistaken for one that gave "no
    // date".
    int32_t date = 12345;
    // The temporary Str255 lives until the end of this full expression, so its pointer stays valid
    // during the call.
    EXPECT_TRUE(reader(Str255::FromUtf8(text).GetPtr(), date)) << text;
    return date;
}

} // namespace

TEST(WindowDayReaders, EveryReaderKeepsEachDayOfTheWindow)
{
    // The days sit on the edges of 32-bit seconds: midnight of 20 January 2038 is 2147558400, past
    // the int32_t maximum of 2147483647. From 1 January 1950, 6 February 2086 starts 49710 days or
    // 4294944000 seconds later, just under 2^32.
    const std::vector<WindowDay> days = {{1, 1, 1950},  {31, 12, 1969}, {1, 1, 1970}, {19, 1, 2038},
                                         {20, 1, 2038}, {15, 3, 2040},  {6, 2, 2086}};
    // Gives readers of different signatures one shape, so the same checks run on them all.
    struct Reader {
        const char* name;
        std::function<int32_t(const WindowDay&)> read;
    };
    const std::vector<Reader> readers = {
        {"QIF transaction", [](const WindowDay& d) { return ReadQIF("D" + Text(d)); }},
        {"OFX posted date", [](const WindowDay& d) { return ReadOFX(Text(d, true)); }},
        {"OFX posted date written as a day", [](const WindowDay& d) { return ReadOFX(Text(d)); }},
        {"statement field (text and CSV readers)",
         [](const WindowDay& d) {
             int32_t date = 12345;
             EXPECT_TRUE(ParseStatementDate(Text(d), date));
             return date;
         }},
        {"typed or imported field",
         [](const WindowDay& d) { return ReadWith(&PStringToWholeDate, Text(d)); }},
        {"transfer text", [](const WindowDay& d) { return ReadWith(&stored::PStringToDate, Text(d)); }},
    };
    for (const Reader& reader : readers) {
        for (const WindowDay& d : days) {
            const int32_t date = reader.read(d);
            const std::string name = std::string(reader.name) + " " + Text(d);
            // Needed beside the calendar checks for 1 January 1970: plain midnight is the right
            // day there, yet it is 0.
            EXPECT_NE(date, 0) << name << ": stored as no date";
            EXPECT_EQ(GetDayOfMonth(date), d.day) << name;
            EXPECT_EQ(GetMonthOfDate(date), d.month) << name;
            EXPECT_EQ(GetYearOfDate(date), d.year) << name;
            // Compares days and not values, since a reader may return a time other than midnight.
            EXPECT_TRUE(SameDay(date, MakeDate(uint16_t(d.day), uint16_t(d.month), uint16_t(d.year))))
                << name;
        }
    }
}
