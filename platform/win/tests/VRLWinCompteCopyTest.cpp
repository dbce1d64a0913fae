#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPResourceSet_T.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "foundation/SystemUtilities.h"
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
            EXPECT_EQ(+record.date, 100 * ++count);
        EXPECT_EQ(count, 3);
    }
    // Without operations there is no history date.
    auto empty = Open("Vide");
    empty->SaveCopyTo(Compte("CopieVide"), nullptr, 0, 500);
    EXPECT_EQ(At<int32_t>(Bytes("CopieVide"), 354), 0);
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
    EXPECT_EQ(+record.date, 200);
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
    }
}
