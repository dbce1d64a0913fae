#pragma once
// The "Compte" page of the account's properties: kind, currency, securities and opening-events
// options, the opening balances by state and their link to the previous year's account, and the
// password button, which changes the password at once. The other values reach the account at OK.

#include "foundation/CPFileSpec.h"
#include "model/account/MontantSet.h"
#include "ui/dialogs/CPPrefsPane.h"

#include <cstdint>

class VRLCompte;

// The kinds list (text list 71) against the stored kind codes: "Chèque" 1, "Caisse" 5,
// "Epargne" 2, "Crédit" 6, "Placement" 3, "Patrimoine" 4, "Opérations non bancaires" 7. A code
// outside 1 to 7 shows at position 1, a position outside 1 to 7 stores code 1.
int16_t KindIndexFromCode(uint8_t code);
uint8_t KindCodeFromIndex(int16_t index);

class VRLCompteParamsPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 3;

    VRLCompteParamsPane(CPPrefsDialog* dialog, VRLCompte& compte);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    void SaveChanges() override;
    // `request` may be a CPPrefsPaneRequest whose record id 3 selects the pointé balance.
    int32_t Run(int16_t idBase, const void* request) override;

    // Sets, changes or removes the account's password through questions; writes it at once.
    static void ChangePassword(VRLCompte& compte, Str255& password);

private:
    struct Values {
        uint8_t kind = 1;
        bool tva = false;
        bool titres = false;
        bool events = false;
        MontantSet report;
        bool linked = false;
        CPFileSpec linkedFile;
        int16_t devise = 0;
    };

    VRLCompte& mCompte;
    Values mValues;
    Values mStart;
    // The account's currency code: kept at OK unless the currency was chosen in the list.
    int32_t mDeviseCode = 0;
};
