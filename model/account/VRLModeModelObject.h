#pragma once
// The model object of a payment mode of an account; its description takes the MODE and CHQS sets.

#include "model/account/VRLModeDataStructure.h"
#include "model/account/VRLRecordModelObject_T.h"

class VRLModeModelObject : public VRLRecordModelObject_T<VRLModeDataStructure, FourCharLo("Mode")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
