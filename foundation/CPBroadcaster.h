#pragma once
// The sending side of the system's synchronous change notification: keeps its listeners in
// attach order and delivers each message to them by plain virtual calls before Broadcast
// returns. Listeners may attach, detach, die or broadcast again during a broadcast.
// A broadcaster must not be destroyed from inside one of its own broadcasts.

#include "foundation/CPObjectArray.h"
#include "foundation/FourCharCode.h"

#include <cstdint>

class CPListener;

class CPBroadcaster {
public:
    CPBroadcaster() = default;
    // A copy starts without listeners: links belong to one object.
    CPBroadcaster(const CPBroadcaster&) : CPBroadcaster() {}
    CPBroadcaster& operator=(const CPBroadcaster&) { return *this; }
    virtual ~CPBroadcaster();

    // With `refuseDuplicates`, a listener already linked is not linked again.
    void AddListener(CPListener* listener, bool refuseDuplicates = true);
    void RemoveListener(CPListener* listener);
    bool HasListener(CPListener* listener) const;
    // `parameter` belongs to the sender and is valid only during the call.
    void Broadcast(FourCharCode messageClass, int32_t message, void* parameter = nullptr);
    // Removes the entries emptied during a broadcast; run when the outermost broadcast ends.
    void CompactListeners();

    bool IsBroadcasting() const { return mBroadcasting; }
    uint32_t GetListenerEntryCount() const { return mListeners.GetCount(); }

private:
    friend class CPBroadcasterCleaner;

    CPObjectArray mListeners;
    bool mBroadcasting = false;
    bool mHasEmptySlots = false;
};

// Guards one broadcast: restores the broadcasting flag it found and, at the outermost level,
// compacts the listener list, also when a listener's exception leaves the broadcast.
class CPBroadcasterCleaner {
public:
    explicit CPBroadcasterCleaner(CPBroadcaster& broadcaster);
    virtual ~CPBroadcasterCleaner();
    CPBroadcasterCleaner(const CPBroadcasterCleaner&) = delete;
    CPBroadcasterCleaner& operator=(const CPBroadcasterCleaner&) = delete;

private:
    CPBroadcaster& mBroadcaster;
    bool mWasBroadcasting;
};
