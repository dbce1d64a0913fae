/*
 * Opens a group module from a four-character code and answers the object for it. SetProperty
 * stores the code first; GetObject then looks it up in a table, calls the group's opening method
 * and reads the module back from the group's slot. A code is checked against the table only in
 * GetObject, not when it is set.
 */
#include "modules/common/VRLUserModuleCreatorObject.h"

#include "foundation/CPLifeDependant.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLModule.h"

namespace {

// One row ties a code to the call that opens the module and to the slot where the group keeps it.
// Slot and call must name the same module, since GetObject reads the slot right after the call.
struct ModuleOpener {
    FourCharCode code;
    GroupeModuleSlot slot;
    void (*open)(VRLUserPreferences&);
};

// The four codes starting with eBi share OpenBilanModule and differ by its argument, 0 to 3, and
// by their slot.
const ModuleOpener kOpeners[] = {
    {FourCharLo("eSol"), GroupeModuleSlot::kSoldes, [](VRLUserPreferences& g) { g.OpenSoldesModule(); }},
    {FourCharLo("eBil"), GroupeModuleSlot::kBilan, [](VRLUserPreferences& g) { g.OpenBilanModule(0); }},
    {FourCharLo("eBiD"), GroupeModuleSlot::kBilanDepenses,
     [](VRLUserPreferences& g) { g.OpenBilanModule(1); }},
    {FourCharLo("eBiR"), GroupeModuleSlot::kBilanRecettes,
     [](VRLUserPreferences& g) { g.OpenBilanModule(2); }},
    {FourCharLo("eBiE"), GroupeModuleSlot::kBilanEpargne,
     [](VRLUserPreferences& g) { g.OpenBilanModule(3); }},
    {FourCharLo("eFil"), GroupeModuleSlot::kFiltres, [](VRLUserPreferences& g) { g.OpenFiltresModule(); }},
    {FourCharLo("eTre"), GroupeModuleSlot::kTresor, [](VRLUserPreferences& g) { g.OpenTresorModule(); }},
    {FourCharLo("ePor"), GroupeModuleSlot::kTitres, [](VRLUserPreferences& g) { g.OpenTitresModule(); }},
    {FourCharLo("eBud"), GroupeModuleSlot::kBudget, [](VRLUserPreferences& g) { g.OpenBudgetModule(); }},
};

} // namespace

VRLUserModuleCreatorObject::VRLUserModuleCreatorObject(VRLUserPreferences& groupe)
    : CPTempModelObject(groupe, kModuleClass), mGroupe(groupe)
{
}

int32_t VRLUserModuleCreatorObject::GetClassCode()
{
    return kModuleClass;
}

CPNullObject* VRLUserModuleCreatorObject::GetObject()
{
    for (const ModuleOpener& opener : kOpeners) {
        // The initial code 0 equals no row, so the loop ends and the answer is null.
        if (opener.code != mModuleCode)
            continue;
        opener.open(mGroupe);
        // Read only after opening, as the slot may be empty before. The cast gives null if the
        // slot holds nothing or something other than a VRLModule, and that null is answered.
        auto* module = dynamic_cast<VRLModule*>(mGroupe.GetModuleSlot(opener.slot));
        return module != nullptr ? module->GetObject() : nullptr;
    }
    return nullptr;
}

bool VRLUserModuleCreatorObject::SetProperty(FourCharCode property, const CPPropertyValue& value)
{
    if (property != kPropertyType)
        return false;
    switch (value.GetKind()) {
    case CPPropertyValue::Kind::kInteger:
        mModuleCode = FourCharCode(value.GetInteger());
        return true;
    case CPPropertyValue::Kind::kText:
        // The length is tested before anything is stored, so a text of three characters is refused
        // and the earlier code stays.
        if (value.GetText().GetLength() != 4)
            return false;
        mModuleCode = Str255(value.GetText()).ToFourCharCode();
        return true;
    default:
        return false;
    }
}
