#pragma once
// The model object of a currency of the group (DEVI).

#include "model/account/VRLDeviseDataStructure.h"
#include "model/account/VRLRecordModelObject_T.h"

class VRLDeviseModelObject : public VRLRecordModelObject_T<VRLDeviseDataStructure, FourCharLo("Devi")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
