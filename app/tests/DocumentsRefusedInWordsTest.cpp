// The documents a person names and the program writes whole (a letter and the bank details filled
// from their templates, the account's and the group's transfer text) on a disk that refuses them:
// said as a file not written, naming it and why, never by an error number; no file is left.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "foundation/Str255.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/account/VRLCompte.h"
#include "modules/common/VRLModule.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MessageBox.h"
#include "port/sys/Shell.h"
#include "port/sys/WriteFaults.h"
#include "resources/MenuResources.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

class DocumentsRefusedInWords : public AppFixture {
public:
    VRLCompte* OpenMadame()
    {
        return OpenOrShowExampleCompte("Compte chèque Madame");
    }
    // Shift + Fichier > Exporter... of the register, or of the overview.
    static void Export(bool fromOverview)
    {
        if (fromOverview)
            dynamic_cast<VRLMFCUserPreferences*>(CurrentGroupe)->GetUserDizorod()->ShowWindow();
        HoldShift(true);
        TheMainFrame->GetFrame().ChooseMenuCommand("Fichier", kCmdExport);
        HoldShift(false);
    }
    // Only the document asked counts and fails: the other files of the program are not looked at.
    static bool IsTheDocument(std::string_view systemPath)
    {
        return systemPath.find("/files/") != std::string_view::npos;
    }
};

struct Door {
    const char* name;
    const char* file;   // the file the person names, as asked
    const char* output; // the file the program writes, with its type
    // The person's steps up to the file's name, queued.
    std::function<void(port::gui::ScriptedUser&, const std::string&)> steps;
    // The command, as the person chooses it.
    std::function<void(DocumentsRefusedInWords&)> command;
};

} // namespace

// Every door of a document written whole × a write refused (the disk full, an I/O error, a
// read-only place, a file another program holds): one alert naming the file and why in words, and
// no file of that name left. Before, each said "Erreur : 112, Une erreur est intervenue !".
TEST_F(DocumentsRefusedInWords, ALetterBankDetailsOrATransferTextRefusedIsSaidNamingTheFile)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenMadame(), nullptr);
    port::SetShellOpener("true");
    const Door doors[] = {
        {"Compte > Relevé d'identité...", "RIB Madame.rtf", "RIB Madame.RTF",
         [](port::gui::ScriptedUser& user, const std::string& path) {
             user.In(kChooseQuestionItemTemplate).DoubleClickRow(CPChooseItemDialog::kListId, 0).ChooseFile(path);
         },
         [](DocumentsRefusedInWords&) {
             TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdBankIdentity);
         }},
        {"Compte > Courrier...", "Lettre Madame.rtf", "Lettre Madame.RTF",
         [](port::gui::ScriptedUser& user, const std::string& path) {
             user.In(kChooseQuestionItemTemplate)
                 .DoubleClickRow(CPChooseItemDialog::kListId, 0)
                 .In(kChooseQuestionItemTemplate)
                 .DoubleClickRow(CPChooseItemDialog::kListId, 0)
                 .ChooseFile(path);
         },
         [](DocumentsRefusedInWords&) {
             TheMainFrame->GetFrame().ChooseMenuCommand("Compte", VRLCompte::kCmdWriteLetter);
         }},
        {"Shift + Fichier > Exporter... of the register", "Madame.XMD", "Madame.XMD",
         [](port::gui::ScriptedUser& user, const std::string& path) { user.ChooseFile(path); },
         [](DocumentsRefusedInWords& t) {
             t.OpenMadame();
             t.Export(false);
         }},
        {"Shift + Fichier > Exporter... of the overview", "Groupe.XMD", "Groupe.XMD",
         [](port::gui::ScriptedUser& user, const std::string& path) {
             // Without its accounts.
             user.In(port::gui::kMessageBoxTemplateId).Hit(7).ChooseFile(path);
         },
         [](DocumentsRefusedInWords& t) { t.Export(true); }},
    };
    port::WriteFaults knob;
    knob.affects = &DocumentsRefusedInWords::IsTheDocument;
    port::SetWriteFaults(&knob);
    for (const Door& door : doors)
        for (const WordedWriteFault& fault : kWordedWriteFaults) {
            SCOPED_TRACE(std::string(door.name) + ", error " + std::to_string(fault.error));
            knob = KnobOf(fault, 1, true);
            knob.affects = &DocumentsRefusedInWords::IsTheDocument;
            std::string said;
            door.steps(mUser, Disk("files").string() + "/" + door.file);
            mUser.In(kAlertTemplate)
                .Check([&said] { said = port::gui::DialogWindow::Active()->GetControlText(kMessageTextId); })
                .Click(1);
            door.command(*this);
            port::gui::RunDeferredCloses();
            EXPECT_EQ(mUser.PendingSteps(), 0u);
            const std::string text = Str255::FromBytes(said).ToUtf8();
            EXPECT_NE(text.find("Rien n'a été écrit"), std::string::npos) << text;
            EXPECT_NE(text.find(door.output), std::string::npos) << text;
            EXPECT_NE(text.find(fault.cause), std::string::npos) << text;
            EXPECT_EQ(text.find("Erreur"), std::string::npos) << text;
            EXPECT_FALSE(std::filesystem::exists(Disk("files") / door.output));
        }
    port::SetWriteFaults(nullptr);
    port::SetShellOpener("");
}
