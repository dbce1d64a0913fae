/*
 * Answers for an expense and income pair: the total as a number, and each side as a node of its
 * own. Codes it does not know go to the base class.
 */
#include "model/account/VRLMontantDepRecPrevEngPointe.h"

#include "model/account/ModelObjectFunctions.h"
#include "model/account/VRLMontantPrevEngPointe.h"

VRLMontantDepRecPrevEngPointe::VRLMontantDepRecPrevEngPointe(CPModelObject& container, int32_t classCode,
                                                             const ExtMontantSet& amounts)
    : CPTempModelObject(container, classCode), mClassCode(classCode), mAmounts(amounts)
{
}

bool VRLMontantDepRecPrevEngPointe::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    if (property == kPropertyDepRecTotal) {
        value = CPPropertyValue::Number(mAmounts.Total());
        return true;
    }
    return CPTempModelObject::GetProperty(property, value);
}

bool VRLMontantDepRecPrevEngPointe::GetPropertyObject(FourCharCode property, CPModelObjectPtr& node)
{
    // The first of the pair is the expense side and the second the income side. The child copies
    // the amounts it receives, so it does not read this node's copy afterwards.
    if (property == kPropertyDepenses) {
        return MakeModelObject<VRLMontantPrevEngPointe>(node, *this, mAmounts.first);
    }
    if (property == kPropertyRecettes) {
        return MakeModelObject<VRLMontantPrevEngPointe>(node, *this, mAmounts.second);
    }
    return CPTempModelObject::GetPropertyObject(property, node);
}
