/*
 * Decides which operations and split lines pass into a detail, and builds the text that names the
 * criteria in force. Each add-on answers the same pair of questions, one for a whole operation and
 * one for a split line, and the category-based ones send both to a shared test on a category id.
 * Account add-ons compare ids directly, while group add-ons first go from the account's category
 * to the group's through its name, since the two sets number their categories separately. The
 * selection and saved-filter add-ons hold a criteria list that they own and release, and leave the
 * matching to the criteria engine.
 */
#include "modules/reports/VRLDetailFilterAddOns.h"

#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/TypedValueList.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/totals/CriteriaMatching.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/VRLSelectionMask.h"
#include "port/sys/Collation.h"

namespace {

// Id 0 and an id the set no longer holds both give an empty name, so callers test the length
// instead of handling an error.
Str255 NameIn(CPResourceSet& set, int16_t id)
{
    Str255 name;
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

Str255 CompteCategorieName(VRLCompte& compte, int16_t id)
{
    return NameIn(compte.GetCategoriesSet(), id);
}

// Types outside 1 to 3, including the 0 that stands for any type, have no word. The caller takes
// the empty string as nothing to add.
Str255 TypeWord(uint8_t type)
{
    switch (type) {
    case 1:
        return Str255::FromStringTable(kDetailBalanceWordsList, kTextTypeDepense);
    case 2:
        return Str255::FromStringTable(kDetailBalanceWordsList, kTextTypeRecette);
    case 3:
        return Str255::FromStringTable(kDetailBalanceWordsList, kTextTypeEpargne);
    default:
        return Str255();
    }
}

} // namespace

// The link between an account category and a group category is the name alone, so renaming either
// side breaks or makes it at once. An account id of 0 or a missing one yields an empty name and
// returns 0 before the scan, which keeps it from pairing with a nameless group category.
int16_t GroupeCategorieOf(VRLUserPreferences& groupe, VRLCompte& compte, int16_t compteCategoryId)
{
    const Str255 name = CompteCategorieName(compte, compteCategoryId);
    if (name.GetLength() == 0)
        return 0;
    CPResourceSet& categories = groupe.GetCategoriesSet();
    const int16_t count = categories.Count();
    // Positions run from 1 to count, and the first equal name wins if the group holds duplicates.
    // The scan is repeated for each line tested, as nothing is cached.
    for (int16_t position = 1; position <= count; ++position) {
        Str255 candidate;
        categories.GetNameAt(position, candidate);
        if (port::EqualText(candidate.View(), name.View(), true))
            return categories.IdAt(position, false);
    }
    return 0;
}

// --- Dates ---

void VRLDatesFilterAddOn::AppendCriteriaText(Str255& text)
{
    // The one buffer, part, serves both dates in turn. This works because the first date is
    // appended to dates before the second conversion overwrites the buffer.
    Str255 dates, part;
    // From the start there is no first date to show, so the text holds the last date only, without
    // the arrow.
    if (!mFromTheStart) {
        AppendDetailText(dates, PStringView(DateToShortText(mFirstDate.Stored(), part.GetPtr())));
        AppendDetailText(dates, "->");
    }
    AppendDetailText(dates, PStringView(DateToShortText(mLastDate.Stored(), part.GetPtr())));
    AppendDetailCriterion(text, dates);
}

bool VRLDatesFilterAddOn::AcceptsOperation(VRLCompte&, int32_t, const OperationRecord& op)
{
    // Whole days: an operation made at any time of the last day is of the range.
    const CPDate day = GetOperationEffectiveDay(op);
    // Both ends are included. With a range from the 1st to the 31st, an operation of the 1st and
    // one of the 31st pass. The first date is not looked at when the range runs from the start.
    return (mFromTheStart || day >= mFirstDate.Day()) && day <= mLastDate.Day();
}

// A split line is judged on its operation's date, so the lines of one operation pass or fail this
// test together.
bool VRLDatesFilterAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t opNum, const OperationRecord& op,
                                               int32_t, const SousOperationRecord&)
{
    return AcceptsOperation(compte, opNum, op);
}

// --- Selection ---

bool CriteriaSearchSousOperations(Handle list)
{
    if (list == nullptr)
        return false;
    TypedValueItemHeader header;
    int32_t offset = 0;
    // Only the presence of the entry matters; the header and offset that the search fills in are
    // dropped.
    return TypedValueList::FindItem(list, kCriterionSousOps, header, offset);
}

// With splitLinesAreLines the list itself is changed, so it must be called before any matching and
// the answer kept: asked a second time, the list no longer shows that it searched the split lines.
// Without it the list is only read. No list counts as no search.
bool FitCriteriaToDetailLines(Handle list, bool splitLinesAreLines)
{
    if (list == nullptr)
        return false;
    return splitLinesAreLines ? RemoveSplitLinesCriterion(list) : CriteriaSearchSousOperations(list);
}

// Takes ownership of the handle: the destructor disposes of it, so the caller must not release it
// or share it with another add-on. The fitting runs here, before the first match can use the list.
VRLSelectionFilterAddOn::VRLSelectionFilterAddOn(const Str255& name, Handle criteria, bool splitLinesAreLines)
    : mName(name), mCriteria(criteria),
      mSearchSousOperations(FitCriteriaToDetailLines(criteria, splitLinesAreLines))
{
}

VRLSelectionFilterAddOn::~VRLSelectionFilterAddOn()
{
    if (mCriteria != nullptr)
        DisposeHandle(mCriteria);
}

void VRLSelectionFilterAddOn::AppendCriteriaText(Str255& text)
{
    AppendDetailCriterion(text, mName);
}

// Call it with the account before walking its operations, and with null afterwards to drop the
// context. Operations of another account still get an answer, by the slower path that passes the
// account itself to the engine.
void VRLSelectionFilterAddOn::PrepareCompte(VRLCompte* compte)
{
    mPrepared = compte;
    mPreparedContext.reset();
    mMatchesAll = false;
    if (compte == nullptr)
        return;
    TypedValueListHeader header{};
    int32_t offset = 0;
    // The order counts: the list must exist and validate before its header is read. A missing or
    // invalid list is therefore not taken as empty, and its matching stays with the engine.
    mMatchesAll = mCriteria != nullptr && TypedValueList::Validate(mCriteria) &&
                  TypedValueList::ReadHeader(mCriteria, header, offset) && header.count == 0;
    // No context is made for a list without criteria, so mPreparedContext stays null while
    // mMatchesAll is true.
    if (!mMatchesAll)
        mPreparedContext = std::make_unique<CriteriaMatchContext>(MakeCriteriaMatchContext(*compte));
}

bool VRLSelectionFilterAddOn::AcceptsOperation(VRLCompte& compte, int32_t, const OperationRecord& op)
{
    if (&compte == mPrepared)
        return mMatchesAll || MatchOperationCriteria(*mPreparedContext, op, mCriteria);
    return MatchOperationCriteria(compte, op, mCriteria);
}

bool VRLSelectionFilterAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t, const OperationRecord& op,
                                                   int32_t, const SousOperationRecord& sous)
{
    if (&compte == mPrepared)
        return mMatchesAll || MatchCriteria(*mPreparedContext, op, sous, mCriteria);
    return MatchCriteria(compte, op, sous, mCriteria);
}

// --- Account category ---

VRLCompteCategorieFilterAddOn::VRLCompteCategorieFilterAddOn(VRLCompte& compte, int16_t categoryId)
    : mAddOnCompte(compte), mCategoryId(categoryId)
{
}

void VRLCompteCategorieFilterAddOn::AppendCriteriaText(Str255& text)
{
    AppendDetailCriterion(text, CompteCategorieName(mAddOnCompte, mCategoryId));
}

// The ids are compared as they are, without looking at the account passed in, so the operations
// must come from the account the category belongs to. Category 0 selects the operations that have
// none.
bool VRLCompteCategorieFilterAddOn::AcceptsOperation(VRLCompte&, int32_t, const OperationRecord& op)
{
    return op.categoryId == mCategoryId;
}

// The split line's own category decides, not that of the operation it belongs to.
bool VRLCompteCategorieFilterAddOn::AcceptsSousOperation(VRLCompte&, int32_t, const OperationRecord&, int32_t,
                                                         const SousOperationRecord& sous)
{
    return sous.categoryId == mCategoryId;
}

// --- Account type of category ---

VRLCompteTypeOfCategorieFilterAddOn::VRLCompteTypeOfCategorieFilterAddOn(VRLCompte& compte,
                                                                         uint8_t categoryType)
    : mAddOnCompte(compte), mCategoryType(categoryType)
{
}

// Refuses lines without a category and those whose category is gone from the account. Type 0 then
// takes any remaining category, while type 2, for example, takes only records whose kind is 2.
bool VRLCompteTypeOfCategorieFilterAddOn::AcceptsCategorie(int16_t id)
{
    if (id == 0)
        return false;
    Categorie record;
    if (!mAddOnCompte.GetCategoriesSet().ReadRecordIfExists(id, record))
        return false;
    return mCategoryType == 0 || record.kind == mCategoryType;
}

bool VRLCompteTypeOfCategorieFilterAddOn::AcceptsOperation(VRLCompte&, int32_t, const OperationRecord& op)
{
    return AcceptsCategorie(op.categoryId);
}

bool VRLCompteTypeOfCategorieFilterAddOn::AcceptsSousOperation(VRLCompte&, int32_t, const OperationRecord&,
                                                               int32_t, const SousOperationRecord& sous)
{
    return AcceptsCategorie(sous.categoryId);
}

// --- Saved filters ---

VRLFiltreFilterAddOnBase::VRLFiltreFilterAddOnBase(CPResourceSet* filters, int16_t filterId,
                                                   CPResourceSet* categories, CPResourceSet* affectations,
                                                   CPResourceSet* modes, VRLCompte* matchCompte)
    : mFilters(filters), mFilterId(filterId), mMatchCompte(matchCompte)
{
    // A null set, as from a group without record sets, also gives null here, and the add-on is
    // left without a criteria list.
    auto* masks = dynamic_cast<VRLSelectionMaskSet*>(filters);
    if (masks == nullptr)
        return;
    // A filter that cannot be read leaves no list: it matches what the engine says of none.
    try {
        VRLSelectionMask mask;
        if (!masks->ReadRecordIfExists(filterId, mask))
            return;
        BuildMaskCriteria(mask, mCriteria, categories, affectations, modes);
        mSearchSousOperations = FitCriteriaToDetailLines(mCriteria, true);
    } catch (...) {
        // BuildMaskCriteria may have allocated the list before something threw. It is released
        // here and the member set back to null, otherwise the destructor would dispose of the same
        // handle again.
        if (mCriteria != nullptr)
            DisposeHandle(mCriteria);
        mCriteria = nullptr;
        mSearchSousOperations = false;
    }
}

VRLFiltreFilterAddOnBase::~VRLFiltreFilterAddOnBase()
{
    if (mCriteria != nullptr)
        DisposeHandle(mCriteria);
}

void VRLFiltreFilterAddOnBase::AppendCriteriaText(Str255& text)
{
    AppendDetailCriterion(text, mFilters != nullptr ? NameIn(*mFilters, mFilterId) : Str255());
}

bool VRLFiltreFilterAddOnBase::AcceptsOperation(VRLCompte& compte, int32_t, const OperationRecord& op)
{
    // An account's filter is matched against that account whatever account is passed in. A group's
    // filter has no fixed account and uses the one the operation comes from.
    return MatchOperationCriteria(mMatchCompte != nullptr ? *mMatchCompte : compte, op, mCriteria);
}

bool VRLFiltreFilterAddOnBase::AcceptsSousOperation(VRLCompte& compte, int32_t, const OperationRecord& op,
                                                    int32_t, const SousOperationRecord& sous)
{
    return MatchCriteria(mMatchCompte != nullptr ? *mMatchCompte : compte, op, sous, mCriteria);
}

VRLCompteFiltreFilterAddOn::VRLCompteFiltreFilterAddOn(VRLCompte& compte, int16_t filterId)
    : VRLFiltreFilterAddOnBase(&compte.GetFiltersSet(), filterId, &compte.GetCategoriesSet(),
                               &compte.GetAffectationsSet(), &compte.GetModesSet(), &compte)
{
}

namespace {

// A group may have no record sets, which gives null instead of a set; the base constructor and
// AppendCriteriaText both accept that.
CPResourceSet* GroupeFilters(VRLUserPreferences& groupe)
{
    VRLUserRecordSets* sets = groupe.GetRecordSets();
    return sets != nullptr ? sets->filters.get() : nullptr;
}

} // namespace

VRLUserFiltresFilterAddOn::VRLUserFiltresFilterAddOn(VRLUserPreferences& groupe, int16_t filterId)
    : VRLFiltreFilterAddOnBase(GroupeFilters(groupe), filterId, &groupe.GetCategoriesSet(),
                               &groupe.GetAffectationsSet(), &groupe.GetModesSet(), nullptr)
{
}

// --- Group category ---

VRLUserCategorieFilterAddOn::VRLUserCategorieFilterAddOn(VRLUserPreferences& groupe, int16_t categoryId)
    : mAddOnGroupe(groupe), mCategoryId(categoryId)
{
    // The name is kept because AcceptsCategorie compares against it for each line. Listening to
    // the category set keeps the copy in step when categories change.
    ReadName();
    groupe.GetCategoriesSet().AddListener(this);
}

void VRLUserCategorieFilterAddOn::ReadName()
{
    mCategoryName = NameIn(mAddOnGroupe.GetCategoriesSet(), mCategoryId);
}

void VRLUserCategorieFilterAddOn::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t,
                                                  void*)
{
    // The set is cast to its broadcaster base so that the two pointers compare as the same type.
    // Category 0 has no name to refresh.
    if (mCategoryId != 0 && messageClass == FourCharHi("RSRC") &&
        sender == static_cast<CPBroadcaster*>(&mAddOnGroupe.GetCategoriesSet()))
        ReadName();
}

void VRLUserCategorieFilterAddOn::AppendCriteriaText(Str255& text)
{
    AppendDetailCriterion(text, mCategoryName);
}

bool VRLUserCategorieFilterAddOn::AcceptsCategorie(VRLCompte& compte, int16_t id)
{
    // Category 0 means lines without a category, and is settled by id before names come into play.
    if (mCategoryId == 0)
        return id == 0;
    const Str255 name = CompteCategorieName(compte, id);
    return port::EqualText(name.View(), mCategoryName.View(), true);
}

bool VRLUserCategorieFilterAddOn::AcceptsOperation(VRLCompte& compte, int32_t, const OperationRecord& op)
{
    return AcceptsCategorie(compte, op.categoryId);
}

bool VRLUserCategorieFilterAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t, const OperationRecord&,
                                                       int32_t, const SousOperationRecord& sous)
{
    return AcceptsCategorie(compte, sous.categoryId);
}

// --- Group type of category ---

VRLUserTypeOfCategorieFilterAddOn::VRLUserTypeOfCategorieFilterAddOn(VRLUserPreferences& groupe,
                                                                     uint8_t categoryType)
    : mAddOnGroupe(groupe), mCategoryType(categoryType)
{
}

void VRLUserTypeOfCategorieFilterAddOn::AppendCriteriaText(Str255& text)
{
    const Str255 word = TypeWord(mCategoryType);
    if (word.GetLength() == 0)
        return;
    // Unlike the other criteria, the type goes in front of what is already there: a word W and a
    // text T give "W, T", and an empty text becomes W alone.
    Str255 result = word;
    if (text.GetLength() > 0) {
        AppendDetailText(result, ", ");
        AppendDetailText(result, text.View());
    }
    text = result;
}

// Goes from the account's category to the group's by name, then reads the kind from the group's
// record, so the type given in the account is not consulted. A category without a namesake in the
// group is refused, even for type 0.
bool VRLUserTypeOfCategorieFilterAddOn::AcceptsCategorie(VRLCompte& compte, int16_t id)
{
    if (id == 0)
        return false;
    const int16_t groupId = GroupeCategorieOf(mAddOnGroupe, compte, id);
    if (groupId == 0)
        return false;
    Categorie record;
    if (!mAddOnGroupe.GetCategoriesSet().ReadRecordIfExists(groupId, record))
        return false;
    return mCategoryType == 0 || record.kind == mCategoryType;
}

bool VRLUserTypeOfCategorieFilterAddOn::AcceptsOperation(VRLCompte& compte, int32_t,
                                                         const OperationRecord& op)
{
    return AcceptsCategorie(compte, op.categoryId);
}

bool VRLUserTypeOfCategorieFilterAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t,
                                                             const OperationRecord&, int32_t,
                                                             const SousOperationRecord& sous)
{
    return AcceptsCategorie(compte, sous.categoryId);
}

// --- Budget line ---

VRLUserPosteAddOn::VRLUserPosteAddOn(VRLUserPreferences& groupe, int16_t posteId)
    : mAddOnGroupe(groupe), mPosteId(posteId)
{
}

void VRLUserPosteAddOn::AppendCriteriaText(Str255& text)
{
    AppendDetailCriterion(text, NameIn(mAddOnGroupe.GetPostesSet(), mPosteId));
}

// Follows the chain from account category to group category to budget line, and refuses the line
// when a link is missing. With mPosteId 0, a category under any budget line passes; otherwise the
// parent found must be that one.
bool VRLUserPosteAddOn::AcceptsCategorie(VRLCompte& compte, int16_t id)
{
    if (id == 0)
        return false;
    const int16_t groupId = GroupeCategorieOf(mAddOnGroupe, compte, id);
    int16_t poste = 0;
    if (groupId == 0 || !mAddOnGroupe.GetPostesSet().FindParent(groupId, poste) || poste == 0)
        return false;
    return mPosteId == 0 || poste == mPosteId;
}

bool VRLUserPosteAddOn::AcceptsOperation(VRLCompte& compte, int32_t, const OperationRecord& op)
{
    return AcceptsCategorie(compte, op.categoryId);
}

bool VRLUserPosteAddOn::AcceptsSousOperation(VRLCompte& compte, int32_t, const OperationRecord&, int32_t,
                                             const SousOperationRecord& sous)
{
    return AcceptsCategorie(compte, sous.categoryId);
}
