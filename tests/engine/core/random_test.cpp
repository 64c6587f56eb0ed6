/*
 * Pins down the contract of the seeded random source: integer ranges leave out their upper bound,
 * float ranges include both bounds, and one seed replays one sequence. The generator is state
 * shared through static calls, so the tests seed it before drawing and do not depend on what ran
 * earlier. Extreme float draws are forced by two special seeds instead of being waited for.
 */
#include "engine/core/random.h"

#include <climits>
#include <map>
#include <vector>

#include <gtest/gtest.h>

using engine::Random;

namespace
{

// Seeds whose first draw is the highest (all 24 bits set: Value() is 1) and the lowest (Value() is 0).
constexpr std::uint64_t SeedDrawingTheTop = 4201671;
// Both seeds fit only the present generator; if the way a seed becomes bits changes, new ones have
// to be searched for.
constexpr std::uint64_t SeedDrawingTheBottom = 12242825;

} // namespace

TEST(Random, IntegerDrawsCoverTheRangeAndNeverReachTheUpperBound)
{
    struct Case
    {
        int min;
        int maxExclusive;
    };
    const std::vector<Case> cases = {{0, 3}, {-5, -2}, {-1, 1}, {7, 8}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random::Seed(11);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.maxExclusive << ")");
        std::map<int, int> counts;
        for (int i = 0; i < 3000; ++i)
        {
            const int value = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.maxExclusive);
            ++counts[value];
        }
        // Fits in an int because these cases are narrow; INT_MIN to INT_MAX would overflow here
        // and is checked apart, below.
        const int span = c.maxExclusive - c.min;
        EXPECT_EQ(int(counts.size()), span) << "every value drawn";
        for (const auto& [value, count] : counts)
        {
            // The bound is half the fair share: for {0, 3} each value is expected about 1000 times
            // and must pass 500.
            EXPECT_GT(count, 3000 / span / 2) << value << " is drawn about as often as the others";
        }
    }
    // The widest range and empty ones.
    for (int i = 0; i < 1000; ++i)
    {
        // Only the upper bound needs a check, since no int lies below INT_MIN.
        const int value = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
    // An empty or reversed range gives back its minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatDrawsStayWithinBothBoundsAndReachThem)
{
    struct Case
    {
        float min;
        float max;
    };
    // Ranges across zero and of very different magnitudes are where a + (b - a) * t rounds past b.
    const std::vector<Case> cases = {
        {0.0f, 1.0f},
        {-2.5f, 7.25f},
        {0.1f, 0.7f},
        {3.0f, 3.0f},
        {-359.5f, -0.0059301537f},
        {-0.05627f, 9.87e-6f},
        {-158505952.0f, 28632366.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "Range(" << c.min << ", " << c.max << ")");
        Random::Seed(SeedDrawingTheTop);
        EXPECT_EQ(Random::Range(c.min, c.max), c.max);
        Random::Seed(SeedDrawingTheBottom);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min);
        Random::Seed(3);
        for (int i = 0; i < 5000; ++i)
        {
            const float value = Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
        }
    }
    Random::Seed(SeedDrawingTheTop);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::Seed(SeedDrawingTheBottom);
    EXPECT_EQ(Random::Value(), 0.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence)
{
    auto draw = [](std::uint64_t seed)
    {
        Random::Seed(seed);
        std::vector<double> values;
        for (int i = 0; i < 50; ++i)
        {
            values.push_back(Random::Range(0, 1000));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::NextBits());
        }
        return values;
    };
    const std::vector<double> first = draw(42);
    // Still the seed that was passed in, even after 150 draws, not the advanced state.
    EXPECT_EQ(Random::CurrentSeed(), 42u);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
}
