#include "model/account/CompteTransferSets.h"

#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLAffectationDataStructure.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLChequierDataStructure.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLDestinationDataStructure.h"
#include "model/account/VRLDicoDataStructure.h"
#include "model/account/VRLFilterDataStructure.h"
#include "model/account/VRLFilterSetDataStructure.h"
#include "model/account/VRLLibelleTelDataStructure.h"
#include "model/account/VRLModeDataStructure.h"
#include "model/account/VRLOpAutoDataStructure.h"
#include "model/account/VRLOpPredDataStructure.h"
#include "model/account/VRLSelectionDataStructure.h"
#include "model/account/VRLSimulationDataStructure.h"
#include "model/account/VRLSousOpPredDataStructure.h"
#include "model/account/VRLTitreDataStructure.h"

namespace {

using Descriptor = std::unique_ptr<CPResourceStructure>;

const CompteTransferSet kCompteSets[] = {
    {FourCharLo("TIER"),
     [](VRLCompte& c) -> Descriptor { return std::make_unique<VRLDicoDataStructure>(c.GetDicoSet()); }},
    {FourCharLo("CATE"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLCategorieDataStructure>(c.GetCategoriesSet());
     }},
    {FourCharLo("AFFE"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLAffectationDataStructure>(c.GetAffectationsSet());
     }},
    {FourCharLo("DEST"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLDestinationDataStructure>(c.GetTargetsSet());
     }},
    {FourCharLo("CHQS"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLChequierDataStructure>(c.GetChequiersSet());
     }},
    {FourCharLo("MODE"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLModeDataStructure>(c.GetModesSet(), c.GetChequiersSet());
     }},
    {FourCharLo("SPDF"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLSousOpPredDataStructure>(c.GetSsOpPredsSet(), c.GetCategoriesSet(),
                                                             c.GetAffectationsSet());
     }},
    {FourCharLo("AUTO"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLOpAutoDataStructure>(
             c.GetOpAutosSet(), c.GetAutosSsOpsSet(), c.GetSsOpPredsSet(), c.GetCategoriesSet(),
             c.GetAffectationsSet(), c.GetModesSet(), c.GetTargetsSet());
     }},
    {FourCharLo("PDEF"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLOpPredDataStructure>(
             c.GetOpPredsSet(), c.GetPredSsOpsSet(), c.GetSsOpPredsSet(), c.GetCategoriesSet(),
             c.GetAffectationsSet(), c.GetModesSet(), c.GetTargetsSet());
     }},
    {FourCharLo("TITR"),
     [](VRLCompte& c) -> Descriptor { return std::make_unique<VRLTitreDataStructure>(c.GetTitresSet()); }},
    {FourCharLo("LIBM"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLLibelleTelDataStructure>(c.GetLibellesSet(), c.GetCategoriesSet(),
                                                             c.GetAffectationsSet(), c.GetModesSet());
     }},
    {FourCharLo("SIMU"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLSimulationDataStructure>(c.GetSimulationsSet());
     }},
    {FourCharLo("SEL "),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLSelectionDataStructure>(c.GetSelectionsSet(), c.GetCategoriesSet(),
                                                            c.GetAffectationsSet(), c.GetModesSet());
     }},
    {FourCharLo("FLTS"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLFilterSetDataStructure>(c.GetFiltersSetsSet());
     }},
    {FourCharLo("FLTR"),
     [](VRLCompte& c) -> Descriptor {
         return std::make_unique<VRLFilterDataStructure>(c.GetFiltersSet(), c.GetFiltersSetsSet(),
                                                         c.GetCategoriesSet(), c.GetAffectationsSet(),
                                                         c.GetModesSet());
     }},
};

} // namespace

std::span<const CompteTransferSet> GetCompteTransferSets()
{
    return kCompteSets;
}
