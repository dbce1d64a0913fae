#pragma once
// The one-page assistant with which the user picks the currency an account is to be saved in
// (never the account's own) and whether the converted copy takes its place in the group. It
// only chooses; the account's command writes the copy.

#include "model/account/VRLAccountModuleServices.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

class VRLCompte;

class VRLCompteConvertDeviseAssistant : public CPUserAssistant {
public:
    explicit VRLCompteConvertDeviseAssistant(VRLCompte& account);
    ~VRLCompteConvertDeviseAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    bool IsDone() const { return mDone; }
    // The chosen currency, whether the copy replaces the account, and the opening afterwards
    // (always asked).
    VRLConvertDeviseChoice GetChoice() const { return {mDeviseCode, mUseConverted, mOpenAfterwards}; }

protected:
    virtual int16_t RunDevisePage();
    virtual int16_t RunFinishStep();

private:
    VRLCompte& mAccount;
    bool mDone = false;
    uint32_t mDeviseCode = 0;
    bool mUseConverted = false;
    bool mOpenAfterwards = true;
};

// True with the choice when the user finished the assistant; the choice is left untouched
// otherwise.
bool RunCompteConvertDeviseAssistant(VRLCompte& account, VRLConvertDeviseChoice& choice);
