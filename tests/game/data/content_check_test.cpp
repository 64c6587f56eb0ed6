#include <gtest/gtest.h>

#include "game/data/content_check.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using ContentCheckTest = testsupport::GameDataTest;

TEST_F(ContentCheckTest, TheShippedContentHasNoFault)
{
    const std::vector<std::string> faults = game::ContentCheck::Run();
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(ContentCheckTest, EveryFaultIsOneLineNamingItsFile)
{
    UseScratchContent();
    WriteAsset("LocationsAfterEndGame", R"({"LocationsAfterEndGame": [3, 95]})");
    WriteAsset("Some System/Settings", R"({"broken": )");
    const std::vector<std::string> faults = game::ContentCheck::Run();
    const auto has = [&faults](const std::string& fragment) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(fragment) != f.npos; });
    };
    EXPECT_TRUE(has("Settings.json")) << "a malformed settings file";
    EXPECT_TRUE(has("LocationsAfterEndGame.json: LocationsAfterEndGame[1]"));
    EXPECT_TRUE(has("Hands: expected at least 1 assets"));
    EXPECT_TRUE(has("Notifications Data.json"));
}

} // namespace
