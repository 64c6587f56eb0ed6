/*
 * Checks the autoplay options twice: first through the parser alone, where values and exact error
 * texts are compared, then through the real executable, whose printed output is searched. The
 * parser judges form, ranges and which options go together. What depends on the game's content,
 * such as whether a special rope exists, shows only in the executable's run.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "tests/app/game_process.h"

namespace
{

TEST(AutoplayOptions, LevelsSeedsAndReviveParseOrNameTheFault)
{
    const app::ParseResult ok = app::ParseCommandLine({"--headless", "--autoplay", "--levels", "2-5", "--seeds", "3",
                                                       "--seed", "10", "--revive", "--special-rope", "3"});
    EXPECT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.autoplay);
    EXPECT_EQ(ok.options.firstLevel, 2);
    EXPECT_EQ(ok.options.lastLevel, 5);
    EXPECT_EQ(ok.options.seeds, 3);
    EXPECT_TRUE(ok.options.revive);
    EXPECT_EQ(ok.options.specialRope, 3);
    // A single level is a range of one: "7" sets both the first and the last level to 7.
    const app::ParseResult one = app::ParseCommandLine({"--headless", "--autoplay", "--levels", "7"});
    EXPECT_EQ(one.options.firstLevel, 7);
    EXPECT_EQ(one.options.lastLevel, 7);

    const struct
    {
        // Each row breaks one rule: a reversed or zero-based range, a count below 1, an option
        // without --autoplay, or a mode autoplay can't run in.
        std::vector<std::string> arguments;
        const char* error;
    } faults[] = {
        {{"--headless", "--autoplay", "--levels", "5-2"},
         "--levels needs A-B with 1 <= A <= B <= 1000000, or one level, not '5-2'"},
        {{"--headless", "--autoplay", "--levels", "0-3"},
         "--levels needs A-B with 1 <= A <= B <= 1000000, or one level, not '0-3'"},
        {{"--headless", "--autoplay", "--seeds", "0"}, "--seeds needs a whole number from 1 to 1000000, not '0'"},
        {{"--headless", "--levels", "1-2"}, "--levels goes with --autoplay"},
        {{"--headless", "--revive"}, "--revive goes with --autoplay"},
        {{"--headless", "--special-rope", "1"}, "--special-rope goes with --autoplay"},
        {{"--headless", "--autoplay", "--special-rope", "0"},
         "--special-rope needs a whole number from 1 to 1000000, not '0'"},
        {{"--autoplay"},
         "--autoplay plays with --headless, or drawn offscreen with --tap-shots DIR (no --headless); "
         "not with --script or --screenshot"},
        {{"--headless", "--autoplay", "--tap-shots", "/tmp/x"},
         "--autoplay plays with --headless, or drawn offscreen with --tap-shots DIR (no --headless); "
         "not with --script or --screenshot"},
    };
    for (const auto& fault : faults)
    {
        // The whole message is compared, so a change of wording in the parser must be made here as
        // well.
        EXPECT_EQ(app::ParseCommandLine(fault.arguments).error, fault.error);
    }
}

TEST(AutoplayOptions, TheExecutablePrintsALinePerLevelThenTheTable)
{
    // Without --seeds each level is played once, with the seed given: both lines carry seed 4.
    const testsupport::ProcessResult run =
        testsupport::RunGame({"--headless", "--autoplay", "--levels", "1-2", "--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(R"({"location":1,"level":1,"seed":4,"result":"won",)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(R"({"location":2,"level":2,"seed":4,"result":"won",)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("location  runs  won  lost  stuck"), std::string::npos) << run.output;

    // Rope 9 is within the parser's range of 1 to 1000000, so the command line is accepted and the
    // fault comes up only in the run, where there are 4 ropes.
    const testsupport::ProcessResult noRope =
        testsupport::RunGame({"--headless", "--autoplay", "--levels", "1", "--special-rope", "9"});
    EXPECT_NE(noRope.output.find("--special-rope: no special rope 9 (there are 4)"), std::string::npos)
        << noRope.output;
    // The level still gets its result line: stuck, without a tap.
    EXPECT_NE(noRope.output.find(R"("result":"stuck","taps":0)"), std::string::npos) << noRope.output;
}

} // namespace
