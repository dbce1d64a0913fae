#pragma once
// The assistant of a new group with its first accounts: the user ticks the accounts held among
// four typical ones, names each and gives its balance at the last statement, then chooses where
// the group goes. It only collects the answers; the container makes the group and the accounts.

#include "model/group/VRLNewDizorodService.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>

struct CPFileSpec;

// The defaults of one account wish: to be made, no name, not a securities account, balance 0.
void InitNewCompteEntry(NewCompteEntry& entry);

class VRLUserNewDizorodAssistant : public CPUserAssistant {
public:
    static constexpr int16_t kChooseStep = 1;
    static constexpr int16_t kFirstCompteStep = 2; // entry n on step n + 1
    static constexpr int16_t kCreationStep = 6;
    static constexpr int16_t kEndStep = 7;

    // Both are the caller's and outlive the assistant; the four entries are reset here.
    VRLUserNewDizorodAssistant(CPFileSpec* groupFileSpec, NewCompteEntries* entries);
    ~VRLUserNewDizorodAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

protected:
    virtual int16_t RunChooseDizorodStep();
    virtual int16_t RunDizoroDtep(int16_t entry);
    virtual int16_t RunCreationStep();

private:
    bool IsTicked(int16_t entry) const;

    CPFileSpec* mGroupFileSpec;
    NewCompteEntries* mEntries;
};

// Runs the assistant over the caller's file and entries; true once the user confirmed where the
// group goes, with the file and the entries answered; false when the user left it.
bool RunNewDizorodAssistant(CPFileSpec& groupFileSpec, NewCompteEntries& entries);

// The assistant as the container asks for it; the shell installs one at start.
class VRLNewDizorodAssistantService : public VRLNewDizorodService {
public:
    bool AskNewDizorod(CPFileSpec& groupFile, NewCompteEntries& entries) override
    {
        return RunNewDizorodAssistant(groupFile, entries);
    }
};
