#pragma once
// The account's windows and assistants of the desktop program, installed at start.

#include "model/account/VRLAccountModuleServices.h"

class VRLDesktopAccountModuleServices : public VRLAccountModuleServices {
public:
    bool Offers(VRLAccountModule what) const override;

    // The account's properties window.
    void ShowAccountProperties(VRLCompte& account, const CPPrefsPaneRequest* request) override;
    // The parameters dialog: the "Compte" pane alone.
    void ShowParamsDialog(VRLCompte& account) override;
    // The group set-up assistant (VRLUserUserAssistant).
    void RunGroupSetupAssistant() override;
    // The history-date and currency-conversion assistants.
    bool RunHistoriqueAssistant() override;
    bool RunCompteConvertDeviseAssistant(VRLCompte& account, VRLConvertDeviseChoice& choice) override;
    // The account set-up assistant (VRLDizoroDetupUserAssistant).
    bool RunDizoroDetupAssistant(VRLCompte& account) override;
    // The new-account assistant (VRLNewCompteUserAssistant).
    bool RunNewCompteAssistant(VRLCompte*& made) override;
};
