/*
 * Keeps the totals of a whole group by feeding the accounts' operations to the VRLTotaux base
 * class, with amounts converted to the group's reference currency. Rebuild and Update walk whole
 * accounts, while ListenToMessage passes single changes to OnCompteMessage; the converting steps
 * depend on mCompteDevise, which must be set for the account first. Category ids are translated by
 * name into the group's, and filters are posted apart with the account's own lists in force. Cash
 * flow of a converted account is summed unrounded, beside curves in its own currency that let
 * GetCumulsAt round each account's balance once.
 */
#include "model/group/VRLUserTotaux.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPPeriod.h"
#include "foundation/FileAliases.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTitresSet.h"
#include "model/totals/TresorCumul.h"
#include "model/totals/TresorCurves.h"

#include <cstring>
#include <new>

namespace {

// Check kinds of the dimensions without a kind constant of their own.
constexpr uint8_t kKindTiers = 16;
constexpr uint8_t kKindAffaires = 17;
constexpr uint8_t kKindPosition8 = 20;
constexpr uint8_t kKindPosition9 = 21;

// The positions a reference includes: balances 'gBil', filters 'gFil', cash flow 'gTre',
// securities 'gPor', budget 'gBud'; counterparties, projects and position 9 'gPro'.
TotauxDimensions FlagsOf(const UserCompte& record)
{
    // Position 8 has no flag in the reference record, so a walk driven by these flags never asks
    // for it.
    TotauxDimensions dims;
    dims.categories = record.bilan != 0;
    dims.filtres = record.filtres != 0;
    dims.tresor = record.tresorerie != 0;
    dims.titres = record.portefeuille != 0;
    dims.postes = record.budget != 0;
    dims.tiers = record.projet != 0;
    dims.affaires = record.projet != 0;
    dims.dim9 = record.projet != 0;
    return dims;
}

// Every field is assigned from a comparison, so a kind that matches none of them gives an empty
// selection and the work that follows has nothing to do.
TotauxDimensions OfKind(uint8_t kind)
{
    TotauxDimensions dims;
    dims.categories = kind == kCompteKindBilan;
    dims.filtres = kind == kCompteKindFiltres;
    dims.tresor = kind == kCompteKindTresor;
    dims.titres = kind == kCompteKindTitres;
    dims.postes = kind == kCompteKindBudget;
    dims.tiers = kind == kKindTiers;
    dims.affaires = kind == kKindAffaires;
    dims.dim8 = kind == kKindPosition8;
    dims.dim9 = kind == kKindPosition9;
    return dims;
}

// The result is filled by position, so these nine values must stay in the member order of
// TotauxDimensions. A new dimension has to be added here and in AnyOf, or it would be lost in
// every intersection.
TotauxDimensions Both(const TotauxDimensions& a, const TotauxDimensions& b)
{
    return {a.categories && b.categories, a.filtres && b.filtres, a.tresor && b.tresor,
            a.titres && b.titres,         a.postes && b.postes,   a.tiers && b.tiers,
            a.affaires && b.affaires,     a.dim8 && b.dim8,       a.dim9 && b.dim9};
}

bool AnyOf(const TotauxDimensions& dims)
{
    return dims.categories || dims.filtres || dims.tresor || dims.titres || dims.postes || dims.tiers ||
           dims.affaires || dims.dim8 || dims.dim9;
}

// The argument is taken by value, so the caller's selection is unchanged. The event steps use this
// to keep filters out of the base class call and post them separately with mStepAccount set.
TotauxDimensions WithoutFiltres(TotauxDimensions dims)
{
    dims.filtres = false;
    return dims;
}

TotauxDimensions WithoutTresor(TotauxDimensions dims)
{
    dims.tresor = false;
    return dims;
}

// The counterpart of WithoutTresor: a converted operation is posted once with each of the two, so
// that cash flow gets the unrounded amount and is still counted a single time.
TotauxDimensions OnlyTresor(const TotauxDimensions& dims)
{
    TotauxDimensions only;
    only.tresor = dims.tresor;
    return only;
}

bool IsLiveOperation(const OperationRecord& operation)
{
    return operation.header.flag == kBlockLive;
}

// A member given a value for the time of a scope, also when a step raises.
template <typename T> class ScopedValue {
public:
    // The initialiser list saves the old value before the body overwrites the member. Nested
    // scopes on one member therefore restore correctly as they unwind.
    ScopedValue(T& member, T value) : mMember(member), mPrevious(member) { member = value; }
    ~ScopedValue() { mMember = mPrevious; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& mMember;
    T mPrevious;
};

} // namespace

// Room for a converted copy of a record, left unwritten until a conversion needs it: most
// accounts keep the reference currency and their records pass as they are.
template <typename R> class VRLUserTotaux::RecordCopy {
public:
    // A union member is not constructed by itself, which is what leaves the record unwritten. It
    // is not destroyed either: a record type with a non-trivial destructor would not compile here.
    RecordCopy() {}
    RecordCopy(const RecordCopy&) = delete;
    RecordCopy& operator=(const RecordCopy&) = delete;
    // Builds the record in place and returns a reference into this object. Whoever receives a
    // converted record must keep its RecordCopy alive as long as the reference is used.
    R& From(const R& record) { return *new (&mCopy) R(record); }

private:
    union {
        R mCopy;
    };
};

// The cash flow of one converted account in its own currency. The event steps feed it the original
// operations, and GetCumulsAt compares its balance converted with and without rounding.
struct VRLUserTotaux::ConvertedCurves {
    const VRLCompte* account; // which account: a key, never followed
    FourCharCode code;
    TresorCumul bank;
    TresorCumul real;
    TresorCumul final;
    TresorCurves Curves() { return {bank, real, final}; }
};

// The category map of one account's walk, dropped when the walk ends.
class VRLUserTotaux::WalkScope {
public:
    // The maps are keyed by ids that mean something in one account only, so they are emptied on
    // entry as well as on exit. If walks were nested, the outer one would resume with empty maps
    // and simply look its ids up again.
    WalkScope(VRLUserTotaux& totaux, VRLCompte* account) : mTotaux(totaux), mPrevious(totaux.mWalkAccount)
    {
        totaux.mWalkAccount = account;
        totaux.mWalkCategories.clear();
        totaux.mWalkPostes.clear();
    }
    ~WalkScope()
    {
        mTotaux.mWalkAccount = mPrevious;
        mTotaux.mWalkCategories.clear();
        mTotaux.mWalkPostes.clear();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    VRLUserTotaux& mTotaux;
    VRLCompte* mPrevious;
};

// An account's reference position, with what decided it: the account's file and the file alias
// of the reference (re-aimed in place when a converted copy takes the account's reference, which
// the references set does not announce).
struct VRLUserTotaux::KeptPosition {
    // The pointer serves as the key of the entry; the file and alias beside it are what prove the
    // entry still describes the same reference.
    VRLCompte* account;
    CPFileSpec file;
    int16_t position;
    int16_t aliasId;
    CPAliasResource alias;
    // The reference record as read, with the stamps of the references and of the aliases in the
    // group's storage then (0: read it again).
    UserCompte record;
    const CPResourceStorage* storage;
    uint64_t referenceStamp;
    uint64_t aliasStamp;
};

namespace {

// The stamps of the group's references and aliases: both as they were, and the references'
// record read then is the record still.
std::pair<uint64_t, uint64_t> RefStamps(VRLUserPreferences& group, CPResourceStorage& storage)
{
    return {storage.GetChangeStamp(group.GetDizorodSet().GetStorageType()),
            storage.GetChangeStamp(storage.MapType(CPAliasResource::kResourceType))};
}

bool ReadAlias(CPResourceStorage& storage, int16_t id, CPAliasResource& alias)
{
    // Reset before anything can fail, so a false return leaves a default alias and no bytes of an
    // earlier read reach the memcmp in ReadCompteRef. Id 0 counts as no alias.
    alias = CPAliasResource{};
    CPAliasResourceSet aliases(storage);
    if (id == 0 || !aliases.Exists(id))
        return false;
    aliases.ReadRecord(id, alias);
    return true;
}

} // namespace

VRLUserTotaux::VRLUserTotaux(VRLUserPreferences& group) : mGroup(group) {}

// Defined here because the unique_ptrs of mConvertedCurves need the complete ConvertedCurves type
// to delete what they own.
VRLUserTotaux::~VRLUserTotaux() = default;

// --- Attachment ---

void VRLUserTotaux::AttachGroupe()
{
    VRLUserRecordSets* sets = mGroup.GetRecordSets();
    // mComptes doubles as the mark of being attached, so a second call changes nothing. A group
    // whose record sets are not there yet is left unattached and can be attached later.
    if (mComptes != nullptr || sets == nullptr)
        return;
    mComptes = &mGroup.GetDizorodSet();
    mDevises = &mGroup.GetDevisesSet();
    mCategories = sets->categories.get();
    mAffectations = sets->affectations.get();
    mModes = sets->modes.get();
    mFilters = sets->filters.get();
    mFilterSheets = sets->filterSheets.get();
    mTitres = &mGroup.GetTitresSet();
    mPostes = sets->postes.get();
    // The first refill needs mTitres, set just above, and comes before this object listens to that
    // set.
    RefreshTitresSet();
    static_cast<CPBroadcaster&>(mGroup).AddListener(this);
    mDevises->AddListener(this);
    mCategories->AddListener(this);
    mAffectations->AddListener(this);
    mPostes->AddListener(this);
    mTitres->AddListener(this);
    mFilters->AddListener(this);
    mComptes->AddListener(this);
}

void VRLUserTotaux::DetachGroupe()
{
    // With mComptes null the account loops run zero times, and ReadCompteRef, OnCompteMessage and
    // MembershipChanged return early, so late messages do not reach sets the group may already
    // have freed. Totals already summed are not cleared here.
    mKeptPositions.clear();
    mComptes = nullptr;
    mDevises = nullptr;
    mCategories = nullptr;
    mAffectations = nullptr;
    mModes = nullptr;
    mFilters = nullptr;
    mFilterSheets = nullptr;
    mTitres = nullptr;
    mPostes = nullptr;
}

void VRLUserTotaux::RefreshTitresSet()
{
    if (mTitres == nullptr)
        return;
    {
        // One rebuild of the securities totals for the whole refill, not one per security.
        ScopedValue<bool> refreshing(mRefreshingTitres, true);
        // While the flag is up, ListenToMessage drops the messages this refill sends.
        mTitres->Rebuild();
    }
    // SetPeriod also rebuilds the securities dimension. The period goes back to (0, 0), so a
    // caller that needs another one must set it again afterwards, as ComputeTitreFiscData does.
    if (IsMaintained(kDimTitres))
        SetPeriod(CPPeriod(0, 0));
}

// --- Sets ---

CPResourceSet* VRLUserTotaux::GetCategoriesSet()
{
    // During a filter step the record still carries the account's own ids, which have to be looked
    // up in the account's lists. Outside such a step the group's list is returned, or null when
    // detached. The affectations and modes follow the same rule.
    if (mStepAccount != nullptr)
        return &mStepAccount->GetCategoriesSet();
    return mCategories;
}

CPResourceSet* VRLUserTotaux::GetAffectationsSet()
{
    if (mStepAccount != nullptr)
        return &mStepAccount->GetAffectationsSet();
    return mAffectations;
}

CPResourceSet* VRLUserTotaux::GetModesSet()
{
    if (mStepAccount != nullptr)
        return &mStepAccount->GetModesSet();
    return mModes;
}

VRLUserPostesSet* VRLUserTotaux::GetPostesSet()
{
    return mPostes;
}

VRLSelectionMaskSet* VRLUserTotaux::GetFiltersSet()
{
    return mFilters;
}

CPResourceSet* VRLUserTotaux::GetFilterSheetsSet()
{
    return mFilterSheets;
}

CPResourceSet* VRLUserTotaux::GetTitresSet()
{
    // Set only inside ComputeTitreFiscData, which works with an id of one account's securities set
    // instead of a group position.
    if (mTitresSource != nullptr)
        return mTitresSource;
    return mTitres;
}

// --- Accounts of the group ---

bool VRLUserTotaux::ReadCompteRef(VRLCompte& account, UserCompte& record)
{
    // Finds the reference of an account in up to three stages. A kept entry with unchanged stamps
    // answers without reading the storage; with changed stamps the record is read again at the
    // kept position and accepted if its alias is still the same; otherwise the group is searched
    // and the entry replaced. On a false return the record must not be used.
    InitUserCompte(record);
    if (mComptes == nullptr)
        return false;
    CPAliasResource alias;
    CPResourceStorage& storage = mGroup.GetStorage();
    for (KeptPosition& kept : mKeptPositions) {
        if (kept.account != &account)
            continue;
        // The account's file as it was, byte for byte (compared as names only when it differs).
        CPFileSpec file;
        account.GetFileSpec(file);
        if (std::memcmp(&file, &kept.file, sizeof file) != 0 && !account.IsFile(kept.file))
            break;
        // No reference nor alias of the group's storage changed since they were read.
        const auto [referenceStamp, aliasStamp] = RefStamps(mGroup, storage);
        // A reference stamp of 0 never matches, not even a kept 0, so in that case the record is
        // read again on every call.
        if (kept.storage == &storage && referenceStamp != 0 && referenceStamp == kept.referenceStamp &&
            aliasStamp == kept.aliasStamp) {
            record = kept.record;
            return true;
        }
        // int4 holds the id of the reference's alias. Comparing the id alone would not be enough,
        // because an alias can be re-aimed at another file under the same id; its bytes are
        // compared as well.
        if (mGroup.ReadCompteRefAt(kept.position, record) && record.int4 == kept.aliasId &&
            ReadAlias(storage, kept.aliasId, alias) && std::memcmp(&alias, &kept.alias, sizeof alias) == 0) {
            kept.record = record;
            kept.storage = &storage;
            kept.referenceStamp = referenceStamp;
            kept.aliasStamp = aliasStamp;
            return true;
        }
        break;
    }
    // The failed check above may have filled the record with whatever reference now sits at the
    // old position, so it is initialised again before the search.
    InitUserCompte(record);
    std::erase_if(mKeptPositions, [&account](const KeptPosition& kept) { return kept.account == &account; });
    int16_t position = 0;
    if (!mGroup.FindCompteRefPosition(account, position) || !mGroup.ReadCompteRefAt(position, record))
        return false;
    const auto [referenceStamp, aliasStamp] = RefStamps(mGroup, storage);
    KeptPosition kept{&account, CPFileSpec(), position,       record.int4, CPAliasResource{},
                      record,   &storage,     referenceStamp, aliasStamp};
    account.GetFileSpec(kept.file);
    // A reference whose alias cannot be read is still returned, but not kept: without the alias, a
    // later call could not verify it.
    if (ReadAlias(storage, kept.aliasId, kept.alias))
        mKeptPositions.push_back(kept);
    return true;
}

bool VRLUserTotaux::FindOpenCompte(int16_t position, VRLCompte*& account, UserCompte& record)
{
    // The document is looked for first, so the reference is read only for an account that is open.
    // The account pointer may be set even when the result is false; the return value decides.
    InitUserCompte(record);
    return mGroup.FindOpenCompteDocument(position, account, false) && account != nullptr &&
           mGroup.ReadCompteRefAt(position, record) && !account->IsClosed();
}

TotauxDimensions VRLUserTotaux::Enabled() const
{
    TotauxDimensions dims;
    dims.categories = IsMaintained(kDimCategories);
    dims.filtres = IsMaintained(kDimFiltres);
    dims.tresor = IsMaintained(kDimTresor);
    dims.titres = IsMaintained(kDimTitres);
    dims.postes = IsMaintained(kDimPostes);
    dims.tiers = IsMaintained(kDimTiers);
    dims.affaires = IsMaintained(kDimAffaires);
    // Positions 8 and 9 have switches of their own and are not covered by IsMaintained.
    dims.dim8 = mEnabled8;
    dims.dim9 = mEnabled9;
    return dims;
}

// --- Currencies ---

VRLUserTotaux::CompteDevise VRLUserTotaux::DeviseOf(VRLCompte& account)
{
    // An account without a currency gets id 0 without a search in the group, and Converts then
    // refuses it on its code.
    CompteDevise devise;
    devise.code = account.GetDeviseCode();
    devise.id = devise.code != 0 ? mGroup.FindDeviseId(int32_t(devise.code)) : 0;
    return devise;
}

double VRLUserTotaux::ToReference(const CompteDevise& devise, double amount)
{
    if (!Converts(devise))
        return amount;
    return mGroup.ConvertToReference(int32_t(devise.code), amount);
}

void VRLUserTotaux::SetCompteDevise(VRLCompte& account)
{
    // Converted, Unrounded, PostsConverted and SplitSumsAreExact read this shared value without
    // checking whose it is. It must be set again whenever postings move to another account, as
    // Update and OnCompteMessage do.
    mCompteDevise = DeviseOf(account);
}

bool VRLUserTotaux::Converts(const CompteDevise& devise)
{
    // No conversion takes place for an account without a currency code or already in the reference
    // currency. Any other code converts, whatever id was found for it.
    return devise.code != 0 && devise.id != kReferenceDeviseId;
}

const OperationRecord& VRLUserTotaux::Converted(VRLCompte* account, const OperationRecord& operation,
                                                RecordCopy<OperationRecord>& copy)
{
    // Without conversion the caller gets its own record back, otherwise a reference into `copy`. A
    // null account means that no split lines are read and the operation is converted by its own
    // amount alone.
    if (!Converts(mCompteDevise))
        return operation;
    OperationRecord& converted = copy.From(operation);
    std::vector<SousOperationRecord> lines;
    if (account != nullptr)
        ReadSplitLines(*account, operation, lines);
    ConvertRecordAmounts(converted, GetReferenceConversion(mGroup, int32_t(mCompteDevise.code)), lines);
    return converted;
}

void VRLUserTotaux::PostSplitLineChange(VRLCompte& account, const OperationRecord& sent, bool sentBefore,
                                        const SousOperationRecord* previous, const SousOperationRecord* current,
                                        const TotauxDimensions& dims)
{
    // Without conversion a line change leaves the operation's amount as it is. With conversion the
    // operation's amount depends on its lines, so it is computed around the change and the
    // difference posted. Cash flow is left out, since it is fed from the operation's own unrounded
    // amount.
    if (!Converts(mCompteDevise))
        return;
    OperationRecord before, after;
    ConvertAroundSplitLineChange(account, sent, sentBefore, previous, current,
                                 GetReferenceConversion(mGroup, int32_t(mCompteDevise.code)), before, after);
    // The whole operation moves from one amount to the other, its lines staying where they are.
    VRLTotaux::ModifyOperationAmounts(&account, before, after, WithoutFiltres(WithoutTresor(dims)), true);
    if (dims.filtres && IsMaintained(kDimFiltres)) {
        ScopedValue<VRLCompte*> accountSets(mStepAccount, &account);
        ModifyOperationInFiltres(&account, before, after);
    }
}

const SousOperationRecord& VRLUserTotaux::Converted(const SousOperationRecord& splitLine,
                                                    RecordCopy<SousOperationRecord>& copy)
{
    if (!Converts(mCompteDevise))
        return splitLine;
    SousOperationRecord& converted = copy.From(splitLine);
    converted.amount = ToReference(mCompteDevise, converted.amount);
    converted.tvaAmount = ToReference(mCompteDevise, converted.tvaAmount);
    return converted;
}

const OperationRecord& VRLUserTotaux::Unrounded(const OperationRecord& operation,
                                                RecordCopy<OperationRecord>& copy)
{
    // Only the amount is converted, so the result suits the cash-flow posting and nothing that
    // reads the other money fields. It uses mCompteDevise and is meant for calls where
    // PostsConverted was true.
    const ReferenceConversion conversion = GetReferenceConversion(mGroup, int32_t(mCompteDevise.code));
    OperationRecord& converted = copy.From(operation);
    converted.amount = conversion.Unrounded(converted.amount);
    return converted;
}

VRLUserTotaux::ConvertedCurves& VRLUserTotaux::ConvertedCurvesOf(const VRLCompte* account, FourCharCode code)
{
    // Entries are found by account alone and keep the code given at creation. A changed currency
    // therefore needs the list emptied, which ResetDimensions does when cash flow is among its
    // dimensions.
    for (const std::unique_ptr<ConvertedCurves>& curves : mConvertedCurves)
        if (curves->account == account)
            return *curves;
    // Each entry has its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    mConvertedCurves.push_back(std::make_unique<ConvertedCurves>());
    ConvertedCurves& added = *mConvertedCurves.back();
    added.account = account;
    added.code = code;
    return added;
}

// True when cash flow needs its separate unrounded posting. The event steps read it once at the
// start and use the answer twice, to take cash flow out of the first posting and to make the
// second.
bool VRLUserTotaux::PostsConverted(const TotauxDimensions& dims)
{
    return dims.tresor && IsMaintained(kDimTresor) && Converts(mCompteDevise);
}

Titre VRLUserTotaux::Converted(VRLCompte& account, const Titre& titre)
{
    // The currency is taken from the account passed in, not from mCompteDevise, because securities
    // are also initialised and read outside the posting of that account's operations.
    const CompteDevise devise = DeviseOf(account);
    Titre copy = titre;
    copy.initialBalance = ToReference(devise, copy.initialBalance);
    copy.initialAverage = ToReference(devise, copy.initialAverage);
    copy.buyPrice = ToReference(devise, copy.buyPrice);
    copy.sellPrice = ToReference(devise, copy.sellPrice);
    return copy;
}

int16_t& VRLUserTotaux::WalkSlot(std::vector<int16_t>& map, int16_t key)
{
    // Ids are any 16-bit values, negative ones included.
    const size_t index = uint16_t(key);
    if (index >= map.size())
        map.resize(index + 1, kUnknownCategorie);
    return map[index];
}

int16_t VRLUserTotaux::FindGroupeCategorie(VRLCompte& account, int16_t key)
{
    // The account and the group number their categories independently, so the name is the only
    // link between them. An id the account does not know, or a name the group lacks, gives 0.
    CPResourceSet& categories = account.GetCategoriesSet();
    if (!categories.Exists(key))
        return 0;
    Str255 name;
    categories.GetName(key, name);
    return mCategories->NameExists(name) ? mCategories->IdByName(name) : 0;
}

int16_t VRLUserTotaux::GroupeCategorie(VRLCompte* account, int16_t key)
{
    if (key == 0 || account == nullptr || mCategories == nullptr)
        return 0;
    // Outside a walk nothing is remembered: either list may change between two messages, and a
    // kept id could then point to the wrong category.
    if (account != mWalkAccount)
        return FindGroupeCategorie(*account, key);
    // Within one account's walk the two lists do not change: each id is looked up once.
    int16_t& groupId = WalkSlot(mWalkCategories, key);
    // A result of 0 is stored like any other, so a category missing from the group is not searched
    // by name again at each operation.
    if (groupId == kUnknownCategorie)
        groupId = FindGroupeCategorie(*account, key);
    return groupId;
}

int16_t VRLUserTotaux::PosteOfCategorie(int16_t key)
{
    // The budget line is remembered only during a walk, for the same reason as the categories. Key
    // 0 goes straight to the base class and takes no slot.
    if (mWalkAccount == nullptr || key == 0)
        return VRLTotaux::PosteOfCategorie(key);
    int16_t& poste = WalkSlot(mWalkPostes, key);
    if (poste == kUnknownCategorie)
        poste = VRLTotaux::PosteOfCategorie(key);
    return poste;
}

// --- Rebuilds ---

void VRLUserTotaux::UpdateSoldes()
{
    // The opening balances are summed again from nothing, which makes the method safe to repeat
    // after any change of one account. Closed accounts and those outside cash flow add nothing.
    MontantSet total;
    const int16_t count = mComptes != nullptr ? mGroup.GetCompteCount() : 0;
    for (int16_t position = 1; position <= count; ++position) {
        VRLCompte* account = nullptr;
        UserCompte record;
        if (!FindOpenCompte(position, account, record) || record.tresorerie == 0)
            continue;
        MontantSet report;
        account->GetReport(report);
        const CompteDevise devise = DeviseOf(*account);
        // The order matters: the account's own curves must take the opening balances in its
        // currency before report.Set replaces them with converted values.
        if (Converts(devise)) {
            // Rounded once with the account's balance (GetCumulsAt), as its operations are.
            ConvertedCurvesOf(account, devise.code).Curves().SetOpenings(report);
            const ReferenceConversion conversion = GetReferenceConversion(mGroup, int32_t(devise.code));
            report.Set(conversion.Unrounded(report.prevu), conversion.Unrounded(report.engage),
                       conversion.Unrounded(report.pointe));
        }
        total = MontantSet::Sum(total, report);
    }
    SetSoldes(total);
}

MontantSet& VRLUserTotaux::GetCumulsAt(int32_t date, MontantSet& cumuls)
{
    VRLTotaux::GetCumulsAt(date, cumuls);
    // Without converted accounts every amount is already in the reference currency and the base
    // result stands.
    if (mConvertedCurves.empty())
        return cumuls;
    // The group's curves hold each converted account's amounts at its rate, unrounded: its
    // balance there is taken out and put back converted and rounded once.
    MontantSet rounding;
    int16_t decimals = 2;
    for (const std::unique_ptr<ConvertedCurves>& curves : mConvertedCurves) {
        const ReferenceConversion conversion = GetReferenceConversion(mGroup, int32_t(curves->code));
        decimals = conversion.decimals;
        // At a rate of 0.334, two operations of 1.00 give a balance of 2.00. The group's curve
        // holds 0.668 and the balance converted once is 0.67, so 0.002 is added. Rounding each
        // operation to 0.33 would have shown 0.66.
        const auto once = [&](const TresorCumul& curve) {
            const double own = curve.BalanceAt(date);
            return conversion.Convert(own) - conversion.Unrounded(own);
        };
        // The order here is prevu, engage, pointe, so final comes first and bank last, the reverse
        // of the order in Curves().
        rounding = MontantSet::Sum(rounding, {once(curves->final), once(curves->real), once(curves->bank)});
    }
    // The sum's last bits, left by unrounded products, go with one more rounding at the group's
    // decimals: the other accounts' amounts are whole there.
    cumuls.Set(RoundConvertedAmount(cumuls.prevu + rounding.prevu, decimals),
               RoundConvertedAmount(cumuls.engage + rounding.engage, decimals),
               RoundConvertedAmount(cumuls.pointe + rounding.pointe, decimals));
    return cumuls;
}

void VRLUserTotaux::ResetDimensions(const TotauxDimensions& dims)
{
    // The accounts' own curves must go together with the group's curve. If they stayed,
    // GetCumulsAt would correct for amounts that are no longer in the total, and the next walk
    // would add them a second time.
    if (dims.tresor)
        mConvertedCurves.clear();
    VRLTotaux::ResetDimensions(dims);
}

void VRLUserTotaux::FinishDimensions(const TotauxDimensions& dims)
{
    // Walks post in batch without summing up, so these curves have to be cumulated along with the
    // group's before GetCumulsAt asks them for a balance.
    if (dims.tresor)
        for (const std::unique_ptr<ConvertedCurves>& curves : mConvertedCurves)
            curves->Curves().Cumulate();
    VRLTotaux::FinishDimensions(dims);
}

void VRLUserTotaux::Rebuild(const TotauxDimensions& dims)
{
    if (TheContainer != nullptr && TheContainer->IsQuitting())
        return;
    // Tells Update that the securities may be fed and that the opening balances are already
    // summed. The scope restores the flag even if an account's walk raises.
    ScopedValue<bool> rebuilding(mRebuilding, true);
    PrepareDimensions(dims);
    const int16_t count = mComptes != nullptr ? mGroup.GetCompteCount() : 0;
    // With nothing to feed, neither the walk nor its progress display is started; the preparing
    // and finishing calls around it still run.
    if (AnyOf(Both(dims, Enabled())) && count > 0) {
        CPDialDialog progress(kTotauxProgressList, kTotauxProgressIndex, 0, 3);
        for (int16_t position = 1; position <= count; ++position) {
            VRLCompte* account = nullptr;
            UserCompte record;
            if (FindOpenCompte(position, account, record)) {
                // An account feeds only the dimensions that were asked for and that its reference
                // includes. FinishDimensions sums once after the last account.
                Update(account, Both(dims, FlagsOf(record)), true, false);
                account->AddListener(this, true);
            }
            // The product is computed in 32 bits because it can exceed 16: position 400 of 800
            // gives 40000, beyond 32767, before the division brings it to 50.
            progress.SetProgress(int16_t(int32_t(position) * 100 / count));
        }
    }
    FinishDimensions(dims);
}

void VRLUserTotaux::Update(VRLCompte* account, const TotauxDimensions& dims, bool batch, bool pendingOnly)
{
    if (account == nullptr)
        return;
    TotauxDimensions walk = dims;
    // Outside a rebuild the securities set's own refill has just rebuilt the securities over
    // every account, this one included: feeding them again would count them twice.
    if (!mRebuilding)
        walk.titres = false;
    // Position 8 is not fed by walking accounts, so UpdateCompteForKind posts nothing for that
    // kind.
    walk.dim8 = false;
    // A rebuild summed the opening balances of every open account when it began.
    if (walk.tresor && !mRebuilding)
        UpdateSoldes();
    // The currency and the walk scope must both be in place before the base class starts, since
    // the converting steps read the first and the category lookups the second.
    SetCompteDevise(*account);
    WalkScope scope(*this, account);
    VRLTotaux::Update(account, walk, batch, pendingOnly);
}

void VRLUserTotaux::UpdateCompteForKind(VRLCompte* account, uint8_t kind, bool pendingOnly)
{
    Update(account, OfKind(kind), true, pendingOnly);
}

void VRLUserTotaux::CompleteFiltres()
{
    // Brings only the pending filters up to date, by walking the accounts whose reference includes
    // filters. ResetFiltreItems waits until the last of them has been walked.
    CPDialDialog progress(kTotauxProgressList, kTotauxProgressIndex, 0, 3);
    const int16_t count = mComptes != nullptr ? mGroup.GetCompteCount() : 0;
    for (int16_t position = 1; position <= count; ++position) {
        VRLCompte* account = nullptr;
        UserCompte record;
        if (!FindOpenCompte(position, account, record) || record.filtres == 0)
            continue;
        progress.SetProgress(int16_t(int32_t(position) * 100 / count));
        UpdateCompteForKind(account, kCompteKindFiltres, true);
    }
    progress.SetProgress(100);
    ResetFiltreItems();
}

void VRLUserTotaux::EnableCategories()
{
    // The base class switches the dimension on first. In the other order the rebuild would find it
    // disabled, drop it from the intersection with Enabled and feed nothing. The other Enable
    // methods keep this order too.
    VRLTotaux::EnableCategories();
    RebuildDimension(kDimCategories);
}

void VRLUserTotaux::EnablePostes()
{
    VRLTotaux::EnablePostes();
    RebuildDimension(kDimPostes);
}

void VRLUserTotaux::EnableFiltres()
{
    VRLTotaux::EnableFiltres();
    RebuildDimension(kDimFiltres);
}

void VRLUserTotaux::EnableTresor()
{
    VRLTotaux::EnableTresor();
    RebuildDimension(kDimTresor);
}

void VRLUserTotaux::SetPeriod(const CPPeriod& period)
{
    // The period has to be in place before the rebuild, so that the securities are summed for the
    // new one.
    VRLTotaux::SetPeriod(period);
    RebuildDimension(kDimTitres);
}

// --- Changes of the group's accounts ---

void VRLUserTotaux::CompteOpened(VRLCompte* account)
{
    // Refilled before the early returns, because the securities list must include the new account
    // even when no total is enabled. Update will not feed the securities here, so their share
    // comes from this call.
    RefreshTitresSet();
    UserCompte record;
    if (account == nullptr || !ReadCompteRef(*account, record) || !AnyOf(Enabled()))
        return;
    // Fed as a rebuild feeds, then finished once: posting each operation on its own would
    // re-sum the cash-flow curves at every one of them.
    const TotauxDimensions fed = Both(FlagsOf(record), Enabled());
    Update(account, fed, true, false);
    FinishDimensions(fed);
    account->AddListener(this, true);
}

void VRLUserTotaux::CompteClosed(VRLCompte* account)
{
    RefreshTitresSet();
    UserCompte record;
    if (account == nullptr || !ReadCompteRef(*account, record))
        return;
    // Nothing is subtracted for the account that leaves. The dimensions it took part in are
    // emptied and summed again from the accounts still open, which leaves no rounding residue; the
    // other dimensions are not touched.
    account->RemoveListener(this);
    TotauxDimensions cleared = Both(FlagsOf(record), Enabled());
    cleared.dim8 = mEnabled8;
    ResetDimensions(cleared);
    Rebuild(cleared);
}

void VRLUserTotaux::CompteKindChanged(int16_t position, uint8_t kind, bool value)
{
    RefreshTitresSet();
    VRLCompte* account = nullptr;
    if (!mGroup.FindOpenCompteDocument(position, account, false) || account == nullptr)
        return;
    if (value) {
        // Switching a module on only needs this one account to be added to the existing sums.
        // Switching it off, further down, empties the dimension and walks all the accounts again.
        UpdateCompteForKind(account, kind, false);
        // The walk posts quietly: the cash-flow curves take its amounts when finished.
        FinishDimensions(Both(OfKind(kind), Enabled()));
        account->AddListener(this, true);
        return;
    }
    const TotauxDimensions cleared = Both(OfKind(kind), Enabled());
    ResetDimensions(cleared);
    Rebuild(cleared);
    // The account stays followed for the dimensions it is still in.
    if (AnyOf(Enabled()))
        account->AddListener(this, true);
    else
        account->RemoveListener(this);
}

// --- Messages ---

void VRLUserTotaux::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                    void* parameter)
{
    // Messages are told apart by class and then by sender. The cast gives the address of the
    // group's broadcaster part, which is the one a sender pointer holds.
    if (messageClass == kMsgClassGroupe && sender == static_cast<CPBroadcaster*>(&mGroup)) {
        OnGroupeMessage(message, parameter);
        return;
    }
    if (messageClass == kMsgClassCompte) {
        if (auto* account = dynamic_cast<VRLCompte*>(sender))
            OnCompteMessage(*account, message, parameter);
        return;
    }
    if (messageClass == kMsgClassResourceSet) {
        if (mComptes != nullptr && sender == static_cast<CPBroadcaster*>(mComptes)) {
            // A change in the references can move any position, so all kept ones are dropped. The
            // totals themselves react to the group's own messages, not to this one.
            mKeptPositions.clear();
            return;
        }
        // These messages come from the refill in RefreshTitresSet, which rebuilds the securities
        // totals once when it is over.
        if (mTitres != nullptr && sender == static_cast<CPBroadcaster*>(mTitres) && mRefreshingTitres)
            return;
        // A written, renamed or removed currency can change a rate already applied to amounts in
        // the totals. They cannot be corrected one by one, so everything is summed again.
        if (mDevises != nullptr && sender == static_cast<CPBroadcaster*>(mDevises) &&
            (message == kMsgResourceWritten || message == kMsgResourceRenamed ||
             message == kMsgResourceRemoved)) {
            ResetAll();
            RebuildAll();
        }
    }
    VRLTotaux::ListenToMessage(sender, messageClass, message, parameter);
}

void VRLUserTotaux::OnGroupeMessage(int32_t message, void* parameter)
{
    // Done for every group message and before it is handled, because the handlers call
    // ReadCompteRef. If the second of three references goes, the third moves to position 2 and its
    // kept position would be wrong.
    mKeptPositions.clear();
    if (message == kMsgGroupeClosing) {
        DetachGroupe();
    } else if (message == kMsgGroupeCompteAttached) {
        CompteOpened(static_cast<VRLCompte*>(parameter));
    } else if (message == kMsgGroupeCompteDetached) {
        CompteClosed(static_cast<VRLCompte*>(parameter));
    } else if (message == kMsgGroupeCompteFlag && parameter != nullptr) {
        const auto* change = static_cast<const CompteKindMessage*>(parameter);
        CompteKindChanged(change->position, change->kind, change->value != 0);
    } else if (message == kMsgGroupeMembershipChanged) {
        MembershipChanged();
    }
}

void VRLUserTotaux::MembershipChanged()
{
    // Remembered before the reset so that the same selection is emptied and then rebuilt. With no
    // dimension enabled there is nothing to correct.
    const TotauxDimensions kept = Enabled();
    if (mComptes == nullptr || !AnyOf(kept))
        return;
    // Whatever the change, the totals are those of the accounts the group now holds, each in the
    // modules its reference now names: an account taken out or replaced by its converted file
    // leaves none of its amounts behind, and one the group took is counted once.
    RefreshTitresSet();
    ResetDimensions(kept);
    Rebuild(kept);
}

void VRLUserTotaux::OnCompteMessage(VRLCompte& account, int32_t message, void* parameter)
{
    if (mComptes == nullptr)
        return;
    // Only the opening balances depend on this message, so no operation is walked again.
    if (message == kMsgCompteReportChanged) {
        UpdateSoldes();
        return;
    }
    // The account's amounts were posted at the old currency's rate and can no longer be taken out
    // with the new one, hence the full reset.
    if (message == kMsgCompteDeviseChanged) {
        ResetAll();
        RebuildAll();
        return;
    }
    // The range test relies on the operation and split-line codes following one another. A new
    // code placed between these bounds would fall into the default case, which reads the parameter
    // as a deleted split line.
    if (message < kMsgOperationAdded || message > kMsgSousOperationDeleted || parameter == nullptr)
        return;
    UserCompte record;
    if (!ReadCompteRef(account, record))
        return;
    // Must precede the switch: each step in it converts with this currency, and the previous
    // message may have come from another account.
    SetCompteDevise(account);
    const TotauxDimensions dims = FlagsOf(record);
    switch (message) {
    case kMsgOperationAdded: {
        const auto* added = static_cast<const VRLOperationAdded*>(parameter);
        AddOperation(&account, *added->record, dims, false, false);
        break;
    }
    case kMsgOperationModified: {
        const auto* modified = static_cast<const VRLOperationModified*>(parameter);
        ModifyOperation(&account, *modified->oldRecord, *modified->newRecord, dims);
        break;
    }
    case kMsgOperationDeleted: {
        const auto* deleted = static_cast<const VRLOperationDeleted*>(parameter);
        RemoveOperation(&account, *deleted->oldRecord, dims);
        break;
    }
    case kMsgSousOperationAdded: {
        const auto* added = static_cast<const VRLSousOperationAdded*>(parameter);
        AddSousOperation(&account, *added->parent, *added->sousOperation, dims, false, false);
        // The line itself is posted first, then the shift it causes in the whole operation's
        // converted amount. A null previous line stands for an addition and a null current line,
        // as in the last case, for a removal.
        PostSplitLineChange(account, *added->parent, false, nullptr, added->sousOperation, dims);
        break;
    }
    case kMsgSousOperationModified: {
        const auto* modified = static_cast<const VRLSousOperationModified*>(parameter);
        ModifySousOperation(&account, *modified->parent, *modified->oldSousOperation,
                            *modified->newSousOperation, dims);
        PostSplitLineChange(account, *modified->parent, true, modified->oldSousOperation,
                            modified->newSousOperation, dims);
        break;
    }
    default: {
        const auto* deleted = static_cast<const VRLSousOperationDeleted*>(parameter);
        RemoveSousOperation(&account, *deleted->parent, *deleted->oldSousOperation, dims);
        PostSplitLineChange(account, *deleted->parent, false, deleted->oldSousOperation, nullptr, dims);
        break;
    }
    }
}

// --- Event steps, on converted copies ---

void VRLUserTotaux::AddOperation(VRLCompte* account, const OperationRecord& operation,
                                 const TotauxDimensions& dims, bool batch, bool pendingOnly)
{
    RecordCopy<OperationRecord> converted;
    const OperationRecord& copy = Converted(account, operation, converted);
    // A converted operation is posted in up to three parts: the ordinary dimensions with rounded
    // amounts, the filters with the account's own lists, and cash flow with the unrounded amount.
    // Each part removes its dimensions from the others, so none is counted twice.
    const bool postsConverted = PostsConverted(dims);
    VRLTotaux::AddOperation(account, copy, WithoutFiltres(postsConverted ? WithoutTresor(dims) : dims), batch,
                            pendingOnly);
    if (dims.filtres && IsMaintained(kDimFiltres)) {
        ScopedValue<VRLCompte*> accountSets(mStepAccount, account);
        AddOperationToFiltres(account, copy, batch, pendingOnly);
    }
    if (!postsConverted)
        return;
    // The original operation goes in here, not the converted copy, because these curves are kept
    // in the account's currency.
    ConvertedCurvesOf(account, mCompteDevise.code).Curves().Add(operation, batch);
    RecordCopy<OperationRecord> unrounded;
    VRLTotaux::AddOperation(account, Unrounded(operation, unrounded), OnlyTresor(dims), batch, pendingOnly);
}

void VRLUserTotaux::ModifyOperationAmounts(VRLCompte* account, const OperationRecord& previous,
                                           const OperationRecord& current, const TotauxDimensions& dims,
                                           bool wholeNet)
{
    // Both versions are in use at the same time, so each needs its own room; sharing one would
    // overwrite the first.
    RecordCopy<OperationRecord> previousConverted;
    RecordCopy<OperationRecord> currentConverted;
    const OperationRecord& previousCopy = Converted(account, previous, previousConverted);
    const OperationRecord& currentCopy = Converted(account, current, currentConverted);
    const bool postsConverted = PostsConverted(dims);
    VRLTotaux::ModifyOperationAmounts(account, previousCopy, currentCopy,
                                      WithoutFiltres(postsConverted ? WithoutTresor(dims) : dims), wholeNet);
    if (dims.filtres && IsMaintained(kDimFiltres)) {
        ScopedValue<VRLCompte*> accountSets(mStepAccount, account);
        ModifyOperationInFiltres(account, previousCopy, currentCopy);
    }
    if (!postsConverted)
        return;
    // A version that is not live is passed as null, so it has no effect on the curves. An
    // operation that becomes live is only added, and one that stops being live is only taken out.
    ConvertedCurvesOf(account, mCompteDevise.code)
        .Curves()
        .Move(IsLiveOperation(previous) ? &previous : nullptr, IsLiveOperation(current) ? &current : nullptr);
    RecordCopy<OperationRecord> previousUnrounded;
    RecordCopy<OperationRecord> currentUnrounded;
    VRLTotaux::ModifyOperationAmounts(account, Unrounded(previous, previousUnrounded),
                                      Unrounded(current, currentUnrounded), OnlyTresor(dims), wholeNet);
}

bool VRLUserTotaux::SplitSumsAreExact()
{
    // Lines rounded one by one may not add up to the rounded whole. Three lines of 1.00 at a rate
    // of 0.334 give 0.33 each, 0.99 together, while the operation of 3.00 gives 1.00.
    return !Converts(mCompteDevise);
}

void VRLUserTotaux::RemoveOperation(VRLCompte* account, const OperationRecord& operation,
                                    const TotauxDimensions& dims)
{
    RecordCopy<OperationRecord> converted;
    // Mirrors AddOperation part by part. The amounts cancel only if the conversion is the one used
    // when they were added, which is why a change of currency or rate resets all totals instead.
    const OperationRecord& copy = Converted(account, operation, converted);
    const bool postsConverted = PostsConverted(dims);
    VRLTotaux::RemoveOperation(account, copy, WithoutFiltres(postsConverted ? WithoutTresor(dims) : dims));
    if (dims.filtres && IsMaintained(kDimFiltres)) {
        ScopedValue<VRLCompte*> accountSets(mStepAccount, account);
        RemoveOperationFromFiltres(account, copy);
    }
    if (!postsConverted)
        return;
    ConvertedCurvesOf(account, mCompteDevise.code).Curves().Remove(operation);
    RecordCopy<OperationRecord> unrounded;
    VRLTotaux::RemoveOperation(account, Unrounded(operation, unrounded), OnlyTresor(dims));
}

void VRLUserTotaux::AddSousOperation(VRLCompte* account, const OperationRecord& operation,
                                     const SousOperationRecord& splitLine, const TotauxDimensions& dims,
                                     bool batch, bool pendingOnly)
{
    // The parent gives its line its side, category and state: its amount converted whole, as
    // every change of the line finds it whatever its other lines.
    RecordCopy<OperationRecord> parentConverted;
    const OperationRecord& parent = Converted(nullptr, operation, parentConverted);
    RecordCopy<SousOperationRecord> converted;
    const SousOperationRecord& copy = Converted(splitLine, converted);
    VRLTotaux::AddSousOperation(account, parent, copy, WithoutFiltres(dims), batch, pendingOnly);
    if (dims.filtres && IsMaintained(kDimFiltres)) {
        ScopedValue<VRLCompte*> accountSets(mStepAccount, account);
        AddSousOperationToFiltres(account, parent, copy, batch, pendingOnly);
    }
}

void VRLUserTotaux::RemoveSousOperation(VRLCompte* account, const OperationRecord& operation,
                                        const SousOperationRecord& splitLine, const TotauxDimensions& dims)
{
    // The parent gives its line its side, category and state: its amount converted whole, as
    // every change of the line finds it whatever its other lines.
    RecordCopy<OperationRecord> parentConverted;
    const OperationRecord& parent = Converted(nullptr, operation, parentConverted);
    RecordCopy<SousOperationRecord> converted;
    const SousOperationRecord& copy = Converted(splitLine, converted);
    // Parent and line are converted exactly as in AddSousOperation, so what is removed equals what
    // was added.
    VRLTotaux::RemoveSousOperation(account, parent, copy, WithoutFiltres(dims));
    if (dims.filtres && IsMaintained(kDimFiltres)) {
        ScopedValue<VRLCompte*> accountSets(mStepAccount, account);
        RemoveSousOperationFromFiltres(account, parent, copy);
    }
}

void VRLUserTotaux::AccumulateCategorie(VRLCompte* account, uint8_t state, int16_t key, int32_t date,
                                        uint16_t month, bool income, double amount, bool batch)
{
    // A zero amount would change no sum, so the category lookup is spared. Key 0 is still passed
    // on, and a category the group lacks also becomes 0, so both are posted under 0.
    if (amount == 0.0)
        return;
    VRLTotaux::AccumulateCategorie(account, state, GroupeCategorie(account, key), date, month, income, amount,
                                   batch);
}

void VRLUserTotaux::AccumulatePoste(VRLCompte* account, uint8_t state, int16_t key, int32_t date,
                                    uint16_t month, bool income, double amount, bool batch)
{
    // Unlike the categories, key 0 is dropped here: an amount without a category has no budget
    // line to go to.
    if (amount == 0.0 || key == 0)
        return;
    VRLTotaux::AccumulatePoste(account, state, GroupeCategorie(account, key), date, month, income, amount,
                               batch);
}

// --- Securities ---

bool VRLUserTotaux::InitTitreItem(int16_t position, const Titre& titre, TitreTotalItem& item)
{
    VRLCompte* account = nullptr;
    int16_t titreId = 0;
    // The position is a place in the group's list; it leads to the account, whose currency decides
    // how the record's prices are converted. False means that no item was initialised.
    if (mTitres == nullptr || !mTitres->GetItem(position, account, titreId) || account == nullptr)
        return false;
    return VRLTotaux::InitTitreItem(position, Converted(*account, titre), item);
}

void VRLUserTotaux::AccumulateTitreOperation(VRLCompte* account, int16_t titreId, int32_t date, uint8_t state,
                                             bool purchase, double quantity, double amount, bool batch)
{
    // The operation names the security by its id in the account, while the totals use the group's
    // position: security 3 of an account listed at position 12 is posted as 12. One that is not in
    // the list is skipped.
    int16_t position = 0;
    if (mTitres != nullptr && mTitres->FindItem(account, titreId, position))
        AccumulateTitreById(account, position, date, state, purchase, quantity, amount, batch);
}

void VRLUserTotaux::AccumulateTitre(VRLCompte* account, int16_t position, const Titre& titre, int32_t date,
                                    uint8_t state, bool purchase, double quantity, double amount, bool batch)
{
    if (account == nullptr)
        return;
    // Only the price fields of the security record are converted here; quantity and amount are
    // passed on as received.
    VRLTotaux::AccumulateTitre(account, position, Converted(*account, titre), date, state, purchase, quantity,
                               amount, batch);
}

void VRLUserTotaux::GetTitreTotals(const CPPeriod& period, int16_t position, TitreTotalItem& halves)
{
    VRLCompte* account = nullptr;
    int16_t titreId = 0;
    // For an unknown position `halves` is left as it was, so the caller should clear it
    // beforehand.
    if (mTitres != nullptr && mTitres->GetItem(position, account, titreId))
        VRLTotaux::GetTitreTotals(account, period, position, halves);
}

void VRLUserTotaux::ComputeTitreFiscData(const CPPeriod& period, int16_t position, double& gain,
                                         double& startAverage, double& endAverage, bool prevu, bool engage,
                                         bool pointe)
{
    // On the early return the three results keep the caller's values, so they should be
    // initialised before the call.
    VRLCompte* account = nullptr;
    int16_t titreId = 0;
    if (mTitres == nullptr || !mTitres->GetItem(position, account, titreId) || account == nullptr ||
        account->IsClosed())
        return;
    // The group's securities are brought to the period first; the walk then reads the security
    // in its own account, where its id is valid.
    if (!IsMaintained(kDimTitres) || CPPeriod::Differs(period, GetTitresPeriod()))
        SetPeriod(period);
    {
        // GetTitresSet returns the account's set for the length of this block, which makes titreId
        // valid in the base class. The override must end with the block, or later calls would read
        // group positions in one account's list.
        ScopedValue<CPResourceSet*> source(mTitresSource, &account->GetTitresSet());
        VRLTotaux::ComputeTitreFiscData(account, period, titreId, gain, startAverage, endAverage, prevu,
                                        engage, pointe);
    }
    // The walk worked in the account's currency. Its three results are converted only now, once
    // each.
    const CompteDevise devise = DeviseOf(*account);
    gain = ToReference(devise, gain);
    startAverage = ToReference(devise, startAverage);
    endAverage = ToReference(devise, endAverage);
}

FourCharCode VRLUserTotaux::GetTitreDevise(int16_t position)
{
    VRLCompte* account = nullptr;
    int16_t titreId = 0;
    if (mTitres == nullptr || !mTitres->GetItem(position, account, titreId) || account == nullptr)
        return 0;
    // The account's own currency, not the reference into which the totals are converted. It can be
    // 0 for an account without one, the same answer as for an unknown position.
    return account->GetDeviseCode();
}
