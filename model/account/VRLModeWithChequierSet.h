#pragma once
// The account's payment modes that draw their cheques from a cheque book: those that name a
// book, and those whose book is chosen at entry. A live view over the modes set (not owned,
// which must outlive it): it follows every change of the modes, and after a removal drops the
// mode and, when it held it, announces ('RSRC', 7) with the mode's former position in the view.

#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"

class VRLModeWithChequierSet : public CPSubResourceSet_T<Mode> {
public:
    explicit VRLModeWithChequierSet(CPResourceSet& modes) : CPSubResourceSet_T<Mode>(modes) {}

    // Whether the named book is still there does not count.
    bool AcceptRecord(const Str255& /*name*/, const Mode& record) override
    {
        return record.chequierAtEntry != 0 || record.chequierId != 0;
    }
};
