/*
 * Feeds detail windows that list operations from several accounts of a group. Load gathers the
 * open accounts a module kind counts, LoadCompte sets the account's currency and adds its lines,
 * and the Prepare methods convert amounts where needed. ListenToMessage then keeps the lines
 * current: account messages mostly change single lines, while currency, detachment and membership
 * changes clear and rebuild the detail. Subclasses narrow the lines by month, period or add-on,
 * and some add report amounts. Currency, conversion and inclusion of the last account handled are
 * shared state, so SetCompteDevise must run before amounts are converted.
 */
#include "modules/reports/VRLUserDetailFilter.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/VRLCompteList.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "modules/reports/VRLDetail.h"

#include <vector>

namespace {

constexpr FourCharCode kMsgClassResource = FourCharHi("RSRC");
// These two codes bound a range, so a message code of 6 is acted on too.
constexpr int32_t kMsgRecordWritten = 5;
constexpr int32_t kMsgRecordRemoved = 7;

} // namespace

// Listens to the container for a group being opened, to the group for accounts attached, detached
// or recounted, and to its currency set for changed records. The container may not exist; the
// group must, and it is kept as a pointer because a later message can replace it.
VRLUserDetailFilter::VRLUserDetailFilter(VRLUserPreferences& groupe, bool separateTva,
                                         bool showSousOperations, int16_t states, uint8_t sign, uint8_t parts)
    : VRLDetailFilter(separateTva, showSousOperations, states, sign, parts), mGroupe(&groupe)
{
    mKind = kDetailKindGroupe;
    mShowCompteColumn = true;
    if (TheContainer != nullptr)
        TheContainer->AddListener(this);
    groupe.AddListener(this);
    groupe.GetDevisesSet().AddListener(this);
}

// --- The group module filter ---

VRLUserModuleDetailFilter::VRLUserModuleDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind,
                                                     bool separateTva, bool showSousOperations,
                                                     int16_t states, uint8_t sign, uint8_t parts)
    : VRLUserDetailFilter(groupe, separateTva, showSousOperations, states, sign, parts),
      mModuleKind(moduleKind)
{
}

namespace {

// The account being detached: a rebuild during its detachment must leave it out.
VRLCompte* sDetaching = nullptr;

} // namespace

// Sorts messages by class. In the account branch the order matters: the end of a change first,
// then the shortcut for an account inside a change, then the closed and inclusion tests, then the
// full handling. An account message ends in its branch and doesn't reach the group or currency
// tests below.
void VRLUserModuleDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                int32_t message, void* parameter)
{
    if (messageClass == kMsgClassCompte) {
        auto* compte = dynamic_cast<VRLCompte*>(sender);
        // A change's end is followed whatever became of its account meanwhile.
        if (compte != nullptr && message == kMsgCompteChangeEnd) {
            FollowCompteChange(*compte, false);
            return;
        }
        // Within a change of many records, the account's inclusion and currency taken when it
        // began stand (finding the account among the group's references reads the disk).
        if (compte != nullptr && compte == mIncludedCompte && mIncluded && message != kMsgCompteChangeBegin &&
            message != kMsgCompteDeviseChanged && IsInCompteChange(*compte) && !compte->IsClosed()) {
            // SetCompteDevise isn't needed here: mIncludedCompte equal to this account means that
            // currency and conversion were last set for it. Once another account has been handled,
            // mIncludedCompte differs and the next message takes the full path.
            DispatchOperationMessage(*this, *compte, message, parameter);
            return;
        }
        if (compte == nullptr || compte->IsClosed() || !IsCompteIncluded(*compte))
            return;
        // Another currency of a counted account: its lines count at other amounts, and so do the
        // totals made of them, as after a new rate.
        if (message == kMsgCompteDeviseChanged && detail != nullptr) {
            // Clearing comes first so that lines at the old amounts don't stay beside the reloaded
            // ones. With no detail, the message goes on to the general handling below.
            detail->ClearItems();
            detail->Rebuild();
            return;
        }
        if (message == kMsgCompteChangeBegin) {
            // Currency and inclusion are recorded before the change is followed, since the
            // shortcut above relies on them for the messages up to its end.
            SetCompteDevise(*compte);
            FollowCompteChange(*compte, true);
            return;
        }
        SetCompteDevise(*compte);
        DispatchOperationMessage(*this, *compte, message, parameter);
        return;
    }
    if (messageClass == kMsgClassContainer && message == kMsgGroupeOpened && parameter != nullptr) {
        mGroupe = static_cast<VRLUserPreferences*>(parameter);
        mGroupe->AddListener(this);
        return;
    }
    if (messageClass == kMsgClassGroupe && sender == static_cast<CPBroadcaster*>(mGroupe)) {
        // The parameter is cast before the message is known, so compte is used in the attach and
        // detach cases alone; the other cases must not touch it.
        auto* compte = static_cast<VRLCompte*>(parameter);
        if (message == kMsgGroupeClosing)
            CloseDetail();
        else if (message == kMsgGroupeCompteAttached && compte != nullptr && IsCompteIncluded(*compte))
            LoadCompte(*compte);
        else if (message == kMsgGroupeCompteDetached && compte != nullptr && IsCompteIncluded(*compte))
            RemoveCompte(*compte);
        else if (message == kMsgGroupeMembershipChanged)
            MembershipChanged();
        return;
    }
    if (messageClass == kMsgClassResource && message >= kMsgRecordWritten && message <= kMsgRecordRemoved &&
        sender == static_cast<CPBroadcaster*>(&mGroupe->GetDevisesSet()) && detail != nullptr) {
        // A changed currency record can alter the conversion of lines already listed, so they are
        // reloaded with fresh conversions instead of being adjusted one by one.
        detail->ClearItems();
        detail->Rebuild();
    }
}

Str255& VRLUserModuleDetailFilter::GetSourceName(Str255& text)
{
    CPFileSpec spec;
    mGroupe->GetFileSpec(spec);
    text = Str255(spec.name);
    return text;
}

// Works in two passes. The first finds the open accounts of the module's kind and adds up their
// expected lines, so two accounts expecting 40 and 60 announce 100 lines for 2 accounts; the
// second loads them. Accounts are numbered from 1, and one without an open document is skipped.
void VRLUserModuleDetailFilter::Load()
{
    const int16_t count = mGroupe->CountDizorodOfKind(mModuleKind);
    std::vector<VRLCompte*> comptes;
    size_t expected = 0;
    for (int16_t i = 1; i <= count; ++i) {
        int16_t position = 0;
        VRLCompte* compte = nullptr;
        if (!mGroupe->FindNthCompteOfKind(i, mModuleKind, position) ||
            !mGroupe->FindOpenCompteDocument(position, compte, false) || compte == nullptr)
            continue;
        // sDetaching is set while RemoveCompte rebuilds; the group may still find that account at
        // that moment, and its lines would come back.
        if (!compte->IsClosed() && compte != sDetaching) {
            comptes.push_back(compte);
            expected += ExpectedLines(*compte);
        }
    }
    // The lines of every account are written to one block: room for them all at once.
    if (detail != nullptr)
        detail->ExpectStagedLines(expected, comptes.size());
    for (VRLCompte* compte : comptes)
        LoadCompte(*compte);
}

// The currency has to be set before the base loads the lines, because the Prepare methods use
// mConversion as it stands. Subclasses that add report lines after calling this rely on
// mCompteDevise in the same way.
void VRLUserModuleDetailFilter::LoadCompte(VRLCompte& compte)
{
    SetCompteDevise(compte);
    VRLDetailFilter::LoadCompte(compte);
    // Once per account: a rebuild after a currency change must not double its lines.
    compte.AddListener(this);
}

void VRLUserModuleDetailFilter::LoadCompteList(VRLCompteList& list)
{
    // The list must have an account: it is dereferenced to set the currency before the rows are
    // loaded.
    SetCompteDevise(*list.GetCompte());
    VRLDetailFilter::LoadCompteList(list);
}

int32_t VRLUserModuleDetailFilter::GetCompteDevise(VRLCompte& compte)
{
    return int32_t(compte.GetDeviseCode());
}

// Lets go of the account before rebuilding: its messages, its names and a change in progress. The
// cached account pointer goes as well, otherwise the shortcut in ListenToMessage could match an
// account that has left. Without a detail there are no lines to rebuild and the work ends there.
void VRLUserModuleDetailFilter::RemoveCompte(VRLCompte& compte)
{
    compte.RemoveListener(this);
    LeaveNames(compte);
    EndCompteChanges(&compte);
    mIncludedCompte = nullptr;
    if (detail == nullptr)
        return;
    // The former value is put back after success and after an exception, which allows for one
    // removal inside another. Left set, it would make later loads skip this account even once it
    // was attached again.
    VRLCompte* previous = sDetaching;
    sDetaching = &compte;
    try {
        detail->ClearItems();
        detail->Rebuild();
    } catch (...) {
        sDetaching = previous;
        throw;
    }
    sDetaching = previous;
}

void VRLUserModuleDetailFilter::MembershipChanged()
{
    // The open accounts the module no longer counts are let go: their lines leave with the rebuild
    // below, and a message of theirs is no longer heard.
    if (TheContainer != nullptr) {
        // Documents are numbered from 1. Accounts still counted are left alone here; the rebuild
        // goes through the group's list again and so brings in those newly counted.
        for (int16_t n = 1, count = TheContainer->CountDocuments(); n <= count; ++n) {
            VRLCompte* compte = TheContainer->GetNthDocument(n);
            if (compte == nullptr || IsCompteIncluded(*compte))
                continue;
            compte->RemoveListener(this);
            LeaveNames(*compte);
            EndCompteChanges(compte);
        }
    }
    // The cached inclusion answer may be out of date even for an account that stays, so it is
    // dropped whether or not there is a detail.
    mIncludedCompte = nullptr;
    if (detail == nullptr)
        return;
    detail->ClearItems();
    detail->Rebuild();
    detail->DropActionOfComptesLeft();
}

bool VRLUserModuleDetailFilter::IsCompteIncluded(VRLCompte& compte)
{
    return mGroupe->IsCompteDocumentOfKind(compte, mModuleKind);
}

// Keeps the account-dependent fields in step: currency code, currency id, account and inclusion
// describe the same account after this returns. The currency fields are set before ConvertsAmounts
// is asked. When it says no, mConversion keeps an earlier value, which is why the Prepare methods
// ask ConvertsAmounts before using it.
void VRLUserModuleDetailFilter::SetCompteDevise(VRLCompte& compte)
{
    mCompteDevise = int32_t(compte.GetDeviseCode());
    mCompteDeviseId = mGroupe->FindDeviseId(mCompteDevise);
    if (ConvertsAmounts())
        mConversion = GetReferenceConversion(*mGroupe, mCompteDevise);
    mIncludedCompte = &compte;
    mIncluded = IsCompteIncluded(compte);
}

// Returns either op itself or the converted copy, so the caller must keep both alive as long as it
// uses the result. The record passed in is not altered. The split lines are read too, because the
// conversion of the operation's amounts is given them.
const OperationRecord& VRLUserModuleDetailFilter::PrepareOperation(VRLCompte& compte, const OperationRecord& op,
                                                                   OperationRecord& converted)
{
    if (!ConvertsAmounts())
        return op;
    converted = op;
    std::vector<SousOperationRecord> lines;
    ReadSplitLines(compte, op, lines);
    ConvertRecordAmounts(converted, mConversion, lines);
    return converted;
}

// Both versions of the operation are converted with the same mConversion, so the difference
// between before and after comes from the split line and not from the rate. Without conversion the
// base method does the work.
void VRLUserModuleDetailFilter::PrepareAroundSplitLineChange(VRLCompte& compte, const OperationRecord& sent,
                                                             bool sentBefore,
                                                             const SousOperationRecord* previous,
                                                             const SousOperationRecord* current,
                                                             OperationRecord& before, OperationRecord& after)
{
    if (!ConvertsAmounts()) {
        VRLUserDetailFilter::PrepareAroundSplitLineChange(compte, sent, sentBefore, previous, current, before, after);
        return;
    }
    ConvertAroundSplitLineChange(compte, sent, sentBefore, previous, current, mConversion, before, after);
}

// The amount and its VAT are both converted from the stored values; converting one alone would mix
// two currencies in a line.
const SousOperationRecord& VRLUserModuleDetailFilter::PrepareSousOperation(const SousOperationRecord& sous,
                                                                           SousOperationRecord& converted)
{
    if (!ConvertsAmounts())
        return sous;
    converted = sous;
    converted.amount = Convert(sous.amount);
    converted.tvaAmount = Convert(sous.tvaAmount);
    return converted;
}

// This and the three methods after it refuse a line from an account the module doesn't count
// before the base applies its own tests. The month and period classes put their date test in front
// of this one.
bool VRLUserModuleDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    return Included(compte) && VRLDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLUserModuleDetailFilter::AcceptsOperationTva(VRLCompte& compte, int32_t opNum,
                                                    const OperationRecord& op)
{
    return Included(compte) && VRLDetailFilter::AcceptsOperationTva(compte, opNum, op);
}

bool VRLUserModuleDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum,
                                                     const OperationRecord& op, int32_t sousNum,
                                                     const SousOperationRecord& sous)
{
    return Included(compte) && VRLDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}

bool VRLUserModuleDetailFilter::AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum,
                                                        const OperationRecord& op, int32_t sousNum,
                                                        const SousOperationRecord& sous)
{
    return Included(compte) && VRLDetailFilter::AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
}

// --- Sums, totals, balances ---

VRLUserSumDetailFilter::VRLUserSumDetailFilter(VRLUserPreferences& groupe, bool separateTva, int16_t states,
                                               uint8_t sign)
    : VRLUserModuleDetailFilter(groupe, kCompteKindSoldes, separateTva, false, states, sign, 2)
{
    // The constructors in this chain overwrite mKind after their base has run, so the most derived
    // one decides: a VRLUserSoldeDetailFilter passes through kDetailKindGroupe,
    // kDetailKindSommesGroupe and kDetailKindTotauxGroupe before ending on
    // kDetailKindSoldesGroupe.
    mKind = kDetailKindSommesGroupe;
}

VRLUserTotalDetailFilter::VRLUserTotalDetailFilter(VRLUserPreferences& groupe, bool separateTva,
                                                   int16_t states, uint8_t sign)
    : VRLUserSumDetailFilter(groupe, separateTva, states, sign)
{
    mKind = kDetailKindTotauxGroupe;
}

// Adds report and plus-values lines that belong to no operation, hence the two zero numbers. The
// base call comes first because it sets mCompteDevise, which the conversions use. Kinds count up
// while states count down: step 0 is state 2, step 1 is state 1, and step 2 is state 0 with kind
// kReportPointe + 2.
void VRLUserTotalDetailFilter::LoadCompte(VRLCompte& compte)
{
    CPStackArrayLoad load(GetDetailItems());
    VRLUserSumDetailFilter::LoadCompte(compte);
    MontantSet report, plusValues;
    compte.GetReport(report);
    compte.GetPlusValues(plusValues);
    MontantSet converted;
    for (uint8_t step = 0; step < 3; ++step) {
        const uint8_t state = uint8_t(2 - step);
        // Converted before the state test so that mPlusValues holds the three states, including
        // those not listed; the set later serves as the previous amounts.
        converted.SetAtState(state, mGroupe->ConvertToReference(mCompteDevise, plusValues.AtState(state)));
        if (!AcceptsState(state))
            continue;
        AddItem(uint8_t(kReportPointe + step), &compte, 0, 0, StoredDate(),
                mGroupe->ConvertToReference(mCompteDevise, report.AtState(state)), state, false, false);
        AddItem(uint8_t(kPlusValuePointee + step), &compte, 0, 0, StoredDate(), converted.AtState(state),
                state, false, false);
    }
    mPlusValues[&compte] = converted;
}

// The remembered amounts go before the base rebuilds, since that rebuild leaves this account out
// and wouldn't replace them. The key is the account's address, which must not outlast it here.
void VRLUserTotalDetailFilter::RemoveCompte(VRLCompte& compte)
{
    mPlusValues.erase(&compte);
    VRLUserSumDetailFilter::RemoveCompte(compte);
}

// Both sets are already in the reference currency. The previous amounts must be those the lines
// were added with, since RemoveItem is given the amount as well as the kind and state. With
// firstKind kReportPointe, step 1 replaces kind kReportPointe + 1 at state 1.
void VRLUserTotalDetailFilter::ReplaceLines(VRLCompte& compte, uint8_t firstKind, const MontantSet& previous,
                                            const MontantSet& current)
{
    for (uint8_t step = 0; step < 3; ++step) {
        const uint8_t state = uint8_t(2 - step);
        if (!AcceptsState(state))
            continue;
        const uint8_t kind = uint8_t(firstKind + step);
        RemoveItem(kind, &compte, 0, 0, StoredDate(), previous.AtState(state), state, false);
        AddItem(kind, &compte, 0, 0, StoredDate(), current.AtState(state), state, false, false);
    }
}

// Report and plus-values messages with a parameter end here even when the account isn't counted;
// the rest goes to the base. The parameter's type depends on the message, so it is cast after the
// message has been told apart.
void VRLUserTotalDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                               int32_t message, void* parameter)
{
    if (messageClass == kMsgClassCompte && parameter != nullptr &&
        (message == kMsgCompteReportChanged || message == kMsgComptePlusValues)) {
        auto* compte = dynamic_cast<VRLCompte*>(sender);
        if (compte == nullptr || compte->IsClosed() || !IsCompteIncluded(*compte))
            return;
        SetCompteDevise(*compte);
        const auto convert = [this](const MontantSet& amounts) {
            MontantSet result;
            for (uint8_t state = 0; state < 3; ++state)
                result.SetAtState(state, mGroupe->ConvertToReference(mCompteDevise, amounts.AtState(state)));
            return result;
        };
        if (message == kMsgCompteReportChanged) {
            const auto& change = *static_cast<const VRLReportChange*>(parameter);
            ReplaceLines(*compte, kReportPointe, convert(change.previous), convert(*change.current));
        } else {
            const auto& change = *static_cast<const VRLPlusValuesMessage*>(parameter);
            const MontantSet current = convert(change.plusValues);
            // This message brings the new amounts alone, so the old ones come from mPlusValues,
            // already converted. The entry is overwritten after the lines have been replaced; the
            // other order would ask for the removal of amounts not yet listed.
            ReplaceLines(*compte, kPlusValuePointee, mPlusValues[compte], current);
            mPlusValues[compte] = current;
        }
        return;
    }
    VRLUserSumDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}

VRLUserSoldeDetailFilter::VRLUserSoldeDetailFilter(VRLUserPreferences& groupe, bool separateTva,
                                                   int16_t states, uint8_t sign)
    : VRLUserTotalDetailFilter(groupe, separateTva, states, sign)
{
    mKind = kDetailKindSoldesGroupe;
}

// The balance word for the states takes the place of the base class's criteria text instead of
// being added to it.
Str255& VRLUserSoldeDetailFilter::GetCriteriaText(Str255& text)
{
    text = BalanceWord(mStates);
    return text;
}

// --- Cash flow ---

VRLUserTresorDetailFilter::VRLUserTresorDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module,
                                                     bool separateTva, bool ignored, int16_t states,
                                                     uint8_t sign, int32_t lastDate)
    : VRLUserTresorDetailFilter(groupe, module, separateTva, ignored, states, sign, true, 0, lastDate)
{
}

// Gives a period with two ends. The constructor without a first date passes true for fromTheStart
// and 0 as the date; both delegate to the one below.
VRLUserTresorDetailFilter::VRLUserTresorDetailFilter(VRLUserPreferences& groupe, VRLUserModule* module,
                                                     bool separateTva, bool ignored, int16_t states,
                                                     uint8_t sign, int32_t firstDate, int32_t lastDate)
    : VRLUserTresorDetailFilter(groupe, module, separateTva, ignored, states, sign, false, firstDate,
                                lastDate)
{
}

VRLUserTresorDetailFilter::VRLUserTresorDetailFilter(VRLUserPreferences& groupe, VRLUserModule*,
                                                     bool separateTva, bool, int16_t states, uint8_t sign,
                                                     bool fromTheStart, int32_t firstDate, int32_t lastDate)
    : VRLDatesFilterAddOn(fromTheStart, firstDate, lastDate),
      VRLUserSumDetailFilter(groupe, separateTva, states, sign)
{
    // The sum filter has set kCompteKindSoldes; it is changed here, in the constructor, so that
    // loading and the inclusion tests use the accounts of kCompteKindTresor from the outset.
    mModuleKind = kCompteKindTresor;
    mKind = kDetailKindTresor;
    // The object is its own add-on: its VRLDatesFilterAddOn base is handed to the filter and so
    // lives exactly as long. The unnamed module and bool parameters have no effect.
    SetAddOn(this);
}

Str255& VRLUserTresorDetailFilter::GetCriteriaText(Str255& text)
{
    text = BalanceWord(mStates);
    VRLDatesFilterAddOn::AppendCriteriaText(text);
    return text;
}

// Report lines belong to a cash flow counted from the start; with a first date, the lines are
// those the base loads. The base runs first since it sets the currency the report is converted
// from.
void VRLUserTresorDetailFilter::LoadCompte(VRLCompte& compte)
{
    CPStackArrayLoad load(GetDetailItems());
    VRLUserSumDetailFilter::LoadCompte(compte);
    if (!mFromTheStart)
        return;
    MontantSet report;
    compte.GetReport(report);
    for (uint8_t step = 0; step < 3; ++step) {
        const uint8_t state = uint8_t(2 - step);
        if (AcceptsState(state))
            AddItem(uint8_t(kReportPointe + step), &compte, 0, 0, StoredDate(),
                    mGroupe->ConvertToReference(mCompteDevise, report.AtState(state)), state, false, false);
    }
}

// A report change is dropped when the period has a first date, to match LoadCompte, which added no
// report lines then; replacing lines that were not loaded would skew the totals. Plus-values are
// not followed here, as this class derives from the sum filter and not from the total filter.
void VRLUserTresorDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                int32_t message, void* parameter)
{
    if (messageClass == kMsgClassCompte && message == kMsgCompteReportChanged) {
        auto* compte = dynamic_cast<VRLCompte*>(sender);
        if (!mFromTheStart || parameter == nullptr || compte == nullptr || compte->IsClosed() ||
            !IsCompteIncluded(*compte))
            return;
        SetCompteDevise(*compte);
        const auto& change = *static_cast<const VRLReportChange*>(parameter);
        for (uint8_t step = 0; step < 3; ++step) {
            const uint8_t state = uint8_t(2 - step);
            if (!AcceptsState(state))
                continue;
            const uint8_t kind = uint8_t(kReportPointe + step);
            // The old line is identified by its converted amount among other things. The present
            // rate serves for it because a changed currency record causes a rebuild, which brings
            // the listed lines to that rate.
            RemoveItem(kind, compte, 0, 0, StoredDate(),
                       mGroupe->ConvertToReference(mCompteDevise, change.previous.AtState(state)), state,
                       false);
            AddItem(kind, compte, 0, 0, StoredDate(),
                    mGroupe->ConvertToReference(mCompteDevise, change.current->AtState(state)), state, false,
                    false);
        }
        return;
    }
    VRLUserSumDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}

// --- Months and periods ---

VRLUserMonthDetailFilter::VRLUserMonthDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind,
                                                   bool separateTva, bool showSousOperations, int16_t states,
                                                   uint8_t sign, int16_t month, int16_t year, uint8_t parts)
    : VRLUserModuleDetailFilter(groupe, moduleKind, separateTva, showSousOperations, states, sign, parts),
      mMonth(month), mYear(year)
{
    mKind = kDetailKindBilanGlobal;
}

// The year isn't read from the date directly: BookedYear is given the month and the date together.
// The month is compared first, and BookedYear isn't called when it differs.
bool VRLUserMonthDetailFilter::InMonth(uint16_t month, int32_t date) const
{
    return month == uint16_t(mMonth) && BookedYear(month, date) == mYear;
}

Str255& VRLUserMonthDetailFilter::GetCriteriaText(Str255& text)
{
    VRLUserModuleDetailFilter::GetCriteriaText(text);
    AppendMonthText(text, mMonth, mYear);
    return text;
}

bool VRLUserMonthDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    return InMonth(op.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLUserMonthDetailFilter::AcceptsOperationTva(VRLCompte& compte, int32_t opNum,
                                                   const OperationRecord& op)
{
    return InMonth(op.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsOperationTva(compte, opNum, op);
}

// The split line's own month is tested, paired with the date of its operation. The operation's
// month plays no part: an operation of month 3 with a line in month 4 has that line pass the test
// for month 4 and fail it for month 3.
bool VRLUserMonthDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum,
                                                    const OperationRecord& op, int32_t sousNum,
                                                    const SousOperationRecord& sous)
{
    return InMonth(sous.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}

// The VAT of a split line is tested on the line's month too, so a line and its VAT fall in the
// same month.
bool VRLUserMonthDetailFilter::AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum,
                                                       const OperationRecord& op, int32_t sousNum,
                                                       const SousOperationRecord& sous)
{
    return InMonth(sous.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
}

VRLUserMonthsDetailFilter::VRLUserMonthsDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind,
                                                     bool separateTva, bool showSousOperations,
                                                     int16_t states, uint8_t sign, int16_t firstMonth,
                                                     int16_t firstYear, int16_t lastMonth, int16_t lastYear,
                                                     uint8_t parts)
    : VRLUserModuleDetailFilter(groupe, moduleKind, separateTva, showSousOperations, states, sign, parts),
      mFirstMonth(firstMonth), mFirstYear(firstYear), mLastMonth(lastMonth), mLastYear(lastYear)
{
    mKind = kDetailKindGroupeMonths;
}

// Month and year travel together as pairs, because over a year's end the first month can be a
// higher number than the last, and months compared alone would then match nothing.
bool VRLUserMonthsDetailFilter::InPeriod(uint16_t month, int32_t date) const
{
    return MonthInRange(month, BookedYear(month, date), mFirstMonth, mFirstYear, mLastMonth, mLastYear);
}

Str255& VRLUserMonthsDetailFilter::GetCriteriaText(Str255& text)
{
    VRLUserModuleDetailFilter::GetCriteriaText(text);
    AppendMonthsText(text, mFirstMonth, mFirstYear, mLastMonth, mLastYear);
    return text;
}

bool VRLUserMonthsDetailFilter::AcceptsOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op)
{
    return InPeriod(op.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsOperation(compte, opNum, op);
}

bool VRLUserMonthsDetailFilter::AcceptsOperationTva(VRLCompte& compte, int32_t opNum,
                                                    const OperationRecord& op)
{
    return InPeriod(op.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsOperationTva(compte, opNum, op);
}

// As in the single-month class, the split line's own month decides, so part of an operation can
// fall inside the period while the rest stays out.
bool VRLUserMonthsDetailFilter::AcceptsSousOperation(VRLCompte& compte, int32_t opNum,
                                                     const OperationRecord& op, int32_t sousNum,
                                                     const SousOperationRecord& sous)
{
    return InPeriod(sous.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsSousOperation(compte, opNum, op, sousNum, sous);
}

bool VRLUserMonthsDetailFilter::AcceptsSousOperationTva(VRLCompte& compte, int32_t opNum,
                                                        const OperationRecord& op, int32_t sousNum,
                                                        const SousOperationRecord& sous)
{
    return InPeriod(sous.month, op.date.Stored()) &&
           VRLUserModuleDetailFilter::AcceptsSousOperationTva(compte, opNum, op, sousNum, sous);
}

// --- Group category balance ---

VRLUserBilanMonthDetailFilter::VRLUserBilanMonthDetailFilter(VRLUserPreferences& groupe, bool separateTva,
                                                             int16_t states, uint8_t sign, int16_t month,
                                                             int16_t year, uint8_t parts)
    : VRLUserMonthDetailFilter(groupe, kCompteKindBilan, separateTva, true, states, sign, month, year, parts)
{
    // Split lines are requested for this balance, unlike in the sum classes, which lets a line
    // booked in another month than its operation count in its own month.
    mKind = kDetailKindBilanGlobal;
}

VRLUserBilanMonthsDetailFilter::VRLUserBilanMonthsDetailFilter(VRLUserPreferences& groupe, bool separateTva,
                                                               int16_t states, uint8_t sign,
                                                               int16_t firstMonth, int16_t firstYear,
                                                               int16_t lastMonth, int16_t lastYear,
                                                               uint8_t parts)
    : VRLUserMonthsDetailFilter(groupe, kCompteKindBilan, separateTva, true, states, sign, firstMonth,
                                firstYear, lastMonth, lastYear, parts)
{
    // Replaces kDetailKindGroupeMonths, so balances over one month and over several months have
    // the same kind.
    mKind = kDetailKindBilanGlobal;
}

// Joins a category add-on to the month filter. SetAddOn is called in the body, once both bases
// exist, since it is a call on one of them with the other as argument.
VRLUserBilanCatMonthDetailFilter::VRLUserBilanCatMonthDetailFilter(VRLUserPreferences& groupe,
                                                                   bool separateTva, int16_t states,
                                                                   uint8_t sign, int16_t categoryId,
                                                                   int16_t month, int16_t year, uint8_t parts)
    : VRLUserCategorieFilterAddOn(groupe, categoryId),
      VRLUserBilanMonthDetailFilter(groupe, separateTva, states, sign, month, year, parts)
{
    SetAddOn(this);
}

// Both bases take part in the messages, so the override passes them to the two in turn, the
// category add-on first; dropping either call would leave that base unaware of changes.
void VRLUserBilanCatMonthDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                       int32_t message, void* parameter)
{
    VRLUserCategorieFilterAddOn::ListenToMessage(sender, messageClass, message, parameter);
    VRLUserBilanMonthDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}

VRLUserBilanCatMonthsDetailFilter::VRLUserBilanCatMonthsDetailFilter(
    VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign, int16_t categoryId,
    int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t parts)
    : VRLUserCategorieFilterAddOn(groupe, categoryId),
      VRLUserBilanMonthsDetailFilter(groupe, separateTva, states, sign, firstMonth, firstYear, lastMonth,
                                     lastYear, parts)
{
    SetAddOn(this);
}

void VRLUserBilanCatMonthsDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass,
                                                        int32_t message, void* parameter)
{
    VRLUserCategorieFilterAddOn::ListenToMessage(sender, messageClass, message, parameter);
    VRLUserBilanMonthsDetailFilter::ListenToMessage(sender, messageClass, message, parameter);
}

// Selects by category type instead of a single category id, so lines of several categories can be
// listed together.
VRLUserBilanCatsMonthDetailFilter::VRLUserBilanCatsMonthDetailFilter(VRLUserPreferences& groupe,
                                                                     bool separateTva, int16_t states,
                                                                     uint8_t sign, uint8_t categoryType,
                                                                     int16_t month, int16_t year,
                                                                     uint8_t parts)
    : VRLUserTypeOfCategorieFilterAddOn(groupe, categoryType),
      VRLUserBilanMonthDetailFilter(groupe, separateTva, states, sign, month, year, parts)
{
    SetAddOn(this);
}

VRLUserBilanCatsMonthsDetailFilter::VRLUserBilanCatsMonthsDetailFilter(
    VRLUserPreferences& groupe, bool separateTva, int16_t states, uint8_t sign, int16_t firstMonth,
    int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t categoryType, uint8_t parts)
    : VRLUserTypeOfCategorieFilterAddOn(groupe, categoryType),
      VRLUserBilanMonthsDetailFilter(groupe, separateTva, states, sign, firstMonth, firstYear, lastMonth,
                                     lastYear, parts)
{
    SetAddOn(this);
}

// --- Group filter report ---

VRLUserFiltresMonthDetailFilter::VRLUserFiltresMonthDetailFilter(VRLUserPreferences& groupe, VRLUserModule*,
                                                                 bool separateTva, bool showSousOperations,
                                                                 int16_t states, uint8_t sign, int16_t month,
                                                                 int16_t year, uint8_t parts)
    : VRLUserMonthDetailFilter(groupe, kCompteKindFiltres, separateTva, showSousOperations, states, sign,
                               month, year, parts)
{
    mKind = kDetailKindFiltresGlobaux;
}

VRLUserFiltresMonthsDetailFilter::VRLUserFiltresMonthsDetailFilter(
    VRLUserPreferences& groupe, VRLUserModule*, bool separateTva, bool showSousOperations, int16_t states,
    uint8_t sign, int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t parts)
    : VRLUserMonthsDetailFilter(groupe, kCompteKindFiltres, separateTva, showSousOperations, states, sign,
                                firstMonth, firstYear, lastMonth, lastYear, parts)
{
    mKind = kDetailKindFiltresGlobaux;
}

// SearchesSousOperations() is asked while the bases are being built, and its answer becomes
// showSousOperations of the second. The base it reads must therefore come earlier in the class's
// base list, which sets the building order whatever order is written here.
VRLUserFiltresFiltreMonthDetailFilter::VRLUserFiltresFiltreMonthDetailFilter(
    VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva, int16_t states, uint8_t sign,
    int16_t filterId, int16_t month, int16_t year, uint8_t parts)
    : VRLUserFiltresFilterAddOn(groupe, filterId),
      VRLUserFiltresMonthDetailFilter(groupe, module, separateTva, SearchesSousOperations(), states, sign,
                                      month, year, parts)
{
    SetAddOn(this);
}

VRLUserFiltresFiltreMonthsDetailFilter::VRLUserFiltresFiltreMonthsDetailFilter(
    VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva, int16_t states, uint8_t sign,
    int16_t filterId, int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear,
    uint8_t parts)
    : VRLUserFiltresFilterAddOn(groupe, filterId),
      VRLUserFiltresMonthsDetailFilter(groupe, module, separateTva, SearchesSousOperations(), states, sign,
                                       firstMonth, firstYear, lastMonth, lastYear, parts)
{
    SetAddOn(this);
}

// --- Group budget ---

VRLUserBudgetMonthDetailFilter::VRLUserBudgetMonthDetailFilter(VRLUserPreferences& groupe, VRLUserModule*,
                                                               bool separateTva, int16_t states, uint8_t sign,
                                                               int16_t month, int16_t year, uint8_t parts)
    : VRLUserMonthDetailFilter(groupe, kCompteKindBudget, separateTva, true, states, sign, month, year, parts)
{
    // Split lines are requested as for the category balance, but accounts are chosen by
    // kCompteKindBudget, so the set of accounts can differ from the balance's.
    mKind = kDetailKindBudget;
}

VRLUserBudgetMonthsDetailFilter::VRLUserBudgetMonthsDetailFilter(VRLUserPreferences& groupe, VRLUserModule*,
                                                                 bool separateTva, int16_t states,
                                                                 uint8_t sign, int16_t firstMonth,
                                                                 int16_t firstYear, int16_t lastMonth,
                                                                 int16_t lastYear, uint8_t parts)
    : VRLUserMonthsDetailFilter(groupe, kCompteKindBudget, separateTva, true, states, sign, firstMonth,
                                firstYear, lastMonth, lastYear, parts)
{
    mKind = kDetailKindBudget;
}

// The poste id goes to the add-on alone; the month and the other settings go to the budget filter,
// which has no notion of a poste.
VRLUserBudgetPosteMonthDetailFilter::VRLUserBudgetPosteMonthDetailFilter(
    VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva, int16_t states, uint8_t sign,
    int16_t posteId, int16_t month, int16_t year, uint8_t parts)
    : VRLUserPosteAddOn(groupe, posteId),
      VRLUserBudgetMonthDetailFilter(groupe, module, separateTva, states, sign, month, year, parts)
{
    SetAddOn(this);
}

VRLUserBudgetPosteMonthsDetailFilter::VRLUserBudgetPosteMonthsDetailFilter(
    VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva, int16_t states, uint8_t sign,
    int16_t posteId, int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear,
    uint8_t parts)
    : VRLUserPosteAddOn(groupe, posteId),
      VRLUserBudgetMonthsDetailFilter(groupe, module, separateTva, states, sign, firstMonth, firstYear,
                                      lastMonth, lastYear, parts)
{
    SetAddOn(this);
}

// There is no posteId parameter: 0 is passed to the add-on where the single-poste classes pass the
// caller's id. The month handling is the same.
VRLUserBudgetPostesMonthDetailFilter::VRLUserBudgetPostesMonthDetailFilter(VRLUserPreferences& groupe,
                                                                           VRLUserModule* module,
                                                                           bool separateTva, int16_t states,
                                                                           uint8_t sign, int16_t month,
                                                                           int16_t year, uint8_t parts)
    : VRLUserPosteAddOn(groupe, 0),
      VRLUserBudgetMonthDetailFilter(groupe, module, separateTva, states, sign, month, year, parts)
{
    SetAddOn(this);
}

VRLUserBudgetPostesMonthsDetailFilter::VRLUserBudgetPostesMonthsDetailFilter(
    VRLUserPreferences& groupe, VRLUserModule* module, bool separateTva, int16_t states, uint8_t sign,
    int16_t firstMonth, int16_t firstYear, int16_t lastMonth, int16_t lastYear, uint8_t parts)
    : VRLUserPosteAddOn(groupe, 0),
      VRLUserBudgetMonthsDetailFilter(groupe, module, separateTva, states, sign, firstMonth, firstYear,
                                      lastMonth, lastYear, parts)
{
    SetAddOn(this);
}

// --- Group search ---

VRLUserDetailDetailFilter::VRLUserDetailDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind,
                                                     Handle criteria, const Str255& name)
    : VRLSelectionFilterAddOn(name, criteria, true),
      VRLUserModuleDetailFilter(groupe, moduleKind, false, true, 7, 2, 2)
{
    // The values 7, 2 and 2 passed above leave states, sign and parts unrestricted, so the
    // selecting is left to the search criteria and to the accounts of moduleKind. Split lines are
    // requested, in step with the add-on's last argument.
    mKind = kDetailKindGroupeSelection;
    SetAddOn(this);
}

VRLUserFindDetailFilter::VRLUserFindDetailFilter(VRLUserPreferences& groupe, uint8_t moduleKind,
                                                 Handle criteria, const Str255& name)
    : VRLSelectionFilterAddOn(name, criteria, false),
      VRLUserModuleDetailFilter(groupe, moduleKind, false, false, 7, 2, 2)
{
    // Differs from the class above by passing false both for split lines and for the add-on's last
    // argument; the kind stays the same, so mKind doesn't tell the two apart.
    mKind = kDetailKindGroupeSelection;
    SetAddOn(this);
}
