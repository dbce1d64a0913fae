// Operations and split lines through the exports: the walks, the changes written through the
// account document, a provider's whole run, the same changes made by the desktop, and the
// locks between the desktop and the engine.

#include "foundation/CPException.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompteReader.h"
#include "sync/engine/UnchangedFiles.h"
#include "sync/engine/tests/SyncEngineFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <tuple>
#include <vector>

namespace {

// An operation together with its split lines, held by value so that a reading taken before a run
// can be compared with one taken after it.
struct Stored {
    OperationRecord operation;
    std::vector<SousOperationRecord> lines;
};

// Tests fill a group through Start, work on it through the exports with the handles it leaves in
// the members, then close the engine and look at the account files with Read. What they check last
// is therefore what reached the file, not what the engine still held in memory.
class EngineOperations : public SyncEngineFixture {
protected:
    // The group "Famille" with the accounts, their files filled by `fill`, chosen for the
    // device; the engine opened on the group.
    void Start(const std::vector<CompteSpec>& comptes,
               const std::function<void(VRLUserPreferences&, std::vector<VRLWinCompte*>&)>& fill = nullptr,
               size_t chosenCount = SIZE_MAX)
    {
        // The ids are kept in the order of the account specs, and OpenCompte counts on it: index 1
        // is the second account given to Start.
        mIds =
            MakeGroupe("Famille", comptes, [&](VRLUserPreferences& groupe, std::vector<VRLWinCompte*>& docs) {
                // One dollar is 0.8 of the reference currency.
                VRLUserDevisesSet& devises = groupe.GetDevisesSet();
                // An id of 0 means the group does not know the dollar, and its rates are then left
                // alone. The rate is set before `fill` runs. It gives the amounts expected below:
                // -10 dollars are -8 euros, and 8 euros are 10 dollars.
                const int16_t dollar = groupe.FindDeviseId(int32_t(kDollar));
                if (dollar != 0) {
                    Devise devise;
                    devises.ReadRecord(dollar, devise);
                    devise.rate = 0.8;
                    devises.WriteRecord(dollar, devise);
                }
                if (fill)
                    fill(groupe, docs);
            });
        std::vector<std::pair<int16_t, std::string>> chosen;
        // The default count takes in every account. With three accounts and a count of 2, the
        // third exists in the group but is not on the device's list. The device's name for an
        // account is "c" and its id, so it differs from the file's name.
        for (size_t n = 0; n < mIds.size() && n < chosenCount; ++n)
            chosen.emplace_back(mIds[n], "c" + std::to_string(mIds[n]));
        mGroupeId = AddDeviceGroup(Groupe("Famille"), std::nullopt, chosen);
        // ASSERT macros need a function that returns void, which is why Start leaves its ids and
        // handles in members instead of returning them.
        ASSERT_TRUE(Init());
        VRLDazodoSynchroGroupe record;
        ASSERT_TRUE(VRLSynchroOpenGroupe(mGroupeId, &record, &mGroupe));
    }
    // Uses EXPECT because the function returns a value. A refused opening is recorded as a failure
    // and the test goes on with the handle as the call left it.
    int OpenCompte(size_t index = 0)
    {
        VRLDazodoSynchroCompte record;
        int handle = 0;
        EXPECT_TRUE(VRLSynchroOpenCompte(mGroupeId, mGroupe, mIds[index], &record, &handle));
        return handle;
    }
    std::vector<VRLDazodoSynchroOperation> Walk(int compte)
    {
        std::vector<VRLDazodoSynchroOperation> records;
        VRLDazodoSynchroOperation record;
        // The cursor is filled by the first call and moved by each next one, so one variable must
        // serve the whole walk. An account without operations fails the first call and gives an
        // empty vector.
        int cursor = 0;
        for (bool more = VRLSynchroGetFirstOperation(mGroupe, compte, &record, &cursor); more;
             more = VRLSynchroGetNextOperation(mGroupe, compte, &record, &cursor))
            records.push_back(record);
        return records;
    }
    // `inCompte`: each line as the account holds it, in its currency.
    std::vector<VRLDazodoSynchroSousOp> Lines(int compte, uint32_t number, bool inCompte = false)
    {
        // The line calls need the operation's cursor and record, not just its number, so the
        // operation is first looked for by walking the account. The lines then have a cursor of
        // their own, and the outer one must stay where it is meanwhile.
        std::vector<VRLDazodoSynchroSousOp> lines;
        VRLDazodoSynchroOperation record;
        int cursor = 0;
        for (bool more = VRLSynchroGetFirstOperation(mGroupe, compte, &record, &cursor); more;
             more = VRLSynchroGetNextOperation(mGroupe, compte, &record, &cursor)) {
            if (record.number != number)
                continue;
            VRLDazodoSynchroSousOp line;
            int lineCursor = 0;
            for (bool line_more =
                     VRLSynchroGetFirstSousOperation(mGroupe, compte, cursor, record, &line, &lineCursor);
                 line_more; line_more = VRLSynchroGetNextSousOperation(mGroupe, compte, cursor, record, &line,
                                                                       &lineCursor)) {
                // Both cursors still stand on the line just read, and the same record is filled
                // again in the account's currency: a line of -5 dollars in a euro account becomes
                // -4 euros. This has to happen before either cursor moves.
                if (inCompte) {
                    EXPECT_TRUE(
                        VRLSynchroGetSousOperationInCompte(mGroupe, compte, cursor, lineCursor, &line));
                }
                lines.push_back(line);
            }
        }
        return lines;
    }
    // Every list the provider reads: the group's with no account handle, else the account's.
    static void ReadLists(int groupe, int compte)
    {
        // No account handle is 0, so 0 can stand for the group itself. The Nth calls count from 1,
        // and the loops run up to and including the count.
        if (compte == 0) {
            for (int n = 1; n <= VRLSynchroGetNbOfDevises(groupe); ++n) {
                VRLDazodoSynchroDevise devise;
                EXPECT_TRUE(VRLSynchroGetNthDevise(groupe, n, &devise));
            }
            for (int n = 1; n <= VRLSynchroGetNbOfGroupeCategories(groupe); ++n) {
                VRLDazodoSynchroCategorie categorie;
                EXPECT_TRUE(VRLSynchroGetNthGroupeCategorie(groupe, n, &categorie));
            }
            return;
        }
        for (int n = 1; n <= VRLSynchroGetNbOfCompteCategories(groupe, compte); ++n) {
            VRLDazodoSynchroCategorie categorie;
            EXPECT_TRUE(VRLSynchroGetNthCompteCategorie(groupe, compte, n, &categorie));
        }
        for (int n = 1; n <= VRLSynchroGetNbOfCompteAffectations(groupe, compte); ++n) {
            VRLDazodoSynchroAffectation affectation;
            EXPECT_TRUE(VRLSynchroGetNthCompteAffectation(groupe, compte, n, &affectation));
        }
        for (int n = 1; n <= VRLSynchroGetNbOfCompteModes(groupe, compte); ++n) {
            VRLDazodoSynchroMode mode;
            EXPECT_TRUE(VRLSynchroGetNthCompteMode(groupe, compte, n, &mode));
        }
        for (int n = 1; n <= VRLSynchroGetNbOfComptePredefinies(groupe, compte); ++n) {
            VRLDazodoSynchroPredefinie predefinie;
            EXPECT_TRUE(VRLSynchroGetNthComptePredefinie(groupe, compte, n, &predefinie));
        }
        for (int n = 1; n <= VRLSynchroGetNbOfCompteChequiers(groupe, compte); ++n) {
            VRLDazodoSynchroChequier chequier;
            EXPECT_TRUE(VRLSynchroGetNthCompteChequier(groupe, compte, n, &chequier));
            // Each checkbook is sent back just as it was read, so this helper also writes. Its
            // callers count on that leaving the operations as they were.
            EXPECT_TRUE(VRLSynchroSetCompteChequier(groupe, compte, chequier));
        }
    }
    // The live operations and lines of an account file as the desktop's reader gives them, times
    // cleared.
    std::vector<Stored> Read(std::string_view name)
    {
        // Reads the file itself and not the engine's view of it. The tests call it while the
        // engine has no account open.
        VRLWinCompteReader reader(Compte(name));
        std::vector<Stored> all;
        OperationRecord operation;
        int32_t position = 0;
        for (bool more = reader.FirstOperation(operation, position); more;
             more = reader.NextOperation(operation, position)) {
            Stored stored{operation, {}};
            // Two accounts given the same changes are written at different moments, so their times
            // would make the byte comparison fail. The lines have theirs cleared below for the
            // same reason.
            stored.operation.header.created = stored.operation.header.modified = 0;
            SousOperationRecord line;
            int32_t linePosition = 0;
            for (bool lines = reader.FirstSousOperation(operation.header.number, line, linePosition); lines;
                 lines = reader.NextSousOperation(operation.header.number, line, linePosition)) {
                line.header.created = line.header.modified = 0;
                stored.lines.push_back(line);
            }
            all.push_back(stored);
        }
        return all;
    }
    // Gives the offset of the first byte that differs, or `size` when there is none. It is used in
    // failure messages, which are built only when a comparison has failed.
    static size_t FirstDifference(const void* a, const void* b, size_t size)
    {
        const auto* x = static_cast<const uint8_t*>(a);
        const auto* y = static_cast<const uint8_t*>(b);
        size_t at = 0;
        while (at < size && x[at] == y[at])
            ++at;
        return at;
    }
    static void ExpectSame(const std::vector<Stored>& a, const std::vector<Stored>& b)
    {
        // Has to stop here on a difference, because the loop indexes `b` by the size of `a`.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // The whole record is compared, including bytes no test names, so a field changed by
            // mistake shows up even if no test looks at it. The message gives the offset at which
            // to look in the record's layout.
            EXPECT_EQ(std::memcmp(&a[i].operation, &b[i].operation, sizeof(OperationRecord)), 0)
                << "operation " << a[i].operation.header.number << " differs at byte "
                << FirstDifference(&a[i].operation, &b[i].operation, sizeof(OperationRecord));
            ASSERT_EQ(a[i].lines.size(), b[i].lines.size());
            for (size_t j = 0; j < a[i].lines.size(); ++j)
                EXPECT_EQ(std::memcmp(&a[i].lines[j], &b[i].lines[j], sizeof(SousOperationRecord)), 0)
                    << "line " << j + 1 << " of " << a[i].operation.header.number << " differs at byte "
                    << FirstDifference(&a[i].lines[j], &b[i].lines[j], sizeof(SousOperationRecord));
        }
    }
    // Starts from a new operation's defaults and takes the budget month from the date: 10 March
    // 2025 gives month 3. A test that wants another budget month sets it on the result.
    static OperationRecord Operation(std::string_view label, double amount,
                                     int32_t date = MakeDate(10, 3, 2025))
    {
        OperationRecord record;
        InitOperation(record);
        SetPString(record.label, label);
        record.amount = amount;
        record.date = StoredDate(date);
        record.month = uint16_t(GetMonthOfDate(date));
        return record;
    }
    static SousOperationRecord Line(std::string_view label, double amount, uint16_t month = 3)
    {
        SousOperationRecord line;
        InitSousOperation(line);
        SetPString(line.label, label);
        line.amount = amount;
        line.month = month;
        return line;
    }
    // The states of the exports are not the stored values by name: 3 is stored as kStatePointe and
    // 1 as kStatePrevu, as the test on adding shows. The default of 2 is what a walk gives for an
    // operation left in its initial state.
    static VRLDazodoSynchroOperation Record(std::string_view label, double amount, uint32_t state = 2)
    {
        VRLDazodoSynchroOperation record;
        SetText(record.label, label);
        record.amount = amount;
        record.state = state;
        record.date = StoredDate(MakeDate(12, 3, 2025));
        record.month = 3;
        return record;
    }

    std::vector<int16_t> mIds;
    // The id names the group on the device and stays good across Close and Init. The handle below
    // belongs to one opening, so a test that starts another run must fetch a new one with this id.
    int16_t mGroupeId = 0;
    int mGroupe = 0;
};

} // namespace

TEST_F(EngineOperations, LatestDateTakesTheBudgetMonthsOfTheOperationAndItsLines)
{
    Start({{"Courant"}}, [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        OperationRecord operation = Operation("Mars", -10.0);
        // The operation offers 10 March as its date, 2 April as its pointed date and April as its
        // budget month; its line offers May. The latest is May, which counts as the first day of
        // that month, hence 1 May 2025 below.
        operation.pointedDate = StoredDate(MakeDate(2, 4, 2025));
        operation.month = 4;
        int32_t position = 0;
        comptes[0]->AddOperation(operation, position, false);
        SousOperationRecord line = Line("Mai", -4.0, 5);
        int32_t linePosition = 0;
        // `position` still names the operation just added, and that is how the line finds its
        // owner. The next AddOperation overwrites it, so the line must be added first.
        comptes[0]->AddSousOperation(position, line, linePosition);
        OperationRecord janvier = Operation("Janvier", 12.3456, MakeDate(15, 1, 2025));
        // A budget month carries no year. December on an operation of January 2025 must not be
        // taken as December 2025, or the latest date would be 1 December 2025 and not the
        // operation's own 15 January.
        janvier.month = 12;
        comptes[0]->AddOperation(janvier, position, false);
    });
    const int compte = OpenCompte();
    const std::vector<VRLDazodoSynchroOperation> records = Walk(compte);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].latestDate, uint32_t(MakeDate(1, 5, 2025)));
    EXPECT_EQ(records[1].latestDate, uint32_t(MakeDate(15, 1, 2025)));
    // The walk gives amounts rounded to two decimals: 12.3456 comes out as 12.35.
    EXPECT_EQ(records[1].amount, 12.35);
    EXPECT_EQ(records[1].devise, kEuro);
    EXPECT_EQ(records[1].state, 2u);
    EXPECT_EQ(records[1].month, 12u);
}

TEST_F(EngineOperations, AccountWithoutOperationsHasNone)
{
    Start({{"Courant"}});
    const int compte = OpenCompte();
    VRLDazodoSynchroOperation record;
    // Any value other than 0 would do: it shows that a failed first call leaves the caller's
    // cursor untouched.
    int cursor = 77;
    EXPECT_FALSE(VRLSynchroGetFirstOperation(mGroupe, compte, &record, &cursor));
    EXPECT_EQ(cursor, 77);
    EXPECT_FALSE(VRLSynchroGetFirstOperation(mGroupe, 0, &record, &cursor));
}

TEST_F(EngineOperations, AddingGivesTheNextNumberAndTicksWithStatementM)
{
    Start({{"Courant"}});
    const int compte = OpenCompte();
    // The storage numbers operations two apart, whatever number the record carried.
    uint32_t expected = 1;
    // The two ticked records get statement "M" and the planned one none, while 0 asks for no state
    // at all. The four adds receive the numbers 1, 3, 5 and 7.
    for (uint32_t state : {3u, 3u, 1u, 0u}) {
        VRLDazodoSynchroOperation record = Record("Achat", -20.0, state);
        record.number = 500;
        int cursor = 0;
        ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &record, &cursor));
        EXPECT_EQ(record.number, expected);
        // The walk's last operation is the one just added, so an add goes to the end of the
        // account, and the number written into the caller's record is the one that was stored.
        EXPECT_EQ(Walk(compte).back().number, expected);
        expected += 2;
    }
    VRLSynchroCloseCompte(mGroupe, compte);
    VRLSynchroCloseGroupe(mGroupe);
    Close();
    const std::vector<Stored> stored = Read("Courant");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(TextOf(stored[0].operation.releve), "M");
    EXPECT_EQ(stored[0].operation.state, kStatePointe);
    EXPECT_EQ(TextOf(stored[1].operation.releve), "M");
    EXPECT_EQ(TextOf(stored[2].operation.releve), "");
    EXPECT_EQ(stored[2].operation.state, kStatePrevu);
    EXPECT_EQ(stored[3].operation.state, kStateEngage); // a record state of 0 leaves the new one's
}

TEST_F(EngineOperations, AHandheldOperationOfEachWindowDayIsStoredAsThatDay)
{
    // The handheld's file writes the midnight of 1 January 1970 as 0: an operation's date of 0
    // is that day, never "no date".
    const std::vector<std::tuple<int, int, int, uint32_t>> days = {
        {1, 1, 1950, uint32_t(MakeDate(1, 1, 1950))},
        {31, 12, 1969, uint32_t(MakeDate(31, 12, 1969))},
        {1, 1, 1970, 0u},
        {19, 1, 2038, uint32_t(MakeDate(19, 1, 2038))},
        {20, 1, 2038, uint32_t(MakeDate(20, 1, 2038))},
        {15, 3, 2040, uint32_t(MakeDate(15, 3, 2040))},
        {6, 2, 2086, uint32_t(MakeDate(6, 2, 2086))},
    };
    Start({{"Courant"}});
    const int compte = OpenCompte();
    // The days are the edges of the range and both sides of 1970 and of 19 January 2038, where
    // signed 32-bit seconds end. Thirty-two bits hold 49710 days and 6:28:16; counted from 1
    // January 1950 they run out on 6 February 2086, the last day whose midnight fits.
    for (const auto& [day, month, year, date] : days) {
        VRLDazodoSynchroOperation record = Record("Jour", -1.0);
        record.date = StoredDate(int32_t(date));
        record.month = uint32_t(month);
        int cursor = 0;
        ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &record, &cursor));
    }
    VRLSynchroCloseCompte(mGroupe, compte);
    VRLSynchroCloseGroupe(mGroupe);
    Close();
    const std::vector<Stored> stored = Read("Courant");
    ASSERT_EQ(stored.size(), days.size());
    for (size_t i = 0; i < days.size(); ++i) {
        const auto& [day, month, year, date] = days[i];
        const int32_t kept = stored[i].operation.date.Stored();
        // The row for 1 January 1970 goes in as 0 and must be kept as something else, so the
        // stored value cannot be compared with midnight itself. SameDay accepts any second of the
        // right day.
        EXPECT_NE(kept, 0) << day << "/" << month << "/" << year;
        EXPECT_TRUE(SameDay(kept, MakeDate(uint16_t(day), uint16_t(month), uint16_t(year))))
            << day << "/" << month << "/" << year;
    }
}

// A handheld change that names its fields (here the amount) keeps the desktop's day, and tells a
// day as the calendar does: its copy of the day before at 18:00 is another day than the one the
// desktop moved it to, and the same day at 23:59:59 is no change of it. Over the whole window:
// before 1970 the stored form's raw count of days turns at 17:31:44.
TEST_F(EngineOperations, AHandheldChangeTellsItsDayFromTheDesktopsByTheCalendar)
{
    struct Row {
        int day, month, year;
    };
    // The first row is 2 January 1950 because its copy is dated one day earlier, and 1 January
    // 1950 is the first day in the range. The row for 2 January 1970 likewise puts its copy on 1
    // January 1970.
    const Row rows[] = {{2, 1, 1950},  {15, 3, 1960}, {31, 12, 1969}, {2, 1, 1970},
                        {20, 1, 2038}, {6, 2, 2040},  {7, 2, 2040},   {15, 6, 2085}};
    const auto dayOf = [](const Row& r) { return MakeDate(uint16_t(r.day), uint16_t(r.month), uint16_t(r.year)); };
    Start({{"Courant"}}, [&](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        for (const Row& r : rows)
            for (const char* label : {"Moved", "Same"}) {
                // Each row gives two operations in a fixed order, "Moved" and then "Same". The
                // loops below count on that order.
                OperationRecord operation = Operation(label, -5.0, dayOf(r));
                int32_t position = 0;
                comptes[0]->AddOperation(operation, position, false);
            }
    });
    const int compte = OpenCompte();
    std::vector<VRLDazodoSynchroOperation> walked = Walk(compte);
    ASSERT_EQ(walked.size(), std::size(rows) * 2);
    for (size_t i = 0; i < walked.size(); ++i) {
        // The walk keeps the order of adding, two operations a row: index 5 is row 2, 31 December
        // 1969, and being odd it is the "Same" one.
        const Row& r = rows[i / 2];
        const bool moved = i % 2 == 0;
        SCOPED_TRACE(std::to_string(r.day) + "/" + std::to_string(r.month) + "/" + std::to_string(r.year) +
                     (moved ? " moved" : " same day"));
        // Why 18:00: 2^32 seconds leave 23296 when divided by 86400, so for an unsigned date
        // before 1970 a plain division starts a new day 63104 seconds after midnight, at 17:31:44.
        // It would put 18:00 of the day before together with the next midnight, and split 23:59:59
        // from its own midnight.
        VRLDazodoSynchroOperation record = walked[i];
        // The handheld's copy: the day before at 18:00 (the desktop moved it since), or the same
        // day at its last second; its change is the amount alone.
        record.date = StoredDate(moved ? AddDays(dayOf(r), -1) + 18 * 3600 : dayOf(r) + 86399);
        record.amount = -7.0;
        // With kSynchroFieldsKnown set, the named fields are the handheld's whole change. The date
        // in the record is then just an old copy, and must not be written over the desktop's day.
        record.fields = kSynchroFieldsKnown | kSynchroFieldAmount;
        ASSERT_TRUE(VRLSynchroModifyOperation(mGroupe, compte, &record));
        // The call also answers through `fields`: the date flag comes back set when the account
        // holds another day than the record, and stays clear when the two are the same calendar
        // day.
        EXPECT_EQ((record.fields & kSynchroFieldDate) != 0, moved) << "the desktop's day told as held";
    }
    VRLSynchroCloseCompte(mGroupe, compte);
    Close();
    const std::vector<Stored> stored = Read("Courant");
    ASSERT_EQ(stored.size(), std::size(rows) * 2);
    for (size_t i = 0; i < stored.size(); ++i) {
        const Row& r = rows[i / 2];
        SCOPED_TRACE(std::to_string(r.day) + "/" + std::to_string(r.month) + "/" + std::to_string(r.year));
        EXPECT_DOUBLE_EQ(stored[i].operation.amount, -7.0);
        // Both operations of a row must still be on the desktop's day, although one record carried
        // the day before and the other a different time.
        EXPECT_TRUE(SameDay(stored[i].operation.date.Stored(), dayOf(r)));
    }
}

TEST_F(EngineOperations, TickingAChangedOperationGivesStatementMOnlyWhenItWasNotTicked)
{
    Start({{"Courant"}}, [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        int32_t position = 0;
        // This one is ticked on the desktop with no statement. Ticking it again is no change of
        // state, so its statement must stay empty and not become "M".
        OperationRecord pointe = Operation("Déjà", -1.0);
        pointe.state = kStatePointe;
        comptes[0]->AddOperation(pointe, position, false);
        OperationRecord engage = Operation("Nouveau", -2.0);
        comptes[0]->AddOperation(engage, position, false);
    });
    const int compte = OpenCompte();
    for (VRLDazodoSynchroOperation record : Walk(compte)) {
        record.state = kSynchroStatePointe;
        ASSERT_TRUE(VRLSynchroModifyOperation(mGroupe, compte, &record));
    }
    // The account's two operations have the numbers 1 and 3, so 99 names none of them. Both the
    // change and the deletion must answer false.
    VRLDazodoSynchroOperation unknown = Record("?", 1.0);
    unknown.number = 99;
    EXPECT_FALSE(VRLSynchroModifyOperation(mGroupe, compte, &unknown));
    EXPECT_FALSE(VRLSynchroDeleteOperation(mGroupe, compte, 99));
    VRLSynchroCloseCompte(mGroupe, compte);
    Close();
    const std::vector<Stored> stored = Read("Courant");
    EXPECT_EQ(TextOf(stored[0].operation.releve), "");
    EXPECT_EQ(TextOf(stored[1].operation.releve), "M");
}

TEST_F(EngineOperations, SplitLinesAddedToADeletedOperationAreRefused)
{
    Start({{"Courant"}});
    const int compte = OpenCompte();
    VRLDazodoSynchroOperation record = Record("Courses", -30.0);
    int cursor = 0;
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &record, &cursor));
    VRLDazodoSynchroSousOp line;
    SetText(line.label, "Pain");
    line.amount = -10.0;
    // The call fills in the line's own number, which starts at 1 for each operation, and the
    // number of the operation it belongs to.
    ASSERT_TRUE(VRLSynchroAddSousOperation(mGroupe, compte, record.number, &line, &cursor));
    EXPECT_EQ(line.number, 1u);
    EXPECT_EQ(line.operationNumber, record.number);
    ASSERT_TRUE(VRLSynchroDeleteOperation(mGroupe, compte, record.number));
    EXPECT_FALSE(VRLSynchroAddSousOperation(mGroupe, compte, record.number, &line, &cursor));
    EXPECT_FALSE(VRLSynchroDeleteSousOperation(mGroupe, compte, record.number, 1));
    EXPECT_TRUE(Walk(compte).empty());
}

// Relies on the account's split-line add numbering after the highest line the operation ever
// had, deleted lines included.
TEST_F(EngineOperations, ALineAddedAfterDeletingTheSecondOfThreeGetsNumberFour)
{
    Start({{"Courant"}});
    const int compte = OpenCompte();
    VRLDazodoSynchroOperation record = Record("Courses", -30.0);
    int cursor = 0;
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &record, &cursor));
    for (const char* label : {"Un", "Deux", "Trois"}) {
        VRLDazodoSynchroSousOp line;
        SetText(line.label, label);
        line.amount = -10.0;
        ASSERT_TRUE(VRLSynchroAddSousOperation(mGroupe, compte, record.number, &line, &cursor));
    }
    ASSERT_TRUE(VRLSynchroDeleteSousOperation(mGroupe, compte, record.number, 2));
    VRLDazodoSynchroSousOp added;
    SetText(added.label, "Quatre");
    ASSERT_TRUE(VRLSynchroAddSousOperation(mGroupe, compte, record.number, &added, &cursor));
    EXPECT_EQ(added.number, 4u);
    std::vector<uint32_t> numbers;
    for (const VRLDazodoSynchroSousOp& line : Lines(compte, record.number))
        numbers.push_back(line.number);
    // The walk skips the deleted line and does not renumber the others, so a line number taken
    // earlier still names the same line.
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 3, 4}));
}

TEST_F(EngineOperations, ForeignAmountsAreEnteredAmountsAndSentBackUnchanged)
{
    Start({{"Courant"}, {"Dollars", kDollar}});
    const int courant = OpenCompte(0);
    // At 0.8 the account stores -8 euros and keeps -10 dollars beside it as the entered amount.
    // The line below is stored as -4 euros, entered as -5 dollars.
    VRLDazodoSynchroOperation record = Record("Voyage", -10.0);
    record.devise = kDollar;
    int cursor = 0;
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, courant, &record, &cursor));
    VRLDazodoSynchroSousOp line;
    line.devise = kDollar;
    line.amount = -5.0;
    ASSERT_TRUE(VRLSynchroAddSousOperation(mGroupe, courant, record.number, &line, &cursor));

    // What the walk gives comes back unchanged: the entered amounts stay.
    VRLDazodoSynchroOperation walked = Walk(courant).at(0);
    // The walk gives an operation in the account's currency, but a line in the currency it was
    // entered in. The two calls that follow therefore test different ways back.
    EXPECT_EQ(walked.devise, kEuro);
    EXPECT_EQ(walked.amount, -8.0);
    // The -8 euros must be recognised as the amount already held. Taken as a new amount, they
    // would replace the entered -10 dollars, and the check on the stored entry would fail.
    ASSERT_TRUE(VRLSynchroModifyOperation(mGroupe, courant, &walked));
    VRLDazodoSynchroSousOp walkedLine = Lines(courant, record.number).at(0);
    EXPECT_EQ(walkedLine.devise, kDollar);
    EXPECT_EQ(walkedLine.amount, -5.0);
    ASSERT_TRUE(VRLSynchroModifySousOperation(mGroupe, courant, record.number, &walkedLine));
    // The line as the handheld holds it, in the account's currency, sent back: the same.
    VRLDazodoSynchroSousOp heldLine = Lines(courant, record.number, true).at(0);
    EXPECT_EQ(heldLine.devise, kEuro);
    EXPECT_EQ(heldLine.amount, -4.0);
    // The same for a line sent in the account's currency: -4 euros are the stored amount, so the
    // entered -5 dollars stay.
    ASSERT_TRUE(VRLSynchroModifySousOperation(mGroupe, courant, record.number, &heldLine));

    // An account kept in dollars: an amount in the reference currency is brought into dollars.
    const int dollars = OpenCompte(1);
    // The division goes the other way here: 8 euros / 0.8 are 10 dollars, stored as the amount,
    // with the 8 euros kept as what was entered.
    VRLDazodoSynchroOperation euros = Record("Change", 8.0);
    euros.devise = kEuro;
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, dollars, &euros, &cursor));
    VRLSynchroCloseCompte(mGroupe, courant);
    VRLSynchroCloseCompte(mGroupe, dollars);
    Close();

    const Stored stored = Read("Courant").at(0);
    EXPECT_EQ(stored.operation.amount, -8.0);
    EXPECT_EQ(stored.operation.entryCurrency, kDollar);
    EXPECT_EQ(stored.operation.entryAmount, -10.0);
    EXPECT_EQ(stored.lines.at(0).amount, -4.0);
    EXPECT_EQ(stored.lines.at(0).entryCurrency, kDollar);
    EXPECT_EQ(stored.lines.at(0).entryAmount, -5.0);
    const Stored change = Read("Dollars").at(0);
    EXPECT_EQ(change.operation.amount, 10.0);
    EXPECT_EQ(change.operation.entryCurrency, kEuro);
    EXPECT_EQ(change.operation.entryAmount, 8.0);
}

TEST_F(EngineOperations, AProviderRunReadsEverythingAndWritesItBackUnchanged)
{
    Start(
        {{"Courant"}, {"Epargne"}, {"Autre"}},
        [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
            // All three accounts get the same content: six plain operations, split lines on
            // numbers 2, 4 and 6 of the loop, a transfer, and one entered in dollars. Together
            // they cover what the round trip has to preserve.
            for (VRLWinCompte* compte : comptes) {
                int32_t position = 0;
                for (int n = 1; n <= 6; ++n) {
                    OperationRecord operation = Operation("Opération " + std::to_string(n), -1.5 * n);
                    // Goes through 1, 2 and 0 twice, so each of the three stored states is written
                    // back at least once.
                    operation.state = uint8_t(n % 3);
                    SetPString(operation.noPiece, "123");
                    compte->AddOperation(operation, position, false);
                    if (n % 2 == 0) {
                        for (int k = 1; k <= 3; ++k) {
                            // The three lines add up to the whole operation: for n = 4 the
                            // operation is -6 and each line -2. Their budget months are 1, 2 and
                            // 3, apart from the operation's March.
                            SousOperationRecord line =
                                Line("Ligne " + std::to_string(k), -0.5 * n, uint16_t(k));
                            int32_t linePosition = 0;
                            compte->AddSousOperation(position, line, linePosition);
                        }
                    }
                }
                OperationRecord virement = Operation("Virement", -100.0);
                // The transfer's fields are set directly. They have to come through the write-back
                // byte for byte, even though the change passes through the exports' own record.
                virement.targetId = 1;
                virement.counterpartNumber = 7;
                virement.transferLink = 4242;
                compte->AddOperation(virement, position, false);
                OperationRecord dollars = Operation("Dollars", -8.0);
                dollars.entryCurrency = kDollar;
                // Consistent with the rate of 0.8, so the stored amount and the entered one agree,
                // and writing -8 euros back gives no reason to touch the entry.
                dollars.entryAmount = -10.0;
                compte->AddOperation(dollars, position, false);
            }
        },
        2);
    // Taken before the engine opens either account, so the comparison at the end covers both the
    // reading pass and the writing pass.
    const std::vector<Stored> courant = Read("Courant");
    const std::vector<Stored> epargne = Read("Epargne");

    // The provider's order: the group's lists, then each chosen account read whole, then each
    // chosen account again with every operation and line written back as it was read.
    ReadLists(mGroupe, 0);
    // Two and not three: the engine offers the accounts chosen for the device, not all those of
    // the group.
    ASSERT_EQ(VRLSynchroGetNbOfDizorod(mGroupeId, mGroupe), 2);
    std::vector<std::vector<VRLDazodoSynchroOperation>> operations(2);
    std::vector<std::vector<std::vector<VRLDazodoSynchroSousOp>>> lines(2);
    for (int n = 1; n <= 2; ++n) {
        short compteId = 0;
        ASSERT_TRUE(VRLSynchroGetNthCompte(mGroupeId, mGroupe, n, &compteId));
        VRLDazodoSynchroCompte record;
        int compte = 0;
        ASSERT_TRUE(VRLSynchroOpenCompte(mGroupeId, mGroupe, compteId, &record, &compte));
        // The record bears the name the device gave the account, which Start made from its id, not
        // the name of the account's file.
        EXPECT_EQ(TextOf(record.name), "c" + std::to_string(compteId));
        ReadLists(mGroupe, compte);
        // The records are copied out because the account is closed at the end of this turn, which
        // ends the use of its handle and cursors.
        operations[n - 1] = Walk(compte);
        for (const VRLDazodoSynchroOperation& operation : operations[n - 1])
            lines[n - 1].push_back(Lines(compte, operation.number));
        ASSERT_TRUE(VRLSynchroCloseCompte(mGroupe, compte));
    }
    for (int n = 1; n <= 2; ++n) {
        short compteId = 0;
        ASSERT_TRUE(VRLSynchroGetNthCompte(mGroupeId, mGroupe, n, &compteId));
        VRLDazodoSynchroCompte record;
        int compte = 0;
        // A fresh opening with a handle of its own. The records from the first pass still fit
        // because changes go by operation and line number, never by a cursor kept from the earlier
        // opening.
        ASSERT_TRUE(VRLSynchroOpenCompte(mGroupeId, mGroupe, compteId, &record, &compte));
        for (size_t i = 0; i < operations[n - 1].size(); ++i) {
            ASSERT_TRUE(VRLSynchroModifyOperation(mGroupe, compte, &operations[n - 1][i]));
            for (VRLDazodoSynchroSousOp& line : lines[n - 1][i])
                ASSERT_TRUE(
                    VRLSynchroModifySousOperation(mGroupe, compte, operations[n - 1][i].number, &line));
        }
        ASSERT_TRUE(VRLSynchroCloseCompte(mGroupe, compte));
    }
    VRLSynchroCloseGroupe(mGroupe);
    Close();
    // Writing back what was read must leave each record as it was, apart from the two times that
    // Read clears.
    ExpectSame(Read("Courant"), courant);
    ExpectSame(Read("Epargne"), epargne);
}

TEST_F(EngineOperations, ChangesThroughTheEngineEqualTheSameChangesOnTheDesktop)
{
    // Both accounts are filled by the same function, so their operations and lines bear the same
    // numbers. The numbers taken from the engine's account can then be used on the desktop's.
    const auto fill = [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        for (VRLWinCompte* compte : comptes) {
            int32_t position = 0;
            for (int n = 1; n <= 3; ++n) {
                OperationRecord operation = Operation("Op " + std::to_string(n), -10.0 * n);
                compte->AddOperation(operation, position, false);
                SousOperationRecord line = Line("L", -5.0);
                int32_t linePosition = 0;
                compte->AddSousOperation(position, line, linePosition);
                compte->AddSousOperation(position, line, linePosition);
            }
        }
    };
    Start({{"Engine"}, {"Desktop"}}, fill);

    // Through the engine.
    const int compte = OpenCompte(0);
    const std::vector<VRLDazodoSynchroOperation> before = Walk(compte);
    ASSERT_EQ(before.size(), 3u);
    // Numbers run two apart, so these are 3 and 5. They are read from the walk here, before the
    // add and the deletion change the list.
    const uint32_t second = before[1].number, third = before[2].number;
    VRLDazodoSynchroOperation added = Record("Nouvelle", -7.25, kSynchroStatePointe);
    int cursor = 0;
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &added, &cursor));
    // Walked again after the add; the new operation is last, so the first is still number 1.
    VRLDazodoSynchroOperation changed = Walk(compte).at(0);
    SetText(changed.label, "Changée");
    changed.amount = -11.0;
    ASSERT_TRUE(VRLSynchroModifyOperation(mGroupe, compte, &changed));
    ASSERT_TRUE(VRLSynchroDeleteOperation(mGroupe, compte, second));
    VRLDazodoSynchroSousOp line;
    SetText(line.label, "Ajoutée");
    line.amount = -1.0;
    line.month = 6;
    ASSERT_TRUE(VRLSynchroAddSousOperation(mGroupe, compte, third, &line, &cursor));
    VRLDazodoSynchroSousOp first = Lines(compte, third).at(0);
    first.amount = -2.0;
    ASSERT_TRUE(VRLSynchroModifySousOperation(mGroupe, compte, third, &first));
    ASSERT_TRUE(VRLSynchroDeleteSousOperation(mGroupe, compte, third, 2));
    ASSERT_TRUE(VRLSynchroCloseCompte(mGroupe, compte));
    VRLSynchroCloseGroupe(mGroupe);
    Close();

    // The same on the desktop.
    WithDesktop("Famille", [&](DesktopSession& desktop, VRLUserPreferences&) {
        // The steps follow the engine's order exactly, since numbers and the order of blocks
        // depend on it. A step added to one side has to be added to the other at the same place.
        VRLWinCompte* twin = desktop.OpenCompte(Compte("Desktop"));
        OperationRecord operation;
        InitOperation(operation);
        SetPString(operation.label, "Nouvelle");
        operation.amount = -7.25;
        operation.state = kStatePointe;
        // Set by hand here: the engine gives statement "M" on its own when it adds a ticked
        // operation, while the desktop's AddOperation stores the record it is given.
        SetPString(operation.releve, "M");
        operation.date = StoredDate(MakeDate(12, 3, 2025));
        operation.month = 3;
        int32_t position = 0;
        twin->AddOperation(operation, position, false);
        // Fills both the record and its position. The change must start from the record as stored,
        // because ModifyOperation writes the whole of it.
        ASSERT_TRUE(twin->FindOperation(1, operation, position));
        SetText(operation.label, "Changée");
        operation.amount = -11.0;
        twin->ModifyOperation(position, operation);
        ASSERT_TRUE(twin->FindOperation(int32_t(second), operation, position));
        twin->DeleteOperation(position);
        ASSERT_TRUE(twin->FindOperation(int32_t(third), operation, position));
        SousOperationRecord added;
        InitSousOperation(added);
        SetText(added.label, "Ajoutée");
        added.amount = -1.0;
        added.month = 6;
        int32_t linePosition = 0;
        twin->AddSousOperation(position, added, linePosition);
        SousOperationRecord lineRecord;
        ASSERT_TRUE(twin->GetFirstSousOperation(int32_t(third), lineRecord, linePosition));
        lineRecord.amount = -2.0;
        twin->ModifySousOperation(position, lineRecord, linePosition);
        ASSERT_TRUE(twin->GetNextSousOperation(int32_t(third), lineRecord, linePosition));
        twin->DeleteSousOperation(position, linePosition);
        // Lets go of the account's files, which are opened again further down for the sums.
        delete twin;

        // The desktop reopening the engine's account sees the changed operation and the marks.
        VRLWinCompte* engine = desktop.OpenCompte(Compte("Engine"));
        ASSERT_TRUE(engine->FindOperation(1, operation, position));
        EXPECT_EQ(Str255(operation.label).ToUtf8(), "Changée");
        VRLSynchroDazodoState marks;
        // Cleared first, so that marks left unfilled by the call read as 0 and fail the check.
        ClearSevenBytes(marks);
        engine->GetSynchroDazodoState(marks);
        for (int mark = 0; mark < 7; ++mark)
            EXPECT_EQ(marks.marks[mark], 1) << mark;
        // The sums are compared on their own because Read returns just operations and lines, so a
        // running total gone wrong would not show in the final comparison.
        MontantSet engineSums, twinSums;
        engine->GetSommes(engineSums);
        delete engine;
        VRLWinCompte* reopened = desktop.OpenCompte(Compte("Desktop"));
        reopened->GetSommes(twinSums);
        EXPECT_EQ(engineSums.prevu, twinSums.prevu);
        EXPECT_EQ(engineSums.engage, twinSums.engage);
        EXPECT_EQ(engineSums.pointe, twinSums.pointe);
        delete reopened;
    });
    ExpectSame(Read("Engine"), Read("Desktop"));
}

TEST_F(EngineOperations, AnAccountHeldByTheDesktopIsRefusedWithCode32AndTheReverse)
{
    // Start is not used here: it would start the engine before the child process has taken the
    // account.
    const std::vector<int16_t> ids = MakeGroupe("Famille", {{"Courant"}});
    const int16_t groupeId = AddDeviceGroup(Groupe("Famille"), std::nullopt, {{ids[0], "C"}});
    // One pipe for each direction: the child says on `ready` that it holds the files, then waits
    // on `release` until the parent has made its checks.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child is a copy of the test program, so it must leave by _exit and never return into the
    // test runner. Its end also lets go of the files.
    if (child == 0) {
        // The desktop's account document, holding its two files until the parent lets go.
        char byte = 0;
        // After an exception the byte is still 0 and is sent all the same. The parent then fails
        // on the value instead of waiting for a message that never comes.
        try {
            MemoryGroupe groupe("EUR");
            VRLWinCompte compte(nullptr, Compte("Courant"), false);
            compte.Initialise(false, true);
            byte = 1;
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(release[0], &byte, 1);
        } catch (...) {
            (void)!::write(ready[1], &byte, 1);
        }
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    // Copied while the child holds the account, to prove that the refused opening has not touched
    // either file.
    const std::string cpt = Contents("Courant.CPT");
    const std::string rsc = Contents("Courant.RSC");

    ASSERT_TRUE(Init());
    VRLDazodoSynchroGroupe groupe;
    int groupeHandle = 0;
    ASSERT_TRUE(VRLSynchroOpenGroupe(groupeId, &groupe, &groupeHandle));
    VRLDazodoSynchroCompte record;
    int compte = 0;
    // Captured around this one call, so that the text searched for code 32 comes from the refused
    // opening alone.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(VRLSynchroOpenCompte(groupeId, groupeHandle, ids[0], &record, &compte));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Erreur : 32"), std::string::npos) << errors;
    EXPECT_EQ(compte, 0);
    EXPECT_EQ(Contents("Courant.CPT"), cpt);
    EXPECT_EQ(Contents("Courant.RSC"), rsc);
    (void)!::write(release[1], &byte, 1);
    // Waiting for the child's end, and not just telling it to go on, makes sure its hold on the
    // files is gone before the engine tries again.
    int status = 0;
    ::waitpid(child, &status, 0);

    // Held by the engine, the account refuses the desktop's opening.
    ASSERT_TRUE(VRLSynchroOpenCompte(groupeId, groupeHandle, ids[0], &record, &compte));
    // This document lives in the same process as the engine, so the refusal must hold between two
    // openings of one program as well, not just between two programs.
    VRLWinCompte desktop(nullptr, Compte("Courant"), false);
    try {
        desktop.Initialise(false, true);
        // Reached when nothing was thrown. Without it, an opening that wrongly succeeds would let
        // the test pass.
        ADD_FAILURE() << "opened";
    } catch (const CPException& error) {
        EXPECT_EQ(error.GetCode(), 32);
    }
}

// The write comes while the run goes on with the second account, or in the instant between the
// run's close of the account and the put-back of its files.
class EngineRacyWrite : public EngineOperations, public testing::WithParamInterface<bool> {
protected:
    // Another program (the account is also in another group) adds "Racy" to the account; true once
    // it has.
    bool AddRacyInAnotherProgram(const CPFileSpec& file)
    {
        const pid_t child = ::fork();
        if (child < 0)
            return false;
        if (child == 0) {
            // Stays 1 until the operation is added. If the account is still held or anything
            // throws, the child ends with 1, and the test fails on `added`.
            int code = 1;
            try {
                // The child starts with a copy of the parent's memory, so this pointer would still
                // name the parent's group. It is cleared before the child makes its own.
                CurrentGroupe = nullptr;
                MemoryGroupe groupe("EUR");
                VRLWinCompte compte(nullptr, file, false);
                compte.Initialise(false, true);
                OperationRecord record;
                InitOperation(record);
                record.date = StoredDate(int32_t(std::time(nullptr)));
                record.amount = 1.11;
                record.state = kStateEngage;
                SetText(record.label, "Racy");
                int32_t position = 0;
                compte.AddOperation(record, position, false);
                code = 0;
            } catch (...) {
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal has no exit code, so WIFEXITED comes first and a crash also
        // counts as a failure.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

TEST_P(EngineRacyWrite, AnotherProgramsWriteAfterTheRunClosedTheAccountIsKept)
{
    const bool beforePutBack = GetParam();
    // An earlier run left its marks in both accounts; this one reads the first account,
    // changes nothing, closes it and goes on with the second.
    Start({{"Courant"}, {"Livret"}});
    // Opening and closing both accounts is the earlier run. Without it, the first marks would be
    // written in the run under test, which would then not be a run that changes nothing.
    ASSERT_TRUE(VRLSynchroCloseCompte(mGroupe, OpenCompte(0)));
    ASSERT_TRUE(VRLSynchroCloseCompte(mGroupe, OpenCompte(1)));
    ASSERT_TRUE(VRLSynchroCloseGroupe(mGroupe));
    Close();
    ASSERT_TRUE(Init());
    VRLDazodoSynchroGroupe groupe;
    ASSERT_TRUE(VRLSynchroOpenGroupe(mGroupeId, &groupe, &mGroupe));
    const int courant = OpenCompte(0);
    ReadLists(mGroupe, courant);
    Walk(courant);
    // Set by the hook in one case and by the direct call in the other. Asserting it later
    // separates a write that never took place from one that was lost.
    bool added = false;
    if (beforePutBack)
        UnchangedFiles::SetBeforeSettle([&] {
            UnchangedFiles::SetBeforeSettle(nullptr);
            added = AddRacyInAnotherProgram(Compte("Courant"));
        });
    ASSERT_TRUE(VRLSynchroCloseCompte(mGroupe, courant));
    // Cleared here even if the close never came to call it, because the hook holds references to
    // this test's local variables.
    UnchangedFiles::SetBeforeSettle(nullptr);
    const int livret = OpenCompte(1);
    Walk(livret);
    // The first account is closed and the second still open: the run is under way, but it must no
    // longer act on the first account's files.
    if (!beforePutBack)
        added = AddRacyInAnotherProgram(Compte("Courant"));
    ASSERT_TRUE(added);

    ASSERT_TRUE(VRLSynchroCloseCompte(mGroupe, livret));
    ASSERT_TRUE(VRLSynchroCloseGroupe(mGroupe));
    Close();

    ASSERT_TRUE(Init());
    VRLDazodoSynchroGroupe record;
    ASSERT_TRUE(VRLSynchroOpenGroupe(mGroupeId, &record, &mGroupe));
    std::vector<std::string> labels;
    for (const VRLDazodoSynchroOperation& op : Walk(OpenCompte(0)))
        labels.push_back(TextOf(op.label));
    // A count of 0 means the run put its older files back over the other program's write. Exactly
    // 1 also rules out an operation added twice.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "Racy"), 1) << ::testing::PrintToString(labels);
}

// Runs the test for both moments, with a name for each in place of a number.
INSTANTIATE_TEST_SUITE_P(Moments, EngineRacyWrite, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "BetweenCloseAndPutBack" : "AfterPutBack");
});

TEST_F(EngineOperations, ASecondInitAndAClosedGroupReleaseTheirAccounts)
{
    Start({{"Courant"}});
    const int compte = OpenCompte();
    // Closing the group closes its accounts first: their handle names nothing afterwards.
    EXPECT_TRUE(VRLSynchroCloseGroupe(mGroupe));
    // A handle that names nothing gives a count of 0, not an error, while the close of such a
    // handle answers false.
    EXPECT_EQ(VRLSynchroGetNbOfCompteCategories(mGroupe, compte), 0);
    EXPECT_FALSE(VRLSynchroCloseCompte(mGroupe, compte));

    VRLDazodoSynchroGroupe record;
    ASSERT_TRUE(VRLSynchroOpenGroupe(mGroupeId, &record, &mGroupe));
    const int again = OpenCompte();
    ASSERT_NE(again, 0);
    // A new run without a close releases the first one's files.
    ASSERT_TRUE(Init());
    // Both handles come from the run before, and neither may reach anything in the new one.
    EXPECT_EQ(VRLSynchroGetNbOfCompteCategories(mGroupe, again), 0);
    VRLWinCompte desktop(nullptr, Compte("Courant"), false);
    // The opening throws when another document holds the account, so its success proves that Init
    // released the files although nobody closed them.
    EXPECT_NO_THROW(desktop.Initialise(false, true));
}

// A file cut short before its last operation's block: the opening repairs it and says what it
// found; a deletion made on the desktop keeps its block, the cut operation has none.
TEST_F(EngineOperations, AnOpeningTellsItsRepairAndWhereEachNumberStands)
{
    Start({{"Courant"}, {"Livret"}}, [](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
        int32_t position = 0;
        OperationRecord a = Operation("A", -1.0);
        comptes[0]->AddOperation(a, position, false);
        SousOperationRecord line = Line("A1", -1.0);
        InitSousOperationOf(line, a);
        SetPString(line.label, "A1");
        int32_t linePosition = 0;
        comptes[0]->AddSousOperation(position, line, linePosition);
        int32_t deleted = 0;
        for (const char* label : {"B", "C"}) {
            OperationRecord record = Operation(label, -2.0);
            // B's position goes to `deleted` and C's to `position`. B is deleted after C is added,
            // so the numbers are 1 for A, 3 for B and 5 for C, with B's block between the other
            // two.
            comptes[0]->AddOperation(record, label[0] == 'B' ? deleted : position, false);
        }
        comptes[0]->DeleteOperation(deleted);
        OperationRecord kept = Operation("D", -3.0);
        comptes[1]->AddOperation(kept, position, false);
    });
    // The engine is running but has not opened this account yet, so the file can be cut from
    // outside and the next opening meets the damage.
    std::string bytes = Contents("Courant.CPT");
    bytes.resize(kCompteHeaderBlockSize + 3 * kStoredBlockSize); // A, its line, B: C is cut
    std::ofstream(mRoot / "Courant.CPT", std::ios::binary | std::ios::trunc) << bytes;

    const int courant = OpenCompte(0);
    VRLDazodoSynchroRepair repair;
    ASSERT_TRUE(VRLSynchroGetCompteRepair(mGroupe, courant, &repair));
    // The header still counts the two live operations, A and C, while the blocks left hold one, A.
    // B is deleted and counts in neither. The cut falls exactly between two blocks, so no partial
    // block remains and cutBytes is 0.
    EXPECT_EQ(repair.headerCount, 2);
    EXPECT_EQ(repair.blockCount, 1);
    EXPECT_EQ(repair.cutBytes, 0);
    EXPECT_EQ(repair.guard, kSynchroGuardWord);
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, 1, 0), kSynchroStoredLive);
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, 1, 1), kSynchroStoredLive);
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, 1, 2), kSynchroStoredNone);
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, 3, 0), kSynchroStoredDeleted);
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, 5, 0), kSynchroStoredNone);
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, 999, 1, 0), -1);

    // The answers follow the account's changes: a deletion keeps its block, an add holds its number.
    ASSERT_TRUE(VRLSynchroDeleteOperation(mGroupe, courant, 1));
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, 1, 0), kSynchroStoredDeleted);
    // Deleting the operation deletes its line as well, though the test never named the line.
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, 1, 1), kSynchroStoredDeleted);
    VRLDazodoSynchroOperation added;
    SetText(added.label, "E");
    int cursor = 0;
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, courant, &added, &cursor));
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, added.number, 0), kSynchroStoredLive);

    const int livret = OpenCompte(1);
    // False means that the opening had nothing to repair, so it is the normal answer for an
    // undamaged account.
    EXPECT_FALSE(VRLSynchroGetCompteRepair(mGroupe, livret, &repair));
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, livret, 1, 0), kSynchroStoredLive);
    // Asked again with both accounts open: opening the second must not replace what the engine
    // knows of the first.
    EXPECT_EQ(VRLSynchroGetStoredState(mGroupe, courant, added.number, 0), kSynchroStoredLive);
}

// An add's mark stays in the block it made, through the entry's changes, its deletion and the
// account's next opening; an add asked without a mark, or after a marked add that failed, carries
// none; a written-back operation and a split line carry theirs.
TEST_F(EngineOperations, AnAddsMarkStaysInItsBlockWhateverChangesItAndNoOtherAddTakesIt)
{
    Start({{"Courant"}});
    int compte = OpenCompte();
    const auto found = [&](uint64_t mark) {
        unsigned int number = 0, line = 0;
        if (!VRLSynchroFindAddMark(mGroupe, compte, mark, &number, &line))
            return std::string("none");
        return std::to_string(number) + "/" + std::to_string(line);
    };
    int cursor = 0;
    // The mark waits for the next add and is used up by it. The operation takes this one, so the
    // split line needs a mark of its own.
    VRLSynchroMarkNextAdd(0x1111);
    VRLDazodoSynchroOperation marked = Record("Marqué", -30.0);
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &marked, &cursor));
    VRLSynchroMarkNextAdd(0x2222);
    VRLDazodoSynchroSousOp line;
    SetText(line.label, "Pain");
    line.amount = -10.0;
    ASSERT_TRUE(VRLSynchroAddSousOperation(mGroupe, compte, marked.number, &line, &cursor));
    // No mark is set before this add. It shows that 0x2222 was used up by the line and does not
    // stay for later adds.
    VRLDazodoSynchroOperation plain = Record("Sans marque", -5.0);
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &plain, &cursor));
    VRLSynchroMarkNextAdd(0x3333);
    VRLDazodoSynchroOperation refused = Record("Refusé", -1.0);
    // The failed add must still use up 0x3333. Otherwise the next operation would carry the mark
    // of an add that never took place.
    EXPECT_FALSE(VRLSynchroAddOperation(mGroupe, 999, &refused, &cursor)); // no such account
    VRLDazodoSynchroOperation after = Record("Après", -2.0);
    ASSERT_TRUE(VRLSynchroAddOperation(mGroupe, compte, &after, &cursor));
    VRLSynchroMarkNextAdd(0x4444);
    VRLDazodoSynchroOperation back = Record("Rendu", -4.0);
    ASSERT_TRUE(VRLSynchroRestoreOperation(mGroupe, compte, &back, &cursor));

    const std::string operation = std::to_string(marked.number) + "/0";
    // For a line, the owner's number is compared in its low 16 bits, which for a number such as
    // 65537 would give 1. Here the number is small and the cast changes nothing.
    const std::string split = std::to_string(uint16_t(marked.number)) + "/" + std::to_string(line.number);
    EXPECT_EQ(found(0x1111), operation);
    EXPECT_EQ(found(0x2222), split);
    EXPECT_EQ(found(0x3333), "none");
    EXPECT_EQ(found(0x4444), std::to_string(back.number) + "/0");
    // 0 stands for "no mark", so it must find nothing, although unmarked operations such as
    // `plain` report 0.
    EXPECT_EQ(found(0), "none");

    // Changed, then deleted, then the account opened again: the block keeps its mark.
    VRLDazodoSynchroOperation changed = marked;
    changed.amount = -31.0;
    ASSERT_TRUE(VRLSynchroModifyOperation(mGroupe, compte, &changed));
    EXPECT_EQ(found(0x1111), operation);
    ASSERT_TRUE(VRLSynchroDeleteOperation(mGroupe, compte, marked.number));
    EXPECT_EQ(found(0x1111), operation);
    VRLSynchroCloseCompte(mGroupe, compte);
    compte = OpenCompte();
    EXPECT_EQ(found(0x1111), operation);
    EXPECT_EQ(found(0x2222), split);
    EXPECT_EQ(found(0x4444), std::to_string(back.number) + "/0");
    EXPECT_EQ(found(0x3333), "none");
    // What each live block carries: a sync's add its mark, any other none.
    const auto carried = [&](unsigned int number, unsigned int lineNumber) {
        // Begins at 1 so that a returned 0 was written by the call and is not the variable's
        // starting value.
        uint64_t mark = 1;
        EXPECT_TRUE(VRLSynchroGetAddMark(mGroupe, compte, number, lineNumber, &mark));
        return mark;
    };
    EXPECT_EQ(carried(back.number, 0), 0x4444u);
    EXPECT_EQ(carried(plain.number, 0), 0u);
    EXPECT_EQ(carried(after.number, 0), 0u);
    // The two questions differ on a deleted operation: a search by mark still finds its block,
    // while asking by number reports 0 because no live block answers.
    EXPECT_EQ(carried(marked.number, 0), 0u); // deleted: no live block of that number
    uint64_t none = 0;
    // An unknown account makes the call itself fail, which sets it apart from a true answer with
    // mark 0.
    EXPECT_FALSE(VRLSynchroGetAddMark(mGroupe, 999, marked.number, 0, &none));
    VRLSynchroCloseCompte(mGroupe, compte);
}
