#pragma once
// An array that announces each of its changes to its listeners as an 'ARAY' message, so that a
// list bound to it can insert, remove or redraw rows without rebuilding. Bulk changes are
// bracketed by a load-begin and a load-end message (see CPStackArrayLoad).

#include "foundation/CPArray.h"
#include "foundation/CPBroadcaster.h"
#include "foundation/FourCharCode.h"

#include <cstdint>

constexpr FourCharCode kArrayMessageClass = FourCharHi("ARAY");
constexpr int32_t kMsgArrayEmptying = 1;      // before the array is emptied
constexpr int32_t kMsgArrayEmptied = 2;       // after the array is emptied
constexpr int32_t kMsgArrayLoadBegins = 3;    // a bulk load opens
constexpr int32_t kMsgArrayLoadEnds = 4;      // a bulk load closes
constexpr int32_t kMsgArrayItemSet = 5;       // int32* index given to SetItemAt
constexpr int32_t kMsgArrayItemAppended = 6;  // int32* index of the new item
constexpr int32_t kMsgArrayItemInserted = 7;  // int32* index given to InsertItemAt
constexpr int32_t kMsgArrayItemRemoved = 8;   // int32* index of the removed item
constexpr int32_t kMsgArrayItemMoved = 9;     // int16[2]: from, to
constexpr int32_t kMsgArrayItemsSwapped = 10; // int16[2]: the two positions as given

class CPBroadcastArray : public CPArray, public CPBroadcaster {
public:
    explicit CPBroadcastArray(uint32_t itemSize) : CPArray(itemSize) {}

    // Answers whether a load was already open; sends load-begin only when none was.
    bool BeginLoad();
    // Answers whether a load was open; sends load-end only then.
    bool EndLoad();
    bool IsLoading() const { return mLoading; }

    // A read announces load-begin, emptying, emptied, load-end.
    void ReadFrom(CPStream& stream) override;
    void RemoveAll() override;
    // A bulk append is announced only by load-begin and load-end.
    void AppendItems(uint32_t n, const void* items) override;
    void SetItemAt(uint32_t index, const void* item) override;
    void AppendItem(const void* item, int32_t* index = nullptr) override;
    void InsertItemAt(uint32_t index, const void* item) override;
    void RemoveItemAt(uint32_t index) override;
    // Both announce also when the positions are equal and nothing moved.
    void MoveItem(uint32_t from, uint32_t to) override;
    void SwapItems(uint32_t a, uint32_t b) override;

private:
    void BroadcastPair(int32_t message, uint32_t first, uint32_t second);

    bool mLoading = false;
};

// Opens a bulk load for the length of a scope; nested guards give one pair of load messages.
class CPStackArrayLoad {
public:
    explicit CPStackArrayLoad(CPBroadcastArray& array) : mArray(array), mWasLoading(array.BeginLoad()) {}
    virtual ~CPStackArrayLoad()
    {
        if (!mWasLoading)
            mArray.EndLoad();
    }
    CPStackArrayLoad(const CPStackArrayLoad&) = delete;
    CPStackArrayLoad& operator=(const CPStackArrayLoad&) = delete;

private:
    CPBroadcastArray& mArray;
    bool mWasLoading;
};

// The typed broadcasting array of X.
template <typename X> class CPBroadcastArray_T : public CPTypedArray<X, CPBroadcastArray> {
public:
    CPBroadcastArray_T() = default;
};
