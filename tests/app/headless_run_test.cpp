/*
 * Runs the real executable without a window and judges it from outside, by its exit code, its
 * combined output and the files it leaves behind. One test covers a normal run that saves on
 * quitting, one a table of command lines that end at once with a message, and one the option that
 * keeps the log on. Runs that play frames get their own temporary save and state folders, so no
 * run sees another's progress.
 */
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
    // Stops here on a failed run, since the files checked below are written by a run that gets to
    // its end.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Quitting delivers focus loss and pause: the offline time is saved.
    engine::SaveStore store(saves.Path());
    // RunGame has already waited for the child to exit, so the store reads files that are no
    // longer being written.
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
    // Usage errors exit with 2, while --help and --version exit with 0. The seed
    // 18446744073709551616 is 2^64, one more than a 64-bit unsigned number holds. The words "inf"
    // and "nan" are valid text to the standard floating-point parsers, and nan compares false with
    // both bounds, so a plain "below or above" range test would let it through.
    const std::vector<Case> cases = {
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--frames", "ten"}, 2, "--frames needs a whole number from 0 to 5184000, not 'ten'"},
        {{"--frames", "-1"}, 2, "--frames needs a whole number from 0"},
        {{"--seed", "18446744073709551616"}, 2, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--at", "1"}, 2, "--at goes with --screenshot FILE"},
        {{"--screenshot", "shot.png", "--at", "soon"}, 2, "--at needs a number of seconds from 0 to 3600, not 'soon'"},
        {{"--screenshot", "shot.png", "--at", "inf"}, 2, "--at needs a number of seconds from 0 to 3600, not 'inf'"},
        {{"--screenshot", "shot.png", "--at", "nan"}, 2, "not 'nan'"},
        {{"--screenshot", "shot.png", "--at", "1e9"}, 2, "not '1e9'"},
        {{"--screenshot", "shot.png", "--at", "-1"}, 2, "not '-1'"},
        {{"--screenshot", ""}, 2, "--screenshot needs a file, not an empty name"},
        {{"--script-limit", "0"}, 2, "--script-limit needs a number of seconds from 0.1 to 86400, not '0'"},
        {{"--save-dir", ""}, 2, "--save-dir needs a folder, not an empty name"},
        {{"--state-dir", ""}, 2, "--state-dir needs a folder, not an empty name"},
        {{"--headless", "--screenshot", "shot.png"}, 2, "leave out --headless"},
        {{"--help"}, 0, "--sandbox"},
        {{"--version"}, 0, "tetherfall " TETHERFALL_VERSION},
    };
    for (const Case& c : cases)
    {
        const ProcessResult run = RunGame(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.front() << ": " << run.output;
        // `says` is matched as a part of the output, so a row can quote just the piece that
        // matters, such as "not 'nan'".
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
    // The quit line is written at the end of the run, after the launch during which the shipped
    // settings would have switched the log off. Its count matches the 10 frames asked for.
    EXPECT_NE(run.output.find("quit after 10 frames"), std::string::npos) << run.output;
}

} // namespace
