/*
 * Fits a category's balance to the shared year template, which receives the month type, the year's
 * class code and the VRLTotaux function that gives a category's cell.
 */
#pragma once
// The years and months of one category's balance, read from its document's totals.

#include "model/account/VRLCellYearModelObject_T.h"
#include "model/account/VRLMonthModelObject.h"
#include "model/totals/VRLTotaux.h"

constexpr int32_t kClassBilanYear = FourCharLo("AnnB");

class VRLBilanMonthModelObject : public VRLMonthModelObject {
public:
    static constexpr int32_t kClassCode = FourCharLo("MoiB");

    VRLBilanMonthModelObject(CPModelObject& container, int16_t month, int16_t year, const ExtMontantSet& cell,
                             int16_t recordId, VRLTotaux& totaux);
};

// The cell function is fixed in the type, so the inherited constructors need no argument for it.
class VRLBilanYearModelObject : public VRLCellYearModelObject_T<VRLBilanMonthModelObject, kClassBilanYear,
                                                                &VRLTotaux::GetCategorieCell> {
public:
    using VRLCellYearModelObject_T::VRLCellYearModelObject_T;
};
