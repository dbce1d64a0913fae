#pragma once
// The receiving side of change notification: keeps the broadcasters it is linked to (one entry
// per link) and receives their messages through ListenToMessage. It may be destroyed at any
// time, also from inside its own ListenToMessage.

#include "foundation/CPObjectArray.h"
#include "foundation/FourCharCode.h"

#include <cstdint>

class CPBroadcaster;

class CPListener {
public:
    CPListener() = default;
    // A copy starts without broadcasters: links belong to one object.
    CPListener(const CPListener&) : CPListener() {}
    CPListener& operator=(const CPListener&) { return *this; }
    virtual ~CPListener();

    // Compare `messageClass` and `sender` with the broadcasters attached to; ignore the rest.
    virtual void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                 void* parameter) = 0;

    // Called by CPBroadcaster only.
    void AddBroadcaster(CPBroadcaster* broadcaster);
    void RemoveBroadcaster(CPBroadcaster* broadcaster);

    uint32_t GetBroadcasterCount() const { return mBroadcasters.GetCount(); }

private:
    CPObjectArray mBroadcasters;
};
