#include "engine/rope/rope.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/cylinder_collider.h"
#include "engine/rope/rope_body_proxy.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using namespace engine::testing;

namespace
{

class RopeTest : public PhysicsTest
{
protected:
    Rope* MakeRope(RigidBody* first, RigidBody* second, RopeSettings settings = {})
    {
        Rope* rope = MakeNode("Rope", Vec3(0.0f))->AddComponent<Rope>(settings);
        rope->Attach(RopeEnd::First, first);
        rope->Attach(RopeEnd::Second, second);
        return rope;
    }

    RigidBody* Anchor(Vec3 position)
    {
        return MakeNode("Anchor", position)->AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
    }
};

TEST_F(RopeTest, AShortRopeDrawsTwoFreeBodiesTogether)
{
    world.SetGravity(Vec3(0.0f));
    RigidBody* left = Ball("Left", Vec3(-4.0f, 0.0f, 0.0f), 0.3f);
    RigidBody* right = Ball("Right", Vec3(4.0f, 0.0f, 0.0f), 0.3f);
    Rope* rope = MakeRope(left, right, RopeSettings{.restLength = 8.0f});
    Step();
    rope->SetRestLength(1.0f);

    float met = -1.0f;
    float fastestClosing = 0.0f;
    for (int step = 1; step <= 50 && met < 0.0f; ++step)
    {
        Step();
        const Vec3 apart = right->Position() - left->Position();
        fastestClosing =
            std::max(fastestClosing, -glm::dot(right->Velocity() - left->Velocity(), glm::normalize(apart)));
        if (glm::length(apart) < 1.5f)
        {
            met = float(step) * 0.02f;
        }
    }
    EXPECT_GT(met, 0.0f);
    EXPECT_LE(met, 0.6f);
    EXPECT_GT(fastestClosing, 2.0f);
}

TEST_F(RopeTest, PayingOutForASecondAtTwentyGivesTwentyUnitsOfRope)
{
    // The game's first shot: the hand holds one end, the other flies off at 30 units per second.
    RigidBody* hand = Anchor(Vec3(0.0f, 5.0f, 0.0f));
    RigidBody* end = Ball("End", Vec3(0.0f, 5.0f, 0.0f), 0.1f, RigidBodySettings{.isKinematic = true});
    Rope* rope = MakeRope(end, hand, RopeSettings{.restLength = 0.1f});
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 60; ++i)
    {
        end->MovePosition(end->Position() + Vec3(30.0f * float(frame), 0.0f, 0.0f));
        rope->SetRestLength(rope->RestLength() + 20.0f * float(frame));
        runtime.Frame(frame);
    }
    EXPECT_NEAR(rope->RestLength(), 20.0f, 1.0f);
    EXPECT_NEAR(float(rope->ParticleCount()), 202.0f, 2.0f);
    EXPECT_NEAR(glm::distance(rope->Positions().front(), end->Position()), 0.0f, 0.7f);
    EXPECT_NEAR(glm::distance(rope->Positions().back(), hand->Position()), 0.0f, 1e-4f);
}

TEST_F(RopeTest, ReelingInShortensTheRopeAtTheCursor)
{
    RigidBody* anchor = Anchor(Vec3(0.0f, 5.0f, 0.0f));
    // Hung straight down from the anchor: the rope node's forward axis points down.
    Node* ropeNode = MakeNode("Rope", Vec3(0.0f));
    ropeNode->SetEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    Rope* rope = ropeNode->AddComponent<Rope>(RopeSettings{.restLength = 3.0f});
    rope->Attach(RopeEnd::First, anchor);
    StepSeconds(1.0);
    ASSERT_NEAR(rope->Positions().back().y, 2.0f, 0.05f);

    // Reeled in at 2 units per second for a second.
    for (int i = 0; i < 50; ++i)
    {
        rope->SetRestLength(rope->RestLength() - 0.04f);
        Step();
    }
    EXPECT_EQ(rope->ParticleCount(), 11u);
    StepSeconds(3.0);
    EXPECT_NEAR(rope->Positions().front().y, 5.0f, 1e-5f);
    EXPECT_NEAR(rope->Positions().back().y, 4.0f, 0.05f);
}

/// A body the rope must never move, holding a weight that the rope keeps circling about it.
struct UnmovedCase
{
    const char* name;
    bool kinematic;
    bool proxyKinematicForParticles;
};

class RopeUnmovedTest : public RopeTest, public ::testing::WithParamInterface<UnmovedCase>
{
};

TEST_P(RopeUnmovedTest, ABodyKinematicToTheRopeIsNeverMoved)
{
    world.SetGravity(Vec3(0.0f));
    Node* holderNode = MakeNode("Holder", Vec3(0.0f, 5.0f, 0.0f));
    holderNode->AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.2f});
    RigidBodySettings settings = Undamped();
    settings.isKinematic = GetParam().kinematic;
    RigidBody* holder = holderNode->AddComponent<RigidBody>(settings);
    holderNode->AddComponent<RopeBodyProxy>(
        RopeBodyProxySettings{.kinematicForParticles = GetParam().proxyKinematicForParticles});
    RigidBody* weight = Ball("Weight", Vec3(2.0f, 5.0f, 0.0f), 0.2f, Undamped(5.0f));
    weight->SetVelocity(Vec3(0.0f, 3.0f, 0.0f));
    MakeRope(holder, weight, RopeSettings{.restLength = 2.0f});
    const Vec3 start = holder->Position();
    float nearest = 10.0f;
    for (int i = 0; i < 150; ++i)
    {
        Step();
        ASSERT_EQ(holder->Position(), start) << i;
        ASSERT_EQ(holder->Velocity(), Vec3(0.0f)) << i;
        nearest = std::min(nearest, glm::distance(weight->Position(), start));
    }
    // The rope held the weight on its circle all the while.
    EXPECT_GT(nearest, 1.8f);
    EXPECT_LT(glm::distance(weight->Position(), start), 2.01f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RopeUnmovedTest,
                         ::testing::Values(UnmovedCase{"Kinematic", true, false},
                                           UnmovedCase{"KinematicForParticles", false, true}),
                         [](const ::testing::TestParamInfo<UnmovedCase>& info)
                         { return std::string(info.param.name); });

TEST_F(RopeTest, ALongRopeDoesNotStretchLikeASpring)
{
    // 64 particles from a fixed point, a 1 kg weight at the bottom, swinging.
    RigidBody* anchor = Anchor(Vec3(0.0f, 10.0f, 0.0f));
    RigidBody* weight = Ball("Weight", Vec3(0.0f, 10.0f - 6.3f, 0.0f), 0.2f);
    Rope* rope = MakeRope(anchor, weight, RopeSettings{.restLength = 6.3f});
    weight->SetVelocity(Vec3(4.0f, 0.0f, 1.0f));
    float largest = 0.0f;
    float total = 0.0f;
    for (int i = 0; i < 150; ++i)
    {
        Step();
        ASSERT_EQ(rope->ParticleCount(), 64u);
        largest = std::max(largest, rope->Stretch());
        total += rope->Stretch();
    }
    EXPECT_LE(total / 150.0f, 0.01f);
    EXPECT_LE(largest, 0.03f);
    const float reach = glm::distance(weight->Position(), anchor->Position());
    EXPECT_GT(reach, 6.3f * 0.98f);
    EXPECT_LT(reach, 6.3f * 1.01f);
}

/// A 1 kg weight on a rope of the given segment length: swinging from an anchor above it, or hung over the
/// edge of a table from an anchor on the table top, the rope lying along the top and over the edge.
struct HeldWeightCase
{
    const char* name;
    float spacing;
    bool overEdge;
};

class RopeHeldWeightTest : public RopeTest, public ::testing::WithParamInterface<HeldWeightCase>
{
};

TEST_P(RopeHeldWeightTest, StaysWithinOnePercentOfItsLength)
{
    const HeldWeightCase& c = GetParam();
    const float length = 3.0f;
    RigidBody* anchor = nullptr;
    RigidBody* weight = nullptr;
    if (c.overEdge)
    {
        // The table's top at y = 1 ends at x = 0; the anchor is 2 units back on it.
        MakeNode("Table", Vec3(-2.0f, 0.5f, 0.0f))
            ->AddComponent<BoxCollider>(BoxColliderSettings{.size = Vec3(4.0f, 1.0f, 2.0f)});
        anchor = Anchor(Vec3(-2.0f, 1.05f, 0.0f));
        weight = Ball("Weight", Vec3(0.3f, 1.05f, 0.0f), 0.2f);
    }
    else
    {
        anchor = Anchor(Vec3(0.0f, 10.0f, 0.0f));
        weight = Ball("Weight", Vec3(0.0f, 10.0f - length, 0.0f), 0.2f);
        weight->SetVelocity(Vec3(3.0f, 0.0f, 1.0f));
    }
    Rope* rope = MakeRope(anchor, weight, RopeSettings{.restLength = length, .spacing = c.spacing});
    StepSeconds(2.0); // the weight falls over the edge, or swings, and the rope takes its load
    float largest = -1.0f;
    float total = 0.0f;
    const int steps = 150;
    for (int i = 0; i < steps; ++i)
    {
        Step();
        largest = std::max(largest, rope->Stretch());
        total += rope->Stretch();
    }
    EXPECT_LE(std::abs(total / float(steps)), 0.01f);
    EXPECT_LE(largest, 0.01f);
    // The weight hangs on the rope, not below it.
    const float reach = c.overEdge ? 2.0f + glm::distance(weight->Position(), Vec3(0.0f, 1.0f, 0.0f))
                                   : glm::distance(weight->Position(), anchor->Position());
    EXPECT_LT(reach, length * 1.02f);
    if (c.overEdge)
    {
        EXPECT_LT(weight->Position().y, 0.5f);
        EXPECT_GT(weight->Position().x, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Segments, RopeHeldWeightTest,
                         ::testing::Values(HeldWeightCase{"HangingAt005", 0.05f, false},
                                           HeldWeightCase{"HangingAt010", 0.1f, false},
                                           HeldWeightCase{"HangingAt012", 0.12f, false},
                                           HeldWeightCase{"OverAnEdgeAt005", 0.05f, true},
                                           HeldWeightCase{"OverAnEdgeAt012", 0.12f, true}),
                         [](const ::testing::TestParamInfo<HeldWeightCase>& info)
                         { return std::string(info.param.name); });

TEST_F(RopeTest, ParticlesRestOnCollidersAndHoldBySlidingFriction)
{
    // A rope lying across a 15-degree slope: friction 0.4 holds it, no friction lets it slide.
    for (float friction : {0.4f, 0.0f})
    {
        Node* slope = MakeNode("Slope", Vec3(0.0f));
        slope->SetEulerAngles(Vec3(0.0f, 0.0f, 15.0f));
        slope->AddComponent<BoxCollider>(BoxColliderSettings{.size = {10.0f, 1.0f, 10.0f}});
        // Laid along the rope node's forward axis, z, across the slope.
        Rope* rope = MakeNode("Rope", Vec3(0.0f, 0.6f, -1.0f))
                         ->AddComponent<Rope>(RopeSettings{.restLength = 2.0f, .friction = friction});
        StepSeconds(0.1);
        const Vec3 start = rope->Positions()[10];
        StepSeconds(1.5);
        const Vec3 middle = rope->Positions()[10];
        const float surface = slope->InverseTransformPoint(middle).y;
        EXPECT_GT(surface, 0.5f + 0.03f) << "friction " << friction;
        EXPECT_LT(surface, 0.5f + 0.08f) << "friction " << friction;
        if (friction > 0.0f)
        {
            EXPECT_NEAR(glm::distance(middle, start), 0.0f, 0.05f);
        }
        else
        {
            EXPECT_GT(glm::distance(middle, start), 1.0f);
        }
        Destroy(slope);
        Destroy(rope->GetNode());
    }
}

TEST_F(RopeTest, ARopeDrapesOverTheRoundOfACylinder)
{
    // A drum lying along x, a rope laid across its top along z: it bends around the round, where a
    // box would hold it flat at the top's height.
    Node* drum = MakeNode("Drum", Vec3(0.0f, 0.0f, 0.0f));
    drum->AddComponent<CylinderCollider>(
        CylinderColliderSettings{.radius = 0.5f, .height = 1.0f, .axis = CylinderAxis::X});
    const RopeSettings settings{.restLength = 2.0f};
    Rope* rope = MakeNode("Rope", Vec3(0.0f, 0.6f, -1.0f))->AddComponent<Rope>(settings);
    StepSeconds(2.0);
    int onTop = 0;
    for (const Vec3& p : rope->Positions())
    {
        if (p.y > 0.0f)
        {
            ++onTop;
            const float fromAxis = std::hypot(p.y, p.z);
            EXPECT_GT(fromAxis, 0.5f + 0.5f * settings.particleRadius) << p.z;
            EXPECT_LT(fromAxis, 0.5f + 1.6f * settings.particleRadius) << p.z;
        }
    }
    EXPECT_GT(onTop, 8);
    // Draped evenly, it stays on the drum.
    EXPECT_NEAR(rope->Positions()[rope->Positions().size() / 2].z, 0.0f, 0.1f);
}

TEST_F(RopeTest, ParticlesPushABodyUnlessItIsKinematicForThem)
{
    world.SetGravity(Vec3(0.0f));
    for (bool shielded : {false, true})
    {
        // A rope swept sideways by two kinematic ends that pass either side of a floating crate.
        RigidBody* crate = Box("Crate", Vec3(1.0f, 0.0f, 0.0f), Vec3(0.5f, 2.0f, 1.0f), Undamped(0.5f));
        crate->GetNode()->AddComponent<RopeBodyProxy>(RopeBodyProxySettings{.kinematicForParticles = shielded});
        RigidBody* left = Ball("Left", Vec3(0.0f, 0.0f, -1.5f), 0.05f, RigidBodySettings{.isKinematic = true});
        RigidBody* right = Ball("Right", Vec3(0.0f, 0.0f, 1.5f), 0.05f, RigidBodySettings{.isKinematic = true});
        Rope* rope = MakeRope(left, right, RopeSettings{.restLength = 3.2f});
        for (int i = 1; i <= 40; ++i)
        {
            left->MovePosition(Vec3(0.04f * float(i), 0.0f, -1.5f));
            right->MovePosition(Vec3(0.04f * float(i), 0.0f, 1.5f));
            Step();
        }
        if (shielded)
        {
            EXPECT_EQ(crate->Velocity(), Vec3(0.0f));
        }
        else
        {
            EXPECT_GT(crate->Velocity().x, 0.05f);
        }
        // The rope's middle is wrapped against the crate's face, not through it.
        for (const Vec3& p : rope->Positions())
        {
            if (std::abs(p.z) < 0.4f)
            {
                EXPECT_LT(p.x, crate->Position().x - 0.25f + 0.01f);
                EXPECT_GT(p.x, crate->Position().x - 0.25f - 0.15f);
            }
        }
        for (RigidBody* body : {crate, left, right})
        {
            Destroy(body->GetNode());
        }
        Destroy(rope->GetNode());
    }
}

TEST_F(RopeTest, StaysFiniteAndCalmUnderRandomAttachDetachAndLengthChanges)
{
    // A walled yard with four balls and a kinematic post; the rope is attached, detached and cut at random.
    MakeNode("Ground", Vec3(0.0f, -5.0f, 0.0f))
        ->AddComponent<BoxCollider>(BoxColliderSettings{.size = Vec3(40.0f, 10.0f, 40.0f)});
    for (int side = 0; side < 4; ++side)
    {
        const float offset = side % 2 ? -12.0f : 12.0f;
        Node* wall = MakeNode("Wall", side < 2 ? Vec3(offset, 5.0f, 0.0f) : Vec3(0.0f, 5.0f, offset));
        wall->AddComponent<BoxCollider>(
            BoxColliderSettings{.size = side < 2 ? Vec3(4.0f, 10.0f, 28.0f) : Vec3(28.0f, 10.0f, 4.0f)});
    }
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 4; ++i)
    {
        bodies.push_back(Ball("Ball", Vec3(float(i) * 2.0f - 3.0f, 1.0f, 0.0f), 0.3f,
                              RigidBodySettings{.collisionDetection = CollisionDetectionMode::ContinuousDynamic}));
    }
    bodies.push_back(Anchor(Vec3(0.0f, 4.0f, 0.0f)));
    Rope* rope = MakeRope(bodies[0], bodies[1], RopeSettings{.restLength = 2.0f});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, int(bodies.size()));
    std::uniform_real_distribution<float> length(0.05f, 6.0f);
    std::uniform_int_distribution<int> action(0, 9);
    auto energy = [&]
    {
        float total = rope->KineticEnergy();
        for (RigidBody* body : bodies)
        {
            total += 0.5f * body->Mass() * glm::dot(body->Velocity(), body->Velocity());
        }
        return total;
    };

    float mostEnergy = 0.0f;
    for (int step = 0; step < 10000; ++step)
    {
        const int what = action(random);
        if (what == 0)
        {
            const int chosen = pick(random);
            rope->Attach(step % 2 ? RopeEnd::First : RopeEnd::Second,
                         chosen < int(bodies.size()) ? bodies[std::size_t(chosen)] : nullptr);
        }
        else if (what == 1)
        {
            rope->SetRestLength(length(random));
        }
        Step();
        for (RigidBody* body : bodies)
        {
            const Vec3 p = body->Position();
            ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << step;
        }
        for (const Vec3& p : rope->Positions())
        {
            ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << step;
        }
        mostEnergy = std::max(mostEnergy, energy());
    }
    // Bounded all along: well under four balls and a rope all at the particles' top speed.
    EXPECT_LT(mostEnergy, 5000.0f);
    // And it calms down once left alone.
    rope->Detach(RopeEnd::First);
    rope->Detach(RopeEnd::Second);
    StepSeconds(4.0);
    EXPECT_LT(energy(), 5.0f);
}

} // namespace
