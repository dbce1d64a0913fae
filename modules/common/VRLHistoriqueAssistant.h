#pragma once
// The one-page assistant that explains the account's work-history date before the account's
// command asks for the new date. It changes nothing: "Suite" answers true, leaving false.

#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

class VRLHistoriqueAssistant : public CPUserAssistant {
public:
    VRLHistoriqueAssistant();
    ~VRLHistoriqueAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    bool IsDone() const { return mDone; }

protected:
    virtual int16_t RunInfoPage();
    virtual int16_t RunFinishStep();

private:
    bool mDone = false;
};

// True only when the user went on with "Suite".
bool RunHistoriqueAssistant();
