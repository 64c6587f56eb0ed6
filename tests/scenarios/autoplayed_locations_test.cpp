#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay_report.h"
#include "app/autoplay_runner.h"

namespace
{

/// Every shipped location played by the autoplayer from the menu, as a person would, from a fresh save set to its
/// level, three seeds, no revives: each location is won on at least two of the three, and no run is stuck (still
/// in play 30 game seconds after its last tap). A location that fails here cannot be won by ordinary play.
class AutoplayedLocation : public ::testing::TestWithParam<int>
{
};

constexpr int Seeds = 3;
constexpr int WinsNeeded = 2;

TEST_P(AutoplayedLocation, IsWonOnTwoSeedsOfThreeAndNeverStuck)
{
    const int location = GetParam();
    int wins = 0;
    std::string lines;
    for (std::uint64_t seed = 0; seed < Seeds; ++seed)
    {
        const app::AutoplayResult result = app::AutoplayRunner::PlayOne(location, seed, {});
        const std::string line = app::AutoplayReport::JsonLine(result);
        lines += line + "\n";
        EXPECT_NE(result.outcome, app::AutoplayOutcome::Stuck)
            << "location " << location << " seed " << seed << " ended stuck: " << line;
        wins += result.outcome == app::AutoplayOutcome::Won;
        RecordProperty("seed" + std::to_string(seed), line);
    }
    EXPECT_GE(wins, WinsNeeded) << "location " << location << " won on " << wins << " of " << Seeds << " seeds:\n"
                                << lines;
}

/// On the harbour's third platform a rope stops the rolling tyre a few units in front of the player, where it
/// hides the robots knocked down behind it (they never get up, and lie still). A person drags the tyre off the
/// deck and then finishes the robots; from these seeds the tyre ends up right in the way.
TEST(AutoplayedLocationTyre, AStoppedTyreHidingTheRobotsIsDraggedAwayAndTheLevelWon)
{
    constexpr int Harbour = 4;
    for (const std::uint64_t seed : {17u, 21u})
    {
        std::vector<std::string> taps;
        const app::AutoplayResult result =
            app::AutoplayRunner::PlayOne(Harbour, seed, {}, {}, [&](const app::AutoplayTap& tap)
                                         { taps.push_back(tap.what); });
        EXPECT_EQ(result.outcome, app::AutoplayOutcome::Won)
            << "seed " << seed << ": " << app::AutoplayReport::JsonLine(result);
        EXPECT_NE(std::find(taps.begin(), taps.end(), "loose"), taps.end())
            << "seed " << seed << ": the stopped tyre was never tapped";
    }
}

INSTANTIATE_TEST_SUITE_P(Locations, AutoplayedLocation, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Location" + std::to_string(info.param); });

} // namespace
