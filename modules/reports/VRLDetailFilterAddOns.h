#pragma once
// The add-ons that narrow a detail filter: a date interval, a saved selection, a category or a
// type of category (of an account, or of the group by name), a saved filter and a budget line.
// A filter that needs one derives from it and hands itself to its own SetAddOn.

#include "foundation/CPDate.h"
#include "foundation/CPListener.h"
#include "foundation/MemoryHandles.h"
#include "modules/reports/VRLDetailFilter.h"

#include <cstdint>
#include <memory>

class CPResourceSet;
struct CriteriaMatchContext;
class VRLUserPreferences;

// The operations dated up to a last day: from the start (the opening amounts and every
// operation, whatever its year), or from a first day. The days compare on the window.
class VRLDatesFilterAddOn : public VRLDetailFilterAddOn {
public:
    VRLDatesFilterAddOn(bool fromTheStart, int32_t firstDate, int32_t lastDate)
        : mFromTheStart(fromTheStart), mFirstDate(CPDate::FromStored(firstDate)),
          mLastDate(CPDate::FromStored(lastDate))
    {
    }
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool IsFromTheStart() const { return mFromTheStart; }

protected:
    bool mFromTheStart;
    CPDate mFirstDate;
    CPDate mLastDate;
};

// Whether a criteria list searches the split lines (its entry 1900).
bool CriteriaSearchSousOperations(Handle list);
// Fits a criteria list to the lines of a detail; true when it searched the split lines. Where
// split lines are lines of their own, each is tested alone and an operation's line (what its
// split lines leave) on the operation's own fields, as the reports' totals count them: the list
// loses its split-lines criterion ("the operation or one of its split lines"), which would pass
// every line of an operation one line of which matches. A detail of whole operations keeps it.
bool FitCriteriaToDetailLines(Handle list, bool splitLinesAreLines);

class VRLSelectionFilterAddOn : public VRLDetailFilterAddOn {
public:
    // Takes the list, fitted to the detail's lines: `splitLinesAreLines` when the filter shows
    // the split lines it searches as lines of their own.
    VRLSelectionFilterAddOn(const Str255& name, Handle criteria, bool splitLinesAreLines);
    virtual ~VRLSelectionFilterAddOn();
    VRLSelectionFilterAddOn(const VRLSelectionFilterAddOn&) = delete;
    VRLSelectionFilterAddOn& operator=(const VRLSelectionFilterAddOn&) = delete;
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool SearchesSousOperations() const { return mSearchSousOperations; }
    // For the walk of one account's operations: the account's matching context made once, and
    // a list without criteria taken as matching every operation without reading it each time.
    void PrepareCompte(VRLCompte* compte) override;

protected:
    Str255 mName;
    Handle mCriteria;
    bool mSearchSousOperations;

private:
    VRLCompte* mPrepared = nullptr;
    bool mMatchesAll = false;
    std::unique_ptr<CriteriaMatchContext> mPreparedContext;
};

class VRLCompteCategorieFilterAddOn : public VRLDetailFilterAddOn {
public:
    VRLCompteCategorieFilterAddOn(VRLCompte& compte, int16_t categoryId);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;

protected:
    VRLCompte& mAddOnCompte;
    int16_t mCategoryId;
};

// The account's categories of one type, read live from the account's set.
class VRLCompteTypeOfCategorieFilterAddOn : public VRLDetailFilterAddOn {
public:
    VRLCompteTypeOfCategorieFilterAddOn(VRLCompte& compte, uint8_t categoryType);
    void AppendCriteriaText(Str255&) override {}
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;

protected:
    bool AcceptsCategorie(int16_t id);
    VRLCompte& mAddOnCompte;
    uint8_t mCategoryType;
};

// A saved filter of the account or of the group, as a criteria list built once. A filter that
// searches the split lines shows them as lines of their own (FitCriteriaToDetailLines).
class VRLFiltreFilterAddOnBase : public VRLDetailFilterAddOn {
public:
    virtual ~VRLFiltreFilterAddOnBase();
    VRLFiltreFilterAddOnBase(const VRLFiltreFilterAddOnBase&) = delete;
    VRLFiltreFilterAddOnBase& operator=(const VRLFiltreFilterAddOnBase&) = delete;
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool SearchesSousOperations() const { return mSearchSousOperations; }

protected:
    VRLFiltreFilterAddOnBase(CPResourceSet* filters, int16_t filterId, CPResourceSet* categories,
                             CPResourceSet* affectations, CPResourceSet* modes, VRLCompte* matchCompte);
    CPResourceSet* mFilters;
    int16_t mFilterId;
    Handle mCriteria = nullptr;
    bool mSearchSousOperations = false;
    VRLCompte* mMatchCompte; // none: each operation's own account
};

class VRLCompteFiltreFilterAddOn : public VRLFiltreFilterAddOnBase {
public:
    VRLCompteFiltreFilterAddOn(VRLCompte& compte, int16_t filterId);
};

class VRLUserFiltresFilterAddOn : public VRLFiltreFilterAddOnBase {
public:
    VRLUserFiltresFilterAddOn(VRLUserPreferences& groupe, int16_t filterId);
};

// A group category, matched by name (case ignored) in each operation's own account.
class VRLUserCategorieFilterAddOn : public VRLDetailFilterAddOn, public CPListener {
public:
    VRLUserCategorieFilterAddOn(VRLUserPreferences& groupe, int16_t categoryId);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

protected:
    bool AcceptsCategorie(VRLCompte& compte, int16_t id);
    void ReadName();
    VRLUserPreferences& mAddOnGroupe;
    int16_t mCategoryId;
    Str255 mCategoryName;
};

class VRLUserTypeOfCategorieFilterAddOn : public VRLDetailFilterAddOn {
public:
    VRLUserTypeOfCategorieFilterAddOn(VRLUserPreferences& groupe, uint8_t categoryType);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;

protected:
    bool AcceptsCategorie(VRLCompte& compte, int16_t id);
    VRLUserPreferences& mAddOnGroupe;
    uint8_t mCategoryType;
};

class VRLUserPosteAddOn : public VRLDetailFilterAddOn {
public:
    VRLUserPosteAddOn(VRLUserPreferences& groupe, int16_t posteId);
    void AppendCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;

protected:
    bool AcceptsCategorie(VRLCompte& compte, int16_t id);
    VRLUserPreferences& mAddOnGroupe;
    int16_t mPosteId;
};

// The group category whose name equals (case ignored) that of the account's category; 0 none.
int16_t GroupeCategorieOf(VRLUserPreferences& groupe, VRLCompte& compte, int16_t compteCategoryId);
