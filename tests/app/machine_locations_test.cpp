#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

/// A play script under tests/locations and the rope it plays with: the ordinary rope, or the special rope that
/// the script picks through the debug console's variable.
struct ScriptedLocation
{
    const char* script;
    const char* rope = "Ropes/Rope";
};

void PrintTo(const ScriptedLocation& location, std::ostream* out)
{
    *out << location.script << " with " << location.rope;
}

/// The play scripts under tests/locations, each winning its location from the menu by using its machines or its
/// special rope, run through the real executable on several seeds.
class MachineLocations : public ::testing::TestWithParam<ScriptedLocation>
{
protected:
    /// The script with its location file's path made absolute, so that it runs from any directory.
    std::string Script() const
    {
        std::ifstream file(std::string(TETHERFALL_SOURCE_DIR) + "/tests/locations/" + GetParam().script + ".txt");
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
        EXPECT_EQ(run.exitCode, 0) << GetParam().script << " seed " << seed << ": " << run.output;
        EXPECT_NE(run.output.find(R"("state":"LevelComplete")"), std::string::npos) << run.output;
        const std::string rope = std::string(R"("rope":")") + GetParam().rope + "\"";
        EXPECT_NE(run.output.find(rope), std::string::npos) << "played with " << GetParam().rope << ": " << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Locations, MachineLocations,
                         ::testing::Values(ScriptedLocation{"breakables"}, ScriptedLocation{"launchers"},
                                           ScriptedLocation{"moving_obstacles"},
                                           ScriptedLocation{"dart_rope", "Ropes/Dart Rope"},
                                           ScriptedLocation{"fire_rope", "Ropes/Fire Rope"},
                                           ScriptedLocation{"ice_rope", "Ropes/Ice Rope"},
                                           ScriptedLocation{"electric_rope", "Ropes/Electric Rope"}),
                         [](const ::testing::TestParamInfo<ScriptedLocation>& info) { return info.param.script; });

} // namespace
