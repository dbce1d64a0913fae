#pragma once
// Dialog 1017 "Sous-opération prédéfinie": a predefined split line of an account, with its
// label, type, month, amount formula, and a category and affectation of its own or those of the
// operation it is added to.

class Str255;
class VRLCompte;
struct SousOpPredefinie;

// True on OK with the name and the record written (bytes 514-515 and 522-530 never); false with
// both as they were. A type or month the lists lack stays as stored.
bool EditSousOpPredefinieDialog(VRLCompte& account, Str255& name, SousOpPredefinie& record);
