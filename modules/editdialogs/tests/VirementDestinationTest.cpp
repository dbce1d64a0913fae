// The transfer destination chooser over account files in a temporary folder: destination
// records, the group's accounts and the accounts open in the program, each file once.

#include "foundation/CPScriptedDialogServices.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/editdialogs/ChooseVirementDestination.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/tests/ScriptedUserFailures.h"

#include <filesystem>
#include <memory>

namespace {

constexpr FourCharCode kCompteType = FourCharLo(".CPT");
constexpr int32_t kChooser = 106;

// An account whose destination records cannot be stored.
class NoTargetsCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    bool AddTarget(const CPFileSpec&, const Str255&, int16_t&, CompteTarget&) override { return false; }
};

class VirementDestinationTest : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mContainer.Start();
        for (const char* file : {"Courant.CPT", "Epargne.CPT", "Livret.CPT"})
            Make(file);
        mGroupeFile = File("Famille", FourCharLo(".GDC"));
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &mGroupeFile);
        mOwnFiles = std::make_unique<MemoryCompteFiles>(Compte("Courant"));
        mCompte = std::make_unique<MemoryCompte>(*mOwnFiles);
        mCompte->Initialise(false);
    }
    void TearDown() override
    {
        mOthers.clear();
        mCompte.reset();
        mGroupe.reset();
        FileTestFolder::TearDown();
    }

    CPFileSpec Compte(std::string_view name) const { return File(name, kCompteType); }
    // Another account open in the program.
    void Open(std::string_view name)
    {
        mOtherFiles.push_back(std::make_unique<MemoryCompteFiles>(Compte(name)));
        mOthers.push_back(std::make_unique<MemoryCompte>(*mOtherFiles.back()));
        mOthers.back()->Initialise(false);
    }
    // A destination record of the account locating that file (the account's own AddTarget).
    int16_t Target(std::string_view name)
    {
        int16_t id = 0;
        CompteTarget record;
        EXPECT_TRUE(mCompte->AddTarget(Compte(name), Str255::FromUtf8(name), id, record));
        return id;
    }
    bool Choose(int16_t& destination)
    {
        return ChooseVirementDestination(*mCompte, false, destination, 0, 0, mWhere);
    }

    VRLContainer mContainer;
    CPFileSpec mGroupeFile;
    std::unique_ptr<MemoryGroupe> mGroupe;
    std::unique_ptr<MemoryCompteFiles> mOwnFiles;
    std::unique_ptr<MemoryCompte> mCompte;
    std::vector<std::unique_ptr<MemoryCompteFiles>> mOtherFiles;
    std::vector<std::unique_ptr<MemoryCompte>> mOthers;
    CPScriptedDialogServices mServices;
    port::gui::ScriptedUser mUser;
    WindowPosition mWhere{-1, -1};
};

bool OkEnabled()
{
    return port::gui::DialogWindow::Active()->IsControlEnabled(1);
}

} // namespace

TEST_F(VirementDestinationTest, OwnFileAloneGivesAnEmptyList)
{
    mGroupe->AddCompteRef(Compte("Courant"));
    Target("Courant");
    bool enabled = true;
    std::string title;
    mUser.In(kChooser)
        .Check([&] {
            enabled = OkEnabled();
            title = port::gui::DialogWindow::Active()->GetCaption();
        })
        .Hit(2);
    int16_t destination = 0;
    EXPECT_FALSE(Choose(destination));
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Str255::FromBytes(title).ToUtf8(), "Choisissez une destination :");
    EXPECT_EQ(destination, 0);
    EXPECT_NE(mWhere.h, -1);
}

TEST_F(VirementDestinationTest, OneFileReachedTwiceKeepsTheFirstRecord)
{
    const int16_t epargne = Target("Epargne");
    Target("Epargne");
    mGroupe->AddCompteRef(Compte("Epargne"));
    Open("Epargne");
    // A second row would be chosen by the key down: there is none.
    mUser.In(kChooser).Key(port::gui::kKeyDown).Hit(1);
    int16_t destination = 0;
    ASSERT_TRUE(Choose(destination));
    EXPECT_EQ(destination, epargne);
    EXPECT_EQ(mCompte->GetTargetsSet().Count(), 2);
}

TEST_F(VirementDestinationTest, AnOpenAccountOutsideTheGroupGetsARecord)
{
    Open("Livret");
    mUser.In(kChooser).Hit(1);
    int16_t destination = 0;
    ASSERT_TRUE(Choose(destination));
    EXPECT_NE(destination, 0);
    Str255 name;
    EXPECT_EQ(mCompte->GetTargetsSet().GetName(destination, name).ToUtf8(), "Livret");
    CPFileSpec located;
    ASSERT_TRUE(mCompte->LocateDestination(destination, located, false));
    EXPECT_TRUE(FileSpecsEqual(located, Compte("Livret")));
}

TEST_F(VirementDestinationTest, AMissingFileIsOfferedByItsRecordName)
{
    const int16_t livret = Target("Livret");
    std::filesystem::remove(Disk("Livret.CPT"));
    mUser.In(kChooser).Hit(1);
    int16_t destination = 0;
    ASSERT_TRUE(Choose(destination));
    EXPECT_EQ(destination, livret);
}

TEST_F(VirementDestinationTest, ARecordThatCannotBeStoredAnswersFalse)
{
    MemoryCompteFiles files(Compte("Epargne"));
    NoTargetsCompte failing(files);
    failing.Initialise(false);
    mUser.In(kChooser).Hit(1); // Courant, open, without a record
    int16_t destination = 0;
    EXPECT_FALSE(ChooseVirementDestination(failing, false, destination, 0, 0, mWhere));
    EXPECT_EQ(destination, 0);
    EXPECT_EQ(failing.GetTargetsSet().Count(), 0);
}
