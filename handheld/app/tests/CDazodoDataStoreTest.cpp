/*
 * Checks how the store deletes, finds, sorts, loads and saves its records, and how it converts
 * dates between memory and the data file. The file tests write bytes, open and load a store, save
 * it, then read the raw bytes back with ReadDazodoData, which leaves dates in the file's form. The
 * dirty flag ties these steps together: Save rewrites the file only when it is set, so tests that
 * need a second write set it by hand.
 */
#include "handheld/app/tests/CDazodoDataStoreFixture.h"

#include "port/sys/tests/TimeZoneScope.h"

#include <chrono>
#include <ctime>
#include <thread>
#include <tuple>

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
    // The index is 1, so the line numbered 2 goes. It stays in the vector with both bits of 0xC
    // set, which keeps the other indexes valid, and the line numbered 3 becomes 2.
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
    // Sets a count that disagrees with the lines, so that the next delete has nothing left to
    // count down.
    store.Data().operations[0].nbsousop = 0;
    store.DeleteRecord(kTagSousOperation, 0);
    EXPECT_EQ(store.Data().operations[0].nbsousop, 0u);
}

TEST_F(DazodoDataStore, LookupsAnswerMinusOneForNoMatch)
{
    CDazodoDataStore store;
    Fill(store);
    store.AppendRecord(Operation(7, 1, 3, 100, 0)); // a desktop id
    // Operation 7 is found when the third argument is 1 and not when it is 0. The fourth must be
    // its account's id.
    EXPECT_EQ(store.FindById(kKindOperation, 7, 0, 3), -1);
    EXPECT_EQ(store.FindById(kKindOperation, 7, 1, 3), 0);
    EXPECT_EQ(store.FindById(kKindOperation, 7, 1, 4), -1);
    // An id of 0 matches no record.
    EXPECT_EQ(store.FindById(kKindOperation, 0, 1, 3), -1);
    EXPECT_EQ(store.FindById(kKindCompte, 5, 0, 0), -1); // another group's account
    EXPECT_EQ(store.FindById(kKindCompte, 4, 0, 0), 1);
    EXPECT_EQ(store.IndexOfNth(kKindCompte, 1), 1);
    // Only accounts of the selected group are numbered, so the third one, in group 2, has no
    // position here.
    EXPECT_EQ(store.IndexOfNth(kKindCompte, 2), -1);
    EXPECT_EQ(store.PositionOf(kKindCompte, 1), 1);
    // Unlike the other lookups, PositionOf answers 0 for a record outside the selected group,
    // which a caller can't tell from the first position.
    EXPECT_EQ(store.PositionOf(kKindCompte, 2), 0);
    EXPECT_EQ(store.FindCurrencyByCode(kChf), 2);
    EXPECT_EQ(store.FindCurrencyByCode('X' | 'Y' << 8), -1);
    EXPECT_EQ(store.FindCurrencyByCode(0), -1);
    // Both counts take a group's id, not its position: group 2 has the single currency kEur.
    EXPECT_EQ(store.CountDizorod(1), 2);
    EXPECT_EQ(store.CountDevises(2), 1);
}

TEST_F(DazodoDataStore, SelectingAGroupOutOfRangeTakesTheFirst)
{
    CDazodoDataStore empty;
    // With no group to select the answer is 1 and the store stays unchanged.
    EXPECT_EQ(empty.SelectGroupe(0), 1);
    EXPECT_FALSE(empty.dirty);

    CDazodoDataStore store;
    Fill(store);
    // Positions that suit group 1, with its two accounts and three currencies, but not group 2.
    // modePos 3 suits neither, as no mode exists.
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
    // Global().lastEntry follows the entry's positions; with a single account, compteDestPos is
    // -1.
    EXPECT_EQ(store.Global().lastEntry.comptePos, 0);
    EXPECT_EQ(store.Global().lastEntry.compteDestPos, -1);
}

TEST_F(DazodoDataStore, GlobalDataAppendLeavesDirtyAsItWas)
{
    CDazodoDataStore store;
    DazodoGlobalData block;
    block.nextId = 77;
    // The block takes the place of the store's one global data block instead of joining a list.
    store.AppendRecord(kTagGlobalData, &block);
    EXPECT_FALSE(store.dirty);
    EXPECT_EQ(store.Global().nextId, 77u);
}

TEST_F(DazodoDataStore, LoadResultsAndAnUnwritableFileKeepsDirty)
{
    CDazodoDataStore missing;
    missing.OpenDataFile(ProgramPath());
    EXPECT_FALSE(missing.HasDataFile());
    // Load answers 1 for a file that isn't there, 2 for a version it doesn't read and 0 on
    // success.
    EXPECT_EQ(missing.Load(), 1);
    missing.dirty = true;
    // Save doesn't create a missing file. Keeping dirty set means the changes still count as
    // unsaved.
    EXPECT_FALSE(missing.Save());
    EXPECT_TRUE(missing.dirty);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));

    DazodoDataHeader header;
    // The other header fields keep their defaults, so the version alone causes the refusal.
    header.version = 2;
    WriteFile(std::string(reinterpret_cast<const char*>(&header), sizeof(header)));
    CDazodoDataStore newer;
    newer.OpenDataFile(ProgramPath());
    EXPECT_EQ(newer.Load(), 2);

    // A file of zero bytes loads as an empty store. The tests below start from one because Save
    // needs the file to exist.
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
    op.date = Local(2008, 7, 13, 12);
    op.date_valeur = CDazodoDataStore::FromFileDate(0); // 01/01/1970 00:00, a date like any other
    store.AppendRecord(op);
    // The record is only marked, so it is still written and comes back from Load with its marks.
    store.DeleteRecord(kTagOperation, 0);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty);
    // Save converts dates for the file without touching the records in memory.
    EXPECT_EQ(store.Data().operations[0].date, Local(2008, 7, 13, 12)); // memory keeps its dates
    const std::string first = ReadFile();

    // Without this Save would write nothing and the comparison would prove nothing.
    store.dirty = true;
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(), first);

    CDazodoDataStore back;
    back.OpenDataFile(ProgramPath());
    ASSERT_EQ(back.Load(), 0);
    ASSERT_EQ(back.Data().operations.size(), 1u);
    EXPECT_EQ(back.Data().operations[0].hdr.flags & 0xC, 0xCu);
    EXPECT_EQ(back.Data().operations[0].date, Local(2008, 7, 13, 12));
    DazodoDataContents raw;
    ReadDazodoData(first, raw);
    // 13 July 2008 12:00 read as if it were UTC. In this zone the true instant is 10:00 UTC, 7200
    // seconds less, so the file doesn't hold ordinary Unix time.
    EXPECT_EQ(raw.operations[0].date, 1215950400u); // the file holds 12:00 wall-clock
    EXPECT_EQ(raw.operations[0].date_valeur, 0u);
}

TEST_F(DazodoDataStore, UnchangedSaveLeavesTheFileAlone)
{
    WriteFile("");
    CDazodoDataStore store;
    store.OpenDataFile(ProgramPath());
    ASSERT_EQ(store.Load(), 0);
    const auto before = std::filesystem::last_write_time(FilePath());
    // Lets the clock move on, so that a rewrite would show in the file's time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(std::filesystem::last_write_time(FilePath()), before);
    // Not even a header is added to the empty file.
    EXPECT_EQ(std::filesystem::file_size(FilePath()), 0u);
}

// The file's date of a local day and time: the desktop's stored form, wall-clock seconds from
// 1970 kept in 32 bits (1950-1969 below 0, 2038-2086 past 2^31).
uint32_t FileDate(int year, int month, int day, int hour = 12)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    // timegm ignores the zone, and the casts keep the low 32 bits: 1 January 1950 is -631152000
    // and becomes 3663815296.
    return uint32_t(uint64_t(int64_t(::timegm(&tm))));
}

struct WindowDay {
    int year, month, day;
};
// The days lie at the window's two ends and around the points where the 32-bit value passes 0 and
// 2^31. They are in time order, and two share January 2038.
const WindowDay kWindowDays[] = {{1950, 1, 1},  {1969, 12, 31}, {1970, 1, 1},   {2038, 1, 19},
                                 {2038, 1, 20}, {2040, 3, 15},  {2049, 12, 31}, {2086, 2, 6}};

// The handheld reads the file's dates in the desktop's window, whatever its zone: an operation
// of each day of the table counts in the balances from its own month on, in order, and a save
// writes back the values the desktop gave.
TEST_F(DazodoDataStore, FileDatesReadInTheDesktopsWindowInEveryZone)
{
    for (const char* rule : {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "UTC0"}) {
        TimeZoneScope zone(rule);
        CDazodoDataStore written;
        Fill(written);
        // Amounts are powers of two, so a total tells exactly which operations were counted.
        uint64_t amount = 1;
        for (const WindowDay& d : kWindowDays) {
            DazodoOperation op = Operation(uint32_t(20 + amount), 1, 3, amount, 1);
            // Midnight is the strictest time: a shift of one hour back would put the operation on
            // the day before, and often in the month before.
            op.date = op.date_valeur = FileDate(d.year, d.month, d.day, 0); // the desktop's midnights
            written.AppendRecord(op);
            amount *= 2;
        }
        WriteFile("");
        // Writes the records directly, with dates already in the file's form, so the store's own
        // conversion isn't applied to them.
        ASSERT_EQ(SaveDazodoDataFile(ProgramPath(), written.Data()), 0u);

        CDazodoDataStore store;
        store.OpenDataFile(ProgramPath());
        ASSERT_EQ(store.Load(), 0);
        ASSERT_EQ(store.SelectGroupe(0), 0);
        for (const WindowDay& d : kWindowDays) {
            SCOPED_TRACE(std::string(rule) + " " + std::to_string(d.day) + "/" + std::to_string(d.month) +
                         "/" + std::to_string(d.year));
            // To the month's end, and in the month.
            int64_t toDate = 0, inMonth = 0, weight = 1;
            for (const WindowDay& e : kWindowDays) {
                // Whole months from d to e, 0 or less when e counts by the end of d's month. For
                // January 2038, toDate is 1 + 2 + 4 + 8 + 16 = 31 and inMonth is 8 + 16 = 24.
                const int order = (e.year - d.year) * 12 + e.month - d.month;
                toDate += order <= 0 ? weight : 0;
                inMonth += order == 0 ? weight : 0;
                weight *= 2;
            }
            int64_t final = 0, rec = 0;
            // Every operation is a receipt, so the month's receipts are its whole movement. Totals
            // that aren't wanted are passed as null.
            store.ComputePeriodTotals(Local(d.year, d.month, d.day), 0, 0, nullptr, nullptr, &final, nullptr,
                                      &rec, nullptr);
            EXPECT_EQ(final, toDate);
            EXPECT_EQ(rec, inMonth);
        }
        // Nothing changed since Load, so the flag is set to force the write.
        store.dirty = true;
        ASSERT_TRUE(store.Save());
        DazodoDataContents raw;
        ReadDazodoData(ReadFile(), raw);
        ASSERT_EQ(raw.operations.size(), std::size(kWindowDays));
        for (size_t i = 0; i < raw.operations.size(); ++i) {
            const WindowDay& d = kWindowDays[i];
            EXPECT_EQ(raw.operations[i].date, FileDate(d.year, d.month, d.day, 0)) << rule << " " << i;
            EXPECT_EQ(raw.operations[i].date_valeur, FileDate(d.year, d.month, d.day, 0)) << rule << " " << i;
        }
    }
}

// File and memory dates are one to one over the whole window, in time order, whatever the zone;
// the calendar reads a memory date as the file's wall clock; a day past the window is held to it.
TEST_F(DazodoDataStore, FileAndMemoryDatesAreOneToOneOverTheWindow)
{
    for (const char* rule : {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        TimeZoneScope zone(rule);
        uint32_t previous = 0;
        // The window's first date is 0 in memory, so it can't be greater than the initial
        // previous.
        bool first = true;
        const int64_t firstSecond = -631152000; // 1 January 1950 00:00 on the wall clock
        // Covers all 2^32 seconds in steps of a week, 3 hours and 17 seconds, so the samples move
        // through the hours of the day and both sides of each clock change.
        for (int64_t s = firstSecond; s < firstSecond + (int64_t(1) << 32); s += 7 * 86400 + 3 * 3600 + 17) {
            const uint32_t file = uint32_t(uint64_t(s));
            const uint32_t date = CDazodoDataStore::FromFileDate(file);
            ASSERT_EQ(CDazodoDataStore::ToFileDate(date), file) << rule << " " << s;
            // Memory dates rise with time over the whole window, which lets them be compared as
            // plain integers. File dates don't: 1950 has a larger value than 1970.
            ASSERT_TRUE(first || date > previous) << rule << " " << s;
            const std::time_t t = std::time_t(s);
            // gmtime_r applies no zone, so it gives back the wall clock that the file value stands
            // for.
            std::tm wall{};
            ::gmtime_r(&t, &wall);
            const std::tm local = CDazodoDataStore::LocalOf(date);
            ASSERT_EQ(
                std::make_tuple(local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_sec),
                std::make_tuple(wall.tm_year, wall.tm_mon, wall.tm_mday, wall.tm_hour, wall.tm_sec))
                << rule << " " << s;
            ASSERT_EQ(CDazodoDataStore::DateOf(local), date) << rule << " " << s;
            previous = date;
            first = false;
        }
        EXPECT_EQ(CDazodoDataStore::FromFileDate(FileDate(1950, 1, 1, 0)), 0u);
        // One second before the window's start wraps round to its last second, so every 32-bit
        // file value has a date.
        EXPECT_EQ(CDazodoDataStore::FromFileDate(FileDate(1950, 1, 1, 0) - 1),
                  UINT32_MAX); // 06/02/2086 06:28:15
        EXPECT_EQ(CDazodoDataStore::DateOf(CDazodoDataStore::LocalOf(0)), 0u);
        std::tm late = CDazodoDataStore::LocalOf(CDazodoDataStore::LastWindowDay());
        EXPECT_EQ(std::make_tuple(late.tm_year + 1900, late.tm_mon + 1, late.tm_mday),
                  std::make_tuple(2086, 2, 6));
        // 6 March 2086 is past the window and is held to its last second instead of wrapping back
        // to 1950.
        late.tm_mon += 1;
        EXPECT_EQ(CDazodoDataStore::DateOf(late), UINT32_MAX);
        EXPECT_EQ(CDazodoDataStore::AddDays(CDazodoDataStore::LastWindowDay(), 3), UINT32_MAX);
        // Going back a day from just after the start is held to 0.
        EXPECT_EQ(CDazodoDataStore::AddDays(5, -1), 0u);
    }
}

TEST_F(DazodoDataStore, SortsOrderRecordsByTheirKey)
{
    CDazodoDataStore store;
    Fill(store);
    const char* names[] = {"\xC9pargne", "banque", "Zoo", "abc", "Banque"};
    for (uint32_t i = 0; i < 5; ++i) {
        DazodoOperation op = Operation(i + 1, 1, 3, 100 * (i + 1), i % 2);
        // Dates fall as ids rise, from 1000 for id 1 to 960 for id 5, so sorting by date reverses
        // the order of insertion.
        op.date = 1000 - i * 10;
        SetDazodoText(op.libelle, names[i]);
        store.AppendRecord(op);
    }
    store.SortOperations(1);
    EXPECT_EQ(store.Data().operations[0].hdr.id, 5u);
    // 17 sorts by the same key as 1 in the opposite direction.
    store.SortOperations(17);
    EXPECT_EQ(store.Data().operations[0].hdr.id, 1u);
    store.SortOperations(4); // -500 is the smallest signed amount
    EXPECT_EQ(store.Data().operations[0].hdr.id, 5u);
    // Sorting by label ignores case and files the one-byte É under E; by byte value it would come
    // after Zoo. The sort by amount had put Banque first, so banque ahead of Banque is not an
    // order left over from it.
    store.SortOperations(3);
    std::vector<std::string> order;
    for (const auto& op : store.Data().operations)
        order.push_back(DazodoText(op.libelle));
    EXPECT_EQ(order, (std::vector<std::string>{"abc", "banque", "Banque", "\xC9pargne", "Zoo"}));

    // Account 3 is appended first, so finding 4 in front shows that the tie rule decides and not
    // the order of insertion.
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
