// The accounts overview after a command refused because another program changed an open account's
// files: the account is read again from them, and whether that reading succeeds or meets the
// damage, the overview shows what the files hold, then and at the group's next opening; never the
// figures memory held with the refused entry.

#include "app/tests/OverviewFixture.h"

#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPListener.h"
#include "model/group/VRLContainer.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "resources/MenuResources.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kCompte = "Compte chèque Madame";
constexpr int32_t kCmdShowOverview = 2028;

// Counts the accounts the container lets go.
struct ClosedListener : CPListener {
    int count = 0;
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        count += messageClass == kMsgClassContainer && message == kMsgDocumentRemoved ? 1 : 0;
    }
};

// How another program changes the open account's files: the account then opens again from them
// (the ".CPT" made read-only), does not though its ".CPT" reads (the ".RSC" cut to 8 bytes), or
// its ".CPT" no longer reads (replaced by another program's file: the entry kept aside); the
// overview looked at at once, or at the group's next opening.
enum class Change { kReadOnly, kRecordsCut, kReplaced };
struct RefusedCommandCase {
    const char* name;
    Change change;
    bool restart;
};

void PrintTo(const RefusedCommandCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

class OverviewAfterRefusedCommandTable : public OverviewFixture,
                                         public ::testing::WithParamInterface<RefusedCommandCase> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(StartProgram());
    }
    void TearDown() override
    {
        // A file left read-only goes with the test's folder all the same.
        std::error_code ignored;
        std::filesystem::permissions(Pair(".CPT"), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
        AppFixture::TearDown();
    }

    std::filesystem::path Pair(const char* extension) const
    {
        return Disk("data/virelle/Exemples") / (std::string(kCompte) + extension);
    }
    VRLCompte* OpenCompte() { return OpenCompteNamed(kCompte); }
    // The overview's "Réel" of the account's row, and of the total row that ends the list.
    std::pair<std::string, std::string> ReelShown()
    {
        VRLUserDizorodListView& list = *overview->listView;
        const int32_t row = RowOf(kCompte);
        EXPECT_NE(row, 0);
        Str255 text;
        list.ComputeRow(row);
        std::string reel = list.GetCellText(row, kColumnReel, text).ToUtf8();
        list.ComputeRow(overview->CountItems());
        return {reel, list.GetCellText(overview->CountItems(), kColumnReel, text).ToUtf8()};
    }
};

// The account's file changed by another program under it, a new entry refused whole, the account
// read again from its files (readable, or not any more): the overview's figures are the files',
// at once and at the group's next opening.
TEST_P(OverviewAfterRefusedCommandTable, ShowsTheFiles)
{
    const RefusedCommandCase& c = GetParam();
    const std::pair<std::string, std::string> before = ReelShown();
    ASSERT_NE(OpenOrShowExampleCompte(kCompte), nullptr);
    if (c.change == Change::kRecordsCut)
        std::filesystem::resize_file(Pair(".RSC"), 8);
    else if (c.change == Change::kReplaced) {
        const std::filesystem::path other = Disk("data/virelle/Exemples/other.tmp");
        std::ofstream(other, std::ios::binary) << std::string(2048, 'x');
        std::filesystem::rename(other, Pair(".CPT"));
    }
    else
        std::filesystem::permissions(Pair(".CPT"), std::filesystem::perms::owner_write |
                                                       std::filesystem::perms::group_write |
                                                       std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    // Ctrl+N in the register: 12,50, OK.
    mUser.In(VRLCompteOperationDialog::kTemplateId)
        .Check([] { port::gui::DialogWindow::Active()->SetControlText(operationdialog::kAmount, "12,50"); })
        .Hit(1);
    // The new entry: refused whole, said naming the account's file; then the account is read
    // again from its files, which a cut records file (27010) or another program's file stops.
    Told(kCompte);
    if (c.change == Change::kRecordsCut)
        Told("ressources");
    else if (c.change == Change::kReplaced)
        Told("n'est pas un compte");
    // The account read again (its ".CPT" read-only), the refused entry comes back in its dialog:
    // left (Annuler).
    if (c.change == Change::kReadOnly)
        mUser.In(VRLCompteOperationDialog::kTemplateId).Hit(2);
    ClosedListener closed;
    mApp->AddListener(&closed);
    EXPECT_TRUE(port::gui::PressKeyAtKeyboard('N', kAccelControl));
    // The reading again waits for the alerts to be gone: the loop runs until it closes the account
    // (a bound only so that a reading that never comes fails rather than hangs).
    port::gui::RunEventsUntil([&closed] { return closed.count != 0; }, 60);
    mApp->RemoveListener(&closed);
    port::gui::RunDeferredCloses();
    EXPECT_GE(closed.count, 1);
    EXPECT_EQ(mUser.PendingSteps(), 0u);
    EXPECT_EQ(OpenCompte() != nullptr, c.change == Change::kReadOnly);
    if (c.restart) {
        Stop();
        ASSERT_TRUE(StartProgram());
    }
    ASSERT_TRUE(groupe->ObeyCommand(kCmdShowOverview));
    port::gui::RunDeferredCloses();
    // An account file that reads no more shows no figures (nor the total), as a damaged one.
    const std::pair<std::string, std::string> files =
        c.change == Change::kReplaced ? std::pair<std::string, std::string>() : before;
    EXPECT_EQ(ReelShown(), files);
}

INSTANTIATE_TEST_SUITE_P(
    Way, OverviewAfterRefusedCommandTable,
    ::testing::Values(RefusedCommandCase{"ReadOnly", Change::kReadOnly, false},
                      RefusedCommandCase{"ReadOnlyNext", Change::kReadOnly, true},
                      RefusedCommandCase{"RecordsCut", Change::kRecordsCut, false},
                      RefusedCommandCase{"RecordsCutNext", Change::kRecordsCut, true},
                      RefusedCommandCase{"Replaced", Change::kReplaced, false},
                      RefusedCommandCase{"ReplacedNext", Change::kReplaced, true}),
    [](const ::testing::TestParamInfo<RefusedCommandCase>& info) { return std::string(info.param.name); });
