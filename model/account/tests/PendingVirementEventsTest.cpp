// Pending transfer events: their record names, how postings for one link combine in the events
// set of a closed account, and the event text a transfer writes.

#include "model/account/PendingVirementEvents.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/PStringFunctions.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PendingVirementEvents, NamesCarryTheKindAndTheLink)
{
    struct Case {
        uint8_t kind;
        int32_t link;
        const char* name;
    };
    // A name is the kind's letter followed by the link in decimal, with its minus sign if
    // negative. The last case is the largest 32-bit link.
    const Case cases[] = {{'A', 123, "A123"}, {'D', -42, "D-42"}, {'C', 2147483647, "C2147483647"}};
    for (const Case& c : cases) {
        const Str255 name = MakeVirementEventName(c.kind, c.link);
        EXPECT_EQ(name.View(), c.name);
        // Reset for each case, so values left by the case before cannot pass for parsed ones.
        uint8_t kind = 0;
        int32_t link = 0;
        ASSERT_TRUE(ParseVirementEventName(name, kind, link));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(link, c.link);
    }
    uint8_t kind = 0;
    int32_t link = 0;
    // An empty name has no kind to read and is refused.
    EXPECT_FALSE(ParseVirementEventName(Str255(), kind, link));
}

// Posts events into a set kept in a memory stream and lists what remains, so a test can compare
// the outcome of a whole sequence.
class EventPostings : public ::testing::Test {
protected:
    struct Posting {
        uint8_t kind;
        std::string text;
    };
    // The set's records after the postings, as "name:data".
    std::vector<std::string> Post(const std::vector<Posting>& postings, int32_t link)
    {
        // Order matters: what a posting does depends on the record already held for the same link.
        for (const Posting& posting : postings)
            PostVirementEventRecord(mEvents, posting.kind, link, posting.text.data(),
                                    int32_t(posting.text.size()));
        std::vector<std::string> records;
        // Positions run from 1 to Count() and are not ids, so each id is looked up first. The list
        // follows the positions, and the expected lists rely on that order.
        for (int16_t position = 1; position <= mEvents.Count(); ++position) {
            const int16_t id = mEvents.IdAt(position, false);
            Str255 name;
            mEvents.GetName(id, name);
            std::string data(mEvents.GetSize(id), '\0');
            // A deletion may carry no data; it is then listed as "D7:" without a read.
            if (!data.empty())
                mEvents.ReadRecord(id, data.data(), int32_t(data.size()));
            records.push_back(std::string(name.View()) + ":" + data);
        }
        return records;
    }

    // Each of these three is built on the one before, so the declaration order must stay: members
    // are constructed in it and destroyed in reverse.
    CPHandleStream mStream{true, true};
    CPStreamResourceStorage mStorage{mStream};
    VRLCompteEventsSet mEvents{mStorage};
};

TEST_F(EventPostings, PostingsForOneLinkCombine)
{
    struct Case {
        const char* what;
        std::vector<Posting> postings;
        std::vector<std::string> expected;
    };
    // A, M and D share one record per link, while C stands beside them. M after A keeps the kind A
    // but takes the new text: A "1", M "2", M "3" leaves A7:3. D with no text keeps the earlier
    // one: A "1" then D leaves D7:1. A later A or M replaces a D, kind and text.
    const Case cases[] = {
        {"modified twice", {{'M', "1"}, {'M', "2"}}, {"M7:2"}},
        {"created then modified twice", {{'A', "1"}, {'M', "2"}, {'M', "3"}}, {"A7:3"}},
        {"modified then created", {{'M', "1"}, {'A', "2"}}, {"A7:2"}},
        {"created then deleted", {{'A', "1"}, {'D', ""}}, {"D7:1"}},
        {"deleted alone", {{'D', ""}}, {"D7:"}},
        {"deleted twice", {{'D', ""}, {'D', ""}}, {"D7:"}},
        {"deleted then modified again (an undone deletion)", {{'M', "1"}, {'D', ""}, {'M', "2"}}, {"M7:2"}},
        {"created, deleted, created again", {{'A', "1"}, {'D', ""}, {'A', "2"}}, {"A7:2"}},
        {"converted twice beside a modification", {{'C', ""}, {'M', "1"}, {'C', ""}}, {"C7:", "M7:1"}},
    };
    for (const Case& c : cases) {
        // One fixture serves all the cases, so the set is emptied between them. The first record
        // is looked up again after each removal, and Count() is tested before IdAt so that an
        // empty set ends the loop with id 0.
        for (int16_t id = mEvents.Count() > 0 ? mEvents.IdAt(1, false) : 0; id != 0;
             id = mEvents.Count() > 0 ? mEvents.IdAt(1, false) : 0)
            mEvents.RemoveRecordById(id);
        EXPECT_EQ(Post(c.postings, 7), c.expected) << c.what;
    }
}

TEST_F(EventPostings, OtherLinksStandApart)
{
    PostVirementEventRecord(mEvents, 'A', 7, "x", 1);
    PostVirementEventRecord(mEvents, 'D', -7, nullptr, 0);
    // With no postings, Post only lists the set. Links 7 and -7 are distinct, so the deletion
    // leaves the creation alone.
    EXPECT_EQ(Post({}, 0), (std::vector<std::string>{"A7:x", "D-7:"}));
}

// The fields of each line of an event text.
std::vector<std::vector<std::string>> Lines(CPHandleStream& stream)
{
    std::string text(size_t(stream.GetLength()), '\0');
    // Writing leaves the stream's position elsewhere; reading has to start from the beginning.
    stream.Seek(0, kSeekFromStart);
    int32_t count = int32_t(text.size());
    stream.Read(text.data(), count);
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    // Only text closed by a CR counts as a line. Anything after the last CR is left out here and
    // caught by the check on start below.
    for (size_t end = text.find('\r'); end != std::string::npos; end = text.find('\r', start)) {
        std::vector<std::string> fields;
        const std::string line = text.substr(start, end - start);
        size_t from = 0;
        for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        // What follows the last TAB is a field even when empty, so a line with 17 TABs gives 18
        // fields.
        fields.push_back(line.substr(from));
        lines.push_back(fields);
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "the text ends with a whole line";
    return lines;
}

// Holds an account with one transfer of 100.0, entered as 110.0 in USD, and two split lines whose
// amounts add up to it: 60.0 + 40.0 and 66.0 + 44.0.
class EventText : public ::testing::Test {
protected:
    EventText()
    {
        mCompte.Initialise(false);
        InitOperation(mTransfer);
        // The label contains a TAB and a CR on purpose: these separate fields and lines in the
        // event text, so copied as they are they would shift the columns.
        CopyPString(mTransfer.label, Str255::FromUtf8("Loyer\tde mars\r").GetPtr());
        mTransfer.amount = 100.0;
        mTransfer.entryCurrency = FourCharLo("USD ");
        mTransfer.entryAmount = 110.0;
        // The transfer goes in first because AddLine needs its position to attach the split lines.
        mCompte.AddOperation(mTransfer, mPosition, false);
        AddLine(60.0, 66.0);
        AddLine(40.0, 44.0);
        // Read back after both lines are added, so mTransfer matches the stored block the tests
        // write from.
        mCompte.GetOperationAt(mPosition, mTransfer);
    }
    void AddLine(double amount, double entryAmount)
    {
        SousOperationRecord line;
        InitSousOperationOf(line, mTransfer);
        line.amount = amount;
        line.entryCurrency = FourCharLo("USD ");
        line.entryAmount = entryAmount;
        int32_t position = 0;
        mCompte.AddSousOperation(mPosition, line, position);
    }
    // Formats the expected amount through the account's own column description, so the tests do
    // not fix how a number is written. Entry amounts are compared through it as well.
    std::string AmountText(double amount)
    {
        OperationRecord record;
        InitOperation(record);
        record.amount = amount;
        Str255 text;
        VRLOpDataStructure(mCompte).GetFieldText(&record, kAmountColumn, text);
        return std::string(text.View());
    }

    // Column numbers count from 1, while the vectors from Lines count from 0; hence the - 1 at
    // each use.
    static constexpr int16_t kAmountColumn = 10;
    static constexpr int16_t kEntryAmountColumn = 11;
    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    OperationRecord mTransfer;
    int32_t mPosition = 0;
    CPHandleStream mStream{true, true};
};

TEST_F(EventText, NegatedTransferAndItsSplitLinesInTheOperationColumns)
{
    // The true argument turns the signs, on the split lines as on the transfer and for both
    // amounts: 60.0 entered as 66.0 is written as -60.0 and -66.0.
    EXPECT_TRUE(mCompte.WriteVirementEvent(mTransfer, true, mStream));
    const auto lines = Lines(mStream);
    ASSERT_EQ(lines.size(), 3u);
    const double amounts[] = {-100.0, -60.0, -40.0};
    const double entryAmounts[] = {-110.0, -66.0, -44.0};
    for (size_t n = 0; n < lines.size(); ++n) {
        // An assertion, not an expectation: the indexes below would run past a shorter line.
        ASSERT_EQ(lines[n].size(), 18u) << "line " << n + 1;
        EXPECT_EQ(lines[n][kAmountColumn - 1], AmountText(amounts[n])) << "line " << n + 1;
        EXPECT_EQ(lines[n][kEntryAmountColumn - 1], AmountText(entryAmounts[n])) << "line " << n + 1;
    }
    // Blanks in place of the label's TAB and CR keep the columns.
    EXPECT_EQ(lines[0][2], "Loyer de mars ");
    EXPECT_EQ(lines[0][17], "2");
}

TEST_F(EventText, AmountsInTheReferenceCurrencyAndTheTextRewrittenWhole)
{
    mGroupe.AddDevise(2, "USD");
    Devise devise;
    InitDevise(devise);
    // With the account in USD at a rate of 0.5, 100.0 is written as 50.0 and the first split
    // line's 60.0 as 30.0. Its entry amount stays 66.0, as it is not converted.
    devise.rate = 0.5;
    mGroupe.GetDevisesSet().WriteRecord(2, &devise, sizeof devise);
    mCompte.SetDeviseCode(FourCharLo("USD "));

    // Earlier text must be replaced whole: x's kept in front would land in the first line's
    // fields, and x's left behind would follow the last CR and fail the check in Lines.
    const std::string longer(300, 'x');
    int32_t size = int32_t(longer.size());
    mStream.Write(longer.data(), size);
    mCompte.WriteVirementEvent(mTransfer, false, mStream);
    const auto lines = Lines(mStream);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][kAmountColumn - 1], AmountText(50.0));
    EXPECT_EQ(lines[1][kAmountColumn - 1], AmountText(30.0));
    EXPECT_EQ(lines[1][kEntryAmountColumn - 1], AmountText(66.0));
}

// The ticking of a counterpart a change brings back travels after the transfer's columns of
// line 1: the transfer and its split lines read as before (older versions read the same), and a
// text without it (posted by an older version) carries none.
TEST_F(EventText, ACounterpartsTickingFollowsTheTransfersColumnsAndReadsAsBefore)
{
    const VRLOpDataStructure description(mCompte);
    const CPImExStructure layout(&description);
    mCompte.WriteVirementEvent(mTransfer, true, mStream);
    // Read before the ticking is appended, this record is the reference for the second reading.
    // Both records start from InitOperationForCompte, so fields the text does not carry compare
    // equal too.
    OperationRecord plain;
    InitOperationForCompte(plain, mCompte, false);
    ASSERT_TRUE(mCompte.ReadVirementEvent(mStream, plain));
    Str255 state;
    Str255 bankDate;
    // The column count tells the reader where the transfer's own fields end; with nothing after
    // them it answers false.
    EXPECT_FALSE(ReadCounterpartTicking(mStream, layout.GetColumnCount(), state, bankDate));

    const auto before = Lines(mStream);
    AppendCounterpartTicking(mStream, Str255::FromUtf8("Pointé"), Str255::FromUtf8("14/12/26"));
    const auto lines = Lines(mStream);
    ASSERT_EQ(lines.size(), before.size());
    // The ticking adds two fields to the first line, 18 + 2 = 20, and no new line, so the split
    // lines keep their places.
    ASSERT_EQ(lines[0].size(), 20u);
    for (size_t n = 0; n < before.size(); ++n)
        for (size_t column = 0; column < before[n].size(); ++column)
            EXPECT_EQ(lines[n][column], before[n][column]) << "line " << n + 1 << ", column " << column + 1;
    OperationRecord read;
    InitOperationForCompte(read, mCompte, false);
    ASSERT_TRUE(mCompte.ReadVirementEvent(mStream, read));
    EXPECT_TRUE(SameOperationContent(read, plain));
    ASSERT_TRUE(ReadCounterpartTicking(mStream, layout.GetColumnCount(), state, bankDate));
    // The accented letter shows that the state survives the trip through the stream's text and
    // back to UTF-8.
    EXPECT_EQ(state.ToUtf8(), "Pointé");
    EXPECT_EQ(bankDate.ToUtf8(), "14/12/26");
}

} // namespace
