#include "model/account/CompteChangeScope.h"

#include "model/account/VRLCompte.h"

CompteCommandScope::CompteCommandScope(VRLCompte& compte) : mCompte(compte)
{
    mCompte.BeginCommand();
}

CompteCommandScope::~CompteCommandScope()
{
    mCompte.EndCommand();
}

CompteChangeScope::CompteChangeScope(VRLCompte& compte) : mCommand(compte), mCompte(compte)
{
    mCompte.Broadcast(kMsgClassCompte, kMsgCompteChangeBegin, nullptr);
}

CompteChangeScope::~CompteChangeScope()
{
    mCompte.Broadcast(kMsgClassCompte, kMsgCompteChangeEnd, nullptr);
}
