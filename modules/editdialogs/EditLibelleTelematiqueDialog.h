#pragma once
// Dialog 1025 "Libellé bancaire": a rule for downloaded statement lines. Its name is the start
// of the bank label and a constant word of it joined by a backslash; its record the values an
// operation made from such a line receives.

class Str255;
class VRLCompte;
struct LibelleTelematique;

// True on OK with the name and the edited fields written (the pointed flag and the bytes 263,
// 266 to 269 never); false with both as they were. The name keeps within the 99 characters a
// record name holds; a name another rule of the account bears is refused.
bool EditLibelleTelematiqueDialog(VRLCompte& account, Str255& name, LibelleTelematique& record);
