#pragma once
// The two-page assistant of the ledger book: the period and the accounts, then the ordering.
// It edits the caller's parameters record: each page writes its items back when left with
// "Suite"; leaving page 2 with "Suite" ends the assistant.

#include "modules/reports/ledger/VRLLivreDizorod.h"
#include "ui/dialogs/CPUserAssistant.h"

class VRLUserPreferences;

class VRLLivreDizorodAssistant : public CPUserAssistant {
public:
    VRLLivreDizorodAssistant(VRLUserPreferences& groupe, LivreDizorodParams& params);
    ~VRLLivreDizorodAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    int16_t RunPeriodStep();
    int16_t RunOrderingStep();

private:
    [[maybe_unused]] VRLUserPreferences& mGroupe;
    LivreDizorodParams& mParams;
};

// True when the user went through to the end, false when he left with "Quitter"; the record
// holds what the pages left with "Suite" stored.
bool RunLivreDizorodAssistant(VRLUserPreferences& groupe, LivreDizorodParams& params);
