#pragma once
// The account layer of a cross-tab totalizer: its cells take one account's operations. A
// computation posts the whole account silently, and the account's operation messages post
// their change as it happens. The amounts stay in the account's currency.

#include "model/account/VRLCompte.h"
#include "model/totals/VRLOperationTotalizer.h"

#include <span>
#include <vector>

template <class B> class VRLCompteOperationTotalizer_T : public B {
public:
    // The layer whose `RecomputeTogether` serves the totalizers derived from it.
    using Layer = VRLCompteOperationTotalizer_T;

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

    // Recomputes the totalizers with one walk of each account they follow: each ends as its own
    // `Recompute` leaves it (cleared, the account posted silently, computed announced).
    static void RecomputeTogether(std::span<VRLCompteOperationTotalizer_T* const> totalizers)
    {
        for (VRLCompteOperationTotalizer_T* totalizer : totalizers)
            totalizer->Clear();
        std::vector<VRLOperationTotalizer*> walked;
        for (size_t i = 0; i < totalizers.size(); ++i) {
            VRLCompte* account = totalizers[i]->mCompte;
            // Each account once, with every totalizer of it that takes it.
            bool seen = false;
            for (size_t j = 0; j < i && !seen; ++j)
                seen = totalizers[j]->mCompte == account;
            if (account == nullptr || seen)
                continue;
            walked.clear();
            for (size_t j = i; j < totalizers.size(); ++j)
                if (totalizers[j]->mCompte == account && totalizers[j]->AcceptsCompte(account))
                    walked.push_back(totalizers[j]);
            VRLOperationTotalizer::AddCompteTo(*account, walked);
        }
        for (VRLCompteOperationTotalizer_T* totalizer : totalizers)
            totalizer->B::Compute();
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (mCompte != nullptr && messageClass == kMsgClassCompte &&
            sender == static_cast<CPBroadcaster*>(mCompte) &&
            this->PostCompteMessage(mCompte, message, parameter))
            return;
        B::ListenToMessage(sender, messageClass, message, parameter);
    }

private:
    VRLCompte* mCompte;
};
