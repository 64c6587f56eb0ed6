#include "engine/rope/rope.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "engine/physics/cylinder_collider.h"
#include "engine/rope/rope_body_proxy.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/log_capture.h"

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

/// The most any one segment is stretched, as a part of its rest length; the cursor's, whose rest may be anything
/// down to nothing, as a part of half a spacing at least.
float MostSegmentStretch(const Rope& rope)
{
    const std::vector<Vec3>& x = rope.Positions();
    const float spacing = rope.Settings().spacing;
    const float cursorRest = rope.RestLength() - float(x.size() - 2) * spacing;
    float most = 0.0f;
    for (std::size_t j = 0; j + 1 < x.size(); ++j)
    {
        const float rest = j == 0 ? cursorRest : spacing;
        const float scale = j == 0 ? std::max(cursorRest, 0.5f * spacing) : spacing;
        most = std::max(most, (glm::distance(x[j], x[j + 1]) - rest) / scale);
    }
    return most;
}

/// A 1 kg weight on a rope of the given segment length: swinging from an anchor above it, hung over the edge of a
/// table from an anchor on the table top (the rope lying along the top and over the edge), or dragged over a crate
/// by an anchor swaying on a circle above the crate's far side.
struct HeldWeightCase
{
    enum Scene
    {
        Hanging,
        OverAnEdge,
        SwayingOverACrate,
    };
    const char* name;
    float spacing;
    Scene scene;
};

class RopeHeldWeightTest : public RopeTest, public ::testing::WithParamInterface<HeldWeightCase>
{
};

TEST_P(RopeHeldWeightTest, StaysWithinOnePercentOfItsLengthInEverySegment)
{
    const HeldWeightCase& c = GetParam();
    float length = 3.0f;
    RigidBody* anchor = nullptr;
    RigidBody* weight = nullptr;
    std::function<void(float)> sway = [](float) {};
    switch (c.scene)
    {
    case HeldWeightCase::OverAnEdge:
        // The table's top at y = 1 ends at x = 0; the anchor is 2 units back on it.
        MakeNode("Table", Vec3(-2.0f, 0.5f, 0.0f))
            ->AddComponent<BoxCollider>(BoxColliderSettings{.size = Vec3(4.0f, 1.0f, 2.0f)});
        anchor = Anchor(Vec3(-2.0f, 1.05f, 0.0f));
        weight = Ball("Weight", Vec3(0.3f, 1.05f, 0.0f), 0.2f);
        break;
    case HeldWeightCase::Hanging:
        anchor = Anchor(Vec3(0.0f, 10.0f, 0.0f));
        weight = Ball("Weight", Vec3(0.0f, 10.0f - length, 0.0f), 0.2f);
        weight->SetVelocity(Vec3(3.0f, 0.0f, 1.0f));
        break;
    case HeldWeightCase::SwayingOverACrate:
        // A unit crate on the floor; the anchor circles 3 units up behind it, a turn every two seconds, and the
        // rope over the crate drags the ball about on the floor in front of it.
        length = 6.3f;
        Floor();
        MakeNode("Crate", Vec3(0.0f, 0.5f, 0.0f))->AddComponent<BoxCollider>();
        anchor = Anchor(Vec3(1.0f, 3.0f, -2.5f));
        weight = Ball("Weight", Vec3(0.0f, 0.3f, 2.0f), 0.3f);
        sway = [anchor](float time)
        {
            const float angle = 3.14159265f * time;
            anchor->MovePosition(Vec3(std::cos(angle), 3.0f, -2.5f + std::sin(angle)));
        };
        break;
    }
    Rope* rope = MakeRope(anchor, weight, RopeSettings{.restLength = length, .spacing = c.spacing});
    float time = 0.0f;
    auto advance = [&]
    {
        time += Time::FixedDeltaTime;
        sway(time);
        Step();
    };
    for (int i = 0; i < 100; ++i)
    {
        advance(); // the weight falls over the edge, or swings, and the rope takes its load
    }
    float largest = -1.0f;
    float total = 0.0f;
    float segment = 0.0f;
    const int steps = 300;
    for (int i = 0; i < steps; ++i)
    {
        advance();
        largest = std::max(largest, rope->Stretch());
        total += rope->Stretch();
        segment = std::max(segment, MostSegmentStretch(*rope));
    }
    EXPECT_LE(std::abs(total / float(steps)), 0.01f);
    EXPECT_LE(largest, 0.01f);
    EXPECT_LE(segment, 0.01f);
    // The weight hangs on the rope, not below it.
    if (c.scene == HeldWeightCase::OverAnEdge)
    {
        EXPECT_LT(2.0f + glm::distance(weight->Position(), Vec3(0.0f, 1.0f, 0.0f)), length * 1.02f);
        EXPECT_LT(weight->Position().y, 0.5f);
        EXPECT_GT(weight->Position().x, 0.0f);
    }
    else
    {
        EXPECT_LT(glm::distance(weight->Position(), anchor->Position()), length * 1.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Segments, RopeHeldWeightTest,
                         ::testing::Values(HeldWeightCase{"HangingAt005", 0.05f, HeldWeightCase::Hanging},
                                           HeldWeightCase{"HangingAt010", 0.1f, HeldWeightCase::Hanging},
                                           HeldWeightCase{"HangingAt012", 0.12f, HeldWeightCase::Hanging},
                                           HeldWeightCase{"OverAnEdgeAt005", 0.05f, HeldWeightCase::OverAnEdge},
                                           HeldWeightCase{"OverAnEdgeAt012", 0.12f, HeldWeightCase::OverAnEdge},
                                           HeldWeightCase{"SwayingOverACrateAt005", 0.05f,
                                                          HeldWeightCase::SwayingOverACrate},
                                           HeldWeightCase{"SwayingOverACrateAt012", 0.12f,
                                                          HeldWeightCase::SwayingOverACrate},
                                           HeldWeightCase{"SwayingOverACrateAt020", 0.2f,
                                                          HeldWeightCase::SwayingOverACrate}),
                         [](const ::testing::TestParamInfo<HeldWeightCase>& info)
                         { return std::string(info.param.name); });

/// A requested spacing and substep count, and the spacing the rope takes.
struct SpacingCase
{
    const char* name;
    int substeps;
    float requested;
    float taken;
};

class RopeSpacingTest : public RopeTest, public ::testing::WithParamInterface<SpacingCase>
{
};

TEST_P(RopeSpacingTest, ASpacingTooShortForTheSubstepsIsRaisedWithAWarning)
{
    const SpacingCase& c = GetParam();
    testsupport::LogCapture log;
    RigidBody* anchor = Anchor(Vec3(0.0f, 5.0f, 0.0f));
    Rope* rope = MakeRope(anchor, nullptr,
                          RopeSettings{.restLength = 1.0f, .spacing = c.requested, .substeps = c.substeps});
    EXPECT_FLOAT_EQ(rope->Settings().spacing, c.taken);
    EXPECT_EQ(log.Contains("raised to"), c.taken != c.requested);
    Step();
    EXPECT_EQ(rope->ParticleCount(), std::size_t(std::ceil(1.0f / c.taken - 1e-4f)) + 1);
}

INSTANTIATE_TEST_SUITE_P(Spacings, RopeSpacingTest,
                         ::testing::Values(SpacingCase{"GameRope", 4, 0.12f, 0.12f},
                                           SpacingCase{"LeastAtFour", 4, 0.05f, 0.05f},
                                           SpacingCase{"FineAtFour", 4, 0.02f, 0.05f},
                                           SpacingCase{"FineAtEight", 8, 0.02f, 0.05f},
                                           SpacingCase{"NoneAtOne", 1, 0.0f, 0.2f},
                                           SpacingCase{"FineAtTwo", 2, 0.05f, 0.1f},
                                           SpacingCase{"FloorAtEighty", 80, 0.001f, 0.05f}),
                         [](const ::testing::TestParamInfo<SpacingCase>& info)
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
