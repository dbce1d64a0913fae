#include "foundation/CPListener.h"

#include "foundation/CPBroadcaster.h"

CPListener::~CPListener()
{
    while (mBroadcasters.GetCount() > 0) {
        if (auto* broadcaster = static_cast<CPBroadcaster*>(mBroadcasters.GetObjectAt(1)))
            broadcaster->RemoveListener(this); // also removes the entry here
        else
            mBroadcasters.RemoveObjectAt(1);
    }
}

void CPListener::AddBroadcaster(CPBroadcaster* broadcaster)
{
    mBroadcasters.AddObject(broadcaster);
}

void CPListener::RemoveBroadcaster(CPBroadcaster* broadcaster)
{
    mBroadcasters.RemoveObject(broadcaster);
}
