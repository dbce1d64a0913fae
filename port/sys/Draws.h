#pragma once
// Numbers drawn at random for what must not repeat by chance: an account's identity, a transfer's
// link, a command's number. Not for secrets. A test makes the draws that follow repeat by giving
// a seed, so that a run it replays takes the same numbers.

#include <cstdint>

namespace port {

// 64 random bits.
uint64_t DrawNumber();

// The draws that follow are those of this seed (tests).
void SeedDraws(uint64_t seed);

} // namespace port
