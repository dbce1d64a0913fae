#pragma once
// The account set-up assistant: twelve pages, each explaining one kind of setting of the account
// and offering buttons that change it at once (the properties window on the right pane, the
// opening balance, model lists of categories, affectations, modes and operations, the group's
// lists, cheque books and their modes). Quitting keeps what was done.

#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

class VRLCompte;

// What the set-up assistant hands the "Compte" pane: `recordId` of a CPPrefsPaneRequest.
constexpr int16_t kCompteParamsRequestPlain = 1;
constexpr int16_t kCompteParamsRequestReport = 3; // the pointé opening balance selected

class VRLDizoroDetupUserAssistant : public CPUserAssistant {
public:
    static constexpr int16_t kLastStep = 12;

    explicit VRLDizoroDetupUserAssistant(VRLCompte& compte);
    ~VRLDizoroDetupUserAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

protected:
    virtual int16_t StepWelcome();
    virtual int16_t StepIdentity();
    virtual int16_t StepAccountParameters();
    virtual int16_t StepOpeningBalance();
    virtual int16_t StepCategories();
    virtual int16_t StepAffectations();
    virtual int16_t StepChequiers();
    virtual int16_t StepModes();
    virtual int16_t RunChequierLinkPage();
    virtual int16_t RunOpPredefiniesPage();
    virtual int16_t RunOpAutosPage();
    virtual int16_t RunEndPage();

private:
    struct ListPage;
    struct OperationsPage;
    // Steps 5, 6 and 8: a model list or the group's records into the account's set.
    int16_t RunListPage(const ListPage& page);
    // Steps 10 and 11: model files of operations into the account's set.
    int16_t RunOperationsPage(const OperationsPage& page);
    void SetPageTexts(int32_t title, int32_t explanation);
    int16_t WaitPageEnd();
    void ShowProperties(int16_t pane, int16_t requestWord);
    // "Définir...": the pointé opening balance that makes the pointé balance the amount asked.
    void AskPointeBalance();

    VRLCompte& mCompte;
};

// Runs the assistant on the account; true when the user left with "Fin" on the last page.
bool RunDizoroDetupAssistant(VRLCompte& compte);
