#pragma once
// A cheque book (CHQS, 16 bytes). "N° du suivant" is the first number plus the 16-bit
// value at offset 14: only those 2 bytes are touched, and a next number they cannot hold is refused.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLChequierDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLChequierDataStructure(CPResourceSet& set);
};
