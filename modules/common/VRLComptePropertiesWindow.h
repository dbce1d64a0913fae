#pragma once
// The properties window of an account: nineteen panes over the account's settings and record
// sets, opened on the pane the account remembers and at the group's second remembered place,
// both stored back when it closes. The desktop's account windows run it.

#include <cstdint>

class VRLCompte;
struct CPPrefsPaneRequest;

// The pane numbers, in the order the window builds them: the numbers callers remember.
enum class VRLComptePane : int16_t {
    kIdentite = 1,
    kCompte,
    kBanque,
    kCategories,
    kAffectations,
    kChequiers,
    kModes,
    kTitres,
    kDico,
    kAutomatiques,
    kPredefinies,
    kSousPredefinies,
    kListe,
    kInternet,
    kLibelles,
    kSelections,
    kDestinations,
    kEcheancier,
    kFiltres,
};
constexpr int16_t kComptePaneCount = 19;

// `request` goes to the first pane shown (a record-set pane acts on it).
void RunComptePropertiesWindow(VRLCompte& compte, const CPPrefsPaneRequest* request);

// The account's parameters dialog: the "Compte" pane alone, in the properties window's frame,
// title and place. Accepted, it applies the pane; the account then remembers that pane.
void RunCompteParamsDialog(VRLCompte& compte);
