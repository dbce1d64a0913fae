/*
 * Gives the account's record sets their titles, new-record names, editors and side effects, on top
 * of generic sets that do the storing. The editors hand a name and record to the shared dialog
 * services and return their verdict. Overrides of adding, writing and removing call the base set
 * and add what the account must keep in step: a broadcast, a linked investment or loan, or the
 * opening balance. Merging a renamed entry runs as a single command on the document. Palette
 * colours and dialog formats come from the current group, which may be null.
 */
#include "model/account/AccountResourceSets.h"

#include "foundation/CPDialogServices.h"

#include "model/account/CompteChangeScope.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"

namespace {

constexpr int16_t kPlacementEmpruntDialogMode = 1;

// The caller owns the buffer: the text goes through `name`, and the returned reference lets the
// title methods below be one-line returns.
Str255& Text(int16_t index, Str255& name)
{
    return RecordSetText(index, name);
}

} // namespace

bool GroupColorOfIndex(int16_t index, CPRGBColor& color)
{
    // Index 0 is refused like a negative one, so palette entry 0 is never handed out; the last
    // usable index is kColorCount - 1. On false, `color` is left as the caller set it.
    if (index <= 0 || index >= GroupSettingsRecord::kColorCount || CurrentGroupe == nullptr) {
        return false;
    }
    const ColorEntry& entry = CurrentGroupe->GetSettings().colors[index];
    color.red = entry.red;
    color.green = entry.green;
    color.blue = entry.blue;
    return true;
}

int32_t CompareNamesByLocale(const Str255& name1, const Str255& name2)
{
    const int result = port::CompareText(name1.View(), name2.View(), false);
    // Only the sign of the comparison is kept: a result of 5 becomes 1 and -3 becomes -1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

VRLEditDialogFormat GroupDialogFormat()
{
    VRLEditDialogFormat format;
    // With no group open, the format goes back with its initial values.
    if (CurrentGroupe != nullptr) {
        format.amountDecimals = CurrentGroupe->GetAmountDecimals();
        format.thousandsSeparator = CurrentGroupe->GetUseThousandsSeparator();
        format.position = CurrentGroupe->GetWindowPosition1();
        format.keptDevise = CurrentGroupe->GetReferenceDeviseCode();
        format.shownDevise = CurrentGroupe->GetShownDevise();
    }
    return format;
}

VRLEditDialogFormat CompteDialogFormat(VRLCompte& compte)
{
    // Decimals, separator and window position stay those of the group; only the two currencies are
    // replaced by the account's.
    VRLEditDialogFormat format = GroupDialogFormat();
    format.keptDevise = int32_t(compte.GetDeviseCode());
    format.shownDevise = int32_t(compte.GetShownDevise());
    return format;
}

// --- Names-only and untyped sets ---

Str255& VRLColumnLayoutsSet::GetKindName(Str255& name)
{
    return Text(mKindText, name);
}

bool VRLColumnLayoutsSet::EditRecord(Str255& name, void*, int32_t)
{
    return AskRecordSetName(kTextAskColumnsName, name);
}

VRLCompteListColumnsSet::VRLCompteListColumnsSet(CPResourceStorage& storage)
    : VRLColumnLayoutsSet(storage, kListColumnsType, kTextCompteListColumns)
{
}

Str255& VRLCompteOpGeneratesSet::GetKindName(Str255& name)
{
    return Text(kTextOpGenerates, name);
}

Str255& VRLCompteOpGeneratesSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewOpGenerate, name);
}

Str255& VRLDicoSet::GetKindName(Str255& name)
{
    return Text(kTextDico, name);
}

Str255& VRLDicoSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewDicoWord, name);
}

bool VRLDicoSet::EditRecord(Str255& name, CPNullStruct&)
{
    return AskRecordSetName(kTextAskDicoWord, name);
}

// --- Typed lists with an editor ---

Str255& VRLPlacementEmpruntSet::GetKindName(Str255& name)
{
    return Text(kTextPlacementsEmprunts, name);
}

Str255& VRLPlacementEmpruntSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewPlacementEmprunt, name);
}

// The name is ignored here: the dialog receives the record alone, so editing never renames an
// investment or loan.
bool VRLPlacementEmpruntSet::EditRecord(Str255&, PlacementEmprunt& record)
{
    return GetEditDialogServices().EditPlacementEmprunt(record, kPlacementEmpruntDialogMode);
}

Str255& VRLDizoroDsOpPredsSet::GetKindName(Str255& name)
{
    return Text(kTextSsOpPreds, name);
}

Str255& VRLDizoroDsOpPredsSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewSsOpPred, name);
}

bool VRLDizoroDsOpPredsSet::EditRecord(Str255& name, SousOpPredefinie& record)
{
    return GetEditDialogServices().EditSousOpPredefinie(mAccount, name, record);
}

Str255& VRLCompteLibellesSet::GetKindName(Str255& name)
{
    return Text(kTextLibelles, name);
}

Str255& VRLCompteLibellesSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewLibelle, name);
}

bool VRLCompteLibellesSet::EditRecord(Str255& name, LibelleTelematique& record)
{
    return GetEditDialogServices().EditLibelleTelematique(mAccount, name, record);
}

Str255& VRLDizoroDimulationsSet::GetKindName(Str255& name)
{
    return Text(kTextSimulations, name);
}

Str255& VRLDizoroDimulationsSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewSimulation, name);
}

// The record is read first because its link, int544, can no longer be looked up once the
// simulation is gone. A link of 0 means none, and a link to a record that no longer exists is
// skipped.
void VRLDizoroDimulationsSet::RemoveRecord(int16_t id, int16_t position)
{
    Simulation record{};
    ReadRecord(id, record);
    CPSortableResourceSet_T::RemoveRecord(id, position);
    if (record.int544 != 0 && mPlacements.Exists(record.int544)) {
        mPlacements.RemoveRecordById(record.int544);
    }
}

bool VRLDizoroDimulationsSet::EditRecord(Str255& name, Simulation& record)
{
    return GetEditDialogServices().EditSimulation(mAccount, name, record);
}

// Works on a local copy of the source and stores it last, so a refused dialog leaves no new
// simulation behind. `newId` is set only on the path that returns true.
bool VRLDizoroDimulationsSet::DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId,
                                              int16_t* position)
{
    if (!Exists(id)) {
        return false;
    }
    Simulation record{};
    ReadRecord(id, record);
    // This changes the caller's `name`, so the dialog opens with the unique name already in place.
    if (NamesMustBeUnique()) {
        MakeUniqueName(name);
    }
    int16_t loanCopy = 0;
    if (record.int544 != 0 && mPlacements.Exists(record.int544)) {
        // The loan gets its own copy of the name, since DuplicateRecord takes it by reference and
        // may alter it; the simulation's name must not follow.
        Str255 loanName = name;
        if (!mPlacements.DuplicateRecord(record.int544, loanName, false, loanCopy, nullptr)) {
            loanCopy = 0;
        }
    }
    // Assigned even when nothing was copied. Keeping the source's link would make two simulations
    // share one loan, and removing either would delete the loan of the other. For example, a
    // source linked to 12 whose loan is copied as 15 gives a copy linked to 15; if copying fails,
    // the copy is linked to 0.
    record.int544 = loanCopy;
    if (editFirst && !EditRecord(name, record)) {
        // The loan was stored before the dialog ran, so a refusal must take it out again or it
        // would stay with no simulation pointing to it.
        if (loanCopy != 0) {
            mPlacements.RemoveRecordById(loanCopy);
        }
        return false;
    }
    newId = NewUniqueId();
    AddRecordUnder(id, newId, name, record, position);
    return true;
}

// --- Categories, affectations, payment modes, cheque books ---

namespace {

// 35506 "Attention, ce mode de paiement existe déjà, regrouper les deux modes de paiement ensemble ?"
constexpr int16_t kAffectationMergeList = 355;
// List and index make up the question's number: 355 * 100 + 2 = 35502 for affectations, and 355 *
// 100 + 6 = 35506 for payment modes.
constexpr int16_t kAffectationMergeIndex = 2;
constexpr int16_t kModeMergeIndex = 6;

} // namespace

// The pointer is never read, and callers pass a null one: its type alone picks the overload, and
// so the question, for the list at hand.
bool AskListEntryMerge(const Categorie*)
{
    return AskConfirmById(kCategorieMergeList, kCategorieMergeIndex);
}

bool AskListEntryMerge(const Affectation*)
{
    return AskConfirmById(kAffectationMergeList, kAffectationMergeIndex);
}

bool AskListEntryMerge(const Mode*)
{
    return AskConfirmById(kAffectationMergeList, kModeMergeIndex);
}

template <typename X>
void VRLCompteListSet_T<X>::StoreMerged(int16_t id, const Str255& name, const X& record, bool merge)
{
    // Lives until the method returns, so the write and the rename fall within the same scope.
    const CompteCommandScope command(this->mDocument);
    // Must precede the rename: the merge can remove entry `id`, and a later write would then aim
    // at a record that is gone.
    this->WriteRecord(id, record);
    if (merge)
        RenameListEntry(this->mDocument, id, name, static_cast<const X*>(nullptr));
}

// StoreMerged is defined only in this file, so each list type needs its instantiation here,
// matching the extern declarations in the header. A new list type without one would fail to link.
template class VRLCompteListSet_T<Categorie>;
template class VRLCompteListSet_T<Affectation>;
template class VRLCompteListSet_T<Mode>;

Str255& VRLCompteCategoriesSet::GetKindName(Str255& name)
{
    return Text(kTextCategories, name);
}

Str255& VRLCompteCategoriesSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewCategorie, name);
}

void VRLCompteCategoriesSet::AddRecord(int16_t id, Str255& name, const Categorie& record, int16_t* position)
{
    // Stored before the broadcast, so that a listener looking up the new category can find it. The
    // affectation, payment mode and VAT rate sets keep the same order.
    VRLReferencedResourceSet_T::AddRecord(id, name, record, position);
    mDocument.Broadcast(kMsgClassCompte, kMsgCategorieAdded, &mDocument);
}

bool VRLCompteCategoriesSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    return RecordColorOf<Categorie>(*this, id, color);
}

bool VRLCompteCategoriesSet::EditRecord(Str255& name, Categorie& record)
{
    // Needed only to fill the dialog's argument; its value is dropped on return.
    int16_t poste = 0;
    return GetEditDialogServices().EditCategorie(name, record, false, nullptr, poste,
                                                 CompteDialogFormat(mDocument));
}

// Names alone decide the order; two categories whose names compare equal give 0 whatever their
// records hold.
int32_t VRLCompteCategoriesSet::CompareRecords(const Str255& name1, const Categorie&, const Str255& name2,
                                               const Categorie&)
{
    return CompareNamesByLocale(name1, name2);
}

Str255& VRLCompteAffectationsSet::GetKindName(Str255& name)
{
    return Text(kTextAffectations, name);
}

Str255& VRLCompteAffectationsSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewAffectation, name);
}

void VRLCompteAffectationsSet::AddRecord(int16_t id, Str255& name, const Affectation& record,
                                         int16_t* position)
{
    VRLReferencedResourceSet_T::AddRecord(id, name, record, position);
    mDocument.Broadcast(kMsgClassCompte, kMsgAffectationAdded, &mDocument);
}

bool VRLCompteAffectationsSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    return RecordColorOf<Affectation>(*this, id, color);
}

bool VRLCompteAffectationsSet::EditRecord(Str255& name, Affectation& record)
{
    return GetEditDialogServices().EditAffectation(name, record, CompteDialogFormat(mDocument));
}

Str255& VRLCompteModesSet::GetKindName(Str255& name)
{
    return Text(kTextModes, name);
}

Str255& VRLCompteModesSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewMode, name);
}

void VRLCompteModesSet::AddRecord(int16_t id, Str255& name, const Mode& record, int16_t* position)
{
    VRLReferencedResourceSet_T::AddRecord(id, name, record, position);
    mDocument.Broadcast(kMsgClassCompte, kMsgModeAdded, &mDocument);
}

bool VRLCompteModesSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    return RecordColorOf<Mode>(*this, id, color);
}

bool VRLCompteModesSet::EditRecord(Str255& name, Mode& record)
{
    // Takes the group's format, where categories and affectations take the account's, so the
    // currencies here are those of the group.
    return GetEditDialogServices().EditMode(mDocument, name, record, GroupDialogFormat());
}

Str255& VRLCompteChequiersSet::GetKindName(Str255& name)
{
    return Text(kTextChequiers, name);
}

Str255& VRLCompteChequiersSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewChequier, name);
}

bool VRLCompteChequiersSet::EditRecord(Str255& name, Chequier& record)
{
    return GetEditDialogServices().EditChequier(name, record);
}

// --- VAT rates and securities ---

void VRLCompteTauxTVASet::AddRecord(int16_t id, Str255& name, const TauxTVA& record, int16_t* position)
{
    CPSortableResourceSet_T::AddRecord(id, name, record, position);
    mAccount.Broadcast(kMsgClassCompte, kMsgTauxTVAAdded, &mAccount);
}

Str255& VRLCompteTitresSet::GetKindName(Str255& name)
{
    return Text(kTextTitres, name);
}

Str255& VRLCompteTitresSet::GetUntitledName(Str255& name)
{
    return Text(kTextNewTitre, name);
}

void VRLCompteTitresSet::AddRecord(int16_t id, Str255& name, const Titre& record, int16_t* position)
{
    VRLReferencedResourceSet_T::AddRecord(id, name, record, position);
    // A new security brings its whole initial balance into the account's opening balance. Writing
    // and removing below keep that share up to date, so initial balances should change only
    // through these methods.
    MovePointeReport(record.initialBalance);
}

void VRLCompteTitresSet::WriteRecord(int16_t id, const Titre& record)
{
    // The old balance has to be read before it is overwritten, as only the difference is moved:
    // going from 100 to 150 adds 50, and an edit that leaves the balance alone adds 0.
    Titre stored{};
    ReadRecord(id, stored);
    VRLReferencedResourceSet_T::WriteRecord(id, record);
    MovePointeReport(record.initialBalance - stored.initialBalance);
}

void VRLCompteTitresSet::RemoveRecord(int16_t id, int16_t position)
{
    // Read before removal for the same reason; a security with an initial balance of 200 then
    // moves the opening balance by -200.
    Titre stored{};
    ReadRecord(id, stored);
    VRLReferencedResourceSet_T::RemoveRecord(id, position);
    MovePointeReport(-stored.initialBalance);
}

bool VRLCompteTitresSet::EditRecord(Str255& name, Titre& record)
{
    // mEditFocus is 0 unless the edit came through ModifyTitre.
    return GetEditDialogServices().EditTitre(mDocument, name, record, mEditFocus);
}

bool VRLCompteTitresSet::ModifyTitre(int16_t id, int16_t focus)
{
    // The focus holds for this edit only, also when it raises.
    struct Restore {
        int16_t& member;
        // Holds the value from before the assignment below, so the guard must be built first. An
        // edit started inside another one thus gives the outer focus back, not 0.
        int16_t previous;
        ~Restore() { member = previous; }
    } restore{mEditFocus, mEditFocus};
    // EditRecord has no focus parameter, so the value travels through this member while
    // ModifyRecord runs.
    mEditFocus = focus;
    Str255 name;
    int16_t position = 0;
    return ModifyRecord(id, name, &position);
}

void VRLCompteTitresSet::MovePointeReport(double amount)
{
    // An unchanged balance gives a difference of exactly 0, and the report is then neither read
    // nor stored.
    if (amount == 0.0) {
        return;
    }
    MontantSet report;
    // The whole report is read and written back, so its other amounts are kept while `pointe`
    // moves.
    mDocument.GetReport(report);
    report.pointe += amount;
    mDocument.SetReport(report);
}
