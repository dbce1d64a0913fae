// The new-account assistant: its pages, and the account it makes in the open group through the
// container's "Nouveau compte..." command.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/WordedWriteFaults.h"
#include "model/account/VRLCompte.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLDesktopAccountModuleServices.h"
#include "modules/common/VRLNewCompteUserAssistant.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

namespace newcompteassistanttest {

namespace {

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kNext = CPUserAssistant::kNextId;
constexpr int32_t kEmptyRadio = 160;
constexpr int32_t kSetupRadio = 161;
constexpr int32_t kModeleRadio = 162;
constexpr int32_t kModeleList = 170;
constexpr int32_t kAddBox = 150;
constexpr int32_t kNewCompteCommand = 57600;
constexpr FourCharCode kCpt = FourCharLo(".CPT");

port::gui::DialogWindow& Window()
{
    return *port::gui::DialogWindow::Active();
}

std::vector<std::string> ModeleRows()
{
    port::gui::DialogListBox list(&Window(), kModeleList);
    std::vector<std::string> rows;
    for (int32_t row = 0; row < list.Count(); ++row)
        rows.push_back(Str255::FromBytes(list.Text(row)).ToUtf8());
    return rows;
}

// A group that records the accounts it is asked to open.
class OpeningGroupe : public MemoryGroupe {
public:
    using MemoryGroupe::MemoryGroupe;
    VRLCompte* OpenCompteFile(const CPFileSpec& file) override
    {
        opened.push_back(file);
        return nullptr;
    }
    std::vector<CPFileSpec> opened;
};

template <typename T> T At(const std::string& bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

class NewCompteRun : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        GroupFilesFixture::SetUp();
        mContainer->Start();
        mGroupe = std::make_unique<OpeningGroupe>("EUR");
        mPrevious = SetAccountModuleServices(&mServices);
    }
    void TearDown() override
    {
        mContainer->CloseAllDocuments();
        SetAccountModuleServices(mPrevious);
        mGroupe.reset();
        GroupFilesFixture::TearDown();
    }
    std::string Path(const std::string& name) const
    {
        return std::string(PStringView(Folder().folder)) + name;
    }
    // Welcome, then the kind's radio (and a model row), then "Suite" to the creation page.
    void ChooseKind(int32_t radio, int32_t modeleRow = -1)
    {
        mScript.In(kAssistant).Key(port::gui::kKeyReturn).Click(radio);
        if (modeleRow >= 0)
            mScript.ClickRow(kModeleList, modeleRow);
        mScript.Key(port::gui::kKeyReturn);
    }
    void Modele(const std::string& name, const std::string& cpt, const std::string& rsc)
    {
        Make("Modèles/Dizorod/" + name + ".CPT", cpt);
        Make("Modèles/Dizorod/" + name + ".RSC", rsc);
    }
    port::gui::ScriptedUser mScript;
    std::unique_ptr<OpeningGroupe> mGroupe;
    VRLDesktopAccountModuleServices mServices;
    VRLAccountModuleServices* mPrevious = nullptr;
};

} // namespace

TEST_F(NewCompteRun, EmptyCompteJoinsTheGroupWithADefaultHeader)
{
    bool enabled = false;
    mContainer->FindCommandStatus(kNewCompteCommand, &enabled, nullptr);
    EXPECT_TRUE(enabled);
    ChooseKind(kEmptyRadio);
    mUser.AnswerFile(Path("Compte joint.CPT"));
    mScript.Check([] { EXPECT_EQ(Window().GetCheck(kAddBox), 1); }).Key(port::gui::kKeyReturn);
    const int16_t before = mGroupe->GetCompteCount();
    ASSERT_TRUE(mContainer->ObeyCommand(kNewCompteCommand));
    ASSERT_EQ(mContainer->CountDocuments(), 1);
    mContainer->CloseAllDocuments();

    EXPECT_TRUE(std::filesystem::exists(Disk("Compte joint.RSC")));
    const std::string header = Contents("Compte joint.CPT");
    ASSERT_GE(header.size(), 512u);
    EXPECT_EQ(At<uint32_t>(header, 0), 0xA5B1C91Du);
    EXPECT_EQ(header[4], 1);
    EXPECT_EQ(header[5], 0);
    EXPECT_EQ(header.substr(18, 3), std::string("\0\x09\x09", 3));
    EXPECT_EQ(At<uint16_t>(header, 22), 1);
    EXPECT_EQ(header[24], 0); // no password
    for (size_t offset : {280u, 288u, 296u})
        EXPECT_EQ(At<double>(header, offset), 0.0);
    EXPECT_EQ(header[348], 1);
    EXPECT_EQ(At<int32_t>(header, 362),
              VRLUserPreferences::PStringToDeviseCode(Str255::FromUtf8("EUR").GetPtr()));
    EXPECT_EQ(header[377], 0);
    EXPECT_EQ(header.substr(378, 8), std::string(8, '\0'));
    EXPECT_NE(header.substr(386, 16), std::string(16, '\0')); // the new account's identity
    // No history part: its sums (none) are kept.
    EXPECT_EQ(header.substr(402, 24), std::string(24, '\0'));
    EXPECT_EQ(header[426], '\x01');
    EXPECT_EQ(header.substr(427, 85), std::string(85, '\0'));

    ASSERT_EQ(mGroupe->GetCompteCount(), before + 1);
    CPFileSpec reference;
    ASSERT_TRUE(mGroupe->GetCompteRef(mGroupe->GetCompteCount(), reference, false));
    EXPECT_EQ(PStringView(reference.name), "Compte joint");

    // Unticked: the account is made, the group keeps its references.
    ChooseKind(kEmptyRadio);
    mUser.AnswerFile(Path("Seul.CPT"));
    mScript.Click(kAddBox).Key(port::gui::kKeyReturn);
    VRLCompte* made = nullptr;
    ASSERT_TRUE(RunNewCompteAssistant(made));
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(mGroupe->GetCompteCount(), before + 1);
}

TEST_F(NewCompteRun, KindChoicePageAndItsNavigation)
{
    Modele("A", "a header", "a records");
    mScript.In(kAssistant).Check([] { EXPECT_FALSE(Window().IsControlEnabled(CPUserAssistant::kBackId)); });
    mScript.Key(port::gui::kKeyReturn).Check([] {
        EXPECT_EQ(Window().GetCheck(kSetupRadio), 1);
        EXPECT_FALSE(port::gui::DialogListBox(&Window(), kModeleList).IsSelected(0));
        EXPECT_TRUE(Window().IsControlEnabled(kNext));
    });
    // The model kind without a row cannot go on; a click in the list selects that kind.
    mScript.Click(kModeleRadio).Check([] { EXPECT_FALSE(Window().IsControlEnabled(kNext)); });
    mScript.Click(kEmptyRadio).ClickRow(kModeleList, 0).Check([] {
        EXPECT_EQ(Window().GetCheck(kModeleRadio), 1);
        EXPECT_TRUE(Window().IsControlEnabled(kNext));
    });
    // "Retour" from the creation page finds the kind and the model chosen.
    mScript.Key(port::gui::kKeyReturn);
    mUser.AnswerFile(Path("Copie.CPT"));
    mScript.Click(CPUserAssistant::kBackId).Check([] {
        EXPECT_EQ(Window().GetCheck(kModeleRadio), 1);
        EXPECT_TRUE(port::gui::DialogListBox(&Window(), kModeleList).IsSelected(0));
    });
    // A cancelled save dialog ends the whole assistant.
    mScript.Key(port::gui::kKeyReturn);
    mUser.Cancel();
    VRLCompte* made = nullptr;
    EXPECT_FALSE(RunNewCompteAssistant(made));
    EXPECT_FALSE(std::filesystem::exists(Disk("Copie.CPT")));
    EXPECT_EQ(mGroupe->GetCompteCount(), 0);

    mScript.In(kAssistant).Click(CPUserAssistant::kQuitId);
    EXPECT_FALSE(RunNewCompteAssistant(made));
}

// The kind page by the keyboard, from Fichier > Nouveau compte... and Return: the focus starts on
// the kind chosen, Tab and Shift+Tab reach every round button, and keys in a list with no rows
// choose nothing; a row chosen by an arrow chooses its kind.
TEST_F(NewCompteRun, TheKindPageIsWalkedByTheKeyboard)
{
    using port::gui::kKeyDown;
    using port::gui::kKeySpace;
    using port::gui::kKeyTab;
    using port::gui::kKeyUp;
    struct Key {
        uint16_t key;
        uint16_t modifiers = 0;
    };
    struct Case {
        const char* name;
        bool modele; // a model in the models folder
        std::vector<Key> keys;
        int32_t focus;
        std::array<int32_t, 3> radios;
        bool next;
    };
    const Case cases[] = {
        {"the page as it opens", false, {}, kSetupRadio, {0, 1, 0}, true},
        {"Tab twice, into the empty list", false, {{kKeyTab}, {kKeyTab}}, kModeleList, {0, 1, 0}, true},
        {"Space in the empty list", false, {{kKeyTab}, {kKeyTab}, {kKeySpace}}, kModeleList, {0, 1, 0}, true},
        {"Up and Down in the empty list",
         false,
         {{kKeyTab}, {kKeyTab}, {kKeyUp}, {kKeyDown}},
         kModeleList,
         {0, 1, 0},
         true},
        {"Shift+Tab, to the first kind",
         false,
         {{kKeyTab, port::gui::kMessageShift}},
         kEmptyRadio,
         {0, 1, 0},
         true},
        {"Shift+Tab, Space: the first kind chosen",
         false,
         {{kKeyTab, port::gui::kMessageShift}, {kKeySpace}},
         kEmptyRadio,
         {1, 0, 0},
         true},
        {"Tab, Space: the model kind chosen, no model",
         false,
         {{kKeyTab}, {kKeySpace}},
         kModeleRadio,
         {0, 0, 1},
         false},
        {"Tab round the page, back to the kind",
         false,
         {{kKeyTab}, {kKeyTab}, {kKeyTab}, {kKeyTab}, {kKeyTab}, {kKeyTab}, {kKeyTab}},
         kSetupRadio,
         {0, 1, 0},
         true},
        {"Down in the list of one model chooses it",
         true,
         {{kKeyTab}, {kKeyTab}, {kKeyDown}},
         kModeleList,
         {0, 0, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.modele)
            Modele("A", "a header", "a records");
        mScript.In(kAssistant).Key(port::gui::kKeyReturn);
        for (const Key& key : c.keys)
            mScript.Key(key.key, key.modifiers);
        mScript.Check([&c] {
            EXPECT_EQ(Window().GetFocusControl(), c.focus);
            EXPECT_EQ(Window().GetCheck(kEmptyRadio), c.radios[0]);
            EXPECT_EQ(Window().GetCheck(kSetupRadio), c.radios[1]);
            EXPECT_EQ(Window().GetCheck(kModeleRadio), c.radios[2]);
            EXPECT_EQ(Window().IsControlEnabled(kNext), c.next);
        });
        mScript.Hit(CPUserAssistant::kQuitId);
        EXPECT_TRUE(mContainer->ObeyCommand(kNewCompteCommand));
        EXPECT_EQ(mContainer->CountDocuments(), 0);
        EXPECT_EQ(mScript.PendingSteps(), 0u);
    }
}

TEST_F(NewCompteRun, ModelsAreVisibleCompteFilesCopiedWhole)
{
    Modele("A", "a header", "a records");
    Make("Modèles/Dizorod/b.cpt", "b");
    Make("Modèles/Dizorod/sub/C.CPT", "c");
    Make("Modèles/Dizorod/.c.CPT", "hidden");
    Make("Modèles/Dizorod/notes.txt", "n");
    // An account closed at the chosen place: both its files become the copy's.
    Make("X.CPT", "old header");
    Make("X.RSC", "old records");
    mScript.In(kAssistant).Key(port::gui::kKeyReturn).Check([] {
        auto rows = ModeleRows();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<std::string>{"A", "b"}));
    });
    // Row 0 once b is gone (the page lists the folder again on each visit).
    mScript.Check([this] { std::filesystem::remove(Disk("Modèles/Dizorod/b.cpt")); });
    mScript.Click(CPUserAssistant::kBackId)
        .Key(port::gui::kKeyReturn)
        .ClickRow(kModeleList, 0)
        .Key(port::gui::kKeyReturn);
    mUser.AnswerFile(Path("X.CPT"));
    mScript.Key(port::gui::kKeyReturn);
    VRLCompte* made = nullptr;
    ASSERT_TRUE(RunNewCompteAssistant(made));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(Contents("X.CPT"), "a header");
    EXPECT_EQ(Contents("X.RSC"), "a records");
    ASSERT_EQ(mGroupe->opened.size(), 1u);
    EXPECT_EQ(PStringView(mGroupe->opened[0].name), "X");
    EXPECT_EQ(mGroupe->GetCompteCount(), 1);
}

TEST_F(NewCompteRun, AModelWithoutRecordsMakesNothing)
{
    Make("Modèles/Dizorod/A.CPT", "a header");
    ChooseKind(kModeleRadio, 0);
    mUser.AnswerFile(Path("Copie.CPT"));
    mScript.Key(port::gui::kKeyReturn);
    VRLCompte* made = nullptr;
    EXPECT_FALSE(RunNewCompteAssistant(made));
    EXPECT_FALSE(std::filesystem::exists(Disk("Copie.CPT")));
    EXPECT_FALSE(std::filesystem::exists(Disk("Copie.RSC")));
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    EXPECT_EQ(mGroupe->GetCompteCount(), 0);
    EXPECT_TRUE(mGroupe->opened.empty());
}

TEST_F(NewCompteRun, AnOpenCompteIsNeverReplaced)
{
    ChooseKind(kEmptyRadio);
    mUser.AnswerFile(Path("Courant.CPT"));
    mScript.Key(port::gui::kKeyReturn);
    VRLCompte* open = nullptr;
    ASSERT_TRUE(RunNewCompteAssistant(open));
    const std::string header = Contents("Courant.CPT");
    const std::string records = Contents("Courant.RSC");

    for (int32_t radio : {kEmptyRadio, kModeleRadio}) {
        Modele("M", "m", "m");
        ChooseKind(radio, radio == kModeleRadio ? 0 : -1);
        mUser.AnswerFile(Path("Courant.CPT"));
        mScript.Key(port::gui::kKeyReturn);
        VRLCompte* made = nullptr;
        EXPECT_FALSE(RunNewCompteAssistant(made));
        EXPECT_EQ(Contents("Courant.CPT"), header);
        EXPECT_EQ(Contents("Courant.RSC"), records);
    }
    const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[0].text.find("Courant"), std::string::npos);
}

// "Nouveau compte..." over an existing file that is not a free name: a closed account of the group,
// through its folder's path or a link to it, and an account name whose ".RSC" is another
// document's (a group "Perso" beside it). Refused with a word naming it; their files are left as
// they were.
TEST_F(NewCompteRun, AGroupsAccountThroughALinkOrAnotherDocumentsFilesAreNeverReplaced)
{
    ChooseKind(kEmptyRadio);
    mUser.AnswerFile(Path("Courant.CPT"));
    mScript.Key(port::gui::kKeyReturn);
    VRLCompte* open = nullptr;
    ASSERT_TRUE(RunNewCompteAssistant(open));
    mContainer->CloseAllDocuments();
    int16_t position = 0;
    ASSERT_TRUE(mGroupe->FindCompteRefOfFile(File("Courant", kCpt), position));
    std::filesystem::create_directory_symlink(mRoot, mRoot / "Lien");
    for (const char* type : {".CPT", ".RSC", ".GDC"})
        Make(std::string("Perso") + type, std::string("Perso's own ") + type);
    const std::string kept = Contents("Courant.CPT") + Contents("Courant.RSC") + Contents("Perso.CPT") +
                             Contents("Perso.RSC") + Contents("Perso.GDC");
    const struct Case {
        const char* path;
        const char* told;
    } cases[] = {{"Courant.CPT", "Le compte \"Courant\" est un compte du groupe de comptes actif"},
                 {"Lien/Courant.CPT", "Le compte \"Courant\" est un compte du groupe de comptes actif"},
                 {"Perso.CPT", "le fichier \xC2\xAB\xC2\xA0Perso.RSC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        mUser.ClearCalls();
        ChooseKind(kEmptyRadio);
        std::string path = Path(c.path);
        std::replace(path.begin(), path.end(), '/', '\\');
        mUser.AnswerFile(path);
        mScript.Key(port::gui::kKeyReturn);
        VRLCompte* made = nullptr;
        EXPECT_FALSE(RunNewCompteAssistant(made));
        const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
        EXPECT_EQ(alerts.size(), 1u);
        EXPECT_TRUE(!alerts.empty() && alerts[0].text.find(c.told) != std::string::npos);
        EXPECT_EQ(Contents("Courant.CPT") + Contents("Courant.RSC") + Contents("Perso.CPT") +
                      Contents("Perso.RSC") + Contents("Perso.GDC"),
                  kept);
    }
}

TEST_F(NewCompteRun, SetupAfterTheEmptyCompteKeepsWhatItDid)
{
    ChooseKind(kSetupRadio);
    mUser.AnswerFile(Path("Livret.CPT"));
    mScript.Key(port::gui::kKeyReturn);
    // The set-up assistant: "Définir..." on its step 4, then "Quitter" on step 5.
    const int32_t defineButton = 142;
    // Return walks the pages; after the click on "Définir..." the focus is on that button, so
    // "Suite" is clicked.
    mScript.In(kAssistant)
        .Key(port::gui::kKeyReturn)
        .Key(port::gui::kKeyReturn)
        .Key(port::gui::kKeyReturn)
        .Click(defineButton)
        .Click(kNext);
    mScript.Check([] {
        EXPECT_EQ(Str255::FromBytes(Window().GetControlText(CPUserAssistant::kTitleId)).ToUtf8(),
                  "Étape 4 sur 11 : Catégories");
    });
    mScript.Click(CPUserAssistant::kQuitId);
    mUser.AnswerText("1234,56");
    VRLCompte* made = nullptr;
    EXPECT_TRUE(RunNewCompteAssistant(made));
    ASSERT_NE(made, nullptr);
    mContainer->CloseAllDocuments();
    const std::string header = Contents("Livret.CPT");
    ASSERT_GE(header.size(), 304u);
    EXPECT_DOUBLE_EQ(At<double>(header, 296), 1234.56);
}

// "Nouveau compte..." (an empty account, and one copied from a model) while the disk refuses any
// write of the making: disk full from then on, one I/O error, read-only from then on, a lock held
// once. Either the account is made whole (it opens again) or nothing of it is left in the folder and
// one text names the account and the cause in words; once room is back the same making succeeds.
TEST_F(NewCompteRun, AMakingTheDiskRefusesLeavesNoFileAndIsSaidInWords)
{
    Modele("M", "a model header", "a model's records");
    const auto folderFiles = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mRoot))
            if (entry.is_regular_file())
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = folderFiles();
    for (const int32_t radio : {kEmptyRadio, kModeleRadio}) {
        for (const WordedWriteFault& fault : kWordedWriteFaults) {
            for (long point = 1;; ++point) {
                SCOPED_TRACE(std::to_string(radio) + ": " + std::to_string(fault.error) + " at " +
                             std::to_string(point));
                ASSERT_LT(point, 400);
                mUser.ClearCalls();
                ChooseKind(radio, radio == kModeleRadio ? 0 : -1);
                mUser.AnswerFile(Path("Neuf.CPT"));
                mScript.Click(kAddBox).Key(port::gui::kKeyReturn);
                port::WriteFaults knob = KnobOf(fault, point, false);
                port::SetWriteFaults(&knob);
                VRLCompte* made = nullptr;
                const bool done = RunNewCompteAssistant(made);
                mContainer->CloseAllDocuments();
                port::SetWriteFaults(nullptr);
                std::vector<std::string> said;
                for (const CPDialogCall& call : mUser.Calls())
                    if (call.kind == CPDialogCallKind::kAlert || call.kind == CPDialogCallKind::kError)
                        said.push_back(call.text);
                if (knob.counted < point) {
                    // Past the making's last write: made whole, nothing said.
                    EXPECT_TRUE(done);
                    EXPECT_TRUE(said.empty()) << said.front();
                    break;
                }
                if (std::filesystem::exists(Disk("Neuf.CPT"))) {
                    // Made whole before the refused write: it opens again as an account.
                    if (radio == kModeleRadio) {
                        EXPECT_EQ(Contents("Neuf.CPT"), "a model header");
                        EXPECT_EQ(Contents("Neuf.RSC"), "a model's records");
                    } else {
                        VRLWinCompte opened(CurrentGroupe, File("Neuf", kCpt), true);
                        EXPECT_NO_THROW(opened.Initialise(false, true));
                    }
                } else {
                    EXPECT_FALSE(done);
                    EXPECT_EQ(folderFiles(), before);
                    ASSERT_EQ(said.size(), 1u);
                    EXPECT_NE(said[0].find("Neuf"), std::string::npos) << said[0];
                    EXPECT_NE(said[0].find(fault.cause), std::string::npos) << said[0];
                }
                std::filesystem::remove(Disk("Neuf.CPT"));
                std::filesystem::remove(Disk("Neuf.RSC"));
            }
        }
    }
}

}  // namespace newcompteassistanttest
