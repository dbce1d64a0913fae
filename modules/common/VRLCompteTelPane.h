#pragma once
// The "Internet" page of the account's properties: six settings of the downloaded-statement
// module (planned operations offered, the Return key, bank lines cleared after dating, the last
// imported date, the balance asked after an import, the import file deleted). The other fields
// of the record travel unchanged; the account gets the record at OK.

#include "model/account/AccountRecords.h"
#include "ui/dialogs/CPPrefsPane.h"

class VRLCompte;

class VRLCompteTelPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 6;

    VRLCompteTelPane(CPPrefsDialog* dialog, VRLCompte& compte);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    void SaveChanges() override;
    int32_t Run(int16_t idBase, const void* request) override;

private:
    VRLCompte& mCompte;
    VRLTelPrefs mTelPrefs;
    VRLTelPrefs mSavedTelPrefs;
};
