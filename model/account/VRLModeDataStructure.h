#pragma once
// A payment mode of an account (MODE, 98 bytes): its cheque book by name or "À la saisie",
// its debit and credit rules, its card.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLModeDataStructure : public VRLRecordSetDataStructure {
public:
    VRLModeDataStructure(CPResourceSet& set, CPResourceSet& chequiers);
};
