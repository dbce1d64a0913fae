/*
 * Narrows the operations of one account in steps: a base filter ties the query to an account, and
 * derived filters add a month, a period, a statement, a security or a list of rows. Load and
 * LoadCompte build the detail at first and ListenToMessage follows later changes, while the
 * Accepts methods decide separately on an operation, its VAT part, a split line and that line's
 * VAT part. Criteria shared by several filters, such as a category or a date range, come from
 * add-on classes mixed in by multiple inheritance. The filters hold references to their account,
 * module or list, which must outlive them.
 */
#pragma once
// The detail filters whose operations come from one account: sums, totals and balances of the
// register, months and periods (category balance, filter report), cash flow, statements, the
// register's rows, a selection and the securities. Each listens to its account (or module) and
// to the container, and accepts only operations of its own account.

#include "model/account/MontantSet.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailFilterAddOns.h"

class VRLCompteModule;

// Turns an operation change message (numbers 5 to 10 of 'CPTE' or 'CMOD') into the filter's
// change operation; false for any other number.
bool DispatchOperationMessage(VRLDetailFilter& filter, VRLCompte& compte, int32_t message, void* parameter);

class VRLCompteDetailFilter : public VRLDetailFilter {
public:
    VRLCompteDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                          uint8_t sign, uint8_t parts);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    Str255& GetSourceName(Str255& text) override;
    void Load() override;
    // A derived class that overrides this replaces the account test too, so it has to call this
    // version or repeat the test. The operation number alone does not tell which account it
    // belongs to.
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    // Asked apart from AcceptsOperation, so a derived filter that overrides only the latter, as
    // the statement filters do, still gets its VAT and split line answers from this class.
    bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                                 const SousOperationRecord& sous) override;
    VRLCompte& GetCompte() const { return mCompte; }

protected:
    VRLCompte& mCompte;
};

// Leaves out the parts argument of its base, so the constructor settles that choice itself and
// callers cannot vary it.
class VRLDizoroDumDetailFilter : public VRLCompteDetailFilter {
public:
    VRLDizoroDumDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                             uint8_t sign);
};

// Adds the opening balance and plus-value lines of each selected state.
class VRLCompteTotalDetailFilter : public VRLDizoroDumDetailFilter {
public:
    VRLCompteTotalDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                               uint8_t sign);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void LoadCompte(VRLCompte& compte) override;

protected:
    // Replaces the lines of one kind family (0: opening balances, 7: plus-values).
    void ReplaceStateLines(uint8_t firstKind, const MontantSet& previous, const MontantSet& current);
    // firstKind is the start of a family, not a single kind. With families starting at 0 and 7,
    // opening balances have room for kinds 0 to 6; one more would collide with the first
    // plus-value kind.
    void AddStateLines(uint8_t firstKind, const MontantSet& amounts);
    // ReplaceStateLines needs the old amounts as well as the new ones, and this field remembers
    // the old. If the lines count 100 and the plus-value rises to 130, the replacement goes from
    // 100 to 130, and the field must then become 130, or the next change would start from an
    // amount no longer listed.
    MontantSet mPlusValues; // as the lines count them
};

// Differs from its base only in construction and criteria text; the operations, state lines and
// message handling are inherited.
class VRLDizoroDoldeDetailFilter : public VRLCompteTotalDetailFilter {
public:
    VRLDizoroDoldeDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                               uint8_t sign);
    Str255& GetCriteriaText(Str255& text) override;
};

// Derives from VRLDizoroDumDetailFilter and not from VRLCompteTotalDetailFilter, so it inherits
// none of the latter's state lines or message handling and has its own LoadCompte and
// ListenToMessage.
class VRLCompteTresorDetailFilter : public VRLDatesFilterAddOn, public VRLDizoroDumDetailFilter {
public:
    // The single date is the last one. In the longer form the date in this position is the first
    // one, so adding an argument to a call changes what the existing date means.
    VRLCompteTresorDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                                uint8_t sign, int32_t lastDate);
    VRLCompteTresorDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                                uint8_t sign, int32_t firstDate, int32_t lastDate);
    Str255& GetCriteriaText(Str255& text) override;
    void LoadCompte(VRLCompte& compte) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    VRLCompteTresorDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                                uint8_t sign, bool fromTheStart, int32_t firstDate, int32_t lastDate);
};

// Overrides the four Accepts methods together so that the month rule covers VAT parts and split
// lines too; leaving one out would let that kind in from other months.
class VRLCompteMonthDetailFilter : public VRLCompteDetailFilter {
public:
    VRLCompteMonthDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                               uint8_t sign, uint8_t parts, int16_t month, int16_t year);
    Str255& GetCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                                 const SousOperationRecord& sous) override;

protected:
    bool InMonth(uint16_t month, int32_t date) const;
    int16_t mMonth;
    int16_t mYear;
};

class VRLCompteMonthsDetailFilter : public VRLCompteDetailFilter {
public:
    // The last four arguments are all int16_t, so the compiler will not notice a month and a year
    // in swapped places: each month comes before its year, and the first pair before the last.
    VRLCompteMonthsDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations, int16_t states,
                                uint8_t sign, uint8_t parts, int16_t firstMonth, int16_t firstYear,
                                int16_t lastMonth, int16_t lastYear);
    Str255& GetCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                                 const SousOperationRecord& sous) override;

protected:
    bool InPeriod(uint16_t month, int32_t date) const;
    // Two month and year pairs, to be read together. For a period from 11/2001 to 2/2002 the first
    // month is greater than the last, so comparing months without their years would leave no month
    // in range.
    int16_t mFirstMonth, mFirstYear, mLastMonth, mLastYear;
};

// No field here keeps the module, and ListenToMessage is the one inherited from
// VRLCompteDetailFilter, unlike in VRLCompteModuleDetailFilter. Showing split lines is not a
// parameter, so the constructor fixes that setting for its base.
class VRLCompteBilanMonthDetailFilter : public VRLCompteMonthDetailFilter {
public:
    VRLCompteBilanMonthDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign,
                                    int16_t month, int16_t year, uint8_t parts);
};

class VRLCompteBilanMonthsDetailFilter : public VRLCompteMonthsDetailFilter {
public:
    VRLCompteBilanMonthsDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign,
                                     int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                     int16_t lastYear, uint8_t parts);
};

// The add-on is named first, so it is constructed before the filter and destroyed after it; its
// criterion therefore exists while the filter's constructor and destructor run.
class VRLCompteBilanCatMonthDetailFilter : public VRLCompteCategorieFilterAddOn,
                                           public VRLCompteBilanMonthDetailFilter {
public:
    VRLCompteBilanCatMonthDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states,
                                       uint8_t sign, int16_t categoryId, int16_t month, int16_t year,
                                       uint8_t parts);
};

class VRLCompteBilanCatMonthsDetailFilter : public VRLCompteCategorieFilterAddOn,
                                            public VRLCompteBilanMonthsDetailFilter {
public:
    // categoryId comes after the dates here but before them in the single month class. Category 12
    // from 1/2001 to 3/2001 is passed as 1, 2001, 3, 2001, 12; with 12 in front the call would
    // still compile and read 12 as the first month.
    VRLCompteBilanCatMonthsDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states,
                                        uint8_t sign, int16_t firstMonth, int16_t firstYear,
                                        int16_t lastMonth, int16_t lastYear, int16_t categoryId,
                                        uint8_t parts);
};

class VRLCompteBilanCatsMonthDetailFilter : public VRLCompteTypeOfCategorieFilterAddOn,
                                            public VRLCompteBilanMonthDetailFilter {
public:
    VRLCompteBilanCatsMonthDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states,
                                        uint8_t sign, uint8_t categoryType, int16_t month, int16_t year,
                                        uint8_t parts);
};

class VRLCompteBilanCatsMonthsDetailFilter : public VRLCompteTypeOfCategorieFilterAddOn,
                                             public VRLCompteBilanMonthsDetailFilter {
public:
    // categoryType also follows the dates here, unlike in the single month class, and implicit
    // integer conversions can let a misplaced value compile.
    VRLCompteBilanCatsMonthsDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states,
                                         uint8_t sign, int16_t firstMonth, int16_t firstYear,
                                         int16_t lastMonth, int16_t lastYear, uint8_t categoryType,
                                         uint8_t parts);
};

class VRLCompteFiltresFiltreMonthDetailFilter : public VRLCompteFiltreFilterAddOn,
                                                public VRLCompteMonthDetailFilter {
public:
    VRLCompteFiltresFiltreMonthDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states,
                                            uint8_t sign, int16_t filterId, int16_t month, int16_t year,
                                            uint8_t parts);
};

class VRLCompteFiltresFiltreMonthsDetailFilter : public VRLCompteFiltreFilterAddOn,
                                                 public VRLCompteMonthsDetailFilter {
public:
    // filterId comes before the dates, as in the single month class, while the category filters
    // for periods put their criterion after them.
    VRLCompteFiltresFiltreMonthsDetailFilter(VRLCompteModule& module, bool separateTva, int16_t states,
                                             uint8_t sign, int16_t filterId, int16_t firstMonth,
                                             int16_t firstYear, int16_t lastMonth, int16_t lastYear,
                                             uint8_t parts);
};

// States 7, sign 2 and no VAT part when built for a selection of the account. A selection that
// searches the split lines lists them as lines of their own, each tested alone.
class VRLDizoroDelectionDetailFilter : public VRLSelectionFilterAddOn, public VRLCompteDetailFilter {
public:
    // Takes the criteria list.
    VRLDizoroDelectionDetailFilter(VRLCompte& compte, bool separateTva, int16_t states, uint8_t sign,
                                   Handle criteria, const Str255& name);
};

// Follows an account module ('CMOD'), which passes on only the changes that concern it.
class VRLCompteModuleDetailFilter : public VRLCompteDetailFilter {
public:
    VRLCompteModuleDetailFilter(VRLCompteModule& module, bool separateTva, bool showSousOperations,
                                int16_t states, uint8_t sign, uint8_t parts);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

protected:
    VRLCompteModule& mModule;
};

// The operations of the register's current rows; the sign is that of the whole operation.
class VRLCompteListDetailFilter : public VRLCompteModuleDetailFilter {
public:
    VRLCompteListDetailFilter(VRLCompteList& list, bool separateTva, bool showSousOperations, int16_t states,
                              uint8_t sign, uint8_t parts);
    void Load() override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                                 const SousOperationRecord& sous) override;

private:
    // Takes the whole operation even when a split line is tested. An operation of -100 split into
    // -120 and +20 counts as negative, so its +20 line goes with the negative side.
    bool WholeSignAccepts(const OperationRecord& op) const;
    VRLCompteList& mList;
};

// The ticked, real operations of one statement.
class VRLCompteReleveDetailFilter : public VRLCompteDetailFilter {
public:
    VRLCompteReleveDetailFilter(VRLCompte& compte, bool ignored, const Str255& releve);
    Str255& GetCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;

private:
    // Held by value, so the string given to the constructor may go away while the filter lives.
    Str255 mReleve;
};

// The same within a range of ticking dates, for one payment mode (0 any).
class VRLCompteReleveDateDetailFilter : public VRLCompteDetailFilter {
public:
    VRLCompteReleveDateDetailFilter(VRLCompte& compte, uint8_t sign, const Str255& releve, int32_t firstDate,
                                    int32_t lastDate, int16_t modeId);
    Str255& GetCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;

private:
    Str255 mReleve;
    CPDate mFirstDate;
    CPDate mLastDate;
    // 0 switches the mode test off, so no real payment mode can be selected by that number.
    int16_t mModeId;
};

class VRLCompteTitresDetailFilter : public VRLCompteDetailFilter {
public:
    VRLCompteTitresDetailFilter(VRLCompte& compte, bool separateTva, bool ignored, int16_t states,
                                uint8_t sign, int16_t titreId);
    Str255& GetCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    // Overridden next to AcceptsOperation so that split lines are narrowed as well; the two VAT
    // tests stay those of VRLCompteDetailFilter.
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;

private:
    // Sees only the operation record, so a result used for a split line is that of its parent.
    bool IsTitreOperation(const OperationRecord& op) const;
    int16_t mTitreId;
};
