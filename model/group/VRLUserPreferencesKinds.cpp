// Inclusion of the group's accounts in its modules: one flag of the account reference per module
// kind, several kinds sharing a flag.

#include "foundation/CPResourceSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"

namespace {

// Only kFlag stands for a byte that can be written; kNever and kAlways are fixed answers, and
// kAllModules is worked out from several flags at each question.
enum class KindRule : uint8_t { kNever, kAlways, kAllModules, kFlag };

struct KindFlag {
    KindRule rule;
    // Null for every rule but kFlag, so the rule must be tested before the pointer is used.
    uint8_t UserCompte::*flag;
};

// Kinds that share a flag move together: setting kind 5 writes `bilan`, so kinds 14 to 17, 21, 23
// and 24 change their answer too. A kind without a case, such as 22, belongs to no account.
KindFlag FlagOfKind(uint8_t kind)
{
    switch (kind) {
    case 0:
        return {KindRule::kAllModules, nullptr};
    case 1:
    case 2:
    case 10:
    case 18:
    case 19:
    case 20:
        return {KindRule::kAlways, nullptr};
    case 3:
        return {KindRule::kFlag, &UserCompte::soldes};
    case 4:
        return {KindRule::kFlag, &UserCompte::tresorerie};
    case 5:
    case 14:
    case 15:
    case 16:
    case 17:
    case 21:
    case 23:
    case 24:
        return {KindRule::kFlag, &UserCompte::bilan};
    case 6:
        return {KindRule::kFlag, &UserCompte::filtres};
    case 7:
        return {KindRule::kFlag, &UserCompte::portefeuille};
    case 8:
        return {KindRule::kFlag, &UserCompte::budget};
    case 9:
        return {KindRule::kFlag, &UserCompte::echeancier};
    case 11:
        return {KindRule::kFlag, &UserCompte::moduleFlag6};
    case 12:
    case 13:
        return {KindRule::kFlag, &UserCompte::projet};
    default:
        return {KindRule::kNever, nullptr};
    }
}

// One kind of each module flag: the kind ('USER', 4) names when a flag changes with the record.
constexpr uint8_t kFlagKinds[] = {3, 4, 5, 6, 7, 8, 9, 11, 12};

UserCompte ReadReference(VRLUserDizorodSet& references, int16_t position)
{
    UserCompte record;
    InitUserCompte(record);
    references.ReadRecord(references.IdAt(position, true), &record, sizeof(record));
    return record;
}

// Calls `visit` with each reference of the kind whose account is not open, the count of the kind
// asked again before each step; true as soon as `visit` asks to stop.
template <typename Visit> bool VisitClosedOfKind(VRLUserPreferences& group, uint8_t kind, Visit visit)
{
    // Each step searches again from position 1 and reads a record per position, so the cost grows
    // with the square of the number of references.
    for (int16_t i = 1; i <= group.CountDizorodOfKind(kind); ++i) {
        int16_t position = 0;
        VRLCompte* document = nullptr;
        // The order of the tests matters: `position` holds a usable value only once the search for
        // the i-th reference has succeeded.
        if (group.FindNthCompteOfKind(i, kind, position) &&
            !group.FindOpenCompteDocument(position, document, false) && visit(position))
            return true;
    }
    return false;
}

} // namespace

bool VRLUserPreferences::IsCompteOfKind(int16_t position, uint8_t kind)
{
    const UserCompte record = ReadReference(GetDizorodSet(), position);
    const KindFlag rule = FlagOfKind(kind);
    switch (rule.rule) {
    case KindRule::kNever:
        return false;
    case KindRule::kAlways:
        return true;
    case KindRule::kAllModules:
        // The flags `echeancier`, `moduleFlag6` and `projet` take no part: an account with these
        // six set and `projet` at 0 still belongs to kind 0.
        return record.soldes && record.tresorerie && record.bilan && record.filtres && record.budget &&
               record.portefeuille;
    case KindRule::kFlag:
        break;
    }
    return record.*rule.flag != 0;
}

// True only when the stored flag really changed; kinds with a fixed or derived answer are refused
// with false, as is a value already in place.
bool VRLUserPreferences::SetCompteOfKind(int16_t position, uint8_t kind, bool value)
{
    VRLUserDizorodSet& references = GetDizorodSet();
    const int16_t id = references.IdAt(position, true);
    UserCompte record = ReadReference(references, position);
    const KindFlag rule = FlagOfKind(kind);
    // The rule is tested first because the flag pointer is null otherwise. Values compare as
    // booleans, so a stored 2 already counts as true and is left at 2.
    if (rule.rule != KindRule::kFlag || (record.*rule.flag != 0) == value)
        return false;
    record.*rule.flag = value ? 1 : 0;
    // Written before the broadcast, so that a receiver asking IsCompteOfKind gets the new answer.
    references.WriteRecord(id, &record, sizeof(record));
    CompteKindMessage message{position, kind, uint8_t(value ? 1 : 0)};
    Broadcast(kMsgClassGroupe, kMsgGroupeCompteFlag, &message);
    // The flag is shared by several kinds (the balances, the allocations and the cross balances):
    // the windows of every one of them ask again.
    AnnounceMembershipChange(id, GroupeMembershipKind::kModuleMark);
    return true;
}

void VRLUserPreferences::StoreEditedCompteRef(int16_t position, const UserCompte& record)
{
    VRLUserDizorodSet& references = GetDizorodSet();
    if (position < 1 || position > references.Count())
        return;
    const int16_t id = references.IdAt(position, true);
    // The old flags must be read before the write below replaces them; the messages come from the
    // difference.
    const UserCompte before = ReadReference(references, position);
    references.WriteRecord(id, &record, sizeof(record));
    bool changed = false;
    // Each listed kind must have the rule kFlag, since its pointer is used without a test. Several
    // changed flags send one message each but share a single membership announcement.
    for (const uint8_t kind : kFlagKinds) {
        const uint8_t UserCompte::*flag = FlagOfKind(kind).flag;
        const bool value = record.*flag != 0;
        if ((before.*flag != 0) == value)
            continue;
        changed = true;
        CompteKindMessage message{position, kind, uint8_t(value ? 1 : 0)};
        Broadcast(kMsgClassGroupe, kMsgGroupeCompteFlag, &message);
    }
    if (changed)
        AnnounceMembershipChange(id, GroupeMembershipKind::kModuleMark);
}

bool VRLUserPreferences::IsCompteDocumentOfKind(VRLCompte& document, uint8_t kind)
{
    int16_t position = 0;
    // An account without a reference in the group belongs to no kind, not even to those that
    // always answer true.
    return FindCompteRefPosition(document, position) && IsCompteOfKind(position, kind);
}

bool VRLUserPreferences::SetCompteDocumentOfKind(VRLCompte& document, uint8_t kind, bool value)
{
    int16_t position = 0;
    return FindCompteRefPosition(document, position) && SetCompteOfKind(position, kind, value);
}

int16_t VRLUserPreferences::CountDizorodOfKind(uint8_t kind)
{
    const int16_t count = GetCompteCount();
    int16_t included = 0;
    for (int16_t position = 1; position <= count; ++position)
        included += IsCompteOfKind(position, kind) ? 1 : 0;
    return included;
}

// Counts included references only: if positions 1, 3 and 4 are of the kind, k = 2 gives position
// 3. With k below 1 or beyond the last one, the result is false and `position` keeps its value.
bool VRLUserPreferences::FindNthCompteOfKind(int16_t k, uint8_t kind, int16_t& position)
{
    const int16_t count = GetCompteCount();
    int16_t seen = 0;
    for (int16_t n = 1; n <= count && k >= 1; ++n) {
        if (IsCompteOfKind(n, kind) && ++seen == k) {
            position = n;
            return true;
        }
    }
    return false;
}

bool VRLUserPreferences::AreDizorodOfKindOpen(uint8_t kind)
{
    // The visitor stops at the first closed account, so a kind without any account counts as open.
    return !VisitClosedOfKind(*this, kind, [](int16_t) { return true; });
}

void VRLUserPreferences::OpenDizorodOfKind(uint8_t kind)
{
    // Answering false carries the visit on to the next account, whatever came of opening this one.
    VisitClosedOfKind(*this, kind, [this](int16_t position) {
        OpenCompte(position);
        return false;
    });
}
