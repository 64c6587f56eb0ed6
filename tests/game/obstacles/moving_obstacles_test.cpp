/*
 * Places the hopping wheel, the pendulum and the plane loops in a running level and checks how
 * they move and what stops them. Wheel tests go through a helper that resets the wheel to a known
 * place and direction, then either ask it for its next landing point or let it hop. The pendulum
 * test watches it run and then freeze when the player moves on. The plane test loads a location
 * without starting it, so that flight before and after the start can both be seen. Results depend
 * on simulated time, so the waits between checks are part of each test.
 */
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tween_manager.h"
#include "game/controllers/hook_query.h"
#include "game/obstacles/pendulum_ball.h"
#include "game/obstacles/pendulum_controller.h"
#include "game/obstacles/plane_controller.h"
#include "game/obstacles/wheel_controller.h"
#include "tests/game/obstacles/machine_fixture.h"

namespace
{

using engine::Vec3;

// Adds to the machine arena a wheel that stands still at a chosen x, so that landing points can be
// worked out by hand.
class MovingObstacles : public testsupport::MachineTest
{
protected:
    /// The arena's deck spans x from -6 to 6; a wheel facing +x at `x` (arena coordinates, z = 0).
    game::WheelController& WheelAt(float x, nlohmann::json settings = nlohmann::json::object())
    {
        Arrive(MachineLayout({{.position = Vec3(0.0f, 0.0f, 10.0f)}},
                             {{"Moving Obstacles/Hopping Wheel", Vec3(x, 0.0f, 0.0f), Vec3(0, 90, 0), settings}}));
        game::WheelController& wheel = The<game::WheelController>();
        // The platform switched it on when the player headed here: put it back where it was placed.
        wheel.Activate(false);
        // A hop begun on arrival would go on moving and scaling the node, so its tweens go before
        // the scale and position are reset.
        engine::TweenManager::Current().KillTweensOf(wheel.GetNode());
        wheel.GetNode()->SetLocalScale(Vec3(1.0f));
        wheel.GetNode()->SetLocalPosition(Vec3(x, 0.0f, 0.0f));
        wheel.SetDirection(1.0f);
        harness.StepFrames(2);
        return wheel;
    }
    /// x of a world point in arena coordinates.
    static float ArenaX(Vec3 world) { return world.x; }
};

TEST_F(MovingObstacles, AWheelNearAnEdgeLandsOneUnitAheadOrTurnsBackAndKeepsTheNewDirection)
{
    struct Case
    {
        float x;
        float firstLanding;
        float firstDirection;
        float secondLanding;
        float secondDirection;
    };
    // 1.5 from the edge the ray 2 ahead misses and the one 1 ahead lands; 0.1 from it all three miss ahead,
    // the one 2 behind lands and the wheel keeps going back.
    const Case cases[] = {
        {4.5f, 5.5f, 1.0f, 3.5f, -1.0f}, {5.9f, 3.9f, -1.0f, 1.9f, -1.0f}, {0.0f, 2.0f, 1.0f, 4.0f, 1.0f}};
    // From 4.5 the wheel lands on 5.5; from there 7.5 and 6.5 are both off the deck, so it turns
    // and lands on 3.5. From 5.9 it turns at once to 3.9 and, still heading back, goes on to 1.9.
    // From 0 it finds 2 and then 4 with no turn.
    for (const Case& c : cases)
    {
        game::WheelController& wheel = WheelAt(c.x);
        // FindPosition may turn the wheel round as well as return a point, so the direction is
        // read after the call.
        const Vec3 first = wheel.FindPosition();
        EXPECT_NEAR(ArenaX(first), c.firstLanding, 0.01f) << "from x " << c.x;
        EXPECT_NEAR(first.y, 0.0f, 0.01f) << "on the deck";
        EXPECT_EQ(wheel.Direction(), c.firstDirection) << "from x " << c.x;
        // The wheel is switched off and does not hop by itself, so the test moves it to the
        // landing point before asking for the next one.
        wheel.GetNode()->SetPosition(first);
        harness.StepFrames(2);
        EXPECT_NEAR(ArenaX(wheel.FindPosition()), c.secondLanding, 0.01f) << "from x " << c.x;
        EXPECT_EQ(wheel.Direction(), c.secondDirection) << "from x " << c.x;
    }
}

TEST_F(MovingObstacles, AWheelWithNoGroundOnEitherSideHopsInPlaceAndKeepsItsDirection)
{
    // With layer 7 as the sole ground the deck does not count, so the search finds nothing ahead
    // or behind.
    game::WheelController& wheel = WheelAt(0.0f, {{"groundLayers", {7}}});
    const Vec3 here = wheel.GetNode()->Position();
    EXPECT_NEAR(glm::distance(wheel.FindPosition(), here), 0.0f, 1e-4f);
    EXPECT_EQ(wheel.Direction(), 1.0f);
}

TEST_F(MovingObstacles, AHopSquashesJumpsToTheLandingPointAndARopesHoldStopsItForGood)
{
    game::WheelController& wheel = WheelAt(-2.0f);
    engine::Node* node = wheel.GetNode();
    wheel.Activate(true);
    const int hops = wheel.Hops();
    // Stepping until the counter rises ties the waits below to the start of a hop instead of to
    // the activation. The limit of 200 frames keeps a wheel that does not hop from hanging the
    // test.
    for (int i = 0; i < 200 && wheel.Hops() == hops; ++i)
    {
        harness.StepFrames(1);
    }
    ASSERT_EQ(wheel.Hops(), hops + 1);
    const Vec3 from = node->Position();
    // Measured from the start of the hop, the checks fall at 0.08 s in the squash, 0.38 s in the
    // air and 0.98 s after the landing.
    harness.StepSeconds(0.08);
    EXPECT_GT(node->LocalScale().x, 1.05f) << "squashed before the jump";
    EXPECT_LT(node->LocalScale().y, 0.95f);
    harness.StepSeconds(0.3);
    EXPECT_GT(node->Position().y, from.y + 1.0f) << "in the air";
    harness.StepSeconds(0.6);
    EXPECT_NEAR(node->Position().x - from.x, 2.0f, 0.05f) << "landed 2 units ahead";
    EXPECT_TRUE(wheel.GetSettings().landingVfx->IsPlaying()) << "a puff of dust where it lands";
    EXPECT_NEAR(node->LocalScale().y, 1.0f, 0.01f);
    for (const engine::Collider* collider : node->GetComponentsInChildren<engine::Collider>())
    {
        EXPECT_TRUE(collider->IsTrigger()) << "others pass through it while it hops";
    }
    const Vec3 eye = node->Position() + Vec3(0.0f, 0.6f, -6.0f);
    // The ray starts 6 units before the wheel and is 10 long, so it reaches the wheel. The query
    // has to find trigger colliders, since the hopping wheel has no solid ones.
    const auto hooked = game::HookQuery(nullptr, true).Cast(eye, Vec3(0.0f, 0.0f, 1.0f), 10.0f);
    ASSERT_TRUE(hooked) << "a rope still hooks it";
    EXPECT_EQ(hooked->node, node);

    harness.StepSeconds(0.7);
    // The argument's type matters: the int 1 stands for a rope taking hold, while the bool true
    // further down is the platform's switch.
    wheel.Activate(1);
    // Read after the rope took hold, so that hops made during the wait before it do not count
    // against the wheel.
    const int roped = wheel.Hops();
    EXPECT_FALSE(wheel.GetSettings().rigidBody->IsKinematic());
    for (const engine::Collider* collider : node->GetComponentsInChildren<engine::Collider>())
    {
        EXPECT_FALSE(collider->IsTrigger()) << "solid once roped";
    }
    EXPECT_EQ(node->LocalScale(), Vec3(1.0f));
    harness.StepSeconds(3.5);
    EXPECT_EQ(wheel.Hops(), roped) << "a roped wheel hops no more";
    wheel.Activate(true);
    harness.StepSeconds(2.0);
    EXPECT_EQ(wheel.Hops(), roped) << "not even when the platform switches it on again";
}

TEST_F(MovingObstacles, ThePendulumSwingsWhileThePlayerIsThereAndFreezesMidSwingWhenThePlayerLeaves)
{
    Arrive(MachineLayout({{.position = Vec3(4.0f, 0.0f, 9.0f)}}, {{"Moving Obstacles/Pendulum", Vec3(0, 0, 4)}}));
    game::PendulumController& pendulum = The<game::PendulumController>();
    engine::Node* trolley = pendulum.Controller();
    const engine::Node* ball = The<game::PendulumBall>().GetNode();
    harness.StepSeconds(3.0);
    // The slide is measured from the pendulum's own start position, in the trolley's local space,
    // so where the machine stands in the arena does not matter.
    const float slid = trolley->LocalPosition().x - pendulum.StartPosition().x;
    EXPECT_GT(slid, 0.05f);
    EXPECT_LT(slid, 0.95f) << "somewhere between the ends of its slide";
    EXPECT_GT(std::abs(ball->Position().x - trolley->Position().x), 0.05f) << "the ball swings behind the trolley";
    // Hitting the one robot here sends the player on to the next platform, which the assertion
    // confirms before the frozen position is taken.
    Robot().Hit();
    ASSERT_GT(Player().PlatformIndex(), 1);
    const Vec3 frozen = trolley->LocalPosition();
    harness.StepSeconds(1.0);
    EXPECT_NEAR(glm::distance(trolley->LocalPosition(), frozen), 0.0f, 1e-4f);
}

TEST_F(MovingObstacles, FourPlanesFlyTheirLoopsFromTheStartAndOutliveThePlatformTheyWerePlacedOn)
{
    game::LocationLayout layout = MachineLayout({{.position = Vec3(0.0f, 0.0f, 6.0f)}}, {});
    // The planes are scenery of the first platform, the same one that is switched off later in the
    // test.
    layout.platforms[0].scenery.push_back({"Scenery/Plane Loops", {}, nlohmann::json::object()});
    game::GameDataManager::SetCurrentLevel(3);
    // Loading without Play leaves the level unstarted, so the first second of flight is seen
    // before the start.
    harness.LoadLocation(layout);
    harness.StepFrames(3);
    game::PlaneController& planes = The<game::PlaneController>();
    std::array<Vec3, game::PlaneController::PlaneCount> start;
    for (std::size_t n = 0; n < start.size(); ++n)
    {
        start[n] = planes.GetSettings().planes[n]->Position();
    }
    harness.StepSeconds(1.0);
    for (std::size_t n = 0; n < start.size(); ++n)
    {
        const engine::Node* plane = planes.GetSettings().planes[n].Get();
        const Vec3 travel = plane->Position() - start[n];
        EXPECT_GT(glm::length(travel), 2.0f) << "plane " << n << " flies before the level starts";
        // A dot product above 0.9 keeps the nose within about 26 degrees of the straight line
        // flown, which leaves room for the curve of the loop.
        EXPECT_GT(glm::dot(glm::normalize(travel), plane->Forward()), 0.9f) << "nose first";
    }
    harness.Play();
    harness.StepSeconds(5.0);
    Platform(0).GetNode()->SetActive(false); // as the player's walk hides it
    // One second before Play, five after it and these 24 add up to the 30 s lap counted from the
    // stored start points, so each plane should be back where it was.
    harness.StepSeconds(24.0);
    for (std::size_t n = 0; n < start.size(); ++n)
    {
        const engine::Node* plane = planes.GetSettings().planes[n].Get();
        // A node is active in the hierarchy when its ancestors are too, so this fails if a plane
        // still hangs under the hidden platform.
        EXPECT_TRUE(plane->ActiveInHierarchy());
        EXPECT_LT(glm::distance(plane->Position(), start[n]), 1.0f) << "a lap takes 30 s";
    }
}

} // namespace
