/*
 * Fires ropes through simulated taps and checks how they are made, hook, pull, tear and get
 * evicted. A test builds a small scene with Start or StartBetweenWalls, fires with Tap, TapWorld,
 * TapSky or Link, then steps the harness, because an end has to fly before its hook can be read.
 * The first tap opens a rope that the shooter keeps as its current one, and the second completes
 * it and releases it. Objects that a test expects to vanish are held in engine::Ref, which turns
 * false once the target is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/rope_renderer.h"
#include "engine/rope/rope.h"
#include "engine/time/runtime.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/platform_manager.h"
#include "tests/game/controllers/rope_fixture.h"

namespace
{

using engine::Vec3;
using testsupport::RopeTest;

class RopeShooting : public RopeTest
{
protected:
    /// Two walls across the deck, left and right of the view.
    void StartBetweenWalls(int level = 3)
    {
        // The wall centres are 3.2 units apart, far below the 20 units at which a rope tears, so a
        // linked rope stays whole until a test moves a wall. At the default level 3 the tutorial
        // no longer restricts taps, so the first tap may go to either wall.
        Start(level, {{"Left", "Untagged", {-1.6f, 0.0f, 3.0f}, {1.0f, 2.0f, 1.0f}},
                      {"Right", "Untagged", {1.6f, 0.0f, 3.0f}, {1.0f, 2.0f, 1.0f}}});
    }
};

TEST_F(RopeShooting, TheWarmUpRopeFliesOutOfSightAndIsGoneWithinHalfASecond)
{
    // The location is loaded directly and not through Start, because after Start the other tests
    // count just the ropes they fired themselves and this one would already be gone.
    game::GameDataManager::SetCurrentLevel(3);
    harness.LoadLocation(Layout({}, {}));
    const std::vector<game::RopeController*> made = Ropes();
    ASSERT_EQ(made.size(), 1u);
    const engine::Ref<game::RopeController> warmUp = made.front();
    // Both shots are already counted and no manager owns the rope, so nothing but its own life
    // cycle can remove it.
    EXPECT_EQ(warmUp->ShotCount(), 2);
    EXPECT_EQ(warmUp->RopesManager(), nullptr);
    EXPECT_LT(warmUp->FirstEnd()->GetNode()->Position().y, -9.0f);
    // An unhooked end may fly for half a second, so 0.6 seconds leaves a tenth to spare.
    harness.StepSeconds(0.6);
    EXPECT_FALSE(warmUp);
    EXPECT_TRUE(Manager().Ropes().empty());
}

TEST_F(RopeShooting, RopesAreDrawnInTheRopeColourOfTheWornSkin)
{
    const std::vector<game::HandsData>& skins = game::GameDataManager::Hands();
    ASSERT_GE(skins.size(), 2u);
    // Looks for the first skin whose colour differs from skin 0; with two equal colours the test
    // would pass even if the rope ignored the skin. If there is none, other reaches skins.size(),
    // and the assertion stops the test before that index is used.
    std::size_t other = 1;
    while (other < skins.size() && skins[other].RopeColor() == skins[0].RopeColor())
    {
        ++other;
    }
    ASSERT_LT(other, skins.size()) << "every skin has the same rope colour";
    for (const std::size_t skin : {std::size_t(0), other})
    {
        // The skin is chosen before the scene is built, and each pass builds a new scene, so the
        // rope read below is fired under this skin and not left over from the pass before.
        game::GameDataManager::SetCurrentSkinIndex(std::int32_t(skin));
        StartBetweenWalls();
        Tap("Left");
        game::RopeController* rope = Shooter().CurrentRope();
        const engine::Vec4 colour = skins[skin].RopeColor();
        EXPECT_EQ(rope->GetComponent<engine::RopeRenderer>()->Color(), colour) << "skin " << skin;
        EXPECT_EQ(rope->FirstEnd()->GetComponent<engine::MeshRenderer>()->GetMaterial().Color(), colour);
        EXPECT_GE(rope->GetComponent<engine::RopeRenderer>()->Points().size(), 2u) << "the rope is drawn";
    }
}

TEST_F(RopeShooting, TwoTapsMakeOneRopeAndTheThirdStartsANewOne)
{
    StartBetweenWalls();
    Tap("Left");
    ASSERT_EQ(Ropes().size(), 1u);
    // Held as a Ref because the same rope is followed through the second tap and its hooks, and
    // compared with the shooter's current rope.
    const engine::Ref<game::RopeController> first = Ropes().front();
    EXPECT_EQ(first->ShotCount(), 1);
    EXPECT_EQ(Shooter().CurrentRope(), first.Get());
    EXPECT_TRUE(first->CanExtended()) << "the first shot pays rope out";

    Tap("Right");
    EXPECT_EQ(Ropes().size(), 1u);
    EXPECT_EQ(first->ShotCount(), 2);
    EXPECT_EQ(Shooter().CurrentRope(), nullptr);
    // ShotCount rises with the tap, but HitCount rises when an end arrives, so the hooks are read
    // after 0.4 seconds of flight time.
    harness.StepSeconds(0.4);
    EXPECT_EQ(first->HitCount(), 2);
    // Ends on static scenery become children of what they hit, so they move along when that node
    // moves.
    EXPECT_EQ(first->FirstEnd()->GetNode()->Parent(), &Node("Left"));
    EXPECT_EQ(first->SecondEnd()->GetNode()->Parent(), &Node("Right"));
    EXPECT_EQ(first->FirstEnd()->StaticObjectTransform(), &Node("Left"));
    ASSERT_EQ(Manager().Ropes().size(), 1u);

    // With no current rope left, this tap opens a second one. The complete rope stays, so the
    // count goes from 1 to 2 and the new rope is at the back.
    Tap("Left");
    ASSERT_EQ(Ropes().size(), 2u);
    EXPECT_EQ(Ropes().back()->ShotCount(), 1);
    EXPECT_EQ(Shooter().CurrentRope(), Ropes().back());
}

TEST_F(RopeShooting, TheFirstShotPaysOutAndTheSecondCutsTheRopeForGood)
{
    StartBetweenWalls();
    Tap("Left");
    game::RopeController* rope = Shooter().CurrentRope();
    harness.StepSeconds(0.3);
    // 0.3 seconds at 20 units a second pays out about 6 units, so the bound of 5 leaves room for a
    // few frames of delay.
    EXPECT_GT(rope->SimulatedRope()->RestLength(), 5.0f) << "paid out at 20 units a second";
    Tap("Right");
    // Read straight after the tap, without waiting for the second hook: firing the second end is
    // what cuts the rope to its minimum.
    EXPECT_FLOAT_EQ(rope->SimulatedRope()->RestLength(), game::RopeController::RopeMinLength);
    EXPECT_FALSE(rope->CanExtended());
    // If paying out were still on, this second would add about 20 units, so an unchanged length
    // proves that it has stopped for good.
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(rope->SimulatedRope()->RestLength(), game::RopeController::RopeMinLength)
        << "a complete rope stays short, so that it pulls";
}

TEST_F(RopeShooting, ATapThatHitsNothingFiresTowardsThePointTenUnitsDeep)
{
    StartBetweenWalls();
    const engine::Camera& camera = *engine::Camera::Main();
    // A miss has no world point to compare with, so the direction is rebuilt here: the tapped
    // screen point at depth 10, seen from the spawn target, as a unit vector. It is worked out
    // before the tap, from the view the shot is aimed with.
    const Vec3 from = Shooter().SpawnTarget()->Position();
    const Vec3 expected = glm::normalize(camera.ScreenToWorldPoint(Vec3(Sky, 10.0f)) - from);
    TapSky();
    ASSERT_EQ(Ropes().size(), 1u);
    const game::EndOfRopeController* end = Ropes().front()->FirstEnd();
    const Vec3 flown = end->GetNode()->Position() - from;
    // A direction taken from a very short flight would mean little, so the end must have left the
    // spawn point by half a unit first. A cosine above 0.9999 then allows an error of about 0.8
    // degrees.
    ASSERT_GT(glm::length(flown), 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(flown), expected), 0.9999f);
    EXPECT_GT(glm::dot(end->GetNode()->Forward(), expected), 0.9999f);
}

TEST_F(RopeShooting, SwitchingShootingOffDestroysAHalfFiredRopeInTheSameFrame)
{
    StartBetweenWalls();
    // The complete rope is the control. It has to be linked first, because completing it clears
    // the current rope and lets the next tap open the half-fired one.
    const engine::Ref<game::RopeController> complete = Link("Left", "Right");
    Tap("Left");
    const engine::Ref<game::RopeController> halfFired = Shooter().CurrentRope();
    ASSERT_TRUE(halfFired);
    const engine::Ref<game::EndOfRopeController> hooked = halfFired->FirstEnd();
    harness.StepSeconds(0.3);
    // An end that has hooked takes no more triggers. Asserting this makes sure that the case is a
    // hooked end and not one still in flight.
    ASSERT_FALSE(hooked->CanTriggered());

    Shooter().SetCanShoot(false);
    harness.StepFrames(1);
    EXPECT_FALSE(halfFired);
    EXPECT_FALSE(hooked) << "its hooked end goes with it";
    EXPECT_EQ(Shooter().CurrentRope(), nullptr);
    EXPECT_TRUE(complete) << "a complete rope lives on by itself";
}

TEST_F(RopeShooting, TheSixthCompleteRopeDestroysTheOldestAndADestroyedFrontGoesWithoutEffect)
{
    StartBetweenWalls();
    std::vector<engine::Ref<game::RopeController>> ropes;
    for (int i = 0; i < 5; ++i)
    {
        ropes.emplace_back(Link("Left", "Right"));
    }
    EXPECT_EQ(Ropes().size(), 5u);
    // Ropes 0 to 4 fill the limit of five. The sixth pushes out rope 0, and both counts stay at
    // five.
    ropes.emplace_back(Link("Left", "Right"));
    EXPECT_FALSE(ropes[0]) << "the sixth evicts the oldest";
    EXPECT_EQ(Ropes().size(), 5u);
    EXPECT_EQ(Manager().Ropes().size(), 5u);

    // Rope 1 is now the oldest and is destroyed by hand. The seventh rope uses up that dead place
    // instead of evicting rope 2, which leaves ropes 2 to 6, again five.
    ropes[1]->DestroyRope();
    ropes.emplace_back(Link("Left", "Right"));
    for (std::size_t i = 2; i < ropes.size(); ++i)
    {
        EXPECT_TRUE(ropes[i]) << "rope " << i << ": the front was gone already, nothing else is evicted";
    }
    EXPECT_EQ(Manager().Ropes().size(), 5u);
}

TEST_F(RopeShooting, EndsFartherApartThanTwentyUnitsTearTheRopeWithinOneFrame)
{
    struct Case
    {
        float moveRight;
        bool torn;
    };
    // The walls start 3.2 units apart between centres. Moved by 15 they are about 18 apart and the
    // rope holds; moved by 25 they are about 28 apart, past the limit of 20, and it tears.
    for (const Case c : {Case{15.0f, false}, Case{25.0f, true}})
    {
        StartBetweenWalls();
        const engine::Ref<game::RopeController> rope = Link("Left", "Right");
        const engine::Ref<game::EndOfRopeController> end = rope->SecondEnd();
        engine::Node& right = Node("Right");
        // The second end is a child of this wall, so moving the wall stretches the rope without
        // touching the end itself.
        right.SetPosition(right.Position() + Vec3(c.moveRight, 0.0f, 0.0f));
        harness.StepFrames(1);
        EXPECT_EQ(!rope, c.torn) << "moved " << c.moveRight;
        EXPECT_EQ(!end, c.torn) << "moved " << c.moveRight;
    }
}

TEST_F(RopeShooting, AnEndFlyingHalfASecondWithoutHookingDestroysItsWholeRope)
{
    StartBetweenWalls();
    Tap("Left");
    const engine::Ref<game::RopeController> rope = Shooter().CurrentRope();
    const engine::Ref<game::EndOfRopeController> hooked = rope->FirstEnd();
    // The first end needs this time to hook, so that the timeout of the second one can be shown to
    // take a hooked end with it.
    harness.StepSeconds(0.3);
    TapSky();
    // The tap is taken to last four frames of a sixtieth of a second, so the moment of firing lies
    // about 0.067 seconds before the clock reading.
    const double fired = harness.GetSession().GetRuntime().GetClock().gameTime - 4.0 / 60.0;
    // The limit of one second ends the loop even if the rope never goes; the test then fails
    // instead of hanging. Stepping frame by frame keeps the measured life exact to one frame, well
    // inside the tolerance of 0.05.
    while (rope && harness.GetSession().GetRuntime().GetClock().gameTime < fired + 1.0)
    {
        harness.StepFrames(1);
    }
    const double lived = harness.GetSession().GetRuntime().GetClock().gameTime - fired;
    EXPECT_FALSE(rope);
    EXPECT_FALSE(hooked) << "the end already hooked goes too";
    EXPECT_NEAR(lived, 0.5, 0.05);
}

TEST_F(RopeShooting, AnEndFliesThroughOtherEnds)
{
    struct Case
    {
        const char* tag;
        const char* hooked;
    };
    // The post stands in the same place in both cases and differs in its tag alone. The untagged
    // case proves that the post really is in the way, so that reaching the wall in the first case
    // means the end flew through it.
    for (const Case c : {Case{game::EndOfRopeController::Tag, "Wall"}, Case{"Untagged", "Post"}})
    {
        // A small post in front of a wide wall, on the camera's line to the wall.
        Start(3, {{"Wall", "Untagged", {0.0f, 0.0f, 6.0f}, {6.0f, 4.0f, 0.5f}},
                  {"Post", c.tag, {0.0f, 1.1f, 0.0f}, {0.3f, 0.3f, 0.3f}}});
        const Vec3 post = Node("Post").GetComponent<engine::Collider>()->WorldBounds().Center();
        TapWorld(post);
        game::RopeController* rope = Ropes().front();
        harness.StepSeconds(0.4);
        EXPECT_EQ(rope->FirstEnd()->GetNode()->Parent(), &Node(c.hooked)) << c.tag;
    }
}

TEST_F(RopeShooting, TheFifthEndOnOneObjectDestroysTheRopeOfTheOldestOfTheFour)
{
    Start(3, {{"Crate", "Untagged", {-1.2f, 0.0f, 3.0f}, {1.2f, 1.2f, 1.2f}, Kind::KinematicObject},
              {"Wall", "Untagged", {1.8f, 0.0f, 3.0f}, {1.0f, 2.0f, 1.0f}}});
    std::vector<engine::Ref<game::RopeController>> ropes;
    for (int i = 0; i < 4; ++i)
    {
        // Four complete ropes stay below the limit of five for the whole scene, so a rope that
        // goes in this test goes because of the crate's own limit of four ends.
        ropes.emplace_back(Link("Crate", "Wall"));
    }
    EXPECT_EQ(Object("Crate").EndsOfRope().size(), 4u);
    Tap("Crate");
    const engine::Ref<game::RopeController> fifth = Shooter().CurrentRope();
    // The old rope goes when the fifth end hooks, not when it is fired. The crate then holds 4 + 1
    // - 1 = 4 ends.
    harness.StepSeconds(0.3);
    EXPECT_FALSE(ropes[0]);
    for (std::size_t i = 1; i < ropes.size(); ++i)
    {
        EXPECT_TRUE(ropes[i]) << i;
    }
    EXPECT_TRUE(fifth) << "its second end not fired yet";
    EXPECT_EQ(Object("Crate").EndsOfRope().size(), 4u);
}

TEST_F(RopeShooting, BothEndsHookedActivateWhatTheyHoldAndHingeToIt)
{
    Start(3, {{"Crate", "Untagged", {-1.2f, 0.0f, 3.0f}, {1.2f, 1.2f, 1.2f}, Kind::KinematicObject},
              {"Wall", "Untagged", {1.8f, 0.0f, 3.0f}, {1.0f, 2.0f, 1.0f}}});
    Tap("Crate");
    game::RopeController* rope = Shooter().CurrentRope();
    harness.StepSeconds(0.3);
    const game::EndOfRopeController& onCrate = *rope->FirstEnd();
    EXPECT_EQ(onCrate.ActiveObject(), &Object("Crate"));
    // The first hook makes the crate the end's active object but does not activate it: the end
    // stays kinematic until the rope has both hooks.
    EXPECT_EQ(Object("Crate").activations, 0) << "one end is not a rope yet";
    EXPECT_TRUE(onCrate.Body()->IsKinematic());

    Tap("Wall");
    harness.StepSeconds(0.3);
    EXPECT_EQ(Object("Crate").activations, 1);
    EXPECT_EQ(Object("Crate").lastDamage, rope->Damage());
    EXPECT_TRUE(onCrate.IsActivated());
    // On activation the end leaves its parent, becomes a dynamic body and is tied to the crate by
    // a hinge, so that the rope's pull reaches the crate through physics. An end on scenery skips
    // all this.
    EXPECT_EQ(onCrate.GetNode()->Parent(), nullptr);
    EXPECT_FALSE(onCrate.Body()->IsKinematic());
    const auto* hinge = onCrate.GetComponent<engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), Node("Crate").GetComponent<engine::RigidBody>());
    EXPECT_FALSE(rope->SecondEnd()->IsActivated()) << "the end on scenery stays fixed there";
    EXPECT_TRUE(rope->SecondEnd()->Body()->IsKinematic());
}

TEST_F(RopeShooting, DeactivatingAnActivatedEndNotifiesItsObjectAndDestroyingItLaterOnceMore)
{
    struct Case
    {
        bool complete;
        int afterDeactivate;
        int afterDestroy;
    };
    // A complete rope has activated its end, so Deactivate notifies the crate once and DestroyRope
    // a second time. With one end fired nothing was activated, and both counts stay 0.
    for (const Case c : {Case{true, 1, 2}, Case{false, 0, 0}})
    {
        Start(3, {{"Crate", "Untagged", {-1.2f, 0.0f, 3.0f}, {1.2f, 1.2f, 1.2f}, Kind::KinematicObject},
                  {"Wall", "Untagged", {1.8f, 0.0f, 3.0f}, {1.0f, 2.0f, 1.0f}}});
        Tap("Crate");
        game::RopeController* rope = Shooter().CurrentRope();
        if (c.complete)
        {
            Tap("Wall");
        }
        harness.StepSeconds(0.3);
        rope->Deactivate();
        EXPECT_FALSE(rope->GetNode()->ActiveSelf());
        EXPECT_EQ(Object("Crate").deactivations, c.afterDeactivate) << "complete " << c.complete;
        harness.StepFrames(2);
        rope->DestroyRope();
        EXPECT_EQ(Object("Crate").deactivations, c.afterDestroy) << "complete " << c.complete;
    }
}

TEST_F(RopeShooting, ACompleteRopeYanksTwoBodiesIntoEachOtherAndKnocksThemOver)
{
    // Two robot-sized dynamic bodies 3.6 units apart.
    const Vec3 size(0.6f, 1.8f, 0.4f);
    Start(3, {{"Robot A", "Enemy", {-1.8f, 0.0f, 3.0f}, size, Kind::DynamicObject, 11.0f},
              {"Robot B", "Enemy", {1.8f, 0.0f, 3.0f}, size, Kind::DynamicObject, 11.0f}});
    engine::RigidBody& a = *Node("Robot A").GetComponent<engine::RigidBody>();
    engine::RigidBody& b = *Node("Robot B").GetComponent<engine::RigidBody>();
    // Hooked at the chest, as a robot is.
    const Vec3 chest(0.0f, 0.5f, 0.0f);
    // The hook sits half a unit above the centre of the body, so the pull turns the body as well
    // as moving it.
    TapWorld(Node("Robot A").GetComponent<engine::Collider>()->WorldBounds().Center() + chest);
    harness.StepSeconds(0.2);
    TapWorld(Node("Robot B").GetComponent<engine::Collider>()->WorldBounds().Center() + chest);
    float closing = 0.0f;
    float nearest = 1e9f;
    // The bodies can bounce apart again, so the highest closing speed and the smallest distance
    // are collected over 60 frames instead of being read at the end.
    for (int frame = 0; frame < 60; ++frame)
    {
        harness.StepFrames(1);
        const Vec3 across = glm::normalize(b.Position() - a.Position());
        // The relative velocity along the line from A to B is positive while they approach: A at
        // +5 and B at -5 on that line close at 10.
        closing = std::max(closing, glm::dot(a.Velocity() - b.Velocity(), across));
        nearest = std::min(nearest, glm::distance(a.Position(), b.Position()));
    }
    EXPECT_GT(closing, 8.0f) << "they meet hard";
    EXPECT_LT(nearest, 1.8f) << "they meet";
    harness.StepSeconds(1.0);
    for (const engine::RigidBody* body : {&a, &b})
    {
        // This is the height of the body's own up axis: 1 when upright, 0 when lying flat. Below
        // 0.7 it leans by more than about 45 degrees.
        const float upright = glm::dot(body->Rotation() * Vec3(0, 1, 0), Vec3(0, 1, 0));
        EXPECT_LT(upright, 0.7f) << body->GetNode()->Name() << " is still standing";
    }
}

/// And a second rope between the two downed robots finishes both: a downed robot roped to another is not left
/// lying for good.
TEST_F(RopeShooting, ARopeBetweenTwoRobotsThrowsThemIntoEachOtherAndASecondFinishesThem)
{
    Start(3, {}, {}, {{-1.8f, 0.0f, 3.0f}, {1.8f, 0.0f, 3.0f}});
    const auto& enemies = game::GameManager::CurrentLocation()->Platforms()[0]->Enemies();
    std::vector<game::EnemyController*> robots(enemies.begin(), enemies.end());
    ASSERT_EQ(robots.size(), 3u);
    robots.erase(robots.begin()); // the one holding the stop
    // One tap per robot makes a single rope between them; the pause lets the first end hook before
    // the second is fired.
    for (const game::EnemyController* robot : robots)
    {
        TapWorld(robot->GetNode()->Position() + Vec3(0.0f, 1.2f, 0.0f)); // the chest
        harness.StepSeconds(0.2);
    }
    float nearest = 1e9f;
    float fastest = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        harness.StepFrames(1);
        // The main body is asked for again in each frame, so the measurement follows whichever
        // body the robot names at that moment.
        const engine::RigidBody* a = robots[0]->MainRigidBody();
        const engine::RigidBody* b = robots[1]->MainRigidBody();
        nearest = std::min(nearest, glm::distance(a->Position(), b->Position()));
        fastest = std::max({fastest, glm::length(a->Velocity()), glm::length(b->Velocity())});
    }
    EXPECT_LT(nearest, 1.2f) << "pulled together from 3.6 apart";
    EXPECT_GT(fastest, 5.0f) << "and hard";
    for (const game::EnemyController* robot : robots)
    {
        // One rope must leave both robots in between: given over to physics, but alive. Otherwise
        // the second rope would have nothing to prove.
        EXPECT_TRUE(robot->PhysicIsActive() && !robot->IsDead()) << "a robot is still standing, or died of one rope";
    }
    for (const game::EnemyController* robot : robots)
    {
        // The robots are lying down, so the chest height used for the first rope would miss them.
        // The collider's centre follows the body wherever it fell.
        TapWorld(robot->MainRigidBody()->GetNode()->GetComponent<engine::Collider>()->WorldBounds().Center());
        harness.StepSeconds(0.2);
    }
    harness.StepSeconds(0.5);
    for (const game::EnemyController* robot : robots)
    {
        EXPECT_TRUE(robot->IsDead()) << "the second rope finishes a downed robot";
    }
}

} // namespace
