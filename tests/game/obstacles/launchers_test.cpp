/*
 * Times the machines that throw, shoot, fly or bounce, and checks what stops them. Most of the
 * tests synchronise on a counter or a sound, then step the simulation to just before and just
 * after an expected moment. Objects that destroy themselves are held through engine::Ref, which
 * turns false once the node is gone. Clearing the arena of robots makes the player leave, which is
 * how the tests check that the catapult and the mini-gun stop.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "game/obstacles/bullet_controller.h"
#include "game/obstacles/catapult_controller.h"
#include "game/obstacles/core_controller.h"
#include "game/obstacles/gas_bottle_controller.h"
#include "game/obstacles/mini_gun_controller.h"
#include "game/obstacles/tesla.h"
#include "game/obstacles/trampoline_controller.h"
#include "game/obstacles/trash_controller.h"
#include "tests/game/obstacles/machine_fixture.h"

namespace
{

using engine::Vec3;

class Launchers : public testsupport::MachineTest
{
protected:
    /// Kills every robot of the arena: the player leaves it at once.
    void ClearArena()
    {
        for (game::EnemyController* enemy : Platform(1).Enemies())
        {
            enemy->Hit();
        }
    }
    /// Steps until the catapult makes its next core; that core.
    engine::Ref<engine::Node> NextCore(const game::CatapultController& catapult)
    {
        // Waits for the counter to change, so a core that already exists does not end the wait.
        const int made = catapult.CoresMade();
        for (int i = 0; i < 400 && catapult.CoresMade() == made; ++i)
        {
            harness.StepFrames(1);
        }
        engine::Node* spawn = catapult.GetSettings().spawnTarget.Get();
        // The newest core is the last child of the spawn target. With no children the result is an
        // empty reference, which the callers check.
        return engine::Ref<engine::Node>(spawn->ChildCount() ? spawn->Child(spawn->ChildCount() - 1) : nullptr);
    }
};

// Steps along the life of one core, measured from its creation: grown at 0.35 s, still waiting at
// 2.95 s, launched by 3.05 s, flying at 4.35 s and gone within the 15 frames after that.
TEST_F(Launchers, TheCatapultMakesACoreEveryFourSecondsUntilThePlayerLeavesAndEachCoreFliesItsCourse)
{
    Arrive(MachineLayout({{.position = Vec3(3.0f, 0.0f, 8.0f)}}, {{"Machines/Catapult", Vec3(-3.0f, 0.0f, 4.0f)}}));
    game::CatapultController& catapult = The<game::CatapultController>();
    const engine::Ref<engine::Node> core = NextCore(catapult);
    ASSERT_TRUE(core);
    EXPECT_LT(core->LocalScale().x, 0.1f) << "it pops out of nothing";
    harness.StepSeconds(0.35);
    EXPECT_NEAR(core->LocalScale().x, 1.0f, 0.02f);
    const Vec3 start = core->Position();
    const Vec3 aim = core->Forward();
    // Taken while the core still waits in the cup, so the one extra play seen later belongs to its
    // launch.
    const int catapultSounds = PlaysOf(game::GameDataManager::CatapultAudio);
    harness.StepSeconds(2.6);
    EXPECT_FALSE(core->GetComponent<game::CoreController>()->CanMove());
    EXPECT_NEAR(glm::distance(core->Position(), start), 0.0f, 0.01f) << "it waits three seconds in the cup";
    harness.StepSeconds(0.1);
    EXPECT_EQ(PlaysOf(game::GameDataManager::CatapultAudio), catapultSounds + 1) << "launched with the thud";
    harness.StepSeconds(1.3);
    ASSERT_TRUE(core) << "still flying 4.3 s after its creation";
    Vec3 last = core->Position();
    for (int frame = 0; frame < 15 && core; ++frame)
    {
        // Stores the position before each step, because the node can no longer be read once the
        // step has destroyed it.
        last = core->Position();
        harness.StepFrames(1);
    }
    EXPECT_FALSE(core) << "destroyed 4.5 s after its creation";
    // Projects the flight on the aim, so sideways drift adds nothing: 15 units a second for 1.5 s
    // gives 22.5.
    EXPECT_NEAR(glm::dot(last - start, aim), 22.5f, 0.8f) << "15 units a second for 1.5 s, along its aim";
    // By now the core due at 4 s has been made, so this waits for the one after it.
    EXPECT_TRUE(NextCore(catapult)) << "one every 4 s";

    ClearArena();
    EXPECT_GT(Player().PlatformIndex(), 1) << "the player has left the arena";
    const int made = catapult.CoresMade();
    // Nine seconds span two periods of 4 s, so a catapult that was still running would have made
    // more cores.
    harness.StepSeconds(9.0);
    EXPECT_EQ(catapult.CoresMade(), made) << "leaving the platform stops the catapult";
}

// All times count from the start of a burst, found by its sound: the burst is over by 1.6 s, the
// air is clear at 2.6 s, and at 4.6 s the next burst has begun.
TEST_F(Launchers, MiniGunBurstsKnockRobotsDownAndLeavingThePlatformRemovesEveryBulletAtOnce)
{
    Arrive(MachineLayout({{.position = Vec3(0.0f, 0.0f, 7.0f)}, {.position = Vec3(5.0f, 0.0f, 9.0f)}},
                         {{"Machines/Mini-Gun", Vec3(0.0f, 0.0f, 0.0f)}}));
    game::MiniGunController& gun = The<game::MiniGunController>();
    // Wait for the start of the next burst.
    const int sounds = PlaysOf(game::GameDataManager::MachineGunAudio);
    for (int i = 0; i < 400 && PlaysOf(game::GameDataManager::MachineGunAudio) == sounds; ++i)
    {
        harness.StepFrames(1);
    }
    ASSERT_EQ(PlaysOf(game::GameDataManager::MachineGunAudio), sounds + 1) << "one sound a burst";
    // The wait ends after the first volley of two bullets has been counted. If the counter reads
    // 20, the burst started from 18, and that is the base for the total below.
    const int firedBefore = gun.BulletsFired() - 2; // the first volley leaves with the sound
    harness.StepSeconds(0.7);
    EXPECT_GT(gun.BulletsInFlight(), 4);
    harness.StepSeconds(0.9);
    EXPECT_TRUE(Robot(0).PhysicIsActive()) << "a bullet knocks the robot down as a thrown body would";
    EXPECT_FALSE(Robot(0).IsDead()) << "bullets never kill";
    EXPECT_EQ(gun.BulletsFired() - firedBefore, 2 * game::MiniGunController::VolleysPerBurst);
    harness.StepSeconds(1.0);
    EXPECT_EQ(gun.BulletsInFlight(), 0) << "3 s of rest after a burst";
    harness.StepSeconds(2.0);
    EXPECT_EQ(PlaysOf(game::GameDataManager::MachineGunAudio), sounds + 2) << "bursts start every 4.5 s";
    // This is about half a second into the second burst, so there are bullets in the air for the
    // departure to remove.
    harness.StepSeconds(0.4);
    ASSERT_GT(gun.BulletsInFlight(), 0);
    ClearArena();
    EXPECT_EQ(gun.BulletsInFlight(), 0);
    // Goes through the bullets in the scene one by one, as the gun's own count of 0 does not show
    // whether each bullet is hidden. No frame is stepped after the arena is cleared.
    for (game::BulletController* bullet : engine::Scene::Current().FindComponents<game::BulletController>())
    {
        EXPECT_FALSE(bullet->InFlight()) << "gone in the frame the player leaves";
        EXPECT_EQ(bullet->GetNode()->LocalScale(), Vec3(0.0f)) << "and out of sight";
    }
    const int fired = gun.BulletsFired();
    // Longer than the 4.5 s between bursts, so a gun that was still working would have fired.
    harness.StepSeconds(5.0);
    EXPECT_EQ(gun.BulletsFired(), fired);
}

// The second hold at 0.5 s is counted but must not restart the flight. Had it done so, the bottle
// would last until 2.0 s instead of being gone at 1.6 s.
TEST_F(Launchers, AGasBottleFliesOnceFromItsFirstHoldAndExplodesOneAndAHalfSecondsLater)
{
    Arrive(MachineLayout({{.position = Vec3(4.0f, 0.0f, 8.0f)}}, {{"Machines/Gas Bottle", Vec3(-3.0f, 0.0f, 4.0f)}}));
    game::GasBottleController& bottle = The<game::GasBottleController>();
    const engine::Ref<engine::Node> node(bottle.GetNode());
    const Vec3 start = node->Position();
    const int balloons = PlaysOf(game::GameDataManager::BalloonAudio);
    bottle.Activate(1);
    EXPECT_EQ(PlaysOf(game::GameDataManager::BalloonAudio), balloons + 1);
    harness.StepSeconds(0.5);
    bottle.Activate(1);
    EXPECT_EQ(bottle.HitCount(), 2);
    EXPECT_EQ(PlaysOf(game::GameDataManager::BalloonAudio), balloons + 1) << "no second flight";
    harness.StepSeconds(0.9);
    ASSERT_TRUE(node);
    // 0.5 s and 0.9 s make 1.4 s of flight, or 9.8 units at 7 units a second, just before the
    // explosion.
    EXPECT_NEAR(node->Position().y - start.y, 1.4f * game::GasBottleController::FlightSpeed, 0.3f)
        << "it flies along its up, 7 units a second";
    const engine::Node* reach = bottle.GetSettings().explosionRange.Get();
    EXPECT_FALSE(reach->ActiveSelf());
    harness.StepSeconds(0.2);
    EXPECT_FALSE(node) << "exploded 1.5 s after the first hold";
    EXPECT_FALSE(Robot().IsDead()) << "the robot was far from the blast";
}

TEST_F(Launchers, ARobotRopedToAGasBottleIsCarriedUpAndDiesInTheBlast)
{
    Arrive(MachineLayout({{.position = Vec3(-1.5f, 0.0f, 4.0f)}}, {{"Machines/Gas Bottle", Vec3(-3.5f, 0.0f, 3.0f)}}));
    game::GasBottleController& bottle = The<game::GasBottleController>();
    const engine::Ref<engine::Node> node(bottle.GetNode());
    const Vec3 start = node->Position();
    RopeRobotTo(node->Position() + Vec3(0.0f, 0.8f, 0.0f));
    // Checks that the rope reached the bottle and started it, as the robot can only be carried up
    // if both are joined.
    ASSERT_TRUE(bottle.IsActive()) << harness.Dump();
    Vec3 top = start;
    for (int i = 0; i < 200 && node; ++i)
    {
        // Read before each step, so top ends as the last height before the bottle is destroyed.
        top = node->Position();
        harness.StepFrames(1);
    }
    EXPECT_FALSE(node);
    EXPECT_NEAR(top.y - start.y, 10.5f, 0.5f) << "7 units a second for 1.5 s";
    harness.StepFrames(2);
    EXPECT_TRUE(Robot().IsDead());
}

TEST_F(Launchers, ATrashBinFarBelowItsStartStaysAndOnePulledSidewaysGoesAtTheNextCheck)
{
    Arrive(MachineLayout({{.position = Vec3(4.0f, 0.0f, 8.0f)}}, {{"Machines/Trash Bin", Vec3(-3.0f, 0.0f, 4.0f)}}));
    game::TrashController& bin = The<game::TrashController>();
    const engine::Ref<engine::Node> node(bin.GetNode());
    const Vec3 start = bin.StartPosition();
    // The horizontal offset is about 2.8 units, but with the drop the full distance is about 9.4.
    // A check that included height would therefore remove the bin.
    node->SetPosition(start + Vec3(2.0f, -9.0f, 2.0f));
    harness.StepSeconds(2.5);
    ASSERT_TRUE(node) << "9 units below but within 8 units horizontally";
    node->SetPosition(start + Vec3(8.5f, 0.0f, 0.0f));
    // Slightly more than a second, so a check made once a second falls inside the wait.
    harness.StepSeconds(1.02);
    EXPECT_FALSE(node) << "more than 8 units away horizontally";
}

TEST_F(Launchers, TheTrampolineBouncesAndSoundsForALandingRobotButIsNotRestartedWhileBouncing)
{
    Arrive(MachineLayout({{.position = Vec3(-4.0f, 0.0f, 8.0f)},
                          {.position = Vec3(0.0f, 0.0f, 8.0f)},
                          {.position = Vec3(4.0f, 0.0f, 8.0f)}},
                         {{"Obstacles/Trampoline", Vec3(0.0f, 0.0f, -6.0f)}}));
    game::TrampolineController& trampoline = The<game::TrampolineController>();
    engine::Node* pad = trampoline.GetNode();
    const int sounds = PlaysOf(game::GameDataManager::TrampolineAudio);
    // Makes the robot limp and puts the pad 0.9 units under its main body, so the robot falls on
    // it. The loop ends at the first bounce, after 20 frames, or when the robot's node reaches a
    // height of 3. For later drops the bounce count is no longer 0, so the loop is skipped and the
    // three frames after it are the whole fall.
    auto dropRobotOn = [&](std::size_t i)
    {
        Robot(i).ActivatePhysic();
        pad->SetPosition(MainPosition(i) - Vec3(0.0f, 0.9f, 0.0f));
        for (int f = 0; f < 20 && Robot(i).GetNode()->Position().y < 3.0f && trampoline.Bounces() == 0; ++f)
        {
            harness.StepFrames(1);
        }
        harness.StepFrames(3);
    };
    dropRobotOn(0);
    ASSERT_EQ(trampoline.Bounces(), 1);
    EXPECT_EQ(PlaysOf(game::GameDataManager::TrampolineAudio), sounds + 1);
    dropRobotOn(1);
    EXPECT_EQ(trampoline.Bounces(), 1) << "a robot landing on a bouncing trampoline restarts nothing";
    EXPECT_EQ(PlaysOf(game::GameDataManager::TrampolineAudio), sounds + 1);
    // Gives the pad time to come to rest; the second drop came without this pause and so met a pad
    // still in motion.
    harness.StepSeconds(1.0);
    dropRobotOn(2);
    EXPECT_EQ(trampoline.Bounces(), 2) << "at rest again, it bounces";
    EXPECT_EQ(PlaysOf(game::GameDataManager::TrampolineAudio), sounds + 2);
}

TEST_F(Launchers, TheTeslaCoilIsLiveAndMarked)
{
    Arrive(MachineLayout({{.position = Vec3(0.0f, 0.0f, 8.0f)}}, {{"Scenery/Tesla Coil", Vec3(-3.0f, 0.0f, 4.0f)}}));
    const game::Tesla& tesla = The<game::Tesla>();
    // The tag has to be on the node that carries the Tesla component.
    EXPECT_TRUE(tesla.GetNode()->CompareTag("Electricity"));
}

} // namespace
