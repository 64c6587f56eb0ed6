#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_move_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/rope_controller.h"
#include "game/data/game_data_manager.h"
#include "game/obstacles/dangerous_obstacle_controller.h"
#include "tests/support/temp_dir.h"

namespace
{

/// What a tap takes hold of in the shipped locations, played from the menu at level 3 (no tutorial).
class ShippedLocationHooks : public ::testing::Test
{
protected:
    void Open(int location)
    {
        app::GameHarness::Settings settings;
        settings.saveDir = dir.Path() / "save";
        settings.stateDir = dir.Path() / "state";
        settings.seed = 5;
        settings.location = location;
        ASSERT_TRUE(harness.Open(settings));
        game::GameDataManager::SetCurrentLevel(3);
        harness.LoadLocation(location);
        harness.Play();
    }
    void TearDown() override { harness.Close(); }

    game::PlatformManager& Platform(std::size_t i) { return *game::GameManager::CurrentLocation()->Platforms().at(i); }
    game::PlayerMoveController& Player()
    {
        return *engine::Scene::Current().FindComponents<game::PlayerMoveController>().front();
    }
    game::PlayerShootController& Shooter()
    {
        return *engine::Scene::Current().FindComponents<game::PlayerShootController>().front();
    }

    /// Runs until the player stands at an Enemies stop of platform `index` with shooting on.
    void ReachStop(std::size_t index)
    {
        for (int frame = 0; frame < 60 * 30 && !(Player().PlatformIndex() == int(index) && Shooter().CanShoot());
             ++frame)
        {
            harness.StepFrames(1);
        }
        ASSERT_TRUE(Shooter().CanShoot() && Player().PlatformIndex() == int(index)) << harness.Dump();
    }

    /// The robots of the stops before are dealt with off camera: this test is about the one after.
    void ClearPlatform(std::size_t index)
    {
        for (game::EnemyController* robot : Platform(index).Enemies())
        {
            robot->Die();
        }
    }

    void TapAt(engine::Vec3 world)
    {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        harness.TapScreen(engine::Vec2(screen.x, screen.y));
    }
    static engine::Vec3 Middle(const engine::Node& node)
    {
        return node.GetComponentInChildren<engine::Collider>()->WorldBounds().Center();
    }

    testsupport::TempDir dir;
    app::GameHarness harness;
};

/// Location 3's crane deck: the barrel rolls at the player as a trigger (robots pass through it), yet a tap on it
/// fires an end that takes hold; the other end on a robot completes the rope, and the barrel stops rolling, turns
/// into a loose body and no longer threatens the player.
TEST_F(ShippedLocationHooks, ARopeStopsTheBarrelRollingAtThePlayer)
{
    Open(3);
    ReachStop(1);
    ClearPlatform(1);
    ReachStop(2);
    ASSERT_EQ(Platform(2).DangerousObstacles().size(), 1u);
    game::DangerousObstacleController& barrel = *Platform(2).DangerousObstacles().front();
    harness.StepSeconds(1.0);
    ASSERT_FALSE(barrel.IsNotDangerous());
    const float before = glm::distance(barrel.GetNode()->Position(), Player().GetNode()->Position());
    TapAt(Middle(*barrel.GetNode()));
    harness.StepSeconds(0.5);
    game::EnemyController& robot = *Platform(2).Enemies().front();
    TapAt(Middle(*robot.MainRigidBody()->GetNode()));
    harness.StepSeconds(0.6);

    EXPECT_TRUE(barrel.IsNotDangerous()) << "the rope did not take hold of the rolling barrel";
    EXPECT_FALSE(barrel.GetNode()->GetComponent<engine::RigidBody>()->IsKinematic()) << "loose, for the rope to drag";
    EXPECT_FALSE(barrel.GetNode()->GetComponentInChildren<engine::Collider>()->IsTrigger());
    harness.StepSeconds(before + 1.0); // longer than the roll would have taken
    EXPECT_NE(harness.State(), vantrel::GameState::LevelFailed) << harness.Dump();
    EXPECT_TRUE(barrel.GetNode()->ActiveSelf()) << "it arrived and blew up";
}

/// Location 4's fish market: the boardwalk ahead is in view and in reach, but a tap on it (on one of its bollards,
/// or its deck where no robot stands in the way) hooks nothing there: the ray and the end pass through it.
TEST_F(ShippedLocationHooks, ATapOnThePlatformAheadHooksNothingThere)
{
    Open(4);
    ReachStop(1);
    ASSERT_TRUE(Platform(2).GetNode()->ActiveInHierarchy()) << "the platform ahead is shown";
    std::vector<engine::Vec3> aims;
    for (std::size_t i = 0; i < Platform(2).GetNode()->ChildCount(); ++i)
    {
        if (const engine::Node* child = Platform(2).GetNode()->Child(i); child->Name() == "Bollard")
        {
            aims.push_back(Middle(*child));
        }
    }
    for (const float x : {0.0f, -1.0f, 1.0f})
    {
        aims.push_back(Platform(2).GetNode()->Position() + engine::Vec3(x, 0.0f, -5.0f));
    }
    // The first of them that the eye and the hand both see, with nothing of this platform in front of it.
    const auto seen = [&](engine::Vec3 from, engine::Vec3 to)
    {
        const std::optional<engine::RayHit> first =
            engine::PhysicsWorld::Current().RayCast(from, glm::normalize(to - from), glm::distance(to, from) + 0.5f);
        return first && first->node->GetComponentInParent<game::PlatformManager>() == &Platform(2);
    };
    const engine::Vec3 eye = engine::Camera::Main()->GetNode()->Position();
    const engine::Vec3 hand = Shooter().SpawnTarget()->Position();
    std::optional<engine::Vec3> aim;
    for (const engine::Vec3& candidate : aims)
    {
        if (!aim && seen(eye, candidate) && seen(hand, candidate))
        {
            aim = candidate;
        }
    }
    ASSERT_TRUE(aim.has_value()) << "the platform ahead is hidden behind the robots";
    ASSERT_LT(glm::distance(*aim, Shooter().SpawnTarget()->Position()), 0.5f * game::EndOfRopeController::Force)
        << "within an end's flight";
    TapAt(*aim);
    bool hookedAhead = false;
    for (int frame = 0; frame < 40; ++frame)
    {
        harness.StepFrames(1);
        for (const game::EndOfRopeController* end :
             engine::Scene::Current().FindComponents<game::EndOfRopeController>())
        {
            const engine::Node* held = end->StaticObjectTransform();
            hookedAhead = hookedAhead || (held && held->GetComponentInParent<game::PlatformManager>() == &Platform(2));
        }
    }
    // (The end may still take hold of a robot of this platform that crosses its flight.)
    EXPECT_FALSE(hookedAhead);
}

/// Location 5's boss deck: nothing kills the boss or its two robots while they walk up to the player untouched
/// (a spike bed used to lie in their way, so the fight played itself), and the boss's head shows below the boss
/// health panel from the stop until it is about five units from the player.
TEST_F(ShippedLocationHooks, TheBossDeckLeavesTheFightToThePlayerWithTheBossInView)
{
    Open(5);
    ReachStop(1);
    ClearPlatform(1);
    ReachStop(2);
    game::EnemyController* boss = nullptr;
    for (game::EnemyController* enemy : Platform(2).Enemies())
    {
        boss = enemy->IsBoss() ? enemy : boss;
    }
    ASSERT_NE(boss, nullptr);
    engine::Node* panel = engine::Scene::Current().FindNode("Boss Health");
    ASSERT_TRUE(panel && panel->ActiveInHierarchy());
    engine::Vec2 corners[4];
    panel->GetComponent<engine::RectTransform>()->ScreenCorners(corners);
    const float panelBottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const engine::Node* head = nullptr;
    for (const auto& body : boss->RigidBodies())
    {
        head = body->GetNode()->Name() == "Head" ? body->GetNode() : head;
    }
    ASSERT_NE(head, nullptr);
    // Untouched, they walk all the way up and the first blow loses the level.
    for (int frame = 0; frame < 60 * 25 && harness.State() == vantrel::GameState::Game; ++frame)
    {
        harness.StepFrames(1);
        if (glm::distance(boss->GetNode()->Position(), Player().GetNode()->Position()) > 5.0f)
        {
            const engine::Bounds bounds = head->GetComponent<engine::Collider>()->WorldBounds();
            const engine::Vec3 top = engine::Camera::Main()->WorldToScreenPoint(
                bounds.Center() + engine::Vec3(0.0f, bounds.Extents().y, 0.0f));
            ASSERT_LT(top.y, panelBottom) << "the boss's head is under the health panel, frame " << frame;
        }
    }
    EXPECT_EQ(harness.State(), vantrel::GameState::LevelFailed);
    for (const game::EnemyController* enemy : Platform(2).Enemies())
    {
        EXPECT_FALSE(enemy->IsDead()) << "died on its way without a rope";
        EXPECT_FALSE(enemy->PhysicIsActive()) << "knocked down on its way without a rope";
    }
}

} // namespace
