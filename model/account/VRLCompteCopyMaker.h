#pragma once
// Copies one account (the source) into another freshly created one (the destination): its
// settings, module records, record sets with their user orders, and its operations with their
// split lines, optionally converting every amount into another currency. The storage layer
// (VRLWinCompteCopyMaker) reads the source's blocks from its file and settles the history date.

#include "foundation/FourCharCode.h"
#include "model/account/OperationRecord.h"

#include <cstdint>
#include <functional>
#include <vector>

class CPDialDialog;
class Str255;
class CPResourceSet;
class VRLCompte;

#pragma pack(push, 1)
// One operation or split line to copy: the operation's date, where the source holds the
// operation and, for a split line, where it holds the line (0 for the operation itself).
struct CompteCopyDataItem {
    StoredDate date;
    int32_t operationPosition = 0;
    int32_t sousOperationPosition = 0;
};
#pragma pack(pop)
static_assert(sizeof(CompteCopyDataItem) == 12);

constexpr int16_t kCopyErrorsList = 351;
constexpr int16_t kTextCopyProblem = 31; // 35131 "Problème rencontré lors de la copie du compte !"
constexpr int16_t kCopyFormulaTextList = 429;
constexpr int16_t kTextFormulaDivideAuto = 47;   // 42947 ")/"
constexpr int16_t kTextFormulaDividePred = 48;   // 42948
constexpr int16_t kTextFormulaDivideSsPred = 49; // 42949
constexpr int16_t kCopyNoticesList = 490;
constexpr int16_t kTextFormulasKept = 12; // 49012

// Runs the steps of a copy (accounts and groups alike): a file that refused a write passes on as
// it is, for the one who writes the copy to say naming it; any other failure is shown ("Erreur : "
// code and 35131, or 35131 alone) and leaves as the silent CPException 0.
void RunCopySteps(const std::function<void()>& steps);
// Copies `source` into `target` through its stream form; CPException 35131 when the target did
// not take every record.
void CopyResourceSetOrFail(CPResourceSet& source, CPResourceSet& target);

class VRLCompteCopyMaker {
public:
    // `progress` may be null. The source currency is the source's own, or the group's
    // reference currency when it has none.
    VRLCompteCopyMaker(VRLCompte& source, CPDialDialog* progress);
    virtual ~VRLCompteCopyMaker();

    // The whole copy. A failure runs through RunCopySteps; what was already written into the
    // destination stays.
    virtual void Run(VRLCompte& destination, FourCharCode targetCurrency);

    // The amount in the target currency (unchanged without one or in the source's currency).
    virtual double ConvertAmount(double amount);
    // A security's price the same way, at the rates unrounded.
    double ConvertPrice(double price);

    FourCharCode GetSourceCurrency() const { return mSourceCurrency; }
    FourCharCode GetTargetCurrency() const { return mTargetCurrency; }

protected:
    virtual void CopySettings();
    virtual void CopyModuleSettings();
    virtual void CopySets();
    virtual void CopyOperations();
    virtual void AdjustForSecurities();
    virtual void CollectOperations();
    virtual bool FirstOperation(OperationRecord& record, int32_t& position);
    virtual bool NextOperation(OperationRecord& record, int32_t& position);
    virtual void AddOperationItem(StoredDate date, int32_t position);
    virtual bool FirstSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position);
    virtual bool NextSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position);
    virtual void AddSousOperationItem(StoredDate date, int32_t operationPosition,
                                      int32_t sousOperationPosition);
    virtual void WriteOperations();
    virtual void ReadOperation(int32_t position, OperationRecord& record);
    virtual void WriteOperation(OperationRecord& record, int32_t& newPosition);
    virtual void ReadSousOperation(int32_t position, SousOperationRecord& record);
    virtual void WriteSousOperation(int32_t parentPosition, SousOperationRecord& record,
                                    int32_t& newPosition);

    // Set by the storage layer when the copy changes the history date: the destination then
    // goes without the previous-year link, while the source keeps its own.
    void SetWithoutPreviousYearLink(bool without) { mWithoutPreviousYearLink = without; }
    void SetProgress(int16_t percent);

    VRLCompte& mSource;
    VRLCompte* mDestination = nullptr;
    FourCharCode mSourceCurrency = 0;
    FourCharCode mTargetCurrency = 0;
    std::vector<CompteCopyDataItem> mItems;
    CPDialDialog* mProgress;

private:
    bool Converts() const { return mTargetCurrency != 0 && mTargetCurrency != mSourceCurrency; }
    // Value of one unit of a currency in the group's reference currency (rate / base), 1 when
    // the group does not know it.
    static double UnitValue(FourCharCode currency);
    void SetEntryCurrency(uint32_t& entryCurrency, double& entryAmount, double amount) const;
    // An operation's or split line's entered currency and amounts, converted into the copy's
    // currency (the operation's split sums are its own).
    template <typename Record> void ConvertEntered(Record& record);
    void ConvertRecords(std::vector<Str255>& keptFormulas);
    // "(" + formula + ")/" + factor; false, formula untouched, when it would not fit 255 characters.
    bool DivideFormula(uint8_t* formula, int16_t divideText, double factor) const;

    bool mWithoutPreviousYearLink = false;
};
