/*
 * Builds a month node from its cell alone; the record id and the totals are accepted but ignored.
 */
#include "model/account/VRLFiltresYearModelObject.h"

VRLFiltresMonthModelObject::VRLFiltresMonthModelObject(CPModelObject& container, int16_t month, int16_t year,
                                                       const ExtMontantSet& cell, int16_t, VRLTotaux&)
    : VRLMonthModelObject(container, kClassCode, month, year, cell)
{
}
