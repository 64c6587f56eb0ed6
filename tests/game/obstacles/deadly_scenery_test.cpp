#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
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

} // namespace
