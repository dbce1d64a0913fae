/*
 * Links broadcasters and listeners in both directions and delivers messages by walking mListeners
 * with a 1-based index. While a walk runs, removal only blanks an entry; the CPBroadcasterCleaner
 * held by each Broadcast decides when the blanks can go.
 */
#include "foundation/CPBroadcaster.h"

#include "foundation/CPListener.h"

CPBroadcaster::~CPBroadcaster()
{
    for (uint32_t i = 1; i <= mListeners.GetCount(); ++i) {
        if (auto* listener = static_cast<CPListener*>(mListeners.GetObjectAt(i)))
            listener->RemoveBroadcaster(this);
    }
}

void CPBroadcaster::AddListener(CPListener* listener, bool refuseDuplicates)
{
    if (listener == nullptr || (refuseDuplicates && HasListener(listener)))
        return;
    mListeners.AddObject(listener);
    listener->AddBroadcaster(this);
}

void CPBroadcaster::RemoveListener(CPListener* listener)
{
    if (listener == nullptr)
        return;
    int32_t index = 0;
    // With A, B and C linked and A detaching itself at i = 1, a real removal would move B to 1
    // while the loop goes on to 2, and B would miss the message.
    if (mBroadcasting) {
        // Entries keep their places while a broadcast walks the list.
        if (mListeners.FindObject(listener, &index))
            mListeners.SetObjectAt(uint32_t(index), nullptr);
        mHasEmptySlots = true;
    } else {
        mListeners.RemoveObject(listener);
    }
    listener->RemoveBroadcaster(this);
}

bool CPBroadcaster::HasListener(CPListener* listener) const
{
    return listener != nullptr && mListeners.FindObject(listener);
}

void CPBroadcaster::Broadcast(FourCharCode messageClass, int32_t message, void* parameter)
{
    CPBroadcasterCleaner cleaner(*this);
    // The count is read again on each pass, so a listener appended by a handler also gets the
    // message in progress.
    for (uint32_t i = 1; i <= mListeners.GetCount(); ++i) {
        if (auto* listener = static_cast<CPListener*>(mListeners.GetObjectAt(i)))
            listener->ListenToMessage(this, messageClass, message, parameter);
    }
}

void CPBroadcaster::CompactListeners()
{
    int32_t index = 0;
    while (mListeners.FindObject(nullptr, &index))
        mListeners.RemoveObjectAt(uint32_t(index));
    mHasEmptySlots = false;
}

CPBroadcasterCleaner::CPBroadcasterCleaner(CPBroadcaster& broadcaster)
    : mBroadcaster(broadcaster), mWasBroadcasting(broadcaster.mBroadcasting)
{
    // The initializer has already saved the old flag. In a nested broadcast it is true, so the
    // inner destructor does not compact the list that the outer loop still walks.
    mBroadcaster.mBroadcasting = true;
}

CPBroadcasterCleaner::~CPBroadcasterCleaner()
{
    mBroadcaster.mBroadcasting = mWasBroadcasting;
    if (!mWasBroadcasting && mBroadcaster.mHasEmptySlots)
        mBroadcaster.CompactListeners();
}
