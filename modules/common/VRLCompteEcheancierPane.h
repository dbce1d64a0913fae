#pragma once
// The "Echéancier" pane of an account's properties: the four thresholds, each with its switch,
// that decide which operations the group's schedule recalls and which balances it alerts on.
// The pane works on a copy that reaches the account only at OK after a change here; "Revenir"
// goes back to the settings the account had when the window opened.

#include "model/account/AccountRecords.h"
#include "ui/dialogs/CPPrefsPane.h"

class VRLCompte;

class VRLCompteEcheancierPane : public CPPrefsPane {
public:
    static constexpr int16_t kPaneId = 7;
    static constexpr int16_t kPaneNumber = 18; // entry of the properties' name and title lists

    VRLCompteEcheancierPane(CPPrefsDialog* dialog, VRLCompte& compte);

    bool CanRestoreDefaults() override { return true; }
    bool CanRevert() override { return true; }
    void SaveChanges() override;
    int32_t Run(int16_t idBase, const void* request) override;

    const EcheancierAlerts& GetSettings() const { return mPrefs; }

private:
    VRLCompte& mCompte;
    EcheancierAlerts mPrefs;
    // What "Revenir" shows: the account's settings as the window found them.
    EcheancierAlerts mOriginal;
};
