#pragma once
// The model object of a payment mode of the group (MODE).

#include "model/account/VRLRecordModelObject_T.h"
#include "model/account/VRLUserModeDataStructure.h"

class VRLUserModeModelObject : public VRLRecordModelObject_T<VRLUserModeDataStructure, FourCharLo("Mode")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
