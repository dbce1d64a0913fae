// The register over a real account file: a large QIF import undone and redone under the numbers
// its operations had, a redo the account refuses taken back whole, and the account taking
// operations again afterwards.

#include "foundation/CPActionHandler.h"
#include "foundation/CPException.h"
#include "foundation/CPListener.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/register/VRLCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/WinCompteTestSupport.h"
#include "port/gui/GuiApplication.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

// A base class rather than a member: bases are built in the order listed and destroyed in reverse,
// so the container exists before WinCompteFiles does and goes after it.
struct StartedContainer {
    VRLContainer mContainer;
};

// Refuses the `failAt`-th operation added from the moment it is armed.
class RefusingListener : public CPListener {
public:
    // The increment stands last in the condition, so additions count only while armed. With failAt
    // at 4, three additions pass and the fourth throws out of the account's own notification, in
    // the middle of whatever was adding.
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
    {
        if (failAt > 0 && messageClass == kMsgClassCompte && message == kMsgOperationAdded &&
            ++mAdded == failAt)
            throw CPException(Str255::FromUtf8("Disque plein").GetPtr());
    }
    // Zero disarms. The count is not reset by that, so an instance armed again goes on from where
    // it stopped.
    int32_t failAt = 0;

private:
    int32_t mAdded = 0;
};

class RegisterOverFile : public StartedContainer, public WinCompteFiles {
protected:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        mContainer.Start();
        mGroupe.SetAmountDecimals(2);
        port::gui::EnsureApplication();
        mCompte = Open("Courant");
        mList = std::make_unique<VRLCompteList>(mCompte.get());
        mList->AttachToCompte();
        mList->RecomputeTotals();
    }
    // The list was given a bare pointer to the account, so it goes first, then the account, and
    // only then the files under it.
    void TearDown() override
    {
        mList.reset();
        mCompte.reset();
        WinCompteFiles::TearDown();
    }

    // A bank QIF of `count` transactions of 1.00 to `count`.00 cents apart, dated day first.
    CPFileSpec WriteQif(int32_t count)
    {
        std::string text = "!Type:Bank\r\n";
        text.reserve(size_t(count) * 40);
        for (int32_t n = 1; n <= count; ++n) {
            // The day stays within 1 to 28 and the month within 1 to 12, so the date exists in any
            // month: n = 30 gives 3/7/05.
            text += "D" + std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/05\r\n";
            // The part after the comma runs from 10 to 99, so it has two digits without padding: n
            // = 1 gives 0,11 and n = 100 gives 1,20.
            text += "T" + std::to_string(n / 100) + "," + std::to_string(10 + n % 90) + "\r\n";
            text += "PTiers " + std::to_string(n % 50) + "\r\n^\r\n";
        }
        Make("Releve.QIF", text);
        return File("Releve", FourCharLo(".QIF"));
    }
    // Follows the amounts of WriteQif and must change with them. n / 100 is an integer division,
    // made before the sum turns to double: n = 100 adds 1 + 0.20.
    static double QifTotal(int32_t count)
    {
        double total = 0.0;
        for (int32_t n = 1; n <= count; ++n)
            total += n / 100 + (10 + n % 90) / 100.0;
        return total;
    }
    double Balance()
    {
        MontantSet balance;
        return mCompte->GetBalance(balance).Total();
    }
    std::set<int32_t> LiveNumbers()
    {
        // A set swallows a number met twice, which is why the test checks the operation count
        // beside it.
        std::set<int32_t> numbers;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = mCompte->GetFirstOperation(record, position); more;
             more = mCompte->GetNextOperation(record, position))
            numbers.insert(record.header.number);
        return numbers;
    }
    bool AddOne()
    {
        OperationRecord record;
        InitOperationForCompte(record, *mCompte, false);
        record.amount = 1.0;
        int32_t position = 0;
        mCompte->AddOperation(record, position, false);
        return record.header.number > 0;
    }
    CPActionHandler& Handler() { return mList->GetUndoHandler(); }

    CPScriptedDialogServices mDialogs;
    // Declared before the list, so the members' reverse destruction also takes the list first.
    std::unique_ptr<VRLWinCompte> mCompte;
    std::unique_ptr<VRLCompteList> mList;
};

// 30,000 operations: undo and redo go round without a number used, and a second import after an
// undo finds numbers enough.
TEST_F(RegisterOverFile, LargeImportUndoneAndRedoneKeepsItsNumbers)
{
    // The counter is read as 16 bits, at most 65,535. Two imports taking a number per operation
    // need 60,000; a redo that took fresh numbers as well would bring that to 90,000.
    constexpr int32_t kCount = 30000;
    const double total = QifTotal(kCount);
    const CPFileSpec file = WriteQif(kCount);
    mList->ImportOperationsFile(file);
    ASSERT_TRUE(mDialogs.Calls().empty());
    ASSERT_EQ(mCompte->GetOperationCount(), kCount);
    EXPECT_NEAR(Balance(), total, 0.001);
    const std::set<int32_t> imported = LiveNumbers();
    const uint16_t counter = mCompte->GetHeader().numberCounter;

    ASSERT_TRUE(Handler().UndoLastAction());
    EXPECT_EQ(mCompte->GetOperationCount(), 0);
    ASSERT_TRUE(Handler().RedoLastAction());
    EXPECT_EQ(mCompte->GetOperationCount(), kCount);
    EXPECT_EQ(LiveNumbers(), imported);
    EXPECT_EQ(mCompte->GetHeader().numberCounter, counter);
    EXPECT_NEAR(Balance(), total, 0.001);
    EXPECT_TRUE(Handler().CanUndo());

    // The second import starts from an emptied account whose counter has already served the first
    // one.
    ASSERT_TRUE(Handler().UndoLastAction());
    mList->ImportOperationsFile(file);
    EXPECT_TRUE(mDialogs.Calls().empty());
    EXPECT_EQ(mCompte->GetOperationCount(), kCount);
    EXPECT_NEAR(Balance(), total, 0.001);
    EXPECT_TRUE(AddOne());
    EXPECT_EQ(mCompte->GetOperationCount(), kCount + 1);
}

TEST_F(RegisterOverFile, ARefusedRedoLeavesTheAccountAsBefore)
{
    const CPFileSpec file = WriteQif(5);
    mList->ImportOperationsFile(file);
    ASSERT_EQ(mCompte->GetOperationCount(), 5);
    ASSERT_TRUE(Handler().UndoLastAction());
    const uint16_t counter = mCompte->GetHeader().numberCounter;

    RefusingListener refusing;
    mCompte->AddListener(&refusing);
    // Armed after the import and its undo, so only the redo is counted. Refusing the fourth of
    // five leaves three additions already announced, which the redo has to take back.
    refusing.failAt = 4;
    try {
        Handler().RedoLastAction();
        FAIL() << "redone";
    } catch (const CPException& error) {
        EXPECT_EQ(Str255(error.GetMessage()).ToUtf8(), "Disque plein");
    }
    // Disarmed before AddOne, whose addition must go through.
    refusing.failAt = 0;
    EXPECT_EQ(mCompte->GetOperationCount(), 0);
    EXPECT_NEAR(Balance(), 0.0, 0.001);
    EXPECT_EQ(mCompte->GetHeader().numberCounter, counter);
    EXPECT_TRUE(AddOne());
    // The listener is local to the test while the account lives until TearDown, so it has to be
    // detached before it goes out of scope.
    mCompte->RemoveListener(&refusing);
}

} // namespace
