#pragma once
// The assistant with which the user chooses a new reference currency for the open group: one
// page listing the group's other currencies and the box "Utiliser le groupe de comptes
// converti". It only chooses; the group's command writes the converted copy.

#include "model/group/VRLConvertDeviseService.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

class VRLUserConvertDeviseAssistant : public CPUserAssistant {
public:
    VRLUserConvertDeviseAssistant();
    ~VRLUserConvertDeviseAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    bool IsDone() const { return mDone; }
    int32_t GetDeviseCode() const { return mDeviseCode; }
    bool UseConverted() const { return mUseConverted; }

protected:
    virtual int16_t RunChooseDevisePage();
    virtual int16_t RunConfirmStep();

private:
    bool mDone = false;
    int32_t mDeviseCode = 0;
    bool mUseConverted = true;
};

class CPUserAssistList;

// The page loop of the currency assistants: the open group's currencies but `skippedId` fill
// the list in the set's order, the first selected; "Suite" is enabled only with a selection and
// then gives the selected currency's code. Answers the hit that ends the page.
int32_t RunDeviseChoiceLoop(CPUserAssistant& assistant, CPUserAssistList& list, int16_t skippedId,
                            int32_t& code);

// Runs the assistant on the open group; true with the chosen code and the box's state when the
// user finished it, false (outputs untouched) when the user left it.
bool RunUserConvertDeviseAssistant(int32_t& code, bool& useConverted);

// The assistant as the group's command asks for it; the shell installs one at start.
class VRLUserConvertDeviseService : public VRLConvertDeviseService {
public:
    bool AskConvertDevise(int32_t& code, bool& useConverted) override
    {
        return RunUserConvertDeviseAssistant(code, useConverted);
    }
};
