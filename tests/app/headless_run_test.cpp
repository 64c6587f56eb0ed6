#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

using testsupport::ProcessResult;
using testsupport::RunGame;

TEST(HeadlessRun, RunsTheLaunchSequenceForItsFramesAndSavesOnQuit)
{
    testsupport::TempDir saves;
    testsupport::TempDir state;
    const ProcessResult run = RunGame({"--headless", "--frames", "120", "--seed", "7", "--save-dir",
                                       saves.Path().string(), "--state-dir", state.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Quitting delivers focus loss and pause: the offline time is saved.
    engine::SaveStore store(saves.Path());
    EXPECT_TRUE(store.Exists("VL_LTO"));
    EXPECT_TRUE(std::filesystem::exists(state.Path() / "tetherfall.log"));
}

TEST(HeadlessRun, CommandLineErrorsGoToStandardErrorWithANonZeroCode)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--frames", "ten"}, 2, "non-negative whole number"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--at", "1"}, 2, "--at goes with --screenshot FILE"},
        {{"--screenshot", "shot.png", "--at", "soon"}, 2, "non-negative number of seconds"},
        {{"--headless", "--screenshot", "shot.png"}, 2, "leave out --headless"},
        {{"--help"}, 0, "--sandbox"},
        {{"--version"}, 0, "tetherfall " TETHERFALL_VERSION},
    };
    for (const Case& c : cases)
    {
        const ProcessResult run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.front() << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments.front() << ": " << run.output;
    }
}

} // namespace

namespace
{

TEST(HeadlessRun, LogKeepsTheLogOnAfterTheLaunch)
{
    testsupport::TempDir saves;
    testsupport::TempDir state;
    const ProcessResult run = RunGame({"--headless", "--frames", "10", "--log", "--save-dir", saves.Path().string(),
                                       "--state-dir", state.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quit after 10 frames"), std::string::npos) << run.output;
}

} // namespace
