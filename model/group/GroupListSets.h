#pragma once
// The categories, affectations and payment modes shared by the accounts of a group. A group
// record stands for the account records of the same name: a record is in use while an open
// account uses its namesake, and removing it has the group take it out of the open accounts
// that do not use it first. The category
// leaves of the budget-line tree follow the categories.

#include "model/account/AccountResourceSets.h"

#include <cstdint>
#include <optional>

class VRLUserPreferences;

// A list the group shares with its accounts: what the edit dialog of ModifyRecord accepted (the
// record and its name) reaches the group's file as one command, whole or absent at a kill; a new
// name, or a merge, reaches the open accounts in the same command.
template <typename X> class VRLUserListSet_T : public VRLListEntrySet_T<X, VRLUserPreferences> {
public:
    using VRLListEntrySet_T<X, VRLUserPreferences>::VRLListEntrySet_T;

protected:
    void StoreRenamed(int16_t id, Str255& name, const X& record) override;
    void StoreMerged(int16_t id, const Str255& name, const X& record, bool merge) override;
};

extern template class VRLUserListSet_T<Categorie>;
extern template class VRLUserListSet_T<Affectation>;
extern template class VRLUserListSet_T<Mode>;

class VRLUserCategoriesSet : public VRLUserListSet_T<Categorie> {
public:
    VRLUserCategoriesSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet,
                         VRLRecordReferences* references = nullptr)
        : VRLUserListSet_T(group, storage, orderSet, kOrderCategories, references)
    {
    }
    // The budget lines, whose tree holds the categories as leaves; set by the budget-line set.
    void SetPostesSet(CPResourceSet* postes) { mPostes = postes; }

    using VRLReferencedResourceSet_T::AddRecord;
    using VRLReferencedResourceSet_T::CompareRecords;
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool CanCreateRecords() override { return true; }
    void AddRecord(int16_t id, Str255& name, const Categorie& record, int16_t* position) override;
    // In use while an open account uses it; removing it first takes it out of the open accounts
    // that do not.
    bool CanRemoveRecord(int16_t id) override;
    void RemoveRecord(int16_t id, int16_t position) override;
    // The categories filed under no budget line follow the new order in the budget lines' tree.
    void MoveRecord(int16_t from, int16_t to) override;
    void Sort() override;
    // The budget lines' tree, which follows this order, comes back with it.
    void TakeStoredOrder() override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    // The category dialog with the budget line the category stands under, which it may change.
    bool EditRecord(Str255& name, Categorie& record) override;
    // « Modifier »: the budget line chosen in the dialog changes in the command that stores the
    // record and its name.
    bool ModifyRecord(int16_t id, Str255& name, int16_t* position) override;
    int32_t CompareRecords(const Str255& name1, const Categorie& record1, const Str255& name2,
                           const Categorie& record2) override;

protected:
    // The budget line chosen in the dialog moves in the command that stores the edit.
    void StoreRenamed(int16_t id, Str255& name, const Categorie& record) override;
    void StoreMerged(int16_t id, const Str255& name, const Categorie& record, bool merge) override;

private:
    void RefreshPostes();
    void MoveHeldPoste(int16_t id);

    CPResourceSet* mPostes = nullptr;
    // While ModifyRecord runs: the budget line the dialog chose for the category, not moved yet.
    bool mHoldPoste = false;
    std::optional<int16_t> mHeldPoste;
};

class VRLUserAffectationsSet : public VRLUserListSet_T<Affectation> {
public:
    VRLUserAffectationsSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet,
                           VRLRecordReferences* references = nullptr)
        : VRLUserListSet_T(group, storage, orderSet, kOrderAffectations, references)
    {
    }
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool CanCreateRecords() override { return true; }
    bool CanRemoveRecord(int16_t id) override;
    void RemoveRecord(int16_t id, int16_t position) override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    bool EditRecord(Str255& name, Affectation& record) override;
};

// Group payment modes are edited by their name only.
class VRLUserModesSet : public VRLUserListSet_T<Mode> {
public:
    VRLUserModesSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet,
                    VRLRecordReferences* references = nullptr)
        : VRLUserListSet_T(group, storage, orderSet, kOrderModes, references)
    {
    }
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool CanRemoveRecord(int16_t id) override;
    void RemoveRecord(int16_t id, int16_t position) override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    bool EditRecord(Str255& name, Mode& record) override;
};
