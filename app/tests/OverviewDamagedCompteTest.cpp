// The accounts overview of an account whose file is found damaged, whatever way it was found:
// the row shows "(endommagé)" after the name and a warning in place of the balances (its heading
// and the total too), across a restart, until the account opens sound again.

#include "app/tests/OverviewFixture.h"

#include "app/VRLMFCUserDizorod.h"
#include "app/VRLMFCUserPreferences.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/MessageBox.h"
#include "port/gui/OwnerDrawnList.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ViewWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPWindowOwner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* kCompte = "Compte Epargne";
constexpr int32_t kCmdShowOverview = 2028;
constexpr int16_t kAmountColumns[] = {kColumnBanque, kColumnReel, kColumnFinal, kColumnEncours};
// The red warning disc drawn in place of a balance that is not known.
constexpr int32_t kWarningIcon = 10023;

// What one row of the overview shows: its cells' texts and what drawing it puts on screen.
struct RowShown {
    std::string name;
    std::vector<std::string> amounts;
    std::vector<std::string> drawnTexts;
    int warnings = 0; // warning icons drawn
    bool Marked() const
    {
        return name.find("(endommagé)") != std::string::npos && warnings == 4 &&
               std::all_of(amounts.begin(), amounts.end(), [](const std::string& a) { return a.empty(); });
    }
    bool Sound() const
    {
        return name.find("endommag") == std::string::npos && warnings == 0 &&
               std::none_of(amounts.begin(), amounts.end(), [](const std::string& a) { return a.empty(); });
    }
};

std::ostream& operator<<(std::ostream& out, const RowShown& row)
{
    out << "\"" << row.name << "\" amounts";
    for (const std::string& amount : row.amounts)
        out << " [" << amount << "]";
    return out << ", " << row.warnings << " warnings";
}

} // namespace

class OverviewDamagedCompte : public OverviewFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartProgram());
        // A few operations, so that a cut can fall inside them.
        VRLCompte* compte = OpenOrShowExampleCompte(kCompte);
        ASSERT_NE(compte, nullptr);
        for (const double amount : {-30.0, 50.0, -12.5}) {
            OperationRecord record;
            InitOperationForCompte(record, *compte, false);
            record.amount = amount;
            int32_t position = 0;
            compte->AddOperation(record, position, false);
        }
        CloseCompte(false);
        mSound = ReadDisk(CompteDisk());
    }

    std::filesystem::path CompteDisk() const
    {
        return Disk("data/virelle/Exemples") / (std::string(kCompte) + ".CPT");
    }
    static std::string ReadDisk(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteDisk(const std::string& bytes) const
    {
        std::ofstream(CompteDisk(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Cuts the file (open or not) inside its first operation block.
    void CutFile() const
    {
        ASSERT_GT(std::filesystem::file_size(CompteDisk()), 512u + 256u);
        std::filesystem::resize_file(CompteDisk(), 512 + 100);
    }

    // The list row (from 1) of the account's reference.
    int32_t Row() { return RowOf(kCompte); }
    RowShown Shown(int32_t row)
    {
        VRLUserDizorodListView& list = *overview->listView;
        RowShown shown;
        Str255 text;
        list.ComputeRow(row);
        shown.name = list.GetCellText(row, kColumnCompte, text).ToUtf8();
        for (const int16_t column : kAmountColumns)
            shown.amounts.push_back(list.GetCellText(row, column, text).ToUtf8());
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        list.DrawRow(env, row, Rect{0, 0, 18, 900}, false);
        for (const auto& call : device.CallsNamed("DrawText"))
            shown.drawnTexts.push_back(call.text);
        for (const auto& call : device.CallsNamed("DrawIcon"))
            shown.warnings += call.args[0] == kWarningIcon ? 1 : 0;
        return shown;
    }
    RowShown Shown() { return Shown(Row()); }

    // The account opened as a person opens it: a click on its row, then Return. `answer` is what
    // the person answers to what the opening asks or says.
    void OpenFromOverview(const std::function<void()>& answer = {})
    {
        ASSERT_TRUE(groupe->ObeyCommand(kCmdShowOverview));
        port::gui::RunDeferredCloses();
        VRLUserDizorodListView& list = *overview->listView;
        const int32_t y = (Row() - 1) * list.GetRowHeight() + list.GetRowHeight() / 2;
        ASSERT_TRUE(port::gui::ClickAtScreen(list.GetControl().Window().Widget(), 40, y));
        if (answer)
            answer();
        ASSERT_TRUE(port::gui::PressKeyAtKeyboard(port::gui::kKeyReturn));
        port::gui::RunDeferredCloses();
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
    VRLCompte* OpenCompte() { return OpenCompteNamed(kCompte); }
    // The account's register, closed from the "Fichier" menu; the person reads what it says.
    void CloseCompte(bool told)
    {
        VRLCompte* compte = OpenCompte();
        ASSERT_NE(compte, nullptr);
        compte->ShowRegister();
        if (told)
            Told("raccourci");
        EXPECT_TRUE(Choose("Fichier", kCmdClose));
        EXPECT_EQ(OpenCompte(), nullptr);
        EXPECT_EQ(mUser.PendingSteps(), 0u);
    }
    // The repair question, answered Oui or Non.
    void AskedRepair(bool yes) { mUser.In(port::gui::kMessageBoxTemplateId).Click(yes ? kYesId : kNoId); }
    void ExpectMarked(const char* when)
    {
        SCOPED_TRACE(when);
        const RowShown row = Shown();
        EXPECT_TRUE(row.Marked()) << row;
        EXPECT_NE(row.name.find(kCompte), std::string::npos) << row;
        for (const std::string& drawn : row.drawnTexts)
            EXPECT_TRUE(drawn.find_first_of("0123456789") == std::string::npos) << "drawn: " << drawn;
        // The heading above and the total below hold the account's figures: not known either.
        for (const int32_t row : {int32_t(1), overview->CountItems()}) {
            const RowShown sum = Shown(row);
            EXPECT_EQ(sum.warnings, 4) << sum;
            EXPECT_EQ(sum.name.find("endommag"), std::string::npos) << sum;
        }
    }
    void ExpectSound(const char* when)
    {
        SCOPED_TRACE(when);
        const RowShown row = Shown();
        EXPECT_TRUE(row.Sound()) << row;
        EXPECT_EQ(row.name, kCompte);
        EXPECT_EQ(Shown(overview->CountItems()).warnings, 0);
    }
    // The program quits and starts again on the same files.
    void Restart()
    {
        Stop();
        ASSERT_TRUE(StartProgram());
    }

    std::string mSound; // the account's file as installed, closed and whole
};

// Each way an account listed in the overview is found damaged, then each way it comes back: the
// mark is shown from the moment the damage is found (the open account's first refused change, its
// close, the opening that finds it) through a restart, and goes when the account opens sound.
TEST_F(OverviewDamagedCompte, TheRowShowsTheDamageUntilTheAccountOpensSound)
{
    ExpectSound("as installed");
    struct Way {
        const char* name;
        std::function<void()> run;
    };
    const Way damages[] = {
        {"cut under the open account, then its window closed",
         [this] {
             OpenFromOverview();
             CutFile();
             CloseCompte(true);
         }},
        {"cut under the open account, a change refused",
         [this] {
             OpenFromOverview();
             VRLCompte* compte = OpenCompte();
             ASSERT_NE(compte, nullptr);
             CutFile();
             EXPECT_THROW(compte->SetCompteType(2), CPException);
             ExpectMarked("still open");
             CloseCompte(false);
         }},
        {"cut under the open account, then the program quit",
         [this] {
             OpenFromOverview();
             CutFile();
             Told("raccourci");
             Stop();
             EXPECT_EQ(mUser.PendingSteps(), 0u) << "the quit says the file was cut";
             ASSERT_TRUE(StartProgram());
         }},
        {"opened cut, the repair declined",
         [this] {
             CutFile();
             OpenFromOverview([this] { AskedRepair(false); });
             EXPECT_EQ(OpenCompte(), nullptr);
         }},
        {"opened unreadable",
         [this] {
             std::string bytes = mSound;
             bytes.replace(512, 4, "????");
             WriteDisk(bytes);
             OpenFromOverview([this] { Told("Problème de lecture du compte"); });
             EXPECT_EQ(OpenCompte(), nullptr);
         }},
    };
    const Way mends[] = {
        {"repaired: Oui",
         [this] {
             OpenFromOverview([this] { AskedRepair(true); });
             ASSERT_NE(OpenCompte(), nullptr);
         }},
        {"the file put back whole, then opened",
         [this] {
             WriteDisk(mSound);
             OpenFromOverview();
             ASSERT_NE(OpenCompte(), nullptr);
         }},
    };
    for (const Way& damage : damages) {
        for (const Way& mend : mends) {
            // An unreadable file offers no repair.
            if (std::string(damage.name) == "opened unreadable" && std::string(mend.name) == "repaired: Oui")
                continue;
            SCOPED_TRACE(std::string(damage.name) + ", then " + mend.name);
            WriteDisk(mSound);
            damage.run();
            ExpectMarked("damaged");
            Restart();
            ExpectMarked("after a restart");
            // Declined once more, the mark stays.
            if (std::string(mend.name) == "repaired: Oui") {
                OpenFromOverview([this] { AskedRepair(false); });
                ExpectMarked("declined again");
            }
            mend.run();
            ExpectSound("open again");
            CloseCompte(false);
            ExpectSound("closed again");
        }
    }
}
