/*
 * Checks the list of events that an account offers when it opens: the order in which
 * InsertOpenEvent places them, the texts of a row, and how MarkOpenEvents spreads a mark over
 * related items. The tests build events in memory with Event, pass them through one of these
 * functions and read the list back as plain values, labels through Labels and marks as a string of
 * letters through Marks. SetMarks does the reverse of Marks to set up a starting state. No account
 * or dialog takes part, so a case depends just on the event fields it sets.
 */
#include "model/account/OpenEventList.h"
#include "foundation/CPArray.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

VRLOpenEvent Event(uint8_t source, uint8_t kind, int32_t recordId, bool follows, int32_t date = 1000,
                   const char* label = "")
{
    VRLOpenEvent event;
    event.source = source;
    event.kind = kind;
    event.recordId = recordId;
    event.follows = follows ? 1 : 0;
    event.date = StoredDate(date);
    CopyPString(event.label, Str255::FromUtf8(label).GetPtr());
    return event;
}

// One letter per item: A active, R postponed, S deleted.
std::string Marks(const CPArray_T<VRLOpenEvent>& events)
{
    std::string marks;
    // Items of the array count from 1 to GetCount inclusive, characters of the string from 0.
    for (uint32_t i = 1; i <= events.GetCount(); ++i) {
        VRLOpenEvent event;
        events.GetItemAt(i, event);
        // Deletion is tested first, so an item with both flags set reads as S.
        marks += event.deleted != 0 ? 'S' : (event.postponed != 0 ? 'R' : 'A');
    }
    return marks;
}

// Needs one letter per item. Both flags are written each time, so an A clears whatever mark the
// item had.
void SetMarks(CPArray_T<VRLOpenEvent>& events, const std::string& marks)
{
    for (uint32_t i = 1; i <= events.GetCount(); ++i) {
        VRLOpenEvent event;
        events.GetItemAt(i, event);
        event.deleted = marks[i - 1] == 'S' ? 1 : 0;
        event.postponed = marks[i - 1] == 'R' ? 1 : 0;
        // GetItemAt filled a local copy, so the change counts only once it is written back.
        events.SetItemAt(i, event);
    }
}

std::vector<std::string> Labels(const CPArray_T<VRLOpenEvent>& events)
{
    std::vector<std::string> labels;
    for (uint32_t i = 1; i <= events.GetCount(); ++i) {
        VRLOpenEvent event;
        events.GetItemAt(i, event);
        labels.push_back(Str255(event.label).ToUtf8());
    }
    return labels;
}

TEST(OpenEventList, OrderIsDateThenSourceThenLabelInFrenchOrder)
{
    CPArray_T<VRLOpenEvent> events;
    // "titres" goes in first and must come out last: at the same date the source decides before
    // the label. Date 999 puts "Zèbre" ahead of all, and "Électricité" sorts as an E, before
    // "Loyer", although the stored byte of É is higher than any plain letter.
    InsertOpenEvent(events, Event(kOpenEventTitres, 0, 0, false, 1000, "titres"));
    InsertOpenEvent(events, Event(kOpenEventVirement, 3, 4, false, 1000, "Banque"));
    InsertOpenEvent(events, Event(kOpenEventAuto, 1, 1, false, 1000, "Loyer"));
    InsertOpenEvent(events, Event(kOpenEventAuto, 2, 2, false, 1000, "Électricité"));
    InsertOpenEvent(events, Event(kOpenEventAuto, 1, 3, false, 999, "Zèbre"));
    EXPECT_EQ(Labels(events),
              (std::vector<std::string>{"Zèbre", "Électricité", "Loyer", "Banque", "titres"}));

    // Equal events keep the order they came in.
    CPArray_T<VRLOpenEvent> equal;
    // Date, source and label are all equal here, so ids 1 to 4 come out in turn only if a new
    // event goes in after its equals.
    for (int32_t id = 1; id <= 4; ++id)
        InsertOpenEvent(equal, Event(kOpenEventVirement, 3, id, false));
    for (uint32_t i = 1; i <= 4; ++i) {
        VRLOpenEvent event;
        equal.GetItemAt(i, event);
        EXPECT_EQ(event.recordId, int32_t(i));
    }
}

TEST(OpenEventList, EventsOfTheWindowListInTheCalendarsOrder)
{
    // From 20 January 2038 dates are stored below those of 1950.
    const std::vector<std::pair<int32_t, const char*>> days = {
        {MakeDate(6, 2, 2086), "2086"},
        {MakeDate(1, 1, 1950), "1950"},
        {MakeDate(20, 1, 2038), "2038B"},
        {MakeDate(31, 12, 1969), "1969"},
        {MakeDate(15, 3, 2040), "2040"},
        {MakeDate(19, 1, 2038), "2038A"},
        {KeptDayDate(MakeDate(1, 1, 1970)), "1970"},
    };
    CPArray_T<VRLOpenEvent> events;
    // The days go in shuffled. 2038A is the last day before the stored values drop and 2038B the
    // first after it, so comparing stored values directly would put 2038B, 2040 and 2086 ahead of
    // 1950.
    for (const auto& [date, label] : days)
        InsertOpenEvent(events, Event(kOpenEventAuto, 1, 1, false, date, label));
    EXPECT_EQ(Labels(events),
              (std::vector<std::string>{"1950", "1969", "1970", "2038A", "2038B", "2040", "2086"}));
}

TEST(OpenEventList, RowTextsNameTheKindAndTheMark)
{
    struct Case {
        VRLOpenEvent event;
        const char* text;
    };
    // The price update has one fixed text: neither its kind 6 nor its label x shows. A transfer of
    // kind 9 has no text and must give an empty string.
    const Case cases[] = {
        {Event(kOpenEventAuto, 0, 1, false, 0, "Loyer"), "Créer l'opération automatique \"Loyer\" en prévu"},
        {Event(kOpenEventVirement, 5, 1, false, 0, "Epargne"),
         "Convertir l'opération de virement \"Epargne\" de prévu en engagé"},
        {Event(kOpenEventVirement, 6, 1, false, 0, "Epargne"),
         "Supprimer l'opération de virement \"Epargne\""},
        {Event(kOpenEventTitres, 6, 0, false, 0, "x"), "Mise à jour du cours des titres"},
        {Event(kOpenEventVirement, 9, 1, false, 0, "x"), ""},
    };
    for (const Case& c : cases) {
        Str255 text;
        EXPECT_EQ(GetOpenEventText(c.event, text).ToUtf8(), c.text);
    }
    VRLOpenEvent both = Event(kOpenEventAuto, 1, 1, false);
    both.deleted = 1;
    both.postponed = 1;
    Str255 mark;
    EXPECT_EQ(GetOpenEventMarkText(both, mark).ToUtf8(), "Supprimé");
}

// Items: 1, 3 and 5 are three occurrences of automatic operation 5; 2 is a forecast operation
// whose GNRT record has the same id; 4 an occurrence of automatic operation 6.
TEST(OpenEventList, MarksKeepTheOccurrencesOfOneScheduleConsistent)
{
    struct Case {
        const char* before;
        VRLOpenEventMark mark;
        std::vector<uint32_t> items;
        const char* after;
    };
    // Postponing an occurrence postpones the later ones too: item 3 takes 5 with it. Activating or
    // deleting one activates the earlier postponed ones, so deleting 5 in RARAR gives AAAAS, while
    // an earlier deletion stays, as in SARAA. Items 2 and 4 never move with the others, and
    // positions 0 and 6 lie outside the list and are ignored.
    const Case cases[] = {
        {"AAAAA", VRLOpenEventMark::kPostpone, {3}, "AARAR"},
        {"AARAR", VRLOpenEventMark::kActivate, {5}, "AAAAA"},
        {"SARAA", VRLOpenEventMark::kActivate, {5}, "SAAAA"},
        {"SASAA", VRLOpenEventMark::kPostpone, {1}, "RARAR"},
        {"RARAR", VRLOpenEventMark::kDelete, {1}, "SARAR"},
        {"RARAR", VRLOpenEventMark::kDelete, {5}, "AAAAS"},
        {"AAAAA", VRLOpenEventMark::kPostpone, {3, 5}, "AARAR"},
        {"AAAAA", VRLOpenEventMark::kPostpone, {5, 3}, "AARAR"},
        {"AAAAA", VRLOpenEventMark::kPostpone, {2}, "ARAAA"},
        {"ARARA", VRLOpenEventMark::kActivate, {2, 4}, "AAAAA"},
        {"AAAAA", VRLOpenEventMark::kDelete, {0, 6}, "AAAAA"},
    };
    for (const Case& c : cases) {
        CPArray_T<VRLOpenEvent> events;
        // AppendItem keeps the items where they are put, which the positions in the cases rely on;
        // InsertOpenEvent would sort them.
        events.AppendItem(Event(kOpenEventAuto, kOpenEventCreateEngage, 5, false));
        events.AppendItem(Event(kOpenEventAuto, kOpenEventConvertAuto, 5, false));
        events.AppendItem(Event(kOpenEventAuto, kOpenEventCreateEngage, 5, true));
        events.AppendItem(Event(kOpenEventAuto, kOpenEventCreateEngage, 6, false));
        events.AppendItem(Event(kOpenEventAuto, kOpenEventCreateEngage, 5, true));
        SetMarks(events, c.before);
        MarkOpenEvents(events, c.items, c.mark);
        EXPECT_EQ(Marks(events), c.after) << c.before << " item " << c.items[0];
    }
}

} // namespace
