#pragma once
// Copies the content of one open group (the source) into another open group (the destination):
// settings, owner's address, module records, the record sets with their user orders, and, given
// a currency code, re-bases the destination on that currency and converts its objectives and
// budget amounts. Every copy of a group goes through it (backups, converted copies); the storage
// layer's VRLWinUserPrefsCopyMaker adds the file aliases.

#include <cstdint>

class CPDialDialog;
class CPResourceSet;
class Str255;
class VRLUserPreferences;

constexpr int16_t kTextTempDeviseName = 38; // 42438 "Temp"
constexpr int16_t kGroupeCopyTextsList = 424;

class VRLUserPrefsCopyMaker {
public:
    // `progress` must outlive the copy; it receives 10, 30, 70 and 100 of its current range.
    VRLUserPrefsCopyMaker(VRLUserPreferences& source, CPDialDialog& progress);
    virtual ~VRLUserPrefsCopyMaker() = default;
    VRLUserPrefsCopyMaker(const VRLUserPrefsCopyMaker&) = delete;
    VRLUserPrefsCopyMaker& operator=(const VRLUserPrefsCopyMaker&) = delete;

    // The whole copy into `destination`, re-based on `currency` (0: no conversion). A failure runs
    // through RunCopySteps; what was written into the destination stays. A settings record the
    // destination refuses fails the copy. A new reference currency of rate 0 is refused before anything
    // is written.
    virtual void Run(VRLUserPreferences& destination, int32_t currency);

    // The amount in the new reference currency (unchanged without conversion or to the source's
    // own reference).
    double ConvertAmount(double amount);

protected:
    virtual void CopySettings();
    virtual void CopyModuleSettings();
    virtual void CopyResourceSets();
    virtual void Finish() {}

    VRLUserPreferences& mSource;
    VRLUserPreferences* mDestination = nullptr;
    int32_t mCurrency = 0;
    CPDialDialog& mProgress;

private:
    void RequireUsableCurrency();
    void RebaseDevises();
    void ConvertAmounts();
    // The budget cells' kept formulas, as the amounts beside them, into the new reference.
    void ConvertBudgetFormulas();
    Str255 ConvertedBudgetFormula(const Str255& formula);
    template <typename Record> void ConvertObjectives(CPResourceSet& set);
};
