#pragma once
// The model object of a category (CATE) of an account or of the group: (container, totals, CATE
// set, then index or name); its 'AnnB' elements are the years of the category's balance.

#include "model/account/VRLBilanYearModelObject.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLYearsRecordModelObject_T.h"

class VRLCategorieModelObject
    : public VRLYearsRecordModelObject_T<VRLCategorieDataStructure, FourCharLo("Cate"),
                                         VRLBilanYearModelObject> {
public:
    using VRLYearsRecordModelObject_T::VRLYearsRecordModelObject_T;
};
