// Every assistant of the program walked by the keyboard from its first page, as a person walks
// it, in the program started on the example group: the focus starts on a choice of the page,
// Tab reaches every control and comes back, Space and the arrows in an empty list choose nothing,
// then Return goes on to the next page, walked the same way, and "Quitter" leaves.

#include "app/tests/AppFixture.h"

#include "app/VRLAboutAssistant.h"
#include "app/devises/VRLUserDevisesUpdateAssistant.h"
#include "app/mail/VRLUserSendSoldesAssistant.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupModulePrefs.h"
#include "model/group/VRLNewDizorodService.h"
#include "modules/common/VRLCompteConvertDeviseAssistant.h"
#include "modules/common/VRLCompteLoadInternetDataAssistant.h"
#include "modules/common/VRLCompteTitres.h"
#include "modules/common/VRLDizoroDetupUserAssistant.h"
#include "modules/common/VRLHistoriqueAssistant.h"
#include "modules/common/VRLUserConvertDeviseAssistant.h"
#include "modules/common/VRLUserNewDizorodAssistant.h"
#include "modules/common/VRLUserUserAssistant.h"
#include "modules/handheldsetup/VRLSynchroDazodoAssistant.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "modules/reports/ledger/VRLLivreDizorodAssistant.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/VirtualKeys.h"
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/dialogs/tests/AssistantKeyWalk.h"

#include <functional>
#include <string>

namespace assistantkeywalktest {
namespace {

// Drives a table of assistants one after another through scripted keyboard input. For each row the
// test first queues the walk of its pages and the way out, then runs the function that opens the
// assistant, so the steps are there when the dialog asks for input. After the run it flushes the
// deferred closes and expects no step left over. The rows share one started program, its current
// group and one open account, so each must leave its assistant closed for the next.
constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kNewCompteCommand = 57600;

class AssistantKeyWalk : public AppFixture {};

} // namespace

TEST_F(AssistantKeyWalk, EveryAssistantByTabSpaceAndTheArrows)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(CurrentGroupe, nullptr);
    // Opened once, before the table is built: the account rows capture this pointer by value and
    // use it when they run.
    VRLCompte* madame = OpenOrShowExampleCompte("Compte chèque Madame");
    ASSERT_NE(madame, nullptr);
    struct Row {
        const char* name;
        int pages; // walked, each left by Return but the last, which "Quitter" leaves
        // Called only after the row's steps are queued. What an assistant writes to its local
        // arguments is dropped, as no row checks a result.
        std::function<void()> run;
    };
    const Row rows[] = {
        {"Fichier > Nouveau compte...", 2, [] { Choose("Fichier", kNewCompteCommand); }},
        {"the about box", 1, [] { VRLAboutAssistant().Run(); }},
        {"the history date", 1, [] { RunHistoriqueAssistant(); }},
        {"the account's currency conversion", 1,
         [madame] {
             VRLConvertDeviseChoice choice{};
             RunCompteConvertDeviseAssistant(*madame, choice);
         }},
        {"the group's currency change", 1,
         [] {
             int32_t code = 0;
             bool useConverted = false;
             RunUserConvertDeviseAssistant(code, useConverted);
         }},
        {"a statement's download", 1,
         [] {
             VRLInternetSettings settings{};
             CPFileSpec file{};
             RunCompteLoadInternetDataAssistant(settings, file);
         }},
        {"the account set-up", 2, [madame] { RunDizoroDetupAssistant(*madame); }},
        {"the accounts of a new group", 2,
         [] {
             CPFileSpec file{};
             NewCompteEntries entries{};
             RunNewDizorodAssistant(file, entries);
         }},
        {"the group set-up", 2, [] { RunGroupSetupAssistant(); }},
        {"the securities update", 1,
         [madame] {
             // The update command goes to the account's securities module, so that module must be
             // opened first. A failed ASSERT here returns from the lambda only: the loop goes on,
             // and the steps left pending fail this row too.
             ASSERT_TRUE(madame->ObeyCommand(kCmdPortefeuille));
             ASSERT_NE(madame->GetTitresModule(), nullptr);
             madame->GetTitresModule()->ObeyCommand(kCmdUpdateFromFile);
         }},
        {"the ledger book", 2,
         [] {
             LivreDizorodParams params{};
             RunLivreDizorodAssistant(*CurrentGroupe, params);
         }},
        {"sending the balances", 2,
         [] {
             EnvoiSoldesPrefs settings{};
             RunSendSoldesAssistant(*CurrentGroupe, settings);
         }},
        {"the currency rates update", 2,
         [] {
             bool answer = false;
             VRLUserDevisesUpdateAssistant(*CurrentGroupe, &answer).Run();
         }},
        {"the handheld's set-up", 1, [] { RunSynchroDazodoAssistant(*CurrentGroupe); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One script per row, so the count checked at the end covers this row alone.
        port::gui::ScriptedUser user;
        for (int page = 1; page <= row.pages; ++page) {
            // The page number is captured by value because the check runs later, inside row.run(),
            // when this loop is over. Two pages queue walk "1", Return, walk "2", Quitter; one
            // page queues walk "1", Quitter.
            user.In(kAssistant).Check([page] { assistantkeywalk::WalkAssistantPage(std::to_string(page)); });
            if (page < row.pages)
                user.Key(port::gui::kKeyReturn);
        }
        // Follows the last page's walk with no Return between, so it acts on that page.
        user.Hit(CPUserAssistant::kQuitId);
        row.run();
        port::gui::RunDeferredCloses();
        // Steps remain if the assistant never opened or closed before its last page. EXPECT rather
        // than ASSERT lets the following rows still run.
        EXPECT_EQ(user.PendingSteps(), 0u);
    }
}

} // namespace assistantkeywalktest
