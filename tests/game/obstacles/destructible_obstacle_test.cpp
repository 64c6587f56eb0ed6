/*
 * Follows breakable obstacles from a whole body to loose pieces that vanish, and checks how ropes
 * hold and release them. The helpers read what is shown in the scene, so the tests compare the
 * controller's state with what the player would see. Robots are the trigger: the crate is either
 * placed on one at rest or dragged into one by a rope.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_body_proxy.h"
#include "game/obstacles/destructible_obstacle_controller.h"
#include "tests/game/obstacles/machine_fixture.h"

namespace
{

using engine::Vec3;
using game::DestructibleObstacleController;

class Breakables : public testsupport::MachineTest
{
protected:
    DestructibleObstacleController& Crate() { return The<DestructibleObstacleController>(); }
    bool IntactShown() { return Crate().GetSettings().mainCollider->GetNode()->ActiveInHierarchy(); }
    bool PartsShown() { return Crate().GetSettings().parentForParts->ActiveInHierarchy(); }
    // Counts the pieces active in the scene together with their parents; a reference that no
    // longer holds a piece counts as 0.
    int PiecesShown()
    {
        int shown = 0;
        for (const auto& piece : Crate().PartsRigidBodies())
        {
            shown += piece && piece->GetNode()->ActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    }
    /// Puts the crate, at rest, where the robot's main body is.
    void TeleportCrateOnto(std::size_t robot)
    {
        engine::RigidBody& body = *Crate().GetSettings().mainRigidBody;
        // With its speed cleared, the crate cannot owe a break to an impact of its own.
        body.SetVelocity(Vec3(0.0f));
        Crate().GetNode()->SetPosition(MainPosition(robot) - Vec3(0.0f, 0.5f, 0.0f));
    }
};

class BreakableTemplates : public Breakables, public ::testing::WithParamInterface<const char*>
{
};

// The same crate is first laid on a dead robot and then on a living one, so the robot's state is
// what separates the two results. The stages build on each other, which is why the preconditions
// are fatal assertions.
TEST_P(BreakableTemplates, DeadRemainsLeaveItWholeALivingRobotAtRestBreaksItOnceAndThePiecesShrinkAway)
{
    Arrive(MachineLayout({{.position = Vec3(-3.0f, 0.0f, 6.0f)}, {.position = Vec3(3.0f, 0.0f, 6.0f)}},
                         {{GetParam(), Vec3(0.0f, 0.0f, 8.0f)}}));
    ASSERT_FALSE(Crate().GetSettings().mainRigidBody->IsKinematic()) << "a loose body from the start";
    ASSERT_FALSE(PartsShown());
    Robot(0).Hit();
    harness.StepSeconds(1.5);
    ASSERT_TRUE(Robot(0).IsDead());
    TeleportCrateOnto(0);
    harness.StepSeconds(0.5);
    EXPECT_FALSE(Crate().IsDestroyed()) << "a dead robot's remains do not break it";
    EXPECT_TRUE(IntactShown());

    TeleportCrateOnto(1);
    for (int i = 0; i < 30 && !Crate().IsDestroyed(); ++i)
    {
        harness.StepFrames(1);
    }
    ASSERT_TRUE(Crate().IsDestroyed()) << "a living robot's body breaks it at any speed";
    EXPECT_FALSE(IntactShown());
    EXPECT_TRUE(PartsShown());
    const int pieces = int(Crate().PartsRigidBodies().size());
    // Without a minimum, the comparisons of shown pieces below could hold trivially with 0 pieces.
    ASSERT_GE(pieces, 3);
    EXPECT_EQ(PiecesShown(), pieces);
    for (const auto& piece : Crate().PartsRigidBodies())
    {
        EXPECT_FALSE(piece->IsKinematic());
    }
    // 0.9 s is still inside the first second. The 0.6 s that follow make 1.5 s, past the 1.4 s at
    // which the slowest piece has finished shrinking.
    harness.StepSeconds(0.9);
    EXPECT_EQ(PiecesShown(), pieces) << "the pieces stay for a second";
    // The second robot walks on through where the crate stood: nothing comes back.
    harness.StepSeconds(0.6);
    EXPECT_EQ(PiecesShown(), 0) << "each piece shrinks over at most 0.4 s after the first second";
    EXPECT_FALSE(IntactShown());
}

INSTANTIATE_TEST_SUITE_P(Templates, BreakableTemplates,
                         ::testing::Values("Breakables/Wooden Crate", "Breakables/Barrel Stack"));

// Holds are counted: two calls to Activate need two calls to Deactivate before the proxy is
// kinematic for the rope's particles again.
TEST_F(Breakables, TwoRopesOneReleasedKeepTheBodyPulledByRopesBothReleasedLetItGo)
{
    Arrive(MachineLayout({{.position = Vec3(4.0f, 0.0f, 6.0f)}}, {{"Breakables/Wooden Crate", Vec3(-3, 0, 2)}}));
    const engine::RopeBodyProxy& proxy = *Crate().GetSettings().mainRopeBodyProxy;
    ASSERT_TRUE(proxy.KinematicForParticles());
    Crate().Activate(1);
    Crate().Activate(1);
    EXPECT_FALSE(proxy.KinematicForParticles());
    Crate().Deactivate();
    EXPECT_FALSE(proxy.KinematicForParticles()) << "one rope still holds it";
    Crate().Deactivate();
    EXPECT_TRUE(proxy.KinematicForParticles());
}

TEST_F(Breakables, ARopeDraggingTheCrateIntoARobotBreaksItAndLetsGoOneFrameLater)
{
    Arrive(MachineLayout({{.position = Vec3(2.0f, 0.0f, 6.0f)}}, {{"Breakables/Wooden Crate", Vec3(-2.5f, 0, 3)}}));
    RopeRobotTo(Crate().GetSettings().mainCollider->WorldBounds().Center());
    // Confirms that the rope really caught the crate; otherwise a later break would say nothing
    // about ropes.
    ASSERT_FALSE(Crate().EndsOfRope().empty()) << harness.Dump();
    bool sawRopeInBreakFrame = false;
    for (int i = 0; i < 300 && !Crate().IsDestroyed(); ++i)
    {
        harness.StepFrames(1);
    }
    ASSERT_TRUE(Crate().IsDestroyed()) << "the rope pulls the crate and the robot together";
    // No frame is stepped between the break and this loop, so it sees the rope ends as they were
    // in the frame of the break. An end may be empty and is tested before its rope is read.
    for (const auto& end : Crate().EndsOfRope())
    {
        sawRopeInBreakFrame = sawRopeInBreakFrame || (end && end->Rope());
    }
    EXPECT_TRUE(sawRopeInBreakFrame) << "the rope is not released in the frame of the break";
    harness.StepFrames(2);
    EXPECT_TRUE(Crate().EndsOfRope().empty());
    EXPECT_TRUE(Ropes().empty());
}

} // namespace
