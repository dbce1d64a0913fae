#pragma once
// The group copy maker over group files: after the record sets it carries the file aliases
// ('FILR') of the source's storage, through which the account references find their files.

#include "model/group/VRLUserPrefsCopyMaker.h"

class VRLWinUserPrefsCopyMaker : public VRLUserPrefsCopyMaker {
public:
    VRLWinUserPrefsCopyMaker(VRLUserPreferences& source, CPDialDialog& progress);

    // The copy into `destination` re-based on `currency` (0: none); the third value is not used.
    void Copy(VRLUserPreferences& destination, int32_t currency, int32_t unused);

protected:
    void CopyResourceSets() override;
};
