/*
 * Selects the operations and sous-operations of an account that a detail list shows, and follows
 * broadcasts to keep the list current. Messages enter through ListenToMessage and go on to
 * DispatchOperationMessage, which calls the filter's add, modify or remove method for the record
 * concerned. Subclasses narrow the selection by testing their own condition before the parent's
 * Accepts methods, or by registering themselves as an add-on in the constructor. The totals and
 * cash-flow filters also put in lines that belong to no operation and replace them when the
 * account reports new amounts.
 */
#include "modules/reports/VRLCompteDetailFilter.h"

#include "foundation/CPResourceSet.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLDetail.h"
#include "port/sys/Collation.h"

namespace {

// ('CMOD', 1) the module cleared its totals, ('CMOD', 2) it computed them again.
constexpr int32_t kMsgModuleTotalsCleared = 1;
constexpr int32_t kMsgModuleTotalsRecomputed = 2;

bool SameReleve(const Str255& releve, const OperationRecord& op)
{
    return port::EqualText(releve.View(), PStringView(op.releve), false);
}

} // namespace

// Returns true only when the message is one of the six handled here and has a parameter. The
// message number alone decides which struct the untyped parameter is cast to, so a new case must
// use the struct its sender passes. Whether the record belongs in the list is left to the filter's
// methods.
bool DispatchOperationMessage(VRLDetailFilter& filter, VRLCompte& compte, int32_t message, void* parameter)
{
    if (parameter == nullptr)
        return false;
    switch (message) {
    case kMsgOperationAdded: {
        const auto& m = *static_cast<const VRLOperationAdded*>(parameter);
        filter.AddOperation(compte, m.position, *m.record, false);
        return true;
    }
    // Both versions go to the filter, since an edit can turn an accepted operation into a refused
    // one or the reverse, for instance by moving it from month 3 to month 4 under a month filter.
    case kMsgOperationModified: {
        const auto& m = *static_cast<const VRLOperationModified*>(parameter);
        filter.ModifyOperation(compte, m.position, *m.oldRecord, *m.newRecord);
        return true;
    }
    case kMsgOperationDeleted: {
        const auto& m = *static_cast<const VRLOperationDeleted*>(parameter);
        filter.RemoveOperation(compte, m.position, *m.oldRecord);
        return true;
    }
    // A sous-operation travels with its parent and the parent's position because filters combine
    // the two: the month filters take the month from the sous-operation but the date from the
    // parent.
    case kMsgSousOperationAdded: {
        const auto& m = *static_cast<const VRLSousOperationAdded*>(parameter);
        filter.AddSousOperation(compte, m.operationPosition, *m.parent, m.position, *m.sousOperation, false);
        return true;
    }
    case kMsgSousOperationModified: {
        const auto& m = *static_cast<const VRLSousOperationModified*>(parameter);
        filter.ModifySousOperation(compte, m.operationPosition, *m.parent, m.position, *m.oldSousOperation,
                                   *m.newSousOperation);
        return true;
    }
    case kMsgSousOperationDeleted: {
        const auto& m = *static_cast<const VRLSousOperationDeleted*>(parameter);
        filter.RemoveSousOperation(compte, m.operationPosition, *m.parent, m.position, *m.oldSousOperation);
        return true;
    }
    default:
        return false;
    }
}

// --- The account filter ---

VRLCompteDetailFilter::VRLCompteDetailFilter(VRLCompte& compte, bool separateTva, bool showSousOperations,
                                             int16_t states, uint8_t sign, uint8_t parts)
    : VRLDetailFilter(separateTva, showSousOperations, states, sign, parts), mCompte(compte)
{
    mKind = kDetailKindCompte;
    // The account announces changes to its operations and the container announces removed
    // documents. If no container exists at this moment, only the account is heard.
    compte.AddListener(this);
    if (TheContainer != nullptr)
        TheContainer->AddListener(this);
}

void VRLCompteDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                            void* parameter)
{
    // Class and sender are both checked, so another account's messages change nothing here. The
    // beginning and end of a grouped change go to FollowCompteChange, with true for the beginning;
    // everything else from the account is tried as an operation message, and the method ends there
    // whether or not it was one.
    if (messageClass == kMsgClassCompte && sender == static_cast<CPBroadcaster*>(&mCompte)) {
        if (message == kMsgCompteChangeBegin || message == kMsgCompteChangeEnd)
            FollowCompteChange(mCompte, message == kMsgCompteChangeBegin);
        else
            DispatchOperationMessage(*this, mCompte, message, parameter);
        return;
    }
    // The filter works on the account itself and not on a copy, so its detail closes when the
    // container reports this very document removed. The removal of other documents is ignored.
    if (messageClass == kMsgClassContainer && message == kMsgDocumentRemoved && parameter == &mCompte)
        CloseDetail();
}

Str255& VRLCompteDetailFilter::GetSourceName(Str255& text)
{
    return mCompte.GetFileName(text);
}

void VRLCompteDetailFilter::Load()
{
    // Goes through LoadCompte, which the totals and cash-flow filters below redefine to add their
    // own lines ahead of the operations.
    LoadCompte(mCompte);
}

bool VRLCompteDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    // Accounts are compared by address: an operation of another account is refused even if its
    // number and contents are the same. The three methods below apply the same rule before the
    // general tests.
    return &compte == &mCompte && VRLDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLCompteDetailFilter::AcceptsOperationTva(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    return &compte == &mCompte && VRLDetailFilter::AcceptsOperationTva(compte, opNum, op);
}

bool VRLCompteDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                                 int32_t sousNum, const SousOperationRecord& sous)
{
    return &compte == &mCompte && VRLDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}

bool VRLCompteDetailFilter::AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum,
                                                    const OperationRecord& op, int32_t sousNum,
                                                    const SousOperationRecord& sous)
{
    return &compte == &mCompte && VRLDetailFilter::AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
}

// --- Sums, totals, balances ---

VRLDizoroDumDetailFilter::VRLDizoroDumDetailFilter(VRLCompte& compte, bool separateTva,
                                                   bool showSousOperations, int16_t states, uint8_t sign)
    : VRLCompteDetailFilter(compte, separateTva, showSousOperations, states, sign, 2)
{
    // Replaces the kind that the base constructor has just set; the totals and cash-flow
    // constructors replace it again in their turn.
    mKind = kDetailKindSommes;
}

VRLCompteTotalDetailFilter::VRLCompteTotalDetailFilter(VRLCompte& compte, bool separateTva,
                                                       bool showSousOperations, int16_t states, uint8_t sign)
    : VRLDizoroDumDetailFilter(compte, separateTva, showSousOperations, states, sign)
{
    mKind = kDetailKindTotaux;
}

void VRLCompteTotalDetailFilter::AddStateLines(uint8_t firstKind, const MontantSet& amounts)
{
    for (uint8_t step = 0; step < 3; ++step) {
        const uint8_t state = uint8_t(2 - step);
        if (AcceptsState(state))
            AddItem(uint8_t(firstKind + step), &mCompte, 0, 0, StoredDate(), amounts.AtState(state), state,
                    false, false);
    }
}

// Swaps the line of each accepted state for one with the new amount. Line kinds rise while states
// fall: step 0 pairs firstKind with state 2, step 1 pairs firstKind + 1 with state 1, and step 2
// pairs firstKind + 2 with state 0. The three kinds of a group must therefore stay consecutive and
// in that order.
void VRLCompteTotalDetailFilter::ReplaceStateLines(uint8_t firstKind, const MontantSet& previous,
                                                   const MontantSet& current)
{
    for (uint8_t step = 0; step < 3; ++step) {
        const uint8_t state = uint8_t(2 - step);
        if (!AcceptsState(state))
            continue;
        const uint8_t kind = uint8_t(firstKind + step);
        // The removal repeats the values the line was added with, the old amount included. The two
        // zeros and the empty date belong to a line that stands for no operation.
        RemoveItem(kind, &mCompte, 0, 0, StoredDate(), previous.AtState(state), state, false);
        AddItem(kind, &mCompte, 0, 0, StoredDate(), current.AtState(state), state, false, false);
    }
}

void VRLCompteTotalDetailFilter::LoadCompte(VRLCompte& compte)
{
    {
        // The inner block ends the lifetime of this object before the operations are loaded by the
        // call at the end.
        CPStackArrayLoad load(GetDetailItems());
        MontantSet report, plusValues;
        compte.GetReport(report);
        compte.GetPlusValues(plusValues);
        // Each accepted state gets two lines, one for the report and one for the plus-values. For
        // state 2 these are kReportPointe and kPlusValuePointee themselves; state 0 uses both
        // kinds plus 2.
        for (uint8_t step = 0; step < 3; ++step) {
            const uint8_t state = uint8_t(2 - step);
            if (!AcceptsState(state))
                continue;
            AddItem(uint8_t(kReportPointe + step), &compte, 0, 0, StoredDate(), report.AtState(state), state,
                    false, false);
            AddItem(uint8_t(kPlusValuePointee + step), &compte, 0, 0, StoredDate(), plusValues.AtState(state),
                    state, false, false);
        }
        // Remembers the amounts just listed, because a later plus-values message does not say what
        // they were.
        mPlusValues = plusValues;
    }
    VRLCompteDetailFilter::LoadCompte(compte);
}

void VRLCompteTotalDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                 int32_t message, void* parameter)
{
    const bool fromCompte =
        messageClass == kMsgClassCompte && sender == static_cast<CPBroadcaster*>(&mCompte);
    // The report message carries both the previous and the current amounts, so nothing has to be
    // remembered between two of them.
    if (fromCompte && message == kMsgCompteReportChanged && parameter != nullptr) {
        const auto& change = *static_cast<const VRLReportChange*>(parameter);
        ReplaceStateLines(kReportPointe, change.previous, *change.current);
        return;
    }
    if (fromCompte && message == kMsgComptePlusValues && parameter != nullptr) {
        // The message carries only the new plus-values: the lines go out with the amounts they
        // were counted with.
        const auto& change = *static_cast<const VRLPlusValuesMessage*>(parameter);
        ReplaceStateLines(kPlusValuePointee, mPlusValues, change.plusValues);
        // Must follow the replacement and happen every time. If a state goes from 100 to 120 and
        // then to 150, the second message has to take out the line of 120, which is known only
        // from here.
        mPlusValues = change.plusValues;
        return;
    }
    VRLDizoroDumDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}

VRLDizoroDoldeDetailFilter::VRLDizoroDoldeDetailFilter(VRLCompte& compte, bool separateTva,
                                                       bool showSousOperations, int16_t states, uint8_t sign)
    : VRLCompteTotalDetailFilter(compte, separateTva, showSousOperations, states, sign)
{
    mKind = kDetailKindSoldes;
}

Str255& VRLDizoroDoldeDetailFilter::GetCriteriaText(Str255& text)
{
    // The word for the accepted states is the whole text; whatever the caller's string held before
    // is overwritten.
    text = BalanceWord(mStates);
    return text;
}

// --- Cash flow ---

VRLCompteTresorDetailFilter::VRLCompteTresorDetailFilter(VRLCompte& compte, bool separateTva,
                                                         bool showSousOperations, int16_t states,
                                                         uint8_t sign, int32_t lastDate)
    : VRLCompteTresorDetailFilter(compte, separateTva, showSousOperations, states, sign, true, 0, lastDate)
{
}

// With two dates the list covers a bounded period. The constructor above takes only the last date
// and passes true for fromTheStart, with 0 filling the place of the first date.
VRLCompteTresorDetailFilter::VRLCompteTresorDetailFilter(VRLCompte& compte, bool separateTva,
                                                         bool showSousOperations, int16_t states,
                                                         uint8_t sign, int32_t firstDate, int32_t lastDate)
    : VRLCompteTresorDetailFilter(compte, separateTva, showSousOperations, states, sign, false, firstDate,
                                  lastDate)
{
}

// Both other constructors end here. The dates go to the add-on base and the remaining settings to
// the account filter, which keeps the two public forms from drifting apart.
VRLCompteTresorDetailFilter::VRLCompteTresorDetailFilter(VRLCompte& compte, bool separateTva,
                                                         bool showSousOperations, int16_t states,
                                                         uint8_t sign, bool fromTheStart, int32_t firstDate,
                                                         int32_t lastDate)
    : VRLDatesFilterAddOn(fromTheStart, firstDate, lastDate),
      VRLDizoroDumDetailFilter(compte, separateTva, showSousOperations, states, sign)
{
    mKind = kDetailKindTresor;
    // The object is its own add-on: the base filter is given its VRLDatesFilterAddOn part. No
    // method defined here for this class tests the dates itself, so without this registration the
    // period would not reach the base filter.
    SetAddOn(this);
}

Str255& VRLCompteTresorDetailFilter::GetCriteriaText(Str255& text)
{
    // The balance word is assigned first because the assignment replaces the text; the add-on then
    // appends the dates to it.
    text = BalanceWord(mStates);
    VRLDatesFilterAddOn::AppendCriteriaText(text);
    return text;
}

void VRLCompteTresorDetailFilter::LoadCompte(VRLCompte& compte)
{
    // The account's report is the balance brought in before its operations, so it counts only in a
    // list that runs from the start. A list opening at a given first date holds operations alone.
    // Unlike the totals filter, this one adds no plus-value lines.
    if (mFromTheStart) {
        CPStackArrayLoad load(GetDetailItems());
        MontantSet report;
        compte.GetReport(report);
        for (uint8_t step = 0; step < 3; ++step) {
            const uint8_t state = uint8_t(2 - step);
            if (AcceptsState(state))
                AddItem(uint8_t(kReportPointe + step), &compte, 0, 0, StoredDate(), report.AtState(state),
                        state, false, false);
        }
    }
    VRLDizoroDumDetailFilter::LoadCompte(compte);
}

void VRLCompteTresorDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                  int32_t message, void* parameter)
{
    if (messageClass == kMsgClassCompte && sender == static_cast<CPBroadcaster*>(&mCompte) &&
        message == kMsgCompteReportChanged) {
        // A list with a first date has no report lines to replace, and without a parameter there
        // are no amounts to work with. In both cases the message is finished here and is not
        // passed on.
        if (!mFromTheStart || parameter == nullptr)
            return;
        const auto& change = *static_cast<const VRLReportChange*>(parameter);
        for (uint8_t step = 0; step < 3; ++step) {
            const uint8_t state = uint8_t(2 - step);
            if (!AcceptsState(state))
                continue;
            const uint8_t kind = uint8_t(kReportPointe + step);
            // Old line out, new line in, with the same pairing of kind and state as in LoadCompte;
            // a different pairing would remove a line that was not added.
            RemoveItem(kind, &mCompte, 0, 0, StoredDate(), change.previous.AtState(state), state, false);
            AddItem(kind, &mCompte, 0, 0, StoredDate(), change.current->AtState(state), state, false, false);
        }
        return;
    }
    VRLDizoroDumDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}

// --- Months and periods ---

VRLCompteMonthDetailFilter::VRLCompteMonthDetailFilter(VRLCompte& compte, bool separateTva,
                                                       bool showSousOperations, int16_t states, uint8_t sign,
                                                       uint8_t parts, int16_t month, int16_t year)
    : VRLCompteDetailFilter(compte, separateTva, showSousOperations, states, sign, parts), mMonth(month),
      mYear(year)
{
    mKind = kDetailKindMonth;
}

bool VRLCompteMonthDetailFilter::InMonth(uint16_t month, int32_t date) const
{
    // The line's stored month is compared, not the month of its date. BookedYear derives the year
    // from that month and the date together: with mMonth 3 and mYear 2024, a line stored under
    // month 3 passes only if its booked year comes out as 2024.
    return month == uint16_t(mMonth) && BookedYear(month, date) == mYear;
}

Str255& VRLCompteMonthDetailFilter::GetCriteriaText(Str255& text)
{
    // The inherited text comes first, then the month is appended to it; the period filter below
    // builds its text in the same order.
    VRLCompteDetailFilter::GetCriteriaText(text);
    AppendMonthText(text, mMonth, mYear);
    return text;
}

bool VRLCompteMonthDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    // The month test comes first and spares operations of other months the general tests.
    return InMonth(op.month, op.date.Stored()) && VRLCompteDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLCompteMonthDetailFilter::AcceptsOperationTva(VRLCompte& compte, int32_t opNum,
                                                     const OperationRecord& op)
{
    return InMonth(op.month, op.date.Stored()) &&
           VRLCompteDetailFilter::AcceptsOperationTva(compte, opNum, op);
}

bool VRLCompteMonthDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum,
                                                      const OperationRecord& op, int32_t sousNum,
                                                      const SousOperationRecord& sous)
{
    // A sous-operation has a month of its own but no date here, so the parent supplies the date.
    // If the parent is stored under month 3 and one of its sous-operations under month 4, a filter
    // on month 4 can accept that sous-operation while refusing the parent.
    return InMonth(sous.month, op.date.Stored()) &&
           VRLCompteDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}

bool VRLCompteMonthDetailFilter::AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum,
                                                         const OperationRecord& op, int32_t sousNum,
                                                         const SousOperationRecord& sous)
{
    return InMonth(sous.month, op.date.Stored()) &&
           VRLCompteDetailFilter::AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
}

VRLCompteMonthsDetailFilter::VRLCompteMonthsDetailFilter(VRLCompte& compte, bool separateTva,
                                                         bool showSousOperations, int16_t states,
                                                         uint8_t sign, uint8_t parts, int16_t firstMonth,
                                                         int16_t firstYear, int16_t lastMonth,
                                                         int16_t lastYear)
    : VRLCompteDetailFilter(compte, separateTva, showSousOperations, states, sign, parts),
      mFirstMonth(firstMonth), mFirstYear(firstYear), mLastMonth(lastMonth), mLastYear(lastYear)
{
    mKind = kDetailKindMonths;
}

bool VRLCompteMonthsDetailFilter::InPeriod(uint16_t month, int32_t date) const
{
    // The period is given by months, so a line is placed by its stored month and booked year, as
    // in InMonth, and the day of its date is not compared with the bounds.
    return MonthInRange(month, BookedYear(month, date), mFirstMonth, mFirstYear, mLastMonth, mLastYear);
}

Str255& VRLCompteMonthsDetailFilter::GetCriteriaText(Str255& text)
{
    VRLCompteDetailFilter::GetCriteriaText(text);
    AppendMonthsText(text, mFirstMonth, mFirstYear, mLastMonth, mLastYear);
    return text;
}

bool VRLCompteMonthsDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum,
                                                   const OperationRecord& op)
{
    return InPeriod(op.month, op.date.Stored()) && VRLCompteDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLCompteMonthsDetailFilter::AcceptsOperationTva(VRLCompte& compte, int32_t opNum,
                                                      const OperationRecord& op)
{
    return InPeriod(op.month, op.date.Stored()) &&
           VRLCompteDetailFilter::AcceptsOperationTva(compte, opNum, op);
}

bool VRLCompteMonthsDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum,
                                                       const OperationRecord& op, int32_t sousNum,
                                                       const SousOperationRecord& sous)
{
    // Judged by the sous-operation's own month and the parent's date, so the lines of one
    // operation can fall inside and outside the period.
    return InPeriod(sous.month, op.date.Stored()) &&
           VRLCompteDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}

bool VRLCompteMonthsDetailFilter::AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum,
                                                          const OperationRecord& op, int32_t sousNum,
                                                          const SousOperationRecord& sous)
{
    return InPeriod(sous.month, op.date.Stored()) &&
           VRLCompteDetailFilter::AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
}

// --- Category balance and filter report ---

VRLCompteBilanMonthDetailFilter::VRLCompteBilanMonthDetailFilter(VRLCompteModule& module, bool separateTva,
                                                                 int16_t states, uint8_t sign, int16_t month,
                                                                 int16_t year, uint8_t parts)
    : VRLCompteMonthDetailFilter(*module.GetCompte(), separateTva, true, states, sign, parts, month, year)
{
    // The balance filters pass true for showSousOperations to their base, so callers have no say
    // in it. The module is used only to reach its account, which must not be null because it is
    // dereferenced before the base is built.
    mKind = kDetailKindBilan;
}

// parts comes last here but goes to the base ahead of the months. Keep the two orders apart when
// changing either signature, as the integer types convert silently.
VRLCompteBilanMonthsDetailFilter::VRLCompteBilanMonthsDetailFilter(VRLCompteModule& module, bool separateTva,
                                                                   int16_t states, uint8_t sign,
                                                                   int16_t firstMonth, int16_t firstYear,
                                                                   int16_t lastMonth, int16_t lastYear,
                                                                   uint8_t parts)
    : VRLCompteMonthsDetailFilter(*module.GetCompte(), separateTva, true, states, sign, parts, firstMonth,
                                  firstYear, lastMonth, lastYear)
{
    mKind = kDetailKindBilan;
}

// Combines two conditions: the inherited month test and the category held by the add-on base. Both
// are given the same account, the module's.
VRLCompteBilanCatMonthDetailFilter::VRLCompteBilanCatMonthDetailFilter(VRLCompteModule& module,
                                                                       bool separateTva, int16_t states,
                                                                       uint8_t sign, int16_t categoryId,
                                                                       int16_t month, int16_t year,
                                                                       uint8_t parts)
    : VRLCompteCategorieFilterAddOn(*module.GetCompte(), categoryId),
      VRLCompteBilanMonthDetailFilter(module, separateTva, states, sign, month, year, parts)
{
    // Done in the constructor's body, when both bases are complete, so the registered add-on
    // already knows its account and category.
    SetAddOn(this);
}

// The category id follows the dates in this signature, whereas the single-month filter takes it
// before them.
VRLCompteBilanCatMonthsDetailFilter::VRLCompteBilanCatMonthsDetailFilter(
    VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign, int16_t firstMonth,
    int16_t firstYear, int16_t lastMonth, int16_t lastYear, int16_t categoryId, uint8_t parts)
    : VRLCompteCategorieFilterAddOn(*module.GetCompte(), categoryId),
      VRLCompteBilanMonthsDetailFilter(module, separateTva, states, sign, firstMonth, firstYear, lastMonth,
                                       lastYear, parts)
{
    SetAddOn(this);
}

VRLCompteBilanCatsMonthDetailFilter::VRLCompteBilanCatsMonthDetailFilter(VRLCompteModule& module,
                                                                         bool separateTva, int16_t states,
                                                                         uint8_t sign, uint8_t categoryType,
                                                                         int16_t month, int16_t year,
                                                                         uint8_t parts)
    : VRLCompteTypeOfCategorieFilterAddOn(*module.GetCompte(), categoryType),
      VRLCompteBilanMonthDetailFilter(module, separateTva, states, sign, month, year, parts)
{
    // Works like the one-category filter, except that the add-on holds a category type and so
    // covers a whole group of categories.
    SetAddOn(this);
}

VRLCompteBilanCatsMonthsDetailFilter::VRLCompteBilanCatsMonthsDetailFilter(
    VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign, int16_t firstMonth,
    int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t categoryType, uint8_t parts)
    : VRLCompteTypeOfCategorieFilterAddOn(*module.GetCompte(), categoryType),
      VRLCompteBilanMonthsDetailFilter(module, separateTva, states, sign, firstMonth, firstYear, lastMonth,
                                       lastYear, parts)
{
    // The months stay with the inherited period test while the add-on contributes the category
    // type.
    SetAddOn(this);
}

// Whether sous-operations are shown depends on the stored filter: SearchesSousOperations is asked
// while the base arguments are being built. That needs the add-on base to be constructed before
// the month filter, so the order of the bases must not be changed.
VRLCompteFiltresFiltreMonthDetailFilter::VRLCompteFiltresFiltreMonthDetailFilter(
    VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign, int16_t filterId, int16_t month,
    int16_t year, uint8_t parts)
    : VRLCompteFiltreFilterAddOn(*module.GetCompte(), filterId),
      VRLCompteMonthDetailFilter(*module.GetCompte(), separateTva, SearchesSousOperations(), states, sign,
                                 parts, month, year)
{
    mKind = kDetailKindFiltres;
    SetAddOn(this);
}

VRLCompteFiltresFiltreMonthsDetailFilter::VRLCompteFiltresFiltreMonthsDetailFilter(
    VRLCompteModule& module, bool separateTva, int16_t states, uint8_t sign, int16_t filterId,
    int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t parts)
    : VRLCompteFiltreFilterAddOn(*module.GetCompte(), filterId),
      VRLCompteMonthsDetailFilter(*module.GetCompte(), separateTva, SearchesSousOperations(), states, sign,
                                  parts, firstMonth, firstYear, lastMonth, lastYear)
{
    // Replaces the kind for periods set by the base, so a list opened from the filter report is
    // marked the same for a month and for several months.
    mKind = kDetailKindFiltres;
    SetAddOn(this);
}

// --- Selection ---

VRLDizoroDelectionDetailFilter::VRLDizoroDelectionDetailFilter(VRLCompte& compte, bool separateTva,
                                                               int16_t states, uint8_t sign, Handle criteria,
                                                               const Str255& name)
    : VRLSelectionFilterAddOn(name, criteria, true),
      VRLCompteDetailFilter(compte, separateTva, SearchesSousOperations(), states, sign, 2)
{
    // The selection's criteria belong to the add-on base, which also answers
    // SearchesSousOperations for the account filter's argument and therefore has to be built
    // first. No dates or months are tested at this level.
    mKind = kDetailKindSelection;
    SetAddOn(this);
}

// --- Register ---

VRLCompteModuleDetailFilter::VRLCompteModuleDetailFilter(VRLCompteModule& module, bool separateTva,
                                                         bool showSousOperations, int16_t states,
                                                         uint8_t sign, uint8_t parts)
    : VRLCompteDetailFilter(*module.GetCompte(), separateTva, showSousOperations, states, sign, parts),
      mModule(module)
{
    // Comes on top of the subscription to the account made by the base constructor.
    // ListenToMessage below then acts on the module's operation messages and leaves those of the
    // account aside.
    module.AddListener(this);
}

void VRLCompteModuleDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                  int32_t message, void* parameter)
{
    // Operation changes are taken from the module alone. The account's own messages match neither
    // test and have no effect, and the base version is not called; otherwise a change announced by
    // both senders would be applied twice.
    if (messageClass == kMsgClassCompteModule && sender == static_cast<CPBroadcaster*>(&mModule)) {
        // The module empties its totals and later computes them again. The list follows in the
        // same two steps: it is emptied at the first message and rebuilt at the second, provided a
        // detail exists.
        if (detail != nullptr && message == kMsgModuleTotalsCleared)
            detail->ClearItems();
        else if (detail != nullptr && message == kMsgModuleTotalsRecomputed)
            detail->Rebuild();
        else
            DispatchOperationMessage(*this, mCompte, message, parameter);
        return;
    }
    if (messageClass == kMsgClassContainer && message == kMsgDocumentRemoved && parameter == &mCompte)
        CloseDetail();
}

// The unnamed bool is ignored and true is passed on, so sous-operations are requested whatever the
// caller gives. The same object is passed to the base as a module and kept in mList with its own
// type, which Load needs.
VRLCompteListDetailFilter::VRLCompteListDetailFilter(VRLCompteList& list, bool separateTva, bool,
                                                     int16_t states, uint8_t sign, uint8_t parts)
    : VRLCompteModuleDetailFilter(list, separateTva, true, states, sign, parts), mList(list)
{
    mKind = kDetailKindListe;
}

void VRLCompteListDetailFilter::Load()
{
    // Loads from the list module, where the other account filters load straight from the account.
    LoadCompteList(mList);
}

// Tests the amount of the whole operation: mSign 0 wants it negative, 1 positive, and other values
// accept either. An amount of exactly zero is refused in all three cases.
bool VRLCompteListDetailFilter::WholeSignAccepts(const OperationRecord& op) const
{
    if (mSign == 0)
        return op.amount < 0.0;
    if (mSign == 1)
        return op.amount > 0.0;
    return op.amount != 0.0;
}

bool VRLCompteListDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    // Both tests must pass: the whole operation's sign here, then the inherited conditions, which
    // receive the same sign through the constructor.
    return WholeSignAccepts(op) && VRLCompteModuleDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLCompteListDetailFilter::AcceptsOperationTva(VRLCompte& compte, int32_t opNum,
                                                    const OperationRecord& op)
{
    return WholeSignAccepts(op) && VRLCompteModuleDetailFilter::AcceptsOperationTva(compte, opNum, op);
}

bool VRLCompteListDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum,
                                                     const OperationRecord& op, int32_t sousNum,
                                                     const SousOperationRecord& sous)
{
    // The parent's amount decides, not that of the sous-operation. If an operation of -100 is
    // split into -150 and +50, mSign 1 refuses both parts, the +50 included, because the whole is
    // negative.
    return WholeSignAccepts(op) &&
           VRLCompteModuleDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}

bool VRLCompteListDetailFilter::AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum,
                                                        const OperationRecord& op, int32_t sousNum,
                                                        const SousOperationRecord& sous)
{
    return WholeSignAccepts(op) &&
           VRLCompteModuleDetailFilter::AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
}

// --- Statements ---

VRLCompteReleveDetailFilter::VRLCompteReleveDetailFilter(VRLCompte& compte, bool, const Str255& releve)
    : VRLCompteDetailFilter(compte, false, false, 4, 2, 2), mReleve(releve)
{
}

Str255& VRLCompteReleveDetailFilter::GetCriteriaText(Str255& text)
{
    // The statement's reference is the whole criteria text; the inherited text is left out.
    text = mReleve;
    return text;
}

bool VRLCompteReleveDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum,
                                                   const OperationRecord& op)
{
    // Keeps real operations (fictive is 0) in the pointé state that bear this statement's
    // reference. The constructor passes false for sous-operations, so an operation is meant to be
    // listed as a whole.
    return op.state == kStatePointe && op.fictive == 0 && SameReleve(mReleve, op) &&
           VRLCompteDetailFilter::AcceptsOperation(compte, opNum, op);
}

VRLCompteReleveDateDetailFilter::VRLCompteReleveDateDetailFilter(VRLCompte& compte, uint8_t sign,
                                                                 const Str255& releve, int32_t firstDate,
                                                                 int32_t lastDate, int16_t modeId)
    : VRLCompteDetailFilter(compte, false, false, 4, sign, 2), mReleve(releve),
      mFirstDate(CPDate::FromStored(firstDate)), mLastDate(CPDate::FromStored(lastDate)), mModeId(modeId)
{
}

Str255& VRLCompteReleveDateDetailFilter::GetCriteriaText(Str255& text)
{
    text = mReleve;
    // Mode 0 means no restriction by mode, so the statement's reference then stands alone.
    if (mModeId != 0) {
        Str255 name;
        // The mode may have been deleted since its id was noted, so it is looked up only if the
        // set still has it.
        if (mCompte.GetModesSet().Exists(mModeId))
            mCompte.GetModesSet().GetName(mModeId, name);
        AppendDetailText(text, " ");
        AppendDetailText(text, name.View());
    }
    return text;
}

bool VRLCompteReleveDateDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum,
                                                       const OperationRecord& op)
{
    // The period applies to the date the operation was pointed, not to its own date, and both
    // bounds are included. For 1 to 31 March, an operation dated in February but pointed on 31
    // March is kept; one pointed on 1 April is not. Mode 0 accepts every mode.
    return op.state == kStatePointe && op.fictive == 0 && (mModeId == 0 || op.modeId == mModeId) &&
           op.pointedDate.Date() >= mFirstDate && op.pointedDate.Date() <= mLastDate &&
           SameReleve(mReleve, op) && VRLCompteDetailFilter::AcceptsOperation(compte, opNum, op);
}

// --- Securities ---

VRLCompteTitresDetailFilter::VRLCompteTitresDetailFilter(VRLCompte& compte, bool separateTva, bool,
                                                         int16_t states, uint8_t sign, int16_t titreId)
    : VRLCompteDetailFilter(compte, separateTva, true, states, sign, 2), mTitreId(titreId)
{
    // The constructor ignores its unnamed bool and requests sous-operations in every case, as the
    // list filter does.
    mKind = kDetailKindTitres;
}

bool VRLCompteTitresDetailFilter::IsTitreOperation(const OperationRecord& op) const
{
    // A titreId of 0 in the filter stands for all securities. The isTitre flag is still required
    // then, so ordinary operations stay out; with mTitreId 7, an operation needs both the flag and
    // the id 7.
    return op.isTitre != 0 && (mTitreId == 0 || op.titreId == mTitreId);
}

Str255& VRLCompteTitresDetailFilter::GetCriteriaText(Str255& text)
{
    VRLCompteDetailFilter::GetCriteriaText(text);
    // A name is added only for a single security that still exists. For all securities, or for one
    // that has been removed, the inherited text stays as it is.
    if (mTitreId != 0 && mCompte.GetTitresSet().Exists(mTitreId)) {
        Str255 name;
        mCompte.GetTitresSet().GetName(mTitreId, name);
        AppendDetailWord(text, name);
    }
    return text;
}

bool VRLCompteTitresDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum,
                                                   const OperationRecord& op)
{
    // The security test only reads two fields of the record, so it runs before the inherited tests
    // of account, state and sign.
    return IsTitreOperation(op) && VRLCompteDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLCompteTitresDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum,
                                                       const OperationRecord& op, int32_t sousNum,
                                                       const SousOperationRecord& sous)
{
    // The link to a security is read from the parent operation, so its sous-operations all pass or
    // all fail this first test together; the inherited tests then judge each one separately.
    return IsTitreOperation(op) &&
           VRLCompteDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}
