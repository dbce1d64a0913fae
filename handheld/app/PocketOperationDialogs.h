#pragma once
// The dialogs about one operation: the reconciliation, the due operation and the quick
// objective option.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CVrlApp;
class CDazodoDataStore;
class OperationHold;

// The ten label/value rows that describe an operation; a reference no record matches reads
// "Non défini(e)". `ownCurrency` shows the amount without conversion.
std::vector<std::pair<std::string, std::string>> OperationRows(const CDazodoDataStore& store,
                                                               int operationIndex, bool ownCurrency);

// The due operation (202): "Payé" 1, "Plus tard" 2, "Fin" 1036; the two dates the payment keeps.
class CEcheanceOperation {
public:
    CEcheanceOperation(CVrlApp& app, int operationIndex, uint32_t date, uint32_t valueDate);
    ~CEcheanceOperation();
    int DoModal();
    // Whether the operation shown is still in the store (a sync's reload may have taken it).
    bool Held() const;
    // A new operation date: the value date follows the operation's mode.
    void OnDateChange(uint32_t date);
    void OnValueDateChange(uint32_t valueDate) { mValueDate = valueDate; }
    uint32_t Date() const { return mDate; }
    uint32_t ValueDate() const { return mValueDate; }

private:
    CVrlApp& mApp;
    int mIndex;
    std::unique_ptr<OperationHold> mHeld;
    uint32_t mDate;
    uint32_t mValueDate;
};

// The quick objective alerts option (166).
class CObjectifexpressDlg {
public:
    explicit CObjectifexpressDlg(CVrlApp& app) : mApp(app) {}
    void DoModal();
    void OnCheck(bool checked);

private:
    CVrlApp& mApp;
};
