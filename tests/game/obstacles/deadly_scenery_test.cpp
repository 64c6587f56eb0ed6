#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "tests/game/controllers/enemy_fixture.h"

namespace
{

using engine::Vec3;

class DeadlyScenery : public testsupport::EnemyTest
{
};

/// A knocked-down robot thrown sideways into each piece of scenery that acts on robots (and into a crate, which
/// does nothing to it), all well inside the view.
TEST_F(DeadlyScenery, EachPieceActsOnARobotThrownIntoIt)
{
    enum class Outcome
    {
        Killed,
        Electrocuted,
        Launched,
        Unharmed,
    };
    struct Case
    {
        const char* templatePath;
        Outcome outcome;
    };
    for (const Case& c :
         {Case{"Obstacles/Spinning Saw", Outcome::Killed}, Case{"Obstacles/Spike Bed", Outcome::Killed},
          Case{"Obstacles/Fire Pit", Outcome::Killed}, Case{"Obstacles/Electric Fence", Outcome::Electrocuted},
          Case{"Obstacles/Trampoline", Outcome::Launched}, Case{"Scenery/Crate", Outcome::Unharmed}})
    {
        Arrive(
            EnemyLayout({{}}, {{c.templatePath, {{1.6f, 0.0f, 4.0f}, {0.0f, 90.0f, 0.0f}}, nlohmann::json::object()}}));
        game::EnemyController& robot = Robot();
        robot.ActivatePhysic();
        for (const auto& body : robot.RigidBodies())
        {
            body->SetVelocity(Vec3(6.0f, 1.0f, 0.0f));
        }
        bool electrocuted = false;
        float highest = 0.0f;
        for (int i = 0; i < 60 && !robot.IsDead(); ++i)
        {
            harness.StepFrames(1);
            electrocuted = electrocuted || (!robot.PhysicIsActive() && robot.MainRigidBody()->IsKinematic());
            highest = std::max(highest, robot.MainRigidBody()->Velocity().y);
        }
        switch (c.outcome)
        {
        case Outcome::Killed:
            EXPECT_TRUE(robot.IsDead()) << c.templatePath;
            EXPECT_FALSE(electrocuted) << c.templatePath;
            break;
        case Outcome::Electrocuted:
            EXPECT_TRUE(electrocuted) << c.templatePath << ": held still";
            harness.StepSeconds(0.6);
            EXPECT_TRUE(robot.IsDead()) << c.templatePath << ": dies half a second later";
            break;
        case Outcome::Launched:
            EXPECT_GT(highest, 25.0f) << c.templatePath;
            harness.StepSeconds(0.6);
            EXPECT_TRUE(robot.IsDead()) << c.templatePath;
            break;
        case Outcome::Unharmed:
            EXPECT_FALSE(robot.IsDead()) << "plain scenery: the robot only bumps into it";
            break;
        }
    }
}

/// A robot roped to a deadly piece dies of it, whichever part of it the rope holds and wherever it stands: beside
/// the piece (where a rope one unit long used to leave it lying a hand short of the blade), behind it, or well
/// away. The robot walks up from 5 units in front of the player; level 3, so no knock-down timer kills it.
TEST_F(DeadlyScenery, ARobotRopedToADeadlyPieceDiesOfItWhereverItStands)
{
    struct Case
    {
        const char* templatePath;
        Vec3 offset; // of the piece from the robot's start
        const char* bone;
        float wait; // seconds the robot walks before the first tap
        float yaw = 0.0f;
    };
    for (const Case& c : {Case{"Obstacles/Spinning Saw", {-1.2f, 0.0f, 0.0f}, "Upper Arm R", 0.5f},
                          Case{"Obstacles/Spinning Saw", {-1.2f, 0.0f, 0.0f}, "Upper Arm R", 0.8f},
                          Case{"Obstacles/Spinning Saw", {-1.2f, 0.0f, 0.0f}, "mainRoot", 0.2f},
                          Case{"Obstacles/Spinning Saw", {-1.2f, 0.0f, 0.0f}, "mainRoot", 1.5f},
                          Case{"Obstacles/Spinning Saw", {1.6f, 0.0f, 2.5f}, "Head", 0.3f},
                          Case{"Obstacles/Spinning Saw", {-1.8f, 0.0f, -1.5f}, "Lower Leg L", 0.3f},
                          Case{"Obstacles/Spike Bed", {1.5f, 0.0f, 1.0f}, "Upper Arm L", 1.0f, 90.0f},
                          Case{"Obstacles/Fire Pit", {-1.6f, 0.0f, 0.5f}, "Spine", 0.5f},
                          Case{"Obstacles/Electric Fence", {1.6f, 0.0f, 1.0f}, "Lower Arm R", 0.5f, 90.0f}})
    {
        const Vec3 start(0.0f, 0.0f, 1.0f);
        Arrive(EnemyLayout({{.position = start}},
                           {{c.templatePath, {start + c.offset, {0.0f, c.yaw, 0.0f}}, nlohmann::json::object()}}));
        game::EnemyController& robot = Robot();
        harness.StepSeconds(c.wait);
        const engine::RigidBody* part = nullptr;
        for (const auto& body : robot.RigidBodies())
        {
            part = body->GetNode()->Name() == c.bone ? body.Get() : part;
        }
        ASSERT_NE(part, nullptr) << c.bone;
        const engine::Camera& camera = *engine::Camera::Main();
        const auto tapAt = [&](const engine::Node& node)
        {
            const Vec3 screen =
                camera.WorldToScreenPoint(node.GetComponent<engine::Collider>()->WorldBounds().Center());
            harness.TapScreen(engine::Vec2(screen.x, screen.y));
        };
        tapAt(*part->GetNode());
        harness.StepSeconds(0.5);
        engine::Node* piece = Platform(1).GetNode()->Child(Platform(1).GetNode()->ChildCount() - 1);
        tapAt(*piece);
        const double took = StepUntilDead(robot, 4.0);
        EXPECT_TRUE(robot.IsDead()) << c.templatePath << " " << c.bone << ": lies alive at "
                                    << glm::distance(MainPosition(), piece->Position()) << " from it";
        EXPECT_LT(glm::distance(MainPosition(), piece->Position()), 2.5f)
            << c.templatePath << " " << c.bone << ": died of something else, after " << took << " s";
        EXPECT_EQ(harness.State(), vantrel::GameState::Game);
    }
}

} // namespace
