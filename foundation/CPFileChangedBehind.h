#pragma once
// A write the file stream refused before any byte because another program wrote into its file in
// place or cut it: worded as a change not stored (49060 with the cause, 49079 or 49043, naming the
// file), so any door says it as it is; the cause alone for the texts that word it otherwise (a
// note's close, 49056 and 49064).

#include "foundation/CPException.h"
#include "foundation/Str255.h"

struct CPFileSpec;

class CPFileChangedBehind : public CPException {
public:
    CPFileChangedBehind(const CPFileSpec& file, bool cut);
    const Str255& Cause() const { return mCause; }

private:
    Str255 mCause;
};
