#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

using JointTest = PhysicsTest;

constexpr float Degrees = 57.29578f;

TEST_F(JointTest, AHingeToTheWorldSwingsAboutItsAxisOnly)
{
    // A pendulum: a box one unit below its pivot, hinged about z.
    RigidBody* bob = Box("Bob", Vec3(0.0f, -1.0f, 0.0f), Vec3(0.3f), Undamped());
    auto* hinge = bob->GetNode()->AddComponent<HingeJoint>(
        HingeJointSettings{.anchor = {0.0f, 1.0f, 0.0f}, .axis = {0.0f, 0.0f, 1.0f}});
    bob->SetVelocity(Vec3(2.0f, 0.0f, 1.0f));
    float maxSwing = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        Step();
        const Vec3 p = bob->Position();
        EXPECT_NEAR(glm::length(p), 1.0f, 0.01f);
        EXPECT_NEAR(p.z, 0.0f, 0.01f);
        maxSwing = std::max(maxSwing, p.x);
    }
    EXPECT_TRUE(hinge->IsHolding());
    // 2 units per second at the bottom lifts it 0.2: it swings out to about 0.6.
    EXPECT_NEAR(maxSwing, 0.6f, 0.05f);
}

TEST_F(JointTest, AHingeCanBeReconnectedToAnotherBody)
{
    world.SetGravity(Vec3(0.0f));
    RigidBody* first = Box("First", Vec3(0.0f), Vec3(1.0f), Undamped());
    RigidBody* second = Box("Second", Vec3(5.0f, 0.0f, 0.0f), Vec3(1.0f), Undamped());
    RigidBody* end = Ball("End", Vec3(0.0f, 1.0f, 0.0f), 0.2f, Undamped(0.1f));
    auto* hinge = end->GetNode()->AddComponent<HingeJoint>(HingeJointSettings{.connectedBody = first});
    first->SetVelocity(Vec3(0.0f, 0.0f, 1.0f));
    StepSeconds(0.5);
    EXPECT_NEAR(glm::distance(end->Position(), first->Position()), 1.0f, 0.01f);
    EXPECT_GT(end->Position().z, 0.2f);

    // Reconnected: it holds on to the second body from where it is now, and lets the first go.
    hinge->SetConnectedBody(second);
    const float held = glm::distance(end->Position(), second->Position());
    second->SetVelocity(Vec3(-2.0f, 0.0f, 0.0f));
    StepSeconds(1.0);
    EXPECT_EQ(hinge->ConnectedBody(), second);
    EXPECT_NEAR(glm::distance(end->Position(), second->Position()), held, 0.02f);
    EXPECT_GT(glm::distance(end->Position(), first->Position()), 1.5f);

    // Its connected body gone, it holds nothing (and does not pin the end to the world).
    Destroy(second->GetNode());
    end->SetVelocity(Vec3(0.0f, 3.0f, 0.0f));
    StepSeconds(0.5);
    EXPECT_FALSE(hinge->IsHolding());
    EXPECT_GT(end->Velocity().y, 2.9f);
}

TEST_F(JointTest, ARagdollComesToRest)
{
    // Three capsules in a row, joined by character joints, dropped tumbling on the floor.
    Floor();
    std::vector<RigidBody*> bones;
    for (int i = 0; i < 3; ++i)
    {
        Node* bone = MakeNode("Bone", Vec3(0.5f * float(i), 1.5f, 0.0f), i > 0 ? bones.back()->GetNode() : nullptr);
        bone->AddComponent<CapsuleCollider>(
            CapsuleColliderSettings{.radius = 0.1f, .height = 0.5f, .axis = CapsuleAxis::X});
        RigidBody* body = bone->AddComponent<RigidBody>();
        if (i > 0)
        {
            bone->AddComponent<CharacterJoint>(
                CharacterJointSettings{.connectedBody = bones.back(), .anchor = {-0.25f, 0.0f, 0.0f}});
        }
        body->SetAngularVelocity(Vec3(2.0f, 1.0f, float(i)));
        bones.push_back(body);
    }
    StepSeconds(4.0);
    for (RigidBody* bone : bones)
    {
        EXPECT_TRUE(bone->IsSleeping());
        EXPECT_LT(bone->Position().y, 0.2f);
    }
}

/// Turns of the body about its joint, in degrees: swing (how far its twist axis left the start)
/// and twist (about that axis).
void SwingAndTwist(Quat rotation, Vec3 axis, float& swing, float& twist)
{
    const Vec3 turned = rotation * axis;
    swing = std::acos(std::clamp(glm::dot(turned, axis), -1.0f, 1.0f)) * Degrees;
    const Vec3 across = glm::cross(axis, turned);
    const float sine = glm::length(across);
    const Quat swingOnly =
        sine > 1e-6f ? glm::angleAxis(std::atan2(sine, glm::dot(axis, turned)), across / sine) : IdentityRotation;
    const Quat twistOnly = glm::inverse(swingOnly) * rotation;
    twist = 2.0f * std::atan2(glm::dot(Vec3(twistOnly.x, twistOnly.y, twistOnly.z), axis), twistOnly.w) * Degrees;
}

struct CharacterCase
{
    const char* name;
    float swing1;
    float swing2;
    Vec3 spin;
    float maxSwing;
    float minTwist;
    float maxTwist;
};

class CharacterJointTest : public PhysicsTest, public ::testing::WithParamInterface<CharacterCase>
{
};

// A limb hanging from the world by a character joint whose twist axis is x, spun about one axis.
TEST_P(CharacterJointTest, LimitsHoldSwingAndTwist)
{
    const CharacterCase& c = GetParam();
    world.SetGravity(Vec3(0.0f));
    Node* limbNode = MakeNode("Limb", Vec3(0.0f));
    limbNode->AddComponent<CapsuleCollider>(
        CapsuleColliderSettings{.center = {0.5f, 0.0f, 0.0f}, .radius = 0.1f, .height = 1.0f, .axis = CapsuleAxis::X});
    RigidBody* limb = limbNode->AddComponent<RigidBody>(Undamped());
    limbNode->AddComponent<CharacterJoint>(CharacterJointSettings{
        .lowTwistLimit = -10.0f, .highTwistLimit = 60.0f, .swing1Limit = c.swing1, .swing2Limit = c.swing2});
    Step();
    float largestSwing = 0.0f;
    float lowestTwist = 0.0f;
    float highestTwist = 0.0f;
    for (int i = 0; i < 50; ++i)
    {
        limb->SetAngularVelocity(c.spin);
        Step();
        float swing = 0.0f;
        float twist = 0.0f;
        SwingAndTwist(limbNode->Rotation(), Vec3(1.0f, 0.0f, 0.0f), swing, twist);
        largestSwing = std::max(largestSwing, swing);
        lowestTwist = std::min(lowestTwist, twist);
        highestTwist = std::max(highestTwist, twist);
    }
    EXPECT_LE(largestSwing, c.maxSwing);
    EXPECT_NEAR(lowestTwist, c.minTwist, 5.0f);
    EXPECT_NEAR(highestTwist, c.maxTwist, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterJointTest,
    ::testing::Values(CharacterCase{"NoSwingAboutY", 0.0f, 0.0f, {0.0f, 3.0f, 0.0f}, 1.0f, 0.0f, 0.0f},
                      CharacterCase{"NoSwingAboutZ", 0.0f, 0.0f, {0.0f, 0.0f, 3.0f}, 1.0f, 0.0f, 0.0f},
                      CharacterCase{"NoSwingStillTwists", 0.0f, 0.0f, {3.0f, 0.5f, 0.5f}, 1.0f, 0.0f, 60.0f},
                      CharacterCase{"TwistStopsAtTheLowLimit", 0.0f, 0.0f, {-3.0f, 0.0f, 0.0f}, 1.0f, -10.0f, 0.0f},
                      CharacterCase{"SwingWithinItsLimit", 30.0f, 30.0f, {0.0f, 3.0f, 0.0f}, 33.0f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.name); });

} // namespace
