#pragma once
// The group layer of a cross-tab totalizer: its cells take the open accounts of one group. A
// computation posts every open account the totalizer accepts and follows it; an account that
// joins or leaves the group is added or taken back, and the operation messages of a followed
// account post their change. The group's closing notice ends the following.

#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <vector>

template <class B> class VRLUserOperationTotalizer_T : public B {
public:
    explicit VRLUserOperationTotalizer_T(VRLUserPreferences* groupe) : mGroupe(groupe)
    {
        mGroupe->AddListener(this, false);
    }
    ~VRLUserOperationTotalizer_T() override { StopFollowing(); }
    VRLUserOperationTotalizer_T(const VRLUserOperationTotalizer_T&) = delete;
    VRLUserOperationTotalizer_T& operator=(const VRLUserOperationTotalizer_T&) = delete;

    VRLUserPreferences* GetGroupe() const { return mGroupe; }
    bool IsFollowing(VRLCompte* account) const
    {
        return std::find(mFollowed.begin(), mFollowed.end(), account) != mFollowed.end();
    }

    void Clear() override
    {
        StopFollowingComptes();
        B::Clear();
    }
    // Each open, not closed account of the group that the totalizer accepts, in reference order.
    void Compute() override
    {
        if (mGroupe != nullptr && !mGroupe->IsClosing()) {
            const int16_t count = mGroupe->GetCompteCount();
            for (int16_t position = 1; position <= count; ++position) {
                VRLCompte* document = nullptr;
                if (mGroupe->FindOpenCompteDocument(position, document, false) && document != nullptr)
                    Follow(*document, true);
            }
        }
        B::Compute();
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (mGroupe != nullptr && sender == static_cast<CPBroadcaster*>(mGroupe) &&
            messageClass == kMsgClassGroupe) {
            HearGroupe(message, static_cast<VRLCompte*>(parameter));
            return;
        }
        if (messageClass == kMsgClassCompte) {
            auto* account = dynamic_cast<VRLCompte*>(sender);
            if (account != nullptr && IsFollowing(account)) {
                HearCompte(*account, message, parameter);
                return;
            }
        }
        B::ListenToMessage(sender, messageClass, message, parameter);
    }

protected:
    // Posts the account when it is accepted and not yet followed, then follows it.
    void Follow(VRLCompte& account, bool silent)
    {
        if (account.IsClosed() || IsFollowing(&account) || !this->AcceptsCompte(&account))
            return;
        this->AddCompte(account, silent);
        mFollowed.push_back(&account);
        account.AddListener(this, false);
    }
    // Takes the account's amounts back and stops following it.
    void Unfollow(VRLCompte& account, bool silent)
    {
        if (!IsFollowing(&account))
            return;
        account.RemoveListener(this);
        mFollowed.erase(std::find(mFollowed.begin(), mFollowed.end(), &account));
        this->RemoveCompte(account, silent);
    }

private:
    void HearGroupe(int32_t message, VRLCompte* account)
    {
        if (message == kMsgGroupeClosing) {
            StopFollowing();
        } else if (message == kMsgGroupeCompteAttached && account != nullptr) {
            Follow(*account, false);
        } else if (message == kMsgGroupeCompteDetached && account != nullptr) {
            Unfollow(*account, false);
        }
    }
    void HearCompte(VRLCompte& account, int32_t message, void* parameter)
    {
        switch (message) {
        case kMsgOperationAdded:
            this->AddOperation(&account, *static_cast<VRLOperationAdded*>(parameter)->record, false);
            break;
        case kMsgOperationModified: {
            auto* change = static_cast<VRLOperationModified*>(parameter);
            this->ModifyOperation(&account, *change->oldRecord, *change->newRecord);
            break;
        }
        case kMsgOperationDeleted:
            this->RemoveOperation(&account, *static_cast<VRLOperationDeleted*>(parameter)->oldRecord, false);
            break;
        case kMsgSousOperationAdded: {
            auto* change = static_cast<VRLSousOperationAdded*>(parameter);
            this->AddSousOperation(&account, *change->parent, *change->sousOperation, false);
            break;
        }
        case kMsgSousOperationModified: {
            auto* change = static_cast<VRLSousOperationModified*>(parameter);
            this->ModifySousOperation(&account, *change->parent, *change->oldSousOperation,
                                      *change->newSousOperation);
            break;
        }
        case kMsgSousOperationDeleted: {
            auto* change = static_cast<VRLSousOperationDeleted*>(parameter);
            this->RemoveSousOperation(&account, *change->parent, *change->oldSousOperation, false);
            break;
        }
        default:
            break;
        }
    }
    void StopFollowingComptes()
    {
        for (VRLCompte* account : mFollowed)
            account->RemoveListener(this);
        mFollowed.clear();
    }
    void StopFollowing()
    {
        StopFollowingComptes();
        if (mGroupe != nullptr)
            mGroupe->RemoveListener(this);
        mGroupe = nullptr;
    }

    VRLUserPreferences* mGroupe;
    std::vector<VRLCompte*> mFollowed;
};
