#pragma once
// What VRLPocket's entry screen commits on its store, for the sync's tests that start from the
// handheld's side.

#include "handheld/app/CDazodoDataStore.h"
#include "sync/provider/tests/DeviceLinkFixture.h"

#include <string_view>

// An expense of `cents` entered today, engagé, as the entry screen commits it, in the account at
// store position `comptePos`; a transfer to the account at store position `destinationPos` when it
// is not -1 ("Virement" ticked).
inline void EnterHandheldEntry(CDazodoDataStore& store, int comptePos, int64_t cents, std::string_view label,
                               uint32_t stamp, int destinationPos = -1)
{
    SaisieEntry& e = store.Entry();
    e = SaisieEntry{};
    e.montant = uint64_t(cents);
    e.etat = kEtatEngage;
    e.date = e.dateValeur = CDazodoDataStore::Now();
    e.mois = int16_t(CDazodoDataStore::LocalOf(e.date).tm_mon);
    e.comptePos = int16_t(comptePos);
    e.compteDestPos = int16_t(destinationPos);
    e.virement = destinationPos >= 0 ? 1 : 0;
    SetDazodoText(e.libelle, device_link::W(label));
    store.SplitItems().clear();
    store.CommitOperation(-1, stamp);
}

// A transfer entered as the entry screen commits it: "Virement" ticked, the expense in the account
// at store position `comptePos`, the other account (file id `destination`) its destination.
inline void EnterHandheldTransfer(CDazodoDataStore& store, int comptePos, uint32_t destination, int64_t cents,
                                  std::string_view label, uint32_t stamp)
{
    EnterHandheldEntry(store, comptePos, cents, label, stamp, store.FindById(kKindCompte, destination, 0, 0));
}
