#pragma once

#include <cstdint>

namespace engine
{

/// The run's one random generator. Seeded once per run (the command line's --seed), so that a
/// headless run replays to the same result. Integer draws exclude the upper bound; float
/// draws include both bounds. Main-thread use only.
class Random
{
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    /// Uniform over minInclusive .. maxExclusive - 1; returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform over minInclusive .. maxInclusive (both reachable).
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform over 0 .. 1, both included.
    static float Value();
    /// The raw next 32 bits.
    static std::uint32_t NextBits();
};

} // namespace engine
