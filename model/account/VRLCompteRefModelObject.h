#pragma once
// The model object of one account reference of the group (CPTE), by index or by name. The group
// answers its account's own properties through it.

#include "model/account/VRLRecordModelObject_T.h"
#include "model/account/VRLUserCompteDataStructure.h"

class VRLCompteRefModelObject
    : public VRLRecordModelObject_T<VRLUserCompteDataStructure, FourCharLo("CptA")> {
public:
    using VRLRecordModelObject_T::VRLRecordModelObject_T;
};
