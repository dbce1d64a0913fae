/*
 * Hands month, year and cell to the shared month object under the balance month's own class code.
 */
#include "model/account/VRLBilanYearModelObject.h"

VRLBilanMonthModelObject::VRLBilanMonthModelObject(CPModelObject& container, int16_t month, int16_t year,
                                                   const ExtMontantSet& cell, int16_t, VRLTotaux&)
    : VRLMonthModelObject(container, kClassCode, month, year, cell)
{
}
