/*
 * One generator, seeded from the system's random source on first use, gives all the draws until
 * SeedDraws restarts it from a known seed.
 */
#include "port/sys/Draws.h"

#include <random>

namespace port {
namespace {

std::mt19937_64& Generator()
{
    static std::mt19937_64 generator{(uint64_t(std::random_device{}()) << 32) ^ std::random_device{}()};
    return generator;
}

} // namespace

uint64_t DrawNumber()
{
    return Generator()();
}

void SeedDraws(uint64_t seed)
{
    Generator().seed(seed);
}

} // namespace port
