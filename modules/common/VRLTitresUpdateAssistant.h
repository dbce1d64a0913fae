#pragma once
// The price-update assistant of the securities module: one choice page, unlinked (create or read
// a price-update file, optionally keeping it linked) or linked (update, open, change or stop the
// linked file), then an empty final step. The choice goes back to the module's command.

#include "modules/common/VRLCompteTitres.h"
#include "ui/dialogs/CPUserAssistant.h"

// Texts of the securities' price updates (list 438).
constexpr int16_t kTitresUpdateTextList = 438;

class VRLTitresUpdateAssistant : public CPUserAssistant {
public:
    // Neither is owned; `choice` receives the user's choice on "Suite".
    VRLTitresUpdateAssistant(VRLCompteTitres& module, TitresUpdateChoice& choice);
    ~VRLTitresUpdateAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;
    virtual int16_t RunChoiceStep();
    virtual int16_t RunFinalStep();

private:
    VRLCompteTitres& mModule;
    TitresUpdateChoice& mChoice;
};
