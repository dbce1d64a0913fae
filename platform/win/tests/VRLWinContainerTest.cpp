// The storage-layer container: application folders at start, the active group's changes and
// what they broadcast, and the template files of a kind.

#include "foundation/FileFunctions.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLGlobalPreferences.h"
#include "platform/win/tests/GroupFilesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vrlwincontainertest {

namespace {

constexpr FourCharCode kGdc = FourCharLo(".GDC");
// Replacing one group by another is expected to announce the closing of the old one before the
// opening of the new one.
const std::vector<int32_t> kClosedThenOpened{kMsgGroupeClosed, kMsgGroupeOpened};

// Gives each test a started container with a recorder on it. A test performs one step, then
// compares what Broadcasts returns and which group ActiveName reports.
class ContainerGroups : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        mContainer->Start();
        // Attached after Start, so whatever the start itself sends is not in the record.
        mMessages = std::make_unique<MessageRecorder>(*mContainer);
    }
    void TearDown() override
    {
        // The recorder was built on the container, so it goes before the base class takes its
        // fixture down. Resetting it twice does no harm, which lets a test drop it earlier.
        mMessages.reset();
        GroupFilesFixture::TearDown();
    }
    // Reading also empties the recorder, so each call returns the container messages sent since
    // the call before it. A test that skips a call sees two steps mixed in the next result.
    std::vector<int32_t> Broadcasts()
    {
        std::vector<int32_t> numbers = mMessages->NumbersOf(kMsgClassContainer);
        mMessages->Clear();
        return numbers;
    }
    // Goes through the global CurrentGroupe, not the container, and gives an empty string when no
    // group is active. The name comes without its extension: "B" for B.GDC.
    std::string ActiveName()
    {
        CPFileSpec spec;
        return CurrentGroupe != nullptr ? Str255(CurrentGroupe->GetFileSpec(spec).name).ToUtf8() : "";
    }

    std::unique_ptr<MessageRecorder> mMessages;
};

} // namespace

TEST_F(GroupFilesFixture, FirstStartCreatesTheApplicationFoldersOnly)
{
    // A regular file takes the folder's name before the start. Start must accept it and leave it a
    // file, while the other application folders are still created.
    Make("Modèles", "a file counts as the folder");
    mContainer->Start();
    EXPECT_TRUE(std::filesystem::is_regular_file(Disk("Modèles")));
    EXPECT_TRUE(std::filesystem::is_directory(Disk("Exemples")));
    EXPECT_TRUE(std::filesystem::is_directory(Disk("Documentation/Documentation HTML")));
    EXPECT_FALSE(std::filesystem::exists(Disk("Environnement graphique")));
    EXPECT_FALSE(std::filesystem::exists(Disk("Virelle Dazodo")));
    CPFileSpec folder;
    // Asking for the graphic environment's folder fails quietly while it does not exist: the call
    // returns false and no dialog is shown.
    EXPECT_FALSE(mContainer->GetEnvGraphFolder(folder));
    EXPECT_TRUE(mUser.Calls().empty());
    EXPECT_EQ(TheContainer, mContainer.get());
    EXPECT_NE(TheGlobalPreferences, nullptr);
}

TEST_F(ContainerGroups, ChangingTheActiveGroup)
{
    // No group was active, so there is no closing to announce, only the opening.
    EXPECT_TRUE(mContainer->OpenGroupe(File("A", kGdc), true));
    EXPECT_EQ(Broadcasts(), std::vector<int32_t>{kMsgGroupeOpened});

    EXPECT_TRUE(mContainer->OpenGroupe(File("B", kGdc), true));
    EXPECT_EQ(Broadcasts(), kClosedThenOpened);
    EXPECT_EQ(ActiveName(), "B");

    // The active group's own file: nothing happens.
    EXPECT_TRUE(mContainer->OpenGroupe(File("B", kGdc), true));
    EXPECT_TRUE(Broadcasts().empty());

    // Another letter case, or a link to its folder, reaches the same file: nothing happens either.
    EXPECT_TRUE(mContainer->OpenGroupe(File("b", kGdc), false));
    EXPECT_TRUE(Broadcasts().empty());
    // The link stands in the root folder and points back to it, so Lien\B.GDC and B.GDC are one
    // file under two paths. Comparing the path texts would take them for different groups.
    std::filesystem::create_directory_symlink(mRoot, mRoot / "Lien");
    CPFileSpec throughLink = File("B", kGdc);
    // The folder text already ends with a separator, so the link's name is appended directly and
    // brings its own trailing one.
    SetPString(throughLink.folder, std::string(PStringView(throughLink.folder)) + "Lien\\");
    EXPECT_TRUE(mContainer->OpenGroupe(throughLink, false));
    EXPECT_TRUE(Broadcasts().empty());
    EXPECT_EQ(ActiveName(), "B");

    // A failing group brings the previous one back without announcing it.
    Make("C.RSC", "");
    // C.RSC stands there without C.GDC, so the opening fails once B has been closed. Listeners
    // hear that one closing and no opening, although B is active again afterwards.
    EXPECT_FALSE(mContainer->OpenGroupe(File("C", kGdc), true));
    EXPECT_EQ(Broadcasts(), std::vector<int32_t>{kMsgGroupeClosed});
    EXPECT_EQ(ActiveName(), "B");
    ASSERT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_NE(mUser.CallsOf(CPDialogCallKind::kAlert)[0].text.find("C.RSC"), std::string::npos);

    // The pointer handed over is a null one and not CurrentGroupe. The active group is closed all
    // the same, as the single closing message shows.
    VRLUserPreferences* none = nullptr;
    mContainer->CloseGroupe(&none);
    EXPECT_EQ(Broadcasts(), std::vector<int32_t>{kMsgGroupeClosed});
}

// "Ouvrir un groupe de comptes..." on a file that is not a group of the program (another program's
// export, an account whose ".RSC" lies beside it, a ".GDC" alone) says so and names the file;
// the group open stays, and the file is neither read as settings nor written nor given a pair.
TEST_F(ContainerGroups, AFileThatIsNoGroupIsSaidSoAndKeptAsItWas)
{
    using namespace std::string_literals;
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), true));
    // The name is cut at the last dot when the extension becomes the type, so Notes.gdc.txt gives
    // "Notes.gdc" and ".txt", and its companion is Notes.gdc.RSC. A type of 0 leaves the whole
    // file name in name. The s suffix on the first row's bytes matters: without it the string
    // would end at the first zero, after three bytes.
    const struct {
        const char* disk; // the file chosen
        const char* name; // its name without the extension the program knows
        FourCharCode type;
        const char* companion; // a file beside it, or none
        std::string bytes;
    } cases[] = {
        {"famille.gnucash", "famille.gnucash", 0, nullptr, "\x1F\x8B\x08\0\0\0\0\0\0\x03gnc-v2"s},
        {"Export.XML", "Export", FourCharLo(".XML"), nullptr, "<?xml version=\"1.0\"?><gnc-v2/>"},
        {"Courant.CPT", "Courant", FourCharLo(".CPT"), "Courant.RSC", std::string(2000, 'c')},
        {"Seul.GDC", "Seul", kGdc, nullptr, std::string(1104, 's')},
        {"Notes.gdc.txt", "Notes.gdc", FourCharLo(".txt"), "Notes.gdc.RSC", "Groupe\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        Make(c.disk, c.bytes);
        if (c.companion != nullptr)
            Make(c.companion, "r");
        mUser.ClearCalls();
        // Called only to empty the recorder; the result is dropped on purpose.
        Broadcasts();
        EXPECT_FALSE(mContainer->OpenGroupe(File(c.name, c.type), true));
        EXPECT_EQ(ActiveName(), "Famille");
        // The other group's opening closed it: the file is as it was, no pair made beside it.
        EXPECT_EQ(Contents(c.disk), c.bytes);
        // An existing companion must keep its content, and a missing one must not appear. For
        // famille.gnucash the file looked for is famille.gnucash.RSC.
        if (c.companion != nullptr)
            EXPECT_EQ(Contents(c.companion), "r");
        else
            EXPECT_FALSE(std::filesystem::exists(Disk(std::string(c.name) + ".RSC")));
        // Takes the text of every dialog call, whatever its kind, so the comparison with a
        // one-element list also proves that no second message follows.
        std::vector<std::string> said;
        for (const CPDialogCall& call : mUser.Calls())
            said.push_back(call.text);
        // The message names the file as it is on disk, extension included, so the expected text
        // uses disk and not name.
        EXPECT_EQ(said, std::vector<std::string>{"Le fichier «\u00A0"s + c.disk +
                                                 "\u00A0» n'est pas un groupe de comptes : un groupe est un "
                                                 "fichier .GDC avec son fichier .RSC. Les opérations d'un "
                                                 "autre programme s'importent dans un compte (Importer... du "
                                                 "menu Fichier)."});
    }
}

// With no group to go back to, the failure leaves CurrentGroupe null. Nothing was closed either,
// so nothing is broadcast.
TEST_F(ContainerGroups, FailingGroupWithNoneActiveLeavesNoGroup)
{
    Make("C.RSC", "");
    EXPECT_FALSE(mContainer->OpenGroupe(File("C", kGdc), false));
    EXPECT_EQ(CurrentGroupe, nullptr);
    EXPECT_TRUE(Broadcasts().empty());
}

TEST_F(ContainerGroups, LastGroupIsRecordedInTheProfileAndDestructionWritesNothing)
{
    // Nothing has been opened yet in this profile, so there is no last group to return to.
    EXPECT_FALSE(mContainer->OpenLastGroupe());
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), true));
    const std::string profile = ProfileText();
    // The entry is already in the profile while the group is still open, and the name is stored
    // with its extension.
    EXPECT_NE(profile.find("Groupe_FileName=s:Famille.GDC"), std::string::npos);
    Broadcasts();

    mMessages.reset();
    // This recorder outlives the container, so the closing sent while the container is being
    // destroyed can still be read afterwards.
    MessageRecorder last(*mContainer);
    auto* recorder = &last;
    mContainer.reset();
    EXPECT_EQ(recorder->NumbersOf(kMsgClassContainer), std::vector<int32_t>{kMsgGroupeClosed});
    // Destruction closes the group but must leave the last group's entry alone, or the next run
    // would have nothing to reopen.
    EXPECT_EQ(ProfileText(), profile);
    EXPECT_EQ(CurrentGroupe, nullptr);

    // The next run opens it again.
    mContainer = std::make_unique<VRLWinContainer>();
    // A new container has none of the setup the fixture gave the first one, so the program file
    // and the data folder are set again before Start.
    mContainer->SetProgramFile(File("virelle", 0));
    mContainer->SetDataFolder(Str255::FromBytes(PStringView(File("virelle", 0).folder)));
    mContainer->Start();
    EXPECT_TRUE(mContainer->StartUp());
    EXPECT_EQ(ActiveName(), "Famille");
}

TEST_F(ContainerGroups, TemplateFilesOfAKind)
{
    // Two files share a name and differ by extension; the dot file and the subfolder made next
    // must stay out of the list.
    Make("Modèles/Courriers/Lettre.doc");
    Make("Modèles/Courriers/Lettre.txt");
    Make("Modèles/Courriers/.cachée");
    std::filesystem::create_directories(Disk("Modèles/Courriers/Dossier"));

    CPFileSpec untouched;
    SetPString(untouched.name, "avant");
    // Both calls refuse kinds 0 and 12, and a refusal must not touch the caller's file
    // specification, which still reads "avant" after four calls.
    for (ModeleKind kind : {ModeleKind(0), ModeleKind(12)}) {
        EXPECT_FALSE(mContainer->GetModeleFolder(kind, untouched));
        EXPECT_FALSE(mContainer->ChooseModeleFile(kind, untouched));
    }
    EXPECT_EQ(PStringView(untouched.name), "avant");
    // No file was made for this kind, so the choice fails without showing an empty list.
    EXPECT_FALSE(mContainer->ChooseModeleFile(kModeleRIBs, untouched));
    EXPECT_TRUE(mUser.Calls().empty());

    // The answer is queued before the call that shows the list.
    mUser.AnswerRow(1);
    CPFileSpec chosen;
    ASSERT_TRUE(mContainer->ChooseModeleFile(kModeleCourriers, chosen));
    const auto rows = mUser.CallsOf(CPDialogCallKind::kChooseListRow);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rows, (std::vector<std::string>{"Lettre", "Lettre"}));
    EXPECT_EQ(PStringView(chosen.name), "Lettre");
    // The order in which a directory gives its files is not specified, so the chosen row may be
    // either of the two.
    EXPECT_TRUE(chosen.type == FourCharLo(".doc") || chosen.type == FourCharLo(".txt"));
}

// An account counts as present when its companion is there: creation is refused, the document
// pointer stays null and the main file keeps its bytes.
TEST_F(ContainerGroups, NewAccountFileKeepsAnAccountAlreadyThere)
{
    Make("Courant.CPT", "header");
    Make("Courant.RSC", "records");
    VRLCompte* document = nullptr;
    EXPECT_FALSE(mContainer->CreateCompteFile(File("Courant", FourCharLo(".CPT")), document));
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(Contents("Courant.CPT"), "header");
    const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    // The alert names the companion file, not the main file that was asked for.
    EXPECT_NE(alerts[0].text.find("Courant.RSC"), std::string::npos);

    // A stray main file without its companion gives way to a new pair.
    Make("Epargne.CPT", "stray");
    // The answer is a full path, again queued before the question is asked. Only Epargne.CPT
    // exists at this point, which does not stop the creation.
    mUser.AnswerFile(std::string(PStringView(Folder().folder)) + "Epargne.CPT");
    ASSERT_TRUE(mContainer->AskNewCompteFile(document));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(mContainer->CountDocuments(), 1);
    EXPECT_TRUE(std::filesystem::exists(Disk("Epargne.RSC")));
    EXPECT_NE(Contents("Epargne.CPT"), "stray");
    // AskNewCompteFile leaves the new account open in the container, so the test closes it before
    // it ends.
    mContainer->CloseAllDocuments();
}

}  // namespace vrlwincontainertest
