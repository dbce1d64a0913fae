#pragma once
// The account's and the group's windows and assistants seen from the model: the properties
// window, the set-up assistants and the account's conversion and history assistants. The desktop
// installs the real ones; the headless default offers none, shows nothing and answers false, so
// the commands that need one are disabled. Tests install VRLScriptedAccountModuleServices.

#include <cstdint>

class VRLCompte;
class VRLUserPreferences;
struct CPPrefsPaneRequest;

enum class VRLAccountModule : uint8_t {
    kProperties,    // the account's properties window
    kGroupSetup,    // the group set-up assistant
    kCompteSetup,   // the account set-up assistant
    kHistorique,    // the history-date assistant
    kConvertDevise, // the account's currency-conversion assistant
    kNewCompte,     // the new-account assistant
    kParams,        // the account's parameters dialog
};

// What the currency-conversion assistant gives back.
struct VRLConvertDeviseChoice {
    uint32_t deviseCode = 0;   // the target currency
    bool useConverted = false; // the converted account takes this one's place in the group
    bool openAfterwards = false;
};

class VRLAccountModuleServices {
public:
    virtual ~VRLAccountModuleServices() = default;

    // Whether that window or assistant can be shown: a command that would run one not offered
    // is disabled.
    virtual bool Offers(VRLAccountModule what) const;

    // The account's properties window, opening on the pane the account remembers; `request`
    // (or none) goes to the first pane shown.
    virtual void ShowAccountProperties(VRLCompte& account, const CPPrefsPaneRequest* request);
    // The account's parameters dialog: the "Compte" pane alone.
    virtual void ShowParamsDialog(VRLCompte& account);
    // The group set-up assistant on the active group; callers rely on its effects only.
    virtual void RunGroupSetupAssistant();
    // The account set-up assistant on the account; true when the user went through to the end.
    virtual bool RunDizoroDetupAssistant(VRLCompte& account);
    // True when the user went through the history-date assistant to the end.
    virtual bool RunHistoriqueAssistant();
    // True with the user's choice, which is left untouched otherwise.
    virtual bool RunCompteConvertDeviseAssistant(VRLCompte& account, VRLConvertDeviseChoice& choice);
    // Creates the account the user describes and sets `made` to it when it was opened; true
    // when the user finished the assistant.
    virtual bool RunNewCompteAssistant(VRLCompte*& made);
};

// The installed services are not owned; installing none restores the headless default. Answers
// the services installed before.
VRLAccountModuleServices* SetAccountModuleServices(VRLAccountModuleServices* services);
VRLAccountModuleServices& GetAccountModuleServices();
