/*
 * Serves the amounts of one set from a private copy, so later changes to the source do not show.
 */
#include "model/account/VRLMontantPrevEngPointe.h"

VRLMontantPrevEngPointe::VRLMontantPrevEngPointe(CPModelObject& container, const MontantSet& amounts)
    : CPTempModelObject(container, kClassMontantPrevEngPointe), mAmounts(amounts)
{
}

// The pointer leads into this node's own copy and is valid only while the node lives. The total is
// computed, has no address to return, and so is handled apart in GetProperty.
double* VRLMontantPrevEngPointe::AmountOf(FourCharCode property)
{
    switch (property) {
    case kPropertyPrevu:
        return &mAmounts.prevu;
    case kPropertyEngage:
        return &mAmounts.engage;
    case kPropertyPointe:
        return &mAmounts.pointe;
    default:
        return nullptr;
    }
}

bool VRLMontantPrevEngPointe::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    if (property == kPropertyTotal) {
        value = CPPropertyValue::Number(mAmounts.Total());
        return true;
    }
    if (const double* amount = AmountOf(property)) {
        value = CPPropertyValue::Number(*amount);
        return true;
    }
    return CPTempModelObject::GetProperty(property, value);
}
