#include "model/account/CompteChangeScope.h"

#include "foundation/CPException.h"
#include "model/account/VRLCompte.h"

namespace {

// The command scopes open in the program.
int sOpenScopes = 0;

} // namespace

void BeginCompteCommand(VRLCompte& compte)
{
    compte.BeginCommand();
    ++sOpenScopes;
}

void EndCompteCommand(VRLCompte& compte)
{
    --sOpenScopes;
    compte.EndCommand();
}

CompteCommandScope::CompteCommandScope(VRLCompte& compte) : mCompte(compte)
{
    BeginCompteCommand(mCompte);
}

CompteCommandScope::~CompteCommandScope()
{
    EndCompteCommand(mCompte);
}

void StoreCompteCommandSoFar(VRLCompte& compte)
{
    // Only the outermost scope's end stores; outside any scope every write went at once.
    if (sOpenScopes != 1)
        return;
    compte.EndCommand();
    compte.BeginCommand();
    // A step the files did not take (said by the store) ends the person's command there.
    if (compte.WritesRefused())
        throw CPException(kExceptionSilent);
}

void TryWaitingCompteStore(VRLCompte& compte)
{
    if (sOpenScopes != 1 || !compte.WritesRefused())
        return;
    compte.EndCommand();
    compte.BeginCommand();
}

CompteChangeScope::CompteChangeScope(VRLCompte& compte) : mCommand(compte), mCompte(compte)
{
    mCompte.Broadcast(kMsgClassCompte, kMsgCompteChangeBegin, nullptr);
}

CompteChangeScope::~CompteChangeScope()
{
    mCompte.Broadcast(kMsgClassCompte, kMsgCompteChangeEnd, nullptr);
}
