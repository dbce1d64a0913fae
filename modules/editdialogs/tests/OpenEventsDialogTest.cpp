/*
 * Marks rows in the open events dialog, 1034, and checks how a mark spreads along a chain of
 * linked events. Chain builds the input, the dialog changes the caller's array in place, and Marks
 * reduces that array to one letter per event, so that a whole outcome compares as a short string.
 */
#include "foundation/CPArray.h"
#include "model/account/OpenEventList.h"
#include "modules/editdialogs/VRLOpenEventsDialog.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"

using namespace editdialogtest;

namespace {

constexpr int32_t kList = 3;
constexpr int32_t kPostpone = 4;
constexpr int32_t kActivate = 6;
constexpr uint16_t kCtrl = 8;

// A chain of four occurrences of one automatic operation, then an event of another.
CPArray_T<VRLOpenEvent> Chain()
{
    CPArray_T<VRLOpenEvent> events;
    for (int i = 0; i < 4; ++i) {
        VRLOpenEvent event;
        event.source = kOpenEventAuto;
        event.kind = kOpenEventCreateEngage;
        // The first event starts the chain and the later ones are tied to the event before them.
        event.follows = i > 0 ? 1 : 0;
        event.date = StoredDate(MakeDate(uint16_t(i + 1), 4, 2026));
        SetPString(event.label, "Loyer");
        event.recordId = 7;
        events.AppendItem(event);
    }
    return events;
}

std::string Marks(const CPArray_T<VRLOpenEvent>& events)
{
    std::string marks;
    for (uint32_t i = 1; i <= events.GetCount(); ++i) {
        VRLOpenEvent event;
        events.GetItemAt(i, event);
        // Deleted is tested first and so wins over postponed. S, R and A stand for deleted,
        // postponed and neither.
        marks += event.deleted ? 'S' : event.postponed ? 'R' : 'A';
    }
    return marks;
}

} // namespace

TEST_F(OperationDialogTest, EventsAreMarkedByChainAndHandedBackOnOk)
{
    CPArray_T<VRLOpenEvent> alone = Chain();
    // Rows count from 0, so row 1 is the second event. Postponing it takes the third and fourth
    // along and gives "ARRR".
    mUser.In(1034).ClickRow(kList, 1).Hit(kPostpone).Hit(CPDialog::kOkId);
    ASSERT_TRUE(RunOpenEventsDialog(mCompte, alone));

    CPArray_T<VRLOpenEvent> both = Chain();
    bool disabledAtStart = false;
    std::string title;
    mUser.In(1034)
        .Check([&] {
            disabledAtStart = !port::gui::DialogWindow::Active()->IsControlEnabled(kPostpone);
            title = Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8();
        })
        .ClickRow(kList, 1)
        .ClickRow(kList, 3, kCtrl)
        .Hit(kPostpone)
        .Hit(CPDialog::kOkId);
    ASSERT_TRUE(RunOpenEventsDialog(mCompte, both));
    EXPECT_EQ(Marks(both), Marks(alone));
    EXPECT_EQ(Marks(both), "ARRR");
    EXPECT_TRUE(disabledAtStart);
    EXPECT_EQ(title, "Evénements pour Courant");
}

TEST_F(OperationDialogTest, ActivatingALaterOccurrenceKeepsEarlierDropsAndPlusTardAnswersFalse)
{
    CPArray_T<VRLOpenEvent> events = Chain();
    VRLOpenEvent event;
    events.GetItemAt(1, event);
    event.deleted = 1;
    events.SetItemAt(1, event);
    events.GetItemAt(2, event);
    event.postponed = 1;
    events.SetItemAt(2, event);
    // The chain enters as "SRAA". Activating row 2, the third event, clears the postponement
    // before it but not the deletion, giving "SAAA". The marks stay in the array although the
    // dialog answers false.
    mUser.In(1034).ClickRow(kList, 2).Hit(kActivate).Hit(CPDialog::kCancelId);
    EXPECT_FALSE(RunOpenEventsDialog(mCompte, events));
    EXPECT_EQ(Marks(events), "SAAA");
}
