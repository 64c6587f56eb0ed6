#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time/runtime.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_move_controller.h"
#include "game/data/game_data_manager.h"
#include "game/obstacles/dangerous_obstacle_controller.h"
#include "tests/support/temp_dir.h"

namespace
{

/// Shipped locations played from the menu the way a player wins them: hook a robot that walks on the player's
/// platform, then something deadly near it (with nothing deadly in view, a second robot; a lone robot is
/// dragged across the deck) and let the rope pull the two together; between rounds the player walks on. Fixed
/// seed and fixed frames, so a run is the same every time. A location that this cannot win within the time is a
/// content or gameplay regression.

/// What deadly scenery carries.
const char* const DeadlyTags[] = {"Deadly", "Electricity"};

/// Game seconds a player gets for a location before the scenario counts it as lost.
constexpr double TimeLimit = 120.0;

class ShippedLocation : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        app::GameHarness::Settings settings;
        settings.saveDir = dir.Path() / "save";
        settings.stateDir = dir.Path() / "state";
        settings.seed = 7;
        settings.location = GetParam();
        ASSERT_TRUE(harness.Open(settings));
        // The level number decides the tutorial: levels 1 and 2 are the first two locations' tutorials, any
        // later level plays a location freely.
        game::GameDataManager::SetCurrentLevel(GetParam());
        harness.LoadLocation(GetParam());
        ASSERT_EQ(harness.State(), vantrel::GameState::Menu);
    }
    void TearDown() override { harness.Close(); }

    /// One round, the way a player picks it: of the robots and deadly things in view, the robot lying or
    /// walking nearest to something deadly, then that thing; with nothing deadly in view, the two nearest robots.
    /// False when no robot is in view yet.
    bool HookRound()
    {
        engine::Camera* camera = engine::Camera::Main();
        if (!camera)
        {
            return false;
        }
        std::vector<engine::Vec3> robots;
        for (const game::EnemyController* enemy : engine::Scene::Current().FindComponents<game::EnemyController>())
        {
            const engine::RigidBody* main = enemy->MainRigidBody();
            if (enemy->IsActiveAndEnabled() && enemy->IsActive() && !enemy->IsDead() && main &&
                InView(*camera, main->Position()))
            {
                robots.push_back(main->Position());
            }
        }
        // Something rolling at the player comes first: a rope end on it stops it, the other end on the robot
        // nearest to it.
        std::optional<engine::Vec3> rolling;
        for (const game::DangerousObstacleController* obstacle :
             engine::Scene::Current().FindComponents<game::DangerousObstacleController>())
        {
            const engine::Collider* collider = obstacle->GetNode()->GetComponentInChildren<engine::Collider>();
            const engine::Vec3 aim = collider ? collider->WorldBounds().Center() : obstacle->GetNode()->Position();
            if (obstacle->IsActiveAndEnabled() && !obstacle->IsNotDangerous() && OnPlayersPlatform(*obstacle->GetNode()) &&
                InView(*camera, aim))
            {
                rolling = aim;
            }
        }
        std::vector<engine::Vec3> deadly;
        for (engine::Node* node : TaggedNodes())
        {
            const engine::Collider* collider = node->GetComponent<engine::Collider>();
            const engine::Vec3 aim = collider ? collider->WorldBounds().Center() : node->Position();
            if (OnPlayersPlatform(*node) && InView(*camera, aim))
            {
                deadly.push_back(aim);
            }
        }
        if (rolling)
        {
            deadly = robots;
            robots = {*rolling};
        }
        else if (robots.empty())
        {
            return false;
        }
        if (deadly.empty() && robots.size() == 1)
        {
            // A lone robot and nothing deadly in view: drag it far along the deck, onto whatever stands farthest.
            float farthest = 0.0f;
            for (const engine::Collider* collider : engine::Scene::Current().FindComponents<engine::Collider>())
            {
                const engine::Vec3 aim = collider->WorldBounds().Center();
                const float distance = glm::distance(aim, robots.front());
                if (collider->IsActiveAndEnabled() && !collider->IsTrigger() && !collider->AttachedBody() &&
                    OnPlayersPlatform(*collider->GetNode()) &&
                    InView(*camera, aim) && distance > farthest && distance < 8.0f)
                {
                    farthest = distance;
                    deadly = {aim};
                }
            }
        }
        const std::vector<engine::Vec3>& targets = deadly.empty() ? robots : deadly;
        float best = std::numeric_limits<float>::max();
        std::pair<engine::Vec3, engine::Vec3> pair{robots.front(), robots.front()};
        for (const engine::Vec3& robot : robots)
        {
            for (const engine::Vec3& target : targets)
            {
                const float distance = glm::distance(robot, target);
                if (distance > 0.01f && distance < best)
                {
                    best = distance;
                    pair = {robot, target};
                }
            }
        }
        Tap(*camera, pair.first);
        harness.StepSeconds(0.6);
        if (best < std::numeric_limits<float>::max())
        {
            Tap(*camera, pair.second);
        }
        harness.StepSeconds(2.0);
        return true;
    }

    /// What lies on the platforms ahead cannot be hooked yet.
    static bool OnPlayersPlatform(const engine::Node& node)
    {
        const auto* platform = node.GetComponentInParent<game::PlatformManager>();
        const auto players = engine::Scene::Current().FindComponents<game::PlayerMoveController>();
        return !platform || players.empty() || platform->GetNode() == players.front()->CurrentPlatform();
    }

    static bool InView(const engine::Camera& camera, engine::Vec3 world)
    {
        const engine::Vec3 viewport = camera.WorldToViewportPoint(world);
        return viewport.z > camera.NearClip() && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f &&
               viewport.y < 1.0f;
    }

    void Tap(const engine::Camera& camera, engine::Vec3 world)
    {
        const engine::Vec3 screen = camera.WorldToScreenPoint(world);
        harness.TapScreen(engine::Vec2(screen.x, screen.y));
        ++taps;
    }

    static std::vector<engine::Node*> TaggedNodes()
    {
        std::vector<engine::Node*> found;
        std::vector<engine::Node*> open;
        engine::Scene& scene = engine::Scene::Current();
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
        {
            open.push_back(scene.Root(i));
        }
        while (!open.empty())
        {
            engine::Node* node = open.back();
            open.pop_back();
            if (!node->ActiveInHierarchy())
            {
                continue;
            }
            for (const char* tag : DeadlyTags)
            {
                if (node->CompareTag(tag))
                {
                    found.push_back(node);
                }
            }
            for (std::size_t i = 0; i < node->ChildCount(); ++i)
            {
                open.push_back(node->Child(i));
            }
        }
        return found;
    }

    double GameTime() { return harness.GetSession().GetRuntime().GetClock().gameTime; }

    testsupport::TempDir dir;
    app::GameHarness harness;
    int taps = 0;
};

TEST_P(ShippedLocation, IsWonFromTheMenu)
{
    harness.Play();
    ASSERT_TRUE(harness.WaitUntilState(vantrel::GameState::Game, 5.0)) << harness.Dump();
    const double start = GameTime();
    while (harness.State() == vantrel::GameState::Game && GameTime() - start < TimeLimit)
    {
        if (!HookRound())
        {
            harness.StepSeconds(0.25);
        }
    }
    harness.WaitUntilState(vantrel::GameState::LevelComplete, 20.0);
    const double played = GameTime() - start;
    ASSERT_EQ(harness.State(), vantrel::GameState::LevelComplete)
        << "location " << GetParam() << " not won after " << played << " s and " << taps << " taps: " << harness.Dump();
    EXPECT_GT(game::GameManager::EnemiesCount(), 0);
    EXPECT_EQ(game::GameManager::EnemiesDead() + game::GameManager::BossesDead(), game::GameManager::EnemiesCount())
        << harness.Dump();
    RecordProperty("game_seconds", std::to_string(played));
    RecordProperty("taps", taps);
}

INSTANTIATE_TEST_SUITE_P(Locations, ShippedLocation, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return "Location" + std::to_string(info.param); });

} // namespace
