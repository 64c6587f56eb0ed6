#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

std::string ReadLog(const testsupport::TempDir& state)
{
    std::ifstream in(state.Path() / "tetherfall.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The shipped debug settings switch the log off at launch; --dev keeps it on. Emulated Android
/// makes the graphics manager write the profile it picked, a line written during the launch.
TEST(DevMode, TheShippedGameWritesNoLogAfterLaunchAndDevModeDoes)
{
    for (const bool dev : {false, true})
    {
        SCOPED_TRACE(dev ? "--dev" : "shipped");
        testsupport::TempDir saves;
        testsupport::TempDir state;
        std::vector<std::string> arguments = {"--headless",          "--frames",    "30",
                                              "--emulate-platform",  "android",     "--save-dir",
                                              saves.Path().string(), "--state-dir", state.Path().string()};
        if (dev)
        {
            arguments.push_back("--dev");
        }
        const testsupport::ProcessResult run = testsupport::RunGame(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string log = ReadLog(state);
        EXPECT_EQ(log.find("Graphics profile above") != std::string::npos, dev) << log;
        EXPECT_EQ(log.find("quit after") != std::string::npos, dev) << log;
    }
}

} // namespace
