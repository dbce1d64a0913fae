/*
 * Exposes one filter as a node that acts both as its own record description and as an element of
 * its sheet. Queries for elements are offered first to the year helpers, and whatever they decline
 * goes on to the sub-resource base. The totals pointer is only passed along to the year nodes.
 */
#include "model/account/VRLFiltreModelObject.h"

#include "model/account/VRLFiltresYearModelObject.h"

// The description base is listed first in the class, so it is already built when *this is handed
// to the second base.
VRLFiltreModelObject::VRLFiltreModelObject(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& sheets,
                                           int16_t sheetId, CPResourceSet& filters, int32_t rank)
    : VRLNameOnlyDataStructure(filters),
      CPSubResourceModelObject(container, sheets, sheetId, filters, rank,
                               static_cast<const VRLNameOnlyDataStructure&>(*this), kClassFiltre),
      mTotaux(totaux)
{
}

VRLFiltreModelObject::VRLFiltreModelObject(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& sheets,
                                           int16_t sheetId, CPResourceSet& filters, const Str255& name)
    : VRLNameOnlyDataStructure(filters),
      CPSubResourceModelObject(container, sheets, sheetId, filters, name,
                               static_cast<const VRLNameOnlyDataStructure&>(*this), kClassFiltre),
      mTotaux(totaux)
{
    int32_t rank = 0;
    // The name may match a filter held by another sheet; having no rank under this one, it is
    // reset to id 0.
    if (GetRecordId() != 0 && !GetSubIndex(rank)) {
        SetRecordId(0);
    }
}

bool VRLFiltreModelObject::CountElements(int32_t classCode, int32_t& count)
{
    return CountYears<VRLFiltresYearModelObject>(classCode, count) ||
           CPSubResourceModelObject::CountElements(classCode, count);
}

bool VRLFiltreModelObject::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    return MakeYear<VRLFiltresYearModelObject>(*this, classCode, index, GetRecordId(), mTotaux, node) ||
           CPSubResourceModelObject::GetElementByIndex(classCode, index, node);
}

bool VRLFiltreModelObject::GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node)
{
    // The name is converted to a year whatever the class code, before MakeYear can decline it.
    return MakeYear<VRLFiltresYearModelObject>(*this, classCode, YearFromName(name), GetRecordId(), mTotaux,
                                               node) ||
           CPSubResourceModelObject::GetElementByName(classCode, name, node);
}
