#pragma once
// The record sets of the account file, except those with larger rules of their own (automatic
// and predefined operations, destinations, filters and selections): the untyped sets, the
// names-only sets and the typed lists with their titles, new-record names, editors and removal
// rules. The storage layer builds them over the account's resource storage, each after the sets
// it needs, and destroys them before the order set (HIER).

#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/CPSortedResourceSet.h"
#include "foundation/CPSortedResourceSet_T.h"
#include "model/account/AccountRecords.h"
#include "model/account/ResourceSetRecords.h"
#include "model/account/VRLRecordReferences.h"

#include <cstdint>

class VRLCompte;
struct VRLEditDialogFormat;

// Order ids: records of the document's order set (HIER) holding the user orders and trees.
constexpr int16_t kOrderCompteRefs = 1000;
constexpr int16_t kOrderCategories = 1001;
constexpr int16_t kOrderModes = 1002;
constexpr int16_t kOrderPostes = 1003;
constexpr int16_t kOrderTauxTVA = 1004;
constexpr int16_t kOrderDevises = 1005;
constexpr int16_t kOrderTitres = 1006;
constexpr int16_t kOrderOpAutos = 1007;
constexpr int16_t kOrderOpPreds = 1008;
constexpr int16_t kOrderSsOpPreds = 1009;
constexpr int16_t kOrderLibelles = 1010;
constexpr int16_t kOrderChequiers = 1011;
constexpr int16_t kOrderSelections = 1012;
constexpr int16_t kOrderDico = 1013;
constexpr int16_t kOrderTargets = 1014;
constexpr int16_t kOrderFilterSheets = 1015;
constexpr int16_t kOrderSimulations = 1022;
constexpr int16_t kOrderAffectations = 1023;

// Record types of the sets that have no record structure of their own.
constexpr uint32_t kResIndexesType = FourCharLo("HIER");
constexpr uint32_t kPreferencesType = FourCharLo("PREF");
constexpr uint32_t kAutosSsOpsType = FourCharLo("AUSO");
constexpr uint32_t kPredSsOpsType = FourCharLo("PDSO");
constexpr uint32_t kDicoType = FourCharLo("TIER");
constexpr uint32_t kFiltersType = FourCharLo("FLTR");
constexpr uint32_t kFilterSheetsType = FourCharLo("FLTS");
constexpr uint32_t kSelectionsType = FourCharLo("SEL ");
constexpr uint32_t kListColumnsType = FourCharLo("LCOL");
constexpr uint32_t kEventsType = FourCharLo("VRMT");
constexpr uint32_t kTablePrefsType = FourCharLo("CALC");
constexpr uint32_t kWindowPositionsType = FourCharLo("WPOS");
constexpr uint32_t kPageSetupType = FourCharLo("PRNT");
constexpr uint32_t kNotesTextType = FourCharLo("TEXT");
constexpr uint32_t kNotesStyleType = FourCharLo("styl");
constexpr uint32_t kSmallNotesTextType = FourCharLo("NotT");
constexpr uint32_t kSmallNotesStyleType = FourCharLo("NotS");
constexpr uint32_t kSmallNotesInfosType = FourCharLo("NotI");

// An untyped set of variable-size records; `uniqueNames` false lets records share a name.
class VRLUntypedResourceSet : public CPResourceSet {
public:
    VRLUntypedResourceSet(CPResourceStorage& storage, uint32_t type, bool uniqueNames)
        : CPResourceSet(storage, type, kVariableRecordSize), mUniqueNames(uniqueNames)
    {
    }
    bool NamesMustBeUnique() override { return mUniqueNames; }

private:
    bool mUniqueNames;
};

// The order records of the account's ordered sets.
class VRLCompteResIndexesSet : public VRLUntypedResourceSet {
public:
    explicit VRLCompteResIndexesSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kResIndexesType, false)
    {
    }
};

// Settings records of the account and its modules, by id.
class VRLComptePreferencesSet : public VRLUntypedResourceSet {
public:
    explicit VRLComptePreferencesSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kPreferencesType, false)
    {
    }
};

// The split-line id lists of automatic (AUSO) and predefined (PDSO) operations: one record per
// operation under its id and name, an int16 count then the ids, read and written with
// ReadArray and WriteArray.
class VRLCompteAutosSsOpsSet : public VRLUntypedResourceSet {
public:
    explicit VRLCompteAutosSsOpsSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kAutosSsOpsType, false)
    {
    }
};

class VRLComptePredSsOpsSet : public VRLUntypedResourceSet {
public:
    explicit VRLComptePredSsOpsSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kPredSsOpsType, false)
    {
    }
};

// Events left in the account by transfers while it was closed.
class VRLCompteEventsSet : public VRLUntypedResourceSet {
public:
    explicit VRLCompteEventsSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kEventsType, false)
    {
    }
};

// Page setups of the account's and the group's windows.
class VRLPageSetupSet : public VRLUntypedResourceSet {
public:
    explicit VRLPageSetupSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kPageSetupType, false)
    {
    }
};

// Text and style of the notes module.
class VRLCompteNotesTextSet : public VRLUntypedResourceSet {
public:
    explicit VRLCompteNotesTextSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kNotesTextType, true)
    {
    }
};

class VRLCompteNotesStyleSet : public VRLUntypedResourceSet {
public:
    explicit VRLCompteNotesStyleSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kNotesStyleType, true)
    {
    }
};

// Texts, styles and placements of the small notes of the account and of the group.
class VRLSmallNotesTextSet : public VRLUntypedResourceSet {
public:
    explicit VRLSmallNotesTextSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kSmallNotesTextType, false)
    {
    }
};

class VRLSmallNotesStyleSet : public VRLUntypedResourceSet {
public:
    explicit VRLSmallNotesStyleSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kSmallNotesStyleType, false)
    {
    }
};

class VRLSmallNotesInfosSet : public CPResourceSet_T<VRLSmallNoteInfos> {
public:
    explicit VRLSmallNotesInfosSet(CPResourceStorage& storage)
        : CPResourceSet_T<VRLSmallNoteInfos>(storage, kSmallNotesInfosType)
    {
    }
    bool NamesMustBeUnique() override { return false; }
};

// Display settings of the table windows.
class VRLTablePrefsSet : public CPResourceSet_T<TableDisplayInfos> {
public:
    explicit VRLTablePrefsSet(CPResourceStorage& storage)
        : CPResourceSet_T<TableDisplayInfos>(storage, kTablePrefsType)
    {
    }
};

// Module window placements by window kind.
using VRLWindowPositionsSet = CPResourceSet_T<WindowPlacementRecord>;

// Column layouts, by name; a layout is edited by its name only. The account's register layouts
// and the group's layouts differ in type and title.
class VRLColumnLayoutsSet : public CPSortedResourceSet {
public:
    VRLColumnLayoutsSet(CPResourceStorage& storage, uint32_t type, int16_t kindText)
        : CPSortedResourceSet(storage, type, kVariableRecordSize), mKindText(kindText)
    {
    }
    Str255& GetKindName(Str255& name) override;
    bool EditRecord(Str255& name, void* data, int32_t size) override;

private:
    int16_t mKindText;
};

class VRLCompteListColumnsSet : public VRLColumnLayoutsSet {
public:
    explicit VRLCompteListColumnsSet(CPResourceStorage& storage);
};

// Operations generated by the schedule, by name; no editor.
class VRLCompteOpGeneratesSet : public CPSortedResourceSet_T<GenerateAuto> {
public:
    explicit VRLCompteOpGeneratesSet(CPResourceStorage& storage)
        : CPSortedResourceSet_T<GenerateAuto>(storage)
    {
    }
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
};

// The dictionary of the account or of the group: words only.
class VRLDicoSet : public CPSortableResourceSet_T<CPNullStruct> {
public:
    VRLDicoSet(CPResourceStorage& storage, CPResourceSet& orderSet)
        : CPSortableResourceSet_T<CPNullStruct>(storage, orderSet, kOrderDico, kDicoType)
    {
    }
    using CPSortableResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool EditRecord(Str255& name, CPNullStruct& record) override;
};

class VRLCompteDicoSet : public VRLDicoSet {
public:
    using VRLDicoSet::VRLDicoSet;
};

// Investments and loans of automatic operations and simulations.
class VRLPlacementEmpruntSet : public CPResourceSet_T<PlacementEmprunt> {
public:
    explicit VRLPlacementEmpruntSet(CPResourceStorage& storage) : CPResourceSet_T<PlacementEmprunt>(storage)
    {
    }
    using CPResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool EditRecord(Str255& name, PlacementEmprunt& record) override;
};

// Predefined split lines.
class VRLDizoroDsOpPredsSet : public CPSortableResourceSet_T<SousOpPredefinie> {
public:
    VRLDizoroDsOpPredsSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet)
        : CPSortableResourceSet_T<SousOpPredefinie>(storage, orderSet, kOrderSsOpPreds), mAccount(account)
    {
    }
    using CPSortableResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool EditRecord(Str255& name, SousOpPredefinie& record) override;

private:
    VRLCompte& mAccount;
};

// Bank label rules of downloaded statements.
class VRLCompteLibellesSet : public CPSortableResourceSet_T<LibelleTelematique> {
public:
    VRLCompteLibellesSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet)
        : CPSortableResourceSet_T<LibelleTelematique>(storage, orderSet, kOrderLibelles), mAccount(account)
    {
    }
    using CPSortableResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool EditRecord(Str255& name, LibelleTelematique& record) override;

private:
    VRLCompte& mAccount;
};

// Cash-flow simulations; removing one removes its investment or loan.
class VRLDizoroDimulationsSet : public CPSortableResourceSet_T<Simulation> {
public:
    VRLDizoroDimulationsSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                            CPResourceSet& placements)
        : CPSortableResourceSet_T<Simulation>(storage, orderSet, kOrderSimulations), mAccount(account),
          mPlacements(placements)
    {
    }
    using CPSortableResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    void RemoveRecord(int16_t id, int16_t position) override;
    bool EditRecord(Str255& name, Simulation& record) override;
    // The copy links its own copy of the source's investment or loan, stored under a new id
    // before the dialog runs, so that confirming the calculator in the copy leaves the source's.
    bool DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId,
                         int16_t* position) override;

private:
    VRLCompte& mAccount;
    CPResourceSet& mPlacements;
};

// A user-ordered set of records that other records refer to by id: a record can be removed
// only when the document (an account, or the group by name) finds no reference to it, and
// removing it first clears them all.
template <typename X, typename Document = VRLCompte>
class VRLReferencedResourceSet_T : public CPSortableResourceSet_T<X> {
public:
    VRLReferencedResourceSet_T(Document& document, CPResourceStorage& storage, CPResourceSet& orderSet,
                               int16_t orderId, VRLRecordReferences* references)
        : CPSortableResourceSet_T<X>(storage, orderSet, orderId), mDocument(document), mReferences(references)
    {
    }
    bool CanRemoveRecord(int16_t id) override
    {
        return mReferences != nullptr && !mReferences->IsRecordUsed(this->GetType(), id);
    }
    void RemoveRecord(int16_t id, int16_t position) override
    {
        if (mReferences == nullptr) {
            CPSortableResourceSet_T<X>::RemoveRecord(id, position);
            return;
        }
        mReferences->BeginRemoval();
        try {
            mReferences->ClearRecord(this->GetType(), id);
            CPSortableResourceSet_T<X>::RemoveRecord(id, position);
        } catch (...) {
            mReferences->EndRemoval();
            throw;
        }
        mReferences->EndRemoval();
    }

protected:
    Document& mDocument;
    VRLRecordReferences* mReferences;
};

// Whether the person merges an entry into the other entry whose name it is given: the question
// of its list (35402 categories, 35502 affectations, 35506 payment modes).
bool AskListEntryMerge(const Categorie*);
bool AskListEntryMerge(const Affectation*);
bool AskListEntryMerge(const Mode*);

// The rename of an entry in a document (an account, or the group across its open accounts) that
// merges it into the entry bearing the name when there is one, by list.
template <typename Document> void RenameListEntry(Document& document, int16_t id, const Str255& name, const Categorie*)
{
    document.RenameCategorie(id, name);
}
template <typename Document>
void RenameListEntry(Document& document, int16_t id, const Str255& name, const Affectation*)
{
    document.RenameAffectation(id, name);
}
template <typename Document> void RenameListEntry(Document& document, int16_t id, const Str255& name, const Mode*)
{
    document.RenameMode(id, name);
}

// A list whose entries other records name (categories, affectations, payment modes), of an
// account or of the group: an entry given the name another entry bears merges into it on the
// person's word (its uses go to the other entry, and it is removed), as Regrouper does; declined,
// the entry keeps its name and takes the rest of the edit. Never a name made unique without a
// word. ModifyRecord then stands on the entry that holds the edit.
template <typename X, typename Document = VRLCompte>
class VRLListEntrySet_T : public VRLReferencedResourceSet_T<X, Document> {
public:
    using VRLReferencedResourceSet_T<X, Document>::VRLReferencedResourceSet_T;

protected:
    int16_t StoreEditedRecord(int16_t id, Str255& name, const X& record) final
    {
        const int16_t other = this->NameExists(name) ? this->IdByName(name) : int16_t(0);
        if (other == 0 || other == id) {
            StoreRenamed(id, name, record);
            return id;
        }
        const bool merge = AskListEntryMerge(static_cast<const X*>(nullptr));
        StoreMerged(id, name, record, merge);
        return this->Exists(id) ? id : other;
    }
    // The record and a name no other entry bears (or its own in other letters).
    virtual void StoreRenamed(int16_t id, Str255& name, const X& record)
    {
        VRLReferencedResourceSet_T<X, Document>::StoreEditedRecord(id, name, record);
    }
    // The record, then, when `merge`, the entry merged into the other entry of that name: one
    // command.
    virtual void StoreMerged(int16_t id, const Str255& name, const X& record, bool merge) = 0;
};

// An account's list: the merge moves the account's records from the entry to the other one.
template <typename X> class VRLCompteListSet_T : public VRLListEntrySet_T<X> {
public:
    using VRLListEntrySet_T<X>::VRLListEntrySet_T;

protected:
    void StoreMerged(int16_t id, const Str255& name, const X& record, bool merge) override;
};

extern template class VRLCompteListSet_T<Categorie>;
extern template class VRLCompteListSet_T<Affectation>;
extern template class VRLCompteListSet_T<Mode>;

// Categories, affectations and payment modes of the account: adding one is announced by the
// account; their lines take a colour of the group's palette.
class VRLCompteCategoriesSet : public VRLCompteListSet_T<Categorie> {
public:
    VRLCompteCategoriesSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                           VRLRecordReferences* references = nullptr)
        : VRLCompteListSet_T(account, storage, orderSet, kOrderCategories, references)
    {
    }
    using VRLReferencedResourceSet_T::AddRecord;
    using VRLReferencedResourceSet_T::CompareRecords;
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool CanCreateRecords() override { return true; }
    void AddRecord(int16_t id, Str255& name, const Categorie& record, int16_t* position) override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    bool EditRecord(Str255& name, Categorie& record) override;
    int32_t CompareRecords(const Str255& name1, const Categorie& record1, const Str255& name2,
                           const Categorie& record2) override;
};

// The question asked before a category is given the name another one bears: 35402 "Attention,
// la catégorie existe déjà, regrouper les deux catégories ensemble ?".
constexpr int16_t kCategorieMergeList = 354;
constexpr int16_t kCategorieMergeIndex = 2;

class VRLCompteAffectationsSet : public VRLCompteListSet_T<Affectation> {
public:
    VRLCompteAffectationsSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                             VRLRecordReferences* references = nullptr)
        : VRLCompteListSet_T(account, storage, orderSet, kOrderAffectations, references)
    {
    }
    using VRLReferencedResourceSet_T::AddRecord;
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool CanCreateRecords() override { return true; }
    void AddRecord(int16_t id, Str255& name, const Affectation& record, int16_t* position) override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    bool EditRecord(Str255& name, Affectation& record) override;
};

class VRLCompteModesSet : public VRLCompteListSet_T<Mode> {
public:
    VRLCompteModesSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                      VRLRecordReferences* references = nullptr)
        : VRLCompteListSet_T(account, storage, orderSet, kOrderModes, references)
    {
    }
    using VRLReferencedResourceSet_T::AddRecord;
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    void AddRecord(int16_t id, Str255& name, const Mode& record, int16_t* position) override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    bool EditRecord(Str255& name, Mode& record) override;
};

// Cheque books: in use while a payment mode refers to one.
class VRLCompteChequiersSet : public VRLReferencedResourceSet_T<Chequier> {
public:
    VRLCompteChequiersSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                          VRLRecordReferences* references = nullptr)
        : VRLReferencedResourceSet_T(account, storage, orderSet, kOrderChequiers, references)
    {
    }
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool EditRecord(Str255& name, Chequier& record) override;
};

// VAT rates: never removed from the panes, no editor; adding one is announced by the account.
class VRLCompteTauxTVASet : public CPSortableResourceSet_T<TauxTVA> {
public:
    VRLCompteTauxTVASet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet)
        : CPSortableResourceSet_T<TauxTVA>(storage, orderSet, kOrderTauxTVA), mAccount(account)
    {
    }
    using CPSortableResourceSet_T::AddRecord;
    void AddRecord(int16_t id, Str255& name, const TauxTVA& record, int16_t* position) override;
    bool CanRemoveRecord(int16_t id) override { return false; }

private:
    VRLCompte& mAccount;
};

// Securities: their initial balances are part of the pointé opening balance of the account.
class VRLCompteTitresSet : public VRLReferencedResourceSet_T<Titre> {
public:
    VRLCompteTitresSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                       VRLRecordReferences* references = nullptr)
        : VRLReferencedResourceSet_T(account, storage, orderSet, kOrderTitres, references)
    {
    }
    using VRLReferencedResourceSet_T::AddRecord;
    using VRLReferencedResourceSet_T::EditRecord;
    using VRLReferencedResourceSet_T::WriteRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    void AddRecord(int16_t id, Str255& name, const Titre& record, int16_t* position) override;
    void WriteRecord(int16_t id, const Titre& record) override;
    void RemoveRecord(int16_t id, int16_t position) override;
    bool EditRecord(Str255& name, Titre& record) override;
    // Edits the security in its dialog opened with the focus on `focus` (kTitreFocus...) and
    // writes it back when accepted.
    bool ModifyTitre(int16_t id, int16_t focus);

private:
    // Adds `amount` to the pointé opening balance and stores it; nothing for 0.
    void MovePointeReport(double amount);

    int16_t mEditFocus = 0;
};

// The colour of a record line: palette entry `index` of the open group, for an index above 0.
bool GroupColorOfIndex(int16_t index, CPRGBColor& color);
// The colour of a record whose colour index is its `color` field (initial values when absent).
template <typename X> bool RecordColorOf(CPResourceSet_T<X>& set, int16_t id, CPRGBColor& color)
{
    X record{};
    set.ReadRecordIfExists(id, record);
    return GroupColorOfIndex(record.color, color);
}
// -1, 0 or 1 as the names sort with the user's locale, case counting.
int32_t CompareNamesByLocale(const Str255& name1, const Str255& name2);
// Amount decimals, thousands separator and first remembered position of the open group; the
// amounts kept in the reference currency, asked in the one the group's window shows
// (VRLUserPreferences::GetShownDevise).
VRLEditDialogFormat GroupDialogFormat();
// The same for a record of `compte`: its amounts kept in the account's currency, asked in the one
// its window shows (VRLCompte::GetShownDevise).
VRLEditDialogFormat CompteDialogFormat(VRLCompte& compte);
