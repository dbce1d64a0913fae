#pragma once
// A write the file stream refused before any byte because another program wrote into its file in
// place or cut it: worded as a change not stored (49060 with the cause, 49079 or 49043, naming the
// file), so any door says it as it is; the cause alone for the texts that word it otherwise (a
// note's close, 49056 and 49064).

#include "foundation/CPException.h"
#include "foundation/Str255.h"

#include <initializer_list>

class CPFileStream;

class CPFileChangedBehind : public CPException {
public:
    // The refusal for `file`, which another program wrote into or cut (CPFileStream::WrittenBehind).
    explicit CPFileChangedBehind(CPFileStream& file);
    const Str255& Cause() const { return mCause; }

private:
    explicit CPFileChangedBehind(const Str255& cause);
    Str255 mCause;
};

// The first of `files` (a null one skipped) another program wrote into or cut, looked at once in the
// door's work; null when each is in place.
CPFileStream* FirstWrittenBehind(std::initializer_list<CPFileStream*> files);
