#pragma once
// The model object of a cheque book of an account (CHQS).

#include "model/account/VRLChequierDataStructure.h"
#include "model/account/VRLRecordModelObject_T.h"

class VRLChequierModelObject : public VRLRecordModelObject_T<VRLChequierDataStructure, FourCharLo("Chq ")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
