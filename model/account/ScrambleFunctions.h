#pragma once
// The reversible scrambling of stored passwords: the account header, the group's account
// references and the sync engine store passwords in this form so that they are not read in a
// file at a glance. It is a fixed transformation of the program's own, without a key.

#include "foundation/PStringFunctions.h"

#include <cstdint>

constexpr uint8_t kScrambleCopy = 0;
constexpr uint8_t kScrambleMode = 1;

// Empties `destination` (256 bytes), then: mode 0 copies `source`, mode 1 writes it scrambled,
// any other mode leaves it empty. Same length as the source, same bytes for the same source.
void ScramblePString(ConstPStr source, uint8_t mode, PStr destination);
// The inverse of ScramblePString in the same mode.
void UnscramblePString(ConstPStr source, uint8_t mode, PStr destination);
