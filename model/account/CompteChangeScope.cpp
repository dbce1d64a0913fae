#include "model/account/CompteChangeScope.h"

#include "model/account/VRLCompte.h"

CompteChangeScope::CompteChangeScope(VRLCompte& compte) : mCompte(compte)
{
    mCompte.Broadcast(kMsgClassCompte, kMsgCompteChangeBegin, nullptr);
}

CompteChangeScope::~CompteChangeScope()
{
    mCompte.Broadcast(kMsgClassCompte, kMsgCompteChangeEnd, nullptr);
}
