#include "engine/core/random.h"

#include <cmath>

namespace engine
{

namespace
{

// PCG32 (XSH-RR): small, fast and the same sequence on every platform and standard library.
struct Pcg32
{
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
    std::uint64_t seed = 0;

    void Seed(std::uint64_t value)
    {
        seed = value;
        state = 0;
        increment = (value << 1u) | 1u;
        Next();
        state += 0x853c49e6748fea9bULL ^ value;
        Next();
    }

    std::uint32_t Next()
    {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorShifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto rotation = std::uint32_t(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((-rotation) & 31u));
    }
};

Pcg32& Generator()
{
    static Pcg32 generator = []
    {
        Pcg32 g;
        g.Seed(0);
        return g;
    }();
    return generator;
}

} // namespace

void Random::Seed(std::uint64_t seed)
{
    Generator().Seed(seed);
}

std::uint64_t Random::CurrentSeed()
{
    return Generator().seed;
}

std::uint32_t Random::NextBits()
{
    return Generator().Next();
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
    {
        return minInclusive;
    }
    const auto span = std::uint32_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    // Lemire's nearly divisionless unbiased bounded draw.
    std::uint64_t product = std::uint64_t(NextBits()) * span;
    auto low = std::uint32_t(product);
    if (low < span)
    {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold)
        {
            product = std::uint64_t(NextBits()) * span;
            low = std::uint32_t(product);
        }
    }
    return int(std::int64_t(minInclusive) + std::int64_t(product >> 32u));
}

float Random::Value()
{
    // 24 random bits over 0 .. 2^24 - 1, scaled so that both ends are reachable.
    return float(NextBits() >> 8u) / float((1u << 24u) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    // Not min + (max - min) * t: that rounds past max (or short of it) for ranges across zero or of
    // very different magnitudes. std::lerp is exact at both ends and stays within them.
    return std::lerp(minInclusive, maxInclusive, Value());
}

} // namespace engine
