/*
 * Builds, re-reads and frees the stored record sets of one group. The constructor creates them in
 * dependency order, because several take references to sets made before them. TakeStoredOrders
 * makes the ordered sets read their order again while the group stays open. The destructor frees
 * the sets by name, dependants before what they refer to, with the note sets first and the order
 * set last.
 */
#include "model/group/VRLUserRecordSets.h"

#include "model/account/AccountResourceSets.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserPostesSet.h"

#include <initializer_list>

VRLUserRecordSets::VRLUserRecordSets(VRLUserPreferences& group, CPResourceStorage& storage)
{
    indexes = std::make_unique<VRLUserResIndexesSet>(storage);
    preferences = std::make_unique<VRLUserPreferencesSet>(storage);
    dizorod = std::make_unique<VRLUserDizorodSet>(group, storage, *indexes);
    events = std::make_unique<VRLUserDizorodEventsSet>(storage, *dizorod);
    devises = std::make_unique<VRLUserDevisesSet>(group, storage, *indexes);
    modes = std::make_unique<VRLUserModesSet>(group, storage, *indexes);
    categories = std::make_unique<VRLUserCategoriesSet>(group, storage, *indexes);
    affectations = std::make_unique<VRLUserAffectationsSet>(group, storage, *indexes);
    postes = std::make_unique<VRLUserPostesSet>(group, storage, *indexes, *categories);
    postesExtra = std::make_unique<VRLUserPostesExtraSet>(storage, *postes);
    // This dereferences modes, categories and affectations, so it must stay below their creation.
    // Filters and selections both receive this same trio.
    const VRLGroupMaskSets maskSets{*categories, *affectations, *modes};
    filters = std::make_unique<VRLUserFiltersSet>(group, storage, maskSets);
    filterSheets = std::make_unique<VRLUserFiltersSetsSet>(group, storage, *indexes, *filters);
    dico = std::make_unique<VRLUserDicoSet>(storage, *indexes);
    selections = std::make_unique<VRLUserOpSelectionsSet>(group, storage, *indexes, maskSets);
    columns = std::make_unique<VRLUserColumnsSet>(storage);
    listColumns = std::make_unique<VRLUserListColumnsSet>(storage);
    tablePrefs = std::make_unique<VRLTablePrefsSet>(storage);
    windowPlacements = std::make_unique<CPResourceSet_T<WindowPlacementRecord>>(storage, FourCharLo("WPOS"));
    dialogPositions = std::make_unique<CPResourceSet_T<CPPoint>>(storage, kDialogPositionsType);
    pageSetups = std::make_unique<VRLPageSetupSet>(storage);
    notesText = std::make_unique<VRLSmallNotesTextSet>(storage);
    notesStyle = std::make_unique<VRLSmallNotesStyleSet>(storage);
    notesInfos = std::make_unique<VRLSmallNotesInfosSet>(storage);
}

// Leaves the three pointers null, so code that runs afterwards must not use the notes. The
// destructor calls it again without harm, since resetting an empty unique_ptr does nothing.
void VRLUserRecordSets::DeleteNoteSets()
{
    notesText.reset();
    notesStyle.reset();
    notesInfos.reset();
}

// Each pointer in the list is dereferenced without a test, so all eight sets must still exist when
// this runs.
void VRLUserRecordSets::TakeStoredOrders()
{
    // The categories take the budget lines' tree with theirs.
    for (CPResourceSet* set : std::initializer_list<CPResourceSet*>{
             dizorod.get(), devises.get(), modes.get(), categories.get(), affectations.get(),
             filterSheets.get(), dico.get(), selections.get()})
        set->TakeStoredOrder();
}

// Left to themselves the members would be destroyed in reverse order of declaration; the resets
// impose another order.
VRLUserRecordSets::~VRLUserRecordSets()
{
    DeleteNoteSets();
    // The events were built with a reference to dizorod, so they are freed before it.
    events.reset();
    dizorod.reset();
    devises.reset();
    modes.reset();
    // The extras follow the budget lines, which follow the categories: free them first.
    postesExtra.reset();
    postes.reset();
    categories.reset();
    affectations.reset();
    selections.reset();
    filterSheets.reset();
    filters.reset();
    dico.reset();
    preferences.reset();
    columns.reset();
    listColumns.reset();
    tablePrefs.reset();
    windowPlacements.reset();
    dialogPositions.reset();
    pageSetups.reset();
    // Many of the sets above were given a reference to the order set, which therefore has to
    // outlive them.
    indexes.reset();
}
