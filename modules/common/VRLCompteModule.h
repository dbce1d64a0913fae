#pragma once
// The base of every module that shows one account: tied to the account's life and list of
// open modules, it keeps the count and totals (by side and state) of the account's operations
// from the account's messages, republishes them as 'CMOD' messages, answers the state commands
// 1900 to 1903 and the backup, and passes what it does not know to the account, then the group.

#include "model/account/MontantSet.h"
#include "modules/common/VRLModule.h"

#include "foundation/CPLifeDependant.h"

#include <cstdint>

struct OperationRecord;
struct SousOperationRecord;
struct VRLSousOperationDeleted;
struct VRLSousOperationModified;

constexpr FourCharCode kMsgClassCompteModule = FourCharHi("CMOD");
constexpr int32_t kCmdShowPrevu = 1900;
constexpr int32_t kCmdShowEngage = 1901;
constexpr int32_t kCmdShowPointe = 1902;
constexpr int32_t kCmdShowAll = 1903;

class VRLCompteModule : public VRLModule, public CPLifeDependant {
public:
    VRLCompteModule(VRLCompte* compte, int16_t kind);
    ~VRLCompteModule() override;

    // The start step of the account modules, once the window and views exist: the currency
    // applied, then listening to the container, the group, its currencies and the account.
    virtual void AttachToCompte();
    virtual VRLCompte* GetCompte() { return mCompte; }
    // Counts every operation (and reports every split line) into the totals, then ('CMOD', 2).
    virtual void RecomputeTotals();
    virtual void ClearTotals();
    virtual int32_t SetOperationCount(int32_t count);
    virtual int32_t GetOperationCount() { return mOperationCount; }
    virtual ExtMontantSet* SetTotals(ExtMontantSet* totals);
    virtual ExtMontantSet* GetTotals(ExtMontantSet* totals);
    virtual void ShowPreferences() {}
    virtual void OperationAdded(int32_t position, const OperationRecord* record);
    virtual void OperationModified(int32_t position, const OperationRecord* previous,
                                   const OperationRecord* current);
    virtual void OperationDeleted(int32_t position, const OperationRecord* record);
    virtual void SousOperationAdded(int32_t position, const OperationRecord* record, int32_t sousPosition,
                                    const SousOperationRecord* sousRecord);
    virtual void SousOperationModified(const VRLSousOperationModified& change);
    virtual void SousOperationDeleted(const VRLSousOperationDeleted& change);
    // The module's place (from 1) in its account's open modules.
    virtual bool GetModuleIndex(int32_t& index);

    FourCharCode GetDefaultDevise() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    bool CountElements(int32_t classCode, int32_t& count) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    // The window's title says which group the account was opened in while another is active.
    void MarkTitleWithGroupe();

    void CountOperation(const OperationRecord& record, double sign);

    VRLCompte* mCompte;
    int32_t mOperationCount = 0;
    ExtMontantSet mTotals;
};
