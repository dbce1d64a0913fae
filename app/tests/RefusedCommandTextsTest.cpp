// Commands of an account and of the group, made by a person's keys, clicks and menus, that the
// files refuse at each of their write points: the person reads one text, naming the account or
// the group and why, whose words say what the files hold once the program read them again (the
// command stored and finished, or nothing of it), and the next start finds the same.

#include "app/tests/AppFixture.h"
#include "app/tests/RefusalTextChecks.h"

#include "app/VRLMFCCompteList.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLModule.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/register/VRLListView.h"
#include "modules/reports/VRLCompteBilan.h"
#include "modules/reports/VRLUserBilan.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/WriteFaults.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/views/CPTableHeaderView.h"
#include "ui/views/CPTableView.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kTextsCompte = "Compte chèque Madame";
constexpr int32_t kCmdOpenBilanGlobal = 2012;

// The person's answers, who makes room on the disk once told it refused a command and before the
// alert goes (the program reads the refused files again once its alerts are gone). `told` runs
// with each alert's text (a door whose refused entry comes back in its dialog answers it there).
class RoomOnceTold : public CPScriptedDialogServices {
public:
    explicit RoomOnceTold(port::WriteFaults& knob) : mKnob(knob) {}
    void Alert(const Str255& message) override
    {
        CPScriptedDialogServices::Alert(message);
        mKnob.failAt = 0;
        if (told)
            told(message.ToUtf8());
    }
    std::function<void(const std::string&)> told;

private:
    port::WriteFaults& mKnob;
};

class RefusedCommandTexts : public AppFixture, public ::testing::WithParamInterface<size_t> {
public:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Installed before the files open: a handle counts from its opening.
        port::SetWriteFaults(&mKnob);
    }
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        AppFixture::TearDown();
    }
    // The account as the program has it open now (a refused command reads it again from its files).
    static VRLCompte* Compte()
    {
        for (int16_t n = 1; n <= TheApp->CountDocuments(); ++n)
            if (VRLCompte* open = TheApp->GetNthDocument(n); open != nullptr) {
                Str255 name;
                if (open->GetFileName(name).ToUtf8() == kTextsCompte)
                    return open;
            }
        return nullptr;
    }
    // What the open account holds of what the commands change (its operations, their total, its
    // categories) and, for a command of the group, the group's categories. (An account's opening
    // gives the group the categories it lacks: the group's are not looked at for the account's.)
    static std::string Held(bool group)
    {
        VRLCompte* compte = Compte();
        if (compte == nullptr)
            return "the account not open";
        double total = 0.0;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte->GetFirstOperation(record, position); more;
             more = compte->GetNextOperation(record, position))
            total += record.amount;
        std::string held = std::to_string(compte->GetOperationCount()) + " operations, " +
                           std::to_string(std::llround(total * 100.0)) + " cents;";
        const auto names = [&held](auto& set) {
            for (int16_t n = 1; n <= set.Count(); ++n) {
                Str255 name;
                held += " " + set.GetNameAt(n, name).ToUtf8();
            }
        };
        names(compte->GetCategoriesSet());
        if (group) {
            held += " | group:";
            names(CurrentGroupe->GetCategoriesSet());
        }
        return held;
    }
    // A press of the register's first row, as the window system gives it.
    static void ClickFirstOperation()
    {
        CPListView& list = *static_cast<VRLMFCCompteList*>(Compte()->GetListModule())->listView;
        ASSERT_TRUE(
            port::gui::ClickAtScreen(list.GetControl().Window().Widget(), 40, list.GetRowHeight() / 2));
        port::gui::RunDeferredCloses();
    }
    // A press of the first line's title in a balance table, which selects the whole line.
    static void ClickFirstLine(CPTableView& table)
    {
        port::gui::ViewWindow& rows = table.GetHeaderView(kRowHeaderOrientation)->GetViewWindow();
        rows.SendMouseDown(port::gui::kMouseLeft, false, 5, 5);
        rows.SendMouseUp(port::gui::kMouseLeft, 5, 5);
    }

    port::gui::ScriptedUser& User() { return mUser; }
    // The menu command chosen as a person chooses it; what it leaves to run after its dialogs (the
    // reading again of refused files) waits for the test's next run of the posted tasks.
    static bool ChooseNow(const char* popupUtf8, int32_t command)
    {
        return TheMainFrame->GetFrame().ChooseMenuCommand(std::string(Str255::FromUtf8(popupUtf8).View()),
                                                          command);
    }
    // The account with two operations of its own, stored before the disk refuses anything.
    bool OpenWithOperations()
    {
        VRLCompte* compte = OpenOrShowExampleCompte(kTextsCompte);
        if (compte == nullptr)
            return false;
        for (const double amount : {-30.0, 50.0}) {
            OperationRecord record;
            InitOperationForCompte(record, *compte, false);
            record.amount = amount;
            int32_t position = 0;
            compte->AddOperation(record, position, false);
        }
        return compte->GetOperationCount() == 2;
    }

    port::WriteFaults mKnob;
};

// One door to a command the person makes: the windows it needs, the command as a person makes it,
// and whether the group's files take it (with the open account's) or the account's alone.
struct CommandDoor {
    const char* id;
    std::function<bool(RefusedCommandTexts&)> open;
    std::function<void(RefusedCommandTexts&, CPScriptedDialogServices&)> make;
    bool group;
};

const CommandDoor kDoors[] = {
    {"OperationEdited", [](RefusedCommandTexts& t) { return t.OpenWithOperations(); },
     [](RefusedCommandTexts& t, CPScriptedDialogServices& dialogs) {
         // The first operation: Return, 12,34 typed as its amount, OK.
         RefusedCommandTexts::ClickFirstOperation();
         t.User()
             .In(VRLCompteOperationDialog::kTemplateId)
             .Check(
                 [] { port::gui::DialogWindow::Active()->SetControlText(operationdialog::kAmount, "12,34"); })
             .Hit(1);
         // Refused, not stored: the change comes back in its dialog once the account is read again;
         // the person leaves it (Annuler), so that the account shows its files.
         if (auto* room = dynamic_cast<RoomOnceTold*>(&dialogs))
             room->told = [&t](const std::string& text) {
                 if (text.find("n'a pas été enregistrée") != std::string::npos)
                     t.User().In(VRLCompteOperationDialog::kTemplateId).Hit(2);
             };
         EXPECT_TRUE(port::gui::PressKeyAtKeyboard(port::gui::kKeyReturn));
     },
     false},
    {"OperationErased", [](RefusedCommandTexts& t) { return t.OpenWithOperations(); },
     [](RefusedCommandTexts&, CPScriptedDialogServices&) {
         RefusedCommandTexts::ClickFirstOperation();
         EXPECT_TRUE(RefusedCommandTexts::ChooseNow("Edition", kCmdClear));
     },
     false},
    {"AccountCategoryRenamed",
     [](RefusedCommandTexts& t) {
         return t.OpenOrShowExampleCompte(kTextsCompte) != nullptr &&
                RefusedCommandTexts::Choose("Compte", VRLCompte::kCmdOpenBilan) &&
                RefusedCommandTexts::Compte()->GetBilanModule(kBilanGeneral) != nullptr;
     },
     [](RefusedCommandTexts&, CPScriptedDialogServices& dialogs) {
         // Compte > Bilan, its first line, Edition > Renommer..., « Maison neuve ».
         RefusedCommandTexts::ClickFirstLine(
             *RefusedCommandTexts::Compte()->GetBilanModule(kBilanGeneral)->GetTableView());
         dialogs.AnswerText("Maison neuve");
         EXPECT_TRUE(RefusedCommandTexts::ChooseNow("Edition", kCmdBilanRename));
     },
     false},
    {"GroupCategoryRenamed",
     [](RefusedCommandTexts& t) {
         if (t.OpenOrShowExampleCompte(kTextsCompte) == nullptr)
             return false;
         // The group's other accounts stay closed: "Non" to the offer to open them.
         t.User().In(port::gui::kMessageBoxTemplateId).Hit(7);
         return TheMainFrame->GetFrame().RunCommandIfEnabled(kCmdOpenBilanGlobal) &&
                CurrentGroupe->GetBilanModule(0) != nullptr;
     },
     [](RefusedCommandTexts&, CPScriptedDialogServices& dialogs) {
         // Groupe > Bilan global, its first line, Edition > Renommer..., « Maison neuve ».
         auto* bilan = dynamic_cast<VRLUserBilan*>(CurrentGroupe->GetBilanModule(0));
         RefusedCommandTexts::ClickFirstLine(*bilan->GetTableView());
         dialogs.AnswerText("Maison neuve");
         EXPECT_TRUE(RefusedCommandTexts::ChooseNow("Edition", kCmdUserBilanRename));
     },
     true},
};

} // namespace

// Every door × a write refused at each write point of its command (the disk full at each; an I/O
// error once, read-only, a file held once at the first, the middle and the last): what the
// program holds once it read the files again is the command's before or after, the person reads
// one text whose words say which, and the account opened again in the run and the next start
// after a kill hold the same and say nothing of a stop that did not happen. Before,
// the reading again added that a stop of the program interrupted the command, and once said it
// finished a command the person had been told was not stored.
TEST_P(RefusedCommandTexts, OneTextSaysWhatTheFilesHold)
{
    const CommandDoor& door = kDoors[GetParam()];
    ASSERT_TRUE(StartFreshExample());
    ASSERT_TRUE(door.open(*this));
    port::gui::RunDeferredCloses();
    const std::string before = Held(door.group);
    std::string after;
    const long points = WritePointsWithRoom(
        mKnob, [&](CPScriptedDialogServices& dialogs) { door.make(*this, dialogs); },
        [&] { return Held(door.group); }, after);
    ASSERT_NE(after, before);
    ASSERT_GT(points, 0);
    ForEachWordedFaultPoint(points, [&](const WordedWriteFault& fault, long point) {
        SCOPED_TRACE("error " + std::to_string(fault.error) + " from write " + std::to_string(point));
        ASSERT_TRUE(StartFreshExample());
        ASSERT_TRUE(door.open(*this));
        port::gui::RunDeferredCloses();
        std::string now;
        bool storedUnsaid = false;
        {
            RoomOnceTold dialogs(mKnob);
            mKnob = KnobOf(fault, 0, true);
            mKnob.failAt = point;
            door.make(*this, dialogs);
            mKnob.failAt = 0;
            port::gui::RunPostedTasks();
            port::gui::RunDeferredCloses();
            now = Held(door.group);
            EXPECT_TRUE(now == before || now == after) << now;
            const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
            // A write that failed once and was not needed again may leave it stored, unsaid.
            // The group's command names the account or the group, whichever file refused it.
            std::vector<std::string> owners{kTextsCompte};
            if (door.group)
                owners.push_back(GroupeName());
            storedUnsaid = said.empty();
            if (now == before || !said.empty())
                ExpectOneRefusalText(said, owners, fault.cause, now == after);
        }
        {
            // The account closed and opened again in this run: it holds the same, nothing said.
            CPScriptedDialogServices dialogs;
            TheApp->CloseAllDocuments();
            port::gui::RunDeferredCloses();
            ASSERT_NE(OpenOrShowExampleCompte(kTextsCompte), nullptr);
            EXPECT_EQ(Held(door.group), now);
            for (const CPDialogCall& call : dialogs.CallsOf(CPDialogCallKind::kAlert))
                ADD_FAILURE() << "said at the account's next opening: " << call.text;
        }
        // What the next start, after a kill, says and holds.
        std::vector<std::string> told;
        // Its alerts, if any: one answered and kept, none needed.
        const bool opened = StartAgainAsKilledTelling(told, [this, &told] {
            CPScriptedDialogServices dialogs;
            const bool shown = OpenOrShowExampleCompte(kTextsCompte) != nullptr;
            for (const CPDialogCall& call : dialogs.CallsOf(CPDialogCallKind::kAlert))
                told.push_back(call.text);
            return shown;
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(Held(door.group), now);
        // A command stored unsaid whose journal the disk would not let go (deletes refused too)
        // is removed by the run's next opening; the group's, not opened again in the run, is
        // settled after the kill as after any stop, and may say so.
        if (!storedUnsaid || told.size() != 1 || told[0].find("menée à son terme") == std::string::npos)
            for (const std::string& text : told)
                ADD_FAILURE() << "said at the next start: " << text;
    });
}

INSTANTIATE_TEST_SUITE_P(EveryDoor, RefusedCommandTexts, ::testing::Range(size_t(0), std::size(kDoors)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kDoors[info.param].id);
                         });
