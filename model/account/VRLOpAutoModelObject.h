#pragma once
// The model object of an automatic operation (AUTO); its description takes AUTO, AUSO, SPDF, CATE,
// AFFE, MODE and DEST.

#include "model/account/VRLOpAutoDataStructure.h"
#include "model/account/VRLRecordModelObject_T.h"

class VRLOpAutoModelObject : public VRLRecordModelObject_T<VRLOpAutoDataStructure, FourCharLo("OpeA")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
