/*
 * Carries edits and removals in the group's categories, affectations and payment modes through to
 * the open accounts, and keeps the budget-line tree in step with the categories. An accepted edit
 * ends in StoreRenamed or StoreMerged, a removal in RemoveRecord, and each opens a
 * GroupListCommand before its first write. The commands nest, so an override can add a step around
 * its base class and still have everything stored by the outermost one.
 */
#include "model/group/GroupListSets.h"

#include "foundation/CPDialogServices.h"
#include "model/account/AccountResourceSets.h"

#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/GroupListCommand.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"

// A group entry and an account entry are one entry by name: a new name the group does not hold
// yet goes to every open account with it, as the group reports' rename does; the same name in
// other letters, or none, stays the group's own record change.
template <typename X> void VRLUserListSet_T<X>::StoreRenamed(int16_t id, Str255& name, const X& record)
{
    // Declared first so that its destructor runs after the writes on both paths below.
    const GroupListCommand command(this->mDocument);
    // An edit that keeps the name also comes this way, since the set already holds that name.
    if (name.GetLength() == 0 || this->NameExists(name)) {
        VRLListEntrySet_T<X, VRLUserPreferences>::StoreRenamed(id, name, record);
        return;
    }
    this->WriteRecord(id, record);
    // RenameListEntry receives no record, which is why WriteRecord stores the edited one first.
    // The null pointer carries no data: its type tells which list is meant.
    RenameListEntry(this->mDocument, id, name, static_cast<const X*>(nullptr));
}

// The merge of the group's entry carries the accounts' namesakes along (the group's rename).
template <typename X>
void VRLUserListSet_T<X>::StoreMerged(int16_t id, const Str255& name, const X& record, bool merge)
{
    const GroupListCommand command(this->mDocument);
    this->WriteRecord(id, record);
    // Without a merge only the record is written and `name` goes unused.
    if (merge)
        RenameListEntry(this->mDocument, id, name, static_cast<const X*>(nullptr));
}

// The header declares these three instantiations extern, so the member bodies above are generated
// here. A further list type needs a line in both places, or its users fail to link.
template class VRLUserListSet_T<Categorie>;
template class VRLUserListSet_T<Affectation>;
template class VRLUserListSet_T<Mode>;

Str255& VRLUserCategoriesSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextCategories, name);
}

Str255& VRLUserCategoriesSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewCategorie, name);
}

void VRLUserCategoriesSet::AddRecord(int16_t id, Str255& name, const Categorie& record, int16_t* position)
{
    VRLReferencedResourceSet_T::AddRecord(id, name, record, position);
    // Comes after the base call, so that the tree is validated against a list that already holds
    // the new category.
    RefreshPostes();
}

bool VRLUserCategoriesSet::CanRemoveRecord(int16_t id)
{
    return !mDocument.IsCategorieUsed(id);
}

void VRLUserCategoriesSet::RemoveRecord(int16_t id, int16_t position)
{
    // The accounts' entries and the group's record go in one command.
    const GroupListCommand command(mDocument);
    // The group is given only the id, so this runs while the record still exists under it; the
    // tree is refreshed last, once the category is gone.
    mDocument.RemoveCategorieFromDizorod(id);
    VRLReferencedResourceSet_T::RemoveRecord(id, position);
    RefreshPostes();
}

void VRLUserCategoriesSet::MoveRecord(int16_t from, int16_t to)
{
    VRLReferencedResourceSet_T::MoveRecord(from, to);
    // mPostes stays null until SetPostesSet is called; the categories then work without a tree.
    if (mPostes != nullptr) {
        mPostes->FollowSubSetOrder();
    }
}

void VRLUserCategoriesSet::Sort()
{
    VRLReferencedResourceSet_T::Sort();
    if (mPostes != nullptr) {
        mPostes->FollowSubSetOrder();
    }
}

void VRLUserCategoriesSet::TakeStoredOrder()
{
    VRLReferencedResourceSet_T::TakeStoredOrder();
    if (mPostes != nullptr) {
        // Unlike after a move or a sort, the tree takes its own stored order instead of following
        // the categories'.
        mPostes->TakeStoredOrder();
    }
}

void VRLUserCategoriesSet::RefreshPostes()
{
    if (mPostes != nullptr) {
        mPostes->ValidateOrder();
    }
}

bool VRLUserCategoriesSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    return RecordColorOf<Categorie>(*this, id, color);
}

bool VRLUserCategoriesSet::EditRecord(Str255& name, Categorie& record)
{
    // A new or duplicated category bears a name the set does not hold yet.
    const int16_t id = NameExists(name) ? IdByName(name) : int16_t(0);
    // Id 0 marks a category the set does not hold. The id is found before the dialog runs, because
    // the dialog can change `name`.
    const bool exists = id != 0;
    int16_t poste = 0;
    if (exists && mPostes != nullptr && !mPostes->FindParent(id, poste)) {
        // A category filed under no budget line starts the dialog with 0.
        poste = 0;
    }
    const int16_t previous = poste;
    if (!GetEditDialogServices().EditCategorie(name, record, exists, mPostes, poste, GroupDialogFormat())) {
        return false;
    }
    if (exists && mPostes != nullptr && poste != previous) {
        if (mHoldPoste) {
            mHeldPoste = poste;
        } else {
            mPostes->MoveUnder(id, poste);
        }
    }
    return true;
}

bool VRLUserCategoriesSet::ModifyRecord(int16_t id, Str255& name, int16_t* position)
{
    // The destructor ends the hold on every way out, a cancelled dialog or an exception included,
    // so a choice never leaks into a later edit.
    struct Holding {
        VRLUserCategoriesSet& set;
        ~Holding()
        {
            set.mHoldPoste = false;
            set.mHeldPoste.reset();
        }
    } holding{*this};
    mHoldPoste = true;
    mHeldPoste.reset();
    return VRLUserListSet_T::ModifyRecord(id, name, position);
}

void VRLUserCategoriesSet::MoveHeldPoste(int16_t id)
{
    // Tests whether a choice is held, not its value: a held 0 is a real choice, no budget line,
    // and is passed on as such.
    if (mHeldPoste && mPostes != nullptr) {
        mPostes->MoveUnder(id, *mHeldPoste);
    }
}

void VRLUserCategoriesSet::StoreRenamed(int16_t id, Str255& name, const Categorie& record)
{
    // Encloses the command the base class opens, so the move in the tree and the renamed record
    // are stored together.
    const GroupListCommand command(mDocument);
    MoveHeldPoste(id);
    VRLUserListSet_T::StoreRenamed(id, name, record);
}

void VRLUserCategoriesSet::StoreMerged(int16_t id, const Str255& name, const Categorie& record, bool merge)
{
    const GroupListCommand command(mDocument);
    // The move goes by id, so it precedes the merge, while the id still stands for this category.
    MoveHeldPoste(id);
    VRLUserListSet_T::StoreMerged(id, name, record, merge);
}

// Only the names decide the order; the records' contents play no part.
int32_t VRLUserCategoriesSet::CompareRecords(const Str255& name1, const Categorie&, const Str255& name2,
                                             const Categorie&)
{
    return CompareNamesByLocale(name1, name2);
}

Str255& VRLUserAffectationsSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextAffectations, name);
}

Str255& VRLUserAffectationsSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewAffectation, name);
}

bool VRLUserAffectationsSet::CanRemoveRecord(int16_t id)
{
    return !mDocument.IsAffectationUsed(id);
}

void VRLUserAffectationsSet::RemoveRecord(int16_t id, int16_t position)
{
    // The accounts' entries and the group's record go in one command.
    const GroupListCommand command(mDocument);
    // Same order as for categories: accounts first, then the group's record. No tree holds
    // affectations, so nothing is refreshed afterwards.
    mDocument.RemoveAffectationFromDizorod(id);
    VRLReferencedResourceSet_T::RemoveRecord(id, position);
}

bool VRLUserAffectationsSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    return RecordColorOf<Affectation>(*this, id, color);
}

bool VRLUserAffectationsSet::EditRecord(Str255& name, Affectation& record)
{
    return GetEditDialogServices().EditAffectation(name, record, GroupDialogFormat());
}

Str255& VRLUserModesSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextModes, name);
}

Str255& VRLUserModesSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewMode, name);
}

bool VRLUserModesSet::CanRemoveRecord(int16_t id)
{
    return !mDocument.IsModeUsed(id);
}

void VRLUserModesSet::RemoveRecord(int16_t id, int16_t position)
{
    // The accounts' entries and the group's record go in one command.
    const GroupListCommand command(mDocument);
    // The accounts' entries go first here too, while the id still leads to the group's mode.
    mDocument.RemoveModeFromDizorod(id);
    VRLReferencedResourceSet_T::RemoveRecord(id, position);
}

bool VRLUserModesSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    return RecordColorOf<Mode>(*this, id, color);
}

bool VRLUserModesSet::EditRecord(Str255& name, Mode&)
{
    Str255 prompt;
    // The kind name serves as the prompt, and the record is left as it was.
    return AskRecordSetName(GetKindName(prompt), name);
}
