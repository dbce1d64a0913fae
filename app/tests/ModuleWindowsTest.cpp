// The module window family over a test module of the group balances' resources.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompte.h"
#include "app/VRLMFCModuleWindow.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet_T.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "modules/common/VRLCompteModule.h"
#include "port/sys/SystemQueries.h"

namespace {

// Opens modules on a freshly created account document and checks window counts, the shown menu and
// toolbar, the currency list and the recorded module. Opening goes through OpenModuleOfKind, which
// either brings a module forward or calls the factory; the constructor then builds the frame,
// records the module and shows the window. Modules made by the factory are not deleted by the
// tests: they end through command 57602 or when the documents close, and the destructor then
// clears the record.
constexpr int16_t kTestKind = 1003;
constexpr int16_t kTestResource = 131;

// A module of one account in a frame of the family; `slot` records the first of its kind.
class TestModule : public VRLCompteModule {
public:
    // A module that is not the first keeps a null slot, so neither its construction nor its end
    // touches the recorded one.
    TestModule(VRLCompte* compte, bool first, TestModule** slot, int16_t resource = kTestResource)
        : VRLCompteModule(compte, kTestKind), mSlot(first ? slot : nullptr)
    {
        // The frame comes before the slot is written: if it throws, this class's destructor does
        // not run, and a slot already set would keep pointing at a dead module.
        frame = std::make_unique<VRLMFCModuleWindow>(*this, &compte->GetWindowPositionsSet(), kTestKind,
                                                     resource, "VRLTEST");
        if (mSlot != nullptr)
            *mSlot = this;
        frame->SetTitle(Str255::FromUtf8("Test"));
        frame->RestorePosition();
        frame->ShowAndActivate();
    }
    ~TestModule() override
    {
        if (mSlot != nullptr && *mSlot == this)
            *mSlot = nullptr;
        // The frame holds this module as its owner, so it goes while the module's other members
        // still exist; left to member order, it would outlive obeyed.
        frame.reset();
    }
    FourCharCode GetModuleCode() override { return FourCharLo("eTst"); }
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        // The container is asked only when the account module does not know the command.
        return VRLCompteModule::FindCommandStatus(command, enabled, checked) ||
               TheContainer->FindCommandStatus(command, enabled, checked);
    }
    bool ObeyCommand(int32_t command) override
    {
        // Caught ahead of the base class, so that a choice in the currency list leaves a trace the
        // test can read.
        if (command == kCmdDevisesList) {
            obeyed.push_back(command);
            return true;
        }
        return VRLCompteModule::ObeyCommand(command) || TheContainer->ObeyCommand(command);
    }

    std::unique_ptr<VRLMFCModuleWindow> frame;
    std::vector<int32_t> obeyed;

private:
    TestModule** mSlot;
};

// Needs an open group, so call it after SetUp.
void AddDevise(int16_t id, const char* code, const char* name)
{
    Devise devise;
    SetPString(devise.name, Str255::FromUtf8(name).View());
    Str255 recordName = Str255::FromUtf8(code);
    CurrentGroupe->GetDevisesSet().AddRecord(id, recordName, devise, nullptr);
}

} // namespace

class ModuleWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
    }
    void TearDown() override
    {
        // The query is global to the process; TearDown also runs after a failed ASSERT, so a held
        // Shift cannot leak into the next test.
        port::SetModifierKeyQuery(nullptr);
        AppFixture::TearDown();
    }

    void Open(bool multiple)
    {
        OpenModuleOfKind(mRecorded, multiple,
                         [this](bool first) { new TestModule(mCompte, first, &mRecorded); });
    }

    VRLCompte* mCompte = nullptr;
    // Null until a first module is built, and again once that module is destroyed.
    TestModule* mRecorded = nullptr;
};

TEST_F(ModuleWindows, ASingleKindComesForwardAndShiftOpensAnotherOfAReportKind)
{
    // The group's accounts overview and the account's register are open beside them.
    const int32_t base = mApp->CountWindows();
    Open(false);
    Open(false);
    EXPECT_EQ(mApp->CountWindows(), base + 1);
    TestModule* first = mRecorded;
    // Shift reads as held from here to the end of the test.
    port::SetModifierKeyQuery([] {
        port::ModifierKeyState state;
        state.shift = true;
        return state;
    });
    // Shift has no effect on a kind opened with multiple false.
    Open(false);
    EXPECT_EQ(mApp->CountWindows(), base + 1);
    Open(true);
    EXPECT_EQ(mApp->CountWindows(), base + 2);
    EXPECT_EQ(mRecorded, first);

    // The module's own menu and toolbar show while it is active, the frame's own after it.
    TestModule* second = nullptr;
    // The second module is not in mRecorded, so it is looked for among the windows, numbered from
    // 1; the cast gives null for windows of other owners.
    for (int16_t n = 1; n <= mApp->CountWindows(); ++n)
        if (auto* module = dynamic_cast<TestModule*>(mApp->GetNthWindow(n)->GetOwnerCommandHandler());
            module != nullptr && module != first)
            second = module;
    ASSERT_NE(second, nullptr);
    second->frame->ShowAndActivate();
    EXPECT_EQ(TheMainFrame->GetFrame().GetMenu(), &second->frame->GetMenu());
    EXPECT_EQ(TheMainFrame->GetFrame().GetShownToolBar(), &second->frame->GetToolBar().GetBar());
    // Kept only to compare addresses: the close below ends the module, so neither this pointer nor
    // second may be dereferenced afterwards.
    const port::gui::FrameMenu* closedMenu = &second->frame->GetMenu();
    EXPECT_TRUE(second->ObeyCommand(57602));
    EXPECT_EQ(mApp->CountWindows(), base + 1);
    EXPECT_NE(TheMainFrame->GetFrame().GetMenu(), closedMenu);
    EXPECT_EQ(mRecorded, first);

    // Closing the account closes its windows and stores their places.
    const port::gui::FrameMenu* firstMenu = &first->frame->GetMenu();
    mApp->CloseAllDocuments();
    // From base + 1, both the first module's window and the account's register go, which gives
    // base - 1.
    EXPECT_EQ(mApp->CountWindows(), base - 1); // the overview stays with the group
    EXPECT_EQ(mRecorded, nullptr);
    EXPECT_NE(TheMainFrame->GetFrame().GetMenu(), firstMenu);
}

TEST_F(ModuleWindows, TheCurrencyListFollowsTheGroup)
{
    AddDevise(20, "USD", "Dollar US");
    AddDevise(21, "CHF", "Franc suisse");
    Open(false);
    VRLMFCModuleWindow& frame = *mRecorded->frame;
    VRLMFCDevisesComboBox* list = frame.GetDevisesComboBox();
    ASSERT_NE(list, nullptr);
    list->Reload();
    const std::vector<std::string> entries = frame.GetToolBar().GetBar().ComboEntries(kCmdDevisesList);
    const int16_t count = CurrentGroupe->GetDevisesSet().Count();
    // The two added above and at least one the group already had.
    ASSERT_GE(count, 3);
    ASSERT_EQ(entries.size(), size_t(count));
    for (int16_t position = 1; position <= count; ++position) {
        Str255 name;
        CurrentGroupe->GetNthDeviseName(position, name.GetPtr());
        // Positions start at 1 and entries at 0: position 1 is compared with entries[0].
        EXPECT_EQ(entries[size_t(position - 1)], std::string(name.View()));
    }
    list->SelectDevise(0);
    // Selecting 0 must show the same name as the currency of id 1.
    EXPECT_EQ(list->GetSelectedName(), entries[size_t(CurrentGroupe->GetDevisesSet().PositionOf(1) - 1)]);
    list->SelectDevise(9);
    EXPECT_FALSE(list->GetSelectedName().empty());

    // A choice in the list reaches the module as command 9200.
    frame.GetToolBar().GetBar().ChooseComboEntry(kCmdDevisesList, 0);
    // Exactly one command is expected, so Reload and SelectDevise must not have sent any.
    EXPECT_EQ(mRecorded->obeyed, std::vector<int32_t>{kCmdDevisesList});
}

TEST_F(ModuleWindows, AFrameWithoutItsMenuRaisesCodeTwoAndLeavesNothing)
{
    const int16_t windows = mApp->CountWindows();
    const uint32_t modules = mCompte->CountDocListeners();
    try {
        TestModule broken(mCompte, true, &mRecorded, 999);
        ADD_FAILURE() << "a frame without its menu was made";
    } catch (const CPException& exception) {
        EXPECT_EQ(exception.GetCode(), 2);
    }
    EXPECT_EQ(mApp->CountWindows(), windows);
    // The base class was fully built when the frame threw, so its destructor runs during unwinding
    // and the listener count must return to its former value.
    EXPECT_EQ(mCompte->CountDocListeners(), modules);
    EXPECT_EQ(mRecorded, nullptr);
}
