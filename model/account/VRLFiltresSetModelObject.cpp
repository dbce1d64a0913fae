/*
 * Exposes a filter sheet as a node whose children are the filters placed under it. The sheets set,
 * kept by the base class, supplies the tree and the sheet's id, while the filters set is held only
 * to build the children. Class codes other than 'Filt' go to the base class. The totals pointer is
 * not used here, just handed down to each filter node.
 */
#include "model/account/VRLFiltresSetModelObject.h"

#include "foundation/CPResourceSet.h"
#include "model/account/ModelObjectFunctions.h"
#include "model/account/VRLFiltreModelObject.h"

VRLFiltresSetModelObject::VRLFiltresSetModelObject(CPModelObject& container, VRLTotaux* totaux,
                                                   CPResourceSet& sheets, CPResourceSet& filters)
    : VRLRecordModelObject_T(container, sheets), mTotaux(totaux), mFilters(filters)
{
}

VRLFiltresSetModelObject::VRLFiltresSetModelObject(CPModelObject& container, VRLTotaux* totaux,
                                                   CPResourceSet& sheets, CPResourceSet& filters,
                                                   int32_t index)
    : VRLRecordModelObject_T(container, index, sheets), mTotaux(totaux), mFilters(filters)
{
}

VRLFiltresSetModelObject::VRLFiltresSetModelObject(CPModelObject& container, VRLTotaux* totaux,
                                                   CPResourceSet& sheets, CPResourceSet& filters,
                                                   const Str255& name)
    : VRLRecordModelObject_T(container, name, sheets), mTotaux(totaux), mFilters(filters)
{
}

bool VRLFiltresSetModelObject::CountElements(int32_t classCode, int32_t& count)
{
    if (classCode != kClassFiltre) {
        return VRLRecordModelObject_T::CountElements(classCode, count);
    }
    // A sheet that does not exist counts 0 filters but still answers true, because the class code
    // itself was recognised.
    count = RecordExists() ? GetResourceSet().CountSubRecords(GetRecordId()) : 0;
    return true;
}

bool VRLFiltresSetModelObject::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    if (classCode != kClassFiltre) {
        return VRLRecordModelObject_T::GetElementByIndex(classCode, index, node);
    }
    // The int32_t index selects the filter constructor that searches by rank under this sheet.
    return MakeModelObject<VRLFiltreModelObject>(node, *this, mTotaux, GetResourceSet(), GetRecordId(),
                                                 mFilters, index);
}

bool VRLFiltresSetModelObject::GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node)
{
    if (classCode != kClassFiltre) {
        return VRLRecordModelObject_T::GetElementByName(classCode, name, node);
    }
    // The Str255 argument selects the constructor that searches by name, which ends with id 0 when
    // the filter found is not under this sheet.
    return MakeModelObject<VRLFiltreModelObject>(node, *this, mTotaux, GetResourceSet(), GetRecordId(),
                                                 mFilters, name);
}
