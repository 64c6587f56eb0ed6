// This program replaces the global operator new (tests/support/counting_allocator.h) to count the game's heap
// allocations; it holds only the tests that need that.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/counting_allocator.h"
#include "tests/support/steady_play.h"
#include "tests/support/temp_dir.h"

namespace
{

using testsupport::CountingAllocator;
using testsupport::SteadyPlay;

/// Frames played and counted once the phase has settled: three seconds, longer than any periodic work of the game
/// (the progress save every three seconds, the notification check every second).
constexpr int CountedFrames = 200;

class SteadyFrame : public ::testing::TestWithParam<SteadyPlay::Phase>
{
protected:
    void TearDown() override { play.Close(); }

    testsupport::TempDir dir;
    SteadyPlay play;
};

TEST_P(SteadyFrame, AllocatesNothing)
{
    ASSERT_EQ(play.Open(dir.Path(), GetParam()), "");
    if (GetParam() == SteadyPlay::Phase::Ragdoll)
    {
        ASSERT_GE(play.HookedRopes(), 1) << "the rope let go of the robots";
        ASSERT_GE(play.LyingRobots(), 2);
    }
    const bool walk = GetParam() == SteadyPlay::Phase::Walk;
    // Settle: memory that a phase keeps from frame to frame (lists, pools) is taken in its first frames. The walk
    // is short: it is counted from its start until the player arrives.
    for (int frame = 0; frame < 30 && !walk; ++frame)
    {
        play.Frame();
    }
    std::uint64_t total = 0;
    std::uint64_t most = 0;
    int worst = -1;
    int counted = 0;
    for (int frame = 0; frame < CountedFrames && (!walk || play.Walking()); ++frame, ++counted)
    {
        CountingAllocator::Start();
        play.Frame();
        const std::uint64_t made = CountingAllocator::Stop();
        if (walk && !play.Walking())
        {
            break; // the frame the player arrived in: the robots wake, which is no longer the walk
        }
        total += made;
        if (made > most)
        {
            most = made;
            worst = frame;
        }
    }
    EXPECT_GE(counted, 30) << "the phase ended early";
    EXPECT_EQ(total, 0u) << most << " allocations in frame " << worst << " of " << counted << " in the "
                         << SteadyPlay::Name(GetParam()) << " (break on testsupport::CountingAllocator::Counted)";
}

INSTANTIATE_TEST_SUITE_P(Phases, SteadyFrame,
                         ::testing::Values(SteadyPlay::Phase::Menu, SteadyPlay::Phase::Walk, SteadyPlay::Phase::Rope,
                                           SteadyPlay::Phase::Ragdoll),
                         [](const ::testing::TestParamInfo<SteadyPlay::Phase>& info)
                         { return std::string(SteadyPlay::Name(info.param)); });

} // namespace
