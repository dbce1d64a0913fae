/*
 * Holds the fixed table that ties each record type to a function making its field descriptor over
 * the sets of a given group. Descriptors are made on demand and belong to the caller, and a row
 * may give none. The order of the rows matters: categories, affectations and modes come before the
 * selections and filters whose descriptors are built over them, and the filter sheets come before
 * the filters.
 */
#include "model/group/GroupeTransferSets.h"

#include "model/account/VRLAffectationDataStructure.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLColorDataStructure.h"
#include "model/account/VRLDeviseDataStructure.h"
#include "model/account/VRLDicoDataStructure.h"
#include "model/account/VRLFilterDataStructure.h"
#include "model/account/VRLFilterSetDataStructure.h"
#include "model/account/VRLSelectionDataStructure.h"
#include "model/account/VRLTitreDataStructure.h"
#include "model/account/VRLUserCompteDataStructure.h"
#include "model/account/VRLUserModeDataStructure.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTitresSet.h"

namespace {

using Descriptor = std::unique_ptr<CPResourceStructure>;
using Import = GroupeSetImport;

// Reaches the sets held in the group's record sets. GetPreferencesSet is called only for its
// check, and must come before the pointer is dereferenced.
VRLUserRecordSets& Sets(VRLUserPreferences& group)
{
    // The typed getter raises for a group not open.
    group.GetPreferencesSet();
    return *group.GetRecordSets();
}

// The functions capture nothing and receive the group at each call, so one constant table serves
// any group.
const GroupeTransferSet kGroupeSets[] = {
    {FourCharLo("DEVI"),
     [](VRLUserPreferences& g) -> Descriptor {
         return std::make_unique<VRLDeviseDataStructure>(g.GetDevisesSet());
     },
     Import::kByCode, true},
    {FourCharLo("CPTE"),
     [](VRLUserPreferences& g) -> Descriptor {
         // The export passes over this row, but GroupeTextWriter::WriteCompte uses the same
         // descriptor class for the reference data in each account's block, so both places share
         // one set of fields.
         return std::make_unique<VRLUserCompteDataStructure>(g.GetDizorodSet());
     },
     Import::kMerge, false},
    {FourCharLo("CATE"),
     [](VRLUserPreferences& g) -> Descriptor {
         return std::make_unique<VRLCategorieDataStructure>(g.GetCategoriesSet());
     },
     Import::kMerge, true},
    {FourCharLo("AFFE"),
     [](VRLUserPreferences& g) -> Descriptor {
         return std::make_unique<VRLAffectationDataStructure>(g.GetAffectationsSet());
     },
     Import::kMerge, true},
    {FourCharLo("MODE"),
     [](VRLUserPreferences& g) -> Descriptor {
         return std::make_unique<VRLUserModeDataStructure>(g.GetModesSet());
     },
     Import::kMerge, true},
    {FourCharLo("TITR"),
     [](VRLUserPreferences& g) -> Descriptor {
         return std::make_unique<VRLTitreDataStructure>(g.GetTitresSet());
     },
     Import::kReadOnly, true},
    {FourCharLo("COLO"),
     [](VRLUserPreferences& g) -> Descriptor {
         // Without a palette there is nothing to build a descriptor on; callers must test for
         // null, as the export does before it writes the block.
         if (g.GetColorsSet() == nullptr)
             return nullptr;
         return std::make_unique<VRLColorDataStructure>(*g.GetColorsSet());
     },
     Import::kColors, true},
    {FourCharLo("TIER"),
     [](VRLUserPreferences& g) -> Descriptor {
         return std::make_unique<VRLDicoDataStructure>(*Sets(g).dico);
     },
     Import::kMerge, true},
    {FourCharLo("SEL "),
     [](VRLUserPreferences& g) -> Descriptor {
         VRLUserRecordSets& sets = Sets(g);
         // The selections' descriptor also takes the categories, affectations and modes, so all
         // four sets must come from the same group.
         return std::make_unique<VRLSelectionDataStructure>(*sets.selections, *sets.categories,
                                                            *sets.affectations, *sets.modes);
     },
     Import::kMerge, true},
    {FourCharLo("FLTS"),
     [](VRLUserPreferences& g) -> Descriptor {
         return std::make_unique<VRLFilterSetDataStructure>(*Sets(g).filterSheets);
     },
     Import::kMerge, true},
    {FourCharLo("FLTR"),
     [](VRLUserPreferences& g) -> Descriptor {
         VRLUserRecordSets& sets = Sets(g);
         // Takes the filter sheets besides the sets a selection needs, five sets in all.
         return std::make_unique<VRLFilterDataStructure>(*sets.filters, *sets.filterSheets, *sets.categories,
                                                         *sets.affectations, *sets.modes);
     },
     Import::kMerge, true},
};

} // namespace

std::span<const GroupeTransferSet> GetGroupeTransferSets()
{
    // The span views a static array, so it stays valid after the call and a row's index does not
    // change while the program runs.
    return kGroupeSets;
}
