#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The real launch with the local ad network: on the desktop ads start without a dialog and a
/// video loads 5 s after launch; a failure given on the command line is what the network does.
TEST(AdNetworkOption, TheLaunchLoadsAVideoAndTheCommandLineInjectsFailures)
{
    const struct
    {
        const char* failure;
        const char* expected;
        const char* absent;
    } cases[] = {
        {"none", "Rewarded Ad Available", "Rewarded Ad Load failed"},
        {"no-fill", "Rewarded Ad Load failed", "Rewarded Ad Available"},
        {"load-failure", "Rewarded Ad Load failed", "Rewarded Ad Available"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.failure);
        testsupport::TempDir saves;
        testsupport::TempDir state;
        const testsupport::ProcessResult run =
            testsupport::RunGame({"--headless", "--dev", "--frames", "400", "--ad-failure", c.failure, "--save-dir",
                                  saves.Path().string(), "--state-dir", state.Path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string log = Read(state.Path() / "tetherfall.log");
        EXPECT_NE(log.find("Load Rewarded Ad"), std::string::npos) << log;
        EXPECT_NE(log.find(c.expected), std::string::npos) << log;
        EXPECT_EQ(log.find(c.absent), std::string::npos) << log;
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
        // Facebook activates at launch: its sink is the proof that the analytics sinks are wired.
        EXPECT_NE(Read(state.Path() / "analytics" / "facebook.jsonl").find("fb_mobile_activate_app"),
                  std::string::npos);
    }
}

} // namespace
