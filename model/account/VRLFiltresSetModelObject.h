#pragma once
// The model object of a filter sheet (FLTS) of an account or of the group: (container, totals,
// FLTS set, FLTR set, then index or name); its 'Filt' elements are the filters under the sheet.

#include "model/account/VRLRecordModelObject_T.h"

class VRLTotaux;

constexpr int32_t kClassFiltresSet = FourCharLo("FFil");

class VRLFiltresSetModelObject : public VRLRecordModelObject_T<VRLNameOnlyDataStructure, kClassFiltresSet> {
public:
    // The totals engine (none before the document made it) and the sets are not owned and
    // outlive the node.
    VRLFiltresSetModelObject(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& sheets,
                             CPResourceSet& filters);
    VRLFiltresSetModelObject(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& sheets,
                             CPResourceSet& filters, int32_t index);
    VRLFiltresSetModelObject(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& sheets,
                             CPResourceSet& filters, const Str255& name);

    // 'Filt': the filters under the sheet, by rank or by name.
    bool CountElements(int32_t classCode, int32_t& count) override;
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;
    bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node) override;

private:
    VRLTotaux* mTotaux;
    CPResourceSet& mFilters;
};
