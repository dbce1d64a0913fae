/*
 * Ties the shared year template to filters: the template arguments name the month class to build,
 * the year's class code and the VRLTotaux method that supplies the cells.
 */
#pragma once
// The years and months of one filter's report, read from its document's totals.

#include "model/account/VRLCellYearModelObject_T.h"
#include "model/account/VRLMonthModelObject.h"
#include "model/totals/VRLTotaux.h"

constexpr int32_t kClassFiltresYear = FourCharLo("AnnF");

class VRLFiltresMonthModelObject : public VRLMonthModelObject {
public:
    static constexpr int32_t kClassCode = FourCharLo("MoiF");

    VRLFiltresMonthModelObject(CPModelObject& container, int16_t month, int16_t year,
                               const ExtMontantSet& cell, int16_t recordId, VRLTotaux& totaux);
};

// Its constructors are inherited, so a change to the template's constructors changes this class's
// too.
class VRLFiltresYearModelObject
    : public VRLCellYearModelObject_T<VRLFiltresMonthModelObject, kClassFiltresYear,
                                      &VRLTotaux::GetFiltreCell> {
public:
    using VRLCellYearModelObject_T::VRLCellYearModelObject_T;
};
