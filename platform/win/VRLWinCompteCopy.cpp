// Copying an account into a new file pair.

#include "foundation/CPException.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/Str255.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinCompteCopyMaker.h"

void VRLWinCompte::SaveCopyTo(const CPFileSpec& target, CPDialDialog* progress, FourCharCode currency,
                              int32_t historyDate)
{
    const CPFileSpec compteTarget = PairFileOfType(target, kCompteFileType);
    if (IsFile(compteTarget))
        throw CPException(Str255::FromStringTable(kWinCompteFilesList, kTextCopyOntoItself).GetPtr());
    // Only a complete copy replaces the target, and never half of it.
    WritePairInPlace(compteTarget, [&](const CPFileSpec& temporary) {
        VRLWinCompte copy(GetOwner(), temporary, false);
        copy.Initialise(true, false);
        CopyInto(copy, progress, currency, historyDate);
        // What its close writes is part of the copy.
        copy.CloseWritten();
    });
}

void VRLWinCompte::CopyInto(VRLWinCompte& destination, CPDialDialog* progress, FourCharCode currency,
                            int32_t historyDate)
{
    VRLWinCompteCopyMaker maker(*this, progress);
    maker.Copy(destination, currency, historyDate);
}
