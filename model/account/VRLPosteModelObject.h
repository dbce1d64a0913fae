#pragma once
// The model object of a budget line (PBDG) of the group: (container, the group's totals, PBDG set,
// then index or name); its 'AnnD' elements are the years of the line's budget.

#include "model/account/VRLBudgetYearModelObject.h"
#include "model/account/VRLPosteDataStructure.h"
#include "model/account/VRLYearsRecordModelObject_T.h"

class VRLPosteModelObject : public VRLYearsRecordModelObject_T<VRLPosteDataStructure, FourCharLo("Post"),
                                                               VRLBudgetYearModelObject> {
public:
    using VRLYearsRecordModelObject_T::VRLYearsRecordModelObject_T;
};
