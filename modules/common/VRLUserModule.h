#pragma once
// The base of every module that shows the whole account group (the accounts overview, the group
// balances, reports, cash flow, securities, budget, schedule): tied to the group's life and list
// of modules, page setup in the group file, the group's accounts that take part in its kind, the
// group's open and closed accounts followed, the state commands, and the commands it does not
// answer passed to the group, then the container.

#include "foundation/CPLifeDependant.h"
#include "modules/common/VRLModule.h"

#include <cstdint>

class VRLUserPreferences;
class VRLUserDizorodSet;

constexpr FourCharCode kMsgClassUserModule = FourCharHi("UMOD");
constexpr int32_t kMsgUserModuleChanged = 1;
constexpr int32_t kMsgUserModuleAttached = 2;

class VRLUserModule : public VRLModule, public CPLifeDependant {
public:
    // Listens to nothing yet: Start does that once the window and views exist.
    VRLUserModule(VRLUserPreferences* groupe, uint8_t kind, int16_t pageSetupId);
    ~VRLUserModule() override;

    VRLUserPreferences* GetGroupe() const { return mGroupe; }
    uint8_t GetModuleKind() const { return mKind; }

    // The currency applied, then listening to the container, the group, its currencies and its
    // account references; ('UMOD', 1); the open accounts taking part attached.
    virtual void Start();
    virtual void BroadcastChanged();
    // Offers each open, not closed account taking part to AddCompte, then ('UMOD', 2).
    virtual void AttachDizorod();
    virtual void AddCompte(VRLCompte* /*compte*/) {}
    virtual void CompteOpened(VRLCompte* /*compte*/) {}
    virtual void CompteClosed(VRLCompte* /*compte*/) {}
    virtual int32_t CountDizorod();
    // The position of the n-th reference (from 1) taking part; false past the count.
    virtual bool GetNthCompte(int16_t n, int16_t& position);
    virtual bool FindInGroupe(int32_t& position);

    void StartListening() override;
    // 1900 to 1903, 57611 to the group; then the module base, the group, the container.
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    bool FindOwnCommandStatus(int32_t command, bool* enabled, bool* checked);
    bool ObeyOwnCommand(int32_t command);
    void StopListeningToGroupe();

    VRLUserPreferences* mGroupe;
    VRLUserDizorodSet* mDizorod;
    uint8_t mKind;
};
