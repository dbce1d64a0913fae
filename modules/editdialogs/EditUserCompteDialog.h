#pragma once
// Dialog 1010 "Compte": an account of the group tied to its account file through a file alias
// of the group's storage, and the group modules that take the account in.

class CPResourceStorage;
class Str255;
struct CPFileSpec;
struct UserCompte;

// The account file is found first: through the record's alias (`int4`), the user locating a
// moved file (the alias follows at once, whatever comes next), or else asked for; without one no
// window opens and the answer is false. True on OK with the module flags, the alias (rewritten
// or added) and the name (the file's name) written; false with name and record as they were.
bool EditUserCompteDialog(Str255& name, CPResourceStorage& storage, const CPFileSpec& groupFile,
                          UserCompte& record);
