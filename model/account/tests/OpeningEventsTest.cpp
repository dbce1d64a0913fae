/*
 * Exercises the run that carries out an account's pending events: occurrences of automatic
 * operations, conversions of forecasts, transfers posted by other accounts and the price update.
 * The fixture holds one account in memory with scripted dialogs, and its Add helpers fill the
 * record sets that the run reads. Collect builds the list without a dialog, Apply carries out a
 * list made by hand, and RunOpeningEvents does both with the dialog in between. The dialog's
 * answer must be queued with OpenEvents before that run. Collecting can itself update or remove
 * records, so tests check the stored records as well as the list.
 */
#include "foundation/CPArray.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/OpenEventList.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/CompteOperations.h"
#include "model/account/tests/FrozenClock.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// With this limit a plain schedule lists what falls up to 15 April 2027, and one with hasAdvance
// reaches 14 days further, to 29 April.
const int32_t kLimit = MakeDate(15, 4, 2027);

// Windows-1252 bytes of a UTF-8 literal, as texts are stored.
std::string Stored(const std::string& utf8)
{
    // The first byte of a Str255 is its length, so the characters start one byte after GetPtr.
    const Str255 text = Str255::FromUtf8(utf8);
    return std::string(reinterpret_cast<const char*>(text.GetPtr()) + 1, text.GetLength());
}

// One line of an event text: the 18 operation columns, the fields given by column number.
std::string Line(std::initializer_list<std::pair<int, const char*>> fields)
{
    // Columns that are not named stay empty but keep their separator, because a field is known
    // only by its place. Column 3 goes to columns[2], after two tabs, and the 18th column ends in
    // a carriage return instead of a tab.
    std::vector<std::string> columns(18);
    for (const auto& [column, text] : fields)
        columns[size_t(column - 1)] = Stored(text);
    std::string line;
    for (size_t i = 0; i < columns.size(); ++i)
        line += columns[i] + (i + 1 < columns.size() ? "\t" : "\r");
    return line;
}

// The part of an event that the schedule cases compare. follows is false for the first listed
// occurrence of a schedule and true for the later ones.
struct Listed {
    int32_t date;
    uint8_t kind;
    bool follows;

    bool operator==(const Listed&) const = default;
};

// GoogleTest prints a failed comparison through this operator. The kind is cast to int because a
// uint8_t would be printed as a character.
std::ostream& operator<<(std::ostream& out, const Listed& listed)
{
    return out << "{" << listed.date << ", kind " << int(listed.kind) << ", follows " << listed.follows
               << "}";
}

// GoogleTest builds a new fixture for each test, so records, queued answers and alerts do not pass
// from one test to the next. They do pass between the cases of a loop inside one test, which then
// has to clean up or use an account of its own.
class OpeningEvents : public ::testing::Test {
protected:
    OpeningEvents() { mCompte.Initialise(false); }

    // The formula 40 makes an operation of -40. change runs after these defaults and before the
    // record is stored, so it can replace any of them.
    int16_t AddAuto(const char* label, int32_t next, const std::function<void(OperationAuto&)>& change = {})
    {
        OperationAuto automatic;
        automatic.next = StoredDate(next);
        CopyPString(automatic.label, Str255::FromUtf8(label).GetPtr());
        CopyPString(automatic.amountFormula, Str255::FromUtf8("40").GetPtr());
        if (change)
            change(automatic);
        const int16_t id = mCompte.GetOpAutosSet().NewUniqueId();
        Str255 name = Str255::FromUtf8(label);
        mCompte.GetOpAutosSet().AddRecord(id, name, automatic, nullptr);
        return id;
    }
    OperationAuto ReadAuto(int16_t id)
    {
        OperationAuto automatic;
        mCompte.GetOpAutosSet().ReadRecord(id, automatic);
        return automatic;
    }
    // position is an output: it receives the place of the new operation, which ModifyOperation,
    // GetOperationAt and DeleteOperation need later. The returned record is a copy and does not
    // follow changes made in the account.
    OperationRecord AddOperation(const char* label, int32_t date, uint8_t state, int32_t& position)
    {
        OperationRecord record;
        InitOperationForCompte(record, mCompte, false);
        CopyPString(record.label, Str255::FromUtf8(label).GetPtr());
        record.date = StoredDate(date);
        record.state = state;
        record.amount = -40.0;
        mCompte.AddOperation(record, position, false);
        return record;
    }
    // Builds the record that a run leaves behind for a forecast it made ahead of its date. The
    // number ties it to the operation and is cut to 16 bits, so the operation must already be in
    // the account and have its number.
    int16_t AddGenerated(const OperationRecord& operation)
    {
        GenerateAuto record;
        record.date = operation.date;
        record.created = 1;
        record.number = uint16_t(operation.header.number);
        CopyPString(record.label, operation.label);
        const int16_t id = mCompte.GetOpGeneratesSet().NewUniqueId();
        Str255 name(operation.label);
        mCompte.GetOpGeneratesSet().AddRecord(id, name, record, nullptr);
        return id;
    }
    // The name carries the request, a letter for what to do and then the link number, as in "A12".
    // The text carries the fields of the operation and may be empty.
    int16_t AddPosted(const char* name, const std::string& text)
    {
        const int16_t id = mCompte.GetEventsSet().NewUniqueId();
        Str255 recordName = Str255::FromUtf8(name);
        mCompte.GetEventsSet().AddRecord(id, recordName, text.data(), int32_t(text.size()), nullptr);
        return id;
    }
    // The text another account posts for a transfer: its operation written as the event text.
    std::string PostedText(const char* label, int32_t date)
    {
        OperationRecord operation;
        InitOperationForCompte(operation, mCompte, false);
        CopyPString(operation.label, Str255::FromUtf8(label).GetPtr());
        operation.date = StoredDate(date);
        operation.amount = 25.0;
        CPHandleStream stream(true, true);
        mCompte.WriteVirementEvent(operation, false, stream);
        std::string bytes(size_t(stream.GetLength()), '\0');
        // Reading starts at the current position, so the stream goes back to its start before the
        // written bytes are fetched.
        stream.Seek(0, kSeekFromStart);
        int32_t count = int32_t(bytes.size());
        stream.Read(bytes.data(), count);
        return bytes;
    }
    std::vector<VRLOpenEvent> Collect(int32_t limit)
    {
        CPArray_T<VRLOpenEvent> events;
        mCompte.CollectOpeningEvents(true, limit, events);
        std::vector<VRLOpenEvent> items(events.GetCount());
        // The array counts from 1 and the vector from 0, so the first event lands in items[0].
        for (uint32_t i = 1; i <= events.GetCount(); ++i)
            events.GetItemAt(i, items[i - 1]);
        return items;
    }
    std::vector<Listed> CollectListed(int32_t limit)
    {
        std::vector<Listed> listed;
        for (const VRLOpenEvent& event : Collect(limit))
            listed.push_back({event.date.Stored(), event.kind, event.follows != 0});
        return listed;
    }
    std::vector<OperationRecord> Operations() { return AllOperations(mCompte); }
    // Goes round both the collection and the dialog, so a test can carry out an event that
    // collecting would drop, such as a conversion whose link matches no operation.
    void Apply(std::vector<VRLOpenEvent> items)
    {
        CPArray_T<VRLOpenEvent> events;
        for (const VRLOpenEvent& event : items)
            events.AppendItem(event);
        mCompte.ApplyOpeningEvents(events);
    }
    // The mark letters are A for active, R for postponed and S for deleted. Date, label and state
    // are not set, so a test that uses this relies on the record the id points to.
    static VRLOpenEvent Event(uint8_t source, uint8_t kind, int16_t id, char mark = 'A')
    {
        VRLOpenEvent event;
        event.source = source;
        event.kind = kind;
        event.recordId = id;
        event.deleted = mark == 'S' ? 1 : 0;
        event.postponed = mark == 'R' ? 1 : 0;
        return event;
    }

    // Members are built in this order and destroyed in reverse. The account comes last because it
    // is built on mFiles, and so the files, the group and the scripted dialogs are all still there
    // while it is being destroyed.
    CPScriptedDialogServices mDialogs;
    VRLScriptedEditDialogServices mEditDialogs;
    MemoryGroupe mGroupe;
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
};

TEST_F(OpeningEvents, ScheduleGivesItsOccurrencesUpToTheLimit)
{
    using Change = std::function<void(OperationAuto&)>;
    struct Case {
        const char* name;
        int32_t next;
        Change change;
        std::vector<Listed> expected;
    };
    const int32_t jan31 = MakeDate(31, 1, 2027);
    const int32_t feb28 = MakeDate(28, 2, 2027);
    const int32_t mar31 = MakeDate(31, 3, 2027);
    const int32_t twoWeeksAfter = AddDays(kLimit, 14);
    // Kind 1 is an occurrence that is due and kind 0 a forecast made ahead. The monthly case
    // starts on 31 January, is held to 28 February and returns to 31 March; the next one, 30
    // April, is past the limit. With hasAdvance, 29 April is still listed and one second later is
    // not.
    const Case cases[] = {
        {"monthly from the 31st", jan31, {}, {{jan31, 1, false}, {feb28, 1, true}, {mar31, 1, true}}},
        {"on the limit", kLimit, {}, {{kLimit, 1, false}}},
        {"ahead by two weeks",
         twoWeeksAfter,
         [](OperationAuto& a) { a.hasAdvance = 1; },
         {{twoWeeksAfter, 0, false}}},
        {"a second too far ahead", twoWeeksAfter + 1, [](OperationAuto& a) { a.hasAdvance = 1; }, {}},
        {"not ahead", AddDays(kLimit, 1), {}, {}},
        {"one left of three",
         jan31,
         [](OperationAuto& a) {
             // Three allowed less two done leaves one: 31 January is listed, and 28 February is
             // not although it lies before the limit.
             a.hasCountLimit = 1;
             a.limitCount = 3;
             a.doneCount = 2;
         },
         {{jan31, 1, false}}},
        {"none left of three",
         jan31,
         [](OperationAuto& a) {
             a.hasCountLimit = 1;
             a.limitCount = 3;
             a.doneCount = 3;
         },
         {}},
        {"February left out does not count",
         jan31,
         [](OperationAuto& a) {
             // A month left out uses up none of the count. With two allowed, both 31 January and
             // 31 March are listed.
             a.SetMonthEnabled(2, false);
             a.hasCountLimit = 1;
             a.limitCount = 2;
         },
         {{jan31, 1, false}, {mar31, 1, true}}},
        {"date limit on the first",
         jan31,
         [jan31](OperationAuto& a) {
             // The limit date is inclusive: 31 January itself is listed, and 28 February is the
             // first to fall after it.
             a.hasDateLimit = 1;
             a.limitDate = StoredDate(jan31);
         },
         {{jan31, 1, false}}},
        {"date limit before",
         jan31,
         [](OperationAuto& a) {
             a.hasDateLimit = 1;
             a.limitDate = StoredDate(MakeDate(1, 1, 2027));
         },
         {}},
        {"yearly",
         MakeDate(15, 12, 2025),
         [](OperationAuto& a) { a.periodCount = 12; },
         {{MakeDate(15, 12, 2025), 1, false}, {MakeDate(15, 12, 2026), 1, true}}},
        // Records no dialog could make: they would never move on.
        {"no period", jan31, [](OperationAuto& a) { a.periodCount = 0; }, {}},
        {"hours", jan31, [](OperationAuto& a) { a.periodUnit = kUnitHours; }, {}},
        {"no month", jan31, [](OperationAuto& a) { a.months = 0; }, {}},
    };
    for (const Case& c : cases) {
        const int16_t id = AddAuto("Loyer", c.next, c.change);
        // Listing must not advance the schedule. Its next date and count move only when the events
        // are carried out, so they are compared before and after.
        const OperationAuto before = ReadAuto(id);
        EXPECT_EQ(CollectListed(kLimit), c.expected) << c.name;
        const OperationAuto after = ReadAuto(id);
        EXPECT_EQ(after.next, before.next) << c.name;
        EXPECT_EQ(after.doneCount, before.doneCount) << c.name;
        // The cases share one account, so a schedule left behind would add its occurrences to the
        // following case.
        mCompte.GetOpAutosSet().RemoveRecordById(id);
    }
}

TEST_F(OpeningEvents, ForecastOperationsFollowTheirOperation)
{
    int32_t position = 0;
    OperationRecord moved = AddOperation("Plus tard", MakeDate(10, 4, 2027), kStatePrevu, position);
    const int16_t movedId = AddGenerated(moved);
    // The operation moves from 10 to 20 April while its record still says 10 April. Going by the
    // record would list it, going by the operation puts it past the limit.
    moved.date = StoredDate(MakeDate(20, 4, 2027));
    mCompte.ModifyOperation(position, moved);

    OperationRecord earlier = AddOperation("Plus tôt", MakeDate(14, 4, 2027), kStatePrevu, position);
    const int16_t earlierId = AddGenerated(earlier);
    // Moved from 14 to 12 April, both within the limit, so this one is listed and its date shows
    // which of the two was used.
    earlier.date = StoredDate(MakeDate(12, 4, 2027));
    mCompte.ModifyOperation(position, earlier);

    OperationRecord engaged = AddOperation("Engagée", MakeDate(1, 4, 2027), kStatePrevu, position);
    const int16_t engagedId = AddGenerated(engaged);
    // A forecast that has already been engaged has nothing left to convert, so it is not listed.
    engaged.state = kStateEngage;
    mCompte.ModifyOperation(position, engaged);

    AddOperation("Supprimée", MakeDate(1, 4, 2027), kStatePrevu, position);
    OperationRecord deleted;
    mCompte.GetOperationAt(position, deleted);
    const int16_t deletedId = AddGenerated(deleted);
    mCompte.DeleteOperation(position);

    // The first collection writes to the records, and the second must still give the same single
    // event from what the first one stored.
    for (int run = 0; run < 2; ++run) {
        const std::vector<VRLOpenEvent> events = Collect(kLimit);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, kOpenEventConvertAuto);
        EXPECT_EQ(events[0].state, kStateEngage);
        EXPECT_EQ(events[0].date, MakeDate(12, 4, 2027));
        EXPECT_EQ(events[0].recordId, earlierId);
        EXPECT_EQ(PStringView(events[0].label), Stored("Plus tôt"));
    }
    GenerateAuto record;
    mCompte.GetOpGeneratesSet().ReadRecord(movedId, record);
    // The record has taken the new date of its operation and is not done, so it can still be
    // listed by a run with a later limit.
    EXPECT_EQ(record.date.Stored(), MakeDate(20, 4, 2027));
    EXPECT_EQ(record.done, 0);
    // Where the operation was engaged or deleted, the record is marked done but still exists after
    // collecting.
    for (const int16_t id : {engagedId, deletedId}) {
        mCompte.GetOpGeneratesSet().ReadRecord(id, record);
        EXPECT_EQ(record.done, 1);
    }
}

TEST_F(OpeningEvents, OneDayListsSchedulesThenPostedTransfersThenThePriceUpdate)
{
    const int32_t day = MakeDate(2, 4, 2027);
    // The price update has no date of its own in a record. With the clock held on this day it
    // falls on the same date as the others, and only source and label are left to order the list.
    FrozenClock clock(day);
    AddAuto("Loyer", day);
    AddAuto("Électricité", day);
    int32_t position = 0;
    AddGenerated(AddOperation("Assurance", day, kStatePrevu, position));
    AddPosted("A12", PostedText("Virement reçu", day));
    VRLCompteTitresPrefs prefs;
    // GetTitresPrefs fills prefs and returns it, so the flag is set on the current preferences. It
    // has to be written back for the run to list the price update.
    mCompte.GetTitresPrefs(prefs).byte8 = 1;
    mCompte.SetTitresPrefs(prefs);

    const std::vector<VRLOpenEvent> events = Collect(kLimit);
    std::vector<std::string> listed;
    for (const VRLOpenEvent& event : events) {
        EXPECT_EQ(event.date, day);
        // Schedules and forecast conversions share source 0 and so mix by label: "Assurance" is a
        // conversion, yet it comes before both schedules. The price update has an empty label,
        // which leaves "2 " with its space.
        listed.push_back(std::to_string(event.source) + " " + Str255(event.label).ToUtf8());
    }
    EXPECT_EQ(listed,
              (std::vector<std::string>{"0 Assurance", "0 Électricité", "0 Loyer", "1 Virement reçu", "2 "}));
}

TEST_F(OpeningEvents, PostedTransfersListByTheirLetter)
{
    const int16_t unknown = AddPosted("X12", PostedText("Inconnu", MakeDate(1, 4, 2027)));
    // This text is empty, so the date and label checked below can come only from the counterpart.
    const int16_t conversion = AddPosted("C7", "");
    const int16_t deletion = AddPosted("D3", PostedText("Retrait", MakeDate(3, 4, 2027)));
    int32_t position = 0;
    for (const auto& [label, link] : {std::pair{"Prevu recu", 7}, std::pair{"Retrait recu", 3}}) {
        OperationRecord counterpart = AddOperation(label, MakeDate(2, 4, 2027), kStatePrevu, position);
        // The link is the number after the letter: "C7" finds the operation with counterpartNumber
        // 7 and "D3" the one with 3. Without these two operations neither event would be listed.
        counterpart.counterpartNumber = link;
        mCompte.ModifyOperation(position, counterpart);
    }

    const std::vector<VRLOpenEvent> events = Collect(kLimit);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].recordId, conversion);
    EXPECT_EQ(events[0].kind, kOpenEventConvertVirement);
    EXPECT_EQ(events[0].date, MakeDate(2, 4, 2027));
    EXPECT_EQ(PStringView(events[0].label), "Prevu recu");
    // A conversion or deletion names the counterpart it acts on.
    EXPECT_EQ(events[1].recordId, deletion);
    EXPECT_EQ(events[1].kind, kOpenEventDeleteVirement);
    EXPECT_EQ(PStringView(events[1].label), "Retrait recu");
    // A letter that is not known is left out of the list, but its record stays in the account.
    EXPECT_TRUE(mCompte.GetEventsSet().Exists(unknown));
}

// An event with nothing to act on would change nothing: it is not listed, and goes.
TEST_F(OpeningEvents, PostedTransfersWithNothingToActOnAreNotListed)
{
    // C7, D3 and D4 find no operation with their link, and M5 and A6 have no text to take fields
    // from. Collecting alone removes them, with no dialog and no run.
    const int16_t idle[] = {AddPosted("C7", ""), AddPosted("D3", PostedText("Retrait", MakeDate(3, 4, 2027))),
                            AddPosted("D4", ""), AddPosted("M5", ""), AddPosted("A6", "")};
    // A creation needs no counterpart, only its text, so this one is listed while the others go.
    const int16_t created = AddPosted("A8", PostedText("Virement reçu", MakeDate(3, 4, 2027)));

    const std::vector<VRLOpenEvent> events = Collect(kLimit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].recordId, created);
    for (const int16_t id : idle)
        EXPECT_FALSE(mCompte.GetEventsSet().Exists(id)) << id;
}

TEST_F(OpeningEvents, WrongFormulaAlertsOnceAndOthersStillList)
{
    // Dated 1 February and monthly, this schedule has three occurrences up to the limit. The alert
    // must come once for the schedule and not once for each occurrence, and the next schedule must
    // still be read.
    AddAuto("Cassée", MakeDate(1, 2, 2027),
            [](OperationAuto& a) { CopyPString(a.amountFormula, Str255::FromUtf8("3#").GetPtr()); });
    AddAuto("Loyer", MakeDate(1, 4, 2027));
    const std::vector<VRLOpenEvent> events = Collect(kLimit);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(PStringView(events[0].label), "Loyer");
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
}

TEST_F(OpeningEvents, NothingToShowOpensNoDialogAndTheSettingGatesOpening)
{
    // The setting is on here, so it is the empty list that keeps the dialog closed.
    mCompte.SetGenererAuto(true);
    mCompte.RunOpeningEvents(true, kLimit);
    EXPECT_TRUE(mEditDialogs.Calls().empty());

    const int16_t id = AddAuto("Loyer", MakeDate(1, 4, 2027));
    // Now there is an event to show, so only the setting can keep the dialog closed. The first
    // argument of RunOpeningEvents is true for a run at opening and false for one by command.
    mCompte.SetGenererAuto(false);
    mCompte.RunOpeningEvents(true, kLimit);
    EXPECT_TRUE(mEditDialogs.Calls().empty());

    // By command the setting does not count; "Plus-tard" carries nothing out.
    mEditDialogs.OpenEvents({}, false);
    mCompte.RunOpeningEvents(false, kLimit);
    ASSERT_EQ(mEditDialogs.Calls().size(), 1u);
    EXPECT_EQ(mEditDialogs.Calls()[0].kind, VRLEditDialogKind::kOpenEvents);
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(ReadAuto(id).next, MakeDate(1, 4, 2027));
}

TEST_F(OpeningEvents, OccurrenceMadeAheadIsAForecastConvertedWhenDue)
{
    // 22 April 2027 is after the limit but within the 14 days of advance, so the occurrence is
    // made as a forecast.
    const int32_t next = AddDays(kLimit, 7);
    SousOpPredefinie line;
    line.hasAmount = 0;
    CopyPString(line.label, Str255::FromUtf8("Charges").GetPtr());
    CopyPString(line.amountFormula, Str255::FromUtf8("10").GetPtr());
    Str255 lineName = Str255::FromUtf8("Charges");
    mCompte.GetSsOpPredsSet().AddRecord(3, lineName, line, nullptr);
    const int16_t id = AddAuto("Loyer", next, [](OperationAuto& a) { a.hasAdvance = 1; });
    CPArray_T<int16_t> lines;
    // The split line is attached by the id of its predefined record, the 3 given to AddRecord
    // above.
    lines.AppendItem(int16_t(3));
    mCompte.SetAutoSousOperations(id, Str255::FromUtf8("Loyer"), lines);

    mEditDialogs.OpenEvents({}, true);
    mCompte.RunOpeningEvents(false, kLimit);
    std::vector<OperationRecord> operations = Operations();
    ASSERT_EQ(operations.size(), 1u);
    const OperationRecord made = operations[0];
    EXPECT_EQ(made.date.Stored(), next);
    EXPECT_EQ(made.state, kStatePrevu);
    EXPECT_DOUBLE_EQ(made.amount, -40.0);
    EXPECT_EQ(made.splitCount, 1);
    // The split line takes the sign of its operation: the formula 10 gives -10 beside an amount of
    // -40.
    EXPECT_DOUBLE_EQ(made.splitSum, -10.0);
    const OperationAuto automatic = ReadAuto(id);
    // Making the forecast already counts as carrying the occurrence out: the schedule moves on a
    // month and its count goes up, so a later run cannot make the same one again.
    EXPECT_EQ(automatic.next, MakeDate(22, 5, 2027));
    EXPECT_EQ(automatic.doneCount, 1);

    VRLCompteOpGeneratesSet& generated = mCompte.GetOpGeneratesSet();
    ASSERT_EQ(generated.Count(), 1);
    const int16_t generatedId = generated.IdAt(1, true);
    // This record is what lets a later run find the forecast. It stays open, with done at 0, until
    // the operation is converted.
    GenerateAuto record;
    generated.ReadRecord(generatedId, record);
    EXPECT_EQ(record.done, 0);
    EXPECT_EQ(record.date.Stored(), next);
    EXPECT_EQ(record.created, 1);
    EXPECT_EQ(record.number, uint16_t(made.header.number));
    EXPECT_EQ(PStringView(record.label), "Loyer");
    Str255 name;
    EXPECT_EQ(generated.GetName(generatedId, name).ToUtf8(), "Loyer");

    // At its date the forecast converts.
    mEditDialogs.OpenEvents({}, true);
    // With 22 April as the limit the advance reaches 6 May, short of the next occurrence on 22
    // May. The conversion is therefore the only event, and the account still has one operation
    // afterwards.
    mCompte.RunOpeningEvents(false, next);
    operations = Operations();
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(operations[0].state, kStateEngage);
    EXPECT_EQ(generated.Count(), 0);
    EXPECT_EQ(ReadAuto(id).next, MakeDate(22, 5, 2027));
}

TEST_F(OpeningEvents, OccurrencesCarriedOutInTurnEachAtTheScheduleDate)
{
    struct Case {
        const char* marks; // of the three occurrences
        std::vector<int32_t> dates;
        int16_t doneCount;
        int32_t next;
    };
    // In SAR January is dropped, February made and March postponed. The count is 1, since a
    // deleted occurrence is passed over without being counted, and next stays on the postponed 31
    // March. In SSS nothing is made, but the schedule still moves past all three to 30 April.
    const Case cases[] = {
        {"AAA",
         {MakeDate(31, 1, 2027), MakeDate(28, 2, 2027), MakeDate(31, 3, 2027)},
         3,
         MakeDate(30, 4, 2027)},
        {"SAR", {MakeDate(28, 2, 2027)}, 1, MakeDate(31, 3, 2027)},
        {"SSS", {}, 0, MakeDate(30, 4, 2027)},
    };
    for (const Case& c : cases) {
        // Each case has its own files and account, so record id 1 is free and no operation of an
        // earlier case is read back.
        MemoryCompteFiles files;
        MemoryCompte compte(files);
        compte.Initialise(false);
        OperationAuto automatic;
        automatic.next = StoredDate(MakeDate(31, 1, 2027));
        CopyPString(automatic.amountFormula, Str255::FromUtf8("40").GetPtr());
        Str255 name = Str255::FromUtf8("Loyer");
        compte.GetOpAutosSet().AddRecord(1, name, automatic, nullptr);

        // A press is a mark button with the items it applies to. Items start out active, so an A
        // needs no press. Item numbers are those of the dialog's list, which here holds just the
        // three occurrences in order of date.
        std::vector<VRLOpenEventsPress> presses;
        for (uint32_t item = 1; item <= 3; ++item) {
            if (c.marks[item - 1] == 'S')
                presses.push_back({VRLOpenEventMark::kDelete, {item}});
            else if (c.marks[item - 1] == 'R')
                presses.push_back({VRLOpenEventMark::kPostpone, {item}});
        }
        mEditDialogs.OpenEvents(presses, true);
        compte.RunOpeningEvents(false, kLimit);

        std::vector<int32_t> dates;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte.GetFirstOperation(record, position); more;
             more = compte.GetNextOperation(record, position)) {
            dates.push_back(record.date.Stored());
            EXPECT_EQ(record.state, kStateEngage);
        }
        EXPECT_EQ(dates, c.dates) << c.marks;
        compte.GetOpAutosSet().ReadRecord(1, automatic);
        EXPECT_EQ(automatic.doneCount, c.doneCount) << c.marks;
        EXPECT_EQ(automatic.next, c.next) << c.marks;
        // Occurrences that are due are engaged at once and leave no record, as there is nothing to
        // convert later.
        EXPECT_EQ(compte.GetOpGeneratesSet().Count(), 0);
    }
}

// An occurrence's formula is money of the account when it is made: "100/3" three times is
// -33,33 three times and the balance moves by -99,99; a converted account's divided formula gives
// the franc amount to the cent. No stored amount is out of the account's decimals.
TEST_F(OpeningEvents, OccurrencesMadeFromAFormulaAreMoneyOfTheAccount)
{
    // 45 / 0.152449017237 is 295.1806..., kept as 295.18. The whole formula 10 shows that rounding
    // leaves an exact amount alone.
    const struct {
        const char* formula;
        double amount;
    } cases[] = {{"100/3", -33.33}, {"45/0.152449017237", -295.18}, {"10", -10.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        MemoryCompteFiles files;
        MemoryCompte compte(files);
        compte.Initialise(false);
        OperationAuto automatic;
        automatic.next = StoredDate(MakeDate(5, 1, 2027));
        CopyPString(automatic.amountFormula, Str255::FromUtf8(c.formula).GetPtr());
        Str255 name = Str255::FromUtf8("Loyer indexe");
        compte.GetOpAutosSet().AddRecord(1, name, automatic, nullptr);
        mEditDialogs.OpenEvents({}, true);
        // The limit of 10 March takes in 5 January, 5 February and 5 March, which makes the three
        // operations expected below.
        compte.RunOpeningEvents(false, MakeDate(10, 3, 2027));

        const std::vector<OperationRecord> made = AllOperations(compte);
        ASSERT_EQ(made.size(), 3u);
        for (const OperationRecord& operation : made)
            EXPECT_DOUBLE_EQ(+operation.amount, c.amount);
        EXPECT_TRUE(AmountsOutOfDecimals(compte, 2).empty());
    }
}

TEST_F(OpeningEvents, AllPostponedChangesNothingButTheMonthSkip)
{
    // January is switched off while next stands on 15 January, so the first occurrence is 15
    // February, followed by 15 March and 15 April, which is the limit itself.
    const int16_t id =
        AddAuto("Loyer", MakeDate(15, 1, 2027), [](OperationAuto& a) { a.SetMonthEnabled(1, false); });
    int32_t position = 0;
    AddGenerated(AddOperation("Assurance", MakeDate(1, 4, 2027), kStatePrevu, position));
    AddPosted("A12", PostedText("Virement reçu", MakeDate(3, 4, 2027)));
    // With no letter in its name this event is not listed, but its record is kept. That is why the
    // list has five items, three occurrences, one forecast and A12, while two posted events remain
    // at the end.
    AddPosted("", PostedText("Sans nom", MakeDate(3, 4, 2027)));

    // Created after the setup, so that the messages sent by adding records and operations are not
    // recorded.
    MessageRecorder messages(mCompte);
    mEditDialogs.OpenEvents({{VRLOpenEventMark::kPostpone, {1, 2, 3, 4, 5}}}, true);
    mCompte.RunOpeningEvents(false, kLimit);

    std::vector<int32_t> compteMessages;
    for (const RecordedMessage& message : messages.Messages())
        if (message.messageClass == kMsgClassCompte)
            compteMessages.push_back(message.message);
    // The begin and end of a change are sent even when nothing is carried out, with nothing
    // between them.
    EXPECT_EQ(compteMessages, (std::vector<int32_t>{kMsgCompteChangeBegin, kMsgCompteChangeEnd}));
    EXPECT_EQ(Operations().size(), 1u);
    EXPECT_EQ(mCompte.GetOpGeneratesSet().Count(), 1);
    EXPECT_EQ(mCompte.GetEventsSet().Count(), 2);
    // The skip over January is stored although the occurrences were postponed. The count stays at
    // 0, because a skipped month is not an occurrence.
    EXPECT_EQ(ReadAuto(id).next, MakeDate(15, 2, 2027));
    EXPECT_EQ(ReadAuto(id).doneCount, 0);
}

TEST_F(OpeningEvents, ForecastConversionByMark)
{
    struct Case {
        uint8_t stateBefore;
        char mark;
        uint8_t stateAfter;
        bool recordKept;
    };
    // Only a postponed conversion keeps its record for another run. Deleting drops the record and
    // leaves the operation a forecast. An operation engaged in the meantime keeps its state, and
    // its record goes as well.
    const Case cases[] = {
        {kStatePrevu, 'A', kStateEngage, false},
        {kStateEngage, 'A', kStateEngage, false},
        {kStatePrevu, 'S', kStatePrevu, false},
        {kStatePrevu, 'R', kStatePrevu, true},
    };
    for (const Case& c : cases) {
        int32_t position = 0;
        OperationRecord operation = AddOperation("Assurance", MakeDate(1, 4, 2027), kStatePrevu, position);
        const int16_t id = AddGenerated(operation);
        operation.state = c.stateBefore;
        // The state is set before the recorder is created, so this change does not appear among
        // the messages of the run.
        mCompte.ModifyOperation(position, operation);
        MessageRecorder messages(mCompte);
        Apply({Event(kOpenEventAuto, kOpenEventConvertAuto, id, c.mark)});
        mCompte.GetOperationAt(position, operation);
        EXPECT_EQ(operation.state, c.stateAfter) << c.mark;
        EXPECT_EQ(mCompte.GetOpGeneratesSet().Exists(id), c.recordKept) << c.mark;
        std::vector<int32_t> sent;
        for (const RecordedMessage& message : messages.Messages())
            if (message.messageClass == kMsgClassCompte)
                sent.push_back(message.message);
        // An operation is announced as modified only if its state really changed; the second case,
        // engaged before and after, sends just the begin and the end.
        const std::vector<int32_t> expected =
            c.stateBefore != c.stateAfter
                ? std::vector<int32_t>{kMsgCompteChangeBegin, kMsgOperationModified, kMsgCompteChangeEnd}
                : std::vector<int32_t>{kMsgCompteChangeBegin, kMsgCompteChangeEnd};
        EXPECT_EQ(sent, expected) << c.mark;
    }
}

TEST_F(OpeningEvents, OccurrenceWhoseFormulaFailsIsNotMade)
{
    const int16_t id = AddAuto("Cassée", MakeDate(1, 2, 2027), [](OperationAuto& a) {
        CopyPString(a.amountFormula, Str255::FromUtf8("3#").GetPtr());
    });
    // Applied directly, since collecting would leave out a schedule whose formula fails. The run
    // must alert, make nothing and leave next and the count as they were, so that the occurrence
    // is still due.
    Apply({Event(kOpenEventAuto, kOpenEventCreatePrevu, id)});
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(mCompte.GetOpGeneratesSet().Count(), 0);
    EXPECT_EQ(ReadAuto(id).next, MakeDate(1, 2, 2027));
    EXPECT_EQ(ReadAuto(id).doneCount, 0);
    EXPECT_EQ(mDialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
}

TEST_F(OpeningEvents, PostedCreationMakesTheCounterpartWithItsSplitLines)
{
    mGroupe.AddDevise(2, "USD");
    Devise dollar;
    mGroupe.GetDevisesSet().ReadRecord(2, dollar);
    // The rate must differ from 1, or converted and posted amounts would be the same and the test
    // could not tell them apart.
    dollar.rate = 2.0;
    mGroupe.GetDevisesSet().WriteRecord(2, dollar);
    const FourCharCode usd = FourCharLo("USD ");
    mCompte.SetDeviseCode(usd);
    // The first line is the operation, and each line after it a split line, which here needs only
    // a label and an amount. The name gives the link number, 77.
    AddPosted("A77", Line({{1, "15/04/27"}, {3, "Virement"}, {9, "Engagé"}, {10, "100"}}) +
                         Line({{3, "Part A"}, {10, "60"}}) + Line({{3, "Part B"}, {10, "40"}}));

    MessageRecorder messages(mCompte);
    mEditDialogs.OpenEvents({}, true);
    mCompte.RunOpeningEvents(false, kLimit);

    std::vector<int32_t> sent;
    for (const RecordedMessage& message : messages.Messages())
        if (message.messageClass == kMsgClassCompte)
            sent.push_back(message.message);
    // One addition for the operation and one for each split line, all within a single begin and
    // end. No separate modification is announced for the totals.
    EXPECT_EQ(sent, (std::vector<int32_t>{kMsgCompteChangeBegin, kMsgOperationAdded, kMsgSousOperationAdded,
                                          kMsgSousOperationAdded, kMsgCompteChangeEnd}));
    OperationRecord counterpart;
    int32_t position = 0;
    ASSERT_TRUE(mCompte.FindOperationByLink(77, counterpart, position));
    EXPECT_EQ(counterpart.date.Stored(), kLimit);
    EXPECT_EQ(counterpart.state, kStateEngage);
    const double converted = CurrentGroupe->ConvertFromReference(int32_t(usd), 60.0);
    // Guards the comparison of amounts below: if the conversion did nothing, they would pass
    // without proving anything.
    EXPECT_NE(converted, 60.0);
    EXPECT_EQ(counterpart.splitCount, 2);
    std::vector<double> amounts;
    SousOperationRecord line;
    int32_t linePosition = 0;
    for (bool more = mCompte.GetFirstSousOperation(counterpart.header.number, line, linePosition); more;
         more = mCompte.GetNextSousOperation(counterpart.header.number, line, linePosition)) {
        amounts.push_back(line.amount);
        // The amount is in dollars, the currency of the account, while the line remembers the
        // euros in which it was posted. Currency codes have four characters, hence the trailing
        // space.
        EXPECT_EQ(line.entryCurrency, FourCharLo("EUR "));
    }
    EXPECT_EQ(amounts,
              (std::vector<double>{converted, CurrentGroupe->ConvertFromReference(int32_t(usd), 40.0)}));
    EXPECT_EQ(mCompte.GetEventsSet().Count(), 0);
}

TEST_F(OpeningEvents, RefusedSplitFieldAlertsAndTheLineIsStillAdded)
{
    // "abc" is refused as an amount, while the empty amount of "Vide" is no error. That gives one
    // alert for two lines, and both are still added.
    AddPosted("A78", Line({{1, "15/04/27"}, {3, "Virement"}, {10, "100"}}) +
                         Line({{3, "Part"}, {10, "abc"}}) + Line({{3, "Vide"}}));
    mEditDialogs.OpenEvents({}, true);
    mCompte.RunOpeningEvents(false, kLimit);
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Impossible d'importer abc dans Montant !");
    OperationRecord counterpart;
    int32_t position = 0;
    ASSERT_TRUE(mCompte.FindOperationByLink(78, counterpart, position));
    EXPECT_EQ(counterpart.splitCount, 2);
}

TEST_F(OpeningEvents, PostedChangesReachTheCounterpartOfTheirLink)
{
    struct Case {
        const char* name;
        std::string text;
        bool live;
        uint8_t state;
        const char* label;
    };
    // C engages the operation, M rewrites its fields from the text, and D deletes it. Link 999
    // matches nothing and a bare "D" has no number, so the operation stays as it was in those
    // cases. The posted event is used up in all six.
    const Case cases[] = {
        {"C55", "", true, kStateEngage, "Avant"},
        {"M55", Line({{1, "10/04/27"}, {3, "Après"}, {9, "Prévu"}, {10, "30"}}), true, kStatePrevu, "Après"},
        {"D55", "", false, kStatePrevu, "Avant"},
        {"C999", "", true, kStatePrevu, "Avant"},
        {"M999", Line({{3, "Après"}}), true, kStatePrevu, "Avant"},
        {"D", "", true, kStatePrevu, "Avant"},
    };
    for (const Case& c : cases) {
        int32_t position = 0;
        OperationRecord counterpart = AddOperation("Avant", MakeDate(1, 4, 2027), kStatePrevu, position);
        counterpart.counterpartNumber = 55;
        mCompte.ModifyOperation(position, counterpart);
        const int16_t id = AddPosted(c.name, c.text);
        uint8_t kind = kOpenEventCreateVirement;
        switch (c.name[0]) {
        case 'M':
            kind = kOpenEventModifyVirement;
            break;
        case 'C':
            kind = kOpenEventConvertVirement;
            break;
        default:
            kind = kOpenEventDeleteVirement;
        }
        Apply({Event(kOpenEventVirement, kind, id)});
        // A deleted operation can still be read at its position: its block is no longer live, but
        // the label and state remain.
        mCompte.GetOperationAt(position, counterpart);
        EXPECT_EQ(counterpart.header.flag == kBlockLive, c.live) << c.name;
        EXPECT_EQ(counterpart.state, c.state) << c.name;
        EXPECT_EQ(PStringView(counterpart.label), Stored(c.label)) << c.name;
        EXPECT_FALSE(mCompte.GetEventsSet().Exists(id)) << c.name;
        if (c.live) {
            // Takes link 55 off this operation, so that the next case finds its own and not this
            // one. A deleted operation is no longer live and does not need it.
            counterpart.counterpartNumber = 0;
            mCompte.ModifyOperation(position, counterpart);
        }
    }
}

TEST_F(OpeningEvents, StoreErrorEndsTheRunAndKeepsWhatWasDone)
{
    // D999 has no operation to delete, so carrying it out writes no operation block and it
    // completes despite the failure set below.
    const int16_t posted = AddPosted("D999", "");
    const int16_t id = AddAuto("Loyer", MakeDate(20, 4, 2027));
    // Set only after the setup, whose records have to be stored first.
    mFiles.failBlockWrites = true;
    MessageRecorder messages(mCompte);
    // The first event is carried out and the second throws when it writes its operation. The
    // exception has to reach the caller, since the run does not go on after a store error.
    EXPECT_THROW(Apply({Event(kOpenEventVirement, kOpenEventDeleteVirement, posted),
                        Event(kOpenEventAuto, kOpenEventCreateEngage, id)}),
                 CPException);
    // What was finished before the error stays finished. The schedule keeps its date and count, so
    // its occurrence is not lost.
    EXPECT_FALSE(mCompte.GetEventsSet().Exists(posted));
    EXPECT_EQ(ReadAuto(id).next, MakeDate(20, 4, 2027));
    EXPECT_EQ(ReadAuto(id).doneCount, 0);
    ASSERT_FALSE(messages.Messages().empty());
    // The end of the change is sent even when the run leaves by an exception, so listeners are not
    // left waiting inside an open change.
    EXPECT_EQ(messages.Messages().back().message, kMsgCompteChangeEnd);
}

// An account whose destinations resolve to the files a test names.
class LinkedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;

    bool LocateTarget(const CompteTarget& record, const Str255&, CPFileSpec& file, bool) override
    {
        // Only the value 1 resolves; for any other the file is left untouched and false is
        // returned.
        if (record.value != 1)
            return false;
        file = mTarget;
        return true;
    }

    CPFileSpec mTarget;
};

TEST(OpeningEventsTransfer, OccurrenceOfATransferMakesItsCounterpartWithTheSplitLines)
{
    CPScriptedDialogServices dialogs;
    VRLScriptedEditDialogServices editDialogs;
    // The files outlive the container, which deletes the accounts; the group goes first, so
    // the container does not take it for its own.
    MemoryCompteFiles sourceFiles;
    MemoryCompteFiles destinationFiles;
    VRLContainer container;
    container.Start();
    MemoryGroupe groupe;
    MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\Epargne.CPT").GetPtr(), destinationFiles.spec);
    auto* source = new LinkedCompte(sourceFiles);
    auto* destination = new MemoryCompte(destinationFiles);
    source->Initialise(false);
    destination->Initialise(false);
    // The same file spec is given to the destination account and to the lookup, so the transfer
    // reaches the account that is already open. It must therefore be filled in before either use.
    source->mTarget = destinationFiles.spec;
    Str255 name = Str255::FromUtf8("Livret");
    source->GetTargetsSet().AddRecord(1, name, CompteTarget{1}, nullptr);

    SousOpPredefinie line;
    line.hasAmount = 0;
    CopyPString(line.amountFormula, Str255::FromUtf8("15").GetPtr());
    name = Str255::FromUtf8("Part");
    source->GetSsOpPredsSet().AddRecord(3, name, line, nullptr);
    OperationAuto automatic;
    automatic.next = StoredDate(MakeDate(1, 4, 2027));
    // This is the id of the record added to the targets set, which holds the value 1 that
    // LocateTarget accepts.
    automatic.targetId = 1;
    CopyPString(automatic.label, Str255::FromUtf8("Épargne").GetPtr());
    CopyPString(automatic.amountFormula, Str255::FromUtf8("40").GetPtr());
    name = Str255::FromUtf8("Épargne");
    source->GetOpAutosSet().AddRecord(1, name, automatic, nullptr);
    CPArray_T<int16_t> lines;
    lines.AppendItem(int16_t(3));
    source->SetAutoSousOperations(1, name, lines);

    // Both answers are queued before the run, as the scripted dialogs reply from what they were
    // given beforehand.
    dialogs.AnswerYes();
    editDialogs.OpenEvents({}, true);
    source->RunOpeningEvents(false, kLimit);

    OperationRecord made;
    int32_t position = 0;
    ASSERT_TRUE(source->GetFirstOperation(made, position));
    EXPECT_NE(made.transferLink, 0);
    EXPECT_EQ(made.splitCount, 1);
    OperationRecord counterpart;
    // The two operations share one link: transferLink in the source is the number by which the
    // destination finds its counterpart. The signs turn round, so the counterpart receives 40 with
    // a split line of 15.
    ASSERT_TRUE(destination->FindOperationByLink(made.transferLink, counterpart, position));
    EXPECT_DOUBLE_EQ(counterpart.amount, 40.0);
    EXPECT_EQ(counterpart.splitCount, 1);
    EXPECT_DOUBLE_EQ(counterpart.splitSum, 15.0);
}

} // namespace
