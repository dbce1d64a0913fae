#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "foundation/XmdTransferText.h"
#include "foundation/tests/WindowDays.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CardOutstanding.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/tests/CompteOperations.h"
#include "platform/win/VRLWinCompteReader.h"

#include <iomanip>

namespace {

constexpr uint32_t kUsd = FourCharLo("USD ");

class WinCompteCopy : public WinCompteFiles {
protected:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mSource = Open("Source");
        MontantSet report;
        report.pointe = 1000.0;
        mSource->SetReport(report);
    }
    void TearDown() override
    {
        mSource.reset();
        WinCompteFiles::TearDown();
    }
    int32_t Add(double amount, int32_t date, uint8_t state = 2)
    {
        OperationRecord record = Operation(amount, state, date);
        int32_t position = 0;
        mSource->AddOperation(record, position, false);
        return position;
    }
    static MontantSet BalanceOf(VRLCompte& compte)
    {
        MontantSet balance;
        return compte.GetBalance(balance);
    }

    std::unique_ptr<VRLWinCompte> mSource;
};

TEST_F(WinCompteCopy, PlainCopyKeepsBalancesAndLeavesTheSourceAlone)
{
    Add(-50.0, 100);
    const int32_t split = Add(-30.0, 200);
    SousOperationRecord line = Line(-30.0);
    int32_t linePosition = 0;
    mSource->AddSousOperation(split, line, linePosition);
    OperationRecord foreign = Operation(20.0, 1, 300);
    foreign.entryCurrency = kUsd;
    foreign.entryAmount = 40.0;
    int32_t position = 0;
    mSource->AddOperation(foreign, position, false);
    const std::string source = Bytes("Source");

    mSource->SaveCopyTo(Compte("Copie"), nullptr, 0, 0);
    EXPECT_EQ(Bytes("Source"), source);
    const std::string copy = Bytes("Copie");
    EXPECT_EQ(At<int32_t>(copy, 358), 0);
    EXPECT_EQ(At<uint8_t>(copy, 366), 1);
    EXPECT_FALSE(std::filesystem::exists(Disk("Copie~copie~.CPT")));

    auto opened = Open("Copie");
    const MontantSet expected = BalanceOf(*mSource);
    const MontantSet balance = BalanceOf(*opened);
    EXPECT_DOUBLE_EQ(balance.prevu, expected.prevu);
    EXPECT_DOUBLE_EQ(balance.engage, expected.engage);
    EXPECT_DOUBLE_EQ(balance.pointe, expected.pointe);
    EXPECT_EQ(opened->GetOperationCount(), 3);
    OperationRecord record;
    ASSERT_TRUE(opened->GetNthOperation(3, record, position));
    EXPECT_EQ(record.entryCurrency, kUsd); // a plain copy keeps the entry currency
    EXPECT_EQ(+record.entryAmount, 40.0);
    ASSERT_TRUE(opened->GetNthOperation(2, record, position));
    EXPECT_EQ(record.splitCount, 1);
}

TEST_F(WinCompteCopy, HistoryDateSplitsTheAreaAtTheFirstRecentOperation)
{
    struct Case {
        int32_t limit;
        int32_t workingArea; // from the copy's first block
        uint16_t count;
        int32_t history;
    };
    Add(-10.0, 100);
    Add(-20.0, 200);
    Add(-40.0, 300);
    const Case cases[] = {
        {200, 256, 2, 200},     // the operation dated on the limit counts as recent
        {301, 3 * 256, 0, 301}, // all earlier: the area starts after the last block
    };
    for (const Case& c : cases) {
        mSource->SaveCopyTo(Compte("Copie"), nullptr, 0, c.limit);
        const std::string copy = Bytes("Copie");
        EXPECT_EQ(At<int32_t>(copy, 358), c.workingArea) << c.limit;
        EXPECT_EQ(At<int32_t>(copy, 354), c.history) << c.limit;
        EXPECT_EQ(At<uint16_t>(copy, 346), c.count) << c.limit;
        auto opened = Open("Copie");
        EXPECT_EQ(opened->GetOperationCount(), c.count);
        const MontantSet expected = BalanceOf(*mSource);
        EXPECT_DOUBLE_EQ(BalanceOf(*opened).pointe, expected.pointe) << c.limit;
        opened.reset();
        // The reader returns the operations kept before the working area first.
        VRLWinCompteReader reader(Compte("Copie"));
        OperationRecord record;
        int32_t position = 0;
        int count = 0;
        for (bool more = reader.FirstOperation(record, position); more;
             more = reader.NextOperation(record, position))
            EXPECT_EQ(record.date.Stored(), 100 * ++count);
        EXPECT_EQ(count, 3);
    }
    // Without operations there is no history date.
    auto empty = Open("Vide");
    empty->SaveCopyTo(Compte("CopieVide"), nullptr, 0, 500);
    EXPECT_EQ(At<int32_t>(Bytes("CopieVide"), 354), 0);
}

// A copy writes the operations in the calendar's order whatever their year, so that those dated
// before the history date are the history part and the later ones the working area: across 1970
// and 2038 as anywhere in the window, added latest first.
TEST_F(WinCompteCopy, AHistoryDateSplitsTheOperationsOfTheWholeWindowInTheCalendarsOrder)
{
    const std::vector<int32_t> days = windowdays::WindowDates();
    for (auto day = days.rbegin(); day != days.rend(); ++day)
        Add(-1.0, *day);
    for (size_t k = 0; k < days.size(); ++k) {
        const std::string name = windowdays::WindowDayName(days[k]);
        mSource->SaveCopyTo(Compte("Copie"), nullptr, 0, days[k]);
        auto opened = Open("Copie");
        // The header's 0 is "no history date": 1 January 1970 at midnight keeps every operation.
        const size_t history = days[k] == 0 ? 0 : k;
        EXPECT_EQ(opened->GetOperationCount(), int32_t(days.size() - history)) << name;
        EXPECT_DOUBLE_EQ(BalanceOf(*opened).pointe, BalanceOf(*mSource).pointe) << name;
        opened.reset();
        VRLWinCompteReader reader(Compte("Copie"));
        OperationRecord record;
        int32_t position = 0;
        std::vector<int32_t> read;
        for (bool more = reader.FirstOperation(record, position); more;
             more = reader.NextOperation(record, position))
            read.push_back(record.date.Stored());
        EXPECT_EQ(read, days) << name;
    }
}

// Blocks freed in an earlier session (an import taken back) are dropped by the history date's
// rewrite; blocks deleted in an earlier session stay, so a sync still finds those deletions.
TEST_F(WinCompteCopy, TheHistoryDatesRewriteGivesTheSpaceOfFreedBlocksBack)
{
    Add(-10.0, 100);
    const int32_t kept = Add(-20.0, 300);
    for (int i = 0; i < 40; ++i) {
        const int32_t position = Add(-1.0 - i, 400);
        SousOperationRecord line = Line(-1.0 - i);
        int32_t at = 0;
        mSource->AddSousOperation(position, line, at);
        mSource->DeleteOperation(position);
    }
    mSource.reset();
    mSource = Open("Source");
    // Deleted in this session, made in an earlier one: kept as a deletion.
    mSource->DeleteOperation(kept);
    mSource->SaveCopyTo(Compte("Copie"), nullptr, 0, 200);
    const std::string copy = Bytes("Copie");
    int blocks = 0;
    int deletions = 0;
    for (size_t at = kCompteHeaderBlockSize; at + kStoredBlockSize <= copy.size(); at += kStoredBlockSize) {
        const uint8_t kind = uint8_t(copy[at + offsetof(StoredRecordHeader, kind)]);
        if (kind != kBlockKindOperation && kind != kBlockKindSousOperation)
            break;
        ++blocks;
        deletions += copy[at + offsetof(StoredRecordHeader, flag)] == kBlockDeleted ? 1 : 0;
    }
    // The operation before the date, and the deletion.
    EXPECT_EQ(blocks, 2);
    EXPECT_EQ(deletions, 1);
}

// An operation of the history part moved into the working area under its number, with its split
// line, out of the opening balances: the balance stays, and the file holds it live once.
TEST_F(WinCompteCopy, AnOperationTakenFromTheHistoryPartKeepsItsNumberAndTheBalance)
{
    const int32_t old = Add(-20.0, 100);
    SousOperationRecord line = Line(-20.0);
    int32_t linePosition = 0;
    mSource->AddSousOperation(old, line, linePosition);
    Add(-10.0, 150);
    Add(-40.0, 300);
    mSource->SaveCopyTo(Compte("Copie"), nullptr, 0, 200);
    auto opened = Open("Copie");
    const MontantSet before = BalanceOf(*opened);
    ASSERT_EQ(opened->GetOperationCount(), 1);
    OperationRecord record;
    int32_t position = 0;
    ASSERT_TRUE(opened->GetHistoryArea().FirstOperation(record, position));
    const int32_t number = record.header.number;
    EXPECT_DOUBLE_EQ(+record.amount, -20.0);
    EXPECT_FALSE(opened->TakeOperationFromHistory(number + 1000, record, position));

    ASSERT_TRUE(opened->TakeOperationFromHistory(number, record, position));
    EXPECT_EQ(+record.header.number, number);
    EXPECT_GE(position, opened->GetOperationArea().GetFirstPosition());
    EXPECT_EQ(opened->GetOperationCount(), 2);
    EXPECT_DOUBLE_EQ(BalanceOf(*opened).engage, before.engage);
    EXPECT_FALSE(opened->TakeOperationFromHistory(number, record, position)); // once only
    OperationRecord rest;
    int32_t at = 0;
    ASSERT_TRUE(opened->GetHistoryArea().FirstOperation(rest, at));
    EXPECT_DOUBLE_EQ(+rest.amount, -10.0);
    EXPECT_FALSE(opened->GetHistoryArea().NextOperation(rest, at));

    opened.reset();
    opened = Open("Copie");
    EXPECT_DOUBLE_EQ(BalanceOf(*opened).engage, before.engage);
    int operations = 0, lines = 0;
    opened->VisitStoredBlocks([&](const uint8_t* block) {
        StoredRecordHeader header;
        std::memcpy(&header, block, sizeof header);
        if (header.flag != kBlockLive)
            return;
        operations += header.kind == kBlockKindOperation && header.number == number;
        lines += header.kind == kBlockKindSousOperation;
    });
    EXPECT_EQ(operations, 1);
    EXPECT_EQ(lines, 1);
    ASSERT_TRUE(opened->FindOperation(number, record, position));
    SousOperationRecord taken;
    int32_t takenAt = 0;
    EXPECT_TRUE(opened->GetFirstSousOperation(number, taken, takenAt));
}

// The last operation before the history date holds a split line: every copy that moves the date
// (set, then removed), a backup and a conversion of the account with its date, keeps the line
// under its operation, in the history part, and the file opens whole.
TEST_F(WinCompteCopy, ASplitLineStaysWithItsOperationThroughEveryHistoryDateCopy)
{
    struct Case {
        const char* name;
        int32_t limit;         // the date copy's history date
        FourCharCode currency; // of the copy made of the dated account
    };
    const Case cases[] = {
        {"all before the date, backup", 201, 0},
        {"all before the date, converted", 201, kUsd},
        {"the split one after the date, backup", 150, 0},
        {"the split one after the date, converted", 150, kUsd},
    };
    Add(-10.0, 100);
    const int32_t split = Add(-50.0, 200);
    SousOperationRecord line = Line(-20.0);
    int32_t linePosition = 0;
    mSource->AddSousOperation(split, line, linePosition);
    const MontantSet expected = BalanceOf(*mSource);
    auto linesOf = [](const CompteBlockArea& area) {
        std::vector<double> amounts;
        OperationRecord operation;
        int32_t at = 0;
        for (bool more = area.FirstOperation(operation, at); more; more = area.NextOperation(operation, at)) {
            if (operation.splitCount < 1)
                continue;
            SousOperationRecord each;
            int32_t eachAt = 0;
            for (bool lines = area.FirstSousOperation(operation.header.number, each, eachAt); lines;
                 lines = area.NextSousOperation(operation.header.number, each, eachAt))
                amounts.push_back(each.amount);
        }
        return amounts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSource->SaveCopyTo(Compte("Datee"), nullptr, 0, c.limit);
        auto dated = Open("Datee");
        EXPECT_FALSE(dated->Repaired());
        const CompteBlockArea& kept = c.limit > 200 ? dated->GetHistoryArea() : dated->GetOperationArea();
        EXPECT_EQ(linesOf(kept), std::vector<double>{-20.0});
        EXPECT_DOUBLE_EQ(BalanceOf(*dated).pointe, expected.pointe);

        // A copy of the dated account keeps its date: the line stays with its operation there too.
        dated->SaveCopyTo(Compte("Copie"), nullptr, c.currency, dated->GetHistoryDate());
        auto copy = Open("Copie");
        EXPECT_FALSE(copy->Repaired());
        EXPECT_EQ(linesOf(c.limit > 200 ? copy->GetHistoryArea() : copy->GetOperationArea()).size(), 1u);
        copy.reset();

        // The date removed: the account as it was.
        dated->SaveCopyTo(Compte("Rendue"), nullptr, 0, 0);
        dated.reset();
        auto back = Open("Rendue");
        EXPECT_FALSE(back->Repaired());
        EXPECT_EQ(back->GetOperationCount(), 2);
        EXPECT_EQ(linesOf(back->GetOperationArea()), std::vector<double>{-20.0});
        EXPECT_DOUBLE_EQ(BalanceOf(*back).pointe, expected.pointe);
        OperationRecord record;
        int32_t position = 0;
        ASSERT_TRUE(back->GetNthOperation(2, record, position));
        EXPECT_EQ(record.splitCount, 1);
    }
}

// A record that only operations or split lines of the history part refer to is used: the set
// refuses its removal, and a replacement re-points them there too, in the file (the date removed
// afterwards gives the operation back re-pointed, the balance as it was).
TEST_F(WinCompteCopy, ARecordUsedOnlyInTheHistoryPartIsUsedAndReplacedThere)
{
    using Kind = VRLCompte::IndexKindId;
    struct Row {
        const char* name;
        Kind kind;
        CPResourceSet& (*set)(VRLCompte&);
        int32_t size;
        bool onLine; // the split line refers to the record, not its operation
    };
    // The operation's field of each kind (packed: by value).
    auto put = [](Kind kind, OperationRecord& record, int16_t id) {
        switch (kind) {
        case Kind::kCategorie:
            record.categoryId = id;
            break;
        case Kind::kAffectation:
            record.affectationId = id;
            break;
        case Kind::kMode:
            record.modeId = id;
            break;
        case Kind::kTitre:
            record.titreId = id;
            break;
        default:
            record.targetId = id;
            break;
        }
    };
    auto get = [](Kind kind, const OperationRecord& record) -> int16_t {
        switch (kind) {
        case Kind::kCategorie:
            return record.categoryId;
        case Kind::kAffectation:
            return record.affectationId;
        case Kind::kMode:
            return record.modeId;
        case Kind::kTitre:
            return record.titreId;
        default:
            return record.targetId;
        }
    };
    const Row rows[] = {
        {"category", Kind::kCategorie, [](VRLCompte& c) -> CPResourceSet& { return c.GetCategoriesSet(); },
         int32_t(sizeof(Categorie)), false},
        {"category of a split line", Kind::kCategorie,
         [](VRLCompte& c) -> CPResourceSet& { return c.GetCategoriesSet(); }, int32_t(sizeof(Categorie)),
         true},
        {"affectation", Kind::kAffectation,
         [](VRLCompte& c) -> CPResourceSet& { return c.GetAffectationsSet(); }, int32_t(sizeof(Affectation)),
         false},
        {"affectation of a split line", Kind::kAffectation,
         [](VRLCompte& c) -> CPResourceSet& { return c.GetAffectationsSet(); }, int32_t(sizeof(Affectation)),
         true},
        {"payment mode", Kind::kMode, [](VRLCompte& c) -> CPResourceSet& { return c.GetModesSet(); },
         int32_t(sizeof(Mode)), false},
        {"security", Kind::kTitre, [](VRLCompte& c) -> CPResourceSet& { return c.GetTitresSet(); },
         int32_t(sizeof(Titre)), false},
        {"destination", Kind::kTarget, [](VRLCompte& c) -> CPResourceSet& { return c.GetTargetsSet(); },
         int32_t(sizeof(CompteTarget)), false},
    };
    constexpr int16_t kOld = 5;
    constexpr int16_t kNew = 6;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string suffix = std::to_string(++n);
        {
            auto source = Open("Source" + suffix);
            std::vector<uint8_t> data(size_t(row.size), 0);
            Str255 name = Str255::FromUtf8("Ancien");
            row.set(*source).AddRecord(kOld, name, data.data(), row.size, nullptr);
            name = Str255::FromUtf8("Nouveau");
            row.set(*source).AddRecord(kNew, name, data.data(), row.size, nullptr);
            OperationRecord old = Operation(-25.0, 1, 100);
            if (!row.onLine)
                put(row.kind, old, kOld);
            old.isTitre = row.kind == Kind::kTitre ? 1 : 0;
            old.splitCount = row.onLine ? 1 : 0;
            int32_t position = 0;
            source->AddOperation(old, position, false);
            if (row.onLine) {
                SousOperationRecord line = Line(-25.0);
                if (row.kind == Kind::kCategorie)
                    line.categoryId = kOld;
                else
                    line.affectationId = kOld;
                int32_t linePosition = 0;
                source->AddSousOperation(position, line, linePosition);
            }
            OperationRecord recent = Operation(-5.0, 1, 300);
            source->AddOperation(recent, position, false);
            source->SaveCopyTo(Compte("Datee" + suffix), nullptr, 0, 200);
        }
        auto dated = Open("Datee" + suffix);
        ASSERT_EQ(dated->GetOperationCount(), 1);
        MontantSet balance;
        dated->GetBalance(balance);
        EXPECT_TRUE(dated->IsIndexUsed(row.kind, kOld));
        EXPECT_FALSE(row.set(*dated).CanRemoveRecord(kOld));
        EXPECT_FALSE(dated->IsIndexUsed(row.kind, kNew));

        dated->ReplaceIndex(row.kind, kOld, kNew);
        EXPECT_FALSE(dated->IsIndexUsed(row.kind, kOld));
        EXPECT_TRUE(dated->IsIndexUsed(row.kind, kNew));
        EXPECT_TRUE(row.set(*dated).CanRemoveRecord(kOld));
        dated.reset();

        // From the files: the date removed, the operation refers to the record replacing it.
        dated = Open("Datee" + suffix);
        EXPECT_TRUE(dated->IsIndexUsed(row.kind, kNew));
        dated->SaveCopyTo(Compte("Rendue" + suffix), nullptr, 0, 0);
        dated.reset();
        auto back = Open("Rendue" + suffix);
        MontantSet after;
        back->GetBalance(after);
        EXPECT_DOUBLE_EQ(after.engage, balance.engage);
        OperationRecord record;
        int32_t position = 0;
        ASSERT_TRUE(back->GetFirstOperation(record, position));
        EXPECT_EQ(record.date.Stored(), 100);
        if (row.onLine) {
            SousOperationRecord line;
            int32_t linePosition = 0;
            ASSERT_TRUE(back->GetFirstSousOperation(record.header.number, line, linePosition));
            EXPECT_EQ(row.kind == Kind::kCategorie ? +line.categoryId : +line.affectationId, kNew);
        } else {
            EXPECT_EQ(get(row.kind, record), kNew);
        }
    }
}

// The decisions over everything the file stores, with a history date: "Exporter…" carries the
// history part's operations with their split lines (the opening written being the account's
// before them), so an account made from the text has each operation once and the same balance;
// the outstanding card spending counts the history part's committed card payments, open as the
// closed account's reading does, and after one of them left the part.
TEST_F(WinCompteCopy, TheTransferTextAndTheCardSpendingCoverTheHistoryPart)
{
    Mode card;
    card.type = 2;
    card.debit.enabled = 1;
    card.debit.kind = 2;
    Str255 name = Str255::FromUtf8("Carte");
    mSource->GetModesSet().AddRecord(3, name, &card, int32_t(sizeof card), nullptr);
    auto add = [&](double amount, uint8_t state, int32_t date, int16_t mode) {
        OperationRecord record = Operation(amount, state, date);
        record.modeId = mode;
        int32_t position = 0;
        mSource->AddOperation(record, position, false);
        return position;
    };
    // Dates the text writes and reads back as days.
    const int32_t first = MakeDate(10, 11, 2026), limit = MakeDate(1, 12, 2026);
    const int32_t split = add(-30.0, 1, first, 3);
    SousOperationRecord line = Line(-30.0);
    int32_t linePosition = 0;
    mSource->AddSousOperation(split, line, linePosition);
    add(-20.0, 0, MakeDate(20, 11, 2026), 0);
    add(-10.0, 1, MakeDate(10, 12, 2026), 3);
    mSource->SaveCopyTo(Compte("Datee"), nullptr, 0, limit);
    {
        VRLWinCompteReader closed(Compte("Datee"));
        EXPECT_DOUBLE_EQ(ReadOutstandingCardSpending(closed), 40.0);
    }
    auto dated = Open("Datee");
    ASSERT_EQ(dated->GetOperationCount(), 1);
    EXPECT_DOUBLE_EQ(dated->GetOutstandingCardBalance(), 40.0);

    CPHandleStream text{true, true};
    dated->ExportToText(text, 1, kXmdFormWin);
    auto made = Open("Importe");
    text.Seek(0, kSeekFromStart);
    ASSERT_TRUE(made->ImportFromText(text, kXmdFormWin));
    EXPECT_EQ(made->GetOperationCount(), 3);
    const MontantSet expected = BalanceOf(*dated);
    const MontantSet balance = BalanceOf(*made);
    EXPECT_DOUBLE_EQ(balance.prevu, expected.prevu);
    EXPECT_DOUBLE_EQ(balance.engage, expected.engage);
    EXPECT_DOUBLE_EQ(balance.pointe, expected.pointe);
    OperationRecord record;
    int32_t position = 0;
    ASSERT_TRUE(made->GetFirstOperation(record, position));
    EXPECT_EQ(record.date.Stored(), first);
    EXPECT_EQ(record.splitCount, 1);
    SousOperationRecord imported;
    EXPECT_TRUE(made->GetFirstSousOperation(record.header.number, imported, linePosition));

    // The first leaves the history part: counted once.
    ASSERT_TRUE(dated->GetHistoryArea().FirstOperation(record, position));
    ASSERT_TRUE(dated->TakeOperationFromHistory(record.header.number, record, position));
    EXPECT_DOUBLE_EQ(dated->GetOutstandingCardBalance(), 40.0);
}

// A "prévu" operation generated by an automatic operation, whose change to "engagé" falls due
// after the history date passed it: the events at opening find it in the history part, list it,
// and carry it out (taken into the working area, the balance as it was, then committed).
TEST_F(WinCompteCopy, AGeneratedOperationInTheHistoryPartIsStillCommitted)
{
    OperationRecord forecast = Operation(-25.0, kStatePrevu, 100);
    SetPString(forecast.label, "Loyer");
    int32_t position = 0;
    mSource->AddOperation(forecast, position, false);
    mSource->GetOperationAt(position, forecast);
    Add(-5.0, 300);
    GenerateAuto generated;
    generated.date = StoredDate(100);
    generated.number = uint16_t(forecast.header.number);
    Str255 name = Str255::FromUtf8("Loyer");
    mSource->GetOpGeneratesSet().AddRecord(1, name, &generated, int32_t(sizeof generated), nullptr);
    mSource->SaveCopyTo(Compte("Datee"), nullptr, 0, 200);
    auto dated = Open("Datee");
    ASSERT_EQ(dated->GetOperationCount(), 1);
    const MontantSet before = BalanceOf(*dated);

    CPArray_T<VRLOpenEvent> events;
    dated->CollectOpeningEvents(false, 1000, events);
    ASSERT_EQ(events.GetCount(), 1u);
    dated->ApplyOpeningEvents(events);
    OperationRecord record;
    ASSERT_TRUE(dated->FindOperation(forecast.header.number, record, position));
    EXPECT_EQ(record.state, kStateEngage);
    EXPECT_FALSE(dated->GetOpGeneratesSet().Exists(1));
    const MontantSet after = BalanceOf(*dated);
    EXPECT_DOUBLE_EQ(after.engage, before.engage - 25.0);
    int live = 0;
    dated->VisitStoredBlocks([&](const uint8_t* block) {
        StoredRecordHeader header;
        std::memcpy(&header, block, sizeof header);
        live += header.kind == kBlockKindOperation && header.flag == kBlockLive &&
                header.number == forecast.header.number;
    });
    EXPECT_EQ(live, 1);
}

// The cash question after a security's entry asks whether the account holds operations other
// than securities': one kept in the history part counts.
TEST_F(WinCompteCopy, AnOperationOfTheHistoryPartCountsAsNoSecurity)
{
    Add(-10.0, 100);
    OperationRecord titre = Operation(-20.0, 1, 300);
    titre.isTitre = 1;
    int32_t position = 0;
    mSource->AddOperation(titre, position, false);
    mSource->SaveCopyTo(Compte("Datee"), nullptr, 0, 200);
    auto dated = Open("Datee");
    ASSERT_EQ(dated->GetOperationCount(), 1);
    EXPECT_TRUE(dated->HasNonSecurityOperations());
}

TEST_F(WinCompteCopy, CurrencyCopyConvertsAmountsAndFormulas)
{
    mGroupe.AddDevise(2, "USD", 0.5);
    Add(-50.0, 100);
    OperationAuto automatic;
    SetPString(automatic.amountFormula, "100");
    Str255 name = Str255::FromUtf8("Loyer");
    mSource->GetOpAutosSet().AddRecord(mSource->GetOpAutosSet().NewUniqueId(), name, &automatic,
                                       int32_t(sizeof automatic), nullptr);

    OperationAuto longFormula;
    SetPString(longFormula.amountFormula, std::string(250, '1'));
    Str255 longName = Str255::FromUtf8("Longue");
    mSource->GetOpAutosSet().AddRecord(mSource->GetOpAutosSet().NewUniqueId(), longName, &longFormula,
                                       int32_t(sizeof longFormula), nullptr);

    CPScriptedDialogServices dialogs;
    mSource->SaveCopyTo(Compte("Dollars"), nullptr, kUsd, 0);
    const auto alerts = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("Longue"), std::string::npos);
    EXPECT_EQ(mSource->GetHeader().copyMarker, 1);
    EXPECT_EQ(At<uint8_t>(Bytes("Source"), 376), 1);
    auto opened = Open("Dollars");
    EXPECT_EQ(opened->GetDeviseCode(), kUsd);
    EXPECT_DOUBLE_EQ(BalanceOf(*opened).pointe, 2 * BalanceOf(*mSource).pointe);
    OperationRecord record;
    int32_t position = 0;
    ASSERT_TRUE(opened->GetFirstOperation(record, position));
    EXPECT_DOUBLE_EQ(record.amount, -100.0);
    CPResourceSet& autos = opened->GetOpAutosSet();
    ASSERT_EQ(autos.Count(), 2);
    OperationAuto copied;
    autos.ReadRecord(autos.IdAt(1, false), &copied, int32_t(sizeof copied));
    EXPECT_EQ(PStringView(copied.amountFormula), "(100)/0,50000");
    autos.ReadRecord(autos.IdAt(2, false), &copied, int32_t(sizeof copied));
    EXPECT_EQ(PStringView(copied.amountFormula), std::string(250, '1')); // kept rather than cut
}

TEST_F(WinCompteCopy, ACopyReplacesATargetOnlyWhenItSucceeds)
{
    Add(-10.0, 100);
    Open("Cible")->SetCompteType(3);
    mSource->SaveCopyTo(Compte("Cible"), nullptr, 0, 0);
    EXPECT_EQ(Open("Cible")->GetOperationCount(), 1);

    auto held = Open("Cible");
    const std::string cpt = Bytes("Cible");
    EXPECT_EQ(CodeOf([&] { mSource->SaveCopyTo(Compte("Cible"), nullptr, 0, 0); }), 32);
    EXPECT_EQ(Bytes("Cible"), cpt);
    held.reset();
    EXPECT_EQ(CodeOf([&] { mSource->SaveCopyTo(Compte("Source"), nullptr, 0, 0); }), 1);
}

TEST_F(WinCompteCopy, ReaderNamesTheRecordsAndStopsAtTheEndMarker)
{
    Str255 name = Str255::FromUtf8("Alimentation");
    Categorie categorie;
    int16_t kept = mSource->GetCategoriesSet().NewUniqueId();
    mSource->GetCategoriesSet().AddRecord(kept, name, &categorie, int32_t(sizeof categorie), nullptr);
    Str255 goneName = Str255::FromUtf8("Loisirs");
    int16_t gone = mSource->GetCategoriesSet().NewUniqueId();
    mSource->GetCategoriesSet().AddRecord(gone, goneName, &categorie, int32_t(sizeof categorie), nullptr);
    OperationRecord first = Operation(-5.0, 2, 100);
    first.categoryId = kept;
    OperationRecord second = Operation(-6.0, 2, 200);
    second.categoryId = gone;
    int32_t position = 0;
    mSource->AddOperation(first, position, false);
    SousOperationRecord line = Line(-5.0);
    line.categoryId = kept;
    int32_t linePosition = 0;
    mSource->AddSousOperation(position, line, linePosition);
    mSource->AddOperation(second, position, false);
    mSource->DeleteOperation(position);
    mSource->AddOperation(second, position, false);
    mSource->GetCategoriesSet().RemoveRecordById(gone);

    EXPECT_EQ(CodeOf([&] { VRLWinCompteReader reader(Compte("Source")); }), 32);
    mSource.reset(); // closed: the end marker and the snapshot follow the blocks

    VRLWinCompteReader reader(Compte("Source"));
    EXPECT_EQ(reader.GetCurrency(), FourCharLo("EUR "));
    Str255 categorieName, affectation, mode, titre;
    OperationRecord record;
    ASSERT_TRUE(reader.ReadFirstOperation(record, categorieName, affectation, mode, titre, position));
    EXPECT_EQ(categorieName.ToUtf8(), "Alimentation");
    SousOperationRecord readLine;
    int32_t readLinePosition = 0;
    ASSERT_TRUE(reader.ReadFirstSousOperation(record.header.number, readLine, categorieName, affectation,
                                              readLinePosition));
    EXPECT_EQ(categorieName.ToUtf8(), "Alimentation");
    EXPECT_FALSE(reader.ReadNextSousOperation(record.header.number, readLine, categorieName, affectation,
                                              readLinePosition));
    ASSERT_TRUE(reader.ReadNextOperation(record, categorieName, affectation, mode, titre, position));
    EXPECT_EQ(record.date.Stored(), 200);
    EXPECT_EQ(categorieName.ToUtf8(), ""); // the category was removed from that account
    EXPECT_FALSE(reader.ReadNextOperation(record, categorieName, affectation, mode, titre, position));
}

TEST_F(WinCompteCopy, ReaderOfAFileEndingAtItsHeaderFindsNothing)
{
    Open("Nu", true, true);
    VRLWinCompteReader reader(Compte("Nu"));
    OperationRecord record;
    int32_t position = 0;
    Str255 a, b, c, d;
    EXPECT_FALSE(reader.ReadFirstOperation(record, a, b, c, d, position));
    EXPECT_EQ(a.GetLength(), 0);
}

} // namespace

// The opening balances a copy computes are money: stored at the group's decimals. Amounts of a
// tenth or a hundredth added up leave a remainder in the last bits that a history-date copy
// (the earlier operations go into the opening) and a currency copy (the converted balance less
// the converted operations) would otherwise store.
TEST_F(WinCompteCopy, CopiesStoreTheirOpeningBalancesAtTheGroupsDecimals)
{
    struct Row {
        const char* copy;
        FourCharCode currency;
        int32_t historyDate;
    };
    mGroupe.AddDevise(2, "USD", 0.3);
    MontantSet report;
    report.prevu = 12.34;
    report.engage = 3000.07;
    report.pointe = 1000.0;
    mSource->SetReport(report);
    // Operations before and after the history date, in every state, whose running sums gather
    // remainders (the order of the additions differs on each side).
    const double amounts[] = {0.1, 0.7, 0.2, 139.01, -0.03, 17.99, 2345.67, -1021.13, 3.33, 58.4};
    int32_t date = 100;
    for (int round = 0; round < 3; ++round)
        for (uint8_t state : {kStatePrevu, kStateEngage, kStatePointe})
            for (const double amount : amounts)
                Add(amount * (round + 1), date += 10, state);
    // An automatic operation whose converted formula ("(100)/0,30000") is no whole cent.
    OperationAuto automatic;
    SetPString(automatic.amountFormula, "100");
    automatic.next = StoredDate(MakeDate(5, 1, 2027));
    Str255 name = Str255::FromUtf8("Loyer");
    mSource->GetOpAutosSet().AddRecord(1, name, &automatic, int32_t(sizeof automatic), nullptr);
    const Row rows[] = {
        {"Historique", 0, 600},
        {"Dollars", kUsd, 0},
        {"Sauvegarde", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.copy);
        mSource->SaveCopyTo(Compte(row.copy), nullptr, row.currency, row.historyDate);
        auto opened = Open(row.copy);
        MontantSet stored;
        opened->GetReport(stored);
        for (uint8_t state : {kStatePrevu, kStateEngage, kStatePointe}) {
            const double value = stored.AtState(state);
            EXPECT_EQ(value, RoundDecimal(value, 2)) << int(state) << ": " << std::setprecision(17) << value;
        }
        // Each balance stays the source's, converted, to the cent.
        const MontantSet source = BalanceOf(*mSource);
        const MontantSet copy = BalanceOf(*opened);
        const double rate = row.currency == 0 ? 1.0 : 1.0 / 0.3;
        for (uint8_t state : {kStatePrevu, kStateEngage, kStatePointe})
            EXPECT_NEAR(copy.AtState(state), source.AtState(state) * rate, 0.005) << int(state);
        // Every line the copy's file holds is money, and so is an occurrence its converted
        // automatic operation makes.
        EXPECT_TRUE(AmountsOutOfDecimals(*opened, 2).empty());
        OperationAuto copied;
        opened->GetOpAutosSet().ReadRecord(1, &copied, int32_t(sizeof copied));
        OperationRecord made;
        InitOperationForCompte(made, *opened, false);
        ASSERT_TRUE(opened->MakeOperationFromAuto(copied, made, kStateEngage, false));
        EXPECT_DOUBLE_EQ(+made.amount, row.currency == 0 ? -100.0 : -333.33);
    }
}
