/*
 * Checks how a broadcaster and its listeners stay linked while messages are being delivered. The
 * tests attach recorders to a broadcaster, send a message and compare the shared log with the
 * expected order of deliveries. A recorder's reaction runs inside the delivery, so a test can
 * detach, attach, delete, nest or throw in the middle of a broadcast. The entry count then tells
 * whether a removed listener still holds a place in the list or has been compacted away.
 */
#include "foundation/CPBroadcaster.h"
#include "foundation/CPListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr FourCharCode kTestClass = FourCharHi("TEST");

// Logs "<name><message>" for every message and then runs its reaction.
class Recorder : public CPListener {
public:
    Recorder(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message, void*) override
    {
        mLog.push_back(mName + std::to_string(message));
        if (mReaction)
            mReaction(message);
    }

    // Empty unless a test sets it. It runs after the message is logged, so the log shows the
    // delivery even when the reaction throws or deletes the recorder.
    std::function<void(int32_t)> mReaction;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class Broadcasting : public ::testing::Test {
protected:
    // Declared before the recorders because they hold a reference to it. Members are destroyed in
    // reverse order, so the recorders go first, then the broadcaster, then the log.
    std::vector<std::string> mLog;
    CPBroadcaster mBroadcaster;
    Recorder mA{"A", mLog}, mB{"B", mLog}, mC{"C", mLog};

    void AttachAll()
    {
        for (Recorder* r : {&mA, &mB, &mC})
            mBroadcaster.AddListener(r);
    }
};

using Log = std::vector<std::string>;

TEST_F(Broadcasting, WithoutListenersLeavesBroadcasterIdle)
{
    mBroadcaster.Broadcast(kTestClass, 1);
    EXPECT_FALSE(mBroadcaster.IsBroadcasting());
    EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 0u);
}

TEST_F(Broadcasting, ListenerDetachedDuringBroadcastIsSkippedAndCompactedAfter)
{
    AttachAll();
    mA.mReaction = [&](int32_t) {
        mBroadcaster.RemoveListener(&mB);
        // Still three: the place of B is only emptied, because the running broadcast is walking
        // the list.
        EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 3u);
    };
    mBroadcaster.Broadcast(kTestClass, 1);
    EXPECT_EQ(mLog, (Log{"A1", "C1"}));
    EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 2u);
    EXPECT_FALSE(mBroadcaster.HasListener(&mB));
    EXPECT_EQ(mB.GetBroadcasterCount(), 0u);
    mA.mReaction = nullptr;
    mLog.clear();
    mBroadcaster.Broadcast(kTestClass, 2);
    EXPECT_EQ(mLog, (Log{"A2", "C2"}));
}

TEST_F(Broadcasting, ListenerAttachedDuringBroadcastReceivesTheSameMessage)
{
    AttachAll();
    Recorder d("D", mLog);
    // The new entry lands behind C, where the walk has not yet arrived, so D1 comes last in the
    // log.
    mA.mReaction = [&](int32_t) { mBroadcaster.AddListener(&d); };
    mBroadcaster.Broadcast(kTestClass, 1);
    EXPECT_EQ(mLog, (Log{"A1", "B1", "C1", "D1"}));
}

TEST_F(Broadcasting, ListenerDeletingItselfLeavesEveryBroadcaster)
{
    CPBroadcaster other;
    mBroadcaster.AddListener(&mA);
    auto* b = new Recorder("B", mLog);
    mBroadcaster.AddListener(b);
    other.AddListener(b);
    mBroadcaster.AddListener(&mC);
    // The closure lives in the recorder it deletes, so neither it nor ListenToMessage may touch a
    // member after this call.
    b->mReaction = [b](int32_t) { delete b; };
    mBroadcaster.Broadcast(kTestClass, 1);
    EXPECT_EQ(mLog, (Log{"A1", "B1", "C1"}));
    EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 2u);
    EXPECT_EQ(other.GetListenerEntryCount(), 0u);
}

TEST_F(Broadcasting, NestedBroadcastKeepsEmptyEntriesUntilTheOutermostEnds)
{
    AttachAll();
    mA.mReaction = [&](int32_t message) {
        // Only message 1 nests; without this test message 2 would start another broadcast without
        // end.
        if (message != 1)
            return;
        mBroadcaster.Broadcast(kTestClass, 2);
        EXPECT_TRUE(mBroadcaster.IsBroadcasting());
        // The inner broadcast has ended, but the outer one is still in the list, so the emptied
        // place of C must stay.
        EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 3u);
    };
    mB.mReaction = [&](int32_t message) {
        if (message == 2)
            mBroadcaster.RemoveListener(&mC);
    };
    mBroadcaster.Broadcast(kTestClass, 1);
    // The inner broadcast logs A2 and B2 and B detaches C there; the outer one then goes on with
    // B1 and finds no C in either round.
    EXPECT_EQ(mLog, (Log{"A1", "A2", "B2", "B1"}));
    EXPECT_FALSE(mBroadcaster.IsBroadcasting());
    EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 2u);
}

TEST_F(Broadcasting, DuplicateLinksOnlyWhenNotRefused)
{
    mBroadcaster.AddListener(&mA, true);
    mBroadcaster.AddListener(&mA, true);
    EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 1u);

    mBroadcaster.AddListener(&mB, false);
    mBroadcaster.AddListener(&mB, false);
    EXPECT_EQ(mB.GetBroadcasterCount(), 2u);
    mBroadcaster.Broadcast(kTestClass, 1);
    EXPECT_EQ(mLog, (Log{"A1", "B1", "B1"}));
    // One call takes away one link, so the second link of B remains.
    mBroadcaster.RemoveListener(&mB);
    EXPECT_TRUE(mBroadcaster.HasListener(&mB));
    EXPECT_EQ(mB.GetBroadcasterCount(), 1u);
    EXPECT_FALSE(mBroadcaster.HasListener(nullptr));
}

TEST_F(Broadcasting, DestroyingEitherSideUnlinksBoth)
{
    {
        CPBroadcaster shortLived;
        shortLived.AddListener(&mA);
        shortLived.AddListener(&mA, false);
        EXPECT_EQ(mA.GetBroadcasterCount(), 2u);
    }
    EXPECT_EQ(mA.GetBroadcasterCount(), 0u);

    {
        Recorder shortLived("S", mLog);
        mBroadcaster.AddListener(&shortLived);
        mBroadcaster.AddListener(&mA);
    }
    EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 1u);
    mBroadcaster.Broadcast(kTestClass, 1);
    EXPECT_EQ(mLog, (Log{"A1"}));
}

TEST_F(Broadcasting, ListenerExceptionLeavesBroadcasterIdleAndCompacted)
{
    AttachAll();
    // The throw leaves the walk at its first entry, so the idle state and the compaction must also
    // be reached when the stack unwinds.
    mA.mReaction = [&](int32_t) {
        mBroadcaster.RemoveListener(&mC);
        throw std::runtime_error("refused");
    };
    EXPECT_THROW(mBroadcaster.Broadcast(kTestClass, 1), std::runtime_error);
    EXPECT_EQ(mLog, (Log{"A1"}));
    EXPECT_FALSE(mBroadcaster.IsBroadcasting());
    EXPECT_EQ(mBroadcaster.GetListenerEntryCount(), 2u);
}

} // namespace
