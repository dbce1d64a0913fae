#pragma once
// The new-account assistant: the user chooses how the account is made (empty, empty then set up
// by the account set-up assistant, or copied from a model account), names its ".CPT" file and
// says whether it joins the open group. The assistant only collects the choices;
// RunNewCompteAssistant makes the account once its window has closed.

#include "foundation/CPFileSpec.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

class VRLCompte;

class VRLNewCompteUserAssistant : public CPUserAssistant {
public:
    static constexpr int16_t kEmptyCompte = 1;
    static constexpr int16_t kEmptyCompteWithSetup = 2;
    static constexpr int16_t kModeleCompte = 3;

    VRLNewCompteUserAssistant();
    ~VRLNewCompteUserAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    int16_t GetAssistanceKind() const { return mAssistanceKind; }
    const CPFileSpec& GetNewCompteFile() const { return mNewCompteFile; }
    const CPFileSpec& GetModeleFile() const { return mModeleFile; }
    bool GetAddToGroupe() const { return mAddToGroupe; }

protected:
    virtual int16_t StepWelcome();
    virtual int16_t StepChooseKind();
    virtual int16_t StepCreateEmpty();
    virtual int16_t StepCreateWithSetup();
    virtual int16_t StepCreateFromModel();
    virtual int16_t StepEnd();

private:
    // Steps 3 to 5: the file asked first, then one check box.
    int16_t RunCreationPage(int16_t title, int16_t explanation, int16_t checkBox);

    int16_t mAssistanceKind = kEmptyCompteWithSetup;
    CPFileSpec mNewCompteFile;
    CPFileSpec mModeleFile;
    bool mAddToGroupe = true;
};

// Runs the assistant, then makes the account in the open group: kinds 1 and 2 store the new
// document through `made` (kind 2 then runs the account set-up assistant on it), kind 3 copies
// the model and opens the copy through the group. True when the account was made. A replaced
// file that belongs to an open account is refused with an alert and nothing is deleted.
bool RunNewCompteAssistant(VRLCompte*& made);
