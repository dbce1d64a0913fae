#pragma once
// The set-up assistant of the open group: the owner's details through the group's preferences,
// then currencies, one set of categories and one set of affectations imported from the model
// lists of the "Modèles" folder. Each page acts at once; "Fin" and "Quitter" end it alike.

#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>
#include <vector>

class CPDataStructure;
class CPResourceSet;
class CPUserAssistList;

class VRLUserUserAssistant : public CPUserAssistant {
public:
    static constexpr int16_t kLastStep = 6;

    VRLUserUserAssistant();
    ~VRLUserUserAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    // Whether a folder entry is a model file: an existing visible file of `type` (".TXT" for the
    // model lists) in any letter case.
    static bool IsModelListFile(const CPFileSpec& entry, bool isFolder, FourCharCode type = kListFileType);
    // The model files of a kind's folder, in the folder's order, each as a row of the list.
    static void ListModelFiles(uint8_t kind, std::vector<CPFileSpec>& files, CPUserAssistList& list,
                               FourCharCode type = kListFileType);
    static constexpr FourCharCode kListFileType = FourCharLo(".TXT");

protected:
    virtual int16_t RunWelcomeStep();
    virtual int16_t RunCoordonneesStep();
    virtual int16_t RunDevisesStep();
    virtual int16_t RunCategoriesStep();
    virtual int16_t RunAffectationsStep();
    virtual int16_t RunFinishStep();

private:
    struct ListPage;
    // Steps 4 and 5: one list picked at a time and imported into the page's set.
    int16_t RunOneListStep(const ListPage& page);
    // Waits until "Retour", "Quitter" or "Suite"/"Fin".
    int16_t WaitPageEnd();
    void SetPageTexts(int16_t title, int16_t subtitle);
};

// Runs the assistant on the open group (nothing without one); callers rely on its effects only.
void RunGroupSetupAssistant();
