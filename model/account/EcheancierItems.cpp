/*
 * Tells whether two calendar items stand for the same entry, comparing the plain numbers first so
 * that labels are collated only when everything else agrees.
 */
#include "model/account/EcheancierItems.h"

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "port/sys/Collation.h"

bool MatchEcheancierItem(const VRLUserEcheancierItem& a, const VRLUserEcheancierItem& b)
{
    return a.kind == b.kind && a.compte == b.compte && a.operationNumber == b.operationNumber &&
           SameDay(a.date.Stored(), b.date.Stored()) &&
           port::EqualText(PStringView(a.label), PStringView(b.label), false);
}
