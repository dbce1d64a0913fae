#pragma once
// The "Liste" page of the account's properties: the values new operations take by default (side,
// state, mode, category, month, affectation and the hidden VAT rates) and the register's quick
// entry. Both records reach the account at OK; "Revenir" goes back to those the window found.

#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "ui/dialogs/CPPrefsPane.h"

class VRLCompte;

class VRLCompteListPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 5;

    VRLCompteListPane(CPPrefsDialog* dialog, VRLCompte& compte);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    void SaveChanges() override;
    int32_t Run(int16_t idBase, const void* request) override;

private:
    VRLCompte& mCompte;
    OperationDefaults mInitialDefaults;
    OperationDefaults mDefaults;
    VRLCompteListPrefs mInitialListParams;
    VRLCompteListPrefs mListParams;
    bool mCompacted = false;
};
