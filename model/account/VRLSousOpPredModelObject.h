#pragma once
// The model object of a predefined split line (SPDF); its description takes SPDF, CATE and AFFE.

#include "model/account/VRLRecordModelObject_T.h"
#include "model/account/VRLSousOpPredDataStructure.h"

class VRLSousOpPredModelObject
    : public VRLRecordModelObject_T<VRLSousOpPredDataStructure, FourCharLo("SOpP")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
