// The group's cash-flow window in the running shell: reached from Groupe > "Trésorerie globale"
// after the marked accounts are opened, drawn at half an account's scale, without the account's
// simulation commands, and a second window opened with Shift that stores nothing.

#include "app/tests/AppFixture.h"
#include "app/tests/TresorWindowHelpers.h"

#include "app/VRLMFCUserTresor.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLModuleWindow.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/treasury/VRLCompteTresor.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/MainFrame.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/Files.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <cstdio>
#include <string>

namespace {

// Drives the group's cash-flow window through the menus, the group's own command handler and the
// keyboard, then reads the outcome from the group's module slot, the stored preferences, the
// printed text or the painted chart. The fixture starts the program before each test and looks the
// window up afresh in CurrentGroupe, since closing and opening change what the slot holds. Answers
// to dialogs are queued before the command that asks for them, and deferred closes are run after
// menu commands so that the state read is settled.
class UserTresorWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test at once, possibly between HoldShift(true) and
        // HoldShift(false), so the key is released here whatever happened.
        HoldShift(false);
        AppFixture::TearDown();
    }
    // Null when the slot is empty or holds a module of another class; CurrentGroupe itself must
    // exist.
    static VRLMFCUserTresor* Own()
    {
        return dynamic_cast<VRLMFCUserTresor*>(CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kTresor));
    }
};

} // namespace

TEST_F(UserTresorWindow, OpensFromTheGroupMenuAtHalfTheAccountScale)
{
    CPScriptedDialogServices dialogs;
    dialogs.AnswerYes();
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Groupe", kCmdOpenUserTresor));
    port::gui::RunDeferredCloses();
    VRLMFCUserTresor* tresor = Own();
    ASSERT_NE(tresor, nullptr);
    // One question covers all the marked accounts together, not one per account.
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAskYesNo).size(), 1u) << "the marked accounts offered";
    // 40 * 0.25 / 1000 is 0.01 pixel per unit, so a balance of 1,000 stands 10 pixels from the
    // zero line.
    EXPECT_DOUBLE_EQ(tresor->GetZoomScale().pixelsPerUnit, 40 * 0.25 / 1000.0);
    EXPECT_NE(tresor->mChart, nullptr);

    bool enabled = true;
    // Passes whether the window does not know the command or knows it and reports it disabled.
    EXPECT_FALSE(tresor->FindCommandStatus(kCmdTresorSimulations, &enabled, nullptr) && enabled);
    EXPECT_FALSE(tresor->FindCommandStatus(kCmdTresorNewSimulation, &enabled, nullptr) && enabled);
    bool checked = false;
    EXPECT_TRUE(tresor->FindCommandStatus(kCmdOpenUserTresor, &enabled, &checked));
    EXPECT_TRUE(enabled && checked);

    // Asked again, the group's own window comes forward.
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Groupe", kCmdOpenUserTresor));
    port::gui::RunDeferredCloses();
    EXPECT_EQ(Own(), tresor);
}

TEST_F(UserTresorWindow, AWindowOpenedWithShiftWritesNothingBack)
{
    CPScriptedDialogServices dialogs;
    // One "Non" for each of the two openings below.
    dialogs.AnswerNo().AnswerNo();
    ASSERT_TRUE(CurrentGroupe->ObeyCommand(kCmdOpenUserTresor));
    VRLMFCUserTresor* own = Own();
    ASSERT_NE(own, nullptr);
    TresorPrefs before;
    CurrentGroupe->GetTresorPrefs(before);

    HoldShift(true);
    // Given straight to the group, the command runs wholly while Shift is held.
    ASSERT_TRUE(CurrentGroupe->ObeyCommand(kCmdOpenUserTresor));
    HoldShift(false);
    EXPECT_EQ(Own(), own);
    auto* second = dynamic_cast<VRLMFCUserTresor*>(CurrentGroupe->GetModuleSlot(GroupeModuleSlot::kTresor));
    EXPECT_EQ(second, own);
    // The slot still holds the first window, so the extra one can only be reached as the window in
    // front.
    VRLModuleWindow* current = TheContainer->GetCurrentWindow();
    ASSERT_NE(current, nullptr);
    auto* extra = dynamic_cast<VRLMFCUserTresor*>(current->GetOwnerCommandHandler());
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra, own);
    EXPECT_FALSE(extra->IsOwner());
    extra->SetPixelsPerDay(9);
    extra->Close();
    port::gui::RunDeferredCloses();
    // Read only after the close has run, so that a store made at the change of scale or during the
    // closing would both show.
    TresorPrefs after;
    CurrentGroupe->GetTresorPrefs(after);
    EXPECT_EQ(after.step1, before.step1);
}

TEST_F(UserTresorWindow, PrintsTheGroupsCurvesToPdf)
{
    CPScriptedDialogServices dialogs;
    dialogs.AnswerNo();
    ASSERT_TRUE(CurrentGroupe->ObeyCommand(kCmdOpenUserTresor));
    port::gui::RunDeferredCloses();
    ASSERT_NE(Own(), nullptr);
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    port::gui::ScriptedPrintDialog print;
    port::gui::PrintDialogAnswer answer;
    answer.printer = port::gui::kPdfWriterName;
    answer.pdfFile = Disk("files/Tresorerie globale.pdf").string();
    print.Answer(answer);
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdPrint));
    std::string text;
    // The quotes keep the file name, which has spaces, as one argument. If pdftotext cannot run,
    // the text stays empty and the checks below fail.
    if (FILE* pipe = popen(("pdftotext -layout '" + answer.pdfFile + "' -").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    EXPECT_NE(text.find("Page 1/1"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(CurrentGroupe->GetGroupeFileName().View())), std::string::npos) << text;
}

// Over a group balance far from zero and one near it, the group's chart opens with the curves at
// its cursor in view, and keeps them there after the zoom keys and "Nombre de mois...".
TEST_F(UserTresorWindow, TheCurvesAtTheCursorStayInViewWhereverTheBalanceLies)
{
    VRLCompte* compte = OpenExampleCompte(*this, "Compte chèque Madame.CPT");
    ASSERT_NE(compte, nullptr);
    port::gui::MainFrame& frame = TheMainFrame->GetFrame();
    const auto press = [&frame](uint16_t key, int times) {
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(frame.PressKey(key, kAccelControl));
        port::gui::RunDeferredCloses();
    };
    {
        // The marked accounts opened with the first window.
        CPScriptedDialogServices dialogs;
        // These scripted answers end with the block: the month question further down is answered
        // in its own dialog by mUser.
        dialogs.AnswerYes();
        EXPECT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdOpenUserTresor));
        port::gui::RunDeferredCloses();
        ASSERT_NE(Own(), nullptr);
        Own()->Close();
        port::gui::RunDeferredCloses();
    }
    for (const double target : {300000.0, 40.0}) {
        SCOPED_TRACE(target);
        // The difference is measured on the group's totals but entered in one account: on the
        // second pass, with the group at 300,000, the operation added is 40 - 300,000 = -299,960.
        BringFinalBalanceTo(*compte, CurrentGroupe->GetTotaux(), target);
        EXPECT_TRUE(frame.ChooseMenuCommand("Groupe", kCmdOpenUserTresor));
        port::gui::RunDeferredCloses();
        VRLMFCUserTresor* tresor = Own();
        ASSERT_NE(tresor, nullptr);
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "opened";
        press(port::gui::kKeyDown, 25);
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "reduced";
        // More presses than the 25 reductions, so the chart goes on past the scale it had before
        // them.
        press(port::gui::kKeyUp, 40);
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "enlarged";
        press(port::gui::kKeyRight, 3);
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "widened";
        // Queued first, because the dialog opens and waits for its answer inside the menu command.
        mUser.In(kAskTemplate).Type("3").Click(1);
        EXPECT_TRUE(frame.ChooseMenuCommand(std::string(Str255::FromUtf8("Trésorerie").View()),
                                            kCmdTresorMonthCount));
        port::gui::RunDeferredCloses();
        EXPECT_TRUE(CursorCurvesShown(*tresor)) << "three months";
        // The next pass must open a new window over the new balance, not bring this one forward.
        tresor->Close();
        port::gui::RunDeferredCloses();
    }
}

// The group's chart as the account's: an operation a month from today moves the group's balance
// by 300,000, and the cursor placed over it by a click or an arrow key brings its curves into view.
TEST_F(UserTresorWindow, TheCursorPlacedByAClickOrAnArrowKeyBringsItsCurvesIntoView)
{
    VRLCompte* compte = OpenExampleCompte(*this, "Compte chèque Madame.CPT");
    ASSERT_NE(compte, nullptr);
    bool before = false;
    const int32_t far = DayAMonthAway(before);
    AddTickedOperation(*compte, -300000.0, far);
    // Must follow the operation on `far`, whose amount counts in today's balance when `far` is
    // past. Then today stands at 40 and the days before `far` near 300,040; when `far` is to come,
    // today is still 40 and the balance falls to about -299,960 from that day. In the other order,
    // a past `far` would leave today at -299,960.
    BringFinalBalanceTo(*compte, CurrentGroupe->GetTotaux(), 40.0);
    CPScriptedDialogServices dialogs;
    dialogs.AnswerNo();
    EXPECT_TRUE(TheMainFrame->GetFrame().ChooseMenuCommand("Groupe", kCmdOpenUserTresor));
    port::gui::RunDeferredCloses();
    VRLMFCUserTresor* tresor = Own();
    ASSERT_NE(tresor, nullptr);
    // Stops here if the opening view is already wrong, since the steps below judge only what
    // moving the cursor does.
    ASSERT_TRUE(CursorCurvesShown(*tresor)) << "opened";
    ExpectCursorPlacementsToShowTheirCurves(*tresor, far, before);
}
