#pragma once
// The seeds of a seeded random test: those given in VIRELLE_TEST_SEEDS (numbers separated by
// commas or blanks), else the test's own fixed ones. Each seed is printed as it is used, so a
// red run names the case to replay: VIRELLE_TEST_SEEDS=<seed> <test> --gtest_filter=<name>.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<uint32_t> TestSeeds(std::initializer_list<uint32_t> fixed)
{
    std::vector<uint32_t> seeds;
    if (const char* given = std::getenv("VIRELLE_TEST_SEEDS")) {
        std::string text(given);
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find_first_of(", \t", at);
            const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!word.empty())
                seeds.push_back(uint32_t(std::strtoul(word.c_str(), nullptr, 10)));
            if (end == std::string::npos)
                break;
            at = end + 1;
        }
    }
    if (seeds.empty())
        seeds.assign(fixed);
    return seeds;
}

// True when VIRELLE_TEST_SEEDS names seeds: what a test asserts of how far its own fixed seeds
// reach (the paths they go through) need not hold for any seed given.
inline bool SeedsGiven()
{
    return !TestSeeds({}).empty();
}

// Prints the seed a test is about to use, in the form VIRELLE_TEST_SEEDS takes back.
inline uint32_t AnnouncedSeed(uint32_t seed)
{
    std::printf("seed %u (replay: VIRELLE_TEST_SEEDS=%u)\n", unsigned(seed), unsigned(seed));
    std::fflush(stdout);
    return seed;
}
