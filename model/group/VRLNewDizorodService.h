#pragma once
// The new-accounts assistant seen from the container: four account wishes and the group file
// to make. The desktop installs the assistant; without one the user cannot go through it.

#include "foundation/Str255.h"

#include <array>
#include <cstdint>

struct CPFileSpec;

// The wish for one account of a new group.
struct NewCompteEntry {
    uint8_t create = 1;
    Str255 name;
    uint8_t titres = 0;   // a securities account
    double balance = 0.0; // at the last bank statement
};

using NewCompteEntries = std::array<NewCompteEntry, 4>;

class VRLNewDizorodService {
public:
    virtual ~VRLNewDizorodService() = default;
    // True once the user went through the last page: a ".GDC" file chosen and one entry to make.
    virtual bool AskNewDizorod(CPFileSpec& groupFile, NewCompteEntries& entries) = 0;
};

// The installed assistant, or none; the caller keeps ownership.
void SetNewDizorodService(VRLNewDizorodService* service);
// The installed assistant's answer; false without one.
bool AskNewDizorod(CPFileSpec& groupFile, NewCompteEntries& entries);
