#pragma once
// The "Banque" page of the account's properties: the bank's name and address, the RIB with the
// IBAN built from it, the BIC, the opening hours and three contacts. The RIB key is checked when
// the page is left; "Copier" puts the address and the RIB on the clipboard. The values reach the
// account at OK; "Revenir" goes back to those the window found.

#include "model/account/AccountRecords.h"
#include "ui/dialogs/CPPrefsPane.h"

#include <array>
#include <string>

class VRLCompte;

// The RIB parts joined and cut in groups of four by single blanks (at most five blanks).
std::string IbanRestText(std::string_view joined);

class VRLCompteInfosPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 4;

    VRLCompteInfosPane(CPPrefsDialog* dialog, VRLCompte& compte);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    void SaveChanges() override;
    int32_t Run(int16_t idBase, const void* request) override;

private:
    VRLCompte& mCompte;
    BankInfo mBankInfo;
    BankInfo mSavedBankInfo;
    std::array<BankContact, kBankContactCount> mWorkContacts;
};
