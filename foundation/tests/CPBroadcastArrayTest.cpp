/*
 * Checks which messages a broadcasting array sends, in what order and at what moment. A recorder
 * listens to one array and turns each message into text such as "5:2#3": message 5 for place 2,
 * with three items in the array on arrival. Tests compare the whole log, so an extra, missing or
 * misplaced message fails. The fixture builds the array before its recorder, and Fill clears the
 * log so that preparation does not show.
 */
#include "foundation/CPBroadcastArray.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPListener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Logs each 'ARAY' message with its parameter, and the array's count when it arrived.
class ArrayRecorder : public CPListener {
public:
    // Registers at once, so the array must already be constructed, and messages are logged from
    // here on.
    explicit ArrayRecorder(CPBroadcastArray& array) : mArray(array) { array.AddListener(this); }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (sender != &mArray || messageClass != kArrayMessageClass)
            return;
        std::string entry = std::to_string(message);
        // These messages pass a pointer to one 32-bit place; a move or a swap passes two 16-bit
        // places instead. The parameter must be read according to the message, and for others it
        // is left alone.
        if (message >= kMsgArrayItemSet && message <= kMsgArrayItemRemoved)
            entry += ":" + std::to_string(*static_cast<int32_t*>(parameter));
        if (message == kMsgArrayItemMoved || message == kMsgArrayItemsSwapped) {
            auto* pair = static_cast<int16_t*>(parameter);
            entry += ":" + std::to_string(pair[0]) + "," + std::to_string(pair[1]);
        }
        // The count is read while the message is delivered, which shows whether it came before or
        // after the change.
        mLog.push_back(entry + "#" + std::to_string(mArray.GetCount()));
    }

    std::vector<std::string> mLog;

private:
    CPBroadcastArray& mArray;
};

using Log = std::vector<std::string>;

int32_t CompareInts(const int32_t* key, const int32_t* item, int32_t, void*)
{
    return *key - *item;
}

class BroadcastArray : public ::testing::Test {
protected:
    CPBroadcastArray_T<int32_t> mArray;
    ArrayRecorder mRecorder{mArray};

    void Fill(std::vector<int32_t> items)
    {
        mArray.AppendItems(uint32_t(items.size()), items.data());
        mRecorder.mLog.clear();
    }
};

TEST_F(BroadcastArray, SingleItemChangesAnnounceAfterTheChange)
{
    Fill({10, 20, 30});
    mArray.SetItemAt(2, 21);
    int32_t index = 0;
    mArray.AppendItem(40, &index);
    EXPECT_EQ(index, 4);
    // Appends as the fifth item, yet the message carries the 9 that was asked for, not the place
    // the item got.
    mArray.InsertItemAt(9, 50);
    mArray.RemoveItemAt(1);
    mArray.SwapItems(3, 1);
    // A move onto itself changes nothing and is announced all the same.
    mArray.MoveItem(2, 2);
    EXPECT_EQ(mRecorder.mLog, (Log{"5:2#3", "6:4#4", "7:9#5", "8:1#4", "10:3,1#4", "9:2,2#4"}));
    EXPECT_EQ(mArray.GetItem(4), 50);
}

TEST_F(BroadcastArray, EmptyingAndBulkAppendsAreBracketed)
{
    // The pair around emptying is sent even when the array has no items.
    mArray.RemoveAll();
    EXPECT_EQ(mRecorder.mLog, (Log{"1#0", "2#0"}));
    mRecorder.mLog.clear();

    const int32_t items[] = {1, 2, 3};
    mArray.AppendItems(3, items);
    EXPECT_EQ(mRecorder.mLog, (Log{"3#0", "4#3"}));
    mRecorder.mLog.clear();

    {
        // Nested loads count as one: the opening message comes from the outer, the closing one
        // when the last ends. The bulk append inside adds no pair of its own, while the single
        // append still reports its item.
        CPStackArrayLoad outer(mArray);
        CPStackArrayLoad inner(mArray);
        mArray.AppendItems(3, items);
        mArray.AppendItem(4);
    }
    EXPECT_EQ(mRecorder.mLog, (Log{"3#3", "6:7#7", "4#7"}));
    EXPECT_FALSE(mArray.IsLoading());
}

TEST_F(BroadcastArray, SortAnnouncesEveryExchangeIncludingSelfExchanges)
{
    Fill({1, 2, 3});
    mArray.Sort(nullptr, &CompareInts);
    // The items are already in order; the one message is place 2 exchanged with itself.
    EXPECT_EQ(mRecorder.mLog, (Log{"10:2,2#3"}));
    mRecorder.mLog.clear();
    // The equal key goes in at place 3 and is reported as an insertion; 9 lies above the last item
    // and is reported as an append.
    mArray.InsertSorted(2, nullptr, &CompareInts);
    mArray.InsertSorted(9, nullptr, &CompareInts);
    EXPECT_EQ(mRecorder.mLog, (Log{"7:3#4", "6:5#5"}));
}

TEST_F(BroadcastArray, StreamReadIsAnnouncedAsReload)
{
    Fill({1, 2});
    CPHandleStream stream(true, true);
    mArray.WriteTo(stream);
    EXPECT_TRUE(mRecorder.mLog.empty());
    stream.Seek(0, kSeekFromStart);
    mArray.ReadFrom(stream);
    // The load opens with the two old items still there, the emptying is reported inside it, and
    // the close finds the two items read.
    EXPECT_EQ(mRecorder.mLog, (Log{"3#2", "1#2", "2#0", "4#2"}));
}

TEST_F(BroadcastArray, FailuresAnnounceNothingButStillCloseTheLoad)
{
    Fill({1});
    EXPECT_THROW(mArray.SetItemAt(2, 5), CPException);
    EXPECT_THROW(mArray.InsertItemAt(0, 5), CPException);
    EXPECT_TRUE(mRecorder.mLog.empty());

    CPHandleStream damaged(true, true);
    // Announces nine items that do not follow. The old item is dropped before the refusal, and the
    // load must be closed although the read raises, or the array would stay in the loading state.
    damaged.WriteLong(int32_t(9));
    damaged.WriteLong(int32_t(sizeof(int32_t)));
    damaged.Seek(0, kSeekFromStart);
    EXPECT_THROW(mArray.ReadFrom(damaged), CPErrorCode);
    EXPECT_EQ(mRecorder.mLog, (Log{"3#1", "1#1", "2#0", "4#0"}));
    EXPECT_FALSE(mArray.IsLoading());
}

TEST_F(BroadcastArray, DestroyingTheArrayUnlinksItsListeners)
{
    // An optional lets the array end before its recorder, which must then have no broadcaster left
    // to unlink from.
    std::optional<CPBroadcastArray_T<int16_t>> array(std::in_place);
    ArrayRecorder recorder(*array);
    array.reset();
    EXPECT_EQ(recorder.GetBroadcasterCount(), 0u);
}

} // namespace
