#pragma once
// The scripted stand-in for the account's windows and assistants in tests: offers every one,
// records each call and answers what the test set. Building one installs it; destroying it puts
// the previous services back.

#include "model/account/VRLAccountModuleServices.h"

#include <functional>
#include <vector>

class VRLScriptedAccountModuleServices : public VRLAccountModuleServices {
public:
    VRLScriptedAccountModuleServices() : mPrevious(SetAccountModuleServices(this)) {}
    ~VRLScriptedAccountModuleServices() override { SetAccountModuleServices(mPrevious); }
    VRLScriptedAccountModuleServices(const VRLScriptedAccountModuleServices&) = delete;
    VRLScriptedAccountModuleServices& operator=(const VRLScriptedAccountModuleServices&) = delete;

    bool Offers(VRLAccountModule) const override { return true; }
    void ShowAccountProperties(VRLCompte& account, const CPPrefsPaneRequest* request) override
    {
        mCalls.push_back(VRLAccountModule::kProperties);
        if (properties) {
            properties(account, request);
        }
    }
    void ShowParamsDialog(VRLCompte& account) override
    {
        mCalls.push_back(VRLAccountModule::kParams);
        if (params) {
            params(account);
        }
    }
    void RunGroupSetupAssistant() override { mCalls.push_back(VRLAccountModule::kGroupSetup); }
    bool RunDizoroDetupAssistant(VRLCompte&) override
    {
        mCalls.push_back(VRLAccountModule::kCompteSetup);
        return answer;
    }
    bool RunHistoriqueAssistant() override
    {
        mCalls.push_back(VRLAccountModule::kHistorique);
        return answer;
    }
    bool RunCompteConvertDeviseAssistant(VRLCompte&, VRLConvertDeviseChoice& choice) override
    {
        mCalls.push_back(VRLAccountModule::kConvertDevise);
        if (answer) {
            choice = convertChoice;
        }
        return answer;
    }
    bool RunNewCompteAssistant(VRLCompte*& made) override
    {
        mCalls.push_back(VRLAccountModule::kNewCompte);
        made = answer ? newCompte : nullptr;
        return answer;
    }

    const std::vector<VRLAccountModule>& Calls() const { return mCalls; }

    // What the assistants answer, and what they give on true.
    bool answer = false;
    VRLConvertDeviseChoice convertChoice;
    VRLCompte* newCompte = nullptr;
    // Runs in place of the properties window.
    std::function<void(VRLCompte&, const CPPrefsPaneRequest*)> properties;
    // Runs in place of the parameters dialog.
    std::function<void(VRLCompte&)> params;

private:
    std::vector<VRLAccountModule> mCalls;
    VRLAccountModuleServices* mPrevious;
};
