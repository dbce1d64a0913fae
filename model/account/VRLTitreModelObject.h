#pragma once
// The model object of a security of an account (TITR).

#include "model/account/VRLRecordModelObject_T.h"
#include "model/account/VRLTitreDataStructure.h"

class VRLTitreModelObject : public VRLRecordModelObject_T<VRLTitreDataStructure, FourCharLo("Titr")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
