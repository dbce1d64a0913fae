#pragma once
// The account layer of a cross-tab totalizer: its cells take one account's operations. A
// computation posts the whole account silently, and the account's operation messages post
// their change as it happens. The amounts stay in the account's currency.

#include "model/account/VRLCompte.h"

template <class B> class VRLCompteOperationTotalizer_T : public B {
public:
    explicit VRLCompteOperationTotalizer_T(VRLCompte& account) : mCompte(&account)
    {
        mCompte->AddListener(this, false);
    }
    ~VRLCompteOperationTotalizer_T() override
    {
        if (mCompte != nullptr)
            mCompte->RemoveListener(this);
    }
    VRLCompteOperationTotalizer_T(const VRLCompteOperationTotalizer_T&) = delete;
    VRLCompteOperationTotalizer_T& operator=(const VRLCompteOperationTotalizer_T&) = delete;

    VRLCompte& GetCompte() const { return *mCompte; }

    void Compute() override
    {
        if (mCompte != nullptr && this->AcceptsCompte(mCompte))
            this->AddCompte(*mCompte, true);
        B::Compute();
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (mCompte != nullptr && messageClass == kMsgClassCompte &&
            sender == static_cast<CPBroadcaster*>(mCompte) && this->PostCompteMessage(mCompte, message, parameter))
            return;
        B::ListenToMessage(sender, messageClass, message, parameter);
    }

private:
    VRLCompte* mCompte;
};
