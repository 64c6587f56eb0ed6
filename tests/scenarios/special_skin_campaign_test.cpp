#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autoplayer.h"
#include "app/game_harness.h"
#include "framework/core/game_state.h"
#include "tests/support/temp_dir.h"

namespace
{

/// Levels 1 to 8 of the shipped game in a row on one save, played by the autoplayer from the menu as a person would:
/// at level 5 play opens the reward and the robots wear the special skin taken there, won levels end it (level 6's
/// robots wear their location's look again); at level 7 the player shoots the special rope, at level 8 the ordinary
/// one again. Every level is won, the special-skin ones included.
TEST(SpecialSkinCampaign, TheSpecialSkinsComeAtTheirLevelsAndEndWithTheLevelWon)
{
    testsupport::TempDir dir;
    app::GameHarness harness;
    app::GameHarness::Settings settings;
    settings.saveDir = dir.Path() / "save";
    settings.stateDir = dir.Path() / "state";
    ASSERT_TRUE(harness.Open(settings));
    std::map<int, std::set<std::string>> skins;
    std::map<int, std::set<std::string>> ropes;
    app::Autoplayer autoplayer(harness, {});
    autoplayer.onTap = [&](const app::AutoplayTap&)
    {
        if (harness.State() != vantrel::GameState::Game)
        {
            return; // a button of the menu or an end screen (where the level shown is already the next)
        }
        const nlohmann::json dump = nlohmann::json::parse(harness.Dump());
        if (const std::string worn = dump["robotSkin"].get<std::string>(); worn != "none") // none left alive
        {
            skins[harness.Level()].insert(worn);
        }
        ropes[harness.Level()].insert(dump["rope"].get<std::string>());
    };
    for (int attempt = 0; attempt < 16 && harness.Level() < 9; ++attempt)
    {
        autoplayer.PlayLevel();
    }
    ASSERT_EQ(harness.Level(), 9) << harness.Dump();
    for (int level = 1; level <= 8; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::set<std::string>& worn = skins[level];
        ASSERT_EQ(worn.size(), 1u) << "one look for all robots, for the whole level: " << *worn.begin() << ", "
                                   << *worn.rbegin();
        if (level == 5)
        {
            EXPECT_TRUE(worn.begin()->starts_with("special ")) << *worn.begin();
        }
        else
        {
            EXPECT_EQ(*worn.begin(), "location");
        }
        ASSERT_EQ(ropes[level].size(), 1u);
        EXPECT_EQ(*ropes[level].begin() == "Ropes/Rope", level != 7) << *ropes[level].begin();
    }
    harness.Close();
}

} // namespace
