/*
 * Narrows the accounts a group totalizer takes by a flag that the group keeps for each account.
 * The flag is part of the acceptance test, so the base layer's computations and its handling of
 * joining accounts filter by it with no further code. A flag message is caught before the base
 * layer and becomes a follow or an unfollow of that one account, without a recomputation.
 */
#pragma once
// The module layer of a group totalizer: only the accounts whose reference has the flag of its
// module kind count, and a change of that flag adds or takes back the account at once.

#include "model/group/VRLUserOperationTotalizer_T.h"

#include <cstdint>

template <class B> class VRLUserModuleOperationTotalizer_T : public VRLUserOperationTotalizer_T<B> {
    using Base = VRLUserOperationTotalizer_T<B>;

public:
    explicit VRLUserModuleOperationTotalizer_T(VRLUserPreferences* groupe) : Base(groupe) {}

    uint8_t GetModuleKind() const { return mKind; }
    // Accounts already posted are not looked at again, so the kind has to be set before computing.
    void SetModuleKind(uint8_t kind) { mKind = kind; }

    bool AcceptsCompte(VRLCompte* account) override
    {
        VRLUserPreferences* groupe = this->GetGroupe();
        return account != nullptr && groupe != nullptr && groupe->IsCompteDocumentOfKind(*account, mKind) &&
               B::AcceptsCompte(account);
    }

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        VRLUserPreferences* groupe = this->GetGroupe();
        if (groupe != nullptr && sender == static_cast<CPBroadcaster*>(groupe) &&
            messageClass == kMsgClassGroupe && message == kMsgGroupeCompteFlag && parameter != nullptr) {
            FlagChanged(*groupe, *static_cast<const CompteKindMessage*>(parameter));
            return;
        }
        Base::ListenToMessage(sender, messageClass, message, parameter);
    }

private:
    void FlagChanged(VRLUserPreferences& groupe, CompteKindMessage change)
    {
        if (change.kind != mKind)
            return;
        VRLCompte* document = nullptr;
        if (!groupe.FindOpenCompteDocument(change.position, document, false) || document == nullptr)
            return;
        // Follow runs AcceptsCompte again, so the group must already hold the new flag when it
        // sends this message. A repeated message for a followed account posts nothing twice.
        if (change.value != 0)
            this->Follow(*document, false);
        else
            this->Unfollow(*document, false);
    }

    uint8_t mKind = 0;
};
