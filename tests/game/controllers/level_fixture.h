/*
 * Lets a test describe a location in a few numbers and run it in the headless game. The
 * constructor opens the harness on folders under a temporary directory and registers the danger
 * template; Layout then turns a list of PlatformSpec into a LocationLayout, which the test hands
 * to harness.LoadLocation. From there the test reaches the live objects through Location,
 * Platform, Enemy and Player, which look them up afresh on each call and so follow a newly loaded
 * location. They need a location to be loaded first.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/location_layout.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_move_controller.h"
#include "game/data/game_data_manager.h"
#include "game/obstacles/dangerous_obstacle_controller.h"
#include "tests/support/temp_dir.h"

namespace testsupport
{

/// The real game, headless, on a location laid out by the test: platforms along +z, each a list of stops
/// (relative to the platform) with its enemies and rolling dangers.
class LevelTest : public ::testing::Test
{
protected:
    static constexpr const char* DangerTemplate = "Test/Rolling Danger";

    LevelTest()
    {
        app::GameHarness::Settings settings;
        settings.saveDir = dir.Path() / "save";
        settings.stateDir = dir.Path() / "state";
        // EXPECT rather than ASSERT: a fatal assertion returns from the function with a value,
        // which a constructor does not allow.
        EXPECT_TRUE(harness.Open(settings));
        engine::Templates::Register(DangerTemplate,
                                    [](engine::Node& root) { root.AddComponent<game::DangerousObstacleController>(); });
    }
    ~LevelTest() override
    {
        harness.Close();
        engine::Templates::Unregister(DangerTemplate);
    }

    static game::PathPointLayout Stop(game::PathPointType type, float z)
    {
        return {type, {{0.0f, 0.0f, z}, {0.0f, 0.0f, 0.0f}}};
    }

    struct PlatformSpec
    {
        std::vector<game::PathPointLayout> stops;
        int enemies = 0;
        // Marks the first enemy only, so it changes nothing while enemies is 0.
        bool boss = false;
        int dangers = 0;
    };

    /// Platforms 12 units apart; enemies stand 4 units past the platform's centre.
    static game::LocationLayout Layout(const std::vector<PlatformSpec>& platforms)
    {
        game::LocationLayout layout;
        layout.locationDataPath = "Location Data/Port";
        for (std::size_t i = 0; i < platforms.size(); ++i)
        {
            game::PlatformLayout& p = layout.platforms.emplace_back();
            p.name = "Platform " + std::to_string(i);
            p.placement.position = engine::Vec3(0.0f, 0.0f, 12.0f * float(i));
            p.size = engine::Vec3(6.0f, 2.0f, 10.0f);
            p.pathPoints = platforms[i].stops;
            for (int e = 0; e < platforms[i].enemies; ++e)
            {
                game::EnemyLayout& enemy = p.enemies.emplace_back();
                enemy.templatePath = "Enemies/Robot";
                // Enemies 0, 1 and 2 stand at x -2, 0 and 2; a fourth would be at 4, outside the
                // deck's half width of 3.
                enemy.placement.position = engine::Vec3(-2.0f + 2.0f * float(e), 0.0f, 4.0f);
                enemy.isBoss = platforms[i].boss && e == 0;
            }
            for (int d = 0; d < platforms[i].dangers; ++d)
            {
                p.dangerousObstacles.push_back({DangerTemplate, {{2.0f, 0.5f, 3.0f}, {}}, nlohmann::json::object()});
            }
        }
        return layout;
    }

    game::LocationManager& Location() { return *game::GameManager::CurrentLocation(); }
    game::PlatformManager& Platform(std::size_t i) { return *Location().Platforms().at(i); }
    game::EnemyController& Enemy(std::size_t platform, std::size_t i) { return *Platform(platform).Enemies().at(i); }
    game::PlayerMoveController& Player()
    {
        return *engine::Scene::Current().FindComponents<game::PlayerMoveController>().front();
    }
    bool PlatformShown(std::size_t i) { return Platform(i).GetNode()->ActiveSelf(); }

    // Declared before harness, so it is destroyed after it: the harness's save and state folders
    // lie inside.
    TempDir dir;
    app::GameHarness harness;
};

} // namespace testsupport
