#pragma once
// The model object of a predefined operation (PDEF); its description takes PDEF, PDSO, SPDF, CATE,
// AFFE, MODE and DEST.

#include "model/account/VRLOpPredDataStructure.h"
#include "model/account/VRLRecordModelObject_T.h"

class VRLOpPredModelObject : public VRLRecordModelObject_T<VRLOpPredDataStructure, FourCharLo("OpeP")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
