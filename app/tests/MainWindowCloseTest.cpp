// The main window's close box (or Alt+F4), as the window system sends it, while a dialog, a
// question, a question over a dialog or a progress is up, and over every dialog template of the
// program: the program stays whole (its window, its group, its open account), the dialog stays
// and answers its keys; once nothing is open, the same close ends the program.

#include "app/tests/AppFixture.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "model/account/VRLCompte.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MessageBox.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "resources/DialogTemplates.h"
#include "resources/MenuResources.h"

namespace {

class MainWindowClose : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        mCompte = OpenOrShowExampleCompte("Compte chèque Madame");
        ASSERT_NE(mCompte, nullptr);
        mOperations = mCompte->GetOperationCount();
        mWindows = TheApp->CountWindows();
    }

    // The close the window system sends for the main window's close box or Alt+F4, delivered.
    static void CloseMainWindow()
    {
        TheMainFrame->GetFrame().PostCloseBox();
        port::gui::RunPostedTasks();
    }

    // The close, with `dialog` up: the program and the dialog are still there.
    void CloseAndLook(const std::string& what, const port::gui::DialogWindow* dialog)
    {
        SCOPED_TRACE(what);
        CloseMainWindow();
        ASSERT_NE(TheMainFrame, nullptr);
        EXPECT_NE(CurrentGroupe, nullptr);
        EXPECT_EQ(TheApp->CountWindows(), mWindows);
        EXPECT_EQ(mCompte->GetOperationCount(), mOperations);
        if (dialog != nullptr) {
            EXPECT_TRUE(dialog->IsVisible());
        }
    }

    // The close while the active dialog waits.
    void CloseUnderActiveDialog(const std::string& what)
    {
        port::gui::DialogWindow* dialog = port::gui::DialogWindow::Active();
        EXPECT_NE(dialog, nullptr) << what;
        CloseAndLook(what, dialog);
    }

    VRLCompte* mCompte = nullptr;
    uint16_t mOperations = 0;
    int16_t mWindows = 0;
};

} // namespace

TEST_F(MainWindowClose, IsRefusedUnderEveryDialogAndQuestionAndEndsTheProgramOnceNoneIsOpen)
{
    // « Nouvelle opération » (Ctrl+N in the register), left with Escape.
    bool newOperationSeen = false;
    mUser
        .Check([&] {
            newOperationSeen = true;
            CloseUnderActiveDialog("Nouvelle opération");
        })
        .Key(port::gui::kKeyEscape);
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('N', kAccelControl));
    port::gui::RunDeferredCloses();
    EXPECT_TRUE(newOperationSeen);
    EXPECT_EQ(port::gui::DialogWindow::Active(), nullptr);

    // A question, and a question asked over it: each answered with Return after the close.
    bool nestedAnswered = false;
    mUser.In(port::gui::kMessageBoxTemplateId)
        .Check([&] {
            CloseUnderActiveDialog("question");
            AskYesNo(Str255::FromUtf8("Question posée par-dessus ?"));
            nestedAnswered = true;
        })
        .In(port::gui::kMessageBoxTemplateId)
        .Check([&] { CloseUnderActiveDialog("question over a question"); })
        .Key(port::gui::kKeyReturn)
        .In(port::gui::kMessageBoxTemplateId)
        .Check([&] { CloseUnderActiveDialog("question after the one over it"); })
        .Key(port::gui::kKeyReturn);
    AskYesNo(Str255::FromUtf8("Mettre à jour ?"));
    EXPECT_TRUE(nestedAnswered);
    EXPECT_EQ(mUser.PendingSteps(), 0u);

    // A progress shown at once.
    {
        CPDialDialog progress(Str255::FromUtf8("Importation..."), 10, 0);
        progress.SetProgress(50);
        CloseAndLook("progress", nullptr);
    }

    // Every dialog template of the program, shown over the main window.
    for (const DialogTemplate& entry : ProgramDialogTemplates()) {
        const std::unique_ptr<port::gui::DialogWindow> dialog = port::gui::DialogWindow::Create(entry);
        if (!dialog)
            continue;
        dialog->Show();
        CloseAndLook("dialog " + std::to_string(entry.id), dialog.get());
        if (HasFatalFailure())
            return;
    }

    // Nothing open: the close ends the program, the group closed.
    CloseMainWindow();
    port::gui::RunDeferredCloses();
    EXPECT_EQ(CurrentGroupe, nullptr);
}
