#pragma once
// The row-keeping half of every list: bound to a broadcasting array or a record set, it keeps
// a row count equal to the source's item count by following its broadcasts. It keeps no row
// content; rows count from 1, positions in the control from 0.

#include "foundation/CPListener.h"

#include <cstdint>

class CPBroadcastArray;
class CPResourceSet;

class CPList : public CPListener {
public:
    CPList() = default;
    ~CPList() override = default;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    virtual void SetArray(CPBroadcastArray* array);
    virtual bool GetArray(CPBroadcastArray*& array);
    virtual void SetResourceSet(CPResourceSet* set);
    virtual bool GetResourceSet(CPResourceSet*& set);
    virtual int32_t GetRowCount() { return 0; }
    // Adds or deletes rows at the top until the count is n.
    virtual int32_t SetRowCount(int32_t n);
    virtual void Clear();
    // A bulk change; true when one was already open.
    virtual bool Suspend();
    // False when none was open; an array is counted again.
    virtual bool Resume();
    virtual int32_t InsertRows(int32_t count, int32_t position);
    virtual int32_t DeleteRows(int32_t count, int32_t position);
    virtual bool CanReorderByDrag() { return mReorderByDrag; }
    virtual bool SetReorderByDrag(bool on);
    virtual void BeginReorder() {}
    virtual void EndReorder() {}
    // Positions from 0.
    virtual void MoveRow(int32_t from, int32_t to);
    virtual bool GetOptionB() { return mOptionB; }
    virtual bool SetOptionB(bool on) { return mOptionB = on; }
    virtual bool GetOptionC() { return mOptionC; }
    virtual bool SetOptionC(bool on) { return mOptionC = on; }
    // The content of one row (from 1) changed.
    virtual void RowChanged(int32_t row) = 0;
    virtual void RefreshAll() = 0;

    bool IsSuspended() const { return mSuspended; }

private:
    void FollowArray(int32_t message, void* parameter);
    void FollowResourceSet(int32_t message, void* parameter);

    bool mSuspended = false;
    bool mReorderByDrag = false;
    bool mOptionB = false;
    bool mOptionC = false;
    CPBroadcastArray* mArray = nullptr;
    CPResourceSet* mResourceSet = nullptr;
};
