#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

using RigidBodyTest = PhysicsTest;

TEST_F(RigidBodyTest, TheWorldStepsOncePerFixedStepAndCatchesUpWithGameTime)
{
    runtime.Frame(0.1);
    EXPECT_EQ(world.StepCount(), 5u);
    // A long frame adds at most 0.3333 s of game time: 16 more steps.
    runtime.Frame(2.0);
    EXPECT_EQ(world.StepCount(), 21u);
    Time::SetTimeScale(0.0f);
    runtime.Frame(0.1);
    EXPECT_EQ(world.StepCount(), 21u);
}

TEST_F(RigidBodyTest, DynamicBodyFallsUnderGravityAndDrivesItsNode)
{
    RigidBody* body = Ball("Ball", Vec3(0.0f, 50.0f, 0.0f), 0.5f, Undamped());
    StepSeconds(1.0);

    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler over 50 steps of 0.02 s: y = 50 - g dt^2 n(n+1)/2.
    EXPECT_NEAR(body->GetNode()->Position().y, 50.0f - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body->Position().y, body->GetNode()->Position().y, 1e-5f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsNodeAndIgnoresGravity)
{
    RigidBody* body = Box("Lift", Vec3(0.0f, 2.0f, 0.0f), Vec3(1.0f), RigidBodySettings{.isKinematic = true});
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(body->GetNode()->Position().y, 2.0f);

    body->GetNode()->SetPosition(Vec3(1.0f, 2.2f, 0.0f));
    Step();
    EXPECT_NEAR(body->Position().x, 1.0f, 1e-6f);
    // Following the node, it travelled 0.2 up in one step: Bullet gives it that speed.
    EXPECT_NEAR(body->Velocity().y, 0.2f / 0.02f, 1e-3f);
}

TEST_F(RigidBodyTest, SwitchesBetweenKinematicAndDynamicInPlace)
{
    Floor();
    RigidBody* body = Box("Crate", Vec3(0.0f, 3.0f, 0.0f), Vec3(1.0f), RigidBodySettings{.isKinematic = true});
    StepSeconds(0.5);
    ASSERT_FLOAT_EQ(body->Position().y, 3.0f);

    // Dynamic: it falls and lands on the floor it hovered over (the pair with the floor is found anew).
    body->SetKinematic(false);
    StepSeconds(0.4);
    const float falling = body->Velocity().y;
    EXPECT_LT(falling, -3.0f);

    // Kinematic again in mid-air: it stops where it is and follows its node once more.
    body->SetKinematic(true);
    const float height = body->Position().y;
    StepSeconds(0.3);
    EXPECT_NEAR(body->Position().y, height, 1e-5f);

    body->SetKinematic(false);
    StepSeconds(2.0);
    EXPECT_NEAR(body->Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body->GetNode()->Position().y, 0.5f, 0.05f);
}

TEST_F(RigidBodyTest, VelocitiesCanBeSetAndRead)
{
    world.SetGravity(Vec3(0.0f));
    RigidBody* body = Ball("Ball", Vec3(0.0f), 0.5f, Undamped());
    body->SetVelocity(Vec3(3.0f, 0.0f, 0.0f));
    body->SetAngularVelocity(Vec3(0.0f, 2.0f, 0.0f));
    StepSeconds(1.0);

    EXPECT_NEAR(body->GetNode()->Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().y, 2.0f, 1e-4f);
    EXPECT_NEAR(glm::angle(body->GetNode()->Rotation()), 2.0f, 1e-3f);
}

TEST_F(RigidBodyTest, SettingTheNodeTeleportsADynamicBody)
{
    world.SetGravity(Vec3(0.0f));
    RigidBody* body = Ball("Ball", Vec3(0.0f), 0.5f, Undamped());
    body->SetVelocity(Vec3(1.0f, 0.0f, 0.0f));
    Step();
    body->GetNode()->SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    Step();
    EXPECT_NEAR(body->Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidBodyTest, KinematicMoveTakesEffectInTheNextStepAndPushes)
{
    Floor();
    RigidBody* crate = Box("Crate", Vec3(1.5f, 0.5f, 0.0f), Vec3(1.0f));
    RigidBody* pusher = Box("Pusher", Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f), RigidBodySettings{.isKinematic = true});
    StepSeconds(0.2);

    pusher->MovePosition(Vec3(0.1f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(pusher->GetNode()->Position().x, 0.0f);
    Step();
    EXPECT_NEAR(pusher->GetNode()->Position().x, 0.1f, 1e-6f);

    // Moved 0.1 per step (5 units per second), it shoves the crate ahead of it.
    for (int i = 2; i <= 40; ++i)
    {
        pusher->MovePosition(Vec3(0.1f * float(i), 0.5f, 0.0f));
        Step();
    }
    EXPECT_GT(crate->Position().x, 4.9f);
}

/// A small fast ball shot at a thin wall: only the continuous modes stop it.
struct FastBodyCase
{
    CollisionDetectionMode mode;
    bool stopped;
};

class FastBodyTest : public PhysicsTest, public ::testing::WithParamInterface<FastBodyCase>
{
};

TEST_P(FastBodyTest, ContinuousDetectionStopsAFastSmallBodyAtAThinWall)
{
    world.SetGravity(Vec3(0.0f));
    MakeNode("Wall", Vec3(5.0f, 0.0f, 0.0f))
        ->AddComponent<BoxCollider>(BoxColliderSettings{.size = {0.05f, 4.0f, 4.0f}});
    RigidBodySettings settings = Undamped(0.1f);
    settings.collisionDetection = GetParam().mode;
    RigidBody* bullet = Ball("Bullet", Vec3(0.0f), 0.05f, settings);
    bullet->SetVelocity(Vec3(200.0f, 0.0f, 0.0f)); // 4 units per step, 40 times its radius
    StepSeconds(0.2);

    EXPECT_EQ(bullet->Position().x < 5.0f, GetParam().stopped) << bullet->Position().x;
}

INSTANTIATE_TEST_SUITE_P(Modes, FastBodyTest,
                         ::testing::Values(FastBodyCase{CollisionDetectionMode::Discrete, false},
                                           FastBodyCase{CollisionDetectionMode::Continuous, true},
                                           FastBodyCase{CollisionDetectionMode::ContinuousDynamic, true},
                                           FastBodyCase{CollisionDetectionMode::ContinuousSpeculative, true}));

TEST_F(RigidBodyTest, RagdollDefaultsBringABodyToRest)
{
    Floor();
    RigidBody* body = Box("Crate", Vec3(0.0f, 2.0f, 0.0f), Vec3(1.0f, 0.4f, 0.6f));
    body->SetAngularVelocity(Vec3(3.0f, 1.0f, 2.0f));
    StepSeconds(4.0);
    EXPECT_TRUE(body->IsSleeping());
}

} // namespace
