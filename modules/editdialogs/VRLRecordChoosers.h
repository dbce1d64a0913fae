#pragma once
// The choosers of one record of an account's sets (template 106): a predefined operation, a
// security, a predefined split line, a cheque book. True with the chosen id; the position is
// where the chooser opens (-1, -1 centres it) and holds its final place afterwards.

#include <cstdint>

class VRLCompte;
struct WindowPosition;

// These three always open on the first record; a false answer leaves the id at 0.
bool ChooseOpPredefinie(VRLCompte& compte, int16_t& id, uint8_t key, int16_t modifiers,
                        WindowPosition& position);
bool ChooseTitre(VRLCompte& compte, int16_t& id, uint8_t key, int16_t modifiers, WindowPosition& position);
bool ChooseSousOpPredefinie(VRLCompte& compte, int16_t& id, uint8_t key, int16_t modifiers,
                            WindowPosition& position);
// Opens on the given book (the first when it names none); button 2 reads "À la saisie" when
// `offerEntry`. A false answer leaves the id as it was.
bool ChooseChequier(VRLCompte& compte, bool offerEntry, int16_t& id, uint8_t key, int16_t modifiers,
                    WindowPosition& position);
// True when the account holds a security; with none, the person is told where securities are
// made and may open the account's securities pane: true when one was made there.
bool OfferTitresPane(VRLCompte& compte);
