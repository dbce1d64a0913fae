/*
 * Selects the operations and split lines of a group's accounts that make up a detail, and hands
 * their amounts over in one currency. VRLUserModuleDetailFilter is the centre: it remembers the
 * currency and the inclusion of the account being worked on, and its subclasses inherit that
 * state. One branch adds lines or dates to a sum, another narrows the acceptance tests to a month
 * or a period, and the leaf classes join a category, filter, budget line or selection add-on to
 * one of these. The order matters: SetCompteDevise has to run for an account before any of its
 * amounts is converted, because the conversion reads what that call left in the members.
 */
#pragma once
// The detail filters of the account group: the included, open accounts of one group module
// kind, every amount converted into the group's reference currency before it reaches the
// detail. They follow the accounts, the group (closing, accounts attached and detached) and its
// currencies.

#include "model/account/MontantSet.h"
#include "model/group/ConvertedAmountRounding.h"
#include "modules/reports/VRLDetailFilter.h"
#include "modules/reports/VRLDetailFilterAddOns.h"

#include <map>

// A forward declaration is enough, since the constructors below take the module only by pointer.
class VRLUserModule;

class VRLUserDetailFilter : public VRLDetailFilter {
public:
    VRLUserDetailFilter(VRLUserPreferences& groupe, bool separateTva, bool showSousOperations, int16_t states,
                        uint8_t sign, uint8_t parts);

protected:
    // A raw pointer, with no destructor declared in this class to release the group.
    VRLUserPreferences* mGroupe;
};

// Works on one account at a time: the currency and inclusion members describe a single account, so
// handling a second one before the first is finished would convert the first at the wrong rate.
class VRLUserModuleDetailFilter : public VRLUserDetailFilter {
public:
    // moduleKind stands just before separateTva, and integers convert silently to bool and back.
    // Swapping a kind of 5 with true still compiles and gives kind 1 with separateTva true.
    VRLUserModuleDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind, bool separateTva,
                              bool showSousOperations, int16_t states, uint8_t sign, uint8_t parts);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    // A Str255 has room for 255 characters after its length byte, so a name built from several
    // pieces has to be kept within that.
    Str255& GetSourceName(Str255& text) override;
    void Load() override;
    void LoadCompte(VRLCompte& compte) override;
    void LoadCompteList(VRLCompteList& list) override;
    int32_t GetCompteDevise(VRLCompte& compte) override;
    // The four acceptance tests are separate virtuals: operation or split line, each with its Tva
    // counterpart. A subclass that narrows the selection has to override the four together,
    // otherwise the kind it leaves out keeps the wider test.
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                                 const SousOperationRecord& sous) override;
    // Virtual because a subclass may hold more per account than this class does:
    // VRLUserTotalDetailFilter overrides it, having plus-value amounts stored under the account's
    // address.
    virtual void RemoveCompte(VRLCompte& compte);
    virtual bool IsCompteIncluded(VRLCompte& compte);
    // ('USER', 11): the lines become those of the accounts the module now counts, and an edit
    // kept for Annuler whose account it no longer counts is dropped with its menu item.
    void MembershipChanged();
    // Asks IsCompteIncluded directly and not through Included, so the answer does not depend on
    // what is remembered for the current account.
    bool CountsCompte(VRLCompte& compte) override { return IsCompteIncluded(compte); }
    uint8_t GetModuleKind() const { return mModuleKind; }

protected:
    // Has to come before Convert for each change of account: Convert takes no account and would
    // otherwise apply the currency of the previous one.
    void SetCompteDevise(VRLCompte& compte);
    // Whether the account being read is in another currency than the reference one.
    bool ConvertsAmounts() const { return mCompteDevise != 0 && mCompteDeviseId != 1; }
    // Its amounts in the reference currency, as the group converts them (its rate and decimals
    // read by SetCompteDevise, which every account message and load goes through first).
    double Convert(double amount) const { return ConvertsAmounts() ? mConversion.Convert(amount) : amount; }
    // The account's records as they are in the reference currency; converted copies only for an
    // account in another currency.
    const OperationRecord& PrepareOperation(VRLCompte& compte, const OperationRecord& op,
                                            OperationRecord& converted) override;
    // The const records and pointers are the input; before and after are filled for the caller.
    // sentBefore tells on which side of the split line change the record in sent stands, and the
    // two sides have to be in the same currency to be compared.
    void PrepareAroundSplitLineChange(VRLCompte& compte, const OperationRecord& sent, bool sentBefore,
                                      const SousOperationRecord* previous, const SousOperationRecord* current,
                                      OperationRecord& before, OperationRecord& after) override;
    // Receives no account, so the currency can come only from the members: the account owning this
    // split line must be the last one given to SetCompteDevise.
    const SousOperationRecord& PrepareSousOperation(const SousOperationRecord& sous,
                                                    SousOperationRecord& converted) override;

    // IsCompteIncluded of the account being worked on, asked once per account.
    bool Included(VRLCompte& compte)
    {
        return &compte == mIncludedCompte ? mIncluded : IsCompteIncluded(compte);
    }

    uint8_t mModuleKind;
    // Until an account is set, the zero here makes Convert return amounts unchanged.
    int32_t mCompteDevise = 0;
    int16_t mCompteDeviseId = 0;
    ReferenceConversion mConversion;
    // Null at the start, which the address of a real account never equals, so the first call to
    // Included goes to IsCompteIncluded. An address kept after its account is gone could match a
    // new account created in the same place.
    VRLCompte* mIncludedCompte = nullptr;
    bool mIncluded = false;
};

class VRLUserSumDetailFilter : public VRLUserModuleDetailFilter {
public:
    // Leaves out the module kind, the split line display and the parts that the base constructor
    // requires, so this class settles them itself and its subclasses inherit that choice.
    VRLUserSumDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign);
};

// Adds the opening balance and plus-value lines of each covered account.
class VRLUserTotalDetailFilter : public VRLUserSumDetailFilter {
public:
    VRLUserTotalDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign);
    // This override, LoadCompte and RemoveCompte have to keep mPlusValues in step with the lines
    // shown: an entry without its lines, or lines without their entry, would make the next
    // replacement start from a wrong amount.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void LoadCompte(VRLCompte& compte) override;
    void RemoveCompte(VRLCompte& compte) override;

private:
    // Both sets are taken by reference. If previous is the entry in mPlusValues, that entry may be
    // overwritten only after this call; done earlier, previous and current would be equal and the
    // change would be lost.
    void ReplaceLines(VRLCompte& compte, uint8_t firstKind, const MontantSet& previous,
                      const MontantSet& current);
    // Kept converted because a rate can change between two updates. If 100 was counted as 200 and
    // now converts to 300, taking off a fresh conversion would leave the total 100 short; the
    // stored 200 removes exactly what was added. Keys are addresses, so an entry must go with its
    // account.
    std::map<VRLCompte*, MontantSet> mPlusValues; // converted, as the lines count them
};

// Keeps the loading, messages and stored plus-values of the total filter; what it overrides is the
// criteria text.
class VRLUserSoldeDetailFilter : public VRLUserTotalDetailFilter {
public:
    VRLUserSoldeDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign);
    Str255& GetCriteriaText(Str255& text) override;
};

// Built on the sum filter and not on the total one, so it has neither the opening balance and
// plus-value lines of that class nor its map. It overrides LoadCompte for itself.
class VRLUserTresorDetailFilter : public VRLDatesFilterAddOn, public VRLUserSumDetailFilter {
public:
    VRLUserTresorDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                              bool ignored, int16_t states, uint8_t sign, int32_t lastDate);
    VRLUserTresorDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                              bool ignored, int16_t states, uint8_t sign, int32_t firstDate,
                              int32_t lastDate);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    void LoadCompte(VRLCompte& compte) override;
    Str255& GetCriteriaText(Str255& text) override;

private:
    // Differs from the public constructors by its argument count, nine against seven and eight,
    // which is what keeps the calls apart, as the integer and bool arguments convert into one
    // another.
    VRLUserTresorDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                              bool ignored, int16_t states, uint8_t sign, bool fromTheStart,
                              int32_t firstDate, int32_t lastDate);
};

class VRLUserMonthDetailFilter : public VRLUserModuleDetailFilter {
public:
    VRLUserMonthDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind, bool separateTva,
                             bool showSousOperations, int16_t states, uint8_t sign, int16_t month,
                             int16_t year, uint8_t parts);
    Str255& GetCriteriaText(Str255& text) override;
    // An override replaces the module-level test, so whatever that one checks still applies only
    // where the month version calls it. The same holds for the three tests that follow.
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                                 const SousOperationRecord& sous) override;

protected:
    // Takes the record's values and not the record, so one test can serve operations and split
    // lines alike.
    bool InMonth(uint16_t month, int32_t date) const;
    int16_t mMonth;
    int16_t mYear;
};

class VRLUserMonthsDetailFilter : public VRLUserModuleDetailFilter {
public:
    VRLUserMonthsDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind, bool separateTva,
                              bool showSousOperations, int16_t states, uint8_t sign, int16_t firstMonth,
                              int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t parts);
    Str255& GetCriteriaText(Str255& text) override;
    bool AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op) override;
    bool AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                              const SousOperationRecord& sous) override;
    bool AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op, int32_t sousNum,
                                 const SousOperationRecord& sous) override;

protected:
    bool InPeriod(uint16_t month, int32_t date) const;
    // Each month has to be read with its year. A period from November 2023 to February 2024 has a
    // first month of 11 and a last month of 2, so comparing months alone would find it empty.
    int16_t mFirstMonth, mFirstYear, mLastMonth, mLastYear;
};

class VRLUserBilanMonthDetailFilter : public VRLUserMonthDetailFilter {
public:
    VRLUserBilanMonthDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign,
                                  int16_t month, int16_t year, uint8_t parts);
};

class VRLUserBilanMonthsDetailFilter : public VRLUserMonthsDetailFilter {
public:
    VRLUserBilanMonthsDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign,
                                   int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear,
                                   uint8_t parts);
};

// The add-on is listed first among the bases, so it is constructed before the filter and destroyed
// after it, whatever order an initializer list is written in. The other classes here that combine
// an add-on with a filter follow the same order.
class VRLUserBilanCatMonthDetailFilter : public VRLUserCategorieFilterAddOn,
                                         public VRLUserBilanMonthDetailFilter {
public:
    VRLUserBilanCatMonthDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states,
                                     uint8_t sign, int16_t categoryId, int16_t month, int16_t year,
                                     uint8_t parts);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
};

class VRLUserBilanCatMonthsDetailFilter : public VRLUserCategorieFilterAddOn,
                                          public VRLUserBilanMonthsDetailFilter {
public:
    VRLUserBilanCatMonthsDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states,
                                      uint8_t sign, int16_t categoryId, int16_t firstMonth, int16_t firstYear,
                                      int16_t lastMonth, int16_t lastYear, uint8_t parts);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
};

class VRLUserBilanCatsMonthDetailFilter : public VRLUserTypeOfCategorieFilterAddOn,
                                          public VRLUserBilanMonthDetailFilter {
public:
    VRLUserBilanCatsMonthDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states,
                                      uint8_t sign, uint8_t categoryType, int16_t month, int16_t year,
                                      uint8_t parts);
};

class VRLUserBilanCatsMonthsDetailFilter : public VRLUserTypeOfCategorieFilterAddOn,
                                           public VRLUserBilanMonthsDetailFilter {
public:
    // categoryType comes after the dates here, but before them in the single-month class.
    // Arguments 2, 3, 2024, 5, 2024 in that other order still compile: the period becomes month 2
    // of year 3 to month 2024 of year 5, and 2024 is cut to 232 as the type.
    VRLUserBilanCatsMonthsDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states,
                                       uint8_t sign, int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                       int16_t lastYear, uint8_t categoryType, uint8_t parts);
};

class VRLUserFiltresMonthDetailFilter : public VRLUserMonthDetailFilter {
public:
    // Takes the module itself where the plain month filter takes a module kind, so the kind for
    // the base has to be supplied by this constructor.
    VRLUserFiltresMonthDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                    bool showSousOperations, int16_t states, uint8_t sign, int16_t month,
                                    int16_t year, uint8_t parts);
};

class VRLUserFiltresMonthsDetailFilter : public VRLUserMonthsDetailFilter {
public:
    VRLUserFiltresMonthsDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                     bool showSousOperations, int16_t states, uint8_t sign,
                                     int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                     int16_t lastYear, uint8_t parts);
};

class VRLUserFiltresFiltreMonthDetailFilter : public VRLUserFiltresFilterAddOn,
                                              public VRLUserFiltresMonthDetailFilter {
public:
    VRLUserFiltresFiltreMonthDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                          int16_t states, uint8_t sign, int16_t filterId, int16_t month,
                                          int16_t year, uint8_t parts);
};

class VRLUserFiltresFiltreMonthsDetailFilter : public VRLUserFiltresFilterAddOn,
                                               public VRLUserFiltresMonthsDetailFilter {
public:
    VRLUserFiltresFiltreMonthsDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module,
                                           bool separateTva, int16_t states, uint8_t sign, int16_t filterId,
                                           int16_t firstMonth, int16_t firstYear, int16_t lastMonth,
                                           int16_t lastYear, uint8_t parts);
};

class VRLUserBudgetMonthDetailFilter : public VRLUserMonthDetailFilter {
public:
    VRLUserBudgetMonthDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                   int16_t states, uint8_t sign, int16_t month, int16_t year, uint8_t parts);
};

class VRLUserBudgetMonthsDetailFilter : public VRLUserMonthsDetailFilter {
public:
    VRLUserBudgetMonthsDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                    int16_t states, uint8_t sign, int16_t firstMonth, int16_t firstYear,
                                    int16_t lastMonth, int16_t lastYear, uint8_t parts);
};

class VRLUserBudgetPosteMonthDetailFilter : public VRLUserPosteAddOn, public VRLUserBudgetMonthDetailFilter {
public:
    VRLUserBudgetPosteMonthDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                        int16_t states, uint8_t sign, int16_t posteId, int16_t month,
                                        int16_t year, uint8_t parts);
};

class VRLUserBudgetPosteMonthsDetailFilter : public VRLUserPosteAddOn,
                                             public VRLUserBudgetMonthsDetailFilter {
public:
    VRLUserBudgetPosteMonthsDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                         int16_t states, uint8_t sign, int16_t posteId, int16_t firstMonth,
                                         int16_t firstYear, int16_t lastMonth, int16_t lastYear,
                                         uint8_t parts);
};

// Every budget line.
class VRLUserBudgetPostesMonthDetailFilter : public VRLUserPosteAddOn, public VRLUserBudgetMonthDetailFilter {
public:
    VRLUserBudgetPostesMonthDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                         int16_t states, uint8_t sign, int16_t month, int16_t year,
                                         uint8_t parts);
};

class VRLUserBudgetPostesMonthsDetailFilter : public VRLUserPosteAddOn,
                                              public VRLUserBudgetMonthsDetailFilter {
public:
    VRLUserBudgetPostesMonthsDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva,
                                          int16_t states, uint8_t sign, int16_t firstMonth, int16_t firstYear,
                                          int16_t lastMonth, int16_t lastYear, uint8_t parts);
};

// "Détail global": the operations and split lines of the group that match a selection, each
// split line tested alone.
class VRLUserDetailDetailFilter : public VRLSelectionFilterAddOn, public VRLUserModuleDetailFilter {
public:
    // Takes the criteria list.
    VRLUserDetailDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind, Handle criteria,
                              const Str255& name);
};

// "Recherche globale": the same over whole operations (one matches by a split line when the
// selection searches them).
class VRLUserFindDetailFilter : public VRLSelectionFilterAddOn, public VRLUserModuleDetailFilter {
public:
    // A Handle points to a master pointer, so passing it by value shares the criteria block and
    // does not copy it. Two filters given the same handle would work on the same list.
    VRLUserFindDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind, Handle criteria,
                            const Str255& name);
};
