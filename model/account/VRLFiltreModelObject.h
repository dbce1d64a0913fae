#pragma once
// The model object of a filter (FLTR) inside a filter sheet (FLTS), found by its rank under the
// sheet or by its name among the sheet's filters; its 'AnnF' elements are the years of the
// filter's report in its document's totals.

#include "foundation/CPSubResourceModelObject.h"
#include "model/account/VRLRecordModelObject_T.h"

class VRLTotaux;

constexpr int32_t kClassFiltre = FourCharLo("Filt");

class VRLFiltreModelObject : public VRLNameOnlyDataStructure, public CPSubResourceModelObject {
public:
    // The totals engine (none before the document made it) and the sets are not owned and
    // outlive the node.
    VRLFiltreModelObject(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& sheets, int16_t sheetId,
                         CPResourceSet& filters, int32_t rank);
    // A filter of that name that is not under the sheet is none (id 0).
    VRLFiltreModelObject(CPModelObject& container, VRLTotaux* totaux, CPResourceSet& sheets, int16_t sheetId,
                         CPResourceSet& filters, const Str255& name);

    int32_t GetClassCode() override { return kClassFiltre; }
    using CPSubResourceModelObject::GetResourceSet;
    // 'AnnF': 65535 years; by index the year, by name the year the name reads as.
    bool CountElements(int32_t classCode, int32_t& count) override;
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;
    bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node) override;

private:
    VRLTotaux* mTotaux;
};
