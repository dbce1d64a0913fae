// The properties window of an account: its panes, the pane it opens on and remembers, and the
// schedule pane's values, defaults, checks and "Revenir".

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLScriptedEditDialogServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "modules/common/VRLDesktopAccountModuleServices.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kWindow = 2001;
constexpr int32_t kPaneList = 6;
constexpr int32_t kPaneTitle = 5;
// Rows of the sorted pane list.
constexpr int32_t kRowAutomatiques = 1;
// These rows depend on the alphabetical order of the pane names: adding or renaming a pane can
// shift them. They are not the pane numbers the account remembers; "Echéancier" is row 8 here but
// pane 18 there.
constexpr int32_t kRowCategories = 3;
constexpr int32_t kRowEcheancier = 8;

// Controls give their text as bytes in the program's character set; it is converted so that it
// compares with the accented literals of these tests. Needs an open dialog.
std::string ControlText(int32_t id)
{
    return Str255::FromBytes(port::gui::DialogWindow::Active()->GetControlText(id)).ToUtf8();
}

bool Ticked(int32_t id)
{
    return port::gui::DialogWindow::Active()->GetCheck(id) == 1;
}

class ComptePropertiesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        // Makes large amounts read with a separator, as in the "1 500,00" expected below.
        mGroupe.SetUseThousandsSeparator(true);
        // Installs the real windows, so that the account's commands open them, and keeps the
        // services that were in place. TearDown puts those back before mWindows is destroyed.
        mInstalled = SetAccountModuleServices(&mWindows);
    }
    void TearDown() override { SetAccountModuleServices(mInstalled); }

    // The schedule pane's four switches and four amounts as the window shows them.
    std::string ScheduleShown()
    {
        // One mark per switch, "x" for ticked, then each amount after a space. "-xxx 20,00 20,00
        // 0,00 900,00" means that only the first switch is off. The thousands separator looks like
        // a space too, so "1 500,00" is one amount, not two.
        std::string shown;
        for (int32_t box : {702, 704, 707, 709})
            shown += Ticked(box) ? "x" : "-";
        for (int32_t field : {703, 705, 708, 710})
            shown += " " + ControlText(field);
        return shown;
    }
    // What the account holds, as against ScheduleShown, which reads what the window displays.
    EcheancierAlerts Stored()
    {
        EcheancierAlerts alerts;
        return mCompte.GetEcheancierPrefs(alerts);
    }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mDialogs;
    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    VRLDesktopAccountModuleServices mWindows;
    VRLAccountModuleServices* mInstalled = nullptr;
};

} // namespace

TEST_F(ComptePropertiesWindow, OpensOnTheRememberedPaneAndKeepsTheLastShown)
{
    std::string caption, title, first;
    int32_t selected = -1;
    mUser.In(kWindow)
        .Check([&] {
            caption = Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8();
            title = ControlText(kPaneTitle);
        })
        .ClickRow(kPaneList, kRowEcheancier)
        .Hit(2);
    // The script above is only queued, so the account still has its starting pane. It is played
    // when ProcessCommand opens the window.
    EXPECT_EQ(mCompte.GetPropertiesPane(), 0);
    mCompte.ProcessCommand(VRLCompte::kCmdPreferences);
    EXPECT_EQ(caption, "Préférences de \"Courant\"");
    EXPECT_EQ(title, "Les affectations du compte (Madame, Monsieur, Voiture)...");
    // Closed on "Echéancier" by "Annuler": it opens there again.
    EXPECT_EQ(mCompte.GetPropertiesPane(), 18);
    mUser.In(kWindow).Check([&] { title = ControlText(kPaneTitle); }).Hit(2);
    mCompte.ShowAccountProperties(nullptr);
    // The title differs from the first opening's because the row clicked before "Annuler" was
    // remembered: cancelling drops changed values, not the pane.
    EXPECT_EQ(title, "Préférences de l'échéancier pour ce compte...");

    mCompte.SetPropertiesPane(10);
    mUser.In(kWindow)
        .Check([&] {
            // Holds 1 if either button is enabled and 0 if neither is. It starts at -1, so a check
            // that never ran would not pass for 0.
            title = ControlText(kPaneTitle);
            // Record-set panes offer neither "Défaut" nor "Revenir".
            selected = port::gui::DialogWindow::Active()->IsControlEnabled(3) ||
                       port::gui::DialogWindow::Active()->IsControlEnabled(4);
        })
        .Hit(1);
    mCompte.ShowAccountProperties(nullptr);
    EXPECT_EQ(title, "Les opérations automatiques du compte...");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(mCompte.GetPropertiesPane(), 10);
}

TEST_F(ComptePropertiesWindow, PaneOnlyLookedAtWritesNothing)
{
    // Listens before the pane is set, so remembering a pane is covered too: neither that nor
    // walking through three panes and pressing OK may send a message of the account's class.
    MessageRecorder recorder(mCompte);
    mCompte.SetPropertiesPane(18);
    mUser.In(kWindow).ClickRow(kPaneList, kRowCategories).ClickRow(kPaneList, kRowAutomatiques).Hit(1);
    mCompte.ShowAccountProperties(nullptr);
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassCompte).empty());
}

TEST_F(ComptePropertiesWindow, ScheduleShowsDefaultsAndAppliesOnlyChanges)
{
    std::string shown;
    mCompte.SetPropertiesPane(18);
    mUser.In(kWindow).Check([&] { shown = ScheduleShown(); }).Hit(1);
    MessageRecorder recorder(mCompte);
    mCompte.ShowAccountProperties(nullptr);
    // The values of an account whose schedule was never set: all four switches on, with 20, 20, 0
    // and 1500.
    EXPECT_EQ(shown, "xxxx 20,00 20,00 0,00 1 500,00");
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassCompte).empty());

    // Changed, then "Défaut" and OK: the defaults once, with one message.
    EcheancierAlerts changed = Stored();
    // Two fields are moved away from the defaults: the last amount shown and the first switch.
    changed.balancePositive.amount = 900.0;
    changed.operationNegative.enabled = 0;
    mCompte.SetEcheancierPrefs(changed);
    // Drops whatever the test's own change sent, so that only the window's messages are counted.
    recorder.Clear();
    mUser.In(kWindow).Check([&] { shown = ScheduleShown(); }).Hit(3).Hit(1);
    mCompte.ShowAccountProperties(nullptr);
    EXPECT_EQ(shown, "-xxx 20,00 20,00 0,00 900,00");
    // Two fields go back to their defaults but one message is sent: the pane stores its values
    // together.
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte), (std::vector<int32_t>{kMsgEcheancierPrefsChanged}));
    // The unary plus hands EXPECT_EQ a plain number; without it the macro would bind a reference
    // to the record's field.
    EXPECT_EQ(+Stored().balancePositive.amount, 1500.0);
    EXPECT_EQ(Stored().operationNegative.enabled, 1);

    // "Défaut" then "Annuler": nothing.
    mCompte.SetEcheancierPrefs(changed);
    recorder.Clear();
    // "Défaut" changes only what the window shows. Closing with "Annuler" then leaves the stored
    // 900 alone and sends nothing.
    mUser.In(kWindow).Hit(3).Hit(2);
    mCompte.ShowAccountProperties(nullptr);
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassCompte).empty());
    EXPECT_EQ(+Stored().balancePositive.amount, 900.0);
}

TEST_F(ComptePropertiesWindow, ScheduleRefusesNegativeReminderThresholds)
{
    // The pane opens with the focus on 703, so the script types without clicking first. After the
    // refusal, typing "5" replaces the text rather than adding to it, as the stored 5 shows. Four
    // tabs then pass 704, 705 and 707 to reach 708, where -5 is accepted and the second OK closes
    // the window.
    mCompte.SetPropertiesPane(18);
    // -5 in 703 is refused and keeps the user on the pane; in 708 it is accepted.
    mUser.In(kWindow)
        .Type("-5")
        .Click(1)
        .Type("5")
        .Key(port::gui::kKeyTab)
        .Key(port::gui::kKeyTab)
        .Key(port::gui::kKeyTab)
        .Key(port::gui::kKeyTab)
        .Type("-5")
        .Click(1);
    mCompte.ShowAccountProperties(nullptr);
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    // One alert for two negative entries: the balance threshold may be below zero, the operation
    // threshold may not.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Cette valeur doit être positive ou nulle.");
    EXPECT_EQ(+Stored().operationNegative.amount, 5.0);
    EXPECT_EQ(+Stored().balanceNegative.amount, -5.0);
}

TEST_F(ComptePropertiesWindow, RevertGoesBackToWhatTheAccountHad)
{
    // Leaving the pane with a change and coming back: "Revenir" shows the account's values, and
    // "OK" keeps them.
    std::string shown;
    // The 35 typed over the first amount survives neither "Revenir" nor OK: the pane shows 20,00
    // again, the account keeps 20 and no message is sent. So leaving a pane doesn't write its
    // values to the account.
    mCompte.SetPropertiesPane(18);
    mUser.In(kWindow)
        .Type("35")
        .ClickRow(kPaneList, kRowCategories)
        .ClickRow(kPaneList, kRowEcheancier)
        .Hit(4)
        .Check([&] { shown = ScheduleShown(); })
        .Hit(1);
    MessageRecorder recorder(mCompte);
    mCompte.ShowAccountProperties(nullptr);
    EXPECT_EQ(shown, "xxxx 20,00 20,00 0,00 1 500,00");
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassCompte).empty());
    EXPECT_EQ(+Stored().operationNegative.amount, 20.0);
}

TEST_F(ComptePropertiesWindow, RequestGoesToTheFirstPaneShown)
{
    // The register's "Prédéfinir..." on a split line: the new record opens for editing.
    VRLDizoroDsOpPredsSet& lines = mCompte.GetSsOpPredsSet();
    SousOpPredefinie line;
    InitSousOpPredefinie(line);
    Str255 name = Str255::FromUtf8("Frais de port");
    lines.AddRecord(7, name, line, nullptr);
    VRLScriptedEditDialogServices edits;
    // Queues a cancel for the record's editor, which would otherwise wait for an answer. The call
    // is still recorded, so the test can see which record was opened.
    edits.Cancel();
    CPPrefsPaneRequest request;
    request.kind = CPPrefsPaneRequest::kModifyRecord;
    request.recordId = 7;
    // The request carries a record id but no pane, so the remembered pane must be the one that
    // lists split lines. Record 7 would otherwise be looked for in another set.
    mCompte.SetPropertiesPane(12);
    // Closes the properties window itself, once the editor has been opened and cancelled.
    mUser.In(kWindow).Hit(1);
    mCompte.ShowAccountProperties(&request);
    ASSERT_EQ(edits.Calls().size(), 1u);
    EXPECT_EQ(edits.Calls()[0].kind, VRLEditDialogKind::kSousOpPredefinie);
    EXPECT_EQ(edits.Calls()[0].nameUtf8, "Frais de port");
    EXPECT_EQ(mCompte.GetPropertiesPane(), 12);
}

TEST_F(ComptePropertiesWindow, ParamsDialogShowsTheComptePaneAloneAndAppliesItOnOk)
{
    constexpr int32_t kKindList = 303; // entry 2 "Caisse", stored as code 5
    // Kept to compare after "Annuler". The list's entry number and the stored code differ, which
    // is why the test chooses 2 and later expects 5.
    const uint8_t kind = mCompte.GetCompteType();
    std::string caption, title;
    // Another pane is remembered first, so that the check below proves the dialog replaced it,
    // even when cancelled.
    mCompte.SetPropertiesPane(18);
    mUser.In(kWindow)
        .Check([&] {
            caption = Str255::FromBytes(port::gui::DialogWindow::Active()->GetCaption()).ToUtf8();
            title = ControlText(kPaneTitle);
        })
        .Choose(kKindList, 2)
        .Hit(2);
    mCompte.ShowParamsDialog();
    EXPECT_EQ(caption, "Préférences de \"Courant\"");
    EXPECT_EQ(title, "Préférences du compte...");
    EXPECT_EQ(mCompte.GetCompteType(), kind); // "Annuler" applies nothing
    EXPECT_EQ(mCompte.GetPropertiesPane(), int16_t(VRLComptePane::kCompte));

    mUser.In(kWindow).Choose(kKindList, 2).Hit(1);
    mCompte.ShowParamsDialog();
    EXPECT_EQ(mCompte.GetCompteType(), 5);

    // The properties window opens on the pane the dialog showed.
    mUser.In(kWindow).Check([&] { title = ControlText(kPaneTitle); }).Hit(2);
    mCompte.ShowAccountProperties(nullptr);
    EXPECT_EQ(title, "Préférences du compte...");
}

// Opened by the account's command, the window starts on its first pane listed, the account's
// affectations, with the focus on their list and nothing selected: the first arrow key
// selects the first row (with no click first), the next ones move.
TEST_F(ComptePropertiesWindow, TheCommandOpensWithTheKeysOnTheFirstPanesList)
{
    constexpr int32_t kRecordList = 101;
    struct Case {
        std::vector<uint16_t> keys;
        int32_t selected;
    };
    // Starting from no selection, Down and Up both select row 0; Up doesn't wrap to the last row.
    // Down, Down, Up goes from none to 0, then 1, then back to 0.
    const Case cases[] = {
        {{port::gui::kKeyDown}, 0},
        {{port::gui::kKeyUp}, 0},
        {{port::gui::kKeyDown, port::gui::kKeyDown}, 1},
        {{port::gui::kKeyDown, port::gui::kKeyDown, port::gui::kKeyUp}, 0},
    };
    // Makes sure the list has at least two rows, without which a second Down would have nowhere to
    // go.
    for (const char* name : {"Maison", "Voiture"}) {
        Str255 text = Str255::FromUtf8(name);
        mCompte.GetAffectationsSet().AddRecord(mCompte.GetAffectationsSet().NewUniqueId(), text, Affectation{},
                                               nullptr);
    }
    for (const Case& row : cases) {
        // Adds the keys of the case to a failure's message, since all cases share the same checks.
        SCOPED_TRACE(::testing::PrintToString(row.keys));
        // -2 is neither a row nor the -1 of an empty selection, so a check that did not run can't
        // look like a result.
        int32_t focus = 0, before = -2, after = -2;
        // Answers the first selected row, or -1 for none. It looks up the active window at each
        // call, so it may only run from a check, while the window is open.
        auto selected = [] {
            port::gui::DialogListBox list(port::gui::DialogWindow::Active(), kRecordList);
            for (int32_t r = 0; r < list.Count(); ++r)
                if (list.IsSelected(r))
                    return r;
            return -1;
        };
        // The reference lets the loop below add this case's keys to the same script, after the
        // first check and before the last one.
        port::gui::ScriptedUser& script = mUser.In(kWindow).Check([&] {
            focus = port::gui::DialogWindow::Active()->GetFocusControl();
            before = selected();
        });
        for (uint16_t key : row.keys)
            script.Key(key);
        // The row is read before "Annuler" closes the window. The script never changes pane, so
        // the next case opens on the same list.
        script.Check([&] { after = selected(); }).Hit(2);
        mCompte.ProcessCommand(VRLCompte::kCmdPreferences);
        EXPECT_EQ(focus, kRecordList);
        EXPECT_EQ(before, -1);
        EXPECT_EQ(after, row.selected);
    }
}
