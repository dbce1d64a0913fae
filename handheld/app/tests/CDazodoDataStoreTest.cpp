#include "handheld/app/tests/CDazodoDataStoreFixture.h"

#include "port/sys/tests/TimeZoneScope.h"

#include <chrono>
#include <thread>

namespace {

using DazodoDataStore = StoreTest;

TEST_F(DazodoDataStore, DeletingASplitLineRenumbersTheOthersAndCountsDown)
{
    CDazodoDataStore store;
    Fill(store);
    DazodoOperation op = Operation(10, 1, 3, 3000, 0);
    op.nbsousop = 3;
    store.AppendRecord(op);
    for (uint16_t n = 1; n <= 3; ++n) {
        DazodoSousOperation line;
        line.hdr = {uint32_t(20 + n), kDesktopRecordFlags, 1, 0, {}};
        line.compte_id = 3;
        line.priop_id = 10;
        line.numero_sousop = n;
        store.AppendRecord(line);
    }
    store.DeleteRecord(kTagSousOperation, 1);
    const auto& lines = store.Data().sousOperations;
    EXPECT_EQ(lines[0].numero_sousop, 1);
    EXPECT_EQ(lines[2].numero_sousop, 2);
    EXPECT_EQ(lines[1].hdr.flags & 0xC, 0xCu);
    EXPECT_EQ(store.Data().operations[0].nbsousop, 2u);
    EXPECT_TRUE(store.Data().operations[0].hdr.flags & OHF_MODIFIED);

    // A line whose operation is not there changes no operation; a count never goes below 0.
    DazodoSousOperation orphan;
    orphan.hdr = {30, kDesktopRecordFlags, 1, 0, {}};
    orphan.compte_id = 3;
    orphan.priop_id = 99;
    store.AppendRecord(orphan);
    store.DeleteRecord(kTagSousOperation, 3);
    EXPECT_EQ(store.Data().operations[0].nbsousop, 2u);
    store.Data().operations[0].nbsousop = 0;
    store.DeleteRecord(kTagSousOperation, 0);
    EXPECT_EQ(store.Data().operations[0].nbsousop, 0u);
}

TEST_F(DazodoDataStore, LookupsAnswerMinusOneForNoMatch)
{
    CDazodoDataStore store;
    Fill(store);
    store.AppendRecord(Operation(7, 1, 3, 100, 0)); // a desktop id
    EXPECT_EQ(store.FindById(kKindOperation, 7, 0, 3), -1);
    EXPECT_EQ(store.FindById(kKindOperation, 7, 1, 3), 0);
    EXPECT_EQ(store.FindById(kKindOperation, 7, 1, 4), -1);
    EXPECT_EQ(store.FindById(kKindOperation, 0, 1, 3), -1);
    EXPECT_EQ(store.FindById(kKindCompte, 5, 0, 0), -1); // another group's account
    EXPECT_EQ(store.FindById(kKindCompte, 4, 0, 0), 1);
    EXPECT_EQ(store.IndexOfNth(kKindCompte, 1), 1);
    EXPECT_EQ(store.IndexOfNth(kKindCompte, 2), -1);
    EXPECT_EQ(store.PositionOf(kKindCompte, 1), 1);
    EXPECT_EQ(store.PositionOf(kKindCompte, 2), 0);
    EXPECT_EQ(store.FindCurrencyByCode(kChf), 2);
    EXPECT_EQ(store.FindCurrencyByCode('X' | 'Y' << 8), -1);
    EXPECT_EQ(store.FindCurrencyByCode(0), -1);
    EXPECT_EQ(store.CountDizorod(1), 2);
    EXPECT_EQ(store.CountDevises(2), 1);
}

TEST_F(DazodoDataStore, SelectingAGroupOutOfRangeTakesTheFirst)
{
    CDazodoDataStore empty;
    EXPECT_EQ(empty.SelectGroupe(0), 1);
    EXPECT_FALSE(empty.dirty);

    CDazodoDataStore store;
    Fill(store);
    store.Entry().comptePos = 1;
    store.Entry().modePos = 3;
    store.Global().devisePos = 2;
    store.Global().groupePos = 1;
    store.dirty = false;
    EXPECT_EQ(store.SelectGroupe(5), 0);
    EXPECT_EQ(store.Global().groupePos, 0);
    EXPECT_EQ(store.CurrentGroupe().hdr.id, 1u);
    EXPECT_TRUE(store.dirty);
    EXPECT_EQ(store.Entry().modePos, 0);

    EXPECT_EQ(store.SelectGroupe(1), 0); // one account and one currency: positions come back in range
    EXPECT_EQ(store.Entry().comptePos, 0);
    EXPECT_EQ(store.Global().devisePos, 0);
    EXPECT_EQ(store.Global().lastEntry.comptePos, 0);
    EXPECT_EQ(store.Global().lastEntry.compteDestPos, -1);
}

TEST_F(DazodoDataStore, GlobalDataAppendLeavesDirtyAsItWas)
{
    CDazodoDataStore store;
    DazodoGlobalData block;
    block.nextId = 77;
    store.AppendRecord(kTagGlobalData, &block);
    EXPECT_FALSE(store.dirty);
    EXPECT_EQ(store.Global().nextId, 77u);
}

TEST_F(DazodoDataStore, LoadResultsAndAnUnwritableFileKeepsDirty)
{
    CDazodoDataStore missing;
    missing.OpenDataFile(ProgramPath());
    EXPECT_FALSE(missing.HasDataFile());
    EXPECT_EQ(missing.Load(), 1);
    missing.dirty = true;
    EXPECT_FALSE(missing.Save());
    EXPECT_TRUE(missing.dirty);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));

    DazodoDataHeader header;
    header.version = 2;
    WriteFile(std::string(reinterpret_cast<const char*>(&header), sizeof(header)));
    CDazodoDataStore newer;
    newer.OpenDataFile(ProgramPath());
    EXPECT_EQ(newer.Load(), 2);

    WriteFile("");
    CDazodoDataStore empty;
    empty.OpenDataFile(ProgramPath());
    EXPECT_EQ(empty.Load(), 0);
    EXPECT_TRUE(empty.Data().groupes.empty());
}

TEST_F(DazodoDataStore, DeletedOperationIsWrittenAndSavesAreIdentical)
{
    TimeZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    WriteFile("");
    CDazodoDataStore store;
    store.OpenDataFile(ProgramPath());
    ASSERT_EQ(store.Load(), 0);
    Fill(store);
    DazodoOperation op = Operation(8, 1, 3, 100, 0);
    op.date = 1215943200; // 2008-07-13 10:00 UTC, 12:00 in Paris
    store.AppendRecord(op);
    store.DeleteRecord(kTagOperation, 0);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty);
    EXPECT_EQ(store.Data().operations[0].date, 1215943200u); // memory keeps its dates
    const std::string first = ReadFile();

    store.dirty = true;
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(), first);

    CDazodoDataStore back;
    back.OpenDataFile(ProgramPath());
    ASSERT_EQ(back.Load(), 0);
    ASSERT_EQ(back.Data().operations.size(), 1u);
    EXPECT_EQ(back.Data().operations[0].hdr.flags & 0xC, 0xCu);
    EXPECT_EQ(back.Data().operations[0].date, 1215943200u);
    DazodoDataContents raw;
    ReadDazodoData(first, raw);
    EXPECT_EQ(raw.operations[0].date, 1215950400u); // the file holds 12:00 wall-clock
    EXPECT_EQ(raw.operations[0].date_valeur, 0u);   // 0 stays 0
}

TEST_F(DazodoDataStore, UnchangedSaveLeavesTheFileAlone)
{
    WriteFile("");
    CDazodoDataStore store;
    store.OpenDataFile(ProgramPath());
    ASSERT_EQ(store.Load(), 0);
    const auto before = std::filesystem::last_write_time(FilePath());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(std::filesystem::last_write_time(FilePath()), before);
    EXPECT_EQ(std::filesystem::file_size(FilePath()), 0u);
}

TEST_F(DazodoDataStore, FileDatesRoundTripOffTheChangeoverHour)
{
    const char* zones[] = {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0"};
    for (const char* rule : zones) {
        TimeZoneScope zone(rule);
        EXPECT_EQ(CDazodoDataStore::ToFileDate(0), 0u);
        EXPECT_EQ(CDazodoDataStore::FromFileDate(0), 0u);
        for (uint32_t d = 1199145600; d < 1230768000; d += 3 * 3600 + 17) { // the whole of 2008
            EXPECT_EQ(CDazodoDataStore::FromFileDate(CDazodoDataStore::ToFileDate(d)), d) << rule << " " << d;
            const long offset = TimeZoneScope::OffsetAt(std::time_t(d));
            ASSERT_EQ(CDazodoDataStore::ToFileDate(d), uint32_t(long(d) + offset)) << rule;
        }
    }
}

TEST_F(DazodoDataStore, SortsOrderRecordsByTheirKey)
{
    CDazodoDataStore store;
    Fill(store);
    const char* names[] = {"\xC9pargne", "banque", "Zoo", "abc", "Banque"};
    for (uint32_t i = 0; i < 5; ++i) {
        DazodoOperation op = Operation(i + 1, 1, 3, 100 * (i + 1), i % 2);
        op.date = 1000 - i * 10;
        SetDazodoText(op.libelle, names[i]);
        store.AppendRecord(op);
    }
    store.SortOperations(1);
    EXPECT_EQ(store.Data().operations[0].hdr.id, 5u);
    store.SortOperations(17);
    EXPECT_EQ(store.Data().operations[0].hdr.id, 1u);
    store.SortOperations(4); // -500 is the smallest signed amount
    EXPECT_EQ(store.Data().operations[0].hdr.id, 5u);
    store.SortOperations(3);
    std::vector<std::string> order;
    for (const auto& op : store.Data().operations)
        order.push_back(DazodoText(op.libelle));
    EXPECT_EQ(order, (std::vector<std::string>{"abc", "banque", "Banque", "\xC9pargne", "Zoo"}));

    for (uint32_t compte : {3u, 4u}) {
        DazodoPredefinie p;
        p.op.compte_id = compte;
        SetDazodoText(p.nom, "Loyer");
        store.AppendRecord(p);
    }
    store.SortPredefinies();
    EXPECT_EQ(store.Data().predefinies[0].op.compte_id, 4u); // equal names: larger account first
}

} // namespace
