#pragma once
// What a test that owns an open account learns from the container: the account closed itself
// (a conversion used in place of it in the group, a new working history date) and is being
// deleted, so that its owner lets go of it instead of deleting it a second time.

#include "foundation/CPListener.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"

#include <functional>
#include <utility>

class CompteClosedWatch : public CPListener {
public:
    // `closed` runs once, while the account is being deleted: it may only let go of it.
    CompteClosedWatch(VRLContainer& container, const VRLCompte& compte, std::function<void()> closed)
        : mContainer(container), mCompte(&compte), mClosed(std::move(closed))
    {
        mContainer.AddListener(this);
    }
    CompteClosedWatch(const CompteClosedWatch&) = delete;
    CompteClosedWatch& operator=(const CompteClosedWatch&) = delete;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (sender != static_cast<CPBroadcaster*>(&mContainer) || messageClass != kMsgClassContainer ||
            message != kMsgDocumentRemoved || mCompte == nullptr ||
            static_cast<const VRLCompte*>(parameter) != mCompte)
            return;
        mCompte = nullptr;
        mClosed();
    }
    bool Closed() const { return mCompte == nullptr; }

private:
    VRLContainer& mContainer;
    const VRLCompte* mCompte;
    std::function<void()> mClosed;
};
