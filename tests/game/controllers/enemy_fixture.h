#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/physics/rigid_body.h"
#include "game/controllers/enemy_controller.h"
#include "tests/game/controllers/level_fixture.h"

namespace testsupport
{

/// A start platform, a long platform whose Enemies stop (at z = -4 of it) holds the robots placed by the test,
/// and a last platform. Robots face the player.
class EnemyTest : public LevelTest
{
protected:
    struct Placed
    {
        std::string templatePath = "Enemies/Robot";
        engine::Vec3 position{0.0f, 0.0f, 4.0f};
        bool boss = false;
        std::vector<std::string> armor{};
    };

    static game::LocationLayout EnemyLayout(const std::vector<Placed>& enemies,
                                            std::vector<game::ObjectLayout> scenery = {},
                                            std::vector<game::ObjectLayout> dangers = {})
    {
        game::LocationLayout layout = Layout({{{Stop(game::PathPointType::Move, 0)}},
                                              {{Stop(game::PathPointType::Enemies, -4)}},
                                              {{Stop(game::PathPointType::Move, 0)}}});
        game::PlatformLayout& arena = layout.platforms[1];
        arena.size = engine::Vec3(12.0f, 2.0f, 24.0f);
        arena.placement.position = engine::Vec3(0.0f, 0.0f, 16.0f);
        layout.platforms[2].placement.position = engine::Vec3(0.0f, 0.0f, 34.0f);
        for (const Placed& placed : enemies)
        {
            game::EnemyLayout& enemy = arena.enemies.emplace_back();
            enemy.templatePath = placed.templatePath;
            enemy.placement = {placed.position, {0.0f, 180.0f, 0.0f}};
            enemy.isBoss = placed.boss;
            enemy.armor = placed.armor;
        }
        arena.scenery = std::move(scenery);
        arena.dangerousObstacles = std::move(dangers);
        return layout;
    }

    /// Loads the layout, plays, and waits until the player stands at the arena's Enemies stop.
    void Arrive(const game::LocationLayout& layout, int level = 3)
    {
        game::GameDataManager::SetCurrentLevel(level);
        harness.LoadLocation(layout);
        harness.Play();
        for (int i = 0; i < 400 && !(Player().PlatformIndex() == 1 && Enemy(1, 0).IsActive()); ++i)
        {
            harness.StepFrames(1);
        }
        ASSERT_TRUE(Enemy(1, 0).IsActive());
    }

    game::EnemyController& Robot(std::size_t i = 0) { return Enemy(1, i); }
    engine::RigidBody& Main(std::size_t i = 0) { return *Robot(i).MainRigidBody(); }
    engine::Vec3 MainPosition(std::size_t i = 0) { return Main(i).GetNode()->Position(); }

    /// Steps until the robot is dead or `seconds` have passed; returns the seconds it took.
    double StepUntilDead(game::EnemyController& enemy, double seconds)
    {
        double t = 0.0;
        while (!enemy.IsDead() && t < seconds)
        {
            harness.StepFrames(1);
            t += app::Session::FixedFrameTime;
        }
        return t;
    }
};

} // namespace testsupport
