// The send-balances assistant: its road for the e-mail, the address page's refusals, and the
// sending at once with Shift.

#include "app/mail/VRLUserSendSoldesAssistant.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/mail/SendMail.h"
#include "port/sys/SystemQueries.h"
#include "port/sys/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sendsoldesassistanttest {

namespace {

// The pages share this one template id, so a script tells them apart only by the order of its
// In(kAssistant) steps.
constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kEmailRadio = 160;
constexpr int32_t kAddressBookRadio = 161;
constexpr int32_t kCalendarRadio = 162;
constexpr int32_t kAddressField = 130;

// The mail program is replaced by a shell script that writes its arguments to mArguments, so that
// file exists only once the program has been run. Steps queued on mUser are played while
// RunSendSoldesAssistant has its pages open, which is why a script is built before the call.
class SendSoldesAssistant : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        port::gui::EnsureApplication();
        mArguments = mRoot / "arguments";
        const std::filesystem::path program = mRoot / "fake-xdg-email";
        // printf repeats its format for each argument, ending each with a NUL, so arguments
        // holding spaces or line breaks stay apart. The temporary stream closes at the end of this
        // statement, so the script is complete before it is run.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << mArguments.string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        SetMailProgram(program.string());
    }
    void TearDown() override
    {
        // The mail program and the key query are set through free functions and outlive the
        // fixture; left in place, they would still apply to the next test in the same process.
        SetMailProgram("");
        port::SetModifierKeyQuery({});
        TempFolderTest::TearDown();
    }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mDialogs;
    MemoryGroupe mGroupe;
    std::filesystem::path mArguments;
};

} // namespace

TEST_F(SendSoldesAssistant, EmailRoadSendsAndKeepsTheAutomaticSettings)
{
    EnvoiSoldesPrefs settings;
    // Each flag starts at the opposite of the value expected below, so a Check step that is not
    // played makes the test fail.
    bool emailSelected = false;
    bool othersEnabled = true;
    bool backEnabled = true;
    bool nextWhileEmpty = true;
    bool nextWhenTyped = false;
    std::string resultTitle;
    // Every page shows its texts whole, the long hint of the last one included.
    std::vector<std::string> clipped;
    // Looks up the active window each time it is played, because the same step runs on three
    // pages. It keeps the texts rather than the ids, so a failure prints what was cut off.
    auto recordClipped = [&] {
        const port::gui::DialogWindow& window = *port::gui::DialogWindow::Active();
        for (int32_t id : window.ClippedTextControls())
            clipped.push_back(window.GetControlText(id));
    };
    mUser.In(kAssistant)
        .Check(recordClipped)
        .Check([&] {
            auto* dialog = port::gui::DialogWindow::Active();
            emailSelected = dialog->GetControlText(kEmailRadio) == "Envoi par email";
            // True if either radio is enabled, so the EXPECT_FALSE below needs both to be
            // disabled.
            othersEnabled =
                dialog->IsControlEnabled(kAddressBookRadio) || dialog->IsControlEnabled(kCalendarRadio);
            backEnabled = dialog->IsControlEnabled(CPUserAssistant::kBackId);
        })
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] {
            nextWhileEmpty = port::gui::DialogWindow::Active()->IsControlEnabled(CPUserAssistant::kNextId);
        })
        .Type("moi@example.org")
        .Check([&] {
            nextWhenTyped = port::gui::DialogWindow::Active()->IsControlEnabled(CPUserAssistant::kNextId);
        })
        .Check(recordClipped)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] {
            resultTitle = port::gui::DialogWindow::Active()->GetControlText(CPUserAssistant::kTitleId);
        })
        .Check(recordClipped)
        .Click(150)
        .Key(port::gui::kKeyReturn);

    EXPECT_TRUE(RunSendSoldesAssistant(mGroupe, settings));

    EXPECT_TRUE(emailSelected);
    EXPECT_FALSE(othersEnabled);
    EXPECT_FALSE(backEnabled);
    EXPECT_FALSE(nextWhileEmpty);
    EXPECT_TRUE(nextWhenTyped);
    // The literal is UTF-8 and the control's text is not, so the expected title goes through
    // Str255 before the comparison.
    EXPECT_EQ(resultTitle, Str255::FromUtf8("L'email a été envoyé avec succès.").View());
    // The settings are passed by reference: after the run they hold the address typed on the
    // second page.
    EXPECT_EQ(PStringView(settings.text2), "moi@example.org");
    EXPECT_EQ(settings.byte514, 1);
    EXPECT_TRUE(std::filesystem::exists(mArguments));
    EXPECT_EQ(clipped, std::vector<std::string>{});
}

TEST_F(SendSoldesAssistant, AddressThatCouldBeReadAsAnOptionIsRefused)
{
    EnvoiSoldesPrefs settings;
    // A list rather than a flag: comparing it with {false} also proves that the step was played
    // exactly once.
    std::vector<bool> nextEnabled;
    auto record = [&] {
        nextEnabled.push_back(port::gui::DialogWindow::Active()->IsControlEnabled(CPUserAssistant::kNextId));
    };
    mUser.In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Type("-oX")
        .Check(record)
        .Hit(CPUserAssistant::kQuitId);

    RunSendSoldesAssistant(mGroupe, settings);

    EXPECT_EQ(nextEnabled, std::vector<bool>{false});
    EXPECT_FALSE(std::filesystem::exists(mArguments));
}

TEST_F(SendSoldesAssistant, ShiftSendsAtOnceAndShowsAFailure)
{
    // No step is queued on mUser in this test: with Shift held and an address already in the
    // settings, the run has to finish without a page to answer.
    port::SetModifierKeyQuery([] { return port::ModifierKeyState{true, false, false}; });
    EnvoiSoldesPrefs settings;
    SetPString(settings.text2, "moi@example.org");
    EXPECT_TRUE(RunSendSoldesAssistant(mGroupe, settings));
    EXPECT_TRUE(std::filesystem::exists(mArguments));
    EXPECT_TRUE(mDialogs.CallsOf(CPDialogCallKind::kAlert).empty());

    // Nothing exists at this path, so the program cannot be started. The run still returns true;
    // the failure is told by alerts alone.
    SetMailProgram((mRoot / "missing").string());
    EXPECT_TRUE(RunSendSoldesAssistant(mGroupe, settings));
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    // The first run gave no alert, so both come from the second. ASSERT stops here on another
    // count, before alerts[1] is read.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].text, "Une erreur est intervenue lors de l'envoi de l'email !");
}

// No address chosen yet: the page offers the e-mail of the group's coordinates; with no mail
// client to take the message, the person reads what to install or set.
TEST_F(SendSoldesAssistant, OffersTheGroupsAddressAndNamesAMissingMailClient)
{
    VRLOwnerAddress owner;
    // The record is read first and only its e-mail changed, so the group's other coordinates are
    // written back as they were.
    mGroupe.GetAdresse(owner);
    SetPString(owner.email, "famille@example.org");
    mGroupe.SetAdresse(owner);
    const std::filesystem::path program = mRoot / "no-client";
    // Unlike a missing file, this program does start, but it ends with status 3, which leads to
    // the alert about the missing mail client.
    std::ofstream(program) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    SetMailProgram(program.string());

    EnvoiSoldesPrefs settings;
    std::string offered, resultTitle;
    bool nextEnabled = false;
    mUser.In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] {
            // Nothing is typed on this page, so the text found here was put in by the page itself.
            offered = port::gui::DialogWindow::Active()->GetControlText(kAddressField);
            nextEnabled = port::gui::DialogWindow::Active()->IsControlEnabled(CPUserAssistant::kNextId);
        })
        .Key(port::gui::kKeyReturn)
        .In(kAssistant)
        .Check([&] {
            resultTitle = port::gui::DialogWindow::Active()->GetControlText(CPUserAssistant::kTitleId);
        })
        .Key(port::gui::kKeyReturn);

    EXPECT_TRUE(RunSendSoldesAssistant(mGroupe, settings));
    EXPECT_EQ(offered, "famille@example.org");
    EXPECT_TRUE(nextEnabled);
    // The offered address is kept in the settings even though the sending failed.
    EXPECT_EQ(PStringView(settings.text2), "famille@example.org");
    const auto alerts = mDialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].text.find("Aucun programme de messagerie"), std::string::npos) << alerts[0].text;
    EXPECT_EQ(resultTitle, Str255::FromUtf8("Une erreur est intervenue lors de l'envoi de l'email !").View());
}

}  // namespace sendsoldesassistanttest
