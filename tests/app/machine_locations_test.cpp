#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

/// The play scripts under tests/locations, each winning its location of machines from the menu by using them,
/// run through the real executable on several seeds.
class MachineLocations : public ::testing::TestWithParam<const char*>
{
protected:
    /// The script with its location file's path made absolute, so that it runs from any directory.
    std::string Script() const
    {
        std::ifstream file(std::string(TETHERFALL_SOURCE_DIR) + "/tests/locations/" + GetParam() + ".txt");
        std::stringstream text;
        text << file.rdbuf();
        return std::regex_replace(text.str(), std::regex("\"tests/locations/"),
                                  "\"" + std::string(TETHERFALL_SOURCE_DIR) + "/tests/locations/");
    }

    testsupport::TempDir dir;
};

TEST_P(MachineLocations, APlayScriptWinsItFromTheMenuOnEverySeedTried)
{
    const std::string script = dir / "script.txt";
    std::ofstream(script) << Script();
    for (const char* seed : {"1", "2", "3"})
    {
        const testsupport::ProcessResult run = testsupport::RunGame(
            {"--headless", "--script", script, "--seed", seed, "--save-dir", dir / (std::string("save-") + seed),
             "--state-dir", dir / (std::string("state-") + seed)});
        EXPECT_EQ(run.exitCode, 0) << GetParam() << " seed " << seed << ": " << run.output;
        EXPECT_NE(run.output.find(R"("state":"LevelComplete")"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Locations, MachineLocations, ::testing::Values("breakables", "launchers", "moving_obstacles"));

} // namespace
