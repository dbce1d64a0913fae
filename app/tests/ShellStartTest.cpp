// Start-up, the main window's commands, closing and the next start.

#include "app/tests/AppFixture.h"

#include "app/VRLAboutAssistant.h"
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/VRLCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLModuleWindow.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/FileChooser.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/VirtualKeys.h"
#include "port/sys/ProfileStore.h"

#include <spawn.h>
#include <sys/wait.h>

// Runs the application's shell on the fixture's own folders and checks what it leaves in its
// menus, windows, files and settings. Start() and Stop() frame a run, and what a run stores on
// disk is found by the next one in the same test, which is how the last group and the window
// placement are followed. The state under test is largely reached through globals such as
// TheMainFrame and CurrentGroupe. Answers are prepared before the call that needs them: mUser
// plays the person at the windows, while a CPScriptedDialogServices object collects the messages
// shown during its lifetime.
extern char** environ;

namespace {

// UTF-8 names without their extension; the tests pick accounts by index, and the first start is
// expected to make a ".CPT" file for each.
constexpr const char* kExampleComptes[] = {"Compte chèque Monsieur", "Compte chèque Madame", "Compte Epargne",
                                           "Compte Titres"};

std::optional<std::string> StoredPlacement()
{
    // A new store is opened at each call, so the answer is what is stored at that moment; it is
    // empty when there is no placement yet.
    return port::ProfileStore("Ostrel Editions", "Virelle").GetBinary("2.0", "App_Window");
}

std::filesystem::path Exemples(const AppFixture& fixture)
{
    return fixture.Disk("data/virelle/Exemples");
}

} // namespace

class ShellStart : public AppFixture {
protected:
    // Opens one of the example group's accounts.
    VRLCompte* OpenExampleCompte(const char* name)
    {
        CPFileSpec spec;
        // The name becomes UTF-8 for the path on disk, then the whole path is turned into the
        // application's own form, which is what a file spec is made from.
        const Str255 path = Str255::FromBytes(port::FromSystemPath(
            (Exemples(*this) / (std::string(Str255::FromUtf8(name).ToUtf8()) + ".CPT")).string()));
        MakeFileSpecFromPath(path.GetPtr(), spec);
        // Starts as null because EXPECT_TRUE only records a failed opening: the test goes on with
        // whatever is returned here.
        VRLCompte* compte = nullptr;
        EXPECT_TRUE(mApp->OpenCompte(spec, compte)) << name;
        return compte;
    }
};

TEST_F(ShellStart, FirstStartMakesAndOpensTheExampleGroupWithoutRecordingIt)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(GroupeName(), "Dizorod de la famille");
    EXPECT_TRUE(std::filesystem::exists(Exemples(*this) / "Dizorod de la famille.GDC"));
    for (const char* name : kExampleComptes)
        EXPECT_TRUE(std::filesystem::exists(Exemples(*this) / (std::string(name) + ".CPT"))) << name;
    CPFileSpec last;
    // Opening the example must not count as the user's choice of a last group.
    EXPECT_FALSE(TheGlobalPreferences->GetLastGroupe(last));
    // The shipped models were copied into the user's folder and gave the group its lists.
    EXPECT_TRUE(std::filesystem::exists(Disk("data/virelle/Modèles/Catégories/Catégories par défaut.TXT")));
    EXPECT_GT(CurrentGroupe->GetCategoriesSet().Count(), 0);
    // The example's accounts are made, not left open.
    EXPECT_EQ(mApp->CountDocuments(), 0);
    // The group opens with its accounts overview, whose title the main window shows.
    EXPECT_EQ(TheMainFrame->GetFrame().GetTitle(), "Virelle Personnel 2.0.7 - Dizorod de la famille");
    // The start registers the application in the user's data folder; these two files are the ones
    // "--unregister" takes away again.
    EXPECT_TRUE(std::filesystem::exists(Disk("data/applications/virelle.desktop")));
    EXPECT_TRUE(std::filesystem::exists(Disk("data/mime/packages/virelle.xml")));
}

TEST_F(ShellStart, WithoutGroupOnlyTheApplicationCommandsAreEnabled)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Enabled(57600));
    // The group's accounts overview can be brought forward.
    EXPECT_TRUE(Enabled(9310));
    // This command needs an open account: it is disabled here although a group is open, and
    // enabled at the end of the test once an account is opened.
    EXPECT_FALSE(Enabled(1035));
    // Closes the group but leaves the application and its main window running, so the commands can
    // still be asked. 57600 and 9310 were enabled just before, so it is this close that disables
    // them.
    mApp->CloseGroupeAtExit();
    for (const int32_t command : {57602, 57603, 57605, 57607, 57609, 57611, 1027,  1034,  500,   501,  1026,
                                  9310,  57643, 57635, 57634, 57637, 57632, 57642, 57600, 57601, 9301})
        EXPECT_FALSE(Enabled(command)) << command;
    // The graphic environment, shown at the first start, keeps its command.
    for (const int32_t command : {1024, 1025, 57664, 57665, 9502})
        EXPECT_TRUE(Enabled(command)) << command;

    // The menu shows it when it opens.
    port::gui::FrameMenu& menu = TheMainFrame->GetOwnMenu();
    // FindCommand fills in both positions; the ASSERT around it ends the test before a -1 could be
    // used to address an item.
    int32_t popup = -1, item = -1;
    ASSERT_TRUE(menu.FindCommand(57602, popup, item));
    menu.UpdatePopup(popup, TheMainFrame);
    EXPECT_FALSE(menu.IsItemEnabled(popup, item));
    ASSERT_TRUE(menu.FindCommand(1024, popup, item));
    EXPECT_TRUE(menu.IsItemEnabled(popup, item));

    mApp->OpenExampleGroupe();
    OpenExampleCompte(kExampleComptes[0]);
    EXPECT_TRUE(Enabled(1035));
}

TEST_F(ShellStart, TextTablesOfTheShell)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(TheMainFrame->GetFrame().ToolTipText(9200),
              std::string(Str255::FromUtf8("Devise d'affichage").View()));
    EXPECT_EQ(TheMainFrame->GetFrame().ToolTipText(57601), "Ouvrir un compte...\tCtrl+O");
    // A command without a tool tip gives an empty text.
    EXPECT_EQ(TheMainFrame->GetFrame().ToolTipText(3112), "");
    // The text is filled beforehand to show that a refused lookup leaves it untouched: index 13
    // and index 0 of list 14, then index 1 of list 20.
    Str255 text = Str255::FromUtf8("avant");
    EXPECT_FALSE(GetIndexedString(14, 13, text));
    EXPECT_FALSE(GetIndexedString(14, 0, text));
    EXPECT_FALSE(GetIndexedString(20, 1, text));
    EXPECT_EQ(text.ToUtf8(), "avant");
    EXPECT_TRUE(GetIndexedString(2, 7, text));
    EXPECT_EQ(text.ToUtf8(), "18");
    EXPECT_TRUE(GetIndexedString(36, 6, text));
    EXPECT_EQ(text.ToUtf8(), "à partir de");

    const FourCharCode types[] = {FourCharLo(".TXT"), FourCharLo(".CSV"), kAllFilesType, FourCharLo(".RSC")};
    // The chooser is cancelled, so no file is chosen, but the request it received is kept and is
    // what the checks below read.
    mUser.CancelFile();
    CPFileSpec chosen;
    EXPECT_FALSE(AskOpenFileSpec(Str255::FromUtf8("Importer"), nullptr, types, 4, chosen));
    // The chooser starts on every kind it reads, in the open group's folder.
    const std::vector<port::gui::FileFilter>& filters = mUser.LastFileRequest().filters;
    // Four types give four filters, one of which is the combined entry in front, so one type has
    // no entry of its own. The combined entry leaves out ".RSC", which is listed after
    // kAllFilesType.
    ASSERT_EQ(filters.size(), 4u);
    EXPECT_EQ(filters.front().pattern, "*.TXT *.CSV");
    EXPECT_EQ(filters.front().description, "Fichiers lisibles (*.TXT, *.CSV)");
    EXPECT_EQ(filters.back().pattern, "*.*");
    ASSERT_NE(CurrentGroupe, nullptr);
    CPFileSpec groupe;
    CurrentGroupe->GetFileSpec(groupe);
    EXPECT_EQ(mUser.LastFileRequest().startFolder, port::ToSystemPath(Str255(groupe.folder).View()));
}

TEST_F(ShellStart, ClosingClosesAccountsThenGroupAndKeepsThePlacement)
{
    ASSERT_TRUE(Start());
    VRLCompte* a = OpenExampleCompte(kExampleComptes[0]);
    VRLCompte* b = OpenExampleCompte(kExampleComptes[2]);
    // Created after the two accounts are opened, so that the messages of their opening are not
    // among the three counted below.
    MessageRecorder messages(*mApp);
    // The rectangle is left, top, right, bottom: 630 - 30 gives the width of 600 and 440 - 40 the
    // height of 400 expected at the next start.
    TheMainFrame->GetFrame().SetPlacement({1, {30, 40, 630, 440}});
    TheMainFrame->OnClose();
    ASSERT_EQ(messages.Messages().size(), 3u);
    // One 4 for each account, in the order they were opened, then a 2 for the group. The accounts
    // are closed by now, so a and b serve only as addresses to compare.
    EXPECT_EQ(messages.NumbersOf(kMsgClassContainer), (std::vector<int32_t>{4, 4, 2}));
    EXPECT_EQ(messages.Messages()[0].parameter, a);
    EXPECT_EQ(messages.Messages()[1].parameter, b);
    ASSERT_TRUE(StoredPlacement());
    EXPECT_EQ(StoredPlacement()->size(), 44u);

    ASSERT_TRUE(Start());
    port::gui::FramePlacement placement = TheMainFrame->GetFrame().GetPlacement();
    EXPECT_EQ(placement.showCommand, 1);
    EXPECT_EQ(placement.normal.Width(), 600);
    EXPECT_EQ(placement.normal.Height(), 400);
    // The run is ended before the stored record is cut from 44 to 43 bytes, so that the next start
    // reads the shortened record.
    Stop();

    // A placement one byte short is not used: the window opens maximised.
    port::ProfileStore("Ostrel Editions", "Virelle")
        .SetBinary("2.0", "App_Window", StoredPlacement()->substr(0, 43));
    ASSERT_TRUE(Start());
    EXPECT_EQ(TheMainFrame->GetFrame().GetPlacement().showCommand, 3);
}

TEST_F(ShellStart, FilesOpenByTheirType)
{
    ASSERT_TRUE(Start());
    // The extension decides the type whatever its case: ".gdc" and ".GDC" both open a group.
    EXPECT_TRUE(mApp->OpenDocumentFile(File("x.gdc")));
    EXPECT_EQ(GroupeName(), "x");
    EXPECT_TRUE(mApp->OpenDocumentFile(File("y.GDC")));
    // A file of another type opens nothing, saying so.
    {
        // The block limits the recorder's life to this one refused file, so exactly one call is
        // expected.
        CPScriptedDialogServices dialogs;
        EXPECT_FALSE(mApp->OpenDocumentFile(File("z.XMD")));
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        // rfind with position 0 finds the text only at the very start, so this checks how the
        // message begins and leaves its ending open. The file name stands between non-breaking
        // spaces.
        EXPECT_EQ(dialogs.Calls()[0].text.rfind("Le fichier «\u00A0z.XMD\u00A0» n'est pas un compte : ", 0), 0u);
    }
    EXPECT_EQ(GroupeName(), "y");
    Stop();

    // The last group opens first, then the group named on the command line.
    ASSERT_TRUE(Start({(Disk("files") / "x.gdc").string()}));
    EXPECT_EQ(GroupeName(), "x");
    Stop();
    // The file does not exist, so the group stays the last one opened, x, and "--dde" does not
    // prevent the start.
    ASSERT_TRUE(Start({(Disk("files") / "absent.GDC").string(), "--dde"}));
    EXPECT_EQ(GroupeName(), "x");
}

TEST_F(ShellStart, AnAccountWithoutGroupShowsOneAlert)
{
    ASSERT_TRUE(Start());
    mApp->CloseGroupeAtExit();
    CPScriptedDialogServices dialogs;
    CPFileSpec spec;
    const std::string account = (Exemples(*this) / "Compte Epargne.CPT").string();
    MakeFileSpecFromPath(Str255::FromBytes(port::FromSystemPath(account)).GetPtr(), spec);
    VRLCompte* compte = nullptr;
    EXPECT_FALSE(mApp->OpenDocumentFile(spec));
    EXPECT_FALSE(mApp->OpenCompte(spec, compte));
    EXPECT_EQ(compte, nullptr);
    // Two refused openings, two messages: each way in warns once, so opening through
    // OpenDocumentFile does not warn twice.
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text,
              "Vous devez ouvrir ou créer un groupe de comptes avant d'ouvrir ou de créer un compte !");
    EXPECT_EQ(mApp->CountDocuments(), 0);
}

TEST_F(ShellStart, FilesInUseAreRefusedAndKeptWhole)
{
    ASSERT_TRUE(Start());
    VRLCompte* open = OpenExampleCompte(kExampleComptes[1]);
    CPFileSpec file;
    open->GetFileSpec(file);
    EXPECT_TRUE(IsFileInUse(file));
    CPScriptedDialogServices dialogs;
    VRLCompte* made = nullptr;
    // The file belongs to an account that is open. The refusal has to come before anything is
    // written or deleted, hence the checks that the file exists and that one document is still
    // open.
    EXPECT_FALSE(mApp->CreateCompteDocument(file, made));
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(CPFileStream(file).Exists());
    EXPECT_EQ(mApp->CountDocuments(), 1);

    // New group onto the open group's file: refused, nothing deleted.
    CPFileSpec groupe;
    CurrentGroupe->GetFileSpec(groupe);
    const std::string path(Str255::FromFileSpec(groupe).View());
    // The scripted answer is given in UTF-8, so the path is converted; it must be queued before
    // NewGroupe asks for a file.
    dialogs.AnswerFile(Str255::FromBytes(path).ToUtf8());
    EXPECT_FALSE(mApp->NewGroupe());
    EXPECT_TRUE(CPFileStream(groupe).Exists());
    EXPECT_FALSE(dialogs.CallsOf(CPDialogCallKind::kError).empty());

    // An account file another opener holds.
    mApp->CloseAllDocuments();
    port::FileHandle handle = port::kInvalidFileHandle;
    // kShareNone shuts out other openers for as long as the handle is held, which plays the part
    // of another application. The function returns 0 on success.
    ASSERT_EQ(port::OpenExistingFile(std::string(Str255::FromFileSpec(file).View()), port::kAccessRead,
                                     port::kShareNone, handle),
              0u);
    // Forgets the messages of the two refusals above, so the count of one covers OpenCompte alone.
    dialogs.ClearCalls();
    EXPECT_FALSE(mApp->OpenCompte(file, made));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "Le compte est déjà ouvert par une autre application !");
    port::CloseFile(handle);
    EXPECT_FALSE(IsFileInUse(file));
}

TEST_F(ShellStart, WindowListTitleKeepsWhatFitsOfTheShortcut)
{
    ASSERT_TRUE(Start());
    class LongTitle : public VRLModuleWindow {
    public:
        // With this kind the window's title takes the place of the text of menu entry 9310.
        int16_t GetWindowKind() const override { return kDizorodWindowKind; }
        bool IsWindowVisible() override { return true; }
        void GetWindowPlacement(WindowPlacementRecord&) override {}
        void SetWindowPlacement(const WindowPlacementRecord&) override {}
        Rect GetWindowArea() override { return {}; }
        Str255& GetWindowTitle(Str255& title) override
        {
            return title = Str255::FromBytes(std::string(250, 'T'));
        }
        CPCommandHandler* GetOwnerCommandHandler() override { return nullptr; }
        void ShowAndBringToFront() override {}
    } window;
    // The application is given the address of a local object, so RemoveWindow has to come before
    // the end of the test.
    mApp->AddWindow(&window);
    port::gui::FrameMenu& menu = TheMainFrame->GetOwnMenu();
    // Adding or removing a window is followed by this call, which brings the texts of the menu up
    // to date.
    mApp->UpdateWindowsMenu(&menu, nullptr);
    int32_t popup = -1, item = -1;
    ASSERT_TRUE(menu.FindCommand(9310, popup, item));
    // A Str255 holds at most 255 characters: 250 for the title, one for the tab and four for
    // "Ctrl" fill it, so the rest of the shortcut is dropped.
    EXPECT_EQ(menu.ItemText(popup, item), std::string(250, 'T') + "\tCtrl");
    EXPECT_TRUE(Enabled(9310));
    mApp->RemoveWindow(&window);
    mApp->UpdateWindowsMenu(&menu, nullptr);
    EXPECT_EQ(menu.ItemText(popup, item), "Groupe de comptes");
}

TEST_F(ShellStart, MainRunsOffscreenUntilTheUserQuits)
{
    bool exampleOpen = false;
    // There is no Start() here: RunVirelle goes through the whole life of the program and returns
    // only when it ends, so the look at the group and the choice of the quit command are queued
    // beforehand.
    mUser.Check([&] { exampleOpen = GroupeName() == "Dizorod de la famille"; })
        .ChooseMainMenu("Fichier", 57665);
    // argv needs writable characters and a closing null pointer, hence the array instead of a
    // literal.
    char name[] = "virelle";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunVirelle(1, argv), 0);
    EXPECT_TRUE(exampleOpen);
    ASSERT_TRUE(StoredPlacement());
    EXPECT_EQ(StoredPlacement()->size(), 44u);
    EXPECT_EQ(CurrentGroupe, nullptr);
}

TEST_F(ShellStart, ALaterStartHandsItsFileToTheFirst)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(mApp->OpenDocumentFile(File("x.GDC")));
    // Opened after x so that x is no longer the current group; the last check then passes only if
    // the later start really handed its file over.
    ASSERT_TRUE(mApp->OpenExampleGroupe());
    EXPECT_EQ(LaterStart((Disk("files") / "x.GDC").string()), 0);
    EXPECT_EQ(GroupeName(), "x");
}

TEST_F(ShellStart, AboutBoxEndsWithFinOnItsSecondPage)
{
    ASSERT_TRUE(Start());
    VRLAboutAssistant about;
    std::string firstCaption, secondCaption;
    // The window is asked for inside the step because the steps are played during about.Run(). The
    // button reads "Suite" on the first page and "Fin" on the second.
    mUser.Check([&] { firstCaption = about.GetWindow()->GetControlText(CPUserAssistant::kNextId); })
        .In(10)
        .Hit(101)
        .Check([&] { secondCaption = about.GetWindow()->GetControlText(CPUserAssistant::kNextId); })
        .In(10)
        .Hit(101);
    EXPECT_TRUE(about.Run());
    EXPECT_EQ(firstCaption, "Suite");
    EXPECT_EQ(secondCaption, "Fin");
}

TEST_F(ShellStart, AboutShowsThePictureFirst)
{
    ASSERT_TRUE(Start());
    // The order of the steps is the point: window 999 is closed with Return before window 10 is
    // left by its quit button.
    mUser.In(999).Key(port::gui::kKeyReturn).In(10).Hit(CPUserAssistant::kQuitId);
    mApp->ShowAboutBox();
}

TEST_F(ShellStart, DocumentFilesGoInPairsOrNotAtAll)
{
    ASSERT_TRUE(Start());
    CPScriptedDialogServices dialogs;
    VRLCompte* made = nullptr;
    ASSERT_TRUE(mApp->CreateCompteDocument(File("A.CPT"), made));
    // The account is closed first so that its files are free to be copied.
    mApp->CloseAllDocuments();
    CPFileSpec folder;
    MakeFileSpecFromPath(
        Str255::FromBytes(port::FromSystemPath((Disk("files") / "copies").string())).GetPtr(), folder);
    std::filesystem::create_directories(Disk("files/copies"));
    // The new name is given without an extension; A.CPT and its companion A.RSC become B.CPT and
    // B.RSC.
    EXPECT_TRUE(mApp->CopyDocumentFile(File("A.CPT"), folder, Str255::FromUtf8("B")));
    EXPECT_TRUE(std::filesystem::exists(Disk("files/copies/B.RSC")));

    // A pair missing its companion is neither copied nor exchanged, and says so.
    std::filesystem::remove(Disk("files/A.RSC"));
    EXPECT_FALSE(mApp->CopyDocumentFile(File("A.CPT"), folder, Str255::FromUtf8("C")));
    EXPECT_FALSE(std::filesystem::exists(Disk("files/copies/C.CPT")));
    std::filesystem::copy_file(Disk("files/copies/B.CPT"), Disk("files/D.CPT"));
    // Cut to 7 bytes so that an exchange would show: D.CPT would then have the size of A.CPT.
    std::filesystem::resize_file(Disk("files/D.CPT"), 7);
    EXPECT_FALSE(mApp->ExchangeDocumentFiles(File("A.CPT"), File("D.CPT")));
    EXPECT_EQ(std::filesystem::file_size(Disk("files/D.CPT")), 7u);
    // One error for the copy and one for the exchange; the recorder has listened since the account
    // was made, so the copy that succeeded gave none.
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kError).size(), 2u);

    // A ".RSC" alone is not replaced by a new account, and no account is left over.
    std::filesystem::copy_file(Disk("files/copies/B.RSC"), Disk("files/E.RSC"));
    EXPECT_FALSE(mApp->CreateCompteDocument(File("E.CPT"), made));
    EXPECT_TRUE(std::filesystem::exists(Disk("files/E.RSC")));
    EXPECT_FALSE(std::filesystem::exists(Disk("files/E.CPT")));
    EXPECT_EQ(mApp->CountDocuments(), 0);
}

TEST_F(ShellStart, UnregisterRemovesTheUsersRegistrationAndSettings)
{
    ASSERT_TRUE(Start());
    // Writes a setting, so that the profile exists and its removal below means something.
    TheMainFrame->SavePlacement();
    Stop();
    ASSERT_TRUE(std::filesystem::exists(Disk("config/Ostrel Editions/Virelle.profile")));
    ASSERT_TRUE(Start({"--unregister"}));
    EXPECT_FALSE(std::filesystem::exists(Disk("data/applications/virelle.desktop")));
    EXPECT_FALSE(std::filesystem::exists(Disk("data/mime/packages/virelle.xml")));
    EXPECT_FALSE(std::filesystem::exists(Disk("config/Ostrel Editions")));
    // The program runs on.
    EXPECT_EQ(GroupeName(), "Dizorod de la famille");
}
