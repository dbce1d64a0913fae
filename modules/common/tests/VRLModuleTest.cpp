/*
 * Checks the base account module through a minimal concrete subclass, over a group and an account
 * held in memory. The fixture starts the container and initialises the account before each test,
 * which then builds modules on that account. Command status, page setup, running totals, broadcast
 * messages and teardown are checked in turn. Modules live on the stack, or in a smart pointer,
 * except in the last test, where closing the account has to delete them.
 */
#include "modules/common/VRLCompteModule.h"

#include "foundation/CPResourceSet.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

namespace {

class TestModule : public VRLCompteModule {
public:
    explicit TestModule(VRLCompte* compte) : VRLCompteModule(compte, 1005) {}
    FourCharCode GetModuleCode() override { return FourCharLo("eTre"); }
};

struct ModuleFixture : ::testing::Test {
    void SetUp() override
    {
        container.Start();
        compte.Initialise(true);
    }

    // Fails the test if the module does not handle the command, then returns its enabled flag. The
    // flags start at enabled and unchecked, so a false return or a true mark can only have been
    // written by the module.
    bool Status(VRLModule& module, int32_t command, bool* checked = nullptr)
    {
        bool enabled = true, mark = false;
        EXPECT_TRUE(module.FindCommandStatus(command, &enabled, &mark)) << command;
        if (checked != nullptr)
            *checked = mark;
        return enabled;
    }

    VRLContainer container;
    MemoryGroupe groupe;
    // Must stay declared before compte, whose initialiser takes it; destruction in reverse order
    // then ends the account first.
    MemoryCompteFiles files;
    MemoryCompte compte{files};
};

OperationRecord Operation(double amount, uint8_t state)
{
    OperationRecord record;
    record.amount = amount;
    record.state = state;
    return record;
}

} // namespace

TEST_F(ModuleFixture, EditionAndFileCommandsAreDisabledButHandled)
{
    auto module = std::make_unique<TestModule>(&compte);
    for (const int32_t command : {500, 501, 57632, 57634, 57635, 57637, 57642, 100})
        EXPECT_FALSE(Status(*module, command)) << command;
    // The qualified call bypasses virtual dispatch, so the refusal tested is that of VRLModule
    // itself, whatever a subclass overrides.
    for (const int32_t command : {500, 501, 57611})
        EXPECT_FALSE(module->VRLModule::ObeyCommand(command)) << command;
    // Handled although its status above is disabled: the two answers are independent.
    EXPECT_TRUE(module->ObeyCommand(100));
    // An account module enables the backup, which its account runs.
    EXPECT_TRUE(Status(*module, 57611));
}

TEST_F(ModuleFixture, PageSetupIsStoredPerKindAndCurrencyBroadcastsEveryTime)
{
    {
        TestModule module(&compte);
        MessageRecorder messages(module, 4);
        module.SetDevise(FourCharLo("USD "));
        // Setting the same currency again must still broadcast, hence two identical messages
        // below.
        module.SetDevise(FourCharLo("USD "));
        EXPECT_EQ(messages.NumbersOf(kMsgClassModule),
                  (std::vector<int32_t>{kMsgModuleDevise, kMsgModuleDevise}));
        module.SetShownStates(false, true, true);
        EXPECT_TRUE(module.IsPrevuShown());
    }
    // The inner scope has destroyed the module, so the setup is read from what the account keeps
    // under 1005, the number TestModule gives its base.
    EXPECT_EQ(compte.GetPageSetupSet().GetSize(1005), 8u);
    int32_t count = 0;
    TestModule again(&compte);
    EXPECT_TRUE(again.CountElements(FourCharLo("Oper"), count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(again.CountElements(kWindowClass, count));
    Str255 name;
    EXPECT_EQ(again.GetName(name).GetLength(), 0);
}

TEST_F(ModuleFixture, TotalsFollowSideAndState)
{
    TestModule module(&compte);
    const OperationRecord expense = Operation(-50.0, 0), income = Operation(80.0, 2),
                          zero = Operation(0.0, 1), odd = Operation(12.0, 3);
    module.OperationAdded(1, &expense);
    module.OperationAdded(2, &zero);
    module.OperationAdded(3, &odd);
    ExtMontantSet totals;
    module.GetTotals(&totals);
    EXPECT_EQ(module.GetOperationCount(), 3);
    // Both sides are summed, so the check does not depend on which one takes expenses. State 3 is
    // counted but stays out of prevu: adding its 12 would give -38.
    EXPECT_DOUBLE_EQ(totals.first.prevu + totals.second.prevu, -50.0);

    // The old record is taken out and the new one put in: prevu goes from -50 to 0, pointe becomes
    // 80, and the count stays at 3.
    module.OperationModified(1, &expense, &income);
    module.GetTotals(&totals);
    EXPECT_EQ(module.GetOperationCount(), 3);
    EXPECT_DOUBLE_EQ(totals.first.prevu + totals.second.prevu, 0.0);
    EXPECT_DOUBLE_EQ(totals.first.pointe + totals.second.pointe, 80.0);
    module.ClearTotals();
    EXPECT_EQ(module.GetOperationCount(), 0);
}

TEST_F(ModuleFixture, ShowAllIsEnabledOnlyWhenAStateIsHidden)
{
    TestModule module(&compte);
    bool checked = false;
    EXPECT_TRUE(Status(module, kCmdShowPrevu, &checked));
    EXPECT_TRUE(checked);
    EXPECT_FALSE(Status(module, kCmdShowAll));
    MessageRecorder messages(module);
    EXPECT_TRUE(module.ObeyCommand(kCmdShowPrevu));
    EXPECT_EQ(messages.NumbersOf(kMsgClassModule), std::vector<int32_t>{kMsgModuleChanged});
}

TEST_F(ModuleFixture, TheAccountDeletesItsModules)
{
    // No delete here, because Close below destroys the module; a stack object would be destroyed
    // twice.
    auto* module = new TestModule(&compte);
    int32_t index = 0;
    EXPECT_TRUE(module->GetModuleIndex(index));
    EXPECT_EQ(index, 1);
    compte.Close();
    EXPECT_EQ(compte.CountDocListeners(), 0u);
}
